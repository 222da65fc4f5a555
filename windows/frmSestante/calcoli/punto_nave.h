// From reduced sights to a position: the run of the vessel between the sights,
// the transfer of the earlier geographic positions (running fix), the
// intersection of two circles of equal altitude, the line of position of one
// sight, the mean and the bisector fix of three, and the texts the window shows.
//
// Plain functions over values; angles in radians, latitude north and longitude
// east positive, hour angles westward, azimuths and courses clockwise from north,
// distances in nautical miles (one minute of arc of a great circle).
#pragma once

#include <optional>
#include <string>

#include "services/ingresso.h"  // Messaggio
#include "windows/frmSestante/calcoli/osservazione.h"

// The end point of a rhumb line (constant course) on the sphere from (phi0,
// lambda0), course `rotta`, over `arco` radians of arc; exact on the sphere
// through the Mercator latitude (Bowditch, mercator sailing). A point past a
// pole is held at the pole.
struct PuntoGeografico {
    double Latitudine = 0;
    double Longitudine = 0;
};
PuntoGeografico PuntoLossodromico(double phi0, double lambda0, double rotta, double arco);

// Course and speed made good at a point, from heading and speed through the
// water and the set and drift of the current (degrees and knots): the point
// reached one minute later by plane sailing, and the great-circle course and
// arc to it.
struct MotoNave {
    double RottaEffettiva = 0;    // rad, as AzimutAstro gives it (not reduced)
    double VelocitaEffettiva = 0; // rad of arc per hour
};
MotoNave MotoEffettivo(double phi, double lambda, double prua, double velocita,
                       double direzioneCorrente, double velocitaCorrente);

// Direction, at the geographic position of a sight, in which that position is
// moved for the run: the course made good carried from the DR to the GP along
// the great circle that joins them (the course keeps its angle to that circle).
// Fills AzimutDaStima, AzimutVersoStima and DirezioneTrasporto of `scheda`.
void DirezioneTrasporto(double phiStima, double lambdaStima, double rottaEffettiva,
                        SchedaOsservazione& scheda);

// The GP (H, dec) of a sight moved for the run of the vessel from the time of
// that sight to a time dt hours later (dt negative: earlier). The vessel sails
// the rhumb line of course `rotta` at `velocita` (rad of arc per hour) and is at
// (phiArrivo, lambdaArrivo) at the later time; the GP turns with the rotation of
// the sphere that takes the vessel's earlier position to that point (about the
// axis through their cross product). The circle of equal altitude keeps its
// shape and moves as the vessel did, so it passes through the vessel's later
// position. To first order this is the mid-latitude move of the GP along the
// course carried over to it (DirezioneTrasporto); the rotation stays exact over
// runs of hours when the arrival point is the fix itself (PuntoNave iterates once).
struct PuntoSubastrale {
    double AngoloOrario = 0;
    double Declinazione = 0;
};
PuntoSubastrale TrasportaPuntoSubastrale(double H, double dec, double phiArrivo, double lambdaArrivo,
                                         double rotta, double velocita, double dt);

// Outcome of an intersection of two circles of equal altitude.
enum class EsitoIntersezione {
    Riuscita,
    PosizioniCoincidenti,  // the two GPs coincide or are antipodal: no single pair of points
    CerchiDisgiunti        // the circles do not meet
};
struct Intersezione {
    EsitoIntersezione Esito = EsitoIntersezione::Riuscita;
    double Latitudine = 0;   // (−π/2, π/2)
    double Longitudine = 0;  // (−π, π]
};

// The point, nearer the reference point (phi0, lambda0), where the circle of
// altitude ha about the GP (Ha, da) meets the circle of altitude hb about (Hb, db).
// Solved on the unit sphere without coordinates: a point P of the first circle
// has P·A = sin ha, of the second P·B = sin hb, with A, B the GPs' unit vectors;
// the two planes meet along the line P0 + t N, N = A × B, P0 the point of that
// line nearest the centre, and |P| = 1 gives t = ±√((1 − |P0|²)/|N|²).
// Of two points equally far from the reference the one with the smaller x
// (towards longitude 180°) is taken.
Intersezione IntersezioneCerchiAltezza(double Ha, double da, double ha, double Hb, double db,
                                       double hb, double phi0, double lambda0);

// The great-circle end point from (phi0, lambda0) on course `rotta` over
// `distanza` nautical miles (ProblemaDirettoOrtodromico); the longitude in (−π, π].
PuntoGeografico PuntoDiArrivo(double phi0, double lambda0, double rotta, double distanza);

// ---- texts ---------------------------------------------------------------

// A number rounded half away from zero to `decimali` places, with at least
// `cifreIntere` digits before the separator (format patterns "0", "00", "000",
// "#0.0", "00.0", ...).
std::string FormattaNumero(double valore, int cifreIntere, int decimali, char separatore);

// Text of a fix: "41°05.3'N  " and "11°50.0'E".
struct TestoPunto {
    std::string Latitudine;
    std::string Longitudine;
    std::string Completo() const { return Latitudine + Longitudine; }
};
TestoPunto TestoFix(double phi, double lambda, char separatore);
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

// ---- the second half of "&Calcola" ----------------------------------------

enum class NumeroOsservazioni { Una = 1, Due = 2, Tre = 3 };

// Dead reckoning and run, as read from the window.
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

inline const char* const kDatiIncorretti = "Alcuni dati sono mancanti od incorretti!";
inline const char* const kTitoloInserire = "Inserire i dati corretti";
inline const char* const kTitoloReinserire = "Reinserire i dati corretti";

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
    // The positions behind the texts (radians), for callers that go on from them.
    double Latitudine = 0, Longitudine = 0;
    double LatitudineBisettrici = 0, LongitudineBisettrici = 0;
    bool BisettriciDisponibili = false;
    double Intercetta = 0;  // one sight: nautical miles, positive towards the body
    double Azimut = 0;      // one sight: rad, [0, 2π)
    MotoNave Moto;
    double IntervalloOsservazioni = 0, IntervalloOsservazioni13 = 0, IntervalloOsservazioni23 = 0;
};

// The run, the transfers and the fix from the reduced sights (schede[0..2]) and
// the dead reckoning. Sight records beyond the mode are not read. The times
// of the fix come from orari[n] (hour, minutes, seconds of sight n as typed).
// Fills the transfer fields of sights 1 and 2.
struct OrarioOsservazione {
    double Ora = 0, Minuti = 0, Secondi = 0;
};
RisultatoPuntoNave PuntoNave(NumeroOsservazioni modo, const DatiStima& stima,
                             SchedaOsservazione schede[3], const OrarioOsservazione orari[3],
                             char separatore);
