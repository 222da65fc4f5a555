// The user's folder of the program's state: $XDG_STATE_HOME/strova, else
// ~/.local/state/strova (the home HOME names, else the account's own, never
// "/"). It holds the notes of writes under way (riscritture/) and the copies
// of old bytes that could not be kept beside their file (copie/): a disk a
// reboot keeps, readable by the user alone.
//
// What the folder holds is acted on at the next start (a file told torn, a
// copy offered, a file removed), so it is used only where no other user can
// have put anything in it. From the base folder ($XDG_STATE_HOME, or
// ~/.local/state) down, each folder is opened through the one above it
// (openat), never through a symbolic link (O_NOFOLLOW), and looked at as
// opened (fstat of the descriptor): its owner must be the user, and others
// may not write in it, nor its group, unless that group is the user's own of
// no one else (the user's primary group, of the user's name, no other member
// listed: where each user has a group of their own and the umask is 002,
// every folder is writable by it) and no POSIX ACL names anyone. Without an
// ACL's group write, the ACL is held by the same check: its mode's group bits
// are the ACL's mask, the most any user or group the ACL names may have. Whatever is made there
// is then made through the descriptor of the folder checked (openat,
// mkdirat, or its /proc/self/fd/N name), so a folder swapped in meanwhile
// under the same path is never the one written. A folder that fails is not
// used at all: nothing in it is read, removed or told.
//
// Every folder the program makes for it, those above the base included
// (~/.local, ~/.local/state), is made for the user alone (0700, whatever the
// umask). Asking whether the folder can be used makes nothing.
#pragma once

#include <QString>

// The folder itself, and its two folders, as paths (empty where the user has
// no home).
QString CartellaDelloStato();
QString CartellaDelleNote();
QString CartellaDelleCopie();

// The two parts of the folder.
enum class ParteDelloStato {
    Note,   // riscritture/
    Copie,  // copie/
};

// A part of the user's folder of the state, open and checked as above, or
// the reason it cannot be used.
class CartellaDelloStatoAperta {
public:
    CartellaDelloStatoAperta() = default;
    CartellaDelloStatoAperta(CartellaDelloStatoAperta&& altra) noexcept;
    CartellaDelloStatoAperta& operator=(CartellaDelloStatoAperta&& altra) noexcept;
    CartellaDelloStatoAperta(const CartellaDelloStatoAperta&) = delete;
    CartellaDelloStatoAperta& operator=(const CartellaDelloStatoAperta&) = delete;
    ~CartellaDelloStatoAperta();

    explicit operator bool() const { return fd_ >= 0; }
    // The descriptor of the folder checked.
    int Descrittore() const { return fd_; }
    // Its path, as the user reads it.
    const QString& Percorso() const { return percorso_; }
    // The path of the folder through its descriptor (/proc/self/fd/N): a
    // name made under it is made in the very folder checked.
    QString Interno() const;
    // Why it cannot be used: the system's error number, or 0 where the
    // folder is not the user's alone.
    int Errore() const { return errore_; }

private:
    friend CartellaDelloStatoAperta ApriCartellaDelloStato(ParteDelloStato, bool);
    int fd_ = -1;
    QString percorso_;
    int errore_ = 0;
};

// The part `parte` opened, checked at every step; with `fai`, the folders
// missing made (0700).
CartellaDelloStatoAperta ApriCartellaDelloStato(ParteDelloStato parte, bool fai);
// Whether the part could be used, nothing made: every folder of it that is
// there passes the check, and the first one missing could be made. `errore`
// as CartellaDelloStatoAperta::Errore.
bool CartellaDelloStatoUsabile(ParteDelloStato parte, int* errore = nullptr);

// Whether the file open on `fd` is a file of the user's alone: a regular
// file, its owner the user, one name, and neither its group nor others may
// write it.
bool FileSoloDellUtente(int fd);
