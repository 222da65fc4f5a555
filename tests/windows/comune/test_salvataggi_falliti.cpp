// A save that fails outside any edit is told at once, and once: until a save
// of that file works again, its later failures say nothing; a save that works
// makes the next failure a new one, told again.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "windows/comune/fuoco.h"

namespace {

class SalvataggiFalliti : public ::testing::Test {
protected:
    void SetUp() override
    {
        DimenticaSalvataggiFalliti();
        Messaggi::Installa(&messaggi);
        FileTesto::Installa(&file);
    }
    void TearDown() override
    {
        FileTesto::Installa(nullptr);
        Messaggi::Installa(nullptr);
        DimenticaSalvataggiFalliti();
    }
    MessaggiRegistrati messaggi;
    FileTestoMemoria file;
};

TEST_F(SalvataggiFalliti, DettoUnaVoltaFinoAUnSalvataggioRiuscito)
{
    ASSERT_EQ(QApplication::focusWidget(), nullptr) << "no box being edited";
    const QString detto = QStringLiteral("Impossibile salvare CoordSes.txt: Spazio esaurito sul device");
    struct Passo {
        const char* nome;
        bool fallisce;
        std::size_t detti;  // the messages told so far
    } passi[] = {
        {"a failure, told", true, 1},
        {"the same failure again, not told", true, 1},
        {"a save that works, nothing told", false, 1},
        {"a failure after it, told again", true, 2},
        {"and not again", true, 2},
    };
    for (const Passo& p : passi) {
        SCOPED_TRACE(p.nome);
        file.scritturaFallisce = p.fallisce;
        EXPECT_EQ(SalvaFile(QStringLiteral("CoordSes.txt"), {"41"}), !p.fallisce);
        ASSERT_EQ(messaggi.voci.size(), p.detti);
        EXPECT_EQ(messaggi.voci.back().testo, detto);
    }
    EXPECT_FALSE(SalvataggiFallitiInAttesa());
}

}  // namespace
