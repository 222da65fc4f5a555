// The real message box: a window manager draws its title in the title bar beside
// an icon and the bar's buttons, and cuts it in the middle when the box is
// narrower ("La dat…esiste" over a short prompt). A box is at least as wide as its
// title needs in a bold title font, with room for the bar's icon and buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include "platform/messaggi.h"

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

}  // namespace
