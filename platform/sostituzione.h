// How the program replaces a file: the one rule for every file it writes over,
// the four files of a voyage's folder and the printouts' output files alike.
// Its parts, each in a file of its own: what a name leads to
// (platform/uscita_del_nome.h), the rule of rename or rewrite
// (platform/via_della_sostituzione.h), the copy of the old bytes and its note
// (platform/copia_dei_vecchi.h), the user's state folder
// (platform/cartella_dello_stato.h), what a writer killed left behind
// (platform/avanzi_di_scrittura.h), and the program's own files and the plain
// steps on bytes (platform/file_propri.h).
//
// The new bytes. They go first to a temporary file beside the old one: a file
// with no name (Linux's O_TMPFILE), which a writer killed, crashed or gone
// with its display leaves nothing of, or, where the folder's file system makes
// none, a hidden ".<name><mark>XXXXXX<end>" (the mark tells whose it is:
// ".strova-stampa-", ".strova-salvataggio-"), which a killed writer leaves
// behind. Where the file system refuses such a name as too long, whatever
// longest name it reported (vfat and exFAT report 1530 bytes and take 255
// characters), the short "<mark>XXXXXX<end>" is taken. The temporary file is
// synced to the disk before it takes anything's place, and a named one only
// while its name still leads to the file made (another file put under that
// name meanwhile is given no other).
//
// A new file takes its name only where no file has it meanwhile (a rename
// that replaces nothing). A file of the four is made writable for whoever may
// write in its folder (ApriAChiScriveNellaCartella, the folder lock's rule):
// in a folder shared by a group, every user the lock lets in may save there.
//
// An old file stays what it was. It is replaced by a rename only where the
// rename keeps it so (ComeSostituire); the rename exchanges the two
// files, so that a file put under the chosen name meanwhile by another program
// is put back, never overwritten. Where the file system has no such exchange
// (NFS), the old file first takes a second, hidden name (a link, which
// replaces nothing), the chosen name must then still lead to it, and only then
// is the new file renamed over it, the hidden name removed only while it
// still names the old file. There the promise holds up to that check: a file
// moved over the name before it is left alone and the replacement fails, but
// one moved over it in the instant between the check and the rename is
// replaced (on NFS, a move made from another machine is seen as late as the
// client's caches of names allow). Otherwise the old file is rewritten in
// place, keeping its owner, group, permissions, links and attributes.
//
// Two writers. The whole step that replaces an old file, either way, holds an
// exclusive lock (flock) on it, taken without waiting: held by another program
// (another writer, or a reader's shared lock), the file is left untouched and
// the replacement fails saying so (InUso). The writer itself never waits: a
// caller that can wait with the windows drawn (a printout, inside its
// progress window) tries again (ProvaBlocco) between pauses of its own, for at
// most its Scelte::attesa. A disk that keeps no locks (ENOLCK: NFS without its
// lock service) holds none, and the writer goes on. Once the lock is held, the
// name must still lead to the file opened at the start (a second name given
// to it meanwhile counts; a file moved over the name is left alone and the
// replacement fails). A replacement is told done only when the file holds
// exactly the new bytes, read back.
//
// A rewrite in place keeps the old bytes after any failure and after a death:
// they are first copied whole, with a note of the rewrite
// (platform/copia_dei_vecchi.h). The space of the new bytes is then reserved where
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
// A failure first compares the file with the copy: a file that still holds the
// old bytes whole (a full btrfs refuses the very first write over it) needs
// nothing put back, and one whose putting back failed is compared again before
// its copy is kept. Neither comparison counts once a sync of the file has
// failed: what the system's buffers then hold may not be what the disk holds.
// A read-back whose read fails is told as the system's error, not as bytes
// another program changed. A copy whose removal fails is named in the outcome
// (copiaRimasta), the replacement done all the same.
//
// What cannot be done is refused before anything is written, saying why
// (OstacoloAllaSostituzione): on overlayfs (containers, live systems) writing a
// file that lives in a lower layer makes a new copy of it in the upper one, so
// a file with a second hard link would split into two files; a rewrite in
// place with nowhere to keep its copy; and a rewrite in place with nowhere to
// keep its note (the user's folder of the state cannot be used,
// platform/cartella_dello_stato.h), whose death would go untold.
//
// Every call whose answer differs from disk to disk goes through
// ChiamateDelDisco (platform/chiamate_del_disco.h).
#pragma once

#include "platform/uscita_del_nome.h"
#include "platform/via_della_sostituzione.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>
#include <sys/types.h>

// The outcome of a replacement: done, or what kind of failure it was. The
// words the user reads are chosen from it in one place (Motivo).
struct EsitoSostituzione {
    enum class Guasto {
        Nessuno,            // done
        Sistema,            // a call of the system failed: `errore` says which
        NomeNonScrivibile,  // the name leads to no file that can be written over (`genere`)
        InUso,              // another program holds the file's lock (one try)
        InUsoOltreLAttesa,  // another program held the file's lock through the whole wait
        Interrotta,         // the user stopped the wait for the lock: nothing replaced
        SostituitoPrima,    // another program replaced or moved the file while it was prepared
        NomePreso,          // another program made a file of that name meanwhile
        SostituitoDurante,  // another program put another file under the name while it was written
        SostituitoDopo,     // ... right after the new one took the name
        Cambiato,           // the bytes read back are not the ones written
        DueNomiSuOverlayfs, // a file of two names on overlayfs, which a rewrite would split
        SenzaPostoPerCopia, // a rewrite in place with nowhere to keep the old bytes
        CopiaNonFatta,      // the copy of the old bytes could not be made: `errore`
        DocumentoNonIntero, // a printout's document that is not whole
        DocumentoNonIniziato,  // a printout's document that could not be begun in its file
        PaginaNonScritta,      // ... a new page of it that could not be written
        DocumentoNonFinito,    // ... one that could not be ended
        SenzaNota,          // a rewrite in place with nowhere to keep its note: `errore`, or 0 where the
                            // user's folder of the state is not the user's alone
        CollegamentoAltrui, // the name passes through another user's link where others may write (`rifiutato`)
        FileAltrui,         // another user's file in a sticky folder others may write in (`rifiutato`)
        FileDelBlocco,      // the program's own lock file of a folder (`rifiutato`)
    };
    Guasto guasto = Guasto::Nessuno;
    int errore = 0;  // the system's error number, where one tells why
    UscitaDelNome::Genere genere = UscitaDelNome::Genere::File;  // for NomeNonScrivibile
    QString copia;   // where the old bytes wait, whole, when they could not be put back
    // A copy of the old bytes that could not be removed, the file as it
    // should be (done, or as it was): where it stays.
    QString copiaRimasta;
    QString rifiutato;     // the link or file the name was refused for
    QString proprietario;  // its owner, by name

    bool Riuscita() const { return guasto == Guasto::Nessuno; }
    explicit operator bool() const { return Riuscita(); }
    // Why it failed, in the user's words (empty when it did not).
    QString Motivo() const;

    static EsitoSostituzione Fatta() { return {}; }
    static EsitoSostituzione Di(Guasto guasto, int errore = 0, const QString& copia = {})
    {
        EsitoSostituzione e;
        e.guasto = guasto;
        e.errore = errore;
        e.copia = copia;
        return e;
    }
};

class Sostituzione {
public:
    using Via = ViaDiSostituzione;
    using Fatti = FattiDelVecchio;
    static Via ComeSostituire(const Fatti& fatti) { return ::ComeSostituire(fatti); }

    // The writer's choices.
    struct Scelte {
        QString marca = QStringLiteral(".strova-");  // of the hidden names beside the file
        // At the end of those names where the file's own name ends with it,
        // whatever its case (".pdf": a viewer knows the file for what it is).
        QString estensione;
        // A new file is made writable for whoever may write in its folder.
        bool perChiScriveNellaCartella = false;
        // The hidden name an old file takes for an instant while it is
        // exchanged is noted in the user's folder of the state, for the next
        // start to find should the writer die meanwhile: a printout's file may
        // be in any folder. (The four files' hidden names are in the voyage's
        // folder, where the next start looks for them by their pattern: each
        // keystroke's save needs no note.)
        bool annotaLoScambio = false;
        // How long another program holding the old file may be waited for,
        // by a caller that waits with the windows drawn (ProvaBlocco between
        // pauses of its own); 0, not at all. Conferma itself tries once.
        std::chrono::milliseconds attesa{0};
    };

    // What a try of the old file's lock found.
    enum class Blocco {
        Preso,         // held now (or no old file, nothing to hold)
        Tenuto,        // another program holds it: nothing done, try again later
        SenzaBlocchi,  // the disk keeps no locks (ENOLCK, EOPNOTSUPP): none is held, the writer goes on
    };

    // Prepares the replacement of the file `nome` leads to (a relative name
    // is the current folder's): the temporary file made, an old file opened.
    // Null, with the reason in `rifiuto`, where it cannot be.
    static std::unique_ptr<Sostituzione> Prepara(const QString& nome, const Scelte& scelte,
                                                 EsitoSostituzione* rifiuto = nullptr);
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

    // One try of the old file's lock, never waiting; once held (or found not
    // kept on this disk), later tries answer so at once.
    Blocco ProvaBlocco();
    // The wait the choices allow for another program holding the old file.
    std::chrono::milliseconds Attesa() const { return scelte_.attesa; }

    // The temporary file's bytes take the chosen file's place, the old file's
    // lock tried once if not held yet (InUso where another program holds it).
    // The temporary file is gone either way.
    EsitoSostituzione Conferma();
    // Nothing is replaced: the temporary file is removed, nothing else.
    void Scarta();

private:
    Sostituzione() = default;
    Via Decidi();
    EsitoSostituzione ConfermaNuovo();
    EsitoSostituzione ConfermaAccanto();
    EsitoSostituzione ConfermaAlPosto();
    bool TemporaneoIntatto() const;

    Scelte scelte_;
    QString temporaneo_;
    QString destinazione_;
    QString inizio_, fine_;  // the hidden names beside it: inizio_ + XXXXXX + fine_
    bool conNome_ = false;
    bool accanto_ = false;  // the temporary file is in the chosen file's folder
    int fd_ = -1;           // open on the temporary file made, which only it names
    int vecchio_ = -1;      // open on the old file found at the start
    Blocco blocco_ = Blocco::Tenuto;  // its lock as last tried (Tenuto: not held yet)
};

// The whole of it, for bytes at hand: the file `nome` leads to holds `dati`,
// or is as it was. A regular file that holds exactly those bytes already
// (read and compared, never opened for writing, the name's links followed as
// EsaminaUscita follows them) is left as it is, and that is a success: no
// temporary file, no copy, no note, no lock. A file that is saved again with
// what it holds (every start saves DeltaT.txt) is not rewritten: in a shared
// folder another user's file stays untouched, and a file that cannot be
// written but needs no writing fails nothing.
EsitoSostituzione SostituisciFile(const QString& nome, const QByteArray& dati, const Sostituzione::Scelte& scelte);

// What stands in the way of writing over the old file `destinazione` (a
// regular file, links followed), as far as can be told before writing: a
// failure, or none.
EsitoSostituzione OstacoloAllaSostituzione(const QString& destinazione);

// Whoever may write in a folder may use what the program makes there: the
// file just made and open on `fd` is given reading and writing for the
// folder's group when the folder grants its group writing (and the folder's
// group, where the user belongs to it and the folder did not give it), and
// for everyone when the folder grants everyone writing, whatever the umask
// took away. Nothing else of the file changes.
void ApriAChiScriveNellaCartella(int fdCartella, int fd);
