// The tests see none of the machine's print queues (tests/cartella_di_lavoro.cpp):
// what a test of printing finds does not depend on the printers of the machine it
// runs on. The ctest entry platform_tests.cups.della_macchina runs this test
// beside a print scheduler standing for the machine's own, with a default queue,
// found through CUPS_SERVER as a desktop's is; the other entries run it where
// the machine has whatever it has.
#include <gtest/gtest.h>

#include <QPrinterInfo>

namespace {

TEST(CodeDellaMacchina, NessunaSiVede)
{
    if (!qEnvironmentVariableIsEmpty("STROVA_CODA_DI_STAMPA"))
        GTEST_SKIP() << "run on the tests' own queue (tools/coda_di_stampa.sh), which the tests must see";
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty())
        << QPrinterInfo::availablePrinterNames().join(", ").toStdString();
    EXPECT_TRUE(QPrinterInfo::defaultPrinterName().isEmpty()) << QPrinterInfo::defaultPrinterName().toStdString();
}

}  // namespace
