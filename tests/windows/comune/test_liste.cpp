// The editable list every window builds its combo boxes from: a text that names
// an entry but for its letter case is that entry however it comes in, and a
// step of the list moves from the entry shown. Driven with real key and wheel
// events on the offscreen platform.
#include <gtest/gtest.h>

#include "qt_gtest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <memory>

#include "windows/comune/controlli.h"
#include "windows/comune/lista_modificabile.h"

namespace {

// A list alone in a window that has the keyboard.
struct Banco {
    QWidget finestra;
    ElencoModificabile* lista;
    QLineEdit* altra;  // somewhere else for the focus to go
    QStringList cambi;    // every text editTextChanged gave
    QList<int> attivate;  // every entry reported activated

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

// Whatever way a text comes in, one that names an entry but for its case is
// shown, and given to every change handler, as the entry; the rest stays as it
// is. Typed, a text is the entry as soon as it names one, and what is typed
// after it goes on from the entry's letters ("sud" then a blank: "Sud ").
TEST(ListaModificabile, UnTestoCheNominaUnaVoceEQuellaVoce)
{
    enum class Come { Digitato, Incollato, Scritto };
    struct Caso {
        const QStringList* voci;
        const char* testo;
        const char* mostrato;
        const char* digitato = nullptr;  // shown when typed, if not `mostrato`
    } casi[] = {
        {&kEmisferi, "sud", "Sud"},
        {&kEmisferi, "SUD", "Sud"},
        {&kEmisferi, "sUd", "Sud"},
        {&kEmisferi, "Sud", "Sud"},
        {&kEmisferi, "nord", "Nord"},
        {&kEmisferi, "su", "su"},  // no entry yet
        {&kEmisferi, "sud ", "sud ", "Sud "},  // a blank is no letter case
        {&kEmisferi, "sudest", "sudest", "Sudest"},
        {&kEmisferi, "Sudest", "Sudest"},
        {&kEmisferi, "", ""},
        {&kCorpi, "venere", "Venere"},
        {&kCorpi, "LUNGHEZZA OMBRA GNOMONE", "Lunghezza ombra gnomone"},
        {&kCorpi, "sole", "sole"},  // "Sole" is no entry of this list
    };
    for (Come come : {Come::Digitato, Come::Incollato, Come::Scritto}) {
        for (const Caso& c : casi) {
            const char* nome = come == Come::Digitato ? "typed" : come == Come::Incollato ? "pasted" : "written";
            SCOPED_TRACE(std::string(nome) + " \"" + c.testo + "\"");
            Banco b(*c.voci);
            b.lista->setCurrentIndex(1);
            const QString prima = b.lista->currentText();
            b.cambi.clear();
            const QString testo = QString::fromUtf8(c.testo);
            const char* mostrato = come == Come::Digitato && c.digitato ? c.digitato : c.mostrato;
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
            // No handler ever saw the text in another letter case than its entry's.
            for (const QString& t : b.cambi) {
                const int i = b.lista->VoceNominata(t);
                if (i >= 0) {
                    EXPECT_EQ(t, b.lista->itemText(i));
                }
            }
            if (b.lista->currentText() != prima) {
                ASSERT_FALSE(b.cambi.isEmpty());
                EXPECT_EQ(b.cambi.last(), QString::fromUtf8(mostrato));
            }
        }
    }
}

// Where a list offers the rest of an entry as it is typed, it offers it for the
// letters as typed: what was typed is never shown in another case unless the
// whole text names an entry.
TEST(ListaModificabile, IlCompletamentoNonCambiaCioCheEDigitato)
{
    struct Caso {
        const char* digitato;
        const char* mostrato;
        const char* selezionato;  // the rest offered
    } casi[] = {
        {"Ven", "Venere", "ere"},
        {"ven", "ven", ""},
        {"venere", "Venere", ""},
        {"vx", "vx", ""},
        {"Lunghezza", "Lunghezza ombra gnomone", " ombra gnomone"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.digitato);
        Banco b(kCorpi, Completamento::InLinea);
        b.Digita(QString::fromUtf8(c.digitato));
        EXPECT_EQ(b.lista->currentText(), QString::fromUtf8(c.mostrato));
        EXPECT_EQ(b.lista->lineEdit()->selectedText(), QString::fromUtf8(c.selezionato));
    }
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
