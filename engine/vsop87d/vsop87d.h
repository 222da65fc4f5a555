// VSOP87 version D (Bretagnon & Francou 1988): heliocentric spherical
// coordinates referred to the ecliptic and equinox of date.
//
// A term contributes A·cos(B + C·t), t in Julian millennia of TT from J2000.0.
// Series X_k multiplies t^k. The coefficient tables are generated from the
// published files by tools/genera_vsop87d.py and committed.
#pragma once

struct TermineVSOP {
    double A;  // amplitude: rad (L, B) or AU (R)
    double B;  // phase, rad
    double C;  // frequency, rad per Julian millennium
};

// One series: its terms in published order. A series the theory lacks has no terms.
struct SerieVSOP {
    const TermineVSOP* Termini;
    int Numero;
};

// A body's complete theory: L0..L5, B0..B5, R0..R5.
struct TeoriaVSOP {
    SerieVSOP L[6];
    SerieVSOP B[6];
    SerieVSOP R[6];
};

extern const TeoriaVSOP TeoriaTerra, TeoriaMercurio, TeoriaVenere, TeoriaMarte,
    TeoriaGiove, TeoriaSaturno, TeoriaUrano, TeoriaNettuno;

// Adds terms [primo, ultimo) of a series to an accumulator in table order, each
// as A·cos(B + C·t) with the argument unreduced, and returns the new accumulator.
// A series split across routines passes the running sum from one range to the next.
double SommaTermini(const SerieVSOP& serie, int primo, int ultimo, double t, double accumulatore);

// The whole series from 0: SommaTermini(serie, 0, serie.Numero, t, 0).
double SommaSerie(const SerieVSOP& serie, double t);

// The rest of a split series, terms [primo, end), onto the running sum an earlier
// procedure left: SommaTermini(serie, primo, serie.Numero, t, accumulatore).
double SommaResto(const SerieVSOP& serie, int primo, double t, double accumulatore);

// X0 + X1·t + X2·t² + … added left to right, each power by std::pow.
double CombinaPotenze(const double somme[6], int numeroSerie, double t);

// The last step of one coordinate: series prima … 5 summed whole into
// somme[prima] … somme[5] (a series the theory lacks sums to 0), then the
// coordinate CombinaPotenze(somme, numeroSerie, t). The sums below prima are the
// ones earlier procedures left.
double CompletaCoordinata(const SerieVSOP serie[6], double somme[6], int prima, int numeroSerie, double t);
