// The second half of "&Calcola": one-sight line of position, two-sight fix with
// its bisector and notices, three-sight mean and bisector fix, the failure
// messages, the checks on the sights in use, and the texts shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/angoli.h"
#include "services/testi.h"
#include "windows/frmSestante/calcoli/calcola.h"
#include "windows/frmSestante/calcoli/punto_nave.h"

namespace {

// One arcminute of arc, so a distance in radians divided by this constant is in nautical miles.
constexpr double kPrimo = 3.14159265358979 / (180 * 60);

// sin Hc = sin φ sin δ + cos φ cos δ cos(GHA + λ), with east longitude positive.
double Altezza(double phi, double lambda, double gha, double dec)
{
    return std::asin(std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(gha + lambda));
}

// The atan2 form keeps the thousandths of a mile that the tests compare. An acos of a cosine close
// to 1 would lose them.
double Miglia(double phi1, double l1, double phi2, double l2)
{
    const double c = std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(l1 - l2);
    const double s = std::hypot(std::cos(phi2) * std::sin(l2 - l1),
                                std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(l2 - l1));
    return std::atan2(s, c) / kPrimo;
}

// A sight record whose GP lies at azimuth `azimutGradi`, `distanzaGradi` away
// from (phi, lambda), observed from there with the altitude error `erroreprimi`.
SchedaOsservazione Verso(double phi, double lambda, double azimutGradi, double distanzaGradi, double oreTT,
                         double erroreprimi = 0)
{
    // Direct problem on the sphere: the point at azimuth z and arc d from (phi, lambda). Its
    // longitude becomes the GHA with the sign turned, since a GP at east longitude L has GHA −L.
    const double z = GradiInRad(azimutGradi), d = GradiInRad(distanzaGradi);
    const double dec = std::asin(std::sin(phi) * std::cos(d) + std::cos(phi) * std::sin(d) * std::cos(z));
    const double lon = lambda + std::atan2(std::sin(z) * std::sin(d) * std::cos(phi),
                                           std::cos(d) - std::sin(phi) * std::sin(dec));
    SchedaOsservazione s;
    s.AngoloOrarioOsservazione = -lon;
    s.DeclinazioneOsservazione = dec;
    // The altitude is taken from the same point, so without error it is 90° minus the distance.
    // For example, 50° away gives Ho = 40°, and each arcminute of error is one mile of intercept.
    s.AltezzaOsservazione = Altezza(phi, lambda, -lon, dec) + erroreprimi * kPrimo;
    s.OreTTOsservazione = oreTT;
    return s;
}

// The default DR: 41°50′N 11°50′E.
const double kLat = GradiInRad(41 + 50.0 / 60), kLon = GradiInRad(11 + 50.0 / 60);
const OrarioOsservazione kOrari[3] = {{9, 5, 7}, {9, 15, 0}, {9, 20, 30}};

// Only the position is set. Heading, speed, current and drift stay at zero, so no circle is
// carried between sights.
DatiStima Stima(double lat = kLat, double lon = kLon)
{
    DatiStima s;
    s.Latitudine = lat;
    s.Longitudine = lon;
    return s;
}

// ---- one sight -------------------------------------------------------------

TEST(UnaOsservazione, RettaDAltezzaEPuntoDeterminativo)
{
    // erroreprimi is the altitude error in arcminutes, hence the expected intercept in miles.
    // azimutAtteso is the direction from the DR to the determining point.
    struct Caso {
        const char* nome;
        double erroreprimi, azimutAtteso, intercetta;
        const char* text45;
        const char* text46;
    } casi[] = {
        {"Ho uguale all'altezza stimata", 0, 135, 0, "41°50.0'N 11°50.0'E", " 045° / 225°"},
        {"intercetta positiva, verso l'astro", 5, 135, 5, nullptr, " 045° / 225°"},
        {"intercetta negativa, dalla parte opposta", -5, 315, -5, nullptr, " 045° / 225°"},
    };
    for (const auto& c : casi) {
        // The body lies at 135°, 50° away. An error of +5′ puts the determining point 5 nm toward
        // it. An error of −5′ puts it 5 nm the other way, at 315°. The line of position is
        // perpendicular to 135° in every case: 045°/225°.
        SchedaOsservazione s[3] = {Verso(kLat, kLon, 135, 50, 100, c.erroreprimi), {}, {}};
        const auto r = PuntoNave(NumeroOsservazioni::Una, Stima(), s, kOrari, '.');
        ASSERT_TRUE(r.Riuscito) << c.nome;
        EXPECT_TRUE(r.Label58UnaOsservazione);
        EXPECT_NEAR(r.Intercetta, c.intercetta, 1e-6) << c.nome;
        EXPECT_NEAR(RadInGradi(r.Azimut), c.azimutAtteso, 1e-6) << c.nome;
        // The determining point lies |intercept| miles from the DR.
        EXPECT_NEAR(Miglia(kLat, kLon, r.Latitudine, r.Longitudine), std::fabs(c.intercetta), 1e-6) << c.nome;
        if (c.text45) {
            EXPECT_EQ(r.Text45, c.text45) << c.nome;
        }
        EXPECT_EQ(r.Text46, c.text46) << c.nome;
        EXPECT_EQ(r.Label62, "Alle 09 . 05 . 07") << c.nome;
    }
}

// ---- two sights ------------------------------------------------------------

TEST(DueOsservazioni, BisettriceEAvvisi)
{
    // label64 is the notice for sights more than 15 minutes apart. label65 is the notice for
    // azimuths too close. bisettrice is true only when neither applies. Body 1 is at 60°, so
    // azimut2 = 150 gives 90° between them and 100 gives 40°.
    struct Caso {
        const char* nome;
        double azimut2, oreTT2;
        bool bisettrice, label64, label65;
    } casi[] = {
        {"10 minuti, azimut a 90°", 150, 100 + 10.0 / 60, true, false, false},
        {"20 minuti, azimut a 90°", 150, 100 + 20.0 / 60, false, true, false},
        {"10 minuti, azimut a 40°", 100, 100 + 10.0 / 60, false, false, true},
        {"20 minuti, azimut a 40°", 100, 100 + 20.0 / 60, false, true, true},
        {"seconda 10 minuti prima della prima", 150, 100 - 10.0 / 60, true, false, false},
        {"seconda due ore prima della prima", 150, 98, false, true, false},
    };
    for (const auto& c : casi) {
        // Both sights are taken exactly from the DR with no error, so the fix must come back to
        // the DR. The DR passed in is 0.001 rad (about 3.4′) off in each coordinate.
        SchedaOsservazione s[3] = {Verso(kLat, kLon, 60, 40, 100), Verso(kLat, kLon, c.azimut2, 30, c.oreTT2), {}};
        const auto r = PuntoNave(NumeroOsservazioni::Due, Stima(kLat + 0.001, kLon - 0.001), s, kOrari, '.');
        ASSERT_TRUE(r.Riuscito) << c.nome;
        // The fix text of two and three sights puts two spaces between latitude and longitude. The
        // one-sight determining point uses one.
        EXPECT_EQ(r.Text45, "41°50.0'N  11°50.0'E") << c.nome;
        if (c.bisettrice) {
            // With 90° between the azimuths the bisector runs at (60 + 150) / 2 = 105°.
            EXPECT_EQ(r.Text46, c.azimut2 == 150 ? " 105° / 285°" : "") << c.nome;
        } else {
            EXPECT_EQ(r.Text46, "") << c.nome;
        }
        EXPECT_EQ(r.Label64, c.label64) << c.nome;
        EXPECT_EQ(r.Label65, c.label65) << c.nome;
        EXPECT_FALSE(r.Label55Text47Abilitati);
        EXPECT_EQ(r.Label62, "Alle  09 . 15 . 00") << c.nome;
    }
}

TEST(DueOsservazioni, VelocitaNullaLasciaFermiIPuntiSubastrali)
{
    // With both speeds zero the effective speed is zero, whatever directions are passed. Carrying
    // a GP over 5 hours at that speed then leaves it exactly where it was: compared with
    // EXPECT_EQ, not within a tolerance.
    const MotoNave m = MotoEffettivo(kLat, kLon, 123, 0, 321, 0);
    EXPECT_EQ(m.VelocitaEffettiva, 0);
    const PuntoSubastrale g = TrasportaPuntoSubastrale(1.2, 0.3, kLat, kLon, m.RottaEffettiva, 0, 5);
    EXPECT_EQ(g.AngoloOrario, 1.2);
    EXPECT_EQ(g.Declinazione, 0.3);
    // 10 kn due north: ten minutes of latitude an hour.
    const MotoNave n = MotoEffettivo(kLat, kLon, 0, 10, 0, 0);
    // The effective speed is kept as arc in radians per hour, so dividing by kPrimo gives knots.
    EXPECT_NEAR(n.VelocitaEffettiva / kPrimo, 10, 1e-6);
    EXPECT_NEAR(n.RottaEffettiva, 0, 1e-9);
}

TEST(DueOsservazioni, MessaggiDiFallimento)
{
    // The first body is at 060°, 40° away.
    const SchedaOsservazione a = Verso(kLat, kLon, 60, 40, 100);
    SchedaOsservazione lontana = Verso(kLat, kLon, 240, 40, 100);
    // The two GPs lie 80° apart, and the radii add up to 40° + 5° = 45°, so the circles never
    // meet.
    lontana.AltezzaOsservazione = GradiInRad(85);  // a circle of 5° radius, far from the first
    // A sight repeated gives two coincident circles. That case ends in the generic data message
    // rather than the message naming the pair.
    struct Caso {
        const char* nome;
        SchedaOsservazione seconda;
        const char* testo;
        const char* titolo;
    } casi[] = {
        {"la stessa osservazione due volte", a, "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti"},
        {"cerchi che non si incontrano", lontana, "I dati della prima o della seconda osservazione non sono corretti!",
         "Reinserire i dati corretti"},
    };
    for (const auto& c : casi) {
        SchedaOsservazione s[3] = {a, c.seconda, {}};
        const auto r = PuntoNave(NumeroOsservazioni::Due, Stima(), s, kOrari, '.');
        EXPECT_FALSE(r.Riuscito) << c.nome;
        ASSERT_TRUE(r.Avviso.has_value()) << c.nome;
        EXPECT_EQ(r.Avviso->Testo, c.testo) << c.nome;
        EXPECT_EQ(r.Avviso->Titolo, c.titolo) << c.nome;
        EXPECT_EQ(r.Avviso->Icona, IconaMessaggio::Informazione) << c.nome;
        EXPECT_EQ(r.Text45, "") << c.nome;
        EXPECT_EQ(r.Text46, "") << c.nome;
        EXPECT_FALSE(r.Text47Aggiornato) << c.nome;
        EXPECT_FALSE(r.Label64 || r.Label65) << c.nome;
        EXPECT_EQ(r.Label62, "Alle  09 . 15 . 00") << c.nome << ": the time written before the failure stays";
    }
}

// ---- three sights ----------------------------------------------------------

TEST(TreOsservazioni, CerchiPerUnPunto)
{
    // Bodies at 30°, 150° and 270°, all seen exactly from the DR within 12 minutes. The three
    // circles cross at one point, so the radius is "0.0 nm." and the mean fix and the bisector fix
    // agree.
    SchedaOsservazione s[3] = {Verso(kLat, kLon, 30, 40, 100), Verso(kLat, kLon, 150, 30, 100.1),
                               Verso(kLat, kLon, 270, 50, 100.2)};
    // The DR passed in is 0.002 rad (about 6.9′) north of the true position.
    const auto r = PuntoNave(NumeroOsservazioni::Tre, Stima(kLat + 0.002, kLon), s, kOrari, '.');
    ASSERT_TRUE(r.Riuscito);
    EXPECT_EQ(r.Text45, "41°50.0'N  11°50.0'E");
    EXPECT_EQ(r.Text47, "41°50.0'N  11°50.0'E");
    EXPECT_EQ(r.Text46, "0.0 nm.");
    EXPECT_TRUE(r.Label55Text47Abilitati);
    EXPECT_FALSE(r.Label60 || r.Label61);
    EXPECT_EQ(r.Label62, "Alle  09 . 20 . 30");
}

// The ends of the notice of a bisector fix refused for time.
const char* const kPrimaETerza = "la prima e la terza misurazione";
const char* const kPrimaESeconda = "la prima e la seconda misurazione";
const char* const kSecondaETerza = "la seconda e la terza misurazione";
const char* const kSecondaEAltre = "la seconda misurazione e le altre";

// The full expected notice, built from its end. An empty end stands for no notice.
std::string AvvisoTempo(const std::string& fine)
{
    if (fine.empty()) return fine;
    return "Coordinate con bisettrici non disponibili: oltre 15' tra " + fine;
}

// The notice names only sights more than 15 minutes apart. Every way the three
// intervals can lie over or within 15 minutes, with sight 1 at 0 and the others
// before or after it: while the first and the third are apart the notice names
// them as it always has; else it names the second with the one it is apart
// from, or with both. Exactly 15 minutes is within, a second more is over, on
// either side of each pair.
TEST(TreOsservazioni, AvvisoDelTempoNominaLeOsservazioniLontane)
{
    struct Caso {
        const char* nome;
        double minuti2, minuti3;  // sight 1 at 0
        const char* avviso;
    } casi[] = {
        // 1-2, 1-3, 2-3 within or over, the eight ways.
        {"tutte entro: 5, 10, 5", 5, 10, ""},
        {"solo 1-3 oltre: 9, 18, 9", 9, 18, kPrimaETerza},
        {"1-2 e 1-3 oltre: 20, 16, 4", 20, 16, kPrimaETerza},
        {"1-3 e 2-3 oltre: 4 prima, 16, 20", -4, 16, kPrimaETerza},
        {"tutte oltre: 20, 40, 20", 20, 40, kPrimaETerza},
        {"tutte oltre, la terza prima della prima", 20, -20, kPrimaETerza},
        {"1-2 e 2-3 oltre, 1-3 a 6 minuti: la seconda dopo", 30, 6, kSecondaEAltre},
        {"1-2 e 2-3 oltre, 1-3 a 6 minuti: la seconda prima", -20, 6, kSecondaEAltre},
        {"solo 1-2 oltre: la seconda 18 dopo la prima, 6 dopo la terza", 18, 12, kPrimaESeconda},
        {"solo 1-2 oltre: la seconda 18 prima della prima, 12 prima della terza", -18, -6, kPrimaESeconda},
        {"solo 2-3 oltre: la seconda 12 prima della prima, 18 prima della terza", -12, 6, kSecondaETerza},
        {"solo 2-3 oltre: la seconda 6 dopo la prima, la terza 12 prima della prima", 6, -12, kSecondaETerza},
        // Exactly 15 minutes and a second more, each pair, both ways.
        {"1-2 esattamente 15", 15, 7.5, ""},
        {"1-2 15 minuti e un secondo", 15 + 1.0 / 60, 7.5, kPrimaESeconda},
        {"1-2 esattamente 15, la seconda prima", -15, -7.5, ""},
        {"1-2 15 minuti e un secondo, la seconda prima", -15 - 1.0 / 60, -7.5, kPrimaESeconda},
        {"1-3 esattamente 15", 7.5, 15, ""},
        {"1-3 15 minuti e un secondo", 7.5, 15 + 1.0 / 60, kPrimaETerza},
        {"1-3 esattamente 15, la terza prima", -7.5, -15, ""},
        {"1-3 15 minuti e un secondo, la terza prima", -7.5, -15 - 1.0 / 60, kPrimaETerza},
        {"2-3 esattamente 15", -7.5, 7.5, ""},
        {"2-3 15 minuti e un secondo", -7.5, 7.5 + 1.0 / 60, kSecondaETerza},
        {"2-3 esattamente 15, la terza prima", 7.5, -7.5, ""},
        {"2-3 15 minuti e un secondo, la terza prima", 7.5 + 1.0 / 60, -7.5, kSecondaETerza},
        {"1-2 e 2-3 esattamente 15, 1-3 nullo", 15, 0, ""},
        {"1-2 e 2-3 15 minuti e un secondo, 1-3 nullo", 15 + 1.0 / 60, 0, kSecondaEAltre},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // The intervals are in hours, so 15 minutes is 0.25. For example, minutes 30 and 6 give
        // i12 = 0.5, i13 = 0.1 and i23 = −0.4. Only 1–3 is within, which names the second sight "e
        // le altre".
        const double i12 = c.minuti2 / 60, i13 = c.minuti3 / 60, i23 = (c.minuti3 - c.minuti2) / 60;
        EXPECT_EQ(TestoIntervalloBisettrici(i12, i13, i23), AvvisoTempo(c.avviso));
        // The notice never names a pair within 15 minutes.
        const std::string testo = TestoIntervalloBisettrici(i12, i13, i23);
        // Within means |interval| ≤ 0.25 h, so exactly 15 minutes never names its pair.
        if (std::fabs(i13) <= 0.25) {
            EXPECT_EQ(testo.find("la prima e la terza"), std::string::npos);
        }
        if (std::fabs(i12) <= 0.25) {
            EXPECT_EQ(testo.find("la prima e la seconda"), std::string::npos);
            EXPECT_EQ(testo.find("e le altre"), std::string::npos);
        }
        if (std::fabs(i23) <= 0.25) {
            EXPECT_EQ(testo.find("la seconda e la terza"), std::string::npos);
            EXPECT_EQ(testo.find("e le altre"), std::string::npos);
        }
    }
}

// The fix by bisectors needs the three sights within 15 minutes of one another:
// each of the three intervals is checked, whichever sight lies apart from the
// others and whatever the order in which they were taken (sight 2 may be the
// last or the first); exactly 15 minutes still passes.
TEST(TreOsservazioni, AvvisiDelleBisettrici)
{
    // Body 1 is at 030° and body 3 at 270°. az2 = 70 puts bodies 1 and 2 only 40° apart, which
    // raises Label61. The times are hours: 100.15 is 9 minutes after sight 1, and 100.25 is 15.
    struct Caso {
        const char* nome;
        double az2, ore2, ore3;  // sight 1 at 100 h
        bool label60, label61;
        const char* avviso;  // the end of Label60's text, after "oltre 15' tra "
    } casi[] = {
        {"terza 20 minuti dopo la prima", 150, 100.05, 100 + 20.0 / 60, true, false, kPrimaETerza},
        {"terza 20 minuti prima della prima", 150, 100.05, 100 - 20.0 / 60, true, false, kPrimaETerza},
        {"primo e secondo a 40°", 70, 100.05, 100.1, false, true, ""},
        {"entrambi", 70, 100.05, 100.5, true, true, kPrimaETerza},
        // One interval over 15 minutes, the other two within.
        {"solo 1-3 oltre: 9, 9 e 18 minuti", 150, 100.15, 100.3, true, false, kPrimaETerza},
        {"solo 1-2 oltre: la seconda 18 minuti dopo la prima, 12 dopo la terza", 150, 100.3, 100.1, true, false,
         kPrimaESeconda},
        {"solo 2-3 oltre: la seconda 12 minuti prima della prima, 18 prima della terza", 150, 99.8, 100.1, true,
         false, kSecondaETerza},
        // Sight 2 apart from both others, the first and the third close together.
        {"seconda 26 minuti dopo la prima, 20 dopo la terza", 150, 100 + 26.0 / 60, 100.1, true, false,
         kSecondaEAltre},
        {"seconda 20 minuti prima della prima, 26 prima della terza", 150, 100 - 20.0 / 60, 100.1, true, false,
         kSecondaEAltre},
        // All within: no notice, whatever the order.
        {"seconda dopo la terza, tutte entro 15 minuti", 150, 100.2, 100.1, false, false, ""},
        {"seconda prima della prima, tutte entro 15 minuti", 150, 99.9, 100.1, false, false, ""},
        {"1-2 esattamente 15 minuti", 150, 100.25, 100.125, false, false, ""},
        {"2-3 esattamente 15 minuti", 150, 99.875, 100.125, false, false, ""},
        {"1-3 esattamente 15 minuti", 150, 100.125, 100.25, false, false, ""},
    };
    for (const auto& c : casi) {
        // Every sight carries +1′ of error, so the circles do not meet in one point. The test
        // looks only at the notices, the flags and which boxes are filled.
        SchedaOsservazione s[3] = {Verso(kLat, kLon, 30, 40, 100, 1), Verso(kLat, kLon, c.az2, 30, c.ore2, 1),
                                   Verso(kLat, kLon, 270, 50, c.ore3, 1)};
        const auto r = PuntoNave(NumeroOsservazioni::Tre, Stima(), s, kOrari, '.');
        ASSERT_TRUE(r.Riuscito) << c.nome;
        EXPECT_EQ(r.Label60, c.label60) << c.nome;
        EXPECT_EQ(r.Label60Testo, AvvisoTempo(c.avviso)) << c.nome;
        EXPECT_EQ(r.Label61, c.label61) << c.nome;
        // The bisector fix is available exactly when neither notice is raised.
        EXPECT_EQ(r.BisettriciDisponibili, !c.label60 && !c.label61) << c.nome;
        if (c.label60 || c.label61) {
            EXPECT_EQ(r.Text47, "") << c.nome;
        } else {
            EXPECT_NE(r.Text47, "") << c.nome;
        }
        EXPECT_NE(r.Text46, "") << c.nome << ": the radius stays shown";
        EXPECT_NE(r.Text45, "") << c.nome;
    }
}

TEST(TreOsservazioni, LaPrimaCoppiaCheFallisceDaIlMessaggio)
{
    // The GP lies 85° away with Ho = 88°, a circle of only 2° radius. Put in place of sight 1 or
    // 3, it shows which pair is checked first.
    SchedaOsservazione lontana = Verso(kLat, kLon, 90, 85, 100);
    lontana.AltezzaOsservazione = GradiInRad(88);
    struct Caso { const char* nome; int quale; const char* testo; } casi[] = {
        {"prima lontana", 0, "I dati della prima o della seconda osservazione non sono corretti!"},
        {"terza lontana", 2, "I dati della prima o della terza osservazione non sono corretti!"},
    };
    for (const auto& c : casi) {
        SchedaOsservazione s[3] = {Verso(kLat, kLon, 30, 40, 100), Verso(kLat, kLon, 150, 30, 100),
                                   Verso(kLat, kLon, 270, 50, 100)};
        // Sight 1 spoiled fails on pair 1–2. Sight 3 spoiled lets 1–2 pass and fails on 1–3. So
        // the pairs are tried in the order 1–2, then 1–3.
        s[c.quale] = lontana;
        const auto r = PuntoNave(NumeroOsservazioni::Tre, Stima(), s, kOrari, '.');
        ASSERT_TRUE(r.Avviso.has_value()) << c.nome;
        EXPECT_EQ(r.Avviso->Testo, c.testo) << c.nome;
        EXPECT_EQ(r.Avviso->Titolo, "Reinserire i dati corretti") << c.nome;
    }
    // A far second sight misses both others: the pair 1–2 comes first.
    SchedaOsservazione s[3] = {Verso(kLat, kLon, 30, 40, 100), lontana, Verso(kLat, kLon, 270, 50, 100)};
    const auto r = PuntoNave(NumeroOsservazioni::Tre, Stima(), s, kOrari, '.');
    ASSERT_TRUE(r.Avviso.has_value());
    EXPECT_EQ(r.Avviso->Testo, "I dati della prima o della seconda osservazione non sono corretti!");
}

// Bodies 1 and 3 on one azimuth make the two altitude bisectors parallel: they
// cross nowhere (or beyond a pole), so there is no fix by bisectors and no
// radius. That is the failure path with the data message: Text45 and Text46
// emptied, Text47 left as it was, not a mean fix shown beside empty boxes.
TEST(TreOsservazioni, BisettriciParallele)
{
    // Bodies 1 and 3 share azimut13, and body 2 lies 120° further round. The distances and errors
    // vary so that the circles still cross, while the bisectors from the pairs sharing an azimuth
    // stay parallel.
    struct Caso {
        double azimut13, distanza3, errore1, errore3;
    } casi[] = {
        {180, 20, 1, -1},
        {165, 40, -3, 0},
        {150, 20, -1, -3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "bodies 1 and 3 at " << c.azimut13 << "°");
        SchedaOsservazione s[3] = {Verso(kLat, kLon, c.azimut13, 30, 100, c.errore1),
                                   Verso(kLat, kLon, c.azimut13 + 120, 40, 100.05, 1),
                                   Verso(kLat, kLon, c.azimut13, c.distanza3, 100.1, c.errore3)};
        const auto r = PuntoNave(NumeroOsservazioni::Tre, Stima(), s, kOrari, '.');
        EXPECT_FALSE(r.Riuscito);
        ASSERT_TRUE(r.Avviso.has_value());
        EXPECT_EQ(r.Avviso->Testo, "Alcuni dati sono mancanti od incorretti!");
        EXPECT_EQ(r.Avviso->Titolo, "Inserire i dati corretti");
        EXPECT_EQ(r.Avviso->Icona, IconaMessaggio::Informazione);
        EXPECT_EQ(r.Text45, "");
        EXPECT_EQ(r.Text46, "");
        // Text47 keeps its earlier contents, while Label55Text47Abilitati follows the three-sight
        // mode even on failure.
        EXPECT_FALSE(r.Text47Aggiornato);
        EXPECT_FALSE(r.Label64 || r.Label65);
        EXPECT_FALSE(r.BisettriciDisponibili);
        EXPECT_EQ(r.Label62, "Alle  09 . 20 . 30") << "the time of the fix is written before the failure";
        EXPECT_TRUE(r.Label55Text47Abilitati);
    }
}

// Intersections on both sides of the 180° meridian average to a point there,
// not to the other side of the Earth.
TEST(TreOsservazioni, MediaOltreIlMeridianoDi180)
{
    // The true position is on the 180° meridian, and the DR is 0.001 rad west of it. The 0.5′
    // error spreads the three intersections across the meridian. An average of raw longitudes near
    // +π and −π would land near 0°.
    const double lat = GradiInRad(10), lon = GradiInRad(180);
    SchedaOsservazione s[3] = {Verso(lat, lon, 30, 40, 100, 0.5), Verso(lat, lon, 150, 30, 100, 0.5),
                               Verso(lat, lon, 270, 50, 100, 0.5)};
    const auto r = PuntoNave(NumeroOsservazioni::Tre, Stima(lat, lon - 0.001), s, kOrari, '.');
    ASSERT_TRUE(r.Riuscito);
    EXPECT_LT(Miglia(r.Latitudine, r.Longitudine, lat, lon), 1.0);
    ASSERT_TRUE(r.BisettriciDisponibili);
    EXPECT_LT(Miglia(r.LatitudineBisettrici, r.LongitudineBisettrici, lat, lon), 0.01);
}

// ---- texts -----------------------------------------------------------------

TEST(Testi, FormatiDeiPuntiEDelleDirezioni)
{
    const double lat = GradiInRad(41 + 5.3 / 60), lon = GradiInRad(11 + 50.0 / 60);
    // TestoFix pads the minutes to two digits ("05.3") and takes the decimal separator from its
    // last argument. TestoPuntoDeterminativo does not pad ("5.3").
    EXPECT_EQ(TestoFix(lat, lon, '.').Completo(), "41°05.3'N  11°50.0'E");
    EXPECT_EQ(TestoFix(lat, lon, ',').Completo(), "41°05,3'N  11°50,0'E");
    EXPECT_EQ(TestoFix(-lat, -lon, '.').Latitudine, "41°05.3'S  ");
    EXPECT_EQ(TestoFix(-lat, -lon, '.').Longitudine, "11°50.0'W");
    EXPECT_EQ(TestoPuntoDeterminativo(lat, lon, '.'), "41°5.3'N 11°50.0'E");
    // 59.97′ and 59.99′ round to 60.0′, which carries into the degree: 42°00.0′ and 180°00.0′E.
    EXPECT_EQ(TestoFix(GradiInRad(41 + 59.97 / 60), GradiInRad(179 + 59.99 / 60), '.').Completo(),
              "42°00.0'N  180°00.0'E");

    // The line of position runs at azimut ± 90°, rounded to whole degrees and shown with the
    // smaller direction first. 89.7 gives 179.7/359.7, which becomes 180/360 and is shown as
    // 000/180. 359.6 gives 269.6/89.6, shown as 090/270.
    struct Direzioni { double azimutGradi; const char* atteso; } rette[] = {
        {135, " 045° / 225°"}, {89.7, " 000° / 180°"}, {270.4, " 000° / 180°"}, {0, " 090° / 270°"},
        {359.6, " 090° / 270°"},
    };
    for (const auto& c : rette) EXPECT_EQ(TestoRettaAltezza(GradiInRad(c.azimutGradi)), c.atteso) << c.azimutGradi;
    // A bisector keeps its own direction first, then the opposite one. 179.5 rounds up to 180,
    // giving "180° / 000°". 359.6 rounds to 360 and is shown as 000.
    struct Bisettrice { double gradi; const char* atteso; } bisettrici[] = {
        {105, " 105° / 285°"}, {359.6, " 000° / 180°"}, {179.5, " 180° / 000°"}, {200.2, " 200° / 020°"},
    };
    for (const auto& c : bisettrici) EXPECT_EQ(TestoBisettrice(c.gradi), c.atteso) << c.gradi;

    EXPECT_EQ(TestoOra("Alle ", 9, 5, 7), "Alle 09 . 05 . 07");
    // 0.25 rounds up to 0.3. −0.04 shows as "0.0" with no sign. A "000" pattern pads 7 to "007".
    EXPECT_EQ(FormattaNumero(0.25, "0.0", '.', Arrotondamento::DelProdotto), "0.3");
    EXPECT_EQ(FormattaNumero(12.04, "0.0", ',', Arrotondamento::DelProdotto), "12,0");
    EXPECT_EQ(FormattaNumero(-0.04, "0.0", '.', Arrotondamento::DelProdotto), "0.0");
    EXPECT_EQ(FormattaNumero(7, "000", '.', Arrotondamento::DelProdotto), "007");
}

// ---- the checks before any computation -------------------------------------

std::vector<std::string> Nomi()
{
    // Only index 10 holds a name, so the full name of Acamar is the one star that is recognised. A
    // bare "Acamar" is not (the first case below).
    std::vector<std::string> nomi(76);
    nomi[10] = "Acamar (teta Eridani)";
    return nomi;
}

// A complete, valid star sight: Acamar on 15 March 2024 at 09:00, altitude 35°12.5′. The fields
// not set keep their defaults.
OsservazioneLetta Buona()
{
    OsservazioneLetta o;
    o.Corpo = "Acamar (teta Eridani)";
    o.Anno = 2024;
    o.Mese = 3;
    o.Giorno = 15;
    o.Ora = 9;
    o.Gradi = 35;
    o.Primi = 12.5;
    return o;
}

TEST(CalcolaPuntoNave, DatiMancantiOIncorretti)
{
    // Each case spoils one field. The limits shown: April has 30 days, and 1900 and 2023 have no
    // 29 February. 10 October 1582 falls in the Gregorian gap, while the 15th passes. Temperatures
    // outside −100..100 °C are refused. For kGnomone a zero ErroreIndice or a zero Elevazione is
    // refused. Fractional month or year values are also refused.
    struct Caso { const char* nome; void (*guasta)(OsservazioneLetta&); } casi[] = {
        {"astro sconosciuto", [](OsservazioneLetta& o) { o.Corpo = "Acamar"; }},
        {"altezza mancante", [](OsservazioneLetta& o) { o.AltezzaMancante = true; }},
        {"ombra nulla", [](OsservazioneLetta& o) { o.Corpo = kGnomone; o.ErroreIndice = 0; o.Elevazione = 1; }},
        {"gnomone nullo", [](OsservazioneLetta& o) { o.Corpo = kGnomone; o.ErroreIndice = 1; o.Elevazione = 0; }},
        {"31 aprile", [](OsservazioneLetta& o) { o.Mese = 4; o.Giorno = 31; }},
        {"29 febbraio 2023", [](OsservazioneLetta& o) { o.Mese = 2; o.Giorno = 29; o.Anno = 2023; }},
        {"29 febbraio 1900", [](OsservazioneLetta& o) { o.Mese = 2; o.Giorno = 29; o.Anno = 1900; }},
        {"mese 13", [](OsservazioneLetta& o) { o.Mese = 13; }},
        {"giorno 0", [](OsservazioneLetta& o) { o.Giorno = 0; }},
        {"10 ottobre 1582", [](OsservazioneLetta& o) { o.Anno = 1582; o.Mese = 10; o.Giorno = 10; }},
        {"data mancante", [](OsservazioneLetta& o) { o.DataMancante = true; }},
        {"ora 24", [](OsservazioneLetta& o) { o.Ora = 24; }},
        {"minuti 60", [](OsservazioneLetta& o) { o.Minuti = 60; }},
        {"secondi 75", [](OsservazioneLetta& o) { o.Secondi = 75; }},
        {"mese 2.5", [](OsservazioneLetta& o) { o.Mese = 2.5; o.Giorno = 31; }},
        {"anno 2024.5", [](OsservazioneLetta& o) { o.Anno = 2024.5; }},
        {"temperatura -273", [](OsservazioneLetta& o) { o.Temperatura = -273; }},
        {"temperatura -272.999", [](OsservazioneLetta& o) { o.Temperatura = -272.999; }},
        {"temperatura -272", [](OsservazioneLetta& o) { o.Temperatura = -272; }},
        {"temperatura -100.001", [](OsservazioneLetta& o) { o.Temperatura = -100.001; }},
        {"temperatura 100.001", [](OsservazioneLetta& o) { o.Temperatura = 100.001; }},
        {"elevazione 20001 m", [](OsservazioneLetta& o) { o.Elevazione = 20001; }},
        {"elevazione negativa", [](OsservazioneLetta& o) { o.Elevazione = -0.5; }},
    };
    // Two sights are in use, so a fault in either one stops the computation.
    for (int quale = 0; quale < 2; ++quale) {
        for (const auto& c : casi) {
            IngressoPuntoNave in;
            in.Modo = NumeroOsservazioni::Due;
            in.Stima = Stima();
            in.Osservazioni[0] = in.Osservazioni[1] = in.Osservazioni[2] = Buona();
            c.guasta(in.Osservazioni[quale]);
            int chiamate = 0;
            SchedaOsservazione schede[3];
            // A value left over from an earlier click. It must survive, showing that a refused
            // computation writes no record.
            schede[0].AltezzaOsservazione = 0.7;  // a previous click's values
            InclinazioneOrizzonte t;
            // The reducer only counts its calls. Zero calls shows that every check comes before
            // any reduction.
            const auto r = CalcolaPuntoNave(in, Nomi(),
                                            [&](int, const OsservazioneLetta&, const CorpoScelto&,
                                                SchedaOsservazione&, EffemeridiAstro&) { ++chiamate; },
                                            schede, t, '.');
            EXPECT_FALSE(r.Riuscito) << c.nome << " in sight " << quale + 1;
            ASSERT_TRUE(r.Avviso.has_value()) << c.nome;
            EXPECT_EQ(r.Avviso->Testo, "Alcuni dati sono mancanti od incorretti!") << c.nome;
            EXPECT_EQ(r.Avviso->Titolo, "Inserire i dati corretti") << c.nome;
            EXPECT_EQ(r.Avviso->Icona, IconaMessaggio::Informazione) << c.nome;
            EXPECT_EQ(chiamate, 0) << c.nome << ": nothing is computed";
            EXPECT_EQ(r.Text45, "") << c.nome;
            EXPECT_EQ(schede[0].AltezzaOsservazione, 0.7) << c.nome;
        }
    }
    // Sane values just inside the limits pass.
    for (auto guasta : {+[](OsservazioneLetta& o) { o.Mese = 2; o.Giorno = 29; o.Anno = 2000; },
                        +[](OsservazioneLetta& o) { o.Ora = 23; o.Minuti = 59; o.Secondi = 59; },
                        +[](OsservazioneLetta& o) { o.Anno = 1582; o.Mese = 10; o.Giorno = 15; },
                        +[](OsservazioneLetta& o) { o.Temperatura = -100; },
                        +[](OsservazioneLetta& o) { o.Temperatura = 100; }}) {
        // The unary plus on each lambda turns it into a function pointer, so the braced list has
        // one element type. Each case must pass the completeness check on its own.
        OsservazioneLetta o = Buona();
        guasta(o);
        EXPECT_TRUE(OsservazioneCompleta(o, RiconosciCorpo(o.Corpo, Nomi())));
    }
}

// Only the sights in use are checked and reduced: a second sight full of
// faults does not stop a one-sight computation, and is never sent to the engine.
TEST(CalcolaPuntoNave, SoloLeOsservazioniInUso)
{
    // One sight in use, while sight 2 has an unknown body and no altitude.
    IngressoPuntoNave in;
    in.Modo = NumeroOsservazioni::Una;
    in.Stima = Stima();
    in.Osservazioni[0] = Buona();
    in.Osservazioni[1].Corpo = "nessuno";
    in.Osservazioni[1].AltezzaMancante = true;
    std::vector<int> chiamate;
    SchedaOsservazione schede[3];
    InclinazioneOrizzonte t;
    // The reducer hands back the GP of a body 50° away at 200°, and writes 1234 into the record's
    // hours. Seeing 1234 in schede[0] shows that the records of the caller's array are the ones
    // filled.
    const SchedaOsservazione gp = Verso(kLat, kLon, 200, 50, 0);
    const auto r = CalcolaPuntoNave(
        in, Nomi(),
        [&](int n, const OsservazioneLetta&, const CorpoScelto& corpo, SchedaOsservazione& s, EffemeridiAstro& e) {
            chiamate.push_back(n);
            EXPECT_EQ(corpo.Genere, GenereCorpo::Stella);
            s.OreTTOsservazione = 1234;
            e.AngoloOrario = gp.AngoloOrarioOsservazione;
            e.Declinazione = gp.DeclinazioneOsservazione;
        },
        schede, t, '.');
    ASSERT_TRUE(r.Riuscito);
    EXPECT_EQ(chiamate, std::vector<int>{0});
    EXPECT_EQ(schede[0].OreTTOsservazione, 1234);
    // Sight 1's time is shown, with a single space after "Alle" in the one-sight mode.
    EXPECT_EQ(r.Label62, "Alle 09 . 00 . 00");
    EXPECT_FALSE(r.Text45.empty());
}

}  // namespace
