// What a user does with the windows, for the tests that follow one: the
// application started afresh, a window brought to the front, a box typed into,
// and what the message boxes said.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "../comune/ambiente.h"
#include "engine/angoli.h"

class UtenteDiProva : public AmbienteFinestre {
protected:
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
