// The editable list every window builds its combo boxes from when they take
// typed text as well as a pick (the hemispheres, the body lists, the reference
// body, the presets, the limb, the number of readings): one kind of control,
// so that in every window what such a list shows is what is read from it.
//
// Two rules make it so.
// - A text that reads as an entry, its letter case and the blanks around it
//   (spaces, tabs, no-break spaces) aside, is that entry: "sud", "SUD",
//   " Sud" or "sud\t", pasted, dropped or written by the program, becomes "Sud"
//   at once, and that is the text every reader finds (a computation, the
//   position file, a check, a change handler). A text that names no entry is
//   left as it stands, blanks included ("lunghezza ", "Sole ").
//   Typed, a text takes the entry's letters as soon as it names one ("sud":
//   "Sud"), and what is typed after goes on from them; the blanks typed around
//   it stay on screen while the user types, so that a text may go on after a
//   blank ("Sud " on the way to "Sud America"), and go when the typing ends:
//   the box left (Tab, a click, an access key, Esc), Enter, a step, the
//   drop-down list, a click or a turn of the wheel elsewhere in the window (a
//   scroll bar that takes no focus included), the window closed. "sud " typed and left is "Sud". Another window made active
//   ends nothing: the focus comes back to the text as it was typed.
// - A step of the list (Up, Down, PageUp, PageDown, the wheel) moves from the
//   entry the text names, not from the entry picked last: with "3" picked and
//   "2" typed over it, PageDown gives "3". From a text that names no entry a
//   step down takes the first entry and a step up the last. The drop-down list
//   opens on the entry the text names.
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

class QFocusEvent;
class QInputMethodEvent;

// Whether typing offers the rest of the first entry that begins with what was
// typed, letter case aside, as Qt's inline completion does ("ven" shows
// "venere", its "ere" selected; Tab, Enter or a click elsewhere takes the
// entry, "Venere", and typing on replaces the rest: "venx"), or takes the text
// letter for letter.
enum class Completamento { Nessuno, InLinea };

class ElencoModificabile : public QComboBox {
    Q_OBJECT
public:
    ElencoModificabile(const QStringList& voci, Completamento completamento, QWidget* genitore);

    // The entry `testo` names, the blanks around it aside: the one equal to
    // it, else the first one equal to it but for the letter case; −1 when it
    // names none.
    int VoceNominata(const QString& testo) const;

    // How the text is being taken, in the order of how much of it is held as it
    // stands: finished (a text that names an entry is that entry), being typed
    // (the entry's letters, the blanks typed around them kept), held (the rest
    // of an entry offered to what was typed, another window made active).
    enum class StatoDigitazione { Finita, InCorso, Sospesa };
    StatoDigitazione Digitazione() const { return digitazione_; }

    // The typing ends: a text that names an entry, blanks aside, becomes it.
    void ConcludiDigitazione();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    class Durante;

    // One entry down (+1) or up (−1) from the entry the text names, as a pick:
    // the text becomes the entry and the list reports it activated.
    void Passo(int verso);
    // After a character typed at the end: the rest of the first entry that
    // begins with the text, where the list completes.
    void OffriIlResto();
    bool VoceAbilitata(int i) const;

    Completamento completamento_;
    StatoDigitazione digitazione_ = StatoDigitazione::Finita;
};
