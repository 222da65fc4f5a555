// The text of a fix, as the sextant and lunar-distances windows show it.
#pragma once

#include <string>

// Text of a fix: "41°05.3'N  " and "11°50.0'E" (whole degrees, minutes with one
// decimal and two digits, the letter of the hemisphere), through the services'
// pattern formatter with Arrotondamento::DelProdotto.
struct TestoPunto {
    std::string Latitudine;
    std::string Longitudine;
    std::string Completo() const { return Latitudine + Longitudine; }
};
TestoPunto TestoFix(double phi, double lambda, char separatore);
