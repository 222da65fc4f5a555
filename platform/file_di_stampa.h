// The file a printout writes (the print dialog's "File di output"): the
// document goes to a temporary file of the program's own, and only once it is
// whole does it take the chosen file's place. A printout stopped half-way, by
// the user or by a failure, leaves the chosen file as it was, or absent, and no
// file of its own.
//
// Beside a regular file (or where a new one is to be), the temporary file is a
// file with no name in the same folder (Linux's O_TMPFILE): a printout that is
// killed, crashes or loses its display leaves nothing behind, and any name the
// folder takes can be printed into. Once whole it is given the chosen name (a
// new file) or a hidden name beside it and renamed over the old file, which
// stays whole until then; a new file takes the old one's permissions. Where the
// folder's file system makes no file without a name, the temporary file is a
// hidden ".<name>.strova-stampa-XXXXXX" (".strova-stampa-XXXXXX" where that
// would be longer than the folder takes), which stays if the program is killed.
//
// Where no file at all can be made beside an existing file (a folder that
// cannot be written, no free inodes), the document waits in the system's
// temporary folder and the old file is rewritten in place: its old bytes are
// copied aside and the new size is reserved on the disk before any old byte is
// overwritten, and any failure puts the old bytes back, so the old file is
// whole after it. On a file system where a rewrite may need space of its own
// (copy-on-write: btrfs, ZFS, network and user-space file systems) that cannot
// be promised, and the printout fails without touching the file.
//
// A device or a pipe (a printer's port, /dev/full) is never replaced: the
// document waits in the system's temporary folder and is written into it at the
// end, every write checked. Nothing ever waits on it: it is opened without
// blocking (a pipe that no one reads cannot be printed into) when the printout
// begins and held open until the end, and a device or a reader that takes no
// byte for a while fails the printout. A disk (a block
// device) or a socket is never written into.
#pragma once

#include <QString>
#include <memory>
#include <sys/types.h>

class FileDiStampa {
public:
    // How the finished document takes the chosen file's place.
    enum class Via {
        Accanto,         // a temporary file beside it, renamed over it
        AlPosto,         // the old file rewritten in place
        NelDispositivo,  // written into a device or a pipe
    };

    // The temporary file for a printout into `scelto`; null when none can be
    // made or the chosen file cannot be written (a folder, a file made
    // read-only, a missing folder, a pipe that no one reads, a disk).
    static std::unique_ptr<FileDiStampa> Prepara(const QString& scelto);
    // Removes the temporary file (the very file made, never another of its name).
    ~FileDiStampa();
    FileDiStampa(const FileDiStampa&) = delete;
    FileDiStampa& operator=(const FileDiStampa&) = delete;

    // Where the document is written meanwhile: for a file with no name, the
    // name the system gives its open descriptor (/proc/self/fd/N).
    const QString& Temporaneo() const { return temporaneo_; }
    // Whether the temporary file has a name of its own in a folder.
    bool HaNome() const { return conNome_; }
    Via Come() const { return via_; }
    // The finished document takes the chosen file's place. False when the
    // document is not whole or a step fails (a full disk, a device that takes
    // no more bytes); the chosen file is then as it was. The temporary file is
    // removed either way.
    bool Conferma();
    // The document is abandoned: its temporary file is removed, nothing else.
    void Scarta();

    // The file systems of this run make no file without a name, as some do
    // (tests: the hidden temporary file beside the chosen one).
    static void SenzaFileSenzaNome(bool senza);

private:
    FileDiStampa() = default;
    bool ConfermaAccanto();
    bool ConfermaAlPosto();
    bool ConfermaNelDispositivo();

    QString temporaneo_;
    QString destinazione_;  // the file that is replaced or written into
    QString inizio_, fine_;  // the hidden names beside it: ".<name>.strova-stampa-" + XXXXXX + ".pdf"
    Via via_ = Via::Accanto;
    bool conNome_ = false;
    bool esisteva_ = false;
    unsigned modo_ = 0;  // the permissions of the file replaced
    dev_t dispositivo_ = 0;  // the identity of the file replaced in place
    ino_t inode_ = 0;
    int fd_ = -1;  // open on the temporary file made, which only it names
    int uscita_ = -1;  // open on the device or pipe from the start: a pipe's reader sees no writer come and go
};

// A PDF file written whole: it ends with its trailer, whose cross-reference
// offset points at the cross-reference inside the file. A document cut short
// or with bytes lost (a full disk) fails this.
bool PdfIntero(const QString& percorso);
