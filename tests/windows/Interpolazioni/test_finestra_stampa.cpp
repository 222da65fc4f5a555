// The route printout on the character-cell printer: positions, fonts and pages
// recorded, only the pages the print dialog chose printed, and the worked example
// and a route of 70 legs written as PDF files in a temporary folder.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/windows/comune/ambiente.h"
#include "windows/Interpolazioni/stampa_suddivisione.h"

using namespace interpolazioni;

namespace {

// Every route built here runs along parallel 40° N from 140° E to 120° W, and only the leg length
// changes. A length of 600 gives the one-page table with eight legs, and 61 gives the 70-leg table
// over two pages.
DatiRotta Pacifico(double segmento)
{
    DatiRotta d;
    d.latPartenza = {40, 0, false};
    d.lonPartenza = {140, 0, false};
    d.latArrivo = {40, 0, false};
    d.lonArrivo = {120, 0, true};
    d.lunghezzaSegmento = segmento;
    return d;
}

class StampaRottaSuCarta : public AmbienteFinestre {};

// Counts page objects in the file's raw bytes. The character after "/Page" must not be "s", so the
// "/Pages" tree node is not counted. Returns -1 when the file cannot be opened, so a missing file
// fails every page-count check.
int PagineNelPdf(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray dati = f.readAll();
    // Latin-1 turns each byte into one character, so binary streams in the PDF cannot stop the
    // regular expression from scanning the whole file.
    return int(QString::fromLatin1(dati).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

}  // namespace

TEST_F(StampaRottaSuCarta, PosizioniECaratteri)
{
    // The 600-mile route fits one page. Every recorded entry must be in 9-point regular type.
    StampanteRegistrata s;
    const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(600), '.');
    ASSERT_EQ(StampaTabellaRotta(s, nullptr, r, "600"), EsitoStampa::Stampata);
    EXPECT_TRUE(s.finita);
    EXPECT_EQ(s.Pagina(), 1);
    for (const auto& v : s.voci) {
        EXPECT_EQ(v.punti, 9);
        EXPECT_FALSE(v.grassetto);
    }
    // The title on line 3, the headings on the next line, the table two lines below.
    ASSERT_FALSE(s.voci.empty());
    EXPECT_EQ(s.voci[0].y, 3);
    // Returns the right end of the first entry with this text: its x plus its width in cells. It
    // returns -1 when the text is absent, which fails the closeness checks below.
    auto fine = [&s](const QString& testo) {
        for (const auto& v : s.voci)
            if (v.testo == testo) return v.x + s.LarghezzaCelle(testo);
        return -1.0;
    };
    // The measurement depends on the current type, so the 9-point regular type of the printout is
    // set before `fine` is called.
    s.Carattere(9, false);
    // Each text is right-aligned to a layout column. "Lat. interm." ends at 50, the segment label
    // at 85, its value "600" at 88, "unica:" at 30 and "Distanza:" at 50.
    EXPECT_NEAR(fine("Lat. interm."), 50, 1e-9);
    EXPECT_NEAR(fine("Lunghezza media del segmento:"), 85, 1e-9);
    EXPECT_NEAR(fine("600"), 88, 1e-9);
    EXPECT_NEAR(fine("unica:"), 30, 1e-9);
    EXPECT_NEAR(fine("Distanza:"), 50, 1e-9);
    // Ten table lines: the departure, eight legs and the single rhumb line.
    int righeTabella = 0;
    double yTitoli = -1;
    for (const auto& v : s.voci) {
        if (v.testo == "Rotta" && yTitoli < 0) yTitoli = v.y;
        // "Distanza:" lies on the single rhumb line row. The table starts two 0.9-cell lines below
        // the headings, and that row is the tenth table row, so it sits (2 + 9) × 0.9 = 9.9 cells
        // below them. The check relies on "Rotta" being recorded before "Distanza:".
        if (v.testo == "Distanza:") { EXPECT_NEAR(v.y, yTitoli + 11 * 0.9, 1e-9); }
    }
    for (const auto& v : s.voci)
        if (v.x + s.LarghezzaCelle(v.testo) == 10 && v.y > yTitoli) ++righeTabella;
    EXPECT_EQ(righeTabella, 10);
}

TEST_F(StampaRottaSuCarta, SettantaSegmentiSuDuePagine)
{
    // Leg length 61 over the same route yields 70 legs, which split into two pages with the title
    // repeated on each.
    StampanteRegistrata s;
    const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(61), '.');
    ASSERT_EQ(r.numeroSegmenti, 70);
    ASSERT_EQ(StampaTabellaRotta(s, nullptr, r, "61"), EsitoStampa::Stampata);
    EXPECT_EQ(s.Pagina(), 2);
    // Leg 65 (grid row 67) closes page 1; leg 66 (grid row 68) opens page 2 under the headings.
    int paginaDi65 = 0, paginaDi66 = 0, titoli = 0;
    for (const auto& v : s.voci) {
        if (v.testo == "65") paginaDi65 = v.pagina;
        if (v.testo == "66") paginaDi66 = v.pagina;
        if (v.testo == QString::fromStdString(TitoloStampaRotta())) ++titoli;
    }
    EXPECT_EQ(paginaDi65, 1);
    EXPECT_EQ(paginaDi66, 2);
    EXPECT_EQ(titoli, 2);
}

// The pages the print dialog asks for are the pages printed: on a route of 70
// legs, pages 2 to 2 print the title, the headings and legs 66 on alone, on the
// first sheet; the dialog offered the table's own pages.
TEST_F(StampaRottaSuCarta, StampaSoloLePagineScelteNelDialogo)
{
    // Each case holds the dialog's page ranges and whether the last page comes first. It also
    // lists, for each sheet in output order, the table page it must carry. Empty ranges mean every
    // page.
    struct Caso {
        const char* nome;
        std::vector<SelezioneStampa::Intervallo> intervalli;
        bool ultimaPerPrima;
        std::vector<int> pagineDeiFogli;
    } casi[] = {
        {"pages 2 to 2", {{2, 2}}, false, {2}},
        {"pages 1 to 1", {{1, 1}}, false, {1}},
        {"pages 1 to 2", {{1, 2}}, false, {1, 2}},
        {"every page, last first", {}, true, {2, 1}},
        {"pages 1 to 1, last first", {{1, 1}}, true, {1}},
    };
    const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(61), '.');
    ASSERT_EQ(r.numeroSegmenti, 70);
    const QString titolo = QString::fromStdString(TitoloStampaRotta());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StampanteRegistrata s;
        s.sceltaDelDialogo.intervalli = c.intervalli;
        s.sceltaDelDialogo.ultimaPerPrima = c.ultimaPerPrima;
        ASSERT_EQ(StampaTabellaRotta(s, nullptr, r, "61"), EsitoStampa::Stampata);
        // The dialog is always offered both table pages, whatever is later chosen.
        EXPECT_EQ(s.pagineNelDialogo, 2);
        EXPECT_EQ(s.Fogli(), int(c.pagineDeiFogli.size()));
        for (std::size_t f = 0; f < c.pagineDeiFogli.size(); ++f) {
            // Sheets are numbered from 1 in output order, while `pagina` is the table page. With
            // last-first order, sheet 1 carries page 2.
            const int foglio = int(f) + 1, pagina = c.pagineDeiFogli[f];
            std::vector<QString> testi;
            for (const auto& v : s.voci)
                if (v.foglio == foglio) {
                    EXPECT_EQ(v.pagina, pagina);
                    testi.push_back(v.testo);
                }
            ASSERT_FALSE(testi.empty()) << "sheet " << foglio;
            EXPECT_EQ(testi.front(), titolo) << "each page begins with the title";
            const auto ha = [&](const char* t) { return std::find(testi.begin(), testi.end(), t) != testi.end(); };
            // Legs 65 and 66 sit on either side of the page break, so their presence tells which
            // page a sheet holds.
            EXPECT_EQ(ha("65"), pagina == 1);
            EXPECT_EQ(ha("66"), pagina == 2);
        }
        EXPECT_TRUE(messaggi.voci.empty());
    }
    // The one-page route makes the dialog offer only one page.
    StampanteRegistrata unaPagina;
    ASSERT_EQ(StampaTabellaRotta(unaPagina, nullptr, CalcolaRottaOrtodromica(Pacifico(600), '.'), "600"),
              EsitoStampa::Stampata);
    EXPECT_EQ(unaPagina.pagineNelDialogo, 1);
}

// The PDF file holds the pages asked for: one page for pages 2 to 2 of 70 legs.
TEST_F(StampaRottaSuCarta, FilePdfDellePagineScelte)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (int pagina : {1, 2}) {
        SCOPED_TRACE(pagina);
        const QString percorso = cartella.filePath(QString("rotta_pagina_%1.pdf").arg(pagina));
        auto stampante = StampanteQt::PerPdf(percorso);
        // Setting a page range with from/to on the QPrinter is the dialog's choice as the device
        // receives it.
        stampante->Dispositivo().setPrintRange(QPrinter::PageRange);
        stampante->Dispositivo().setFromTo(pagina, pagina);
        ASSERT_EQ(StampaTabellaRotta(*stampante, nullptr, CalcolaRottaOrtodromica(Pacifico(61), '.'), "61"),
                  EsitoStampa::Stampata);
        // The printer is released before counting, so the file is read only after the printout is
        // done with it.
        stampante.reset();
        EXPECT_EQ(PagineNelPdf(percorso), 1);
    }
}

TEST_F(StampaRottaSuCarta, GuastoDellaStampante)
{
    StampanteRegistrata s;
    // The recording printer fails at its fifth text. The printout must then report Fallita and
    // raise exactly one message, the printer-not-ready notice.
    s.fallisceAlTesto = 5;
    const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(600), '.');
    EXPECT_EQ(StampaTabellaRotta(s, nullptr, r, "600"), EsitoStampa::Fallita);
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, QString::fromUtf8("La stampante non è pronta"));
    EXPECT_TRUE(messaggi.voci[0].testo.endsWith("oppure chiudere Strova."));
}

TEST_F(StampaRottaSuCarta, TabellaIncompletaNessunDialogo)
{
    StampanteRegistrata s;
    // A 1.5-mile leg leaves the table incomplete. Printing returns Annullata without starting the
    // printer or recording any entry.
    const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(1.5), '.');
    EXPECT_EQ(StampaTabellaRotta(s, nullptr, r, ""), EsitoStampa::Annullata);
    EXPECT_FALSE(s.iniziata);
    EXPECT_TRUE(s.voci.empty());
}

TEST_F(StampaRottaSuCarta, FilePdf)
{
    // Each file pairs a leg length with its expected page count: the 600-mile example on one page,
    // the 70-leg route on two.
    struct Caso { const char* file; double segmento; int pagine; } casi[] = {
        {"rotta_esempio.pdf", 600, 1},
        {"rotta_70_segmenti.pdf", 61, 2},
    };
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (const auto& c : casi) {
        const QString percorso = cartella.filePath(c.file);
        auto stampante = StampanteQt::PerPdf(percorso);
        const RisultatoRotta r = CalcolaRottaOrtodromica(Pacifico(c.segmento), '.');
        ASSERT_EQ(StampaTabellaRotta(*stampante, nullptr, r, QString::number(c.segmento)), EsitoStampa::Stampata)
            << c.file;
        // The printer is destroyed before the file is opened, so the page count reads the finished
        // PDF.
        stampante.reset();
        EXPECT_EQ(PagineNelPdf(percorso), c.pagine) << c.file;
    }
}
