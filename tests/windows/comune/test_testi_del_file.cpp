// What a file keeps of its boxes while the user types: a text the check takes
// at once, and while the box holds a text the check refuses, the text it held
// when the edit began (never a part of the refused one on its way). A latitude's
// degrees and minutes are taken or refused together; what the program writes is
// kept as it stands.
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <vector>

#include "ambiente.h"
#include "qt_gtest.h"
#include "trascinamento.h"
#include "services/ingresso.h"
#include "windows/comune/testi_del_file.h"

namespace {

class TestiDelFileTest : public AmbienteFinestre {
protected:
    void SetUp() override
    {
        AmbienteFinestre::SetUp();
        auto* l = new QVBoxLayout(&finestra);
        for (auto*& c : caselle) {
            c = new QLineEdit(&finestra);
            l->addWidget(c);
        }
        caselle[0]->setText("41");
        caselle[1]->setText("30");
        caselle[2]->setText("7");
        // A latitude (degrees, minutes) and a box no check refuses.
        SeguiLuogoStimato(testi, caselle[0], caselle[1], caselle[3], caselle[4]);
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
        caselle[2]->setFocus(Qt::OtherFocusReason);
        Elabora();
    }
    // The user clicks into the box.
    void Entra(int i)
    {
        caselle[i]->setFocus(Qt::MouseFocusReason);
        Elabora();
    }
    QStringList Tenuti() const { return {testi.Testo(caselle[0]), testi.Testo(caselle[1]), testi.Testo(caselle[2])}; }

    QWidget finestra;
    QLineEdit* caselle[5];
    TestiDelFile testi{&finestra};
};

TEST_F(TestiDelFileTest, UnValoreRifiutatoNonArrivaAlFile)
{
    struct Passo {
        const char* cosa;
        std::function<void()> fai;
        QStringList tenuti;  // degrees, minutes, the free box
    };
    const auto tasti = [this](int i, const char* testo) {
        return [this, i, testo] { QTest::keyClicks(caselle[i], QString::fromLatin1(testo)); };
    };
    const auto tasto = [this](int i, Qt::Key k) { return [this, i, k] { QTest::keyClick(caselle[i], k); }; };
    const Passo passi[] = {
        {"into the degrees, the text selected", [this] { Entra(0); caselle[0]->selectAll(); }, {"41", "30", "7"}},
        {"9: taken", tasti(0, "9"), {"9", "30", "7"}},
        {"95: refused, the edit's beginning kept", tasti(0, "5"), {"41", "30", "7"}},
        {"back to 9: taken", tasto(0, Qt::Key_Backspace), {"9", "30", "7"}},
        {"90: 90° 30' is beyond the pole", tasti(0, "0"), {"41", "30", "7"}},
        {"the box left on it", [this] { Entra(1); }, {"41", "30", "7"}},
        {"the minutes 0: the two taken together", [this] { caselle[1]->selectAll(); QTest::keyClicks(caselle[1], "0"); },
         {"90", "0", "7"}},
        {"the minutes 060: refused, the minutes' beginning kept", tasti(1, "60"), {"41", "30", "7"}},
        {"the minutes 06: 90° 6' is beyond too", tasto(1, Qt::Key_Backspace), {"41", "30", "7"}},
        {"the minutes back to 0: 90° 0' taken", tasto(1, Qt::Key_Backspace), {"90", "0", "7"}},
        {"left, and the degrees entered again", [this] { Entra(0); }, {"90", "0", "7"}},
        {"900: refused, the new edit began from 90", tasti(0, "0"), {"90", "0", "7"}},
        {"the box left on it, another box edited", [this] { Entra(2); QTest::keyClicks(caselle[2], "5"); },
         {"90", "0", "75"}},
        {"back into the degrees: the refused edit goes on from 90", [this] { Entra(0); QTest::keyClick(caselle[0], Qt::Key_Backspace); },
         {"90", "0", "75"}},
        {"the program writes the box (a file read, a check's correction)", [this] { caselle[0]->setText("95"); },
         {"95", "0", "75"}},
        {"typed after it: the program's text is the new beginning",
         [this] { caselle[0]->end(false); QTest::keyClicks(caselle[0], "1"); }, {"95", "0", "75"}},
        {"emptied: taken", [this] { caselle[0]->selectAll(); QTest::keyClick(caselle[0], Qt::Key_Delete); },
         {"", "0", "75"}},
        {"12 typed, the focus staying", tasti(0, "12"), {"12", "0", "75"}},
        // A computation checks the boxes typed into (another window's, a
        // scroll bar's) and uses what its check took.
        {"a check of the group takes it, the focus staying", [this] { testi.Controllata(caselle[1]); },
         {"12", "0", "75"}},
        {"125: refused, the text the check took kept", tasti(0, "5"), {"12", "0", "75"}},
        {"a check that refuses it ends nothing", [this] { testi.Controllata(caselle[0]); }, {"12", "0", "75"}},
        {"1250: still the text the check took", tasti(0, "0"), {"12", "0", "75"}},
    };
    for (const Passo& p : passi) {
        p.fai();
        EXPECT_EQ(Tenuti(), p.tenuti) << p.cosa;
    }
}

// The focus going to a message box or to another window, and back, is no
// edit's end: the text typed before it, taken, is not the beginning of what
// follows (the comma message in the middle of 9999999 does not make 99999 the
// file's value).
TEST_F(TestiDelFileTest, UnaFinestraOUnMessaggioNonInterromponoLaModifica)
{
    Entra(0);
    caselle[0]->selectAll();
    QTest::keyClicks(caselle[0], "4");
    QWidget altra;
    altra.show();
    QApplication::setActiveWindow(&altra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&altra));
    QApplication::setActiveWindow(&finestra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&finestra));
    ASSERT_TRUE(caselle[0]->hasFocus());
    QTest::keyClicks(caselle[0], "5");
    EXPECT_EQ(Tenuti().value(0), "45");
    QTest::keyClicks(caselle[0], "5");
    EXPECT_EQ(Tenuti().value(0), "41") << "455 refused: the edit began from 41";
}

// A text dropped into a box the focus is not in is an edit of its own, which
// begins from what the box held.
TEST_F(TestiDelFileTest, UnRilascioSenzaFuocoIniziaDaCioCheLaCasellaTeneva)
{
    Entra(0);
    caselle[0]->selectAll();
    QTest::keyClicks(caselle[0], "45");
    Entra(2);
    ASSERT_EQ(Tenuti().value(0), "45");
    Trascina(caselle[0], "9", Qt::CopyAction);
    ASSERT_EQ(caselle[0]->text(), "459") << "dropped at the end of the text";
    EXPECT_EQ(Tenuti().value(0), "45");
}

}  // namespace
