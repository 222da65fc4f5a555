// The common window layout, computed once at start-up from the screen and the
// taskbar (plain C++, no widgets).
//
// At start-up the screen height fixes one scale factor, and the taskbar's place
// fixes one window rectangle shared by all windows; each window applies both
// when it is created.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/ingresso.h"  // Messaggio
#include "windows/comune/calcoli/disposizione_finestre.h"

// The taskbar's edges as the desktop reports them, in pixels.
struct BordiBarra {
    int sinistra = 0, alto = 0, destra = 0, basso = 0;
};

// What the screen measurement gave: its size in pixels (unmeasured: nullopt) and
// the taskbar (nullopt: the desktop has none).
struct MisuraPerDisposizione {
    std::optional<int> larghezzaPixel, altezzaPixel;
    std::optional<BordiBarra> barra;
};

struct RisultatoGeometria {
    DisposizioneFinestre disposizione;
    std::vector<Messaggio> avvisi;  // in the order they are to be shown, with the exclamation icon
};

// The texts of the three start-up warnings.
extern const char* const kAvvisoRisoluzione;
extern const char* const kTitoloRisoluzione;
extern const char* const kAvvisoBarraA;
extern const char* const kAvvisoBarraB;
extern const char* const kTitoloBarra;

// The screen and taskbar steps of the splash's load: the scale factor
// (screen height / 9000 twips), the window rectangle that keeps clear of the
// taskbar (centred on wide screens, 1024 x 768 in the middle of 5:4 screens) and
// the warnings for a screen lower than 600 pixels or a taskbar at a side.
// A screen that cannot be measured counts as 800 x 600; a desktop without a
// taskbar counts as one of zero height along the bottom edge (no warning).
RisultatoGeometria GeometriaSchermo(const MisuraPerDisposizione& misura);
