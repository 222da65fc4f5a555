// A save killed while it writes, as the application is when it is killed
// mid-save: a child process whose files may not grow beyond `limite` bytes
// writes the lines through the disk's text files and dies of SIGXFSZ at its
// first write past the limit, leaving its temporary file behind (no core dump).
#pragma once

#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_testo.h"

// Whether the child was killed so.
inline bool SalvataggioUcciso(const QString& nome, const QStringList& righe, rlim_t limite)
{
    const pid_t figlio = fork();
    if (figlio == -1)
        return false;
    if (figlio == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit nessunCore{0, 0}, file{limite, limite};
        setrlimit(RLIMIT_CORE, &nessunCore);
        if (setrlimit(RLIMIT_FSIZE, &file) != 0)
            _exit(3);
        FileTestoDisco().ScriviRighe(nome, righe);
        _exit(0);
    }
    int stato = 0;
    return waitpid(figlio, &stato, 0) == figlio && WIFSIGNALED(stato) && WTERMSIG(stato) == SIGXFSZ;
}
