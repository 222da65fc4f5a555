#include "windows/frmStrova1/calcoli/diagrammi.h"

#include <cmath>

namespace {

// A marker of half-size m on the altitude quadrant: 0° on the horizon axis to the
// right of the centre, 90° straight above.
Segno SuAltezza(double a, double r, double m)
{
    return {true, CentroAltezzaX - m + r * std::cos(a), CentroAltezzaY - m - r * std::sin(a)};
}

// A marker on the azimuth circle: north up, east to the right. Two radii let the
// Sun's icon run on an ellipse.
Segno SuAzimut(double z, double rx, double ry, double m)
{
    return {true, CentroAzimutX - m + rx * std::sin(z), CentroAzimutY - m - ry * std::cos(z)};
}

}  // namespace

StatoDiagrammi DisegnaDiagrammi(const VistaPlanetario& v, std::string_view testo, int& indice)
{
    StatoDiagrammi d;
    for (int i = 2; i < AstriPlanetario; ++i)
        if (v.NomiAstri[i] == testo) indice = i;
    const int b = indice;
    const double segno = LatoSegnoAstro / 2, icona = LatoIconaAstro / 2;
    const auto a = [&](int i) { return v.AltezzeAssolute[0][i]; };
    const auto z = [&](int i) { return v.CoordAstri[0][i]; };
    d.Label10 = d.Label11 = v.NomiAstri[b];
    if (a(b) < 0) {
        d.Label12 = v.NomiAstri[b] + " è sotto l'orizzonte";
    } else {
        d.Shape1 = SuAltezza(a(b), 1340, segno);
        d.Shape2 = SuAzimut(z(b), 1820, 1820, segno);
    }
    if (a(0) >= 0) {
        d.Image1 = SuAltezza(a(0), 1035, icona);
        d.Image3 = SuAzimut(z(0), 1415, 1515, icona);
    }
    if (a(1) >= 0) {
        d.Image2 = SuAltezza(a(1), 695, icona);
        d.Image4 = SuAzimut(z(1), 1175, 1175, icona);
    }
    return d;
}
