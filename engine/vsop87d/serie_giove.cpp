// Jupiter's VSOP87D series (Bretagnon & Francou 1988), heliocentric, ecliptic and
// equinox of date, in five procedures, each series whole in one of them.
#include "engine/motore.h"

// Jupiter's heliocentric place at t (Julian millennia of TT from J2000.0):
// LongitudineGiove (rad, unreduced), LatitudineGiove (rad), RaggioGiove (AU).
void Motore::SerieGiove(double t)
{
    SerieGioveL0(t);
    SerieGioveL(t);
    SerieGioveB(t);
    SerieGioveR0(t);
    SerieGioveR(t);
}

void Motore::SerieGioveL0(double t)
{
    SommeGiove.L[0] = SommaSerie(TeoriaGiove.L[0], t);
}

// L1 to L5, then the longitude with the L0 sum SerieGioveL0 left.
void Motore::SerieGioveL(double t)
{
    EliocentricaGiove.Longitudine = CompletaCoordinata(TeoriaGiove.L, SommeGiove.L, 1, 6, t);
}

void Motore::SerieGioveB(double t)
{
    EliocentricaGiove.Latitudine = CompletaCoordinata(TeoriaGiove.B, SommeGiove.B, 0, 6, t);
}

void Motore::SerieGioveR0(double t)
{
    SommeGiove.R[0] = SommaSerie(TeoriaGiove.R[0], t);
}

// R1 to R5, then the radius vector with the R0 sum SerieGioveR0 left.
void Motore::SerieGioveR(double t)
{
    EliocentricaGiove.Raggio = CompletaCoordinata(TeoriaGiove.R, SommeGiove.R, 1, 6, t);
}
