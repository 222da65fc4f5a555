// The common window layout, computed once at start-up from the screen and the
// taskbar (plain C++, no widgets).
//
// Every window is designed for a screen of 12000 x 9000 twips (800 x 600 pixels
// at 15 twips per pixel). At start-up the screen height fixes one scale factor,
// and the taskbar's place fixes one window rectangle shared by all windows; each
// window applies both when it is created.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct DisposizioneFinestre {
    double FattoreScala = 0;      // multiplies every design length and font size
    double SinistraFinestra = 0;  // twips from the screen's left
    double AltoFinestra = 0;      // twips from the screen's top
    double LarghezzaFinestra = 0; // outer width, twips
    double AltezzaFinestra = 0;   // outer height, twips
    double BarraSinistra = 0, BarraAlto = 0, BarraDestra = 0, BarraBasso = 0;  // taskbar, twips
};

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

struct AvvisoSchermo {
    std::string testo, titolo;
};

struct RisultatoGeometria {
    DisposizioneFinestre disposizione;
    std::vector<AvvisoSchermo> avvisi;  // in the order they are to be shown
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

// A design length in twips at the scale factor, in pixels (15 twips per pixel).
double PixelDaTwips(double twips, double fattoreScala);

// A design width in twips times the scale factor, rounded to a whole twip with
// halves going to the even neighbour (grid column widths).
double TwipsInteriScalati(double twipsProgetto, double fattoreScala);

struct RettangoloPixelSemplice {
    int sinistra = 0, alto = 0, larghezza = 0, altezza = 0;
    bool operator==(const RettangoloPixelSemplice&) const = default;
};

// The window rectangle kept inside the available area: cut to the area where it
// is larger (a narrow screen smaller than 1024 x 768), then moved in (its origin
// would otherwise be negative, its title bar out of reach). An empty area is not
// known: the rectangle stays as it is.
RettangoloPixelSemplice RettangoloNellArea(RettangoloPixelSemplice finestra,
                                           RettangoloPixelSemplice area);

// What the window manager's frame adds on each side of a window's client area
// (title bar, borders), in pixels; all zero where there is no frame or it is not
// known yet.
struct MarginiTelaio {
    int sinistra = 0, alto = 0, destra = 0, basso = 0;
};

// The client area, in screen pixels, of a window whose frame is to take the
// outer rectangle: the rectangle kept inside the available area
// (RettangoloNellArea), less the frame on each side. The frame's top-left corner
// is then the rectangle's, and the whole frame lies inside the area.
RettangoloPixelSemplice RettangoloClienteNellArea(RettangoloPixelSemplice esterno,
                                                  RettangoloPixelSemplice area,
                                                  MarginiTelaio telaio);
