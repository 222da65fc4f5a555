// Pluto: the periodic theory of Meeus, "Astronomical Algorithms", ch. 37 (after
// Chapront and Francou), valid 1885–2099, with its astrometric place of J2000.0
// and the topocentric place for the planetarium.
#include "engine/pluto/plutone.h"

#include <cmath>

#include "engine/luoghi.h"
#include "engine/motore.h"

namespace {

// One row of the theory: multipliers of J, S, P, then the sine and cosine
// coefficients of longitude and latitude (0.000001°) and radius vector (0.0000001 AU).
struct TerminePlutone {
    int i, j, k;
    double LongSin, LongCos, LatSin, LatCos, RagSin, RagCos;
};

// The 43 rows, in their published order (there is no row for (1, 1, 2)).
constexpr TerminePlutone TerminiPlutone[43] = {
    {0, 0, 1, -19799805, 19850055, -5452852, -14974862, 66865439, 68951812},
    {0, 0, 2, 897144, -4954829, 3527812, 1672790, -11827535, -332538},
    {0, 0, 3, 611149, 1211027, -1050748, 327647, 1593179, -1438890},
    {0, 0, 4, -341243, -189585, 178690, -292153, -18444, 483220},
    {0, 0, 5, 129287, -34992, 18650, 100340, -65977, -85431},
    {0, 0, 6, -38164, 30893, -30697, -25823, 31174, -6032},
    {0, 1, -1, 20442, -9987, 4878, 11248, -5794, 22161},
    {0, 1, 0, -4063, -5071, 226, -64, 4601, 4032},
    {0, 1, 1, -6016, -3336, 2030, -836, -1729, 234},
    {0, 1, 2, -3956, 3039, 69, -604, -415, 702},
    {0, 1, 3, -667, 3572, -247, -567, 239, 723},
    {0, 2, -2, 1276, 501, -57, 1, 67, -67},
    {0, 2, -1, 1152, -917, -122, 175, 1034, -451},
    {0, 2, 0, 630, -1277, -49, -164, -129, 504},
    {1, -1, 0, 2571, -459, -197, 199, 480, -231},
    {1, -1, 1, 899, -1449, -25, 217, 2, -441},
    {1, 0, -3, -1016, 1043, 589, -248, -3359, 265},
    {1, 0, -2, -2343, -1012, -269, 711, 7856, -7832},
    {1, 0, -1, 7042, 788, 185, 193, 36, 45763},
    {1, 0, 0, 1199, -338, 315, 807, 8663, 8547},
    {1, 0, 1, 418, -67, -130, 0, -809, -769},
    {1, 0, 2, 120, -274, 5, 3, 263, -144},
    {1, 0, 3, -60, -159, 2, 17, -126, 32},
    {1, 0, 4, -82, -29, 2, 5, -35, -16},
    {1, 1, -3, -36, -29, 2, 3, -19, -4},
    {1, 1, -2, -40, 7, 3, 1, -15, 8},
    {1, 1, -1, -14, 22, 2, -1, -4, 12},
    {1, 1, 0, 4, 13, 1, -1, 5, 6},
    {1, 1, 1, 5, 2, 0, -1, 3, 1},
    {1, 1, 3, -1, 0, 0, 0, 6, -2},
    {2, 0, -6, 2, 0, 0, -2, 2, 2},
    {2, 0, -5, -4, 5, 2, 2, -2, -2},
    {2, 0, -4, 4, -7, -7, 0, 14, 13},
    {2, 0, -3, 14, 24, 10, -8, -63, 13},
    {2, 0, -2, -49, -34, -3, 20, 136, -236},
    {2, 0, -1, 163, -48, 6, 5, 273, 1065},
    {2, 0, 0, 9, -24, 14, 17, 251, 149},
    {2, 0, 1, -4, 1, -2, 0, -25, -9},
    {2, 0, 2, -3, 1, 0, 0, 9, -2},
    {2, 0, 3, 1, 3, 0, 0, -8, 7},
    {3, 0, -2, -3, -1, 0, 1, 2, -10},
    {3, 0, -1, 5, -3, 0, 0, 19, 35},
    {3, 0, 0, 0, 0, 1, 0, 10, 3},
};

}  // namespace

// Pluto's heliocentric place at T (Julian centuries of TT from J2000.0): the
// 43-row theory in the mean longitudes J, S, P of Jupiter, Saturn and Pluto gives
// l, b (ecliptic and equinox of J2000.0) and r; these are turned to rectangular
// equatorial coordinates of J2000.0 and, with the Sun's SoleX/Y/Z of the
// instant, to the geocentric distance, stored also in Pluto's RigaCorpi::Distanza.
void Motore::SeriePlutone(double T)
{
    LongMediaGiove = GradiInRad(34.35 + 3034.9057 * T);
    LongMediaSaturno = GradiInRad(50.08 + 1222.1138 * T);
    LongMediaPlutone = GradiInRad(238.96 + 144.96 * T);

    // The three sums over the rows, each in row order.
    SommaPlutoneL = 0;
    SommaPlutoneB = 0;
    SommaPlutoneR = 0;
    for (const auto& k : TerminiPlutone) {
        const double a = k.i * LongMediaGiove + k.j * LongMediaSaturno + k.k * LongMediaPlutone;
        const double seno = std::sin(a), coseno = std::cos(a);
        SommaPlutoneL = SommaPlutoneL + (k.LongSin * seno + k.LongCos * coseno);
        SommaPlutoneB = SommaPlutoneB + (k.LatSin * seno + k.LatCos * coseno);
        SommaPlutoneR = SommaPlutoneR + (k.RagSin * seno + k.RagCos * coseno);
    }

    // 238.958116 here, 238.96 in the argument P: two different constants.
    LongitudinePlutone = GradiInRad(238.958116 + 144.96 * T + SommaPlutoneL / 1000000);
    LatitudinePlutone = GradiInRad(SommaPlutoneB / 1000000 - 3.908239);
    RaggioPlutone = 40.7241346 + SommaPlutoneR / 10000000;

    const double l = LongitudinePlutone, b = LatitudinePlutone, r = RaggioPlutone;
    PlutoneX = r * std::cos(l) * std::cos(b);
    PlutoneY = r * (std::sin(l) * std::cos(b) * COS_EPS_J2000 - std::sin(b) * SIN_EPS_J2000);
    PlutoneZ = r * (std::sin(l) * std::cos(b) * SIN_EPS_J2000 + std::sin(b) * COS_EPS_J2000);

    const double x = PlutoneX + SoleX, y = PlutoneY + SoleY, z = PlutoneZ + SoleZ;
    DistanzaPlutone = std::sqrt(x * x + y * y + z * z);
    DatiCorpi(RigaCorpi::Distanza, Plutone) = DistanzaPlutone;
}

// Pluto's astrometric right ascension [0, 2π) and declination, equator and
// equinox of J2000.0, into DatiStelle column 0 (the rows of J2000.0): the theory at T and
// once more at T less the light time (one step, not iterated), seen from the
// Earth of T through SoleX/Y/Z (Meeus, ch. 37). Needs PosizioneSole of the instant.
void Motore::PosizionePlutone(double T)
{
    SeriePlutone(T);
    const double distanza0 = DistanzaPlutone;
    ImpostaProgresso(27);

    const double tRitardato = T - TEMPO_LUCE_UA * distanza0 / 36525;
    SeriePlutone(tRitardato);
    ImpostaProgresso(28);

    const double xi = PlutoneX + SoleX;
    const double eta = PlutoneY + SoleY;
    const double zeta = PlutoneZ + SoleZ;
    const double alfa = RiduciRadianti(ArcoTangenteQuadrante(eta, xi));
    // The quotient goes through the clamped arcsine: rounding cannot make it NaN.
    const double delta = ArcoSeno(zeta / DistanzaPlutone);
    DatiStelle(RigaStelle::AscensioneRettaJ2000, 0) = alfa;
    DatiStelle(RigaStelle::DeclinazioneJ2000, 0) = delta;
}

double RifrazionePlutoneMinuti(double altezzaGradi)
{
    const double h = altezzaGradi;
    if (h < -0.5) return 0;
    const double r = RifrazioneSaemundssonPrimi(h);
    return r - 0.06 * std::sin(GradiInRad(14.7 * r / 60 + 13));
}

// Pluto's column of DatiCorpi for the planetarium, after PosizionePlutone and
// PosizioniStelle of the same instant: the apparent place and Greenwich hour
// angle copied from DatiStelle column 0, then horizontal parallax (8.794″ at
// 1 AU), parallax in right ascension and topocentric place (Meeus, ch. 40, with
// the geodetic latitude and ρ without height), azimuth from north, altitude with
// Pluto's own refraction, semidiameter (2.07″ at 1 AU) and magnitude 5 log(rΔ) − 1.
void Motore::PlutoneTopocentrico()
{
    const int c = Plutone;
    const double distanza = DatiCorpi(RigaCorpi::Distanza, c);

    DatiCorpi(RigaCorpi::AscensioneRetta, c) = DatiStelle(RigaStelle::AscensioneRetta, 0);
    DatiCorpi(RigaCorpi::Declinazione, c) = DatiStelle(RigaStelle::Declinazione, 0);
    DatiCorpi(RigaCorpi::AngoloOrarioGreenwich, c) = DatiStelle(RigaStelle::AngoloOrarioGreenwich, 0);
    DatiCorpi(RigaCorpi::ParallasseOrizzontale, c) = ParallasseOrizzontale(distanza);

    ScriviLuogoLocale(*this, Plutone, RegolaQuadrante::Quadrante);
    const double h = DatiCorpi(RigaCorpi::Altezza, c);
    DatiCorpi(RigaCorpi::Altezza, c) = h + GradiInRad(RifrazionePlutoneMinuti(RadInGradi(h)) / 60);

    DatiCorpi(RigaCorpi::Semidiametro, c) = GradiInRad(2.07 / 3600) / DistanzaPlutone;
    DatiCorpi(RigaCorpi::Magnitudine, c) = 5 * (std::log(RaggioPlutone * distanza) / std::log(10.0)) - 1;
}
