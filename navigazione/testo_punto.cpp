/*
 * Formats a fix as two texts, the latitude followed by two spaces and then the longitude.
 */
#include "navigazione/testo_punto.h"

#include "services/testi.h"

TestoPunto TestoFix(double phi, double lambda, char sep)
{
    const SchemaAngolo schema{};  // 41°05.3'
    return {TestoCoordinata(phi, "NS", schema, "", sep, Arrotondamento::DelProdotto) + "  ",
            TestoCoordinata(lambda, "EW", schema, "", sep, Arrotondamento::DelProdotto)};
}
