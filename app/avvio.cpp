#include "app/avvio.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <csignal>

#include "navigazione/file_stima.h"
#include "platform/blocco_cartella.h"
#include "platform/messaggi.h"
#include "services/deltat.h"
#include "windows/Distanze/distanze.h"
#include "windows/Interpolazioni/interpolazioni.h"
#include "windows/comune/gestore.h"
#include "windows/comune/progetto.h"
#include "windows/frmSestante/frmsestante.h"
#include "windows/frmStrova1/calcoli/ingressi_planetario.h"
#include "windows/frmStrova1/frmstrova1.h"
#include "windows/frmStrova1/splash.h"

namespace {

// The print dialog's texts that Debian's Italian file for Qt 6.4 (qtbase_it.qm)
// has none for, by Qt's context and English source text: on the options page,
// in the printer properties, and in the messages about the pages typed and about
// conflicting settings.
struct TestoDiQt {
    const char* contesto;
    const char* originale;
    const char* italiano;
};

constexpr TestoDiQt kTestiSenzaTraduzione[] = {
    {"QPrintSettingsOutput", "Pages", "Pagine"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Stampa fronte/retro"},
    {"QPrintSettingsOutput", "Off", "Disattivata"},
    {"QPrintSettingsOutput", "Long side binding", "Rilegatura sul lato lungo"},
    {"QPrintSettingsOutput", "Short side binding", "Rilegatura sul lato corto"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by "
     "a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Indicare pagine o intervalli separati da virgole; un intervallo è dato da due numeri separati "
     "da un trattino. Per esempio 3,5-7,9 stampa le pagine 3, 5, 6, 7 e 9."},
    {"QPrintPropertiesWidget", "Advanced", "Avanzate"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Alcune opzioni sono in conflitto tra loro: correggerle."},
    {"QPrintDialog", "Invalid Pages Definition", "Pagine indicate non valide"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
     "define ranges and make sure ranges do not intersect with each other.",
     "%1 non è scritto correttamente. Usare ',' per separare intervalli e pagine e '-' per "
     "indicare un intervallo, senza che gli intervalli si sovrappongano."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Impostazioni fronte/retro in conflitto"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Le impostazioni fronte/retro sono in conflitto. Correggerle?"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Impostazioni della pagina in conflitto"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Le impostazioni della pagina sono in conflitto. Correggerle?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Opzioni avanzate in conflitto"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Alcune opzioni avanzate sono in conflitto. Correggerle?"},
};

// Qt's Italian file, completed with the texts above where it has none of its
// own: one translator, asked by Qt like the file itself.
class TraduzioneQtItaliana : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool Carica(const QString& cartella) { return file_.load(QStringLiteral("qtbase_it"), cartella); }

    QString translate(const char* contesto, const char* originale, const char* distinzione,
                      int n) const override
    {
        const QString delFile = file_.translate(contesto, originale, distinzione, n);
        if (!delFile.isEmpty() || !contesto || !originale || (distinzione && *distinzione))
            return delFile;
        for (const TestoDiQt& t : kTestiSenzaTraduzione)
            if (qstrcmp(contesto, t.contesto) == 0 && qstrcmp(originale, t.originale) == 0)
                return QString::fromUtf8(t.italiano);
        return delFile;
    }

    bool isEmpty() const override { return file_.isEmpty(); }

private:
    QTranslator file_;
};

}  // namespace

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

bool AvviaStrova(GestoreFinestre& gestore)
{
    // Before anything reads or writes the folder (the splash's end removes what
    // killed saves left, then the windows read the four files): two programs in
    // one folder would each overwrite the other's positions and Delta T.
    BloccoCartella& blocco = BloccoCartella::Attuale();
    if (blocco.Prendi() == EsitoPresaCartella::InUso) {
        // The folder on a line of its own: the first line alone decides
        // whether a box reads its text as markup.
        Messaggi::Attuali().Mostra(
            QStringLiteral("Strova è già aperto in questa cartella:\n%1\n\n"
                           "Due programmi nella stessa cartella scriverebbero gli stessi file "
                           "(DeltaT.txt, CoordPla.txt, CoordSes.txt, CoordLun.txt), l'uno sopra "
                           "l'altro. Usare lo Strova già aperto, oppure avviare questo da "
                           "un'altra cartella.")
                .arg(QDir::toNativeSeparators(blocco.Cartella())),
            QStringLiteral("Cartella già in uso"), IconaMessaggio::Esclamazione);
        return false;
    }
    auto* splash = new frmSplash(gestore);  // measures the screen, may warn
    splash->show();
    return true;
}

bool CaricaTraduzioneQt(QCoreApplication& app, const QString& cartella)
{
    auto* traduttore = new TraduzioneQtItaliana(&app);
    if (!traduttore->Carica(cartella) || !QCoreApplication::installTranslator(traduttore)) {
        delete traduttore;
        return false;
    }
    return true;
}

void PreparaApplicazione(QApplication& app)
{
    // A pipe or socket whose reader has gone is a failed write (EPIPE) that
    // the code writing tells, never the end of the program by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    app.setApplicationName(QStringLiteral("Strova"));
    InstallaSostituzioniCaratteri();
    // The interface is Italian on every system: Qt's own texts too (the print
    // dialog, its page set-up and errors, the standard buttons). Without the
    // translation file they stay in English and the application runs as usual.
    CaricaTraduzioneQt(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
