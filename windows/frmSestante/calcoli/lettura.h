// The sextant window's dead-reckoning boxes read into values, with the system's
// number rule (a point as decimal separator, the leading number of the text, an
// empty box 0). A sight's own boxes are read by the navigation library
// (navigazione/lettura_osservazione.h), as the lunar-distances window reads them.
#pragma once

#include <string>

#include "navigazione/punto_osservato.h"

struct TestiStima {
    std::string LatGradi, LatMinuti, NordSud;
    std::string LonGradi, LonMinuti, EstOvest;
    std::string Prua, Velocita, DirezioneCorrente, VelocitaCorrente;
};

// The DR position as the observer's (latitude south when the hemisphere reads
// exactly "Sud", longitude west when it reads exactly "Ovest") and the run;
// PosizioneAmmessa tells whether the boxes held a place on the Earth.
DatiStima LeggiStima(const TestiStima& testi);
