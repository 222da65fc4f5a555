// The sextant window's boxes read into values: the texts of one sight and of the
// dead reckoning, read with the system's number rule (a point as decimal
// separator, the leading number of the text, an empty box 0).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "windows/frmSestante/calcoli/osservazione.h"
#include "windows/frmSestante/calcoli/punto_nave.h"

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

struct TestiStima {
    std::string LatGradi, LatMinuti, NordSud;
    std::string LonGradi, LonMinuti, EstOvest;
    std::string Prua, Velocita, DirezioneCorrente, VelocitaCorrente;
};

// The 76 body names (Sun ... Pluto, then the 66 stars) where a star is found by
// the text of a body list.
std::vector<std::string> NomiAstriSestante();

// The DR position as the observer's (latitude south when the hemisphere reads
// exactly "Sud", longitude west when it reads exactly "Ovest") and the run;
// PosizioneAmmessa tells whether the boxes held a place on the Earth.
DatiStima LeggiStima(const TestiStima& testi);
