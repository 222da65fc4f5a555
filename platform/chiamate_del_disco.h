// The calls to the file system whose answers differ from one disk to another,
// and which the replacement of a file (platform/sostituzione.h) makes through
// this interface only: what kind of file system holds a file, reserving space,
// putting bytes on the disk, a file with no name, renames, the lock of a file,
// writing, cutting and the longest name a folder takes; giving a file another
// name and removing one, reading, and whether a file is the root of a mount.
//
// The real form makes the system's calls. A test installs a double (one that
// changes some answers and passes the rest on) to play a disk it cannot mount
// here: btrfs, overlayfs, ext2, a full disk, an I/O error, a second writer
// holding the file, a file system that makes no file without a name, an
// overlayfs whose files all seem mount points of their own.
#pragma once

#include "platform/sostituibile.h"

#include <sys/stat.h>
#include <sys/types.h>

class ChiamateDelDisco : public Sostituibile<ChiamateDelDisco> {
public:
    virtual ~ChiamateDelDisco() = default;

    // The file system of the file open on `fd`, as statfs's f_type tells it
    // (EXT4_SUPER_MAGIC, BTRFS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC...); -1 with
    // errno set where it cannot be asked.
    virtual long TipoDelDisco(int fd) = 0;
    // fallocate(2).
    virtual int Riserva(int fd, int modo, off_t da, off_t quanti) = 0;
    // fsync(2).
    virtual int SuDisco(int fd) = 0;
    // A new file with no name in the folder `cartella` (open(2) with
    // O_TMPFILE; `flag` adds to it); -1 with errno set where the folder's
    // file system makes none.
    virtual int ApriSenzaNome(const char* cartella, int flag, mode_t modo) = 0;
    // renameat2(2) from the current folder: `flag` 0, RENAME_NOREPLACE or
    // RENAME_EXCHANGE.
    virtual int Rinomina(const char* da, const char* a, unsigned flag) = 0;
    // flock(2).
    virtual int Blocca(int fd, int operazione) = 0;
    // pwrite(2).
    virtual ssize_t Scrivi(int fd, const void* dati, size_t quanti, off_t dove) = 0;
    // ftruncate(2).
    virtual int Accorcia(int fd, off_t misura) = 0;
    // The longest name, in bytes, the folder's file system reports
    // (pathconf's _PC_NAME_MAX); 255 where it reports none.
    virtual long NomeMassimo(const char* cartella) = 0;
    // linkat(2) from the current folder to the current folder: `flag` 0 or
    // AT_SYMLINK_FOLLOW (a descriptor's name, /proc/self/fd/N, followed to
    // its file). It never replaces a file.
    virtual int Collega(const char* da, const char* a, int flag) = 0;
    // unlink(2).
    virtual int Scollega(const char* nome) = 0;
    // pread(2).
    virtual ssize_t Leggi(int fd, void* dati, size_t quanti, off_t dove) = 0;
    // statx(2) of the file open on `fd` (AT_EMPTY_PATH), `maschera` what is
    // asked: its device, and in stx_attributes_mask the attributes the kernel
    // knows (STATX_ATTR_MOUNT_ROOT since Linux 5.8).
    virtual int Esamina(int fd, unsigned maschera, struct statx* st) = 0;

    static ChiamateDelDisco& Attuali();
};

// The system's own calls.
class ChiamateDelDiscoReali : public ChiamateDelDisco {
public:
    long TipoDelDisco(int fd) override;
    int Riserva(int fd, int modo, off_t da, off_t quanti) override;
    int SuDisco(int fd) override;
    int ApriSenzaNome(const char* cartella, int flag, mode_t modo) override;
    int Rinomina(const char* da, const char* a, unsigned flag) override;
    int Blocca(int fd, int operazione) override;
    ssize_t Scrivi(int fd, const void* dati, size_t quanti, off_t dove) override;
    int Accorcia(int fd, off_t misura) override;
    long NomeMassimo(const char* cartella) override;
    int Collega(const char* da, const char* a, int flag) override;
    int Scollega(const char* nome) override;
    ssize_t Leggi(int fd, void* dati, size_t quanti, off_t dove) override;
    int Esamina(int fd, unsigned maschera, struct statx* st) override;
};
