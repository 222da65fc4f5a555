/*
 * Fixes the design-screen layout, converts design twips to pixels and to scaled whole twips,
 * clamps a window's outer rectangle into the available area, and derives its client area from the
 * frame margins.
 */
#include "windows/comune/calcoli/disposizione_finestre.h"

#include <algorithm>
#include <cmath>

DisposizioneFinestre DisposizioneDiProgetto()
{
    DisposizioneFinestre d;
    // Factor 1 leaves design lengths unchanged: 12000 twips give 800 pixels.
    d.FattoreScala = 1;
    d.LarghezzaFinestra = 12000;
    d.AltezzaFinestra = 9000;
    // No taskbar: one of zero height along the bottom edge.
    d.BarraAlto = 9000;
    // The right edge at the screen width makes the strip span the whole bottom.
    d.BarraDestra = 12000;
    d.BarraBasso = 9000;
    return d;
}

double PixelDaTwips(double twips, double fattoreScala)
{
    // Not rounded: 495 twips at factor 1.5 give 495 * 1.5 / 15 = 49.5 pixels.
    return twips * fattoreScala / kTwipsPerPixel;
}

double TwipsInteriScalati(double twipsProgetto, double fattoreScala)
{
    // Example: 495 * 1.5 = 742.5 rounds to 742.
    return std::nearbyint(twipsProgetto * fattoreScala);  // default rounding: ties to even
}

RettangoloPixelSemplice RettangoloNellArea(RettangoloPixelSemplice finestra,
                                           RettangoloPixelSemplice area)
{
    if (area.larghezza <= 0 || area.altezza <= 0)
        return finestra;
    // The size is cut first, so the clamp bounds below never cross (std::clamp needs low <= high).
    finestra.larghezza = std::min(finestra.larghezza, area.larghezza);
    finestra.altezza = std::min(finestra.altezza, area.altezza);
    // Example: area left 0, width 1024, window width 800 at left 300: clamped to 0..224, so left
    // becomes 224.
    finestra.sinistra = std::clamp(finestra.sinistra, area.sinistra,
                                   area.sinistra + area.larghezza - finestra.larghezza);
    finestra.alto = std::clamp(finestra.alto, area.alto, area.alto + area.altezza - finestra.altezza);
    return finestra;
}

RettangoloPixelSemplice RettangoloClienteNellArea(RettangoloPixelSemplice esterno,
                                                  RettangoloPixelSemplice area,
                                                  MarginiTelaio telaio)
{
    const RettangoloPixelSemplice r = RettangoloNellArea(esterno, area);
    // The client width and height never go below 1 pixel, even when the frame is as wide as the
    // rectangle.
    return {r.sinistra + telaio.sinistra, r.alto + telaio.alto,
            std::max(1, r.larghezza - telaio.sinistra - telaio.destra),
            std::max(1, r.altezza - telaio.alto - telaio.basso)};
}
