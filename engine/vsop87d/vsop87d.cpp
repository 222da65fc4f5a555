/*
 * Sums VSOP87D series as cosine terms and joins a coordinate's six sums into a polynomial in t; a
 * series split across procedures carries its running sum from one call to the next.
 */
#include "engine/vsop87d/vsop87d.h"

#include <cmath>

double SommaTermini(const SerieVSOP& serie, int primo, int ultimo, double t, double accumulatore)
{
    for (int i = primo; i < ultimo; ++i) {
        const TermineVSOP& k = serie.Termini[i];
        // Terms add in table order, and the argument is left unreduced.
        accumulatore = accumulatore + k.A * std::cos(k.B + k.C * t);
    }
    return accumulatore;
}

double SommaSerie(const SerieVSOP& serie, double t) { return SommaTermini(serie, 0, serie.Numero, t, 0); }

double SommaResto(const SerieVSOP& serie, int primo, double t, double accumulatore)
{
    return SommaTermini(serie, primo, serie.Numero, t, accumulatore);
}

double CombinaPotenze(const double somme[6], int numeroSerie, double t)
{
    double x = somme[0];
    for (int k = 1; k < numeroSerie; ++k) x = x + somme[k] * std::pow(t, k);
    return x;
}

double CompletaCoordinata(const SerieVSOP serie[6], double somme[6], int prima, int numeroSerie, double t)
{
    // Every sum from prima to 5 is rewritten, even past numeroSerie: Uranus's R passes prima 3 and
    // numeroSerie 5, so R3 to R5 are summed and only R0 to R4 are combined.
    for (int k = prima; k < 6; ++k) somme[k] = SommaSerie(serie[k], t);
    return CombinaPotenze(somme, numeroSerie, t);
}
