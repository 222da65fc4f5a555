// The sextant window as designed: every control with its kind, caption or
// design text, place in twips, container, tooltip, key filter and font; the
// order in which Tab walks through the entries; the panel's states over sight
// count x body kind x horizon.
#include <gtest/gtest.h>

#include <QFont>
#include <QProgressBar>

#include "banco_sestante.h"
#include "windows/comune/controlli.h"
#include "windows/comune/filtri.h"
#include "windows/comune/progetto.h"

namespace {

using namespace banco_sestante;


// Key filter kinds as the tests compare them. The enumerators keep their default values 0 to 3
// because the filter count below uses them as indexes into a four-slot array. Nessuno also covers
// every widget that is not a line edit.
enum class Filtro { Nessuno, Interi, Decimali, DecimaliSegno };

// Reduces a widget to a Filtro. A non-line-edit, or a line edit for which FamigliaInstallata
// reports no family, yields Nessuno. Any family other than the three listed also falls to Nessuno
// through the default branch, so such a filter counts as no filter.
Filtro FiltroDi(QWidget* x)
{
    auto* e = qobject_cast<QLineEdit*>(x);
    FamigliaFiltro f;
    if (!e || !FamigliaInstallata(e, &f)) return Filtro::Nessuno;
    switch (f) {
    case FamigliaFiltro::FiltroInteri: return Filtro::Interi;
    case FamigliaFiltro::FiltroDecimali: return Filtro::Decimali;
    case FamigliaFiltro::FiltroDecimaliSegno: return Filtro::DecimaliSegno;
    default: return Filtro::Nessuno;
    }
}

// Tooltip texts shared by many boxes. Controls without a tooltip use "" instead, which
// ControllaControllo requires to equal an empty tooltip.
const char* const kIntero = "Inserire un valore intero";
const char* const kPrimi =
    "Inserire un valore tra 0 e 59.999 usando il punto e non la virgola per separare le unità dai decimali";
const char* const kPunto = "Usare il punto e non la virgola per separare le unità dai decimali";
// Family written into the font entries of the larger captions and buttons. ControllaControllo
// compares it only after FamigliaSostitutiva.
const char* const kTNR = "Times New Roman";

// Expected font of one control. A value-initialised Carattere ({}) stands for the window's default
// font.
struct Carattere {
    const char* famiglia = nullptr;  // nullptr: the window's MS Sans Serif 8.25 regular
    double punti = 8.25;
    bool grassetto = false, corsivo = false;
};

// One row of the design table for a control outside the sight frames. x, y, larghezza and altezza
// are twips relative to the container and must match RettangoloProgetto exactly.
struct Controllo {
    const char* nome;
    const char* genere;
    const char* contenitore;  // nullptr: the window
    double x, y, larghezza, altezza;
    const char* testo;        // nullptr: not a design text (preset or cleared at set-up)
    const char* tooltip;
    Filtro filtro;
    Carattere carattere;
};

// The controls outside the sight frames, at design (a design CoordSes.txt).
const Controllo kFinestra[] = {
    {"Label56", "QLabel", nullptr, 0, -50, 1335, 615, "Strova", "", Filtro::Nessuno, {kTNR, 24, true, true}},
    {"Label57", "QLabel", nullptr, 1920, 0, 8415, 375, nullptr, "", Filtro::Nessuno, {kTNR, 15.75, true, true}},
    {"Frame4", "QGroupBox", nullptr, 0, 600, 1815, 735, "N&umero osservazioni", "", Filtro::Nessuno, {}},
    {"Option12", "QRadioButton", "Frame4", 120, 240, 615, 375, "&1", "", Filtro::Nessuno, {}},
    {"Option1", "QRadioButton", "Frame4", 720, 240, 495, 375, "&2", "", Filtro::Nessuno, {}},
    {"Option2", "QRadioButton", "Frame4", 1320, 240, 400, 375, "&3", "", Filtro::Nessuno, {}},
    {"Frame2", "QGroupBox", nullptr, 1920, 360, 9975, 975, "Dati iniziali", "", Filtro::Nessuno, {}},
    {"Label16", "QLabel", "Frame2", 120, 240, 1815, 255, "&Latitudine stimata gradi:", "", Filtro::Nessuno, {}},
    {"Text13", "QLineEdit", "Frame2", 1920, 240, 495, 285, "41", "Inserire un valore tra 0 e 90", Filtro::Interi, {}},
    {"Label17", "QLabel", "Frame2", 2520, 240, 375, 255, "primi:", "", Filtro::Nessuno, {}},
    {"Text14", "QLineEdit", "Frame2", 3120, 240, 495, 285, "50", kPrimi, Filtro::Decimali, {}},
    {"Combo1", "QComboBox", "Frame2", 3840, 240, 855, 315, "Nord", "", Filtro::Nessuno, {}},
    {"Label20", "QLabel", "Frame2", 5400, 240, 2055, 255, "Longitudine stimata gradi:", "", Filtro::Nessuno, {}},
    {"Text17", "QLineEdit", "Frame2", 7320, 240, 495, 285, "11", "Inserire un valore tra 0 e 180", Filtro::Interi, {}},
    {"Label21", "QLabel", "Frame2", 7920, 240, 375, 255, "primi:", "", Filtro::Nessuno, {}},
    {"Text18", "QLineEdit", "Frame2", 8400, 240, 495, 285, "50", kPrimi, Filtro::Decimali, {}},
    {"Combo2", "QComboBox", "Frame2", 9000, 240, 855, 315, "Est", "", Filtro::Nessuno, {}},
    {"Label18", "QLabel", "Frame2", 120, 600, 1575, 255, "Prua vera mantenuta:", "", Filtro::Nessuno, {}},
    {"Text15", "QLineEdit", "Frame2", 1920, 600, 495, 285, "0", "Inserire un valore intero tra 0 e 360",
     Filtro::Interi, {}},
    {"Label19", "QLabel", "Frame2", 2520, 600, 1695, 255, "Velocità propria (nodi):", "", Filtro::Nessuno, {}},
    {"Text16", "QLineEdit", "Frame2", 4200, 600, 495, 285, "0", kPunto, Filtro::Decimali, {}},
    {"Label22", "QLabel", "Frame2", 4920, 600, 2535, 255, "Corrente (direzione verso cui va):", "",
     Filtro::Nessuno, {}},
    {"Text19", "QLineEdit", "Frame2", 7320, 600, 495, 285, "0", "Inserire un valore intero tra 0 e 360",
     Filtro::Interi, {}},
    {"Label23", "QLabel", "Frame2", 7920, 600, 1335, 255, "Velocità corrente:", "", Filtro::Nessuno, {}},
    {"Text20", "QLineEdit", "Frame2", 9360, 600, 495, 285, "0", kPunto, Filtro::Decimali, {}},
    {"Calcola", "QPushButton", nullptr, 0, 6240, 1695, 495, "&Calcola", "", Filtro::Nessuno, {kTNR, 17.25, true}},
    {"Label58", "QLabel", nullptr, 1800, 6240, 1815, 495, "Coordinate:", "", Filtro::Nessuno, {kTNR, 17.25, true}},
    {"Text45", "QLineEdit", nullptr, 3650, 6240, 3495, 510, "", "", Filtro::Nessuno, {kTNR, 17.25, true}},
    {"Label59", "QLabel", nullptr, 7200, 6240, 3135, 495, "Bisettrice d'altezza:", "", Filtro::Nessuno,
     {kTNR, 17.25, true}},
    {"Text46", "QLineEdit", nullptr, 10250, 6240, 1285, 405, nullptr, "", Filtro::Nessuno, {kTNR, 12, true}},
    {"Label62", "QLabel", nullptr, 1800, 6585, 1935, 255, "", "", Filtro::Nessuno, {"MS Sans Serif", 8.25, true}},
    {"Label64", "QLabel", nullptr, 7200, 6675, 3495, 375, "Non disponibile: oltre 15' fra le due misurazioni", "",
     Filtro::Nessuno, {}},
    {"Text47", "QLineEdit", nullptr, 3650, 6840, 3495, 510, "", "", Filtro::Nessuno, {kTNR, 17.25, true}},
    {"Label65", "QLabel", nullptr, 7200, 6870, 3495, 255, "Non disponibile: meno di 60° fra i due azimut", "",
     Filtro::Nessuno, {}},
    {"Label55", "QLabel", nullptr, 0, 6960, 3975, 375, "Coordinate con bisettrici d'altezza:", "", Filtro::Nessuno,
     {kTNR, 12, true}},
    {"Labeldt", "QLabel", nullptr, 9000, 7200, 2295, 255, nullptr, "", Filtro::Nessuno, {}},
    {"Label60", "QLabel", nullptr, 0, 7340, 6015, 255,
     "Coordinate con bisettrici non disponibili: oltre 15' tra la prima e la terza misurazione", "",
     Filtro::Nessuno, {}},
    {"Label61", "QLabel", nullptr, 0, 7550, 5655, 375,
     "Coordinate con bisettrici non disponibili: la differenza di azimut tra il primo ed il secondo astro o tra "
     "il secondo ed il terzo è inferiore a 60°",
     "", Filtro::Nessuno, {}},
    {"Command4", "QPushButton", nullptr, 6360, 7440, 1215, 495, "&Planetario", "", Filtro::Nessuno, {}},
    {"Command3", "QPushButton", nullptr, 7680, 7440, 1215, 495, "&Rotta", "", Filtro::Nessuno, {}},
    {"Command1", "QPushButton", nullptr, 9000, 7440, 1215, 495, "&Distanze lunari", "", Filtro::Nessuno, {}},
    {"Esci", "QPushButton", nullptr, 10320, 7440, 1215, 495, "&Esci", "", Filtro::Nessuno, {}},
};

// The controls of one sight, by role: the names for sights 1, 2, 3.
struct Ruolo {
    // Indexed by sight: entry 0 for sight 1, entry 2 for sight 3.
    const char* nomi[3];
    const char* genere;
    bool nellOrizzonte;  // placed in the horizon frame, not in the sight frame
    double x, y, larghezza, altezza;
    // A role written as {} leaves all three entries nullptr, so the text goes unchecked. {"", "",
    // ""} instead requires the box to be empty.
    const char* testi[3];
    const char* tooltip;
    Filtro filtro;
};

// Row 0 must stay the horizon frame, because the test uses kRuoli[0].nomi[n] as the container of
// every role with nellOrizzonte set. Geometry is shared by the three sights except for two widths
// that the test patches per sight.
const Ruolo kRuoli[] = {
    {{"Frame5", "Frame6", "Frame8"}, "QGroupBox", false, 120, 240, 3770, 1455,
     {"Tipo di orizzonte", "Tipo di orizzonte", "Tipo di orizzonte"}, "", Filtro::Nessuno},
    {{"Option3", "Option6", "Option9"}, "QRadioButton", true, 0, 240, 1815, 375,
     {"&Orizzonte naturale", "Orizzonte &naturale", "Orizzonte n&aturale"}, "", Filtro::Nessuno},
    {{"Option4", "Option7", "Option10"}, "QRadioButton", true, 0, 600, 3735, 375,
     {"Orizzonte artificiale diretto (a bolla o giroscopico)", "Orizzonte artificiale diretto (a bolla o giroscopico)",
      "Orizzonte artificiale diretto (a bolla o giroscopico)"}, "", Filtro::Nessuno},
    {{"Option5", "Option8", "Option11"}, "QRadioButton", true, 0, 960, 3615, 375,
     {"Orizzonte artificiale riflesso (bacinella)", "Orizzonte artificiale riflesso (bacinella)",
      "Orizzonte artificiale riflesso (bacinella)"}, "", Filtro::Nessuno},
    {{"Label1", "Label38", "Label53"}, "QLabel", false, 120, 1800, 1215, 255,
     {"Astro osservato", "Astro osservato", "Astro osservato"}, "", Filtro::Nessuno},
    {{"ComboI", "ComboII", "ComboIII"}, "QComboBox", false, 120, 2040, 3495, 315,
     {"Sole (lembo inferiore)", "Sole (lembo inferiore)", "Sole (lembo inferiore)"}, "", Filtro::Nessuno},
    {{"Label2", "Label37", "Label52"}, "QLabel", false, 120, 2400, 495, 255, {"Anno", "Anno", "Anno"}, "", Filtro::Nessuno},
    {{"Label3", "Label36", "Label51"}, "QLabel", false, 720, 2400, 495, 255, {"Mese", "Mese", "Mese"}, "", Filtro::Nessuno},
    {{"Label4", "Label35", "Label50"}, "QLabel", false, 1320, 2400, 495, 255, {"Giorno", "Giorno", "Giorno"}, "",
     Filtro::Nessuno},
    {{"Label5", "Label34", "Label49"}, "QLabel", false, 1920, 2400, 375, 255, {"Ora", "Ora", "Ora"}, "", Filtro::Nessuno},
    {{"Label6", "Label33", "Label48"}, "QLabel", false, 2520, 2400, 495, 255, {"Minuti", "Minuti", "Minuti"}, "",
     Filtro::Nessuno},
    {{"Label7", "Label32", "Label47"}, "QLabel", false, 3120, 2400, 615, 255, {"Sec.", "Sec.", "Sec."}, "", Filtro::Nessuno},
    {{"Text1", "Text32", "Text44"}, "QLineEdit", false, 120, 2640, 495, 285, {}, kIntero, Filtro::Interi},
    {{"Text2", "Text31", "Text43"}, "QLineEdit", false, 720, 2640, 495, 285, {}, kIntero, Filtro::Interi},
    {{"Text3", "Text30", "Text42"}, "QLineEdit", false, 1320, 2640, 495, 285, {}, kIntero, Filtro::Interi},
    {{"Text4", "Text29", "Text41"}, "QLineEdit", false, 1920, 2640, 495, 285, {}, kIntero, Filtro::Interi},
    {{"Text5", "Text28", "Text40"}, "QLineEdit", false, 2520, 2640, 495, 285, {}, kIntero, Filtro::Interi},
    {{"Text6", "Text27", "Text39"}, "QLineEdit", false, 3120, 2640, 495, 285, {}, kIntero, Filtro::Interi},
    {{"Label8", "Label31", "Label46"}, "QLabel", false, 120, 3000, 2175, 255,
     {"Altezza dell'astro", "Altezza dell'astro", "Altezza dell'astro"}, "", Filtro::Nessuno},
    {{"Text7", "Text26", "Text38"}, "QLineEdit", false, 120, 3240, 495, 285, {"", "", ""}, kIntero, Filtro::Interi},
    {{"Label9", "Label30", "Label45"}, "QLabel", false, 720, 3240, 615, 255, {"Gradi", "Gradi", "Gradi"}, "", Filtro::Nessuno},
    {{"Text8", "Text25", "Text37"}, "QLineEdit", false, 120, 3600, 495, 285, {"", "", ""}, kPrimi, Filtro::Decimali},
    {{"Label10", "Label29", "Label44"}, "QLabel", false, 720, 3600, 495, 255, {"Primi", "Primi", "Primi"}, "", Filtro::Nessuno},
    {{"Label11", "Label28", "Label43"}, "QLabel", false, 2520, 3000, 1095, 255,
     {"Dati atmosferici", "Dati atmosferici", "Dati atmosferici"}, "", Filtro::Nessuno},
    {{"Label12", "Label27", "Label42"}, "QLabel", false, 1680, 3240, 1335, 255,
     {"Pressione in hPa.:", "Pressione in hPa.:", "Pressione in hPa.:"}, "", Filtro::Nessuno},
    {{"Text9", "Text24", "Text36"}, "QLineEdit", false, 3120, 3240, 495, 285, {"1013", "1013", "1013"}, kPunto,
     Filtro::Decimali},
    {{"Label13", "Label26", "Label41"}, "QLabel", false, 1680, 3600, 1455, 255,
     {"Temperatura in C°:", "Temperatura in C°:", "Temperatura in C°:"}, "", Filtro::Nessuno},
    {{"Text10", "Text23", "Text35"}, "QLineEdit", false, 3120, 3600, 495, 285, {"15", "15", "15"}, kPunto,
     Filtro::DecimaliSegno},
    {{"Label14", "Label25", "Label40"}, "QLabel", false, 360, 3960, 2775, 255,
     {"Errore d'indice in primi:", "Errore d'indice in primi:", "Errore d'indice in primi:"}, "", Filtro::Nessuno},
    {{"Text11", "Text22", "Text34"}, "QLineEdit", false, 3120, 3960, 495, 285, {"0", "0", "0"}, kPunto,
     Filtro::DecimaliSegno},
    {{"Label15", "Label24", "Label39"}, "QLabel", false, 360, 4320, 2775, 255,
     {"Elevazione sul proprio orizzonte in m.:", "Elevazione sul proprio orizzonte in m.:",
      "Elevazione sul proprio orizzonte in m.:"}, "", Filtro::Nessuno},
    {{"Text12", "Text21", "Text33"}, "QLineEdit", false, 3120, 4320, 495, 285, {"2.5", "2.5", "2.5"}, kPunto,
     Filtro::Decimali},
};

// Checks one control in full: kind, parent, design rectangle, text, tooltip, filter and font. A
// missing control hits ASSERT_NE, which leaves only this helper, so the calling loop still checks
// the remaining controls.
void ControllaControllo(const Banco& b, const char* nome, const char* genere, QWidget* contenitore, QRectF luogo,
                        const char* testo, const char* tooltip, Filtro filtro, const Carattere& carattere)
{
    QWidget* x = b.c<QWidget>(nome);
    ASSERT_NE(x, nullptr) << nome;
    // inherits() matches the Qt class name and its bases, so a subclass of the expected kind
    // passes. The message shows the actual class.
    EXPECT_TRUE(x->inherits(genere)) << nome << " is a " << x->metaObject()->className();
    EXPECT_EQ(x->parentWidget(), contenitore) << nome;
    // Exact QRectF equality in design units, so even a one-twip drift fails.
    EXPECT_EQ(RettangoloProgetto(x), luogo) << nome;
    // A null testo skips the text check for controls that are preset or cleared at set-up. An
    // empty string, by contrast, is still compared.
    if (testo) {
        EXPECT_EQ(TestoDi(x), QString::fromUtf8(testo)) << nome;
    }
    // An empty expected tooltip requires toolTip() to be empty too.
    EXPECT_EQ(x->toolTip(), QString::fromUtf8(tooltip)) << nome;
    EXPECT_EQ(FiltroDi(x), filtro) << nome;
    // At the scale of an 800 x 600 screen (1) the design sizes stand.
    const QFont f = x->font();
    // The design family, or MS Sans Serif for {}, first goes through FamigliaSostitutiva. The test
    // then accepts either that family or its FamigliaStretta variant, so both font choices pass.
    const QString sostituta = FamigliaSostitutiva(QString::fromUtf8(carattere.famiglia ? carattere.famiglia
                                                                                        : "MS Sans Serif"));
    EXPECT_TRUE(f.family() == sostituta || f.family() == FamigliaStretta(sostituta)) << nome << ": " << f.family().toStdString();
    // Exact point size. This holds only because the test first asserts a scale factor of 1.
    EXPECT_DOUBLE_EQ(f.pointSizeF(), carattere.punti) << nome;
    EXPECT_EQ(f.bold(), carattere.grassetto) << nome;
    EXPECT_EQ(f.italic(), carattere.corsivo) << nome;
}

TEST(InventarioSestante, OgniControlloComeProgettato)
{
    // The ten strings equal, in Tab order, the design texts that the table expects in Text13,
    // Text14, Combo1, Text17, Text18, Combo2, Text15, Text16, Text19 and Text20.
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    // ASSERT rather than EXPECT, since at any other scale every place and point size below would
    // differ and only produce noise.
    ASSERT_DOUBLE_EQ(b.gestore->disposizione.FattoreScala, 1);
    EXPECT_TRUE(b.w->windowTitle().startsWith("Sestante"));
    // The window must not offer a maximise button.
    EXPECT_FALSE(b.w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // A null contenitore means the control sits directly on the window, b.w.
    for (const Controllo& c : kFinestra)
        ControllaControllo(b, c.nome, c.genere, c.contenitore ? b.c<QWidget>(c.contenitore) : b.w,
                           QRectF(c.x, c.y, c.larghezza, c.altezza), c.testo, c.tooltip, c.filtro, c.carattere);

    // The three sight frames. They share top 1440 and height 4695, but the third is 40 twips wider
    // (3975 against 3935).
    const char* cornici[3] = {"Frame1", "Frame3", "Frame7"};
    const char* titoli[3] = {"Prima osservazione", "Seconda osservazione", "Terza osservazione"};
    const double sinistre[3] = {0, 3960, 7920}, larghezze[3] = {3935, 3935, 3975};
    for (int n = 0; n < 3; ++n) {
        ControllaControllo(b, cornici[n], "QGroupBox", b.w, QRectF(sinistre[n], 1440, larghezze[n], 4695), titoli[n],
                           "", Filtro::Nessuno, {});
        for (const Ruolo& r : kRuoli) {
            QRectF luogo(r.x, r.y, r.larghezza, r.altezza);
            // The two departures from the shared role geometry: Frame8 is 3795 wide instead of
            // 3770, and Label31 is 2055 wide instead of 2175.
            if (n == 2 && std::string(r.nomi[n]) == "Frame8") luogo.setWidth(3795);
            if (n == 1 && std::string(r.nomi[n]) == "Label31") luogo.setWidth(2055);
            // Horizon options belong to their own sight's horizon frame. For n == 1, Option7 is
            // expected inside Frame6; everything else is expected inside Frame3.
            const char* dentro = r.nellOrizzonte ? kRuoli[0].nomi[n] : cornici[n];
            ControllaControllo(b, r.nomi[n], r.genere, b.c<QWidget>(dentro), luogo, r.testi[n], r.tooltip, r.filtro, {});
        }
    }

    // Filters: 25 whole-number boxes, 13 decimal, 6 signed decimal, none elsewhere.
    int conteggio[4] = {};
    // findChildren is recursive and also returns the inner line edits of editable combos. These
    // land in slot 0 with every other unfiltered box, and slot 0 is not checked.
    for (QLineEdit* e : b.w->findChildren<QLineEdit*>()) ++conteggio[static_cast<int>(FiltroDi(e))];
    // 25 = 4 whole-number boxes of the dead reckoning (Text13, Text17, Text15, Text19) + 7 per
    // sight (date, time and degrees) x 3.
    EXPECT_EQ(conteggio[static_cast<int>(Filtro::Interi)], 25);
    // 13 = 4 dead-reckoning boxes (Text14, Text18, Text16, Text20) + 3 per sight (minutes,
    // pressure, height of eye) x 3.
    EXPECT_EQ(conteggio[static_cast<int>(Filtro::Decimali)], 13);
    // 6 = temperature and index error, 2 per sight x 3.
    EXPECT_EQ(conteggio[static_cast<int>(Filtro::DecimaliSegno)], 6);

    // Design states.
    for (const char* n : {"Option1", "Option3", "Option6", "Option9"})
        EXPECT_TRUE(b.c<QRadioButton>(n)->isChecked()) << n;
    for (const char* n : {"Text45", "Text46", "Text47"}) EXPECT_TRUE(b.t(n)->isReadOnly()) << n;
    // Only the horizontal bits are compared, so any vertical alignment passes.
    EXPECT_EQ(b.t("Text46")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(b.t("Text47")->isEnabled());
    EXPECT_FALSE(b.l("Label55")->isEnabled());
    for (const char* n : {"Label60", "Label61", "Label64", "Label65", "ProgressBar1"})
        EXPECT_TRUE(b.c<QWidget>(n)->isHidden()) << n;
    // ProgressBar1 is not in kFinestra. It is checked here for its range, its rectangle in the row
    // at y 6240, and (above) being hidden.
    EXPECT_EQ(b.c<QProgressBar>("ProgressBar1")->maximum(), 11);
    EXPECT_EQ(RettangoloProgetto(b.c<QWidget>("ProgressBar1")), QRectF(3720, 6240, 3375, 495));
    for (const char* n : {"Combo1", "Combo2"}) EXPECT_FALSE(b.c<QComboBox>(n)->isEditable()) << n;
    for (const char* n : {"ComboI", "ComboII", "ComboIII"}) {
        EXPECT_TRUE(b.c<QComboBox>(n)->isEditable()) << n;
        // Each body combo is editable and holds 78 entries at start.
        EXPECT_EQ(b.c<QComboBox>(n)->count(), 78) << n;
    }
    // Sight 3 and everything in it start disabled; the other two sights do not.
    for (QWidget* x : b.c<QGroupBox>("Frame7")->findChildren<QWidget*>())
        EXPECT_FALSE(x->isEnabled()) << x->objectName().toStdString();
    for (const char* f : {"Frame1", "Frame3"})
        for (QWidget* x : b.c<QGroupBox>(f)->findChildren<QWidget*>())
            EXPECT_TRUE(x->isEnabled()) << x->objectName().toStdString();
}

// Tab walks the entries in reading order: the dead reckoning, then each sight
// from its horizon to its height of eye, then the buttons.
TEST(InventarioSestante, OrdineDelTab)
{
    Banco b;
    // Three sights, so Frame7 is enabled and its boxes join the Tab chain.
    b.Clic("Option2");  // all three sights in use
    // Labels, frames, the sight-count options and the artificial-horizon options never appear. In
    // sights 2 and 3 the box names count down (Text32 to Text21, Text44 to Text33) because the
    // names themselves run in reverse. The list ends at Calcola, so buttons after it are not
    // checked.
    const char* const atteso[] = {
        "Text13", "Text14", "Combo1", "Text17", "Text18", "Combo2", "Text15", "Text16", "Text19", "Text20",
        "Option3", "ComboI", "Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9",
        "Text10", "Text11", "Text12",
        "Option6", "ComboII", "Text32", "Text31", "Text30", "Text29", "Text28", "Text27", "Text26", "Text25",
        "Text24", "Text23", "Text22", "Text21",
        "Option9", "ComboIII", "Text44", "Text43", "Text42", "Text41", "Text40", "Text39", "Text38", "Text37",
        "Text36", "Text35", "Text34", "Text33",
        "Calcola",
    };
    // Start from the first dead-reckoning box with a Tab reason, as if reached by keyboard.
    b.t("Text13")->setFocus(Qt::TabFocusReason);
    Elabora();
    std::vector<std::string> percorso;
    // One stop per expected entry: the focus is recorded first, then Tab moves it. Stop 0
    // therefore records Text13 itself.
    for (size_t i = 0; i < std::size(atteso); ++i) {
        QWidget* f = QApplication::focusWidget();
        // An editable combo's inner line edit stands for its combo.
        while (f && f->objectName().isEmpty()) f = f->parentWidget();
        // A null focus is recorded as "(none)" so that the comparison fails with a readable stop
        // instead of crashing.
        percorso.push_back(f ? f->objectName().toStdString() : "(none)");
        // Tab goes to the widget that really has focus, the inner edit for a combo, not the named
        // ancestor recorded above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Elabora();
    }
    // Comparing after the walk reports every wrong stop with its index, not only the first.
    for (size_t i = 0; i < std::size(atteso); ++i)
        EXPECT_EQ(percorso[i], atteso[i]) << "stop " << i;
}

}  // namespace

namespace {

using namespace banco_sestante;

// The panel over sight count x body kind x horizon of the second sight, the
// navigator picking them in either order: the number of sights first, then the
// body and the horizon of sight 2 (a body other than the gnomon left as the window
// offers it); or the body and the horizon first (in the design's two-sight mode),
// then the number of sights, which empties the results.
TEST(PannelloOsservazioni, ModoPerCorpoPerOrizzonte)
{
    // Expected captions. Label58 and Label59 take P/C and R/B/I, Label31 takes A or D, and Label25
    // takes E or G.
    const char* const P = "P. determinativo:";
    const char* const C = "Coordinate:";
    const char* const R = "Retta d'altezza:";
    const char* const B = "Bisettrice d'altezza:";
    const char* const I = "Raggio d'incertezza:";
    const char* const A = "Altezza dell'astro";
    const char* const D = "Doppio dell'altezza dell'astro";
    const char* const E = "Errore d'indice in primi:";
    const char* const G = "Lunghezza ombra gnomone:";
    // ModoPrima picks the sight count first; ModoDopo picks the body and horizon first, then the
    // count.
    enum Ordine { ModoPrima, ModoDopo };
    // One expected state. frame3 and frame7 also govern Text26 and Text38. label55Abilitata and
    // label55Visibile also govern Text47, and altezzaVisibile governs the five height controls of
    // sight 2.
    struct Caso {
        Ordine ordine;
        const char* modo;
        bool gnomone;
        const char* orizzonte;
        bool frame3, frame7, label55Abilitata, label55Visibile;
        const char* label58;
        double punti58;
        const char* label59;
        bool text21Abilitato;
        const char* text21;
        const char* label31;
        bool altezzaVisibile;
        const char* label25;
    } casi[] = {
        {ModoPrima, "Option12", false, "Option6", false, false, false, true, P, 12, R, false, "2.5", A, true, E},
        {ModoPrima, "Option1", false, "Option6", true, false, false, true, C, 17, B, true, "2.5", A, true, E},
        {ModoPrima, "Option2", false, "Option6", true, true, true, true, C, 17, I, true, "2.5", A, true, E},
        {ModoPrima, "Option1", false, "Option7", true, false, false, true, C, 17, B, false, "0", A, true, E},
        {ModoPrima, "Option1", false, "Option8", true, false, false, true, C, 17, B, false, "0", D, true, E},
        {ModoPrima, "Option1", true, "Option6", true, false, false, false, C, 17, B, true, "2.5", A, false, G},
        // A gnomon picked after the number of sights hides the bisector fix (Label55);
        // picked before, the number of sights shows it again.
        {ModoPrima, "Option2", true, "Option6", true, true, true, false, C, 17, I, true, "2.5", A, false, G},
        {ModoPrima, "Option2", true, "Option7", true, true, true, false, C, 17, I, false, "0", A, false, G},
        {ModoDopo, "Option12", false, "Option6", false, false, false, true, P, 12, R, false, "2.5", A, true, E},
        {ModoDopo, "Option12", false, "Option7", false, false, false, true, P, 12, R, false, "0", A, true, E},
        {ModoDopo, "Option12", false, "Option8", false, false, false, true, P, 12, R, false, "0", D, true, E},
        {ModoDopo, "Option12", true, "Option6", false, false, false, false, P, 12, R, false, "2.5", A, false, G},
        {ModoDopo, "Option12", true, "Option7", false, false, false, false, P, 12, R, false, "0", A, false, G},
        {ModoDopo, "Option12", true, "Option8", false, false, false, false, P, 12, R, false, "0", D, false, G},
        {ModoDopo, "Option1", false, "Option6", true, false, false, true, C, 17, B, true, "2.5", A, true, E},
        {ModoDopo, "Option1", false, "Option7", true, false, false, true, C, 17, B, false, "0", A, true, E},
        {ModoDopo, "Option1", false, "Option8", true, false, false, true, C, 17, B, false, "0", D, true, E},
        {ModoDopo, "Option1", true, "Option6", true, false, false, false, C, 17, B, true, "2.5", A, false, G},
        {ModoDopo, "Option1", true, "Option7", true, false, false, false, C, 17, B, false, "0", A, false, G},
        {ModoDopo, "Option1", true, "Option8", true, false, false, false, C, 17, B, false, "0", D, false, G},
        {ModoDopo, "Option2", false, "Option6", true, true, true, true, C, 17, I, true, "2.5", A, true, E},
        {ModoDopo, "Option2", false, "Option7", true, true, true, true, C, 17, I, false, "0", A, true, E},
        {ModoDopo, "Option2", false, "Option8", true, true, true, true, C, 17, I, false, "0", D, true, E},
        {ModoDopo, "Option2", true, "Option6", true, true, true, true, C, 17, I, true, "2.5", A, false, G},
        {ModoDopo, "Option2", true, "Option7", true, true, true, true, C, 17, I, false, "0", A, false, G},
        {ModoDopo, "Option2", true, "Option8", true, true, true, true, C, 17, I, false, "0", D, false, G},
    };
    // A fresh Banco for each case, so no state carries over from the previous one.
    for (const auto& c : casi) {
        Banco b;
        // Case label for failure messages, for example "mode last, Option2 gnomone Option8".
        const std::string nome = std::string(c.ordine == ModoPrima ? "mode first, " : "mode last, ") + c.modo +
                                 (c.gnomone ? " gnomone " : " astro ") + c.orizzonte;
        if (c.ordine == ModoPrima) {
            b.Clic(c.modo);
            // A non-gnomon ModoPrima case leaves ComboII on the body the window offers at start.
            if (c.gnomone) b.ScegliCorpo("ComboII", "Lunghezza ombra gnomone");
            b.Clic(c.orizzonte);
        } else {
            // In ModoDopo the body and horizon are picked while the window is still in its design
            // two-sight mode.
            b.ScegliCorpo("ComboII", c.gnomone ? "Lunghezza ombra gnomone" : "Venere");
            b.Clic(c.orizzonte);
            // Seeds a result, so the later click on the count must clear it. Option1 is checked at
            // design, so Option1 rows click a button that is already checked and still expect the
            // clear.
            b.t("Text45")->setText("x");
            b.Clic(c.modo);
            EXPECT_EQ(b.t("Text45")->text(), "") << nome << ": the mode empties the results";
        }
        EXPECT_EQ(b.c<QGroupBox>("Frame3")->isEnabled(), c.frame3) << nome;
        EXPECT_EQ(b.c<QGroupBox>("Frame7")->isEnabled(), c.frame7) << nome;
        // Text26 and Text38 stand in for the controls of Frame3 and Frame7.
        EXPECT_EQ(b.t("Text26")->isEnabled(), c.frame3) << nome << ": every control of the group";
        EXPECT_EQ(b.t("Text38")->isEnabled(), c.frame7) << nome << ": every control of the group";
        // Label55 and Text47 must move together, both in enablement and in visibility.
        EXPECT_EQ(b.l("Label55")->isEnabled(), c.label55Abilitata) << nome;
        EXPECT_EQ(b.t("Text47")->isEnabled(), c.label55Abilitata) << nome;
        // Per the table, a gnomon in ModoDopo keeps Label55 hidden with Option12 or Option1 but
        // shows it with Option2.
        EXPECT_EQ(!b.l("Label55")->isHidden(), c.label55Visibile) << nome;
        EXPECT_EQ(!b.t("Text47")->isHidden(), c.label55Visibile) << nome;
        EXPECT_EQ(b.l("Label58")->text(), c.label58) << nome;
        EXPECT_DOUBLE_EQ(b.l("Label58")->font().pointSizeF(), c.punti58) << nome;
        EXPECT_EQ(b.l("Label59")->text(), c.label59) << nome;
        // Label59 and Text46 stay enabled in every case; only Label59's caption changes.
        EXPECT_TRUE(b.l("Label59")->isEnabled() && b.t("Text46")->isEnabled()) << nome;
        EXPECT_EQ(b.t("Text21")->isEnabled(), c.text21Abilitato) << nome;
        EXPECT_EQ(b.t("Text21")->text(), c.text21) << nome;
        EXPECT_EQ(b.l("Label31")->text(), c.label31) << nome;
        // Under a gnomon, the height caption, the degree and minute labels and both height boxes
        // of sight 2 are hidden together.
        for (const char* n : {"Label31", "Label30", "Label29", "Text26", "Text25"})
            EXPECT_EQ(!b.c<QWidget>(n)->isHidden(), c.altezzaVisibile) << nome << " " << n;
        EXPECT_EQ(b.l("Label25")->text(), c.label25) << nome;
        // Label24 follows the body alone: the gnomon length under a gnomon, the height of eye
        // otherwise.
        EXPECT_EQ(b.l("Label24")->text(), c.gnomone ? "Lunghezza gnomone:" : "Elevazione sul proprio orizzonte in m.:")
            << nome;
    }
}

// Which sight becomes the gnomon: the first empties both of its boxes, the
// second and third take the first sight's height-of-eye (or gnomon) box; only
// the second sets the caption of the coordinates; each hides the bisector fix.
TEST(PannelloOsservazioni, GnomonePerOsservazione)
{
    // ombra is the sight's index-error box, which the pick must empty. gnomone is its
    // height-of-eye box, and label is the caption that must turn into the gnomon shadow length.
    // cambiaLabel58 says whether Label58 must be rewritten.
    struct Caso {
        const char* combo;
        const char* ombra;
        const char* gnomone;
        const char* label;
        const char* text12;
        const char* attesoGnomone;
        bool cambiaLabel58;
    } casi[] = {
        {"ComboI", "Text11", "Text12", "Label14", "3.5", "", false},
        {"ComboII", "Text22", "Text21", "Label25", "3.5", "3.5", true},
        {"ComboIII", "Text34", "Text33", "Label40", "3.5", "3.5", false},
    };
    for (const auto& c : casi) {
        Banco b;
        // Three sights, so all three body combos are in use.
        b.Clic("Option2");
        // The value that the second and third sights are expected to copy into their gnomon box.
        b.t("Text12")->setText(c.text12);
        b.t(c.ombra)->setText("1.25");
        b.l("Label58")->setText("x");  // to see whether the handler writes it
        // Shown beforehand, so that a passing check proves the pick hid it.
        b.l("Label60")->show();
        b.ScegliCorpo(c.combo, "Lunghezza ombra gnomone");
        // The index-error box held "1.25" and must be emptied by the pick.
        EXPECT_EQ(b.t(c.ombra)->text(), "") << c.combo;
        EXPECT_EQ(b.t(c.gnomone)->text(), c.attesoGnomone) << c.combo;
        EXPECT_EQ(b.l(c.label)->text(), "Lunghezza ombra gnomone:") << c.combo;
        EXPECT_EQ(b.l("Label58")->text(), c.cambiaLabel58 ? "Coordinate:" : "x") << c.combo;
        for (const char* n : {"Label55", "Text47", "Label60", "Label61"})
            EXPECT_TRUE(b.c<QWidget>(n)->isHidden()) << c.combo << " " << n;
    }
}

}  // namespace

namespace {

using namespace banco_sestante;

// The 49 inputs whose change clears the results: the 13 of each sight, the two
// hemispheres and the eight boxes of the dead reckoning. The time of the last
// fix stays on show.
TEST(PannelloOsservazioni, OgniIngressoAzzeraIRisultati)
{
    // 44 boxes = Text1 to Text12 and Text21 to Text44 (12 per sight, 36 in all) + Text13 to Text20
    // (8). The 5 combos add the three body combos and the two hemispheres, giving 49.
    std::vector<std::string> ingressi;
    for (int i = 1; i <= 44; ++i) ingressi.push_back("Text" + std::to_string(i));
    for (const char* c : {"ComboI", "ComboII", "ComboIII", "Combo1", "Combo2"}) ingressi.push_back(c);
    ASSERT_EQ(ingressi.size(), 49u);
    Banco b;
    // Three sights in use, so sight 3 starts out enabled like the other two.
    b.Clic("Option2");
    for (const std::string& nome : ingressi) {
        // Results and notices are re-armed on every pass, so each input is tested on its own
        // rather than on what the previous input left.
        for (const char* r : {"Text45", "Text46", "Text47"}) b.t(r)->setText("x");
        for (const char* n : {"Label60", "Label61", "Label64", "Label65"}) b.l(n)->show();
        // A time caption that must survive each change untouched.
        b.l("Label62")->setText("Alle  09 . 15 . 00");
        QWidget* x = b.c<QWidget>(nome.c_str());
        if (auto* e = qobject_cast<QLineEdit*>(x)) {
            // Appending "1" makes the new text always differ from the old, even when the box was
            // empty.
            e->setText(e->text() + "1");
        } else if (auto* c = qobject_cast<QComboBox*>(x)) {
            // Body combos are editable, so their text is changed. The hemisphere combos swap
            // between index 0 and 1: from 0 to 1, or from 1 back to 0.
            if (c->isEditable())
                c->setEditText(c->currentText() + "x");
            else
                c->setCurrentIndex(1 - c->currentIndex());
        }
        for (const char* r : {"Text45", "Text46", "Text47"}) EXPECT_EQ(b.t(r)->text(), "") << nome << " " << r;
        for (const char* n : {"Label60", "Label61", "Label64", "Label65"})
            EXPECT_TRUE(b.l(n)->isHidden()) << nome << " " << n;
        // Label62 keeps the time of the last fix through every change.
        EXPECT_EQ(b.l("Label62")->text(), "Alle  09 . 15 . 00") << nome;
    }
    // The results themselves and the Delta T caption are no inputs.
    b.t("Text46")->setText("x");
    b.l("Label64")->show();
    b.t("Text45")->setText("y");
    b.l("Labeldt")->setText("Delta T manuale  1 sec.");
    EXPECT_EQ(b.t("Text46")->text(), "x");
    EXPECT_FALSE(b.l("Label64")->isHidden());
}

}  // namespace
