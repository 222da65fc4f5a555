// The window's computation: the design instant fills the table under both
// decimal separators, the progress bar runs 1 to 40 while it is shown, the
// Delta T setting is stored, the presets recompute once, and the printout.
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <cmath>

#include "ambiente_planetario.h"
#include "engine/motore.h"
#include "platform/stampante.h"
#include "windows/comune/griglia_flex.h"
#include "windows/frmStrova1/calcoli/stampa_griglia.h"

namespace {

class Calcolo : public AmbientePlanetario {};

TEST_F(Calcolo, IstanteDiProgettoRiempieLaGriglia)
{
    struct Caso {
        const char* nome;
        QLocale locale;
        QChar decimale;
    } casi[] = {{"C", QLocale::c(), '.'}, {"it_IT", QLocale(QLocale::Italian, QLocale::Italy), ','}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoGestore();
        QLocale::setDefault(c.locale);
        file.file.clear();
        gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{800, 600, std::nullopt}).disposizione;
        frmStrova1* w = Planetario();
        auto* g = Controllo<GrigliaFlex>(w, "grdPlanetario");
        EXPECT_FALSE(g->isHidden());
        ASSERT_EQ(g->Righe(), 82);
        ASSERT_EQ(g->Colonne(), 15);
        // The widget shows the state's cells, texts and colours, in the same places.
        const GrigliaPlanetario& s = w->Stato().Griglia;
        for (int r = 0; r < 82; ++r)
            for (int col = 0; col < 15; ++col) {
                if (r == 0 && col == 0) continue;
                EXPECT_EQ(g->Testo(r, col).toStdString(), s.Testo(r, col)) << r << "," << col;
                if (s(r, col).Sfondo && !s(r, col).Sfondo->SfondoFinestra) {
                    EXPECT_EQ(g->Sfondo(r, col),
                              QColor(s(r, col).Sfondo->Rosso, s(r, col).Sfondo->Verde, s(r, col).Sfondo->Blu))
                        << r << "," << col;
                }
            }
        EXPECT_EQ(g->Testo(62, 0), "Nunki (sigma Sagittarii)");
        EXPECT_EQ(g->Testo(5, 0), "Sole");
        EXPECT_EQ(g->Testo(0, 1), "Azimut");
        EXPECT_EQ(g->Testo(1, 0), "Mercoledì");
        EXPECT_EQ(g->Sfondo(4, 0), QColor(0, 255, 0));
        EXPECT_EQ(g->Sfondo(40, 13), QColor(255, 255, 0));
        EXPECT_EQ(g->Allineamento(20, 0), Qt::AlignLeft | Qt::AlignBottom);
        EXPECT_EQ(g->Allineamento(0, 1), Qt::AlignLeft | Qt::AlignBottom);
        for (int col = 0; col < 15; ++col)
            EXPECT_EQ(g->LarghezzaColonna(col), qRound(GrigliaPlanetario::Larghezze[col] / 15.0)) << col;
        // Numbers with the regional separator: the Moon's distance and the
        // sidereal time's seconds.
        const QString luna = g->Testo(6, 9);
        EXPECT_TRUE(luna.endsWith(" Km.")) << luna.toStdString();
        EXPECT_EQ(luna.at(luna.size() - 6), c.decimale) << luna.toStdString();
        EXPECT_TRUE(g->Testo(2, 1).contains(c.decimale)) << g->Testo(2, 1).toStdString();
        // The time block's hidden results and the Delta T setting.
        EXPECT_EQ(Controllo(w, "txtGiorno")->text(), "Mercoledì");
        EXPECT_EQ(Controllo(w, "txtDelt")->text(), "64");
        EXPECT_TRUE(Controllo(w, "txtJD")->text().startsWith(QString("2451401") + c.decimale));
        EXPECT_EQ(Controllo(w, "Textdt")->text(), " 64");
        EXPECT_EQ(file.file[QStringLiteral("DeltaT.txt")], (QStringList{" 1", " 64"}));
        // The partial eclipse of that morning as seen from Rome, and the distance.
        EXPECT_TRUE(Controllo<QLabel>(w, "lblSole")->text().startsWith("Eclisse"));
        EXPECT_FALSE(Controllo<QWidget>(w, "shpSole")->isHidden());
        EXPECT_FALSE(Controllo<QWidget>(w, "shpLuna")->isHidden());
        EXPECT_FALSE(Controllo(w, "Text1")->text().isEmpty());
        EXPECT_EQ(Controllo<QLabel>(w, "Label10")->text(), "Mercurio");
    }
}

TEST_F(Calcolo, BarraDiAvanzamentoDa1A40SoloDuranteIlCalcolo)
{
    frmStrova1* w = Planetario();
    auto* barra = Controllo<QProgressBar>(w, "ProgressBar1");
    EXPECT_TRUE(barra->isHidden());
    EXPECT_EQ(barra->maximum(), 40);
    std::vector<int> passi;
    std::vector<bool> mostrata;
    auto originale = MotoreCondiviso().Progresso;
    MotoreCondiviso().Progresso = [&](int v) {
        originale(v);
        passi.push_back(barra->value());
        mostrata.push_back(!barra->isHidden());
    };
    w->RicalcolaPlanetario();
    MotoreCondiviso().Progresso = originale;
    std::vector<int> attesi;
    for (int i = 1; i <= 40; ++i) attesi.push_back(i);
    EXPECT_EQ(passi, attesi);
    EXPECT_EQ(std::count(mostrata.begin(), mostrata.end(), true), 40);
    EXPECT_TRUE(barra->isHidden());
}

TEST_F(Calcolo, PresetRiempieICampiERicalcolaUnaVolta)
{
    struct Caso {
        const char* voce;
        QStringList campi;  // date, time, place
        QStringList astri;
        const char* cellaSole;
    } casi[] = {
        {"16/02/1999 Anul.",
         {"16", "2", "1999", "6", "20", "21", "41", "48", "Sud", "88", "24", "Est"},
         {"Sole", "Luna"},
         nullptr},
        {"11/08/1999 Tot.",
         {"11", "8", "1999", "10", "51", "13", "46", "48", "Nord", "18", "30", "Est"},
         {"Sole", "Luna"},
         "TOT."},
        {"15/11/1999 Mercurio",
         {"15", "11", "1999", "21", "36", "0", "30", "54", "Sud", "60", "29", "Ovest"},
         {"Sole", "Mercurio"},
         nullptr},
        {"08/06/2004 Venere",
         {"8", "6", "2004", "9", "0", "0", "41", "54", "Nord", "12", "29", "Est"},
         {"Sole", "Venere"},
         nullptr},
    };
    const char* nomi[] = {"txtData", "txtMes",   "txtAnn", "txtOra",   "txtMin",   "txtSec",
                          "txtLatgr", "txtLatmn", "cboNS",  "txtLgtgr", "txtLgtmn", "cboEO"};
    frmStrova1* w = Planetario();
    auto* combo = Controllo<QComboBox>(w, "Combo1");
    EXPECT_EQ(combo->currentText(), "11/08/1999 Tot.");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        file.scritture.clear();
        combo->setCurrentIndex(combo->findText(c.voce));
        const int prima = w->NumeroCalcoli();
        Controllo<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(w->NumeroCalcoli(), prima + 1);
        QStringList testi;
        for (const char* n : nomi) {
            if (auto* l = w->findChild<QLineEdit*>(n)) testi << l->text();
            if (auto* cb = w->findChild<QComboBox*>(n)) testi << cb->currentText();
        }
        EXPECT_EQ(testi, c.campi);
        EXPECT_EQ(Controllo<QScrollBar>(w, "scrOre")->value(), c.campi[3].toInt());
        EXPECT_EQ(Controllo<QScrollBar>(w, "scrMin")->value(), c.campi[4].toInt());
        EXPECT_EQ(Controllo<QScrollBar>(w, "scrSec")->value(), c.campi[5].toInt());
        EXPECT_EQ(Controllo<QComboBox>(w, "Astri1")->currentText(), c.astri[0]);
        EXPECT_EQ(Controllo<QComboBox>(w, "Astri2")->currentText(), c.astri[1]);
        EXPECT_EQ(ScrittureCoordPla(), 1) << "one save of the whole place";
        EXPECT_EQ(CoordPla(), c.campi.mid(6));
        if (c.cellaSole) {
            EXPECT_EQ(Controllo<GrigliaFlex>(w, "grdPlanetario")->Testo(5, 3), c.cellaSole);
            EXPECT_EQ(Controllo<QLabel>(w, "lblSole")->text(), "Eclisse Totale di Sole");
            EXPECT_EQ(Controllo<GrigliaFlex>(w, "grdPlanetario")->Sfondo(5, 3), QColor(255, 0, 0));
        }
    }
    // A text that names no entry: the fields stay, the file is untouched, the
    // bodies become the Sun and the Moon, and the window recomputes once.
    file.scritture.clear();
    const QStringList luogo = CoordPla();
    combo->setEditText("31/12/2099 Tot.");
    const int prima = w->NumeroCalcoli();
    Controllo<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(w->NumeroCalcoli(), prima + 1);
    EXPECT_EQ(ScrittureCoordPla(), 0);
    EXPECT_EQ(Controllo(w, "txtAnn")->text(), "2004");
    EXPECT_EQ(Controllo<QComboBox>(w, "Astri2")->currentText(), "Luna");
}

// ---- printing ----------------------------------------------------------------------

int PaginePdf(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString testo = QString::fromLatin1(f.readAll());
    return int(testo.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

TEST_F(Calcolo, StampaInDuePagineDaNunki)
{
    frmStrova1* w = Planetario();
    // The same printout twice on a recording printer: page 2 begins with Nunki.
    for (int volta = 0; volta < 2; ++volta) {
        SCOPED_TRACE(volta);
        // The recording is copied out when the window lets its printer go.
        std::vector<StampanteRegistrata::Voce> voci;
        int pagine = 0;
        w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
            struct Copia : StampanteRegistrata {
                std::vector<Voce>* fuori;
                int* pagine;
                ~Copia() override { *fuori = voci; *pagine = Pagina(); }
            };
            auto s = std::make_unique<Copia>();
            s->fuori = &voci;
            s->pagine = &pagine;
            return s;
        };
        Controllo<QPushButton>(w, "Command5")->click();
        EXPECT_EQ(pagine, 2);
        auto primaDi2 = std::find_if(voci.begin(), voci.end(), [](const auto& v) { return v.pagina == 2; });
        ASSERT_NE(primaDi2, voci.end());
        EXPECT_EQ(primaDi2->testo, "Nunki (sigma Sagittarii)");
        EXPECT_DOUBLE_EQ(primaDi2->y, 4);
        EXPECT_TRUE(voci.front().testo.startsWith("Strova ")) << "the title names the product";
        EXPECT_TRUE(voci[1].testo.startsWith("Latit.= 41° 50' Nord Longit.= 11° 50' Est  alle 10hh.35mm.56ss. UT del 11/8/1999"));
        EXPECT_TRUE(messaggi.voci.empty());
    }
}

// The pages the print dialog asks for are the pages printed: pages 2 to 2 print
// the stars from Nunki on alone, on the first sheet; the dialog offered the
// table's two pages.
TEST_F(Calcolo, StampaSoloLePagineScelteNelDialogo)
{
    frmStrova1* w = Planetario();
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
        {"pages 2 to 2, last first", {{2, 2}}, true, {2}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        struct Registro {
            std::vector<StampanteRegistrata::Voce> voci;
            int fogli = -1, pagineNelDialogo = -1;
        } registro;
        w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
            struct Copia : StampanteRegistrata {
                Registro* fuori;
                ~Copia() override { *fuori = {voci, Fogli(), pagineNelDialogo}; }
            };
            auto s = std::make_unique<Copia>();
            s->fuori = &registro;
            s->sceltaDelDialogo.intervalli = c.intervalli;
            s->sceltaDelDialogo.ultimaPerPrima = c.ultimaPerPrima;
            return s;
        };
        Controllo<QPushButton>(w, "Command5")->click();
        EXPECT_EQ(registro.pagineNelDialogo, 2);
        EXPECT_EQ(registro.fogli, int(c.pagineDeiFogli.size()));
        ASSERT_FALSE(registro.voci.empty());
        // Each sheet holds one page, whole: its first text, and every text on it from that page.
        for (std::size_t f = 0; f < c.pagineDeiFogli.size(); ++f) {
            const int foglio = int(f) + 1, pagina = c.pagineDeiFogli[f];
            auto primo = std::find_if(registro.voci.begin(), registro.voci.end(),
                                      [&](const auto& v) { return v.foglio == foglio; });
            ASSERT_NE(primo, registro.voci.end()) << "sheet " << foglio;
            EXPECT_EQ(primo->pagina, pagina);
            if (pagina == 2) {
                EXPECT_EQ(primo->testo, "Nunki (sigma Sagittarii)");
            } else {
                EXPECT_TRUE(primo->testo.startsWith("Strova "));
            }
            EXPECT_EQ(std::count_if(registro.voci.begin(), registro.voci.end(),
                                    [&](const auto& v) { return v.foglio == foglio && v.pagina != pagina; }),
                      0);
        }
        // Page 2 holds the last 20 stars: 20 names, each with its six values.
        const auto diPagina2 = std::count_if(registro.voci.begin(), registro.voci.end(),
                                             [](const auto& v) { return v.pagina == 2; });
        const bool con2 = std::find(c.pagineDeiFogli.begin(), c.pagineDeiFogli.end(), 2) != c.pagineDeiFogli.end();
        EXPECT_EQ(diPagina2, con2 ? 20 * 7 : 0);
        EXPECT_TRUE(messaggi.voci.empty());
    }
}

TEST_F(Calcolo, NellaStampaINomiNonToccanoLAzimut)
{
    // In the printer's own type every name, bold for a body high in the sky,
    // ends before the azimuth that ends at column 38 begins, and the texts
    // that end at the next columns do not run into one another.
    frmStrova1* w = Planetario();
    QTemporaryDir cartella;
    auto stampante = StampanteQt::PerPdf(cartella.filePath("misura.pdf"));
    const ImpaginazioneStampa p = ImpaginaGriglia(w->Stato(), "Strova");
    int righe = 0;
    for (const RigaStampa& riga : p.Righe) {
        if (riga.Voci.size() != 7 || riga.Voci[0].Testo.rfind("t. siderale", 0) == 0) continue;
        ++righe;
        SCOPED_TRACE(riga.Voci[0].Testo);
        for (bool grassetto : {false, true}) {
            stampante->Carattere(riga.Punti, grassetto);
            const auto larghezza = [&](const VoceStampa& v) { return stampante->LarghezzaCelle(QString::fromStdString(v.Testo)); };
            EXPECT_LT(riga.Voci[0].Colonna + larghezza(riga.Voci[0]), riga.Voci[1].Colonna - larghezza(riga.Voci[1]))
                << (grassetto ? "bold" : "regular");
            for (std::size_t i = 2; i + 1 < riga.Voci.size(); ++i)
                EXPECT_LT(riga.Voci[i - 1].Colonna, riga.Voci[i].Colonna - larghezza(riga.Voci[i]) + 0.5) << i;
        }
    }
    EXPECT_EQ(righe, 76);
}

// A recording printer that measures in the printer's own type (the metrics of a
// PDF printer); its recording is copied out when the window lets it go.
struct StampanteMisurata : StampanteRegistrata {
    std::vector<Voce>* fuori = nullptr;
    std::unique_ptr<StampanteQt> tipo;
    explicit StampanteMisurata(const QString& pdf) : tipo(StampanteQt::PerPdf(pdf)) {}
    ~StampanteMisurata() override
    {
        if (fuori) *fuori = voci;
    }
    double LarghezzaSulFoglio(const QString& testo, double punti, bool grassetto) const override
    {
        tipo->Carattere(punti, grassetto);
        return tipo->LarghezzaCelle(testo);
    }
};

// No printed text runs into its neighbour on the line: a text too wide for its
// column, such as the Sun's partial eclipse "Par. 78.92%" of the design instant in
// the narrow last column, is printed smaller, so that at least half a cell stays
// blank before each next text; every other text keeps its line's size.
TEST_F(Calcolo, NellaStampaNessunTestoInvadeIlVicino)
{
    frmStrova1* w = Planetario();
    QTemporaryDir cartella;
    std::vector<StampanteRegistrata::Voce> voci;
    w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
        auto s = std::make_unique<StampanteMisurata>(cartella.filePath("misura.pdf"));
        s->fuori = &voci;
        return s;
    };
    Controllo<QPushButton>(w, "Command5")->click();
    ASSERT_GT(voci.size(), 500u);
    StampanteMisurata misura(cartella.filePath("misura.pdf"));
    auto larghezza = [&](const StampanteRegistrata::Voce& v) {
        misura.Carattere(v.punti, v.grassetto);
        return misura.LarghezzaCelle(v.testo);
    };
    // The texts of one line, whatever their size, stand on one baseline (the
    // recording printer's type rises 0.8 of its line height above it).
    auto base = [](const StampanteRegistrata::Voce& v) { return v.y + 0.8 * v.punti / 10; };
    for (std::size_t i = 0; i + 1 < voci.size(); ++i) {
        const auto &a = voci[i], &b = voci[i + 1];
        if (a.pagina != b.pagina || std::abs(base(a) - base(b)) > 0.5) continue;  // b begins another line
        EXPECT_NEAR(base(a), base(b), 1e-9) << a.testo.toStdString() << " | " << b.testo.toStdString();
        EXPECT_LE(a.x + larghezza(a) + 0.5, b.x + 1e-9) << a.testo.toStdString() << " | " << b.testo.toStdString();
    }
    // Only texts of the narrow last column (85 to 91) are too wide for it.
    bool eclisse = false;
    for (std::size_t i = 1; i < voci.size(); ++i) {  // the title alone is 10-point
        if (voci[i].punti == 9) continue;
        EXPECT_LT(voci[i].punti, 9);
        EXPECT_GT(voci[i].x, 85) << voci[i].testo.toStdString();
        eclisse = eclisse || voci[i].testo == "Par. 78.92%";
    }
    EXPECT_TRUE(eclisse) << "the Sun's eclipse text is printed smaller";
}

TEST_F(Calcolo, StampaPdfDiDuePagine)
{
    frmStrova1* w = Planetario();
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath("planetario.pdf");
    w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> { return StampanteQt::PerPdf(pdf); };
    Controllo<QPushButton>(w, "Command5")->click();
    EXPECT_EQ(PaginePdf(pdf), 2);
    EXPECT_TRUE(messaggi.voci.empty());
    // The page model the printer walked: the second page starts at Nunki.
    const ImpaginazioneStampa p = ImpaginaGriglia(w->Stato(), "Strova");
    auto nuova = std::find_if(p.Righe.begin(), p.Righe.end(), [](const RigaStampa& r) { return r.NuovaPagina; });
    ASSERT_NE(nuova, p.Righe.end());
    EXPECT_EQ(nuova->Voci.at(0).Testo, "Nunki (sigma Sagittarii)");
}

// The printout is the table as last computed, under the place and instant it was
// computed for. A date that does not exist computes nothing, and the texts typed
// while it stands (the month, a latitude) are no heading of rows computed for
// another place and day; once the date exists again, the new computation prints
// under its own.
TEST_F(Calcolo, LaStampaIntestaIlLuogoEIstanteDelCalcolo)
{
    frmStrova1* w = PlanetarioAttivo();
    const auto digitaELascia = [w](const char* casella, const char* testo) {
        Digita(Controllo(w, casella), testo);
        Controllo(w, "txtPress")->setFocus(Qt::TabFocusReason);  // the user leaves the box
        Elabora();
    };
    // The texts printed, in order, on a recording printer.
    const auto stampa = [w] {
        QStringList testi;
        w->fabbricaStampante = [&testi]() -> std::unique_ptr<StampanteCaratteri> {
            struct Copia : StampanteRegistrata {
                QStringList* fuori;
                ~Copia() override
                {
                    for (const Voce& v : voci) *fuori << v.testo;
                }
            };
            auto s = std::make_unique<Copia>();
            s->fuori = &testi;
            return s;
        };
        Controllo<QPushButton>(w, "Command5")->click();
        Elabora();
        return testi;
    };
    const auto modello = [](const GrigliaPlanetario& g, const IngressiPlanetario& i) {
        QStringList testi;
        for (const RigaStampa& r : ImpaginaGriglia(g, i, "Strova").Righe)
            for (const VoceStampa& v : r.Voci) testi << QString::fromStdString(v.Testo);
        return testi;
    };
    const char* const intestazione31Gennaio =
        "Latit.= 41° 50' Nord Longit.= 11° 50' Est  alle 10hh.35mm.56ss. UT del 31/1/2026 "
        "Elev.= 0 m. Temp.= 15 Press.= 1013 hPa.";

    digitaELascia("txtAnn", "2026");
    digitaELascia("txtMes", "1");
    digitaELascia("txtData", "31");
    messaggi.Svuota();
    const GrigliaPlanetario calcolata = w->Stato().Griglia;
    IngressiPlanetario gennaio = w->Ingressi();
    ASSERT_EQ(calcolata.Testo(1, 0), "Sabato");

    digitaELascia("txtMes", "2");
    digitaELascia("txtLatgr", "60");
    ASSERT_EQ(messaggi.voci.size(), 2u) << "31 February is told at each edit";
    QStringList testi = stampa();
    ASSERT_GT(testi.size(), 2);
    EXPECT_EQ(testi[1], QString::fromUtf8(intestazione31Gennaio));
    EXPECT_TRUE(testi.mid(2) == modello(calcolata, gennaio).mid(2)) << "the rows of 31 January at 41° N";
    EXPECT_EQ(messaggi.voci.size(), 2u) << "printing computes nothing and says nothing";

    digitaELascia("txtMes", "1");  // the date exists again: 31 January at 60° N
    EXPECT_EQ(messaggi.voci.size(), 2u);
    testi = stampa();
    ASSERT_GT(testi.size(), 2);
    EXPECT_EQ(testi[1].toStdString(), std::string(intestazione31Gennaio).replace(8, 2, "60"));
    gennaio.Latgr = "60";
    EXPECT_TRUE(testi.mid(2) == modello(w->Stato().Griglia, gennaio).mid(2));
    EXPECT_NE(w->Stato().Griglia.Testo(5, 2), calcolata.Testo(5, 2)) << "the Sun's altitude at 60° N";
}

// Pages 2 to 2 as the print dialog leaves them on a PDF printer: one page.
TEST_F(Calcolo, StampaPdfDellaSolaPagina2)
{
    frmStrova1* w = Planetario();
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath("pagina2.pdf");
    w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
        auto s = StampanteQt::PerPdf(pdf);
        s->Dispositivo().setPrintRange(QPrinter::PageRange);
        s->Dispositivo().setFromTo(2, 2);
        return s;
    };
    Controllo<QPushButton>(w, "Command5")->click();
    EXPECT_EQ(PaginePdf(pdf), 1);
    EXPECT_TRUE(messaggi.voci.empty());
}

TEST_F(Calcolo, AnnullareLaStampaNonStampaNulla)
{
    frmStrova1* w = Planetario();
    bool iniziata = true;
    int testi = -1;
    w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
        struct Annullata : StampanteRegistrata {
            bool* i;
            int* t;
            ~Annullata() override { *i = iniziata; *t = int(voci.size()); }
        };
        auto s = std::make_unique<Annullata>();
        s->dialogoAccettato = false;
        s->i = &iniziata;
        s->t = &testi;
        return s;
    };
    Controllo<QPushButton>(w, "Command5")->click();
    EXPECT_FALSE(iniziata);
    EXPECT_EQ(testi, 0);
    EXPECT_TRUE(messaggi.voci.empty());
}

TEST_F(Calcolo, StampanteNonPronta)
{
    frmStrova1* w = Planetario();
    w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
        auto s = std::make_unique<StampanteRegistrata>();
        s->fallisceAlTesto = 20;
        return s;
    };
    const std::string prima = w->Stato().Griglia.Testo(62, 0);
    Controllo<QPushButton>(w, "Command5")->click();
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, "La stampante non è pronta");
    EXPECT_FALSE(messaggi.voci[0].testo.endsWith('.'));
    EXPECT_EQ(w->Stato().Griglia.Testo(62, 0), prima);
}

}  // namespace
