// The editable list every window builds its combo boxes from: a text that names
// an entry but for its letter case is that entry however it comes in, and a
// step of the list moves from the entry shown. Driven with real key and wheel
// events on the offscreen platform.
#include <gtest/gtest.h>

#include "qt_gtest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

#include "windows/comune/controlli.h"
#include "windows/comune/lista_modificabile.h"

namespace {

// A list alone in a window that has the keyboard.
struct Banco {
    // Before the window: what the list reports while the window goes is still
    // recorded somewhere.
    QStringList cambi;    // every text editTextChanged gave
    QList<int> attivate;  // every entry reported activated
    QWidget finestra;
    ElencoModificabile* lista;
    QLineEdit* altra;  // somewhere else for the focus to go

    explicit Banco(const QStringList& voci, Completamento completamento = Completamento::Nessuno)
        : lista(new ElencoModificabile(voci, completamento, &finestra)), altra(new QLineEdit(&finestra))
    {
        lista->setGeometry(0, 0, 200, 24);
        altra->setGeometry(0, 40, 200, 24);
        QObject::connect(lista, &QComboBox::editTextChanged, [this](const QString& t) { cambi << t; });
        QObject::connect(lista, &QComboBox::activated, [this](int i) { attivate << i; });
        finestra.show();
        QApplication::setActiveWindow(&finestra);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&finestra));
        lista->setFocus();
        QCoreApplication::processEvents();
    }
    // Types `testo` over what the list holds, as the user does.
    void Digita(const QString& testo)
    {
        lista->lineEdit()->selectAll();
        if (testo.isEmpty())
            QTest::keyClick(lista, Qt::Key_Delete);
        else
            QTest::keyClicks(lista, testo);
    }
    void Rotella(int delta)
    {
        const QPointF qui(10, 10);
        QWheelEvent e(qui, lista->mapToGlobal(qui), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(lista, &e);
    }
};

const QStringList kEmisferi{QStringLiteral("Nord"), QStringLiteral("Sud")};
const QStringList kCorpi{QStringLiteral("Sole (lembo inferiore)"), QStringLiteral("Venere"),
                         QStringLiteral("Lunghezza ombra gnomone")};

// Whatever way a text comes in, one that names an entry but for its case and
// the blanks around it (spaces, tabs, no-break spaces) is shown, and given to
// every change handler, as the entry; the rest stays as it is, blanks included.
// Typed, a text takes the entry's letters as soon as it names one, and what is
// typed after goes on from them ("sud" then "est": "Sudest"); the blanks typed
// around it stay while the user types and go when the box is left.
TEST(ListaModificabile, UnTestoCheNominaUnaVoceEQuellaVoce)
{
    enum class Come { Digitato, Incollato, Scritto };
    struct Caso {
        const QStringList* voci;
        const char* testo;
        const char* mostrato;                // pasted or written, and typed once the box is left
        const char* digitando = nullptr;     // typed, the box not left yet, if not `mostrato`
        const char* digitato = nullptr;      // typed, the box left, if not `mostrato`
        bool digitabile = true;              // a tab is no key of the text: it leaves the box
    } casi[] = {
        {&kEmisferi, "sud", "Sud"},
        {&kEmisferi, "SUD", "Sud"},
        {&kEmisferi, "sUd", "Sud"},
        {&kEmisferi, "Sud", "Sud"},
        {&kEmisferi, "nord", "Nord"},
        {&kEmisferi, "su", "su"},  // no entry yet
        {&kEmisferi, "sud ", "Sud", "Sud "},
        {&kEmisferi, " sud", "Sud", " Sud"},
        {&kEmisferi, "  SUD \u00A0", "Sud", "  Sud \u00A0"},
        {&kEmisferi, "sud\t", "Sud", nullptr, nullptr, false},
        {&kEmisferi, "\t Nord\u00A0\t", "Nord", nullptr, nullptr, false},
        {&kEmisferi, "s ud", "s ud"},  // a blank inside is part of the text
        {&kEmisferi, "sudest", "sudest", "Sudest", "Sudest"},
        {&kEmisferi, "Sudest", "Sudest"},
        {&kEmisferi, "Sud America", "Sud America"},
        {&kEmisferi, "sud america", "sud america", "Sud america", "Sud america"},
        {&kEmisferi, "", ""},
        {&kEmisferi, " ", " "},
        {&kCorpi, "venere", "Venere"},
        {&kCorpi, " venere ", "Venere", " Venere "},
        {&kCorpi, "LUNGHEZZA OMBRA GNOMONE", "Lunghezza ombra gnomone"},
        {&kCorpi, "lunghezza ", "lunghezza "},  // on the way to the gnomon: not cut
        {&kCorpi, "lunghezza ombra gnomone ", "Lunghezza ombra gnomone", "Lunghezza ombra gnomone "},
        {&kCorpi, "sole", "sole"},  // "Sole" is no entry of this list
        {&kCorpi, "Sole ", "Sole "},
        {&kCorpi, " Sole", " Sole"},
    };
    for (Come come : {Come::Digitato, Come::Incollato, Come::Scritto}) {
        for (const Caso& c : casi) {
            if (come == Come::Digitato && !c.digitabile) continue;
            const char* nome = come == Come::Digitato ? "typed" : come == Come::Incollato ? "pasted" : "written";
            SCOPED_TRACE(std::string(nome) + " \"" + c.testo + "\"");
            Banco b(*c.voci);
            b.lista->setCurrentIndex(1);
            const QString prima = b.lista->currentText();
            b.cambi.clear();
            const QString testo = QString::fromUtf8(c.testo);
            const char* mostrato = come == Come::Digitato && c.digitando ? c.digitando : c.mostrato;
            switch (come) {
            case Come::Digitato:
                b.Digita(testo);
                break;
            case Come::Incollato:
                QApplication::clipboard()->setText(testo);
                b.lista->lineEdit()->selectAll();
                QTest::keyClick(b.lista, Qt::Key_V, Qt::ControlModifier);
                break;
            case Come::Scritto:
                b.lista->setEditText(testo);
                break;
            }
            EXPECT_EQ(b.lista->currentText(), QString::fromUtf8(mostrato));
            // No handler ever saw a name in another letter case than its
            // entry's, nor, but while it was typed, with blanks around it.
            for (const QString& t : b.cambi) {
                const int i = b.lista->VoceNominata(t);
                if (i >= 0) {
                    EXPECT_EQ(come == Come::Digitato ? t.trimmed() : t, b.lista->itemText(i));
                }
            }
            if (b.lista->currentText() != prima) {
                ASSERT_FALSE(b.cambi.isEmpty());
                EXPECT_EQ(b.cambi.last(), QString::fromUtf8(mostrato));
            }
            // The box left: what it holds is final, and was told as a change.
            const char* finale = come == Come::Digitato && c.digitato ? c.digitato : c.mostrato;
            b.altra->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(b.lista->currentText(), QString::fromUtf8(finale));
            if (b.lista->currentText() != prima) {
                EXPECT_EQ(b.cambi.last(), QString::fromUtf8(finale));
            }
        }
    }
}

// The blanks typed after a name stay where they were typed, the caret after
// them, so that the text can go on ("Sud America") and go back (Backspace);
// they go as soon as the typing ends, whichever way it ends, and the list then
// reports the entry picked as a text typed in full would be.
TEST(ListaModificabile, IBianchiDigitatiRestanoFinoAllaFine)
{
    {
        Banco b(kEmisferi);
        b.Digita(QStringLiteral("sud "));
        EXPECT_EQ(b.lista->currentText(), "Sud ");
        EXPECT_EQ(b.lista->lineEdit()->cursorPosition(), 4);
        QTest::keyClicks(b.lista, QStringLiteral("America"));
        EXPECT_EQ(b.lista->currentText(), "Sud America");
        for (int i = 0; i < 7; ++i) QTest::keyClick(b.lista, Qt::Key_Backspace);
        EXPECT_EQ(b.lista->currentText(), "Sud ");
        QTest::keyClick(b.lista, Qt::Key_Backspace);
        EXPECT_EQ(b.lista->currentText(), "Sud");
        // A blank typed before the name stays too, the caret after it.
        QTest::keyClick(b.lista, Qt::Key_Home);
        QTest::keyClick(b.lista, Qt::Key_Space);
        EXPECT_EQ(b.lista->currentText(), " Sud");
        EXPECT_EQ(b.lista->lineEdit()->cursorPosition(), 1);
    }
    // Another window made active ends nothing: the focus comes back to the
    // text as typed.
    {
        Banco b(kEmisferi);
        b.Digita(QStringLiteral("sud "));
        QWidget altrove;
        altrove.setGeometry(300, 0, 100, 100);
        altrove.show();
        QApplication::setActiveWindow(&altrove);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&altrove));
        EXPECT_EQ(b.lista->currentText(), "Sud ");
        QApplication::setActiveWindow(&b.finestra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&b.finestra));
        EXPECT_TRUE(b.lista->hasFocus());
        QTest::keyClicks(b.lista, QStringLiteral("A"));
        EXPECT_EQ(b.lista->currentText(), "Sud A");
    }
    // A key sent to the editor itself, not through the list, is typing too.
    {
        Banco b(kEmisferi);
        b.lista->lineEdit()->selectAll();
        QTest::keyClicks(b.lista->lineEdit(), QStringLiteral("sud "));
        EXPECT_EQ(b.lista->currentText(), "Sud ");
    }

    QScrollBar* barra = nullptr;  // takes no focus, as a scroll bar
    const std::function<void(Banco&)> fini[] = {
        [](Banco& b) { QTest::keyClick(b.lista, Qt::Key_Tab); },
        [](Banco& b) { QTest::mouseClick(b.altra, Qt::LeftButton); },
        [](Banco& b) { QTest::keyClick(b.lista, Qt::Key_Return); },
        [&](Banco&) { QTest::mousePress(barra, Qt::LeftButton); QTest::mouseRelease(barra, Qt::LeftButton); },
        [&](Banco&) {
            const QPointF qui(5, 5);
            QWheelEvent e(qui, barra->mapToGlobal(qui), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(barra, &e);
        },
        [](Banco& b) {
            // The window manager's close, which moves no focus.
            QCloseEvent e;
            QApplication::sendEvent(&b.finestra, &e);
        },
        [](Banco& b) {
            QTest::keyClick(b.lista, Qt::Key_Down, Qt::AltModifier);
            b.lista->hidePopup();
        },
        [](Banco& b) { QTest::keyClick(b.lista, Qt::Key_PageDown); },  // no entry after the last: no step
    };
    const char* nomi[] = {"Tab", "a click on another box", "Enter", "a click on a scroll bar",
                          "the wheel over a scroll bar", "the window's close", "the drop-down list",
                          "a step past the last entry"};
    for (std::size_t k = 0; k < std::size(fini); ++k) {
        SCOPED_TRACE(nomi[k]);
        Banco b(kEmisferi);
        barra = new QScrollBar(Qt::Horizontal, &b.finestra);
        barra->setGeometry(0, 80, 200, 16);
        barra->show();
        ASSERT_EQ(barra->focusPolicy(), Qt::NoFocus);
        QString visto;  // the list's text as the scroll bar's owner reads it
        QObject::connect(barra, &QScrollBar::valueChanged, [&] { visto = b.lista->currentText(); });
        b.Digita(QStringLiteral("sud "));
        ASSERT_EQ(b.lista->currentText(), "Sud ");
        b.attivate.clear();
        fini[k](b);
        EXPECT_EQ(b.lista->currentText(), "Sud");
        EXPECT_EQ(b.cambi.last(), "Sud");
        if (!visto.isEmpty()) {
            EXPECT_EQ(visto, "Sud");
        }
        if (k <= 2) {
            EXPECT_EQ(b.attivate, QList<int>{1}) << "the box left on an entry: picked";
        }
    }
}

// A click into the list's own text, to move the caret while typing, is no end
// of the typing: the blanks typed stay and the text goes on from them, and the
// rest of an entry offered stays offered, as typed, until the typing ends.
TEST(ListaModificabile, UnClicNelSuoTestoNonFinisceLaDigitazione)
{
    const auto clicInFondo = [](Banco& b) {
        QLineEdit* testo = b.lista->lineEdit();
        QTest::mouseClick(testo, Qt::LeftButton, {}, QPoint(testo->width() - 2, testo->height() / 2));
        QCoreApplication::processEvents();
    };
    {
        Banco b(kEmisferi);
        b.Digita(QStringLiteral("sud "));
        clicInFondo(b);
        EXPECT_EQ(b.lista->currentText(), "Sud ");
        QTest::keyClicks(b.lista, QStringLiteral("America"));
        EXPECT_EQ(b.lista->currentText(), "Sud America");
    }
    {
        Banco b(kCorpi, Completamento::InLinea);
        b.Digita(QStringLiteral("ven"));
        ASSERT_EQ(b.lista->currentText(), "venere");
        b.attivate.clear();
        clicInFondo(b);
        EXPECT_EQ(b.lista->currentText(), "venere") << "the rest offered, not yet taken";
        EXPECT_TRUE(b.attivate.isEmpty());
        QTest::keyClick(b.lista, Qt::Key_Tab);
        EXPECT_EQ(b.lista->currentText(), "Venere");
        EXPECT_EQ(b.attivate, QList<int>{1});
    }
}

// Where a list offers the rest of an entry as it is typed, it offers it
// whatever the letter case typed, as Qt's inline completion does: the letters
// typed as typed, the rest selected after the caret. Typing on replaces the
// rest, the letters typed staying as typed; the typing's end (Tab, Enter, a
// click elsewhere) takes the entry, and the list reports it picked.
TEST(ListaModificabile, IlCompletamentoDaLaVoce)
{
    struct Caso {
        const char* digitato;
        const char* mostrato;
        const char* selezionato;  // the rest offered
    } casi[] = {
        {"Ven", "Venere", "ere"},
        {"ven", "venere", "ere"},
        {"VEN", "VENere", "ere"},
        {"venere", "Venere", ""},
        {"vx", "vx", ""},  // a text that names no entry stays as typed
        {"zz", "zz", ""},
        {"Lunghezza", "Lunghezza ombra gnomone", " ombra gnomone"},
        {"lunghezza ", "lunghezza ombra gnomone", "ombra gnomone"},
        {" ven", " ven", ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        Banco b(kCorpi, Completamento::InLinea);
        b.Digita(QString::fromUtf8(c.digitato));
        EXPECT_EQ(b.lista->currentText(), QString::fromUtf8(c.mostrato));
        EXPECT_EQ(b.lista->lineEdit()->selectedText(), QString::fromUtf8(c.selezionato));
        if (*c.selezionato) {
            EXPECT_EQ(b.lista->lineEdit()->cursorPosition(), int(std::strlen(c.digitato)));
        }
    }
    // "ven" and the typing's end: the entry, picked.
    const std::function<void(Banco&)> fini[] = {
        [](Banco& b) { QTest::keyClick(b.lista, Qt::Key_Tab); },
        [](Banco& b) { QTest::keyClick(b.lista, Qt::Key_Return); },
        [](Banco& b) { QTest::mouseClick(b.altra, Qt::LeftButton); },
    };
    for (const auto& fine : fini) {
        Banco b(kCorpi, Completamento::InLinea);
        b.Digita(QStringLiteral("ven"));
        b.attivate.clear();
        fine(b);
        EXPECT_EQ(b.lista->currentText(), "Venere");
        EXPECT_EQ(b.cambi.last(), "Venere");
        EXPECT_EQ(b.attivate, QList<int>{1});
    }
    // A blank typed after an entry offers nothing, and goes with the typing.
    Banco s(kEmisferi, Completamento::InLinea);
    s.Digita(QStringLiteral("s"));
    EXPECT_EQ(s.lista->currentText(), "sud");
    QTest::keyClicks(s.lista, QStringLiteral("ud "));
    EXPECT_EQ(s.lista->currentText(), "Sud ");
    EXPECT_TRUE(s.lista->lineEdit()->selectedText().isEmpty());
    QTest::keyClick(s.lista, Qt::Key_Tab);
    EXPECT_EQ(s.lista->currentText(), "Sud");
    // Without completion a text counts letter for letter.
    Banco senza(kCorpi);
    senza.Digita(QStringLiteral("Ven"));
    EXPECT_EQ(senza.lista->currentText(), "Ven");
}

// A step moves from the entry the text names, whichever entry was picked last;
// from a text that names none, down takes the first entry and up the last.
TEST(ListaModificabile, IlPassoParteDallaVoceMostrata)
{
    const QStringList numeri{"2", "3", "4", "5", "6"};
    enum Passo { Giu, Su, PaginaGiu, PaginaSu, RotellaGiu, RotellaSu };
    struct Caso {
        int scelta;           // entry picked first
        const char* digitato;  // typed over it
        Passo passo;
        const char* dopo;      // the text after the step; nullptr: no step
    } casi[] = {
        {1, "2", PaginaGiu, "3"}, {1, "2", Giu, "3"},     {1, "2", RotellaGiu, "3"},
        {1, "5", PaginaSu, "4"},  {1, "5", Su, "4"},      {1, "5", RotellaSu, "4"},
        {4, "2", Su, nullptr},    {0, "6", Giu, nullptr}, {1, "3", PaginaGiu, "4"},
        {3, "7", Giu, "2"},       {3, "7", Su, "6"},      {3, "", PaginaGiu, "2"},
        {1, "xyz", RotellaSu, "6"},
        {1, " 2 ", PaginaGiu, "3"}, // the blanks around a name are no part of it
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.scelta) + " \"" + c.digitato + "\" " + std::to_string(int(c.passo)));
        Banco b(numeri);
        b.lista->setCurrentIndex(c.scelta);
        b.Digita(QString::fromUtf8(c.digitato));
        b.attivate.clear();
        switch (c.passo) {
        case Giu: QTest::keyClick(b.lista, Qt::Key_Down); break;
        case Su: QTest::keyClick(b.lista, Qt::Key_Up); break;
        case PaginaGiu: QTest::keyClick(b.lista, Qt::Key_PageDown); break;
        case PaginaSu: QTest::keyClick(b.lista, Qt::Key_PageUp); break;
        case RotellaGiu: b.Rotella(-120); break;
        case RotellaSu: b.Rotella(120); break;
        }
        const QString atteso = c.dopo ? QString::fromUtf8(c.dopo) : QString::fromUtf8(c.digitato);
        EXPECT_EQ(b.lista->currentText(), atteso);
        if (c.dopo) {
            // A step is a pick: the list reports the entry activated, and is at it.
            const int voce = int(numeri.indexOf(atteso));
            EXPECT_EQ(b.attivate, QList<int>{voce});
            EXPECT_EQ(b.lista->currentIndex(), voce);
        } else {
            EXPECT_TRUE(b.attivate.isEmpty());
        }
    }
}

// The drop-down list opens on the entry the text names, so its own arrows
// start from there too; nothing is reported changed by the opening.
TEST(ListaModificabile, LaTendinaSiApreSullaVoceMostrata)
{
    Banco b(QStringList{"2", "3", "4", "5", "6"});
    b.lista->setCurrentIndex(3);
    b.Digita(QStringLiteral("3"));
    b.cambi.clear();
    QTest::keyClick(b.lista, Qt::Key_Down, Qt::AltModifier);
    QCoreApplication::processEvents();
    ASSERT_TRUE(b.lista->view()->isVisible());
    EXPECT_EQ(b.lista->view()->currentIndex().row(), 1);
    EXPECT_TRUE(b.cambi.isEmpty());
    EXPECT_EQ(b.lista->currentText(), "3");
    b.lista->hidePopup();
}

// The builder gives that list, named and placed, at its first entry.
TEST(ListaModificabile, DalCostruttore)
{
    QWidget finestra;
    QComboBox* c = ListaModificabile(&finestra, "cboProva", kEmisferi, 120, 240, 855, 315);
    EXPECT_NE(qobject_cast<ElencoModificabile*>(c), nullptr);
    EXPECT_EQ(c->objectName(), "cboProva");
    EXPECT_TRUE(c->isEditable());
    EXPECT_EQ(c->completer(), nullptr);
    EXPECT_EQ(c->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(c->currentText(), "Nord");
    c->setEditText(QStringLiteral("SUD"));
    EXPECT_EQ(c->currentText(), "Sud");
    EXPECT_EQ(c->count(), 2) << "typing adds no entry";
}

}  // namespace
