// A case that tests what the program does where a user may not write: run as
// a user without privileges, whoever runs the suite. Root's privileges open a
// read-only file for writing and make files in a read-only folder, so a suite
// run as root (as CI may run it) would find nothing to refuse, and a test
// that adapted its expectations to that would let the fault through.
//
// So the case runs in a process of its own: the test program started again
// for that test alone (--gtest_filter), a clean process that owes nothing to
// the tests run before it in this one. There the test runs from its start (its
// fixture, what it prepares before the case, in folders of that process's own)
// up to the same call of SenzaPrivilegi, which runs the case and ends the
// process. A copy of this process made by fork would not do: it would hold only
// the thread that forked, with whatever state the earlier tests left in Qt's
// thread pools and other objects that believe their threads still there, and a
// case that handed them work would wait for ever, or not, by the order the
// tests ran in.
//
// When the suite runs as root, the started process first gives the folder the
// case works in to the user nobody (its owner and group become nobody's; what
// the folder holds is left as it is, so the case makes its own files), then
// becomes that user, with nobody's group alone and no way back; as a user, it
// runs the case as it is. The case's failed expectations are reported here,
// each at its own place, and so is a process that ended otherwise than by
// finishing the case, or that has not finished it in its time (kLimiteCaso: it
// is then killed, and the test goes on). The started process's temporary files
// (TMPDIR) go into a folder of its own, removed with all it holds when it ends.
//
// The pipe the reports come through is closed on exec in both processes, so a
// program the case starts and leaves running does not hold it open: the case
// is over when its process ends.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace senza_privilegi {

// How long a case may run in its process: many times what the slowest takes on
// a loaded machine (a few seconds, the start of the test program included),
// and less than the test's own time limit, so that a process that hangs is
// named here.
constexpr std::chrono::seconds kLimiteCaso{30};

// Field and record separators of the reports through the pipe; the mark of a
// case that ran to its end.
constexpr char kCampo = '\x1f';
constexpr char kVoce = '\x1e';
constexpr char kFinito = '\x1d';

// Tells the started process which call of the test it runs, and the pipe:
// "<call>:<file descriptor>".
constexpr const char* kIncarico = "STROVA_CASO_SENZA_PRIVILEGI";

inline void ScriviTutto(int fd, const std::string& s)
{
    for (std::size_t fatto = 0; fatto < s.size();) {
        const ssize_t n = ::write(fd, s.data() + fatto, s.size() - fatto);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        fatto += static_cast<std::size_t>(n);
    }
}

// In the case's process: every failed expectation, sent to the test.
class Riferisci : public ::testing::EmptyTestEventListener {
public:
    explicit Riferisci(int fd) : fd_(fd) {}
    void OnTestPartResult(const ::testing::TestPartResult& r) override
    {
        if (!r.failed())
            return;
        ScriviTutto(fd_, std::string(r.file_name() ? r.file_name() : "?") + kCampo +
                             std::to_string(r.line_number()) + kCampo + r.message() + kVoce);
    }

private:
    int fd_;
};

// As root: the folder given to nobody, then nobody's identity. Empty when
// done, else what failed.
inline std::string DiventaNessuno(const QByteArray& cartella)
{
    const passwd* nessuno = ::getpwnam("nobody");
    if (!nessuno)
        return "the suite runs as root and the system has no user nobody";
    const uid_t uid = nessuno->pw_uid;
    const gid_t gid = nessuno->pw_gid;
    if (::chown(cartella.constData(), uid, gid) != 0)
        return std::string("chown of the folder to nobody: ") + std::strerror(errno);
    if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
        return std::string("becoming nobody: ") + std::strerror(errno);
    if (::setuid(0) == 0 || ::geteuid() == 0)
        return "the child could become root again";
    if (::access(cartella.constData(), W_OK | X_OK) != 0)
        return "nobody cannot write in the folder (" + cartella.toStdString() + ")";
    return {};
}

// The calls of SenzaPrivilegi in the running test so far.
class Chiamate : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { n = 0; }
    int n = 0;
};

inline Chiamate& ChiamateDellaProva()
{
    static Chiamate* chiamate = [] {
        auto* c = new Chiamate;  // owned by GoogleTest from here
        ::testing::UnitTest::GetInstance()->listeners().Append(c);
        return c;
    }();
    return *chiamate;
}

// In a process started for a case: which call it runs, and its pipe. Read once,
// and taken out of the environment, so that no program the case starts takes
// it for its own.
struct Incarico {
    int chiamata = 0;
    int fd = -1;
};

inline const std::optional<Incarico>& IncaricoDelProcesso()
{
    static const std::optional<Incarico> incarico = []() -> std::optional<Incarico> {
        const char* testo = std::getenv(kIncarico);
        if (!testo)
            return std::nullopt;
        Incarico i;
        const bool letto = std::sscanf(testo, "%d:%d", &i.chiamata, &i.fd) == 2;
        ::unsetenv(kIncarico);
        if (!letto)
            return std::nullopt;
        return i;
    }();
    return incarico;
}

// In the process started for it: the case, run without privileges; the
// process ends with it.
[[noreturn]] inline void EseguiIlCaso(const QString& cartella, const std::function<void()>& caso, int fd)
{
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    const std::string errore = ::geteuid() == 0 ? DiventaNessuno(QFile::encodeName(cartella)) : std::string();
    if (!errore.empty()) {
        ScriviTutto(fd, std::string(__FILE__) + kCampo + std::to_string(__LINE__) + kCampo + errore + kVoce);
        ::_exit(1);
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new Riferisci(fd));
    caso();
    ScriviTutto(fd, std::string(1, kFinito));
    ::_exit(0);
}

// The test program started again for the running test alone, its call `chiamata`
// to be run, reporting into `fd`, with `temporanea` as its temporary folder and
// its standard input and output on /dev/null. Its pid, -1 with `errore` set
// where it could not be started.
inline pid_t AvviaIlProcessoDelCaso(int chiamata, int fd, const QString& temporanea, std::string& errore)
{
    const ::testing::TestInfo* prova = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!prova) {
        errore = "SenzaPrivilegi runs outside a test";
        return -1;
    }
    char programma[4096];
    const ssize_t lunghezza = ::readlink("/proc/self/exe", programma, sizeof programma - 1);
    if (lunghezza <= 0) {
        errore = std::string("the test program's path: ") + std::strerror(errno);
        return -1;
    }
    programma[lunghezza] = '\0';
    // The pipe's end at a number of its own, open across the start.
    const int fdNelFiglio = fd == 3 ? 4 : 3;
    std::vector<std::string> argomenti = {
        programma,
        std::string("--gtest_filter=") + prova->test_suite_name() + "." + prova->name(),
        "--gtest_repeat=1",
        "--gtest_shuffle=0",
        "--gtest_also_run_disabled_tests",
    };
    // The environment, but for GoogleTest's own settings (an output file, shards).
    std::vector<std::string> ambiente;
    for (char** voce = environ; *voce; ++voce) {
        const std::string v = *voce;
        if (v.rfind("GTEST_", 0) == 0 || v.rfind("TMPDIR=", 0) == 0 || v.rfind(std::string(kIncarico) + "=", 0) == 0)
            continue;
        ambiente.push_back(v);
    }
    ambiente.push_back("TMPDIR=" + QFile::encodeName(temporanea).toStdString());
    ambiente.push_back(std::string(kIncarico) + "=" + std::to_string(chiamata) + ":" + std::to_string(fdNelFiglio));
    const auto puntatori = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (std::string& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    std::vector<char*> argv = puntatori(argomenti);
    std::vector<char*> envp = puntatori(ambiente);

    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&azioni, fd, fdNelFiglio);
    pid_t figlio = -1;
    const int esito = ::posix_spawn(&figlio, "/proc/self/exe", &azioni, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&azioni);
    if (esito != 0) {
        errore = std::string("the test program could not be started again: ") + std::strerror(esito);
        return -1;
    }
    return figlio;
}

}  // namespace senza_privilegi

// Runs `caso` without privileges, in a process of its own, in `cartella` (the
// folder it works in, the current one as a rule, which that process makes for
// itself as this one did), as above, for at most `limite`.
inline void SenzaPrivilegi(const QString& cartella, const std::function<void()>& caso,
                           std::chrono::milliseconds limite = senza_privilegi::kLimiteCaso)
{
    using namespace senza_privilegi;
    const int chiamata = ++ChiamateDellaProva().n;
    if (const std::optional<Incarico>& incarico = IncaricoDelProcesso()) {
        if (incarico->chiamata == chiamata)
            EseguiIlCaso(cartella, caso, incarico->fd);
        return;  // another call of the test, run by a process of its own
    }

    // The started process's temporary files, where nobody may make its own
    // as in the system's temporary folder.
    QTemporaryDir temporanea(QDir::tempPath() + QStringLiteral("/strova-senza-privilegi-XXXXXX"));
    ASSERT_TRUE(temporanea.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(temporanea.path()).constData(), 01777), 0);
    int tubo[2];
    ASSERT_EQ(::pipe2(tubo, O_CLOEXEC), 0);
    std::string errore;
    const pid_t figlio = AvviaIlProcessoDelCaso(chiamata, tubo[1], temporanea.path(), errore);
    ::close(tubo[1]);
    if (figlio == -1) {
        ::close(tubo[0]);
        FAIL() << errore;
    }
    // The reports, until the process's end closes the pipe or its time is up.
    using Orologio = std::chrono::steady_clock;
    const Orologio::time_point scadenza = Orologio::now() + limite;
    std::string resoconto;
    bool scaduto = false;
    char buffer[4096];
    for (;;) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Orologio::now());
        pollfd attesa{tubo[0], POLLIN, 0};
        const int pronti = resta.count() > 0 ? ::poll(&attesa, 1, static_cast<int>(resta.count())) : 0;
        if (pronti < 0 && errno == EINTR)
            continue;
        if (pronti == 0) {
            scaduto = true;
            ::kill(figlio, SIGKILL);
            break;
        }
        const ssize_t n = ::read(tubo[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        resoconto.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(tubo[0]);
    int stato = 0;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    const bool finito = !resoconto.empty() && resoconto.back() == kFinito;
    if (finito)
        resoconto.pop_back();
    EXPECT_FALSE(scaduto) << "the case had not ended after " << limite.count() << " ms: its process was killed";
    const bool root = ::geteuid() == 0;
    for (std::size_t inizio = 0, fine; (fine = resoconto.find(kVoce, inizio)) != std::string::npos; inizio = fine + 1) {
        const std::string voce = resoconto.substr(inizio, fine - inizio);
        const std::size_t a = voce.find(kCampo), b = voce.find(kCampo, a + 1);
        ADD_FAILURE_AT(voce.substr(0, a).c_str(), std::stoi(voce.substr(a + 1, b - a - 1)))
            << voce.substr(b + 1) << (root ? "\n(run as nobody)" : "");
    }
    if (scaduto)
        return;
    if (!WIFEXITED(stato))
        ADD_FAILURE() << "the case's process ended otherwise: " << stato;
    else if (!finito && resoconto.empty())
        ADD_FAILURE() << "the case's process ended without running the case to its end (status "
                      << WEXITSTATUS(stato) << ")";
}
