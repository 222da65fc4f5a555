// File names in the print dialog, completed and browsed without reading any
// file.
//
// Qt's print dialog completes the name typed in "File di output" from a file
// system model, and its "..." button opens a file dialog over another. Both
// describe each file by its content type, which Qt finds by reading the file's
// first bytes, in the thread that runs every window: a name such as /proc/
// lists /proc/kmsg, whose reading waits for the kernel's next message, and the
// whole program stops. Here the files are described by their names alone: a
// folder or a file, and the type its extension gives; no file is opened.
//
// When "Stampa" is pressed Qt's dialog checks the output file by opening it for
// writing, and a named pipe makes it wait for a reader that never comes (a
// serial port for its carrier): a name that is not a regular file (a pipe, a
// device, a socket) skips that check, opening nothing; the printout then tells
// whether it can be printed into, without waiting. Any other name meets Qt's
// own check (a folder, a file that cannot be written, an old file to replace).
#pragma once

#include <QAbstractFileIconProvider>

class QPrintDialog;

// Icons and types that only look at a file's name and kind.
class IconeSenzaLettura : public QAbstractFileIconProvider {
public:
    using QAbstractFileIconProvider::icon;
    QIcon icon(const QFileInfo& informazioni) const override;
    QString type(const QFileInfo& informazioni) const override;

    // The one the dialogs use.
    static IconeSenzaLettura& Comune();
};

// The print dialog's file name completion, and its "..." button's file dialog,
// describe files by name only; its "Stampa" never opens a pipe or a device.
void NomiDiFileSicuri(QPrintDialog& dialogo);

// A name that leads to something other than a folder or a regular file (a
// pipe, a device, a socket), found without opening it.
bool NomeSenzaFile(const QString& nome);
