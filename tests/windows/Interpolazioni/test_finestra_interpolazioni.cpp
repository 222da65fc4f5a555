// The route window on the offscreen platform: set-up, copy-down of readings,
// clearing rules, the route grid, the calculators under C and Italian settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include "tests/windows/comune/ambiente.h"
#include "tests/windows/comune/qt_gtest.h"
#include "windows/Interpolazioni/interpolazioni.h"
#include "windows/Interpolazioni/pannello_interpolazioni.h"
#include "windows/comune/filtri.h"
#include "windows/comune/griglia_flex.h"
#include "windows/comune/progetto.h"
#include "windows/comune/pulsante_a_capo.h"

using namespace interpolazioni;

namespace {

class Finestra : public AmbienteFinestre {
public:
    void Crea(double fattore = 1)
    {
        gestore->disposizione.FattoreScala = fattore;
        gestore->Mostra(IdFinestra::Interpolazioni);
        finestra = static_cast<Interpolazioni*>(gestore->Esistente(IdFinestra::Interpolazioni));
        p = &finestra->Pannello();
        p->ImpostaStampa([this](const RisultatoRotta& r, const QString& seg) {
            ++stampe;
            righeStampate = r.tabella.Righe();
            segmentoStampato = seg;
        });
        QApplication::setActiveWindow(finestra);
        Elabora();
    }

    QLineEdit* T(const QString& n) { return p->Casella(n); }
    QComboBox* K(const QString& n) { return p->Combo(n); }
    void Scrivi(const QString& n, const QString& testo) { T(n)->setText(testo); }
    void Clic(const char* n) { QTest::mouseClick(qobject_cast<QPushButton*>(p->Controllo(n)), Qt::LeftButton); }
    // Focus into a control, then away with Tab, and let the queued focus action run.
    void Lascia(QWidget* w)
    {
        w->setFocus(Qt::OtherFocusReason);
        Elabora();
        QTest::keyClick(w, Qt::Key_Tab);
        Elabora();
    }
    void Pacifico(const QString& segmento = "600")
    {
        Scrivi("Text73", "40");
        Scrivi("Text75", "140");
        Scrivi("Text77", "40");
        Scrivi("Text79", "120");
        K("Combo13")->setEditText("Ovest");
        Scrivi("Text85", segmento);
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        AmbienteFinestre::TearDown();
    }

    Interpolazioni* finestra = nullptr;
    PannelloInterpolazioni* p = nullptr;
    int stampe = 0, righeStampate = 0;
    QString segmentoStampato;
};

}  // namespace

TEST_F(Finestra, ImpostazioneAFattore1E128)
{
    struct Caso { double fattore; QRect text1; double punti; std::array<int, 6> colonne; } casi[] = {
        {1, QRect(112, 8, 25, 19), 8.25, {29, 36, 43, 43, 55, 59}},
        // 2150.4, 153.6 twips; 480 x 364.8 twips: 143.36, 10.24 px; 32 x 24.32 px.
        {1.28, QRect(143, 10, 32, 24), 10.56, {37, 46, 55, 55, 71, 75}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.fattore);
        // The title-bar close destroys the window; the next show builds it anew
        // from its design values, scaled once.
        if (finestra) {
            finestra->close();
            Elabora();
            ASSERT_EQ(gestore->Esistente(IdFinestra::Interpolazioni), nullptr);
        }
        Crea(c.fattore);
        EXPECT_EQ(RettangoloProgetto(T("Text1")), QRectF(1680, 120, 375, 285));
        EXPECT_EQ(T("Text1")->geometry(), c.text1);
        EXPECT_DOUBLE_EQ(T("Text1")->font().pointSizeF(), c.punti);
        EXPECT_DOUBLE_EQ(p->Griglia()->font().pointSizeF(), c.punti);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(p->Griglia()->LarghezzaColonna(i), c.colonne[i]) << "column " << i;
        // Combo boxes keep the height their scaled font gives them.
        EXPECT_EQ(K("Combo1")->height(), K("Combo1")->sizeHint().height());
    }
}

// Every button's caption stays inside the button: "Coordinate / distanza", wider
// than its button in the substitute face, goes onto the second line its design
// height leaves room for; the caption itself is the design text.
TEST_F(Finestra, DidascalieDeiPulsantiNelPulsante)
{
    for (double fattore : {1.0, 1.28}) {
        SCOPED_TRACE(fattore);
        if (finestra) {
            finestra->close();
            Elabora();
        }
        Crea(fattore);
        int pulsanti = 0;
        for (const ControlloProgetto& c : ControlliInterpolazioni()) {
            if (c.tipo != TipoControllo::Pulsante) continue;
            auto* b = qobject_cast<PulsanteACapo*>(p->Controllo(QString::fromStdString(c.nome)));
            if (!b) continue;  // the navigation buttons belong to the window
            ++pulsanti;
            EXPECT_EQ(b->text().toStdString(), c.testo) << c.nome;
            const QRect r = b->RettangoloDidascalia();
            const QSize ingombro = b->IngombroDidascalia();
            EXPECT_LE(ingombro.width(), r.width()) << c.nome;
            EXPECT_LE(ingombro.height(), r.height()) << c.nome;
        }
        EXPECT_EQ(pulsanti, 8);
        auto* mista = qobject_cast<PulsanteACapo*>(p->Controllo("Command12"));
        EXPECT_TRUE(mista->ACapo());
        EXPECT_EQ(RettangoloProgetto(mista), QRectF(120, 2760, 1215, 495));  // nothing moved
    }
}

TEST_F(Finestra, StatoAllaPrimaApertura)
{
    Crea();
    const char* righe[6][5] = {{"Text1", "Text2", "Text3", "Text4", "Text5"},
                               {"Text7", "Text8", "Text9", "Text10", "Text11"},
                               {"Text13", "Text14", "Text15", "Text16", "Text17"},
                               {"Text19", "Text20", "Text21", "Text22", "Text23"},
                               {"Text25", "Text26", "Text27", "Text28", "Text29"},
                               {"Text31", "Text32", "Text33", "Text34", "Text35"}};
    for (int r = 0; r < 6; ++r)
        for (const char* n : righe[r]) {
            EXPECT_EQ(T(n)->text(), "0") << n;
            EXPECT_EQ(T(n)->isEnabled(), r < 2) << n;
        }
    for (const char* n : {"Text37", "Text38", "Text39", "Text40", "Text41", "Text55", "Text81", "Text84", "Text30"})
        EXPECT_TRUE(T(n)->text().isEmpty()) << n;
    EXPECT_EQ(K("Combo1")->currentText(), "2");
    EXPECT_EQ(T("Text18")->text(), "0");
    EXPECT_EQ(K("Combo14")->currentText(), "inf.");
    for (int i = 2; i <= 13; ++i) {
        const QString t = K(QString("Combo%1").arg(i))->currentText();
        EXPECT_TRUE(t == "Nord" || t == "Est") << i;
    }
    EXPECT_TRUE(qobject_cast<QRadioButton*>(p->Controllo("Option1"))->isChecked());
    EXPECT_EQ(T("Text85")->text(), "60");
    EXPECT_TRUE(p->Griglia()->isHidden());
    for (const char* n : {"Text88", "Text89", "Text90", "Command12"}) EXPECT_FALSE(p->Controllo(n)->isEnabled()) << n;
    EXPECT_TRUE(T("Text37")->isReadOnly());
}

TEST_F(Finestra, RicopiaturaDelleLetture)
{
    Crea();
    Scrivi("Text37", "10");
    Scrivi("Text40", "35");
    Scrivi("Text2", "25");
    Lascia(T("Text2"));
    // Disabled rows included.
    for (const char* n : {"Text8", "Text14", "Text20", "Text26", "Text32"}) EXPECT_EQ(T(n)->text(), "25") << n;
    EXPECT_TRUE(T("Text37")->text().isEmpty());  // a new time empties the mean time only
    EXPECT_EQ(T("Text40")->text(), "35");

    K("Combo1")->setEditText("6");  // rows 5 and 6 in use
    Scrivi("Text29", "12.5");
    Scrivi("Text37", "10");
    Lascia(T("Text29"));
    EXPECT_EQ(T("Text35")->text(), "12.5");
    EXPECT_EQ(T("Text23")->text(), "0");       // rows above untouched
    EXPECT_TRUE(T("Text40")->text().isEmpty());  // a new altitude empties the mean altitude
    EXPECT_EQ(T("Text37")->text(), "10");

    Scrivi("Text35", "7");
    Lascia(T("Text35"));  // row 6 copies nothing
    EXPECT_EQ(T("Text29")->text(), "12.5");
}

TEST_F(Finestra, NumeroDiLettureEMedia)
{
    Crea();
    K("Combo1")->setEditText("4");
    EXPECT_TRUE(T("Text19")->isEnabled());
    EXPECT_FALSE(T("Text25")->isEnabled());
    Scrivi("Text1", "10"); Scrivi("Text2", "15"); Scrivi("Text3", "10"); Scrivi("Text4", "35"); Scrivi("Text5", "12");
    for (const char* n : {"Text7", "Text13", "Text19"}) Scrivi(n, "10");
    for (const char* n : {"Text8", "Text14", "Text20"}) Scrivi(n, "16");
    for (const char* n : {"Text9", "Text15", "Text21"}) Scrivi(n, "30");
    for (const char* n : {"Text10", "Text16", "Text22"}) Scrivi(n, "35");
    for (const char* n : {"Text11", "Text17", "Text23"}) Scrivi(n, "20.4");
    K("Combo1")->setEditText("2");
    EXPECT_FALSE(T("Text13")->isEnabled());
    Clic("Command1");
    EXPECT_EQ(T("Text37")->text() + ":" + T("Text38")->text() + ":" + T("Text39")->text(), "10:15:50");
    EXPECT_EQ(T("Text41")->text(), "16.2");
    K("Combo1")->setEditText("3");  // leaves the mean on screen
    EXPECT_EQ(T("Text37")->text(), "10");
    K("Combo1")->setEditText("2");  // empties it
    EXPECT_TRUE(T("Text37")->text().isEmpty());
    EXPECT_TRUE(T("Text41")->text().isEmpty());
    K("Combo1")->setEditText("7");  // no change of rows, and a click empties the mean
    EXPECT_FALSE(T("Text13")->isEnabled());
    Scrivi("Text37", "x");
    Clic("Command1");
    EXPECT_TRUE(T("Text37")->text().isEmpty());
}

// The last reading typed, then a click straight on "Calcola &media": the box
// left by the click copies its text down before the mean is computed, so the
// copy does not empty the mean that the click has just shown (a press and a
// release that reach the window together, as a touchpad tap sends them).
TEST_F(Finestra, LaRicopiaturaPrecedeIlCalcoloDelClic)
{
    Crea();
    struct Caso { const char* casella; const char* testo; } casi[] = {
        {"Text1", "10"}, {"Text2", "15"}, {"Text3", "10"}, {"Text4", "35"}, {"Text5", "12"},
        {"Text7", "10"}, {"Text8", "16"}, {"Text9", "30"}, {"Text10", "35"}, {"Text11", "20.4"},
    };
    for (const auto& c : casi) Scrivi(c.casella, c.testo);
    T("Text11")->setFocus(Qt::TabFocusReason);
    Elabora();
    Clic("Command1");  // press and release with no event loop between them
    EXPECT_EQ(T("Text35")->text(), "20.4");
    EXPECT_EQ(T("Text37")->text() + ":" + T("Text38")->text() + ":" + T("Text39")->text(), "10:15:50");
    EXPECT_EQ(T("Text40")->text() + " " + T("Text41")->text(), "35 16.2");
    Elabora();
    EXPECT_EQ(T("Text41")->text(), "16.2");
}

TEST_F(Finestra, RegoleDiAzzeramento)
{
    struct Caso {
        const char* nome;
        std::function<void(Finestra&)> azione;
        std::vector<const char*> svuotate, restano;
        bool grigliaNascosta;
    } casi[] = {
        {"typing into the leg length", [](Finestra& f) { f.Scrivi("Text85", "61"); }, {},
         {"Text81", "Text82", "Text86", "Text87", "Text90"}, true},
        {"a route input", [](Finestra& f) { f.Scrivi("Text74", "1"); },
         {"Text81", "Text82", "Text86", "Text87", "Text88", "Text89", "Text90"}, {}, true},
        {"the limiting parallel", [](Finestra& f) { f.Scrivi("Text89", "1"); }, {"Text90"},
         {"Text81", "Text87"}, false},
        {"choosing the sphere", [](Finestra& f) {
             QTest::mouseClick(qobject_cast<QRadioButton*>(f.p->Controllo("Option2")), Qt::LeftButton,
                               {}, QPoint(5, 5));
         },
         {"Text90"}, {"Text81", "Text82", "Text86", "Text87"}, true},
        {"focus through a route hemisphere box", [](Finestra& f) { f.Lascia(f.K("Combo10")); },
         {"Text81", "Text87", "Text88", "Text89", "Text90"}, {}, true},
        {"focus through a current hemisphere box", [](Finestra& f) { f.Lascia(f.K("Combo2")); }, {},
         {"Text81", "Text87", "Text88", "Text90"}, false},
    };
    for (auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Crea();
        Pacifico();
        Clic("Command6");
        ASSERT_FALSE(p->Griglia()->isHidden());
        Scrivi("Text88", "50");
        Scrivi("Text89", "0");
        Clic("Command12");
        ASSERT_FALSE(p->NavigazioneMista()->toPlainText().isEmpty());
        c.azione(*this);
        auto testo = [this](const char* n) {
            return n == std::string("Text90") ? p->NavigazioneMista()->toPlainText() : T(n)->text();
        };
        for (const char* n : c.svuotate) EXPECT_TRUE(testo(n).isEmpty()) << n;
        for (const char* n : c.restano) EXPECT_FALSE(testo(n).isEmpty()) << n;
        EXPECT_EQ(p->Griglia()->isHidden(), c.grigliaNascosta);
        // Nothing of this changes whether the mixed-navigation controls are enabled.
        EXPECT_TRUE(p->Controllo("Command12")->isEnabled());
    }
}

TEST_F(Finestra, AltriAzzeramenti)
{
    Crea();
    Scrivi("Text83", "100");
    Clic("Command7");
    EXPECT_EQ(T("Text84")->text(), "697");
    Scrivi("Text83", "1000");
    EXPECT_TRUE(T("Text84")->text().isEmpty());

    Scrivi("Text6", "30"); Scrivi("Text42", "15"); Scrivi("Text18", "16"); Scrivi("Text24", "-2");
    Clic("Command10");
    EXPECT_EQ(T("Text30")->text(), QString::fromUtf8("29°57.0'"));
    EXPECT_EQ(T("Text36")->text(), QString::fromUtf8("59°56.0'"));
    Lascia(K("Combo14"));
    EXPECT_TRUE(T("Text30")->text().isEmpty());
    EXPECT_TRUE(T("Text36")->text().isEmpty());
}

TEST_F(Finestra, RottaNellaGriglia)
{
    Crea();
    Pacifico();
    Clic("Command6");
    EXPECT_EQ(T("Text82")->text(), "4311.8");
    EXPECT_EQ(T("Text81")->text(), QString::fromUtf8("052.5°"));
    EXPECT_EQ(T("Text86")->text(), QString::fromUtf8("127.5°"));
    EXPECT_EQ(T("Text87")->text(), QString::fromUtf8("52°32.8' N 170°0.0' W"));
    GrigliaFlex* g = p->Griglia();
    EXPECT_FALSE(g->isHidden());
    ASSERT_EQ(g->Righe(), 12);
    EXPECT_EQ(g->Testo(0, 1), "Rotta");
    EXPECT_EQ(g->Testo(10, 0), "8");
    EXPECT_EQ(g->Testo(11, 3), QString::fromUtf8("090.0°"));
    // Rows the table grew by are aligned as the first ones: headings centred,
    // plain numbers to the right, other texts to the left.
    EXPECT_EQ(g->Allineamento(0, 1), Qt::AlignVCenter | Qt::AlignHCenter);
    EXPECT_EQ(g->Allineamento(10, 0), Qt::AlignVCenter | Qt::AlignRight);
    EXPECT_EQ(g->Allineamento(11, 3), Qt::AlignVCenter | Qt::AlignLeft);
    // The headings are the fixed row: they stay in view at the end of the table.
    g->scrollToBottom();
    EXPECT_FALSE(g->horizontalHeader()->isHidden());
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Rotta");
    EXPECT_FALSE(g->RettangoloCella(11, 5).isEmpty());

    // A shorter route after a longer one: the table has exactly its own rows.
    Scrivi("Text85", "2000");
    Clic("Command6");
    ASSERT_EQ(g->Righe(), 7);
    EXPECT_EQ(g->Testo(6, 1), "Rotta");
    EXPECT_EQ(g->Testo(5, 3), "0.0");
    for (const char* n : {"Text88", "Text89", "Text90", "Command12"}) EXPECT_TRUE(p->Controllo(n)->isEnabled()) << n;
    EXPECT_TRUE(messaggi.voci.empty());

    // Vertex outside the route: the mixed-navigation controls are disabled again.
    Scrivi("Text73", "10"); Scrivi("Text75", "0"); Scrivi("Text77", "50"); Scrivi("Text79", "10");
    K("Combo13")->setEditText("Est");
    Clic("Command6");
    EXPECT_EQ(T("Text87")->text(), TESTO_VERTICE_ESTERNO);
    for (const char* n : {"Text88", "Text89", "Text90", "Command12"}) EXPECT_FALSE(p->Controllo(n)->isEnabled()) << n;
}

TEST_F(Finestra, SegmentoCortoEPolo)
{
    Crea();
    Pacifico("1.5");
    Clic("Command6");
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, "Lunghezza del segmento errata");
    EXPECT_TRUE(T("Text85")->text().isEmpty());
    EXPECT_TRUE(p->Griglia()->isHidden());
    EXPECT_EQ(T("Text82")->text(), "4311.8");

    messaggi.Svuota();
    Scrivi("Text73", "80"); Scrivi("Text75", "0"); Scrivi("Text77", "80"); Scrivi("Text79", "180");
    K("Combo13")->setEditText("Est");
    Scrivi("Text85", "60");
    Clic("Command6");
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Informazione);
    EXPECT_TRUE(T("Text85")->text().isEmpty());
}

// The grid shows only a table computed from the boxes as they now stand. After
// the Pacific route, each path that does not rebuild the table leaves the grid
// hidden: the leg length already empty (no change to hide it), the antipodes,
// the pole warning, the arrival typed as the departure; through "Calcolo Rotta",
// "Coordinate / distanza" and "Stampa" alike.
TEST_F(Finestra, LaGrigliaMostraSoloLaRottaDelleCaselle)
{
    struct Caso {
        const char* nome;
        const char *lat1, *lon1, *lat2, *lon2;  // Text73, Text75, Text77, Text79
        const char *emisferoLat2, *emisferoLon2;  // Combo12, Combo13
        const char* segmento;  // Text85, nullptr: as it is ("600")
        const char* pulsante;
        const char* titolo;    // of the first message (mixed navigation may add its own)
        const char* distanza;  // Text82 afterwards, nullptr: not looked at
    } casi[] = {
        {"leg length already empty", "40", "140", "40", "100", "Nord", "Ovest", "", "Command6",
         "Lunghezza del segmento errata", "4987.3"},
        {"leg length already empty, mixed navigation", "40", "140", "40", "100", "Nord", "Ovest", "", "Command12",
         "Lunghezza del segmento errata", "4987.3"},
        {"leg length already empty, printout", "40", "140", "40", "100", "Nord", "Ovest", "", "Command11",
         "Lunghezza del segmento errata", "4987.3"},
        {"antipodes", "30", "10", "30", "170", "Sud", "Ovest", nullptr, "Command6", "Partenza ed arrivo agli antipodi",
         ""},
        {"pole warning", "80", "0", "80", "180", "Nord", "Est", "60", "Command6",
         "Suggerimento: accorciare il segmento di rotta", nullptr},
        {"arrival = departure", "40", "140", "40", "140", "Nord", "Est", nullptr, "Command6",
         "Inserire i dati corretti", ""},
        {"arrival = departure, mixed navigation", "40", "140", "40", "140", "Nord", "Est", nullptr, "Command12",
         "Inserire i dati corretti", ""},
        {"arrival = departure, printout", "40", "140", "40", "140", "Nord", "Est", nullptr, "Command11",
         "Inserire i dati corretti", ""},
        {"every box empty", "", "", "", "", "Nord", "Est", nullptr, "Command6", "Inserire i dati corretti", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        Crea();
        Pacifico();
        Clic("Command6");
        ASSERT_FALSE(p->Griglia()->isHidden());
        if (c.segmento) Scrivi("Text85", c.segmento);
        Scrivi("Text73", c.lat1);
        Scrivi("Text75", c.lon1);
        Scrivi("Text77", c.lat2);
        Scrivi("Text79", c.lon2);
        K("Combo12")->setEditText(c.emisferoLat2);
        K("Combo13")->setEditText(c.emisferoLon2);
        messaggi.Svuota();
        stampe = 0;
        Clic(c.pulsante);
        EXPECT_TRUE(p->Griglia()->isHidden());
        ASSERT_FALSE(messaggi.voci.empty());
        EXPECT_EQ(messaggi.voci[0].titolo, c.titolo);
        if (c.distanza) {
            EXPECT_EQ(T("Text82")->text(), QString(c.distanza).replace('.', QLocale().decimalPoint()));
        }
        EXPECT_EQ(stampe, 0);
        EXPECT_TRUE(p->NavigazioneMista()->toPlainText().isEmpty());
        // A route computed from the boxes shows its table again.
        K("Combo12")->setEditText("Nord");
        Pacifico();
        Clic("Command6");
        EXPECT_FALSE(p->Griglia()->isHidden());
        EXPECT_EQ(p->Griglia()->Righe(), 12);
        finestra->close();
        Elabora();
    }
}

TEST_F(Finestra, StampaSoloDiUnaTabellaCompleta)
{
    Crea();
    Pacifico();
    Clic("Command11");
    EXPECT_EQ(stampe, 1);
    EXPECT_EQ(righeStampate, 12);
    EXPECT_EQ(segmentoStampato, "600");
    // Antipodes: the message, and nothing printed.
    Scrivi("Text73", "30"); Scrivi("Text75", "10"); Scrivi("Text77", "30"); Scrivi("Text79", "170");
    K("Combo12")->setEditText("Sud");
    Clic("Command11");
    EXPECT_EQ(stampe, 1);
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, "Partenza ed arrivo agli antipodi");
}

// The time run is read from both boxes, hours (Text53) and minutes (Text54):
// 1 h 30 min and 0 h 90 min are the run of an hour and a half.
TEST_F(Finestra, CorrenteConOreEMinuti)
{
    Crea();
    Scrivi("Text43", "40"); Scrivi("Text44", "0"); Scrivi("Text45", "10"); Scrivi("Text46", "0");
    Scrivi("Text47", "39"); Scrivi("Text48", "50"); Scrivi("Text49", "10"); Scrivi("Text50", "30");
    Scrivi("Text51", "90"); Scrivi("Text52", "10");
    struct Caso { const char *ore, *minuti, *intensita, *direzione; } casi[] = {
        {"1", "30", "8.5", "141"},
        {"0", "90", "8.5", "141"},
        {"2", "45", "4.0", "205"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << c.ore << " h " << c.minuti << " min");
        Scrivi("Text53", c.ore);
        Scrivi("Text54", c.minuti);
        Clic("Command2");
        EXPECT_EQ(T("Text55")->text(), c.intensita);
        EXPECT_EQ(T("Text56")->text(), QString::fromUtf8(c.direzione) + QString::fromUtf8("°"));
        EXPECT_EQ(T("Text57")->text(), "25.1");
        EXPECT_EQ(T("Text63")->text(), c.intensita) << "copied into the heading calculator";
    }
}

TEST_F(Finestra, CorrenteEPruaConImpostazioniItaliane)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    Crea();
    Scrivi("Text43", "40"); Scrivi("Text44", "0"); Scrivi("Text45", "10"); Scrivi("Text46", "0");
    Scrivi("Text47", "39"); Scrivi("Text48", "50"); Scrivi("Text49", "10"); Scrivi("Text50", "30");
    Scrivi("Text51", "90"); Scrivi("Text52", "10"); Scrivi("Text53", "2"); Scrivi("Text54", "0");
    Clic("Command2");
    EXPECT_EQ(T("Text55")->text(), "5,2");
    EXPECT_EQ(T("Text56")->text(), QString::fromUtf8("163°"));
    EXPECT_EQ(T("Text57")->text(), "25,1");
    // Copied into the heading calculator: the drift keeps its decimals.
    EXPECT_EQ(T("Text63")->text(), "5.2");
    EXPECT_EQ(T("Text64")->text(), QString::fromUtf8("163°"));
    EXPECT_EQ(T("Text62")->text(), "10");
    EXPECT_EQ(T("Text72")->text(), "39");
    EXPECT_EQ(T("Text71")->text(), "50");
    EXPECT_EQ(K("Combo9")->currentText(), "Nord");
    EXPECT_EQ(T("Text70")->text(), "10");
    EXPECT_EQ(T("Text69")->text(), "30");
    EXPECT_EQ(K("Combo8")->currentText(), "Est");

    Scrivi("Text72", "40"); Scrivi("Text71", "0"); Scrivi("Text70", "10"); Scrivi("Text69", "0");
    Scrivi("Text68", "41"); Scrivi("Text67", "0"); Scrivi("Text66", "12"); Scrivi("Text65", "0");
    Scrivi("Text64", "180"); Scrivi("Text63", "2"); Scrivi("Text62", "10");
    Clic("Command3");
    EXPECT_EQ(T("Text61")->text(), "109,2");
    EXPECT_EQ(T("Text58")->text(), QString::fromUtf8("056°"));
    EXPECT_EQ(T("Text60")->text(), QString::fromUtf8("046°"));
    EXPECT_EQ(T("Text59")->text(), "12hh. 29mm.");
    Scrivi("Text62", "11");  // any change of the heading inputs empties its results
    EXPECT_TRUE(T("Text60")->text().isEmpty());
}


// A look at the window with a computed route: run under Xvfb with
//   xvfb-run -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb
//     interpolazioni_finestra_tests --gtest_also_run_disabled_tests --gtest_filter='*Schermata*'
// and the screen is saved by ImageMagick's import to $STROVA_SCHERMATA.
TEST_F(Finestra, DISABLED_Schermata)
{
    gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{1024, 768, std::nullopt}).disposizione;
    Crea(gestore->disposizione.FattoreScala);
    Pacifico();
    Clic("Command6");
    Scrivi("Text88", "50");
    Clic("Command12");
    finestra->move(0, 0);
    finestra->raise();
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(50);
        Elabora();
    }
    const QString file = qEnvironmentVariable("STROVA_SCHERMATA", "/tmp/strova_rotta.png");
    QProcess::execute("import", {"-window", "root", file});
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(Finestra, FiltriDeiTasti)
{
    Crea();
    // Every input box carries the family of the inventory; result boxes none.
    for (const ControlloProgetto& c : ControlliInterpolazioni()) {
        if (c.tipo != TipoControllo::Casella || c.multilinea) continue;
        FamigliaFiltro f;
        const bool installato = FamigliaInstallata(T(QString::fromStdString(c.nome)), &f);
        EXPECT_EQ(installato, !c.solaLettura) << c.nome;
        if (!installato) continue;
        EXPECT_EQ(f, c.filtro) << c.nome;
    }
    K("Combo1")->setEditText("6");
    struct Caso {
        const char* casella;
        const char* tasti;
        const char* testo;
        std::size_t messaggi;
    } casi[] = {
        {"Text85", "6,0", "60", 1},      // a comma in a decimal box: one message, dropped
        {"Text1", "1,2", "12", 0},       // in a whole-number box: dropped silently
        {"Text3", "4,5", "45", 0},       // the seconds take whole numbers
        {"Text24", "-2.5", "-2.5", 0},   // "-" only in the index error
        {"Text24", "2-", "2-", 0},
        {"Text5", "-1.2.3", "1.2.3", 0}, // several points can be typed
        {"Text83", "3-5", "35", 0},
        {"Text18", "a1b", "1", 0},
        {"Text73", "4.5", "45", 0},
    };
    for (const auto& c : casi) {
        messaggi.Svuota();
        QLineEdit* e = T(c.casella);
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, c.tasti);
        EXPECT_EQ(e->text(), c.testo) << c.casella << " <- " << c.tasti;
        EXPECT_EQ(messaggi.voci.size(), c.messaggi) << c.casella;
    }
}

// "Numero di misurazioni" steps from the number it shows, whichever number was
// picked before it was typed over: with 3 picked and 2 typed, PageDown gives 3,
// and the rows in use follow.
TEST_F(Finestra, NumeroDiMisurazioniPassaDalValoreMostrato)
{
    enum class Passo { PaginaGiu, Giu, RotellaGiu, PaginaSu, Su, RotellaSu };
    struct Caso {
        const char* nome;
        const char* digitato;  // typed over the "3" picked
        Passo passo;
        const char* dopo;
        int righe;  // reading rows enabled afterwards
    } casi[] = {
        {"PageDown from 2", "2", Passo::PaginaGiu, "3", 3}, {"Down from 2", "2", Passo::Giu, "3", 3},
        {"wheel down from 2", "2", Passo::RotellaGiu, "3", 3}, {"PageUp from 5", "5", Passo::PaginaSu, "4", 4},
        {"Up from 5", "5", Passo::Su, "4", 4},              {"wheel up from 5", "5", Passo::RotellaSu, "4", 4},
        {"PageDown from 6", "6", Passo::PaginaGiu, "6", 6}, {"PageUp from 2", "2", Passo::PaginaSu, "2", 2},
    };
    const char* primaColonna[6] = {"Text1", "Text7", "Text13", "Text19", "Text25", "Text31"};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Crea();
        QComboBox* k = K("Combo1");
        k->setFocus(Qt::TabFocusReason);
        Elabora();
        QTest::keyClick(k, Qt::Key_PageDown);  // picked: 3
        ASSERT_EQ(k->currentText(), "3");
        k->lineEdit()->selectAll();
        QTest::keyClicks(k, c.digitato);
        ASSERT_EQ(k->currentText(), c.digitato);
        switch (c.passo) {
        case Passo::PaginaGiu: QTest::keyClick(k, Qt::Key_PageDown); break;
        case Passo::Giu: QTest::keyClick(k, Qt::Key_Down); break;
        case Passo::PaginaSu: QTest::keyClick(k, Qt::Key_PageUp); break;
        case Passo::Su: QTest::keyClick(k, Qt::Key_Up); break;
        case Passo::RotellaGiu:
        case Passo::RotellaSu: {
            const QPointF qui(5, 5);
            QWheelEvent e(qui, k->mapToGlobal(qui), QPoint(), QPoint(0, c.passo == Passo::RotellaSu ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(k, &e);
            break;
        }
        }
        EXPECT_EQ(k->currentText(), c.dopo);
        for (int r = 0; r < 6; ++r) EXPECT_EQ(T(primaColonna[r])->isEnabled(), r < c.righe) << "row " << r + 1;
        finestra->close();
        Elabora();
    }
}

namespace {

// Everything the window shows: every box's text and whether it is enabled, the
// lists, the mixed-navigation answer, the grid and its rows.
QStringList StatoDellaFinestra(QWidget* finestra, PannelloInterpolazioni* p)
{
    QStringList s;
    for (QLineEdit* e : finestra->findChildren<QLineEdit*>())
        s << e->objectName() + "=" + e->text() + (e->isEnabled() ? "" : " (disabled)");
    for (QComboBox* k : finestra->findChildren<QComboBox*>()) s << k->objectName() + "=" + k->currentText();
    s << "Text90=" + p->NavigazioneMista()->toPlainText() + (p->NavigazioneMista()->isEnabled() ? "" : " (disabled)");
    s << QString("Command12 %1").arg(p->Controllo("Command12")->isEnabled());
    s << QString("grid %1, %2 rows").arg(p->Griglia()->isHidden() ? "hidden" : "shown").arg(p->Griglia()->Righe());
    return s;
}

}  // namespace

// A latitude beyond 90° or a longitude beyond 180° (degrees + minutes/60), in
// any calculator that reads a position: the window's data message, and nothing
// else changes, neither results nor any other box.
TEST_F(Finestra, PosizioniFuoriDallaSferaSoloIlMessaggio)
{
    const QString enorme(10000, '9');
    struct Caso {
        const char* nome;
        const char* pulsante;
        std::vector<std::pair<const char*, QString>> caselle;  // written after the set-up
    } casi[] = {
        {"route, departure latitude 95", "Command6", {{"Text73", "95"}}},
        {"route, arrival latitude 90 0.5'", "Command6", {{"Text77", "90"}, {"Text78", "0.5"}}},
        {"route, departure longitude 181", "Command6", {{"Text75", "181"}}},
        {"route, arrival longitude 180 0.1'", "Command6", {{"Text79", "180"}, {"Text80", "0.1"}}},
        {"route, a latitude of ten thousand digits", "Command6", {{"Text73", enorme}}},
        {"route, minutes of ten thousand digits", "Command6", {{"Text80", enorme}}},
        {"mixed navigation, departure latitude 95", "Command12", {{"Text73", "95"}}},
        {"mixed navigation, a latitude of ten thousand digits", "Command12", {{"Text77", enorme}}},
        {"mixed navigation, limiting parallel 95", "Command12", {{"Text88", "95"}}},
        {"mixed navigation, limiting parallel 90 0.5'", "Command12", {{"Text88", "90"}, {"Text89", "0.5"}}},
        {"mixed navigation, a parallel of ten thousand digits", "Command12", {{"Text89", enorme}}},
        {"printout, arrival latitude 95", "Command11", {{"Text77", "95"}}},
        {"printout, a longitude of ten thousand digits", "Command11", {{"Text75", enorme}}},
        {"current, departure latitude 95", "Command2", {{"Text43", "95"}}},
        {"current, observed arrival longitude 200", "Command2", {{"Text49", "200"}}},
        {"current, arrival latitude 89 60.5'", "Command2", {{"Text47", "89"}, {"Text48", "60.5"}}},
        {"current, a longitude of ten thousand digits", "Command2", {{"Text45", enorme}}},
        {"heading, departure latitude 91", "Command3", {{"Text72", "91"}}},
        {"heading, arrival longitude 180 0.5'", "Command3", {{"Text66", "180"}, {"Text65", "0.5"}}},
        {"heading, a latitude of ten thousand digits", "Command3", {{"Text68", enorme}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Crea();
        // A route on show, with its table and the mixed navigation along 50°.
        Pacifico();
        Clic("Command6");
        Scrivi("Text88", "50");
        Clic("Command12");
        ASSERT_FALSE(p->NavigazioneMista()->toPlainText().isEmpty());
        // The current and the heading with positions on the sphere, and the
        // current computed (it fills the heading's departure, current and speed).
        for (const auto& [n, t] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Text43", "40"}, {"Text44", "0"}, {"Text45", "10"}, {"Text46", "0"}, {"Text47", "39"},
                 {"Text48", "50"}, {"Text49", "10"}, {"Text50", "30"}, {"Text51", "90"}, {"Text52", "10"},
                 {"Text53", "2"}, {"Text54", "0"}})
            Scrivi(n, t);
        Clic("Command2");
        for (const auto& [n, t] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Text68", "41"}, {"Text67", "0"}, {"Text66", "12"}, {"Text65", "0"}})
            Scrivi(n, t);
        Clic("Command3");
        ASSERT_FALSE(T("Text55")->text().isEmpty());
        ASSERT_FALSE(T("Text60")->text().isEmpty());
        ASSERT_TRUE(messaggi.voci.empty()) << messaggi.voci[0].testo.toStdString();
        for (const auto& [n, t] : c.caselle) Scrivi(n, t);
        stampe = 0;
        const QStringList prima = StatoDellaFinestra(finestra, p);

        Clic(c.pulsante);
        EXPECT_EQ(messaggi.voci.size(), 1u);
        if (!messaggi.voci.empty()) {
            EXPECT_EQ(messaggi.voci[0].testo, "Alcuni dati sono mancanti od incorretti!");
            EXPECT_EQ(messaggi.voci[0].titolo, "Inserire i dati corretti");
            EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
        }
        EXPECT_EQ(StatoDellaFinestra(finestra, p), prima);
        EXPECT_EQ(stampe, 0);
        messaggi.Svuota();
        finestra->close();
        Elabora();
    }
}

// On the sphere's limits the calculators compute: 90° and 180°, 89° 60'.
TEST_F(Finestra, PosizioniAiLimitiCalcolate)
{
    Crea();
    Pacifico();
    Scrivi("Text73", "89");
    Scrivi("Text74", "60");
    Scrivi("Text79", "180");
    Clic("Command6");
    EXPECT_FALSE(T("Text82")->text().isEmpty());
    for (const auto& [n, t] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Text43", "90"}, {"Text45", "180"}, {"Text47", "89"}, {"Text48", "60"}, {"Text49", "179"},
             {"Text50", "60"}, {"Text51", "90"}, {"Text52", "10"}, {"Text53", "2"}})
        Scrivi(n, t);
    Clic("Command2");
    EXPECT_FALSE(T("Text57")->text().isEmpty());
    Clic("Command3");
    EXPECT_FALSE(T("Text61")->text().isEmpty());
    for (const auto& v : messaggi.voci) EXPECT_NE(v.testo, "Alcuni dati sono mancanti od incorretti!");
}

TEST_F(Finestra, EscChiudeIlProgramma)
{
    Crea();
    T("Text43")->setFocus();
    QTest::keyClick(T("Text43"), Qt::Key_Escape);
    EXPECT_EQ(terminazioni, 1);
}
