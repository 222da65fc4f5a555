// Venus's VSOP87D series (Bretagnon & Francou 1988), heliocentric, ecliptic and
// equinox of date: one procedure per coordinate, each series whole.
#include "engine/motore.h"

// Venus's heliocentric place at t (Julian millennia of TT from J2000.0):
// LongitudineVenere (rad, unreduced), LatitudineVenere (rad), RaggioVenere (AU).
void Motore::SerieVenere(double t)
{
    SerieVenereL(t);
    SerieVenereB(t);
    SerieVenereR(t);
}

void Motore::SerieVenereL(double t)
{
    EliocentricaVenere.Longitudine = CompletaCoordinata(TeoriaVenere.L, SommeVenere.L, 0, 6, t);
}

void Motore::SerieVenereB(double t)
{
    EliocentricaVenere.Latitudine = CompletaCoordinata(TeoriaVenere.B, SommeVenere.B, 0, 6, t);
}

void Motore::SerieVenereR(double t)
{
    EliocentricaVenere.Raggio = CompletaCoordinata(TeoriaVenere.R, SommeVenere.R, 0, 6, t);
}
