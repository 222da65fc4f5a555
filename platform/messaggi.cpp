#include "platform/messaggi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <utility>

#include "platform/stati_finestra.h"
#include "platform/testo_qt.h"

namespace {
int gAperti = 0;
int gMostrati = 0;
PrimaDelMessaggio* gPrima = nullptr;

// The width a title needs in the window manager's title bar: its text in a bold
// face (title bars usually draw it bold) and room for the bar's icon and its
// buttons, about four bar heights; never wider than the screen.
int LarghezzaPerIlTitolo(const QString& titolo, const QWidget& box)
{
    QFont grassetto = box.font();
    grassetto.setBold(true);
    const QFontMetrics fm(grassetto);
    int larghezza = fm.horizontalAdvance(titolo) + 4 * (fm.height() + 8) + 16;
    if (const QScreen* schermo = box.screen())
        larghezza = std::min(larghezza, schermo->availableGeometry().width());
    return larghezza;
}
// The box, and the window it belongs to, brought back before the user when
// the window manager has put them out of sight: minimised, or on another
// desktop. The box blocks every other window of the application, and a click
// there would otherwise find nothing to answer it. Nothing is done to a box in
// sight (a window merely behind is brought forward by the window manager, as
// Qt asks it when the box's window is clicked).
void RiportaDavanti(QMessageBox& box)
{
    QWidget* finestra = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    bool riportata = false;
    for (QWidget* w : {finestra, static_cast<QWidget*>(&box)}) {
        if (!w)
            continue;
        if (w->windowState() & Qt::WindowMinimized) {
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            riportata = true;
        }
        riportata = GestoreStati::Attuale().PortaSulDesktopVisibile(w) || riportata;
    }
    if (!riportata)
        return;
    if (finestra)
        finestra->raise();
    box.raise();
    box.activateWindow();  // once shown again, when the window system is not done yet
}

}  // namespace

void Messaggi::Mostra(const QString& testo, const QString& titolo, IconaMessaggio icona,
                      QWidget* genitore)
{
    ++gAperti;
    ++gMostrati;
    struct Chiudi {
        ~Chiudi() { --gAperti; }
    } chiudi;
    if (gPrima && gPrima->azione_)
        std::exchange(gPrima->azione_, nullptr)(genitore);
    MostraRealmente(testo, titolo, icona, genitore);
}

PrimaDelMessaggio::PrimaDelMessaggio(Azione azione)
    : azione_(std::move(azione)), precedente_(gPrima)
{
    gPrima = this;
}

PrimaDelMessaggio::~PrimaDelMessaggio() { gPrima = precedente_; }

void Messaggi::Mostra(const Messaggio& m, QWidget* genitore)
{
    Mostra(Q(m.Testo), Q(m.Titolo), m.Icona, genitore);
}

int Messaggi::Aperti() { return gAperti; }

int Messaggi::Mostrati() { return gMostrati; }

Messaggi& Messaggi::Attuali() { return InUso<MessaggiQt>(); }

void MessaggiQt::MostraRealmente(const QString& testo, const QString& titolo,
                                 IconaMessaggio icona, QWidget* genitore)
{
    if (!genitore)
        genitore = QApplication::activeWindow();
    QMessageBox box(icona == IconaMessaggio::Esclamazione ? QMessageBox::Warning
                                                          : QMessageBox::Information,
                    titolo, testo, QMessageBox::Ok, genitore);
    // The box sizes itself to its prompt; a short prompt under a longer title
    // would leave the title cut in the middle by the title bar. A strut across
    // the box's grid keeps it at least as wide as the title needs.
    if (auto* griglia = qobject_cast<QGridLayout*>(box.layout()))
        griglia->addItem(new QSpacerItem(LarghezzaPerIlTitolo(titolo, box), 0, QSizePolicy::Fixed,
                                         QSizePolicy::Fixed),
                         griglia->rowCount(), 0, 1, griglia->columnCount());
    // A click in any window while the box is open: the box comes back with its
    // window, should the user have minimised that window or sent it to another
    // desktop meanwhile.
    QPointer<QMessageBox> aperta(&box);
    GestoreStati::Attuale().AllaPressione(&box, [aperta] {
        if (aperta)
            RiportaDavanti(*aperta);
    });
    box.exec();
}

void MessaggiRegistrati::MostraRealmente(const QString& testo, const QString& titolo,
                                         IconaMessaggio icona, QWidget* genitore)
{
    voci.push_back({testo, titolo, icona, genitore});
    if (duranteIlMessaggio)
        duranteIlMessaggio();
}
