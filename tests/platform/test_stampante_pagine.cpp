// The pages the print dialog asks for: which pages of the document reach paper,
// in which order and how many times, on the recording printer and on a PDF file;
// and the print dialog offers only what the printer honours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <numeric>
#include <optional>

#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"

namespace {

using Intervalli = std::vector<SelezioneStampa::Intervallo>;

SelezioneStampa Scelta(Intervalli intervalli, bool ultimaPerPrima = false, int copie = 1, bool fascicolate = true)
{
    SelezioneStampa s;
    s.intervalli = std::move(intervalli);
    s.ultimaPerPrima = ultimaPerPrima;
    s.copie = copie;
    s.fascicolate = fascicolate;
    return s;
}

TEST(FogliDaStampare, PagineOrdineECopie)
{
    struct Caso {
        const char* nome;
        SelezioneStampa scelta;
        int pagine;
        std::vector<int> fogli;
    } casi[] = {
        {"every page", Scelta({}), 3, {1, 2, 3}},
        {"pages 1 to 1", Scelta({{1, 1}}), 3, {1}},
        {"pages 2 to 2", Scelta({{2, 2}}), 3, {2}},
        {"pages 2 to 3", Scelta({{2, 3}}), 3, {2, 3}},
        {"pages 1 and 3", Scelta({{1, 1}, {3, 3}}), 3, {1, 3}},
        {"a range running past the end", Scelta({{2, 9}}), 3, {2, 3}},
        {"a range beyond the document", Scelta({{5, 5}}), 2, {}},
        {"every page, last first", Scelta({}, true), 3, {3, 2, 1}},
        {"pages 1 to 2, last first", Scelta({{1, 2}}, true), 3, {2, 1}},
        {"pages 2 to 2, last first", Scelta({{2, 2}}, true), 3, {2}},
        {"two copies collated", Scelta({}, false, 2, true), 2, {1, 2, 1, 2}},
        {"two copies not collated", Scelta({}, false, 2, false), 2, {1, 1, 2, 2}},
        {"two copies collated, last first", Scelta({}, true, 2, true), 2, {2, 1, 2, 1}},
        {"two copies not collated, last first", Scelta({}, true, 2, false), 2, {2, 2, 1, 1}},
        {"two copies of page 2", Scelta({{2, 2}}, false, 2, true), 3, {2, 2}},
    };
    for (const Caso& c : casi) EXPECT_EQ(FogliDaStampare(c.scelta, c.pagine), c.fogli) << c.nome;
}

// The dialog offered the pages of the sheet it opened with; on the sheet chosen
// in it the document may have more pages or fewer. A range reaching the last
// page offered reaches the document's last page.
TEST(FogliDaStampare, PagineSulFoglioSceltoNelDialogo)
{
    struct Caso {
        const char* nome;
        SelezioneStampa scelta;
        int offerte, pagine;
        std::vector<int> fogli;
    } casi[] = {
        {"every page, one more page on the sheet chosen", Scelta({}), 2, 3, {1, 2, 3}},
        {"1 to the last page offered", Scelta({{1, 2}}), 2, 3, {1, 2, 3}},
        {"the last page offered alone", Scelta({{2, 2}}), 2, 3, {2, 3}},
        {"1 to 1 of 2 offered", Scelta({{1, 1}}), 2, 3, {1}},
        {"1 to the last, last first", Scelta({{1, 2}}, true), 2, 3, {3, 2, 1}},
        {"1 to the last page offered, one page fewer", Scelta({{1, 3}}), 3, 2, {1, 2}},
        {"the last page offered, one page fewer", Scelta({{3, 3}}), 3, 2, {}},
        {"the same sheet", Scelta({{1, 2}}), 2, 2, {1, 2}},
        {"pages not known to the dialog", Scelta({{1, 2}}), 0, 3, {1, 2}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FogliDaStampare(SelezioneSulDocumento(c.scelta, c.offerte), c.pagine), c.fogli) << c.nome;
}

// At a scale below 1 the printout is drawn smaller as a whole: the places and
// sizes that reach the sheet are the layout's times the scale, while the
// printer's positions, widths and line heights stay in the layout's cells.
TEST(StampanteCaratteri, UnaScalaRimpicciolisceTuttoIlDisegno)
{
    StampanteRegistrata s;
    s.area = {60, 40};
    s.Inizia();
    s.ImpostaScala(0.5);
    EXPECT_DOUBLE_EQ(s.ColonneUtili(), 120);
    EXPECT_DOUBLE_EQ(s.RigheUtili(), 80);
    s.Carattere(10, true);
    s.Posiziona(4, 4);
    s.StampaRiga("Titolo");
    EXPECT_DOUBLE_EQ(s.Y(), 5) << "a 10-point line is one cell of the layout";
    s.Carattere(9, false);
    EXPECT_DOUBLE_EQ(s.LarghezzaCelle("123"), 2.7);
    EXPECT_DOUBLE_EQ(s.AltezzaRigaCelle(), 0.9);
    s.StampaDestra(38, "123");
    ASSERT_EQ(s.voci.size(), 2u);
    EXPECT_DOUBLE_EQ(s.voci[0].x, 2);
    EXPECT_DOUBLE_EQ(s.voci[0].y, 2);
    EXPECT_DOUBLE_EQ(s.voci[0].punti, 5);
    EXPECT_DOUBLE_EQ(s.voci[1].x, (38 - 2.7) / 2) << "ends at column 38 of the layout, 19 of the sheet";
    EXPECT_DOUBLE_EQ(s.voci[1].y, 2.5);
    EXPECT_DOUBLE_EQ(s.voci[1].punti, 4.5);
    s.Inizia();
    EXPECT_DOUBLE_EQ(s.Scala(), 1) << "each document begins at its own size";
}

// The scale at which a printout fits the sheet's printable width: 1 where it
// fits; else the largest below, also for type that does not narrow in
// proportion to its size.
TEST(StampanteCaratteri, ScalaCheEntraNellaLarghezza)
{
    struct Caso {
        const char* nome;
        double colonne;
        std::function<double(double)> larghezza;  // of the layout, in its cells, at a scale
        double scala;
    } casi[] = {
        {"it fits", 95.8, [](double) { return 91.0; }, 1},
        {"exactly as wide", 91, [](double) { return 91.0; }, 1},
        {"a sheet without limits", AreaSenzaLimiti().colonne, [](double) { return 500.0; }, 1},
        {"twice too wide", 50, [](double) { return 100.0; }, 0.5},
        {"type that narrows less than its size", 50, [](double s) { return 100 + 20 * (1 - s); }, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StampanteRegistrata s;
        s.area = {c.colonne, 60};
        const double scala = AdattaAllaLarghezza(s, [&] { return c.larghezza(s.Scala()); });
        EXPECT_DOUBLE_EQ(s.Scala(), scala) << "left set on the printer";
        EXPECT_LE(c.larghezza(scala) * scala, c.colonne) << "the printout fits";
        if (c.scala > 0) {
            EXPECT_NEAR(scala, c.scala, 1e-6);
        } else {
            EXPECT_GT(c.larghezza(scala) * scala, c.colonne - 1e-6) << "and fills the width";
        }
    }
}

// A document of three pages, each page's texts naming their page.
void TrePagine(StampanteCaratteri& s)
{
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) s.NuovaPagina();
        s.Carattere(p == 1 ? 10 : 9, p == 1);
        s.Posiziona(4, 4);
        s.StampaRiga(QString("pagina %1").arg(p));
        s.StampaA(4, QString("riga di pagina %1").arg(p));
        s.StampaDestra(38, QString::number(p));
    }
}

class PagineScelte : public ConMessaggi {};

// Every text goes out on the sheets of its page only, and the first sheet is the
// first page printed: no blank sheet for a page left out, nor any other.
TEST_F(PagineScelte, SoloLePagineSceltePerFoglio)
{
    struct Foglio {
        int pagina, foglio;
        bool operator==(const Foglio&) const = default;
    };
    struct Caso {
        const char* nome;
        SelezioneStampa scelta;
        std::vector<int> pagineDeiFogli;  // the document page on each sheet, in order
    } casi[] = {
        {"every page", Scelta({}), {1, 2, 3}},
        {"pages 2 to 2", Scelta({{2, 2}}), {2}},
        {"pages 1 to 1", Scelta({{1, 1}}), {1}},
        {"pages 3 to 3", Scelta({{3, 3}}), {3}},
        {"pages 1 and 3", Scelta({{1, 1}, {3, 3}}), {1, 3}},
        {"every page, last first", Scelta({}, true), {3, 2, 1}},
        {"pages 2 to 3, last first", Scelta({{2, 3}}, true), {3, 2}},
        {"pages 2 to 2, last first", Scelta({{2, 2}}, true), {2}},
        {"two copies of 1 to 2 collated", Scelta({{1, 2}}, false, 2, true), {1, 2, 1, 2}},
        {"two copies of 1 to 2 not collated", Scelta({{1, 2}}, false, 2, false), {1, 1, 2, 2}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StampanteRegistrata s;
        s.sceltaDelDialogo = c.scelta;
        ASSERT_EQ(EseguiStampa(s, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Stampata);
        EXPECT_EQ(s.pagineNelDialogo, 3);
        EXPECT_EQ(s.Pagina(), 3) << "the document has three pages whatever is printed";
        EXPECT_EQ(s.Fogli(), int(c.pagineDeiFogli.size()));
        EXPECT_TRUE(s.finita);
        std::vector<Foglio> attesi, stampati;
        for (std::size_t f = 0; f < c.pagineDeiFogli.size(); ++f)
            for (int k = 0; k < 3; ++k) attesi.push_back({c.pagineDeiFogli[f], int(f) + 1});
        for (const auto& v : s.voci) {
            stampati.push_back({v.pagina, v.foglio});
            EXPECT_TRUE(v.testo.endsWith(QString::number(v.pagina))) << v.testo.toStdString();
            // The font and the place are the page's own, whether it went out at once or at the end.
            EXPECT_EQ(v.punti, v.pagina == 1 ? 10 : 9);
            EXPECT_EQ(v.grassetto, v.pagina == 1);
            EXPECT_GE(v.y, 4);
        }
        EXPECT_TRUE(stampati == attesi);
        for (std::size_t i = 0; i < std::min(stampati.size(), attesi.size()); ++i)
            EXPECT_EQ(stampati[i].pagina, attesi[i].pagina) << "text " << i;
        // Right alignment measured while the page was being written: "2" ends at column 38.
        for (const auto& v : s.voci)
            if (v.testo.size() == 1) { EXPECT_DOUBLE_EQ(v.x, 38 - v.punti / 10); }
        EXPECT_TRUE(messaggi.voci.empty());
    }
}

// A choice that holds no page of the document sends nothing, not a blank sheet,
// and is not told as printed: the user is told that the document has no such
// page, and how many it has.
TEST_F(PagineScelte, NessunaPaginaDelDocumentoNonStampaNulla)
{
    for (bool ultimaPerPrima : {false, true}) {
        SCOPED_TRACE(ultimaPerPrima);
        messaggi.Svuota();
        StampanteRegistrata s;
        s.sceltaDelDialogo = Scelta({{5, 5}}, ultimaPerPrima);
        EXPECT_EQ(EseguiStampa(s, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::NessunaPagina);
        EXPECT_FALSE(s.iniziata);
        EXPECT_FALSE(s.finita);
        EXPECT_EQ(s.Fogli(), 0);
        EXPECT_TRUE(s.voci.empty());
        UnAvviso(messaggi, "Nessuna pagina da stampare",
                 "Sul foglio scelto la stampa ha 3 pagine: le pagine scelte (da 5 a 5) non ci sono. Scegliere altre "
                 "pagine o un altro foglio. Non è stato stampato nulla.");
    }
}

// Last page first, the pages are held until the document is whole; a failure
// while they go out is a failure of the printout.
TEST_F(PagineScelte, GuastoMentreEsconoLePagineTrattenute)
{
    StampanteRegistrata s;
    s.sceltaDelDialogo = Scelta({}, true);
    s.fallisceAlTesto = 4;
    int pagineScritte = 0;
    EXPECT_EQ(EseguiStampa(s, nullptr, TestoStampanteNonPronta(),
                           [&](StampanteCaratteri& p) {
                               TrePagine(p);
                               pagineScritte = p.Pagina();
                           },
                           3),
              EsitoStampa::Fallita);
    EXPECT_EQ(pagineScritte, 3) << "the whole document was written before any sheet went out";
    std::vector<int> pagine;
    for (const auto& v : s.voci) pagine.push_back(v.pagina);
    EXPECT_EQ(pagine, (std::vector<int>{3, 3, 3, 2})) << "page 3 went out first, and page 2 stopped at its second text";
    EXPECT_FALSE(s.finita);
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, TitoloStampanteNonPronta());
}

// --- the desktop printer, writing PDF files ---

int PagineNelPdf(const QString& percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

// The QPrinter as the print dialog leaves it: range, order, copies, collation.
TEST_F(PagineScelte, LaStampanteDelDesktopSegueIlDialogo)
{
    struct Caso {
        const char* nome;
        std::function<void(QPrinter&)> dialogo;
        EsitoStampa esito;
        int pagineNelFile;  // -1: no file at all
        std::vector<int> fogli;
    } casi[] = {
        {"every page", [](QPrinter&) {}, EsitoStampa::Stampata, 3, {1, 2, 3}},
        {"pages 2 to 2",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 2);
         },
         EsitoStampa::Stampata, 1, {2}},
        {"pages 1 to 1",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(1, 1);
         },
         EsitoStampa::Stampata, 1, {1}},
        {"pages 2 to 3, last first",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 3);
             p.setPageOrder(QPrinter::LastPageFirst);
         },
         EsitoStampa::Stampata, 2, {3, 2}},
        {"a default range the dialog was not asked to print",
         [](QPrinter& p) { p.setFromTo(2, 2); }, EsitoStampa::Stampata, 3, {1, 2, 3}},
        {"two copies of page 2, made by the program for a file",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 2);
             p.setCopyCount(2);
         },
         EsitoStampa::Stampata, 2, {2, 2}},
        {"two copies not collated",
         [](QPrinter& p) {
             p.setCopyCount(2);
             p.setCollateCopies(false);
         },
         EsitoStampa::Stampata, 6, {1, 1, 2, 2, 3, 3}},
        {"pages 5 to 5 of three",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(5, 5);
         },
         EsitoStampa::NessunaPagina, -1, {}},
    };
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = cartella.filePath(QString("pagine%1.pdf").arg(++n));
        auto s = StampanteQt::PerPdf(percorso);
        ASSERT_FALSE(s->Dispositivo().supportsMultipleCopies()) << "a PDF file gets its copies from the program";
        c.dialogo(s->Dispositivo());
        double larga = 0;
        const auto esito = EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), [&](StampanteCaratteri& p) {
            TrePagine(p);
            larga = p.LarghezzaCelle("WWWWWWWWWW");
        }, 3);
        EXPECT_EQ(esito, c.esito);
        EXPECT_EQ(FogliDaStampare(s->Selezione(), 3), c.fogli);
        EXPECT_GT(larga, 5) << "texts are measured in the printer's type while pages are held";
        s.reset();
        if (c.pagineNelFile < 0) {
            EXPECT_FALSE(QFile::exists(percorso)) << "nothing was sent";
        } else {
            EXPECT_EQ(PagineNelPdf(percorso), c.pagineNelFile);
        }
        // Only a choice of pages the document does not have is told.
        EXPECT_EQ(messaggi.voci.size(), c.esito == EsitoStampa::NessunaPagina ? 1u : 0u);
        messaggi.Svuota();
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).filter("strova-stampa").size(), 0)
            << "no temporary file is left";
    }
}

// The dialog offers a range over the document's own pages, copies and their
// collation, the reverse order and a file; not a selection, the current page, a
// page list or odd and even pages.
TEST(DialogoDiStampa, OffreSoloCioCheLaStampaRispetta)
{
    for (int pagine : {1, 2}) {
        SCOPED_TRACE(pagine);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        QPrintDialog dialogo(&printer);
        StampanteQt::PreparaDialogo(dialogo, pagine);
        dialogo.show();
        EXPECT_TRUE(dialogo.testOption(QAbstractPrintDialog::PrintPageRange));
        EXPECT_TRUE(dialogo.testOption(QAbstractPrintDialog::PrintCollateCopies));
        EXPECT_TRUE(dialogo.testOption(QAbstractPrintDialog::PrintToFile));
        EXPECT_FALSE(dialogo.testOption(QAbstractPrintDialog::PrintSelection));
        EXPECT_FALSE(dialogo.testOption(QAbstractPrintDialog::PrintCurrentPage));
        EXPECT_EQ(dialogo.minPage(), 1);
        EXPECT_EQ(dialogo.maxPage(), pagine);
        // Each choice is found by its name: one the dialog no longer holds under
        // that name (another Qt release) fails here rather than passing as
        // hidden, since the dialog may then show it under another name.
        const struct {
            const char* nome;
            bool offerta;
        } scelte[] = {{"printSelection", false}, {"printCurrentPage", false}, {"pagesRadioButton", false},
                      {"pagesLineEdit", false},  {"pageSetCombo", false},     {"pageSetLabel", false},
                      {"printAll", true},        {"printRange", true},        {"from", true},
                      {"to", true},              {"copies", true},            {"collate", true},
                      {"reverse", true}};
        for (const auto& scelta : scelte) {
            SCOPED_TRACE(scelta.nome);
            const QWidget* w = dialogo.findChild<QWidget*>(scelta.nome);
            ASSERT_NE(w, nullptr) << "the print dialog holds no choice of this name";
            EXPECT_EQ(w->isHidden(), !scelta.offerta);
        }
        for (const char* nome : {"from", "to"}) {
            auto* casella = dialogo.findChild<QSpinBox*>(nome);
            ASSERT_NE(casella, nullptr);
            EXPECT_EQ(casella->minimum(), 1);
            EXPECT_EQ(casella->maximum(), pagine) << nome;
        }
        dialogo.hide();
    }
}

// The range "da … a …" is offered from the first page to the last, so that
// choosing it without typing prints the whole document.
TEST(DialogoDiStampa, LIntervalloPropostoVaDallaPrimaAllUltimaPagina)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (int pagine : {1, 2, 3}) {
        SCOPED_TRACE(pagine);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(cartella.filePath("intervallo.pdf"));
        QPrintDialog dialogo(&printer);
        StampanteQt::PreparaDialogo(dialogo, pagine);
        dialogo.show();
        auto* da = dialogo.findChild<QSpinBox*>("from");
        auto* a = dialogo.findChild<QSpinBox*>("to");
        auto* intervallo = dialogo.findChild<QRadioButton*>("printRange");
        ASSERT_TRUE(da && a && intervallo);
        EXPECT_EQ(da->value(), 1);
        EXPECT_EQ(a->value(), pagine);
        intervallo->click();
        dialogo.accept();
        ASSERT_EQ(dialogo.result(), QDialog::Accepted);
        EXPECT_EQ(printer.printRange(), QPrinter::PageRange);
        std::vector<int> tutte(static_cast<std::size_t>(pagine));
        std::iota(tutte.begin(), tutte.end(), 1);
        EXPECT_EQ(FogliDaStampare(StampanteQt::SelezioneDi(printer), pagine), tutte);
    }
}


// Shows the print dialog of a desktop printer and, once it is on screen, lets
// `azione` act on it (it must accept or reject it); true when it was accepted.
bool ConDialogo(StampanteQt& stampante, int pagine, const std::function<void(QPrintDialog&)>& azione)
{
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) {
                azione(*d);
                return;
            }
        ADD_FAILURE() << "no print dialog on screen";
    });
    return stampante.Dialogo(nullptr, pagine);
}

class ScelteDellaCorsa : public ::testing::Test {
protected:
    void SetUp() override { StampanteQt::DimenticaScelte(); }
    void TearDown() override { StampanteQt::DimenticaScelte(); }
    QTemporaryDir cartella;
};

// Where the dialog stands: the entry of its list of printers, and whether it
// writes a file (the list's last entry, its name box enabled).
struct PostoNelDialogo {
    QString voce;
    bool file = false;
};

PostoNelDialogo PostoDi(QPrintDialog& d)
{
    auto* stampanti = d.findChild<QComboBox*>("printers");
    auto* file = d.findChild<QLineEdit*>("filename");
    EXPECT_TRUE(stampanti && file) << "the print dialog holds no list or file box of these names";
    if (!stampanti || !file) return {};
    return {stampanti->currentText(), stampanti->currentIndex() == stampanti->count() - 1 && file->isEnabled()};
}

// Within a run the next printout offers the output file, the paper and the
// orientation of the last one whose dialog was accepted, not Qt's defaults; a
// cancelled dialog is forgotten. The dialog opens on that file, also where the
// system has print queues (a default one among them).
TEST_F(ScelteDellaCorsa, LaStampaSeguenteOffreLeScelteDellUltima)
{
    ASSERT_TRUE(cartella.isValid());
    const QString scelto = cartella.filePath("scelto.pdf");
    {
        StampanteQt prima;
        EXPECT_EQ(prima.Dispositivo().pageLayout().orientation(), QPageLayout::Portrait) << "Qt's default at first";
        prima.Dispositivo().setOutputFormat(QPrinter::PdfFormat);
        prima.Dispositivo().setOutputFileName(cartella.filePath("proposto.pdf"));
        prima.Dispositivo().setPageSize(QPageSize(QPageSize::A5));
        prima.Dispositivo().setPageOrientation(QPageLayout::Landscape);
        ASSERT_TRUE(ConDialogo(prima, 2, [&](QPrintDialog& d) {
            auto* file = d.findChild<QLineEdit*>("filename");
            ASSERT_NE(file, nullptr);
            file->setText(scelto);
            d.accept();
        }));
    }
    {
        // Chosen and then cancelled: not kept.
        StampanteQt annullata;
        annullata.Dispositivo().setOutputFileName(cartella.filePath("annullato.pdf"));
        annullata.Dispositivo().setPageSize(QPageSize(QPageSize::Letter));
        annullata.Dispositivo().setPageOrientation(QPageLayout::Portrait);
        ASSERT_FALSE(ConDialogo(annullata, 2, [](QPrintDialog& d) { d.reject(); }));
    }
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        StampanteQt seguente;
        const QPrinter& p = seguente.Dispositivo();
        EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(p.outputFileName().toStdString(), scelto.toStdString());
        EXPECT_EQ(p.pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
        // The dialog opens on them, and accepted as it stands keeps them.
        QString fileNelDialogo;
        PostoNelDialogo posto;
        EXPECT_TRUE(ConDialogo(seguente, 2, [&](QPrintDialog& d) {
            if (auto* file = d.findChild<QLineEdit*>("filename")) fileNelDialogo = file->text();
            posto = PostoDi(d);
            d.accept();
        }));
        EXPECT_EQ(fileNelDialogo.toStdString(), scelto.toStdString());
        EXPECT_TRUE(posto.file) << "the dialog opened on " << posto.voce.toStdString();
        EXPECT_EQ(seguente.Dispositivo().outputFormat(), QPrinter::PdfFormat) << "\"Stampa\" as it stands writes the file";
    }
    // A printer for a PDF file of its own (tests, previews) starts from Qt's defaults.
    auto pdf = StampanteQt::PerPdf(cartella.filePath("anteprima.pdf"));
    EXPECT_EQ(pdf->Dispositivo().pageLayout().orientation(), QPageLayout::Portrait);
}

// On a machine with print queues the dialog opens on the last choice accepted,
// a queue or a file, whichever came last: a queue, then a file, then the queue
// again. Run on the print scheduler of tools/coda_di_stampa.sh, on its queue,
// whatever queues the machine itself has.
TEST_F(ScelteDellaCorsa, UnaCodaEUnFileSiAlternano)
{
    const QString coda = qEnvironmentVariable("STROVA_CODA_DI_STAMPA");
    if (coda.isEmpty()) GTEST_SKIP() << "run by tools/coda_di_stampa.sh only";
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(coda));
    ASSERT_TRUE(cartella.isValid());
    const QString file = cartella.filePath("alternata.pdf");
    struct Passo {
        const char* nome;
        bool sulFile;  // the choice accepted: the file, or the queue
    } passi[] = {{"the queue", false}, {"the file", true}, {"the queue again", false}, {"the file again", true}};
    std::optional<bool> ultima;
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        StampanteQt stampante;
        PostoNelDialogo aperto;
        ASSERT_TRUE(ConDialogo(stampante, 2, [&](QPrintDialog& d) {
            aperto = PostoDi(d);
            auto* stampanti = d.findChild<QComboBox*>("printers");
            auto* casella = d.findChild<QLineEdit*>("filename");
            ASSERT_TRUE(stampanti && casella);
            if (p.sulFile) {
                stampanti->setCurrentIndex(stampanti->count() - 1);
                casella->setText(file);
            } else {
                stampanti->setCurrentIndex(stampanti->findText(coda));
            }
            d.accept();
        }));
        if (ultima) {
            EXPECT_EQ(aperto.file, *ultima) << "opened on " << aperto.voce.toStdString();
            if (!*ultima) { EXPECT_EQ(aperto.voce, coda); }
        }
        ultima = p.sulFile;
    }
}

// The print scheduler of tools/coda_di_stampa.sh is the one Qt asks: its queue
// is the default, so that the entries run there test a machine with a queue.
TEST(CodaDiStampa, LaCodaDellaProvaEQuellaPredefinita)
{
    const QString coda = qEnvironmentVariable("STROVA_CODA_DI_STAMPA");
    if (coda.isEmpty()) GTEST_SKIP() << "run by tools/coda_di_stampa.sh only";
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), coda);
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(coda));
}

}  // namespace
