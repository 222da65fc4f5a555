#include "windows/frmStrova1/calcoli/distanza_astri.h"

#include <cmath>

#include "navigazione/sfera.h"

namespace {

// Quadrant-corrected arctangent; a zero denominator becomes 1e-12.
double Quadrante(double n, double q) { return ArcoTangenteConSostituto(n, q, 1e-12); }

int IndiceNome(const VistaPlanetario& v, std::string_view nome)
{
    int indice = -1;
    for (int i = 0; i < AstriPlanetario; ++i)
        if (v.NomiAstri[i] == nome) indice = i;
    return indice;
}

}  // namespace

std::string TestoDistanza(double d, const FormatoNumeri& f)
{
    const double D = RadInGradi(d);
    double G = std::floor(D);
    double M = (D - G) * 60;
    if (M >= 59.9995) {
        M = 0;
        G = G + 1;
    }
    return TestoGradiPrimi(AngoloSuddiviso{G, M}, {.DopoGradi = "° ", .Primi = "0.000"}, f.Decimale);
}

std::string TestoAngoloZenit(double z, const FormatoNumeri& f)
{
    return FormattaNumero(RadInGradi(z), "0", f.Decimale) + "°";
}

double AngoloDalloZenit(double alfa1, double delta1, double alfa2, double delta2, double latitudine,
                        double angoloOrario1)
{
    // Position angle of body 2 at body 1, from the north point of body 1 through east.
    const double P = Quadrante(std::cos(delta2) * std::sin(alfa2 - alfa1),
                               std::sin(delta2) * std::cos(delta1) -
                                   std::cos(delta2) * std::sin(delta1) * std::cos(alfa2 - alfa1));
    // Parallactic angle at body 1: the angle between its hour circle and its
    // vertical, that turns the position angle into an angle from the zenith.
    const double H = angoloOrario1;
    const double q = Quadrante(std::sin(H), std::tan(latitudine) * std::cos(delta1) -
                                                std::sin(delta1) * std::cos(H));
    return RiduciRadianti(-RiduciRadianti(P - q));
}

TestiDistanza DistanzaAngolareAstri(const VistaPlanetario& v, double latitudine, double longitudine,
                                    double tempoSiderale, std::string_view astro1, std::string_view astro2,
                                    const FormatoNumeri& f)
{
    const int i1 = IndiceNome(v, astro1);
    const int i2 = IndiceNome(v, astro2);
    // A name of no body has no place to measure from: say so rather than guess.
    if (i1 < 0 || i2 < 0 || i1 == i2) return {"---", "---"};
    const double d = ArcoPerCoseni(v.CoordAstri[1][i1], v.CoordAstri[0][i1], v.CoordAstri[1][i2],
                                   v.CoordAstri[0][i2], CosenoFuoriDominio::Trattenuto);
    const double H1 = tempoSiderale - v.CoordAstri[2][i1] + longitudine;
    const double z = AngoloDalloZenit(v.CoordAstri[2][i1], v.CoordAstri[3][i1], v.CoordAstri[2][i2],
                                      v.CoordAstri[3][i2], latitudine, H1);
    return {TestoDistanza(d, f), TestoAngoloZenit(z, f)};
}

TestiDistanza DistanzaAngolareAstri(const VistaPlanetario& vista, const StatoPlanetario& stato,
                                    std::string_view astro1, std::string_view astro2, const FormatoNumeri& f)
{
    return DistanzaAngolareAstri(vista, stato.LatitudineOss, stato.LongitudineOss,
                                 stato.TempoSideraleApparente, astro1, astro2, f);
}
