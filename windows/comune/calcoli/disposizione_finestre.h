// The common window layout every window applies when it is created, and the
// arithmetic from design twips to screen pixels (plain C++, no widgets).
//
// Every window is designed for a screen of 12000 x 9000 twips (800 x 600 pixels
// at 15 twips per pixel). One scale factor multiplies every design length and
// font size, and one window rectangle is shared by all windows; the start-up
// measures the screen and the taskbar to fix both.
#pragma once

// Twips per pixel of the design screen (96 dots per inch).
inline constexpr double kTwipsPerPixel = 15;

struct DisposizioneFinestre {
    double FattoreScala = 0;      // multiplies every design length and font size
    double SinistraFinestra = 0;  // twips from the screen's left
    double AltoFinestra = 0;      // twips from the screen's top
    double LarghezzaFinestra = 0; // outer width, twips
    double AltezzaFinestra = 0;   // outer height, twips
    double BarraSinistra = 0, BarraAlto = 0, BarraDestra = 0, BarraBasso = 0;  // taskbar, twips
    bool operator==(const DisposizioneFinestre&) const = default;
};

// The layout of the design screen (800 x 600 pixels, no taskbar: factor 1, the
// whole screen), which the windows take until the screen has been measured.
DisposizioneFinestre DisposizioneDiProgetto();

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
