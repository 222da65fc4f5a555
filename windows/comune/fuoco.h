// Checks run when the user leaves a box, and the guard against nested
// computations.
//
// "Focus lost" means the user moved the focus away within the window: Tab,
// Shift+Tab, a click, an access key. The focus moving to a message box, to a
// drop-down popup, or to another application does not count. The check runs
// after the focus event has been delivered (queued), never inside it; while a
// check runs, or while any message box is open, no other check starts, so a
// check's message box can never chain into another check.
//
// A click that takes the focus from a box must not overtake the box's check:
// when the press and the release arrive together, the release would click the
// button before the queued check had its turn, and the check would then run
// after the computation (or inside its message box, where it is refused). So
// any user input that can press a button (a mouse release, a key, an access
// key) first runs the checks still waiting, in the order of the losses; each
// check runs once, whichever comes first, the queue or the button.
//
// Enter and the keypad's Enter press the command button that has the focus, as
// the space bar does, on the same path: the box left first, and a check that
// speaks spends the press. Enter in a box does what the box does with it.
//
// An access key is the keyboard's click. Qt presses a button by its access key
// without moving the focus, so the box being edited would not be left, and its
// check and the computation it asks for would not run before the button's
// work. The access key first gives the button the focus, as the press of a
// click does (when the button takes the focus on a click), and the box's check
// then runs before the button is pressed. Esc, the window's shortcut for its
// cancel button "&Esci", presses that button the same way (PremiComeUnClic),
// and so does the window manager's close of a window for the box that has its
// focus (TerminaModificaIn): whatever way the user leaves, the edit in progress
// is ended first.
//
// A value put into a box without the focus (a drop, whose box is neither
// entered nor left) meets the box's check all the same: the edit is over as soon
// as it is made, and the check waits as after a loss of focus, before the next
// computation.
//
// A check that speaks spends the input that ran it: a click, a key or an access
// key whose waiting check showed a message presses nothing (as a click whose
// button the message box took the focus from), and the user presses again on
// the value the check left. A save that failed while the user typed, told when
// the edit ends (below), spends an access key that ends the edit the same way:
// it is told before the button's work, which Qt would otherwise run from a
// timer inside the message.
//
// A letter two controls of a window share ("Imposta &eclisse" and "&Esci" in the
// planetarium, "S&tampa" and "La&titud." in the route window) only moves the
// focus between them, as Qt does, and presses neither; the box being edited is
// left all the same, its check run.
//
// A way out (Esc, a window's "&Esci", the window manager's close, the program's
// end) runs the check only of a box the user has edited since its last check
// (typed, pasted, dropped, undone, an entry picked): the check's verdict on the
// text it has already seen stands, so a check spends a way out at most once for
// the same text, and a close with nothing edited goes out at once.
//
// The windows save their files (the position files, DeltaT.txt) at every edit
// through SalvaFile: the writer only returns a failure, and the edit state kept
// here decides when the user is told "Impossibile salvare <file>: <reason>"
// (title "Strova"); the boxes keep what was typed. A save that fails while the
// user types into a box (the focus in a box that takes typed text: the box
// saved at every key, or anything saved meanwhile) belongs to that edit, and
// is told when it ends: a message that opened at a keystroke would take the
// keys typed after it ("30" typed would leave "3"). The edit ends when the
// user leaves that box (Tab, a click, an access key), after the checks that
// leaving it runs, whose own message comes first; when its window closes
// (TerminaModificaIn, after the window's checks); or at the program's end
// (DiciSalvataggiFalliti), before the program ends. Never inside a check, a
// computation or a message box: an edit that ends meanwhile is told once the
// check or the computation is over (after a message of another kind, at the
// next one's end, an access key or a close). The focus going to another window
// or to a message box ends no edit, and a click in another window tells nothing.
// Any other save's failure is told at once, but for one made while the
// program starts (the windows' loads, before the main window shows): there is
// no window yet to tell it over, only the splash, so it waits until the main
// window shows and is told over it, as every window's messages open over their
// window (RimandaSalvataggiFalliti, DiciSalvataggiRimandati). Each failure is
// told once: until a save of that file works again, its later failures say
// nothing. A save that works drops a failure of that file not yet told (the
// file holds the value), and the next failure is told again. A save that
// works but leaves something behind (a copy of the file's old bytes, made
// while it was rewritten in place, that could not be removed) is told by the
// same rule, once, in its own words ("<file> è stato salvato, ma ..."),
// whatever the file's saves do meanwhile: the copy stays until the user
// removes it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QWidget;

class PerditaFuoco : public QObject {
    Q_OBJECT
public:
    PerditaFuoco(QWidget* controllo, std::function<void()> controlloAllaPerdita);

    // Whether a focus-out with this reason is a loss of focus by the user.
    static bool DaUtente(Qt::FocusReason motivo);
    // Runs now the checks queued and not yet run, unless a check is running or
    // a message box is open (they then wait for their turn in the queue).
    // Whether they showed a message.
    static bool EseguiInSospeso();
    // How many checks are queued and not yet run.
    static int InSospeso();
    // The same, for a way out: a check waiting for a box not edited since its
    // last check is dropped, its verdict on that text already given.
    static bool EseguiInSospesoModificati();
    // The check of a control (or of the control a part of which it is), if any.
    static PerditaFuoco* Della(QWidget* controllo);
    // Whether the user has edited the control (typed, pasted, dropped, undone,
    // picked an entry) since its check last ran, however it ran: a loss of
    // focus, a way out, or a computation that checks the boxes typed into.
    static bool Modificato(QWidget* controllo);
    // Marks the control's check as run (a window's own path to it, not a loss
    // of focus): what was edited has been seen, and a way out does not check
    // it again until the user edits it anew.
    static void SegnaControllato(QWidget* controllo);
    // Whether the window holds an edit a way out must end first: a check waiting
    // for one of its boxes edited since, the box that has the window's focus
    // edited since its last check, or a save that failed while the user typed
    // there, not yet told.
    static bool ModificaInCorsoIn(QWidget* finestra);
    // The window is going away (the window manager closes it, or the program
    // ends): the edit in progress there ends as leaving its box would, the
    // checks still waiting first, then the check of the box that has the
    // window's focus, with the computation it asks for; a box not edited since
    // its last check is not checked again. Whether they showed a message: the
    // close (or the end) is then spent, as a press is. When none did, the
    // saves that failed while the user typed there are told, and the close
    // goes on.
    static bool TerminaModificaIn(QWidget* finestra);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // Queues the check, to run after the event under way.
    void Accoda();
    static bool InModifica(const QWidget* controllo);
    void Esegui();
    void EseguiSeInSospeso();
    static bool EseguiInSospeso(bool soloModificati);
    std::function<void()> controllo_;
    bool inSospeso_ = false;
    bool modificato_ = false;  // edited by the user since the check last ran
    bool rilascioSenzaFuoco_ = false;  // a drop under way into the control, the focus elsewhere
};

// Watches the application for the input that presses a button (installed by
// the first check, and by every window): the waiting checks run first, and an
// access key first takes the focus to its button.
void InstallaPrimaDelClic();

// A press that comes to a button from outside it, as Esc to a window's cancel
// button: as a click, the focus goes to the button first and the box being
// edited is left, its check and the computation it asks for running before the
// button's work; a check that speaks spends the press. True when the button
// was pressed.
bool PremiComeUnClic(QAbstractButton* pulsante);

// Marks a button as a way out of the program ("&Esci"): whatever presses it, the
// checks it runs first are those of boxes edited since their last check.
void SegnaViaDUscita(QAbstractButton* pulsante);
bool ViaDUscita(const QAbstractButton* pulsante);

// Runs controllo() after every real loss of focus of the control.
PerditaFuoco* AllaPerditaFuoco(QWidget* controllo, std::function<void()> controlloAllaPerdita);

// A window's save of one of its files: the lines written (FileTesto). Whether
// it worked; when it failed, the user is told as the header says.
bool SalvaFile(const QString& nome, const QStringList& righe);
// The program's end, every window's edit ended: every failed save not yet
// told is told now, before the program ends.
void DiciSalvataggiFalliti();
// Whether a failed save waits for its edit's end to be told.
bool SalvataggiFallitiInAttesa();
// A new run of the windows: no failure told, none waiting.
void DimenticaSalvataggiFalliti();
// The start-up begins: a save that fails with no box in edit waits for the
// main window, not told at once.
void RimandaSalvataggiFalliti();
// The main window shows: the failures the start-up kept waiting are told over
// it, in the order they failed, and later ones are told at once again.
void DiciSalvataggiRimandati(QWidget* finestraPrincipale);

// The guard of one computation. Every computation runs to its end inside the
// handler that starts it; a message box it shows runs a nested event loop, in
// which the user could start another computation. That second one is refused:
//     GuardiaCalcolo guardia;
//     if (!guardia) return;
class GuardiaCalcolo {
public:
    GuardiaCalcolo();
    ~GuardiaCalcolo();
    GuardiaCalcolo(const GuardiaCalcolo&) = delete;
    GuardiaCalcolo& operator=(const GuardiaCalcolo&) = delete;
    explicit operator bool() const { return attiva_; }
    static bool InCorso();

private:
    bool attiva_;
};
