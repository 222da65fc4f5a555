// From reduced sights to what the sextant window shows: the line of position of
// one sight, the two-sight fix with its bisector, the mean and the bisector fix
// of three, and the texts of each.
//
// The run of the vessel, the transfer of the earlier geographic positions and
// the intersection of two circles of equal altitude are the navigation
// library's (navigazione/punto_osservato.h), shared with the lunar-distances
// window. Plain functions over values; angles in radians, latitude north and
// longitude east positive, hour angles westward, azimuths and courses clockwise
// from north, distances in nautical miles (one minute of arc of a great circle).
#pragma once

#include <optional>
#include <string>

#include "navigazione/osservazione.h"
#include "navigazione/punto_osservato.h"
#include "navigazione/sfera.h"
#include "navigazione/testo_punto.h"
#include "services/ingresso.h"  // Messaggio

// ---- texts ---------------------------------------------------------------

// The determinative point of one sight, in one line: "41°5.3'N 11°50.0'E".
std::string TestoPuntoDeterminativo(double phi, double lambda, char separatore);
// A line or bisector shown by two opposite directions, whole degrees rounded
// before they are reduced to [0, 360): " 045° / 225°".
std::string TestoDirezioni(double primaGradi, double secondaGradi);
// The line of position of one sight, square to the azimuth z (rad): the two
// directions, smaller first.
std::string TestoRettaAltezza(double z);
// The altitude bisector of azimuth b (degrees) and its opposite, in that order.
std::string TestoBisettrice(double bGradi);
// "Alle 09 . 05 . 07": the UT of the fix as typed.
std::string TestoOra(const std::string& prefisso, double ora, double minuti, double secondi);

// The notice of a three-sight fix by bisectors refused for time (Label60), from
// the hours between sights 1 and 2, 1 and 3, 2 and 3 (either sign). It names
// only sights more than 15 minutes apart: the first and the third whenever they
// are; else the second with the one it is late for, or with both others. Empty
// when every pair lies within 15 minutes (exactly 15 still passes).
std::string TestoIntervalloBisettrici(double intervallo12, double intervallo13, double intervallo23);

// ---- the second half of "&Calcola" ----------------------------------------

// What one click shows. A failed computation carries its message, empties
// Text45 and Text46 and hides the notices of the two-sight bisector.
struct RisultatoPuntoNave {
    bool Riuscito = false;
    std::optional<Messaggio> Avviso;
    NumeroOsservazioni Modo = NumeroOsservazioni::Due;
    std::string Text45, Text46, Text47;
    bool Text47Aggiornato = false;  // false: leave Text47 as it stands (failure path)
    std::string Label62;            // empty: leave the time of the last fix
    bool Label55Text47Abilitati = false;
    bool Label58UnaOsservazione = false;  // "P. determinativo:" at 12 pt, "Retta d'altezza:"
    bool Label60 = false, Label61 = false, Label64 = false, Label65 = false;
    std::string Label60Testo;  // the notice's text while Label60 is shown
    // The positions behind the texts (radians), for callers that go on from them.
    double Latitudine = 0, Longitudine = 0;
    double LatitudineBisettrici = 0, LongitudineBisettrici = 0;
    bool BisettriciDisponibili = false;
    double Intercetta = 0;  // one sight: nautical miles, positive towards the body
    double Azimut = 0;      // one sight: rad, [0, 2π)
    double IntervalloOsservazioni = 0;  // hours of TT from sight 1 to sight 2
};

// The UT of a sight as typed: hour, minutes, seconds.
struct OrarioOsservazione {
    double Ora = 0, Minuti = 0, Secondi = 0;
};

// The run, the transfers and the fix from the reduced sights (schede[0..2]) and
// the dead reckoning: the run between the sights, then the line of position of
// one sight, the fix of two or the fixes of three. Sight records beyond the mode
// are not read. The times of the fix come from orari[n] (hour, minutes, seconds
// of sight n as typed). Fills the transfer fields of sights 1 and 2.
RisultatoPuntoNave PuntoNave(NumeroOsservazioni modo, const DatiStima& stima,
                             SchedaOsservazione schede[3], const OrarioOsservazione orari[3],
                             char separatore);
