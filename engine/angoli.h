// Angle helpers shared by the whole system: conversions, reductions, the
// arcsine and arccosine built on the arctangent, and the degree/minute split.
// π and 2π (PI_STROVA, DUEPI_STROVA) are the engine's constants.
#pragma once

#include "engine/costanti.h"

// Degrees or minutes of an angle split for display. SeparaGradiPrimi writes
// ParteGradi and ParteMinuti; the display splits of the services write all three.
struct AngoloSuddiviso {
    double ParteGradi = 0;
    double ParteMinuti = 0;
    double ParteSecondi = 0;
};

// Degrees to radians: (x·π)/180, the product formed first.
double GradiInRad(double x);
// Radians to degrees: (x·180)/π, the product formed first.
double RadInGradi(double x);
// Degrees reduced to [0, 360) by x − 360·floor(x/360).
double RiduciGradi(double x);
// Radians reduced to [0, 2π) by x − 2π·floor(x/2π).
double RiduciRadianti(double x);
// Radians reduced to (−π, π]; the reduced value is also stored back into x.
double RadiantiSimmetrici(double& x);
// The same reduction of a value, leaving the caller's variable alone.
double RadiantiSimmetriciValore(double x);
// Arcsine through the arctangent, in [−π/2, π/2]. Exactly ±1 give ±π/2 without
// the square root. An argument that rounding pushed just beyond ±1 (a body at the
// zenith, a run through a pole) is clamped to ±π/2 instead of giving NaN.
double ArcoSeno(double x);
// Arccosine through the arctangent, in [0, π]; 0 for any argument outside [−1, 1]
// (callers that can meet such arguments clamp them first).
double ArcoCoseno(double x);
// Whole degrees and decimal minutes of an angle in radians, with the carry of a
// minute value that would show as 60.0 (≥ 59.95) into the next degree.
void SeparaGradiPrimi(double x, AngoloSuddiviso& parti);

// Quadrant-corrected arctangent of the point (D, N): atan(N/D), plus π when D < 0.
// The result lies in (−π/2, 3π/2). A zero denominator, where the computation names
// no substitute, gives ±π/2 by the sign of N, and 0 for 0/0.
double ArcoTangenteQuadrante(double numeratore, double denominatore);
