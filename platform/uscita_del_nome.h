// What an output name leads to, looked at without opening anything.
//
// The name is walked as the kernel walks it, one part after another from the
// root (a relative name from the current folder): a part that is a symbolic
// link is read and what it points to takes its place, relative to the link's
// own folder, whether the link is the last part or a folder on the way; ".."
// goes up from the folder reached, links already followed. The last part is
// the file written (made there when it does not exist yet), and a link stays
// a link. Only a regular file is written over: a folder, a pipe, a device, a
// socket or a loop of links is refused. So is a name that passes through a
// process's open files (/proc/<pid>/fd, which /dev/stdout and /dev/fd lead
// to), whatever it leads to there: such a name means another file for every
// program that opens it.
//
// Others' links. In a folder others may write in, a link is followed only when
// it is the user's own or root's, every link on the way included: another
// user could have put it there (in place of a file of the user's, where the
// folder lets them) to lead the user's writing into any file the user may
// write. Others may write in a folder whose mode lets its group or everyone
// write, whose access control list lets another user or a group write (within
// its mask), or which belongs to another user than the user or root. The
// program follows links itself, so the kernel's protected links (in sticky
// folders anyone may write in only) never apply to its writing, and the rule is
// the program's whatever /proc/sys/fs/protected_symlinks says. A link in a
// folder only the user may write in was put there by the user, or with the
// user's leave: it is followed whoever owns it.
//
// Others' files. In a sticky folder that its group or everyone may write in
// (/tmp, a shared drop folder), a regular file that is neither the user's nor
// the folder owner's is not written over: another user made it beforehand
// under the name the user was to choose, and would read what the program wrote
// into it. The kernel refuses such a file to a program that opens it to make
// it (protected regular files), but the program opens an old file without
// asking to make it, so that rule never applies to it either.
//
// The program's own lock file of a folder (".strova-in-uso",
// platform/blocco_cartella.h) is not an output: a file of that name, or a new
// one, is refused as what it is.
//
// A name that cannot be looked at (a folder on the way that cannot be
// searched, a part that is a file, a name too long) is told with the system's
// own reason.
#pragma once

#include <QString>
#include <sys/types.h>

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
        Altrui,       // a link of another user's, on the way or last, in a folder others may write in
        Ignoto,       // it cannot be looked at: `errore` says why
        FileAltrui,   // another user's regular file in a sticky folder others may write in
        Blocco,       // the program's own lock file of a folder (".strova-in-uso")
    };
    Genere genere = Genere::Ignoto;
    // The name finally written, absolute, links resolved; for Altrui the link
    // refused, for FileAltrui and Blocco the file refused.
    QString destinazione;
    bool collegamento = false;   // the name given is a symbolic link
    int errore = 0;              // for Ignoto: the system's error number
    uid_t proprietario = 0;      // for Altrui and FileAltrui: the owner of the link or file
    QString nomeProprietario;    // ... by name (by number where the system has no name for it)
};
UscitaDelNome EsaminaUscita(const QString& nome);
