// The four key-filter families of the numeric boxes, typed with real key events.
#include <gtest/gtest.h>

#include "qt_gtest.h"

#include <QLineEdit>
#include <QTest>

#include "platform/messaggi.h"
#include "tests/platform/con_messaggi.h"
#include "services/famiglia_filtro.h"
#include "windows/comune/filtri.h"

namespace {

using F = FamigliaFiltro;

TEST(FiltraCarattere, CodiciPerFamiglia)
{
    struct Caso {
        int codice;
        bool interi, interiSegno, decimali, decimaliSegno;
    } casi[] = {
        {'0', true, true, true, true},   {'9', true, true, true, true},
        {'.', false, false, true, true}, {'-', false, true, false, true},
        {',', false, false, false, false}, {'a', false, false, false, false},
        {'+', false, false, false, false}, {' ', false, false, false, false},
        {8, true, true, true, true},     // Backspace
        {9, true, true, true, true},     // Tab
        {13, true, true, true, true},    // Enter
        {27, true, true, true, true},    // Esc
        {22, true, true, true, true},    // Ctrl+V
    };
    for (const auto& c : casi) {
        EXPECT_EQ(FiltraCarattere(F::FiltroInteri, c.codice) != 0, c.interi) << c.codice;
        EXPECT_EQ(FiltraCarattere(F::FiltroInteriSegno, c.codice) != 0, c.interiSegno) << c.codice;
        EXPECT_EQ(FiltraCarattere(F::FiltroDecimali, c.codice) != 0, c.decimali) << c.codice;
        EXPECT_EQ(FiltraCarattere(F::FiltroDecimaliSegno, c.codice) != 0, c.decimaliSegno) << c.codice;
    }
    EXPECT_EQ(FiltraCarattere(F::FiltroDecimali, '7'), '7');
    EXPECT_TRUE(SegnalaVirgola(F::FiltroDecimali, ','));
    EXPECT_TRUE(SegnalaVirgola(F::FiltroDecimaliSegno, ','));
    EXPECT_FALSE(SegnalaVirgola(F::FiltroInteri, ','));
    EXPECT_FALSE(SegnalaVirgola(F::FiltroInteriSegno, ','));
}

// The texts a box of each family can hold as typed, which its file gives back.
TEST(TestoDellaFamiglia, CioCheIlFiltroLasciaDigitare)
{
    struct Caso {
        const char* testo;
        bool interi, interiSegno, decimali, decimaliSegno;
    } casi[] = {
        {"", true, true, true, true},
        {"41", true, true, true, true},
        {"12.5.3", false, false, true, true},
        {"59.", false, false, true, true},
        {"-7", false, true, false, true},
        {"5-3", false, true, false, true},
        {"-.5", false, false, false, true},
        {"12,5", false, false, false, false},
        {" 41", false, false, false, false},
        {"4a", false, false, false, false},
        {"4\t", false, false, false, false},
        {"\xB0", false, false, false, false},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(TestoDellaFamiglia(F::FiltroInteri, c.testo), c.interi) << c.testo;
        EXPECT_EQ(TestoDellaFamiglia(F::FiltroInteriSegno, c.testo), c.interiSegno) << c.testo;
        EXPECT_EQ(TestoDellaFamiglia(F::FiltroDecimali, c.testo), c.decimali) << c.testo;
        EXPECT_EQ(TestoDellaFamiglia(F::FiltroDecimaliSegno, c.testo), c.decimaliSegno) << c.testo;
    }
    EXPECT_FALSE(TestoDellaFamiglia(F::FiltroInteri, std::string_view("4\0" "1", 3)));
}

class FiltriDigitati : public ConMessaggi {};

TEST_F(FiltriDigitati, CasiDelleCaselle)
{
    struct Caso {
        const char* nome;
        F famiglia;
        const char* digitato;
        const char* atteso;
        int messaggi;
    } casi[] = {
        {"comma in a decimal box", F::FiltroDecimali, "12,5", "125", 1},
        {"comma in a signed decimal box", F::FiltroDecimaliSegno, "12,5", "125", 1},
        {"comma in a whole-number box (txtMin)", F::FiltroInteri, "12,5", "125", 0},
        {"comma in the year box", F::FiltroInteriSegno, "12,5", "125", 0},
        {"minus in txtLatgr (decimals)", F::FiltroDecimali, "-41", "41", 0},
        {"minus anywhere in txtTemp (signed decimals)", F::FiltroDecimaliSegno, "15-", "15-", 0},
        {"minus in the year box", F::FiltroInteriSegno, "-4713", "-4713", 0},
        {"minus in a whole-number box", F::FiltroInteri, "-5", "5", 0},
        {"point in a whole-number box", F::FiltroInteri, "2.5", "25", 0},
        {"several points pass", F::FiltroDecimali, "1.2.3", "1.2.3", 0},
        {"minus and point twice in Textdt", F::FiltroDecimaliSegno, "--1..5", "--1..5", 0},
        {"letters and blanks dropped", F::FiltroDecimaliSegno, "a1 b2e", "12", 0},
        {"two commas, two messages", F::FiltroDecimali, "1,,2", "12", 2},
    };
    for (const auto& c : casi) {
        messaggi.Svuota();
        QLineEdit casella;
        InstallaFiltro(&casella, c.famiglia);
        QTest::keyClicks(&casella, QString::fromLatin1(c.digitato));
        EXPECT_EQ(casella.text(), QString::fromLatin1(c.atteso)) << c.nome;
        ASSERT_EQ(static_cast<int>(messaggi.voci.size()), c.messaggi) << c.nome;
        for (const auto& v : messaggi.voci) {
            EXPECT_EQ(v.testo, "Usare il punto al posto della virgola decimale!") << c.nome;
            EXPECT_EQ(v.titolo, "Separazione decimale") << c.nome;
            EXPECT_EQ(v.icona, IconaMessaggio::Esclamazione) << c.nome;
        }
    }
}

TEST_F(FiltriDigitati, TastiDiControlloETastiSenzaCarattere)
{
    for (F famiglia : {F::FiltroInteri, F::FiltroInteriSegno, F::FiltroDecimali, F::FiltroDecimaliSegno}) {
        QLineEdit casella;
        InstallaFiltro(&casella, famiglia);
        QTest::keyClicks(&casella, "123");
        QTest::keyClick(&casella, Qt::Key_Backspace);
        EXPECT_EQ(casella.text(), "12");
        QTest::keyClick(&casella, Qt::Key_Left);
        QTest::keyClick(&casella, Qt::Key_Delete);
        EXPECT_EQ(casella.text(), "1") << "Delete and the arrows are the box's own";
    }
    EXPECT_TRUE(messaggi.voci.empty());
}

TEST_F(FiltriDigitati, IncollareNonEFiltrato)
{
    QLineEdit casella;
    InstallaFiltro(&casella, F::FiltroInteri);
    casella.insert("12,5abc");
    EXPECT_EQ(casella.text(), "12,5abc");
}

TEST_F(FiltriDigitati, UnSoloFiltroPerCasella)
{
    QLineEdit casella;
    InstallaFiltro(&casella, F::FiltroInteri);
    InstallaFiltro(&casella, F::FiltroDecimali);
    F famiglia{};
    ASSERT_TRUE(FamigliaInstallata(&casella, &famiglia));
    EXPECT_EQ(famiglia, F::FiltroDecimali);
    QTest::keyClicks(&casella, "1,5");
    EXPECT_EQ(casella.text(), "15");
    EXPECT_EQ(messaggi.voci.size(), 1u);
}

}  // namespace
