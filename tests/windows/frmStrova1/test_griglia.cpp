// The planetarium table: fixed texts and colours, the time cells, the body and
// star cells with their formats, under the C and the Italian number settings.
#include <gtest/gtest.h>

#include <cmath>

#include "cielo_di_prova.h"

namespace {

// Turns degrees, minutes and seconds into radians. Parts may be fractional, or only degrees may be
// given, as in Gms(123.456, 0, 0).
double Gms(double g, double m, double s) { return GradiInRad(g + m / 60 + s / 3600); }

// Holds everything CompilaStatoPlanetario reads, plus the state it fills. Each test builds a fresh
// one, changes the inputs it cares about, then calls Compila.
struct Tavola {
    Motore motore;
    CieloDiProva cielo;
    RisultatoIstante istante;
    MagnitudiStelle magnitudini;
    StatoPlanetario stato;

    Tavola()
    {
        // All 66 stars get the same catalogue text. Star 3 gets a double value, which shows the
        // text is copied as stored; it lands on row 19, that is 16 + 3.
        for (int i = 0; i < 66; ++i) magnitudini[static_cast<std::size_t>(i)] = "2,0";
        magnitudini[3] = "0,9 / 1,8";
        motore.Orientamento.TempoSideraleApparente = GradiInRad(100.0);
        motore.Orientamento.ObliquitaVera = GradiInRad(23.44);
        motore.Istante.GiornoGiulianoUT = 2451401.9416204;
        // TT is 64 s after UT, the same as DeltaTModello below.
        motore.Istante.GiornoGiulianoTT = 2451401.9416204 + 64.0 / 86400;
        // Only the entries that some test reads are set. Entry (2, 1) becomes the Moon's 384,400
        // Km on row 6. The entries with index 4 feed the body on row 9: -1.25 shows as "-1.3",
        // 12.3456 seconds as 0.206', and 0.12346 minutes as 0.1235'.
        motore.DatiCorpi(2, 1) = 384400;
        motore.DatiCorpi(2, 4) = 1.234567;
        motore.DatiCorpi(10, 4) = GradiInRad(12.3456 / 3600);
        motore.DatiCorpi(4, 4) = GradiInRad(0.12346 / 60);
        motore.DatiCorpi(11, 4) = -1.25;
        motore.DatiCorpi(10, 0) = GradiInRad(16.0 / 60);
        motore.DatiCorpi(10, 1) = GradiInRad(15.5 / 60);
        motore.FaseLunare = "Luna nuova";
        motore.LemboLunare = "lembo";
        // Weekday 3 is shown as "Mercoledì". The 0.2 s fraction of the TT seconds is dropped by
        // the time cell.
        istante.Giorno.GiornoSettimana = 3;
        istante.SecondiTT = 10 * 3600 + 37 * 60 + 0.2;
        istante.DeltaTModello = 64;
    }
    const std::string& T(int r, int c) const { return stato.Griglia.Testo(r, c); }
    void Compila(const FormatoNumeri& f) { CompilaStatoPlanetario(stato, motore, cielo.v, istante, magnitudini, f); }
};

// Indexed by the loop variable f in the tests below: 0 is the C setting, 1 the Italian one.
const FormatoNumeri Formati[] = {FormatoC, FormatoItaliano};

}  // namespace

TEST(Griglia, TestiFissiEColori)
{
    Tavola t;
    t.Compila(FormatoC);
    const auto& g = t.stato.Griglia;
    struct Caso {
        int r, c;
        const char* testo;
    };
    // Rows 5 to 14 hold the ten bodies from Sole to Plutone. Row 15 separates them from the 66
    // stars on rows 16 to 81. Row 0 column 0 and row 15 column 0 are empty.
    const Caso casi[] = {
        {0, 1, "Azimut"}, {0, 8, "Parall./Coa"}, {0, 14, "Decl. Topoc."}, {4, 8, "Parallasse"}, {4, 12, "A.R. app. geoc."},
        {3, 4, "Coordinate"}, {3, 6, "geocentriche "}, {3, 12, "...ed in hh.mm.ss."}, {3, 14, "topocentriche"},
        {15, 7, ""}, {15, 8, "Coasc. Retta"}, {15, 9, ""}, {15, 13, " "}, {15, 14, " "}, {1, 1, "Tempo Terrestre ="},
        {1, 3, "P. Merid.:"}, {2, 0, "Tempo Siderale apparente in gradi:"}, {2, 3, "Eq. tempo:"}, {3, 0, "in ore:"},
        {3, 2, "Lembo lunare:"}, {1, 0, "Mercoledì"}, {3, 3, "lembo"}, {6, 3, "Luna nuova"}, {5, 0, "Sole"},
        {14, 0, "Plutone"}, {16, 0, "Acamar (teta Eridani)"}, {81, 0, "Zubenelgenubi (alfa Librae)"},
        {19, 3, "0,9 / 1,8"}, {0, 0, ""}, {15, 0, ""}};
    for (const Caso& c : casi) EXPECT_EQ(g.Testo(c.r, c.c), c.testo) << "(" << c.r << ", " << c.c << ")";

    // The green block is rows 1 to 3 by columns 0 to 3, plus cells (4, 0), (1, 4) and (2, 4). Cell
    // (3, 4) has no background. Columns 13 and 14 are yellow on every row.
    EXPECT_TRUE(g.Visibile);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(g(r, c).Sfondo, ColoreVerde) << r << "," << c;
    EXPECT_EQ(g(4, 0).Sfondo, ColoreVerde);
    EXPECT_EQ(g(1, 4).Sfondo, ColoreVerde);
    EXPECT_EQ(g(2, 4).Sfondo, ColoreVerde);
    EXPECT_FALSE(g(3, 4).Sfondo.has_value());
    for (int r = 0; r < GrigliaPlanetario::Righe; ++r) {
        EXPECT_EQ(g(r, 13).Sfondo, ColoreGiallo) << r;
        EXPECT_EQ(g(r, 14).Sfondo, ColoreGiallo) << r;
    }
    EXPECT_EQ(GrigliaPlanetario::Larghezze[0], 3850);
    EXPECT_EQ(GrigliaPlanetario::Larghezze[14], 1700);
}

// The name cell turns cyan only strictly above 8 degrees. Exactly 8, or a height below the
// horizon, keeps the window colour.
TEST(Griglia, NomeEvidenziatoSopraOttoGradi)
{
    struct Caso {
        const char* nome;
        double h;
        Colore atteso;
    };
    const Caso casi[] = {
        {"8 deg exactly", GradiInRad(8.0), ColoreSfondoFinestra},
        {"8.01 deg", GradiInRad(8.01), ColoreCiano},
        {"below the horizon", GradiInRad(-3.0), ColoreSfondoFinestra},
    };
    for (const Caso& c : casi) {
        Tavola t;
        // Body index k appears on row k + 5 and star index k on row k + 6, hence rows 9 and 46
        // below.
        t.cielo.v.CoordAstri[1][4] = c.h;   // Mars
        t.cielo.v.CoordAstri[1][40] = c.h;  // a star
        t.Compila(FormatoC);
        EXPECT_EQ(t.stato.Griglia(9, 0).Sfondo, c.atteso) << c.nome;
        EXPECT_EQ(t.stato.Griglia(46, 0).Sfondo, c.atteso) << c.nome;
    }
}

TEST(Griglia, CelleDiUnCorpo)
{
    struct Caso {
        int colonna;
        const char* c;
        const char* it;
    };
    const Caso casi[] = {
        {1, "359° 59' 59''", "359° 59' 59''"},
        {2, "-5° 30' 00''", "-5° 30' 00''"},
        {3, "-1.3", "-1,3"},
        {4, "10° 30' 00.0''", "10° 30' 00,0''"},
        {5, "0° 05' 59.9'' S", "0° 05' 59,9'' S"},
        {6, "123° 27' 21.6''", "123° 27' 21,6''"},
        {7, "0.206'", "0,206'"},
        {8, "0.1235'", "0,1235'"},
        {9, "1.234567 U.A.", "1,234567 U.A."},
        {10, "123° 27.4'", "123° 27,4'"},
        {11, "0° 06.0' S", "0° 06,0' S"},
        {12, "0h. 42m. 00.00s.", "0h. 42m. 00,00s."},
        {13, "22° 00' 00.0''", "22° 00' 00,0''"},
        {14, "1° 00' 00.0'' N", "1° 00' 00,0'' N"},
    };
    for (int f = 0; f < 2; ++f) {
        Tavola t;
        auto& v = t.cielo.v;
        const int k = 4, r = 9;
        // The inputs are chosen to show rounding. 59.4 seconds rounds down to 59 in column 1. 5'
        // 59.9'' keeps one decimal in column 5 but becomes 06.0' in column 11. 123.456 degrees is
        // 123° 27' 21.6'' in column 6 and 123° 27.4' in column 10. The 10° 30' in column 4
        // reappears in hours in column 12: 10.5 / 15 = 0.7 h = 42 m. -338 degrees is reduced to 22
        // in column 13.
        v.CoordAstri[0][k] = Gms(359, 59, 59.4);
        v.AltezzeAssolute[0][k] = -Gms(5, 30, 0);
        v.SegnoAltezza[k] = "-";
        v.CoordAstri[6][k] = Gms(10, 30, 0);
        v.AltezzeAssolute[1][k] = Gms(0, 5, 59.9);
        v.NomeDeclinazione[0][k] = "S";
        v.CoordAstri[4][k] = Gms(123.456, 0, 0);
        v.CoordAstri[2][k] = Gms(-338, 0, 0);
        v.AltezzeAssolute[2][k] = Gms(1, 0, 0);
        v.NomeDeclinazione[1][k] = "N";
        t.Compila(Formati[f]);
        // Between the two settings only the decimal sign changes; the degree, minute and second
        // marks stay the same.
        for (const Caso& c : casi)
            EXPECT_EQ(t.T(r, c.colonna), f == 0 ? c.c : c.it) << "column " << c.colonna << (f ? " it" : " C");
    }
}

TEST(Griglia, CelleDiUnaStellaEDellaLuna)
{
    for (int f = 0; f < 2; ++f) {
        Tavola t;
        auto& v = t.cielo.v;
        // Star index 20 lies on row 26.
        const int k = 20, r = 26;
        // A star's column 8 shows 360 minus this angle, so 90 gives 270.
        v.CoordAstri[2][k] = Gms(90, 0, 0);
        t.Compila(Formati[f]);
        // The catalogue text keeps its comma even under the C setting.
        EXPECT_EQ(t.T(r, 3), "2,0") << "catalogue text as stored";
        EXPECT_EQ(t.T(r, 7), "");
        EXPECT_EQ(t.T(r, 8), f ? "270° 00,0'" : "270° 00.0'") << "sidereal hour angle";
        EXPECT_EQ(t.T(r, 9), "");
        EXPECT_EQ(t.T(r, 13), "");
        EXPECT_EQ(t.T(r, 14), "");
        // The Moon's distance from the fixture, grouped by thousands with each setting's
        // separators.
        EXPECT_EQ(t.T(6, 9), f ? "384.400,0 Km." : "384,400.0 Km.");
    }
}

// A rounding that reaches 60 carries into the next unit, and a full turn or full day wraps to
// zero. For example, 59.951 seconds rounds to 60.0 and becomes 01' 00.0''.
TEST(Griglia, Riporti)
{
    struct Caso {
        const char* nome;
        std::string testo;
        const char* atteso;
    };
    const Caso casi[] = {
        {"azimuth 359 59 59.6", TestoG0(Gms(359, 59, 59.6), FormatoC), "0° 00' 00''"},
        {"RA 23h 59m 59.996s", TestoH2(GradiInRad(15 * (23 + 59 / 60.0 + 59.996 / 3600)), FormatoC), "0h. 00m. 00.00s."},
        {"N1 minutes 59.96", TestoN1(Gms(10, 59.96, 0), FormatoC), "11° 00.0'"},
        {"G1 seconds 59.951", TestoG1(Gms(10, 0, 59.951), FormatoC), "10° 01' 00.0''"},
        {"G1 seconds 59.94", TestoG1(Gms(10, 0, 59.94), FormatoC), "10° 00' 59.9''"},
    };
    for (const Caso& c : casi) EXPECT_EQ(c.testo, c.atteso) << c.nome;
}

// e is in degrees, at 4 minutes of time per degree. So 0.856 gives 3.424 min = 3m 25.44s, shown in
// whole seconds. 3m 59.5s rounds up and carries to 4m 00s. A negative e gets a minus sign and a
// blank.
TEST(TestiDelTempo, EquazioneDelTempo)
{
    struct Caso {
        double e;
        const char* c;
    };
    const Caso casi[] = {
        {-0.5, "- 2m. 00s."},
        {0.856, "+ 3m. 25s."},
        {(3 + 59.5 / 60) / 4, "+ 4m. 00s."},
        {(3 + 59.4 / 60) / 4, "+ 3m. 59s."},
        {0, "+ 0m. 00s."},
        {-4.0, "- 16m. 00s."},
    };
    for (const Caso& c : casi) EXPECT_EQ(TestoEquazioneDelTempo(c.e, FormatoC), c.c) << c.e;
}

// Noon, less 4 minutes per degree of e and per degree of east longitude. e = -3.75 adds 15
// minutes. 11° 50' takes away 47m 20s, giving 11:12:40. 180 degrees gives 0h. A longitude just
// above -180 gives just under 24 h, which rounds and wraps to 00h.
TEST(TestiDelTempo, PassaggioAlMeridiano)
{
    struct Caso {
        double e, lon;
        const char* atteso;
    };
    const Caso casi[] = {
        {0, 0, "12h. 00m. 00s."},
        {-3.75, 0, "12h. 15m. 00s."},
        {0, 11 + 50 / 60.0, "11h. 12m. 40s."},
        {0, -179.999999999, "00h. 00m. 00s."},
        {0, 180, "00h. 00m. 00s."},
        {0, 90, "06h. 00m. 00s."},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoPassaggioMeridiano(PassaggioMeridiano(c.e, c.lon), FormatoC), c.atteso) << c.e << " " << c.lon;
    // A longitude past 180 still yields an hour in [0, 24).
    EXPECT_GE(PassaggioMeridiano(0, 190), 0);
    EXPECT_LT(PassaggioMeridiano(0, 190), 24);
}

TEST(TestiDelTempo, TempoSideraleLocaleSenzaSessanta)
{
    // Hours, minutes and seconds of time as an angle in radians, at 15 degrees per hour.
    const auto ore = [](double h, double m, double s) { return GradiInRad(15 * (h + m / 60 + s / 3600)); };
    struct Caso {
        double theta;
        const FormatoNumeri* f;
        const char* atteso;
    };
    // The rows check a carry into minutes, a carry past the whole day to 00h, and the Italian
    // decimal comma.
    const Caso casi[] = {
        {ore(6, 9, 59.996), &FormatoC, "t. siderale locale: 06h. 10m. 00.00s."},
        {ore(23, 59, 59.996), &FormatoC, "t. siderale locale: 00h. 00m. 00.00s."},
        {ore(6, 9, 12.34), &FormatoItaliano, "t. siderale locale: 06h. 09m. 12,34s."},
    };
    for (const Caso& c : casi) EXPECT_EQ(TestoTempoSideraleLocale(c.theta, 0, *c.f), c.atteso);
    // The longitude is added and the sum reduced to one turn.
    EXPECT_EQ(TestoTempoSideraleLocale(ore(23, 0, 0), GradiInRad(30.0), FormatoC),
              "t. siderale locale: 01h. 00m. 00.00s.");
}

TEST(TestiDelTempo, CelleDelTempoECaselleNascoste)
{
    for (int f = 0; f < 2; ++f) {
        Tavola t;
        t.Compila(Formati[f]);
        const char sep = Formati[f].Decimale;
        // 10:37:00.2 TT, with the seconds truncated to a whole number and no leading zero on the
        // hour.
        EXPECT_EQ(t.T(1, 2), "10h. 37m. 0s.");
        EXPECT_EQ(t.T(2, 1), "100° 00' 00" + std::string(1, sep) + "00''");
        EXPECT_EQ(t.T(2, 2), "(100° 00" + std::string(1, sep) + "0)");
        // 100 degrees / 15 = 6.667 h = 6h 40m.
        EXPECT_EQ(t.T(3, 1), "6h. 40m. 00" + std::string(1, sep) + "00s.");
        // rfind with position 0 only checks that the text begins with this prefix.
        EXPECT_EQ(t.T(4, 0).rfind("t. siderale locale: 06h. 40m. 00", 0), 0u);
        const auto& n = t.stato.Nascoste;
        EXPECT_EQ(n.txtGiorno, "Mercoledì");
        EXPECT_EQ(n.txtJD, "2451401" + std::string(1, sep) + "9416204");
        EXPECT_EQ(n.txtDelt, "64");
        EXPECT_EQ(n.txtADT, "1999");
        EXPECT_EQ(n.txtMDT, "8");
        EXPECT_EQ(n.txtGDT, "11");
        EXPECT_EQ(n.txtODT, "10");
        EXPECT_EQ(n.txtminDT, "37");
        // Only the first three characters are fixed, because the seconds of the TT instant are
        // just above zero.
        EXPECT_EQ(n.txtSDT.substr(0, 3), "0" + std::string(1, sep) + "0");  // the TT of 10:37:00, truncated
    }
}

// The "#00,000.0" pattern groups thousands and keeps at least five digits with leading zeros, so
// 999 gives 00,999.0. It rounds to one decimal, so 56789.96 gives 56,790.0.
TEST(NumeriRegionali, MigliaiaEDecimali)
{
    EXPECT_EQ(FormattaNumero(384400, "#00,000.0", FormatoItaliano), "384.400,0");
    EXPECT_EQ(FormattaNumero(384400, "#00,000.0", FormatoC), "384,400.0");
    EXPECT_EQ(FormattaNumero(56789.96, "#00,000.0", FormatoC), "56,790.0");
    EXPECT_EQ(FormattaNumero(1234567.25, "#00,000.0", FormatoC), "1,234,567.3");
    EXPECT_EQ(FormattaNumero(999.0, "#00,000.0", FormatoC), "00,999.0");
    EXPECT_EQ(TestoNumeroRegionale(63.5, FormatoItaliano), "63,5");
    EXPECT_EQ(TestoNumeroRegionale(-2.5, FormatoC), "-2.5");
}
