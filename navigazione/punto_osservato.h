// From reduced sights towards a position: the dead reckoning and run, the run
// of the vessel between the sights with the transfer directions of the earlier
// ones, and the fix by two circles of equal altitude with the messages of a fix
// that fails. The sextant window builds its one-, two- and three-sight results
// on these; the lunar-distances window runs the two-sight fix in each pass.
//
// Plain functions over values; angles in radians, latitude north and longitude
// east positive, hour angles westward, azimuths and courses clockwise from north.
#pragma once

#include <optional>

#include "navigazione/moto.h"
#include "navigazione/osservazione.h"
#include "navigazione/sfera.h"
#include "services/ingresso.h"  // Messaggio

enum class NumeroOsservazioni { Una = 1, Due = 2, Tre = 3 };

// Dead reckoning and run, as read from a window.
struct DatiStima {
    double Latitudine = 0;         // rad
    double Longitudine = 0;        // rad
    double Prua = 0;               // true heading, degrees
    double Velocita = 0;           // knots through the water
    double DirezioneCorrente = 0;  // set, degrees (towards which it flows)
    double VelocitaCorrente = 0;   // drift, knots
    // The boxes held a place on the Earth (latitude at most 90°, longitude at
    // most 180°, minutes below 60); a computation refuses any other.
    bool PosizioneAmmessa = true;
};

// ---- messages of a fix ----------------------------------------------------------

inline const char* const kDatiIncorretti = "Alcuni dati sono mancanti od incorretti!";
inline const char* const kTitoloInserire = "Inserire i dati corretti";
inline const char* const kTitoloReinserire = "Reinserire i dati corretti";

// "Alcuni dati sono mancanti od incorretti!" under "Inserire i dati corretti".
Messaggio MessaggioDatiIncorretti();
// The message of an intersection of the circles of sights a and b (1, 2, 3)
// that failed: coincident GPs give the data message, circles that do not meet
// the message that names the pair ("I dati della prima o della seconda
// osservazione non sono corretti!") under "Reinserire i dati corretti".
Messaggio MessaggioIntersezione(EsitoIntersezione esito, int a, int b);

// The circle of equal altitude of a reduced sight: its GP and observed altitude Ho.
struct CerchioOsservato {
    double AngoloOrario = 0;  // GHA
    double Declinazione = 0;
    double Altezza = 0;       // Ho
};
CerchioOsservato CerchioDellOsservazione(const SchedaOsservazione& scheda);

// ---- the run between the sights -----------------------------------------------

struct CorsaOsservazioni {
    MotoNave Moto;  // course and speed made good at the DR
    // Hours of TT from sight 1 to sight 2, from 1 to 3 and from 2 to 3 (0 for
    // the sights beyond the mode).
    double IntervalloOsservazioni = 0, IntervalloOsservazioni13 = 0, IntervalloOsservazioni23 = 0;
};

// The intervals between the sights in use, the course and speed made good at the
// DR, and the transfer directions of sight 1 (and of sight 2 with two or three
// sights), written into their records.
CorsaOsservazioni CorsaTraLeOsservazioni(NumeroOsservazioni modo, const DatiStima& stima,
                                         SchedaOsservazione schede[3]);

// ---- two sights ------------------------------------------------------------------

struct PuntoDueOsservazioni {
    std::optional<Messaggio> Avviso;  // a failed fix: its message, and nothing below
    PuntoGeografico Fix;
    // Azimuths at the fix (not reduced) of the GP of sight 1 moved to the time of
    // sight 2 and of the GP of sight 2.
    double Azimut1 = 0, Azimut2 = 0;
};

// The circle of sight 1 about its GP moved for the run to the time of sight 2,
// met with the circle of sight 2 nearer the DR. The run is first taken to end at
// the DR, then at the fix it gave. An intersection that fails gives its message
// (pair 1 and 2); a fix that is no finite number the data message.
PuntoDueOsservazioni FixDueOsservazioni(const DatiStima& stima, const CorsaOsservazioni& corsa,
                                        const SchedaOsservazione schede[3]);
