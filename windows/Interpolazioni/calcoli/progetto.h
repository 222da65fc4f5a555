// The route window as designed: every control with its container, design
// rectangle (twips, relative to its container), text, tooltip, key-filter family
// and initial state, the order of tabs and the grid's column widths. Plain data:
// the window builds its widgets from it and scales it by the common factor.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "services/famiglia_filtro.h"

namespace interpolazioni {

enum class TipoControllo { Etichetta, Casella, Combo, Pulsante, Opzione, Cornice, Griglia };

struct ControlloProgetto {
    std::string nome;
    TipoControllo tipo = TipoControllo::Etichetta;
    std::string contenitore;  // "" for the window's client area
    double sinistra = 0, alto = 0, larghezza = 0, altezza = 0;
    std::string testo;        // caption or design text
    std::string suggerimento; // tooltip
    std::optional<FamigliaFiltro> filtro;  // an input box's key filter; none elsewhere
    bool abilitato = true;
    bool solaLettura = false;
    std::vector<std::string> voci;  // list of a combo box
    bool multilinea = false;
};

inline constexpr double LARGHEZZA_PROGETTO = 11880;  // design client area, twips
inline constexpr double ALTEZZA_PROGETTO = 8205;
inline constexpr double PUNTI_CARATTERE_PROGETTO = 8.25;  // MS Sans Serif 8.25 pt

// Every control of the window, containers before what they hold.
const std::vector<ControlloProgetto>& ControlliInterpolazioni();

// The controls that take the focus, in the order of tabs.
const std::vector<std::string>& OrdineTabulazione();

// Reading rows 1 to 6 and the mean row: hours, minutes, seconds, degrees,
// minutes of arc.
const std::array<std::array<std::string, 5>, 7>& CaselleLetture();

// The grid's six column widths in twips at a scale factor: 430, 540, 650, 650,
// 830, 880 times the factor, each rounded to a whole twip, halves to even.
std::array<double, 6> LarghezzeColonneGriglia(double fattoreScala);

}  // namespace interpolazioni
