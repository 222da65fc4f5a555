// The sextant window on the offscreen platform: the sight entry panel, the
// position file, the key filters, and sights of the Sun, the Moon and a star
// reduced end to end with the real engine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/angoli.h"
#include "engine/motore.h"
#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/schermo.h"
#include "app/avvio.h"
#include "windows/comune/controlli.h"
#include "windows/comune/cornice_deltat.h"
#include "windows/comune/gestore.h"
#include "windows/frmSestante/frmsestante.h"

#include "banco_sestante.h"

namespace {

using namespace banco_sestante;

// ---- the window as created -------------------------------------------------

TEST(FinestraSestante, CreataComeProgettata)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    EXPECT_TRUE(b.c<QRadioButton>("Option1")->isChecked());
    EXPECT_FALSE(b.c<QGroupBox>("Frame7")->isEnabled());
    EXPECT_TRUE(b.c<QGroupBox>("Frame3")->isEnabled());
    EXPECT_EQ(b.l("Label58")->text(), "Coordinate:");
    EXPECT_EQ(b.l("Label59")->text(), "Bisettrice d'altezza:");
    EXPECT_FALSE(b.l("Label55")->isEnabled());
    EXPECT_FALSE(b.l("Label55")->isHidden());
    for (const char* n : {"Label60", "Label61", "Label64", "Label65", "ProgressBar1"})
        EXPECT_TRUE(b.c<QWidget>(n)->isHidden()) << n;
    EXPECT_EQ(b.c<QComboBox>("ComboII")->currentText(), "Sole (lembo inferiore)");
    EXPECT_EQ(b.c<QComboBox>("ComboI")->count(), 78);
    // UT = local + bias: 10:20:30 local at bias −60 is 09:20:30 UT.
    const char* anni[] = {"Text1", "Text32", "Text44"};
    const char* ore[] = {"Text4", "Text29", "Text41"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b.t(anni[i])->text(), "2024");
        EXPECT_EQ(b.t(ore[i])->text(), "9");
    }
    EXPECT_EQ(b.t("Text6")->text(), "30");
    EXPECT_EQ(b.file.scritture[QStringLiteral("CoordSes.txt")], 0) << "loading never writes the file";
}

// ---- CoordSes.txt --------------------------------------------------------------

TEST(FinestraSestante, FileDellePosizioni)
{
    {
        Banco b(QStringList{"12", "3.5", "Sud"});  // short file
        EXPECT_EQ(b.t("Text13")->text(), "12");
        EXPECT_EQ(b.t("Text14")->text(), "3.5");
        EXPECT_EQ(b.c<QComboBox>("Combo1")->currentText(), "Sud");
        EXPECT_EQ(b.t("Text17")->text(), "11") << "missing lines keep the design values";
        EXPECT_EQ(b.c<QComboBox>("Combo2")->currentText(), "Est");
        EXPECT_EQ(b.file.scritture[QStringLiteral("CoordSes.txt")], 0);
    }
    {
        // A hemisphere in another letter case is its word.
        Banco b(QStringList{"12", "3.5", "sud", "11", "50", "OVEST"});
        EXPECT_EQ(b.c<QComboBox>("Combo1")->currentText(), "Sud");
        EXPECT_EQ(b.c<QComboBox>("Combo2")->currentText(), "Ovest");
        EXPECT_EQ(b.file.scritture[QStringLiteral("CoordSes.txt")], 0);
    }
    {
        Banco b;  // no file at all
        EXPECT_EQ(b.t("Text13")->text(), "41");
        EXPECT_EQ(b.t("Text20")->text(), "0");
        EXPECT_EQ(b.file.file.count(QStringLiteral("CoordSes.txt")), 0u);

        b.t("Text45")->setText("x");
        b.t("Text13")->clear();
        b.t("Text13")->setFocus();
        QTest::keyClicks(b.t("Text13"), "12");
        EXPECT_EQ(b.file.scritture[QStringLiteral("CoordSes.txt")], 3);  // cleared, 1, 12
        EXPECT_EQ(b.file.file[QStringLiteral("CoordSes.txt")][0], "12");
        EXPECT_EQ(b.t("Text45")->text(), "");

        b.c<QComboBox>("Combo2")->setCurrentText("Ovest");
        EXPECT_EQ(b.file.file[QStringLiteral("CoordSes.txt")][5], "Ovest") << "saved as soon as it is picked";
        EXPECT_FALSE(b.c<QComboBox>("Combo1")->isEditable()) << "only Nord or Sud";

        b.t("Text16")->clear();
        EXPECT_EQ(b.file.file[QStringLiteral("CoordSes.txt")][7], "");
    }
    {
        Banco b(QStringList{"41", "50", "Nord", "11", "", "Est", "0", "0", "0", "0"});
        EXPECT_EQ(b.t("Text18")->text(), "") << "an empty line comes back as an empty box";
    }
}

// A file that cannot be written: the boxes keep what was typed, the old file
// stays whole, and the user is told once.
TEST(FinestraSestante, FileDellePosizioniNonScrivibile)
{
    const QStringList vecchio{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"};
    Banco b(vecchio);
    b.file.scritturaFallisce = true;
    b.t("Text13")->setText("12");
    b.c<QComboBox>("Combo1")->setCurrentText("Sud");
    EXPECT_EQ(b.t("Text13")->text(), "12");
    EXPECT_EQ(b.c<QComboBox>("Combo1")->currentText(), "Sud");
    EXPECT_EQ(b.file.file[QStringLiteral("CoordSes.txt")], vecchio);
    ASSERT_EQ(b.messaggi.voci.size(), 1u);
    EXPECT_EQ(b.messaggi.voci[0].testo, "Impossibile salvare CoordSes.txt: Spazio esaurito sul device");
    EXPECT_EQ(b.messaggi.voci[0].titolo, "Strova");
}

// ---- key filters ---------------------------------------------------------------

TEST(FinestraSestante, FiltriDeiTasti)
{
    Banco b;
    struct Caso { const char* box; const char* digitato; const char* atteso; int virgole; } casi[] = {
        {"Text10", "-1.5", "-1.5", 0},   // temperature: signed decimal
        {"Text11", "-2", "-2", 0},       // index error: signed decimal
        {"Text9", "-1013.5", "1013.5", 0},
        {"Text12", "1.2.3", "1.2.3", 0},  // several points pass
        {"Text7", "-4.5", "45", 0},       // whole degrees: digits only
        {"Text13", "4,1", "41", 0},       // comma dropped silently in a whole-number box
        {"Text14", "4,1", "41", 1},       // message, then dropped, in a decimal box
        {"Text22", "1,5", "15", 1},
        {"Text27", "a5", "5", 0},
    };
    for (const auto& c : casi) {
        QLineEdit* e = b.t(c.box);
        e->clear();
        e->setFocus();
        b.messaggi.Svuota();
        QTest::keyClicks(e, c.digitato);
        EXPECT_EQ(e->text(), c.atteso) << c.box;
        ASSERT_EQ(static_cast<int>(b.messaggi.voci.size()), c.virgole) << c.box;
        if (c.virgole) {
            EXPECT_EQ(b.messaggi.voci[0].testo, "Usare il punto al posto della virgola decimale!");
            EXPECT_EQ(b.messaggi.voci[0].titolo, "Separazione decimale");
        }
    }
}

// ---- the entry panel -------------------------------------------------------------

TEST(PannelloOsservazioni, GnomoneSvuotaSoloAlCambio)
{
    Banco b;
    b.t("Text11")->setText("1.5");
    b.t("Text12")->setText("3");
    b.ScegliCorpo("ComboI", "Lunghezza ombra gnomone");
    EXPECT_EQ(b.t("Text11")->text(), "");
    EXPECT_EQ(b.t("Text12")->text(), "");
    EXPECT_EQ(b.l("Label14")->text(), "Lunghezza ombra gnomone:");
    EXPECT_EQ(b.l("Label15")->text(), "Lunghezza gnomone:");
    b.t("Text11")->setText("0.8");
    b.t("Text12")->setText("1.2");
    b.ScegliCorpo("ComboI", "Lunghezza ombra gnomone");  // leaving again without a change
    EXPECT_EQ(b.t("Text11")->text(), "0.8") << "the shadow is not emptied again";
    EXPECT_EQ(b.t("Text12")->text(), "1.2");
    // The second sight's gnomon takes the first sight's gnomon box.
    b.ScegliCorpo("ComboII", "Lunghezza ombra gnomone");
    EXPECT_EQ(b.t("Text21")->text(), "1.2");
    EXPECT_EQ(b.t("Text22")->text(), "");
    // Back to a body: index error and height of eye as before, not the lengths.
    b.ScegliCorpo("ComboI", "Sole (lembo superiore)");
    EXPECT_EQ(b.t("Text11")->text(), "1.5");
    EXPECT_EQ(b.t("Text12")->text(), "3");
    EXPECT_EQ(b.l("Label14")->text(), "Errore d'indice in primi:");
    EXPECT_FALSE(b.t("Text7")->isHidden());
    // With an artificial horizon the height of eye comes back as 0.
    b.Clic("Option7");
    b.ScegliCorpo("ComboII", "Venere");
    EXPECT_EQ(b.t("Text21")->text(), "0");
    EXPECT_EQ(b.t("Text22")->text(), "0");
    // A text that names no entry is a body, not the gnomon, even one that
    // begins as the gnomon's entry does.
    b.ScegliCorpo("ComboI", "Lunghezza ombra");
    EXPECT_EQ(b.l("Label14")->text(), "Errore d'indice in primi:");
    // The gnomon's entry typed in another letter case is shown as the entry,
    // and is the gnomon: what the list shows is what is read.
    b.ScegliCorpo("ComboI", "lunghezza ombra GNOMONE");
    EXPECT_EQ(b.cb("ComboI")->currentText(), "Lunghezza ombra gnomone");
    EXPECT_EQ(b.l("Label14")->text(), "Lunghezza ombra gnomone:");
}

TEST(PannelloOsservazioni, ModiEValoriConservati)
{
    Banco b;
    b.t("Text26")->setText("33");
    b.Clic("Option12");
    EXPECT_FALSE(b.t("Text26")->isEnabled());
    EXPECT_EQ(b.t("Text26")->text(), "33");
    b.Clic("Option1");
    EXPECT_TRUE(b.t("Text26")->isEnabled());
    EXPECT_EQ(b.t("Text26")->text(), "33");
    // Changing an input clears the results but leaves the time of the fix.
    b.t("Text45")->setText("x");
    b.l("Label62")->setText("Alle  09 . 15 . 00");
    b.t("Text38")->setText("1");
    EXPECT_EQ(b.t("Text45")->text(), "");
    EXPECT_EQ(b.l("Label62")->text(), "Alle  09 . 15 . 00");
}

TEST(PannelloOsservazioni, AvvisiNascostiDaModoECorpo)
{
    Banco b;
    // "&1" after a notice hides it with the emptied results.
    b.l("Label64")->show();
    b.t("Text46")->setText(" 105° / 285°");
    b.Clic("Option12");
    EXPECT_TRUE(b.l("Label64")->isHidden());
    EXPECT_EQ(b.t("Text46")->text(), "");
    // "&3" shows the bisector fix even while a sight is the gnomon.
    b.Clic("Option1");
    b.ScegliCorpo("ComboII", "Lunghezza ombra gnomone");
    EXPECT_TRUE(b.t("Text47")->isHidden());
    b.Clic("Option2");
    EXPECT_FALSE(b.t("Text47")->isHidden());
    EXPECT_TRUE(b.t("Text47")->isEnabled());
    // Leaving a body combo with a body in the three-sight mode hides the two
    // notices of the bisector fix, even without a change.
    b.ScegliCorpo("ComboII", "Venere");
    b.l("Label60")->show();
    b.l("Label61")->show();
    b.ScegliCorpo("ComboI", "Sole (lembo inferiore)");
    EXPECT_TRUE(b.l("Label60")->isHidden());
    EXPECT_TRUE(b.l("Label61")->isHidden());
    EXPECT_EQ(b.l("Label59")->text(), "Raggio d'incertezza:");
}

// ---- "&Calcola" ------------------------------------------------------------------

const char* const kCombo[] = {"ComboI", "ComboII", "ComboIII"};
const char* const kData[3][6] = {{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"},
                                 {"Text32", "Text31", "Text30", "Text29", "Text28", "Text27"},
                                 {"Text44", "Text43", "Text42", "Text41", "Text40", "Text39"}};
const char* const kGradi[] = {"Text7", "Text26", "Text38"};
const char* const kPrimi[] = {"Text8", "Text25", "Text37"};

void ScriviAltezza(Banco& b, int n, double gradiDecimali)
{
    const double g = std::floor(gradiDecimali);
    b.t(kGradi[n])->setText(QString::number(g, 'f', 0));
    b.t(kPrimi[n])->setText(QString::number((gradiDecimali - g) * 60, 'f', 5));
}

void ScriviOsservazione(Banco& b, int n, const QString& corpo, int anno, int ora, int minuti)
{
    b.ScegliCorpo(kCombo[n], corpo);
    const QString valori[6] = {QString::number(anno), "3", "15", QString::number(ora), QString::number(minuti), "0"};
    for (int i = 0; i < 6; ++i) b.t(kData[n][i])->setText(valori[i]);
}

// The sextant reading that the engine's place of the body gives at the DR:
// "&Calcola" with a trial reading, the computed altitude from the GP it found,
// and the reading moved by the difference, three times over.
double LetturaPerLaStima(Banco& b, int n, double lat, double lon)
{
    double hs = 30;
    for (int giro = 0; giro < 4; ++giro) {
        ScriviAltezza(b, n, hs);
        b.Clic("Calcola");
        const SchedaOsservazione& s = b.w->Scheda(n);
        const double hc = std::asin(std::sin(lat) * std::sin(s.DeclinazioneOsservazione) +
                                    std::cos(lat) * std::cos(s.DeclinazioneOsservazione) *
                                        std::cos(s.AngoloOrarioOsservazione + lon));
        hs += RadInGradi(hc - s.AltezzaOsservazione);
    }
    return hs;
}

// One Sun, one Moon and one star sight, each reduced with the real engine:
// a reading made from the engine's own place of the body at the DR gives back
// the DR as the determinative point, and the Delta T caption shows the rule of
// the sights (70 s in 2024, where the planetarium's table says 69 s).
TEST(CalcolaConIlMotore, SoleLunaStellaDallaStima)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    const double lat = GradiInRad(41 + 50.0 / 60), lon = GradiInRad(11 + 50.0 / 60);
    b.Clic("Option12");
    struct Caso { QString corpo; int ora; double parallasseMinima; bool semidiametro; } casi[] = {
        {"Sole (lembo inferiore)", 11, 1e-5, true},
        {"Luna (lembo superiore)", 16, 0.003, true},
        {"Sirius (alfa Canis Majoris)", 19, 0, false},
    };
    for (const auto& c : casi) {
        ScriviOsservazione(b, 0, c.corpo, 2024, c.ora, 0);
        ASSERT_EQ(b.c<QComboBox>("ComboI")->currentText(), c.corpo);
        const double hs = LetturaPerLaStima(b, 0, lat, lon);
        ScriviAltezza(b, 0, hs);
        b.messaggi.Svuota();
        b.Clic("Calcola");
        EXPECT_TRUE(b.messaggi.voci.empty()) << c.corpo.toStdString();
        EXPECT_EQ(b.t("Text45")->text(), "41°50.0'N 11°50.0'E") << c.corpo.toStdString();
        EXPECT_GT(hs, 5) << c.corpo.toStdString() << ": the body is well above the horizon";
        const SchedaOsservazione& s = b.w->Scheda(0);
        EXPECT_GE(s.ParallasseOsservazione, c.parallasseMinima) << c.corpo.toStdString();
        if (c.semidiametro) EXPECT_GT(std::fabs(s.SemidiametroOsservazione), 0.004) << c.corpo.toStdString();
        else EXPECT_EQ(s.SemidiametroOsservazione, 0);
        EXPECT_EQ(s.DeltaTOsservazione, 70);
        EXPECT_EQ(b.l("Labeldt")->text(), "Delta T automatico  70 sec.") << c.corpo.toStdString();
        EXPECT_EQ(b.l("Label62")->text(), QString("Alle %1 . 00 . 00").arg(c.ora, 2, 10, QChar('0')));
    }
    // Under Italian settings the results show a decimal comma; the boxes are
    // still read with a point.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    b.Clic("Calcola");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(b.t("Text45")->text(), "41°50,0'N 11°50,0'E");
    EXPECT_EQ(b.l("Labeldt")->text(), "Delta T automatico  70 sec.") << "the Delta T text keeps its point";
}

// A gnomon's shadow stands for a sextant reading: the shadow and gnomon whose
// angle is the apparent altitude of the Sun's centre at the DR give back the DR.
TEST(CalcolaConIlMotore, OmbraDelloGnomone)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    const double lat = GradiInRad(41 + 50.0 / 60), lon = GradiInRad(11 + 50.0 / 60);
    b.Clic("Option12");
    b.Clic("Option4");  // no dip: the reading is the apparent altitude
    ScriviOsservazione(b, 0, "Sole (centro)", 2024, 11, 0);
    const double apparente = LetturaPerLaStima(b, 0, lat, lon);
    b.Clic("Option3");
    b.ScegliCorpo("ComboI", "Lunghezza ombra gnomone");
    b.t("Text11")->setText("2");
    b.t("Text12")->setText(QString::number(2 * std::tan(GradiInRad(apparente)), 'f', 12));
    b.messaggi.Svuota();
    b.Clic("Calcola");
    EXPECT_TRUE(b.messaggi.voci.empty());
    EXPECT_EQ(b.t("Text45")->text(), "41°50.0'N 11°50.0'E");
    EXPECT_NEAR(b.w->Scheda(0).AltezzaApparenteGradi, apparente, 1e-9);
    EXPECT_EQ(b.w->Scheda(0).DepressioneOsservazione, 0);
    // No shadow: no altitude, a message and no point.
    b.t("Text11")->clear();
    b.Clic("Calcola");
    ASSERT_EQ(b.messaggi.voci.size(), 1u);
    EXPECT_EQ(b.messaggi.voci[0].testo, "Alcuni dati sono mancanti od incorretti!");
    EXPECT_EQ(b.t("Text45")->text(), "");
}

// Alt+C straight from a body list: the list adapts its sight first (the
// gnomon empties the shadow), then "&Calcola" runs on the adapted boxes.
TEST(CalcolaConIlMotore, TastoDAccessoDopoLaListaDeiCorpi)
{
    Banco b;
    b.Clic("Option12");
    ScriviOsservazione(b, 0, "Sole (centro)", 2024, 11, 0);
    b.t("Text11")->setText("1.5");
    QComboBox* combo = b.c<QComboBox>("ComboI");
    combo->setFocus(Qt::MouseFocusReason);
    Elabora();
    combo->setCurrentText("Lunghezza ombra gnomone");
    b.messaggi.Svuota();
    QTest::keyClick(b.w, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(PulsantiRilasciati(b.w));  // the button's animated click
    EXPECT_EQ(b.l("Label14")->text(), "Lunghezza ombra gnomone:");
    EXPECT_EQ(b.t("Text11")->text(), "");
    ASSERT_EQ(b.messaggi.voci.size(), 1u) << "no shadow: no altitude";
    EXPECT_EQ(b.messaggi.voci[0].testo, "Alcuni dati sono mancanti od incorretti!");

    // And back to a body: the index error comes back in place of the shadow.
    b.t("Text11")->setText("0.7");
    combo->setFocus(Qt::MouseFocusReason);
    Elabora();
    combo->setCurrentText("Sole (centro)");
    ScriviAltezza(b, 0, 30);
    b.messaggi.Svuota();
    QTest::keyClick(b.w, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(PulsantiRilasciati(b.w));
    EXPECT_EQ(b.t("Text11")->text(), "1.5");
    EXPECT_FALSE(b.t("Text7")->isHidden());
    EXPECT_TRUE(b.messaggi.voci.empty());
    EXPECT_NE(b.t("Text45")->text(), "");
    EXPECT_DOUBLE_EQ(b.w->Scheda(0).ErroreIndiceOsservazione, -GradiInRad(1.5 / 60));
}

// Two sights: the Sun and the Moon a few minutes apart over a running vessel, and
// a fix; and faulty input that gives its message and no fix.
TEST(CalcolaConIlMotore, DueOsservazioniEDatiMancanti)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    const double lat = GradiInRad(41 + 50.0 / 60), lon = GradiInRad(11 + 50.0 / 60);
    ScriviOsservazione(b, 0, "Sole (lembo inferiore)", 2024, 15, 0);
    ScriviOsservazione(b, 1, "Luna (lembo inferiore)", 2024, 15, 10);
    b.Clic("Option12");
    const double hs1 = LetturaPerLaStima(b, 0, lat, lon);
    // The second sight's reading, found in the one-sight mode with sight 1's boxes.
    ScriviOsservazione(b, 0, "Luna (lembo inferiore)", 2024, 15, 10);
    const double hs2 = LetturaPerLaStima(b, 0, lat, lon);
    ScriviOsservazione(b, 0, "Sole (lembo inferiore)", 2024, 15, 0);
    ScriviAltezza(b, 0, hs1);
    ScriviAltezza(b, 1, hs2);
    b.Clic("Option1");
    b.Clic("Calcola");
    EXPECT_TRUE(b.messaggi.voci.empty());
    EXPECT_EQ(b.t("Text45")->text(), "41°50.0'N  11°50.0'E");
    EXPECT_EQ(b.l("Label62")->text(), "Alle  15 . 10 . 00");
    // For a look at the window on a real display: STROVA_SCHERMATA=<seconds>
    // keeps it on show with the fix (xvfb-run, then import -window root).
    if (const int secondi = qEnvironmentVariableIntValue("STROVA_SCHERMATA"); secondi > 0) {
        b.w->raise();
        QTest::qWait(secondi * 1000);
    }

    b.t("Text25")->clear();
    b.t("Text26")->clear();
    b.messaggi.Svuota();
    b.Clic("Calcola");
    ASSERT_EQ(b.messaggi.voci.size(), 1u);
    EXPECT_EQ(b.messaggi.voci[0].testo, "Alcuni dati sono mancanti od incorretti!");
    EXPECT_EQ(b.messaggi.voci[0].titolo, "Inserire i dati corretti");
    EXPECT_EQ(b.messaggi.voci[0].icona, IconaMessaggio::Informazione);
    EXPECT_EQ(b.t("Text45")->text(), "");
    EXPECT_EQ(b.l("Label62")->text(), "Alle  15 . 10 . 00");
}


// Three sights reduced with the real engine, their readings taken at the DR: the
// notice of the fix by bisectors names the sights that lie more than 15 minutes
// apart, in the label the window shows, and the notice's text fits its label.
// The first and the third apart keep the design text, also after another text.
TEST(CalcolaConIlMotore, AvvisoDelleBisettriciNominaLeOsservazioniLontane)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    const double lat = GradiInRad(41 + 50.0 / 60), lon = GradiInRad(11 + 50.0 / 60);
    const QString corpi[] = {"Sole (lembo inferiore)", "Luna (lembo inferiore)", "Venere"};
    const QString inizio = "Coordinate con bisettrici non disponibili: oltre 15' tra ";
    struct Caso {
        const char* nome;
        int minuti[3];  // past 15 h UT
        const char* avviso;  // nullptr: no notice
    } casi[] = {
        {"la seconda 30 minuti dopo la prima, la terza 6", {10, 40, 16}, "la seconda misurazione e le altre"},
        {"la prima e la terza 20 minuti l'una dall'altra", {10, 20, 30}, "la prima e la terza misurazione"},
        {"la seconda 20 minuti dopo la prima, 14 dopo la terza", {10, 30, 16}, "la prima e la seconda misurazione"},
        {"la seconda 10 minuti prima della prima, 16 prima della terza", {10, 0, 16},
         "la seconda e la terza misurazione"},
        {"tutte entro 15 minuti", {10, 20, 16}, nullptr},
        {"la seconda 30 minuti dopo la prima, ancora", {10, 40, 16}, "la seconda misurazione e le altre"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each reading found alone, in the one-sight mode with sight 1's boxes.
        b.Clic("Option12");
        double letture[3];
        for (int n = 0; n < 3; ++n) {
            ScriviOsservazione(b, 0, corpi[n], 2024, 15, c.minuti[n]);
            letture[n] = LetturaPerLaStima(b, 0, lat, lon);
        }
        for (int n = 0; n < 3; ++n) {
            ScriviOsservazione(b, n, corpi[n], 2024, 15, c.minuti[n]);
            ScriviAltezza(b, n, letture[n]);
        }
        b.Clic("Option2");
        b.messaggi.Svuota();
        b.Clic("Calcola");
        ASSERT_TRUE(b.messaggi.voci.empty());
        EXPECT_NE(b.t("Text45")->text(), "");
        EXPECT_TRUE(b.l("Label61")->isHidden()) << "the azimuths are far enough apart";
        QLabel* label60 = b.l("Label60");
        EXPECT_EQ(label60->isHidden(), c.avviso == nullptr);
        EXPECT_EQ(b.t("Text47")->text().isEmpty(), c.avviso != nullptr);
        if (c.avviso) {
            EXPECT_EQ(label60->text(), inizio + c.avviso);
            EXPECT_TRUE(TestoEntra(label60)) << label60->text().toStdString();
        }
    }
}


// "P. determinativo:" of a one-sight result is 12 points whatever the screen,
// while the mode "&1" sets it at 12 points times the common scale factor.
TEST(CalcolaConIlMotore, Label58DopoUnaOsservazione)
{
    struct Caso { double scala; double puntiModo; } casi[] = {{1, 12}, {1.25, 15}, {1.28, 15.36}};
    for (const auto& c : casi) {
        Banco b(std::nullopt, c.scala);
        b.Clic("Option12");
        EXPECT_DOUBLE_EQ(b.l("Label58")->font().pointSizeF(), c.puntiModo) << c.scala;
        ScriviOsservazione(b, 0, "Sole (lembo inferiore)", 2024, 9, 0);
        ScriviAltezza(b, 0, 30);
        b.Clic("Calcola");
        ASSERT_NE(b.t("Text45")->text(), "") << c.scala;
        EXPECT_EQ(b.l("Label58")->text(), "P. determinativo:") << c.scala;
        EXPECT_DOUBLE_EQ(b.l("Label58")->font().pointSizeF(), 12) << c.scala;
        // Back to two sights: 17 points at the common scale again.
        b.Clic("Option1");
        EXPECT_DOUBLE_EQ(b.l("Label58")->font().pointSizeF(), 17 * c.scala) << c.scala;
    }
}

// Places, dates and air no sight can have: the data message under "Inserire i
// dati corretti", and nothing computed (the engine's instant, the sight's record
// and the Delta T caption stay those of the last good reduction).
TEST(CalcolaConIlMotore, DatiImpossibiliRespinti)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, const char*>> caselle;
        bool respinto;
    } casi[] = {
        {"DR latitude 95", {{"Text13", "95"}}, true},
        {"DR latitude 90 and half a minute", {{"Text13", "90"}, {"Text14", "0.5"}}, true},
        {"DR latitude minutes 60", {{"Text14", "60"}}, true},
        {"DR latitude of 309 digits", {{"Text13", "1000000000000000000000000000000000000000000000000000000000000000"
                                                  "0000000000000000000000000000000000000000000000000000000000000000"
                                                  "0000000000000000000000000000000000000000000000000000000000000000"
                                                  "0000000000000000000000000000000000000000000000000000000000000000"
                                                  "00000000000000000000000000000000000000000000000000000"}},
         true},
        {"DR longitude 181", {{"Text17", "181"}}, true},
        {"DR longitude 180 and a minute", {{"Text17", "180"}, {"Text18", "1"}}, true},
        {"DR longitude minutes 75", {{"Text18", "75"}}, true},
        {"a pasted negative latitude", {{"Text13", "-5"}}, true},
        {"year 0", {{"Text1", "0"}}, true},
        {"year 99999", {{"Text1", "99999"}}, true},
        {"year 10001", {{"Text1", "10001"}}, true},
        {"a pasted year -4714", {{"Text1", "-4714"}}, true},
        {"altitude minutes 60", {{"Text8", "60"}}, true},
        {"a pasted month 2.5, day 31", {{"Text2", "2.5"}, {"Text3", "31"}}, true},
        {"a pasted year 2024.5", {{"Text1", "2024.5"}}, true},
        {"temperature -273", {{"Text10", "-273"}}, true},
        {"temperature -272.999", {{"Text10", "-272.999"}}, true},
        {"temperature -272", {{"Text10", "-272"}}, true},
        {"temperature -100.001", {{"Text10", "-100.001"}}, true},
        {"temperature 100.001", {{"Text10", "100.001"}}, true},
        {"height of eye 20001 m", {{"Text12", "20001"}}, true},
        {"height of eye 99999999 m", {{"Text12", "99999999"}}, true},
        {"a pasted negative height of eye", {{"Text12", "-1"}}, true},
        {"DR latitude 90 exactly, minutes 0", {{"Text13", "89"}, {"Text14", "59.999"}}, false},
        {"height of eye 20000 m", {{"Text12", "20000"}}, false},
        {"height of eye 0 m", {{"Text12", "0"}}, false},
        {"year 10000", {{"Text1", "10000"}}, false},
        {"temperature -100", {{"Text10", "-100"}}, false},
        {"temperature 100", {{"Text10", "100"}}, false},
    };
    for (const Caso& c : casi) {
        Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
        b.Clic("Option12");
        ScriviOsservazione(b, 0, "Sole (lembo inferiore)", 2024, 11, 0);
        ScriviAltezza(b, 0, 30);
        b.Clic("Calcola");
        ASSERT_TRUE(b.messaggi.voci.empty()) << c.nome;
        const double giorno = MotoreCondiviso().Istante.GiornoGiulianoUT;
        const double altezza = b.w->Scheda(0).AltezzaOsservazione;
        const QString didascalia = b.l("Labeldt")->text();
        for (const auto& [casella, testo] : c.caselle) b.t(casella)->setText(QString::fromUtf8(testo));
        b.Clic("Calcola");
        if (!c.respinto) {
            EXPECT_TRUE(b.messaggi.voci.empty()) << c.nome;
            EXPECT_NE(b.t("Text45")->text(), "") << c.nome;
            continue;
        }
        ASSERT_EQ(b.messaggi.voci.size(), 1u) << c.nome;
        EXPECT_EQ(b.messaggi.voci[0].testo, "Alcuni dati sono mancanti od incorretti!") << c.nome;
        EXPECT_EQ(b.messaggi.voci[0].titolo, "Inserire i dati corretti") << c.nome;
        EXPECT_EQ(b.t("Text45")->text(), "") << c.nome;
        EXPECT_EQ(MotoreCondiviso().Istante.GiornoGiulianoUT, giorno) << c.nome;
        EXPECT_EQ(b.w->Scheda(0).AltezzaOsservazione, altezza) << c.nome;
        EXPECT_EQ(b.l("Labeldt")->text(), didascalia) << c.nome;
    }
}

// Every end of "&Calcola" hides the progress bar, which has counted up through
// the sights in use; a three-sight failure keeps the bisector fix's caption
// enabled, the other ends leave it as their mode wants it.
TEST(CalcolaConIlMotore, FiniDelCalcolo)
{
    struct Caso {
        const char* nome;
        const char* modo;
        double altezze[3];
        int minuti2;  // sight 2 at 9:<minuti2>, sight 1 at 9:00, sight 3 at 15:00
        std::vector<int> progressi;
        const char* messaggio;  // nullptr: a result
        bool label55Abilitata;
    } casi[] = {
        {"una osservazione", "Option12", {30, 0, 0}, 0, {1, 2, 10, 11}, nullptr, false},
        {"due osservazioni", "Option1", {30, 40, 0}, 0, {1, 2, 4, 5, 10, 11}, nullptr, false},
        {"la stessa osservazione due volte", "Option1", {30, 30, 0}, 0, {1, 2, 4, 5, 10, 11},
         "Alcuni dati sono mancanti od incorretti!", false},
        {"tre osservazioni", "Option2", {30, 40, 35}, 0, {1, 2, 4, 5, 7, 8, 10, 11}, nullptr, true},
        {"terza lontana", "Option2", {30, 40, 89}, 0, {1, 2, 4, 5, 7, 8, 10, 11},
         "I dati della prima o della terza osservazione non sono corretti!", true},
        {"altezza mancante", "Option2", {30, -1, 35}, 0, {1}, "Alcuni dati sono mancanti od incorretti!", false},
    };
    for (const auto& c : casi) {
        Banco b;
        b.Clic(c.modo);
        const int ore[3] = {9, 9, 15};
        for (int n = 0; n < 3; ++n) {
            ScriviOsservazione(b, n, "Sole (lembo inferiore)", 2024, ore[n], n == 1 ? c.minuti2 : 0);
            if (c.altezze[n] >= 0) ScriviAltezza(b, n, c.altezze[n]);
        }
        if (std::string(c.nome) != "la stessa osservazione due volte")
            b.t(kData[1][3])->setText("12");  // sight 2 at noon, sight 1 at nine
        std::vector<int> progressi;
        QObject::connect(b.c<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged,
                         [&](int v) { progressi.push_back(v); });
        b.messaggi.Svuota();
        b.Clic("Calcola");
        EXPECT_EQ(progressi, c.progressi) << c.nome;
        EXPECT_TRUE(b.c<QWidget>("ProgressBar1")->isHidden()) << c.nome;
        if (c.messaggio) {
            ASSERT_EQ(b.messaggi.voci.size(), 1u) << c.nome;
            EXPECT_EQ(b.messaggi.voci[0].testo, c.messaggio) << c.nome;
            EXPECT_EQ(b.t("Text45")->text(), "") << c.nome;
        } else {
            EXPECT_TRUE(b.messaggi.voci.empty()) << c.nome;
            EXPECT_NE(b.t("Text45")->text(), "") << c.nome;
        }
        EXPECT_EQ(b.l("Label55")->isEnabled(), c.label55Abilitata) << c.nome;
        EXPECT_EQ(b.t("Text47")->isEnabled(), c.label55Abilitata) << c.nome;
        if (std::string(c.modo) == "Option2" && !c.messaggio) {
            // The radius of uncertainty under Italian settings: a decimal comma.
            const QString punto = b.t("Text46")->text();
            QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
            b.Clic("Calcola");
            QLocale::setDefault(QLocale::c());
            EXPECT_TRUE(punto.endsWith(" nm.") && punto.contains('.')) << punto.toStdString();
            QString virgola = punto;
            virgola[virgola.indexOf('.')] = ',';
            EXPECT_EQ(b.t("Text46")->text(), virgola) << c.nome;
            EXPECT_TRUE(b.t("Text45")->text().contains(',')) << c.nome;
        }
    }
}

// Delta T of the sights: in automatic mode each sight by the rule of its own
// year (66 s in 2011, 70 s in 2024, the model before 2010), the caption showing
// the last sight's; in manual mode every sight takes the planetarium's box.
TEST(CalcolaConIlMotore, DeltaTDiOgniOsservazione)
{
    struct Caso {
        const char* nome;
        const char* manuale;  // nullptr: automatic
        int anni[2];
        double attesi[2];
        const char* didascalia;
    } casi[] = {
        {"2011 e 2024", nullptr, {2011, 2024}, {66, 70}, "Delta T automatico  70 sec."},
        {"2024 e 2011", nullptr, {2024, 2011}, {70, 66}, "Delta T automatico  66 sec."},
        {"2005", nullptr, {2005, 2005}, {65, 65}, "Delta T automatico  65 sec."},
        {"manuale 50", "50", {2011, 2024}, {50, 50}, "Delta T manuale  50 sec."},
        {"manuale -3.5", "-3.5", {1990, 2030}, {-3.5, -3.5}, "Delta T manuale -3.5 sec."},
        // A value the box refuses never reaches a sight: it counts as the emptied box.
        {"manuale di 28 cifre", "1000000000000000000000000000", {2011, 2024}, {0, 0}, "Delta T manuale  0 sec."},
    };
    for (const auto& c : casi) {
        Banco b;
        QWidget* cornice = b.gestore->CorniceDT();
        ASSERT_NE(cornice, nullptr);
        if (c.manuale) {
            cornice->findChild<QRadioButton*>("Option2dt")->click();
            cornice->findChild<QLineEdit*>("Textdt")->setText(c.manuale);
        }
        for (int n = 0; n < 2; ++n) {
            ScriviOsservazione(b, n, "Sole (lembo inferiore)", c.anni[n], n == 0 ? 9 : 12, 0);
            ScriviAltezza(b, n, n == 0 ? 30 : 40);
        }
        b.Clic("Calcola");
        for (int n = 0; n < 2; ++n) EXPECT_EQ(b.w->Scheda(n).DeltaTOsservazione, c.attesi[n]) << c.nome << " " << n;
        EXPECT_EQ(b.l("Labeldt")->text(), c.didascalia) << c.nome;
    }
}

// Every entry box given, past its filters, numbers of twenty and of 309
// digits, with or without a sign, a temperature a hair above absolute zero. Three sights are reduced; whatever the box, the window shows
// a fix or the data message, never "nan" or "inf".
TEST(CalcolaConIlMotore, ValoriIncollatiInOgniCasella)
{
    Banco b(QStringList{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"});
    const double lat = GradiInRad(41 + 50.0 / 60), lon = GradiInRad(11 + 50.0 / 60);
    // Three sights taken at the DR, their readings found one at a time in the
    // one-sight mode, then reduced together to a fix.
    b.Clic("Option12");
    const QString corpi[] = {"Sole (lembo inferiore)", "Luna (lembo inferiore)", "Sirius (alfa Canis Majoris)"};
    const int ore[] = {15, 15, 19}, minuti[] = {0, 10, 0};
    double letture[3];
    for (int n = 0; n < 3; ++n) {
        ScriviOsservazione(b, 0, corpi[n], 2024, ore[n], minuti[n]);
        letture[n] = LetturaPerLaStima(b, 0, lat, lon);
    }
    for (int n = 0; n < 3; ++n) {
        ScriviOsservazione(b, n, corpi[n], 2024, ore[n], minuti[n]);
        ScriviAltezza(b, n, letture[n]);
    }
    b.Clic("Option2");
    b.messaggi.Svuota();
    b.Clic("Calcola");
    ASSERT_TRUE(b.messaggi.voci.empty());
    ASSERT_EQ(b.t("Text45")->text(), "41°50.0'N  11°50.0'E");
    ValoriIncollatiInOgniCasella(b, 44, {"Calcola"},
                                 [&b] { EXPECT_TRUE(b.messaggi.voci.empty() || b.t("Text45")->text().isEmpty()); });
}

// A manual Delta T typed into the planetarium's box and never checked there
// (the user went straight to this window, the planetarium hidden) is checked
// before the sights read it. A value the check refuses is told once and spends
// the press: no sight is reduced, and the fix and the caption stay as they
// were. The next press computes with what the check left (the emptied box:
// Delta T 0).
TEST(CalcolaConIlMotore, DeltaTDigitatoControllatoPrimaDelleOsservazioni)
{
    Banco b;
    for (int n = 0; n < 2; ++n) {
        ScriviOsservazione(b, n, "Sole (lembo inferiore)", 2024, n == 0 ? 9 : 12, 0);
        ScriviAltezza(b, n, n == 0 ? 30 : 40);
    }
    b.Clic("Calcola");
    const QString punto = b.t("Text45")->text();
    ASSERT_FALSE(punto.isEmpty());

    CorniceDeltaT* cornice = b.gestore->CorniceDT();
    ASSERT_TRUE(b.gestore->Esistente(IdFinestra::Planetario)->isHidden());
    cornice->findChild<QRadioButton*>("Option2dt")->click();
    QLineEdit* textdt = cornice->findChild<QLineEdit*>("Textdt");
    textdt->clear();
    QTest::keyClicks(textdt, "9999999");
    const QString didascalia = b.l("Labeldt")->text();
    const double deltaT = b.w->Scheda(0).DeltaTOsservazione;
    b.messaggi.Svuota();
    b.Clic("Calcola");
    ASSERT_EQ(b.messaggi.voci.size(), 1u);
    EXPECT_EQ(b.messaggi.voci[0].testo, "Il valore deve essere compreso tra -200000 e 200000!");
    EXPECT_EQ(b.messaggi.voci[0].titolo, "Inserire i dati corretti");
    EXPECT_EQ(textdt->text(), "");
    EXPECT_EQ(b.file.file["DeltaT.txt"], (QStringList{" 2", ""})) << "the file follows the emptied box";
    EXPECT_EQ(b.w->Scheda(0).DeltaTOsservazione, deltaT) << "no sight reduced";
    EXPECT_EQ(b.l("Labeldt")->text(), didascalia);
    EXPECT_EQ(b.t("Text45")->text(), punto);

    b.messaggi.Svuota();
    b.Clic("Calcola");
    EXPECT_TRUE(b.messaggi.voci.empty());
    EXPECT_EQ(b.w->Scheda(0).DeltaTOsservazione, 0);
    EXPECT_EQ(b.l("Labeldt")->text(), "Delta T manuale  0 sec.");
}

}  // namespace
