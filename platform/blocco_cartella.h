// One folder, one program: the current folder taken by this run, so that a
// second start in the same folder does not write its four files beside the
// first one's.
//
// On disk the folder is taken by an advisory lock (flock) on a hidden file of
// its own, ".strova-in-uso", which holds one line that marks it as the
// program's (kSegnoBloccoCartella). The kernel holds such a lock for the open
// file and lets it go when the process ends in any way (a normal end, a kill, a
// crash; a machine switched off keeps no lock at all), so a lock left by a
// program that no longer runs never stops a start. The file is created when
// missing and removed when the run that holds it ends; removed under the lock,
// and a start checks, once it holds the lock, that the name still leads to the
// file it locked (else it starts over with the file now there), so that no two
// runs can ever hold the folder at once. A file this run made is removed at its
// end even when its mark could not be written (a full disk). A file of that
// name left by a killed run holds the mark and is reused, then removed; a file
// without it (a user's, empty or not, or one that a run killed on a full disk
// left unmarked) serves as the lock all the same and is never removed.
//
// A folder shared over NFS takes the lock through the server, which emulates
// flock with a lock on the whole file and grants it only to a file open for
// writing: the file is opened so wherever its permissions allow, and then
// programs on different machines exclude each other too. A machine that stops
// without ending its program keeps the folder until the server lets its lock
// go: with NFS version 4 when the machine's lease runs out (about a minute and
// a half), with version 3 when the machine starts again. A share mounted with
// `nolock` or `local_lock=flock` (or `all`) locks on each machine alone: each
// machine can run one program in it. So that
// every user who may write in the folder can open it so, the file a run makes
// is readable and writable by the folder's group when the folder is writable
// by its group (the file then takes the folder's group, where the user belongs
// to it), and by everyone when the folder is writable by everyone, whatever
// the umask. In a sticky folder (a shared one such as /tmp) another user's run
// locks that file all the same, but may not remove it at its end: it stays for
// the next run of its owner, or of anyone, to reuse. A user's read-only file
// of that name, or a lock file left by an older run that did not share it,
// locks a local folder only.
//
// A folder where the lock cannot be taken for any other reason (read-only, a
// disk too full for a new file, a folder, link or pipe named ".strova-in-uso",
// a file system without locks) is not taken: the program starts as it would
// without the lock. Nothing is ever written into an existing lock file, even
// one opened for writing.
#pragma once

#include "platform/sostituibile.h"

#include <QString>

// The name of the lock file, in the current folder.
inline constexpr const char* kNomeBloccoCartella = ".strova-in-uso";
// What the program writes into a lock file it makes: only a file that holds
// exactly this is removed.
inline constexpr const char* kSegnoBloccoCartella = "Strova: cartella in uso\n";

enum class EsitoPresaCartella {
    Presa,      // this run holds the folder until it ends
    InUso,      // a program that still runs holds it: nothing was touched
    Impossibile // no lock could be taken here: nothing holds the folder
};

class BloccoCartella : public Sostituibile<BloccoCartella> {
public:
    virtual ~BloccoCartella() = default;
    // Takes the current folder for this run, once.
    virtual EsitoPresaCartella Prendi() = 0;
    // Lets the folder go (also when the run ends): its lock file removed.
    virtual void Rilascia() = 0;
    // The folder taken (or asked for), as the user knows it.
    virtual QString Cartella() const = 0;

    static BloccoCartella& Attuale();
};

// The lock on disk, in the current folder.
class BloccoCartellaDisco : public BloccoCartella {
public:
    BloccoCartellaDisco() = default;
    ~BloccoCartellaDisco() override;
    BloccoCartellaDisco(const BloccoCartellaDisco&) = delete;
    BloccoCartellaDisco& operator=(const BloccoCartellaDisco&) = delete;

    EsitoPresaCartella Prendi() override;
    void Rilascia() override;
    QString Cartella() const override { return cartella_; }

protected:
    // Between the lock file's open and its lock: the moment at which the run
    // that holds the folder may end and remove the file (a test stands there).
    virtual void TraAperturaEBlocco() {}

private:
    int fdCartella_ = -1;  // the folder, whatever it is renamed to meanwhile
    int fdBlocco_ = -1;    // the lock file, locked
    bool creato_ = false;  // made by this run (its mark written or not)
    QString cartella_;
};

// Test double: the outcome it is given, and how often it was asked.
class BloccoCartellaRegistrato : public BloccoCartella {
public:
    EsitoPresaCartella esito = EsitoPresaCartella::Presa;
    QString cartella = QStringLiteral("/viaggi/atlantico");
    int prese = 0;
    int rilasci = 0;

    EsitoPresaCartella Prendi() override
    {
        ++prese;
        return esito;
    }
    void Rilascia() override { ++rilasci; }
    QString Cartella() const override { return cartella; }
};
