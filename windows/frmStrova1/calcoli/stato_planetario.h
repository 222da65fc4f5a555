// The planetarium window's whole state as plain values: the table of the 76
// bodies (cell texts and colours), the hidden result boxes of the time block, the
// sky state with its labels and the shapes of the disc drawing (Sun, horizon band,
// Moon, Mercury and Venus in transit), in design twips before the layout scale.
//
// AggiornaPlanetario runs one planetarium computation: the observer and the
// instant from the input texts, the time block, the whole ephemeris engine
// (Sun, Mercury to Neptune, Pluto, Moon, stars, Pluto's topocentric place), the
// display tables, then the table, the eclipses, transits and occultations and the
// sky state. The window only applies what it returns.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motore.h"
#include "services/deltat.h"
#include "services/ingresso.h"
#include "services/istante.h"
#include "services/testi.h"
#include "services/visualizzazione.h"

// The bodies of the planetarium: Sun, Moon, Mercury to Neptune, Pluto, 66 stars.
inline constexpr int AstriPlanetario = 76;

// ---- colours --------------------------------------------------------------------

// A colour as red, green and blue (0..255), or the system's window background.
struct Colore {
    int Rosso = 255, Verde = 255, Blu = 255;
    bool SfondoFinestra = false;
    bool operator==(const Colore&) const = default;
};
inline constexpr Colore ColoreBianco{255, 255, 255};
inline constexpr Colore ColoreVerde{0, 255, 0};
inline constexpr Colore ColoreCiano{0, 255, 255};
inline constexpr Colore ColoreGiallo{255, 255, 0};
inline constexpr Colore ColoreRosso{255, 0, 0};
inline constexpr Colore ColoreEclisseParziale{80, 128, 0};
inline constexpr Colore ColoreArancio{255, 128, 0};
inline constexpr Colore ColoreSfondoFinestra{255, 255, 255, true};

// ---- the table ---------------------------------------------------------------------

struct CellaGriglia {
    std::string Testo;
    std::optional<Colore> Sfondo;  // nothing: never painted, the grid's own colour
};

// grdPlanetario: 82 rows by 15 columns, row 0 and column 0 fixed. Rows 5..14 are
// the bodies (IndiceAstro 0..9, row = index + 5), rows 16..81 the stars (index
// 10..75, row = index + 6). A cell keeps its text until a computation writes it.
class GrigliaPlanetario {
public:
    static constexpr int Righe = 82, Colonne = 15;
    // Column widths in design twips (the window multiplies them by its scale).
    static constexpr std::array<int, Colonne> Larghezze = {3850, 2070, 1630, 1350, 1600, 1650, 1550, 1200,
                                                           1500, 1600, 1600, 1750, 1950, 1550, 1700};
    static int RigaAstro(int indiceAstro) { return indiceAstro < 10 ? indiceAstro + 5 : indiceAstro + 6; }

    CellaGriglia& operator()(int riga, int colonna) { return celle_[riga][colonna]; }
    const CellaGriglia& operator()(int riga, int colonna) const { return celle_[riga][colonna]; }
    const std::string& Testo(int riga, int colonna) const { return celle_[riga][colonna].Testo; }

    bool Visibile = false;  // hidden until the first computation

private:
    std::array<std::array<CellaGriglia, Colonne>, Righe> celle_{};
};

// ---- shapes and labels ------------------------------------------------------------------

// A shape of the drawing: position and size in design twips (the window
// multiplies them by FattoreScala), fill and border colours, visibility.
struct Forma {
    bool Visibile = false;
    double Sinistra = 0, Alto = 0, Larghezza = 0, Altezza = 0;
    Colore Riempimento, Bordo;
    bool operator==(const Forma&) const = default;
};

struct Etichetta {
    std::string Testo;
    bool Visibile = true;
    bool operator==(const Etichetta&) const = default;
};

// The sky state and the eclipse, transit and occultation texts and drawing.
struct StatoCielo {
    Etichetta lblSole;              // sky band or eclipse name, Arial 12 bold
    Etichetta lblMag;               // faintest stars visible
    Etichetta lblPas;               // transits of Mercury and Venus
    Etichetta lblOcc{"Astri occultati dalla Luna:", true};
    Etichetta lblLunocc{"nessuno", true};
    Forma shpSole;                  // the Sun's disc, at (1200, 3300)
    Forma shpStrova;                // hatched band: the part of the Sun below the horizon
    Forma shpLuna, shpPam, shpPav;  // the Moon, Mercury and Venus discs

    // The index of the body the Moon covers (2..75), or -1.
    int AstroOccultato = -1;

    // The state at design, before the first computation.
    static StatoCielo Progetto();
};

// The hidden boxes of the time block, never shown.
struct CaselleNascoste {
    std::string txtGiorno, txtJD, txtDelt, txtDT, txtADT, txtMDT, txtGDT, txtODT, txtminDT, txtSDT;
};

// ---- the inputs ---------------------------------------------------------------------

// The texts of the window's input boxes and hemisphere combos; design values.
struct IngressiPlanetario {
    std::string Latgr = "41", Latmn = "50", NS = "Nord";
    std::string Lgtgr = "11", Lgtmn = "50", EO = "Est";
    std::string Data = "11", Mes = "8", Ann = "1999";
    std::string Ora = "10", Min = "35", Sec = "56";
    std::string Alt = "0", Temp = "15", Press = "1013";

    TestiLuogo Luogo() const { return {Latgr, Latmn, NS, Lgtgr, Lgtmn, EO}; }
    bool operator==(const IngressiPlanetario&) const = default;
};

// The observer state that IngressiPlanetario gives (a negative height of eye,
// which the box's filter never lets in, counts as 0 in the dip).
StatoOsservatore OsservatoreDaIngressi(const IngressiPlanetario& ingressi);
// The UT instant of the boxes; a negative (historical) year becomes astronomical:
// −1 (1 BC) is year 0.
DataOraUT IstanteDaIngressi(const IngressiPlanetario& ingressi);

// What a computation of the window is asked with: the input texts and the Delta T
// setting as its frame shows it (the manual value only: in automatic mode the box
// shows the model's value, no input of the user's).
struct RichiestaPlanetario {
    IngressiPlanetario Ingressi;
    bool Automatico = true;
    std::string ValoreManuale;
    bool operator==(const RichiestaPlanetario&) const = default;
};
// Why the window asks for a computation: an edit (a box left, an option chosen,
// and a focus change, which asks again with nothing changed), a step the user
// asks for (a time scroll bar, a preset), or the second recompute of one edit
// (a time box's scroll bar set from the box).
enum class OccasioneCalcolo { Modifica, PassoRichiesto, SeguitoDellaModifica };
// Whether a date that does not exist is told for this request: once for each
// edit that asks with something changed since the last request (the first being
// the edit that made the date so), at every step asked for, never for a focus
// change alone or for the second recompute of an edit already told.
bool DiciDataInesistente(const std::optional<RichiestaPlanetario>& precedente, const RichiestaPlanetario& attuale,
                         OccasioneCalcolo occasione);

// ---- the whole state ---------------------------------------------------------------

struct StatoPlanetario {
    GrigliaPlanetario Griglia;
    StatoCielo Cielo = StatoCielo::Progetto();
    CaselleNascoste Nascoste;
    // The date check's messages of the last computation, for the window to show.
    // When there are any, the date does not exist and nothing else was computed:
    // the rest of the state is still that of the last instant computed.
    std::vector<Messaggio> MessaggiData;
    // The planetarium's own observer and sidereal time of its last computation:
    // the angular distance uses them, whatever another window computed since.
    double LatitudineOss = 0, LongitudineOss = 0, TempoSideraleApparente = 0;
    double DepressioneOrizzonte = 0;
    // The place, instant and conditions the table was computed for, as the
    // boxes held them then. The boxes may show other texts since (typed after
    // a date that does not exist, which computes nothing): what speaks of the
    // table, its printout's heading, reads these.
    IngressiPlanetario Ingressi;
    bool Calcolato = false;
};

// The star magnitude texts of the catalogue (lstMAG), in catalogue order.
using MagnitudiStelle = std::array<std::string, 66>;
// The magnitude texts of the 66 catalogue stars, as stored.
const MagnitudiStelle& MagnitudiDalCatalogo();

// The engine pass of the planetarium, in its order: PosizioneSole(t),
// PosizioneMercurio(t) … PosizioneNettuno(t), PosizionePlutone(T), PosizioneLuna(T),
// PosizioniStelle(T), PlutoneTopocentrico(). Progress 3 to 36 come from the entries.
void EseguiMotorePlanetario(Motore& motore);

// One whole planetarium computation (progress 1 to 40 through motore.Progresso):
// date check, observer, time block under the Delta T setting, the engine pass, the
// display tables (37), the distance step (38), the table, 39, the eclipses and the
// sky, 40. The window then saves the Delta T setting. A date the check refuses
// stops it after the check: the engine, the tables and the rest of the state
// (its Ingressi included) stay as the last computation left them.
void AggiornaPlanetario(StatoPlanetario& stato, Motore& motore, VistaPlanetario& vista,
                        const IngressiPlanetario& ingressi, ImpostazioneDeltaT& impostazione,
                        const MagnitudiStelle& magnitudini, const FormatoNumeri& formato);

// The part after the engine: from the engine's results, the display tables and
// the time block's working values, fills the table, the hidden boxes, the
// eclipses and the sky (tested on made-up engine states).
void CompilaStatoPlanetario(StatoPlanetario& stato, const Motore& motore, const VistaPlanetario& vista,
                            const RisultatoIstante& istante, const MagnitudiStelle& magnitudini,
                            const FormatoNumeri& formato);

// ---- pieces, exposed for the tests -----------------------------------------------------

// Equation of time E in degrees, (−180, 180]: the Sun's mean longitude L0 (Meeus
// 28.2, t in Julian millennia of TT) − 0.0057183° − the Sun's apparent right
// ascension corrected by Δψ cos ε (Meeus ch. 28).
double EquazioneDelTempo(const Motore& motore);
// "+ 3m. 25s." from E in degrees (4 minutes of time per degree).
std::string TestoEquazioneDelTempo(double eGradi, const FormatoNumeri& formato);
// The Sun's meridian passage in UT hours, [0, 24), from E (degrees) and the
// longitude (degrees, east positive): (180 − E − λ)/15 without iteration.
double PassaggioMeridiano(double eGradi, double longitudineGradi);
// "12h. 15m. 00s."
std::string TestoPassaggioMeridiano(double ore, const FormatoNumeri& formato);
// "t. siderale locale: 06h. 09m. 12.34s." from the apparent sidereal time and
// the longitude (radians).
std::string TestoTempoSideraleLocale(double tempoSiderale, double longitudine,
                                     const FormatoNumeri& formato);

// Angle texts of the table.
std::string TestoG0(double x, const FormatoNumeri& f);
std::string TestoG1(double x, const FormatoNumeri& f);
std::string TestoD1(double x, const std::string& emisfero, const FormatoNumeri& f);
std::string TestoN1(double x, const FormatoNumeri& f);
std::string TestoND(double x, const std::string& emisfero, const FormatoNumeri& f);
std::string TestoH2(double x, const FormatoNumeri& f);

// Eclipse, transit and occultation figures, from the display tables and the Sun's,
// Moon's, Mercury's and Venus' semidiameters and distances; writes the Sun's
// magnitude cell and the sky state (twilight bands, eclipse, transits and
// occultation), the later rules overriding the earlier where both apply.
struct DatiCieloEclissi {
    double s = 0;             // the Sun's semidiameter, rad
    double m = 0;             // the Moon's topocentric semidiameter, rad
    double s2 = 0, s3 = 0;    // Mercury's and Venus' semidiameters, rad
    double r2 = 0, r3 = 0;    // Mercury's and Venus' distances, AU
    double R = 0;             // the Earth–Sun distance, AU
    double dip = 0;           // dip of the horizon, rad
    double Latitudine = 0, Longitudine = 0, TempoSiderale = 0;  // rad
};
void EclissiECielo(StatoCielo& cielo, CellaGriglia& cellaSole, const VistaPlanetario& vista,
                   const DatiCieloEclissi& dati, const FormatoNumeri& formato);

// The two halves of EclissiECielo. First the geometry of the instant as numbers:
enum class GenereEclisse { Nessuna, Parziale, Totale, Anulare };
struct GeometriaEclissi {
    double AltezzaSole = 0;  // the Sun's centre above the sea horizon (altitude + dip), rad
    bool LemboSu = false;    // the Sun's upper limb is up: AltezzaSole ≥ −s
    // Index 1 the Moon, 2 Mercury, 3 Venus (0 unused): the angular distance from
    // the Sun's centre (rad) and the offset of the body's centre from the Sun's
    // on the drawing (degrees, X to the right and Y up, from the zenith direction).
    std::array<double, 4> Distanza{}, X{}, Y{};
    bool TransitoMercurio = false, TransitoVenere = false;
    GenereEclisse Eclisse = GenereEclisse::Nessuna;  // Nessuna while the upper limb is down
    // Percentage of the Sun's disc the Moon covers, for a partial or annular eclipse.
    std::optional<double> Oscuramento;
    int AstroOccultato = -1;          // the last body (2..75) within the Moon's semidiameter, or -1
    bool LunaSopraOrizzonte = false;  // the Moon's upper limb above the sea horizon
};
GeometriaEclissi CalcolaGeometriaEclissi(const VistaPlanetario& vista, const DatiCieloEclissi& dati);
// Then that geometry rendered into the sky state and the Sun's magnitude cell:
// texts, colours, shapes and visibilities (the body names from the display tables).
void DisegnaEclissiECielo(StatoCielo& cielo, CellaGriglia& cellaSole, const GeometriaEclissi& geometria,
                          const VistaPlanetario& vista, const DatiCieloEclissi& dati,
                          const FormatoNumeri& formato);

// Percentage of the Sun's disc that the Moon covers, or nothing when the discs do
// not overlap in the partial or annular geometry (total: nothing; see TotaleEclisse).
// s, m, D in radians.
std::optional<double> OscuramentoParziale(double s, double m, double D);
bool TotaleEclisse(double s, double m, double D);
