// One of the application's windows on the offscreen platform, created through the
// real window manager, with recording doubles for messages, files, clock and
// screen; shared by the windows' widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <optional>
#include <ostream>

#include "app/avvio.h"
#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/schermo.h"
#include "windows/comune/gestore.h"
#include "windows/frmStrova1/calcoli/disposizione.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace banco_finestra {

// Delivers the queued events, deferred deletions included.
inline void Elabora()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The text a control shows, whatever its kind.
inline QString TestoDi(QWidget* x)
{
    if (auto* e = qobject_cast<QLineEdit*>(x)) return e->text();
    if (auto* e = qobject_cast<QLabel*>(x)) return e->text();
    if (auto* e = qobject_cast<QAbstractButton*>(x)) return e->text();
    if (auto* e = qobject_cast<QGroupBox*>(x)) return e->title();
    if (auto* e = qobject_cast<QComboBox*>(x)) return e->currentText();
    return {};
}

template <class Finestra>
struct BancoFinestra {
    FileTestoMemoria file;
    MessaggiRegistrati messaggi;
    OrologioFisso orologio{LetturaOrologio{2024, 3, 15, 10, 20, 30, -60}};
    SchermoFisso schermo{MisuraSchermo{true, 800, 600, RettangoloPixel{0, 570, 800, 600}}};
    std::unique_ptr<GestoreFinestre> gestore;
    Finestra* w = nullptr;
    int terminazioni = 0;

    // The window `id`, its position file `nomeFile` holding `righe` when given,
    // the clock reading `ora` when given, laid out for 800 × 600 or at `fattoreScala`.
    BancoFinestra(IdFinestra id, const QString& nomeFile, std::optional<QStringList> righe,
                  std::optional<LetturaOrologio> ora = std::nullopt, double fattoreScala = 0)
    {
        if (righe) file.file[nomeFile] = *righe;
        if (ora) orologio.lettura = *ora;
        FileTesto::Installa(&file);
        Messaggi::Installa(&messaggi);
        Orologio::Installa(&orologio);
        Schermo::Installa(&schermo);
        gestore = std::make_unique<GestoreFinestre>();
        RegistraFinestre(*gestore);
        gestore->termina = [this] { ++terminazioni; };
        gestore->disposizione = GeometriaSchermo(MisuraPerDisposizione{800, 600, std::nullopt}).disposizione;
        if (fattoreScala > 0) gestore->disposizione.FattoreScala = fattoreScala;
        w = static_cast<Finestra*>(gestore->Ottieni(id));
        w->show();
        QApplication::setActiveWindow(w);
        // Offscreen the window becomes active; on a bare X server (a screenshot
        // under Xvfb, no window manager) it may not, and focus checks then rest.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        else
            (void)QTest::qWaitForWindowExposed(w);
        Elabora();
    }
    ~BancoFinestra()
    {
        gestore.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FileTesto::Installa(nullptr);
        Schermo::Installa(nullptr);
        Messaggi::Installa(nullptr);
        Orologio::Installa(nullptr);
    }
    BancoFinestra(const BancoFinestra&) = delete;
    BancoFinestra& operator=(const BancoFinestra&) = delete;

    template <class T> T* c(const char* nome) const
    {
        T* x = w->template findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(x, nullptr) << nome;
        return x;
    }
    QLineEdit* t(const char* nome) const { return c<QLineEdit>(nome); }
    QLabel* l(const char* nome) const { return c<QLabel>(nome); }
    QComboBox* cb(const char* nome) const { return c<QComboBox>(nome); }
    void Clic(const char* nome) const { QTest::mouseClick(c<QAbstractButton>(nome), Qt::LeftButton); }
};

}  // namespace banco_finestra
