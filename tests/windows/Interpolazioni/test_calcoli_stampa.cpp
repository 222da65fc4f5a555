// Layout of the printed route table: lines, columns and page breaks.
#include <gtest/gtest.h>

#include <limits>
#include <numeric>

#include "windows/Interpolazioni/calcoli/stampa_rotta.h"

using namespace interpolazioni;

namespace {

DatiRotta Rotta(double la1, double lo1, bool ov1, double la2, double lo2, bool ov2, double segmento)
{
    DatiRotta d;
    d.latPartenza = {la1, 0, false};
    d.lonPartenza = {lo1, 0, ov1};
    d.latArrivo = {la2, 0, false};
    d.lonArrivo = {lo2, 0, ov2};
    d.lunghezzaSegmento = segmento;
    return d;
}

// A route whose table holds N = 70 legs: the Pacific example in legs of 61 miles.
DatiRotta Settanta() { return Rotta(40, 140, false, 40, 120, true, 61); }

}  // namespace

TEST(StampaRotta, UnaPaginaPerSetteSegmenti)
{
    const RisultatoRotta r = CalcolaRottaOrtodromica(Rotta(40, 140, false, 40, 120, true, 600), '.');
    const LayoutStampa l = ImpaginaRotta(r, "600");
    EXPECT_EQ(l.dimensioneCarattere, 9);
    EXPECT_FALSE(l.grassetto);
    ASSERT_EQ(l.pagine.size(), 1u);
    const auto& righe = l.pagine[0].righe;
    EXPECT_EQ(l.pagine[0].rigaIniziale, 3);
    // Title, headings, blank, then 10 table lines: departure, 8 legs, single rhumb line.
    ASSERT_EQ(righe.size(), 13u);
    EXPECT_EQ(righe[0].testi.size(), 1u);
    EXPECT_EQ(righe[0].testi[0].testo, TitoloStampaRotta());
    const auto& titoli = righe[1].testi;
    ASSERT_EQ(titoli.size(), 8u);
    const char* attesi[] = {"", "Rotta", "Lungh.", "Da fare", "Lat. interm.", "Lgt. interm."};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(titoli[c], (TestoStampato{attesi[c], 10.0 * (c + 1), true})) << c;
    EXPECT_EQ(titoli[6], (TestoStampato{"Lunghezza media del segmento:", 85, true}));
    EXPECT_EQ(titoli[7], (TestoStampato{"600", 88, true}));
    EXPECT_TRUE(righe[2].testi.empty());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(righe[3 + i].rigaGriglia, 2 + i);
    const auto& unica = righe[12].testi;
    EXPECT_EQ(unica[1], (TestoStampato{"Rotta", 20, true}));
    EXPECT_EQ(unica[2], (TestoStampato{"unica:", 30, true}));
    EXPECT_EQ(unica[3], (TestoStampato{"090.0\xC2\xB0", 40, true}));
    EXPECT_EQ(unica[4], (TestoStampato{"Distanza:", 50, true}));
    EXPECT_EQ(unica[5].colonna, 60);
}

TEST(StampaRotta, SettantaSegmentiVannoAUnaSecondaPagina)
{
    const RisultatoRotta r = CalcolaRottaOrtodromica(Settanta(), '.');
    ASSERT_EQ(r.esito, EsitoRotta::Completa);
    ASSERT_EQ(r.numeroSegmenti, 70);
    const LayoutStampa l = ImpaginaRotta(r, "61");
    ASSERT_EQ(l.pagine.size(), 2u);
    auto righeGriglia = [](const PaginaStampata& p) {
        std::vector<int> v;
        for (const auto& r : p.righe)
            if (r.rigaGriglia >= 0) v.push_back(r.rigaGriglia);
        return v;
    };
    const auto p1 = righeGriglia(l.pagine[0]);
    const auto p2 = righeGriglia(l.pagine[1]);
    ASSERT_EQ(p1.size(), 66u);
    EXPECT_EQ(p1.front(), 2);
    EXPECT_EQ(p1.back(), 67);
    ASSERT_EQ(p2.size(), 7u);
    EXPECT_EQ(p2.front(), 68);
    EXPECT_EQ(p2.back(), 74);
    // Title, headings and the blank line again on top of page 2.
    EXPECT_EQ(l.pagine[1].righe[0].testi[0].testo, TitoloStampaRotta());
    EXPECT_EQ(l.pagine[1].righe[1].testi[1].testo, "Rotta");
    EXPECT_TRUE(l.pagine[1].righe[2].testi.empty());
    EXPECT_EQ(l.pagine[1].righe[3].rigaGriglia, 68);
}

// Only a table the route computation has just completed is printed.
TEST(StampaRotta, NienteStampaSeIlCalcoloSiFerma)
{
    struct Caso {
        const char* nome;
        DatiRotta dati;
        std::size_t pagine;
    } casi[] = {
        {"antipodes", Rotta(30, 10, false, -30, 170, true, 60), 0},
        {"leg too short", Rotta(40, 140, false, 40, 120, true, 1.5), 0},
        {"pole warning: the table is complete", Rotta(80, 0, false, 80, 180, false, 600), 1},
    };
    for (const auto& c : casi) {
        const RisultatoRotta r = CalcolaRottaOrtodromica(c.dati, '.');
        EXPECT_EQ(ImpaginaRotta(r, r.svuotaLunghezzaSegmento ? "" : "60").pagine.size(), c.pagine) << c.nome;
    }
    // After the pole warning the leg-length box is empty: the label prints with no value.
    const RisultatoRotta polo = CalcolaRottaOrtodromica(casi[2].dati, '.');
    const LayoutStampa l = ImpaginaRotta(polo, "");
    EXPECT_EQ(l.pagine[0].righe[1].testi[7].testo, "");
}

// The pages on a sheet of a given printable height, lines 0.9 high: where the
// layout's pages fit they stand; a shorter sheet begins a new page, under the
// title and headings, before the grid row that would pass its bottom, and the
// page before grid row 68 stays; a row that ends exactly at the bottom stays on
// its page; a page holds at least one grid row.
TEST(StampaRotta, PagineSulFoglio)
{
    const RisultatoRotta r = CalcolaRottaOrtodromica(Settanta(), '.');
    ASSERT_EQ(r.numeroSegmenti, 70);
    // Page 1: title, headings and the blank line from line 3, then grid rows 2
    // to 67: 69 lines, ending at 3 + 69 × 0.9 = 65.1.
    struct Caso {
        const char* nome;
        double altezza;
        std::vector<int> inizi;  // the first grid row of each page
    } casi[] = {
        {"a sheet without limits", std::numeric_limits<double>::infinity(), {2, 68}},
        {"page 1 ends exactly at the bottom", 65.1, {2, 68}},
        {"one row short", 65.0, {2, 67, 68}},
        {"landscape A4, 47.9 lines: 46 rows a page", 47.9, {2, 48, 68}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const LayoutStampa l = ImpaginaRotta(r, "61", {c.altezza, 0.9});
        std::vector<int> inizi, righe;
        for (const PaginaStampata& p : l.pagine) {
            ASSERT_GE(p.righe.size(), 4u);
            EXPECT_EQ(p.righe[0].testi[0].testo, TitoloStampaRotta());
            EXPECT_EQ(p.righe[1].testi[1].testo, "Rotta");
            EXPECT_TRUE(p.righe[2].testi.empty());
            inizi.push_back(p.righe[3].rigaGriglia);
            for (const RigaStampata& riga : p.righe)
                if (riga.rigaGriglia >= 0) righe.push_back(riga.rigaGriglia);
            EXPECT_LE(p.rigaIniziale + 0.9 * p.righe.size(), c.altezza + 1e-9) << "page " << inizi.size();
        }
        EXPECT_EQ(inizi, c.inizi);
        std::vector<int> tutte(73);
        std::iota(tutte.begin(), tutte.end(), 2);
        EXPECT_EQ(righe, tutte) << "every grid row once, in order";
    }
    // A sheet that holds the headings alone: one grid row on each page.
    EXPECT_EQ(ImpaginaRotta(r, "61", {6, 0.9}).pagine.size(), 73u);
}

// The width of the printout is its widest line: the leg-length box's text,
// ending at column 88, or a longer title that starts at column 4.
TEST(StampaRotta, LarghezzaDellaStampa)
{
    const LayoutStampa l = ImpaginaRotta(CalcolaRottaOrtodromica(Settanta(), '.'), "61");
    const double caratteri = double(TitoloStampaRotta().size());
    EXPECT_DOUBLE_EQ(LarghezzaStampa(l, [](const std::string& t) { return t.size() * 0.9; }),
                     std::max(88.0, 4 + caratteri * 0.9));
    EXPECT_DOUBLE_EQ(LarghezzaStampa(l, [](const std::string& t) { return t.size() * 2.0; }), 4 + caratteri * 2)
        << "a title twice as wide";
}
