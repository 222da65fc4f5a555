// Mars's VSOP87D series (Bretagnon & Francou 1988), heliocentric, ecliptic and
// equinox of date, in six procedures; L0 and L1 each run over two of them as
// one running sum.
#include "engine/motore.h"

// Mars's heliocentric place at t (Julian millennia of TT from J2000.0):
// LongitudineMarte (rad, unreduced), LatitudineMarte (rad), RaggioMarte (AU).
void Motore::SerieMarte(double t)
{
    SerieMarteL0a(t);
    SerieMarteL0bL1a(t);
    SerieMarteL(t);
    SerieMarteB(t);
    SerieMarteR0(t);
    SerieMarteR(t);
}

// L0 terms 1 to 893, from a zero sum.
void Motore::SerieMarteL0a(double t)
{
    SommeMarte.L[0] = SommaTermini(TeoriaMarte.L[0], 0, 893, t, 0);
}

// L0 terms 894 to the end onto that sum; L1 terms 1 to 402 from a zero sum.
void Motore::SerieMarteL0bL1a(double t)
{
    SommeMarte.L[0] = SommaResto(TeoriaMarte.L[0], 893, t, SommeMarte.L[0]);
    SommeMarte.L[1] = SommaTermini(TeoriaMarte.L[1], 0, 402, t, 0);
}

// L1 terms 403 to the end, continuing; L2 to L5; then the longitude.
void Motore::SerieMarteL(double t)
{
    SommeMarte.L[1] = SommaResto(TeoriaMarte.L[1], 402, t, SommeMarte.L[1]);
    EliocentricaMarte.Longitudine = CompletaCoordinata(TeoriaMarte.L, SommeMarte.L, 2, 6, t);
}

void Motore::SerieMarteB(double t)
{
    EliocentricaMarte.Latitudine = CompletaCoordinata(TeoriaMarte.B, SommeMarte.B, 0, 6, t);
}

void Motore::SerieMarteR0(double t)
{
    SommeMarte.R[0] = SommaSerie(TeoriaMarte.R[0], t);
}

// R1 to R5, then the radius vector with the R0 sum SerieMarteR0 left.
void Motore::SerieMarteR(double t)
{
    EliocentricaMarte.Raggio = CompletaCoordinata(TeoriaMarte.R, SommeMarte.R, 1, 6, t);
}
