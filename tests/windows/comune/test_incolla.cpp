// A text that comes into a numeric box in one piece meets the box's key filter,
// in every window and by every way in: Ctrl+V, Shift+Insert, the context menu's
// paste, a drop, a middle click (the X11 selection). Its blanks and line breaks
// at either end go; a character that no key could type into the box refuses it
// whole, and the box keeps its text; the comma's message is the one its key
// gets, and only in a decimal box. A drag the box would refuse is refused while
// it passes over the box and at its drop, and its source is told so; a paste
// whose ends are trimmed is one step of the box's undo history.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "ambiente.h"
#include "engine/motore.h"
#include "qt_gtest.h"
#include "services/famiglia_filtro.h"
#include "trascinamento.h"
#include "windows/comune/filtri.h"

namespace {

using F = FamigliaFiltro;
using Id = IdFinestra;

enum class Via { CtrlV, MaiuscIns, Menu, Rilascio, ClicCentrale };

const char* NomeVia(Via v)
{
    switch (v) {
    case Via::CtrlV: return "Ctrl+V";
    case Via::MaiuscIns: return "Shift+Insert";
    case Via::Menu: return "the context menu's paste";
    case Via::Rilascio: return "a drop";
    case Via::ClicCentrale: return "a middle click";
    }
    return "";
}

// A key as the keyboard gives it, to the box that has the focus.
void Tasto(QLineEdit* casella, Qt::Key tasto, Qt::KeyboardModifiers modificatori, const QString& testo)
{
    QKeyEvent premuto(QEvent::KeyPress, tasto, modificatori, testo);
    QKeyEvent lasciato(QEvent::KeyRelease, tasto, modificatori, testo);
    QApplication::sendEvent(casella, &premuto);
    QApplication::sendEvent(casella, &lasciato);
}

// `testo` into `casella` by `via`: a paste goes over the selected whole text, a
// drop and a middle click where the pointer is, after the text. Whether a drop
// was taken is left in `rilascioAccettato`.
void Incolla(QLineEdit* casella, const QString& testo, Via via, bool* rilascioAccettato = nullptr)
{
    QClipboard* appunti = QGuiApplication::clipboard();
    const QPoint inFondo(casella->width() - 3, casella->height() / 2);
    switch (via) {
    case Via::CtrlV:
        appunti->setText(testo);
        casella->selectAll();
        Tasto(casella, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));  // the control character 22
        break;
    case Via::MaiuscIns:
        appunti->setText(testo);
        casella->selectAll();
        Tasto(casella, Qt::Key_Insert, Qt::ShiftModifier, QString());
        break;
    case Via::Menu: {
        appunti->setText(testo);
        casella->selectAll();
        QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(4, 4), casella->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(casella, &evento);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the box's context menu";
        // "&Incolla" with the paste key beside it (newer Qt names it edit-paste too).
        const QString tasto = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* incolla = nullptr;
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("edit-paste") || a->text().endsWith(tasto)) incolla = a;
        ASSERT_NE(incolla, nullptr) << "its paste";
        ASSERT_TRUE(incolla->isEnabled());
        incolla->trigger();
        menu->close();
        break;
    }
    case Via::Rilascio: {
        QMimeData dati;
        dati.setText(testo);
        const Qt::DropActions azioni = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entra(inFondo, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(casella, &entra);
        QDragMoveEvent muove(inFondo, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(casella, &muove);
        QDropEvent lascia(QPointF(inFondo), azioni, &dati, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(casella, &lascia);
        if (rilascioAccettato) *rilascioAccettato = lascia.isAccepted();
        break;
    }
    case Via::ClicCentrale:
        appunti->setText(testo, QClipboard::Selection);
        QTest::mouseClick(casella, Qt::MiddleButton, {}, inFondo);
        break;
    }
}

class Incollare : public AmbienteFinestre {
protected:
    QLineEdit* Casella(Id id, const char* nome)
    {
        gestore->Mostra(id);
        return Controllo<QLineEdit>(gestore->Esistente(id), nome);
    }
};

// One box of each family in each window, and the texts of the table, by each
// way of pasting: the box shows what it holds, and the comma speaks once, after
// the paste, in the decimal boxes only.
void TabellaDelleFamiglie(MessaggiRegistrati& messaggi, std::initializer_list<Via> vie,
                          const std::function<QLineEdit*(Id, const char*)>& casella)
{
    struct CasellaProvata {
        Id id;
        const char* nome;
        F famiglia;
    } caselle[] = {
        {Id::Interpolazioni, "Text77", F::FiltroInteri},  // the route's arrival latitude, degrees
        {Id::Sestante, "Text13", F::FiltroInteri},        // the DR latitude, degrees
        {Id::Planetario, "txtOra", F::FiltroInteri},      // the hour
        {Id::Planetario, "txtAnn", F::FiltroInteriSegno},  // the year
        {Id::Planetario, "txtLatgr", F::FiltroDecimali},  // the latitude, degrees
        {Id::Distanze, "Text12", F::FiltroDecimali},      // the lunar distance's minutes
        {Id::Sestante, "Text10", F::FiltroDecimaliSegno},  // the first sight's temperature
        {Id::Distanze, "Text2", F::FiltroDecimaliSegno},  // the lunar distance's index error
    };
    struct Caso {
        const char* incollato;
        const char* preso[4];  // by family (Interi, InteriSegno, Decimali, DecimaliSegno); null: refused
    } casi[] = {
        {"12,5", {}},
        {"1e5", {}},
        {"-5", {nullptr, "-5", nullptr, "-5"}},
        {"\u0664\u0665", {}},  // 45 in Arabic-Indic digits
        {"4\n5", {}},
        {"18.5", {nullptr, nullptr, "18.5", "18.5"}},
        {" 42\r\n", {"42", "42", "42", "42"}},  // what every family takes, its blanks and line break dropped
        {"\t-7.25 ", {nullptr, nullptr, nullptr, "-7.25"}},
    };
    for (const CasellaProvata& k : caselle) {
        QLineEdit* c = casella(k.id, k.nome);
        ASSERT_NE(c, nullptr);
        F installata{};
        ASSERT_TRUE(FamigliaInstallata(c, &installata)) << k.nome;
        ASSERT_EQ(installata, k.famiglia) << k.nome;
        const int f = static_cast<int>(k.famiglia);
        for (Via via : vie) {
            for (const Caso& caso : casi) {
                const QString incollato = QString::fromUtf8(caso.incollato);
                SCOPED_TRACE(NomeFinestra(k.id).toStdString() + "." + k.nome + " <- \"" + caso.incollato + "\" by " +
                             NomeVia(via));
                c->setText(QStringLiteral("7"));  // written by the program
                c->setFocus(Qt::OtherFocusReason);
                messaggi.Svuota();
                bool rilascioAccettato = false;
                Incolla(c, incollato, via, &rilascioAccettato);
                const bool dopo = via == Via::Rilascio || via == Via::ClicCentrale;
                const char* preso = caso.preso[f];
                const QString atteso = preso ? (dopo ? QStringLiteral("7") : QString()) + QString::fromUtf8(preso)
                                             : QStringLiteral("7");
                EXPECT_EQ(c->text(), atteso);
                if (via == Via::Rilascio) {
                    EXPECT_EQ(rilascioAccettato, preso != nullptr) << "a refused drop is refused to its source";
                }
                EXPECT_TRUE(messaggi.voci.empty()) << "nothing is said inside the paste";
                QCoreApplication::processEvents();
                const bool virgola = !preso && incollato.contains(QLatin1Char(',')) &&
                                     (k.famiglia == F::FiltroDecimali || k.famiglia == F::FiltroDecimaliSegno);
                ASSERT_EQ(messaggi.voci.size(), virgola ? 1u : 0u);
                if (virgola) {
                    EXPECT_EQ(messaggi.voci[0].testo, "Usare il punto al posto della virgola decimale!");
                    EXPECT_EQ(messaggi.voci[0].titolo, "Separazione decimale");
                    EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
                }
            }
        }
    }
}

TEST_F(Incollare, OgniFamigliaPerOgniVia)
{
    TabellaDelleFamiglie(messaggi, {Via::CtrlV, Via::MaiuscIns, Via::Menu, Via::Rilascio},
                         [this](Id id, const char* nome) { return Casella(id, nome); });
}

// The X11 selection: only where the platform has one (xcb, not offscreen; ctest
// runs it under Xvfb as comune_tests.Incollare.ClicCentrale.x11).
TEST_F(Incollare, ClicCentrale)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no X11 selection on this platform";
    TabellaDelleFamiglie(messaggi, {Via::ClicCentrale},
                         [this](Id id, const char* nome) { return Casella(id, nome); });
}

// What the window then computes is what its box shows: a refused paste leaves
// the place, the hour and the route as they were, with nothing for a check to
// say when the user leaves the box.
TEST_F(Incollare, LaFinestraCalcolaQuelloCheLaCasellaMostra)
{
    FinestraStrova* planetario = gestore->Ottieni(Id::Planetario);
    gestore->Mostra(Id::Planetario);
    QApplication::setActiveWindow(planetario);
    ASSERT_TRUE(QTest::qWaitForWindowActive(planetario));
    auto* latitudine = Controllo<QLineEdit>(planetario, "txtLatgr");
    auto* ora = Controllo<QLineEdit>(planetario, "txtOra");
    auto* barra = Controllo<QScrollBar>(planetario, "scrOre");
    const QStringList luogo = file.file[QStringLiteral("CoordPla.txt")];
    const double lat = MotoreCondiviso().Osservatore.LatitudineOss;
    const QString oraPrima = ora->text();
    const int barraPrima = barra->value();

    struct Caso {
        QLineEdit* casella;
        const char* incollato;
        QStringList messaggi;
    } casi[] = {
        {latitudine, "45,5", {"Usare il punto al posto della virgola decimale!"}},
        {latitudine, "\u0664\u0665", {}},
        {latitudine, "abc", {}},
        {latitudine, "4\n5", {}},
        {ora, "18.5", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.casella->objectName().toStdString() + " <- " + c.incollato);
        const QString prima = c.casella->text();
        c.casella->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        messaggi.Svuota();
        Incolla(c.casella, QString::fromUtf8(c.incollato), Via::CtrlV);
        QTest::keyClick(c.casella, Qt::Key_Tab);  // the user leaves the box
        Elabora();
        QStringList detti;
        for (const auto& v : messaggi.voci) detti << v.testo;
        EXPECT_EQ(detti, c.messaggi);
        EXPECT_EQ(c.casella->text(), prima);
        EXPECT_EQ(file.file[QStringLiteral("CoordPla.txt")], luogo);
        EXPECT_DOUBLE_EQ(MotoreCondiviso().Osservatore.LatitudineOss, lat);
        EXPECT_EQ(ora->text(), oraPrima);
        EXPECT_EQ(barra->value(), barraPrima);
    }

    // The route's arrival latitude takes no sign: "-40" pasted leaves 0 degrees.
    FinestraStrova* rotta = gestore->Ottieni(Id::Interpolazioni);
    gestore->Mostra(Id::Interpolazioni);
    auto* arrivo = Controllo<QLineEdit>(rotta, "Text77");
    arrivo->setText(QStringLiteral("0"));
    const auto calcola = [&] {
        QTest::mouseClick(Controllo<QPushButton>(rotta, "Command6"), Qt::LeftButton);
        Elabora();
        return std::pair(Controllo<QLineEdit>(rotta, "Text81")->text(), Controllo<QLineEdit>(rotta, "Text82")->text());
    };
    const auto senza = calcola();
    Incolla(arrivo, QStringLiteral("-40"), Via::CtrlV);
    EXPECT_EQ(arrivo->text(), "0");
    EXPECT_EQ(calcola(), senza);
}

// A drag from another program (or another box), with the actions its source
// allows, onto a box through its window: a text the box would refuse is
// refused while it passes over the box (the pointer shows it) and at its drop,
// and the source is told that nothing was taken, so that a source that moves
// its text keeps it; a text the box takes is taken, trimmed or not, and the
// source told the action it asked for.
TEST_F(Incollare, UnTrascinamentoRifiutatoERifiutatoAllaFonte)
{
    struct Caso {
        Id id;
        const char* nome;
        const char* trascinato;
        Qt::DropActions azioni;
        const char* preso;  // the box's text after the drop, from "7"; null: refused
        int messaggi;       // after the drop
    } casi[] = {
        {Id::Planetario, "txtLatgr", "abc", Qt::MoveAction, nullptr, 0},
        {Id::Planetario, "txtLatgr", "abc", Qt::CopyAction | Qt::MoveAction, nullptr, 0},
        {Id::Distanze, "Text12", "12,5", Qt::MoveAction, nullptr, 1},  // a comma dropped into a decimal box
        {Id::Sestante, "Text13", "-5", Qt::MoveAction, nullptr, 0},
        {Id::Interpolazioni, "Text77", "4\n5", Qt::CopyAction, nullptr, 0},
        {Id::Sestante, "Text13", "42", Qt::MoveAction, "742", 0},
        {Id::Planetario, "txtLatgr", " 4.5\r\n", Qt::MoveAction, "74.5", 0},
        {Id::Distanze, "Text2", "-1.5", Qt::CopyAction, "7-1.5", 0},
    };
    for (const Caso& c : casi) {
        const std::string azioni = c.azioni == Qt::MoveAction ? "a move" : c.azioni == Qt::CopyAction ? "a copy" : "a move or a copy";
        SCOPED_TRACE(NomeFinestra(c.id).toStdString() + "." + c.nome + " <- \"" + c.trascinato + "\" by " + azioni);
        QLineEdit* casella = Casella(c.id, c.nome);
        ASSERT_NE(casella, nullptr);
        casella->setText(QStringLiteral("7"));
        messaggi.Svuota();
        const EsitoTrascinamento e = Trascina(casella, QString::fromUtf8(c.trascinato), c.azioni);
        const Qt::DropAction chiesta = c.azioni & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
        EXPECT_EQ(e.mossaPresa, c.preso != nullptr) << "the box shows whether it takes the drag";
        EXPECT_EQ(e.azioneMossa, c.preso ? chiesta : Qt::IgnoreAction);
        EXPECT_EQ(e.rilascioPreso, c.preso != nullptr);
        EXPECT_EQ(e.dettaAllaFonte, c.preso ? chiesta : Qt::IgnoreAction) << "what the source does with its text";
        EXPECT_EQ(casella->text(), c.preso ? QString::fromUtf8(c.preso) : QStringLiteral("7"));
        Elabora();
        EXPECT_EQ(int(messaggi.voci.size()), c.messaggi);
    }
}

// A paste whose blanks or line break at the ends are dropped is one edit of the
// box, as any paste: the box shows what it took, an undo gives back the text it
// held before the paste (typed by the user or written by the program), a redo
// the paste again.
TEST_F(Incollare, UnIncollatoRifilatoSiAnnullaComeOgniAltro)
{
    std::vector<Via> vie = {Via::CtrlV, Via::MaiuscIns, Via::Menu, Via::Rilascio};
    if (QGuiApplication::clipboard()->supportsSelection())
        vie.push_back(Via::ClicCentrale);
    QLineEdit* casella = Casella(Id::Sestante, "Text13");
    ASSERT_NE(casella, nullptr);
    FinestraStrova* w = gestore->Esistente(Id::Sestante);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (Via via : vie) {
        for (bool digitato : {true, false}) {
            // A drop lands where the pointer is, here where the typing left the
            // cursor: the box takes it as more of the same typing.
            if (digitato && via == Via::Rilascio)
                continue;
            SCOPED_TRACE(std::string(NomeVia(via)) + (digitato ? ", after a 7 typed" : ", after a 7 the program wrote"));
            casella->clear();
            casella->setFocus(Qt::MouseFocusReason);
            Elabora();
            if (digitato)
                QTest::keyClicks(casella, QStringLiteral("7"));
            else
                casella->setText(QStringLiteral("7"));
            Incolla(casella, QStringLiteral(" 45\r\n"), via);
            const bool dopo = via == Via::Rilascio || via == Via::ClicCentrale;  // at the pointer, after the 7
            const QString incollato = dopo ? QStringLiteral("745") : QStringLiteral("45");
            EXPECT_EQ(casella->text(), incollato);
            Tasto(casella, Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1a)));  // Ctrl+Z, the control character 26
            EXPECT_EQ(casella->text(), "7") << "the undo gives back the text before the paste";
            casella->redo();
            EXPECT_EQ(casella->text(), incollato);
            casella->undo();
            if (digitato) {
                casella->undo();
                EXPECT_EQ(casella->text(), "") << "and the typing before it, in a step of its own";
            }
        }
    }
    EXPECT_TRUE(messaggi.voci.empty());
}

}  // namespace
