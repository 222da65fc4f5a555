// Checks on a real loss of focus by the user, never chained by a check's own
// message box, never overtaken by a fast click; and the guard that refuses a
// computation started while another one runs.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "ambiente.h"
#include "qt_gtest.h"
#include "windows/comune/fuoco.h"

namespace {

class Fuoco : public AmbienteFinestre {
protected:
    void SetUp() override
    {
        AmbienteFinestre::SetUp();
        auto* l = new QVBoxLayout(&finestra);
        for (auto*& c : caselle) {
            c = new QLineEdit(&finestra);
            l->addWidget(c);
        }
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
        caselle[0]->setFocus(Qt::OtherFocusReason);
        Elabora();
    }
    QWidget finestra;
    QLineEdit* caselle[3];
};

TEST_F(Fuoco, SoloLaPerditaDaParteDellUtente)
{
    struct Caso {
        Qt::FocusReason motivo;
        int attesi;
    } casi[] = {
        {Qt::TabFocusReason, 1},          {Qt::BacktabFocusReason, 1},
        {Qt::MouseFocusReason, 1},        {Qt::ShortcutFocusReason, 1},
        {Qt::ActiveWindowFocusReason, 0}, {Qt::PopupFocusReason, 0},
        {Qt::OtherFocusReason, 0},
    };
    for (const auto& c : casi) {
        caselle[0]->setFocus(Qt::OtherFocusReason);
        Elabora();
        int controlli = 0;
        auto* p = AllaPerditaFuoco(caselle[0], [&] { ++controlli; });
        caselle[1]->setFocus(c.motivo);
        EXPECT_EQ(controlli, 0) << "the check runs after the focus event, not inside it";
        Elabora();
        EXPECT_EQ(controlli, c.attesi) << "reason " << c.motivo;
        delete p;
    }
}

TEST_F(Fuoco, UnMessaggioDelControlloNonAvviaUnAltroControllo)
{
    int controlliA = 0, controlliB = 0;
    AllaPerditaFuoco(caselle[0], [&] {
        ++controlliA;
        Messaggi::Attuali().Mostra("Il valore deve essere compreso tra 0 e 90!", "Inserire i dati corretti",
                                   IconaMessaggio::Esclamazione);
    });
    AllaPerditaFuoco(caselle[1], [&] { ++controlliB; });
    // While A's message is open, the focus leaves B (the box takes it, or the
    // user clicks elsewhere in its nested loop): B's check does not start.
    messaggi.duranteIlMessaggio = [&] {
        caselle[2]->setFocus(Qt::TabFocusReason);
        Elabora();
    };
    caselle[1]->setFocus(Qt::TabFocusReason);  // the user leaves A for B
    Elabora();
    EXPECT_EQ(controlliA, 1);
    EXPECT_EQ(controlliB, 0);
    EXPECT_EQ(messaggi.voci.size(), 1u);
    // Later, the user really leaves a box: its check runs.
    messaggi.duranteIlMessaggio = nullptr;
    caselle[1]->setFocus(Qt::OtherFocusReason);
    Elabora();
    caselle[0]->setFocus(Qt::MouseFocusReason);
    Elabora();
    EXPECT_EQ(controlliB, 1);
}

// A press and a release that arrive together: the press takes the focus from
// the box and queues its check, the release clicks. The check still runs
// first, and once; so does it when the focus reaches the button by Tab and the
// space bar follows at once.
TEST_F(Fuoco, IlControlloPrecedeUnClicVeloce)
{
    auto* pulsante = new QPushButton("&Calcola", &finestra);
    finestra.layout()->addWidget(pulsante);
    pulsante->setAutoDefault(false);
    struct Caso {
        const char* nome;
        std::function<void()> clic;
    } casi[] = {
        {"mouse", [&] { QTest::mouseClick(pulsante, Qt::LeftButton); }},
        {"Tab then space", [&] {
             QTest::keyClick(caselle[2], Qt::Key_Tab);  // the last box: Tab goes to the button
             QTest::keyClick(pulsante, Qt::Key_Space);
         }},
    };
    for (const Caso& c : casi) {
        std::vector<std::string> ordine;
        caselle[2]->setFocus(Qt::OtherFocusReason);
        Elabora();
        auto* p = AllaPerditaFuoco(caselle[2], [&] { ordine.push_back("check"); });
        auto collegamento = QObject::connect(pulsante, &QPushButton::clicked, [&] { ordine.push_back("click"); });
        c.clic();
        EXPECT_EQ(ordine, (std::vector<std::string>{"check", "click"})) << c.nome;
        Elabora();
        EXPECT_EQ(ordine, (std::vector<std::string>{"check", "click"})) << c.nome << ": the queue does not run it again";
        EXPECT_EQ(PerditaFuoco::InSospeso(), 0) << c.nome;
        QObject::disconnect(collegamento);
        delete p;
    }
}

// A button pressed by the mouse, by Tab and the space bar, or by its access key:
// the box is left first (the access key takes the focus to the button, as the
// press of a click does), its check runs, then the button's work. A check that
// speaks spends the press, whichever the input: nothing is clicked, the focus
// rests on the button, and the next press clicks.
TEST_F(Fuoco, OgniPressioneLasciaPrimaLaCasella)
{
    auto* pulsante = new QPushButton("&Calcola", &finestra);
    finestra.layout()->addWidget(pulsante);
    pulsante->setAutoDefault(false);
    enum class Come { Mouse, TabESpazio, TastoDiAccesso };
    const auto premi = [&](Come come) {
        switch (come) {
        case Come::Mouse:
            QTest::mouseClick(pulsante, Qt::LeftButton);
            break;
        case Come::TabESpazio:
            QTest::keyClick(caselle[2], Qt::Key_Tab);  // the last box: Tab goes to the button
            QTest::keyClick(pulsante, Qt::Key_Space);
            break;
        case Come::TastoDiAccesso:
            QTest::keyClick(finestra.windowHandle(), Qt::Key_C, Qt::AltModifier);
            break;
        }
        // An access key clicks on a timer: the button comes up when it is done.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pulsante->isDown(); }, 5000));
        Elabora();
    };
    struct Caso {
        const char* nome;
        Come come;
        bool parla;
        std::vector<std::string> ordine;
    } casi[] = {
        {"mouse", Come::Mouse, false, {"check", "click"}},
        {"mouse, the check speaks", Come::Mouse, true, {"check", "message"}},
        {"Tab then space", Come::TabESpazio, false, {"check", "click"}},
        {"Tab then space, the check speaks", Come::TabESpazio, true, {"check", "message"}},
        {"access key", Come::TastoDiAccesso, false, {"check", "click"}},
        {"access key, the check speaks", Come::TastoDiAccesso, true, {"check", "message"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> ordine;
        caselle[2]->setFocus(Qt::OtherFocusReason);
        Elabora();
        auto* p = AllaPerditaFuoco(caselle[2], [&] {
            ordine.push_back("check");
            if (c.parla) {
                Messaggi::Attuali().Mostra("Il valore deve essere compreso tra 0 e 90!", "Inserire i dati corretti",
                                           IconaMessaggio::Esclamazione);
                ordine.push_back("message");
            }
        });
        auto collegamento = QObject::connect(pulsante, &QPushButton::clicked, [&] { ordine.push_back("click"); });
        premi(c.come);
        EXPECT_EQ(ordine, c.ordine);
        EXPECT_EQ(QApplication::focusWidget(), pulsante) << "the box was left for the button";
        EXPECT_EQ(PerditaFuoco::InSospeso(), 0);
        if (c.parla) {
            ordine.clear();
            premi(Come::Mouse);
            EXPECT_EQ(ordine, std::vector<std::string>{"click"}) << "the next press clicks";
        }
        QObject::disconnect(collegamento);
        delete p;
    }
}

// A button that takes no focus on a click takes none by its access key either:
// the box is not left, as by a click on it.
TEST_F(Fuoco, SenzaFuocoAlClicNienteFuocoAlTasto)
{
    auto* pulsante = new QPushButton("&Calcola", &finestra);
    finestra.layout()->addWidget(pulsante);
    pulsante->setFocusPolicy(Qt::NoFocus);
    int controlli = 0, clic = 0;
    AllaPerditaFuoco(caselle[2], [&] { ++controlli; });
    QObject::connect(pulsante, &QPushButton::clicked, [&] { ++clic; });
    caselle[2]->setFocus(Qt::OtherFocusReason);
    Elabora();
    for (bool mouse : {true, false}) {
        SCOPED_TRACE(mouse ? "mouse" : "access key");
        if (mouse)
            QTest::mouseClick(pulsante, Qt::LeftButton);
        else
            QTest::keyClick(finestra.windowHandle(), Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !pulsante->isDown(); }, 5000));
        Elabora();
        EXPECT_EQ(controlli, 0);
        EXPECT_EQ(QApplication::focusWidget(), caselle[2]);
    }
    EXPECT_EQ(clic, 2);
}

// A check that waits while a message box is open does not start from a click
// inside the box: it keeps its turn in the queue.
TEST_F(Fuoco, NessunControlloDaUnClicNelMessaggio)
{
    auto* ok = new QPushButton("OK", &finestra);
    finestra.layout()->addWidget(ok);
    int controlli = 0;
    AllaPerditaFuoco(caselle[0], [&] { ++controlli; });
    caselle[1]->setFocus(Qt::TabFocusReason);  // queued, not yet run
    messaggi.duranteIlMessaggio = [&] { QTest::mouseClick(ok, Qt::LeftButton); };
    Messaggi::Attuali().Mostra("L'anno non è bisestile!", "La data non esiste", IconaMessaggio::Informazione);
    EXPECT_EQ(controlli, 0);
    messaggi.duranteIlMessaggio = nullptr;
    Elabora();
    EXPECT_EQ(controlli, 1);
}

TEST_F(Fuoco, UnCalcoloDuranteUnAltroERifiutato)
{
    int iniziati = 0, rifiutati = 0;
    std::function<void()> calcolo = [&] {
        GuardiaCalcolo guardia;
        if (!guardia) {
            ++rifiutati;
            return;
        }
        ++iniziati;
        Messaggi::Attuali().Mostra("L'anno non è bisestile!", "La data non esiste", IconaMessaggio::Informazione);
    };
    // Inside the first computation's message box the user presses the button again.
    messaggi.duranteIlMessaggio = [&] { calcolo(); };
    calcolo();
    EXPECT_EQ(iniziati, 1);
    EXPECT_EQ(rifiutati, 1);
    EXPECT_FALSE(GuardiaCalcolo::InCorso());
    messaggi.duranteIlMessaggio = nullptr;
    calcolo();
    EXPECT_EQ(iniziati, 2) << "once the first has ended, the next one runs";
}

// The lunar-distances window: the distance typed too small, then at once a
// click on "Calcola l'&ora". The warning comes before the computation, once;
// before, the click ran the computation first and the warning, queued behind
// it, was refused inside the computation's own message box.
class FuocoDistanze : public AmbienteFinestre {};

TEST_F(FuocoDistanze, AvvisoDei14GradiPrimaDelCalcoloDelClic)
{
    QWidget* w = gestore->Ottieni(IdFinestra::Distanze);
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* text11 = w->findChild<QLineEdit*>("Text11");
    auto* calcola = w->findChild<QPushButton*>("Command1");
    ASSERT_TRUE(text11 && calcola);
    text11->setFocus(Qt::TabFocusReason);
    Elabora();
    messaggi.Svuota();
    QTest::keyClicks(text11, "13");
    // A real box runs the events still waiting inside its own loop.
    messaggi.duranteIlMessaggio = [] { Elabora(); };
    QTest::mouseClick(calcola, Qt::LeftButton);  // press and release with no event loop between them
    Elabora();
    messaggi.duranteIlMessaggio = nullptr;
    int avvisi = 0;
    for (const auto& v : messaggi.voci)
        if (v.testo == "La distanza lunare deve essere di almeno 14 gradi!") ++avvisi;
    EXPECT_EQ(avvisi, 1);
    ASSERT_FALSE(messaggi.voci.empty());
    EXPECT_EQ(messaggi.voci.front().testo, "La distanza lunare deve essere di almeno 14 gradi!")
        << "the warning precedes whatever the computation says";
}

}  // namespace
