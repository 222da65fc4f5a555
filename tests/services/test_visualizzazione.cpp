// The planetarium's display tables, the names of the 76 bodies, and the splits
// of an angle or a time with their carries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/testi.h"
#include "services/visualizzazione.h"

namespace {

constexpr double kDuePi = 6.28318530717958;

TEST(NomiAstri, ElencoNellOrdineDiIndiceAstro)
{
    const auto& e = ElencoAstri();
    struct Caso { int i; const char* nome; } casi[] = {
        {0, "Sole"}, {1, "Luna"}, {2, "Mercurio"}, {8, "Nettuno"}, {9, "Plutone"},
        {10, "Acamar (teta Eridani)"}, {15, "Alioth (epsilon Ursae Majoris)"},
        {71, "Sirius (alfa Canis Majoris)"}, {75, "Zubenelgenubi (alfa Librae)"},
    };
    for (const auto& c : casi) EXPECT_EQ(e[static_cast<std::size_t>(c.i)], c.nome) << c.i;
    for (int i = 0; i < NumeroAstri; ++i) EXPECT_FALSE(e[static_cast<std::size_t>(i)].empty()) << i;
}

TEST(NomiAstri, RicercaPerNome)
{
    EXPECT_EQ(IndiceAstroDaNome("Venere"), 3);
    EXPECT_EQ(IndiceAstroDaNome("Sirius (alfa Canis Majoris)"), 71);
    EXPECT_EQ(IndiceAstroDaNome("Zubenelgenubi (alfa Librae)"), 75);
    EXPECT_EQ(IndiceAstroDaNome("venere"), -1);  // exact text only
    EXPECT_EQ(IndiceAstroDaNome("Sirius"), -1);
    EXPECT_EQ(IndiceAstroDaNome(""), -1);
}

// ---- RiempiTabellePlanetario ------------------------------------------------------------

class TabellePlanetario : public ::testing::Test {
protected:
    void SetUp() override
    {
        m.Osservatore.DepressioneOrizzonte = 0.001;
        m.Progresso = [this](int v) { passi.push_back(v); };
        // The Sun: on the sea horizon exactly, an engine right ascension and
        // topocentric declination outside the display ranges.
        m.DatiCorpi(0, 0) = -1;      // apparent RA
        m.DatiCorpi(1, 0) = -0.1;    // apparent dec
        m.DatiCorpi(3, 0) = -0.5;    // GHA
        m.DatiCorpi(6, 0) = 7.0;     // topocentric RA
        m.DatiCorpi(7, 0) = 4.0;     // topocentric dec
        m.DatiCorpi(8, 0) = 1.0;     // azimuth
        m.DatiCorpi(9, 0) = -0.001;  // altitude: minus the dip
        // The Moon: declination 0, below the horizon.
        m.DatiCorpi(1, 1) = 0;
        m.DatiCorpi(7, 1) = -0.2;
        m.DatiCorpi(9, 1) = -0.5;
        // Pluto: its geocentric place from column 0 of the star table.
        m.DatiCorpi(6, 9) = 5.5;
        m.DatiCorpi(7, 9) = -0.3;
        m.DatiCorpi(3, 9) = 6.5;
        m.DatiStelle(4, 0) = 7.5;
        m.DatiStelle(5, 0) = -0.2;
        // Acamar (star 1, IndiceAstro 10).
        m.DatiStelle(4, 1) = -0.3;
        m.DatiStelle(5, 1) = 4.0;
        m.DatiStelle(6, 1) = 7.0;
        m.DatiStelle(8, 1) = 2.0;
        m.DatiStelle(9, 1) = 0.4;
        prima = m;
        RiempiTabellePlanetario(m, v);
    }

    Motore m, prima;
    VistaPlanetario v;
    std::vector<int> passi;
};

TEST_F(TabellePlanetario, CoordinateNeiRangeDellaVisualizzazione)
{
    struct Caso { int riga, astro; double atteso; } casi[] = {
        {0, 0, 1.0}, {1, 0, -0.001},
        {2, 0, 7.0}, {3, 0, 4.0},                 // topocentric RA and dec unchanged
        {4, 0, kDuePi - 0.5}, {5, 0, -0.1}, {6, 0, kDuePi - 1},
        {2, 9, 5.5}, {3, 9, -0.3}, {4, 9, 6.5 - kDuePi},
        {5, 9, -0.2}, {6, 9, 7.5},                // Pluto's RA unchanged, not reduced
        {0, 10, 2.0}, {1, 10, 0.4},
        {2, 10, kDuePi - 0.3}, {3, 10, 4.0 - kDuePi}, {4, 10, 7.0 - kDuePi},
        {5, 10, 4.0 - kDuePi}, {6, 10, kDuePi - 0.3},
    };
    for (const auto& c : casi) {
        EXPECT_NEAR(v.CoordAstri[c.riga][c.astro], c.atteso, 1e-14) << "row " << c.riga << " body " << c.astro;
    }
    for (int i = 0; i < NumeroAstri; ++i) {
        EXPECT_GE(v.CoordAstri[4][i], 0) << i;
        EXPECT_LT(v.CoordAstri[4][i], kDuePi) << i;
        EXPECT_GT(v.CoordAstri[5][i], -3.14159265358979) << i;
        EXPECT_LE(v.CoordAstri[5][i], 3.14159265358979) << i;
    }
}

// The reductions give their results to the view: the engine's tables, and the
// view's own copies of the bodies' topocentric declinations, keep their values.
TEST_F(TabellePlanetario, LeRiduzioniNonAlteranoIValoriDiOrigine)
{
    for (int r = 0; r < TabellaCorpi::Righe; ++r) {
        for (int c = 0; c < TabellaCorpi::Colonne; ++c) EXPECT_EQ(m.DatiCorpi(r, c), prima.DatiCorpi(r, c));
    }
    for (int r = 0; r < TabellaStelle::Righe; ++r) {
        for (int c = 0; c < TabellaStelle::Colonne; ++c) EXPECT_EQ(m.DatiStelle(r, c), prima.DatiStelle(r, c));
    }
    EXPECT_EQ(v.CoordAstri[3][0], 4.0);
    EXPECT_NEAR(v.AltezzeAssolute[2][0], std::fabs(4.0 - kDuePi), 1e-14);
}

TEST_F(TabellePlanetario, AltezzeSegniENomiDelleDeclinazioni)
{
    EXPECT_EQ(v.AltezzeAssolute[0][0], 0);   // exactly on the sea horizon
    EXPECT_EQ(v.SegnoAltezza[0], " ");
    EXPECT_NEAR(v.AltezzeAssolute[0][1], -0.499, 1e-15);
    EXPECT_EQ(v.SegnoAltezza[1], "-");
    EXPECT_EQ(v.NomeDeclinazione[0][0], "S");
    EXPECT_NEAR(v.AltezzeAssolute[1][0], 0.1, 1e-15);
    EXPECT_EQ(v.NomeDeclinazione[1][0], "N");  // 4 rad ≥ 0, although its reduction is south
    EXPECT_EQ(v.NomeDeclinazione[0][1], "N");  // a declination of exactly 0
    EXPECT_EQ(v.NomeDeclinazione[1][1], "S");
    EXPECT_NEAR(v.AltezzeAssolute[2][1], 0.2, 1e-15);
    EXPECT_EQ(v.NomeDeclinazione[0][10], "S");
    EXPECT_NEAR(v.AltezzeAssolute[0][10], 0.401, 1e-15);
    EXPECT_EQ(v.NomiAstri[10], "Acamar (teta Eridani)");
    EXPECT_EQ(passi, std::vector<int>{37});
}

// ---- splits ---------------------------------------------------------------------------------

struct Parti { double g, m, s; };

void ControllaParti(const AngoloSuddiviso& a, Parti atteso, const std::string& nome)
{
    EXPECT_EQ(a.ParteGradi, atteso.g) << nome;
    EXPECT_EQ(a.ParteMinuti, atteso.m) << nome;
    EXPECT_NEAR(a.ParteSecondi, atteso.s, 5e-4) << nome;
}

TEST(SeparaGMS, GradiPrimiSecondiERiporti)
{
    enum Riporto { Nessuno, Zero, Uno, Due };
    struct Caso { double gradi; Riporto riporto; Parti atteso; } casi[] = {
        {10.5, Nessuno, {10, 30, 0}},
        {123.456, Nessuno, {123, 27, 21.6}},
        {359.99999, Nessuno, {359, 59, 59.964}},
        {359.99999, Zero, {0, 0, 0}},
        {359.99999, Uno, {0, 0, 0}},
        {359.99999, Due, {359, 59, 59.964}},
        {12.999999, Uno, {13, 0, 0}},
        {0, Due, {0, 0, 0}},
    };
    for (const auto& c : casi) {
        AngoloSuddiviso a;
        SeparaGMS(GradiInRad(c.gradi), a);
        if (c.riporto == Zero) RiportoGMS0(a);
        if (c.riporto == Uno) RiportoGMS1(a);
        if (c.riporto == Due) RiportoGMS2(a);
        ControllaParti(a, c.atteso, std::to_string(c.gradi) + " carry " + std::to_string(c.riporto));
    }
}

TEST(SeparaGMS, SoglieDeiRiporti)
{
    using Riporto = void (*)(AngoloSuddiviso&);
    struct Caso { const char* nome; Riporto riporto; AngoloSuddiviso prima; Parti dopo; } casi[] = {
        {"GMS1 leaves 59.94", RiportoGMS1, {10, 20, 59.94}, {10, 20, 59.94}},
        {"GMS1 carries 59.95", RiportoGMS1, {10, 20, 59.95}, {10, 21, 0}},
        {"GMS0 leaves 59.49", RiportoGMS0, {10, 20, 59.49}, {10, 20, 59.49}},
        {"GMS0 carries 59.5", RiportoGMS0, {10, 20, 59.5}, {10, 21, 0}},
        {"GMS2 leaves 59.994", RiportoGMS2, {10, 20, 59.994}, {10, 20, 59.994}},
        {"GMS2 carries 59.995", RiportoGMS2, {10, 20, 59.995}, {10, 21, 0}},
        {"minute carry into the degree", RiportoGMS1, {10, 59, 59.96}, {11, 0, 0}},
        {"360 wraps to 0", RiportoGMS0, {359, 59, 59.7}, {0, 0, 0}},
    };
    for (const auto& c : casi) {
        AngoloSuddiviso a = c.prima;
        c.riporto(a);
        ControllaParti(a, c.dopo, c.nome);
    }
}

// The split takes its argument by value: the caller's variable is unchanged.
TEST(SeparaGMS, ArgomentoIntatto)
{
    const double x = GradiInRad(400.0);
    double copia = x;
    AngoloSuddiviso a;
    SeparaGMS(copia, a);
    SeparaOreMinSec(copia, a);
    EXPECT_EQ(copia, x);
}

TEST(SeparaOreMinSec, OreMinutiSecondi)
{
    struct Caso { double ore; Parti atteso; } casi[] = {
        {6.5, {6, 30, 0}},
        {23.999999, {0, 0, 0}},
        {23.99999, {23, 59, 59.964}},
        {18.69714, {18, 41, 49.704}},
        {0, {0, 0, 0}},
    };
    for (const auto& c : casi) {
        AngoloSuddiviso a;
        SeparaOreMinSec(GradiInRad(c.ore * 15), a);
        ControllaParti(a, c.atteso, std::to_string(c.ore) + " h");
    }
}

TEST(GradiSimmetrici, RiduzioneAMenoCentottantaCentottanta)
{
    struct Caso { double x, atteso; } casi[] = {
        {180, 180}, {-180, 180}, {540, 180}, {181, -179}, {359.5, -0.5}, {-359.5, 0.5},
        {0, 0}, {-0.25, -0.25}, {720, 0},
    };
    for (const auto& c : casi) EXPECT_DOUBLE_EQ(GradiSimmetrici(c.x), c.atteso) << c.x;
}

// The planetarium's time cells: one threshold for seconds and minutes, 24 h wrap.
TEST(SeparaConRiporto, CelleDelTempo)
{
    struct Caso { const char* nome; double x, soglia; bool ore; Parti atteso; } casi[] = {
        {"59.996 s to the next minute", 10 + 20.0 / 60 + 59.996 / 3600, 59.995, true, {10, 21, 0}},
        {"23h 59m 59.996s to 0h", 24 - 0.004 / 3600, 59.995, true, {0, 0, 0}},
        {"12h exactly", 12, 59.5, true, {12, 0, 0}},
        {"12h 15m", 12.25, 59.5, true, {12, 15, 0}},
        {"59.4 s kept with whole seconds", 1 + 59.4 / 3600, 59.5, true, {1, 0, 59.4}},
        {"degrees do not wrap", 24 - 0.1 / 3600, 59.5, false, {24, 0, 0}},
    };
    for (const auto& c : casi) {
        AngoloSuddiviso a;
        SeparaConRiporto(c.x, c.soglia, c.ore, a);
        ControllaParti(a, c.atteso, c.nome);
    }
}

TEST(FormattaNumero, SchemiESeparatore)
{
    struct Caso { double valore; const char* schema; char separatore; const char* testo; } casi[] = {
        {5.125, "00.00", ',', "05,13"},
        {5.125, "00.00", '.', "05.13"},
        {2.675, "0.00", '.', "2.68"},
        {3.14159, "##0", '.', "3"},
        {0.25, "#0.0", ',', "0,3"},
        {-0.04, "0.0", '.', "0.0"},
        {-12.5, "0.0", ',', "-12,5"},
        {7, "00", '.', "07"},
        {123, "#0", '.', "123"},
        {0.4, "#", '.', ""},
        {59.996, "00.00", ',', "60,00"},
        {9.96, "00.0", ',', "10,0"},
        {41.5, "##0° ", '.', "42° "},
        // A value that is no number shows as dashes, never as "nan" or "inf".
        {std::numeric_limits<double>::quiet_NaN(), "##0° ", '.', "---° "},
        {-std::numeric_limits<double>::quiet_NaN(), "00.0", ',', "---"},
        {std::numeric_limits<double>::infinity(), "#0.000000", '.', "---"},
        {-std::numeric_limits<double>::infinity(), "0", '.', "---"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(FormattaNumero(c.valore, c.schema, c.separatore), c.testo)
            << c.valore << " " << c.schema;
    }
}

}  // namespace
