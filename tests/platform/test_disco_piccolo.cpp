// The small file system of a test's own (tests/platform/disco_piccolo.h): the
// test runs on it, and a program the test starts and leaves running does not
// hold its report back, so that the test ends when its process does.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <linux/magic.h>
#include <string>
#include <sys/vfs.h>

#include "tests/platform/disco_piccolo.h"
#include "tests/processi_lasciati.h"

namespace {

TEST(DiscoPiccolo, UnProgrammaLasciatoNonTrattieneIlResoconto)
{
    RaccoltaDeiRimasti rimasti;
    std::string impossibile;
    const std::string esito = SuUnDiscoPiccolo(16, 16, [](const QString& cartella) {
        struct statfs disco {};
        if (::statfs(QFile::encodeName(cartella).constData(), &disco) != 0) return std::string("no file system");
        std::string r = disco.f_type == TMPFS_MAGIC ? "a tmpfs" : "another file system";
        r += "; " + std::to_string(disco.f_blocks * disco.f_bsize / 4096) + " pages";
        return r + (LasciaUnProgramma(20) != -1 ? "; a program left running" : "; no program started");
    }, impossibile);
    if (!impossibile.empty()) GTEST_SKIP() << "no small file system of the test's own can be made here: " << impossibile;
    EXPECT_EQ(esito, "a tmpfs; 16 pages; a program left running");
    EXPECT_EQ(rimasti.InVita().size(), 1u) << "the report was read only once the program left behind had ended";
}

}  // namespace
