#include "platform/messaggi.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

#include "platform/testo_qt.h"

namespace {
int gAperti = 0;
int gMostrati = 0;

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
}  // namespace

void Messaggi::Mostra(const QString& testo, const QString& titolo, IconaMessaggio icona,
                      QWidget* genitore)
{
    ++gAperti;
    ++gMostrati;
    struct Chiudi {
        ~Chiudi() { --gAperti; }
    } chiudi;
    MostraRealmente(testo, titolo, icona, genitore);
}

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
    box.exec();
}

void MessaggiRegistrati::MostraRealmente(const QString& testo, const QString& titolo,
                                         IconaMessaggio icona, QWidget*)
{
    voci.push_back({testo, titolo, icona});
    if (duranteIlMessaggio)
        duranteIlMessaggio();
}
