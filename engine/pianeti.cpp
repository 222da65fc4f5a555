// Apparent places, phases and magnitudes of the planets Mercury to Neptune, by
// one algorithm with a table of per-planet members (Meeus, "Astronomical
// Algorithms", ch. 33 with VSOP87D, ch. 23 aberration, ch. 40 parallax, ch. 41
// magnitudes, ch. 45 Saturn's ring).
#include "engine/pianeti.h"

#include <cmath>

#include "engine/luoghi.h"
#include "engine/motore.h"

namespace {

// What differs from one planet to the next.
struct MembroPianeta {
    IndiceCorpo Colonna;
    void (Motore::*Serie)(double);
    PosizioneEliocentrica Motore::*Eliocentrica;
    int Progresso[3];
    double SemidiametroUA;  // arcseconds at 1 AU
    TipoMagnitudine Magnitudine;
};

// Mercury to Neptune, in the order of their columns.
constexpr MembroPianeta Pianeti[] = {
    {Mercurio, &Motore::SerieMercurio, &Motore::EliocentricaMercurio, {6, 7, 8}, 3.36, TipoMagnitudine::FaseCubica},
    {Venere, &Motore::SerieVenere, &Motore::EliocentricaVenere, {9, 10, 11}, 8.34,
     TipoMagnitudine::FaseLineareCubica},
    {Marte, &Motore::SerieMarte, &Motore::EliocentricaMarte, {12, 13, 14}, 4.68, TipoMagnitudine::FaseLineare},
    {Giove, &Motore::SerieGiove, &Motore::EliocentricaGiove, {15, 16, 17}, 98.44, TipoMagnitudine::FaseLineare},
    {Saturno, &Motore::SerieSaturno, &Motore::EliocentricaSaturno, {18, 19, 20}, 82.73, TipoMagnitudine::Anelli},
    {Urano, &Motore::SerieUrano, &Motore::EliocentricaUrano, {21, 22, 23}, 35.02, TipoMagnitudine::SoloDistanze},
    {Nettuno, &Motore::SerieNettuno, &Motore::EliocentricaNettuno, {24, 25, 26}, 33.5,
     TipoMagnitudine::SoloDistanze},
};
static_assert(sizeof Pianeti / sizeof Pianeti[0] == Nettuno - Mercurio + 1);

double Log10(double x) { return std::log(x) / std::log(10.0); }

// Apparent geocentric and topocentric place of one planet at t (Julian
// millennia of TT), into its column of DatiCorpi (every row). Reads the
// Earth's heliocentric place and the Sun's geometric longitude that
// PosizioneSole left for the same instant, the nutation, true obliquity,
// sidereal time, the Earth's orbital eccentricity and perihelion, and the
// observer. Steps: VSOP87D place at t and at t less the light time (once,
// not iterated); geocentric ecliptic place; annual aberration (Meeus eq. 23.2);
// reduction to FK5 (Meeus eq. 32.3); nutation in longitude; equatorial place
// with the true obliquity; parallax and topocentric place; azimuth from north;
// altitude with the engine refraction; semidiameter; magnitude.
void LuogoApparentePianeta(Motore& m, const MembroPianeta& p, double t)
{
    const int c = p.Colonna;
    const PosizioneEliocentrica& pianeta = m.*(p.Eliocentrica);
    const double L0 = m.LongitudineTerra, B0 = m.LatitudineTerra, R0 = m.RaggioTerra;
    const double e = m.Orientamento.EccOrbitaTerra, perielio = m.Orientamento.LongPerielio;
    const double sole = m.LongitudineSole;
    const double eps = m.Orientamento.ObliquitaVera;
    const double theta = m.Orientamento.TempoSideraleApparente;

    // 1-2. Place at the instant and geocentric distance.
    (m.*(p.Serie))(t);
    m.ImpostaProgresso(p.Progresso[0]);
    auto geocentriche = [&](double& x, double& y, double& z) {
        const double L = pianeta.Longitudine, B = pianeta.Latitudine, R = pianeta.Raggio;
        x = R * std::cos(B) * std::cos(L) - R0 * std::cos(B0) * std::cos(L0);
        y = R * std::cos(B) * std::sin(L) - R0 * std::cos(B0) * std::sin(L0);
        z = R * std::sin(B) - R0 * std::sin(B0);
    };
    double x, y, z;
    geocentriche(x, y, z);
    const double distanza = std::sqrt(x * x + y * y + z * z);
    m.DatiCorpi(RigaCorpi::Distanza, c) = distanza;

    // 3-4. One light-time step; the Earth stays that of the instant.
    const double tau = TEMPO_LUCE_UA * distanza;
    (m.*(p.Serie))(t - tau / 365250);
    m.ImpostaProgresso(p.Progresso[1]);
    geocentriche(x, y, z);
    double lambda = ArcoTangenteQuadrante(y, x);
    double beta = std::atan(z / std::sqrt(x * x + y * y));
    const double distanzaRitardata = std::sqrt(x * x + y * y + z * z);

    // 5. Annual aberration.
    {
        const double kappa = KAPPA_ABERRAZIONE;
        const double dl = (-kappa * std::cos(sole - lambda) + e * kappa * std::cos(perielio - lambda)) / std::cos(beta);
        const double db = -kappa * std::sin(beta) * (std::sin(sole - lambda) - e * std::sin(perielio - lambda));
        lambda = lambda + dl;
        beta = beta + db;
    }
    // 6. Reduction to FK5, with T = 10 t.
    {
        const double T = 10 * t;
        const double l2 = lambda - GradiInRad(1.397 * T) - GradiInRad(0.00031 * T * T);
        const double dl = GradiInRad(-0.09033 / 3600 +
                                     0.03916 / 3600 * (std::cos(l2) + std::sin(l2)) * std::tan(beta));
        const double db = GradiInRad(0.03916 / 3600 * (std::cos(l2) - std::sin(l2)));
        lambda = lambda + dl;
        beta = beta + db;
    }
    // 7. Nutation in longitude.
    lambda = lambda + m.Orientamento.NutazioneLongitudine;

    // 8. Apparent right ascension and declination, true obliquity.
    const LuogoEquatoriale apparente = EquatorialeDaEclittica(lambda, beta, eps);
    m.DatiCorpi(RigaCorpi::AscensioneRetta, c) = apparente.AscensioneRetta;
    m.DatiCorpi(RigaCorpi::Declinazione, c) = apparente.Declinazione;
    m.DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, c) = theta - apparente.AscensioneRetta;

    // 9. Equatorial horizontal parallax from the distance at the instant.
    m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, c) = ParallasseOrizzontale(distanza);

    // 10-11. Topocentric place (geodetic latitude, ρ without height), azimuth from
    //        north through east and the airless altitude.
    ScriviLuogoLocale(m, p.Colonna, RegolaQuadrante::Quadrante);

    // 12. The engine refraction with the cut-off of the planets.
    m.AggiungiRifrazione(m.DatiCorpi, c, TAGLIO_RIFRAZIONE_SOLE_PIANETI);

    // 13. Semidiameter from the light-time corrected distance.
    m.DatiCorpi(RigaCorpi::Semidiametro, c) = GradiInRad(p.SemidiametroUA / 3600) / distanzaRitardata;

    // 14. Magnitude from r of the second evaluation, Δ of the instant and R0.
    const double r = pianeta.Raggio;
    if (p.Magnitudine == TipoMagnitudine::Anelli) {
        // The ring's centuries are those of the argument, as for the FK5 step: a
        // sight's own instant, not whatever SecoliGiuliani the state last held.
        const AnelliSaturno anelli = CalcolaAnelliSaturno(10 * t, lambda, beta, pianeta.Longitudine,
                                                          pianeta.Latitudine, r);
        m.AnelloB = anelli.B;
        m.AnelloDeltaU = anelli.DeltaUGradi;
        m.DatiCorpi(RigaCorpi::Magnitudine, c) = MagnitudineSaturno(r, distanza, anelli);
    } else if (p.Magnitudine == TipoMagnitudine::SoloDistanze) {
        m.DatiCorpi(RigaCorpi::Magnitudine, c) = MagnitudineFase(c, r, distanza, 0);
    } else {
        m.AngoloFase = AngoloFaseGradi(r, distanza, R0);
        m.DatiCorpi(RigaCorpi::Magnitudine, c) = MagnitudineFase(c, r, distanza, m.AngoloFase);
    }

    // 15. Last progress value of the planet.
    m.ImpostaProgresso(p.Progresso[2]);
}

}  // namespace

double AngoloFaseGradi(double r, double delta, double r0)
{
    // A planet exactly in line with the Sun and the Earth can round the cosine
    // just past ±1, where the arccosine gives 0: keep it inside.
    double coseno = (r * r + delta * delta - r0 * r0) / (2 * r * delta);
    if (coseno > 1) coseno = 1;
    if (coseno < -1) coseno = -1;
    return RiduciGradi(RadInGradi(ArcoCoseno(coseno)));
}

double MagnitudineFase(int colonna, double r, double delta, double i)
{
    const double d = 5 * Log10(r * delta);
    switch (colonna) {
    case Mercurio: return -0.42 + d + 0.038 * i - 0.000273 * i * i + 0.000002 * i * i * i;
    case Venere: return -4 + d + 0.01322 * i + 0.0000004247 * i * i * i;
    case Marte: return -1.52 + d + 0.016 * i;
    case Giove: return -9.40 + d + 0.005 * i;
    case Urano: return -7.19 + d;
    case Nettuno: return -6.87 + d;
    default: return d;
    }
}

AnelliSaturno CalcolaAnelliSaturno(double T, double lambda, double beta, double l, double b, double r)
{
    const double incl = GradiInRad(28.075216 - 0.012998 * T + 0.000004 * T * T);
    const double nodo = GradiInRad(169.50847 + 1.394681 * T + 0.000412 * T * T);
    AnelliSaturno a;
    a.B = ArcoSeno(std::sin(incl) * std::cos(beta) * std::sin(lambda - nodo) - std::cos(incl) * std::sin(beta));

    const double N = GradiInRad(113.6655 + 0.8771 * T);
    const double l1 = l - GradiInRad(0.01759 / r);
    const double b1 = b - GradiInRad(0.000764 * std::cos(l - N) / r);
    double U1 =
        ArcoTangenteQuadrante(std::sin(incl) * std::sin(b1) + std::cos(incl) * std::cos(b1) * std::sin(l1 - nodo),
                              std::cos(b1) * std::cos(l1 - nodo));
    RadiantiSimmetrici(U1);
    double U2 = ArcoTangenteQuadrante(
        std::sin(incl) * std::sin(beta) + std::cos(incl) * std::cos(beta) * std::sin(lambda - nodo),
        std::cos(beta) * std::cos(lambda - nodo));
    RadiantiSimmetrici(U2);
    // The difference of the two longitudes taken as the smaller angle between
    // them: |U1 − U2| alone would give nearly 360° when they straddle ±180°.
    double differenza = U1 - U2;
    a.DeltaUGradi = RadInGradi(std::fabs(RadiantiSimmetrici(differenza)));
    return a;
}

double MagnitudineSaturno(double r, double delta, const AnelliSaturno& anelli)
{
    const double s = std::sin(anelli.B);
    return -8.88 + 5 * Log10(r * delta) + 0.044 * anelli.DeltaUGradi - 2.60 * std::fabs(s) + 1.25 * s * s;
}

void PosizionePianeta(Motore& motore, IndiceCorpo colonna, double t)
{
    if (colonna < Mercurio || colonna > Nettuno) return;
    LuogoApparentePianeta(motore, Pianeti[colonna - Mercurio], t);
}

void Motore::PosizioneMercurio(double t) { PosizionePianeta(*this, Mercurio, t); }
void Motore::PosizioneVenere(double t) { PosizionePianeta(*this, Venere, t); }
void Motore::PosizioneMarte(double t) { PosizionePianeta(*this, Marte, t); }
void Motore::PosizioneGiove(double t) { PosizionePianeta(*this, Giove, t); }
void Motore::PosizioneSaturno(double t) { PosizionePianeta(*this, Saturno, t); }
void Motore::PosizioneUrano(double t) { PosizionePianeta(*this, Urano, t); }
void Motore::PosizioneNettuno(double t) { PosizionePianeta(*this, Nettuno, t); }
