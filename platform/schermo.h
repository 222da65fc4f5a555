// The screen's size and the taskbar (panel) rectangle, in pixels.
//
// The panel is what the desktop keeps for itself: the screen geometry minus the
// available geometry. Where the windowing system reports no such strip (Wayland,
// the offscreen platform, an X desktop without panels) there is no panel: the
// windows then take the screen's whole height, and no taskbar warning is shown.
// Only the primary screen is measured: the windows are laid out for it, and
// other screens are not looked at.
#pragma once

#include "platform/sostituibile.h"

#include <optional>

class QRect;

struct RettangoloPixel {
    int sinistra = 0, alto = 0, destra = 0, basso = 0;  // right and bottom exclusive
    bool operator==(const RettangoloPixel&) const = default;
};

struct MisuraSchermo {
    bool misurato = false;  // false: the screen could not be measured
    int larghezza = 0, altezza = 0;         // pixels
    std::optional<RettangoloPixel> barra;   // nullopt: no panel on this desktop
};

// The panel's rectangle from the two geometries (screen coordinates): the strip
// of the screen outside the available area, on the side where it lies; nullopt
// when the available area is the whole screen.
std::optional<RettangoloPixel> BarraDaGeometrie(const QRect& schermo, const QRect& disponibile);

class Schermo : public Sostituibile<Schermo> {
public:
    virtual ~Schermo() = default;
    virtual MisuraSchermo Misura() const = 0;

    static Schermo& Attuale();
};

// The primary screen as Qt reports it.
class SchermoQt : public Schermo {
public:
    MisuraSchermo Misura() const override;
};

// Test double: a fixed measure.
class SchermoFisso : public Schermo {
public:
    explicit SchermoFisso(MisuraSchermo m) : misura(m) {}
    MisuraSchermo Misura() const override { return misura; }
    MisuraSchermo misura;
};
