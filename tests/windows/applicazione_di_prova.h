// A test application for the windows' widget tests: the platform doubles installed
// (messages recorded, files in memory, the folder's lock recorded, a fixed clock,
// the design screen of 800 × 600 with its taskbar) and a window manager with the
// four windows registered, laid out for the design screen, whose exit is recorded
// instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

#include <memory>
#include <optional>

#include "app/avvio.h"
#include "platform/blocco_cartella.h"
#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/schermo.h"
#include "tests/windows/comune/qt_gtest.h"
#include "tests/windows/pulsanti.h"
#include "windows/comune/gestore.h"
#include "windows/frmStrova1/calcoli/disposizione.h"

// Delivers the queued events, deferred deletions included.
inline void Elabora()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The control `nome` of kind T inside the window `w`; a missing window or control
// is a test failure, and null.
template <class T = QLineEdit>
T* Controllo(const QWidget* w, const char* nome)
{
    T* x = w ? w->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
    EXPECT_NE(x, nullptr) << nome;
    return x;
}

struct ApplicazioneDiProva {
    MessaggiRegistrati messaggi;
    FileTestoMemoria file;
    BloccoCartellaRegistrato blocco;
    OrologioFisso orologio;
    SchermoFisso schermo{MisuraSchermo{true, 800, 600, RettangoloPixel{0, 570, 800, 600}}};
    std::unique_ptr<GestoreFinestre> gestore;
    int terminazioni = 0;

    // The clock reads `ora`; the layout measures the design screen with the taskbar
    // `barra`, or none.
    explicit ApplicazioneDiProva(LetturaOrologio ora, std::optional<BordiBarra> barra = std::nullopt)
        : orologio(ora), barra_(barra)
    {
    }
    // The manager's exit hook holds this object.
    ApplicazioneDiProva(const ApplicazioneDiProva&) = delete;
    ApplicazioneDiProva& operator=(const ApplicazioneDiProva&) = delete;

    // The doubles installed and a first window manager.
    void Installa()
    {
        Messaggi::Installa(&messaggi);
        FileTesto::Installa(&file);
        BloccoCartella::Installa(&blocco);
        Orologio::Installa(&orologio);
        Schermo::Installa(&schermo);
        NuovoGestore();
    }
    // A fresh window manager (a new run of the application), its windows not yet created;
    // what the old one's windows left for deferred deletion is gone.
    void NuovoGestore()
    {
        gestore.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gestore = std::make_unique<GestoreFinestre>();
        RegistraFinestre(*gestore);
        gestore->termina = [this] { ++terminazioni; };
        gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{800, 600, barra_}).disposizione;
    }
    // The windows destroyed, then the doubles removed.
    void Rimuovi()
    {
        gestore.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Messaggi::Installa(nullptr);
        FileTesto::Installa(nullptr);
        BloccoCartella::Installa(nullptr);
        Orologio::Installa(nullptr);
        Schermo::Installa(nullptr);
    }

private:
    std::optional<BordiBarra> barra_;
};
