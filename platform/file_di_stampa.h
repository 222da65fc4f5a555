// The file a printout writes (the print dialog's "File di output"): the
// document goes to a temporary file of the program's own, and only once it is
// whole does it take the chosen file's place. A printout stopped half-way, by
// the user or by a failure, removes its temporary file and leaves the chosen
// file as it was, or absent.
//
// Beside a regular file (or where a new one is to be), the temporary file is a
// hidden ".<name>.strova-stampa-XXXXXX" (six random letters or digits, and the
// name's ".pdf" when it has one) in the same folder, renamed over the chosen
// name at the end: the old file stays whole until then, and a new file takes
// the old one's permissions. A device or a pipe (a printer's port, /dev/full) is
// never replaced: the temporary file is in the system's temporary folder and
// its bytes are written into the device at the end, every write checked. So is
// an existing file in a folder where no file can be made beside it.
#pragma once

#include <QString>
#include <memory>

class FileDiStampa {
public:
    // The temporary file for a printout into `scelto`; null when none can be
    // made or the chosen file cannot be written (a folder, a file made
    // read-only, a missing folder).
    static std::unique_ptr<FileDiStampa> Prepara(const QString& scelto);
    // Removes the temporary file when it is still there (the very file made,
    // never another of that name).
    ~FileDiStampa();
    FileDiStampa(const FileDiStampa&) = delete;
    FileDiStampa& operator=(const FileDiStampa&) = delete;

    // Where the document is written meanwhile.
    const QString& Temporaneo() const { return temporaneo_; }
    // The finished document takes the chosen file's place. False when the
    // document is not whole or a step fails (a full disk, a device that takes
    // no more bytes); the temporary file is removed either way.
    bool Conferma();
    // The document is abandoned: its temporary file is removed, nothing else.
    void Scarta();

private:
    FileDiStampa() = default;
    QString temporaneo_;
    QString destinazione_;  // the file that is replaced or written into
    bool rinomina_ = true;  // renamed over the destination, else copied into it
    bool esisteva_ = false;
    unsigned modo_ = 0;  // the permissions of the file replaced
    int fd_ = -1;  // open on the temporary file made, which only it names
};

// A PDF file written whole: it ends with its trailer, whose cross-reference
// offset points at the cross-reference inside the file. A document cut short
// or with bytes lost (a full disk) fails this.
bool PdfIntero(const QString& percorso);
