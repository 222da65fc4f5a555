// Key filters of the numeric boxes.
//
// Numbers are typed with a decimal point whatever the regional settings. Each
// numeric box filters every typed character by one family; control characters
// (codes below 32: Backspace, Tab, Enter, Esc, Ctrl+V ...) always pass, and keys
// that type no character (arrows, Delete) are not filtered at all. The filter
// looks at one character at a time: it does not stop a second point or a minus
// in the middle.
//
// A text that comes in one piece meets the same filter (VagliaTestoInserito):
// a paste by the keyboard or the context menu, a middle click's X11 selection,
// a drop, an input method's text. Its blanks and line breaks at either end are
// dropped; a character a key could not type refuses it whole, and the box keeps
// its text. What the program writes into a box (a file's value, a preset, a
// check's correction) is never refused nor altered.
//
// A drag that the box would refuse is refused while it passes over the box (the
// pointer shows that the box will not take it) and at its drop, whatever
// program it comes from: the source is told that nothing was taken, and a
// source that moves its text keeps it. A paste whose ends are trimmed is one
// edit in the box's history, as any paste: an undo gives back the text before.
#pragma once

#include <QObject>
#include <QString>
#include <QValidator>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "services/famiglia_filtro.h"

class QDragMoveEvent;
class QDropEvent;
class QLineEdit;
class QWidget;

QString TestoVirgolaDecimale();   // "Usare il punto al posto della virgola decimale!"
QString TitoloVirgolaDecimale();  // "Separazione decimale"

// The filter as an event filter of one box; the comma message goes through the
// platform's message boxes.
class FiltroTasti : public QObject {
    Q_OBJECT
public:
    FiltroTasti(QWidget* casella, FamigliaFiltro famiglia);
    FamigliaFiltro Famiglia() const { return famiglia_; }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool FiltraRilascio(QObject* oggetto, QDropEvent* rilascio);
    bool FiltraTrascinamento(QObject* oggetto, QDragMoveEvent* trascinamento) const;
    bool IncollaConStoria(QObject* oggetto, QEvent* evento);
    bool MenuContestuale(QObject* oggetto, QEvent* evento) const;
    FamigliaFiltro famiglia_;
    bool rilasciando_ = false;
    bool incollando_ = false;
};

// The filter of what comes into a box other than by a typed key, as the box's
// validator: every change of its text passes through it. A change that puts
// characters in (a paste, a drop, an input method, a typed key that passed the
// key filter) is judged by the part put in, not the whole text; a change the
// program makes (setText starts the box's edit history afresh) and an undo or
// redo (back to a text the box held) are taken as they come. A refused change is
// undone by the box itself, so the box keeps its text and cursor and no change
// is signalled; the comma message is shown after the change, never inside it.
class VaglioInserimenti : public QValidator {
    Q_OBJECT
public:
    VaglioInserimenti(QLineEdit* casella, FamigliaFiltro famiglia);
    State validate(QString& testo, int& cursore) const override;

    // Runs a paste of the box (the keyboard's, the context menu's, a middle
    // click's). A text whose ends need trimming is refused inside the paste, so
    // that the box goes back to its text and its history of edits, and is put in
    // trimmed once the paste is over, as an edit of its own: an undo then gives
    // back the text before the paste. (Corrected inside the change, the text
    // would be taken by the box as a new text, its history gone.)
    void Incolla(const std::function<void()>& incolla);

private:
    QLineEdit* casella_;
    FamigliaFiltro famiglia_;
    mutable QString prima_;  // the text as the box last kept it
    int da_ = 0, a_ = 0;     // its selection (or cursor) before the change
    int incollando_ = 0;
    mutable std::optional<QString> rifilato_;  // what a paste under way puts in once it is over
};

// Installs the family's filter on a box (replacing one installed before): the
// key filter and the filter of what comes in one piece.
void InstallaFiltro(QLineEdit* casella, FamigliaFiltro famiglia);
// The family installed on a box, if any.
bool FamigliaInstallata(const QLineEdit* casella, FamigliaFiltro* famiglia);
// The families installed on boxes, in their order: what a window's file may give
// each of them back (a box without a filter counts as one of whole numbers).
template <std::size_t N>
std::array<FamigliaFiltro, N> FamiglieInstallate(QLineEdit* const (&caselle)[N])
{
    std::array<FamigliaFiltro, N> famiglie{};
    for (std::size_t i = 0; i < N; ++i)
        FamigliaInstallata(caselle[i], &famiglie[i]);
    return famiglie;
}
