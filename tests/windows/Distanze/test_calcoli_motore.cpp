// With the real engine: the time of a predicted distance found again, and the
// whole computation from sights built at a known place and instant.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "costruzione_osservazioni.h"
#include "engine/angoli.h"
#include "navigazione/effemeridi_motore.h"
#include "services/istante.h"
#include "services/visualizzazione.h"
#include "windows/Distanze/calcoli/punto_distanze.h"

namespace {

constexpr double kPrimo = 3.14159265358979 / 180 / 60;

PosizioneOsservatore Luogo(double latGradi, double lonGradi)
{
    PosizioneOsservatore p;
    p.LatitudineOss = GradiInRad(latGradi);
    p.LongitudineOss = GradiInRad(lonGradi);
    p.RhoOss = RhoDaLatitudine(p.LatitudineOss);
    return p;
}

TEST(DistanzeMotore, AndataERitorno)
{
    const auto nomi = Nomi();
    struct Caso {
        const char* nome;
        const char* riferimento;
        double anno, mese, giorno, ora, minuto, secondo;
        double lat, lon;
        double dataDigitata = 0;  // the date typed, in days from the instant's own date
    } casi[] = {
        // Both bodies above the horizon, as a distance is taken: the Sun and
        // the six-day Moon in the local afternoon, Regulus and the Moon in the
        // local evening.
        {"Sole, mattino presto", "Sole", 2024, 3, 15, 0, 20, 0, 30, -140},
        {"Sole, mezzogiorno", "Sole", 2024, 3, 15, 12, 0, 0, 30, 45},
        {"Sole, sera", "Sole", 2024, 3, 15, 23, 40, 17, 30, -130},
        {"Regolo, mattino presto", "Regulus (alfa Leonis)", 2024, 3, 15, 0, 20, 0, 10, -50},
        {"Regolo, mezzogiorno", "Regulus (alfa Leonis)", 2024, 3, 15, 12, 0, 0, 10, 135},
        {"Regolo, sera", "Regulus (alfa Leonis)", 2024, 3, 15, 23, 40, 17, -20, -40},
        {"Giove, mezzogiorno", "Giove", 2024, 3, 15, 12, 0, 0, 40, 60},
        {"Sole, 2012", "Sole", 2012, 3, 1, 14, 7, 9.8, 41.8, 12.5},
        // The date typed one day off: the steps from its 00:00 and 01:00 run
        // back to the evening before, or on to the small hours after.
        {"Sole, sera, data del giorno dopo", "Sole", 2024, 3, 15, 23, 40, 17, 30, -130, +1},
        {"Regolo, sera, data del giorno dopo", "Regulus (alfa Leonis)", 2024, 3, 15, 23, 40, 17, -20, -40, +1},
        {"Sole, mattino presto, data del giorno prima", "Sole", 2024, 3, 15, 0, 20, 0, 30, -140, -1},
        {"Regolo, mattino presto, data del giorno prima", "Regulus (alfa Leonis)", 2024, 3, 15, 0, 20, 0, 10, -50,
         -1},
    };
    for (const Caso& c : casi) {
        Motore motore;
        const MotoriDistanze mt = MotoriDalMotore(motore, {});
        const RiferimentoScelto rif = RiconosciRiferimento(c.riferimento, nomi);
        const PosizioneOsservatore oss = Luogo(c.lat, c.lon);
        const DataOraUT istante{c.anno, c.mese, c.giorno, c.ora, c.minuto, c.secondo};
        const ValorePrevisto v = mt.Predittore(istante, oss, rif, -1.5);
        ASSERT_GT(v.Distanza, GradiInRad(14)) << c.nome;
        ASSERT_GT(motore.DatiCorpi(9, Luna), 0) << c.nome;
        const double hR = rif.Genere == GenereRiferimento::Stella ? motore.DatiStelle(9, rif.Colonna)
                                                                  : motore.DatiCorpi(9, rif.Colonna);
        ASSERT_GT(hR, 0) << c.nome;
        const PrevisioneDistanza prev = [&](const DataOraUT& i) { return mt.Predittore(i, oss, rif, -1.5); };
        const EsitoRicerca e = CercaOraDistanza(prev, c.anno, c.mese, c.giorno + c.dataDigitata, v.Distanza);
        EXPECT_TRUE(e.Trovata) << c.nome;
        EXPECT_NEAR((e.GiornoGiulianoDistanza - v.GiornoGiulianoUT) * 86400, 0, 1) << c.nome;
        // Shown with the instant's own date, whichever was typed.
        const PartiCalendario mostrate = PartiMostrate(e.GiornoGiulianoDistanza);
        EXPECT_EQ(mostrate.Anno * 10000 + mostrate.Mese * 100 + mostrate.Giorno,
                  c.anno * 10000 + c.mese * 100 + c.giorno)
            << c.nome;
        // What the search leaves in the engine: the last trial instant, 1013 hPa and 15 °C.
        EXPECT_EQ(motore.Osservatore.Pressione, 1013) << c.nome;
        EXPECT_EQ(motore.Osservatore.Temperatura, 15) << c.nome;
        EXPECT_EQ(motore.Istante.DeltaT, DeltaTAnno(c.anno, c.mese, c.giorno, v.GiornoGiulianoUT,
                                                    RegolaDeltaT::Navigazione))
            << c.nome;
    }
}

// The two stars best placed for a fix (altitudes 20°–70°, azimuths nearest 90°
// apart) as seen from `oss` at the engine's current instant.
void DueStelle(const Motore& m, int& k1, int& k2)
{
    double migliore = 2;
    for (int a = 1; a <= 66; ++a)
        for (int b = a + 1; b <= 66; ++b) {
            const double ha = RadInGradi(m.DatiStelle(9, a)), hb = RadInGradi(m.DatiStelle(9, b));
            if (ha < 20 || ha > 70 || hb < 20 || hb > 70) continue;
            const double c = std::fabs(std::cos(m.DatiStelle(8, a) - m.DatiStelle(8, b)));
            if (c < migliore) {
                migliore = c;
                k1 = a;
                k2 = b;
            }
        }
}

std::string Testo(double x)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.12f", x);
    return b;
}

TEST(DistanzeMotore, DaUnLuogoEUnIstanteNoti)
{
    const auto nomi = Nomi();
    struct Caso {
        const char* nome;
        const char* riferimento;
        double lat, lon;          // degrees, at the second sight
        double ora, minuto, secondo;  // UT of the distance, 15 March 2024
        MotoInserito moto;
        double scartoPrimi;       // dead reckoning off north and east
    } casi[] = {
        {"fermi", "Sole", 41.5, 12.25, 14, 7, 10, {0, 0, 0, 0}, 0},
        {"fermi, stima 30' fuori", "Sole", 41.5, 12.25, 14, 7, 10, {0, 0, 0, 0}, 30},
        {"in moto", "Sole", 41.5, 12.25, 14, 7, 10, {70, 8, 150, 1.5}, 0},
        {"in moto, stima 30' fuori", "Sole", 41.5, 12.25, 14, 7, 10, {70, 8, 150, 1.5}, -30},
        {"Regolo, emisfero sud", "Regulus (alfa Leonis)", -33.9, 151.2, 8, 30, 0, {200, 10, 0, 0}, 30},
        // A dead reckoning degrees off, as after a long passage without a
        // fix: the latitude's share of the Moon's parallax follows the fixes.
        {"in moto, stima 5° fuori", "Sole", 41.5, 12.25, 14, 7, 10, {70, 8, 150, 1.5}, 300},
        {"Regolo, stima 4° fuori a sud-ovest", "Regulus (alfa Leonis)", -33.9, 151.2, 8, 30, 0, {200, 10, 0, 0},
         -240},
    };
    const double secondi1 = 20, secondi2 = 240;
    for (const Caso& c : casi) {
        Motore motore;
        const MotoriDistanze mt = MotoriDalMotore(motore, {});
        const DataOraUT t0{2024, 3, 15, c.ora, c.minuto, c.secondo};
        const double jd0 = GiornoGiuliano(t0).GiornoGiuliano;
        // True places at the two sights and at the distance (moved back along the run).
        const double phi2 = GradiInRad(c.lat), lambda2 = GradiInRad(c.lon);
        const PuntoGeografico p1 = RiportaPunto(phi2, lambda2, c.moto, (secondi2 - secondi1) / 3600);
        const PuntoGeografico p0 = RiportaPunto(phi2, lambda2, c.moto, secondi2 / 3600);
        PosizioneOsservatore oss0 = Luogo(RadInGradi(p0.Latitudine), RadInGradi(p0.Longitudine));

        IngressoDistanze in;
        in.Anno = 2024;
        in.Mese = 3;
        in.Giorno = 15;
        in.Riferimento = c.riferimento;
        in.ErroreIndiceDistanza = 0.8;
        in.Moto = c.moto;
        const RiferimentoScelto rif = RiconosciRiferimento(in.Riferimento, nomi);
        const ValorePrevisto v = mt.Predittore(t0, oss0, rif, in.ErroreIndiceDistanza);
        const double d = RadInGradi(v.Distanza);
        ASSERT_GT(d, 14) << c.nome;
        in.DistanzaGradi = std::floor(d);
        in.DistanzaPrimi = (d - in.DistanzaGradi) * 60;

        // Two stars about 90° apart in azimuth.
        int k1 = 0, k2 = 0;
        DueStelle(motore, k1, k2);
        ASSERT_GT(k1, 0) << c.nome;
        const double phiStima = phi2 + c.scartoPrimi * kPrimo, lambdaStima = lambda2 + c.scartoPrimi * kPrimo;
        const PuntoGeografico veri[2] = {p1, {phi2, lambda2}};
        const double secondi[2] = {secondi1, secondi2};
        const int stelle[2] = {k1, k2};
        for (int n = 0; n < 2; ++n) {
            OsservazioneLetta& o = in.Osservazioni[n];
            o.Corpo = nomi[static_cast<std::size_t>(stelle[n] + 9)];
            o.Pressione = 1005;
            o.Temperatura = 22;
            o.ErroreIndice = -0.4;
            in.SecondiTrascorsi[n] = secondi[n];
            const CorpoScelto corpo = RiconosciCorpo(o.Corpo, nomi);
            SchedaOsservazione s;
            s.GiornoGiulianoOsservazione = jd0 + secondi[n] / 86400;
            s.DeltaTOsservazione = v.DeltaT;
            const EffemeridiAstro eff = mt.Effemeridi(s, corpo, Luogo(c.lat, c.lon));
            LetturaPerAltezzaVera(o, corpo, eff, RhoDaLatitudine(veri[n].Latitudine), veri[n].Latitudine,
                                  veri[n].Longitudine);
        }
        const double latS = RadInGradi(std::fabs(phiStima)), lonS = RadInGradi(std::fabs(lambdaStima));
        in.Stima = {Testo(std::floor(latS)), Testo((latS - std::floor(latS)) * 60), phiStima < 0 ? "Sud" : "Nord",
                    Testo(std::floor(lonS)), Testo((lonS - std::floor(lonS)) * 60),
                    lambdaStima < 0 ? "Ovest" : "Est"};

        const RisultatoDistanze r = PuntoDistanzeLunari(in, nomi, mt, '.');
        ASSERT_TRUE(r.Riuscito) << c.nome << ": " << (r.Avviso ? r.Avviso->Testo : "");
        // Sights without error give the place and the time back far inside a
        // navigator's 0.2' and 2 s: 0.02' and 0.1 s. (A dead reckoning 5° off
        // in latitude left in the Moon's parallax would miss by 0.1' and 0.5 s.)
        EXPECT_NEAR((r.Latitudine - phi2) / kPrimo, 0, 0.02) << c.nome;
        double dl = r.Longitudine - lambda2;
        EXPECT_NEAR(RadiantiSimmetrici(dl) * std::cos(phi2) / kPrimo, 0, 0.02) << c.nome;
        EXPECT_NEAR((r.GiornoGiulianoDistanza - jd0) * 86400, 0, 0.1) << c.nome;
        EXPECT_NEAR((r.GiornoGiulianoPunto - jd0) * 86400, secondi2, 0.1) << c.nome;
        EXPECT_LT(r.RaggioIncertezza, 0.1) << c.nome;
    }
}

}  // namespace
