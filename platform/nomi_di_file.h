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
// When "Stampa" is pressed with a file chosen, the name is looked at first,
// without opening anything (EsaminaUscita), as Qt's dialog will write it (a
// relative name is the home folder's: the box then shows it whole). A folder, a
// pipe, a device, a socket, a link to one of them or a loop of links is refused
// there, with a message that says why, and the dialog stays: Qt's own check
// would open a pipe for writing and wait for a reader, and the printout writes
// only regular files. So is a name through a process's open files
// (/dev/stdout); a name through a link of another user's in a folder others
// may write in (the link and its owner named); another user's file in a sticky
// folder others may write in (its owner named); the program's own lock file of
// a folder (".strova-in-uso"); a name that cannot be looked at (the system's
// reason given: a folder that cannot be searched, a file on the way, a name
// too long); and an old file that cannot be written over keeping it what it
// was (a file of two names on overlayfs; an in-place rewrite with nowhere to
// keep its copy), before anything is drawn: another name will do. A link that points where no file is yet is taken without
// Qt's check, which would make an empty file where it points and then remove
// the link itself: the printout makes the file there, and the link stays (a
// folder there that is missing or cannot be written is refused with a message
// too). Any other name meets Qt's own check (a missing folder, a file that
// cannot be written, an old file to replace).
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
// describe files by name only; its "Stampa" refuses a name that is not a file.
void NomiDiFileSicuri(QPrintDialog& dialogo);

struct UscitaDelNome;

// The print dialog's refusal of the output name `nome`, which leads to
// `uscita`: the message that says why, or empty where it can be printed into
// as far as can be told before writing.
QString RifiutoDellUscita(const QString& nome, const UscitaDelNome& uscita);
QString TitoloUscitaRifiutata();
