// The rule of rename or rewrite: how new bytes take an old file's place so
// that the old file stays what it was.
//
// A rename of a new file beside it over the old one is the safe way (no
// moment when the file is torn), but the file that then bears the name is a
// new one: it keeps what the old one was only where it has one name (no
// second hard link, which would keep the old bytes and stop naming the file
// written), the same owner, group and permissions as the new file beside it
// gets, the same extended attributes (an ACL is one; a security label the
// folder gives every new file alike does not stand in the way), a rename the
// sticky bit allows (in a sticky folder only the file's owner, the folder's
// owner or the superuser may rename over a file), and the file is not a mount
// point of its own (a file bind-mounted over its name cannot be renamed
// over: the system marks it the root of a mount, which statx tells; only a
// kernel without that mark is asked by device numbers, which on overlayfs
// over layers on different disks differ for every file). Otherwise the old file is rewritten in place, keeping its owner,
// group, permissions, links and attributes (platform/sostituzione.h says how
// it is kept whole meanwhile).
#pragma once

#include <QString>
#include <map>
#include <string>
#include <sys/types.h>

// How the new bytes take the old file's place.
enum class ViaDiSostituzione {
    Accanto,  // a new file, or a file beside the old one renamed over it
    AlPosto,  // the old file rewritten in place
};

// What stat and listxattr tell of an old file, of its folder and of the new
// file that a rename would put in its place.
struct FattiDelVecchio {
    uid_t proprietario = 0;  // the old file's
    gid_t gruppo = 0;
    nlink_t collegamenti = 1;
    mode_t modo = 0;  // its permissions
    std::map<std::string, std::string> attributi;  // its extended attributes (system.posix_acl_* an ACL)
    bool montato = false;  // a mount point of its own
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

// The rule itself, over the facts.
ViaDiSostituzione ComeSostituire(const FattiDelVecchio& fatti);

// The facts of the old file open on `vecchio`, named `destinazione`, and of
// the new file open on `nuovo` beside it (-1: none there), which is given the
// old file's permissions. Where the old file cannot be looked at, none: the
// caller rewrites in place.
bool RaccogliFatti(int vecchio, const QString& destinazione, int nuovo, FattiDelVecchio& fatti);
