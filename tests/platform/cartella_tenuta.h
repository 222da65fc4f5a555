// Another program that holds the current folder, as a running Strova does: a
// child process that takes the folder's lock on disk and keeps it until it is
// told to end (then it ends as a program ends, letting the folder go) or is
// killed by a signal (a kill, a crash), which leaves its lock file behind. Its
// disk may be full: no file it writes grows (the lock file's mark included),
// as the kernel's limit on a process's file size makes it.
#pragma once

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/blocco_cartella.h"

class CartellaTenuta {
public:
    enum class Disco { Libero, Pieno };

    explicit CartellaTenuta(Disco disco = Disco::Libero)
    {
        int aRiferire[2], perFinire[2];
        if (pipe(aRiferire) != 0 || pipe(perFinire) != 0)
            return;
        figlio_ = fork();
        if (figlio_ == 0) {
            ::close(aRiferire[0]);
            ::close(perFinire[1]);
            const rlimit nessunCore{0, 0};
            setrlimit(RLIMIT_CORE, &nessunCore);  // a crash leaves no core file in the folder
            if (disco == Disco::Pieno) {
                // A write that would grow a file fails (EFBIG) instead of
                // ending the process; a file can still be made, empty.
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit nessunByte{0, 0};
                setrlimit(RLIMIT_FSIZE, &nessunByte);
            }
            BloccoCartellaDisco blocco;
            const char esito = static_cast<char>(blocco.Prendi());
            (void)!::write(aRiferire[1], &esito, 1);
            char c;
            while (::read(perFinire[0], &c, 1) > 0) {
            }
            blocco.Rilascia();  // the end of a run
            _exit(0);
        }
        ::close(aRiferire[1]);
        ::close(perFinire[0]);
        fineDaDire_ = perFinire[1];
        char esito;
        if (figlio_ > 0 && ::read(aRiferire[0], &esito, 1) == 1)
            esito_ = static_cast<EsitoPresaCartella>(esito);
        ::close(aRiferire[0]);
    }
    ~CartellaTenuta() { Finisci(); }
    CartellaTenuta(const CartellaTenuta&) = delete;
    CartellaTenuta& operator=(const CartellaTenuta&) = delete;

    // What the child's lock gave it; nothing when it could not be started.
    std::optional<EsitoPresaCartella> Esito() const { return esito_; }

    // The child ends as a run ends; whether it did.
    bool Finisci()
    {
        if (figlio_ <= 0)
            return false;
        ::close(fineDaDire_);
        int stato = 0;
        const bool finito = waitpid(figlio_, &stato, 0) == figlio_ && WIFEXITED(stato);
        figlio_ = -1;
        return finito;
    }

    // The child killed by `segnale`; whether it died of it.
    bool Uccidi(int segnale)
    {
        if (figlio_ <= 0)
            return false;
        ::kill(figlio_, segnale);
        int stato = 0;
        const bool ucciso = waitpid(figlio_, &stato, 0) == figlio_ && WIFSIGNALED(stato) &&
                            WTERMSIG(stato) == segnale;
        ::close(fineDaDire_);
        figlio_ = -1;
        return ucciso;
    }

private:
    pid_t figlio_ = -1;
    int fineDaDire_ = -1;
    std::optional<EsitoPresaCartella> esito_;
};
