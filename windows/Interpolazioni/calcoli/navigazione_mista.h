// Mixed (composite) sailing: the great circle from the departure tangent to a
// limiting parallel, the run along the parallel, and the great circle tangent
// to it that reaches the arrival (Bowditch, composite sailing).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "windows/Interpolazioni/calcoli/comune.h"
#include "windows/Interpolazioni/calcoli/rotta.h"

namespace interpolazioni {

struct RisultatoNavigazioneMista {
    bool calcolata = false;           // the two-line answer is in `testo`
    bool svuotaParallelo = false;     // Text88 and Text89 to be emptied after a message
    std::vector<Messaggio> messaggi;
    std::string testo;                // Text90: two lines joined by "\r\n"
    double lonIngresso = 0, lonUscita = 0;  // rad, where the route meets and leaves the parallel
    double distanzaParallelo = 0;           // nautical miles along the parallel
};

// The limiting parallel as typed (whole degrees and decimal minutes), refused
// when it is no parallel of the sphere: beyond 90° by the window's one rule of
// a position (PosizioneSullaSfera), a parallel being a latitude alone. The
// refusal is the window's data message, whatever the route; a parallel that
// exists has none here, and the route may still never reach it.
std::optional<Messaggio> RifiutoParalleloLimite(double gradi, double primi);

// `rotta` is the route just computed (CalcolaRottaOrtodromica on the current
// inputs); gradi and primi the limiting parallel as typed (no hemisphere: the
// parallel lies in the vertex's hemisphere). A parallel that is none
// (RifiutoParalleloLimite) is refused first, with the data message and the
// boxes left as typed; otherwise nothing is computed unless the route was
// computed and its vertex lies between departure and arrival.
RisultatoNavigazioneMista CalcolaNavigazioneMista(const RisultatoRotta& rotta, double gradi, double primi,
                                                  MetodoLossodromia metodo, char separatore);

}  // namespace interpolazioni
