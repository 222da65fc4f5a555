#include "windows/comune/lista_modificabile.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QValidator>
#include <QWheelEvent>

namespace {

// The list's editor asks this after every change of its text, typed or written:
// a text that names an entry but for its letter case becomes that entry before
// anyone sees it changed. An entry and its variant have the same length, so the
// cursor stays where it was.
class VoceDellaLista : public QValidator {
public:
    explicit VoceDellaLista(ElencoModificabile* lista) : QValidator(lista), lista_(lista) {}

    State validate(QString& testo, int& /*cursore*/) const override
    {
        if (const int i = lista_->VoceNominata(testo); i >= 0) testo = lista_->itemText(i);
        return Acceptable;  // any text may be typed: the list is no key filter
    }

private:
    const ElencoModificabile* lista_;
};

}  // namespace

ElencoModificabile::ElencoModificabile(const QStringList& voci, Completamento completamento, QWidget* genitore)
    : QComboBox(genitore)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);  // typing adds no entry
    // The completion offers the rest of an entry only for the letters as
    // typed: offered for "ven", "venere" would be the whole text, and shown as
    // "Venere", the "v" typed included, however the text then goes on.
    if (completamento == Completamento::Nessuno)
        setCompleter(nullptr);
    else
        completer()->setCaseSensitivity(Qt::CaseSensitive);
    addItems(voci);
    setCurrentIndex(0);
    setValidator(new VoceDellaLista(this));
}

int ElencoModificabile::VoceNominata(const QString& testo) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == testo) return i;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(testo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ElencoModificabile::keyPressEvent(QKeyEvent* evento)
{
    // The keys that step a combo box's list, with the modifiers Qt leaves them:
    // Ctrl with an arrow goes to the completion, Alt+Down opens the list.
    const Qt::KeyboardModifiers m = evento->modifiers();
    int verso = 0;
    switch (evento->key()) {
    case Qt::Key_Up:
        if (!(m & Qt::ControlModifier)) verso = -1;
        break;
    case Qt::Key_PageUp:
        verso = -1;
        break;
    case Qt::Key_Down:
        if (!(m & (Qt::ControlModifier | Qt::AltModifier))) verso = 1;
        break;
    case Qt::Key_PageDown:
        verso = 1;
        break;
    default:
        break;
    }
    if (verso == 0) return QComboBox::keyPressEvent(evento);
    Passo(verso);
    evento->accept();
}

void ElencoModificabile::wheelEvent(QWheelEvent* evento)
{
    // One step per turn of the wheel, as a combo box takes it where the style
    // lets the wheel step it and the list is closed.
    QStyleOptionComboBox opzioni;
    initStyleOption(&opzioni);
    const int delta = evento->angleDelta().y();
    if (delta == 0 || view()->isVisible() ||
        !style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &opzioni, this))
        return QComboBox::wheelEvent(evento);
    Passo(delta > 0 ? -1 : 1);
    evento->accept();
}

void ElencoModificabile::showPopup()
{
    // The list opens on the entry the text names; the text is that entry's
    // already, so nothing the list shows or reports changes.
    if (const int i = VoceNominata(currentText()); i >= 0 && i != currentIndex()) {
        const QSignalBlocker blocco(this);
        setCurrentIndex(i);
    }
    QComboBox::showPopup();
}

void ElencoModificabile::Passo(int verso)
{
    const int n = count();
    const int mostrata = VoceNominata(currentText());
    int i = mostrata >= 0 ? mostrata + verso : (verso > 0 ? 0 : n - 1);
    // A disabled entry is passed over, as the list passes it.
    while (i >= 0 && i < n && !(model()->flags(model()->index(i, modelColumn(), rootModelIndex())) & Qt::ItemIsEnabled))
        i += verso;
    if (i < 0 || i >= n) return;
    if (i != currentIndex())
        setCurrentIndex(i);
    else
        setEditText(itemText(i));  // picked before and typed over since: the entry comes back
    // A step is a pick, as the list reports its own.
    emit activated(i);
    emit textActivated(itemText(i));
}
