// The sextant window on the offscreen platform with recording doubles for
// messages, files, clock and screen, shared by the window's test files.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <optional>

#include "../banco_finestra.h"
#include "windows/frmSestante/frmsestante.h"

namespace banco_sestante {

using banco_finestra::Elabora;
using banco_finestra::TestoDi;

// The sextant window with recording doubles for messages, files and clock.
struct Banco : banco_finestra::BancoFinestra<frmSestante> {
    // Laid out for 800 × 600, or at `fattoreScala` when given.
    explicit Banco(std::optional<QStringList> coordSes = std::nullopt, double fattoreScala = 0)
        : BancoFinestra(IdFinestra::Sestante, QStringLiteral("CoordSes.txt"), std::move(coordSes), std::nullopt,
                        fattoreScala)
    {
    }
    // Picks a body and leaves the combo as the user does (Tab).
    void ScegliCorpo(const char* combo, const QString& testo) const
    {
        QComboBox* cb = c<QComboBox>(combo);
        cb->setFocus(Qt::OtherFocusReason);
        Elabora();
        cb->setCurrentText(testo);
        // Leaving the combo as the user does: Tab to the next box.
        c<QPushButton>("Calcola")->setFocus(Qt::TabFocusReason);
        Elabora();
    }
};

}  // namespace banco_sestante
