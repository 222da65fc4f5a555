// A test application around the planetarium window: messages recorded, files in
// memory, the clock fixed at the design instant (11 August 1999, 10:35:56 UT),
// the design screen with its taskbar, and the four windows registered with a
// manager whose exit is recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "tests/windows/applicazione_di_prova.h"
#include "windows/frmStrova1/frmstrova1.h"

class AmbientePlanetario : public ::testing::Test, protected ApplicazioneDiProva {
protected:
    AmbientePlanetario()
        : ApplicazioneDiProva(LetturaOrologio{1999, 8, 11, 10, 35, 56, 0}, BordiBarra{0, 570, 800, 600})
    {
    }
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        Installa();
    }
    void TearDown() override
    {
        Rimuovi();
        QLocale::setDefault(QLocale::c());
    }

    // The planetarium window, created (its load run) and hidden.
    frmStrova1* Planetario() { return static_cast<frmStrova1*>(gestore->Ottieni(IdFinestra::Planetario)); }
    // The window shown and active, so that focus moves as the user moves it.
    frmStrova1* PlanetarioAttivo()
    {
        frmStrova1* w = Planetario();
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        Elabora();
        return w;
    }
    // The user clicks into a box and types over its text (the focus stays there).
    static void Digita(QLineEdit* casella, const char* testo)
    {
        casella->setFocus(Qt::OtherFocusReason);
        Elabora();
        casella->selectAll();
        QTest::keyClicks(casella, QString::fromUtf8(testo));
    }
    QStringList CoordPla() const
    {
        auto it = file.file.find(QStringLiteral("CoordPla.txt"));
        return it == file.file.end() ? QStringList() : it->second;
    }
    int ScrittureCoordPla() const
    {
        auto it = file.scritture.find(QStringLiteral("CoordPla.txt"));
        return it == file.scritture.end() ? 0 : it->second;
    }
    QStringList TestiMessaggi() const
    {
        QStringList t;
        for (const auto& v : messaggi.voci) t << v.testo;
        return t;
    }
};
