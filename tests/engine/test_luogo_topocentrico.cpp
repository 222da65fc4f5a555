// The topocentric and horizontal place of the Sun, the planets Mercury to Neptune
// and Pluto against the same geometry done with vectors: the observer at
// (ρ cos φ, ρ sin φ) Earth radii on the meridian of the local sidereal time, the
// body at 1/sin p Earth radii in the direction of its apparent geocentric place.
// The difference of the two vectors gives the topocentric right ascension and
// declination, and the azimuth and altitude come from the topocentric hour angle;
// one computed from the geocentric hour angle is off by the parallax in right
// ascension (up to half a minute of arc for Venus near inferior conjunction).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/motore.h"
#include "engine/pluto/plutone.h"
#include "tests/engine/motore_di_prova.h"

namespace {

// An engine for an instant of TT with its orientation set by hand (plausible
// values: the geometry checked here holds whatever they are), the Sun computed
// first as a window does, and no air: with pressure 0 the engine refraction is
// 0, so row 9 is the airless altitude (Pluto's own refraction is taken off below).
Motore MotorePronto(double jde, double tempoSideraleGradi, double latGradi, double lonGradi)
{
    const double T = (jde - 2451545) / 36525;
    Motore m;
    m.Istante.GiornoGiulianoTT = jde;
    m.Istante.SecoliGiuliani = T;
    m.Istante.MillenniGiuliani = T / 10;
    OrientaTerra(m, -14.0 / 3600, 23.44, tempoSideraleGradi);
    m.Orientamento.NutazioneObliquita = GradiInRad(9.0 / 3600);
    m.Orientamento.EccOrbitaTerra = 0.0167;
    m.Orientamento.LongPerielio = GradiInRad(102.9);
    PonOsservatore(m, latGradi, lonGradi, 0, 10);
    m.PosizioneSole(m.Istante.MillenniGiuliani);
    return m;
}

// Every body of the planetarium but the Moon, in the planetarium's order of calls.
void TuttiICorpi(Motore& m)
{
    const double t = m.Istante.MillenniGiuliani, T = m.Istante.SecoliGiuliani;
    for (int c = Mercurio; c <= Nettuno; ++c) PosizionePianeta(m, static_cast<IndiceCorpo>(c), t);
    m.PosizionePlutone(T);
    m.PosizioniStelle(T);
    m.PlutoneTopocentrico();
}

const char* const kNomi[] = {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
                             "Pluto"};

TEST(LuogoTopocentrico, SolePianetiEPlutoneComeDifferenzaDiVettori)
{
    struct Caso { const char* nome; double jde, tempoSiderale, lat, lon; } casi[] = {
        // Venus 0.29 AU away, parallax about 30″, at the inferior conjunction of 2020 June 3.
        {"2020 Jun 3.75, equator", 2459004.25, 150, 0, 0},
        {"2020 Jun 3.75, equator, 75 W", 2459004.25, 150, 0.5, -75},
        {"2020 Jun 3.75, 35 N 60 E", 2459004.25, 150, 35, 60},
        {"2020 Jun 3.75, 40 S 110 W", 2459004.25, 150, -40, -110},
        {"1992 Dec 20.0, 10 N 150 E", 2448976.5, 88.3, 10, 150},
        {"1992 Dec 20.0, 50 N 20 W", 2448976.5, 88.3, 50, -20},
        {"1920 Aug 1.0, 5 S 100 E", 2422537.5, 310, -5, 100},
        {"1920 Aug 1.0, 20 N 170 W", 2422537.5, 310, 20, -170},
    };
    // The largest parallax in right ascension met for each body, as a share of
    // its horizontal parallax: the cases must put each body well off the meridian.
    double quotaMassima[10] = {};
    for (const auto& c : casi) {
        Motore m = MotorePronto(c.jde, c.tempoSiderale, c.lat, c.lon);
        TuttiICorpi(m);
        for (int corpo : {Sole, Mercurio, Venere, Marte, Giove, Saturno, Urano, Nettuno, Plutone}) {
            const std::string nome = std::string(kNomi[corpo]) + ", " + c.nome;
            const double p = m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, corpo);
            const LuogoVettoriale v = LuogoDaDifferenzaDiVettori(m, corpo);
            // Pluto's altitude carries its own refraction, which no air setting removes.
            const double altRiga =
                corpo == Plutone ? v.Altezza + GradiInRad(RifrazionePlutoneMinuti(RadInGradi(v.Altezza)) / 60)
                                 : v.Altezza;

            EXPECT_NEAR(
                RadiantiSimmetriciValore(m.DatiCorpi(RigaCorpi::AscensioneRettaTopocentrica, corpo) - v.AscensioneRetta),
                0, 1e-10)
                << nome;
            EXPECT_NEAR(m.DatiCorpi(RigaCorpi::DeclinazioneTopocentrica, corpo), v.Declinazione, 1e-10) << nome;
            EXPECT_NEAR(RadiantiSimmetriciValore(m.DatiCorpi(RigaCorpi::Azimut, corpo) - v.Azimut), 0, 1e-10) << nome;
            EXPECT_NEAR(m.DatiCorpi(RigaCorpi::Altezza, corpo), altRiga, 1e-10) << nome;
            quotaMassima[corpo] =
                std::max(quotaMassima[corpo], std::fabs(m.DatiCorpi(RigaCorpi::ParallasseAscensioneRetta, corpo)) / p);
        }
    }
    for (int corpo : {Sole, Mercurio, Venere, Marte, Giove, Saturno, Urano, Nettuno, Plutone})
        EXPECT_GT(quotaMassima[corpo], 0.7) << kNomi[corpo] << " was never far from the meridian";
}

}  // namespace
