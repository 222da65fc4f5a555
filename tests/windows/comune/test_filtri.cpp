// The four key-filter families of the numeric boxes, typed with real key events.
#include <gtest/gtest.h>

#include "qt_gtest.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "platform/messaggi.h"
#include "tests/platform/con_messaggi.h"
#include "services/famiglia_filtro.h"
#include "windows/comune/filtri.h"

namespace {

using F = FamigliaFiltro;

// Every key code is run through all four families; a nonzero return means the key passes. Codes 8,
// 9, 13, 27 and 22 pass in every family. The comma passes none, but SegnalaVirgola flags it only
// in the two decimal families.
TEST(FiltraCarattere, CodiciPerFamiglia)
{
    struct Caso {
        // The key code, then whether each family lets it pass, in the order the loop checks them.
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
    // A key that passes comes back as itself, so '7' returns '7' and not just some nonzero value.
    EXPECT_EQ(FiltraCarattere(F::FiltroDecimali, '7'), '7');
    EXPECT_TRUE(SegnalaVirgola(F::FiltroDecimali, ','));
    EXPECT_TRUE(SegnalaVirgola(F::FiltroDecimaliSegno, ','));
    // The whole-number families drop a comma without a word, which is why the typed cases expect
    // no message for them.
    EXPECT_FALSE(SegnalaVirgola(F::FiltroInteri, ','));
    EXPECT_FALSE(SegnalaVirgola(F::FiltroInteriSegno, ','));
}

// The texts a box of each family can hold as typed, which its file gives back.
TEST(TestoDellaFamiglia, CioCheIlFiltroLasciaDigitare)
{
    // The families judge which characters appear, not where they are or how many: "12.5.3" and
    // "5-3" pass, and "-.5" passes only the signed decimal family, the one that allows both the
    // minus and the point.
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
    // A three-character view with a zero in the middle is refused, so the whole view length is
    // judged rather than stopping at the first zero; "41" alone would pass.
    EXPECT_FALSE(TestoDellaFamiglia(F::FiltroInteri, std::string_view("4\0" "1", 3)));
}

// The messaggi member gathers the message boxes shown: voci lists them and Svuota empties the list
// between cases.
class FiltriDigitati : public ConMessaggi {};

TEST_F(FiltriDigitati, CasiDelleCaselle)
{
    struct Caso {
        const char* nome;
        F famiglia;
        const char* digitato;
        const char* atteso;
        // The number of decimal-separator messages expected, one for each comma typed into a
        // decimal family and none for the whole-number families.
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
        // A fresh box for each case, so the text and the filter both start empty.
        QLineEdit casella;
        InstallaFiltro(&casella, c.famiglia);
        // keyClicks sends real key events, so each character goes through the installed filter as
        // typing would.
        QTest::keyClicks(&casella, QString::fromLatin1(c.digitato));
        EXPECT_EQ(casella.text(), QString::fromLatin1(c.atteso)) << c.nome;
        // This is an ASSERT so that a wrong count stops the case before the per-message checks
        // below run.
        ASSERT_EQ(static_cast<int>(messaggi.voci.size()), c.messaggi) << c.nome;
        for (const auto& v : messaggi.voci) {
            EXPECT_EQ(v.testo, "Usare il punto al posto della virgola decimale!") << c.nome;
            EXPECT_EQ(v.titolo, "Separazione decimale") << c.nome;
            EXPECT_EQ(v.icona, IconaMessaggio::Esclamazione) << c.nome;
        }
    }
}

// Backspace (code 8) passes the filter, while Delete and Left give no character and are left to
// the box. Trace: "123", then Backspace gives "12", Left puts the cursor between 1 and 2, and
// Delete removes the "2", leaving "1".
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
    // None of these keys is a comma, so no family shows a message.
    EXPECT_TRUE(messaggi.voci.empty());
}

// What goes into a box in one piece (a paste, a drop, an input method's text),
// judged as a whole by the key filter of its family: the blanks and line breaks
// at its ends dropped, then taken whole or refused whole, the first character
// refused naming what its key would get.
TEST(VagliaTestoInserito, TuttoONiente)
{
    struct Caso {
        const char16_t* testo;
        // Empty braces in rifiutato make every entry zero; rifiutato is read only for a refused
        // family.
        const char16_t* preso[4];  // per family (Interi, InteriSegno, Decimali, DecimaliSegno); null: refused
        char16_t rifiutato[4];    // the first character refused
    } casi[] = {
        {u"12,5", {nullptr, nullptr, nullptr, nullptr}, {u',', u',', u',', u','}},
        {u"1e5", {nullptr, nullptr, nullptr, nullptr}, {u'e', u'e', u'e', u'e'}},
        {u"-5", {nullptr, u"-5", nullptr, u"-5"}, {u'-', 0, u'-', 0}},
        {u"\u0664\u0665", {nullptr, nullptr, nullptr, nullptr}, {0x664, 0x664, 0x664, 0x664}},  // Arabic-Indic 45
        {u"\uFF14\uFF15", {nullptr, nullptr, nullptr, nullptr}, {0xFF14, 0xFF14, 0xFF14, 0xFF14}},  // full-width 45
        {u"4\n5", {nullptr, nullptr, nullptr, nullptr}, {u'\n', u'\n', u'\n', u'\n'}},
        {u"4 5", {nullptr, nullptr, nullptr, nullptr}, {u' ', u' ', u' ', u' '}},
        {u"18.5", {nullptr, nullptr, u"18.5", u"18.5"}, {u'.', u'.', 0, 0}},
        {u"a,5", {nullptr, nullptr, nullptr, nullptr}, {u'a', u'a', u'a', u'a'}},
        {u"42", {u"42", u"42", u"42", u"42"}, {}},
        {u" \t42\r\n", {u"42", u"42", u"42", u"42"}, {}},
        {u"\u00A0-7.25\u2028", {nullptr, nullptr, nullptr, u"-7.25"}, {u'-', u'.', u'-', 0}},
        {u"12.5.3", {nullptr, nullptr, u"12.5.3", u"12.5.3"}, {u'.', u'.', 0, 0}},
        {u"5-3", {nullptr, u"5-3", nullptr, u"5-3"}, {u'-', 0, u'-', 0}},
        {u" \n ", {u"", u"", u"", u""}, {}},
        {u"", {u"", u"", u"", u""}, {}},
    };
    // This order matches the columns of preso and rifiutato.
    const F famiglie[] = {F::FiltroInteri, F::FiltroInteriSegno, F::FiltroDecimali, F::FiltroDecimaliSegno};
    for (const Caso& c : casi) {
        const std::u16string_view testo(c.testo);
        for (int f = 0; f < 4; ++f) {
            // The trace names the text and the family index, since a failure inside the inner loop
            // would otherwise not say which case it came from.
            SCOPED_TRACE(QString::fromStdU16String(std::u16string(testo)).toStdString() + " family " +
                         std::to_string(f));
            const TestoInserito v = VagliaTestoInserito(famiglie[f], testo);
            EXPECT_EQ(v.Accettato, c.preso[f] != nullptr);
            if (c.preso[f]) {
                EXPECT_EQ(testo.substr(v.Inizio, v.Lunghezza), std::u16string_view(c.preso[f]));
            } else {
                // The two values are compared as ints so that a character such as 0x664 is
                // reported as a number.
                EXPECT_EQ(int(v.Rifiutato), int(c.rifiutato[f]));
            }
        }
    }
}

// A bare box with its filter: what an edit puts in is judged, not the whole
// text; a text the program writes is the program's. QLineEdit::insert is what
// every paste does (the clipboard, the X11 selection, a drop).
class FiltriIncollati : public ConMessaggi {};

TEST_F(FiltriIncollati, SoloLaParteInseritaEGiudicata)
{
    struct Caso {
        const char* nome;
        F famiglia;
        const char* scritto;  // by the program
        // The selection the insert replaces. For "12.5" with da 1 and quanti 3, inserting "3"
        // gives "1" + "3" = "13".
        int da, quanti;       // the selection the paste goes over (quanti 0: the cursor at `da`)
        const char* incollato;
        const char* atteso;
        int messaggi;
    } casi[] = {
        {"a comma, over the whole text", F::FiltroDecimali, "41", 0, 2, "45,5", "41", 1},
        {"a comma into a whole-number box, silent", F::FiltroInteri, "41", 0, 2, "45,5", "41", 0},
        {"a comma after a letter: the letter speaks first", F::FiltroDecimali, "41", 0, 2, "a,5", "41", 0},
        {"digits at the end", F::FiltroInteri, "12", 2, 0, "3", "123", 0},
        {"digits in the middle", F::FiltroDecimali, "12", 1, 0, ".5", "1.52", 0},
        {"over part of the text", F::FiltroDecimali, "12.5", 1, 3, "3", "13", 0},
        {"blanks and a line break at the ends dropped", F::FiltroInteri, "7", 0, 1, " 42\r\n", "42", 0},
        {"blanks at the ends, over part of the text", F::FiltroDecimali, "1.25", 2, 1, "\t9 ", "1.95", 0},
        {"only blanks: the selection goes", F::FiltroDecimali, "1.25", 1, 3, "  ", "1", 0},
        {"a line break inside", F::FiltroDecimali, "7", 0, 1, "4\n5", "7", 0},
        {"a line break inside, over a text that begins alike", F::FiltroDecimali, "41", 0, 2, "4\n5", "41", 0},
        {"a blank inside, over a text that ends alike", F::FiltroInteri, "15", 0, 2, "1 5", "15", 0},
        {"a minus into an unsigned box", F::FiltroDecimali, "7", 0, 1, "-40", "7", 0},
        // The program's blank before a Delta T is no part of what the user pastes.
        {"into a text the program wrote with a blank", F::FiltroDecimaliSegno, " 69.4", 5, 0, "1", " 69.41", 0},
        {"a blank pasted next to the program's", F::FiltroDecimaliSegno, " 69.4", 0, 0, " -", "- 69.4", 0},
        {"a comma into a text the program wrote with one", F::FiltroDecimali, "45,5", 4, 0, ",", "45,5", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.Svuota();
        QLineEdit casella;
        InstallaFiltro(&casella, c.famiglia);
        // setText goes around the filter: a comma, a blank or a letter written by the program
        // stays in the box.
        casella.setText(QString::fromUtf8(c.scritto));
        EXPECT_EQ(casella.text(), QString::fromUtf8(c.scritto)) << "the program's text is the box's";
        if (c.quanti > 0)
            casella.setSelection(c.da, c.quanti);
        else
            casella.setCursorPosition(c.da);
        // insert takes the place of a paste. A refused text is refused whole, so the box keeps its
        // earlier text.
        casella.insert(QString::fromUtf8(c.incollato));
        EXPECT_EQ(casella.text(), QString::fromUtf8(c.atteso));
        // The comma message is never shown during the insert itself; it comes only once
        // processEvents lets the event loop run.
        EXPECT_TRUE(messaggi.voci.empty()) << "no message inside the change";
        QCoreApplication::processEvents();
        // A message appears only when the first character refused is a comma and the family is
        // decimal. With "a,5" the 'a' is refused first, so there is no message.
        ASSERT_EQ(int(messaggi.voci.size()), c.messaggi);
        for (const auto& v : messaggi.voci) {
            EXPECT_EQ(v.testo, "Usare il punto al posto della virgola decimale!");
            EXPECT_EQ(v.titolo, "Separazione decimale");
            EXPECT_EQ(v.icona, IconaMessaggio::Esclamazione);
        }
    }
}

// A refused paste leaves the box as it was: no change signalled, the cursor and
// the selection where they were, the box's own undo history whole.
TEST_F(FiltriIncollati, UnaIncollaturaRifiutataNonCambiaNulla)
{
    QLineEdit casella;
    InstallaFiltro(&casella, F::FiltroDecimali);
    // Typing the text gives the box an undo history that the refused paste must leave whole.
    QTest::keyClicks(&casella, "41.5");
    casella.setSelection(1, 2);
    int cambi = 0;
    // The counter is connected after the typing, so only a change made by the paste would count.
    QObject::connect(&casella, &QLineEdit::textChanged, [&] { ++cambi; });
    casella.insert("abc");
    EXPECT_EQ(casella.text(), "41.5");
    EXPECT_EQ(cambi, 0);
    EXPECT_EQ(casella.selectionStart(), 1);
    // The selection (1, 2) over "41.5" covers "1.", and it is unchanged.
    EXPECT_EQ(casella.selectedText(), "1.");
    // If the refused paste had added an entry to the history, this undo would reach that entry and
    // "41.5" would stay.
    casella.undo();
    EXPECT_EQ(casella.text(), "") << "the typing is undone, as before the refused paste";
}

// Whatever the program writes stays as written, and the next paste is judged
// as before: a box that the program gave a comma, then an undo and a redo of the
// user's own keys, still refuses a pasted letter.
TEST_F(FiltriIncollati, IlTestoDelProgrammaRestaEIlFiltroPure)
{
    QLineEdit casella;
    InstallaFiltro(&casella, F::FiltroDecimali);
    // The program's texts, with a comma, a leading blank, letters, a line break, or nothing at
    // all, are all kept exactly as written.
    for (const char* scritto : {"45,5", " 69.4", "abc", "4\n5", ""}) {
        SCOPED_TRACE(scritto);
        casella.setText(QString::fromUtf8(scritto));
        EXPECT_EQ(casella.text(), QString::fromUtf8(scritto));
    }
    // Trace: "45,5", then the cursor goes to the end and "1" is typed, giving "45,51". The cursor
    // moves to 0 and Delete gives "5,51". An undo gives back "45,51" and a redo gives "5,51"
    // again.
    casella.setText("45,5");
    casella.end(false);
    QTest::keyClicks(&casella, "1");
    casella.setCursorPosition(0);
    QTest::keyClick(&casella, Qt::Key_Delete);  // "5,51"
    ASSERT_EQ(casella.text(), "5,51");
    casella.undo();
    EXPECT_EQ(casella.text(), "45,51") << "an undo gives back what the program wrote";
    casella.redo();
    EXPECT_EQ(casella.text(), "5,51");
    // After the undo the text is "45,51". The pasted "x" is refused, while "2" is accepted and
    // gives "45,512".
    casella.undo();
    casella.end(false);
    casella.insert("x");
    EXPECT_EQ(casella.text(), "45,51");
    casella.insert("2");
    EXPECT_EQ(casella.text(), "45,512");
    // No comma was typed or pasted by the user, so no message was shown.
    EXPECT_TRUE(messaggi.voci.empty());
}

// A second InstallaFiltro replaces the first: FamigliaInstallata returns true and reports
// FiltroDecimali through its out-parameter.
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
    // A single message shows that the decimal filter handled the comma, since a whole-number
    // filter drops it silently; "15" shows the comma was dropped.
    EXPECT_EQ(messaggi.voci.size(), 1u);
}

}  // namespace
