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

#include <optional>

#include "tests/windows/applicazione_di_prova.h"

namespace banco_finestra {

using ::Elabora;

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
struct BancoFinestra : ApplicazioneDiProva {
    Finestra* w = nullptr;

    // The window `id`, its position file `nomeFile` holding `righe` when given,
    // the clock reading `ora` when given, laid out for 800 × 600 or at `fattoreScala`.
    BancoFinestra(IdFinestra id, const QString& nomeFile, std::optional<QStringList> righe,
                  std::optional<LetturaOrologioLocale> ora = std::nullopt, double fattoreScala = 0)
        : ApplicazioneDiProva(ora.value_or(LetturaOrologioLocale{2024, 3, 15, 10, 20, 30, -60}))
    {
        if (righe) file.file[nomeFile] = *righe;
        Installa();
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
    ~BancoFinestra() { Rimuovi(); }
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
