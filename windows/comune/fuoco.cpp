#include "windows/comune/fuoco.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QWidget>
#include <algorithm>
#include <set>
#include <vector>

#include "platform/file_testo.h"
#include "platform/messaggi.h"

namespace {
bool gControlloInCorso = false;
bool gCalcoloInCorso = false;
// The checks queued by a loss of focus and not yet run, in the order of the losses.
std::vector<QPointer<PerditaFuoco>> gInSospeso;

// The focus the press of a click gives its button, when the button takes the
// focus on a click: the box being edited in the button's window is left, by
// the user, and its check is then waiting.
void FuocoComeDalClic(QAbstractButton* pulsante)
{
    if (!pulsante->isEnabled() || !(pulsante->focusPolicy() & Qt::ClickFocus))
        return;
    QWidget* fuoco = QApplication::focusWidget();
    if (fuoco && fuoco != pulsante && fuoco->window() == pulsante->window())
        pulsante->setFocus(Qt::ShortcutFocusReason);
}

// An access key presses its button as a click does: the focus goes to the
// button first, when a click would give it one, and leaves the box being
// edited, whose check is then waiting. An ambiguous key only moves the focus
// (Qt's own), and presses nothing.
void FuocoAlPulsante(QAbstractButton* pulsante, const QShortcutEvent* tasto)
{
    if (tasto->isAmbiguous() || tasto->key() != pulsante->shortcut())
        return;
    FuocoComeDalClic(pulsante);
}

// ---- Failed saves ----

// A save that failed and is not told yet: the box the user was typing into
// (none: told at once) and its window.
struct SalvataggioFallito {
    QString nome, motivo;
    QPointer<QWidget> casella, finestra;
    bool finita = false;     // the user has left the box
    bool rimandato = false;  // made while the program starts: waits for the main window
    // A save that worked but left something behind (a copy of the file's old
    // bytes that could not be removed): told as a failure is, in its words.
    bool riuscito = false;
};
// In the order they failed.
std::vector<SalvataggioFallito> gFalliti;
// The files whose failure has been told, no save of them having worked since.
std::set<QString> gDetti;
bool gDicendo = false;
// The program starts: no window shows yet to tell a failure over.
bool gRimanda = false;

// Whether the edit the failure belongs to has ended: its box left, or gone. A
// failure of the start-up waits for the main window whatever else ends.
bool Finita(const SalvataggioFallito& s) { return !s.rimandato && (s.finita || !s.casella); }

bool AlcunaFinita() { return std::any_of(gFalliti.begin(), gFalliti.end(), Finita); }

// The box the user is typing into: the focus in a control that takes typed
// text (a box, an editable list).
QWidget* CasellaInModifica()
{
    QWidget* fuoco = QApplication::focusWidget();
    return fuoco && fuoco->testAttribute(Qt::WA_InputMethodEnabled) ? fuoco : nullptr;
}

// Tells the failed saves `scelto` picks, in the order they failed. Each is
// noted as told before its box shows: a save of the same file meanwhile says
// nothing more, and one of another file that fails meanwhile waits its turn
// in this loop. Over `genitore`, or over the window the user is in.
void Dici(const std::function<bool(const SalvataggioFallito&)>& scelto, QWidget* genitore = nullptr)
{
    if (gDicendo)
        return;
    gDicendo = true;
    for (;;) {
        const auto s = std::find_if(gFalliti.begin(), gFalliti.end(), scelto);
        if (s == gFalliti.end())
            break;
        const QString nome = s->nome, motivo = s->motivo;
        const bool riuscito = s->riuscito;
        gFalliti.erase(s);
        if (!riuscito)
            gDetti.insert(nome);
        Messaggi::Attuali().Mostra(
            riuscito ? QStringLiteral("%1 è stato salvato, ma %2.").arg(nome, motivo)
                     : QStringLiteral("Impossibile salvare %1: %2").arg(nome, motivo),
            QStringLiteral("Strova"), IconaMessaggio::Esclamazione, genitore);
    }
    gDicendo = false;
}

// Tells the failures whose edit has ended, once nothing is under way: after
// the checks that the same loss of focus queued, never inside a check, a
// computation or a message box (whose end asks again).
void DiciAppenaPossibile()
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            if (!AlcunaFinita() || gControlloInCorso || gCalcoloInCorso || Messaggi::Aperti() > 0)
                return;
            if (PerditaFuoco::InSospeso() > 0)
                DiciAppenaPossibile();
            else
                Dici(Finita);
        },
        Qt::QueuedConnection);
}

// Watches the box of a failure waiting to be told: the user leaving it ends
// the edit. The focus going to a message box or to another window does not.
class FineDellaCasella : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusOut &&
            PerditaFuoco::DaUtente(static_cast<QFocusEvent*>(evento)->reason())) {
            oggetto->removeEventFilter(this);
            bool finita = false;
            for (SalvataggioFallito& s : gFalliti)
                if (s.casella == oggetto)
                    s.finita = finita = true;
            if (finita)
                DiciAppenaPossibile();
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

void SeguiLaCasella(QWidget* casella)
{
    static QPointer<FineDellaCasella> filtro;
    if (!filtro)
        filtro = new FineDellaCasella(QCoreApplication::instance());
    casella->installEventFilter(filtro);
}

// An access key that took the focus from the box being typed into has ended
// that edit: a save that failed meanwhile is told now, before the button's
// work, as a waiting check is. Left to the queue, it would open after the key
// had pressed the button, and Qt's click, which comes on a timer, would run
// the button's work inside the message. Whether it was told.
bool DiciSalvataggiFallitiSeFinita()
{
    if (!AlcunaFinita() || gControlloInCorso || gCalcoloInCorso || Messaggi::Aperti() > 0)
        return false;
    const int mostrati = Messaggi::Mostrati();
    Dici(Finita);
    return Messaggi::Mostrati() != mostrati;
}

// Enter, or the keypad's Enter, on a command button that has the focus presses
// it as the space bar does: the button goes down on the key's press and is
// clicked on its release, through the same path (the checks waiting run first,
// and one that speaks spends the press). A button that is some dialog's default
// (a message box's OK) keeps Qt's own Enter. Whether the key was taken is the
// space bar's answer.
bool InvioComeSpazio(QAbstractButton* pulsante, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::KeyRelease)
        return false;
    const auto* tasto = static_cast<const QKeyEvent*>(evento);
    const bool invio = (tasto->key() == Qt::Key_Return && tasto->modifiers() == Qt::NoModifier) ||
                       (tasto->key() == Qt::Key_Enter && (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
    auto* comando = qobject_cast<QPushButton*>(pulsante);
    if (!invio || !comando || comando->autoDefault() || comando->isDefault())
        return false;
    QKeyEvent spazio(tasto->type(), Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), tasto->isAutoRepeat(),
                     tasto->count());
    QCoreApplication::sendEvent(comando, &spazio);
    evento->setAccepted(spazio.isAccepted());
    return true;
}

// Watches the whole application for the input that presses a button, and runs
// the waiting checks before the button sees it. The event has been delivered to
// no one yet; the focus event that queued the checks is long over.
class PrimaDelClic : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        switch (tipo) {
        case QEvent::MouseButtonRelease:  // the click of a mouse
        case QEvent::KeyPress:            // the press of the space bar or of Enter
        case QEvent::KeyRelease:          // their click
        case QEvent::Shortcut:            // an access key
            break;
        default:
            return false;
        }
        auto* pulsante = qobject_cast<QAbstractButton*>(oggetto);
        if (!pulsante)
            return false;
        if (InvioComeSpazio(pulsante, evento))
            return true;
        if (tipo == QEvent::Shortcut)
            FuocoAlPulsante(pulsante, static_cast<QShortcutEvent*>(evento));
        const bool parlato =
            (!gInSospeso.empty() &&
             (ViaDUscita(pulsante) ? PerditaFuoco::EseguiInSospesoModificati() : PerditaFuoco::EseguiInSospeso())) ||
            (tipo == QEvent::Shortcut && DiciSalvataggiFallitiSeFinita());
        if (!parlato)
            return false;
        // A check spoke: the input is spent. The button comes up unclicked; a
        // key's press and an access key go no further.
        pulsante->setDown(false);
        return tipo == QEvent::Shortcut || tipo == QEvent::KeyPress;
    }
};

}  // namespace

void InstallaPrimaDelClic()
{
    static QPointer<PrimaDelClic> filtro;
    QCoreApplication* app = QCoreApplication::instance();
    if (filtro || !app) return;
    filtro = new PrimaDelClic(app);
    app->installEventFilter(filtro);
}

PerditaFuoco::PerditaFuoco(QWidget* controllo, std::function<void()> controlloAllaPerdita)
    : QObject(controllo), controllo_(std::move(controlloAllaPerdita))
{
    controllo->installEventFilter(this);
    InstallaPrimaDelClic();
    // What the user does to the control's value: an entry picked (the mouse,
    // the arrows, the wheel) or its text edited, below.
    if (auto* lista = qobject_cast<QComboBox*>(controllo))
        connect(lista, &QComboBox::activated, this, [this] { modificato_ = true; });
    // A text dropped into the control while the focus is elsewhere (from this
    // program or another one) is an edit begun and ended at once: the control
    // has been entered and left, and its check waits as after a loss of focus,
    // before the next button's work.
    auto* testo = qobject_cast<QLineEdit*>(controllo);
    if (auto* lista = qobject_cast<QComboBox*>(controllo))
        testo = lista->lineEdit();
    if (!testo)
        return;
    if (testo != controllo)
        testo->installEventFilter(this);  // a list's own box, where the drop lands
    connect(testo, &QLineEdit::textEdited, this, [this] {
        modificato_ = true;  // typed, pasted, dropped, cut or undone
        if (rilascioSenzaFuoco_)
            Accoda();
    });
}

bool PerditaFuoco::DaUtente(Qt::FocusReason motivo)
{
    switch (motivo) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    default:  // ActiveWindow, Popup, MenuBar, Other: not the user leaving the box
        return false;
    }
}

bool PerditaFuoco::eventFilter(QObject* oggetto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::FocusOut && oggetto == parent() && DaUtente(static_cast<QFocusEvent*>(evento)->reason())) {
        Accoda();
    } else if (tipo == QEvent::Drop && !rilascioSenzaFuoco_ && !InModifica(static_cast<QWidget*>(parent()))) {
        // The text the drop puts in (if the box takes it) comes within the
        // drop's own delivery; the mark ends with it.
        rilascioSenzaFuoco_ = true;
        QPointer<PerditaFuoco> io(this);
        QMetaObject::invokeMethod(
            this, [io] { if (io) io->rilascioSenzaFuoco_ = false; }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(oggetto, evento);
}

void PerditaFuoco::Accoda()
{
    if (Messaggi::Aperti() > 0 || gControlloInCorso || inSospeso_)
        return;
    inSospeso_ = true;
    gInSospeso.emplace_back(this);
    QPointer<PerditaFuoco> io(this);
    QMetaObject::invokeMethod(
        this, [io] { if (io) io->EseguiSeInSospeso(); }, Qt::QueuedConnection);
}

bool PerditaFuoco::InModifica(const QWidget* controllo)
{
    // The control the focus is in, or comes back to when its window is active
    // again: the user is editing it, and leaves it later.
    const QWidget* fuoco = controllo->window()->focusWidget();
    return fuoco && (fuoco == controllo || controllo->isAncestorOf(fuoco) || fuoco->focusProxy() == controllo);
}

void PerditaFuoco::EseguiSeInSospeso()
{
    if (!inSospeso_)
        return;  // already run before a click
    inSospeso_ = false;
    std::erase_if(gInSospeso, [this](const QPointer<PerditaFuoco>& p) { return p.data() == this; });
    Esegui();
}

bool PerditaFuoco::EseguiInSospeso() { return EseguiInSospeso(false); }

bool PerditaFuoco::EseguiInSospesoModificati() { return EseguiInSospeso(true); }

bool PerditaFuoco::EseguiInSospeso(bool soloModificati)
{
    if (gControlloInCorso || Messaggi::Aperti() > 0)
        return false;
    const int mostrati = Messaggi::Mostrati();
    while (!gInSospeso.empty()) {
        QPointer<PerditaFuoco> p = gInSospeso.front();
        gInSospeso.erase(gInSospeso.begin());
        if (p && p->inSospeso_) {
            p->inSospeso_ = false;
            if (!soloModificati || p->modificato_)
                p->Esegui();
        }
    }
    return Messaggi::Mostrati() != mostrati;
}

int PerditaFuoco::InSospeso()
{
    std::erase_if(gInSospeso, [](const QPointer<PerditaFuoco>& p) { return !p; });
    return static_cast<int>(gInSospeso.size());
}

void PerditaFuoco::Esegui()
{
    if (gControlloInCorso || Messaggi::Aperti() > 0)
        return;
    gControlloInCorso = true;
    modificato_ = false;
    struct Fine {
        ~Fine()
        {
            gControlloInCorso = false;
            // An edit that ended while the check ran is told once it is over.
            if (AlcunaFinita())
                DiciAppenaPossibile();
        }
    } fine;
    controllo_();
}

PerditaFuoco* AllaPerditaFuoco(QWidget* controllo, std::function<void()> controlloAllaPerdita)
{
    return new PerditaFuoco(controllo, std::move(controlloAllaPerdita));
}

GuardiaCalcolo::GuardiaCalcolo() : attiva_(!gCalcoloInCorso)
{
    if (attiva_)
        gCalcoloInCorso = true;
}

GuardiaCalcolo::~GuardiaCalcolo()
{
    if (!attiva_)
        return;
    gCalcoloInCorso = false;
    // An edit that ended while the computation ran is told once it is over.
    if (AlcunaFinita())
        DiciAppenaPossibile();
}

bool GuardiaCalcolo::InCorso() { return gCalcoloInCorso; }

bool PremiComeUnClic(QAbstractButton* pulsante)
{
    if (!pulsante || !pulsante->isEnabled())
        return false;
    QPointer<QAbstractButton> p(pulsante);
    FuocoComeDalClic(pulsante);
    if (!gInSospeso.empty() &&
        (ViaDUscita(pulsante) ? PerditaFuoco::EseguiInSospesoModificati() : PerditaFuoco::EseguiInSospeso()))
        return false;  // a check spoke: the press is spent
    if (!p || !p->isEnabled())
        return false;
    p->click();
    return true;
}

PerditaFuoco* PerditaFuoco::Della(QWidget* controllo)
{
    // The check is a child of the control it watches; the focus may stand in a
    // part of it (the editor of an editable list).
    for (QWidget* w = controllo; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (auto* p = w->findChild<PerditaFuoco*>(QString(), Qt::FindDirectChildrenOnly))
            return p;
    return nullptr;
}

bool PerditaFuoco::Modificato(QWidget* controllo)
{
    const PerditaFuoco* p = controllo ? Della(controllo) : nullptr;
    return p && p->modificato_;
}

void PerditaFuoco::SegnaControllato(QWidget* controllo)
{
    if (PerditaFuoco* p = controllo ? Della(controllo) : nullptr)
        p->modificato_ = false;
}

bool PerditaFuoco::ModificaInCorsoIn(QWidget* finestra)
{
    if (!finestra)
        return false;
    for (const QPointer<PerditaFuoco>& p : gInSospeso)
        if (p && p->inSospeso_ && p->modificato_ && static_cast<QWidget*>(p->parent())->window() == finestra)
            return true;
    return Modificato(finestra->focusWidget()) ||
           std::any_of(gFalliti.begin(), gFalliti.end(),
                       [finestra](const SalvataggioFallito& s) { return s.finestra == finestra; });
}

bool PerditaFuoco::TerminaModificaIn(QWidget* finestra)
{
    if (!finestra || gControlloInCorso || Messaggi::Aperti() > 0)
        return false;
    const int mostrati = Messaggi::Mostrati();
    // A loss of focus still waiting comes first, in its order; then the box
    // that has the window's focus is left as a Tab would leave it. What was
    // not edited since its check ran has had its answer.
    EseguiInSospesoModificati();
    if (Messaggi::Mostrati() != mostrati)
        return true;
    QPointer<PerditaFuoco> p = Della(finestra->focusWidget());
    if (p && p->modificato_ && !p->inSospeso_)
        p->Esegui();
    if (Messaggi::Mostrati() != mostrati)
        return true;
    // Every edit of the window has ended, and the saves that failed in it are
    // told; their message does not spend the close.
    Dici([finestra](const SalvataggioFallito& s) { return s.finestra == finestra || Finita(s); });
    return false;
}

void SegnaViaDUscita(QAbstractButton* pulsante)
{
    if (pulsante)
        pulsante->setProperty("viaDUscita", true);
}

bool ViaDUscita(const QAbstractButton* pulsante)
{
    return pulsante && pulsante->property("viaDUscita").toBool();
}

bool SalvaFile(const QString& nome, const QStringList& righe)
{
    // A failure of the file not yet told (what a save that worked left
    // behind is no failure: it is told all the same).
    const auto delFile = [&nome](const SalvataggioFallito& s) { return s.nome == nome && !s.riuscito; };
    const EsitoScrittura esito = FileTesto::Attuale().ScriviRighe(nome, righe);
    QWidget* casella = CasellaInModifica();
    if (esito) {
        // The file holds the value: no failure to tell, and its next failure
        // is told. What an earlier save left behind stays to be told.
        std::erase_if(gFalliti, delFile);
        gDetti.erase(nome);
        // Something left behind (a copy of the old bytes that could not be
        // removed) is told as a failure would be, when the edit ends.
        if (esito.Motivo.isEmpty() || std::any_of(gFalliti.begin(), gFalliti.end(), [&](const SalvataggioFallito& s) {
                return s.nome == nome && s.motivo == esito.Motivo;
            }))
            return true;
        gFalliti.push_back({nome, esito.Motivo, casella, casella ? casella->window() : nullptr, false,
                            !casella && gRimanda, true});
        if (casella)
            SeguiLaCasella(casella);
        else
            Dici(Finita);
        return true;
    }
    if (gDetti.contains(nome) || std::any_of(gFalliti.begin(), gFalliti.end(), delFile))
        return false;
    gFalliti.push_back({nome, esito.Motivo, casella, casella ? casella->window() : nullptr, false,
                        !casella && gRimanda});
    if (casella)
        SeguiLaCasella(casella);
    else
        Dici(Finita);  // a failure of the start-up waits
    return false;
}

void DiciSalvataggiFalliti()
{
    Dici([](const SalvataggioFallito&) { return true; });
}

bool SalvataggiFallitiInAttesa() { return !gFalliti.empty(); }

void DimenticaSalvataggiFalliti()
{
    gFalliti.clear();
    gDetti.clear();
    gRimanda = false;
}

void RimandaSalvataggiFalliti() { gRimanda = true; }

void DiciSalvataggiRimandati(QWidget* finestraPrincipale)
{
    gRimanda = false;
    Dici([](const SalvataggioFallito& s) { return s.rimandato; }, finestraPrincipale);
}
