// Plain text files in the current directory, one value per line.
//
// Reading takes only the first lines its reader uses, ended by CR LF, LF or CR
// alone (and a last line without one), in an 8-bit character set (Latin-1), and
// never more than those lines' bytes: a huge file costs no more than a small
// one. A file saved as UTF-8 (the usual editors' default) reads as the program's
// own: its byte order mark (EF BB BF) at the start is no part of the first line,
// and its no-break space (C2 A0) is the Latin-1 one (A0), a blank wherever its
// reader takes blanks (around a hemisphere word). No text the program writes
// holds the Latin-1 pair those two bytes would otherwise be ("Â" and a no-break
// space): no box takes either. A line that cannot hold a value is unusable and
// its reader gives it the design value, as for a missing line: a line with a
// control character (NUL, binary bytes; a tab is a blank, left to its reader),
// or one longer than a box's text can be. An over-long line also ends the
// reading: the lines after it count as missing.
//
// Writing ends every line with CR LF, in Latin-1 (characters outside it become
// "?"), and replaces the file by the program's one rule (platform/
// sostituzione.h): the new lines go to a temporary file beside the old one
// (with no name, or a hidden ".<name>.strova-salvataggio-XXXXXX", six random
// letters or digits), synced, and then take the old file's place, which stays
// what it was: its links, owner, group, permissions and ACL, a link followed to
// the file it names (a link to no file yet makes the file there). Any failure
// (full disk, read-only file, a folder with the file's name) leaves
// the old file byte for byte, or its old bytes whole in a copy the reason
// names. A new file is made writable for whoever may write in the folder, as
// the folder's lock is: in a folder shared by a group every user the lock lets
// in may save. A named temporary file left by a kill is removed at the next
// start: only a name of exactly that pattern, never a user's own copy such as
// "<name>.backup", and only a regular file of the user's own.
//
// A write that fails says why, as the system words it, and nothing more: the
// windows decide when the user is told (windows/comune/fuoco.h).
#pragma once

#include "platform/sostituibile.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// The longest line that holds a value: as many characters as a text box takes.
inline constexpr int LunghezzaMassimaRiga = 32767;

// One line as read: its text, or nothing when the line is unusable.
using RigaLetta = std::optional<QString>;
using RigheLette = std::vector<RigaLetta>;

// The outcome of a write: when it failed, why, as the system words it; when
// it worked with something left to say (a copy of the old bytes that could
// not be removed), that.
struct EsitoScrittura {
    bool Riuscita = false;
    QString Motivo;
    explicit operator bool() const { return Riuscita; }
};

class FileTesto : public Sostituibile<FileTesto> {
public:
    virtual ~FileTesto() = default;
    // The first `quante` lines of the file (fewer when it has fewer); nullopt
    // when the file is missing or cannot be read.
    virtual std::optional<RigheLette> LeggiRighe(const QString& nome, int quante) const = 0;
    // Whether the file is there: a plain file, or a link to one, whether or not
    // it can be read (a missing file, a folder, a pipe or a device: false).
    virtual bool Presente(const QString& nome) const = 0;
    // Replaces the file with the lines; when it fails the old file is unchanged.
    virtual EsitoScrittura ScriviRighe(const QString& nome, const QStringList& righe) = 0;
    // Removes the temporary files of a save of `nome` that never ended (in the
    // current directory, names of exactly the pattern above, regular files of
    // the user's own: platform/avanzi_di_scrittura.h).
    virtual void RimuoviTemporanei(const QString& nome) = 0;

    static FileTesto& Attuale();
};

// Files on disk, in the current directory.
class FileTestoDisco : public FileTesto {
public:
    std::optional<RigheLette> LeggiRighe(const QString& nome, int quante) const override;
    bool Presente(const QString& nome) const override;
    EsitoScrittura ScriviRighe(const QString& nome, const QStringList& righe) override;
    void RimuoviTemporanei(const QString& nome) override;
};

// The lines' rules on texts already in memory: the first `quante`, each usable
// or not as if read from a file.
RigheLette RigheUtilizzabili(const QStringList& righe, int quante);

// Test double: files in memory, with a count of writes per file.
class FileTestoMemoria : public FileTesto {
public:
    std::map<QString, QStringList> file;
    std::map<QString, int> scritture;
    bool scritturaFallisce = false;
    QString motivoFallimento = QStringLiteral("Spazio esaurito sul device");
    // Not empty: a write that works says this (something it left behind).
    QString notaDiRiuscita;

    std::optional<RigheLette> LeggiRighe(const QString& nome, int quante) const override
    {
        auto it = file.find(nome);
        if (it == file.end())
            return std::nullopt;
        return RigheUtilizzabili(it->second, quante);
    }
    bool Presente(const QString& nome) const override { return file.contains(nome); }
    EsitoScrittura ScriviRighe(const QString& nome, const QStringList& righe) override
    {
        if (scritturaFallisce)
            return {false, motivoFallimento};
        file[nome] = righe;
        ++scritture[nome];
        return {true, notaDiRiuscita};
    }
    void RimuoviTemporanei(const QString&) override {}  // a save in memory leaves none
};

// The bytes of a file's content as written: Latin-1, CR LF after every line.
QByteArray CodificaRighe(const QStringList& righe);
// The first `quante` lines of a file's content (Latin-1; CR LF, LF or CR; a
// final line end adds no line), by the rules above.
RigheLette DecodificaRighe(const QByteArray& contenuto, int quante);
