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
#include <sys/stat.h>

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

bool NomeSenzaFile(const QString& nome)
{
    struct stat st {};
    return !nome.isEmpty() && ::stat(QFile::encodeName(nome).constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
           !S_ISDIR(st.st_mode);
}

void NomiDiFileSicuri(QPrintDialog& dialogo)
{
    auto* casella = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!casella) return;

    // "Stampa" (a click, Enter, its access key): a pipe or a device is taken
    // as it is, without Qt's check, which would open it and wait.
    if (auto* pulsanti = dialogo.findChild<QDialogButtonBox*>()) {
        QObject::disconnect(pulsanti, &QDialogButtonBox::accepted, &dialogo, nullptr);
        QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, [&dialogo, casella] {
            if (casella->isEnabled() && NomeSenzaFile(casella->text()))
                dialogo.accept();
            else if (!QMetaObject::invokeMethod(&dialogo, "_q_checkFields"))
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
