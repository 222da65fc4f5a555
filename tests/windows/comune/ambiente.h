// A test application as a GoogleTest fixture: the platform doubles installed
// (messages recorded, files in memory, a fixed clock and screen) and a window
// manager with the four windows registered, whose exit is recorded instead of
// ending the process; the layout has no taskbar.
#pragma once

#include <gtest/gtest.h>

#include "tests/windows/applicazione_di_prova.h"
#include "windows/comune/finestra.h"

class AmbienteFinestre : public ::testing::Test, protected ApplicazioneDiProva {
protected:
    AmbienteFinestre() : ApplicazioneDiProva(LetturaOrologio{2024, 3, 5, 10, 35, 56, -60}) {}
    void SetUp() override { Installa(); }
    void TearDown() override { Rimuovi(); }
};
