/*
 * Measures the primary screen through Qt: Misura reads its geometry and hands BarraDaGeometrie the
 * screen and available rectangles, which finds the panel as the widest strip of the screen outside
 * the available area.
 */
#include "platform/schermo.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

Schermo& Schermo::Attuale() { return InUso<SchermoQt>(); }

std::optional<RettangoloPixel> BarraDaGeometrie(const QRect& schermo, const QRect& disponibile)
{
    // No panel when the available area is empty, is the whole screen, or reaches outside the
    // screen.
    if (disponibile.isEmpty() || disponibile == schermo || !schermo.contains(disponibile))
        return std::nullopt;
    // Coordinates relative to the screen's own top-left corner.
    const int L = schermo.left(), T = schermo.top();
    const int W = schermo.width(), H = schermo.height();
    const int aL = disponibile.left() - L, aT = disponibile.top() - T;
    const int aR = aL + disponibile.width(), aB = aT + disponibile.height();
    // The widest strip is the panel (a desktop can have more than one).
    struct Striscia { int area; RettangoloPixel r; };
    // For example, a 1920x1080 screen available at 0,0 to 1920x1040 gives aB=1040: only the bottom
    // strip has area (1920*40), so the panel is {0,1040,1920,1080}.
    Striscia s[4] = {
        {W * (H - aB), {0, aB, W, H}},  // bottom
        {W * aT, {0, 0, W, aT}},        // top
        {H * aL, {0, 0, aL, H}},        // left
        {H * (W - aR), {aR, 0, W, H}},  // right
    };
    const Striscia* migliore = nullptr;
    for (const auto& x : s)
        if (x.area > 0 && (!migliore || x.area > migliore->area))
            migliore = &x;
    if (!migliore)
        return std::nullopt;
    return migliore->r;
}

MisuraSchermo SchermoQt::Misura() const
{
    MisuraSchermo m;
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return m;
    const QRect g = s->geometry();
    // A screen of zero size is reported as not measured.
    if (g.width() <= 0 || g.height() <= 0)
        return m;
    m.misurato = true;
    m.larghezza = g.width();
    m.altezza = g.height();
    m.barra = BarraDaGeometrie(g, s->availableGeometry());
    return m;
}
