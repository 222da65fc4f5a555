// The start-up tells of a rewrite in place that a death interrupted, and
// forgets its note only once the user has closed the message: a death while
// the message is open leaves it to be told at the next start.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "in_cartella_di_prova.h"
#include "../comune/qt_gtest.h"
#include "platform/avanzi_di_scrittura.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "windows/frmStrova1/splash.h"

namespace {

class AvanziAllAvvio : public InCartellaDiProva {
protected:
    void SetUp() override
    {
        InCartellaDiProva::SetUp();
        disco_ = std::make_unique<FileTestoDisco>();
        Entra(cartella_, disco_.get());
        NuovoGestore();
    }
    void TearDown() override
    {
        InCartellaDiProva::TearDown();
        FileTesto::Installa(nullptr);
    }

    QTemporaryDir cartella_;
    StatoDiProva stato;
    std::unique_ptr<FileTestoDisco> disco_;
};

// The note of a rewrite left by a death, in the user's folder of notes, and
// its copy beside the file.
TEST_F(AvanziAllAvvio, LaNotaRestaFinoAlMessaggioChiuso)
{
    const QString note = stato.path() + "/strova/riscritture";
    ASSERT_TRUE(QDir().mkpath(note));
    for (const char* d : {"/strova", "/strova/riscritture"}) ::chmod(QFile::encodeName(stato.path() + d).constData(), 0700);
    const QString file = QDir::current().absoluteFilePath("CoordSes.txt"),
                  copia = QDir::current().absoluteFilePath("CoordSes.txt.strova-copia-Abc123");
    Scrivi(file, "12\r\n");
    Scrivi(copia, "13\r\n");
    ::chmod(QFile::encodeName(copia).constData(), 0600);
    const QString nota = note + "/.strova-riscrittura-Abc123";
    Scrivi(nota, QFile::encodeName(file) + '\0' + QFile::encodeName(copia) + '\0' + '\0');
    ::chmod(QFile::encodeName(nota).constData(), 0600);

    const QString detto = TestoRiscritturaInterrotta({file, copia});
    bool notaDuranteIlMessaggio = false;
    messaggi.duranteIlMessaggio = [&] {
        if (!messaggi.voci.empty() && messaggi.voci.back().testo == detto) notaDuranteIlMessaggio = QFile::exists(nota);
    };
    Avvia();
    messaggi.duranteIlMessaggio = nullptr;
    ASSERT_EQ(std::count_if(messaggi.voci.begin(), messaggi.voci.end(), [&](const auto& v) { return v.testo == detto; }),
              1);
    EXPECT_TRUE(notaDuranteIlMessaggio) << "the note stays while the message is open";
    EXPECT_FALSE(QFile::exists(nota)) << "and goes once it is closed";
    EXPECT_TRUE(QFile::exists(copia));
}

}  // namespace
