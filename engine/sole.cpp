// The Earth's heliocentric place from the complete VSOP87D theory and the Sun's
// apparent, topocentric and horizontal place derived from it.
//
// References: P. Bretagnon, G. Francou, A&A 202, 309 (1988) for VSOP87;
// J. Meeus, Astronomical Algorithms, 2nd ed., ch. 25 (the Sun, FK5 correction and
// aberration with the Sun's daily motion), ch. 21 and 26 (the Sun's rectangular
// coordinates of J2000.0 by ecliptic precession), ch. 13 and 40 (equatorial coordinates and
// topocentric parallax), ch. 16 (refraction, engine/rifrazione.cpp).
#include <cmath>

#include "engine/luoghi.h"
#include "engine/motore.h"

namespace {

// Arcseconds to radians: arcseconds / 3600 degrees, through GradiInRad.
double SecondiInRad(double secondi) { return GradiInRad(secondi / 3600); }

// One of the Earth's coordinates: its series summed and combined as
// X0 + X1 t + X2 t² + … over the first numero of them.
double CoordinataVSOP(const SerieVSOP serie[6], int numero, double t)
{
    double somme[6] = {};
    return CompletaCoordinata(serie, somme, 0, numero, t);
}

struct EclitticaJ2000 {
    double Longitudine;  // rad
    double Latitudine;   // rad
};

// Ecliptic longitude and latitude referred to the mean ecliptic and equinox of the
// epoch T (Julian centuries of TT from J2000.0), carried to the ecliptic and equinox
// of J2000.0: the rigorous precession in ecliptic coordinates of Lieske et al.
// (A&A 58, 1, 1977), as Meeus gives it (Astronomical Algorithms, eq. 21.5 and 21.6,
// from the epoch T over the interval −T). At T = 0 the place is returned as given,
// to rounding.
EclitticaJ2000 PrecessioneEclitticaAJ2000(double lambda0, double beta0, double T)
{
    const double t = -T;
    const double eta = SecondiInRad((47.0029 - 0.06603 * T + 0.000598 * T * T) * t +
                                    (-0.03302 + 0.000598 * T) * t * t + 0.000060 * t * t * t);
    const double Pi = GradiInRad(174.876384) + SecondiInRad(3289.4789 * T + 0.60622 * T * T) -
                      SecondiInRad((869.8089 + 0.50491 * T) * t) + SecondiInRad(0.03536 * t * t);
    const double p = SecondiInRad((5029.0966 + 2.22226 * T - 0.000042 * T * T) * t +
                                  (1.11113 - 0.000042 * T) * t * t - 0.000006 * t * t * t);
    const double A = std::cos(eta) * std::cos(beta0) * std::sin(Pi - lambda0) - std::sin(eta) * std::sin(beta0);
    const double B = std::cos(beta0) * std::cos(Pi - lambda0);
    const double C = std::cos(eta) * std::sin(beta0) + std::sin(eta) * std::cos(beta0) * std::sin(Pi - lambda0);
    return {p + Pi - std::atan2(A, B), ArcoSeno(C)};
}

}  // namespace

// The Sun's place for the instant t (Julian millennia of TT from J2000.0): the Earth's
// L, B (series L0–L5, B0–B4), then R (R0–R5) and the Sun's apparent place in column 0
// of DatiCorpi. Reads the observer and the instant's Δψ, ε and sidereal time.
// Progress 3, 4 and 5 after each of the three steps.
void Motore::PosizioneSole(double t)
{
    SerieTerraL(t);
    ImpostaProgresso(3);
    SerieTerraB(t);
    ImpostaProgresso(4);
    SoleApparente(t);
    ImpostaProgresso(5);
}

// The Earth's heliocentric longitude of date (VSOP87D, 1,080 terms), rad in [0, 2π).
void Motore::SerieTerraL(double t)
{
    LongitudineTerra = RiduciRadianti(CoordinataVSOP(TeoriaTerra.L, 6, t));
}

// The Earth's heliocentric latitude of date (VSOP87D, 348 terms; no B5), rad in (−π, π].
void Motore::SerieTerraB(double t)
{
    double b = CoordinataVSOP(TeoriaTerra.B, 5, t);
    LatitudineTerra = RadiantiSimmetrici(b);
}

// The Earth's radius vector (VSOP87D, 997 terms, AU, not reduced), then the Sun's
// geocentric place from the Earth's L, B, R at t:
//  - geometric longitude and latitude, reduced to the FK5 system (Meeus 25.9);
//  - rectangular equatorial coordinates referred to the equator and equinox of
//    J2000.0, for Pluto: the FK5 place of date precessed along the ecliptic to
//    J2000.0, then turned with the obliquity of J2000.0 (no nutation or
//    aberration), AU;
//  - the daily motion in longitude (Meeus, ch. 25, after VSOP87), for the aberration
//    −0.005775518·R·(daily motion), light time included, plus nutation Δψ;
//  - apparent RA and declination (ε true obliquity), Greenwich hour angle θ − α;
//  - horizontal parallax asin(sin 8.794″ / R); topocentric RA and declination for the
//    observer's ρ and geodetic φ (Meeus 40.2, 40.3); azimuth from north through east;
//    semidiameter 959.63″ / R; altitude, then the engine refraction (cut-off 5.09°).
// DatiCorpi column 0 but its magnitude; α (RigaCorpi::AscensioneRetta) and θ − α
// (RigaCorpi::AngoloOrarioGreenwich) are not reduced.
void Motore::SoleApparente(double t)
{
    const double R = CoordinataVSOP(TeoriaTerra.R, 6, t);
    RaggioTerra = R;

    const double T = 10 * t;
    const double deltaPsi = Orientamento.NutazioneLongitudine;
    const double eps = Orientamento.ObliquitaVera;
    const double theta = Orientamento.TempoSideraleApparente;

    // 1. Geometric place.
    LongitudineSole = RiduciRadianti(LongitudineTerra + PI_STROVA);
    double beta = -LatitudineTerra;
    LatitudineSole = RadiantiSimmetrici(beta);

    // 2. Reduction to the FK5 system.
    const double sole = LongitudineSole;
    const double lambda2 = sole - GradiInRad(1.397 * T) - GradiInRad(0.00031 * T * T);
    const double deltaLambda =
        SecondiInRad(-0.09033 + 0.03916 * (std::cos(lambda2) + std::sin(lambda2)) * std::tan(LatitudineSole));
    const double deltaBeta = SecondiInRad(0.03916 * (std::cos(lambda2) - std::sin(lambda2)));
    LongitudineSoleApparente = sole + deltaLambda;
    LatitudineSoleApparente = LatitudineSole + deltaBeta;

    // 3. Rectangular coordinates, equator and equinox of J2000.0, from the FK5 place of
    //    date carried back along the ecliptic to J2000.0 (Pluto's theory is of J2000.0).
    {
        const EclitticaJ2000 j2000 = PrecessioneEclitticaAJ2000(LongitudineSoleApparente, LatitudineSoleApparente, T);
        const double l = j2000.Longitudine, b = j2000.Latitudine;
        SoleX = R * std::cos(b) * std::cos(l);
        SoleY = R * (std::cos(b) * std::sin(l) * COS_EPS_J2000 - std::sin(b) * SIN_EPS_J2000);
        SoleZ = R * (std::cos(b) * std::sin(l) * SIN_EPS_J2000 + std::sin(b) * COS_EPS_J2000);
    }

    // 4. Daily motion in longitude, arcseconds per day.
    const double D = 3548.33 + 118.568 * std::sin(GradiInRad(87.5287 + 359993.7286 * t)) +
                     2.476 * std::sin(GradiInRad(85.0561 + 719987.4571 * t)) +
                     1.376 * std::sin(GradiInRad(27.8502 + 4452671.1152 * t)) +
                     0.119 * std::sin(GradiInRad(73.1375 + 450368.8564 * t)) +
                     0.114 * std::sin(GradiInRad(337.2264 + 329644.6718 * t));
    MotoDiurnoSole = GradiInRad(D / 3600);

    // 5. Apparent longitude: nutation and aberration (not reduced).
    LongitudineSoleApparente =
        LongitudineSoleApparente + deltaPsi - TEMPO_LUCE_UA_ABERRAZIONE_SOLE * R * MotoDiurnoSole;

    // 6. Apparent right ascension and declination.
    const LuogoEquatoriale apparente = EquatorialeDaEclittica(LongitudineSoleApparente, LatitudineSoleApparente, eps);
    DatiCorpi(RigaCorpi::AscensioneRetta, Sole) = apparente.AscensioneRetta;
    DatiCorpi(RigaCorpi::Declinazione, Sole) = apparente.Declinazione;
    DatiCorpi(RigaCorpi::Distanza, Sole) = R;
    DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Sole) = theta - apparente.AscensioneRetta;

    // 7. Equatorial horizontal parallax.
    DatiCorpi(RigaCorpi::ParallasseOrizzontale, Sole) = ParallasseOrizzontale(R);

    // 8-9. Topocentric place (geodetic φ in place of the geocentric latitude), azimuth
    //      and airless altitude from the topocentric hour angle.
    ScriviLuogoLocale(*this, Sole, RegolaQuadrante::Quadrante);

    // 10. Semidiameter.
    DatiCorpi(RigaCorpi::Semidiametro, Sole) = SecondiInRad(959.63) / R;
    SemidiametroSole = DatiCorpi(RigaCorpi::Semidiametro, Sole);

    // 11. The refraction.
    AggiungiRifrazione(DatiCorpi, Sole, TAGLIO_RIFRAZIONE_SOLE_PIANETI);
}
