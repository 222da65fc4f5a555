// A test application around the planetarium window: messages recorded, files in
// memory, the clock fixed at the design instant (11 August 1999, 10:35:56 UT),
// the design screen, and the four windows registered with a manager whose exit
// is recorded.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "app/avvio.h"
#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/schermo.h"
#include "windows/comune/gestore.h"
#include "windows/frmStrova1/calcoli/disposizione.h"
#include "windows/frmStrova1/frmstrova1.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l) *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}

class AmbientePlanetario : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        Messaggi::Installa(&messaggi);
        FileTesto::Installa(&file);
        Orologio::Installa(&orologio);
        Schermo::Installa(&schermo);
        gestore = std::make_unique<GestoreFinestre>();
        RegistraFinestre(*gestore);
        gestore->termina = [this] { ++terminazioni; };
        gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{800, 600, BordiBarra{0, 570, 800, 600}}).disposizione;
    }
    void TearDown() override
    {
        gestore.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Messaggi::Installa(nullptr);
        FileTesto::Installa(nullptr);
        Orologio::Installa(nullptr);
        Schermo::Installa(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    static void Elabora()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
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
    template <typename T = QLineEdit>
    static T* Controllo(QWidget* w, const char* nome)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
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

    MessaggiRegistrati messaggi;
    FileTestoMemoria file;
    OrologioFisso orologio{LetturaOrologio{1999, 8, 11, 10, 35, 56, 0}};
    SchermoFisso schermo{MisuraSchermo{true, 800, 600, RettangoloPixel{0, 570, 800, 600}}};
    std::unique_ptr<GestoreFinestre> gestore;
    int terminazioni = 0;
};
