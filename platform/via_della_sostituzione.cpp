#include "platform/via_della_sostituzione.h"

#include "platform/file_propri.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace file_propri;

ViaDiSostituzione ComeSostituire(const FattiDelVecchio& f)
{
    using Via = ViaDiSostituzione;
    // No file beside it to rename over it.
    if (!f.nuovoFatto) return Via::AlPosto;
    // Another name would keep the old bytes, and stop naming the file written.
    if (f.collegamenti != 1) return Via::AlPosto;
    // A file mounted over its name (a bind mount) cannot be renamed over.
    if (f.montato) return Via::AlPosto;
    // In a sticky folder (/tmp) the system allows the rename to the file's
    // owner, the folder's owner and the superuser only.
    if (f.cartellaSticky && f.utente != 0 && f.utente != f.proprietario && f.utente != f.proprietarioCartella)
        return Via::AlPosto;
    // The file would change owner, group or permissions, gain or lose an ACL
    // or another extended attribute.
    if (f.nuovoProprietario != f.proprietario || f.nuovoGruppo != f.gruppo || f.nuovoModo != f.modo ||
        f.nuovoAttributi != f.attributi)
        return Via::AlPosto;
    return Via::Accanto;
}

bool RaccogliFatti(int vecchio_, const QString& destinazione, int nuovo_, FattiDelVecchio& fatti)
{
    struct stat vecchio {}, cartella {}, nuovo {};
    if (::fstat(vecchio_, &vecchio) != 0 || ::stat(Nativo(CartellaDi(destinazione)).constData(), &cartella) != 0)
        return false;
    fatti.proprietario = vecchio.st_uid;
    fatti.gruppo = vecchio.st_gid;
    fatti.collegamenti = vecchio.st_nlink;
    fatti.modo = vecchio.st_mode & 07777;
    fatti.attributi = AttributiEstesi(vecchio_);
    // A mount point of its own, by the system's own mark (statx, since Linux
    // 5.8); by device numbers only where the kernel has no such mark: on
    // overlayfs over layers on different disks every file's device differs
    // from its folder's, and none is a mount point.
    struct statx sx {};
    const bool esaminato = Disco().Esamina(vecchio_, STATX_INO, &sx) == 0;
    if (esaminato && (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT))
        fatti.montato = (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    else
        fatti.montato =
            (esaminato ? makedev(sx.stx_dev_major, sx.stx_dev_minor) : vecchio.st_dev) != cartella.st_dev;
    fatti.cartellaSticky = (cartella.st_mode & S_ISVTX) != 0;
    fatti.proprietarioCartella = cartella.st_uid;
    fatti.utente = ::geteuid();
    // The new file takes the old one's permissions (a set-group-ID bit the
    // user may not give is dropped, and the permissions then differ).
    if (nuovo_ >= 0 && ::fchmod(nuovo_, fatti.modo) == 0 && ::fstat(nuovo_, &nuovo) == 0) {
        fatti.nuovoFatto = true;
        fatti.nuovoProprietario = nuovo.st_uid;
        fatti.nuovoGruppo = nuovo.st_gid;
        fatti.nuovoModo = nuovo.st_mode & 07777;
        fatti.nuovoAttributi = AttributiEstesi(nuovo_);
    }
    return true;
}
