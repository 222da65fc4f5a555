// A program a case starts and leaves running after it ends, as a crashed or
// careless case would: the tests of the helpers that run a case in a process of
// its own, which must not wait for such a program.
//
// While a RaccoltaDeiRimasti lives, this process takes in the programs that its
// children leave behind (it is their subreaper), so that a test can see whether
// one still runs; at its end, each one taken in is killed and reaped.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

// A program that runs for `secondi` seconds, holding every descriptor of the
// caller that is not closed on exec, its standard streams on /dev/null (so that
// it holds no test runner's pipe); its pid, -1 where it could not be started.
inline pid_t LasciaUnProgramma(int secondi)
{
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
    std::string durata = std::to_string(secondi);
    char nome[] = "sleep";
    char* argv[] = {nome, durata.data(), nullptr};
    pid_t pid = -1;
    const int esito = ::posix_spawnp(&pid, "sleep", &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    return esito == 0 ? pid : -1;
}

class RaccoltaDeiRimasti {
public:
    RaccoltaDeiRimasti() : prima_(Figli()) { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~RaccoltaDeiRimasti()
    {
        for (const pid_t p : Nuovi()) {
            ::kill(p, SIGKILL);
            ::waitpid(p, nullptr, 0);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
    RaccoltaDeiRimasti(const RaccoltaDeiRimasti&) = delete;
    RaccoltaDeiRimasti& operator=(const RaccoltaDeiRimasti&) = delete;

    // The programs taken in that still run (those that ended are reaped).
    std::vector<pid_t> InVita() const
    {
        std::vector<pid_t> vivi;
        for (const pid_t p : Nuovi())
            if (::waitpid(p, nullptr, WNOHANG) == 0)
                vivi.push_back(p);
        return vivi;
    }

private:
    // This process's children now, found by their parent in /proc.
    static std::vector<pid_t> Figli()
    {
        std::vector<pid_t> figli;
        const std::string io = std::to_string(::getpid());
        std::error_code errore;
        for (const auto& voce : std::filesystem::directory_iterator("/proc", errore)) {
            const std::string nome = voce.path().filename().string();
            if (nome.find_first_not_of("0123456789") != std::string::npos)
                continue;
            std::ifstream stato(voce.path() / "stat");
            std::string riga;
            if (!std::getline(stato, riga))
                continue;
            // pid (name) state ppid ...: the name may hold blanks and brackets.
            const std::size_t dopo = riga.rfind(')');
            if (dopo == std::string::npos)
                continue;
            char statoDelProcesso = 0;
            long padre = 0;
            if (std::sscanf(riga.c_str() + dopo + 1, " %c %ld", &statoDelProcesso, &padre) == 2 &&
                std::to_string(padre) == io)
                figli.push_back(static_cast<pid_t>(std::stol(nome)));
        }
        return figli;
    }
    std::vector<pid_t> Nuovi() const
    {
        std::vector<pid_t> nuovi;
        for (const pid_t p : Figli())
            if (std::find(prima_.begin(), prima_.end(), p) == prima_.end())
                nuovi.push_back(p);
        return nuovi;
    }

    std::vector<pid_t> prima_;
};
