// A case that tests what the program does where a user may not write: run as
// a user without privileges, whoever runs the suite. Root's privileges open a
// read-only file for writing and make files in a read-only folder, so a suite
// run as root (as CI may run it) would find nothing to refuse, and a test
// that adapted its expectations to that would let the fault through.
//
// So the case runs in a child process. When the suite runs as root, the child
// first gives the folder the case works in to the user nobody (its owner and
// group become nobody's; what the folder holds is left as it is, so the case
// makes its own files), then becomes that user, with nobody's group alone and
// no way back; as a user, the child runs the case as it is. The case's failed
// expectations are reported here, each at its own place, and so is a child
// that ended otherwise than by finishing the case, or that has not finished it
// in its time (kLimiteCaso: it is then killed, and the test goes on).
//
// Only the thread that forks comes across the fork. Qt's thread pool, which an
// earlier test may have set working (drawing, scaling an image), would believe
// its threads still there, waiting for work, and a child that handed it some
// would wait for ever: the pool's threads are ended before the fork, and the
// child starts its own if it needs them.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QString>
#include <QThreadPool>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace senza_privilegi {

// How long a case may run in its child: many times what the slowest takes on a
// loaded machine (a few seconds), and less than the test's own time limit, so
// that a child that hangs is named here.
constexpr std::chrono::seconds kLimiteCaso{30};

// Field and record separators of the reports through the pipe.
constexpr char kCampo = '\x1f';
constexpr char kVoce = '\x1e';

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

// In the child: every failed expectation, sent to the parent.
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

// In the child: nothing is drawn. No case looks at what is drawn, and a Qt
// that hands its drawing to a pool of its own (not the application's, ended
// before the fork) would wait there for threads that did not come across it.
class NienteDisegni : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* evento) override { return evento->type() == QEvent::Paint; }
};

// In the child, as root: the folder given to nobody, then nobody's identity.
// Empty when done, else what failed.
inline std::string DiventaNessuno(const QByteArray& cartella, uid_t uid, gid_t gid)
{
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

}  // namespace senza_privilegi

// Runs `caso` without privileges, in `cartella` (the folder it works in, the
// current one as a rule), as above, for at most `limite`.
inline void SenzaPrivilegi(const QString& cartella, const std::function<void()>& caso,
                           std::chrono::milliseconds limite = senza_privilegi::kLimiteCaso)
{
    using namespace senza_privilegi;
    const bool root = ::geteuid() == 0;
    uid_t uid = 0;
    gid_t gid = 0;
    if (root) {
        // Looked up before the fork: the child only makes system calls.
        const passwd* nessuno = ::getpwnam("nobody");
        ASSERT_NE(nessuno, nullptr) << "the suite runs as root and the system has no user nobody";
        uid = nessuno->pw_uid;
        gid = nessuno->pw_gid;
    }
    const QByteArray percorso = QFile::encodeName(cartella);
    QThreadPool::globalInstance()->waitForDone();  // its threads ended, not left waiting
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t figlio = ::fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        ::close(tubo[0]);
        const std::string errore = root ? DiventaNessuno(percorso, uid, gid) : std::string();
        if (!errore.empty()) {
            ScriviTutto(tubo[1], std::string(__FILE__) + kCampo + std::to_string(__LINE__) + kCampo + errore + kVoce);
            ::_exit(1);
        }
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(new NienteDisegni);
        ::testing::UnitTest::GetInstance()->listeners().Append(new Riferisci(tubo[1]));
        caso();
        ::_exit(0);
    }
    ::close(tubo[1]);
    // The reports, until the child's end closes the pipe or its time is up.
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
    EXPECT_FALSE(scaduto) << "the case had not ended after " << limite.count() << " ms: its process was killed";
    for (std::size_t inizio = 0, fine; (fine = resoconto.find(kVoce, inizio)) != std::string::npos; inizio = fine + 1) {
        const std::string voce = resoconto.substr(inizio, fine - inizio);
        const std::size_t a = voce.find(kCampo), b = voce.find(kCampo, a + 1);
        ADD_FAILURE_AT(voce.substr(0, a).c_str(), std::stoi(voce.substr(a + 1, b - a - 1)))
            << voce.substr(b + 1) << (root ? "\n(run as nobody)" : "");
    }
    if (!scaduto) {
        EXPECT_TRUE(WIFEXITED(stato)) << "the case's process ended otherwise: " << stato;
    }
}
