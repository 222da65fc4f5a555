// The route table's printout on the sheets the print dialog offers: every grid
// row on some page, exactly once, under the title and headings of its page,
// and every text inside the sheet's printable area; on portrait A4 and Letter,
// the pages as laid out.
#include <gtest/gtest.h>

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/windows/comune/ambiente.h"
#include "tests/windows/fogli_di_prova.h"
#include "windows/Interpolazioni/stampa_suddivisione.h"

using namespace interpolazioni;

namespace {

class StampaRottaSuFogli : public AmbienteFinestre {};

// Las Palmas (28°08' N, 15°25' W) to Bridgetown (13°06' N, 59°37' W) in legs of
// 20 miles: 131 legs, a table of two pages on portrait A4.
RisultatoRotta LasPalmasBridgetown()
{
    DatiRotta d;
    d.latPartenza = {28, 8, false};
    d.lonPartenza = {15, 25, true};
    d.latArrivo = {13, 6, false};
    d.lonArrivo = {59, 37, true};
    d.lunghezzaSegmento = 20;
    return CalcolaRottaOrtodromica(d, '.');
}

std::vector<std::string> TestiDi(const RigaStampata& riga)
{
    std::vector<std::string> testi;
    for (const auto& t : riga.testi) testi.push_back(t.testo);
    return testi;
}

}  // namespace

// On every sheet, in the desktop's type and in the double's simple model: each
// page begins with the title and the headings, and after them the grid rows
// follow one another from the departure to the single rhumb line, each once;
// every page is written and sent, each page but the last is full (the page
// before leg 66, grid row 68, ends where the layout ends it), and no text
// passes the printable edge.
TEST_F(StampaRottaSuFogli, OgniRigaUnaVoltaEDentroIlFoglio)
{
    const RisultatoRotta rotta = LasPalmasBridgetown();
    ASSERT_EQ(rotta.esito, EsitoRotta::Completa);
    ASSERT_EQ(rotta.numeroSegmenti, 131);
    const LayoutStampa modello = ImpaginaRotta(rotta, "20");
    std::vector<std::string> intestazione, righe;
    for (const auto& riga : {modello.pagine[0].righe[0], modello.pagine[0].righe[1]})
        for (const auto& t : TestiDi(riga)) intestazione.push_back(t);
    for (const auto& pagina : modello.pagine)
        for (const auto& riga : pagina.righe)
            if (riga.rigaGriglia >= 0)
                for (const auto& t : TestiDi(riga)) righe.push_back(t);
    ASSERT_EQ(righe.size(), std::size_t(6 * (rotta.numeroSegmenti + 3)));
    for (const Foglio& f : kFogli)
        for (Tipo tipo : {Tipo::Desktop, Tipo::Modello}) {
            SCOPED_TRACE(std::string(f.nome) + (tipo == Tipo::Desktop ? ", desktop type" : ", simple model"));
            StampanteRegistrata s;
            s.area = AreaDelFoglio(f.carta, f.orientamento);
            if (tipo == Tipo::Desktop) s.MisuraComeIlDesktop();
            ASSERT_EQ(StampaTabellaRotta(s, nullptr, rotta, "20"), EsitoStampa::Stampata);
            EXPECT_EQ(s.pagineNelDialogo, s.Pagina()) << "the dialog offered the pages of its sheet";
            EXPECT_EQ(s.Fogli(), s.Pagina());
            std::vector<std::string> stampate;
            for (int p = 1; p <= s.Pagina(); ++p) {
                SCOPED_TRACE(p);
                std::vector<std::string> testi;
                double yPrima = -1;
                for (const auto& v : s.voci)
                    if (v.pagina == p) {
                        if (yPrima < 0) yPrima = v.y;
                        testi.push_back(v.testo.toStdString());
                    }
                ASSERT_GT(testi.size(), intestazione.size()) << "a page of headings alone";
                EXPECT_TRUE(std::equal(intestazione.begin(), intestazione.end(), testi.begin()))
                    << "the page begins with the title and the headings";
                EXPECT_LT(yPrima, 3.01) << "at the top";
                stampate.insert(stampate.end(), testi.begin() + std::ptrdiff_t(intestazione.size()), testi.end());
            }
            EXPECT_TRUE(stampate == righe) << "every grid row once, in order";
            DentroIlFoglio(s.voci, s.area, tipo);
            PagineRiempite(s.voci, s.area, tipo, intestazione.size(), [](const QString& testo) { return testo == "66"; });
            EXPECT_TRUE(messaggi.voci.empty());
        }
}

// Where the layout fits, portrait A4 and Letter, the pages are the layout's own:
// the same texts in the same places and sizes as on a sheet without limits, a
// new page before grid row 68 only.
TEST_F(StampaRottaSuFogli, SuA4ELetterVerticaliLePagineRestanoQuelle)
{
    const RisultatoRotta rotta = LasPalmasBridgetown();
    StampanteRegistrata libero;
    libero.MisuraComeIlDesktop();
    ASSERT_EQ(StampaTabellaRotta(libero, nullptr, rotta, "20"), EsitoStampa::Stampata);
    ASSERT_EQ(libero.Pagina(), int(ImpaginaRotta(rotta, "20").pagine.size()));
    for (QPageSize::PageSizeId carta : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize(carta).name().toStdString());
        StampanteRegistrata s;
        s.area = AreaDelFoglio(carta, Verticale);
        s.MisuraComeIlDesktop();
        ASSERT_EQ(StampaTabellaRotta(s, nullptr, rotta, "20"), EsitoStampa::Stampata);
        EXPECT_EQ(s.Pagina(), libero.Pagina());
        ASSERT_EQ(s.voci.size(), libero.voci.size());
        for (std::size_t i = 0; i < s.voci.size(); ++i) {
            const auto &a = s.voci[i], &b = libero.voci[i];
            EXPECT_TRUE(a.pagina == b.pagina && a.x == b.x && a.y == b.y && a.testo == b.testo && a.punti == b.punti)
                << b.testo.toStdString();
        }
        int paginaDi65 = 0, paginaDi66 = 0;
        for (const auto& v : s.voci) {
            if (v.testo == "65") paginaDi65 = v.pagina;
            if (v.testo == "66") paginaDi66 = v.pagina;
        }
        EXPECT_EQ(paginaDi65, 1);
        EXPECT_EQ(paginaDi66, 2);
    }
}

// A4 landscape is shorter than the page: page 1 ends with the last line that
// fits the sheet, and the next grid row begins page 2 under the title and the
// headings; legs 50 to 65, which ran past the bottom, and the closing single
// rhumb line are printed.
TEST_F(StampaRottaSuFogli, SuA4OrizzontaleUnaPaginaNuovaDoveIlFoglioFinisce)
{
    const RisultatoRotta rotta = LasPalmasBridgetown();
    StampanteRegistrata s;
    s.area = AreaDelFoglio(QPageSize::A4, Orizzontale);
    s.MisuraComeIlDesktop();
    ASSERT_EQ(StampaTabellaRotta(s, nullptr, rotta, "20"), EsitoStampa::Stampata);
    const auto pagina = [&](const QString& testo) {
        for (const auto& v : s.voci)
            if (v.testo == testo) return v.pagina;
        return 0;
    };
    for (int tratto = 50; tratto <= 65; ++tratto) EXPECT_GT(pagina(QString::number(tratto)), 0) << tratto;
    EXPECT_EQ(pagina("unica:"), s.Pagina());
    EXPECT_EQ(s.Pagina(), 4);
    s.ImpostaScala(1);
    s.Carattere(9, false);
    const double riga = s.AltezzaRigaCelle();
    double ultima = 0;  // the top of page 1's last line
    for (const auto& v : s.voci)
        if (v.pagina == 1) ultima = std::max(ultima, v.y);
    EXPECT_LE(ultima + riga, s.area.righe);
    EXPECT_GT(ultima + 2 * riga, s.area.righe) << "the next line would pass the bottom";
    const QString titolo = QString::fromStdString(TitoloStampaRotta());
    EXPECT_EQ(std::count_if(s.voci.begin(), s.voci.end(), [&](const auto& v) { return v.testo == titolo; }),
              s.Pagina());
}

// A sheet narrower than the layout, A5 portrait: every text is drawn smaller by
// one scale, the columns in their places: each value ends at its column scaled.
TEST_F(StampaRottaSuFogli, SuUnFoglioStrettoLaPaginaRimpicciolisceIntera)
{
    const RisultatoRotta rotta = LasPalmasBridgetown();
    StampanteRegistrata s;
    s.area = AreaDelFoglio(QPageSize::A5, Verticale);
    s.MisuraComeIlDesktop();
    ASSERT_EQ(StampaTabellaRotta(s, nullptr, rotta, "20"), EsitoStampa::Stampata);
    ASSERT_FALSE(s.voci.empty());
    const double scala = s.voci[0].punti / 9;
    EXPECT_LT(scala, 1);
    EXPECT_GT(scala, 0.7);
    StampanteRegistrata misura;
    misura.MisuraComeIlDesktop();
    std::map<long, int> fini;  // the right ends of the texts, in hundredths of a cell
    for (const auto& v : s.voci) {
        EXPECT_DOUBLE_EQ(v.punti, 9 * scala) << v.testo.toStdString();
        misura.Carattere(v.punti, v.grassetto);
        ++fini[std::lround((v.x + misura.LarghezzaCelle(v.testo)) / scala * 100)];
    }
    // Every text but the title ends at a column of the layout, scaled.
    int allaColonna = 0;
    for (long colonna : {10, 20, 30, 40, 50, 60, 85, 88}) allaColonna += fini[colonna * 100];
    EXPECT_EQ(allaColonna, int(s.voci.size()) - s.Pagina());
    EXPECT_NEAR(88 * scala, s.area.colonne, 0.01) << "the widest line fills the printable width";
}

// The desktop printer takes its sheet from its QPrinter, as the dialog leaves
// it: a PDF file of A4 landscape holds the four pages of that sheet.
TEST_F(StampaRottaSuFogli, LaStampanteDelDesktopStampaSulFoglioDelSuoDispositivo)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    struct Caso {
        const char* nome;
        QPageLayout::Orientation orientamento;
        int pagine;
    } casi[] = {{"portrait", Verticale, 2}, {"landscape", Orizzontale, 4}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = cartella.filePath(QString("rotta_%1.pdf").arg(c.nome));
        auto s = StampanteQt::PerPdf(pdf);
        s->Dispositivo().setPageSize(QPageSize(QPageSize::A4));
        s->Dispositivo().setPageOrientation(c.orientamento);
        ASSERT_EQ(StampaTabellaRotta(*s, nullptr, LasPalmasBridgetown(), "20"), EsitoStampa::Stampata);
        s.reset();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")), c.pagine);
    }
}
