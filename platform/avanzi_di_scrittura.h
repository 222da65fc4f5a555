// What a writer killed half-way left behind, found at the next start: the two
// clean-ups, and their names' patterns (platform/file_propri.h).
//
// A save of one of the four files killed before its end may leave its
// temporary file beside the old one, which is whole:
// ".<name>.strova-salvataggio-XXXXXX" in the voyage's folder. It is removed
// before the files are read: only a name of exactly that pattern, never a
// user's own copy such as "<name>.backup", and only a regular file of the
// user's own (in a folder shared by a group, another user's save stays
// another user's).
//
// The notes of writes under way, in the user's folder of notes
// (platform/copia_dei_vecchi.h). A note still locked is a write under way
// (another program of the user's); one found unlocked is a write a death
// interrupted. Only a folder that passes the state folder's check is read
// (platform/cartella_dello_stato.h), and in it only a note of the user's
// alone (a regular file, the user's, one name, written by no one else); the
// file a note names is looked at as opened, and acted on only where it is the
// user's own and of exactly the program's pattern.
// - A rewrite in place: the file may be torn, and its old bytes are whole in
//   the copy the note names (a copy of the user's alone, "<name>.strova-
//   copia-XXXXXX"). The user is told where. A copy that never took its final
//   name is no copy: the name it was made under is removed where it still
//   leads to a file of the user's own of that pattern, and nothing is told.
// - An exchange of names: the old file, or the new one, was left under the
//   hidden name beside the chosen one. Where the chosen name leads to a file,
//   the hidden one is removed (a regular file of the user's own, of the
//   pattern the note gives); where it leads to none, the user is told where
//   that file is.
// A note of what is told is removed only once the user has read it: the list
// keeps each note locked (a second start at the same moment tells nothing of
// it) until it is forgotten (Dimentica), after the message is closed; a death
// before that tells it again at the next start.
#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

struct NotaTrovata;

// A write that a death interrupted, to be told: the file, and the file that
// holds its old bytes whole (for a rewrite in place, the copy; for an
// exchange of names, the hidden name).
struct RiscritturaInterrotta {
    enum class Genere {
        Riscrittura,  // a rewrite in place
        Scambio,      // an exchange of names, the chosen name now leading to no file
    };
    RiscritturaInterrotta(QString file_ = {}, QString copia_ = {}, Genere genere_ = Genere::Riscrittura)
        : file(std::move(file_)), copia(std::move(copia_)), genere(genere_)
    {
    }
    QString file;
    QString copia;
    Genere genere = Genere::Riscrittura;
    std::shared_ptr<NotaTrovata> nota;  // held locked while the list lives

    // Its note removed: the user has been told.
    void Dimentica();
};
// The writes interrupted to tell of, their notes kept and locked; what needs
// no telling is cleaned up (a copy that is gone, an unfinished copy, a hidden
// name whose chosen name holds a file).
std::vector<RiscritturaInterrotta> RiscrittureInterrotte();
// What the user is told of one.
QString TestoRiscritturaInterrotta(const RiscritturaInterrotta& r);

// The hidden temporary files of saves of `nome` that never ended, in the
// current folder, removed.
void RimuoviSalvataggiInterrotti(const QString& nome);
