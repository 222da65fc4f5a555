#include "app/avvio.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "navigazione/file_stima.h"
#include "services/deltat.h"
#include "windows/Distanze/distanze.h"
#include "windows/Interpolazioni/interpolazioni.h"
#include "windows/comune/gestore.h"
#include "windows/comune/progetto.h"
#include "windows/frmSestante/frmsestante.h"
#include "windows/frmStrova1/calcoli/ingressi_planetario.h"
#include "windows/frmStrova1/frmstrova1.h"

void RegistraFinestre(GestoreFinestre& g)
{
    // The planetarium keeps the Delta T setting of its frame and its place, each
    // sight window its dead reckoning.
    g.Registra(IdFinestra::Planetario, [](GestoreFinestre& g) { return new frmStrova1(g); },
               {NomeFileDeltaT, NomeFileCoordPla});
    g.Registra(IdFinestra::Sestante, [](GestoreFinestre& g) { return new frmSestante(g); }, {kNomeCoordSes});
    g.Registra(IdFinestra::Distanze, [](GestoreFinestre& g) { return new Distanze(g); }, {kNomeCoordLun});
    g.Registra(IdFinestra::Interpolazioni, [](GestoreFinestre& g) { return new Interpolazioni(g); });
}

bool CaricaTraduzioneQt(QCoreApplication& app, const QString& cartella)
{
    auto* traduttore = new QTranslator(&app);
    if (!traduttore->load(QStringLiteral("qtbase_it"), cartella) ||
        !QCoreApplication::installTranslator(traduttore)) {
        delete traduttore;
        return false;
    }
    return true;
}

void PreparaApplicazione(QApplication& app)
{
    app.setApplicationName(QStringLiteral("Strova"));
    InstallaSostituzioniCaratteri();
    // The interface is Italian on every system: Qt's own texts too (the print
    // dialog, its page set-up and errors, the standard buttons). Without the
    // translation file they stay in English and the application runs as usual.
    CaricaTraduzioneQt(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
