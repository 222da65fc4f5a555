// The ways a user leaves: Esc (the cancel button "&Esci"), the window manager's
// close of a window (Alt+F4, the title bar), another window's button, and the
// program ended from outside (a logout, the display going away). Whatever the
// way, what was typed is kept: the box being edited is left first, its check,
// the computation and the file it asks for running before the window goes, and
// a check that speaks spends the key or the close. The manual Delta T is in
// DeltaT.txt as soon as it is typed, as the kept places are in their files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "../comune/qt_gtest.h"
#include "utente_di_prova.h"
#include "engine/motore.h"

namespace {

using Id = IdFinestra;

class VieDUscita : public UtenteDiProva {
protected:
    // "Man." chosen in the planetarium's Delta T frame.
    static void Manuale(FinestraStrova* p)
    {
        QTest::mouseClick(Controllo<QRadioButton>(p, "Option2dt"), Qt::LeftButton);
        Elabora();
    }
    // "Man." chosen, and `testo` typed into the Delta T box.
    void DigitaDeltaTManuale(const char* testo)
    {
        FinestraStrova* p = Attiva(Id::Planetario);
        Manuale(p);
        Digita(Controllo<QLineEdit>(p, "Textdt"), testo);
    }
    // Esc as the keyboard gives it, to the window that has it.
    static void Esc(QWidget* f)
    {
        QWindow* tastiera = QGuiApplication::focusWindow();
        QTest::keyClick(tastiera ? tastiera : f->windowHandle(), Qt::Key_Escape);
        Elabora();
    }
    // The window manager closes the window (Alt+F4, its title bar's close): the
    // close comes to the window's native window, as the window system brings it,
    // not from the program (QWidget::close).
    static void ChiudeIlGestore(QWidget* f)
    {
        ASSERT_NE(f->windowHandle(), nullptr);
        QCloseEvent chiusura;
        QCoreApplication::sendEvent(f->windowHandle(), &chiusura);
        Elabora();
    }
    QStringList DeltaTTxt() const { return file.file.count("DeltaT.txt") ? file.file.at("DeltaT.txt") : QStringList(); }
    QString Didascalia() { return Controllo<QLabel>(gestore->Esistente(Id::Sestante), "Labeldt")->text(); }
};

// A manual Delta T of 124 s typed into the planetarium's box, the focus left
// there, then each way out: DeltaT.txt holds it, and the next start computes
// with the Delta T the last fix used.
TEST_F(VieDUscita, OgniViaDUscitaTieneIlDeltaTDigitato)
{
    struct Caso {
        const char* nome;
        std::function<void()> esci;
    } casi[] = {
        {"Esc in the planetarium", [this] { Esc(gestore->Esistente(Id::Planetario)); }},
        {"Alt+F4 on the planetarium, then the sextant's Esci",
         [this] {
             ChiudeIlGestore(gestore->Esistente(Id::Planetario));
             QTest::mouseClick(Controllo<QAbstractButton>(gestore->Esistente(Id::Sestante), "Esci"), Qt::LeftButton);
         }},
        {"the sextant computes with it, then its Esci",
         [this] {
             PuntoNaveDalSole();
             EXPECT_EQ(Didascalia(), "Delta T manuale  124 sec.");
             QTest::mouseClick(Controllo<QAbstractButton>(gestore->Esistente(Id::Sestante), "Esci"), Qt::LeftButton);
         }},
        {"a switch to the lunar window, then Esc there", [this] { Esc(Attiva(Id::Distanze)); }},
        {"the window manager closes every window",
         [this] {
             for (Id id : {Id::Planetario, Id::Sestante, Id::Distanze})
                 if (FinestraStrova* f = gestore->Esistente(id); f && !f->isHidden()) ChiudeIlGestore(f);
         }},
        // A logout's SIGTERM or SIGHUP, the X server going away: no event at all.
        {"the program ended from outside", [] {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Avvia(Id::Planetario);
        messaggi.Svuota();
        DigitaDeltaTManuale("124");
        c.esci();
        EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", "124"}));
        EXPECT_TRUE(messaggi.voci.empty()) << Detti().join("; ").toStdString();

        // The next start.
        NuovoGestore();
        gestore->Ottieni(Id::Planetario);
        gestore->Mostra(Id::Sestante);
        EXPECT_EQ(Didascalia(), "Delta T manuale  124 sec.");
    }
}

// What the Delta T box holds reaches the file at each edit the box's check
// would take; while it holds a value the check would refuse, the file holds
// the value the edit began from, not the part of the refused one typed so far.
TEST_F(VieDUscita, IlFileSegueLaCasellaDelDeltaT)
{
    FinestraStrova* p = Avvia(Id::Planetario);
    Manuale(p);
    const QString inizio = Controllo<QLineEdit>(p, "Textdt")->text();
    DigitaDeltaTManuale("150000");
    EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", "150000"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);  // 1500000 s: beyond the range
    EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", inizio}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
    EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", "-150000"}));
    EXPECT_TRUE(messaggi.voci.empty()) << "typing shows nothing; the check speaks when the box is left";
}

// Esc and the window manager's close leave the box being edited as a click on
// "&Esci" does: its check and the computation it asks for run first. A check
// that speaks spends the key (the application goes on) or the close (the
// window stays); otherwise the application ends, or the window goes.
TEST_F(VieDUscita, EscEChiusuraLascianoPrimaLaCasella)
{
    struct Caso {
        const char* nome;
        Id id;
        const char* casella;
        const char* testo;
        QStringList detti;                   // what the check says
        std::function<void(FinestraStrova*)> prepara = {};
        std::function<void(FinestraStrova*)> dopo = {};  // what the edit's end left
    };
    const QString gradi = QStringLiteral("Inserire i dati corretti: Il valore deve essere compreso tra 0 e 90!");
    const Caso casi[] = {
        {"planetarium: a latitude refused", Id::Planetario, "txtLatgr", "95", {gradi}, {},
         [](FinestraStrova* p) { EXPECT_EQ(Controllo<QLineEdit>(p, "txtLatgr")->text(), ""); }},
        {"planetarium: a latitude taken", Id::Planetario, "txtLatgr", "45", {}, {},
         [this](FinestraStrova*) {
             EXPECT_EQ(GradiPrimi(MotoreCondiviso().Osservatore.LatitudineOss), "45d50m") << "recomputed";
             EXPECT_EQ(file.file["CoordPla.txt"].value(0), "45");
         }},
        {"planetarium: a Delta T refused", Id::Planetario, "Textdt", "9999999",
         {"Inserire i dati corretti: Il valore deve essere compreso tra -200000 e 200000!"}, Manuale,
         [this](FinestraStrova* p) {
             // The check emptied the box, and the computation it asked for kept
             // what the box then held (Delta T 0).
             EXPECT_EQ(Controllo<QLineEdit>(p, "Textdt")->text(), "");
             EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", ""}));
         }},
        {"planetarium: a Delta T taken", Id::Planetario, "Textdt", "124", {}, Manuale,
         [this](FinestraStrova*) {
             EXPECT_EQ(Didascalia(), "Delta T manuale  124 sec.") << "recomputed";
             EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", "124"}));
         }},
        {"lunar distances: a distance under 14 degrees", Id::Distanze, "Text11", "10",
         {"Distanza lunare insufficiente.: La distanza lunare deve essere di almeno 14 gradi!"}},
        {"lunar distances: a distance taken", Id::Distanze, "Text11", "40", {}},
        {"sextant: the gnomon typed into a body list", Id::Sestante, "ComboI", "Lunghezza ombra gnomone", {}, {},
         [](FinestraStrova* s) {
             EXPECT_EQ(Controllo<QLabel>(s, "Label14")->text(), "Lunghezza ombra gnomone:") << "the sight adapted";
         }},
    };
    enum class Via { Esc, Chiusura };
    for (Via via : {Via::Esc, Via::Chiusura}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (via == Via::Esc ? ", Esc" : ", the window manager's close"));
            FinestraStrova* f = Avvia(c.id);
            if (c.prepara) c.prepara(f);
            Digita(Controllo<QWidget>(f, c.casella), c.testo);
            messaggi.Svuota();
            if (via == Via::Esc)
                Esc(f);
            else
                ChiudeIlGestore(f);
            EXPECT_EQ(Detti(), c.detti);
            const bool spesa = !c.detti.isEmpty();
            if (via == Via::Esc)
                EXPECT_EQ(terminazioni, spesa ? 0 : 1);
            else
                EXPECT_EQ(f->isHidden(), !spesa);
            EXPECT_EQ(terminazioni, via == Via::Esc && !spesa ? 1 : 0);
            if (c.dopo) c.dopo(f);
            if (spesa && via == Via::Esc) {
                // The check's message spent the key; the next Esc ends.
                messaggi.Svuota();
                Esc(f);
                EXPECT_EQ(terminazioni, 1);
                EXPECT_TRUE(messaggi.voci.empty());
            }
        }
    }
}

// Two closes asked for before the first had its turn (Alt+F4 held down, the
// title bar's close after a pager's) are one close: one check, one message,
// and the window stays when it spoke.
TEST_F(VieDUscita, DueChiusureInFilaSonoUna)
{
    FinestraStrova* p = Avvia(Id::Planetario);
    Digita(Controllo<QLineEdit>(p, "txtLatgr"), "95");
    messaggi.Svuota();
    for (int volta = 0; volta < 2; ++volta) {
        QCloseEvent chiusura;
        QCoreApplication::sendEvent(p->windowHandle(), &chiusura);
    }
    Elabora();
    EXPECT_EQ(Detti(), QStringList{"Inserire i dati corretti: Il valore deve essere compreso tra 0 e 90!"});
    EXPECT_FALSE(p->isHidden());
    ChiudeIlGestore(p);
    EXPECT_TRUE(p->isHidden()) << "the next close, on what the check left, closes";
}

// The program's end, from whichever window and whichever way, ends the edit in
// progress in every other window first, as leaving its box would: a latitude
// or a Delta T typed in the planetarium and never left meets its check before
// the program ends from the sextant or the route window. A check that speaks
// does it over its own window, brought to the front, and spends the end; the
// next press, on what the check left, ends the program.
TEST_F(VieDUscita, LaFineDelProgrammaTerminaLaModificaDelleAltreFinestre)
{
    struct Modifica {
        const char* nome;
        Id id;
        const char* casella;
        const char* testo;
        QStringList detti;
        std::function<void(FinestraStrova*)> prepara = {};
        std::function<void(FinestraStrova*)> dopo = {};
    };
    const Modifica modifiche[] = {
        {"a Delta T of 9999999 s in the planetarium", Id::Planetario, "Textdt", "9999999",
         {"Inserire i dati corretti: Il valore deve essere compreso tra -200000 e 200000!"}, Manuale,
         [this](FinestraStrova* p) {
             EXPECT_EQ(Controllo<QLineEdit>(p, "Textdt")->text(), "");
             EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", ""})) << "the file holds the emptied box";
         }},
        {"a latitude of 95 in the planetarium", Id::Planetario, "txtLatgr", "95",
         {"Inserire i dati corretti: Il valore deve essere compreso tra 0 e 90!"}, {},
         [this](FinestraStrova* p) {
             EXPECT_EQ(Controllo<QLineEdit>(p, "txtLatgr")->text(), "");
             EXPECT_EQ(file.file["CoordPla.txt"].value(0), "") << "as leaving the box leaves it";
         }},
        {"a latitude of 45 in the planetarium", Id::Planetario, "txtLatgr", "45", {}, {},
         [this](FinestraStrova*) {
             EXPECT_EQ(file.file["CoordPla.txt"].value(0), "45");
             EXPECT_EQ(GradiPrimi(MotoreCondiviso().Osservatore.LatitudineOss), "45d50m") << "recomputed";
         }},
        {"a lunar distance of 10 degrees", Id::Distanze, "Text11", "10",
         {"Distanza lunare insufficiente.: La distanza lunare deve essere di almeno 14 gradi!"}},
    };
    struct Via {
        const char* nome;
        Id da;
        std::function<void(FinestraStrova*)> esci;
    };
    const Via vie[] = {
        {"Esc in the sextant", Id::Sestante, [](FinestraStrova* f) { Esc(f); }},
        {"a click on the sextant's Esci", Id::Sestante,
         [](FinestraStrova* f) { Premi(Controllo<QAbstractButton>(f, "Esci"), Qt::Key_E, Pressione::Clic); }},
        {"the sextant's access key Alt+E", Id::Sestante,
         [](FinestraStrova* f) { Premi(Controllo<QAbstractButton>(f, "Esci"), Qt::Key_E, Pressione::TastoDiAccesso); }},
        {"Tab to the sextant's Esci and Enter", Id::Sestante,
         [](FinestraStrova* f) { Premi(Controllo<QAbstractButton>(f, "Esci"), Qt::Key_E, Pressione::TabEInvio); }},
        {"Esc in the route window", Id::Interpolazioni, [](FinestraStrova* f) { Esc(f); }},
    };
    for (const Via& via : vie) {
        for (const Modifica& m : modifiche) {
            SCOPED_TRACE(std::string(m.nome) + ", then " + via.nome);
            FinestraStrova* f = Avvia(m.id);
            if (m.prepara) m.prepara(f);
            Digita(Controllo<QWidget>(f, m.casella), m.testo);
            via.esci(Attiva(via.da));
            EXPECT_EQ(Detti(), m.detti);
            const bool spesa = !m.detti.isEmpty();
            EXPECT_EQ(terminazioni, spesa ? 0 : 1);
            if (m.dopo) m.dopo(f);
            if (!spesa) continue;
            // The window of the check in front, every window as it was.
            EXPECT_FALSE(f->isHidden());
            EXPECT_EQ(QGuiApplication::focusWindow(), f->windowHandle()) << "the window of the check in front";
            EXPECT_FALSE(gestore->Esistente(via.da)->isHidden());
            // The next press ends.
            messaggi.Svuota();
            via.esci(Attiva(via.da));
            EXPECT_TRUE(messaggi.voci.empty()) << Detti().join("; ").toStdString();
            EXPECT_EQ(terminazioni, 1);
        }
    }
}

// A check spends a way out at most once for the same text: once it has spoken
// (or taken the text), a close, Esc or "&Esci" with nothing typed since goes
// out, even with the focus back in the box. A box entered and not edited
// closes at once.
TEST_F(VieDUscita, UnControlloSpendeUnaViaDUscitaUnaVoltaSola)
{
    struct Caso {
        const char* nome;
        Id id;
        const char* casella;
        const char* testo;  // typed, then Tab; nullptr: only clicked into
    } casi[] = {
        {"a month of 13, emptied by its check", Id::Planetario, "txtMes", "13"},
        {"a lunar distance of 10 degrees, told", Id::Distanze, "Text11", "10"},
        {"an empty lunar distance, never typed", Id::Distanze, "Text11", nullptr},
        {"a latitude of 95, emptied by its check", Id::Planetario, "txtLatgr", "95"},
    };
    enum class Via { Chiusura, Esc, Esci };
    for (Via via : {Via::Chiusura, Via::Esc, Via::Esci}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) +
                         (via == Via::Chiusura ? ", the window manager's close" : via == Via::Esc ? ", Esc" : ", Esci"));
            FinestraStrova* f = Avvia(c.id);
            auto* casella = Controllo<QLineEdit>(f, c.casella);
            if (c.testo) {
                Digita(casella, c.testo);
                QTest::keyClick(casella, Qt::Key_Tab);
                Elabora();
            }
            // The user clicks back into the box, and leaves.
            casella->setFocus(Qt::MouseFocusReason);
            Elabora();
            messaggi.Svuota();
            const QString lasciato = casella->text();
            if (via == Via::Chiusura) {
                ChiudeIlGestore(f);
                EXPECT_TRUE(f->isHidden()) << "the window closes at once";
            } else if (via == Via::Esc) {
                Esc(f);
            } else {
                const char* esci = c.id == Id::Planetario ? "Command3" : "Command4";
                QTest::mouseClick(Controllo<QAbstractButton>(f, esci), Qt::LeftButton);
                Elabora();
            }
            EXPECT_TRUE(messaggi.voci.empty()) << Detti().join("; ").toStdString();
            EXPECT_EQ(terminazioni, via == Via::Chiusura ? 0 : 1);
            EXPECT_EQ(casella->text(), lasciato);
        }
    }
}

// The window manager's close of the last window shown ends the program: the
// edit in progress in a window no longer shown ends first, and a check that
// speaks brings that window back with its message and spends the close.
TEST_F(VieDUscita, LaChiusuraDellUltimaFinestraTerminaLeModificheDelleAltre)
{
    Avvia(Id::Planetario);
    DigitaDeltaTManuale("9999999");
    FinestraStrova* p = gestore->Esistente(Id::Planetario);
    p->hide();
    FinestraStrova* s = Attiva(Id::Sestante);
    ASSERT_TRUE(gestore->UltimaVisibile(s));
    messaggi.Svuota();
    ChiudeIlGestore(s);
    EXPECT_EQ(Detti(), QStringList{"Inserire i dati corretti: Il valore deve essere compreso tra -200000 e 200000!"});
    EXPECT_FALSE(s->isHidden()) << "the close is spent";
    EXPECT_FALSE(p->isHidden()) << "the window of the check is back";
    EXPECT_EQ(DeltaTTxt(), (QStringList{" 2", ""}));
}

}  // namespace
