// Every editable list of the four windows, found by walking the windows: each
// is the kit's editable list, so a text typed in another letter case than an
// entry's is shown as the entry before the box is left, a text that names no
// entry stands as typed, and a step starts from the entry shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "../comune/ambiente.h"
#include "../comune/qt_gtest.h"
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
