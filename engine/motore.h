// The ephemeris engine: one shared state (observer, instant, Earth orientation,
// the body table and the star table, and the results the entries leave) with the
// entry procedures as its operations.
//
// A window writes the observer and the instant (through the time block), calls
// PosizioneSole first, then the Moon and the planets it needs, then
// PosizioniStelle, and reads DatiCorpi, DatiStelle and the result fields.
// The engine checks nothing and reports nothing; it reaches the planetarium's
// progress bar only through the Progresso hook.
//
// Units: radians (latitude and declination north positive, longitude east
// positive, hour angles westward, azimuths from north through east), astronomical
// units (the Moon in km), seconds of time for Delta T.
#pragma once

#include <functional>
#include <string>

#include "engine/angoli.h"
#include "engine/vsop87d/vsop87d.h"

// The observer, written by the window that computes.
struct StatoOsservatore {
    double LatitudineOss = 0;         // rad, used as geodetic latitude
    double LongitudineOss = 0;        // rad, east positive
    double RhoOss = 0;                // Earth equatorial radii
    double Pressione = 0;             // hPa, for the engine refraction
    double Temperatura = 0;           // °C, for the engine refraction
    double DepressioneOrizzonte = 0;  // rad, dip of the sea horizon (planetarium only)
};

// Geocentric radius factor of a place at geodetic latitude phi (rad):
// 0.9983271 + 0.0016764 cos 2φ − 0.0000035 cos 4φ Earth radii.
double RhoDaLatitudine(double phi);

// The instant, written by the time block.
struct StatoIstante {
    double AnnoOss = 0, MeseOss = 0, GiornoOss = 0;
    double OraOss = 0, MinutoOss = 0, SecondoOss = 0;
    double GiornoGiulianoUT = 0;  // days, UT
    double DeltaT = 0;            // s, TT − UT
    double GiornoGiulianoTT = 0;  // GiornoGiulianoUT + DeltaT/86400
    double SecoliGiuliani = 0;    // T, Julian centuries of TT from J2000.0
    double MillenniGiuliani = 0;  // t = T/10, argument of the VSOP87D series
};

// The Earth's orientation at the instant, written by the time block.
struct OrientamentoTerra {
    // Fundamental arguments (rad), intermediate values of the time block.
    double ElongMediaLuna = 0, AnomMediaSole = 0, AnomMediaLuna = 0, ArgLatLuna = 0, NodoLuna = 0;
    double ArgomentoObliquita = 0;
    double NutazioneLongitudine = 0;   // Δψ, rad
    double NutazioneObliquita = 0;     // Δε, rad
    double ObliquitaMedia = 0;         // rad
    double ObliquitaVera = 0;          // ε = ObliquitaMedia + Δε, rad
    double EccOrbitaTerra = 0;         // eccentricity of the Earth's orbit
    double LongPerielio = 0;           // longitude of the Earth's perihelion, rad
    double TempoSideraleMedio = 0;     // rad
    double TempoSideraleApparente = 0; // Greenwich apparent sidereal time, rad in [0, 2π)
};

// Body index of DatiCorpi's columns.
enum IndiceCorpo : int {
    Sole = 0, Luna = 1, Mercurio = 2, Venere = 3, Marte = 4,
    Giove = 5, Saturno = 6, Urano = 7, Nettuno = 8, Plutone = 9
};

// The rows of the body table DatiCorpi: one quantity a row, radians unless stated.
enum class RigaCorpi : int {
    AscensioneRetta = 0,              // apparent geocentric right ascension
    Declinazione = 1,                 // apparent geocentric declination
    Distanza = 2,                     // from the Earth's centre, AU (the Moon km)
    AngoloOrarioGreenwich = 3,        // TempoSideraleApparente − AscensioneRetta
    ParallasseOrizzontale = 4,        // equatorial horizontal parallax
    ParallasseAscensioneRetta = 5,    // parallax in right ascension
    AscensioneRettaTopocentrica = 6,  // AscensioneRetta + ParallasseAscensioneRetta
    DeclinazioneTopocentrica = 7,
    Azimut = 8,                       // from north through east, [0, 2π)
    Altezza = 9,                      // topocentric altitude with refraction
    Semidiametro = 10,
    Magnitudine = 11                  // visual magnitude (columns 2 to 9)
};

// The rows of the star table DatiStelle (column k = 1..66 is catalogue star k,
// column 0 Pluto), radians.
enum class RigaStelle : int {
    AscensioneRettaJ2000 = 0,   // of J2000.0 after space motion (Pluto: astrometric)
    DeclinazioneJ2000 = 1,
    AscensioneRettaMedia = 2,   // mean place of date, after precession
    DeclinazioneMedia = 3,
    AscensioneRetta = 4,        // apparent, [0, 2π)
    Declinazione = 5,           // apparent, (−π, π]
    AngoloOrarioGreenwich = 6,  // [0, 2π)
    AngoloOrarioSidereo = 7,    // 2π − AscensioneRetta, [0, 2π)
    Azimut = 8,                 // stars only
    Altezza = 9                 // with the engine refraction, no parallax; stars only
};

// A result table: Righe quantities by Colonne bodies, zero at start, addressed by
// its named row (or a row number, for code that walks every row) and a column.
template <class Riga, int NumeroRighe, int NumeroColonne>
class TabellaRisultati {
public:
    static constexpr int Righe = NumeroRighe, Colonne = NumeroColonne;
    double& operator()(Riga riga, int colonna) { return v_[static_cast<int>(riga)][colonna]; }
    double operator()(Riga riga, int colonna) const { return v_[static_cast<int>(riga)][colonna]; }
    double& operator()(int riga, int colonna) { return v_[riga][colonna]; }
    double operator()(int riga, int colonna) const { return v_[riga][colonna]; }
private:
    double v_[Righe][Colonne] = {};
};

// The body table: the 12 quantities of RigaCorpi by the 10 bodies of IndiceCorpo.
using TabellaCorpi = TabellaRisultati<RigaCorpi, 12, 10>;
// The star table: the 10 quantities of RigaStelle by 67 columns.
using TabellaStelle = TabellaRisultati<RigaStelle, 10, 67>;

// Heliocentric ecliptic place of a planet, ecliptic and equinox of date.
struct PosizioneEliocentrica {
    double Longitudine = 0;  // rad, not reduced
    double Latitudine = 0;   // rad
    double Raggio = 0;       // AU
};

class Motore {
public:
    // ---- inputs ---------------------------------------------------------
    StatoOsservatore Osservatore;
    StatoIstante Istante;
    OrientamentoTerra Orientamento;

    // ---- result tables --------------------------------------------------
    TabellaCorpi DatiCorpi;
    TabellaStelle DatiStelle;

    // ---- progress hook --------------------------------------------------
    // The planetarium window installs it to advance its progress bar (0..40);
    // with none installed the engine runs silently.
    std::function<void(int)> Progresso;
    void ImpostaProgresso(int valore) const { if (Progresso) Progresso(valore); }

    // ---- Earth and Sun --------------------------------------------------
    double LongitudineTerra = 0;  // rad, [0, 2π)
    double LatitudineTerra = 0;   // rad, (−π, π]
    double RaggioTerra = 0;       // AU
    double LongitudineSole = 0;          // geometric longitude, rad [0, 2π)
    double LatitudineSole = 0;           // geometric latitude, rad (−π, π]
    double LongitudineSoleApparente = 0; // rad
    double LatitudineSoleApparente = 0;  // FK5 (= apparent) latitude, rad
    double MotoDiurnoSole = 0;           // daily motion in longitude, rad per day
    double SemidiametroSole = 0;         // rad
    double SoleX = 0, SoleY = 0, SoleZ = 0;  // AU, equator of J2000.0

    // The Earth from VSOP87D and the Sun's apparent place (engine/sole.cpp), progress 3, 4, 5.
    void PosizioneSole(double t);

    // ---- engine refraction (engine/rifrazione.cpp) ----------------------
    // The column's RigaCorpi::Altezza or RigaStelle::Altezza holds the airless
    // altitude; it becomes the apparent one. Cut-off in degrees:
    // TAGLIO_RIFRAZIONE_SOLE_PIANETI or TAGLIO_RIFRAZIONE_LUNA_STELLE.
    double RifrazioneAstro = 0;  // last refraction added, rad
    void AggiungiRifrazione(TabellaCorpi& tabella, int colonna, double taglio);
    void AggiungiRifrazione(TabellaStelle& tabella, int colonna, double taglio);

    // ---- planets (engine/pianeti.cpp, engine/vsop87d/) -------------------
    // Heliocentric place of date each series driver leaves (LongitudineX,
    // LatitudineX, RaggioX), read by the planet's apparent-place routine.
    PosizioneEliocentrica EliocentricaMercurio, EliocentricaVenere, EliocentricaMarte,
        EliocentricaGiove, EliocentricaSaturno, EliocentricaUrano, EliocentricaNettuno;

    // Running sums of each planet's series (SommaMercurioL0 … SommaNettunoR5):
    // index k of L, B, R is the series that multiplies t^k.
    struct SommeVSOP { double L[6] = {}; double B[6] = {}; double R[6] = {}; };
    SommeVSOP SommeMercurio, SommeVenere, SommeMarte, SommeGiove, SommeSaturno,
        SommeUrano, SommeNettuno;

    // Phase angle of the last planet whose magnitude uses one, degrees, and
    // Saturn's ring tilt B (rad) and ΔU (degrees) of its last magnitude (scratch).
    double AngoloFase = 0;
    double AnelloB = 0, AnelloDeltaU = 0;

    // Each fills its planet's column of DatiCorpi; PosizionePianeta (below the
    // class) chooses one by column.
    void PosizioneMercurio(double t);  // progress 6, 7, 8
    void PosizioneVenere(double t);    // 9, 10, 11
    void PosizioneMarte(double t);     // 12, 13, 14
    void PosizioneGiove(double t);     // 15, 16, 17
    void PosizioneSaturno(double t);   // 18, 19, 20
    void PosizioneUrano(double t);     // 21, 22, 23
    void PosizioneNettuno(double t);   // 24, 25, 26

    // ---- the Moon (engine/moon/) ------------------------------------------
    double SemidiametroLuna = 0;  // rad
    std::string FaseLunare;
    std::string LemboLunare;

    // Geocentric place from the truncated ELP 2000-85 series, mean ecliptic and
    // equinox of date, corrected for light time, without nutation.
    double LongitudineLuna = 0;  // rad, not reduced to one turn
    double LatitudineLuna = 0;   // rad
    double DistanzaLuna = 0;     // km, centre to centre
    // Sums of the twelve term tables as the last call left them (units of their
    // tables: main problem degrees or km, perturbations 0.001° or km, per T and
    // per T²/10⁴ for the secular tables).
    double SommaLunaLongPrincipale = 0, SommaLunaLongPerturbazioni = 0;
    double SommaLunaLongT = 0, SommaLunaLongT2 = 0;
    double SommaLunaLatPrincipale = 0, SommaLunaLatPerturbazioni = 0;
    double SommaLunaLatT = 0, SommaLunaLatT2 = 0;
    double SommaLunaDistPrincipale = 0, SommaLunaDistPerturbazioni = 0;
    double SommaLunaDistT = 0, SommaLunaDistT2 = 0;

    // Progress 29 to 33. Needs PosizioneSole of the same instant first.
    void PosizioneLuna(double T);

    // ---- stars (engine/stelle.cpp) ----------------------------------------
    void PosizioniStelle(double T);

    // ---- Pluto (engine/pluto/) --------------------------------------------
    // Pluto's working state (StatoPlutone), rewritten whole by each SeriePlutone.
    double LongMediaGiove = 0, LongMediaSaturno = 0, LongMediaPlutone = 0;  // rad
    double SommaPlutoneL = 0, SommaPlutoneB = 0;  // 0.000001 degree
    double SommaPlutoneR = 0;                     // 0.0000001 AU
    double LongitudinePlutone = 0, LatitudinePlutone = 0;  // rad, ecliptic J2000.0
    double RaggioPlutone = 0;                              // AU
    double PlutoneX = 0, PlutoneY = 0, PlutoneZ = 0;       // AU, equator J2000.0
    double DistanzaPlutone = 0;                            // AU, geocentric

    void PosizionePlutone(double T);  // progress 27, 28
    void PlutoneTopocentrico();

    // ---- theory internals ---------------------------------------------------
    // The steps the entries above run, in their order; public so that each can
    // be checked on its own, never called by a window. A step reads what the
    // step before it left in the state.

    // The Sun: the Earth's L and B, then R and the Sun's apparent place.
    void SerieTerraL(double t);
    void SerieTerraB(double t);
    void SoleApparente(double t);

    // The planets' series drivers: each runs its planet's series procedures in a
    // fixed order, each with a fresh copy of t.
    void SerieMercurio(double t);
    void SerieVenere(double t);
    void SerieMarte(double t);
    void SerieGiove(double t);
    void SerieSaturno(double t);
    void SerieUrano(double t);
    void SerieNettuno(double t);

    // The split VSOP87D series procedures (engine/vsop87d/serie_*.cpp). A series
    // split across procedures keeps one running sum: the procedures are correct
    // only when run in their driver's order.
    void SerieMercurioL0a(double t);  void SerieMercurioL0bL1(double t); void SerieMercurioL(double t);
    void SerieMercurioB0(double t);   void SerieMercurioB(double t);
    void SerieMercurioR0a(double t);  void SerieMercurioR0b(double t);
    void SerieMercurioR1a(double t);  void SerieMercurioR(double t);
    void SerieVenereL(double t);      void SerieVenereB(double t);       void SerieVenereR(double t);
    void SerieMarteL0a(double t);     void SerieMarteL0bL1a(double t);   void SerieMarteL(double t);
    void SerieMarteB(double t);       void SerieMarteR0(double t);       void SerieMarteR(double t);
    void SerieGioveL0(double t);      void SerieGioveL(double t);        void SerieGioveB(double t);
    void SerieGioveR0(double t);      void SerieGioveR(double t);
    void SerieSaturnoL0a(double t);   void SerieSaturnoL0bL1(double t);  void SerieSaturnoL(double t);
    void SerieSaturnoB(double t);     void SerieSaturnoR0a(double t);
    void SerieSaturnoR0bR1a(double t); void SerieSaturnoR(double t);
    void SerieUranoL0(double t);      void SerieUranoL1(double t);       void SerieUranoL(double t);
    void SerieUranoB(double t);       void SerieUranoR0a(double t);
    void SerieUranoR0bR1R2a(double t); void SerieUranoR(double t);
    void SerieNettunoL(double t);     void SerieNettunoB(double t);      void SerieNettunoR(double t);

    // The Moon's three ELP 2000-85 series.
    void SerieLunaLongitudine(double T);
    void SerieLunaLatitudine(double T);
    void SerieLunaDistanza(double T);

    // Pluto's theory at T, seen from the Sun of SoleX/Y/Z.
    void SeriePlutone(double T);
};

// Refraction (rad) added to an airless altitude h (rad) at pressure (hPa) and
// temperature (°C), zero below −taglio degrees and at the zenith.
double RifrazioneMotore(double h, double pressione, double temperatura, double taglio);

// The apparent place of the planet in column colonna (Mercurio to Nettuno): its
// own routine, PosizioneMercurio … PosizioneNettuno, with t. Any other column
// (the Sun, the Moon, Pluto, or none) computes nothing.
void PosizionePianeta(Motore& motore, IndiceCorpo colonna, double t);

// The process-wide engine the windows share; tests make their own Motore.
Motore& MotoreCondiviso();

// ---- stars ------------------------------------------------------------------
#include "engine/catalogo_stelle.h"  // CatalogoStelle, StellaCatalogo, Astri
