// The small navigation calculators of the route window: the current found from
// a dead-reckoning run, the heading to steer against a known current, the
// sextant altitude to preset for an exact time, and the pressure of a flight
// level in the standard atmosphere.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "navigazione/sfera.h"
#include "windows/Interpolazioni/calcoli/comune.h"

namespace interpolazioni {

// Radians of a typed position, with the exact values that would stall the
// course formula moved off: latitude π/2 → π/2 − 1e-11, latitude 0 → 1e-12,
// longitude 0 → 1e-12.
PuntoGeografico PosizioneInRadianti(const PosizioneDigitata& p);

// ---- current ("Calcolo della corrente") ------------------------------------

struct DatiCorrente {
    PosizioneDigitata partenza;
    PosizioneDigitata arrivoOsservato;
    double prua = 0;       // true heading steered, degrees
    double velocita = 0;   // own speed, knots
    double ore = 0, minuti = 0;  // time run
};

struct RisultatoCorrente {
    std::string intensita;  // Text55, drift in knots "0.0"; empty when the run time is zero
    std::string direzione;  // Text56, set "000°"
    std::string distanza;   // Text57, great-circle distance departure → observed arrival
    std::vector<Messaggio> messaggi;
    // A position off the sphere: the data message alone, no result and nothing
    // for the heading calculator.
    bool rifiutata = false;
    // Numbers, for the heading calculator and for tests.
    std::optional<double> intensitaNodi;  // none when the run time is zero
    double direzioneGradi = 0;            // [0, 360)
    double distanzaMiglia = 0;
};

// Dead-reckoning position after the run (great circle along the heading for
// speed × time miles); the current is the displacement from it to the observed
// position, its drift that displacement over the run time.
RisultatoCorrente CalcolaCorrente(const DatiCorrente& dati, char separatore);

// What the current calculator hands to the heading calculator, as the texts its
// input boxes receive: they are read back with a point, so every number is
// written with a point whatever the regional settings.
struct CopiaVersoPrua {
    std::string direzione;  // Text64 ← set, whole degrees with "°"
    std::string intensita;  // Text63 ← drift, one decimal, point separator (empty if none)
};
CopiaVersoPrua TestiPerPrua(const RisultatoCorrente& corrente);

// ---- heading to steer ("Calcolo della prua vera da mantenere") -------------

struct DatiPrua {
    PosizioneDigitata partenza, arrivo;
    double direzioneCorrente = 0;   // set, degrees
    double intensitaCorrente = 0;   // drift, knots
    double velocita = 0;            // own speed, knots
};

struct RisultatoPrua {
    std::string rotta;     // Text58, great-circle course "000°"
    std::string distanza;  // Text61, "0.0"
    std::string prua;      // Text60, heading to steer "000°"
    std::string tempo;     // Text59, "12hh. 29mm."; empty when the speed made good is zero
    std::vector<Messaggio> messaggi;
    bool rifiutata = false;  // a position off the sphere: the data message alone, no result
    double rottaGradi = 0, pruaGradi = 0, distanzaMiglia = 0;
    std::optional<double> velocitaEffettiva;  // knots; none when zero
};

// The heading H whose ten-minute run at own speed, added to ten minutes of
// current, lies on the great-circle course to the arrival: nine corrections
// H += C − C', C' the course to the point so reached (mid-latitude sailing for
// the ship's run). The speed made good is six times the distance of that point.
RisultatoPrua CalcolaPruaDaMantenere(const DatiPrua& dati, char separatore);

// ---- altitude for an exact time ----------------------------------------------

struct DatiAltezza {
    double gradi = 0, primi = 0, secondi = 0;  // altitude of the body's centre at the planned instant
    double semidiametro = 0;                   // minutes of arc
    bool lemboSuperiore = false;               // limb box reads exactly "sup."
    double erroreIndice = 0;                   // minutes of arc, signed
};

struct RisultatoAltezza {
    std::string altezza;  // Text30: limb altitude plus index error
    std::string doppia;   // Text36: twice the limb altitude plus index error (artificial horizon)
    double altezzaGradi = 0, doppiaGradi = 0;
};

RisultatoAltezza CalcolaAltezzaOraEsatta(const DatiAltezza& dati, char separatore);

// ---- pressure from flight level ------------------------------------------------

// Pressure (hPa) of the standard atmosphere at flight level FL (hundreds of
// feet of pressure altitude): troposphere P = 1013.2 ((273.16 + T)/288.16)^5.255
// with T = 15 − 1.9813333 FL/10 °C up to FL 360.89 (the tropopause, 11 000 m),
// isothermal stratosphere P = 226.3 e^(−0.004803426966 (FL − 360.89)) above.
double PressioneFL(double fl);

// Text84: the pressure formatted "###0".
std::string TestoPressioneFL(double fl, char separatore);

}  // namespace interpolazioni
