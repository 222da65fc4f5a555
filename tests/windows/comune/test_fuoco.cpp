// Checks on a real loss of focus by the user, never chained by a check's own
// message box, never overtaken by a fast click; a value dropped into a box the
// focus is not in meets the box's check all the same; and the guard that
// refuses a computation started while another one runs.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "ambiente.h"
#include "qt_gtest.h"
#include "trascinamento.h"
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

// A button pressed by the mouse, by Tab and the space bar or Enter (the main
// one or the keypad's), or by its access key: the box is left first (the access
// key takes the focus to the button, as the press of a click does), its check
// runs, then the button's work. A check that speaks spends the press, whichever
// the input: nothing is clicked, the focus rests on the button, and the next
// press clicks.
TEST_F(Fuoco, OgniPressioneLasciaPrimaLaCasella)
{
    auto* pulsante = new QPushButton("&Calcola", &finestra);
    finestra.layout()->addWidget(pulsante);
    pulsante->setAutoDefault(false);
    enum class Come { Mouse, TabESpazio, TabEInvio, TabEInvioDelTastierino, TastoDiAccesso };
    const auto premi = [&](Come come) {
        switch (come) {
        case Come::Mouse:
            QTest::mouseClick(pulsante, Qt::LeftButton);
            break;
        case Come::TabESpazio:
            QTest::keyClick(caselle[2], Qt::Key_Tab);  // the last box: Tab goes to the button
            QTest::keyClick(pulsante, Qt::Key_Space);
            break;
        case Come::TabEInvio:
            QTest::keyClick(caselle[2], Qt::Key_Tab);
            QTest::keyClick(pulsante, Qt::Key_Return);
            break;
        case Come::TabEInvioDelTastierino:
            QTest::keyClick(caselle[2], Qt::Key_Tab);
            QTest::keyClick(pulsante, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case Come::TastoDiAccesso:
            QTest::keyClick(finestra.windowHandle(), Qt::Key_C, Qt::AltModifier);
            break;
        }
        // An access key clicks on a timer: the button comes up when it is done.
        EXPECT_TRUE(PulsantiRilasciati(&finestra));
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
        {"Tab then Enter", Come::TabEInvio, false, {"check", "click"}},
        {"Tab then Enter, the check speaks", Come::TabEInvio, true, {"check", "message"}},
        {"Tab then the keypad's Enter", Come::TabEInvioDelTastierino, false, {"check", "click"}},
        {"Tab then the keypad's Enter, the check speaks", Come::TabEInvioDelTastierino, true, {"check", "message"}},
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

// A box saved at every key, its file failing, left for a button whose press its
// check spends: the check's message comes first, then the failed save, once,
// and the button is not clicked; whichever way the button is pressed.
TEST_F(Fuoco, UnSalvataggioFallitoSiDiceDopoIlControlloCheParla)
{
    auto* pulsante = new QPushButton("&Calcola", &finestra);
    finestra.layout()->addWidget(pulsante);
    pulsante->setAutoDefault(false);
    QObject::connect(caselle[2], &QLineEdit::textEdited,
                     [](const QString& testo) { SalvaFile(QStringLiteral("CoordPla.txt"), {testo}); });
    std::vector<std::string> ordine;
    QObject::connect(pulsante, &QPushButton::clicked, [&] { ordine.push_back("click"); });
    messaggi.duranteIlMessaggio = [&] { ordine.push_back(messaggi.voci.back().testo.toStdString()); };
    const std::string detto = "Il valore deve essere compreso tra 0 e 90!";
    const std::string fallito = "Impossibile salvare CoordPla.txt: Spazio esaurito sul device";
    struct Caso {
        const char* nome;
        std::function<void()> premi;
    } casi[] = {
        {"mouse", [&] { QTest::mouseClick(pulsante, Qt::LeftButton); }},
        {"access key", [&] { QTest::keyClick(finestra.windowHandle(), Qt::Key_C, Qt::AltModifier); }},
        {"Tab then Enter",
         [&] {
             QTest::keyClick(caselle[2], Qt::Key_Tab);
             QTest::keyClick(pulsante, Qt::Key_Return);
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoGestore();  // no failure told yet
        file.scritturaFallisce = true;
        ordine.clear();
        messaggi.Svuota();
        caselle[2]->setFocus(Qt::MouseFocusReason);
        Elabora();
        auto* p = AllaPerditaFuoco(caselle[2], [&] {
            Messaggi::Attuali().Mostra(QString::fromStdString(detto), "Inserire i dati corretti",
                                       IconaMessaggio::Esclamazione);
        });
        caselle[2]->selectAll();
        QTest::keyClicks(caselle[2], "95");
        ASSERT_TRUE(ordine.empty()) << "nothing said while the user types";
        c.premi();
        EXPECT_TRUE(PulsantiRilasciati(&finestra));
        Elabora();
        EXPECT_EQ(ordine, (std::vector<std::string>{detto, fallito}));
        delete p;
    }
    messaggi.duranteIlMessaggio = nullptr;
    file.scritturaFallisce = false;
}

// A save that works but leaves a copy of the file's old bytes behind (one
// that could not be removed) is told as a failure is: not while the user
// types, once when the box is left, in its own words; the saves that work
// after it do not drop it, and a failure meanwhile is told beside it.
TEST_F(Fuoco, UnaCopiaRimastaDaUnSalvataggioRiuscitoSiDiceAllaFine)
{
    QObject::connect(caselle[2], &QLineEdit::textEdited,
                     [](const QString& testo) { SalvaFile(QStringLiteral("CoordPla.txt"), {testo}); });
    const QString nota =
        QStringLiteral("il contenuto di prima è rimasto anche in /v/CoordPla.txt.strova-copia-Ab12Cd: non si è "
                       "potuto togliere");
    const QString rimasta = QStringLiteral("CoordPla.txt è stato salvato, ma ") + nota + QLatin1Char('.');
    const QString fallito = QStringLiteral("Impossibile salvare CoordPla.txt: Spazio esaurito sul device");
    struct Caso {
        const char* nome;
        bool poiRiesce;  // a save after it works with nothing to say
        bool poiFallisce;
        std::vector<QString> detti;
    } casi[] = {
        {"the copy left, the box left", false, false, {rimasta}},
        {"then a save that works", true, false, {rimasta}},
        {"then a save that fails", false, true, {rimasta, fallito}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoGestore();
        messaggi.Svuota();
        caselle[2]->setFocus(Qt::MouseFocusReason);
        caselle[2]->clear();
        Elabora();
        file.notaDiRiuscita = nota;
        QTest::keyClicks(caselle[2], "4");
        file.notaDiRiuscita.clear();
        if (c.poiRiesce) QTest::keyClicks(caselle[2], "1");
        file.scritturaFallisce = c.poiFallisce;
        if (c.poiFallisce) QTest::keyClicks(caselle[2], "2");
        Elabora();
        EXPECT_TRUE(messaggi.voci.empty()) << "nothing said while the user types";
        QTest::keyClick(caselle[2], Qt::Key_Tab);
        Elabora();
        std::vector<QString> detti;
        for (const auto& v : messaggi.voci) detti.push_back(v.testo);
        EXPECT_EQ(detti, c.detti);
        file.scritturaFallisce = false;
    }
}

// A save that fails while the program starts waits for the main window,
// whatever runs meanwhile (a computation's end, the queue, a message box's
// loop), and is told over it; after that a failure is told at once again.
TEST_F(Fuoco, UnSalvataggioFallitoDellAvvioAttendeLaFinestraPrincipale)
{
    NuovoGestore();
    caselle[0]->clearFocus();  // the focus in no box: the splash has it
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    file.scritturaFallisce = true;
    RimandaSalvataggiFalliti();
    {
        GuardiaCalcolo calcolo;  // the planetarium's load computes, and saves
        EXPECT_FALSE(SalvaFile(QStringLiteral("DeltaT.txt"), {" 1", " 69"}));
    }
    EXPECT_FALSE(SalvaFile(QStringLiteral("CoordPla.txt"), {"41"}));
    Elabora();
    messaggi.duranteIlMessaggio = [] { Elabora(); };  // a box's own loop
    Messaggi::Attuali().Mostra("Un altro messaggio", "Strova", IconaMessaggio::Informazione);
    messaggi.duranteIlMessaggio = nullptr;
    ASSERT_EQ(messaggi.voci.size(), 1u) << "nothing told before the main window shows";
    EXPECT_TRUE(SalvataggiFallitiInAttesa());

    messaggi.Svuota();
    DiciSalvataggiRimandati(&finestra);
    ASSERT_EQ(messaggi.voci.size(), 2u);
    EXPECT_EQ(messaggi.voci[0].testo, "Impossibile salvare DeltaT.txt: Spazio esaurito sul device");
    EXPECT_EQ(messaggi.voci[1].testo, "Impossibile salvare CoordPla.txt: Spazio esaurito sul device");
    for (const auto& v : messaggi.voci) EXPECT_EQ(v.genitore.data(), &finestra);
    EXPECT_FALSE(SalvataggiFallitiInAttesa());

    // Told once; another file's failure, later, at once.
    messaggi.Svuota();
    EXPECT_FALSE(SalvaFile(QStringLiteral("DeltaT.txt"), {" 1", " 69"}));
    EXPECT_TRUE(messaggi.voci.empty());
    EXPECT_FALSE(SalvaFile(QStringLiteral("CoordSes.txt"), {"41"}));
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].testo, "Impossibile salvare CoordSes.txt: Spazio esaurito sul device");
    file.scritturaFallisce = false;
}

// Enter presses a command button as the space bar does, once: on a button
// that is some dialog's default (a message box's OK), Qt's own Enter clicks it,
// and no second click follows. Enter in a box presses no button and leaves the
// focus and the text where they are; Enter with a modifier presses nothing.
TEST_F(Fuoco, InvioSoloSulPulsanteConIlFuoco)
{
    InstallaPrimaDelClic();  // as every window does
    auto* pulsante = new QPushButton("&Calcola", &finestra);
    finestra.layout()->addWidget(pulsante);
    int clic = 0;
    QObject::connect(pulsante, &QPushButton::clicked, [&] { ++clic; });
    struct Caso {
        const char* nome;
        bool predefinito;  // the button is a default one
        QWidget* fuoco;
        Qt::Key tasto;
        Qt::KeyboardModifiers modificatori;
        int clic;
    } casi[] = {
        {"Enter on the button", false, pulsante, Qt::Key_Return, Qt::NoModifier, 1},
        {"the keypad's Enter on the button", false, pulsante, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Enter on a default button", true, pulsante, Qt::Key_Return, Qt::NoModifier, 1},
        {"Shift+Enter on the button", false, pulsante, Qt::Key_Return, Qt::ShiftModifier, 0},
        {"Ctrl+Enter on the button", false, pulsante, Qt::Key_Return, Qt::ControlModifier, 0},
        {"Enter in a box", false, caselle[1], Qt::Key_Return, Qt::NoModifier, 0},
        {"the keypad's Enter in a box", false, caselle[1], Qt::Key_Enter, Qt::KeypadModifier, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        pulsante->setAutoDefault(c.predefinito);
        caselle[1]->setText("42");
        c.fuoco->setFocus(Qt::TabFocusReason);
        Elabora();
        clic = 0;
        QTest::keyClick(c.fuoco, c.tasto, c.modificatori);
        Elabora();
        EXPECT_EQ(clic, c.clic);
        EXPECT_EQ(QApplication::focusWidget(), c.fuoco);
        EXPECT_EQ(caselle[1]->text(), "42");
        EXPECT_FALSE(pulsante->isDown());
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
        EXPECT_TRUE(PulsantiRilasciati(&finestra));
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

// A value dropped into a box while the focus is in another control of its
// window: the box is neither entered nor left, and its check runs all the same,
// after the drop, before the next button's work; a check that speaks spends the
// press that ran it, as after a loss of focus. Every kind of box with such a
// check in the four windows: the planetarium's range checks (its Delta T's
// too), the lunar distance's 14 degrees, the sextant's body list, the route's
// copy-down of a reading.
class RilascioSenzaFuoco : public AmbienteFinestre {};

TEST_F(RilascioSenzaFuoco, IlControlloDellaCasellaPrecedeIlCalcolo)
{
    using Id = IdFinestra;
    struct Caso {
        const char* nome;
        Id id;
        const char* casella;  // a box, or a list whose own box takes the drop
        const char* rilasciato;
        const char* fuoco;  // where the focus is
        const char* pulsante;
        QStringList detti;  // the messages, in order
        // What the drop's check left, read after the press; `prepara` runs first.
        std::function<QStringList(FinestraStrova*)> esito;
        QStringList atteso;
        std::function<void(FinestraStrova*)> prepara = {};
    };
    const auto testi = [](std::initializer_list<const char*> nomi) {
        return [nomi = std::vector<const char*>(nomi)](FinestraStrova* f) {
            QStringList t;
            for (const char* n : nomi) {
                QWidget* x = f->findChild<QWidget*>(QString::fromLatin1(n));
                if (auto* e = qobject_cast<QLineEdit*>(x)) t << e->text();
                else if (auto* l = qobject_cast<QLabel*>(x)) t << l->text();
                else t << (x && x->isVisible() ? "shown" : "not shown");
            }
            return t;
        };
    };
    const Caso casi[] = {
        {"lunar distances: a distance under 14 degrees, then Calcola l'ora", Id::Distanze, "Text11", "10",
         "Text12", "Command1", {"La distanza lunare deve essere di almeno 14 gradi!"}, testi({"Text11", "Text25"}),
         {"10", ""}},
        {"planetarium: a latitude out of range, then Rotta", Id::Planetario, "txtLatgr", "95", "txtAnn",
         "Command4", {"Il valore deve essere compreso tra 0 e 90!"}, testi({"txtLatgr"}), {""}},
        {"planetarium: a manual Delta T out of range, then Rotta", Id::Planetario, "Textdt", "9999999", "txtAnn",
         "Command4", {"Il valore deve essere compreso tra -200000 e 200000!"}, testi({"Textdt"}), {""},
         [](FinestraStrova* f) {
             Controllo<QRadioButton>(f, "Option2dt")->click();
             Controllo<QLineEdit>(f, "Textdt")->clear();
         }},
        {"sextant: the gnomon into the first body list, then Calcola", Id::Sestante, "ComboI",
         "Lunghezza ombra gnomone", "Text13", "Calcola", {}, testi({"Label14", "Text11", "Text12"}),
         {"Lunghezza ombra gnomone:", "", ""},
         [](FinestraStrova* f) { Controllo<QComboBox>(f, "ComboI")->setEditText(QString()); }},
        {"route: a reading's minutes, then Calcola media", Id::Interpolazioni, "Text2", "25", "Text73",
         "Command1", {}, testi({"Text2", "Text8", "Text14", "Text32"}), {"025", "025", "025", "025"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        for (bool subito : {true, false}) {
            SCOPED_TRACE(subito ? "the button clicked at once" : "the button clicked after the events of the drop");
            file.file.clear();
            NuovoGestore();
            gestore->Ottieni(Id::Planetario);
            gestore->Mostra(c.id);
            FinestraStrova* f = gestore->Esistente(c.id);
            QApplication::setActiveWindow(f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
            if (c.prepara) c.prepara(f);
            Controllo<QWidget>(f, c.fuoco)->setFocus(Qt::MouseFocusReason);
            Elabora();
            QWidget* casella = Controllo<QWidget>(f, c.casella);
            if (auto* lista = qobject_cast<QComboBox*>(casella)) casella = lista->lineEdit();
            ASSERT_NE(casella, nullptr);
            messaggi.Svuota();
            const EsitoTrascinamento e = Trascina(casella, QString::fromUtf8(c.rilasciato), Qt::CopyAction);
            ASSERT_TRUE(e.rilascioPreso);
            if (!subito) Elabora();
            QStringList detti;
            for (const auto& v : messaggi.voci) detti << v.testo;
            if (!subito) {
                EXPECT_EQ(detti, c.detti) << "the check ran after the drop";
            }
            auto* pulsante = Controllo<QPushButton>(f, c.pulsante);
            QTest::mouseClick(pulsante, Qt::LeftButton);  // press and release with no event loop between them
            Elabora();
            detti.clear();
            for (const auto& v : messaggi.voci) detti << v.testo;
            // The press spent by a check that speaks, with the click at once;
            // the check already over, the press goes to the button's work.
            if (subito || c.detti.isEmpty()) {
                ASSERT_GE(detti.size(), c.detti.size());
                EXPECT_EQ(detti.mid(0, c.detti.size()), c.detti) << "the check before the button's work";
            }
            if (subito && !c.detti.isEmpty()) {
                EXPECT_EQ(detti, c.detti) << "the check spent the press";
            }
            EXPECT_EQ(c.esito(f), c.atteso);
        }
    }
}

}  // namespace
