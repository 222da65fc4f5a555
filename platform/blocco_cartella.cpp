#include "platform/blocco_cartella.h"

#include "platform/sostituzione.h"

#include <QDir>

#include <cerrno>
#include <string>
#include <string_view>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether the name in the folder still leads to the file open as `fd`: not
// removed, nor replaced by another file, since it was opened.
bool StessoFile(int fdCartella, int fd)
{
    struct stat delNome {}, aperto {};
    if (::fstatat(fdCartella, kNomeBloccoCartella, &delNome, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(fd, &aperto) != 0)
        return false;
    return delNome.st_dev == aperto.st_dev && delNome.st_ino == aperto.st_ino;
}

// Whether the file open as `fd` is a lock file the program made: its one line
// is the program's mark, and nothing else.
bool FileDelProgramma(int fd)
{
    const std::string_view segno(kSegnoBloccoCartella);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != off_t(segno.size()))
        return false;
    char letto[64] = {};
    static_assert(sizeof letto > std::char_traits<char>::length(kSegnoBloccoCartella));
    return ::pread(fd, letto, segno.size(), 0) == ssize_t(segno.size()) && segno == std::string_view(letto, segno.size());
}

// The lock file open, and whether this start made it.
struct FileAperto {
    int fd = -1;
    bool creato = false;
};

// The lock file opened, created with the program's mark if missing. An existing
// one is opened for reading and writing where its permissions allow, and read-only
// otherwise (a user's read-only file, a read-only file system): on a local disk a
// lock needs no writing, but a folder shared over NFS locks through the server,
// which grants an exclusive lock only on a file open for writing. Nothing is ever
// written into an existing file. Not through a link, and without waiting on a
// pipe of that name. fd -1 when there is none, nor can be.
FileAperto ApriBlocco(int fdCartella)
{
    constexpr int kModo = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        int fd = ::openat(fdCartella, kNomeBloccoCartella, O_RDWR | kModo);
        if (fd < 0 && errno != ENOENT && errno != EINTR)
            fd = ::openat(fdCartella, kNomeBloccoCartella, O_RDONLY | kModo);
        if (fd < 0 && errno == ENOENT) {
            fd = ::openat(fdCartella, kNomeBloccoCartella, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
            if (fd >= 0) {
                // Whoever may write in the folder may run the program there,
                // and must be able to take the lock: over NFS that means
                // opening the file for reading and writing. The file this
                // start made (and no other) is opened to them, by the rule of
                // every file the program makes in a voyage's folder.
                ApriAChiScriveNellaCartella(fdCartella, fd);
                // A file that takes no mark, or only part of it (a full disk),
                // still serves as the lock, and is this run's to remove.
                const std::string_view segno(kSegnoBloccoCartella);
                (void)!::write(fd, segno.data(), segno.size());
                return {fd, true};
            }
        }
        if (fd < 0 && (errno == EEXIST || errno == EINTR))
            continue;  // made (or removed) by another start meanwhile: opened again
        return {fd, false};
    }
    return {};
}

}  // namespace

BloccoCartella& BloccoCartella::Attuale() { return InUso<BloccoCartellaDisco>(); }

BloccoCartellaDisco::~BloccoCartellaDisco() { Rilascia(); }

EsitoPresaCartella BloccoCartellaDisco::Prendi()
{
    if (fdBlocco_ >= 0)
        return EsitoPresaCartella::Presa;
    // The current folder as it is now (a start refused before may have been in another).
    Rilascia();
    cartella_ = QDir::currentPath();
    fdCartella_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCartella_ < 0)
        return EsitoPresaCartella::Impossibile;
    // A run that ends removes the file while it still holds the lock: a start
    // that opened the file just before may then lock a file no longer in the
    // folder, and starts over with the name's new file. The tries are bounded
    // only against a folder that changes under it without end.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const auto [fd, creato] = ApriBlocco(fdCartella_);
        if (fd < 0)
            break;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);  // a folder or a pipe of that name is no lock file
            break;
        }
        TraAperturaEBlocco();
        int esito;
        do
            esito = ::flock(fd, LOCK_EX | LOCK_NB);
        while (esito != 0 && errno == EINTR);
        if (esito != 0) {
            const int errore = errno;
            ::close(fd);
            if (errore == EWOULDBLOCK) {
                Rilascia();
                return EsitoPresaCartella::InUso;
            }
            break;  // a file system without locks
        }
        if (StessoFile(fdCartella_, fd)) {
            fdBlocco_ = fd;
            creato_ = creato;
            return EsitoPresaCartella::Presa;
        }
        ::close(fd);
    }
    Rilascia();
    return EsitoPresaCartella::Impossibile;
}

void BloccoCartellaDisco::Rilascia()
{
    if (fdBlocco_ >= 0) {
        // Removed while the lock is still held, and only while the name still
        // leads to the file this run locked (held open, so no other file can
        // have taken its identity): a file this run made, whatever it holds,
        // or one a killed run left, as the program makes it: its mark and
        // nothing else.
        if (StessoFile(fdCartella_, fdBlocco_) && (creato_ || FileDelProgramma(fdBlocco_)))
            ::unlinkat(fdCartella_, kNomeBloccoCartella, 0);
        ::close(fdBlocco_);
        fdBlocco_ = -1;
        creato_ = false;
    }
    if (fdCartella_ >= 0) {
        ::close(fdCartella_);
        fdCartella_ = -1;
    }
}
