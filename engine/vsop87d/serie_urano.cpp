// Uranus's VSOP87D series (Bretagnon & Francou 1988), heliocentric, ecliptic and
// equinox of date, in seven procedures; R0 and R2 each run over two of them as
// one running sum. The theory has no B5 and no R5: their sums stay 0.
#include "engine/motore.h"

// Uranus's heliocentric place at t (Julian millennia of TT from J2000.0):
// LongitudineUrano (rad, unreduced), LatitudineUrano (rad), RaggioUrano (AU).
void Motore::SerieUrano(double t)
{
    SerieUranoL0(t);
    SerieUranoL1(t);
    SerieUranoL(t);
    SerieUranoB(t);
    SerieUranoR0a(t);
    SerieUranoR0bR1R2a(t);
    SerieUranoR(t);
}

void Motore::SerieUranoL0(double t)
{
    SommeUrano.L[0] = SommaSerie(TeoriaUrano.L[0], t);
}

void Motore::SerieUranoL1(double t)
{
    SommeUrano.L[1] = SommaSerie(TeoriaUrano.L[1], t);
}

// L2 to L5, then the longitude from the six sums.
void Motore::SerieUranoL(double t)
{
    EliocentricaUrano.Longitudine = CompletaCoordinata(TeoriaUrano.L, SommeUrano.L, 2, 6, t);
}

// B0 to B4, then the latitude B0 + B1 t + … + B4 t⁴.
void Motore::SerieUranoB(double t)
{
    EliocentricaUrano.Latitudine = CompletaCoordinata(TeoriaUrano.B, SommeUrano.B, 0, 5, t);
}

// R0 terms 1 to 1115, from a zero sum.
void Motore::SerieUranoR0a(double t)
{
    SommeUrano.R[0] = SommaTermini(TeoriaUrano.R[0], 0, 1115, t, 0);
}

// R0 terms 1116 to the end, continuing; the whole of R1; R2 terms 1 to 16.
void Motore::SerieUranoR0bR1R2a(double t)
{
    SommeUrano.R[0] = SommaResto(TeoriaUrano.R[0], 1115, t, SommeUrano.R[0]);
    SommeUrano.R[1] = SommaSerie(TeoriaUrano.R[1], t);
    SommeUrano.R[2] = SommaTermini(TeoriaUrano.R[2], 0, 16, t, 0);
}

// R2 terms 17 to the end, continuing; R3 and R4; then R0 + R1 t + … + R4 t⁴.
void Motore::SerieUranoR(double t)
{
    SommeUrano.R[2] = SommaResto(TeoriaUrano.R[2], 16, t, SommeUrano.R[2]);
    EliocentricaUrano.Raggio = CompletaCoordinata(TeoriaUrano.R, SommeUrano.R, 3, 5, t);
}
