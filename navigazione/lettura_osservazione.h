// The boxes of one sight read into values, as the sextant and lunar-distances
// windows both read them: the system's number rule (a point as decimal
// separator, the leading number of the text, an empty box 0).
#pragma once

#include <string>

#include "navigazione/osservazione.h"

struct TestiOsservazione {
    std::string Corpo;
    std::string Anno, Mese, Giorno, Ora, Minuti, Secondi;
    std::string Gradi, Primi;
    std::string Pressione, Temperatura, ErroreIndice, Elevazione;
    TipoOrizzonte Orizzonte = TipoOrizzonte::Naturale;
};

// A box with no number at its start counts as 0; the altitude is missing when
// neither of its boxes holds a number, the date when one of its three boxes does not.
OsservazioneLetta LeggiOsservazione(const TestiOsservazione& testi);
