// What an output name leads to, looked at without opening anything.
//
// A symbolic link is followed, link after link, to the name it finally leads
// to, which is the file written (made there when it does not exist yet), and
// the link stays a link. Only a regular file is written over: a folder, a
// pipe, a device, a socket or a loop of links is refused. So is a name that
// passes through a process's open files (/proc/<pid>/fd, which /dev/stdout and
// /dev/fd lead to), whatever it leads to there: such a name means another file
// for every program that opens it. And in a sticky folder that anyone may
// write in (/tmp), a link whose owner is neither the user nor the folder's
// owner is refused, as the kernel refuses to follow it (protected symlinks):
// the program follows links itself, so the kernel's rule would never apply,
// and another user could lead the output anywhere.
#pragma once

#include <QString>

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
};
UscitaDelNome EsaminaUscita(const QString& nome);
