#include "windows/comune/filtri.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "platform/messaggi.h"

int FiltraCarattere(FamigliaFiltro famiglia, int codice)
{
    if (codice < 32)
        return codice;
    if (codice >= '0' && codice <= '9')
        return codice;
    const bool decimali = famiglia == FamigliaFiltro::FiltroDecimali ||
                          famiglia == FamigliaFiltro::FiltroDecimaliSegno;
    const bool segno = famiglia == FamigliaFiltro::FiltroInteriSegno ||
                       famiglia == FamigliaFiltro::FiltroDecimaliSegno;
    if (codice == '.' && decimali)
        return codice;
    if (codice == '-' && segno)
        return codice;
    return 0;
}

bool SegnalaVirgola(FamigliaFiltro famiglia, int codice)
{
    return codice == ',' && (famiglia == FamigliaFiltro::FiltroDecimali ||
                             famiglia == FamigliaFiltro::FiltroDecimaliSegno);
}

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
