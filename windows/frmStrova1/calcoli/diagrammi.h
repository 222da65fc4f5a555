// The altitude quadrant and the azimuth circle of the planetarium window: the
// marker of the chosen body and the icons of the Sun and the Moon when they are
// above the sea horizon. Geometry in design twips (the window scales it).
#pragma once

#include <string>
#include <string_view>

#include "services/visualizzazione.h"
#include "windows/frmStrova1/calcoli/stato_planetario.h"

struct Segno {
    bool Visibile = false;
    double Sinistra = 0, Alto = 0;
    bool operator==(const Segno&) const = default;
};

struct StatoDiagrammi {
    std::string Label10, Label11;  // the chosen body's name on both dials
    std::string Label12;           // "<name> è sotto l'orizzonte" or empty
    Segno Shape1, Shape2;          // the chosen body: altitude dial, azimuth dial
    Segno Image1, Image3;          // the Sun: altitude dial, azimuth dial
    Segno Image2, Image4;          // the Moon: altitude dial, azimuth dial
};

// Centres of the two dials (the axis lines Line1/Line2 and Line3/Line4) and the
// radii of the scale arc and circle, design twips.
inline constexpr double CentroAltezzaX = 3600, CentroAltezzaY = 4620;
inline constexpr double CentroAzimutX = 7680, CentroAzimutY = 3000;
inline constexpr double RaggioArcoAltezza = 1400, RaggioCerchioAzimut = 1870;
// Sides of the chosen body's marker and of the Sun's and the Moon's icons, design
// twips; a Segno is the top-left corner of a square of that side.
inline constexpr double LatoSegnoAstro = 105, LatoIconaAstro = 240;

// Draws the dials for the text of cboAltAzim. indiceScelto (IndiceAstroDiagrammi)
// keeps the body of the last drawing: it changes only when the text names a body
// from Mercury (2) on. Altitudes are above the sea horizon (AltezzeAssolute row 0).
StatoDiagrammi DisegnaDiagrammi(const VistaPlanetario& vista, std::string_view testoAstro, int& indiceScelto);
