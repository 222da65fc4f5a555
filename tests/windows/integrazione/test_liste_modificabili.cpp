// Every editable list of the four windows, found by walking the windows: each
// is the kit's editable list, so a text typed in another letter case than an
// entry's is shown as the entry before the box is left, with blanks around it
// once the box is left (pasted: at once), a text that names no entry stands as
// typed, and a step starts from the entry shown. Then what the windows do with
// such a text: the route computed from "sud " typed, the planetarium's dials
// following "ven" completed by Tab, the lunar window's hemisphere saved and
// read back at the next start however the box is left.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "../comune/ambiente.h"
#include "../comune/qt_gtest.h"
#include "utente_di_prova.h"
#include "windows/comune/lista_modificabile.h"

namespace {

class ListeModificabili : public AmbienteFinestre {
protected:
    void SetUp() override
    {
        AmbienteFinestre::SetUp();
        // Start-up as the splash does it, then every window shown.
        gestore->Ottieni(IdFinestra::Planetario);
        for (IdFinestra id : {IdFinestra::Sestante, IdFinestra::Distanze, IdFinestra::Interpolazioni,
                              IdFinestra::Planetario})
            gestore->Mostra(id);
        // Three sights: the third sight's list is in use too.
        ::Controllo<QRadioButton>(gestore->Esistente(IdFinestra::Sestante), "Option2")->click();
        Elabora();
        messaggi.Svuota();
    }
    // The window's combo boxes, by name, editable or not.
    std::vector<QComboBox*> Liste(IdFinestra id, bool modificabili)
    {
        std::vector<QComboBox*> l;
        for (QComboBox* c : gestore->Esistente(id)->findChildren<QComboBox*>())
            if (c->isEditable() == modificabili) l.push_back(c);
        std::sort(l.begin(), l.end(), [](QComboBox* a, QComboBox* b) { return a->objectName() < b->objectName(); });
        return l;
    }
    static QStringList Nomi(const std::vector<QComboBox*>& liste)
    {
        QStringList n;
        for (QComboBox* c : liste) n << c->objectName();
        return n;
    }
    static void Digita(QComboBox* c, const QString& testo)
    {
        QApplication::setActiveWindow(c->window());
        c->setFocus(Qt::TabFocusReason);
        Elabora();
        c->lineEdit()->selectAll();
        QTest::keyClicks(c, testo);
    }
};

struct Finestra {
    IdFinestra id;
    QStringList modificabili;  // sorted
    QStringList fisse;         // lists picked from only
};

const Finestra kFinestre[] = {
    {IdFinestra::Planetario, {"Astri1", "Astri2", "Combo1", "cboAltAzim"}, {"cboEO", "cboNS"}},
    {IdFinestra::Sestante, {"ComboI", "ComboII", "ComboIII"}, {"Combo1", "Combo2"}},
    {IdFinestra::Distanze, {"Combo3", "ComboI", "cboEO", "cboNS", "cboRif"}, {}},
    {IdFinestra::Interpolazioni,
     {"Combo1", "Combo10", "Combo11", "Combo12", "Combo13", "Combo14", "Combo2", "Combo3", "Combo4", "Combo5",
      "Combo6", "Combo7", "Combo8", "Combo9"},
     {}},
};

}  // namespace

// Every list that takes typed text is the kit's editable list; the others are
// picked from only, and so show only their entries.
TEST_F(ListeModificabili, OgniListaCheAccettaTestoELaStessa)
{
    for (const Finestra& f : kFinestre) {
        SCOPED_TRACE(NomeFinestra(f.id).toStdString());
        const auto liste = Liste(f.id, true);
        EXPECT_EQ(Nomi(liste), f.modificabili);
        for (QComboBox* c : liste)
            EXPECT_NE(qobject_cast<ElencoModificabile*>(c), nullptr) << c->objectName().toStdString();
        EXPECT_EQ(Nomi(Liste(f.id, false)), f.fisse);
    }
}

// In every editable list, an entry typed in lower case or in capitals is shown
// as the entry before the box is left; a text that names no entry stays as typed.
TEST_F(ListeModificabili, UnaVoceDigitataInAltreMaiuscoleELaVoce)
{
    for (const Finestra& f : kFinestre) {
        for (QComboBox* c : Liste(f.id, true)) {
            const std::string nome = NomeFinestra(f.id).toStdString() + "." + c->objectName().toStdString();
            ASSERT_TRUE(c->isEnabled()) << nome;
            for (int i : {1, c->count() - 1}) {
                const QString voce = c->itemText(i);
                for (const QString& variante : {voce.toLower(), voce.toUpper()}) {
                    Digita(c, variante);
                    EXPECT_EQ(c->currentText(), voce) << nome << " <- " << variante.toStdString();
                }
            }
            Digita(c, QStringLiteral("zz"));
            EXPECT_EQ(c->currentText(), "zz") << nome;
            c->setCurrentIndex(0);
        }
    }
}

// In every editable list a step starts from the entry shown: the second entry
// picked, the first typed over it, PageDown gives the second again.
TEST_F(ListeModificabili, IlPassoParteDallaVoceMostrata)
{
    for (const Finestra& f : kFinestre) {
        for (QComboBox* c : Liste(f.id, true)) {
            const std::string nome = NomeFinestra(f.id).toStdString() + "." + c->objectName().toStdString();
            c->setCurrentIndex(1);
            Digita(c, c->itemText(0));
            ASSERT_EQ(c->currentText(), c->itemText(0)) << nome;
            QTest::keyClick(c, Qt::Key_PageDown);
            EXPECT_EQ(c->currentText(), c->itemText(1)) << nome;
            QTest::keyClick(c, Qt::Key_Up);
            EXPECT_EQ(c->currentText(), c->itemText(0)) << nome;
            c->setCurrentIndex(0);
        }
    }
}

// In every editable list, an entry typed in lower case with a blank after it,
// or in capitals with a blank before it, keeps its blanks while the box is
// being typed into and is the entry once the box is left; pasted with blanks
// around it (a tab, a no-break space), it is the entry at once.
TEST_F(ListeModificabili, UnaVoceConBianchiIntornoELaVoce)
{
    for (const Finestra& f : kFinestre) {
        for (QComboBox* c : Liste(f.id, true)) {
            const std::string nome = NomeFinestra(f.id).toStdString() + "." + c->objectName().toStdString();
            for (int i : {1, c->count() - 1}) {
                const QString voce = c->itemText(i);
                const struct {
                    QString digitato, mostrato;
                } casi[] = {{voce.toLower() + " ", voce + " "}, {" " + voce.toUpper(), " " + voce}};
                for (const auto& d : casi) {
                    Digita(c, d.digitato);
                    EXPECT_EQ(c->currentText(), d.mostrato) << nome << " <- \"" << d.digitato.toStdString() << '"';
                    QTest::keyClick(c, Qt::Key_Tab);
                    Elabora();
                    EXPECT_EQ(c->currentText(), voce) << nome << " <- \"" << d.digitato.toStdString() << "\", Tab";
                }
                Digita(c, QString());
                QApplication::clipboard()->setText("\t" + voce.toLower() + QChar(0x00A0));
                QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
                EXPECT_EQ(c->currentText(), voce) << nome << " <- pasted";
            }
            Digita(c, QStringLiteral("zz "));
            QTest::keyClick(c, Qt::Key_Tab);
            EXPECT_EQ(c->currentText(), "zz ") << nome << ": no entry, kept as typed";
            c->setCurrentIndex(0);
        }
    }
    messaggi.Svuota();
}

namespace {

class ListeNelleFinestre : public UtenteDiProva {
protected:
    // The list's text typed as the keyboard gives it, through the list.
    static void DigitaNellaLista(QComboBox* c, const char* testo)
    {
        c->setFocus(Qt::MouseFocusReason);
        Elabora();
        c->lineEdit()->selectAll();
        QTest::keyClicks(c, QString::fromUtf8(testo));
    }
    static void Scrivi(FinestraStrova* f, const char* casella, const char* testo)
    {
        Controllo(f, casella)->setText(QString::fromUtf8(testo));
    }
};

}  // namespace

// The route from 30° S, 10° E to 20° N, 40° E with the departure's hemisphere
// typed "sud " (a blank after it): the list reads "Sud", and the route is
// computed from the south.
TEST_F(ListeNelleFinestre, LaRottaDaSudDigitatoConUnBianco)
{
    FinestraStrova* r = Avvia(IdFinestra::Interpolazioni);
    for (const auto& [casella, testo] : {std::pair{"Text73", "30"}, {"Text74", "0"}, {"Text75", "10"},
                                         {"Text76", "0"}, {"Text77", "20"}, {"Text78", "0"}, {"Text79", "40"},
                                         {"Text80", "0"}, {"Text85", "600"}})
        Scrivi(r, casella, testo);
    auto* emisfero = Controllo<QComboBox>(r, "Combo10");
    DigitaNellaLista(emisfero, "sud ");
    EXPECT_EQ(emisfero->currentText(), "Sud ") << "the blank typed stays while the box is typed into";
    QTest::mouseClick(Controllo<QPushButton>(r, "Command6"), Qt::LeftButton);
    Elabora();
    EXPECT_EQ(emisfero->currentText(), "Sud");
    EXPECT_EQ(Controllo(r, "Text81")->text(), QString::fromUtf8("033.8°"));
    EXPECT_EQ(Controllo(r, "Text86")->text(), QString::fromUtf8("030.8°"));
    EXPECT_EQ(Controllo(r, "Text82")->text(), "3464.4");
    EXPECT_TRUE(messaggi.voci.empty()) << Detti().join(" | ").toStdString();
}

// The lists that complete offer the rest of an entry whatever the letter case
// typed, and Tab takes it: "ven" in the planetarium's body list gives
// "Venere", and the dials follow; "s" in a route hemisphere gives "Sud".
TEST_F(ListeNelleFinestre, VenETabDannoVenere)
{
    FinestraStrova* p = Avvia(IdFinestra::Planetario);
    auto* corpo = Controllo<QComboBox>(p, "cboAltAzim");
    ASSERT_EQ(Controllo<QLabel>(p, "Label10")->text(), "Mercurio");
    DigitaNellaLista(corpo, "ven");
    EXPECT_EQ(corpo->currentText(), "venere");
    EXPECT_EQ(corpo->lineEdit()->selectedText(), "ere");
    QTest::keyClick(corpo, Qt::Key_Tab);
    Elabora();
    EXPECT_EQ(corpo->currentText(), "Venere");
    EXPECT_EQ(Controllo<QLabel>(p, "Label10")->text(), "Venere") << "the dials follow the body";
    EXPECT_EQ(Controllo<QLabel>(p, "Label11")->text(), "Venere");

    FinestraStrova* r = Attiva(IdFinestra::Interpolazioni);
    auto* emisfero = Controllo<QComboBox>(r, "Combo12");
    DigitaNellaLista(emisfero, "s");
    QTest::keyClick(emisfero, Qt::Key_Tab);
    Elabora();
    EXPECT_EQ(emisfero->currentText(), "Sud");
    EXPECT_TRUE(messaggi.voci.empty()) << Detti().join(" | ").toStdString();
}

// The lunar window's hemispheres typed with blanks around them ("sud ",
// " ovest") and left by Tab, by Esc or by the window manager's close: the file
// holds "Sud" and "Ovest", and the next start shows them.
TEST_F(ListeNelleFinestre, GliEmisferiDelleDistanzeSalvatiComeMostrati)
{
    enum class Via { Tab, Esc, Chiusura };
    for (Via via : {Via::Tab, Via::Esc, Via::Chiusura}) {
        SCOPED_TRACE(via == Via::Tab ? "Tab" : via == Via::Esc ? "Esc" : "the window manager's close");
        FinestraStrova* d = Avvia(IdFinestra::Distanze);
        auto* ns = Controllo<QComboBox>(d, "cboNS");
        auto* eo = Controllo<QComboBox>(d, "cboEO");
        DigitaNellaLista(ns, "sud ");
        QTest::keyClick(ns, Qt::Key_Tab);
        Elabora();
        DigitaNellaLista(eo, " ovest");
        EXPECT_EQ(eo->currentText(), " Ovest");
        switch (via) {
        case Via::Tab:
            QTest::keyClick(eo, Qt::Key_Tab);
            break;
        case Via::Esc: {
            QWindow* tastiera = QGuiApplication::focusWindow();
            QTest::keyClick(tastiera ? tastiera : d->windowHandle(), Qt::Key_Escape);
            break;
        }
        case Via::Chiusura: {
            // As the window system brings it, to the native window.
            QCloseEvent chiusura;
            QCoreApplication::sendEvent(d->windowHandle(), &chiusura);
            break;
        }
        }
        Elabora();
        EXPECT_EQ(ns->currentText(), "Sud");
        EXPECT_EQ(eo->currentText(), "Ovest");
        const QStringList righe = file.file["CoordLun.txt"];
        ASSERT_EQ(righe.size(), 10);
        EXPECT_EQ(righe[2], "Sud");
        EXPECT_EQ(righe[5], "Ovest");

        NuovoGestore();  // the next start, with the same files
        gestore->Ottieni(IdFinestra::Planetario);
        FinestraStrova* dopo = gestore->Esistente(IdFinestra::Distanze);
        ASSERT_NE(dopo, nullptr);
        EXPECT_EQ(Controllo<QComboBox>(dopo, "cboNS")->currentText(), "Sud");
        EXPECT_EQ(Controllo<QComboBox>(dopo, "cboEO")->currentText(), "Ovest");
        EXPECT_TRUE(messaggi.voci.empty()) << Detti().join(" | ").toStdString();
    }
}
