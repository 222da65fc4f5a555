// One sextant sight: what the navigator entered, which body it names, and the
// correction of the sextant altitude Hs to the observed altitude Ho.
//
// Plain functions over values: no widget, no engine call. The sextant window and
// the lunar-distances window both use them.
#pragma once

#include <span>
#include <string>
#include <vector>

// Horizon the sight was taken against.
enum class TipoOrizzonte {
    Naturale,            // the sea horizon: dip from the height of eye
    ArtificialeDiretto,  // bubble or gyroscope: no dip, tilt of the vertical on a moving vessel
    ArtificialeRiflesso  // basin of mercury or oil: the reading is twice the altitude
};

// The values of one sight, read from its boxes (numbers with a point; an empty
// box is 0). For a gnomon sight the index-error box holds the length of the
// shadow and the height-of-eye box the length of the gnomon.
struct OsservazioneLetta {
    std::string Corpo;                 // text of the body combo, compared exactly
    double Anno = 0, Mese = 0, Giorno = 0;
    double Ora = 0, Minuti = 0, Secondi = 0;  // Universal Time
    bool DataMancante = false;         // year, month or day box empty
    double Gradi = 0, Primi = 0;       // sextant reading Hs
    bool AltezzaMancante = false;      // both altitude boxes empty
    double Pressione = 1013;           // hPa
    double Temperatura = 15;           // °C
    double ErroreIndice = 0;           // arcminutes, on the arc positive (gnomon: shadow)
    double Elevazione = 2.5;           // height of eye, m (gnomon: gnomon)
    TipoOrizzonte Orizzonte = TipoOrizzonte::Naturale;
};

// The text of the last entry of the body lists.
inline const std::string kGnomone = "Lunghezza ombra gnomone";

enum class GenereCorpo { Sole, Luna, Pianeta, Stella, Gnomone, Sconosciuto };

// The body a combo text names.
struct CorpoScelto {
    GenereCorpo Genere = GenereCorpo::Sconosciuto;
    int Colonna = -1;  // DatiCorpi column (Sun, Moon, planets) or DatiStelle column (stars)
    int Lembo = 0;     // +1 lower limb, −1 upper limb, 0 centre
};

// Recognises a body text: the eleven Sun, Moon and planet items, the gnomon, or a
// star named as in entries 10 to 75 of the names table (entry k is DatiStelle
// column k − 9). Letter case counts. Anything else is GenereCorpo::Sconosciuto.
CorpoScelto RiconosciCorpo(const std::string& testo, std::span<const std::string> nomiAstri);

// The 78 entries of a body list: Sun and Moon by limb, Mercury to Saturn, the
// 66 stars (entries 10 to 75 of the names table), the gnomon last.
std::vector<std::string> ElencoCorpiSestante(std::span<const std::string> nomiAstri);

// What the ephemeris gives for the sight's body at the sight's instant.
struct EffemeridiAstro {
    double AngoloOrario = 0;           // Greenwich hour angle, rad
    double Declinazione = 0;           // apparent declination, rad
    double ParallasseOrizzontale = 0;  // equatorial horizontal parallax, rad (0 for stars)
    double Semidiametro = 0;           // rad, unsigned (0 for stars and planets)
};

// Working values of one sight (radians unless stated).
struct SchedaOsservazione {
    double GiornoGiulianoOsservazione = 0;    // Julian Day, UT
    double DeltaTOsservazione = 0;            // s
    double GiornoGiulianoTTOsservazione = 0;  // Julian Ephemeris Day
    double OreTTOsservazione = 0;             // hours of TT: JDE × 24
    double SecoliGiulianiOsservazione = 0;    // T, Julian centuries of TT from J2000.0
    double MillenniGiulianiOsservazione = 0;  // t = T/10
    double AngoloOrarioOsservazione = 0;      // GHA of the body
    double DeclinazioneOsservazione = 0;
    double AltezzaOsservazione = 0;           // Ho
    double AltezzaApparenteGradi = 0;         // apparent altitude, degrees (after dip, index error, halving)
    double ElevazioneOsservazione = 0;        // m
    double DepressioneOsservazione = 0;       // degrees
    double ErroreIndiceOsservazione = 0;      // minus the index error
    double ParallasseOsservazione = 0;
    double RifrazioneOsservazione = 0;
    double SemidiametroOsservazione = 0;      // + lower limb, − upper limb, 0 centre
    double TermineCoriolisOsservazione = 0;
    double AzimutDaStimaOsservazione = 0;     // GP seen from the DR
    double AzimutVersoStimaOsservazione = 0;  // DR seen from the GP
    double DirezioneTrasportoOsservazione = 0;
};

// Dip of the sea horizon, degrees, for a height of eye in metres:
// 1.76′ √h (Bowditch, Table 22, with the standard terrestrial refraction).
double DepressioneOrizzonte(double elevazioneMetri);

// The heights of eye over a sea horizon that the windows compute from, metres:
// from the water line up to the ceiling of an aircraft sextant's use (at 20 km
// the dip is already some 4°). A value outside them is a slip of the keyboard.
inline constexpr double ElevazioneMassima = 20000;
bool ElevazioneAmmessa(double elevazioneMetri);
// Whether a sight's height of eye is one to compute from: it is checked over a
// natural horizon only (an artificial horizon has no dip, its box holds 0), and
// not for a gnomon, whose box holds the gnomon's length.
bool ElevazioneDellOsservazioneAmmessa(const OsservazioneLetta& osservazione, GenereCorpo genere);

// The air temperatures the windows compute the refraction for, °C, bounds
// included: wider than any air a sight is taken in (the coldest and the hottest
// ever measured lie near −90 °C and +57 °C). Beyond them the refraction's factor
// 283/(273 + t) is meaningless, and near −273 °C it grows without bound.
inline constexpr double TemperaturaMinima = -100;
inline constexpr double TemperaturaMassima = 100;
bool TemperaturaAmmessa(double temperatura);

// Astronomical refraction (rad) at an apparent altitude h in degrees, for
// pressure in hPa and temperature in °C: Bennett's formula (J. Inst. Navigation
// 35, 1982) R0 = cot(h + 7.31/(h + 4.4)) arcminutes, his correction
// R0 − 0.06 sin(14.7 R0/60 + 13) for higher accuracy, scaled by P/1010 · 283/(273 + T)
// (Meeus, Astronomical Algorithms, ch. 16).
double RifrazioneSestante(double altezzaApparenteGradi, double pressione, double temperatura);

// The corrections of one sight, from its reading to the observed altitude Ho.
// Fills the altitude fields, GHA and declination of `scheda` from `effemeridi`.
//  - index error and dip (zero over an artificial horizon), halving of a reflected
//    reading after the index error;
//  - a gnomon sight: the apparent altitude is atan(gnomon / shadow), without index
//    error, dip or semidiameter; its parallax in altitude takes that altitude;
//  - parallax in altitude asin(ρ sin HP cos h) for the Sun, the Moon and the planets;
//  - refraction from the sight's own pressure and temperature;
//  - semidiameter with the sign of the limb.
// rhoOss: the observer's distance from the Earth's centre, equatorial radii.
void CorreggiAltezza(const OsservazioneLetta& osservazione, const CorpoScelto& corpo,
                     const EffemeridiAstro& effemeridi, double rhoOss, SchedaOsservazione& scheda);

// Tilt of the apparent vertical of a bubble or gyroscopic horizon on a moving
// vessel. The Coriolis acceleration 2Ω × v has the horizontal part 2Ω v sin φ,
// square to the track, to the right in the northern hemisphere; the apparent
// vertical leans by atan(2Ω v / g) sin φ across the track, with Ω = 2π/86400 s
// and g = 9.8 m/s². The whole speed over ground counts (heading and speed
// through the water plus set and drift of the current).
struct InclinazioneOrizzonte {
    double VelocitaNord = 0;        // m/s over ground, northward
    double VelocitaEst = 0;         // m/s over ground, eastward
    double VelocitaFondo = 0;       // m/s, whole speed over ground
    double RottaFondo = 0;          // rad, course over ground (0 when at rest)
    double DeviazioneCoriolis = 0;  // rad, the tilt across the track (signed by the hemisphere)
};
// prua and direzioneCorrente in degrees; velocita and velocitaCorrente in knots;
// latitudine in radians.
InclinazioneOrizzonte CalcolaInclinazione(double prua, double velocita, double direzioneCorrente,
                                          double velocitaCorrente, double latitudine);

// The altitude term of the tilt for the sight (TermineCoriolisOsservazione):
// DeviazioneCoriolis × sin(Z − course over ground), Z the azimuth of the body
// from (latitudine, longitudine); added to Ho only over a direct artificial horizon.
void CorrezioneCoriolis(const InclinazioneOrizzonte& inclinazione, double latitudine,
                        double longitudine, TipoOrizzonte orizzonte, SchedaOsservazione& scheda);
