// The Delta T frame of the planetarium window bound to the one setting: the
// captions of the sextant and lunar-distances windows, the box following every
// time block, DeltaT.txt.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <clocale>
#include <iostream>
#include <string>

#include "ambiente.h"
#include "engine/motore.h"
#include "qt_gtest.h"
#include "services/deltat.h"
#include "services/istante.h"
#include "windows/comune/controlli.h"
#include "windows/comune/cornice_deltat.h"

namespace {

using Id = IdFinestra;

class CorniceDT : public AmbienteFinestre {
protected:
    CorniceDeltaT* Cornice() { return gestore->CorniceDT(); }
    QString Didascalia(Id finestra, const char* etichetta)
    {
        return gestore->Esistente(finestra)->findChild<QLabel*>(etichetta)->text();
    }
    QLineEdit* Textdt() { return Cornice()->findChild<QLineEdit*>("Textdt"); }
    QRadioButton* Opzione(const char* nome) { return Cornice()->findChild<QRadioButton*>(nome); }
};

TEST_F(CorniceDT, ControlliAllaCreazione)
{
    file.file.clear();
    CorniceDeltaT* c = Cornice();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title(), "Delta T");
    EXPECT_EQ(Opzione("Option1dt")->text(), "Aut.");
    EXPECT_EQ(Opzione("Option2dt")->text(), "Man.");
    EXPECT_TRUE(c->Automatico());
    EXPECT_FALSE(Textdt()->isEnabled());
}

TEST_F(CorniceDT, AutomaticoScriveLeDueDidascalie)
{
    const double dt = gestore->ApplicaModoDeltaT(64);
    EXPECT_EQ(dt, 64);
    EXPECT_EQ(Textdt()->text(), " 64");
    EXPECT_FALSE(Textdt()->isEnabled());
    // The captions created both windows, hidden.
    ASSERT_NE(gestore->Esistente(Id::Sestante), nullptr);
    ASSERT_NE(gestore->Esistente(Id::Distanze), nullptr);
    EXPECT_TRUE(gestore->Esistente(Id::Sestante)->isHidden());
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T automatico  64 sec.");
    EXPECT_EQ(Didascalia(Id::Distanze, "Labeldtdis"), "Delta T automatico  64 sec.");
    ASSERT_TRUE(Cornice()->SalvaDeltaT());
    EXPECT_EQ(file.file["DeltaT.txt"], (QStringList{" 1", " 64"}));
}

TEST_F(CorniceDT, ManualeLeggeTextdt)
{
    Opzione("Option2dt")->click();
    EXPECT_TRUE(Textdt()->isEnabled());
    Textdt()->setText("-3");
    EXPECT_EQ(gestore->ApplicaModoDeltaT(64), -3);
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale -3 sec.");
    EXPECT_EQ(Didascalia(Id::Distanze, "Labeldtdis"), "Delta T manuale -3 sec.");
    ASSERT_TRUE(Cornice()->SalvaDeltaT());
    EXPECT_EQ(file.file["DeltaT.txt"], (QStringList{" 2", "-3"}));
    // The caption shows the value used, not a rounding of it.
    Textdt()->setText("63.25");
    EXPECT_EQ(gestore->ApplicaModoDeltaT(64), 63.25);
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale  63.25 sec.");
    EXPECT_EQ(Didascalia(Id::Distanze, "Labeldtdis"), "Delta T manuale  63.25 sec.");
    Textdt()->setText("abc");
    EXPECT_EQ(gestore->ApplicaModoDeltaT(64), 0) << "no number: Delta T 0, no message";
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale  0 sec.");
    EXPECT_TRUE(messaggi.voci.empty());
}

TEST_F(CorniceDT, ManSenzaDigitareTieneIlValoreAutomatico)
{
    int ricalcoli = 0;
    QObject::connect(Cornice(), &CorniceDeltaT::Ricalcola, [&] { ++ricalcoli; });
    gestore->ApplicaModoDeltaT(63.5);
    Opzione("Option2dt")->click();
    EXPECT_EQ(ricalcoli, 1);
    EXPECT_EQ(gestore->ApplicaModoDeltaT(70), 63.5) << "the last automatic value is the manual value";
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale  63.5 sec.");
    // Back to "Aut.": the model value of the current instant.
    gestore->ApplicaModoDeltaT(70);
    Opzione("Option1dt")->click();
    EXPECT_EQ(ricalcoli, 2);
    gestore->ApplicaModoDeltaT(69);
    EXPECT_EQ(Textdt()->text(), " 69");
    EXPECT_FALSE(Textdt()->isEnabled());
}

TEST_F(CorniceDT, FiltroDiTextdt)
{
    Opzione("Option2dt")->click();
    Textdt()->clear();
    QTest::keyClicks(Textdt(), "-1,5.-.");
    EXPECT_EQ(Textdt()->text(), "-15.-.");
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, "Separazione decimale");
}

TEST_F(CorniceDT, FileManualeRipristinatoAlProssimoAvvio)
{
    file.file["DeltaT.txt"] = {" 2", "-2.5"};
    CorniceDeltaT* c = Cornice();
    EXPECT_FALSE(c->Automatico());
    EXPECT_EQ(c->Testo(), "-2.5");
    EXPECT_TRUE(Textdt()->isEnabled());
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale -2.5 sec.")
        << "the first computation at the planetarium's load wrote the captions";
}

TEST_F(CorniceDT, FileMancanteCortoOStranoLasciaAutomatico)
{
    struct Caso {
        const char* nome;
        std::optional<QStringList> righe;
        bool nonLetto = false;  // a line there gave nothing: the file is kept
    } casi[] = {
        {"missing", std::nullopt},
        {"empty", QStringList{}},
        {"mode 3", QStringList{" 3", "12"}, true},
        {"not a number", QStringList{"abc", "12"}, true},
        {"mode 2 without a value", QStringList{" 2"}},
        {"mode 2, empty second line", QStringList{" 2", ""}},
        // A manual value the Delta T box would refuse is no value.
        {"mode 2, a value of 28 digits", QStringList{" 2", "1000000000000000000000000000"}, true},
        {"mode 2, a value past the range", QStringList{" 2", "-250000"}, true},
    };
    for (const auto& c : casi) {
        NuovoGestore();
        file.file.clear();
        if (c.righe)
            file.file["DeltaT.txt"] = *c.righe;
        CorniceDeltaT* cornice = Cornice();
        ASSERT_NE(cornice, nullptr) << c.nome;
        if (std::string(c.nome) == "mode 2, empty second line") {
            // A whole file: manual, with an empty value (Delta T 0).
            EXPECT_FALSE(cornice->Automatico()) << c.nome;
            EXPECT_EQ(cornice->Testo(), "") << c.nome;
            EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale  0 sec.") << c.nome;
        } else {
            // A short file is a damaged one: the automatic mode, start-up goes on.
            EXPECT_TRUE(cornice->Automatico()) << c.nome;
            EXPECT_FALSE(Textdt()->isEnabled()) << c.nome;
            if (c.nonLetto)
                EXPECT_EQ(file.file["DeltaT.txt"], *c.righe) << c.nome << ": the file as it was";
            else
                EXPECT_EQ(file.file["DeltaT.txt"].value(0), " 1") << c.nome << ": the load's computation wrote it";
        }
        EXPECT_EQ(gestore->fileNonLetti.Tenuto("DeltaT.txt"), c.nonLetto) << c.nome;
        // Told at the end of the start-up, after the splash: none here.
        EXPECT_TRUE(messaggi.voci.empty()) << c.nome;
    }
}

// The time block of any window, run on the shared setting, updates the box and
// both captions: after a computation for 11 August 1999 in automatic mode the box
// shows " 64" and the file written holds " 1" and " 64".
TEST_F(CorniceDT, IlBloccoOrarioAggiornaCasellaEDidascalie)
{
    ASSERT_NE(Cornice(), nullptr);
    Motore m;
    CalcolaIstante(m, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario, gestore->ImpostazioneDT());
    EXPECT_EQ(m.Istante.DeltaT, 64);
    EXPECT_EQ(Textdt()->text(), " 64");
    EXPECT_FALSE(Textdt()->isEnabled());
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T automatico  64 sec.");
    EXPECT_EQ(Didascalia(Id::Distanze, "Labeldtdis"), "Delta T automatico  64 sec.");
    ASSERT_TRUE(Cornice()->SalvaDeltaT());
    EXPECT_EQ(file.file["DeltaT.txt"], (QStringList{" 1", " 64"}));

    // A sight window's own rule after 2010 shows its value in the same box.
    CalcolaIstante(m, {2024, 3, 1, 0, 0, 0}, RegolaDeltaT::Navigazione, gestore->ImpostazioneDT());
    EXPECT_EQ(Textdt()->text(), " 70");
    EXPECT_EQ(Didascalia(Id::Distanze, "Labeldtdis"), "Delta T automatico  70 sec.");

    // Manual: typing goes into the setting, which the next block applies.
    Opzione("Option2dt")->click();
    Textdt()->clear();
    QTest::keyClicks(Textdt(), "-3");
    CalcolaIstante(m, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario, gestore->ImpostazioneDT());
    EXPECT_EQ(m.Istante.DeltaT, -3);
    EXPECT_EQ(Textdt()->text(), "-3");
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale -3 sec.");
    ASSERT_TRUE(Cornice()->SalvaDeltaT());
    EXPECT_EQ(file.file["DeltaT.txt"], (QStringList{" 2", "-3"}));
}

// The file written in manual mode restores the same state at the next start.
TEST_F(CorniceDT, ScrittoELettoAlProssimoAvvio)
{
    Opzione("Option2dt")->click();
    Textdt()->setText("71.25");
    ASSERT_TRUE(Cornice()->SalvaDeltaT());
    const QStringList scritto = file.file["DeltaT.txt"];
    EXPECT_EQ(scritto, (QStringList{" 2", "71.25"}));

    NuovoGestore();
    EXPECT_FALSE(Cornice()->Automatico());
    EXPECT_EQ(Textdt()->text(), "71.25");
    EXPECT_TRUE(Textdt()->isEnabled());
    EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T manuale  71.25 sec.");
}

// A failed write changes nothing and is told once (every computation tries
// again, silently).
TEST_F(CorniceDT, ScritturaFallita)
{
    gestore->ApplicaModoDeltaT(64);
    file.file["DeltaT.txt"] = {" 2", "5"};
    file.scritturaFallisce = true;
    messaggi.Svuota();
    EXPECT_FALSE(Cornice()->SalvaDeltaT());
    EXPECT_FALSE(Cornice()->SalvaDeltaT());
    EXPECT_EQ(file.file["DeltaT.txt"], (QStringList{" 2", "5"}));
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].testo, "Impossibile salvare DeltaT.txt: Spazio esaurito sul device");
    EXPECT_EQ(messaggi.voci[0].titolo, "Strova");
    EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
}

// Delta T to a tenth of a second in the box and in both captions, whatever the
// year: the model's value of early years has many decimals.
TEST_F(CorniceDT, UnDecimaleNellaCasellaENelleDidascalie)
{
    struct Caso { DataOraUT istante; const char* testo; } casi[] = {
        {{0, 1, 1, 0, 0, 0}, " 9876.6"},   {{-4713, 1, 1, 0, 0, 0}, " 167545.4"},
        {{1850, 6, 15, 0, 0, 0}, " 7.2"},  {{1700, 1, 1, 0, 0, 0}, " 23.7"},
        {{2024, 3, 1, 0, 0, 0}, " 69"},
    };
    ASSERT_NE(Cornice(), nullptr);
    for (const auto& c : casi) {
        Motore m;
        CalcolaIstante(m, c.istante, RegolaDeltaT::Planetario, gestore->ImpostazioneDT());
        const QString testo = QString::fromLatin1(c.testo);
        EXPECT_EQ(Textdt()->text(), testo) << c.istante.Anno;
        EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T automatico " + testo + " sec.") << c.istante.Anno;
        EXPECT_EQ(Didascalia(Id::Distanze, "Labeldtdis"), "Delta T automatico " + testo + " sec.") << c.istante.Anno;
        ASSERT_TRUE(Cornice()->SalvaDeltaT());
        EXPECT_EQ(file.file["DeltaT.txt"], (QStringList{" 1", testo})) << c.istante.Anno;
    }
}

// The caption fits its label whole at every scale: the widest automatic value
// (the year -4713), manual values up to the widest the box's range admits, and
// back to a short one, which is drawn in the label's own font again.
TEST_F(CorniceDT, LaDidascaliaEntraNellEtichetta)
{
    for (double scala : {1.0, 1.28, 1.8, 3.6}) {
        NuovoGestore();
        gestore->disposizione.FattoreScala = scala;
        ASSERT_NE(Cornice(), nullptr);
        QLabel* etichette[] = {gestore->Esistente(Id::Sestante)->findChild<QLabel*>("Labeldt"),
                               gestore->Esistente(Id::Distanze)->findChild<QLabel*>("Labeldtdis")};
        const double punti = etichette[0]->font().pointSizeF();
        EXPECT_DOUBLE_EQ(punti, 8.25 * scala);
        auto entra = [&](const char* caso) {
            for (QLabel* l : etichette) {
                const QFontMetrics fm(l->font());
                EXPECT_LE(fm.horizontalAdvance(l->text()), l->contentsRect().width())
                    << l->objectName().toStdString() << " at " << scala << ", " << caso << ": "
                    << l->text().toStdString();
            }
        };
        Motore m;
        CalcolaIstante(m, {-4713, 1, 1, 0, 0, 0}, RegolaDeltaT::Planetario, gestore->ImpostazioneDT());
        entra("year -4713");
        CalcolaIstante(m, {0, 1, 1, 0, 0, 0}, RegolaDeltaT::Planetario, gestore->ImpostazioneDT());
        entra("year 0");
        Opzione("Option2dt")->click();
        Textdt()->setText("-123456.75");
        gestore->ApplicaModoDeltaT(69);
        EXPECT_EQ(etichette[0]->text(), "Delta T manuale -123456.75 sec.");
        entra("manual");
        // The widest manual value the box's range lets through: fifteen
        // significant digits, shown as they are used.
        Textdt()->setText("-199999.123456789");
        EXPECT_EQ(gestore->ApplicaModoDeltaT(69), -199999.123456789);
        EXPECT_EQ(etichette[0]->text(), "Delta T manuale -199999.123456789 sec.");
        entra("manual, widest in range");
        Opzione("Option1dt")->click();
        gestore->ApplicaModoDeltaT(69);
        entra("year 2024");
        for (QLabel* l : etichette)
            EXPECT_EQ(l->font(), etichette[0]->font()) << "a short caption in the label's design font again";
        EXPECT_DOUBLE_EQ(etichette[0]->font().pointSizeF(), punti) << scala;
    }
}

// A caption wider than the narrow cut of its typeface is drawn smaller until it
// fits; a short one takes the label's design font back.
TEST_F(CorniceDT, UnaDidascaliaTroppoLargaRimpicciolisce)
{
    for (double scala : {1.0, 1.28}) {
        NuovoGestore();
        gestore->disposizione.FattoreScala = scala;
        ASSERT_NE(Cornice(), nullptr);
        QLabel* l = gestore->Esistente(Id::Sestante)->findChild<QLabel*>("Labeldt");
        const QFont progetto = l->font();
        l->setText("Delta T manuale -123456789012345.6 sec.");
        AdattaTestoAllEtichetta(l, scala);
        EXPECT_LT(l->font().pointSizeF(), progetto.pointSizeF()) << scala;
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width()) << scala;
        l->setText("Delta T automatico  70 sec.");
        AdattaTestoAllEtichetta(l, scala);
        EXPECT_EQ(l->font(), progetto) << scala;
    }
}

// The numbers in the box, the captions and the file keep a point under the
// Italian locale too.
TEST_F(CorniceDT, PuntoDecimaleAncheInItaliano)
{
    const std::string prima = std::setlocale(LC_ALL, nullptr);
    const char* locali[] = {"C", "it_IT.UTF-8"};
    for (const char* l : locali) {
        if (!std::setlocale(LC_ALL, l)) {
            std::cerr << "locale " << l << " not installed (the tests' configuration makes it_IT.UTF-8 in the build folder)\n";
            continue;
        }
        QLocale::setDefault(QLocale(std::string(l) == "C" ? QLocale::C : QLocale::Italian));
        ASSERT_NE(Cornice(), nullptr);
        Opzione("Option1dt")->click();
        gestore->ApplicaModoDeltaT(63.5);
        EXPECT_EQ(Textdt()->text(), " 63.5") << l;
        EXPECT_EQ(Didascalia(Id::Sestante, "Labeldt"), "Delta T automatico  63.5 sec.") << l;
        Opzione("Option2dt")->click();
        Textdt()->setText("-0.25");
        EXPECT_EQ(gestore->ApplicaModoDeltaT(63.5), -0.25) << l;
        EXPECT_EQ(Didascalia(Id::Distanze, "Labeldtdis"), "Delta T manuale -0.25 sec.") << l;
        ASSERT_TRUE(Cornice()->SalvaDeltaT());
        EXPECT_EQ(file.file["DeltaT.txt"], (QStringList{" 2", "-0.25"})) << l;
    }
    std::setlocale(LC_ALL, prima.c_str());
    QLocale::setDefault(QLocale::c());
}

}  // namespace
