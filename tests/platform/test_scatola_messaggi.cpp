// The real message box: a window manager draws its title in the title bar beside
// an icon and the bar's buttons, and cuts it in the middle when the box is
// narrower ("La dat…esiste" over a short prompt). A box is at least as wide as its
// title needs in a bold title font, with room for the bar's icon and buttons.
// A box whose window the user minimised, or sent to another desktop, while the
// box was open comes back with it at a click in any window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>

#include "platform/messaggi.h"
#include "platform/stati_finestra.h"

namespace {

// Shows one message through the real boxes, measures the box while it is open
// and closes it as the user's OK would.
int LarghezzaMostrata(const QString& testo, const QString& titolo, IconaMessaggio icona)
{
    int larghezza = -1;
    QTimer cerca;
    cerca.setInterval(10);
    QObject::connect(&cerca, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            larghezza = box->width();
            box->accept();
        }
    });
    cerca.start();
    MessaggiQt reali;
    reali.Mostra(testo, titolo, icona);
    return larghezza;
}

TEST(ScatolaDeiMessaggi, LargaAlmenoQuantoIlSuoTitolo)
{
    struct Caso {
        const char* testo;
        const char* titolo;
        IconaMessaggio icona;
    } casi[] = {
        {"Inserire i dati corretti", "La data non esiste", IconaMessaggio::Informazione},
        {"Anno non compatibile col programma", "Impossibile calcolare il giorno", IconaMessaggio::Informazione},
        {"Usare il punto al posto della virgola decimale!", "Separazione decimale", IconaMessaggio::Esclamazione},
        {"Chiudere Strova ed aumentare la risoluzione dello schermo da Avvio/Start, Pannello di Controllo, "
         "Schermo.",
         "Risoluzione dello schermo insufficiente", IconaMessaggio::Esclamazione},
        {"Sì", "Un titolo molto più lungo del suo breve messaggio", IconaMessaggio::Esclamazione},
    };
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    const QFontMetrics fm(grassetto);
    for (const Caso& c : casi) {
        const QString titolo = QString::fromUtf8(c.titolo);
        const int larghezza = LarghezzaMostrata(QString::fromUtf8(c.testo), titolo, c.icona);
        ASSERT_GT(larghezza, 0) << c.titolo << ": no box was shown";
        // The title's text, and about 100 pixels for the bar's icon and its buttons.
        EXPECT_GE(larghezza, fm.horizontalAdvance(titolo) + 100) << c.titolo;
    }
}

// The message box open over its window (the user's moves made while it is
// open), then a click as the window system tells it: which windows were
// minimised afterwards, which were asked onto the desktop in view, and whether
// the box was the active window. The box is closed as the user's OK would.
struct DopoIlClic {
    bool finestraRidotta = true, boxRidotto = true, boxAttivo = false;
    std::vector<std::string> portateSulDesktop;
};

DopoIlClic ClicMentreEAperto(const std::function<void(QWidget& finestra, GestoreStatiRegistrato& stati)>& muove)
{
    GestoreStatiRegistrato stati;
    GestoreStati::Installa(&stati);
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("finestra"));
    finestra.resize(300, 200);
    finestra.show();
    QApplication::setActiveWindow(&finestra);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
    DopoIlClic dopo;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no box was shown";
            return;
        }
        box->setObjectName(QStringLiteral("box"));
        muove(finestra, stati);
        stati.Premi();
        QApplication::processEvents();
        dopo.finestraRidotta = finestra.windowState() & Qt::WindowMinimized;
        dopo.boxRidotto = box->windowState() & Qt::WindowMinimized;
        (void)QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 200);
        dopo.boxAttivo = QApplication::activeWindow() == box;
        for (const auto& w : stati.portateSulDesktop)
            dopo.portateSulDesktop.push_back(w ? w->objectName().toStdString() : "?");
        box->accept();
    });
    MessaggiQt reali;
    reali.Mostra(QStringLiteral("La distanza lunare deve essere di almeno 14 gradi!"),
                 QStringLiteral("Distanza lunare insufficiente."), IconaMessaggio::Esclamazione, &finestra);
    GestoreStati::Installa(nullptr);
    return dopo;
}

TEST(ScatolaDeiMessaggi, UnClicLaRiportaConLaSuaFinestra)
{
    using Muove = std::function<void(QWidget&, GestoreStatiRegistrato&)>;
    struct Caso {
        const char* nome;
        Muove muove;
        std::vector<std::string> portateSulDesktop;
    } casi[] = {
        {"nothing moved: a box in sight is left to the window manager", [](QWidget&, GestoreStatiRegistrato&) {}, {}},
        {"its window minimised", [](QWidget& f, GestoreStatiRegistrato&) { f.showMinimized(); }, {}},
        {"its window and the box minimised (the window manager hides a box with its window)",
         [](QWidget& f, GestoreStatiRegistrato&) {
             f.showMinimized();
             QApplication::activeModalWidget()->showMinimized();
         },
         {}},
        {"its window sent to another desktop, the box with it",
         [](QWidget& f, GestoreStatiRegistrato& s) {
             s.altroDesktop = {&f, QApplication::activeModalWidget()};
         },
         {"finestra", "box"}},
        {"its window minimised on another desktop",
         [](QWidget& f, GestoreStatiRegistrato& s) {
             f.showMinimized();
             s.altroDesktop = {&f};
         },
         {"finestra"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const DopoIlClic dopo = ClicMentreEAperto(c.muove);
        EXPECT_FALSE(dopo.finestraRidotta);
        EXPECT_FALSE(dopo.boxRidotto);
        EXPECT_TRUE(dopo.boxAttivo);
        EXPECT_EQ(dopo.portateSulDesktop, c.portateSulDesktop);
    }
}

// An action to run before the next message runs once, just before the box
// opens and counted open already, given the box's parent, only if a message
// opens while it holds; the one made before it holds again once it goes.
TEST(PrimaDelMessaggio, UnaVoltaSoloSeUnMessaggioSiApre)
{
    MessaggiRegistrati registrati;
    Messaggi::Installa(&registrati);
    QStringList fatti;
    registrati.duranteIlMessaggio = [&] { fatti << QStringLiteral("box"); };
    QWidget finestra;
    finestra.setObjectName(QStringLiteral("finestra"));
    const auto azione = [&](const char* nome) {
        return [&fatti, nome](QWidget* genitore) {
            fatti << QString::fromLatin1(nome) + QStringLiteral(" (%1 open, over %2)")
                                                     .arg(Messaggi::Aperti())
                                                     .arg(genitore ? genitore->objectName() : QStringLiteral("none"));
        };
    };
    const auto mostra = [&finestra] {
        Messaggi::Attuali().Mostra(QStringLiteral("testo"), QStringLiteral("titolo"), IconaMessaggio::Esclamazione,
                                   &finestra);
    };
    {
        const PrimaDelMessaggio nessuno(azione("silent"));
    }
    mostra();
    EXPECT_EQ(fatti, QStringList{"box"}) << "an action whose holder went before any message never runs";
    fatti.clear();
    {
        const PrimaDelMessaggio fuori(azione("outer"));
        {
            const PrimaDelMessaggio dentro(azione("inner"));
            mostra();
            mostra();
        }
        mostra();
    }
    mostra();
    EXPECT_EQ(fatti, (QStringList{"inner (1 open, over finestra)", "box", "box", "outer (1 open, over finestra)", "box",
                                  "box"}));
    Messaggi::Installa(nullptr);
}

// The desktop asked for a window: the one in view, when the window is kept on
// another (EWMH numbers desktops from 0; 0xFFFFFFFF is every desktop).
TEST(DesktopDaChiedere, QuelloInVistaSeLaFinestraEAltrove)
{
    constexpr std::uint32_t kTutti = 0xFFFFFFFF;
    struct Caso {
        const char* nome;
        std::optional<std::uint32_t> dellaFinestra, visibile, atteso;
    } casi[] = {
        {"on the desktop in view", 0, 0, std::nullopt},
        {"on another desktop", 2, 0, 0},
        {"on the first desktop, the third in view", 0, 2, 2},
        {"on every desktop", kTutti, 1, std::nullopt},
        {"no desktop told for the window", std::nullopt, 1, std::nullopt},
        {"no desktop in view told", 1, std::nullopt, std::nullopt},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(DesktopDaChiedere(c.dellaFinestra, c.visibile), c.atteso) << c.nome;
}

}  // namespace
