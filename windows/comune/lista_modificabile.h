// The editable list every window builds its combo boxes from when they take
// typed text as well as a pick (the hemispheres, the body lists, the reference
// body, the presets, the limb, the number of readings): one kind of control,
// so that in every window what such a list shows is what is read from it.
//
// Two rules make it so.
// - A text that names an entry but for its letter case is that entry: "sud",
//   "SUD" or "sUd", typed, pasted, dropped or written by the program, becomes
//   "Sud" at once, and that is the text every reader finds (a computation, the
//   position file, a check, a change handler). A text that names no entry is
//   left as it stands; typed, a text is the entry as soon as it names one, and
//   what is typed after goes on from the entry's letters ("sud", a blank: "Sud ").
// - A step of the list (Up, Down, PageUp, PageDown, the wheel) moves from the
//   entry the text names, not from the entry picked last: with "3" picked and
//   "2" typed over it, PageDown gives "3". From a text that names no entry a
//   step down takes the first entry and a step up the last. The drop-down list
//   opens on the entry the text names.
#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

// Whether typing offers the rest of an entry that begins with what was typed,
// letter case included (Qt's inline completion), or takes the text letter for
// letter.
enum class Completamento { Nessuno, InLinea };

class ElencoModificabile : public QComboBox {
    Q_OBJECT
public:
    ElencoModificabile(const QStringList& voci, Completamento completamento, QWidget* genitore);

    // The entry `testo` names: the one equal to it, else the first one equal to
    // it but for the letter case; −1 when it names none.
    int VoceNominata(const QString& testo) const;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    // One entry down (+1) or up (−1) from the entry the text names, as a pick:
    // the text becomes the entry and the list reports it activated.
    void Passo(int verso);
};
