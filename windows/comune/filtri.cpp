#include "windows/comune/filtri.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/messaggi.h"

QString TestoVirgolaDecimale() { return QStringLiteral("Usare il punto al posto della virgola decimale!"); }
QString TitoloVirgolaDecimale() { return QStringLiteral("Separazione decimale"); }

FiltroTasti::FiltroTasti(QWidget* casella, FamigliaFiltro famiglia)
    : QObject(casella), famiglia_(famiglia)
{
    setObjectName(QStringLiteral("FiltroTasti"));
    casella->installEventFilter(this);
}

bool FiltroTasti::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(oggetto, evento);
    auto* tasto = static_cast<QKeyEvent*>(evento);
    const QString testo = tasto->text();
    if (testo.isEmpty())
        return false;  // no character: arrows, Delete, Home ... are the box's own
    // One key types one character; a composed text is judged by its first one.
    const int codice = testo.at(0).unicode();
    if (SegnalaVirgola(famiglia_, codice)) {
        auto* w = qobject_cast<QWidget*>(oggetto);
        Messaggi::Attuali().Mostra(TestoVirgolaDecimale(), TitoloVirgolaDecimale(),
                                   IconaMessaggio::Esclamazione, w ? w->window() : nullptr);
    }
    return FiltraCarattere(famiglia_, codice) == 0;  // true drops the key
}

void InstallaFiltro(QLineEdit* casella, FamigliaFiltro famiglia)
{
    if (auto* vecchio = casella->findChild<FiltroTasti*>(QStringLiteral("FiltroTasti"),
                                                         Qt::FindDirectChildrenOnly)) {
        casella->removeEventFilter(vecchio);
        delete vecchio;
    }
    new FiltroTasti(casella, famiglia);
}

bool FamigliaInstallata(const QLineEdit* casella, FamigliaFiltro* famiglia)
{
    auto* f = casella->findChild<FiltroTasti*>(QStringLiteral("FiltroTasti"),
                                               Qt::FindDirectChildrenOnly);
    if (!f)
        return false;
    if (famiglia)
        *famiglia = f->Famiglia();
    return true;
}
