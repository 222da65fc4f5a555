// The page model of the planetarium table's printout.
#include <gtest/gtest.h>

#include "windows/frmStrova1/calcoli/stampa_griglia.h"

namespace {

GrigliaPlanetario GrigliaDiProva()
{
    GrigliaPlanetario g;
    for (int r = 0; r < GrigliaPlanetario::Righe; ++r)
        for (int c = 0; c < GrigliaPlanetario::Colonne; ++c) g(r, c).Testo = std::to_string(r) + ":" + std::to_string(c);
    for (int r = 5; r < GrigliaPlanetario::Righe; ++r) g(r, 0).Sfondo = ColoreSfondoFinestra;
    g(62, 0).Testo = "Nunki (sigma Sagittarii)";
    g(6, 0).Sfondo = ColoreCiano;
    return g;
}

}  // namespace

TEST(Stampa, Impaginazione)
{
    const IngressiPlanetario ingressi;
    const ImpaginazioneStampa p = ImpaginaGriglia(GrigliaDiProva(), ingressi, TitoloStampaPlanetario("1.0.0"));
    // title, empty, place, sidereal time, empty, header, 10 bodies, empty, 66 stars
    ASSERT_EQ(p.Righe.size(), 6u + 10 + 1 + 66);
    EXPECT_EQ(p.Pagine(), 2) << "the second page begins at Nunki";
    EXPECT_EQ(p.XIniziale, 4);
    EXPECT_EQ(p.YIniziale, 4);
    const RigaStampa& titolo = p.Righe[0];
    EXPECT_TRUE(titolo.Grassetto);
    EXPECT_EQ(titolo.Punti, 10);
    EXPECT_NE(titolo.Voci[0].Testo.find("Strova 1.0.0"), std::string::npos);
    EXPECT_TRUE(p.Righe[1].Voci.empty());
    EXPECT_EQ(p.Righe[2].Voci[0].Testo,
              "Latit.= 41° 50' Nord Longit.= 11° 50' Est  alle 10hh.35mm.56ss. UT del 11/8/1999 Elev.= 0 m. Temp.= "
              "15 Press.= 1013 hPa.");
    EXPECT_EQ(p.Righe[2].Punti, 9);
    EXPECT_FALSE(p.Righe[2].Grassetto);
    const RigaStampa& sid = p.Righe[3];
    ASSERT_EQ(sid.Voci.size(), 4u);
    EXPECT_EQ(sid.Voci[0].Testo, "In grassetto gli astri alti più di 8 gradi sopra l'orizzonte.   Tempo sid. in gradi:");
    EXPECT_EQ(sid.Voci[1].Testo, "2:1");
    EXPECT_EQ(sid.Voci[1].Colonna, 56);
    EXPECT_EQ(sid.Voci[2].Testo, "1:1");
    EXPECT_EQ(sid.Voci[2].Colonna, 68);
    EXPECT_EQ(sid.Voci[3].Testo, "1:2");
    EXPECT_EQ(sid.Voci[3].Colonna, 81);
    EXPECT_TRUE(p.Righe[4].Voci.empty());

    struct Colonna {
        double x;
        int cella;
    };
    const Colonna intestazione[] = {{38, 1}, {48, 2}, {61, 4}, {73, 5}, {85, 6}, {91, 3}};
    const RigaStampa& h = p.Righe[5];
    EXPECT_EQ(h.Voci[0].Testo, "4:0");
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(h.Voci[i + 1].Colonna, intestazione[i].x);
        EXPECT_EQ(h.Voci[i + 1].Testo, "4:" + std::to_string(intestazione[i].cella));
        EXPECT_TRUE(h.Voci[i + 1].Destra);
    }
    const Colonna corpo[] = {{38, 1}, {48, 2}, {61, 12}, {73, 5}, {85, 6}, {91, 3}};
    for (int r = 5; r <= 14; ++r) {
        const RigaStampa& riga = p.Righe[static_cast<std::size_t>(r + 1)];
        EXPECT_EQ(riga.Voci[0].Testo, std::to_string(r) + ":0") << r;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(riga.Voci[i + 1].Testo, std::to_string(r) + ":" + std::to_string(corpo[i].cella)) << r;
        EXPECT_EQ(riga.Grassetto, r == 6) << r;
    }
    EXPECT_TRUE(p.Righe[16].Voci.empty());
    // One page break, before Nunki; the second page holds the last 20 stars.
    int pagine = 0;
    for (std::size_t i = 0; i < p.Righe.size(); ++i)
        if (p.Righe[i].NuovaPagina) {
            ++pagine;
            EXPECT_EQ(p.Righe[i].Voci[0].Testo, "Nunki (sigma Sagittarii)");
            EXPECT_EQ(p.Righe.size() - i, 20u);
        }
    EXPECT_EQ(pagine, 1);
}

TEST(Stampa, TestiDelleCaselleNonConvertiti)
{
    IngressiPlanetario ingressi;
    ingressi.Latgr = "05";
    ingressi.Latmn = "";
    const ImpaginazioneStampa p = ImpaginaGriglia(GrigliaDiProva(), ingressi, "t");
    EXPECT_EQ(p.Righe[2].Voci[0].Testo.substr(0, 19), "Latit.= 05° ' Nord");
    // Twice without a recompute: the same pages.
    const ImpaginazioneStampa q = ImpaginaGriglia(GrigliaDiProva(), ingressi, "t");
    ASSERT_EQ(p.Righe.size(), q.Righe.size());
    for (std::size_t i = 0; i < p.Righe.size(); ++i)
        for (std::size_t j = 0; j < p.Righe[i].Voci.size(); ++j)
            EXPECT_EQ(p.Righe[i].Voci[j].Testo, q.Righe[i].Voci[j].Testo);
}

// The size of each printed text: the line's own where the text fits its column,
// else the largest smaller quarter point at which it does.
TEST(Stampa, UnTestoTroppoLargoPerLaSuaColonnaEStampatoPiuPiccolo)
{
    // A model of type: a 10-point character is one cell wide, plus a fixed extra.
    const auto proporzionale = [](double extra) -> MisuraTesto {
        return [extra](const std::string& t, double punti, bool) { return t.size() * punti / 10 + extra; };
    };
    const std::string nomeLungo(40, 'n');
    struct Caso {
        const char* nome;
        std::vector<VoceStampa> voci;
        double extra;
        std::vector<double> attesi;
    } casi[] = {
        {"every text fits its column",
         {{4, "Sole", false}, {38, "158 01 30", true}, {48, "62 00 10", true}, {91, "0,5", true}}, 0,
         {9, 9, 9, 9}},
        {"the eclipse text in the last column, 6 cells less the blank",
         {{85, "337 40 09.2", true}, {91, "Par. 78.92%", true}}, 0, {9, 5}},
        {"a long name gives way to the azimuth that ends at 38",
         {{4, nomeLungo, false}, {38, "158 01 30", true}}, 0, {6.25, 9}},
        {"a text that starts at its column ends before the next one starts",
         {{4, std::string(60, 'x'), false}, {56, "y", false}}, 0, {8.5, 9}},
        {"the last text that starts at its column has no limit", {{4, std::string(200, 'x'), false}}, 0, {9}},
        {"the first text that ends at its column has no limit", {{10, std::string(200, 'x'), true}}, 0, {9}},
        {"type not quite proportional: the size steps down until it fits",
         {{85, "x", true}, {91, "abcdef", true}}, 2, {9, 5.75}},
    };
    for (const Caso& c : casi) {
        RigaStampa riga;
        riga.Punti = 9;
        riga.Voci = c.voci;
        EXPECT_EQ(PuntiDelleVoci(riga, proporzionale(c.extra)), c.attesi) << c.nome;
    }
}

namespace {

// The simple model of type: a 10-point character is one cell wide and a 10-point
// line one cell high.
double Larghezza(const std::string& t, double punti, bool) { return t.size() * punti / 10; }
double Altezza(double punti, bool) { return punti / 10; }

// The first text of each page, by page.
std::vector<std::string> InizioDellePagine(const ImpaginazioneStampa& p)
{
    std::vector<std::string> inizi{p.Righe.front().Voci.front().Testo};
    for (const RigaStampa& r : p.Righe)
        if (r.NuovaPagina) inizi.push_back(r.Voci.empty() ? "" : r.Voci.front().Testo);
    return inizi;
}

}  // namespace

// The pages on a sheet of a given printable height: where the layout's own
// pages fit, they stand; a shorter sheet begins a new page before the line that
// would pass its bottom, and the page before Nunki stays; a line that ends
// exactly at the bottom stays on its page; a page holds at least one line.
TEST(Stampa, PagineSulFoglio)
{
    const IngressiPlanetario ingressi;
    const ImpaginazioneStampa modello = ImpaginaGriglia(GrigliaDiProva(), ingressi, "t");
    // From line 4: title and empty line of 1, four lines of 0.9, ten bodies, an
    // empty line and 46 stars of 0.9: page 1 ends at 60.9.
    const std::string titolo = "t", nunki = "Nunki (sigma Sagittarii)";
    struct Caso {
        const char* nome;
        double altezza;
        std::vector<std::string> inizi;
    } casi[] = {
        {"a sheet without limits", 1e300, {titolo, nunki}},
        {"portrait A4, 68.5 lines", 68.5, {titolo, nunki}},
        {"page 1 ends exactly at the bottom", 60.9, {titolo, nunki}},
        {"one star short", 60.8, {titolo, "61:0", nunki}},
        {"landscape A4, 47.9 lines: 31 stars on page 1", 47.9, {titolo, "47:0", nunki}},
        {"pages 21 lines high: one star on page 1, then 18 a page", 21, {titolo, "17:0", "35:0", "53:0", nunki, "80:0"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const ImpaginazioneStampa p = SpezzaPerIlFoglio(modello, c.altezza, Altezza);
        EXPECT_EQ(InizioDellePagine(p), c.inizi);
        ASSERT_EQ(p.Righe.size(), modello.Righe.size()) << "every line, once";
        for (std::size_t i = 0; i < p.Righe.size(); ++i) {
            ASSERT_EQ(p.Righe[i].Voci.size(), modello.Righe[i].Voci.size());
            for (std::size_t k = 0; k < p.Righe[i].Voci.size(); ++k)
                EXPECT_EQ(p.Righe[i].Voci[k].Testo, modello.Righe[i].Voci[k].Testo);
        }
        // No page passes the sheet's bottom.
        double y = p.YIniziale;
        for (const RigaStampa& r : p.Righe) {
            if (r.NuovaPagina) y = p.YIniziale;
            y += Altezza(r.Punti, r.Grassetto);
            EXPECT_LE(y, c.altezza + 1e-9);
        }
    }
    // A sheet that holds no whole line: one line on each page.
    EXPECT_EQ(SpezzaPerIlFoglio(modello, 4.5, Altezza).Pagine(), int(modello.Righe.size()));
}

// The width of the printout is its widest line as printed: the last column
// (91) or a longer line of text, each text at the size it is printed in.
TEST(Stampa, LarghezzaDellaStampa)
{
    IngressiPlanetario ingressi;
    const std::string luogo = ImpaginaGriglia(GrigliaDiProva(), ingressi, "t").Righe[2].Voci[0].Testo;
    EXPECT_DOUBLE_EQ(LarghezzaStampa(ImpaginaGriglia(GrigliaDiProva(), ingressi, "t"), Larghezza),
                     4 + luogo.size() * 0.9)
        << "the place line, 9 points from column 4";
    ingressi.Latgr = ingressi.Latmn = ingressi.Lgtgr = ingressi.Lgtmn = ingressi.Press = "";
    ingressi.Ora = ingressi.Min = ingressi.Sec = ingressi.Data = ingressi.Mes = ingressi.Ann = "";
    ingressi.Alt = ingressi.Temp = "";
    EXPECT_DOUBLE_EQ(LarghezzaStampa(ImpaginaGriglia(GrigliaDiProva(), ingressi, "t"), Larghezza), 91)
        << "the magnitudes, ending at column 91";
    const ImpaginazioneStampa lungo = ImpaginaGriglia(GrigliaDiProva(), IngressiPlanetario{}, std::string(120, 'T'));
    EXPECT_DOUBLE_EQ(LarghezzaStampa(lungo, Larghezza), 4 + 120 * 1.0) << "a title of 120 bold 10-point characters";
}
