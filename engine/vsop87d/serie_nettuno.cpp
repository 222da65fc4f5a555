// Neptune's VSOP87D series (Bretagnon & Francou 1988), heliocentric, ecliptic and
// equinox of date: one procedure per coordinate, each series whole. The theory
// has no R5: its sum stays 0.
#include "engine/motore.h"

// Neptune's heliocentric place at t (Julian millennia of TT from J2000.0):
// LongitudineNettuno (rad, unreduced), LatitudineNettuno (rad), RaggioNettuno (AU).
void Motore::SerieNettuno(double t)
{
    SerieNettunoL(t);
    SerieNettunoB(t);
    SerieNettunoR(t);
}

void Motore::SerieNettunoL(double t)
{
    EliocentricaNettuno.Longitudine = CompletaCoordinata(TeoriaNettuno.L, SommeNettuno.L, 0, 6, t);
}

void Motore::SerieNettunoB(double t)
{
    EliocentricaNettuno.Latitudine = CompletaCoordinata(TeoriaNettuno.B, SommeNettuno.B, 0, 6, t);
}

// R0 to R4, then R0 + R1 t + … + R4 t⁴.
void Motore::SerieNettunoR(double t)
{
    EliocentricaNettuno.Raggio = CompletaCoordinata(TeoriaNettuno.R, SommeNettuno.R, 0, 5, t);
}
