// The old bytes of a file rewritten in place, kept until the rewrite is over.
//
// Before a single old byte is overwritten, they are copied whole to a copy of
// the program's own, made with no name (or a hidden
// ".strova-copia-in-corso-XXXXXX"), synced, and only then named
// "<name>.strova-copia-XXXXXX" (the name cut, never within a character, to
// what the folder takes): beside the file where its folder may be written,
// else in the user's folder of copies (platform/cartella_dello_stato.h),
// made there through the folder checked. A note of the rewrite (the file,
// the copy, the copy's name while it is made) is kept meanwhile in the
// user's folder of notes, written and synced before it takes its name, and
// locked by its writer for as long as the rewrite lasts: a note found
// unlocked at the next start is a rewrite a death interrupted
// (platform/avanzi_di_scrittura.h). Without a note no rewrite begins: a death
// would leave the file torn and nobody told where its old bytes are. The copy
// and the note go once the rewrite ends, unless the old bytes could not be
// put back: then the copy stays, and the failure names it.
//
// The same notes tell of the instant an old file spends under a hidden name
// beside its new one, while a replacement by rename exchanges their names:
// "<hidden name>\0<chosen name>\0<end of the hidden name>\0", named
// ".strova-scambio-XXXXXX".
#pragma once

#include "platform/cartella_dello_stato.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// A note of a write under way, in the user's folder of notes, locked by its
// writer for as long as it lives; removed when it ends.
struct Nota {
    int fd = -1;
    QString percorso;  // through the folder's descriptor
    CartellaDelloStatoAperta cartella;

    Nota() = default;
    Nota(const Nota&) = delete;
    Nota& operator=(const Nota&) = delete;
    ~Nota() { Togli(); }

    // A rewrite in place: "<file>\0<copy>\0<copy while it is made>\0",
    // named ".strova-riscrittura-XXXXXX". Written, synced and locked before it takes
    // its name; false, with the system's error number (0: the folder of notes
    // is not the user's alone), where it cannot be.
    bool Scrivi(const QString& file, const QString& copia, const QString& parziale, int& errore);
    // An exchange of names: the hidden name `nascosto` (of the pattern ending
    // with `fine`) an old file takes for an instant beside `scelto`.
    bool ScriviScambio(const QString& nascosto, const QString& scelto, const QString& fine);
    // The note removed (and `altro`, its name while it was written): the
    // write ended.
    void Togli(const QString& altro = QString());

private:
    // The note `dati` named `inizio` + six signs.
    bool ScriviCon(const QByteArray& dati, const QString& inizio, int& errore);
};

// The name of a copy of the old bytes of the file `nome` in `cartella`.
QString NomeDellaCopia(const QString& cartella, const QString& nome);

// The copy of an old file's bytes, whole and synced under its name, and the
// note of the rewrite. Removed at its end unless it is to stay.
struct CopiaDeiVecchi {
    int fd = -1;
    QString nome;  // where it is, as the user reads it
    Nota nota;
    bool tieni = false;
    bool senzaNota = false;  // it failed for want of a note

    CopiaDeiVecchi() = default;
    CopiaDeiVecchi(const CopiaDeiVecchi&) = delete;
    CopiaDeiVecchi& operator=(const CopiaDeiVecchi&) = delete;
    ~CopiaDeiVecchi();

    // The first `quanti` bytes of the file open on `vecchio` (the file
    // `file`) copied, its note written first. False, with the system's error
    // number, where no copy can be made, or (`senzaNota`) no note kept: the
    // old file untouched either way.
    bool Fai(const QString& file, int vecchio, off_t quanti, int& errore);

private:
    bool FaiIn(const QString& cartella, const QString& mostrata, const QString& file, int vecchio, off_t quanti,
               int& errore);
    QString interno_;  // its name through the folder's descriptor
    CartellaDelloStatoAperta copie_;
};
