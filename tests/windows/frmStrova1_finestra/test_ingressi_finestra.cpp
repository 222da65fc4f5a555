// The planetarium window's inputs: range checks when the user leaves a box
// (through real focus-out events), the load from CoordPla.txt, the hemispheres
// saved as soon as they are picked, and the picks that run only their own step.
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QContextMenuEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

#include "ambiente_planetario.h"
#include "engine/motore.h"
#include "services/ingresso.h"
#include "tests/windows/banco_finestra.h"
#include "windows/comune/griglia_flex.h"

namespace {

class Ingressi : public AmbientePlanetario {};

const char* const kTitolo = "Inserire i dati corretti";
const char* const kDataErrata = "Inserire i dati corretti";  // the date check's prompt
const char* const kAltezza = "Il valore deve essere compreso tra 0 e 20000!";
const char* const kTemperatura = "Il valore deve essere compreso tra -100 e 100!";

// How a row's text comes into its box: typed, or pasted and taken (what the
// box's keys could type), or pasted and refused (a character no key could type).
enum class Incollato { No, Preso, Rifiutato };

// The user clicks into a box and pastes over its text through the clipboard
// (Ctrl+V): the box takes the text whole, or keeps its own (the focus stays there).
void Incolla(QLineEdit* casella, const char* testo, Incollato come = Incollato::Preso)
{
    casella->setFocus(Qt::OtherFocusReason);
    Elabora();
    casella->selectAll();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(testo));
    // Ctrl+V as the keyboard gives it: the control character 22, which the key
    // filters let through like every control key.
    QKeyEvent premuto(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QKeyEvent lasciato(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    const QString prima = casella->text();
    QApplication::sendEvent(casella, &premuto);
    QApplication::sendEvent(casella, &lasciato);
    ASSERT_EQ(casella->text(), come == Incollato::Rifiutato ? prima : QString::fromUtf8(testo)) << "the paste";
}

// The texts the window shows that hold a number that is none: those of its
// controls, and those of its table's cells, which are painted and no controls.
QStringList TestiNonNumerici(frmStrova1* w)
{
    QStringList trovati = banco_finestra::TestiNonNumerici(w);
    const GrigliaPlanetario& g = w->Stato().Griglia;
    for (int r = 0; r < GrigliaPlanetario::Righe; ++r)
        for (int c = 0; c < GrigliaPlanetario::Colonne; ++c)
            if (const QString t = QString::fromStdString(g.Testo(r, c)); banco_finestra::NonNumerico(t)) trovati << t;
    return trovati;
}

TEST_F(Ingressi, ControlliAllaPerditaDelFuoco)
{
    struct Caso {
        const char* casella;
        const char* digitato;
        QStringList messaggi;  // the check's, then those of the date check at the recompute
        const char* testoDopo;
        Incollato incollato = Incollato::No;
    } casi[] = {
        {"txtLatgr", "95", {"Il valore deve essere compreso tra 0 e 90!"}, ""},
        {"txtLatgr", "90", {}, "90"},
        {"txtLatmn", "60", {"Il valore deve essere compreso tra 0 e 59.999!"}, ""},
        {"txtLgtgr", "180.5", {"Il valore deve essere compreso tra 0 e 180!"}, ""},
        {"txtLgtmn", "59.999", {}, "59.999"},
        {"txtData", "31", {}, "31"},
        {"txtData", "32", {kDataErrata}, "32"},  // passes here; 32 August fails the date check
        {"txtData", "33", {"Il giorno non è esatto!", kDataErrata}, ""},
        {"txtMes", "12", {}, "12"},
        {"txtMes", "13", {"Il mese non è esatto!", kDataErrata}, ""},
        {"txtOra", "24", {"Il valore deve essere compreso tra 0 e 23!"}, "0"},
        {"txtSec", "75", {"Il valore deve essere compreso tra 0 e 59!"}, "0"},
        {"txtAnn", "0",
         {"Non è garantita l'esattezza di tutti i valori per gli anni prima del 1901 e dopo il 2099.",
          "L'anno 0 non esiste, l'anno prima dell'1 è il -1"},
         "-1"},
        {"txtAnn", "10001",
         {"Non inserire un valore maggiore di 10000.",
          "Non è garantita l'esattezza di tutti i valori per gli anni prima del 1901 e dopo il 2099."},
         "10000"},
        {"txtAnn", "-5000",
         {"I valori più antichi dell'anno -4713 non sono calcolabili.",
          "Non è garantita l'esattezza di tutti i valori per gli anni prima del 1901 e dopo il 2099."},
         "-4713"},
        {"txtAnn", "2024", {}, "2024"},
        {"txtAlt", "20001", {kAltezza}, ""},
        {"txtAlt", "99999999", {kAltezza}, ""},
        {"txtAlt", "20000", {}, "20000"},
        // A minus pasted into the height of eye is refused, as its key is: the box
        // keeps its text, and nothing is said.
        {"txtAlt", "-5", {}, "0", Incollato::Rifiutato},
        {"txtAlt", "-0.5", {}, "0", Incollato::Rifiutato},
        {"txtAlt", "12", {}, "12", Incollato::Preso},
        // The refraction divides by 273 + t: only the air of the Earth, −100 to 100 °C.
        {"txtTemp", "-273", {kTemperatura}, ""},
        {"txtTemp", "-272.999", {kTemperatura}, ""},
        {"txtTemp", "-272.999", {kTemperatura}, "", Incollato::Preso},
        {"txtTemp", "-100.001", {kTemperatura}, ""},
        {"txtTemp", "100.001", {kTemperatura}, ""},
        {"txtTemp", "100.001", {kTemperatura}, "", Incollato::Preso},
        {"txtTemp", "-100", {}, "-100"},
        {"txtTemp", "-100", {}, "-100", Incollato::Preso},
        {"txtTemp", "100", {}, "100"},
        {"txtTemp", "45", {}, "45"},
        {"txtPress", "1101", {"Il valore deve essere compreso tra 0 e 1100!"}, ""},
        {"txtPress", "1000000", {"Il valore deve essere compreso tra 0 e 1100!"}, ""},
        {"txtPress", "1100", {}, "1100"},
        {"txtPress", "0", {}, "0"},
    };
    frmStrova1* w = PlanetarioAttivo();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.casella) + " <- " + c.digitato);
        auto* casella = Controllo(w, c.casella);
        auto* altrove = Controllo(w, std::string(c.casella) == "txtPress" ? "txtAlt" : "txtPress");
        const QString progetto = casella->text();
        if (c.incollato != Incollato::No) {
            SCOPED_TRACE("pasted");
            Incolla(casella, c.digitato, c.incollato);
        } else {
            Digita(casella, c.digitato);
        }
        messaggi.Svuota();
        const int prima = w->NumeroCalcoli();
        altrove->setFocus(Qt::TabFocusReason);  // the user leaves the box
        EXPECT_EQ(w->NumeroCalcoli(), prima) << "the check runs after the focus event";
        Elabora();
        EXPECT_EQ(TestiMessaggi(), c.messaggi);
        for (const auto& v : messaggi.voci) {
            if (v.titolo == "La data non esiste") {
                EXPECT_EQ(v.icona, IconaMessaggio::Informazione);
            } else {
                EXPECT_EQ(v.titolo, QString::fromUtf8(kTitolo));
                EXPECT_EQ(v.icona, IconaMessaggio::Esclamazione);
            }
        }
        EXPECT_EQ(casella->text(), QString::fromUtf8(c.testoDopo));
        EXPECT_GE(w->NumeroCalcoli(), prima + 1) << "the recompute follows the check";
        // The design value back for the next row.
        const QSignalBlocker b(casella);
        casella->setText(progetto);
    }
}

// A date that does not exist computes nothing: the table, the time block and the
// engine keep the last instant computed (not 3 March for 31 February) until the
// date exists again. The window still answers: every edit that asks for a
// computation (a box changed and left, a step of a time scroll bar, a preset,
// even of no entry, the Delta T mode chosen or a new manual value) is told
// "La data non esiste" once, beginning with the edit that made the date so; a
// focus change alone is told nothing. A step asked for is not taken: the bar
// stays where it was.
TEST_F(Ingressi, DataInesistenteUnMessaggioPerModificaENessunCalcolo)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* griglia = Controllo<GrigliaFlex>(w, "grdPlanetario");
    auto* ore = Controllo<QScrollBar>(w, "scrOre");
    const auto giorno = [griglia] { return griglia->Testo(1, 0).toStdString(); };
    const auto tabella = [griglia] {
        QStringList t;
        for (int r = 0; r < GrigliaPlanetario::Righe; ++r)
            for (int c = 0; c < GrigliaPlanetario::Colonne; ++c) t << griglia->Testo(r, c);
        return t;
    };
    const auto lascia = [w](const char* casella, const char* verso) {
        Controllo<QWidget>(w, casella)->setFocus(Qt::OtherFocusReason);
        Elabora();
        Controllo<QWidget>(w, verso)->setFocus(Qt::TabFocusReason);  // the user leaves the box
        Elabora();
    };
    const auto digitaELascia = [w](const char* casella, const char* testo, const char* verso) {
        Digita(Controllo(w, casella), testo);
        Controllo(w, verso)->setFocus(Qt::TabFocusReason);
        Elabora();
    };
    const auto freccia = [ore] {
        QTest::mouseClick(ore, Qt::LeftButton, {}, QPoint(ore->width() - 3, ore->height() / 2));
        Elabora();
    };

    digitaELascia("txtMes", "2", "txtAnn");  // 11 February 1999, a Thursday
    ASSERT_TRUE(messaggi.voci.empty());
    ASSERT_EQ(griglia->Testo(1, 0), QString::fromUtf8("Giovedì"));
    const QStringList undiciFebbraio = tabella();
    const double jd = MotoreCondiviso().Istante.GiornoGiulianoUT;
    const int ora = ore->value();

    struct Passo {
        const char* nome;
        std::function<void()> azione;
        std::size_t messaggi;  // told so far
    } passi[] = {
        {"31 typed into the day and left", [&] { digitaELascia("txtData", "31", "txtMes"); }, 1},
        {"the month left unchanged", [&] { lascia("txtMes", "txtAnn"); }, 1},
        {"the year left unchanged", [&] { lascia("txtAnn", "txtLatgr"); }, 1},
        {"the day left unchanged", [&] { lascia("txtData", "txtOra"); }, 1},
        {"the hour left unchanged", [&] { lascia("txtOra", "txtAlt"); }, 1},
        {"the hemisphere left unchanged", [&] { lascia("cboNS", "txtLatgr"); }, 1},
        {"a click on the hour's arrow", freccia, 2},
        {"another click on it", freccia, 3},
        {"the arrow key on the hour's bar", [&] {
             ore->setFocus(Qt::TabFocusReason);
             Elabora();
             QTest::keyClick(ore, Qt::Key_Right);
             Elabora();
         }, 4},
        {"the wheel on the hour's bar", [&] {
             const QPointF centro(ore->width() / 2.0, ore->height() / 2.0);
             QWheelEvent rotella(centro, ore->mapToGlobal(centro), QPoint(), QPoint(0, -120), Qt::NoButton,
                                 Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(ore, &rotella);
             Elabora();
         }, 5},
        // A preset whose text is no entry of the list changes no date: it is a
        // computation asked for, and told so.
        {"a preset of no entry (the list's text emptied), by its button", [&] {
             Controllo<QComboBox>(w, "Combo1")->setEditText(QString());
             QTest::mouseClick(Controllo<QAbstractButton>(w, "Command1"), Qt::LeftButton);
             Elabora();
         }, 6},
        {"a preset of a text no entry holds, by the keyboard", [&] {
             auto* lista = Controllo<QComboBox>(w, "Combo1");
             lista->setFocus(Qt::OtherFocusReason);
             lista->lineEdit()->selectAll();
             QTest::keyClicks(lista->lineEdit(), "31/02/1999 Tot.");
             auto* pulsante = Controllo<QAbstractButton>(w, "Command1");
             pulsante->setFocus(Qt::TabFocusReason);
             QTest::keyClick(pulsante, Qt::Key_Space);
             Elabora();
         }, 7},
        {"the manual Delta T chosen", [&] {
             QTest::mouseClick(Controllo<QAbstractButton>(w, "Option2dt"), Qt::LeftButton);
             Elabora();
         }, 8},
        {"a new manual Delta T value typed and left", [&] { digitaELascia("Textdt", "70", "txtPress"); }, 9},
        {"the manual Delta T box left unchanged", [&] { lascia("Textdt", "txtPress"); }, 9},
        {"the latitude changed and left", [&] { digitaELascia("txtLatgr", "42", "txtLatmn"); }, 10},
        {"the latitude minutes left unchanged", [&] { lascia("txtLatmn", "txtLgtgr"); }, 10},
        {"the pressure changed and left", [&] { digitaELascia("txtPress", "990", "txtAlt"); }, 11},
        {"the seconds changed and left", [&] { digitaELascia("txtSec", "7", "txtAlt"); }, 12},
        {"a range check that empties the hour", [&] { digitaELascia("txtOra", "24", "txtAlt"); }, 13},
        {"30 typed into the day and left", [&] { digitaELascia("txtData", "30", "txtMes"); }, 14},
        {"the month left unchanged again", [&] { lascia("txtMes", "txtAnn"); }, 14},
    };
    // The messages of the date check, apart from the hour's own range check.
    const auto dataNonEsiste = [this] {
        std::size_t n = 0;
        for (const auto& v : messaggi.voci) {
            if (v.testo == "Il valore deve essere compreso tra 0 e 23!") continue;
            EXPECT_EQ(v.testo, kDataErrata);
            EXPECT_EQ(v.titolo, "La data non esiste");
            EXPECT_EQ(v.icona, IconaMessaggio::Informazione);
            ++n;
        }
        return n;
    };
    // The progress bar of a computation the date stopped is hidden before the
    // message, and stays hidden.
    int barraMostrata = 0;
    messaggi.duranteIlMessaggio = [&] { barraMostrata += !Controllo<QWidget>(w, "ProgressBar1")->isHidden(); };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        p.azione();
        EXPECT_EQ(barraMostrata, 0);
        EXPECT_EQ(dataNonEsiste(), p.messaggi) << TestiMessaggi().join(" | ").toStdString();
        EXPECT_TRUE(tabella() == undiciFebbraio) << "nothing computed; the table shows a " << giorno();
        EXPECT_EQ(MotoreCondiviso().Istante.GiornoGiulianoUT, jd);
        EXPECT_TRUE(Controllo<QWidget>(w, "ProgressBar1")->isHidden());
        if (std::string(p.nome).find("hour's") != std::string::npos) {
            EXPECT_EQ(ore->value(), ora) << "the step asked for is not taken";
            EXPECT_EQ(Controllo(w, "txtOra")->text(), QString::number(ora));
        }
    }
    messaggi.duranteIlMessaggio = nullptr;
    EXPECT_EQ(Controllo(w, "txtData")->text(), "30") << "the check changes no box";
    EXPECT_EQ(ore->value(), 0) << "the emptied hour's bar follows its box";

    // A date that exists again is computed, with the edits made meanwhile.
    digitaELascia("txtData", "28", "txtMes");
    EXPECT_EQ(dataNonEsiste(), 14u);
    EXPECT_EQ(MotoreCondiviso().Istante.DeltaT, 70) << "the manual Delta T typed meanwhile";
    EXPECT_EQ(griglia->Testo(1, 0), QString::fromUtf8("Domenica"));
    EXPECT_NE(MotoreCondiviso().Istante.GiornoGiulianoUT, jd);
    EXPECT_NEAR(w->Stato().LatitudineOss, (42 + 50.0 / 60) * M_PI / 180, 1e-12);
    EXPECT_EQ(MotoreCondiviso().Istante.OraOss, 0);
    EXPECT_EQ(MotoreCondiviso().Istante.SecondoOss, 7);
}

// A date made impossible in a box not yet left, then the hour's arrow held: the
// date check speaks at the press, and the press is spent on it. The bar does not
// step on behind the message box (whose loop would otherwise let the arrow's
// auto-repeat run it to the end of its range).
TEST_F(Ingressi, LaBarraNonCorreDietroAlMessaggioDellaData)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* ore = Controllo<QScrollBar>(w, "scrOre");
    ore->setValue(15);
    Elabora();
    Digita(Controllo(w, "txtData"), "30");
    Digita(Controllo(w, "txtMes"), "2");  // 30 February, the focus still in the month
    messaggi.Svuota();
    // The message box's own loop: the mouse is still down on the arrow.
    messaggi.duranteIlMessaggio = [] { QTest::qWait(1200); };
    const QPoint freccia(ore->width() - 3, ore->height() / 2);
    QTest::mousePress(ore, Qt::LeftButton, {}, freccia);
    QTest::qWait(1200);
    QTest::mouseRelease(ore, Qt::LeftButton, {}, freccia);
    messaggi.duranteIlMessaggio = nullptr;
    Elabora();
    EXPECT_EQ(TestiMessaggi(), QStringList{kDataErrata});
    EXPECT_EQ(ore->value(), 15);
    EXPECT_EQ(Controllo(w, "txtOra")->text(), "15");
}

// Every way a time scroll bar steps, the entries of its context menu included:
// while the date does not exist, each request is told once and none is taken
// (the menu is not shown, so none of its entries can step the bar); a typed box
// whose check speaks spends the request the same way. With the date and the
// boxes in order the menu opens and each entry steps the bar as always. A step
// asked of the bar by no event of the user's (an assistive tool's action) is not
// taken either while the date does not exist.
TEST_F(Ingressi, OgniPassoDellaBarraAttendeIControlli)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* ore = Controllo<QScrollBar>(w, "scrOre");
    auto* txtOra = Controllo(w, "txtOra");
    using A = QAbstractSlider::SliderAction;
    // The entries of the bar's menu, in its order (separators left out).
    struct Voce {
        const char* nome;
        A azione;
        int atteso;  // the hour after the entry from 18 (−1: where the click was)
    } voci[] = {
        {"Scorri qui", A::SliderMove, -1},
        {"Margine sinistro", A::SliderToMinimum, 0},
        {"Margine destro", A::SliderToMaximum, 23},
        {"Pagina a sinistra", A::SliderPageStepSub, 15},
        {"Pagina a destra", A::SliderPageStepAdd, 21},
        {"Scorri a sinistra", A::SliderSingleStepSub, 17},
        {"Scorri a destra", A::SliderSingleStepAdd, 19},
    };
    enum class Via { ClicDestro, TastoMenu, SenzaEvento };
    enum class Stato { DataInesistente, ControlloInAttesa, InRegola };
    struct Caso {
        const char* nome;
        Via via;
        Stato stato;
        QStringList messaggi;
    } casi[] = {
        {"31/2, a right click", Via::ClicDestro, Stato::DataInesistente, {kDataErrata}},
        {"31/2, the keyboard's menu key", Via::TastoMenu, Stato::DataInesistente, {kDataErrata}},
        {"31/2, an action with no event", Via::SenzaEvento, Stato::DataInesistente, {}},
        {"latitude 95 typed, a right click", Via::ClicDestro, Stato::ControlloInAttesa,
         {"Il valore deve essere compreso tra 0 e 90!"}},
        {"in order, a right click", Via::ClicDestro, Stato::InRegola, {}},
        {"in order, the keyboard's menu key", Via::TastoMenu, Stato::InRegola, {}},
        {"in order, an action with no event", Via::SenzaEvento, Stato::InRegola, {}},
    };
    // The click a quarter along the bar: "Scorri qui" brings the hour there.
    const QPoint clic(ore->width() / 4, ore->height() / 2);
    for (const Caso& c : casi) {
        for (std::size_t k = 0; k < std::size(voci); ++k) {
            const Voce& v = voci[k];
            SCOPED_TRACE(std::string(c.nome) + ", " + v.nome);
            {
                const QSignalBlocker b1(Controllo(w, "txtData")), b2(Controllo(w, "txtMes"));
                Controllo(w, "txtData")->setText(c.stato == Stato::DataInesistente ? "31" : "28");
                Controllo(w, "txtMes")->setText("2");
                Controllo(w, "txtLatgr")->setText("41");
            }
            ore->setValue(18);
            Elabora();
            if (c.stato == Stato::ControlloInAttesa) Digita(Controllo(w, "txtLatgr"), "95");
            messaggi.Svuota();

            // The menu, if it opens, is answered as the user would: a click on the entry.
            bool menuAperto = false;
            QTimer sorveglia;
            sorveglia.setInterval(10);
            QObject::connect(&sorveglia, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu) return;
                sorveglia.stop();
                menuAperto = true;
                QList<QAction*> azioni;
                for (QAction* a : menu->actions())
                    if (!a->isSeparator()) azioni << a;
                ASSERT_EQ(azioni.size(), qsizetype(std::size(voci)));
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(azioni[k]).center());
            });
            sorveglia.start();
            switch (c.via) {
            case Via::ClicDestro:
                // Through the window system, as a mouse gives it: the press, then the menu's event.
                QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, ore->mapTo(w, clic));
                break;
            case Via::TastoMenu: {
                ore->setFocus(Qt::OtherFocusReason);
                Elabora();
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, ore->rect().center(),
                                       ore->mapToGlobal(ore->rect().center()));
                QApplication::sendEvent(ore, &menu);
                break;
            }
            case Via::SenzaEvento:
                if (v.azione == A::SliderMove)
                    ore->setSliderPosition(5);
                else
                    ore->triggerAction(v.azione);
                break;
            }
            Elabora();
            sorveglia.stop();

            EXPECT_EQ(TestiMessaggi(), c.messaggi);
            const bool preso = c.stato == Stato::InRegola;
            EXPECT_EQ(menuAperto, preso && c.via != Via::SenzaEvento) << "the menu is shown only when a step may be taken";
            if (!preso) {
                EXPECT_EQ(ore->value(), 18) << "the step asked for is not taken";
                EXPECT_EQ(ore->sliderPosition(), 18);
            } else if (v.atteso >= 0) {
                EXPECT_EQ(ore->value(), v.atteso);
            } else if (c.via == Via::ClicDestro) {
                EXPECT_LT(ore->value(), 12) << "the hour where the click was";
            } else if (c.via == Via::SenzaEvento) {
                EXPECT_EQ(ore->value(), 5);
            } else {
                EXPECT_NE(ore->value(), 18);
            }
            EXPECT_EQ(txtOra->text(), QString::number(ore->value())) << "the box follows the bar";
            Controllo(w, "txtPress")->setFocus(Qt::OtherFocusReason);
            Elabora();
        }
    }
    Controllo(w, "txtData")->setText("11");
    Controllo(w, "txtMes")->setText("8");
}

TEST_F(Ingressi, LatitudineRespintaSiCalcolaAZero)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* lat = Controllo(w, "txtLatgr");
    Digita(lat, "95");
    EXPECT_EQ(CoordPla().value(0), "41") << "the file keeps the latitude the edit began from";
    Controllo(w, "txtLatmn")->setFocus(Qt::TabFocusReason);
    Elabora();
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(lat->text(), "");
    EXPECT_EQ(CoordPla().value(0), "") << "the emptied box is written again";
    // 0° 50' north.
    EXPECT_NEAR(w->Stato().LatitudineOss, 50.0 / 60 * M_PI / 180, 1e-12);
}

TEST_F(Ingressi, SecondiRespintiPortanoLaBarraAZero)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* sec = Controllo(w, "txtSec");
    auto* barra = Controllo<QScrollBar>(w, "scrSec");
    ASSERT_EQ(barra->value(), 56);
    Digita(sec, "75");
    const int prima = w->NumeroCalcoli();
    Controllo(w, "txtAlt")->setFocus(Qt::MouseFocusReason);
    Elabora();
    EXPECT_EQ(TestiMessaggi(), QStringList{"Il valore deve essere compreso tra 0 e 59!"});
    EXPECT_EQ(sec->text(), "0");
    EXPECT_EQ(barra->value(), 0);
    EXPECT_EQ(w->NumeroCalcoli(), prima + 2) << "the check's recompute, then the bar's";
}

TEST_F(Ingressi, LaPerditaNonDaUtenteNonControlla)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* lat = Controllo(w, "txtLatgr");
    Digita(lat, "95");
    Controllo(w, "txtLatmn")->setFocus(Qt::PopupFocusReason);
    Elabora();
    EXPECT_TRUE(messaggi.voci.empty());
    EXPECT_EQ(lat->text(), "95");
}

TEST_F(Ingressi, UnMessaggioNonAvviaUnAltroControllo)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* lat = Controllo(w, "txtLatgr");
    auto* mes = Controllo(w, "txtMes");
    mes->setText("13");
    Digita(lat, "95");
    // While the latitude's message is open the focus passes through the month box.
    messaggi.duranteIlMessaggio = [&] {
        mes->setFocus(Qt::TabFocusReason);
        Elabora();
        Controllo(w, "txtPress")->setFocus(Qt::TabFocusReason);
        Elabora();
    };
    mes->setFocus(Qt::TabFocusReason);
    Elabora();
    messaggi.duranteIlMessaggio = nullptr;
    // The latitude's message, then the date check of its recompute on month 13;
    // the month box's own check never ran.
    EXPECT_EQ(TestiMessaggi(), (QStringList{"Il valore deve essere compreso tra 0 e 90!", "Inserire i dati corretti"}));
    EXPECT_EQ(mes->text(), "13");
}

TEST_F(Ingressi, CosaRicalcolaECosaSalva)
{
    frmStrova1* w = PlanetarioAttivo();
    const auto digita = [&](const char* nome, const char* testo) { Digita(Controllo(w, nome), testo); };
    // A box left with Tab with Tab (to a box with no reaction of its own to
    // gaining the focus).
    const auto lascia = [&](QWidget* c) {
        c->setFocus(Qt::OtherFocusReason);
        Elabora();
        Controllo(w, "Text1")->setFocus(Qt::TabFocusReason);
        Elabora();
    };
    struct Caso {
        const char* nome;
        std::function<void()> azione;
        int calcoli;         // recomputes it runs
        int salvataggi;      // writes of CoordPla.txt
        bool nascosteVuote;  // the time block's hidden results emptied afterwards
    } casi[] = {
        {"a keystroke in the latitude", [&] { digita("txtLatgr", "42"); }, 0, 2, false},
        {"a keystroke in the longitude minutes", [&] { digita("txtLgtmn", "7"); }, 0, 1, false},
        {"a keystroke in the year", [&] { digita("txtAnn", "2000"); }, 0, 0, true},
        {"a keystroke in the seconds", [&] { digita("txtSec", "5"); }, 0, 0, true},
        {"the hour's bar moved", [&] { Controllo<QScrollBar>(w, "scrOre")->setValue(11); }, 1, 0, false},
        {"the pressure left", [&] { digita("txtPress", "990"); lascia(Controllo(w, "txtPress")); }, 1, 0, false},
        {"the temperature left", [&] { digita("txtTemp", "-3.5"); lascia(Controllo(w, "txtTemp")); }, 1, 0, false},
        {"the height of eye left", [&] { digita("txtAlt", "12"); lascia(Controllo(w, "txtAlt")); }, 1, 0, false},
        {"the hemisphere left", [&] { lascia(Controllo<QComboBox>(w, "cboNS")); }, 1, 1, false},
        {"the day left", [&] { digita("txtData", "12"); lascia(Controllo(w, "txtData")); }, 1, 0, false},
        {"the minutes left at the bar's value", [&] { digita("txtMin", "35"); lascia(Controllo(w, "txtMin")); }, 1, 0, false},
        {"the minutes left at another value: the bar follows and recomputes", [&] {
             digita("txtMin", "40");
             lascia(Controllo(w, "txtMin"));
         }, 2, 0, false},
        {"a body picked for the dials", [&] {
             auto* c = Controllo<QComboBox>(w, "cboAltAzim");
             c->setCurrentIndex(c->findText("Giove"));
             emit c->activated(c->currentIndex());
         }, 0, 0, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        file.scritture.clear();
        messaggi.Svuota();
        const int prima = w->NumeroCalcoli();
        c.azione();
        Elabora();
        EXPECT_EQ(w->NumeroCalcoli() - prima, c.calcoli);
        EXPECT_EQ(ScrittureCoordPla(), c.salvataggi);
        EXPECT_EQ(Controllo(w, "txtGiorno")->text().isEmpty(), c.nascosteVuote);
        EXPECT_EQ(Controllo(w, "txtJD")->text().isEmpty(), c.nascosteVuote);
        EXPECT_TRUE(messaggi.voci.empty()) << TestiMessaggi().join(" | ").toStdString();
        if (c.calcoli > 0) {
            // What the boxes hold is what was computed.
            EXPECT_EQ(Controllo(w, "txtOra")->text(), QString::number(Controllo<QScrollBar>(w, "scrOre")->value()));
        }
    }
    EXPECT_EQ(Controllo(w, "txtOra")->text(), "11");
    EXPECT_EQ(Controllo<QScrollBar>(w, "scrMin")->value(), 40);
    EXPECT_NEAR(w->Stato().DepressioneOrizzonte, 1.76 * std::sqrt(12.0) / 60 * M_PI / 180, 1e-12);
}

// ---- checks before every computation ------------------------------------------------

// A value typed into a box and not yet checked (the focus still in the box) is
// checked before any computation that reads it, however the computation starts:
// a click on a time scroll bar (which takes no focus) or the preset's access key.
// The check speaks and corrects the box as on a loss of focus; the computation
// then runs on what the box holds, and nothing out of range reaches the engine,
// the files or the table.
TEST_F(Ingressi, ControlliPrimaDiOgniCalcolo)
{
    struct Avvio {
        const char* nome;
        std::function<void(frmStrova1*, bool parla)> azione;
    };
    // A message box over a held arrow would keep the bar stepping behind it: the
    // press is spent on the check, the bar stays, the window recomputes. A check
    // with nothing to say leaves the click to the bar.
    const Avvio barra{"a click on the hour's scroll bar", [](frmStrova1* w, bool parla) {
                          auto* b = w->findChild<QScrollBar*>("scrOre");
                          const int prima = b->value();
                          QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
                          EXPECT_EQ(b->value(), parla ? prima : prima + 1)
                              << (parla ? "the press went to the check, not to the bar" : "the bar steps");
                      }};
    const Avvio preset{"the preset's access key", [](frmStrova1* w, bool) {
                           QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
                           EXPECT_TRUE(PulsantiRilasciati(w));  // the button's animated click
                       }};
    const QString dati = QString::fromUtf8(kTitolo);
    struct Caso {
        const char* casella;
        const char* digitato;
        QStringList messaggi;  // the box's check, then the date check of the computation
        const char* testoDopo;
        bool scrittaDalPreset;  // the preset replaces the box's text: its own value is checked
        Incollato incollato = Incollato::No;
    } casi[] = {
        {"txtLatgr", "95", {"Il valore deve essere compreso tra 0 e 90!"}, "", true},
        {"txtLgtgr", "99999999999999999999", {"Il valore deve essere compreso tra 0 e 180!"}, "", true},
        {"txtLatmn", "60", {"Il valore deve essere compreso tra 0 e 59.999!"}, "", true},
        {"txtMes", "13", {"Il mese non è esatto!", kDataErrata}, "", true},
        {"txtData", "150000", {"Il giorno non è esatto!", kDataErrata}, "", true},
        {"txtSec", "75", {"Il valore deve essere compreso tra 0 e 59!"}, "0", true},
        {"txtAnn", "99999999999999999999",
         {"Non inserire un valore maggiore di 10000.",
          "Non è garantita l'esattezza di tutti i valori per gli anni prima del 1901 e dopo il 2099."},
         "10000", true},
        {"txtAlt", "99999999", {kAltezza}, "", false},
        {"txtAlt", "-5", {}, "0", false, Incollato::Rifiutato},  // a minus no key types: refused
        {"txtTemp", "-273", {kTemperatura}, "", false},
        {"txtTemp", "-272.999", {kTemperatura}, "", false},
        {"txtTemp", "-272.999", {kTemperatura}, "", false, Incollato::Preso},
        {"txtTemp", "100.001", {kTemperatura}, "", false},
        {"txtTemp", "-100.001", {kTemperatura}, "", false, Incollato::Preso},
        {"txtTemp", "-100", {}, "-100", false},
        {"txtTemp", "100", {}, "100", false, Incollato::Preso},
        {"txtPress", "1000000", {"Il valore deve essere compreso tra 0 e 1100!"}, "", false},
        {"Textdt", "1000000000000000000000000000", {"Il valore deve essere compreso tra -200000 e 200000!"}, "",
         false},
    };
    frmStrova1* w = PlanetarioAttivo();
    Controllo<QRadioButton>(w, "Option2dt")->click();  // manual Delta T: the box takes typing
    Elabora();
    for (const Avvio* avvio : {&barra, &preset}) {
        for (const Caso& c : casi) {
            if (avvio == &preset && c.scrittaDalPreset) continue;
            SCOPED_TRACE(std::string(avvio->nome) + ", " + c.casella + " <- " + c.digitato);
            auto* casella = Controllo(w, c.casella);
            const QString prima = casella->text();
            if (c.incollato != Incollato::No) {
                SCOPED_TRACE("pasted");
                Incolla(casella, c.digitato, c.incollato);
            } else {
                Digita(casella, c.digitato);
            }
            messaggi.Svuota();
            const int calcoli = w->NumeroCalcoli();
            avvio->azione(w, !c.messaggi.isEmpty());
            Elabora();
            EXPECT_EQ(TestiMessaggi(), c.messaggi);
            for (const auto& v : messaggi.voci)
                if (v.titolo != "La data non esiste") { EXPECT_EQ(v.titolo, dati); }
            EXPECT_EQ(casella->text(), QString::fromUtf8(c.testoDopo));
            EXPECT_GT(w->NumeroCalcoli(), calcoli);
            // Nothing out of range reached the engine or the files.
            const Motore& m = MotoreCondiviso();
            EXPECT_LE(std::fabs(m.Osservatore.LatitudineOss), M_PI / 2);
            EXPECT_LE(std::fabs(m.Osservatore.LongitudineOss), M_PI);
            EXPECT_GE(m.Osservatore.Temperatura, -100);
            EXPECT_LE(m.Osservatore.Temperatura, 100);
            EXPECT_LE(m.Osservatore.Pressione, 1100);
            EXPECT_LE(std::fabs(m.Istante.DeltaT), 200000);
            EXPECT_LE(m.Istante.AnnoOss, 10000);
            // What was left in the boxes is what the engine computed with.
            EXPECT_EQ(m.Osservatore.Temperatura, LeggiNumero(Controllo(w, "txtTemp")->text().toStdString()));
            const double h = LeggiNumero(Controllo(w, "txtAlt")->text().toStdString());
            EXPECT_GE(h, 0);
            EXPECT_NEAR(m.Osservatore.DepressioneOrizzonte, 1.76 * std::sqrt(std::max(h, 0.0)) / 60 * M_PI / 180,
                        1e-15);
            const QStringList luogo{Controllo(w, "txtLatgr")->text(), Controllo(w, "txtLatmn")->text(),
                                    Controllo<QComboBox>(w, "cboNS")->currentText(),
                                    Controllo(w, "txtLgtgr")->text(), Controllo(w, "txtLgtmn")->text(),
                                    Controllo<QComboBox>(w, "cboEO")->currentText()};
            EXPECT_EQ(CoordPla(), luogo);
            EXPECT_EQ(file.file[QStringLiteral("DeltaT.txt")].value(1), Controllo(w, "Textdt")->text());
            EXPECT_EQ(TestiNonNumerici(w), QStringList());
            // The value before, for the next row.
            casella->setText(prima);
            Elabora();
        }
    }
}

// A click on a time scroll bar after typing: when the box's check has nothing
// to say the click steps the bar as always; when it speaks, the press is spent
// on it and the next click steps the bar.
TEST_F(Ingressi, LaBarraDopoIlControllo)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* b = w->findChild<QScrollBar*>("scrOre");
    const auto clic = [b] { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2)); };
    b->setValue(10);
    Elabora();
    struct Caso {
        const char* digitato;
        bool parla;
    } casi[] = {{"45", false}, {"95", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        Digita(Controllo(w, "txtLatgr"), c.digitato);
        messaggi.Svuota();
        const int prima = b->value();
        clic();
        Elabora();
        EXPECT_EQ(messaggi.voci.size(), c.parla ? 1u : 0u);
        EXPECT_EQ(b->value(), c.parla ? prima : prima + 1);
        clic();
        Elabora();
        EXPECT_EQ(b->value(), c.parla ? prima + 1 : prima + 2) << "nothing waits: the click steps the bar";
        EXPECT_EQ(messaggi.voci.size(), c.parla ? 1u : 0u);
    }
}

// Every input box given, past its filters, numbers of twenty and of 309 digits,
// with or without a sign. Whatever the box, the
// computation the hour's scroll bar starts shows no "nan" or "inf" and hands
// the engine nothing out of range.
TEST_F(Ingressi, ValoriIncollatiInOgniCasella)
{
    const QString valori[] = {"99999999999999999999", QString(309, '9'), "-" + QString(309, '9')};
    const char* caselle[] = {"txtLatgr", "txtLatmn", "txtLgtgr", "txtLgtmn", "txtData", "txtMes", "txtAnn",
                             "txtOra",   "txtMin",   "txtSec",   "txtAlt",   "txtTemp", "txtPress", "Textdt"};
    frmStrova1* w = PlanetarioAttivo();
    Controllo<QRadioButton>(w, "Option2dt")->click();
    Elabora();
    auto* barra = Controllo<QScrollBar>(w, "scrOre");
    for (const char* nome : caselle) {
        auto* casella = Controllo(w, nome);
        for (const QString& valore : valori) {
            casella->setFocus(Qt::OtherFocusReason);
            Elabora();
            banco_finestra::ConValoreIncollato(casella, valore, [&] {
                QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 3, barra->height() / 2));
                Elabora();
                EXPECT_EQ(TestiNonNumerici(w), QStringList());
                const Motore& m = MotoreCondiviso();
                EXPECT_LE(std::fabs(m.Osservatore.LatitudineOss), M_PI / 2);
                EXPECT_LE(std::fabs(m.Osservatore.LongitudineOss), M_PI);
                EXPECT_GE(m.Osservatore.Temperatura, -100);
                EXPECT_LE(m.Osservatore.Temperatura, 100);
                // The dip of a height of eye of at most 20000 m: 1.76' x 141.4.
                EXPECT_GE(m.Osservatore.DepressioneOrizzonte, 0);
                EXPECT_LE(m.Osservatore.DepressioneOrizzonte, 1.76 * std::sqrt(20000.0) / 60 * M_PI / 180 + 1e-12);
                EXPECT_GE(m.Osservatore.Pressione, 0);
                EXPECT_LE(m.Osservatore.Pressione, 1100);
                EXPECT_LE(std::fabs(m.Istante.DeltaT), 200000);
                EXPECT_GE(m.Istante.AnnoOss, -4712);
                EXPECT_LE(m.Istante.AnnoOss, 10000);
                messaggi.Svuota();
            });
            if (barra->value() == barra->maximum()) barra->setValue(0);
        }
    }
}

// The temperature and the pressure left out of range: altitudes stay numbers,
// no eclipse is made up, the discs stay at their place.
TEST_F(Ingressi, AriaImpossibileRespinta)
{
    frmStrova1* w = PlanetarioAttivo();
    const QString cielo = Controllo<QLabel>(w, "lblSole")->text();
    struct Caso { const char* casella; const char* digitato; } casi[] = {
        {"txtTemp", "-273"}, {"txtTemp", "-300"}, {"txtTemp", "-272.999"}, {"txtTemp", "100.001"},
        {"txtPress", "1000000"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.casella) + " <- " + c.digitato);
        auto* casella = Controllo(w, c.casella);
        const QString prima = casella->text();
        Digita(casella, c.digitato);
        Controllo(w, "txtAlt")->setFocus(Qt::TabFocusReason);
        Elabora();
        ASSERT_EQ(messaggi.voci.size(), 1u);
        EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
        messaggi.Svuota();
        EXPECT_EQ(TestiNonNumerici(w), QStringList());
        EXPECT_EQ(Controllo<QLabel>(w, "lblSole")->text(), cielo);
        EXPECT_EQ(Controllo<QLabel>(w, "lblPas")->text(), "") << "no transit made up";
        casella->setText(prima);
    }
}

// ---- CoordPla.txt -------------------------------------------------------------------

TEST_F(Ingressi, CaricaDaCoordPla)
{
    struct Caso {
        const char* nome;
        std::optional<QStringList> righe;
        QStringList attese;  // the six controls after the load
    } casi[] = {
        {"missing", std::nullopt, {"41", "50", "Nord", "11", "50", "Est"}},
        {"empty", QStringList{}, {"41", "50", "Nord", "11", "50", "Est"}},
        {"short", QStringList{"10", "20", "Sud"}, {"10", "20", "Sud", "11", "50", "Est"}},
        {"whole", QStringList{"45", "30.5", "Sud", "120", "0", "Ovest"}, {"45", "30.5", "Sud", "120", "0", "Ovest"}},
        {"unusable lines", QStringList{"abc", "", "Nordest", "7", "x1", "Ovest"}, {"41", "", "Nord", "7", "50", "Ovest"}},
        // A hemisphere in another letter case is its word, as an editable list takes it.
        {"another letter case", QStringList{"10", "20", "sud", "7", "5", "OVEST"},
         {"10", "20", "Sud", "7", "5", "Ovest"}},
        // A number its box's check would refuse is no usable value either.
        {"out of range", QStringList{"95", "60", "Sud", "180.5", "-1", "Ovest"}, {"41", "50", "Sud", "11", "50", "Ovest"}},
        {"at the limits", QStringList{"90", "59.999", "Sud", "180", "0", "Ovest"},
         {"90", "59.999", "Sud", "180", "0", "Ovest"}},
        {"309 digits", QStringList{QString(309, '9'), "50", "Nord", "11", "1" + QString(308, '0'), "Est"},
         {"41", "50", "Nord", "11", "50", "Est"}},
    };
    const char* nomi[] = {"txtLatgr", "txtLatmn", "cboNS", "txtLgtgr", "txtLgtmn", "cboEO"};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoGestore();
        file.file.clear();
        file.scritture.clear();
        if (c.righe) file.file[QStringLiteral("CoordPla.txt")] = *c.righe;
        gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{800, 600, std::nullopt}).disposizione;
        frmStrova1* w = Planetario();
        QStringList testi;
        for (const char* n : nomi) {
            if (auto* l = w->findChild<QLineEdit*>(n)) testi << l->text();
            if (auto* cb = w->findChild<QComboBox*>(n)) testi << cb->currentText();
        }
        EXPECT_EQ(testi, c.attese);
        EXPECT_EQ(ScrittureCoordPla(), 0) << "the load never writes the file";
        EXPECT_EQ(w->NumeroCalcoli(), 1) << "one computation at the end of the load";
        EXPECT_TRUE(messaggi.voci.empty());
        EXPECT_EQ(TestiNonNumerici(w), QStringList());
    }
}

TEST_F(Ingressi, OvestESudRestanoDopoUnAvvio)
{
    file.file[QStringLiteral("CoordPla.txt")] = {"41", "50", "Sud", "11", "50", "Ovest"};
    frmStrova1* w = PlanetarioAttivo();
    gestore->EsciProgramma(IdFinestra::Planetario);
    (void)w;
    EXPECT_EQ(CoordPla(), (QStringList{"41", "50", "Sud", "11", "50", "Ovest"}));
    EXPECT_EQ(ScrittureCoordPla(), 0);
}

TEST_F(Ingressi, EmisferoSalvatoAlCambio)
{
    frmStrova1* w = PlanetarioAttivo();
    auto* ns = Controllo<QComboBox>(w, "cboNS");
    auto* eo = Controllo<QComboBox>(w, "cboEO");
    const int prima = w->NumeroCalcoli();
    ns->setCurrentIndex(ns->findText("Sud"));  // picked, then the window is left with Esc
    EXPECT_EQ(CoordPla(), (QStringList{"41", "50", "Sud", "11", "50", "Est"}));
    eo->setCurrentIndex(eo->findText("Ovest"));
    EXPECT_EQ(CoordPla(), (QStringList{"41", "50", "Sud", "11", "50", "Ovest"}));
    EXPECT_EQ(w->NumeroCalcoli(), prima) << "the pick saves; leaving the combo recomputes";
    eo->setFocus(Qt::OtherFocusReason);
    Elabora();
    Controllo(w, "txtPress")->setFocus(Qt::TabFocusReason);
    Elabora();
    EXPECT_EQ(w->NumeroCalcoli(), prima + 1);
    EXPECT_LT(w->Stato().LongitudineOss, 0);
    EXPECT_LT(w->Stato().LatitudineOss, 0);
}

TEST_F(Ingressi, LaSceltaDiUnAstroEsegueSoloIlSuoPasso)
{
    frmStrova1* w = Planetario();
    const int prima = w->NumeroCalcoli();
    auto* diagrammi = Controllo<QComboBox>(w, "cboAltAzim");
    diagrammi->setCurrentIndex(diagrammi->findText("Venere"));
    emit diagrammi->activated(diagrammi->currentIndex());
    EXPECT_EQ(Controllo<QLabel>(w, "Label10")->text(), "Venere");
    EXPECT_EQ(Controllo<QLabel>(w, "Label11")->text(), "Venere");
    // A typed name that is no body of the list keeps the last choice.
    diagrammi->setEditText("Sole");
    emit diagrammi->activated(diagrammi->currentIndex());
    EXPECT_EQ(Controllo<QLabel>(w, "Label10")->text(), "Venere");

    auto* a2 = Controllo<QComboBox>(w, "Astri2");
    EXPECT_EQ(Controllo<QComboBox>(w, "Astri1")->currentText(), "Luna");
    EXPECT_EQ(a2->currentText(), "Sole");
    a2->setCurrentIndex(a2->findText("Luna"));
    emit a2->activated(a2->currentIndex());
    EXPECT_EQ(Controllo(w, "Text1")->text(), "---");
    EXPECT_EQ(Controllo(w, "Text2")->text(), "---");
    a2->setEditText("Nessun astro");
    emit a2->activated(a2->currentIndex());
    EXPECT_EQ(Controllo(w, "Text1")->text(), "---");
    a2->setCurrentIndex(a2->findText("Sole"));
    emit a2->activated(a2->currentIndex());
    EXPECT_TRUE(Controllo(w, "Text1")->text().startsWith("0° ")) << "the Moon close to the Sun on 11/8/1999";
    EXPECT_EQ(w->NumeroCalcoli(), prima);
}

TEST_F(Ingressi, LaDistanzaRestaQuellaDelPlanetario)
{
    // Another window's computation rewrites the shared engine's observer and
    // sidereal time; a pick in Astri2 still measures for the planetarium's own
    // place and instant.
    frmStrova1* w = Planetario();
    auto* a2 = Controllo<QComboBox>(w, "Astri2");
    const QString distanza = Controllo(w, "Text1")->text(), zenit = Controllo(w, "Text2")->text();
    Motore& m = MotoreCondiviso();
    m.Osservatore.LatitudineOss = -0.9;
    m.Osservatore.LongitudineOss = 2.5;
    m.Orientamento.TempoSideraleApparente = 4.0;
    a2->setCurrentIndex(a2->findText("Sole"));
    emit a2->activated(a2->currentIndex());
    EXPECT_EQ(Controllo(w, "Text1")->text(), distanza);
    EXPECT_EQ(Controllo(w, "Text2")->text(), zenit);
}

}  // namespace
