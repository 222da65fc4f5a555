// The file a printout writes (the print dialog's "File di output"): the
// document goes to a temporary file of the program's own, and only once it is
// a whole PDF does it take the chosen file's place, by the program's one rule
// for replacing a file (platform/sostituzione.h): a new file made, an old one
// kept what it was, never torn. A printout stopped half-way, by the user or by
// a failure, leaves the chosen file as it was, or absent, and no file of its
// own. Qt writes the document into the temporary file by its name: for a file
// with no name, /proc/self/fd/N.
//
// Another program that holds the old file locked (a reader's shared lock is
// enough) is waited for: the lock is tried again after each pause, each spent
// by the caller with the windows drawn (the printout's progress window, with
// "Annulla"), for at most AttesaDelFileDiStampa. Stopped by the user, the
// printout is abandoned, the chosen file as it was; held still at the end, it
// fails saying so.
//
// The hidden names beside the chosen file are ".<name>.strova-stampa-XXXXXX",
// with ".pdf" at the end for a PDF file ("strova-stampa-XXXXXX" in the
// system's temporary folder, where the chosen folder takes no new file).
#pragma once

#include "platform/sostituzione.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

// How long another program holding a printout's old file is waited for, and
// the pause between two tries of its lock.
inline constexpr std::chrono::milliseconds AttesaDelFileDiStampa{10000};
inline constexpr std::chrono::milliseconds PausaDelFileDiStampa{100};

class FileDiStampa {
public:
    // The temporary file for a printout into `scelto`; null, with the reason
    // in `rifiuto`, when none can be made or the chosen name cannot be printed
    // into (not a regular file, a file made read-only, a missing folder, a
    // rewrite that cannot be done there).
    static std::unique_ptr<FileDiStampa> Prepara(const QString& scelto, EsitoSostituzione* rifiuto = nullptr);

    // Where the document is written meanwhile.
    const QString& Temporaneo() const { return sostituzione_->Temporaneo(); }
    // Whether the temporary file has a name of its own in a folder.
    bool HaNome() const { return sostituzione_->HaNome(); }
    // The way the document would take the file's place now (asked again at the end).
    Sostituzione::Via Come() const { return sostituzione_->Come(); }
    // The finished document takes the chosen file's place. A failure (a
    // document not whole, a full disk, a name taken by another file meanwhile)
    // says why, the chosen file as it was, or its old bytes whole in the copy
    // named. The temporary file is removed either way.
    //
    // While another program holds the old file, `attendi` spends one pause
    // (given) before the next try; it answers false where the user stops the
    // wait, and the outcome is then Interrotta, nothing replaced. Held through
    // the whole wait: InUsoOltreLAttesa. No `attendi`: one try (InUso).
    using Attendi = std::function<bool(std::chrono::milliseconds pausa)>;
    EsitoSostituzione Conferma(const Attendi& attendi = {});
    // The document is abandoned: its temporary file is removed, nothing else.
    void Scarta() { sostituzione_->Scarta(); }

private:
    explicit FileDiStampa(std::unique_ptr<Sostituzione> s) : sostituzione_(std::move(s)) {}
    std::unique_ptr<Sostituzione> sostituzione_;
};

// A PDF file written whole: it ends with its trailer, whose cross-reference
// offset points at the cross-reference inside the file. A document cut short
// or with bytes lost (a full disk) fails this.
bool PdfIntero(const QString& percorso);
