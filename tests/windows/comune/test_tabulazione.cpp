// The Tab key through the tables of the windows: a table is one stop in its
// window's Tab order, forward and back, and the arrow keys move inside it, so
// that a keyboard user reaches the controls after it (the planetarium's
// navigation buttons and "Esci") without walking through every cell.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>

#include "ambiente.h"
#include "qt_gtest.h"
#include "windows/comune/griglia_flex.h"

namespace {

using Id = IdFinestra;

class Tabulazione : public AmbienteFinestre {};

TEST_F(Tabulazione, LaTabellaEUnaSolaFermata)
{
    struct Caso {
        const char* nome;
        Id finestra;
        const char* tabella;
        std::function<void(FinestraStrova*)> prepara;  // what shows the table
        const char* dopo;                              // the control Tab reaches from the table
        const char* prima;                             // the control Shift+Tab reaches
    } casi[] = {
        {"the planetarium's table", Id::Planetario, "grdPlanetario", [](FinestraStrova*) {}, "Command4",
         "Command5"},
        {"the route's table", Id::Interpolazioni, "grdOrto",
         [](FinestraStrova* w) {
             for (const auto& [nome, testo] : {std::pair{"Text73", "40"}, {"Text75", "140"}, {"Text77", "40"},
                                               {"Text79", "120"}, {"Text85", "600"}})
                 Controllo<QLineEdit>(w, nome)->setText(QString::fromLatin1(testo));
             Controllo<QComboBox>(w, "Combo13")->setEditText("Ovest");
             QTest::mouseClick(Controllo<QAbstractButton>(w, "Command6"), Qt::LeftButton);
             Elabora();
         },
         "Text88", "Option2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        gestore->Mostra(c.finestra);
        FinestraStrova* w = gestore->Ottieni(c.finestra);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        c.prepara(w);
        auto* tabella = Controllo<GrigliaFlex>(w, c.tabella);
        ASSERT_FALSE(tabella->isHidden());
        ASSERT_GT(tabella->Righe(), 3);
        for (bool avanti : {true, false}) {
            SCOPED_TRACE(avanti ? "Tab" : "Shift+Tab");
            // A cell of the table in the middle of it, as a click or the arrows leave it.
            tabella->setFocus(Qt::MouseFocusReason);
            tabella->setCurrentCell(1, 1);
            Elabora();
            QTest::keyClick(tabella, Qt::Key_Down);
            QTest::keyClick(tabella, Qt::Key_Right);
            Elabora();
            ASSERT_EQ(QApplication::focusWidget(), tabella);
            EXPECT_EQ(tabella->currentRow(), 2) << "the arrows move inside the table";
            EXPECT_EQ(tabella->currentColumn(), 2);
            QTest::keyClick(tabella, Qt::Key_Tab, avanti ? Qt::NoModifier : Qt::ShiftModifier);
            Elabora();
            QWidget* fuoco = QApplication::focusWidget();
            EXPECT_EQ(fuoco ? fuoco->objectName().toStdString() : std::string("<none>"), avanti ? c.dopo : c.prima);
        }
        w->hide();
    }
}

}  // namespace
