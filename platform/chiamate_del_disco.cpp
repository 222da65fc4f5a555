/*
 * The system's own disk calls: each method hands its arguments to one Linux call and returns its
 * answer, with errno as that call leaves it. Attuali returns the calls in use through InUso, with
 * ChiamateDelDiscoReali as the type named. Riserva, Blocca, Accorcia and Leggi call again where a
 * signal cut the call short (EINTR).
 */
#include "platform/chiamate_del_disco.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/vfs.h>
#include <unistd.h>

ChiamateDelDisco& ChiamateDelDisco::Attuali() { return InUso<ChiamateDelDiscoReali>(); }

long ChiamateDelDiscoReali::TipoDelDisco(int fd)
{
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return -1;
    return long(fs.f_type);
}

int ChiamateDelDiscoReali::Riserva(int fd, int modo, off_t da, off_t quanti)
{
    int esito;
    // errno is read only after a failure, so a stale EINTR never repeats a call that succeeded.
    do esito = ::fallocate(fd, modo, da, quanti);
    while (esito != 0 && errno == EINTR);
    return esito;
}

int ChiamateDelDiscoReali::SuDisco(int fd) { return ::fsync(fd); }

int ChiamateDelDiscoReali::ApriSenzaNome(const char* cartella, int flag, mode_t modo)
{
    // O_TMPFILE makes a file only with write access, so `flag` must carry O_WRONLY or O_RDWR.
    return ::open(cartella, O_TMPFILE | flag, modo);
}

int ChiamateDelDiscoReali::Rinomina(const char* da, const char* a, unsigned flag)
{
    return ::renameat2(AT_FDCWD, da, AT_FDCWD, a, flag);
}

int ChiamateDelDiscoReali::Blocca(int fd, int operazione)
{
    int esito;
    do esito = ::flock(fd, operazione);
    while (esito != 0 && errno == EINTR);
    return esito;
}

ssize_t ChiamateDelDiscoReali::Scrivi(int fd, const void* dati, size_t quanti, off_t dove)
{
    return ::pwrite(fd, dati, quanti, dove);
}

int ChiamateDelDiscoReali::Accorcia(int fd, off_t misura)
{
    int esito;
    do esito = ::ftruncate(fd, misura);
    while (esito != 0 && errno == EINTR);
    return esito;
}

long ChiamateDelDiscoReali::NomeMassimo(const char* cartella)
{
    const long massimo = ::pathconf(cartella, _PC_NAME_MAX);
    // pathconf gives -1 where the limit is unknown or the call fails.
    return massimo > 0 ? massimo : NAME_MAX;
}

int ChiamateDelDiscoReali::Collega(const char* da, const char* a, int flag)
{
    return ::linkat(AT_FDCWD, da, AT_FDCWD, a, flag);
}

int ChiamateDelDiscoReali::Scollega(const char* nome) { return ::unlink(nome); }

ssize_t ChiamateDelDiscoReali::Leggi(int fd, void* dati, size_t quanti, off_t dove)
{
    ssize_t letti;
    // A short read is returned as it is, not completed.
    do letti = ::pread(fd, dati, quanti, dove);
    while (letti < 0 && errno == EINTR);
    return letti;
}

int ChiamateDelDiscoReali::Esamina(int fd, unsigned maschera, struct statx* st)
{
    // The empty path with AT_EMPTY_PATH makes statx examine `fd` itself.
    return ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, maschera, st);
}
