// An engine made ready by hand for the apparent places, as the time block and a
// window would leave it: the Earth's orientation at an instant and an observer.
// Shared by the engine's tests, the computations' tests and the benchmarks.
#pragma once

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
