// A printout's progress over a window of the program's: the window shown,
// the progress begun over it, and a timer set at that moment whose firing
// tells that the application's events went through.
#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/avanzamento.h"

struct StampaSuFinestra {
    StampaSuFinestra(AvanzamentoQt& avanzamento, int fogli)
    {
        finestra.show();
        avanzamento.Inizia("Stampa", "Stampa del foglio %1 di %2...", fogli, &finestra);
        QTimer::singleShot(0, &finestra, [this] { scattato = true; });
    }
    StampaSuFinestra(const StampaSuFinestra&) = delete;
    StampaSuFinestra& operator=(const StampaSuFinestra&) = delete;

    QWidget finestra;
    bool scattato = false;  // the timer fired
};
