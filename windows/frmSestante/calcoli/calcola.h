// The whole computation of "&Calcola" over values: the sights in use are
// checked, their instants and ephemerides are taken from a source (the engine
// in the window, a table in the tests), their altitudes corrected, and the run,
// the transfers and the fix follow.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "navigazione/osservazione.h"
#include "windows/frmSestante/calcoli/punto_nave.h"

struct IngressoPuntoNave {
    NumeroOsservazioni Modo = NumeroOsservazioni::Due;
    DatiStima Stima;
    OsservazioneLetta Osservazioni[3];
};

// Gives, for sight n (0, 1, 2), the time fields of its record (Julian Days,
// Delta T, hours of TT, T and t) and the ephemeris of its body. Called once per
// sight in use, in the order of the sights.
using FonteEffemeridi = std::function<void(int n, const OsservazioneLetta& osservazione,
                                           const CorpoScelto& corpo, SchedaOsservazione& scheda,
                                           EffemeridiAstro& effemeridi)>;

// Whether the values of one sight can be reduced: a known body, an altitude
// with minutes from 0 to below 60 (or for the gnomon a shadow and a gnomon
// longer than 0), a date that exists in a year from −4713 to 10000 other than 0,
// a time of 0–23 h, 0–59 min, 0–59 s, a temperature from −100 to 100 °C
// (TemperaturaAmmessa).
bool OsservazioneCompleta(const OsservazioneLetta& osservazione, const CorpoScelto& corpo);

// The dead reckoning (a place on the Earth) and the sights in use (one, two or
// three by the mode) are checked first; any fault gives "Alcuni dati sono
// mancanti od incorretti!" under "Inserire i dati corretti" and nothing is
// computed. Then each sight is reduced (source, then
// CorreggiAltezza, then the tilt of a direct artificial horizon) and PuntoNave
// gives the result. The records of the sights in use are rewritten in `schede`;
// `inclinazione` receives the tilt of this click.
RisultatoPuntoNave CalcolaPuntoNave(const IngressoPuntoNave& ingresso,
                                    std::span<const std::string> nomiAstri,
                                    const FonteEffemeridi& fonte, SchedaOsservazione schede[3],
                                    InclinazioneOrizzonte& inclinazione, char separatore);
