#include "windows/comune/pulsante_a_capo.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kFlagsDidascalia = Qt::AlignCenter | Qt::TextShowMnemonic;
}

QRect PulsanteACapo::RettangoloDidascalia() const
{
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &opzione, this);
}

bool PulsanteACapo::ACapo() const
{
    return fontMetrics().horizontalAdvance(QString(text()).remove('&')) > RettangoloDidascalia().width();
}

QSize PulsanteACapo::IngombroDidascalia() const
{
    const int flags = kFlagsDidascalia | (ACapo() ? Qt::TextWordWrap : 0);
    return fontMetrics().boundingRect(RettangoloDidascalia(), flags, text()).size();
}

void PulsanteACapo::paintEvent(QPaintEvent* evento)
{
    if (!ACapo()) {
        QPushButton::paintEvent(evento);
        return;
    }
    // The button's own frame, bevel and focus mark without a caption, then the
    // caption wrapped at word boundaries, centred, in the enabled or disabled
    // colour of the style.
    QStylePainter p(this);
    QStyleOptionButton opzione;
    initStyleOption(&opzione);
    const QString testo = opzione.text;
    opzione.text.clear();
    p.drawControl(QStyle::CE_PushButton, opzione);
    int flags = kFlagsDidascalia | Qt::TextWordWrap;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &opzione, this)) flags |= Qt::TextHideMnemonic;
    style()->drawItemText(&p, RettangoloDidascalia(), flags, palette(), isEnabled(), testo, QPalette::ButtonText);
}
