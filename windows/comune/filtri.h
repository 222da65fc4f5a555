// Key filters of the numeric boxes.
//
// Numbers are typed with a decimal point whatever the regional settings. Each
// numeric box filters every typed character by one family; control characters
// (codes below 32: Backspace, Tab, Enter, Esc, Ctrl+V ...) always pass, and keys
// that type no character (arrows, Delete) are not filtered at all. The filter
// looks at one character at a time: it does not stop a second point or a minus
// in the middle, and pasted text is not filtered.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>

#include "services/famiglia_filtro.h"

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
    FamigliaFiltro famiglia_;
};

// Installs the family's filter on a box (replacing one installed before).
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
