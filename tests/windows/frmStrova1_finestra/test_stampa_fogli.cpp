// The planetarium table's printout on the sheets the print dialog offers: every
// line of the table on some page, exactly once, and every text inside the
// sheet's printable area; on portrait A4 and Letter, the pages as laid out.
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "ambiente_planetario.h"
#include "platform/stampante.h"
#include "services/versione.h"
#include "tests/platform/con_messaggi.h"
#include "tests/windows/fogli_di_prova.h"
#include "windows/frmStrova1/calcoli/stampa_griglia.h"

namespace {

class StampaSuFogli : public AmbientePlanetario {};

// What a recording printer recorded, copied out when the window lets it go.
struct Registro {
    std::vector<StampanteRegistrata::Voce> voci;
    int pagine = 0, fogli = 0, pagineNelDialogo = -1;
    AreaStampabile area;
};

// The window's printer for the next printout: a recording printer on a sheet,
// measuring in the desktop printer's type or in the double's simple model.
void Stampante(frmStrova1* w, Registro& registro, AreaStampabile area, Tipo tipo,
               std::function<void(StampanteRegistrata&)> prepara = {})
{
    w->fabbricaStampante = [=, &registro]() -> std::unique_ptr<StampanteCaratteri> {
        struct Copia : StampanteRegistrata {
            Registro* fuori = nullptr;
            ~Copia() override { *fuori = {voci, Pagina(), Fogli(), pagineNelDialogo, area}; }
        };
        auto s = std::make_unique<Copia>();
        s->fuori = &registro;
        s->area = area;
        if (tipo == Tipo::Desktop) s->MisuraComeIlDesktop();
        if (prepara) prepara(*s);
        return s;
    };
}

// Every text printed, in the order printed.
std::vector<std::string> Testi(const std::vector<StampanteRegistrata::Voce>& voci)
{
    std::vector<std::string> testi;
    for (const auto& v : voci) testi.push_back(v.testo.toStdString());
    return testi;
}

// Every text of the page model, in order.
std::vector<std::string> TestiDelModello(const ImpaginazioneStampa& p)
{
    std::vector<std::string> testi;
    for (const RigaStampa& r : p.Righe)
        for (const VoceStampa& v : r.Voci) testi.push_back(v.Testo);
    return testi;
}

// On every sheet, in the desktop's type and in the double's simple model: each
// text of the table printed once, in the table's order, every page written and
// sent, each page beginning at its top, each page but the last full (the page
// before Nunki ends where the layout ends it), and no text past the printable
// edge. In the simple model a character of 10 points is a whole cell wide, far
// wider than any real type: the place line needs 121 columns, and on A6
// portrait its type would be 3.4 points, too small to read, so that sheet
// prints nothing and says so.
TEST_F(StampaSuFogli, OgniRigaUnaVoltaEDentroIlFoglio)
{
    frmStrova1* w = Planetario();
    const std::vector<std::string> attesi =
        TestiDelModello(ImpaginaGriglia(w->Stato(), TitoloStampaPlanetario(kVersioneStrova)));
    for (const Foglio& f : kFogli)
        for (Tipo tipo : {Tipo::Desktop, Tipo::Modello}) {
            SCOPED_TRACE(std::string(f.nome) + (tipo == Tipo::Desktop ? ", desktop type" : ", simple model"));
            messaggi.Svuota();
            Registro r;
            Stampante(w, r, AreaDelFoglio(f.carta, f.orientamento), tipo);
            Controllo<QPushButton>(w, "Command5")->click();
            if (tipo == Tipo::Modello && std::string(f.nome) == "A6 portrait") {
                EXPECT_TRUE(r.voci.empty());
                EXPECT_EQ(r.fogli, 0);
                UnAvviso(messaggi, TitoloFoglioInadatto());
                continue;
            }
            EXPECT_TRUE(Testi(r.voci) == attesi) << "every text once, in order";
            EXPECT_EQ(r.fogli, r.pagine);
            EXPECT_EQ(r.pagineNelDialogo, r.pagine) << "the dialog offered the pages of its sheet";
            for (std::size_t i = 1; i < r.voci.size(); ++i)
                if (r.voci[i].pagina != r.voci[i - 1].pagina) {
                    EXPECT_EQ(r.voci[i].pagina, r.voci[i - 1].pagina + 1);
                    // (A page may hold a single line: on A6 landscape the one
                    // before Nunki's page.)
                    EXPECT_DOUBLE_EQ(r.voci[i].y, r.voci[0].y) << "a page begins at its top";
                }
            DentroIlFoglio(r.voci, r.area, tipo);
            PagineRiempite(r.voci, r.area, tipo, 0,
                           [](const QString& testo) { return testo == "Nunki (sigma Sagittarii)"; });
            EXPECT_TRUE(messaggi.voci.empty());
        }
}

// Where the layout fits, portrait A4 and Letter, the pages are the layout's own:
// the same texts in the same places and sizes as on a sheet without limits, two
// pages, the second beginning with Nunki at the top.
TEST_F(StampaSuFogli, SuA4ELetterVerticaliLePagineRestanoQuelle)
{
    frmStrova1* w = Planetario();
    Registro libero;
    Stampante(w, libero, AreaSenzaLimiti(), Tipo::Desktop);
    Controllo<QPushButton>(w, "Command5")->click();
    ASSERT_EQ(libero.pagine, 2);
    for (QPageSize::PageSizeId carta : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize(carta).name().toStdString());
        Registro r;
        Stampante(w, r, AreaDelFoglio(carta, Verticale), Tipo::Desktop);
        Controllo<QPushButton>(w, "Command5")->click();
        EXPECT_EQ(r.pagine, 2);
        ASSERT_EQ(r.voci.size(), libero.voci.size());
        for (std::size_t i = 0; i < r.voci.size(); ++i) {
            const auto &a = r.voci[i], &b = libero.voci[i];
            EXPECT_TRUE(a.pagina == b.pagina && a.x == b.x && a.y == b.y && a.testo == b.testo && a.punti == b.punti &&
                        a.grassetto == b.grassetto)
                << b.testo.toStdString();
        }
        const auto nunki = std::find_if(r.voci.begin(), r.voci.end(), [](const auto& v) { return v.pagina == 2; });
        ASSERT_NE(nunki, r.voci.end());
        EXPECT_EQ(nunki->testo, "Nunki (sigma Sagittarii)");
        EXPECT_DOUBLE_EQ(nunki->y, 4);
    }
}

// A4 landscape is shorter than the page: the stars that ran past its bottom,
// from Gienah on, begin a page of their own at the top, and Nunki still begins
// the page of the last 20 stars.
TEST_F(StampaSuFogli, SuA4OrizzontaleUnaPaginaNuovaDoveIlFoglioFinisce)
{
    frmStrova1* w = Planetario();
    Registro r;
    Stampante(w, r, AreaDelFoglio(QPageSize::A4, Orizzontale), Tipo::Desktop);
    Controllo<QPushButton>(w, "Command5")->click();
    EXPECT_EQ(r.pagine, 3);
    const auto pagina = [&](const char* nome) {
        for (const auto& v : r.voci)
            if (v.testo == QString::fromUtf8(nome)) return std::pair(v.pagina, v.y);
        return std::pair(0, -1.0);
    };
    EXPECT_EQ(pagina("Gienah (gamma Corvi)").first, 2);
    EXPECT_EQ(pagina("Mizar (zeta Ursae Majoris)").first, 2);
    EXPECT_EQ(pagina("Nunki (sigma Sagittarii)"), std::pair(3, 4.0));
    EXPECT_EQ(pagina("Sole").first, 1);
}

// A sheet narrower than the layout, A5 portrait: the whole page is drawn
// smaller, by one scale, its columns in their places: every value that ends at
// a column ends at that column scaled, the names start at column 4 scaled.
TEST_F(StampaSuFogli, SuUnFoglioStrettoLaPaginaRimpicciolisceIntera)
{
    frmStrova1* w = Planetario();
    Registro libero, stretto;
    Stampante(w, libero, AreaSenzaLimiti(), Tipo::Desktop);
    Controllo<QPushButton>(w, "Command5")->click();
    const AreaStampabile a5 = AreaDelFoglio(QPageSize::A5, Verticale);
    Stampante(w, stretto, a5, Tipo::Desktop);
    Controllo<QPushButton>(w, "Command5")->click();
    ASSERT_FALSE(stretto.voci.empty());
    // The title at column 4, line 4, 10 points, all scaled alike.
    const double scala = stretto.voci[0].x / 4;
    EXPECT_LT(scala, 1);
    EXPECT_GT(scala, 0.6);
    EXPECT_NEAR(stretto.voci[0].y, 4 * scala, 1e-9);
    EXPECT_NEAR(stretto.voci[0].punti, 10 * scala, 1e-9);
    StampanteRegistrata misura;
    misura.MisuraComeIlDesktop();
    const auto fine = [&](const StampanteRegistrata::Voce& v) {
        misura.Carattere(v.punti, v.grassetto);
        return v.x + misura.LarghezzaCelle(v.testo);
    };
    ASSERT_EQ(stretto.voci.size(), libero.voci.size());
    int colonne = 0;
    for (std::size_t i = 0; i < stretto.voci.size(); ++i) {
        const auto &s = stretto.voci[i], &l = libero.voci[i];
        if (l.x == 4) {
            EXPECT_NEAR(s.x, 4 * scala, 1e-9) << l.testo.toStdString();
        }
        for (double colonna : {38.0, 48.0, 61.0, 73.0, 85.0, 91.0})
            if (std::abs(fine(l) - colonna) < 1e-6) {
                ++colonne;
                EXPECT_NEAR(fine(s), colonna * scala, 1e-6) << l.testo.toStdString();
            }
    }
    EXPECT_GT(colonne, 76 * 5);
    // The widest line fills the printable width, no more.
    double destra = 0;
    for (const auto& v : stretto.voci) destra = std::max(destra, fine(v));
    EXPECT_NEAR(destra, a5.colonne, 0.01);
}

// The sheet chosen in the dialog is not the one it opened with: the dialog
// offered the pages of portrait A4, and on A4 landscape the document has one
// more. Every page, or the range from the first page to the last one offered,
// prints the whole document on the sheet chosen; a range short of the last
// page offered prints what it names.
TEST_F(StampaSuFogli, IlFoglioSceltoNelDialogoDecideLePagine)
{
    frmStrova1* w = Planetario();
    struct Caso {
        const char* nome;
        std::vector<SelezioneStampa::Intervallo> intervalli;
        std::vector<int> pagineDeiFogli;
    } casi[] = {
        {"every page", {}, {1, 2, 3}},
        {"pages 1 to 2, as proposed", {{1, 2}}, {1, 2, 3}},
        {"pages 2 to 2", {{2, 2}}, {2, 3}},
        {"pages 1 to 1", {{1, 1}}, {1}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Registro r;
        std::vector<int> pagineDeiFogli;
        Stampante(w, r, AreaDelFoglio(QPageSize::A4, Verticale), Tipo::Desktop, [&](StampanteRegistrata& s) {
            s.areaDopoIlDialogo = AreaDelFoglio(QPageSize::A4, Orizzontale);
            s.sceltaDelDialogo.intervalli = c.intervalli;
        });
        Controllo<QPushButton>(w, "Command5")->click();
        EXPECT_EQ(r.pagineNelDialogo, 2);
        EXPECT_EQ(r.pagine, 3);
        int foglio = 0;
        for (const auto& v : r.voci)
            if (v.foglio != foglio) {
                foglio = v.foglio;
                pagineDeiFogli.push_back(v.pagina);
            }
        EXPECT_EQ(pagineDeiFogli, c.pagineDeiFogli);
        DentroIlFoglio(r.voci, r.area, Tipo::Desktop);
    }
}

// The desktop printer takes its sheet from its QPrinter, as the dialog leaves
// it: a PDF file of A4 landscape holds the three pages of that sheet, and the
// dialog was offered them.
TEST_F(StampaSuFogli, LaStampanteDelDesktopStampaSulFoglioDelSuoDispositivo)
{
    frmStrova1* w = Planetario();
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    struct Caso {
        const char* nome;
        QPageLayout::Orientation orientamento;
        int pagine;
    } casi[] = {{"portrait", Verticale, 2}, {"landscape", Orizzontale, 3}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString pdf = cartella.filePath(QString("planetario_%1.pdf").arg(c.nome));
        w->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
            auto s = StampanteQt::PerPdf(pdf);
            s->Dispositivo().setPageSize(QPageSize(QPageSize::A4));
            s->Dispositivo().setPageOrientation(c.orientamento);
            return s;
        };
        Controllo<QPushButton>(w, "Command5")->click();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?!s)")), c.pagine);
        EXPECT_TRUE(messaggi.voci.empty());
    }
}

}  // namespace
