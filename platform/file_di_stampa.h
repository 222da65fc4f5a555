// The file a printout writes (the print dialog's "File di output"): the
// document goes to a temporary file of the program's own, and only once it is
// whole does it take the chosen file's place. A printout stopped half-way, by
// the user or by a failure, leaves the chosen file as it was, or absent, and no
// file of its own.
//
// Only a regular file is printed into, new or old. The name is looked at first
// without opening anything (UscitaDelNome): a symbolic link is followed to the
// name it finally leads to, which is the file written (made there when it does
// not exist yet), and the link stays a link; a folder, a pipe, a device, a
// socket or a loop of links is refused before anything is drawn (the print
// dialog says why), and so is a pipe or a socket that has no name, which the
// system's own links lead to (/dev/stdout, /proc/self/fd/N). Queues are the
// way to printers. The old file is then opened without following a link and
// without waiting (a name that became a pipe meanwhile makes nothing wait) and
// printed over only while it is a regular file; at the end the name must still
// lead to that very file, and a new file takes its name only where no file has
// it meanwhile.
//
// The temporary file is a file with no name in the chosen file's folder
// (Linux's O_TMPFILE): a printout that is killed, crashes or loses its display
// leaves nothing behind, and any name the folder takes can be printed into.
// Where the folder's file system makes no file without a name, it is a hidden
// ".<name>.strova-stampa-XXXXXX" beside the chosen file, which stays if the
// program is killed. Where the file system refuses such a name as too long,
// whatever longest name it reported (vfat and exFAT report 1530 bytes and take
// 255 characters), the short ".strova-stampa-XXXXXX" is taken.
//
// A new file takes its name at once. An old file stays what it was: it is
// replaced by a rename only where the rename is allowed and keeps the file
// what it was (ComeSostituire): the new file made beside it has the same
// owner, group and permissions, the old one has no other name (a hard link),
// and both have the same extended attributes, an ACL being one (usually none;
// a security label that the folder gives every new file alike does not stand
// in the way). There the document, once whole, takes a hidden name beside the
// old file for an instant and is renamed over it, which stays whole until
// then. Otherwise (a second hard link, another owner or group, an ACL or a
// user's attribute, a shared sticky folder such as /tmp where the file is
// another user's) the old file is rewritten in place, and so it is where no
// file can be made beside it at all (a folder that cannot be written, no free
// inodes; the document then waits in the system's temporary folder).
//
// An in-place rewrite keeps the old file whole after any failure, and its old
// bytes after a death. The old bytes are first copied to a file of their own in
// the system's temporary folder ($TMPDIR, else /tmp), named
// "strova-stampa-copia-<name>-XXXXXX" ("strova-stampa-copia-XXXXXX" where that
// would be too long), and put on the disk; the new size is reserved before any
// old byte is overwritten, so a full disk fails with the file untouched. The
// new bytes are then written over the old ones and put on the disk, and only
// then is the file cut to their size. Any failure on the way writes the old
// bytes back. The copy is removed once the new bytes are on the disk, or once
// the old ones are back; a printout killed meanwhile leaves it there, the old
// bytes whole, and so does a failure whose old bytes could not be written back.
// On a file system where a rewrite may need space of its own (copy-on-write:
// btrfs, ZFS, network and user-space file systems) a whole rewrite cannot be
// promised: the printout fails there without touching the file.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>

// What an output name leads to, looked at without opening anything: a
// symbolic link is followed, link after link, to the name it finally leads to.
struct UscitaDelNome {
    enum class Genere {
        Nuovo,        // no file there yet: a new one is made (also where a link points)
        File,         // a regular file, printed over
        Cartella,     // refused, as what follows
        Tubo,         // a named pipe
        Dispositivo,  // a character or block device (a printer's port, a disk, /dev/null)
        Presa,        // a socket
        Anello,       // a loop of symbolic links (or too many of them): it leads nowhere
        Ignoto,       // it cannot be looked at (a folder that cannot be searched)
    };
    Genere genere = Genere::Ignoto;
    QString destinazione;        // the name finally written, absolute (empty for a loop)
    bool collegamento = false;   // the name given is a symbolic link
    // Whether a printout can be written into what the name leads to.
    bool Scrivibile() const { return genere == Genere::Nuovo || genere == Genere::File; }
};
UscitaDelNome EsaminaUscita(const QString& nome);

class FileDiStampa {
public:
    // How the finished document takes the chosen file's place.
    enum class Via {
        Accanto,  // a new file, or a temporary file beside the old one renamed over it
        AlPosto,  // the old file rewritten in place
    };

    // What stat and listxattr tell of an old file, of its folder and of the
    // new file that a rename would put in its place.
    struct Sostituzione {
        uid_t proprietario = 0;  // the old file's
        gid_t gruppo = 0;
        nlink_t collegamenti = 1;
        mode_t modo = 0;  // its permissions
        std::map<std::string, std::string> attributi;  // its extended attributes (system.posix_acl_* an ACL)
        bool cartellaSticky = false;  // its folder's sticky bit and owner
        uid_t proprietarioCartella = 0;
        uid_t utente = 0;  // the user printing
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
    // the file what it was: the same owner, group and permissions, one link,
    // the same extended attributes. Otherwise in place.
    static Via ComeSostituire(const Sostituzione& fatti);

    // The temporary file for a printout into `scelto`; null when none can be
    // made or the chosen name cannot be printed into (not a regular file, a
    // file made read-only, a missing folder).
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
    // The way chosen as the printout begins (asked again at the end).
    Via Come() const { return via_; }
    // The finished document takes the chosen file's place. False when the
    // document is not whole or a step fails (a full disk, a name taken by
    // another file meanwhile); the chosen file is then as it was. The
    // temporary file is removed either way.
    bool Conferma();
    // The document is abandoned: its temporary file is removed, nothing else.
    void Scarta();

    // --- for tests ---
    // The file systems of this run make no file without a name, as some do.
    static void SenzaFileSenzaNome(bool senza);
    // The longest name the file systems report (pathconf), as vfat and exFAT
    // report 1530 bytes while taking 255 characters; 0: what they report.
    static void NomeMassimoRiferito(long byte);
    // The steps of an in-place rewrite, once the new bytes have begun to go
    // over the old ones: written, on the disk, cut to their size; after a
    // failure, the old bytes written back.
    enum class PassoAlPosto { Scritto, SuDisco, Accorciato, Rimesso };
    // Runs at each step; false makes the step fail as a full or failing disk
    // would. Empty: no test.
    static void AlPassoAlPosto(std::function<bool(PassoAlPosto)> passo);

private:
    FileDiStampa() = default;
    Via Decidi();
    bool ConfermaNuovo();
    bool ConfermaAccanto();
    bool ConfermaAlPosto();

    QString temporaneo_;
    QString destinazione_;  // the file made or replaced (links followed)
    QString inizio_, fine_;  // the hidden names beside it: ".<name>.strova-stampa-" + XXXXXX + ".pdf"
    Via via_ = Via::Accanto;
    bool conNome_ = false;
    bool accanto_ = false;  // the temporary file is in the chosen file's folder
    int fd_ = -1;  // open on the temporary file made, which only it names
    int vecchio_ = -1;  // open on the old file found when the printout began
};

// A PDF file written whole: it ends with its trailer, whose cross-reference
// offset points at the cross-reference inside the file. A document cut short
// or with bytes lost (a full disk) fails this.
bool PdfIntero(const QString& percorso);
