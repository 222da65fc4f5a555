// The predicted lunar distance: for one instant of Universal Time and one
// observer, the sextant reading between the Moon's bright limb and a reference
// body (the Sun, Mercury to Saturn or a catalogue star).
//
// The method of lunar distances (Bowditch, "The American Practical Navigator",
// ch. 20; Cotter, "A History of Nautical Astronomy") compares the angle measured
// between the Moon and a body with the angle predicted from the ephemeris; the
// prediction here is topocentric and refracted (the engine's apparent altitudes
// and azimuths), so the measured angle needs no clearing.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/motore.h"
#include "services/ingresso.h"
#include "services/istante.h"

class ImpostazioneDeltaT;

// The reference body a text of the reference list names.
enum class GenereRiferimento { Sole, Pianeta, Stella, Sconosciuto };
struct RiferimentoScelto {
    GenereRiferimento Genere = GenereRiferimento::Sconosciuto;
    int Colonna = -1;  // DatiCorpi column (Sun, planets) or DatiStelle column (stars 1..66)
};

// Venus stands in the list with a warning: near the Moon its phase and glare
// make the centre hard to place.
inline const char* const kVenereRiferimento = "Venere (non consigliato)";

// Recognises a reference text, letter case included: "Sole", "Mercurio",
// "Venere (non consigliato)", "Marte", "Giove", "Saturno", or a star named as in
// entries 10 to 75 of the names table (entry k is DatiStelle column k − 9).
// Anything else ("Venere" alone, "sole") is GenereRiferimento::Sconosciuto.
RiferimentoScelto RiconosciRiferimento(const std::string& testo,
                                       std::span<const std::string> nomiAstri);

// The 72 items of the reference list: the Sun, Mercury to Saturn, the 66 stars.
std::vector<std::string> ElencoRiferimenti(std::span<const std::string> nomiAstri);

// The 77 items of the two sights' body lists: the Sun and the Moon by limb,
// Mercury to Saturn, the 66 stars (the sextant's list without the gnomon).
std::vector<std::string> ElencoCorpiDistanze(std::span<const std::string> nomiAstri);

// Position angle (rad) of a body (alpha, delta) seen from the Moon's centre
// (alphaLuna, deltaLuna), counted from the north point of the Moon's disc
// through east: atan(N / D) with N = cos δ sin(α − αM),
// D = sin δ cos δM − cos δ sin δM cos(α − αM), plus π for D < 0; a D of exactly 0
// is taken as 1e-11 (Meeus, "Astronomical Algorithms", ch. 48, the position
// angle of the bright limb). Range (−π/2, 3π/2).
double AngoloDiPosizione(double alpha, double delta, double alphaLuna, double deltaLuna);

// What the ephemeris gives at the instant (radians).
struct LuoghiDistanza {
    double AlfaSole = 0, DeclinazioneSole = 0;  // topocentric RA and dec of the Sun
    double AlfaLuna = 0, DeclinazioneLuna = 0;  // topocentric RA and dec of the Moon
    double AzimutLuna = 0, AltezzaLuna = 0;     // azimuth and refracted altitude of the Moon
    double SemidiametroLuna = 0;                // topocentric
    double SemidiametroSole = 0;
    // The reference body: RA and dec for the limb test (topocentric for a planet,
    // apparent for a star; unused for the Sun), azimuth and refracted altitude.
    double AlfaRiferimento = 0, DeclinazioneRiferimento = 0;
    double AzimutRiferimento = 0, AltezzaRiferimento = 0;
};

// The prediction and the values found on the way (radians).
struct PredizioneDistanza {
    double DistanzaCalcolata = 0;       // the predicted sextant reading
    double DistanzaCentri = 0;          // between the two centres, from azimuths and altitudes
    double CorrezioneSemidiametri = 0;  // subtracted from the centre distance
    double AngoloLemboIlluminato = 0;   // position angle of the Sun from the Moon: the bright limb
    double AngoloAstroRiferimento = 0;  // position angle of the reference (planets and stars)
    double AzimutRiferimento = 0, AltezzaRiferimento = 0;
};

// The sextant reading predicted from the places of one instant, for a known
// reference body:
//  - centre distance by the cosine rule on the horizon system,
//    cos d = sin hR sin hM + cos hR cos hM cos(AR − AM);
//  - limb: the Sun is measured limb to limb (both semidiameters off); a planet
//    or star on the bright side of the Moon (cos of the difference of the two
//    position angles ≥ 0) to the near limb (the Moon's semidiameter off), on the
//    dark side to the far, bright limb (the semidiameter added);
//  - plus the index error of the distance, erroreIndicePrimi arcminutes (signed).
PredizioneDistanza CalcolaDistanzaLunare(const LuoghiDistanza& luoghi, GenereRiferimento genere,
                                         double erroreIndicePrimi);

// The engine run for one trial instant: the time block with the navigation
// windows' Delta T rule (through the setting when one is given, which also sends
// the Delta T captions), the engine's pressure and temperature set to the given
// values, PosizioneSole, PosizioneLuna, the reference planet's routine,
// PosizioniStelle; then the places are read from DatiCorpi and DatiStelle.
// The observer must already stand in motore.Osservatore.
struct ProvaDistanza {
    PredizioneDistanza Predizione;
    double GiornoGiulianoUT = 0;
    double DeltaT = 0;  // s
};
struct CondizioniPredizione {
    double Pressione = 1013;   // hPa, for the engine refraction
    double Temperatura = 15;   // °C
    ImpostazioneDeltaT* Impostazione = nullptr;  // none: the model Delta T, no captions
};
ProvaDistanza DistanzaLunareApparente(Motore& motore, const DataOraUT& istante,
                                      const RiferimentoScelto& riferimento, double erroreIndicePrimi,
                                      const CondizioniPredizione& condizioni);
