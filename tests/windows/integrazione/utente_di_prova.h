// What a user does with the windows, for the tests that follow one: the
// application started afresh, a window brought to the front, a box typed into,
// and what the message boxes said.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include "../comune/ambiente.h"
#include "engine/angoli.h"

// The ways a button is pressed.
enum class Pressione { Clic, TastoDiAccesso, TabEInvio };

inline const char* NomePressione(Pressione come)
{
    switch (come) {
    case Pressione::Clic: return "by a click";
    case Pressione::TastoDiAccesso: return "by the access key";
    case Pressione::TabEInvio: return "by Tab to the button and Enter";
    }
    return "";
}

class UtenteDiProva : public AmbienteFinestre {
protected:
    // The button pressed by a click, by its access key (Alt and the letter) as
    // the keyboard gives it to the window that has it, or by Enter once Tab has
    // taken the focus to it. Qt's access key presses the button at once and
    // clicks it on a timer: the wait is for the button to come up.
    static void Premi(QAbstractButton* pulsante, Qt::Key lettera, Pressione come)
    {
        if (come == Pressione::Clic) {
            QTest::mouseClick(pulsante, Qt::LeftButton);
        } else if (come == Pressione::TastoDiAccesso) {
            QWindow* tastiera = QGuiApplication::focusWindow();
            QTest::keyClick(tastiera ? tastiera : pulsante->window()->windowHandle(), lettera, Qt::AltModifier);
        } else {
            pulsante->setFocus(Qt::TabFocusReason);
            QTest::keyClick(pulsante, Qt::Key_Return);
        }
        EXPECT_TRUE(PulsantiRilasciati(pulsante->window())) << "the button came up";
    }
    // The application started afresh (no file), as the splash starts it (the
    // planetarium hidden, the sextant shown), then the window `id` shown and active.
    FinestraStrova* Avvia(IdFinestra id)
    {
        file.file.clear();
        NuovoGestore();
        terminazioni = 0;
        gestore->Ottieni(IdFinestra::Planetario);
        gestore->Mostra(IdFinestra::Sestante);
        return Attiva(id);
    }
    // The window shown, in front and active.
    FinestraStrova* Attiva(IdFinestra id)
    {
        gestore->Mostra(id);
        FinestraStrova* f = gestore->Esistente(id);
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        Elabora();
        return f;
    }
    // The user clicks into the box (a line edit, or a list's editor) and types
    // over its text; the focus stays there.
    static void Digita(QWidget* casella, const char* testo)
    {
        casella->setFocus(Qt::MouseFocusReason);
        Elabora();
        QLineEdit* e = qobject_cast<QLineEdit*>(casella);
        if (auto* lista = qobject_cast<QComboBox*>(casella)) e = lista->lineEdit();
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(testo));
    }
    // The sextant's fix from two sights of the Sun, at 9 and at 12 UT, 30 and
    // 40 degrees high: "Calcola" clicked.
    void PuntoNaveDalSole()
    {
        FinestraStrova* s = Attiva(IdFinestra::Sestante);
        const char* corpi[] = {"ComboI", "ComboII"};
        const char* date[2][6] = {{"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"},
                                  {"Text32", "Text31", "Text30", "Text29", "Text28", "Text27"}};
        const char* gradi[] = {"Text7", "Text26"};
        for (int n = 0; n < 2; ++n) {
            Controllo<QComboBox>(s, corpi[n])->setCurrentText("Sole (lembo inferiore)");
            const QString valori[6] = {"2024", "3", "15", n == 0 ? "9" : "12", "0", "0"};
            for (int i = 0; i < 6; ++i) Controllo<QLineEdit>(s, date[n][i])->setText(valori[i]);
            Controllo<QLineEdit>(s, gradi[n])->setText(n == 0 ? "30" : "40");
        }
        QTest::mouseClick(Controllo<QAbstractButton>(s, "Calcola"), Qt::LeftButton);
        Elabora();
    }
    // What the message boxes said, as "title: text".
    QStringList Detti() const
    {
        QStringList t;
        for (const auto& v : messaggi.voci) t << v.titolo + ": " + v.testo;
        return t;
    }
};

// An angle in radians as whole degrees and minutes, "45d50m".
inline QString GradiPrimi(double radianti)
{
    const double gradi = RadInGradi(radianti);
    return QString::number(int(gradi)) + "d" + QString::number(qRound((gradi - int(gradi)) * 60)) + "m";
}
