// The steps of a body's place that the Sun, the planets, the Moon, Pluto and the
// stars share: ecliptic to equator, the horizontal parallax, the topocentric
// correction, azimuth and altitude, and the refraction formula. Each keeps the floating-point expressions
// of the computations it serves, term for term, so that every body's results are
// the same to the last bit whichever routine forms them.
#pragma once

#include "engine/motore.h"

struct LuogoEquatoriale {
    double AscensioneRetta;  // rad, (−π/2, 3π/2) as the quadrant rule leaves it
    double Declinazione;     // rad
};

// Right ascension and declination of the ecliptic place λ, β with the obliquity ε
// (rad; Meeus, "Astronomical Algorithms", eq. 13.3 and 13.4):
// α = atan2(sin λ cos ε − tan β sin ε, cos λ) by the quadrant-corrected arctangent,
// δ = asin(sin β cos ε + cos β sin ε sin λ).
LuogoEquatoriale EquatorialeDaEclittica(double lambda, double beta, double eps);

// Equatorial horizontal parallax (rad) of a body distanza astronomical units from
// the Earth's centre: asin(sin 8.794″ / Δ) (Meeus, ch. 40).
double ParallasseOrizzontale(double distanza);

// How the topocentric declination's arctangent is taken where the bodies differ.
enum class RegolaQuadrante {
    Quadrante,    // ArcoTangenteQuadrante: π added for a negative denominator (the Sun, planets, Pluto)
    Arcotangente  // atan of the quotient alone, (−π/2, π/2) (the Moon)
};

struct LuogoTopocentrico {
    double AngoloOrario;               // geocentric local hour angle H = θ − α + λ, rad
    double ParallasseAscensioneRetta;  // Δα, rad
    double AscensioneRetta;            // α + Δα, rad
    double Declinazione;               // δ′, rad
};

// The place seen from the observer instead of the Earth's centre (Meeus, eq. 40.2
// and 40.3) for the apparent place α, δ, the horizontal parallax π (rad) and the
// Greenwich apparent sidereal time θ: with ρ and the geodetic latitude φ of the
// observer (no height term), and the common denominator
// D = cos δ − ρ cos φ sin π cos H,
//   Δα = atan(−ρ cos φ sin π sin H / D),
//   δ′ = atan((sin δ − ρ sin φ sin π) cos Δα / D), by the given quadrant rule.
LuogoTopocentrico CorrezioneTopocentrica(double alfa, double delta, double parallasse, double tempoSiderale,
                                         const StatoOsservatore& osservatore, RegolaQuadrante regola);

struct LuogoOrizzontale {
    double Azimut;   // from north through east, rad [0, 2π)
    double Altezza;  // airless, rad
};

// Azimuth and altitude for the local hour angle H (westward), the declination δ
// and the sine and cosine of the latitude φ (Meeus, eq. 13.5 and 13.6): the
// azimuth from the south, atan2(sin H, cos H sin φ − tan δ cos φ), turned by π to
// count from the north; h = asin(sin φ sin δ + cos φ cos δ cos H).
LuogoOrizzontale AzimutAltezza(double angoloOrario, double declinazione, double senoLatitudine,
                               double cosenoLatitudine);

// Sæmundsson's refraction, in minutes of arc, for an airless altitude h in degrees:
// 1.02 / tan(h + 10.3 / (h + 5.11)) (Sky & Telescope 72, 70, 1986; Meeus, ch. 16),
// with no pressure or temperature factor and no cut-off: the engine refraction and
// Pluto's each build theirs on it.
double RifrazioneSaemundssonPrimi(double h);

// One body's local place into its column of DatiCorpi, from the apparent right
// ascension, declination and horizontal parallax already in its rows: the
// parallax in right ascension, the topocentric right ascension and declination,
// the azimuth, and the airless altitude in RigaCorpi::Altezza, which the caller's
// refraction then turns apparent. Reads the observer and the sidereal time;
// returns the topocentric place.
LuogoTopocentrico ScriviLuogoLocale(Motore& motore, IndiceCorpo colonna, RegolaQuadrante regola);
