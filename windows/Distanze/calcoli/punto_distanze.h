// The position and the exact time from a lunar distance and two altitude
// sights, in four passes.
//
// The predicted distance is topocentric, so the time found depends on the
// position assumed, and the sights' instants (so the fix) on that time. The
// time is first found for the dead reckoning; each pass then reduces the two
// sights, advances the first circle of equal altitude for the run and
// intersects the two circles (the navigation library's reduction and two-sight
// fix, as the sextant window runs them); its fix,
// moved back along the run or averaged, is the assumed position of the next
// time search and pass.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "navigazione/osservazione.h"
#include "navigazione/sfera.h"
#include "services/ingresso.h"
#include "windows/Distanze/calcoli/distanza_lunare.h"
#include "windows/Distanze/calcoli/ora_distanza.h"

// ---- small computations ----------------------------------------------------

// The vessel's run as entered: true heading and set in degrees, speed and drift
// in knots.
struct MotoInserito {
    double Prua = 0, Velocita = 0, DirezioneCorrente = 0, VelocitaCorrente = 0;
};

// A fix of the second sight moved back to the time of the first by the run over
// `intervallo` hours (plane sailing; one knot is one arcminute of latitude per
// hour): φb = φ − vN Δt, λb = λ − vE Δt / cos((φ + φb)/2). At a mean latitude
// of ±90° (cosine below 1e-12) the longitude means nothing and is left as it is.
// The longitude is not reduced.
PuntoGeografico RiportaPunto(double phi, double lambda, const MotoInserito& moto, double intervallo);

// Midpoint of two positions: the latitudes averaged, the longitudes averaged on
// their difference reduced to (−π, π], so that two points either side of the
// 180° meridian average near it; the result in (−π, π].
PuntoGeografico MediaPunti(double phi1, double lambda1, double phi2, double lambda2);

// The agreement of the last two fixes: 20 times their great-circle distance in
// degrees (0.01°, 0.6 nautical miles, gives 0.2).
double RaggioIncertezza(double phi3, double lambda3, double phi4, double lambda4);

// ---- the engines a computation runs on -------------------------------------

// The predicted distance at a trial instant for an observer, a reference and an
// index error of the distance (arcminutes).
using PredittoreDistanze = std::function<ValorePrevisto(
    const DataOraUT& istante, const PosizioneOsservatore& osservatore,
    const RiferimentoScelto& riferimento, double erroreIndicePrimi)>;

// The ephemeris of a sight's body at the sight's instant, for an observer: the
// record holds the Julian Days, Delta T, T and t of the sight.
using EffemeridiDistanze = std::function<EffemeridiAstro(
    const SchedaOsservazione& scheda, const CorpoScelto& corpo, const PosizioneOsservatore& osservatore)>;

struct MotoriDistanze {
    PredittoreDistanze Predittore;
    EffemeridiDistanze Effemeridi;
};

// The engine behind both: each call runs the time block and the engine's
// routines on `motore` (its observer, instant and tables are rewritten).
// Predictions use `condizioni` (pressure, temperature, Delta T setting).
MotoriDistanze MotoriDalMotore(Motore& motore, const CondizioniPredizione& condizioni);

// ---- the two buttons -------------------------------------------------------

// The inputs of the window, read from its boxes.
struct IngressoDistanze {
    TestiLuogo Stima;                 // dead-reckoning boxes
    double Anno = 0, Mese = 0, Giorno = 0;  // UT date of the distance
    double DistanzaGradi = 0, DistanzaPrimi = 0;
    std::string Riferimento = "Sole";
    double ErroreIndiceDistanza = 0;  // arcminutes, signed
    MotoInserito Moto;
    // The two sights; their date and time fields are not read (the instants
    // come from the time of the distance).
    OsservazioneLetta Osservazioni[2];
    double SecondiTrascorsi[2] = {0, 0};  // from the distance to each sight
};

struct RisultatoDistanze {
    bool Riuscito = false;
    std::optional<Messaggio> Avviso;
    // The four result boxes as the computation leaves them.
    std::string Text25, Text1, Text34, Text35;
    double GiornoGiulianoDistanza = 0;  // UT
    double DeltaT = 0;                  // s, of the last trial instant
    double GiornoGiulianoPunto = 0;     // UT of the second sight: the time of the fix
    double Latitudine = 0, Longitudine = 0;  // the pass-4 fix
    double RaggioIncertezza = 0;
    // The assumed positions of the passes and the fixes they gave.
    std::vector<PuntoGeografico> Stimate, Fix;
    double IntervalloOsservazioni = 0;  // hours
    SchedaOsservazione Schede[2];       // the records of the last pass
};

// "Calcola l'ora": the time of the distance for the dead reckoning.
RisultatoDistanze CalcolaOraDistanza(const IngressoDistanze& ingresso,
                                     std::span<const std::string> nomiAstri,
                                     const MotoriDistanze& motori);

// "Calcola le coordinate ed aggiorna l'ora": the four passes, and more while
// the last two fixes disagree. Each pass moves a position error of the time
// search about halfway towards the truth (a position error changes the Moon's
// parallax, so the time, so the fix), so four passes leave a dead reckoning
// 30' off about 2' off. Passes go on, up to kPassiMassimiPunto, until two
// fixes agree within kAccordoPassi (as RaggioIncertezza, 0.001 = 0.003′);
// from the fifth on, the search runs from the last fix moved back along the
// run to the time of the distance, and the pass from the fix itself, and the
// observer's distance from the Earth's centre (RhoOss, until then the dead
// reckoning's) follows the latitude of the position assumed. The uncertainty
// radius is that of the last two fixes.
inline constexpr int kPassiMassimiPunto = 24;
inline constexpr double kAccordoPassi = 0.001;
// Refused with "Alcuni dati sono mancanti od incorretti!" under "Inserire i
// dati corretti" (information icon), before anything is computed: a reference
// or sight body that names no body, a dead reckoning that is no place on the
// Earth (latitude above 90°, longitude above 180°, minutes of 60 or more), a
// date that does not exist or a year outside −4713 to 10000 or 0, distance or
// altitude minutes of 60 or more, a sight without altitude, a sight's
// temperature outside −100 to 100 °C (TemperaturaAmmessa); and after the search, a distance whose time cannot be
// found or is not reached. "Calcola l'ora" refuses what it reads of these. The
// intersection's own messages are those of the two-sight fix (the sextant's).
// On any failure Text1, Text34 and Text35 are empty and Text25 keeps the last
// time found (empty when none was).
RisultatoDistanze PuntoDistanzeLunari(const IngressoDistanze& ingresso,
                                      std::span<const std::string> nomiAstri,
                                      const MotoriDistanze& motori, char separatore);
