#include "navigazione/testo_punto.h"

#include <cmath>
#include <cstdio>

#include "engine/angoli.h"

std::string FormattaNumero(double valore, int cifreIntere, int decimali, char separatore)
{
    double scala = 1;
    for (int i = 0; i < decimali; ++i) scala *= 10;
    const double arrotondato = std::round(std::fabs(valore) * scala);  // half away from zero
    const long long intero = static_cast<long long>(arrotondato / scala);
    const long long frazione = static_cast<long long>(arrotondato - static_cast<double>(intero) * scala);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0*lld", cifreIntere, intero);
    std::string s = (valore < 0 && arrotondato != 0 ? "-" : "") + std::string(buf);
    if (decimali > 0) {
        std::snprintf(buf, sizeof buf, "%0*lld", decimali, frazione);
        s += separatore;
        s += buf;
    }
    return s;
}

TestoPunto TestoFix(double phi, double lambda, char sep)
{
    AngoloSuddiviso p;
    TestoPunto t;
    SeparaGradiPrimi(std::fabs(phi), p);
    t.Latitudine = FormattaNumero(p.ParteGradi, 1, 0, sep) + "°" + FormattaNumero(p.ParteMinuti, 2, 1, sep) +
                   "'" + (phi >= 0 ? "N" : "S") + "  ";
    SeparaGradiPrimi(std::fabs(lambda), p);
    t.Longitudine = FormattaNumero(p.ParteGradi, 1, 0, sep) + "°" + FormattaNumero(p.ParteMinuti, 2, 1, sep) +
                    "'" + (lambda >= 0 ? "E" : "W");
    return t;
}
