// The old bytes of a file rewritten in place, kept until the rewrite is over.
//
// Before a single old byte is overwritten, they are copied whole to a copy of
// the program's own, made with no name (or a hidden
// ".strova-copia-in-corso-XXXXXX"), synced, and only then named
// "<name>.strova-copia-XXXXXX" (the name cut, never within a character, to
// what the folder takes): beside the file where its folder may be written,
// else in the user's folder of copies (platform/cartella_dello_stato.h). A
// note of the rewrite (the file, the copy, the copy's name while it is made)
// is kept meanwhile in the user's folder of notes, written and synced before
// it takes its name, and locked by its writer for as long as the rewrite
// lasts: a note found unlocked at the next start is a rewrite a death
// interrupted (platform/riscritture_interrotte.h). The copy and the note go
// once the rewrite ends, unless the old bytes could not be put back: then the
// copy stays, and the failure names it.
#pragma once

#include <QString>
#include <sys/types.h>

// A note that a file is being rewritten in place, its old bytes in a copy:
// "<file>\0<copy>\0<copy while it is made>\0", named "XXXXXX.riscrittura" in
// the user's folder of notes.
struct Nota {
    int fd = -1;
    QString percorso;

    // The note written, synced and locked before it takes its name; nothing
    // where it cannot be.
    void Scrivi(const QString& file, const QString& copia, const QString& parziale);
    // The note removed (and `altro`, its name while it was written): the
    // rewrite ended, or the user has been told.
    void Togli(const QString& altro = QString());
};

// The name of a copy of the old bytes of the file `nome` in `cartella`.
QString NomeDellaCopia(const QString& cartella, const QString& nome);

// The copy of an old file's bytes, whole and synced under its name, and the
// note of the rewrite. Removed at its end unless it is to stay.
struct CopiaDeiVecchi {
    int fd = -1;
    QString nome;
    Nota nota;
    bool tieni = false;

    CopiaDeiVecchi() = default;
    CopiaDeiVecchi(const CopiaDeiVecchi&) = delete;
    CopiaDeiVecchi& operator=(const CopiaDeiVecchi&) = delete;
    ~CopiaDeiVecchi();

    // The first `quanti` bytes of the file open on `vecchio` (the file
    // `file`) copied. False, with the system's error number, where no copy
    // can be made.
    bool Fai(const QString& file, int vecchio, off_t quanti, int& errore);

private:
    bool FaiIn(const QString& cartella, const QString& file, int vecchio, off_t quanti, int& errore);
};
