// Great-circle route between two typed points: distance, initial and final
// course, vertex, and the division of the great circle into waypoints joined by
// rhumb-line legs (on the ellipsoid, on the sphere or by the classic method),
// with the single rhumb line from departure to arrival.
//
// The result is a plain model: the texts of the result boxes, the table that the
// grid `grdOrto` shows and the printout prints, the numbers that mixed
// navigation goes on with, and the messages to show.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "navigazione/sfera.h"
#include "windows/Interpolazioni/calcoli/comune.h"

namespace interpolazioni {

// Eccentricity of the ellipsoid used for meridional parts and meridian arcs.
inline constexpr double ECCENTRICITA_ELLISSOIDE = 0.0819919;

enum class MetodoLossodromia {
    Ellissoide,  // "Su ellissoide (consigliata)": ellipsoidal meridional parts and meridian arc
    Sfera,       // "Su sfera": spherical meridional parts, plain latitude difference
    Classica     // "Classica": ellipsoidal meridional parts, plain latitude difference
};

// The route window's great-circle courses (RottaOrtodromica of the navigation
// library) take an exactly zero denominator as 1e-13; its distances are
// DistanzaOrtodromica's, by the cosine rule.
inline constexpr double DENOMINATORE_NULLO_ROTTA = 1e-13;

// The vertex met by going on along the initial course `rotta` from the departure
// (the northern vertex when cos C ≥ 0). Napier's rules on the right spherical
// triangle pole–vertex–departure: cos φv = cos φ1 |sin C|.
// `rotta` comes back with its exact singular values nudged (0 → 1e-11, π → π−1e-11,
// π/2 → π/2−1e-12, 3π/2 → 3π/2+1e-12), as the route then uses it.
PuntoGeografico VerticeOrtodromia(double latPartenza, double lonPartenza, double& rotta);

// One rhumb-line leg from `inizio` to `fine` (rad): course (rad, [0, 2π)) and
// length (nautical miles). Meridional parts ln(tan(π/4 + φ/2) ((1 − e sinφ)/(1 + e sinφ))^(e/2))
// and the meridian arc series in e² and e⁴ (Bowditch, mercator sailing); an
// east-west leg is run along the parallel of the start.
struct Tratto {
    double rotta = 0;
    double lunghezza = 0;
};
Tratto LossodromiaTratto(PuntoGeografico inizio, PuntoGeografico fine, MetodoLossodromia metodo);

// Inputs of the route, as typed.
struct DatiRotta {
    AngoloDigitato latPartenza, lonPartenza, latArrivo, lonArrivo;
    double lunghezzaSegmento = 60;  // mean leg length typed, nautical miles
    MetodoLossodromia metodo = MetodoLossodromia::Ellissoide;
};

// The route table: row 0 headings, row 1 empty, row 2 the departure, one row per
// leg, then the single rhumb line; six columns (leg number, "Rotta", "Lungh.",
// "Da fare", "Lat. interm.", "Lgt. interm.").
struct TabellaRotta {
    static constexpr int Colonne = 6;
    std::vector<std::array<std::string, Colonne>> celle;
    int Righe() const { return int(celle.size()); }
};

enum class EsitoRotta {
    FuoriSfera,     // a point off the sphere: refused with the data message, nothing computed
    Antipodi,       // stopped at the antipodes message: nothing else computed
    Nulla,          // arrival = departure: refused with the data message, nothing computed
    SegmentoCorto,  // courses, distance and vertex computed, the table not rebuilt
    Completa        // everything computed, the table complete
};

enum class PoloVicino { Nessuno, Nord, Sud };

struct RisultatoRotta {
    EsitoRotta esito = EsitoRotta::Antipodi;
    std::vector<Messaggio> messaggi;

    // Texts of the result boxes (empty when esito is FuoriSfera, Antipodi or Nulla).
    std::string rottaIniziale;  // Text81, "000.0°"
    std::string rottaFinale;    // Text86
    std::string distanza;       // Text82, "0.0"
    std::string vertice;        // Text87: vertex position or "Vertice esterno alla rotta"
    bool verticeSullaRotta = false;  // enables the mixed-navigation controls
    bool svuotaLunghezzaSegmento = false;  // Text85 to be emptied (hides the grid)

    TabellaRotta tabella;  // meaningful when esito is Completa

    // Numbers, for mixed navigation and for tests (radians, nautical miles).
    double latPartenza = 0, lonPartenza = 0, latArrivo = 0, lonArrivo = 0;
    double rottaPartenza = 0, rottaRitorno = 0, rottaArrivo = 0;
    double distanzaMiglia = 0;
    double latVertice = 0, lonVertice = 0;
    double lunghezzaSegmento = 0;
    int numeroSegmenti = 0;
    std::vector<PuntoGeografico> puntiIntermedi;  // waypoints 1 … N
    std::vector<Tratto> tratti;                   // legs 1 … N + 1
    Tratto rottaUnica;
    PoloVicino polo = PoloVicino::Nessuno;
};

inline const char* const TESTO_VERTICE_ESTERNO = "Vertice esterno alla rotta";

// The whole route computation ("Calcolo &Rotta"). `separatore` is the decimal
// separator of the regional settings, used in every text.
RisultatoRotta CalcolaRottaOrtodromica(const DatiRotta& dati, char separatore);

}  // namespace interpolazioni
