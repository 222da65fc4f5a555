// Mercury's VSOP87D series (Bretagnon & Francou 1988), heliocentric, ecliptic and
// equinox of date, summed by nine procedures in the driver's order. L0, R0 and
// R1 each run over two procedures as one running sum.
#include "engine/motore.h"

// Mercury's heliocentric place at t (Julian millennia of TT from J2000.0):
// LongitudineMercurio (rad, unreduced), LatitudineMercurio (rad), RaggioMercurio (AU).
void Motore::SerieMercurio(double t)
{
    SerieMercurioL0a(t);
    SerieMercurioL0bL1(t);
    SerieMercurioL(t);
    SerieMercurioB0(t);
    SerieMercurioB(t);
    SerieMercurioR0a(t);
    SerieMercurioR0b(t);
    SerieMercurioR1a(t);
    SerieMercurioR(t);
}

// L0 terms 1 to 1117, from a zero sum.
void Motore::SerieMercurioL0a(double t)
{
    SommeMercurio.L[0] = SommaTermini(TeoriaMercurio.L[0], 0, 1117, t, 0);
}

// L0 terms 1118 to the end onto the sum L0a left; then the whole of L1.
void Motore::SerieMercurioL0bL1(double t)
{
    SommeMercurio.L[0] = SommaResto(TeoriaMercurio.L[0], 1117, t, SommeMercurio.L[0]);
    SommeMercurio.L[1] = SommaSerie(TeoriaMercurio.L[1], t);
}

// L2 to L5, then the longitude from the six sums.
void Motore::SerieMercurioL(double t)
{
    EliocentricaMercurio.Longitudine = CompletaCoordinata(TeoriaMercurio.L, SommeMercurio.L, 2, 6, t);
}

void Motore::SerieMercurioB0(double t)
{
    SommeMercurio.B[0] = SommaSerie(TeoriaMercurio.B[0], t);
}

// B1 to B5, then the latitude from the six sums.
void Motore::SerieMercurioB(double t)
{
    EliocentricaMercurio.Latitudine = CompletaCoordinata(TeoriaMercurio.B, SommeMercurio.B, 1, 6, t);
}

// R0 terms 1 to 286, from a zero sum.
void Motore::SerieMercurioR0a(double t)
{
    SommeMercurio.R[0] = SommaTermini(TeoriaMercurio.R[0], 0, 286, t, 0);
}

// R0 terms 287 to the end, continuing the sum.
void Motore::SerieMercurioR0b(double t)
{
    SommeMercurio.R[0] = SommaResto(TeoriaMercurio.R[0], 286, t, SommeMercurio.R[0]);
}

// R1 terms 1 to 575, from a zero sum.
void Motore::SerieMercurioR1a(double t)
{
    SommeMercurio.R[1] = SommaTermini(TeoriaMercurio.R[1], 0, 575, t, 0);
}

// R1 terms 576 to the end, continuing the sum; R2 to R5; then the radius vector.
void Motore::SerieMercurioR(double t)
{
    SommeMercurio.R[1] = SommaResto(TeoriaMercurio.R[1], 575, t, SommeMercurio.R[1]);
    EliocentricaMercurio.Raggio = CompletaCoordinata(TeoriaMercurio.R, SommeMercurio.R, 2, 6, t);
}
