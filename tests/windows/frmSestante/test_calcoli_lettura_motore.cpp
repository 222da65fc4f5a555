// The boxes read into values, and sights reduced through the real engine and
// the shared time block with the sights' Delta T rule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/angoli.h"
#include "navigazione/lettura_osservazione.h"
#include "services/visualizzazione.h"
#include "windows/frmSestante/calcoli/fonte_motore.h"
#include "windows/frmSestante/calcoli/lettura.h"

namespace {

// Builds complete box texts for one Sun sight: 15 March 2024 at 11:00:00, altitude 40°12.5′.
// Negative numbers in the temperature and the index error check that the minus sign is read. Each
// check starts from this set and spoils one box.
TestiOsservazione Testi()
{
    TestiOsservazione t;
    t.Corpo = "Sole (centro)";
    t.Anno = "2024"; t.Mese = "3"; t.Giorno = "15"; t.Ora = "11"; t.Minuti = "0"; t.Secondi = "0";
    t.Gradi = "40"; t.Primi = "12.5";
    t.Pressione = "1013"; t.Temperatura = "-5.5"; t.ErroreIndice = "-1.5"; t.Elevazione = "2.5";
    return t;
}

TEST(LeggiOsservazione, NumeriEMancanze)
{
    TestiOsservazione t = Testi();
    OsservazioneLetta o = LeggiOsservazione(t);
    EXPECT_EQ(o.Gradi, 40);
    EXPECT_EQ(o.Primi, 12.5);
    EXPECT_EQ(o.Temperatura, -5.5);
    EXPECT_EQ(o.ErroreIndice, -1.5);
    EXPECT_FALSE(o.AltezzaMancante);
    EXPECT_FALSE(o.DataMancante);
    t.Gradi = ""; t.Primi = "";
    EXPECT_TRUE(LeggiOsservazione(t).AltezzaMancante);
    t.Primi = "0";
    EXPECT_FALSE(LeggiOsservazione(t).AltezzaMancante) << "0° 0′ is an altitude";
    t = Testi(); t.Giorno = "";
    EXPECT_TRUE(LeggiOsservazione(t).DataMancante);
    // A second decimal point ends the number: "12.5.3" reads as 12.5 rather than failing.
    t = Testi(); t.Primi = "12.5.3";
    EXPECT_EQ(LeggiOsservazione(t).Primi, 12.5);

    // "Sud" and "Ovest" make both coordinates negative. 41°50′ S reads as -(41 + 50/60)°, and
    // 11°30′ W reads as -11.5°. The later fields fill Velocita (12.5) and DirezioneCorrente (180)
    // in order.
    TestiStima s{"41", "50", "Sud", "11", "30", "Ovest", "90", "12.5", "180", "1"};
    const DatiStima d = LeggiStima(s);
    EXPECT_NEAR(RadInGradi(d.Latitudine), -(41 + 50.0 / 60), 1e-12);
    EXPECT_NEAR(RadInGradi(d.Longitudine), -11.5, 1e-12);
    EXPECT_EQ(d.Velocita, 12.5);
    EXPECT_EQ(d.DirezioneCorrente, 180);
}

// A Sun sight whose reading is made from the engine's own place of the Sun at
// the DR comes back to the DR; its Delta T follows the sights' rule (70 s in
// 2024, 66 s in 2011) and passes through the setting.
TEST(FonteMotore, SoleDallaStimaERegolaDeltaT)
{
    struct Caso { const char* anno; double deltaT; } casi[] = {{"2024", 70}, {"2011", 66}};
    for (const auto& c : casi) {
        Motore motore;
        // Odd values for the engine's own observer, checked at the end to show that the reduction
        // takes the sight's pressure and temperature without writing them back.
        motore.Osservatore.Pressione = 999;
        motore.Osservatore.Temperatura = 33;
        IngressoPuntoNave in;
        in.Modo = NumeroOsservazioni::Una;
        TestiStima ts{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"};
        in.Stima = LeggiStima(ts);
        TestiOsservazione t = Testi();
        t.Anno = c.anno;
        std::vector<double> modelli;
        // Records each Delta T that passes through the setting and returns it unchanged, so the
        // last recorded value shows which one the reduction used.
        auto applica = [&](double m) { modelli.push_back(m); return m; };
        SchedaOsservazione schede[3];
        InclinazioneOrizzonte incl;
        // Starts the sextant altitude at 40°. Each pass computes Hc at the DR from the GP the
        // engine produced, then moves Hs by Hc − Ho. The corrections depend on the altitude, so
        // after four passes Ho meets Hc at the DR and the intercept falls under 0.01 nm.
        double hs = 40;
        RisultatoPuntoNave r;
        for (int giro = 0; giro < 4; ++giro) {
            // Splits Hs into the two boxes. For example, 40.25° becomes "40" and "15.000000".
            const double g = std::floor(hs);
            t.Gradi = std::to_string(static_cast<int>(g));
            t.Primi = std::to_string((hs - g) * 60);
            in.Osservazioni[0] = LeggiOsservazione(t);
            r = CalcolaPuntoNave(in, ElencoAstri(), FonteMotore(motore, in.Stima, applica), schede, incl, '.');
            ASSERT_TRUE(r.Riuscito) << c.anno;
            const SchedaOsservazione& s = schede[0];
            // The same spherical formula the fix uses, with LHA = GHA + longitude (east positive).
            const double hc = std::asin(std::sin(in.Stima.Latitudine) * std::sin(s.DeclinazioneOsservazione) +
                                        std::cos(in.Stima.Latitudine) * std::cos(s.DeclinazioneOsservazione) *
                                            std::cos(s.AngoloOrarioOsservazione + in.Stima.Longitudine));
            hs += RadInGradi(hc - s.AltezzaOsservazione);
        }
        EXPECT_LT(std::fabs(r.Intercetta), 0.01) << c.anno;
        EXPECT_EQ(r.Text45, "41°50.0'N 11°50.0'E") << c.anno;
        EXPECT_EQ(schede[0].DeltaTOsservazione, c.deltaT) << c.anno;
        EXPECT_EQ(modelli.back(), c.deltaT) << c.anno;
        // The hours of TT are the Julian day TT times 24, to within 1e-6 h.
        EXPECT_NEAR(schede[0].OreTTOsservazione, schede[0].GiornoGiulianoTTOsservazione * 24, 1e-6);
        EXPECT_GT(schede[0].ParallasseOsservazione, 0) << c.anno;
        EXPECT_EQ(motore.Osservatore.Pressione, 999) << "the engine's pressure is left alone";
        EXPECT_EQ(motore.Osservatore.Temperatura, 33);
    }
}

}  // namespace
