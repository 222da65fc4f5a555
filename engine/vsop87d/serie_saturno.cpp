// Saturn's VSOP87D series (Bretagnon & Francou 1988), heliocentric, ecliptic and
// equinox of date, in seven procedures; L0, R0 and R1 each run over two of them
// as one running sum.
#include "engine/motore.h"

// Saturn's heliocentric place at t (Julian millennia of TT from J2000.0):
// LongitudineSaturno (rad, unreduced), LatitudineSaturno (rad), RaggioSaturno (AU).
void Motore::SerieSaturno(double t)
{
    SerieSaturnoL0a(t);
    SerieSaturnoL0bL1(t);
    SerieSaturnoL(t);
    SerieSaturnoB(t);
    SerieSaturnoR0a(t);
    SerieSaturnoR0bR1a(t);
    SerieSaturnoR(t);
}

// L0 terms 1 to 725, from a zero sum.
void Motore::SerieSaturnoL0a(double t)
{
    SommeSaturno.L[0] = SommaTermini(TeoriaSaturno.L[0], 0, 725, t, 0);
}

// L0 terms 726 to 1152 onto whatever the L0 sum holds (no reset); then the
// whole of L1 from a zero sum.
void Motore::SerieSaturnoL0bL1(double t)
{
    SommeSaturno.L[0] = SommaResto(TeoriaSaturno.L[0], 725, t, SommeSaturno.L[0]);
    SommeSaturno.L[1] = SommaSerie(TeoriaSaturno.L[1], t);
}

// L2 to L5, then the longitude from the six sums.
void Motore::SerieSaturnoL(double t)
{
    EliocentricaSaturno.Longitudine = CompletaCoordinata(TeoriaSaturno.L, SommeSaturno.L, 2, 6, t);
}

void Motore::SerieSaturnoB(double t)
{
    EliocentricaSaturno.Latitudine = CompletaCoordinata(TeoriaSaturno.B, SommeSaturno.B, 0, 6, t);
}

// R0 terms 1 to 617, from a zero sum.
void Motore::SerieSaturnoR0a(double t)
{
    SommeSaturno.R[0] = SommaTermini(TeoriaSaturno.R[0], 0, 617, t, 0);
}

// R0 terms 618 to the end, continuing; R1 terms 1 to 398 from a zero sum.
void Motore::SerieSaturnoR0bR1a(double t)
{
    SommeSaturno.R[0] = SommaResto(TeoriaSaturno.R[0], 617, t, SommeSaturno.R[0]);
    SommeSaturno.R[1] = SommaTermini(TeoriaSaturno.R[1], 0, 398, t, 0);
}

// R1 terms 399 to the end, continuing; R2 to R5; then the radius vector.
void Motore::SerieSaturnoR(double t)
{
    SommeSaturno.R[1] = SommaResto(TeoriaSaturno.R[1], 398, t, SommeSaturno.R[1]);
    EliocentricaSaturno.Raggio = CompletaCoordinata(TeoriaSaturno.R, SommeSaturno.R, 2, 6, t);
}
