#include "navigazione/sfera.h"

#include <algorithm>
#include <cmath>

#include "engine/angoli.h"

namespace {

struct Vettore {
    double x, y, z;
};
Vettore operator+(Vettore a, Vettore b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vettore operator*(double k, Vettore a) { return {k * a.x, k * a.y, k * a.z}; }
double Scalare(Vettore a, Vettore b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vettore Vettoriale(Vettore a, Vettore b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit vector of the point of latitude phi and longitude lambda (x towards
// 0° N 0° E, z towards the north pole). A GP lies at longitude −GHA.
Vettore VersorePunto(double phi, double lambda)
{
    return {std::cos(lambda) * std::cos(phi), std::sin(lambda) * std::cos(phi), std::sin(phi)};
}

}  // namespace

bool PuntoFinito(double latitudine, double longitudine)
{
    return std::isfinite(latitudine) && std::isfinite(longitudine);
}

double ArcoTangenteConSostituto(double numeratore, double denominatore, double sostituto)
{
    return ArcoTangenteQuadrante(numeratore, denominatore == 0 ? sostituto : denominatore);
}

double AzimutAstro(double phi, double lambda, double H, double dec, double sostituto)
{
    const double num = -std::sin(lambda + H);
    const double den = std::tan(dec) * std::cos(phi) - std::cos(lambda + H) * std::sin(phi);
    return ArcoTangenteConSostituto(num, den, sostituto);
}

double RottaOrtodromica(double lat1, double lon1, double lat2, double lon2, double sostituto)
{
    // λ1 + (−λ2) is λ1 − λ2 to the last bit: the azimuth's expressions are the course's.
    return AzimutAstro(lat1, lon1, -lon2, lat2, sostituto);
}

double ArcoPerCoseni(double lat1, double lon1, double lat2, double lon2, CosenoFuoriDominio fuoriDominio)
{
    double c = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
    if (fuoriDominio == CosenoFuoriDominio::Trattenuto) c = std::clamp(c, -1.0, 1.0);
    return ArcoCoseno(c);
}

double DistanzaOrtodromica(double lat1, double lon1, double lat2, double lon2)
{
    return 60 * RadInGradi(ArcoPerCoseni(lat1, lon1, lat2, lon2, CosenoFuoriDominio::ComeArcoCoseno));
}

double ArcoPerVettori(double phi1, double lambda1, double phi2, double lambda2)
{
    const Vettore a = VersorePunto(phi1, lambda1), b = VersorePunto(phi2, lambda2);
    const Vettore c = Vettoriale(a, b);
    return std::atan2(std::sqrt(Scalare(c, c)), Scalare(a, b));
}

PuntoGeografico PuntoLossodromico(double phi0, double lambda0, double rotta, double arco)
{
    const double dPhi = arco * std::cos(rotta);
    double phi = phi0 + dPhi;
    if (phi > MEZZOPI_STROVA) phi = MEZZOPI_STROVA;
    if (phi < -MEZZOPI_STROVA) phi = -MEZZOPI_STROVA;
    // Mercator latitude difference; along a parallel the ratio becomes cos φ.
    const double dPsi = std::log(std::tan(PI_STROVA / 4 + phi / 2) / std::tan(PI_STROVA / 4 + phi0 / 2));
    const double q = std::fabs(dPsi) > 1e-12 ? (phi - phi0) / dPsi : std::cos(phi0);
    double lambda = lambda0 + (q != 0 ? arco * std::sin(rotta) / q : 0);
    return {phi, RadiantiSimmetrici(lambda)};
}

PuntoSubastrale TrasportaPuntoSubastrale(double H, double dec, double phiArrivo, double lambdaArrivo,
                                         double rotta, double velocita, double dt)
{
    const double s = velocita * dt;
    // The vessel's position at the time of the sight: back along the run.
    const PuntoGeografico partenza = s >= 0 ? PuntoLossodromico(phiArrivo, lambdaArrivo, rotta + PI_STROVA, s)
                                            : PuntoLossodromico(phiArrivo, lambdaArrivo, rotta, -s);
    const Vettore a = VersorePunto(partenza.Latitudine, partenza.Longitudine);
    const Vettore b = VersorePunto(phiArrivo, lambdaArrivo);
    Vettore k = Vettoriale(a, b);
    const double seno = std::sqrt(Scalare(k, k)), coseno = Scalare(a, b);
    PuntoSubastrale p{H, dec};
    if (!(seno > 0)) return p;  // no run: the GP stays
    k = (1 / seno) * k;
    // Rodrigues: g′ = g cos θ + (k × g) sin θ + k (k·g)(1 − cos θ).
    const Vettore g = VersorePunto(dec, -H);
    const double theta = std::atan2(seno, coseno);
    const Vettore r = std::cos(theta) * g + std::sin(theta) * Vettoriale(k, g) +
                      (Scalare(k, g) * (1 - std::cos(theta))) * k;
    p.Declinazione = std::atan2(r.z, std::hypot(r.x, r.y));
    // The hour angle keeps its turn count: only the change is added.
    double dH = -std::atan2(r.y, r.x) - H;
    p.AngoloOrario = H + RadiantiSimmetrici(dH);
    return p;
}

Intersezione IntersezioneCerchiAltezza(double Ha, double da, double ha, double Hb, double db,
                                       double hb, double phi0, double lambda0)
{
    Intersezione r;
    const Vettore a = VersorePunto(da, -Ha), b = VersorePunto(db, -Hb);
    const Vettore n = Vettoriale(a, b);
    const double n2 = Scalare(n, n);
    // Coincident (or antipodal) GPs: the two planes are parallel, and either
    // the same circle was given twice or the circles share no pair of points.
    if (!(n2 > 1e-24)) {
        r.Esito = EsitoIntersezione::PosizioniCoincidenti;
        return r;
    }
    const double sa = std::sin(ha), sb = std::sin(hb);
    // P0 = (sa (B × N) + sb (N × A)) / |N|²: on both planes and square to N.
    const Vettore p0 = (1 / n2) * (sa * Vettoriale(b, n) + sb * Vettoriale(n, a));
    const double t2 = (1 - Scalare(p0, p0)) / n2;
    if (!(t2 >= 0)) {
        r.Esito = EsitoIntersezione::CerchiDisgiunti;
        return r;
    }
    const double t = std::sqrt(t2);
    Vettore p1 = p0 + t * n, p2 = p0 + (-t) * n;
    if (p2.x < p1.x) std::swap(p1, p2);  // the first root has the smaller x
    const Vettore rif = VersorePunto(phi0, lambda0);
    const Vettore& p = Scalare(p2, rif) > Scalare(p1, rif) ? p2 : p1;
    r.Latitudine = std::atan2(p.z, std::hypot(p.x, p.y));
    double lon = std::atan2(p.y, p.x);
    r.Longitudine = RadiantiSimmetrici(lon);
    return r;
}
