// The Moon: the truncated ELP 2000-85 series (Chapront-Touzé & Chapront, "Lunar
// Tables and Programs from 4000 B.C. to A.D. 8000", 1991) and the Moon's apparent,
// topocentric place, semidiameter, bright limb and phase (the reductions follow
// Meeus, "Astronomical Algorithms", chapters 13, 40, 47, 48 and 49).
#include "engine/moon/luna.h"

#include <cmath>
#include <span>

#include "engine/angoli.h"
#include "engine/luoghi.h"
#include "engine/moon/luna_termini.h"
#include "engine/motore.h"

namespace {

// The four term tables of one coordinate: the main problem, the perturbations and
// the perturbations per T and per T²/10⁴; the distance's are summed with the
// cosine, the longitude's and latitude's with the sine.
struct TavoleCoordinata {
    std::span<const TerminePrincipaleLuna> Principale;
    std::span<const TerminePerturbazioneLuna> Perturbazioni, PerT, PerT2;
    bool Coseno;
};

constexpr TavoleCoordinata TavoleLongitudine{TermiLunaLongPrincipale, TermiLunaLongPerturbazioni, TermiLunaLongT,
                                             TermiLunaLongT2, false};
constexpr TavoleCoordinata TavoleLatitudine{TermiLunaLatPrincipale, TermiLunaLatPerturbazioni, TermiLunaLatT,
                                            TermiLunaLatT2, false};
constexpr TavoleCoordinata TavoleDistanza{TermiLunaDistPrincipale, TermiLunaDistPerturbazioni, TermiLunaDistT,
                                          TermiLunaDistT2, true};

// The four sums of one coordinate at T, each from 0 in table order: Σ A·sin θ (or
// A·cos θ), θ unreduced, in degrees; θ = a0 + a1 T + a2 T²/10⁴ + a3 T³/10⁶ + a4 T⁴/10⁸
// for a main-problem term (its own polynomial), a0 + a1 T for a perturbation.
void SommaTavole(const TavoleCoordinata& tavole, double T, double& principale, double& perturbazioni,
                 double& perT, double& perT2)
{
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    auto funzione = [&tavole](double theta) { return tavole.Coseno ? std::cos(theta) : std::sin(theta); };
    principale = 0;
    for (const TerminePrincipaleLuna& t : tavole.Principale) {
        const double theta =
            GradiInRad(t.a0 + t.a1 * T + t.a2 * T2 / 1e4 + t.a3 * T3 / 1e6 + t.a4 * T4 / 1e8);
        principale = principale + t.Ampiezza * funzione(theta);
    }
    auto perturbazione = [&](std::span<const TerminePerturbazioneLuna> termini, double& somma) {
        somma = 0;
        for (const TerminePerturbazioneLuna& t : termini) {
            const double theta = GradiInRad(t.a0 + t.a1 * T);
            somma = somma + t.Ampiezza * funzione(theta);
        }
    };
    perturbazione(tavole.Perturbazioni, perturbazioni);
    perturbazione(tavole.PerT, perT);
    perturbazione(tavole.PerT2, perT2);
}

}  // namespace

// Geocentric ecliptic longitude V of the Moon at T (Julian centuries of TT from
// J2000.0): mean ecliptic and equinox of date, light time included, no nutation.
// Leaves LongitudineLuna in radians, not reduced, and the four table sums.
void Motore::SerieLunaLongitudine(double T)
{
    SommaTavole(TavoleLongitudine, T, SommaLunaLongPrincipale, SommaLunaLongPerturbazioni, SommaLunaLongT,
                SommaLunaLongT2);

    // Mean longitude referred to the mean equinox of date, the tables, then the
    // light time (1.28 s): the mean motion over it and its main variation with l.
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    const double V = 218.31665 + 481267.88134 * T - 13.268 * T2 / 1e4 + 1.856 * T3 / 1e6 -
                     1.534 * T4 / 1e8 + SommaLunaLongPrincipale +
                     (SommaLunaLongPerturbazioni + SommaLunaLongT * T + SommaLunaLongT2 * T2 / 1e4) /
                         1000 -
                     0.00019524 - 0.00001059 * std::sin(GradiInRad(225 + 477198.9 * T));
    LongitudineLuna = GradiInRad(V);
}

// Geocentric ecliptic latitude U of the Moon at T, same frame, light time included.
// Leaves LatitudineLuna in radians and the four table sums.
void Motore::SerieLunaLatitudine(double T)
{
    SommaTavole(TavoleLatitudine, T, SommaLunaLatPrincipale, SommaLunaLatPerturbazioni, SommaLunaLatT,
                SommaLunaLatT2);

    const double U = SommaLunaLatPrincipale +
                     (SommaLunaLatPerturbazioni + SommaLunaLatT * T + SommaLunaLatT2 * (T * T) / 1e4) /
                         1000 -
                     0.00001754 * std::sin(GradiInRad(183.3 + 483202 * T));
    LatitudineLuna = GradiInRad(U);
}

// Distance R of the Moon's centre from the Earth's centre at T, in km, light time
// included. Leaves DistanzaLuna and the four table sums (all in km).
void Motore::SerieLunaDistanza(double T)
{
    SommaTavole(TavoleDistanza, T, SommaLunaDistPrincipale, SommaLunaDistPerturbazioni, SommaLunaDistT,
                SommaLunaDistT2);

    DistanzaLuna = 385000.57 + SommaLunaDistPrincipale + SommaLunaDistPerturbazioni +
                   SommaLunaDistT * T + SommaLunaDistT2 * (T * T) / 1e4 +
                   0.0708 * std::cos(GradiInRad(225 + 477198.9 * T));
}

DecisioneFase FaseDaElongazione(double E)
{
    const double w = PI_STROVA / 56;
    if (E <= w) return {"Nuova", true};
    if (E <= PI_STROVA / 2 - w) return {"Cresc.", false};
    if (E <= PI_STROVA / 2 + w) return {"Pr. Q.", false};
    if (E <= PI_STROVA - w) return {"Cresc.", false};
    if (E <= PI_STROVA + w) return {"Piena", true};
    if (E <= 1.5 * PI_STROVA - w) return {"Decresc.", false};
    if (E <= 1.5 * PI_STROVA + w) return {"Ult. Q.", false};
    if (E <= DUEPI_STROVA - w) return {"Decresc.", false};
    return {"Nuova", true};
}

double DirezioneLemboLuminoso(double alfa, double delta, double alfaSole, double deltaSole,
                              double H, double phi)
{
    const double chi = ArcoTangenteQuadrante(
        std::cos(deltaSole) * std::sin(alfaSole - alfa),
        std::sin(deltaSole) * std::cos(delta) -
            std::cos(deltaSole) * std::sin(delta) * std::cos(alfaSole - alfa));
    const double parallattico = ArcoTangenteQuadrante(
        std::sin(H), std::tan(phi) * std::cos(delta) - std::sin(delta) * std::cos(H));
    return RiduciRadianti(chi - parallattico);
}

const char* LemboDaDirezione(double kappa, double altitudine, double semidiametro)
{
    if (altitudine < -semidiametro) return "";
    if (kappa > PI_STROVA / 2 && kappa < 1.5 * PI_STROVA) return "Inferiore";
    return "Superiore";
}

// The Moon for the instant and observer of the engine state, T in Julian
// centuries of TT. Needs PosizioneSole of the same instant (the Sun's apparent
// RA, Dec and longitude). Fills DatiCorpi column 1 but its magnitude (radians; the
// distance in km), SemidiametroLuna, LemboLunare and FaseLunare. Apparent place: ELP series +
// nutation in longitude, ecliptic to equator (Meeus 13.3, 13.4); topocentric
// place from the geocentric one with ρ and the geodetic latitude (Meeus 40.2,
// 40.3); semidiameter from the topocentric distance; bright limb from the
// position angle of the bright limb (Meeus 48.5) less the parallactic angle
// (Meeus 14.1). Progress 29 on entry, 30/31/32 after each series, 33 at the end.
void Motore::PosizioneLuna(double T)
{
    ImpostaProgresso(29);
    SerieLunaLongitudine(T);
    ImpostaProgresso(30);
    SerieLunaLatitudine(T);
    ImpostaProgresso(31);
    SerieLunaDistanza(T);
    ImpostaProgresso(32);

    const double phi = Osservatore.LatitudineOss;
    const double rho = Osservatore.RhoOss;
    const double eps = Orientamento.ObliquitaVera;
    const double theta0 = Orientamento.TempoSideraleApparente;

    // Geocentric apparent place.
    const double lambda = LongitudineLuna;
    const double Delta = DistanzaLuna;
    // A southward shift of 0.6″ at the mean distance, growing as the Moon nears.
    const double beta = LatitudineLuna - (384400 / Delta) * GradiInRad(0.6 / 3600);
    const double p = ArcoSeno(RAGGIO_EQUATORIALE_TERRA_KM / Delta);  // equatorial horizontal parallax
    const double lambdaA = lambda + Orientamento.NutazioneLongitudine;

    const LuogoEquatoriale apparente = EquatorialeDaEclittica(lambdaA, beta, eps);
    const double alfa = apparente.AscensioneRetta, delta = apparente.Declinazione;
    DatiCorpi(RigaCorpi::AscensioneRetta, Luna) = alfa;
    DatiCorpi(RigaCorpi::Declinazione, Luna) = delta;
    DatiCorpi(RigaCorpi::Distanza, Luna) = Delta;
    DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, Luna) = RiduciRadianti(theta0 - alfa);
    DatiCorpi(RigaCorpi::ParallasseOrizzontale, Luna) = p;

    // Topocentric place, azimuth and airless altitude; ρ cos φ and ρ sin φ stand for
    // the observer's geocentric coordinates. The common denominator stays positive,
    // so the declination takes the plain arctangent.
    const LuogoTopocentrico topo = ScriviLuogoLocale(*this, Luna, RegolaQuadrante::Arcotangente);
    const double H = topo.AngoloOrario;

    // Topocentric semidiameter: the geocentric one scaled by the Moon's distance from
    // the observer.
    const double sinP = std::sin(p);
    const double a = std::cos(delta) * std::sin(H);
    const double b = std::cos(delta) * std::cos(H) - rho * std::cos(phi) * sinP;
    const double c = std::sin(delta) - rho * std::sin(phi) * sinP;
    const double q = std::sqrt(a * a + b * b + c * c);
    const double semidiametro = ArcoSeno(RAGGIO_LUNA_RAGGI_TERRESTRI * sinP / q);
    SemidiametroLuna = semidiametro;
    DatiCorpi(RigaCorpi::Semidiametro, Luna) = semidiametro;

    // The engine refraction with the Moon's cut-off.
    AggiungiRifrazione(DatiCorpi, Luna, TAGLIO_RIFRAZIONE_LUNA_STELLE);

    // Bright limb, from the geocentric places of the Moon and of the Sun.
    const double kappa = DirezioneLemboLuminoso(alfa, delta, DatiCorpi(RigaCorpi::AscensioneRetta, Sole),
                                                DatiCorpi(RigaCorpi::Declinazione, Sole), H, phi);
    LemboLunare = LemboDaDirezione(kappa, DatiCorpi(RigaCorpi::Altezza, Luna), semidiametro);

    // Phase from the elongation in longitude; new and full Moon show no limb.
    const DecisioneFase fase =
        FaseDaElongazione(RiduciRadianti(lambdaA - LongitudineSoleApparente));
    FaseLunare = fase.Fase;
    if (fase.SvuotaLembo) LemboLunare = "";

    ImpostaProgresso(33);
}
