#include "platform/nomi_di_file.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPrintDialog>

QIcon IconeSenzaLettura::icon(const QFileInfo& informazioni) const
{
    return QAbstractFileIconProvider::icon(informazioni.isDir() ? Folder : File);
}

QString IconeSenzaLettura::type(const QFileInfo& informazioni) const
{
    // Qt reads a regular file to know its type; its name is enough here.
    if (informazioni.isFile()) {
        const QMimeType tipo = QMimeDatabase().mimeTypeForFile(informazioni.fileName(), QMimeDatabase::MatchExtension);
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

void NomiDiFileSicuri(QPrintDialog& dialogo)
{
    auto* casella = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!casella) return;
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
