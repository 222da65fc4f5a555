// The Tab key through the tables of the windows: a table is one stop in its
// window's Tab order, forward and back, and the arrow keys move inside it, so
// that a keyboard user reaches the controls after it (the planetarium's
// navigation buttons and "Esci") without walking through every cell. Reached by
// the keyboard, a table shows at once the cell the arrows move from.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "ambiente.h"
#include "qt_gtest.h"
#include "windows/comune/griglia_flex.h"

namespace {

using Id = IdFinestra;

struct CasoTabella {
    const char* nome;
    Id finestra;
    const char* tabella;
    std::function<void(FinestraStrova*)> prepara;  // what shows the table
    const char* dopo;                              // the control Tab reaches from the table
    const char* prima;                             // the control Shift+Tab reaches
    // Whether Tab from `prima` reaches the table: the route's method options,
    // left, hide the table (its rhumb-line legs belong to the method left).
    bool avantiDallaPrima = true;
};

class Tabulazione : public AmbienteFinestre {
protected:
    // The case's window shown and active, and its table shown: the table, or
    // null (a failure told).
    GrigliaFlex* TabellaMostrata(const CasoTabella& c, FinestraStrova*& w)
    {
        gestore->Mostra(c.finestra);
        w = gestore->Ottieni(c.finestra);
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w)) {
            ADD_FAILURE() << "the window is not active";
            return nullptr;
        }
        c.prepara(w);
        auto* tabella = Controllo<GrigliaFlex>(w, c.tabella);
        if (tabella && tabella->isHidden()) {
            ADD_FAILURE() << "the table is hidden";
            return nullptr;
        }
        return tabella;
    }
};

// The planetarium's table and the route's, each with the controls beside it in
// the Tab order.
std::vector<CasoTabella> Tabelle()
{
    return {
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
         "Text88", "Option2", false},
    };
}

TEST_F(Tabulazione, LaTabellaEUnaSolaFermata)
{
    for (const CasoTabella& c : Tabelle()) {
        SCOPED_TRACE(c.nome);
        FinestraStrova* w = nullptr;
        GrigliaFlex* tabella = TabellaMostrata(c, w);
        ASSERT_NE(tabella, nullptr);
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

// Tab from the control before the table (or Shift+Tab from the one after it),
// then Shift+Tab from the one after it: the table has the focus and one cell
// shows it (selected, as the arrows leave it, drawn otherwise than without the
// focus), the current one: the first cell the first time, the one the arrows
// left afterwards.
TEST_F(Tabulazione, LaTabellaMostraSubitoIlFuoco)
{
    for (const CasoTabella& c : Tabelle()) {
        SCOPED_TRACE(c.nome);
        FinestraStrova* w = nullptr;
        GrigliaFlex* tabella = TabellaMostrata(c, w);
        ASSERT_NE(tabella, nullptr);
        struct Passo {
            const char* nome;
            const char* da;
            Qt::KeyboardModifiers modificatori;
            int riga, colonna;  // the cell shown, in the table's own numbers
        } passi[] = {
            {"Tab into the table", c.avantiDallaPrima ? c.prima : c.dopo,
             c.avantiDallaPrima ? Qt::NoModifier : Qt::ShiftModifier, 0, 0},
            {"Shift+Tab into the table, after the arrows", c.dopo, Qt::ShiftModifier, 1, 1},
        };
        for (const Passo& p : passi) {
            SCOPED_TRACE(p.nome);
            QWidget* da = Controllo<QWidget>(w, p.da);
            da->setFocus(Qt::TabFocusReason);
            Elabora();
            ASSERT_EQ(QApplication::focusWidget(), da);
            const QImage senza = tabella->viewport()->grab().toImage();
            QTest::keyClick(da, Qt::Key_Tab, p.modificatori);
            Elabora();
            ASSERT_EQ(QApplication::focusWidget(), tabella);
            EXPECT_EQ(tabella->currentRow(), p.riga);
            EXPECT_EQ(tabella->currentColumn(), p.colonna);
            const QModelIndexList scelte = tabella->selectionModel()->selectedIndexes();
            ASSERT_EQ(scelte.size(), 1) << "one cell shows the focus";
            EXPECT_EQ(scelte[0], tabella->currentIndex());
            const QImage con = tabella->viewport()->grab().toImage();
            const QRect cella = tabella->visualRect(tabella->currentIndex());
            ASSERT_TRUE(cella.isValid());
            EXPECT_NE(con.copy(cella), senza.copy(cella)) << "the cell is drawn otherwise with the focus";
            // The arrows move from there: one step down and one right.
            QTest::keyClick(tabella, Qt::Key_Down);
            QTest::keyClick(tabella, Qt::Key_Right);
            Elabora();
        }
        w->hide();
    }
}

}  // namespace
