// The planetarium's display tables and the splits of an angle or a time into
// whole units, minutes and seconds for display.
//
// After each planetarium computation RiempiTabellePlanetario copies the engine's
// results for the 76 bodies (0 Sun, 1 Moon, 2 Mercury … 8 Neptune, 9 Pluto, 10 to
// 75 the 66 catalogue stars) into VistaPlanetario, in the ranges the display uses;
// the grid, the eclipse checks, the sky state, the dials and the angular distance
// read them. ElencoAstri, the same names, is also where the sextant and
// lunar-distances windows find a star by the text of their body lists.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/catalogo_stelle.h"
#include "engine/motore.h"

// The 76 body names in IndiceAstro order: "Sole" … "Plutone", then the 66 stars
// of the catalogue ("Acamar (teta Eridani)" … "Zubenelgenubi (alfa Librae)"),
// taken from the catalogue's list Astri.
const std::array<std::string, NumeroAstri>& ElencoAstri();

// Position of a name in ElencoAstri, or −1 when no body bears exactly that name.
int IndiceAstroDaNome(std::string_view nome);

struct VistaPlanetario {
    std::array<std::string, NumeroAstri> NomiAstri;
    // 0 azimuth from north through east · 1 topocentric altitude with refraction ·
    // 2 topocentric RA (stars: apparent RA) · 3 topocentric dec (stars: apparent dec) ·
    // 4 Greenwich hour angle · 5 apparent geocentric dec · 6 apparent geocentric RA.
    double CoordAstri[7][NumeroAstri] = {};
    // 0 altitude above the sea horizon (row 1 of CoordAstri + dip), signed ·
    // 1 |geocentric declination| · 2 |topocentric declination|.
    double AltezzeAssolute[3][NumeroAstri] = {};
    // "N" or "S": 0 of the geocentric declination, 1 of the topocentric one.
    std::array<std::string, NumeroAstri> NomeDeclinazione[2];
    // " " when the altitude above the sea horizon is ≥ 0, "-" when it is below.
    std::array<std::string, NumeroAstri> SegnoAltezza;
};

// Fills the whole view from the engine's tables and the dip of the horizon, then
// reports progress 37. The engine's tables are only read.
void RiempiTabellePlanetario(const Motore& motore, VistaPlanetario& vista);

// ---- splits -------------------------------------------------------------------

// Degrees, minutes (both whole) and seconds (not rounded) of an angle x ≥ 0 in
// radians. No carry: follow it at once with the RiportoGMS of the seconds' decimals.
void SeparaGMS(double x, AngoloSuddiviso& parti);
// Carries for seconds shown as whole numbers (from 59.5), with one decimal (from
// 59.95), with two (from 59.995): a carried part becomes exactly 0 and the next one
// grows by 1; 60 minutes make a degree, and 360 degrees wrap to 0.
void RiportoGMS0(AngoloSuddiviso& parti);
void RiportoGMS1(AngoloSuddiviso& parti);
void RiportoGMS2(AngoloSuddiviso& parti);

// Hours, minutes and seconds of an angle x ≥ 0 in radians (15° to the hour), the
// seconds shown with two decimals: carries from 59.995 and a wrap at 24 hours.
void SeparaOreMinSec(double x, AngoloSuddiviso& parti);

// An angle in degrees reduced to (−180, 180].
double GradiSimmetrici(double x);

// The split of a value x ≥ 0 (hours or degrees) into whole units, minutes and
// seconds with one carry threshold c for seconds and minutes; with ore, 24 hours
// wrap to 0. The planetarium's time cells use it (local sidereal time with
// c = 59.995, meridian passage and TT of day with c = 59.5).
void SeparaConRiporto(double x, double soglia, bool ore, AngoloSuddiviso& parti);
