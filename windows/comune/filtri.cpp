#include "windows/comune/filtri.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/messaggi.h"

namespace {

std::u16string_view Vista(const QString& testo, qsizetype da = 0, qsizetype quanti = -1)
{
    if (quanti < 0) quanti = testo.size() - da;
    return {reinterpret_cast<const char16_t*>(testo.constData()) + da, std::size_t(quanti)};
}

// The comma message of a decimal box, after the event under way: never inside a
// change of the box's text, nor inside a drop.
void VirgolaDopo(QWidget* casella)
{
    QPointer<QWidget> c(casella);
    QMetaObject::invokeMethod(
        casella,
        [c] {
            if (c)
                Messaggi::Attuali().Mostra(TestoVirgolaDecimale(), TitoloVirgolaDecimale(),
                                           IconaMessaggio::Esclamazione, c->window());
        },
        Qt::QueuedConnection);
}

// The part of `dopo` that a change put in place of part of `prima`. The change
// replaced the selection [da, a) of `prima` (the cursor alone when da == a) and
// left the cursor just after what it put in, at `cursore`: the part is then
// exactly [da, cursore), the rest of the text being as it was. A change that
// does not fit (a deletion, an input method that moved the cursor itself, a
// selection made while the box was silent) is read from what the two texts
// share at the start and at the end.
struct Parte {
    qsizetype inizio = 0, lunghezza = 0;
};
Parte ParteInserita(const QString& prima, const QString& dopo, qsizetype cursore, qsizetype da, qsizetype a)
{
    const QStringView p(prima), d(dopo);
    if (0 <= da && da <= a && a <= p.size() && da <= cursore && cursore <= d.size() &&
        d.size() - cursore == p.size() - a && d.left(da) == p.left(da) && d.mid(cursore) == p.mid(a))
        return {da, cursore - da};
    qsizetype coda = 0;
    const qsizetype massimo = std::min(p.size(), d.size());
    while (coda < massimo && p[p.size() - 1 - coda] == d[d.size() - 1 - coda])
        ++coda;
    qsizetype testa = 0;
    while (testa < massimo - coda && p[testa] == d[testa])
        ++testa;
    return {testa, d.size() - coda - testa};
}

// The filter of what a box takes in one piece, if the box has one.
VaglioInserimenti* VaglioDi(QLineEdit* casella)
{
    return casella ? casella->findChild<VaglioInserimenti*>(QStringLiteral("VaglioInserimenti"),
                                                            Qt::FindDirectChildrenOnly)
                   : nullptr;
}

}  // namespace

QString TestoVirgolaDecimale() { return QStringLiteral("Usare il punto al posto della virgola decimale!"); }
QString TitoloVirgolaDecimale() { return QStringLiteral("Separazione decimale"); }

FiltroTasti::FiltroTasti(QWidget* casella, FamigliaFiltro famiglia)
    : QObject(casella), famiglia_(famiglia)
{
    setObjectName(QStringLiteral("FiltroTasti"));
    casella->installEventFilter(this);
}

bool FiltroTasti::eventFilter(QObject* oggetto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Drop:
        return FiltraRilascio(oggetto, static_cast<QDropEvent*>(evento));
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return FiltraTrascinamento(oggetto, static_cast<QDragMoveEvent*>(evento));
    case QEvent::MouseButtonRelease:  // the middle click's paste of the X11 selection
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton)
            return IncollaConStoria(oggetto, evento);
        return false;
    case QEvent::ContextMenu:
        return MenuContestuale(oggetto, evento);
    case QEvent::KeyPress:
        break;
    default:
        return QObject::eventFilter(oggetto, evento);
    }
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->matches(QKeySequence::Paste))  // Ctrl+V, Shift+Insert
        return IncollaConStoria(oggetto, evento);
    const QString testo = tasto->text();
    if (testo.isEmpty())
        return false;  // no character: arrows, Delete, Home ... are the box's own
    // One key types one character; a composed text is judged by its first one.
    const int codice = testo.at(0).unicode();
    if (SegnalaVirgola(famiglia_, codice)) {
        auto* w = qobject_cast<QWidget*>(oggetto);
        Messaggi::Attuali().Mostra(TestoVirgolaDecimale(), TitoloVirgolaDecimale(),
                                   IconaMessaggio::Esclamazione, w ? w->window() : nullptr);
    }
    return FiltraCarattere(famiglia_, codice) == 0;  // true drops the key
}

bool FiltroTasti::FiltraTrascinamento(QObject* oggetto, QDragMoveEvent* trascinamento) const
{
    // A text the drop would refuse is refused while it passes over the box: the
    // pointer shows that the box will not take it, the box's cursor does not
    // follow it, and the source, told so at every step, knows before the drop
    // that nothing will be taken (a source learns the action of the drop from
    // these answers as much as from the drop's own).
    // The box stays the drag's target all the same (its entry is taken, with no
    // action), so that a drop that still comes meets the box's filter and, for
    // a comma, its message.
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (rilasciando_ || !casella || casella->isReadOnly() || !trascinamento->mimeData()->hasText())
        return false;
    if (VagliaTestoInserito(famiglia_, Vista(trascinamento->mimeData()->text())).Accettato)
        return false;
    trascinamento->setDropAction(Qt::IgnoreAction);
    trascinamento->setAccepted(trascinamento->type() == QEvent::DragEnter);
    return true;
}

bool FiltroTasti::FiltraRilascio(QObject* oggetto, QDropEvent* rilascio)
{
    // A drop refused here is refused to its source too, which then keeps its
    // text (a move would otherwise take it away); one that needs only its ends
    // trimmed goes on trimmed, so the cursor lands after what went in.
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    if (rilasciando_ || !casella || casella->isReadOnly() || !rilascio->mimeData()->hasText())
        return false;
    const QString testo = rilascio->mimeData()->text();
    const TestoInserito v = VagliaTestoInserito(famiglia_, Vista(testo));
    if (!v.Accettato) {
        if (SegnalaVirgola(famiglia_, v.Rifiutato))
            VirgolaDopo(casella);
        rilascio->setDropAction(Qt::IgnoreAction);
        rilascio->ignore();
        return true;
    }
    if (qsizetype(v.Lunghezza) == testo.size())
        return false;
    QMimeData rifilato;
    rifilato.setText(testo.mid(qsizetype(v.Inizio), qsizetype(v.Lunghezza)));
    QDropEvent copia(rilascio->position(), rilascio->possibleActions(), &rifilato, rilascio->buttons(),
                     rilascio->modifiers());
    copia.setDropAction(rilascio->dropAction());
    rilasciando_ = true;
    QCoreApplication::sendEvent(casella, &copia);
    rilasciando_ = false;
    rilascio->setDropAction(copia.dropAction());
    rilascio->setAccepted(copia.isAccepted());
    return true;
}

bool FiltroTasti::IncollaConStoria(QObject* oggetto, QEvent* evento)
{
    // The box pastes as it always does, inside the validator's paste, which
    // keeps its history when the text needs trimming.
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    VaglioInserimenti* vaglio = VaglioDi(casella);
    if (incollando_ || !vaglio || casella->isReadOnly())
        return false;
    incollando_ = true;
    vaglio->Incolla([casella, evento] { QCoreApplication::sendEvent(casella, evento); });
    incollando_ = false;
    return true;  // delivered above
}

bool FiltroTasti::MenuContestuale(QObject* oggetto, QEvent* evento) const
{
    // The box's own menu, as the box shows it, whose paste goes through the
    // validator's paste.
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    VaglioInserimenti* vaglio = VaglioDi(casella);
    if (!vaglio || casella->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    QMenu* menu = casella->createStandardContextMenu();
    if (!menu)
        return false;
    for (QAction* voce : menu->actions()) {
        if (voce->objectName() != QLatin1String("edit-paste") &&
            voce->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        QObject::disconnect(voce, &QAction::triggered, casella, nullptr);
        QPointer<VaglioInserimenti> v(vaglio);
        QObject::connect(voce, &QAction::triggered, casella, [v, casella] {
            if (v)
                v->Incolla([casella] { casella->paste(); });
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
    return true;
}

VaglioInserimenti::VaglioInserimenti(QLineEdit* casella, FamigliaFiltro famiglia)
    : QValidator(casella), casella_(casella), famiglia_(famiglia), prima_(casella->text())
{
    setObjectName(QStringLiteral("VaglioInserimenti"));
    // Where the next change will put its text: the selection or the cursor as
    // the box shows them before it (the box tells them after each change).
    const auto registra = [this] {
        da_ = casella_->hasSelectedText() ? casella_->selectionStart() : casella_->cursorPosition();
        a_ = da_ + (casella_->hasSelectedText() ? casella_->selectionLength() : 0);
    };
    connect(casella, &QLineEdit::selectionChanged, this, registra);
    connect(casella, &QLineEdit::cursorPositionChanged, this, registra);
    registra();
}

QValidator::State VaglioInserimenti::validate(QString& testo, int& cursore) const
{
    // setText clears the box's history of edits; an undo leaves something to
    // redo, and a redo goes back to a text the box held. A text the program
    // writes is the program's, whatever it holds.
    if (!casella_->isUndoAvailable() || casella_->isRedoAvailable()) {
        prima_ = testo;
        return Acceptable;
    }
    const Parte p = ParteInserita(prima_, testo, cursore, da_, a_);
    if (p.lunghezza == 0) {
        prima_ = testo;  // only taken out
        return Acceptable;
    }
    const TestoInserito v = VagliaTestoInserito(famiglia_, Vista(testo, p.inizio, p.lunghezza));
    if (!v.Accettato) {
        if (SegnalaVirgola(famiglia_, v.Rifiutato))
            VirgolaDopo(casella_);
        return Invalid;  // the box undoes the change
    }
    if (qsizetype(v.Lunghezza) != p.lunghezza) {
        const QString preso = testo.mid(p.inizio + qsizetype(v.Inizio), qsizetype(v.Lunghezza));
        if (incollando_ > 0) {
            // Refused as it came: the box undoes it, and takes it trimmed once
            // the paste is over (Incolla).
            rifilato_ = preso;
            return Invalid;
        }
        // The blanks and line breaks at the ends dropped; the box takes the text
        // so corrected as a new text, and comes back here with it.
        testo = testo.left(p.inizio) + preso + testo.mid(p.inizio + p.lunghezza);
        cursore = int(p.inizio + qsizetype(v.Lunghezza));
    }
    prima_ = testo;
    return Acceptable;
}

void VaglioInserimenti::Incolla(const std::function<void()>& incolla)
{
    if (incollando_ > 0) {
        incolla();  // within a paste under way, which ends it
        return;
    }
    incollando_ = 1;
    rifilato_.reset();
    incolla();
    incollando_ = 0;
    // Where the paste would have put it: the box undid the paste, and has its
    // cursor and selection back as they were before it.
    if (rifilato_)
        casella_->insert(*std::exchange(rifilato_, std::nullopt));
}

void InstallaFiltro(QLineEdit* casella, FamigliaFiltro famiglia)
{
    if (auto* vecchio = casella->findChild<FiltroTasti*>(QStringLiteral("FiltroTasti"),
                                                         Qt::FindDirectChildrenOnly)) {
        casella->removeEventFilter(vecchio);
        delete vecchio;
    }
    new FiltroTasti(casella, famiglia);
    const QValidator* vecchio = casella->validator();
    casella->setValidator(new VaglioInserimenti(casella, famiglia));
    if (qobject_cast<const VaglioInserimenti*>(vecchio))
        delete vecchio;
}

bool FamigliaInstallata(const QLineEdit* casella, FamigliaFiltro* famiglia)
{
    auto* f = casella->findChild<FiltroTasti*>(QStringLiteral("FiltroTasti"),
                                               Qt::FindDirectChildrenOnly);
    if (!f)
        return false;
    if (famiglia)
        *famiglia = f->Famiglia();
    return true;
}
