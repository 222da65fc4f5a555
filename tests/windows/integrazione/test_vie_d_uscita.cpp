// The ways a user leaves: Esc (the cancel button "&Esci"), the window manager's
// close of a window (Alt+F4, the title bar), another window's button, and the
// program ended from outside (a logout, the display going away). Whatever the
// way, what was typed is kept: the box being edited is left first, its check,
// the computation and the file it asks for running before the window goes, and
// a check that speaks spends the key or the close. The manual Delta T is in
// DeltaT.txt as soon as it is typed, as the kept places are in their files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "../comune/qt_gtest.h"
#include "utente_di_prova.h"
#include "engine/motore.h"
#include "windows/comune/fuoco.h"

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
    // The ways an entry is picked from a list, nothing typed: the user is in
    // the list and steps it down by a key or by the wheel, or opens it (its
    // arrow, or Alt+Down) and clicks the entry.
    enum class Scelta { Freccia, Rotella, Mouse };
    // Picks the entry after the one shown.
    static void ScegliLaSeguente(QComboBox* lista, Scelta come)
    {
        lista->setFocus(Qt::MouseFocusReason);
        Elabora();
        switch (come) {
        case Scelta::Freccia:
            QTest::keyClick(lista, Qt::Key_Down);
            break;
        case Scelta::Rotella: {
            const QPointF qui(5, 5);
            QWheelEvent e(qui, lista->mapToGlobal(qui), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(lista, &e);
            break;
        }
        case Scelta::Mouse: {
            lista->showPopup();
            Elabora();
            QAbstractItemView* vista = lista->view();
            const QModelIndex voce = vista->model()->index(lista->currentIndex() + 1, lista->modelColumn());
            vista->scrollTo(voce);
            // The part of the entry in view (the list may be narrower than its texts).
            const QPoint qui = vista->visualRect(voce).intersected(vista->viewport()->rect()).center();
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, qui);
            break;
        }
        }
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
        std::function<void(QComboBox*)> scegli = {};     // an entry picked instead of `testo` typed
    };
    // The planetarium's hemisphere, "Sud" picked: the window computes for the
    // south, as a latitude typed would be computed.
    const auto nord = [](FinestraStrova*) { EXPECT_GT(MotoreCondiviso().Osservatore.LatitudineOss, 0); };
    const auto sud = [](FinestraStrova*) {
        EXPECT_LT(MotoreCondiviso().Osservatore.LatitudineOss, 0) << "recomputed for the entry picked";
    };
    // The sextant's first body, the gnomon picked from the entry before it:
    // the sight adapts to it.
    const auto primaDelloGnomone = [](FinestraStrova* s) {
        auto* lista = Controllo<QComboBox>(s, "ComboI");
        lista->setCurrentIndex(lista->count() - 2);
    };
    const auto gnomone = [](FinestraStrova* s) {
        EXPECT_EQ(Controllo<QComboBox>(s, "ComboI")->currentText(), "Lunghezza ombra gnomone");
        EXPECT_EQ(Controllo<QLabel>(s, "Label14")->text(), "Lunghezza ombra gnomone:") << "the sight adapted";
    };
    const auto scegli = [](Scelta come) { return [come](QComboBox* l) { ScegliLaSeguente(l, come); }; };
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
        // A pick is an edit: nothing typed, the way out computes for the entry picked.
        {"planetarium: Sud picked with the Down arrow", Id::Planetario, "cboNS", nullptr, {}, nord, sud,
         scegli(Scelta::Freccia)},
        {"planetarium: Sud picked with the wheel", Id::Planetario, "cboNS", nullptr, {}, nord, sud,
         scegli(Scelta::Rotella)},
        {"planetarium: Sud picked with the mouse", Id::Planetario, "cboNS", nullptr, {}, nord, sud,
         scegli(Scelta::Mouse)},
        {"sextant: the gnomon picked with the Down arrow", Id::Sestante, "ComboI", nullptr, {}, primaDelloGnomone,
         gnomone, scegli(Scelta::Freccia)},
        {"sextant: the gnomon picked with the wheel", Id::Sestante, "ComboI", nullptr, {}, primaDelloGnomone,
         gnomone, scegli(Scelta::Rotella)},
        {"sextant: the gnomon picked with the mouse", Id::Sestante, "ComboI", nullptr, {}, primaDelloGnomone,
         gnomone, scegli(Scelta::Mouse)},
    };
    enum class Via { Esc, Chiusura };
    for (Via via : {Via::Esc, Via::Chiusura}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (via == Via::Esc ? ", Esc" : ", the window manager's close"));
            FinestraStrova* f = Avvia(c.id);
            if (c.prepara) c.prepara(f);
            if (c.scegli)
                c.scegli(Controllo<QComboBox>(f, c.casella));
            else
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
// out, even with the focus back in the box, or never gone from it when a
// computation ran the check. A box entered and not edited closes at once. The
// close of the last window shown, which ends the edit in progress in another
// window (here one its check takes), does not ask this window's check again.
TEST_F(VieDUscita, UnControlloSpendeUnaViaDUscitaUnaVoltaSola)
{
    // The wheel on the planetarium's hour bar, which takes no focus: the
    // computation it asks for checks the boxes typed into first.
    const auto rotellaSullOra = [](FinestraStrova* p) {
        auto* ore = Controllo<QScrollBar>(p, "scrOre");
        const QPointF centro(ore->width() / 2.0, ore->height() / 2.0);
        QWheelEvent rotella(centro, ore->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ore, &rotella);
        Elabora();
    };
    struct Caso {
        const char* nome;
        Id id;
        const char* casella;
        const char* testo;  // typed, then Tab; nullptr: only clicked into
        QStringList detti = {};  // what the check said, when it ran by `controlla`
        std::function<void(FinestraStrova*)> controlla = {};  // the check run otherwise than by Tab
    } casi[] = {
        {"a month of 13, emptied by its check", Id::Planetario, "txtMes", "13"},
        {"a lunar distance of 10 degrees, told", Id::Distanze, "Text11", "10"},
        {"an empty lunar distance, never typed", Id::Distanze, "Text11", nullptr},
        {"a latitude of 95, emptied by its check", Id::Planetario, "txtLatgr", "95"},
        // A year the check keeps and tells of each time it runs.
        {"a year of 1800, told by the computation the hour bar's wheel asks for, the focus still in the box",
         Id::Planetario, "txtAnn", "1800",
         {"Inserire i dati corretti: Non è garantita l'esattezza di tutti i valori per gli anni prima del 1901 e "
          "dopo il 2099."},
         rotellaSullOra},
    };
    enum class Via { Chiusura, ChiusuraDellUltima, Esc, Esci };
    const char* nomiVie[] = {", the window manager's close", ", the window manager's close of the last window shown",
                             ", Esc", ", Esci"};
    for (Via via : {Via::Chiusura, Via::ChiusuraDellUltima, Via::Esc, Via::Esci}) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + nomiVie[static_cast<int>(via)]);
            FinestraStrova* f = Avvia(c.id);
            auto* casella = Controllo<QLineEdit>(f, c.casella);
            if (c.testo) {
                Digita(casella, c.testo);
                messaggi.Svuota();
                if (c.controlla) {
                    c.controlla(f);
                    EXPECT_EQ(Detti(), c.detti) << "the check spoke";
                    EXPECT_TRUE(casella->hasFocus());
                } else {
                    QTest::keyClick(casella, Qt::Key_Tab);
                }
                Elabora();
            }
            // Another window's edit in progress, which its check takes.
            const Id altra = c.id == Id::Planetario ? Id::Distanze : Id::Planetario;
            if (via == Via::ChiusuraDellUltima) {
                Digita(Controllo<QWidget>(Attiva(altra), altra == Id::Planetario ? "txtLatgr" : "Text11"), "45");
                Attiva(c.id);
            }
            // The user clicks back into the box, and leaves.
            casella->setFocus(Qt::MouseFocusReason);
            Elabora();
            messaggi.Svuota();
            const QString lasciato = casella->text();
            if (via == Via::Chiusura) {
                ChiudeIlGestore(f);
                EXPECT_TRUE(f->isHidden()) << "the window closes at once";
            } else if (via == Via::ChiusuraDellUltima) {
                for (Id id : {Id::Planetario, Id::Sestante, Id::Distanze})
                    if (id != c.id) gestore->Esistente(id)->hide();
                ASSERT_TRUE(gestore->UltimaVisibile(f));
                ASSERT_TRUE(PerditaFuoco::ModificaInCorsoIn(gestore->Esistente(altra)));
                ChiudeIlGestore(f);
                EXPECT_TRUE(f->isHidden()) << "the window closes, and the program ends";
                EXPECT_FALSE(PerditaFuoco::ModificaInCorsoIn(gestore->Esistente(altra))) << "the other edit ended";
            } else if (via == Via::Esc) {
                Esc(f);
            } else {
                const char* esci = c.id == Id::Planetario ? "Command3" : "Command4";
                QTest::mouseClick(Controllo<QAbstractButton>(f, esci), Qt::LeftButton);
                Elabora();
            }
            EXPECT_TRUE(messaggi.voci.empty()) << Detti().join("; ").toStdString();
            EXPECT_EQ(terminazioni, via == Via::Esc || via == Via::Esci ? 1 : 0);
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

// The window manager's close of a window that is not the last one shown ends
// the edit of that window alone (its box's check run, taking what was typed):
// the edits in progress in the other windows, whose checks would speak, stay
// as typed and pending, with no message, and the program goes on. They end
// when the user leaves them (here by Esc in the planetarium, whose check then
// speaks).
TEST_F(VieDUscita, LaChiusuraDiUnaFinestraNonUltimaLasciaLeModificheDelleAltre)
{
    struct Caso {
        const char* nome;
        Id chiusa;
        const char* casella = nullptr;  // typed into before the close; nullptr: nothing edited there
        const char* testo = nullptr;
    } casi[] = {
        {"the sextant, nothing edited", Id::Sestante},
        {"the route window, nothing edited", Id::Interpolazioni},
        {"the sextant, the gnomon typed into a body list", Id::Sestante, "ComboI", "Lunghezza ombra gnomone"},
        {"the route window, a first reading typed", Id::Interpolazioni, "Text1", "12"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FinestraStrova* p = Avvia(Id::Planetario);
        auto* latitudine = Controllo<QLineEdit>(p, "txtLatgr");
        Digita(latitudine, "95");
        FinestraStrova* d = Attiva(Id::Distanze);
        auto* distanza = Controllo<QLineEdit>(d, "Text11");
        Digita(distanza, "10");
        const QPointer<FinestraStrova> f = Attiva(c.chiusa);
        ASSERT_FALSE(gestore->UltimaVisibile(f));
        if (c.casella) {
            Digita(Controllo<QWidget>(f, c.casella), c.testo);
            ASSERT_TRUE(PerditaFuoco::ModificaInCorsoIn(f)) << "the close ends an edit of its own first";
        }
        messaggi.Svuota();
        ChiudeIlGestore(f);
        EXPECT_TRUE(!f || f->isHidden()) << "the window closes";
        if (f && c.casella) {
            EXPECT_EQ(Controllo<QLabel>(f, "Label14")->text(), "Lunghezza ombra gnomone:") << "its check took the body";
        }
        EXPECT_TRUE(messaggi.voci.empty()) << Detti().join("; ").toStdString();
        EXPECT_EQ(terminazioni, 0);
        EXPECT_EQ(latitudine->text(), "95");
        EXPECT_EQ(distanza->text(), "10");
        EXPECT_TRUE(PerditaFuoco::ModificaInCorsoIn(p));
        EXPECT_TRUE(PerditaFuoco::ModificaInCorsoIn(d));
        Esc(Attiva(Id::Planetario));
        EXPECT_EQ(Detti(), QStringList{"Inserire i dati corretti: Il valore deve essere compreso tra 0 e 90!"});
    }
}

// What the window system is asked to do with a window, as its events tell:
// shown, raised, made active.
class MosseDellaFinestra : public QObject {
public:
    explicit MosseDellaFinestra(QWidget* finestra) : QObject(finestra) { finestra->installEventFilter(this); }
    QStringList mosse;

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::Show: mosse << "shown"; break;
        case QEvent::ZOrderChange: mosse << "raised"; break;
        case QEvent::WindowActivate: mosse << "made active"; break;
        default: break;
        }
        return false;
    }
};

// The program's end moves a window only for a check that speaks. A window
// whose edit ends silently is neither shown, raised nor made active, behind
// the window the end comes from or hidden (it stays hidden, and the program
// ends); a check that speaks brings its window to the front, shown again if
// hidden, and its message opens over it there.
TEST_F(VieDUscita, LaFineMuoveUnaFinestraSoloSeIlSuoControlloParla)
{
    struct Modifica {
        const char* nome;
        Id id;
        const char* casella;
        const char* testo;
        bool parla;
    } modifiche[] = {
        {"a latitude of 45 in the planetarium", Id::Planetario, "txtLatgr", "45", false},
        {"a latitude of 95 in the planetarium", Id::Planetario, "txtLatgr", "95", true},
        {"a lunar distance of 40 degrees", Id::Distanze, "Text11", "40", false},
        {"a lunar distance of 10 degrees", Id::Distanze, "Text11", "10", true},
    };
    struct Via {
        const char* nome;
        bool dallUltima;  // the close of the last window shown: the window of the edit hidden
        std::function<void(FinestraStrova*)> esci;
    } vie[] = {
        {"Esc in the sextant", false, [](FinestraStrova* s) { Esc(s); }},
        {"the window manager closes the sextant, the last window shown", true,
         [](FinestraStrova* s) { ChiudeIlGestore(s); }},
    };
    for (const Via& via : vie) {
        for (const Modifica& m : modifiche) {
            for (bool nascosta : {false, true}) {
                if (via.dallUltima && !nascosta) continue;
                SCOPED_TRACE(std::string(m.nome) + (nascosta ? ", its window hidden" : ", its window behind") +
                             ", then " + via.nome);
                FinestraStrova* f = Avvia(m.id);
                Digita(Controllo<QWidget>(f, m.casella), m.testo);
                if (nascosta) f->hide();
                FinestraStrova* s = Attiva(Id::Sestante);
                ASSERT_NE(QApplication::activeWindow(), f);
                auto* mosse = new MosseDellaFinestra(f);
                bool vista = false, davanti = false;
                QStringList primaDelMessaggio;
                messaggi.Svuota();
                messaggi.duranteIlMessaggio = [&] {
                    // The box's own loop runs while it is open: the window
                    // system's answers come meanwhile.
                    davanti = QTest::qWaitFor([f] { return QApplication::activeWindow() == f; }, 5000);
                    vista = !f->isHidden();
                    primaDelMessaggio = mosse->mosse;
                };
                via.esci(s);
                messaggi.duranteIlMessaggio = nullptr;
                EXPECT_EQ(messaggi.voci.size(), m.parla ? 1u : 0u) << Detti().join("; ").toStdString();
                // The exit ends the application itself; the last window's close
                // leaves no window shown, and Qt ends it.
                const bool finita = via.dallUltima ? s->isHidden() && f->isHidden() : terminazioni == 1;
                EXPECT_EQ(finita, !m.parla) << "the program ends unless a check spoke";
                if (m.parla) {
                    EXPECT_TRUE(vista) << "the message over its window, shown";
                    EXPECT_TRUE(davanti) << "in front and active";
                    EXPECT_TRUE(primaDelMessaggio.contains("raised")) << primaDelMessaggio.join(", ").toStdString();
                    EXPECT_FALSE(f->isHidden());
                } else {
                    EXPECT_EQ(mosse->mosse, QStringList()) << "no window moves for a silent check";
                }
                delete mosse;
            }
        }
    }
}

}  // namespace
