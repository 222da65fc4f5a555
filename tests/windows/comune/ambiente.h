// A test application: the platform doubles installed (messages recorded, files
// in memory, a fixed clock and screen) and a window manager with the four
// windows registered, whose exit is recorded instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>

#include "app/avvio.h"
#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/schermo.h"
#include "windows/comune/finestra.h"
#include "windows/comune/gestore.h"
#include "windows/frmStrova1/calcoli/disposizione.h"

class AmbienteFinestre : public ::testing::Test {
protected:
    void SetUp() override
    {
        Messaggi::Installa(&messaggi);
        FileTesto::Installa(&file);
        Orologio::Installa(&orologio);
        Schermo::Installa(&schermo);
        NuovoGestore();
    }
    // A fresh window manager with the four windows registered, its exit recorded,
    // laid out for the design screen (factor 1, full height).
    void NuovoGestore()
    {
        gestore.reset();
        gestore = std::make_unique<GestoreFinestre>();
        RegistraFinestre(*gestore);
        gestore->termina = [this] { ++terminazioni; };
        gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{800, 600, std::nullopt}).disposizione;
    }
    void TearDown() override
    {
        gestore.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Messaggi::Installa(nullptr);
        FileTesto::Installa(nullptr);
        Orologio::Installa(nullptr);
        Schermo::Installa(nullptr);
    }
    static void Elabora()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    MessaggiRegistrati messaggi;
    FileTestoMemoria file;
    OrologioFisso orologio{LetturaOrologio{2024, 3, 5, 10, 35, 56, -60}};
    SchermoFisso schermo{MisuraSchermo{true, 800, 600, RettangoloPixel{0, 570, 800, 600}}};
    std::unique_ptr<GestoreFinestre> gestore;
    int terminazioni = 0;
};
