#include "platform/nomi_di_file.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <unistd.h>

#include "platform/blocco_cartella.h"
#include "platform/file_di_stampa.h"
#include "platform/file_propri.h"
#include "platform/messaggi.h"

QIcon IconeSenzaLettura::icon(const QFileInfo& informazioni) const
{
    return QAbstractFileIconProvider::icon(informazioni.isDir() ? Folder : File);
}

QString IconeSenzaLettura::type(const QFileInfo& informazioni) const
{
    // Qt reads a regular file to know its type; its name is enough here, and
    // the type of a name is found without looking for a file of that name.
    if (informazioni.isFile()) {
        const QList<QMimeType> tipi = QMimeDatabase().mimeTypesForFileName(informazioni.fileName());
        const QMimeType tipo = tipi.isEmpty() ? QMimeDatabase().mimeTypeForName(QStringLiteral("application/octet-stream"))
                                              : tipi.constFirst();
        return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
    }
    // A folder, a drive, a device or a pipe: told by its kind, nothing read.
    return QAbstractFileIconProvider::type(informazioni);
}

IconeSenzaLettura& IconeSenzaLettura::Comune()
{
    static IconeSenzaLettura icone;
    return icone;
}

QString TitoloUscitaRifiutata() { return QStringLiteral("File di output non valido"); }

QString RifiutoDellUscita(const QString& nome, const UscitaDelNome& uscita)
{
    using Genere = UscitaDelNome::Genere;
    // The name, and where a link leads.
    const QString dove = uscita.collegamento && !uscita.destinazione.isEmpty()
                             ? QStringLiteral("%1 \u2192 %2").arg(nome, uscita.destinazione)
                             : nome;
    const QString altroNome = QStringLiteral("Scegliere un altro nome di file.");
    QString cosa;
    switch (uscita.genere) {
    case Genere::Cartella: cosa = QStringLiteral("una cartella"); break;
    case Genere::Tubo: cosa = QStringLiteral("una pipe"); break;
    case Genere::Dispositivo: cosa = QStringLiteral("un dispositivo"); break;
    case Genere::Presa: cosa = QStringLiteral("un socket"); break;
    case Genere::Anello:
        return QStringLiteral("Il file di output è un collegamento simbolico che non porta a nessun file (i "
                              "collegamenti formano un anello):\n%1\n\n")
                   .arg(nome) +
               altroNome;
    case Genere::Nuovo: {
        // Where a link points no file is yet: made there by the printout,
        // where the folder takes it.
        if (!uscita.collegamento) return {};
        const qsizetype barra = uscita.destinazione.lastIndexOf(QLatin1Char('/'));
        const QString cartella = barra <= 0 ? QStringLiteral("/") : uscita.destinazione.left(barra);
        if (::access(QFile::encodeName(cartella).constData(), W_OK | X_OK) == 0) return {};
        return QStringLiteral("Il file di output è un collegamento a un file che non c'è, in una cartella che non "
                              "c'è o in cui non si può scrivere:\n%1\n\n")
                   .arg(dove) +
               altroNome;
    }
    case Genere::Descrittore:
        return QStringLiteral("Il file di output passa per i file aperti di un programma (/proc/…/fd, come "
                              "/dev/stdout): quel nome porta a un file diverso per ogni programma che lo apre.\n"
                              "%1\n\n")
                   .arg(dove) +
               altroNome;
    case Genere::Altrui:
        // The link refused (the name itself, or a folder on the way) and its
        // owner, once: it is not followed, so it leads nowhere here.
        return QStringLiteral("Il file di output passa per un collegamento simbolico di un altro utente (%1) in una "
                              "cartella in cui possono scrivere altri:\n%2\n\n"
                              "Strova non segue un collegamento messo da un altro utente in una cartella in cui "
                              "altri possono scrivere: potrebbe portare la stampa in un qualsiasi file dell'utente. ")
                   .arg(uscita.nomeProprietario, uscita.destinazione) +
               altroNome;
    case Genere::FileAltrui:
        return QStringLiteral("Il file di output è un file di un altro utente (%1) in una cartella condivisa con lo "
                              "sticky bit (come /tmp):\n%2\n\n"
                              "Strova non riscrive lì un file di un altro utente: chi l'ha messo leggerebbe il "
                              "documento. ")
                   .arg(uscita.nomeProprietario, uscita.destinazione) +
               altroNome;
    case Genere::Blocco:
        return QStringLiteral("Il file di output è il file con cui Strova segna una cartella in uso (%1):\n%2\n\n"
                              "È un file del programma, non un documento. ")
                   .arg(QString::fromLatin1(kNomeBloccoCartella), uscita.destinazione) +
               altroNome;
    case Genere::File:
        // An old file that cannot be written over keeping it what it was.
        if (const QString ostacolo = OstacoloAllaSostituzione(uscita.destinazione).Motivo(); !ostacolo.isEmpty())
            return QStringLiteral("Il file di output non si può riscrivere lasciandolo com'era:\n%1\n\n%2.\n\n"
                                  "Scegliere un altro nome: un file nuovo si può scrivere.")
                .arg(dove, ostacolo.left(1).toUpper() + ostacolo.mid(1));
        return {};
    case Genere::Ignoto:
        // A name that cannot be looked at, with the system's reason.
        if (uscita.errore == 0) return {};
        return QStringLiteral("Il file di output non si può usare:\n%1\n\n%2.\n\n")
                   .arg(nome, file_propri::MotivoDi(uscita.errore)) +
               altroNome;
    }
    const QString collegamento = uscita.collegamento ? QStringLiteral("un collegamento a ") : QString();
    return QStringLiteral("Il file di output è %1%2, non un file:\n%3\n\n").arg(collegamento, cosa, dove) +
           QStringLiteral("Si può stampare solo in un file, nuovo o già esistente; per stampare su carta "
                          "scegliere una stampante nell'elenco. ") +
           altroNome;
}

void NomiDiFileSicuri(QPrintDialog& dialogo)
{
    auto* casella = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!casella) return;

    // "Stampa" (a click, Enter, its access key) with a file chosen: the name
    // is looked at before Qt's check, which would open it.
    if (auto* pulsanti = dialogo.findChild<QDialogButtonBox*>()) {
        QObject::disconnect(pulsanti, &QDialogButtonBox::accepted, &dialogo, nullptr);
        QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, [&dialogo, casella] {
            if (casella->isEnabled() && !casella->text().isEmpty()) {
                // Qt's dialog writes a relative name in the home folder (and
                // would check it in the current one): the box shows the name
                // written, which Qt's check then looks at.
                if (QDir::isRelativePath(casella->text()))
                    casella->setText(QDir::homePath() + QLatin1Char('/') + casella->text());
                const UscitaDelNome uscita = EsaminaUscita(casella->text());
                if (const QString rifiuto = RifiutoDellUscita(casella->text(), uscita); !rifiuto.isEmpty()) {
                    Messaggi::Attuali().Mostra(rifiuto, TitoloUscitaRifiutata(), IconaMessaggio::Esclamazione,
                                               &dialogo);
                    return;
                }
                // A link to a file not there yet: Qt's check would make it
                // empty and then remove the link.
                if (uscita.collegamento && uscita.genere == UscitaDelNome::Genere::Nuovo) {
                    dialogo.accept();
                    return;
                }
            }
            if (!QMetaObject::invokeMethod(&dialogo, "_q_checkFields"))
                dialogo.accept();  // a Qt without that check checks nothing here
        });
    }
    if (QCompleter* completamento = casella->completer())
        if (auto* modello = qobject_cast<QFileSystemModel*>(completamento->model()))
            modello->setIconProvider(&IconeSenzaLettura::Comune());

    // "..." opens the same file dialog as Qt's, over the same icons.
    auto* sfoglia = dialogo.findChild<QAbstractButton*>(QStringLiteral("fileBrowser"));
    if (!sfoglia) return;
    QObject::disconnect(sfoglia, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(sfoglia, &QAbstractButton::clicked, casella, [&dialogo, casella] {
        const QFileInfo attuale(casella->text());
        // It opens on the home folder, a place safe to list with Qt's own
        // icons, and takes these before it goes where the name points.
        QFileDialog scelta(&dialogo, QCoreApplication::translate("QPrintDialog", "Print To File ..."),
                           QDir::homePath());
        scelta.setIconProvider(&IconeSenzaLettura::Comune());
        scelta.setAcceptMode(QFileDialog::AcceptSave);
        scelta.setFileMode(QFileDialog::AnyFile);
        scelta.setOption(QFileDialog::DontConfirmOverwrite);
        if (!casella->text().isEmpty()) {
            scelta.setDirectory(attuale.absolutePath());
            scelta.selectFile(attuale.fileName());
        }
        if (scelta.exec() != QDialog::Accepted || scelta.selectedFiles().isEmpty()) return;
        casella->setText(scelta.selectedFiles().constFirst());
        // As Qt's own: a file chosen is printed to the file (the list's last entry).
        if (auto* stampanti = dialogo.findChild<QComboBox*>(QStringLiteral("printers")))
            stampanti->setCurrentIndex(stampanti->count() - 1);
    });
}
