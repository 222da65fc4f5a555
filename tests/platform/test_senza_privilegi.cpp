// The cases run as a user without privileges (tests/senza_privilegi.h) run in
// a child process of the test: one that hands work to Qt's thread pool gets it
// done, as in any process, whatever threads the pool had before the fork; one
// that never ends is killed in its time and named, and the test goes on.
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
