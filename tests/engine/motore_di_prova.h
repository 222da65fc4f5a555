// An engine made ready by hand for the apparent places, as the time block and a
// window would leave it: the Earth's orientation at an instant and an observer.
// Shared by the engine's tests, the computations' tests and the benchmarks.
#pragma once

#include <cmath>
#include <numbers>

#include "engine/motore.h"

// The nutation in longitude Δψ, the true obliquity ε and the apparent sidereal time
// at Greenwich, all given in degrees.
inline void OrientaTerra(Motore& m, double nutazioneGradi, double obliquitaGradi, double tempoSideraleGradi)
{
    m.Orientamento.NutazioneLongitudine = GradiInRad(nutazioneGradi);
    m.Orientamento.ObliquitaVera = GradiInRad(obliquitaGradi);
    m.Orientamento.TempoSideraleApparente = GradiInRad(tempoSideraleGradi);
}

// The observer at a geodetic latitude and a longitude (east positive) in degrees,
// at the distance from the Earth's centre that the reference ellipsoid gives there.
inline void PonOsservatore(Motore& m, double latGradi, double lonGradi)
{
    m.Osservatore.LatitudineOss = GradiInRad(latGradi);
    m.Osservatore.LongitudineOss = GradiInRad(lonGradi);
    m.Osservatore.RhoOss = RhoDaLatitudine(m.Osservatore.LatitudineOss);
}

// The same with the air the engine refraction reads (hPa, °C; pressure 0: no air).
inline void PonOsservatore(Motore& m, double latGradi, double lonGradi, double pressione, double temperatura)
{
    PonOsservatore(m, latGradi, lonGradi);
    m.Osservatore.Pressione = pressione;
    m.Osservatore.Temperatura = temperatura;
}

// The topocentric place of a body by plain vector geometry, in Earth radii: the
// observer at (ρ cos φ, ρ sin φ) on the meridian of the local sidereal time, the
// body at 1/sin p in the direction of its apparent geocentric place, both read
// from the engine. The difference of the two vectors gives the topocentric right
// ascension and declination; the azimuth (from north through east, [0, 2π)) and
// the airless altitude come from the topocentric hour angle.
struct LuogoVettoriale {
    double AscensioneRetta, Declinazione;  // rad
    double Distanza;                       // from the observer, Earth radii
    double Azimut, Altezza;                // rad
};

inline LuogoVettoriale LuogoDaDifferenzaDiVettori(const Motore& m, int corpo)
{
    const double phi = m.Osservatore.LatitudineOss, rho = m.Osservatore.RhoOss;
    const double tsl = m.Orientamento.TempoSideraleApparente + m.Osservatore.LongitudineOss;
    const double a = m.DatiCorpi(RigaCorpi::AscensioneRetta, corpo), d = m.DatiCorpi(RigaCorpi::Declinazione, corpo);
    const double r = 1 / std::sin(m.DatiCorpi(RigaCorpi::ParallasseOrizzontale, corpo));
    const double x = r * std::cos(d) * std::cos(a) - rho * std::cos(phi) * std::cos(tsl);
    const double y = r * std::cos(d) * std::sin(a) - rho * std::cos(phi) * std::sin(tsl);
    const double z = r * std::sin(d) - rho * std::sin(phi);
    LuogoVettoriale l;
    l.Distanza = std::sqrt(x * x + y * y + z * z);
    l.AscensioneRetta = std::atan2(y, x);
    l.Declinazione = std::asin(z / l.Distanza);
    const double H = tsl - l.AscensioneRetta;
    l.Altezza = std::asin(std::sin(phi) * std::sin(l.Declinazione) +
                          std::cos(phi) * std::cos(l.Declinazione) * std::cos(H));
    l.Azimut = std::atan2(-std::cos(l.Declinazione) * std::sin(H),
                          std::sin(l.Declinazione) * std::cos(phi) -
                              std::cos(l.Declinazione) * std::sin(phi) * std::cos(H));
    if (l.Azimut < 0) l.Azimut += 2 * std::numbers::pi;
    return l;
}
