// The lunar-distances window on the offscreen platform: the controls as laid
// out, the set-up (CoordLun.txt and today's date), the key filters, the
// clearing of the results, the horizon options, the 14-degree warning, the
// navigation, and the time and the fix computed end to end with the real engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <charconv>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "../Distanze/costruzione_osservazioni.h"
#include "../banco_finestra.h"
#include "engine/angoli.h"
#include "engine/motore.h"
#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/schermo.h"
#include "services/istante.h"
#include "services/visualizzazione.h"
#include "windows/Distanze/distanze.h"
#include "windows/comune/controlli.h"
#include "windows/comune/cornice_deltat.h"
#include "windows/comune/gestore.h"
#include "windows/comune/progetto.h"
#include "windows/comune/pulsante_a_capo.h"


namespace {

const QString kCoordLun = QStringLiteral("CoordLun.txt");

using banco_finestra::Elabora;
using banco_finestra::TestoDi;

// The lunar-distances window with recording doubles for messages, files, clock and screen.
struct Banco : banco_finestra::BancoFinestra<Distanze> {
    explicit Banco(std::optional<QStringList> coordLun = std::nullopt,
                   std::optional<LetturaOrologio> ora = std::nullopt, double fattoreScala = 0)
        : BancoFinestra(IdFinestra::Distanze, kCoordLun, std::move(coordLun), ora, fattoreScala)
    {
    }
    // Moves the focus from a control to another as the user does (Tab).
    void Lascia(const char* da, const char* a = "Text12") const
    {
        c<QWidget>(da)->setFocus(Qt::TabFocusReason);
        Elabora();
        c<QWidget>(a)->setFocus(Qt::TabFocusReason);
        Elabora();
    }
    QStringList Righe() const { return file.file.count(kCoordLun) ? file.file.at(kCoordLun) : QStringList(); }
    int Scritture() const { return file.scritture.count(kCoordLun) ? file.scritture.at(kCoordLun) : 0; }
    void RiempiRisultati() const
    {
        for (const char* n : {"Text25", "Text34", "Text1", "Text35"}) t(n)->setText("x");
    }
};


// ---- the window as designed ----------------------------------------------------

struct Controllo {
    const char* nome;
    const char* genere;  // Qt class
    double x, y, larghezza, altezza;
    const char* testo;
    const char* tooltip;
    const char* famiglia;  // design typeface, nullptr for the window's default
    double punti;
    bool grassetto;
};

const char* const kPrimiTip =
    "Inserire un valore tra 0 e 59.999 usando il punto e non la virgola per separare le unità dai decimali";
const char* const kPuntoTip = "Usare il punto e non la virgola per separare le unità dai decimali";

const Controllo kFuoriCornici[] = {
    {"Label1", "QLabel", 0, 0, 11655, 375,
     "Calcolo dell'ora esatta e delle coordinate col metodo delle distanze lunari", "", "Times New Roman", 15, true},
    {"Frame1", "QGroupBox", 0, 360, 11775, 2175, "Inserire le coordinate della propria posizione stimata e la data",
     "", nullptr, 0, false},
    {"Command1", "QPushButton", 0, 2640, 1575, 375, "Calcola l'&ora", "", nullptr, 0, false},
    {"Text25", "QLineEdit", 1680, 2640, 4335, 375, "", "", "MS Sans Serif", 12, true},
    {"Labeldtdis", "QLabel", 8400, 6600, 2655, 255, nullptr, "", nullptr, 0, false},
    {"Command5", "QPushButton", 8400, 6840, 1575, 495, "&Rotta", "", nullptr, 0, false},
    {"Command2", "QPushButton", 10200, 6840, 1575, 495, "&Sestante", "", nullptr, 0, false},
    {"cmdCalcol", "QPushButton", 0, 7360, 1815, 510, "&Calcola le coordinate ed aggiorna l'ora", "", nullptr, 0,
     false},
    {"Text34", "QLineEdit", 1920, 7360, 3375, 510, "", "", "Times New Roman", 17.25, true},
    {"Label11", "QLabel", 5520, 7320, 1095, 255, "Alle ore UT:", "", nullptr, 0, false},
    {"Text1", "QLineEdit", 6480, 7280, 1455, 285, "", "", nullptr, 0, false},
    {"Command3", "QPushButton", 8400, 7440, 1575, 495, "&Planetario", "", nullptr, 0, false},
    {"Command4", "QPushButton", 10200, 7440, 1575, 495, "&Esci", "", nullptr, 0, false},
    {"Label55", "QLabel", 5520, 7680, 1695, 255, "Raggio d'incertezza:", "", nullptr, 0, false},
    {"Text35", "QLineEdit", 7080, 7620, 855, 285, "", "", nullptr, 0, false},
    {"Frame3", "QGroupBox", 0, 3050, 3935, 4215, "Prima osservazione", "", nullptr, 0, false},
    {"Frame2", "QGroupBox", 4080, 3050, 3935, 4215, "Seconda osservazione", "", nullptr, 0, false},
};

// Frame1's controls, as saved in CoordLun.txt's design values (the date boxes
// are filled by the set-up and checked elsewhere).
const Controllo kCornice1[] = {
    {"Label2", "QLabel", 120, 360, 1335, 255, "&Latitudine gradi:", "", nullptr, 0, false},
    {"txtLatgr", "QLineEdit", 1320, 360, 495, 285, "41", "Inserire un valore tra 0 e 90", nullptr, 0, false},
    {"Label3", "QLabel", 1920, 360, 495, 255, "minuti:", "", nullptr, 0, false},
    {"txtLatmn", "QLineEdit", 2400, 360, 495, 285, "50", kPrimiTip, nullptr, 0, false},
    {"cboNS", "QComboBox", 3120, 360, 855, 315, "Nord", "", nullptr, 0, false},
    {"Label4", "QLabel", 4080, 360, 1335, 255, "Longitudine gradi:", "", nullptr, 0, false},
    {"txtLgtgr", "QLineEdit", 5400, 360, 495, 285, "11", "Inserire un valore tra 0 e 180", nullptr, 0, false},
    {"Label5", "QLabel", 5880, 360, 495, 255, "minuti:", "", nullptr, 0, false},
    {"txtLgtmn", "QLineEdit", 6360, 360, 495, 285, "50", kPrimiTip, nullptr, 0, false},
    {"cboEO", "QComboBox", 6960, 360, 855, 315, "Est", "", nullptr, 0, false},
    {"Label6", "QLabel", 120, 720, 495, 255, "Giorno:", "", nullptr, 0, false},
    {"txtData", "QLineEdit", 1320, 720, 495, 285, nullptr, "Inserire un valore intero", nullptr, 0, false},
    {"Label7", "QLabel", 1920, 720, 495, 255, "Mese:", "", nullptr, 0, false},
    {"txtMes", "QLineEdit", 2400, 720, 495, 285, nullptr, "Inserire un valore intero", nullptr, 0, false},
    {"Label8", "QLabel", 3000, 720, 495, 255, "Anno:", "", nullptr, 0, false},
    {"txtAnn", "QLineEdit", 3480, 720, 495, 285, nullptr, "Inserire un valore intero", nullptr, 0, false},
    {"Label56", "QLabel", 4560, 720, 735, 255, "Prua vera:", "", nullptr, 0, false},
    {"Text36", "QLineEdit", 5400, 720, 375, 285, "0", "Inserire un valore intero tra 0 e 360", nullptr, 0, false},
    {"Label54", "QLabel", 5880, 720, 1215, 255, "Velocità propria:", "", nullptr, 0, false},
    {"Text37", "QLineEdit", 7080, 720, 375, 285, "0", kPuntoTip, nullptr, 0, false},
    {"Label57", "QLabel", 7560, 720, 2415, 255, "Corrente (direzione verso cui va)", "", nullptr, 0, false},
    {"Text38", "QLineEdit", 9960, 720, 375, 285, "0", "Inserire un valore intero tra 0 e 360", nullptr, 0, false},
    {"Label58", "QLabel", 10440, 720, 735, 255, "Velocità:", "", nullptr, 0, false},
    {"Text39", "QLineEdit", 11160, 720, 375, 285, "0", kPuntoTip, nullptr, 0, false},
    {"Label10", "QLabel", 120, 1200, 5055, 855, nullptr, "", nullptr, 0, false},
    {"Label13", "QLabel", 5280, 1200, 2415, 255, "Astro di riferimento:", "", "MS Sans Serif", 8.25, true},
    {"cboRif", "QComboBox", 5280, 1440, 3255, 315, "Sole", "", nullptr, 0, false},
    {"Label14", "QLabel", 7920, 1200, 3735, 255, "Distanza fra la Luna e l'astro di riferimento", "",
     "MS Sans Serif", 8.25, true},
    {"Label15", "QLabel", 8760, 1440, 495, 255, "Gradi:", "", nullptr, 0, false},
    {"Text11", "QLineEdit", 9240, 1440, 495, 285, "", "Inserire i gradi", nullptr, 0, false},
    {"Label16", "QLabel", 9840, 1440, 975, 255, "Minuti e dec.:", "", nullptr, 0, false},
    {"Text12", "QLineEdit", 10920, 1440, 615, 285, "", kPrimiTip, nullptr, 0, false},
    {"Label35", "QLabel", 9240, 1800, 1695, 255, "Errore d'indice in primi:", "", nullptr, 0, false},
    {"Text2", "QLineEdit", 10920, 1800, 615, 285, "0", "", nullptr, 0, false},
};

// The two sight frames: the same places, two names.
struct ControlloOsservazione {
    const char* nomi[2];
    const char* genere;
    double x, y, larghezza, altezza;
    const char* testi[2];
    const char* tooltip;
    const char* cornice;  // "" for the sight frame itself, else the inner frame
};
const ControlloOsservazione kOsservazioni[] = {
    {{"Frame5", "Frame4"}, "QGroupBox", 120, 240, 3770, 1335, {"Tipo di orizzonte", "Tipo di orizzonte"}, "", ""},
    {{"Option3", "Option6"}, "QRadioButton", 0, 240, 1695, 375, {"&Orizzonte naturale", "Orizzonte &naturale"}, "",
     "inner"},
    {{"Option4", "Option2"}, "QRadioButton", 0, 600, 3735, 375,
     {"Orizzonte artificiale diretto (a bolla o giroscopico)", "Orizzonte artificiale diretto (a bolla o giroscopico)"},
     "", "inner"},
    {{"Option5", "Option1"}, "QRadioButton", 0, 960, 3615, 375,
     {"Orizzonte artificiale riflesso (bacinella)", "Orizzonte artificiale riflesso (bacinella)"}, "", "inner"},
    {{"Label37", "Label19"}, "QLabel", 120, 1560, 1215, 255, {"Astro osservato", "Astro osservato"}, "", ""},
    {{"ComboI", "Combo3"}, "QComboBox", 120, 1800, 3735, 315, {"Sole (lembo inferiore)", "Sole (lembo inferiore)"},
     "", ""},
    {{"Label31", "Label12"}, "QLabel", 120, 2160, 3015, 255,
     {"Secondi trascorsi dalla distanza lunare", "Secondi trascorsi dalla distanza lunare"}, "", ""},
    {{"Text20", "Text15"}, "QLineEdit", 3360, 2160, 495, 285, {"", ""}, "Inserire un numero intero", ""},
    {{"Label30", "Label20"}, "QLabel", 120, 2520, 2175, 255, {"Altezza dell'astro", "Altezza dell'astro"}, "", ""},
    {{"Label23", "Label28"}, "QLabel", 2760, 2520, 1095, 255, {"Dati atmosferici", "Dati atmosferici"}, "", ""},
    {{"Text19", "Text16"}, "QLineEdit", 120, 2760, 495, 285, {"", ""}, kPuntoTip, ""},
    {{"Label26", "Label24"}, "QLabel", 720, 2760, 615, 255, {"Gradi", "Gradi"}, "", ""},
    {{"Label22", "Label29"}, "QLabel", 1920, 2760, 1335, 255, {"Pressione in hPa.:", "Pressione in hPa.:"}, "", ""},
    {{"Text14", "Text21"}, "QLineEdit", 3360, 2760, 495, 285, {"1013", "1013"}, kPuntoTip, ""},
    {{"Text18", "Text17"}, "QLineEdit", 120, 3120, 495, 285, {"", ""}, kPrimiTip, ""},
    {{"Label25", "Label27"}, "QLabel", 720, 3120, 495, 255, {"Primi", "Primi"}, "", ""},
    {{"Label21", "Label32"}, "QLabel", 1920, 3120, 1455, 255, {"Temperatura in C°:", "Temperatura in C°:"}, "", ""},
    {{"Text13", "Text22"}, "QLineEdit", 3360, 3120, 495, 285, {"15", "15"}, kPuntoTip, ""},
    {{"Label18", "Label33"}, "QLabel", 600, 3480, 2775, 255,
     {"Errore d'indice in primi:", "Errore d'indice in primi:"}, "", ""},
    {{"Text10", "Text23"}, "QLineEdit", 3360, 3480, 495, 285, {"0", "0"}, kPuntoTip, ""},
    {{"Label17", "Label34"}, "QLabel", 600, 3840, 2775, 255,
     {"Elevazione sul proprio orizzonte in m.:", "Elevazione sul proprio orizzonte in m.:"}, "", ""},
    {{"Text9", "Text24"}, "QLineEdit", 3360, 3840, 495, 285, {"2.5", "2.5"}, kPuntoTip, ""},
};

void ControllaControllo(const Banco& b, const char* nome, const char* genere, QRectF atteso, const char* testo,
                        const char* tooltip, QWidget* genitore, const char* famiglia, double punti, bool grassetto)
{
    QWidget* x = b.c<QWidget>(nome);
    ASSERT_NE(x, nullptr) << nome;
    EXPECT_TRUE(x->inherits(genere)) << nome << " is a " << x->metaObject()->className();
    EXPECT_EQ(RettangoloProgetto(x), atteso) << nome;
    if (testo) {
        EXPECT_EQ(TestoDi(x), QString::fromUtf8(testo)) << nome;
    }
    EXPECT_EQ(x->toolTip(), QString::fromUtf8(tooltip)) << nome;
    EXPECT_EQ(x->parentWidget(), genitore) << nome;
    EXPECT_TRUE(x->isEnabled()) << nome << ": nothing is disabled at design";
    EXPECT_FALSE(x->isHidden()) << nome << ": nothing is hidden at design";
    // Fonts at the scale of an 800 x 600 screen (1).
    const QFont f = x->font();
    const QString sostituta = FamigliaSostitutiva(QString::fromUtf8(famiglia ? famiglia : "MS Sans Serif"));
    EXPECT_TRUE(f.family() == sostituta || f.family() == FamigliaStretta(sostituta)) << nome;
    EXPECT_DOUBLE_EQ(f.pointSizeF(), famiglia ? punti : 8.25) << nome;
    EXPECT_EQ(f.bold(), grassetto) << nome;
}

TEST(FinestraDistanze, ControlliComeProgettati)
{
    Banco b;
    ASSERT_DOUBLE_EQ(b.gestore->disposizione.FattoreScala, 1);
    EXPECT_TRUE(b.w->windowTitle().startsWith("Distanze lunari"));
    EXPECT_FALSE(b.w->windowFlags() & Qt::WindowMaximizeButtonHint);
    for (const Controllo& c : kFuoriCornici)
        ControllaControllo(b, c.nome, c.genere, QRectF(c.x, c.y, c.larghezza, c.altezza), c.testo, c.tooltip, b.w,
                           c.famiglia, c.punti, c.grassetto);
    QWidget* frame1 = b.c<QWidget>("Frame1");
    for (const Controllo& c : kCornice1)
        ControllaControllo(b, c.nome, c.genere, QRectF(c.x, c.y, c.larghezza, c.altezza), c.testo, c.tooltip, frame1,
                           c.famiglia, c.punti, c.grassetto);
    const char* frame[2] = {"Frame3", "Frame2"};
    const char* interno[2] = {"Frame5", "Frame4"};
    for (int n = 0; n < 2; ++n)
        for (const ControlloOsservazione& c : kOsservazioni)
            ControllaControllo(b, c.nomi[n], c.genere, QRectF(c.x, c.y, c.larghezza, c.altezza), c.testi[n],
                               c.tooltip, b.c<QWidget>(*c.cornice ? interno[n] : frame[n]), nullptr, 0, false);
    EXPECT_TRUE(b.l("Label1")->font().italic()) << "the title is bold italic";
    EXPECT_TRUE(b.c<QRadioButton>("Option3")->isChecked());
    EXPECT_TRUE(b.c<QRadioButton>("Option6")->isChecked());
    EXPECT_TRUE(b.l("Label10")->wordWrap());
    for (const char* n : {"Text25", "Text34", "Text1", "Text35"}) EXPECT_TRUE(b.t(n)->isReadOnly()) << n;
}

// The name of the control that holds the focus (an editable combo box may
// give it to its line edit).
std::string NomeDelFuoco()
{
    for (QWidget* x = QApplication::focusWidget(); x; x = x->parentWidget())
        if (!x->objectName().isEmpty() && !x->objectName().startsWith("qt_")) return x->objectName().toStdString();
    return "";
}

// Tab follows the work: position, date, run, distance, "Calcola l'ora"; each
// sight from its horizon down, the altitude's degrees before its minutes; the
// fix; the buttons. Of a horizon group Tab stops at the option selected, and
// a disabled height of eye is passed over.
TEST(FinestraDistanze, OrdineDiTabulazione)
{
    const std::vector<std::string> giro = {
        "txtLatgr", "txtLatmn", "cboNS", "txtLgtgr", "txtLgtmn", "cboEO", "txtData", "txtMes", "txtAnn",
        "Text36", "Text37", "Text38", "Text39", "cboRif", "Text11", "Text12", "Text2", "Command1", "Text25",
        "Option3", "ComboI", "Text20", "Text19", "Text18", "Text14", "Text13", "Text10", "Text9",
        "Option6", "Combo3", "Text15", "Text16", "Text17", "Text21", "Text22", "Text23", "Text24",
        "cmdCalcol", "Text34", "Text1", "Text35", "Command5", "Command2", "Command3", "Command4", "txtLatgr",
    };
    struct Caso { const char* nome; const char* opzione; std::vector<std::string> attesi; } casi[] = {
        {"design horizons", nullptr, giro},
        {"sight 2 on a reflecting horizon", "Option1", [&] {
             std::vector<std::string> v;
             for (const std::string& n : giro)
                 if (n != "Text24") v.push_back(n == "Option6" ? "Option1" : n);
             return v;
         }()},
    };
    for (const Caso& c : casi) {
        Banco b;
        if (c.opzione) b.Clic(c.opzione);
        b.t("txtLatgr")->setFocus(Qt::TabFocusReason);
        Elabora();
        std::vector<std::string> visti{NomeDelFuoco()};
        for (std::size_t i = 1; i < c.attesi.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Elabora();
            visti.push_back(NomeDelFuoco());
        }
        EXPECT_EQ(visti, c.attesi) << c.nome;
        b.messaggi.Svuota();
    }
}

// Every text is whole on screen: labels, options, frame titles, and the
// result boxes with the longest texts they show.
TEST(FinestraDistanze, TestiInteri)
{
    for (double scala : {1.0, 1.28}) {
        Banco b(std::nullopt, std::nullopt, scala);
        for (QWidget* x : b.w->findChildren<QWidget*>()) {
            if (qobject_cast<QLabel*>(x) || qobject_cast<QRadioButton*>(x) || qobject_cast<QGroupBox*>(x)) {
                EXPECT_TRUE(TestoEntra(x)) << x->objectName().toStdString() << " at " << scala;
            }
        }
        struct Caso { const char* box; const char* testo; } casi[] = {
            {"Text25", "31/12/2024  23hh. 59mm. 59ss. UT"},
            {"Text1", "23hh. 59mm. 59ss. UT"},
            {"Text34", "89°59.9'S  179°59.9'W"},
            {"Text35", "99.9"},
        };
        for (const Caso& c : casi)
            EXPECT_TRUE(TestoEntra(b.t(c.box), QString::fromUtf8(c.testo))) << c.box << " at " << scala;
        b.l("Labeldtdis")->setText("Delta T manuale -1234.5 sec.");
        EXPECT_TRUE(TestoEntra(b.l("Labeldtdis"))) << scala;
    }
}

TEST(FinestraDistanze, ElenchiDeiCorpi)
{
    Banco b;
    struct Caso { const char* combo; int voci; int indice; const char* voce; } casi[] = {
        {"cboRif", 72, 0, "Sole"},
        {"cboRif", 72, 2, "Venere (non consigliato)"},
        {"cboRif", 72, 5, "Saturno"},
        {"cboRif", 72, 6, "Acamar (teta Eridani)"},
        {"cboRif", 72, 71, "Zubenelgenubi (alfa Librae)"},
        {"ComboI", 77, 0, "Sole (lembo inferiore)"},
        {"ComboI", 77, 5, "Luna (centro)"},
        {"ComboI", 77, 10, "Saturno"},
        {"ComboI", 77, 11, "Acamar (teta Eridani)"},
        {"Combo3", 77, 76, "Zubenelgenubi (alfa Librae)"},
        {"cboNS", 2, 1, "Sud"},
        {"cboEO", 2, 1, "Ovest"},
    };
    for (const Caso& c : casi) {
        QComboBox* x = b.cb(c.combo);
        EXPECT_EQ(x->count(), c.voci) << c.combo;
        EXPECT_EQ(x->itemText(c.indice), QString::fromUtf8(c.voce)) << c.combo << " " << c.indice;
        EXPECT_TRUE(x->isEditable()) << c.combo << ": every list takes typed text";
        EXPECT_EQ(x->completer(), nullptr) << c.combo << ": a typed text stands as typed";
    }
    // The stars are spelled as in the names table, so the computations find them.
    const auto& astri = ElencoAstri();
    for (int k = 0; k < 66; ++k) {
        EXPECT_EQ(b.cb("cboRif")->itemText(6 + k).toStdString(), astri[static_cast<std::size_t>(10 + k)]);
        EXPECT_EQ(b.cb("ComboI")->itemText(11 + k).toStdString(), astri[static_cast<std::size_t>(10 + k)]);
    }
}

// "&Calcola le coordinate ed aggiorna l'ora" keeps its caption whole and
// unbroken; it goes onto two lines only where it is drawn, inside the button
// as narrow as the result band.
TEST(FinestraDistanze, DidascaliaDelCalcoloACapoNelPulsante)
{
    for (double scala : {1.0, 1.28}) {
        Banco b(std::nullopt, std::nullopt, scala);
        auto* calcola = qobject_cast<PulsanteACapo*>(b.c<QWidget>("cmdCalcol"));
        ASSERT_NE(calcola, nullptr) << scala;
        EXPECT_EQ(calcola->text(), QString::fromUtf8("&Calcola le coordinate ed aggiorna l'ora")) << scala;
        EXPECT_TRUE(calcola->ACapo()) << scala;
        const QRect r = calcola->RettangoloDidascalia();
        const QSize ingombro = calcola->IngombroDidascalia();
        EXPECT_LE(ingombro.width(), r.width()) << scala;
        EXPECT_LE(ingombro.height(), r.height()) << scala;
    }
}

// The common scaling at 1.28: fonts and places grow, combo boxes keep the
// height their font gives them.
TEST(FinestraDistanze, ScalaComune)
{
    Banco b(std::nullopt, std::nullopt, 1.28);
    QLineEdit* text25 = b.t("Text25");
    EXPECT_DOUBLE_EQ(text25->font().pointSizeF(), 12 * 1.28);
    EXPECT_EQ(text25->width(), std::lround(4335 * 1.28 / 15));
    EXPECT_EQ(text25->x(), std::lround(1680 * 1.28 / 15));
    EXPECT_DOUBLE_EQ(b.t("Text34")->font().pointSizeF(), 17.25 * 1.28);
    EXPECT_EQ(b.t("Text9")->y(), std::lround(3840 * 1.28 / 15)) << "inside its frame, from the frame's corner";
    for (const char* n : {"cboNS", "cboEO", "cboRif", "ComboI", "Combo3"}) {
        QComboBox* x = b.cb(n);
        EXPECT_DOUBLE_EQ(x->font().pointSizeF(), 8.25 * 1.28) << n;
        EXPECT_EQ(x->height(), x->sizeHint().height()) << n;
    }
}

// ---- set-up: CoordLun.txt and the date ------------------------------------------------

const char* const kSalvati[10] = {"txtLatgr", "txtLatmn", "cboNS", "txtLgtgr", "txtLgtmn",
                                  "cboEO",    "Text36",   "Text37", "Text38",   "Text39"};

QStringList TestiSalvati(const Banco& b)
{
    QStringList l;
    for (const char* n : kSalvati) l << TestoDi(b.c<QWidget>(n));
    return l;
}

TEST(FileCoordLun, LettoAllaCreazioneSenzaScriverlo)
{
    const QStringList progetto{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"};
    struct Caso {
        const char* nome;
        std::optional<QStringList> file;
        QStringList attesi;
    } casi[] = {
        {"no file", std::nullopt, progetto},
        {"empty file", QStringList{}, progetto},
        {"short file keeps the design values of the missing lines", QStringList{"12", "3.5", "Sud"},
         {"12", "3.5", "Sud", "11", "50", "Est", "0", "0", "0", "0"}},
        {"south and west come back as written", QStringList{"33", "52.5", "Sud", "151", "12.25", "Ovest", "200", "10.5",
                                                            "15", "1.2"},
         {"33", "52.5", "Sud", "151", "12.25", "Ovest", "200", "10.5", "15", "1.2"}},
        {"empty lines give empty boxes", QStringList{"", "50", "Nord", "11", "", "Est", "0", "", "0", "0"},
         {"", "50", "Nord", "11", "", "Est", "0", "", "0", "0"}},
        {"a hemisphere that is not one of its words", QStringList{"41", "50", "South", "11", "50", "W"}, progetto},
        // A word in another letter case is the word, as the list takes it typed.
        {"a hemisphere in another letter case", QStringList{"41", "50", "sud", "11", "50", "OVEST"},
         {"41", "50", "Sud", "11", "50", "Ovest", "0", "0", "0", "0"}},
        {"values the boxes cannot hold take the design values", QStringList{"4,1", "x", "Nord", "-11", "5\x01"},
         {"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"}},
    };
    for (const Caso& c : casi) {
        Banco b(c.file);
        EXPECT_EQ(TestiSalvati(b), c.attesi) << c.nome;
        EXPECT_EQ(b.Scritture(), 0) << c.nome << ": loading never writes the file";
        EXPECT_EQ(b.file.file.count(kCoordLun), c.file ? 1u : 0u) << c.nome;
        for (const char* n : {"Text25", "Text34", "Text1", "Text35"}) EXPECT_EQ(b.t(n)->text(), "") << c.nome;
    }
}

TEST(FileCoordLun, RiscrittoAdOgniModifica)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    // One key typed into txtLatgr rewrites the whole file at once and empties
    // the four results.
    b.RiempiRisultati();
    b.t("txtLatgr")->setFocus();
    b.t("txtLatgr")->end(false);
    QTest::keyClick(b.t("txtLatgr"), Qt::Key_Backspace);
    EXPECT_EQ(b.Scritture(), 1);
    EXPECT_EQ(b.Righe(), (QStringList{"4", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"}));
    for (const char* n : {"Text25", "Text34", "Text1", "Text35"}) EXPECT_EQ(b.t(n)->text(), "") << n;
    // A latitude beyond 90° is no place: while the box holds one, the file
    // keeps the latitude the edit began from, not a part of the one typed.
    QTest::keyClicks(b.t("txtLatgr"), "13");
    EXPECT_EQ(b.t("txtLatgr")->text(), "413");
    EXPECT_EQ(b.Righe().value(0), "41");
    QTest::keyClick(b.t("txtLatgr"), Qt::Key_Backspace);
    EXPECT_EQ(b.Righe().value(0), "41");

    // Each saved box reaches its line (a text each box's key filter lets a user
    // type: the courses are whole degrees).
    struct Caso { const char* box; int riga; const char* testo; } casi[] = {
        {"txtLatmn", 1, "7.5"}, {"txtLgtgr", 3, "7.5"}, {"txtLgtmn", 4, "7.5"}, {"Text36", 6, "7"},
        {"Text37", 7, "7.5"},   {"Text38", 8, "7"},     {"Text39", 9, "7.5"},
    };
    for (const Caso& c : casi) {
        const int prima = b.Scritture();
        b.t(c.box)->setText(c.testo);
        EXPECT_EQ(b.Scritture(), prima + 1) << c.box;
        EXPECT_EQ(b.Righe().value(c.riga), c.testo) << c.box;
    }

    // A hemisphere picked from the list is saved at once, and so is one typed.
    b.RiempiRisultati();
    int prima = b.Scritture();
    b.cb("cboNS")->setCurrentIndex(1);
    EXPECT_EQ(b.Righe().value(2), "Sud");
    EXPECT_GT(b.Scritture(), prima);
    EXPECT_EQ(b.t("Text25")->text(), "") << "a hemisphere empties the four results";
    b.cb("cboEO")->setCurrentIndex(1);
    EXPECT_EQ(b.Righe().value(5), "Ovest");
    // Leaving the combo writes it again, unchanged.
    prima = b.Scritture();
    b.Lascia("cboEO");
    EXPECT_EQ(b.Scritture(), prima + 1);
    EXPECT_EQ(b.Righe().value(5), "Ovest");

    // The date and the distance are not saved.
    prima = b.Scritture();
    for (const char* n : {"txtData", "txtMes", "txtAnn", "Text11", "Text12", "Text2"}) b.t(n)->setText("9");
    EXPECT_EQ(b.Scritture(), prima);

    // What was written comes back as it was, empty boxes included.
    b.t("Text37")->clear();
    const QStringList scritto = b.Righe();
    EXPECT_EQ(scritto, TestiSalvati(b));
    Banco riletto(scritto);
    EXPECT_EQ(TestiSalvati(riletto), scritto);
    EXPECT_EQ(riletto.Righe(), scritto);
}

TEST(FileCoordLun, ScritturaFallita)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    b.file.scritturaFallisce = true;
    b.t("txtLatgr")->setText("12");
    b.cb("cboNS")->setCurrentIndex(1);
    EXPECT_EQ(b.t("txtLatgr")->text(), "12") << "the box keeps what was typed";
    EXPECT_EQ(b.Righe(), (QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"}))
        << "the old file stays whole";
    // Said once, not at every change: when the edit under way ends.
    b.Lascia("txtLatgr");
    ASSERT_EQ(b.messaggi.voci.size(), 1u);
    EXPECT_EQ(b.messaggi.voci[0].testo, "Impossibile salvare CoordLun.txt: Spazio esaurito sul device");
    EXPECT_EQ(b.messaggi.voci[0].titolo, "Strova");
}

// Today's local calendar date, whatever the zone: no conversion to UT.
TEST(FinestraDistanze, DataLocaleDiOggi)
{
    struct Caso { const char* nome; LetturaOrologio ora; const char* giorno; const char* mese; const char* anno; }
    casi[] = {
        {"mezzogiorno", {2024, 3, 5, 12, 0, 0, 0}, "5", "3", "2024"},
        {"after midnight, east of Greenwich (UT still the 4th)", {2024, 3, 5, 0, 30, 0, -120}, "5", "3", "2024"},
        {"before midnight, west of Greenwich (UT already the 6th)", {2024, 3, 5, 23, 30, 0, 300}, "5", "3", "2024"},
        {"new year's eve, west (UT already 2025)", {2024, 12, 31, 22, 0, 0, 300}, "31", "12", "2024"},
    };
    for (const Caso& c : casi) {
        Banco b(std::nullopt, c.ora);
        EXPECT_EQ(b.t("txtData")->text(), c.giorno) << c.nome;
        EXPECT_EQ(b.t("txtMes")->text(), c.mese) << c.nome;
        EXPECT_EQ(b.t("txtAnn")->text(), c.anno) << c.nome;
    }
}

// ---- the entry panel -----------------------------------------------------------------

enum class Filtro { Interi, Decimali, DecimaliSegno };

TEST(PannelloDistanze, FiltriDeiTasti)
{
    Banco b;
    struct Caso { const char* box; Filtro filtro; } casi[] = {
        {"txtData", Filtro::Interi}, {"txtMes", Filtro::Interi}, {"txtAnn", Filtro::Interi},
        {"txtLatgr", Filtro::Decimali}, {"txtLatmn", Filtro::Decimali},
        {"txtLgtgr", Filtro::Decimali}, {"txtLgtmn", Filtro::Decimali},
        {"Text36", Filtro::Interi}, {"Text37", Filtro::Decimali}, {"Text38", Filtro::Interi},
        {"Text39", Filtro::Decimali}, {"Text11", Filtro::Interi}, {"Text12", Filtro::Decimali},
        {"Text2", Filtro::DecimaliSegno},
        {"Text20", Filtro::Interi}, {"Text15", Filtro::Interi},
        {"Text19", Filtro::Interi}, {"Text16", Filtro::Interi},
        {"Text18", Filtro::Decimali}, {"Text17", Filtro::Decimali},
        {"Text14", Filtro::Decimali}, {"Text21", Filtro::Decimali},
        {"Text13", Filtro::DecimaliSegno}, {"Text22", Filtro::DecimaliSegno},
        {"Text10", Filtro::DecimaliSegno}, {"Text23", Filtro::DecimaliSegno},
        {"Text9", Filtro::Decimali}, {"Text24", Filtro::Decimali},
    };
    // A comma, a point, a minus and a letter among digits.
    for (const Caso& c : casi) {
        QLineEdit* e = b.t(c.box);
        e->clear();
        e->setFocus();
        b.messaggi.Svuota();
        QTest::keyClicks(e, "1,2.-3a.4");
        const char* atteso = c.filtro == Filtro::Interi ? "1234" : c.filtro == Filtro::Decimali ? "12.3.4" : "12.-3.4";
        EXPECT_EQ(e->text(), atteso) << c.box;
        const std::size_t virgole = c.filtro == Filtro::Interi ? 0 : 1;
        ASSERT_EQ(b.messaggi.voci.size(), virgole) << c.box << ": a comma warns only in a decimal box";
        if (virgole) {
            EXPECT_EQ(b.messaggi.voci[0].testo, "Usare il punto al posto della virgola decimale!") << c.box;
            EXPECT_EQ(b.messaggi.voci[0].titolo, "Separazione decimale") << c.box;
            EXPECT_EQ(b.messaggi.voci[0].icona, IconaMessaggio::Esclamazione) << c.box;
        }
    }
}

// Which results a change of each input empties: all four for the distance,
// the date, the reference and the dead reckoning; only the fix and its time
// for the sights.
TEST(PannelloDistanze, RisultatiSvuotati)
{
    Banco b;
    enum Modo { Testo, Voce, Digitato };
    struct Caso { const char* controllo; Modo modo; bool tutti; } casi[] = {
        {"txtData", Testo, true}, {"txtMes", Testo, true}, {"txtAnn", Testo, true},
        {"cboNS", Voce, true}, {"cboEO", Voce, true}, {"cboRif", Voce, true}, {"cboRif", Digitato, true},
        {"cboNS", Digitato, true}, {"cboEO", Digitato, true}, {"ComboI", Digitato, false}, {"Combo3", Voce, false},
        {"Text11", Testo, true}, {"Text12", Testo, true}, {"Text2", Testo, true},
        {"txtLatgr", Testo, true}, {"txtLatmn", Testo, true}, {"txtLgtgr", Testo, true}, {"txtLgtmn", Testo, true},
        {"Text36", Testo, true}, {"Text37", Testo, true}, {"Text38", Testo, true}, {"Text39", Testo, true},
        {"ComboI", Voce, false}, {"Combo3", Digitato, false},
        {"Text20", Testo, false}, {"Text15", Testo, false}, {"Text19", Testo, false}, {"Text16", Testo, false},
        {"Text18", Testo, false}, {"Text17", Testo, false}, {"Text14", Testo, false}, {"Text21", Testo, false},
        {"Text13", Testo, false}, {"Text22", Testo, false}, {"Text10", Testo, false}, {"Text23", Testo, false},
        {"Text9", Testo, false}, {"Text24", Testo, false},
    };
    for (const Caso& c : casi) {
        b.RiempiRisultati();
        if (c.modo == Testo) {
            QLineEdit* e = b.t(c.controllo);
            e->setText(e->text() + "1");
        } else if (c.modo == Voce) {
            QComboBox* x = b.cb(c.controllo);
            x->setCurrentIndex((x->currentIndex() + 1) % x->count());
        } else {
            QComboBox* x = b.cb(c.controllo);
            x->setFocus();
            QTest::keyClick(x, Qt::Key_A);
        }
        EXPECT_EQ(b.t("Text25")->text(), c.tutti ? "" : "x") << c.controllo << ": the time of the distance";
        for (const char* n : {"Text34", "Text1", "Text35"}) EXPECT_EQ(b.t(n)->text(), "") << c.controllo << " " << n;
    }
}

TEST(PannelloDistanze, TipoDiOrizzonte)
{
    struct Caso {
        const char* opzione;
        const char* elevazione;  // box of the same sight
        const char* etichettaElevazione;
        const char* etichettaAltezza;
        bool abilitata;
        const char* testo;
        const char* didascalia;
    } casi[] = {
        {"Option4", "Text9", "Label17", "Label30", false, "0", "Altezza dell'astro"},
        {"Option5", "Text9", "Label17", "Label30", false, "0", "Doppio dell'altezza dell'astro"},
        {"Option3", "Text9", "Label17", "Label30", true, "2.5", "Altezza dell'astro"},
        {"Option2", "Text24", "Label34", "Label20", false, "0", "Altezza dell'astro"},
        {"Option1", "Text24", "Label34", "Label20", false, "0", "Doppio dell'altezza dell'astro"},
        {"Option6", "Text24", "Label34", "Label20", true, "2.5", "Altezza dell'astro"},
    };
    Banco b;
    for (const Caso& c : casi) {
        b.t(c.elevazione)->setText("7");  // whatever was typed before
        b.RiempiRisultati();
        b.Clic(c.opzione);
        EXPECT_EQ(b.t(c.elevazione)->text(), c.testo) << c.opzione;
        EXPECT_EQ(b.t(c.elevazione)->isEnabled(), c.abilitata) << c.opzione;
        EXPECT_EQ(b.l(c.etichettaElevazione)->isEnabled(), c.abilitata) << c.opzione;
        EXPECT_EQ(b.l(c.etichettaAltezza)->text(), c.didascalia) << c.opzione;
        EXPECT_EQ(b.t("Text25")->text(), "x") << c.opzione << ": the time of the distance stays";
        for (const char* n : {"Text34", "Text1", "Text35"}) EXPECT_EQ(b.t(n)->text(), "") << c.opzione << " " << n;
    }
    // Each sight has its own horizon.
    b.Clic("Option1");
    EXPECT_TRUE(b.c<QRadioButton>("Option3")->isChecked());
    EXPECT_EQ(b.l("Label30")->text(), "Altezza dell'astro");
}

TEST(PannelloDistanze, AvvisoDistanzaSotto14Gradi)
{
    struct Caso { const char* gradi; const char* primi; bool avviso; } casi[] = {
        {"", "", true}, {"13", "59.9", true}, {"0", "", true}, {"14", "", false}, {"45", "30", false},
    };
    for (const Caso& c : casi) {
        Banco b;
        b.t("Text11")->setText(c.gradi);
        b.t("Text12")->setText(c.primi);
        for (int volta = 0; volta < 2; ++volta) {  // each loss of focus, changed or not
            b.messaggi.Svuota();
            b.Lascia("Text11", "Text12");
            ASSERT_EQ(b.messaggi.voci.size(), c.avviso ? 1u : 0u) << c.gradi << " volta " << volta;
            if (c.avviso) {
                EXPECT_EQ(b.messaggi.voci[0].testo, "La distanza lunare deve essere di almeno 14 gradi!");
                EXPECT_EQ(b.messaggi.voci[0].titolo, "Distanza lunare insufficiente.");
                EXPECT_EQ(b.messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
            }
        }
        EXPECT_EQ(b.t("Text11")->text(), c.gradi) << "the box keeps its text";
        EXPECT_TRUE(b.c<QPushButton>("cmdCalcol")->isEnabled());
    }
}

TEST(PannelloDistanze, NavigazioneEdUscita)
{
    {
        Banco b;
        struct Caso { const char* pulsante; IdFinestra finestra; } casi[] = {
            {"Command2", IdFinestra::Sestante},
            {"Command5", IdFinestra::Interpolazioni},
            {"Command3", IdFinestra::Planetario},
        };
        for (const Caso& c : casi) {
            b.Clic(c.pulsante);
            Elabora();
            FinestraStrova* f = b.gestore->Esistente(c.finestra);
            ASSERT_NE(f, nullptr) << c.pulsante;
            EXPECT_FALSE(f->isHidden()) << c.pulsante;
            EXPECT_FALSE(b.w->isHidden()) << c.pulsante << ": this window stays open";
        }
        EXPECT_EQ(b.terminazioni, 0);
    }
    {
        Banco b;
        b.t("Text12")->setFocus();
        QTest::keyClick(b.t("Text12"), Qt::Key_Escape);
        Elabora();
        EXPECT_EQ(b.terminazioni, 1) << "Esc ends the application as \"&Esci\" does";
    }
}

// ---- the two computations with the real engine -----------------------------------------

constexpr double kPrimo = 3.14159265358979 / 180 / 60;

// As typed into a box: a decimal point whatever the locale the program runs in.
std::string Numero(double x)
{
    char buf[64];
    const auto fine = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 9).ptr;
    return std::string(buf, fine);
}

// The entries of a navigator at a known place and instant: the distance
// between the Sun and the Moon predicted at the instant of the distance (from
// the place then, moved back along the run), the Sun's lower limb 20 s later
// and the Moon's lower limb 240 s later taken from the run's places, their
// sextant readings found by inverting the altitude correction; the dead
// reckoning `scarto` minutes off north and east of the place of the second sight.
struct Esercizio {
    double lat = 41.5, lon = 12.25;  // degrees, at the second sight
    DataOraUT istante{2024, 3, 15, 14, 7, 10};
    MotoInserito moto{70, 8, 150, 1.5};
    double scarto = 30;
    double secondi[2] = {20, 240};
    const char* corpi[2] = {"Sole (lembo inferiore)", "Luna (lembo inferiore)"};
};

void ScriviEsercizio(Banco& b, const Esercizio& es)
{
    const std::vector<std::string> nomi = Nomi();
    Motore motore;
    const MotoriDistanze mt = MotoriDalMotore(motore, {});
    const double phi2 = GradiInRad(es.lat), lambda2 = GradiInRad(es.lon);
    const PuntoGeografico p1 = RiportaPunto(phi2, lambda2, es.moto, (es.secondi[1] - es.secondi[0]) / 3600);
    const PuntoGeografico p0 = RiportaPunto(phi2, lambda2, es.moto, es.secondi[1] / 3600);
    PosizioneOsservatore oss0{p0.Latitudine, p0.Longitudine, RhoDaLatitudine(p0.Latitudine)};
    const ValorePrevisto v = mt.Predittore(es.istante, oss0, RiconosciRiferimento("Sole", nomi), 0);
    const double d = RadInGradi(v.Distanza);
    ASSERT_GT(d, 14);
    const double jd0 = GiornoGiuliano(es.istante).GiornoGiuliano;

    const double phiStima = phi2 + es.scarto * kPrimo, lambdaStima = lambda2 + es.scarto * kPrimo;
    const PuntoGeografico veri[2] = {p1, {phi2, lambda2}};
    const char* gradi[2] = {"Text19", "Text16"};
    const char* primi[2] = {"Text18", "Text17"};
    const char* secondi[2] = {"Text20", "Text15"};
    const char* combo[2] = {"ComboI", "Combo3"};
    for (int n = 0; n < 2; ++n) {
        OsservazioneLetta o;
        o.Corpo = es.corpi[n];
        const CorpoScelto corpo = RiconosciCorpo(o.Corpo, nomi);
        SchedaOsservazione s;
        s.GiornoGiulianoOsservazione = jd0 + es.secondi[n] / 86400;
        s.DeltaTOsservazione = v.DeltaT;
        const PosizioneOsservatore qui{veri[n].Latitudine, veri[n].Longitudine, RhoDaLatitudine(veri[n].Latitudine)};
        const EffemeridiAstro eff = mt.Effemeridi(s, corpo, qui);
        LetturaPerAltezzaVera(o, corpo, eff, RhoDaLatitudine(veri[n].Latitudine), veri[n].Latitudine,
                              veri[n].Longitudine);
        ASSERT_GT(o.Gradi, 10) << o.Corpo << ": well above the horizon";
        b.cb(combo[n])->setCurrentText(QString::fromUtf8(es.corpi[n]));
        b.t(gradi[n])->setText(QString::number(o.Gradi, 'f', 0));
        b.t(primi[n])->setText(QString::fromStdString(Numero(o.Primi)));
        b.t(secondi[n])->setText(QString::number(es.secondi[n], 'f', 0));
    }
    b.cb("cboRif")->setCurrentText("Sole");
    b.t("Text11")->setText(QString::number(std::floor(d), 'f', 0));
    b.t("Text12")->setText(QString::fromStdString(Numero((d - std::floor(d)) * 60)));
    b.t("txtData")->setText(QString::number(es.istante.Giorno));
    b.t("txtMes")->setText(QString::number(es.istante.Mese));
    b.t("txtAnn")->setText(QString::number(es.istante.Anno));
    const double latS = RadInGradi(std::fabs(phiStima)), lonS = RadInGradi(std::fabs(lambdaStima));
    b.t("txtLatgr")->setText(QString::number(std::floor(latS), 'f', 0));
    b.t("txtLatmn")->setText(QString::fromStdString(Numero((latS - std::floor(latS)) * 60)));
    b.cb("cboNS")->setCurrentText(phiStima < 0 ? "Sud" : "Nord");
    b.t("txtLgtgr")->setText(QString::number(std::floor(lonS), 'f', 0));
    b.t("txtLgtmn")->setText(QString::fromStdString(Numero((lonS - std::floor(lonS)) * 60)));
    b.cb("cboEO")->setCurrentText(lambdaStima < 0 ? "Ovest" : "Est");
    b.t("Text36")->setText(QString::number(es.moto.Prua));
    b.t("Text37")->setText(QString::number(es.moto.Velocita));
    b.t("Text38")->setText(QString::number(es.moto.DirezioneCorrente));
    b.t("Text39")->setText(QString::number(es.moto.VelocitaCorrente));
}

// The Sun and the Moon a few minutes apart in the afternoon, a distance
// between them, a running vessel and a dead reckoning 30' off: the time and the
// place come back, shown as the window shows them.
TEST(CalcolaConIlMotore, OraEPuntoDaUnLuogoNoto)
{
    Banco b;
    Esercizio es;
    ScriviEsercizio(b, es);
    const double jd0 = GiornoGiuliano(es.istante).GiornoGiuliano;

    // "Calcola l'ora": the time for the dead reckoning. The distance is
    // topocentric: 30' off the place moves the Moon's parallax, so the time,
    // by a minute or two.
    b.Clic("Command1");
    EXPECT_TRUE(b.messaggi.voci.empty());
    EXPECT_EQ(b.t("Text25")->text(), QString::fromStdString(TestoOraDistanza(b.w->Risultato().GiornoGiulianoDistanza)));
    EXPECT_TRUE(b.t("Text25")->text().startsWith("15/03/2024  14hh. ")) << b.t("Text25")->text().toStdString();
    EXPECT_NEAR((b.w->Risultato().GiornoGiulianoDistanza - jd0) * 86400, 0, 180);
    EXPECT_EQ(b.l("Labeldtdis")->text(), "Delta T automatico  70 sec.");

    // The fix: place within 0.2', time within 2 s.
    b.Clic("cmdCalcol");
    ASSERT_TRUE(b.messaggi.voci.empty()) << b.messaggi.voci[0].testo.toStdString();
    const RisultatoDistanze& r = b.w->Risultato();
    ASSERT_TRUE(r.Riuscito);
    EXPECT_NEAR((r.Latitudine - GradiInRad(es.lat)) / kPrimo, 0, 0.2);
    double dl = r.Longitudine - GradiInRad(es.lon);
    EXPECT_NEAR(RadiantiSimmetrici(dl) * std::cos(GradiInRad(es.lat)) / kPrimo, 0, 0.2);
    EXPECT_NEAR((r.GiornoGiulianoDistanza - jd0) * 86400, 0, 2);
    EXPECT_EQ(b.t("Text25")->text(), "15/03/2024  14hh. 07mm. 10ss. UT");
    EXPECT_EQ(b.t("Text1")->text(), "14hh. 11mm. 10ss. UT");
    EXPECT_EQ(b.t("Text34")->text(), QString::fromUtf8("41°30.0'N  12°15.0'E"));
    EXPECT_EQ(b.t("Text35")->text(), "0.0");
    EXPECT_EQ(b.l("Labeldtdis")->text(), "Delta T automatico  70 sec.");
    EXPECT_EQ(b.Righe().value(0), b.t("txtLatgr")->text()) << "the dead reckoning typed was saved";

    // For a look at the window on a real display: STROVA_SCHERMATA=<seconds>
    // keeps it on show with the fix (xvfb-run, then import -window root).
    if (const int secondi = qEnvironmentVariableIntValue("STROVA_SCHERMATA"); secondi > 0) {
        b.w->raise();
        QTest::qWait(secondi * 1000);
    }

    // Under Italian settings the results show a decimal comma; the boxes are
    // still read with a point.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    b.Clic("cmdCalcol");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(b.t("Text34")->text(), QString::fromUtf8("41°30,0'N  12°15,0'E"));
    EXPECT_EQ(b.t("Text35")->text(), "0,0");
    EXPECT_EQ(b.t("Text1")->text(), "14hh. 11mm. 10ss. UT");

    // A change of a sight keeps the time of the distance.
    b.t("Text13")->setText("16");
    EXPECT_EQ(b.t("Text25")->text(), "15/03/2024  14hh. 07mm. 10ss. UT");
    EXPECT_EQ(b.t("Text34")->text(), "");
}

// The same without a run, from the dead reckoning itself and from one 30'
// off the other way; and a second sight taken before the first.
TEST(CalcolaConIlMotore, SenzaMotoEConOsservazioniInvertite)
{
    struct Caso { const char* nome; double scarto; double secondi[2]; } casi[] = {
        {"fermi, dalla stima", 0, {20, 240}},
        {"fermi, stima 30' fuori", -30, {20, 240}},
        {"seconda prima della prima", 30, {240, 20}},
    };
    for (const Caso& c : casi) {
        Banco b;
        Esercizio es;
        es.moto = {0, 0, 0, 0};
        es.scarto = c.scarto;
        es.secondi[0] = c.secondi[0];
        es.secondi[1] = c.secondi[1];
        ScriviEsercizio(b, es);
        b.Clic("cmdCalcol");
        ASSERT_TRUE(b.messaggi.voci.empty()) << c.nome << ": " << b.messaggi.voci[0].testo.toStdString();
        // Within 2 s of the instant; the texts show the seconds truncated.
        const RisultatoDistanze& r = b.w->Risultato();
        const double jd0 = GiornoGiuliano(es.istante).GiornoGiuliano;
        EXPECT_NEAR((r.GiornoGiulianoDistanza - jd0) * 86400, 0, 2) << c.nome;
        EXPECT_NEAR((r.GiornoGiulianoPunto - jd0) * 86400, c.secondi[1], 2) << c.nome;
        EXPECT_EQ(b.t("Text25")->text(), QString::fromStdString(TestoOraDistanza(r.GiornoGiulianoDistanza))) << c.nome;
        EXPECT_EQ(b.t("Text1")->text(), QString::fromStdString(TestoOraPunto(r.GiornoGiulianoPunto))) << c.nome;
        EXPECT_EQ(b.t("Text34")->text(), QString::fromUtf8("41°30.0'N  12°15.0'E")) << c.nome;
        EXPECT_EQ(b.t("Text35")->text(), "0.0") << c.nome;
    }
}

// A hemisphere, or a reference body, typed in another letter case, or with
// blanks around it, is its entry: shown at once in the entry's letters (the
// blanks typed stay while the box is typed into), and computed as the entry
// picked from the list is. "Calcola l'ora" depends on the dead reckoning
// through the Moon's parallax, and a dead reckoning in the other hemisphere
// gives another time.
TEST(CalcolaConIlMotore, VoceDigitataComeVoceScelta)
{
    struct Caso {
        const char* lista;
        const char* digitato;
        const char* voce;
        int riga;                         // its line of CoordLun.txt, −1: none
        const char* digitando = nullptr;  // shown and saved before the box is left, if not `voce`
    } casi[] = {
        {"cboNS", "sud", "Sud", 2},
        {"cboNS", "SUD", "Sud", 2},
        {"cboEO", "ovest", "Ovest", 5},
        {"cboRif", "SOLE", "Sole", -1},
        {"cboNS", "sud ", "Sud", 2, "Sud "},
        {"cboEO", " ovest", "Ovest", 5, " Ovest"},
        {"cboRif", "sole ", "Sole", -1, "Sole "},
    };
    const Esercizio es;
    // The time and the messages of "Calcola l'ora" after `prepara`.
    const auto ora = [&](const std::function<void(Banco&)>& prepara) {
        Banco b;
        ScriviEsercizio(b, es);
        prepara(b);
        b.Clic("Command1");
        QStringList esito{b.t("Text25")->text()};
        for (const auto& m : b.messaggi.voci) esito << m.testo;
        return esito;
    };
    const QStringList nord = ora([](Banco&) {});
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        const QStringList scelta = ora([&](Banco& b) {
            QComboBox* lista = b.cb(c.lista);
            lista->setCurrentIndex(lista->findText(QString::fromUtf8(c.voce)));
        });
        const QStringList digitata = ora([&](Banco& b) {
            QComboBox* lista = b.cb(c.lista);
            lista->setFocus(Qt::TabFocusReason);
            Elabora();
            lista->lineEdit()->selectAll();
            QTest::keyClicks(lista, QString::fromUtf8(c.digitato));
            // Before the box is left: shown and saved in the entry's letters.
            const QString mostrato = QString::fromUtf8(c.digitando ? c.digitando : c.voce);
            EXPECT_EQ(lista->currentText(), mostrato);
            if (c.riga >= 0) {
                EXPECT_EQ(b.Righe().value(c.riga), mostrato);
            }
        });
        EXPECT_EQ(digitata, scelta);
        if (c.riga >= 0) {
            EXPECT_NE(scelta, nord) << "the other hemisphere gives another time";
        }
    }
}

// Faulty entries: a message through the platform, the fix empty, and the time
// of the distance as far as it was found.
TEST(CalcolaConIlMotore, DatiNonCorretti)
{
    Esercizio es;
    es.moto = {0, 0, 0, 0};
    es.scarto = 0;
    const QString dati = "Alcuni dati sono mancanti od incorretti!";
    struct Caso {
        const char* nome;
        const char* pulsante;
        std::function<void(Banco&)> guasto;
        QString testo, titolo;
        bool ora;  // Text25 shows the time for the dead reckoning
    } casi[] = {
        {"reference that names no body", "Command1", [](Banco& x) { x.cb("cboRif")->setCurrentText("Venere"); }, dati,
         "Inserire i dati corretti", false},
        // "sole " is the Sun, as its list shows it; a blank inside a name is no
        // blank around it.
        {"reference with a blank inside its name", "cmdCalcol",
         [](Banco& x) { x.cb("cboRif")->setCurrentText("so le"); }, dati, "Inserire i dati corretti", false},
        {"sight body that names no body", "cmdCalcol", [](Banco& x) { x.cb("ComboI")->setCurrentText("Sirio"); },
         dati, "Inserire i dati corretti", false},
        {"a distance the bodies never reach that day", "cmdCalcol", [](Banco& x) { x.t("Text11")->setText("170"); },
         dati, "Inserire i dati corretti", false},
        {"the same body at the same second: one circle", "cmdCalcol",
         [](Banco& x) {
             x.cb("Combo3")->setCurrentText("Sole (lembo inferiore)");
             x.t("Text15")->setText(x.t("Text20")->text());
             x.t("Text16")->setText(x.t("Text19")->text());
             x.t("Text17")->setText(x.t("Text18")->text());
         },
         dati, "Inserire i dati corretti", true},
        {"circles that do not meet", "cmdCalcol", [](Banco& x) { x.t("Text16")->setText("89"); },
         "I dati della prima o della seconda osservazione non sono corretti!", "Reinserire i dati corretti", true},
    };
    for (const Caso& c : casi) {
        Banco x;
        ScriviEsercizio(x, es);
        c.guasto(x);
        x.RiempiRisultati();
        x.Clic(c.pulsante);
        ASSERT_EQ(x.messaggi.voci.size(), 1u) << c.nome;
        EXPECT_EQ(x.messaggi.voci[0].testo, c.testo) << c.nome;
        EXPECT_EQ(x.messaggi.voci[0].titolo, c.titolo) << c.nome;
        EXPECT_EQ(x.messaggi.voci[0].icona, IconaMessaggio::Informazione) << c.nome;
        for (const char* n : {"Text34", "Text1", "Text35"}) EXPECT_EQ(x.t(n)->text(), "") << c.nome << " " << n;
        EXPECT_EQ(x.t("Text25")->text().startsWith("15/03/2024  14hh. 07mm. "), c.ora)
            << c.nome << ": " << x.t("Text25")->text().toStdString();
        if (!c.ora) {
            EXPECT_EQ(x.t("Text25")->text(), "") << c.nome;
        }
    }
}

// A place, a date or a distance that cannot be: both buttons answer with the
// data message and compute nothing (the engine's instant and the Delta T caption
// stay as they were); the sights' own values stop the fix only.
TEST(CalcolaConIlMotore, DatiImpossibiliRespinti)
{
    Esercizio es;
    es.moto = {0, 0, 0, 0};
    es.scarto = 0;
    struct Caso {
        const char* casella;
        const char* testo;
        bool ora;  // "Calcola l'ora" refuses it too
    } casi[] = {
        {"txtLatgr", "95", true},
        {"txtLatmn", "60", true},
        {"txtLgtgr", "181", true},
        {"txtLgtmn", "60", true},
        {"txtData", "150000", true},
        {"txtData", "32", true},
        {"txtData", "", true},
        {"txtMes", "13", true},
        {"txtAnn", "0", true},
        {"txtAnn", "99999", true},
        {"Text12", "60", true},
        {"Text18", "60", false},
        {"txtMes", "2.5", true},     // pasted: the boxes take whole numbers
        {"txtAnn", "2024.5", true},
        {"Text13", "-273", false},
        {"Text13", "-272.999", false},
        {"Text13", "-100.001", false},
        {"Text22", "100.001", false},
        {"Text22", "-272.999", false},
        {"Text9", "20001", false},
        {"Text24", "99999999", false},
        {"Text24", "-1", false},
    };
    for (const Caso& c : casi) {
        for (const char* pulsante : {"Command1", "cmdCalcol"}) {
            const bool respinto = c.ora || std::string(pulsante) == "cmdCalcol";
            if (!respinto) continue;
            SCOPED_TRACE(std::string(pulsante) + ", " + c.casella + " <- " + c.testo);
            Banco x;
            ScriviEsercizio(x, es);
            x.t(c.casella)->setText(QString::fromUtf8(c.testo));
            x.RiempiRisultati();
            const double giorno = MotoreCondiviso().Istante.GiornoGiulianoUT;
            const QString didascalia = x.l("Labeldtdis")->text();
            x.Clic(pulsante);
            ASSERT_EQ(x.messaggi.voci.size(), 1u);
            EXPECT_EQ(x.messaggi.voci[0].testo, "Alcuni dati sono mancanti od incorretti!");
            EXPECT_EQ(x.messaggi.voci[0].titolo, "Inserire i dati corretti");
            for (const char* n : {"Text25", "Text34", "Text1", "Text35"}) EXPECT_EQ(x.t(n)->text(), "") << n;
            EXPECT_EQ(MotoreCondiviso().Istante.GiornoGiulianoUT, giorno);
            EXPECT_EQ(x.l("Labeldtdis")->text(), didascalia);
        }
    }
}

// The bounds of the air, −100 and 100 °C, in either sight: the fix is computed.
TEST(CalcolaConIlMotore, TemperatureAiLimitiAccettate)
{
    Esercizio es;
    es.moto = {0, 0, 0, 0};
    es.scarto = 0;
    const std::pair<const char*, const char*> temperature[] = {{"-100", "15"}, {"15", "100"}, {"100", "-100"}};
    for (const auto& [prima, seconda] : temperature) {
        SCOPED_TRACE(std::string(prima) + ", " + seconda);
        Banco x;
        ScriviEsercizio(x, es);
        x.t("Text13")->setText(QString::fromLatin1(prima));
        x.t("Text22")->setText(QString::fromLatin1(seconda));
        x.Clic("cmdCalcol");
        EXPECT_TRUE(x.messaggi.voci.empty());
        EXPECT_NE(x.t("Text34")->text(), "");
        EXPECT_NE(x.t("Text25")->text(), "");
    }
}

// Every entry box given, past its filters, numbers of twenty and of 309
// digits, with or without a sign, a temperature a hair above absolute zero. Whatever the box, neither button shows "nan" or "inf".
TEST(CalcolaConIlMotore, ValoriIncollatiInOgniCasella)
{
    Esercizio es;
    Banco x;
    ScriviEsercizio(x, es);
    x.Clic("cmdCalcol");
    ASSERT_TRUE(x.messaggi.voci.empty());
    ASSERT_NE(x.t("Text34")->text(), "");
    ValoriIncollatiInOgniCasella(x, 28, {"Command1", "cmdCalcol"});
}

// A manual Delta T typed into the planetarium's box and never checked there
// (the planetarium hidden, the user came straight here) is checked before any
// trial instant reads it. A value the check refuses is told once and spends the
// press of either button: the time, the fix and the caption stay as they were.
// The next press computes with what the check left (the emptied box: 0 s).
TEST(CalcolaConIlMotore, DeltaTDigitatoControllatoPrimaDelCalcolo)
{
    for (const char* pulsante : {"Command1", "cmdCalcol"}) {
        SCOPED_TRACE(pulsante);
        Esercizio es;
        Banco x;
        ScriviEsercizio(x, es);
        x.Clic(pulsante);
        ASSERT_TRUE(x.messaggi.voci.empty());
        const QStringList risultati = {x.t("Text25")->text(), x.t("Text34")->text(), x.t("Text1")->text()};
        ASSERT_NE(risultati[0], "");

        CorniceDeltaT* cornice = x.gestore->CorniceDT();
        ASSERT_TRUE(x.gestore->Esistente(IdFinestra::Planetario)->isHidden());
        cornice->findChild<QRadioButton*>("Option2dt")->click();
        QLineEdit* textdt = cornice->findChild<QLineEdit*>("Textdt");
        textdt->clear();
        QTest::keyClicks(textdt, "9999999");
        const QString didascalia = x.l("Labeldtdis")->text();
        const double giorno = MotoreCondiviso().Istante.GiornoGiulianoUT;
        x.messaggi.Svuota();
        x.Clic(pulsante);
        ASSERT_EQ(x.messaggi.voci.size(), 1u);
        EXPECT_EQ(x.messaggi.voci[0].testo, "Il valore deve essere compreso tra -200000 e 200000!");
        EXPECT_EQ(textdt->text(), "");
        EXPECT_EQ(MotoreCondiviso().Istante.GiornoGiulianoUT, giorno) << "no trial instant";
        EXPECT_EQ(x.l("Labeldtdis")->text(), didascalia);
        EXPECT_EQ((QStringList{x.t("Text25")->text(), x.t("Text34")->text(), x.t("Text1")->text()}), risultati);

        x.messaggi.Svuota();
        x.Clic(pulsante);
        EXPECT_TRUE(x.messaggi.voci.empty());
        EXPECT_EQ(x.l("Labeldtdis")->text(), "Delta T manuale  0 sec.");
        EXPECT_NE(x.t("Text25")->text(), risultati[0]) << "70 s less of Delta T moves the time";
    }
}

}  // namespace
