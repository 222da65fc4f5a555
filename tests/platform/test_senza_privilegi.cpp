// The cases run as a user without privileges (tests/senza_privilegi.h) run in
// a process of their own, the test program started again: one that hands work
// to a pool of threads gets it done, as in any process, whatever threads the
// pools of this process had; one that never ends is killed in its time and
// named, and the test goes on; one that leaves a program running ends when its
// process does.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <string>
#include <unistd.h>

#include "tests/platform/in_cartella_temporanea.h"
#include "tests/processi_lasciati.h"
#include "tests/senza_privilegi.h"

namespace {

using SenzaPrivilegiTest = InCartellaTemporanea;

TEST_F(SenzaPrivilegiTest, IlFiglioUsaIlPoolDiQt)
{
    // A thread of the pool, idle and waiting for work, as an earlier test's
    // drawing leaves it.
    QSemaphore fatto;
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->start([&fatto] { fatto.release(); });
    ASSERT_TRUE(fatto.tryAcquire(1, 10000));
    const QDeadlineTimer limite(10000);
    while (pool->activeThreadCount() > 0 && !limite.hasExpired()) QThread::yieldCurrentThread();
    ASSERT_EQ(pool->activeThreadCount(), 0) << "the pool's thread back to waiting for work";
    SenzaPrivilegi(cartella.path(), [] {
        QSemaphore nelFiglio;
        QThreadPool::globalInstance()->start([&nelFiglio] { nelFiglio.release(); });
        EXPECT_TRUE(nelFiglio.tryAcquire(1, 10000)) << "the pool's work was never done";
    });
}

// A pool of threads other than Qt's global one (Qt's drawing keeps one such),
// left by what ran before the case with a thread idle, waiting for work: a copy
// of this process would believe that thread there, and the work handed to it
// would never be done.
TEST_F(SenzaPrivilegiTest, IlCasoNonDipendeDaiThreadLasciatiPrima)
{
    static QThreadPool lasciato;
    QSemaphore fatto;
    lasciato.start([&fatto] { fatto.release(); });
    ASSERT_TRUE(fatto.tryAcquire(1, 10000));
    const QDeadlineTimer limite(10000);
    while (lasciato.activeThreadCount() > 0 && !limite.hasExpired()) QThread::yieldCurrentThread();
    ASSERT_EQ(lasciato.activeThreadCount(), 0) << "the pool's thread back to waiting for work";
    SenzaPrivilegi(cartella.path(), [] {
        QSemaphore nelCaso;
        lasciato.start([&nelCaso] { nelCaso.release(); });
        EXPECT_TRUE(nelCaso.tryAcquire(1, 10000)) << "the pool's work was never done";
    });
}

// A program the case starts and leaves running holds no pipe of the case's:
// the case is over when its process ends, not when that program does.
TEST_F(SenzaPrivilegiTest, UnProgrammaLasciatoDalCasoNonLoTrattiene)
{
    RaccoltaDeiRimasti rimasti;
    ::testing::TestPartResultArray risultati;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercetta(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &risultati);
        SenzaPrivilegi(cartella.path(), [] { ASSERT_NE(LasciaUnProgramma(60), -1); },
                       std::chrono::seconds(15));
    }
    for (int i = 0; i < risultati.size(); ++i) ADD_FAILURE() << risultati.GetTestPartResult(i).message();
    EXPECT_EQ(rimasti.InVita().size(), 1u) << "the program the case left still runs";
}

TEST_F(SenzaPrivilegiTest, UnFiglioCheNonFinisceVieneUccisoEDetto)
{
    ::testing::TestPartResultArray risultati;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercetta(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &risultati);
        SenzaPrivilegi(cartella.path(), [] { ::pause(); }, std::chrono::milliseconds(500));
    }
    ASSERT_EQ(risultati.size(), 1);
    EXPECT_TRUE(risultati.GetTestPartResult(0).nonfatally_failed());
    EXPECT_NE(std::string(risultati.GetTestPartResult(0).message()).find("had not ended after 500 ms"),
              std::string::npos)
        << risultati.GetTestPartResult(0).message();
}

}  // namespace
