// Input rules: the leading number of a text, the planetarium's date check, the
// clock turned into Universal Time, and the observer from the place boxes.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/ingresso.h"

namespace {

// Converts the radians that ImpostaOsservatore returns back to degrees, so the expected values
// below can be written in degrees and minutes.
constexpr double kGradiPerRadiante = 180 / 3.14159265358979;

// ---- LeggiNumero ------------------------------------------------------------------------

struct CasoNumero { const char* testo; double valore; };
// Reading stops at the first character that cannot go on with the number: a second point ("12.5.3"
// gives 12.5), a minus after digits ("5-3" gives 5), a comma ("12,5" gives 12) or an exponent
// letter ("1e3" gives 1). Blanks inside are passed over ("1 000" gives 1000, "- 3" gives -3), and
// a text with no digit gives 0.
const CasoNumero kCasiNumero[] = {
    {"12.5.3", 12.5}, {"5-3", 5}, {"-7.25", -7.25}, {".5", 0.5}, {"-", 0}, {"", 0},
    {"15-", 15}, {"abc", 0}, {" 64", 64}, {"-.5", -0.5}, {"5.", 5}, {".", 0},
    {"12,5", 12}, {"1e3", 1}, {"--5", 0}, {"1 000", 1000}, {"- 3", -3}, {"\t7\r\n", 7},
    {"59.999", 59.999}, {"0041", 41}, {"3h", 3}, {"-0", 0},
};

// Shared so the same table runs both under the default locale and under the Italian one.
void ControllaNumeri()
{
    for (const auto& c : kCasiNumero) {
        // EXPECT_EQ compares doubles exactly, so 59.999 or -7.25 must come out as the very double
        // that the same literal gives.
        EXPECT_EQ(LeggiNumero(c.testo), c.valore) << '"' << c.testo << '"';
    }
}

TEST(LeggiNumero, NumeroInizialeConIlPunto) { ControllaNumeri(); }

// The decimal point is the point under an Italian locale too.
TEST(LeggiNumero, SottoLocaleItaliana)
{
    // The text is copied at once because setlocale may overwrite the string it returned on its
    // next call.
    const char* prima = std::setlocale(LC_ALL, nullptr);
    const std::string salvata = prima ? prima : "C";
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8") && !std::setlocale(LC_ALL, "it_IT")) {
        // The skip comes before any change of locale, so there is nothing to restore on this path.
        GTEST_SKIP() << "it_IT locale not installed";
    }
    ControllaNumeri();
    // The checks above are EXPECT_ and not fatal, so this restore is still reached when one of
    // them fails.
    std::setlocale(LC_ALL, salvata.c_str());
}

// Digits beyond the range of a double give the largest value, or 0 for a fraction
// too small to hold, never an unrelated number.
TEST(LeggiNumero, OltreIlCampoDiUnDouble)
{
    // 1 followed by 400 zeros is 1e400, above the largest double (about 1.8e308), so it is clamped
    // to that largest value.
    const std::string enorme = "1" + std::string(400, '0');
    EXPECT_EQ(LeggiNumero(enorme), std::numeric_limits<double>::max());
    EXPECT_EQ(LeggiNumero("-" + enorme), -std::numeric_limits<double>::max());
    // 1e-401 is below the smallest subnormal double (about 4.9e-324), so the result is 0.
    EXPECT_EQ(LeggiNumero("0." + std::string(400, '0') + "1"), 0);
    // The leading zeros drop out, and twenty nines are 1e20 − 1, which rounds to 1e20 because
    // doubles near 1e20 are 16384 apart.
    EXPECT_EQ(LeggiNumero("000" + std::string(20, '9')), 1e20);
}

TEST(LeggiNumero, IniziaConNumero)
{
    EXPECT_TRUE(IniziaConNumero(" 1"));
    EXPECT_TRUE(IniziaConNumero("-.5x"));
    EXPECT_FALSE(IniziaConNumero("x1"));
    // A lone minus reads as 0 in LeggiNumero yet does not count as a number here: a digit is
    // required.
    EXPECT_FALSE(IniziaConNumero("-"));
    EXPECT_FALSE(IniziaConNumero(""));
}

// ---- ControlloData ----------------------------------------------------------------------

const Messaggio kDatiCorretti{"Inserire i dati corretti", "La data non esiste", IconaMessaggio::Informazione};
// Equality compares text, caption and icon, and the vectors compare in order, so each check's
// message and its position both matter.
const Messaggio kNonBisestile{"L'anno non è bisestile!", "La data non esiste", IconaMessaggio::Informazione};
const Messaggio kGiuliano{
    "Il 4/10/1582 è l'ultimo giorno del calendario Giuliano. Il giorno successivo è il "
    "15/10/1582, primo giorno del calendario Gregoriano.",
    "La data non esiste", IconaMessaggio::Informazione};
const Messaggio kAnnoAntico{"Anno non compatibile col programma", "Impossibile calcolare il giorno",
                            IconaMessaggio::Informazione};

TEST(ControlloData, MessaggiPerOgniControllo)
{
    // One message comes back for each check that fails, in check order, so the same message can
    // appear twice. Negative years shift by one to astronomical years (−1 is 0, −5 is −4). Years
    // before 1501 follow the Julian leap rule, and the days from 5 to 14 October 1582 do not
    // exist.
    struct Caso { double anno, mese, giorno; std::vector<Messaggio> attesi; } casi[] = {
        {1999, 8, 11, {}},
        {1900, 2, 29, {kNonBisestile}},
        {2000, 2, 29, {}},
        {1500, 2, 29, {}},                // Julian rule before 1501
        {2100, 2, 29, {kNonBisestile}},
        {-1, 2, 29, {}},                  // −1 counts as 0, a leap year
        {-2, 2, 29, {kNonBisestile}},     // astronomical −1
        {-5, 2, 29, {}},                  // astronomical −4
        {1582, 10, 10, {kGiuliano}},
        {1582, 10, 4, {}},
        {1582, 10, 15, {}},
        {1582, 10, 4.5, {kGiuliano}},     // fractions count
        {2001, 4, 31, {kDatiCorretti}},
        {2001, 5, 0, {kDatiCorretti}},
        {2001, 0, 5, {kDatiCorretti}},    // empty month box
        {2001, 2, 31, {kDatiCorretti}},   // check 6 only
        {2001, 13, 40, {kDatiCorretti}},  // check 2 only: 3 and 4 know no month 13
        {2001, 1, 32, {kDatiCorretti}},
        {2001, 1, 31, {}},
        {-4713, 1, 1, {}},                // astronomical −4712: the first computable year
        {-4714, 1, 1, {kAnnoAntico}},
        {-4714, 2, 30, {kAnnoAntico, kDatiCorretti}},
        // Years and months are whole; only the day takes fractions.
        {2024, 2.5, 31, {kDatiCorretti}},  // not 16 March
        {2024, 1.5, 10, {kDatiCorretti}},
        {2024, 11.999, 1, {kDatiCorretti}},
        {2024.5, 3, 1, {kDatiCorretti}},
        {-1.5, 3, 1, {kDatiCorretti}},     // astronomical −0.5
        {2024.5, 2.5, 31, {kDatiCorretti, kDatiCorretti}},
        {2024.5, 2, 29, {kDatiCorretti, kNonBisestile}},  // each check on its own
        {2024, 2, 28.75, {}},
        {2024, 12, 30.5, {}},
        {2024, 12, 31.5, {kDatiCorretti}},  // past the end of the month
        {-1, 12, 1.25, {}},
    };
    // The failure text shows the date as day/month/year, in the order the user types it.
    for (const auto& c : casi) {
        EXPECT_EQ(ControlloData(c.anno, c.mese, c.giorno), c.attesi)
            << c.giorno << "/" << c.mese << "/" << c.anno;
    }
}

TEST(ControlloData, DaiTestiDelleCaselle)
{
    // The empty boxes read as 0, and two checks each report the same message.
    EXPECT_EQ(ControlloData("", "", ""), (std::vector<Messaggio>{kDatiCorretti, kDatiCorretti}));
    EXPECT_EQ(ControlloData("1900", "2", "29"), std::vector<Messaggio>{kNonBisestile});
    EXPECT_TRUE(ControlloData("2024", "2", "28.75").empty());
    EXPECT_EQ(ControlloData("2024", "2", "29.75"), std::vector<Messaggio>{kDatiCorretti});  // fractions count
    // What no key types into the whole-number boxes of the month and the year.
    EXPECT_EQ(ControlloData("2024", "2.5", "31"), std::vector<Messaggio>{kDatiCorretti});
    EXPECT_EQ(ControlloData("2024.5", "3", "1"), std::vector<Messaggio>{kDatiCorretti});
    EXPECT_EQ(ControlloData("-44.5", "3", "15"), std::vector<Messaggio>{kDatiCorretti});
    // A trailing point with no digits after it reads as a whole number, so the year and month
    // pass.
    EXPECT_TRUE(ControlloData("2024.", "2.", "28.75").empty()) << "a point with no fraction after it is whole";
}

TEST(ControlloData, AnnoBisestile)
{
    // Years are astronomical. The Julian rule holds through 1500 and for every negative year (−100
    // is leap, −1 is not), and the Gregorian century rule applies only after that (1700 and 1900
    // are common, 1600 and 2000 are leap).
    struct Caso { double anno; bool bisestile; } casi[] = {
        {2000, true}, {1900, false}, {2100, false}, {2400, true}, {2024, true}, {2023, false},
        {1500, true}, {1600, true}, {1700, false}, {0, true}, {-4, true}, {-1, false}, {-100, true},
    };
    for (const auto& c : casi) EXPECT_EQ(AnnoBisestile(c.anno), c.bisestile) << c.anno;
}

// ---- OrologioInUT -------------------------------------------------------------------------

TEST(OrologioInUT, FusoOrarioECambiDiData)
{
    // The last field is the offset in minutes, positive to the west, and UT is the clock plus the
    // offset. For example, 23:30 with 60 gives 00:30 on the next day, and the carry goes on into
    // the month and the year. With −330, 03:10 becomes 21:40 of the day before.
    struct Caso { const char* nome; LetturaOrologio locale; OrarioUT ut; } casi[] = {
        {"new year", {2023, 12, 31, 23, 30, 5, 60}, {2024, 1, 1, 0, 30, 5}},
        {"end of October", {2023, 10, 31, 23, 30, 0, 60}, {2023, 11, 1, 0, 30, 0}},
        {"1 March, leap year", {2024, 3, 1, 0, 30, 0, -60}, {2024, 2, 29, 23, 30, 0}},
        {"1 March, common year", {2023, 3, 1, 0, 30, 0, -60}, {2023, 2, 28, 23, 30, 0}},
        {"1 March 2100, not leap", {2100, 3, 1, 0, 30, 0, -60}, {2100, 2, 28, 23, 30, 0}},
        {"1 March 2000, leap", {2000, 3, 1, 0, 30, 0, -60}, {2000, 2, 29, 23, 30, 0}},
        {"28 February, leap year", {2024, 2, 28, 23, 30, 0, 60}, {2024, 2, 29, 0, 30, 0}},
        {"28 February, common year", {2023, 2, 28, 23, 30, 0, 60}, {2023, 3, 1, 0, 30, 0}},
        {"28 February 2100", {2100, 2, 28, 23, 30, 0, 60}, {2100, 3, 1, 0, 30, 0}},
        {"5 h 30 min east", {2024, 1, 1, 3, 10, 0, -330}, {2023, 12, 31, 21, 40, 0}},
        {"daylight time, 2 h east in all", {2024, 7, 1, 14, 0, 0, -120}, {2024, 7, 1, 12, 0, 0}},
        {"5 h 45 min east", {2024, 5, 1, 0, 10, 59, -345}, {2024, 4, 30, 18, 25, 59}},
        {"3 h 30 min west, minute carry", {2024, 5, 31, 22, 45, 0, 210}, {2024, 6, 1, 2, 15, 0}},
        {"UT itself", {2024, 5, 31, 22, 45, 0, 0}, {2024, 5, 31, 22, 45, 0}},
        {"14 h east", {2024, 1, 1, 9, 0, 0, -840}, {2023, 12, 31, 19, 0, 0}},
    };
    for (const auto& c : casi) EXPECT_EQ(OrologioInUT(c.locale), c.ut) << c.nome;
}

TEST(OrologioInUT, GiorniDelMese)
{
    // 2100 is common and 2000 is leap under the Gregorian century rule.
    EXPECT_EQ(GiorniDelMese(2100, 2), 28);
    EXPECT_EQ(GiorniDelMese(2000, 2), 29);
    EXPECT_EQ(GiorniDelMese(2024, 2), 29);
    EXPECT_EQ(GiorniDelMese(2024, 4), 30);
    EXPECT_EQ(GiorniDelMese(2024, 12), 31);
}

// ---- ImpostaOsservatore ---------------------------------------------------------------------

TEST(ImpostaOsservatore, DaiTestiDelLuogo)
{
    // Only the exact texts "Sud" and "Ovest" make a value negative, and degrees and minutes add as
    // degrees + minutes/60. A longitude whose size is exactly 90 or 180 (89°60′ included) comes
    // back 1e-9 degree short of it, toward zero. Latitude 90 and longitude 0 stay exact.
    struct Caso { TestiLuogo luogo; double lat, lon; } casi[] = {
        {{"41", "50", "Nord", "11", "50", "Est"}, 41 + 50.0 / 60, 11 + 50.0 / 60},
        {{"41", "50", "Sud", "11", "50", "Ovest"}, -(41 + 50.0 / 60), -(11 + 50.0 / 60)},
        {{"41", "50", "sud", "11", "50", "ovest"}, 41 + 50.0 / 60, 11 + 50.0 / 60},  // exact texts only
        {{"10", "30.5", "Nord", "0", "0", "Est"}, 10 + 30.5 / 60, 0},
        {{"", "", "Nord", "", "", "Est"}, 0, 0},
        {{"90", "0", "Nord", "180", "0", "Ovest"}, 90, -179.999999999},
        {{"0", "0", "Nord", "90", "0", "Est"}, 0, 89.999999999},
        {{"0", "0", "Nord", "89", "60", "Ovest"}, 0, -89.999999999},
        {{"0", "0", "Nord", "179", "60", "Est"}, 0, 179.999999999},
        {{"0", "0", "Nord", "-90", "0", "Est"}, 0, -89.999999999},
        {{"0", "0", "Nord", "-180", "0", "Est"}, 0, -179.999999999},
    };
    for (const auto& c : casi) {
        const auto p = ImpostaOsservatore(c.luogo);
        const std::string nome = c.luogo.LatGradi + " " + c.luogo.LatMinuti + " " + c.luogo.NordSud +
                                 " " + c.luogo.LonGradi + " " + c.luogo.LonMinuti + " " +
                                 c.luogo.EstOvest;
        // A tolerance of 1e-12 degrees is tight enough to tell the 1e-9 degree shortening apart
        // from the exact value.
        EXPECT_NEAR(p.LatitudineOss * kGradiPerRadiante, c.lat, 1e-12) << nome;
        EXPECT_NEAR(p.LongitudineOss * kGradiPerRadiante, c.lon, 1e-12) << nome;
        // The stored rho must agree with RhoDaLatitudine computed from the stored latitude.
        EXPECT_NEAR(p.RhoOss, RhoDaLatitudine(p.LatitudineOss), 1e-15) << nome;
    }
}

TEST(ImpostaOsservatore, Planetario)
{
    const TestiLuogo luogo{"41", "50", "Nord", "11", "50", "Est"};
    struct Caso { const char* altezza; const char* temperatura; const char* pressione;
                  // The horizon dip grows as 1.76′ times the square root of the height: 4 gives
                  // 3.52′ and 100 gives 17.6′. Empty boxes give 0 for the dip, the temperature and
                  // the pressure.
                  double dipPrimi, temperaturaAttesa, pressioneAttesa; } casi[] = {
        {"0", "15", "1013", 0, 15, 1013},
        {"4", "12.5", "1000", 3.52, 12.5, 1000},
        {"", "", "", 0, 0, 0},
        {"100", "-5", "990", 17.6, -5, 990},
    };
    for (const auto& c : casi) {
        const StatoOsservatore o = ImpostaOsservatorePlanetario(luogo, c.altezza, c.temperatura, c.pressione);
        EXPECT_NEAR(o.DepressioneOrizzonte * kGradiPerRadiante * 60, c.dipPrimi, 1e-12) << c.altezza;
        EXPECT_EQ(o.Temperatura, c.temperaturaAttesa) << c.temperatura;
        EXPECT_EQ(o.Pressione, c.pressioneAttesa) << c.pressione;
        // The place boxes are the same in every case, so the latitude must not depend on the
        // atmosphere inputs.
        EXPECT_NEAR(o.LatitudineOss * kGradiPerRadiante, 41 + 50.0 / 60, 1e-12);
    }
}

// Only the three position fields change.
TEST(ImpostaOsservatore, ApplicaSoloLaPosizione)
{
    StatoOsservatore o;
    o.Pressione = 1013;
    o.Temperatura = 15;
    // Values set by hand beforehand, so the checks below can show they survive the call.
    o.DepressioneOrizzonte = 0.001;
    ApplicaPosizione(o, ImpostaOsservatore({"41", "50", "Sud", "11", "50", "Est"}));
    // South gives a negative latitude, and east gives a positive longitude.
    EXPECT_LT(o.LatitudineOss, 0);
    EXPECT_GT(o.LongitudineOss, 0);
    EXPECT_EQ(o.Pressione, 1013);
    EXPECT_EQ(o.Temperatura, 15);
    EXPECT_EQ(o.DepressioneOrizzonte, 0.001);
}

}  // namespace
