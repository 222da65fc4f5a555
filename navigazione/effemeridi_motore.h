// The ephemeris of one sight's body from the engine.
#pragma once

#include "engine/motore.h"
#include "navigazione/osservazione.h"

// With the observer and the sight's instant already in the engine (the time
// block run for the sight), runs PosizioneSole with t, then the body's own
// routine (PosizioneLuna with T, the planet's with t), then PosizioniStelle
// with T, and reads the body's Greenwich hour angle, apparent declination,
// equatorial horizontal parallax and semidiameter (the Moon's topocentric).
// A star takes its GHA and declination from DatiStelle; the gnomon the Sun's.
// Pressure and temperature of the engine are not touched.
EffemeridiAstro EffemeridiOsservazione(Motore& motore, const CorpoScelto& corpo);
