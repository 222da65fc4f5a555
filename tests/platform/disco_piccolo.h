// A file system of a test's own, small enough to be filled: what a printout
// does on a full disk, or where no file can be made beside an old one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/platform/file_di_prova_stampa.h"

// In a child process: a mount namespace of its own (in a user namespace too,
// mapping the user `utente` and group `gruppo` to root, where the tests do not
// run as root), its mounts private, so that what it mounts is seen by no other
// process and goes with it. Empty where done, else what could not be done.
inline std::string SpazioDiMontaggioProprio(uid_t utente, gid_t gruppo)
{
    const auto scrivi = [](const char* file, const std::string& t) {
        const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::write(fd, t.data(), t.size()) == ssize_t(t.size());
        if (fd >= 0) ::close(fd);
        return ok;
    };
    if (utente == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("user namespaces: ") + std::strerror(errno);
        if (!scrivi("/proc/self/setgroups", "deny") ||
            !scrivi("/proc/self/uid_map", "0 " + std::to_string(utente) + " 1") ||
            !scrivi("/proc/self/gid_map", "0 " + std::to_string(gruppo) + " 1"))
            return "the user namespace's map";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("a private mount: ") + std::strerror(errno);
    return {};
}

// Runs `prova` in a child process on a file system of its own: a tmpfs of
// `pagine` pages of 4 KiB and `inode` inodes (its root folder counts as one),
// mounted in a mount namespace of the child's own (in a user namespace too
// where the tests do not run as root). The child's report; empty with
// `impossibile` set to the reason where no such file system can be made here.
// The report's pipe is closed on exec, so that a program `prova` starts and
// leaves running does not hold it: the report is read once the child ends.
inline std::string SuUnDiscoPiccolo(int pagine, int inode, const std::function<std::string(const QString&)>& prova,
                                    std::string& impossibile)
{
    QTemporaryDir punto;
    if (!punto.isValid()) {
        impossibile = "no temporary folder";
        return {};
    }
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) {
        impossibile = "no pipe";
        return {};
    }
    const QByteArray dove = QFile::encodeName(punto.path());
    const uid_t utente = ::getuid();
    const gid_t gruppo = ::getgid();
    // The report is a line or two: it waits in the pipe until the child ends.
    const int stato = InUnFiglio([&] {
        ::close(tubo[0]);
        const auto dici = [&](const std::string& t, int stato) {
            (void)!::write(tubo[1], t.data(), t.size());
            return stato;
        };
        if (const std::string perche = SpazioDiMontaggioProprio(utente, gruppo); !perche.empty())
            return dici(perche, 77);
        const std::string opzioni = "size=" + std::to_string(pagine * 4096) + ",nr_inodes=" + std::to_string(inode);
        if (::mount("strova", dove.constData(), "tmpfs", 0, opzioni.c_str()) != 0)
            return dici(std::string("tmpfs: ") + std::strerror(errno), 77);
        return dici(prova(QFile::decodeName(dove)), 0);
    });
    ::close(tubo[1]);
    std::string testo;
    char blocco[512];
    for (ssize_t n; (n = ::read(tubo[0], blocco, sizeof blocco)) > 0;) testo.append(blocco, size_t(n));
    ::close(tubo[0]);
    if (stato == -1 || !WIFEXITED(stato)) return "the child did not end";
    if (WEXITSTATUS(stato) == 77) {
        impossibile = testo;
        return {};
    }
    return testo;
}

