// How the program replaces a file: the one rule for every file it writes over,
// the four files of a voyage's folder and the printouts' output files alike.
//
// The name. A name is looked at first without opening anything
// (EsaminaUscita): a symbolic link is followed, link after link, to the name
// it finally leads to, which is the file written (made there when it does not
// exist yet), and the link stays a link. Only a regular file is written over:
// a folder, a pipe, a device, a socket or a loop of links is refused. So is a
// name that passes through a process's open files (/proc/<pid>/fd, which
// /dev/stdout and /dev/fd lead to), whatever it leads to there: such a name
// means another file for every program that opens it. And in a sticky folder
// that anyone may write in (/tmp), a link whose owner is neither the user nor
// the folder's owner is refused, as the kernel refuses to follow it
// (protected symlinks): the program follows links itself, so the kernel's rule
// would never apply, and another user could lead the output anywhere.
//
// The new bytes. They go first to a temporary file beside the old one: a file
// with no name (Linux's O_TMPFILE), which a writer killed, crashed or gone
// with its display leaves nothing of, or, where the folder's file system makes
// none, a hidden ".<name><mark>XXXXXX<end>" (the mark tells whose it is:
// ".strova-stampa-", ".strova-salvataggio-"), which a killed writer leaves
// behind. Where the file system refuses such a name as too long, whatever
// longest name it reported (vfat and exFAT report 1530 bytes and take 255
// characters), the short "<mark>XXXXXX<end>" is taken. The temporary file is
// synced to the disk before it takes anything's place.
//
// A new file takes its name only where no file has it meanwhile (a rename
// that replaces nothing). A file of the four is made writable for whoever may
// write in its folder (ApriAChiScriveNellaCartella, the folder lock's rule):
// in a folder shared by a group, every user the lock lets in may save there.
//
// An old file stays what it was. It is replaced by a rename only where the
// rename keeps it so (ComeSostituire): one name (no second hard link), the
// same owner, group and permissions as the new file beside it gets, the same
// extended attributes (an ACL is one; a security label the folder gives every
// new file alike does not stand in the way), a rename the sticky bit allows,
// and the file not a mount point of its own. The rename exchanges the two
// files, so that a file put under the chosen name meanwhile by another program
// is put back, never overwritten. Otherwise the old file is rewritten in
// place, keeping its owner, group, permissions, links and attributes.
//
// Two writers. The whole step that replaces an old file, either way, holds an
// exclusive lock (flock) on it; a second writer of the program waits for it,
// a while, then fails saying the file is in use. Once the lock is held, the
// name must still lead to the file opened at the start (a second name given
// to it meanwhile counts; a file moved over the name is left alone and the
// replacement fails). A replacement is told done only when the file holds
// exactly the new bytes, read back.
//
// A rewrite in place keeps the old bytes after any failure and after a death.
// They are first copied whole to a copy of the program's own, made with no
// name (or a hidden ".strova-copia-in-corso-XXXXXX"), synced, and only then
// named "<name>.strova-copia-XXXXXX" (the name shortened to fit): beside the
// file where its folder may be written, else in the user's folder of copies
// ($XDG_STATE_HOME/strova/copie, else ~/.local/state/strova/copie), a disk a
// reboot keeps, readable by the user alone. A note of the rewrite (the file,
// the copy) is kept meanwhile in $XDG_STATE_HOME/strova/riscritture, locked by
// the writer: a note found unlocked at the next start is a rewrite a death
// interrupted, and the user is told where the old bytes wait
// (RiscrittureInterrotte). The space of the new bytes is then reserved where
// the file system can reserve it (fallocate), so that a full disk fails with
// the file untouched; on XFS blocks shared with a reflinked copy are made the
// file's own first. Where nothing can be reserved ahead (ext2, ext3, ramfs;
// btrfs and other copy-on-write disks, whose overwrites need space of their
// own), the rewrite goes ahead and a failure puts the old bytes back from the
// copy. The new bytes go over the old ones and on the disk, and only then is
// the file cut to their size (cut first, a crash before the new bytes reach
// the disk would leave a file shorter than either) and synced again. The copy
// is removed once the new bytes are read back whole, or once the old ones are
// back; where they cannot be put back, the copy stays and the failure names it.
//
// What cannot be done is refused before anything is written, saying why
// (OstacoloAllaSostituzione): on overlayfs (containers, live systems) writing a
// file that lives in a lower layer makes a new copy of it in the upper one, so
// a file with a second hard link would split into two files; and a rewrite in
// place with nowhere to keep its copy.
//
// Every call whose answer differs from disk to disk goes through
// ChiamateDelDisco (platform/chiamate_del_disco.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

// What an output name leads to, looked at without opening anything.
struct UscitaDelNome {
    enum class Genere {
        Nuovo,        // no file there yet: a new one is made (also where a link points)
        File,         // a regular file, written over
        Cartella,     // refused, as what follows
        Tubo,         // a named pipe
        Dispositivo,  // a character or block device (a printer's port, a disk, /dev/null)
        Presa,        // a socket
        Anello,       // a loop of symbolic links (or too many of them): it leads nowhere
        Descrittore,  // it passes through a process's open files (/proc/<pid>/fd, /dev/stdout)
        Altrui,       // a link of another user's in a sticky folder anyone may write in
        Ignoto,       // it cannot be looked at (a folder that cannot be searched)
    };
    Genere genere = Genere::Ignoto;
    QString destinazione;        // the name finally written, absolute (for Altrui: the link)
    bool collegamento = false;   // the name given is a symbolic link
    // Whether a file can be written where the name leads.
    bool Scrivibile() const { return genere == Genere::Nuovo || genere == Genere::File; }
};
UscitaDelNome EsaminaUscita(const QString& nome);

// The outcome of a replacement.
struct EsitoSostituzione {
    bool riuscita = false;
    QString motivo;  // why it failed: the system's words, or the rule's
    QString copia;   // where the old bytes wait, whole, when they could not be put back
    explicit operator bool() const { return riuscita; }
};

class Sostituzione {
public:
    // How the new bytes take the old file's place.
    enum class Via {
        Accanto,  // a new file, or a file beside the old one renamed over it
        AlPosto,  // the old file rewritten in place
    };

    // What stat and listxattr tell of an old file, of its folder and of the
    // new file that a rename would put in its place.
    struct Fatti {
        uid_t proprietario = 0;  // the old file's
        gid_t gruppo = 0;
        nlink_t collegamenti = 1;
        mode_t modo = 0;  // its permissions
        std::map<std::string, std::string> attributi;  // its extended attributes (system.posix_acl_* an ACL)
        bool montato = false;  // a mount point of its own (its device not its folder's)
        bool cartellaSticky = false;  // its folder's sticky bit and owner
        uid_t proprietarioCartella = 0;
        uid_t utente = 0;  // the user writing
        // The new file beside it as the folder made it, with the old file's
        // permissions given; none where no file can be made there.
        bool nuovoFatto = false;
        uid_t nuovoProprietario = 0;
        gid_t nuovoGruppo = 0;
        mode_t nuovoModo = 0;
        std::map<std::string, std::string> nuovoAttributi;
    };
    // A rename where it is allowed (in a sticky folder only the file's owner,
    // the folder's owner or the superuser may rename over a file) and keeps
    // the file what it was. Otherwise in place.
    static Via ComeSostituire(const Fatti& fatti);

    // The writer's choices.
    struct Scelte {
        QString marca = QStringLiteral(".strova-");  // of the hidden names beside the file
        // At the end of those names where the file's own name ends with it,
        // whatever its case (".pdf": a viewer knows the file for what it is).
        QString estensione;
        // A new file is made writable for whoever may write in its folder.
        bool perChiScriveNellaCartella = false;
        // How long a second writer holding the old file is waited for.
        std::chrono::milliseconds attesa{10000};
    };

    // Prepares the replacement of the file `nome` leads to (a relative name
    // is the current folder's): the temporary file made, an old file opened.
    // Null, with the reason in `motivo`, where it cannot be.
    static std::unique_ptr<Sostituzione> Prepara(const QString& nome, const Scelte& scelte, QString* motivo = nullptr);
    // The temporary file is removed (the very file made, never another of its name).
    ~Sostituzione();
    Sostituzione(const Sostituzione&) = delete;
    Sostituzione& operator=(const Sostituzione&) = delete;

    // The temporary file, open for reading and writing.
    int Descrittore() const { return fd_; }
    // Its name; for a file with no name, the name the system gives its open
    // descriptor (/proc/self/fd/N), by which another writer (Qt) can open it.
    const QString& Temporaneo() const { return temporaneo_; }
    // Whether the temporary file has a name of its own in a folder.
    bool HaNome() const { return conNome_; }
    // The way the file would take its place now (asked again at the end).
    Via Come();
    // The file replaced or made (links followed).
    const QString& Destinazione() const { return destinazione_; }

    // The temporary file's bytes take the chosen file's place. The temporary
    // file is gone either way.
    EsitoSostituzione Conferma();
    // Nothing is replaced: the temporary file is removed, nothing else.
    void Scarta();

private:
    Sostituzione() = default;
    Via Decidi();
    EsitoSostituzione ConfermaNuovo();
    EsitoSostituzione ConfermaAccanto();
    EsitoSostituzione ConfermaAlPosto();

    Scelte scelte_;
    QString temporaneo_;
    QString destinazione_;
    QString inizio_, fine_;  // the hidden names beside it: inizio_ + XXXXXX + fine_
    bool conNome_ = false;
    bool accanto_ = false;  // the temporary file is in the chosen file's folder
    int fd_ = -1;           // open on the temporary file made, which only it names
    int vecchio_ = -1;      // open on the old file found at the start
};

// The whole of it, for bytes at hand: the file `nome` leads to holds `dati`,
// or is as it was.
EsitoSostituzione SostituisciFile(const QString& nome, const QByteArray& dati, const Sostituzione::Scelte& scelte);

// What stands in the way of writing over the old file `destinazione` (a
// regular file, links followed), as far as can be told before writing: the
// reason, or empty.
QString OstacoloAllaSostituzione(const QString& destinazione);

// Whoever may write in a folder may use what the program makes there: the
// file just made and open on `fd` is given reading and writing for the
// folder's group when the folder grants its group writing (and the folder's
// group, where the user belongs to it and the folder did not give it), and
// for everyone when the folder grants everyone writing, whatever the umask
// took away. Nothing else of the file changes.
void ApriAChiScriveNellaCartella(int fdCartella, int fd);

// A rewrite in place that a death interrupted: the file, and the copy that
// holds its old bytes whole.
struct RiscritturaInterrotta {
    QString file;
    QString copia;
};
// The rewrites in place interrupted since they were last asked for, each
// told once: their notes are removed (a copy that is gone is not told). A
// rewrite still under way (another program of the user's) is not one.
std::vector<RiscritturaInterrotta> RiscrittureInterrotte();
// What the user is told of one.
QString TestoRiscritturaInterrotta(const RiscritturaInterrotta& r);
// The user's folder of the program's state ($XDG_STATE_HOME/strova, else
// ~/.local/state/strova): the notes of rewrites, and the copies that could
// not be kept beside their file.
QString CartellaDelloStato();
