// The text of a fix, as the sextant and lunar-distances windows show it, and the
// number pattern it is built from.
#pragma once

#include <string>

// A number rounded half away from zero to `decimali` places, with at least
// `cifreIntere` digits before the separator (format patterns "0", "00", "000",
// "#0.0", "00.0", ...).
std::string FormattaNumero(double valore, int cifreIntere, int decimali, char separatore);

// Text of a fix: "41°05.3'N  " and "11°50.0'E".
struct TestoPunto {
    std::string Latitudine;
    std::string Longitudine;
    std::string Completo() const { return Latitudine + Longitudine; }
};
TestoPunto TestoFix(double phi, double lambda, char separatore);
