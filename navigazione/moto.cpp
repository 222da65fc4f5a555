/*
 * Computes the hourly motion over ground from heading, speed and current, the course and speed
 * made good, and the direction in which a sight's geographic position is carried for the run.
 */
#include "navigazione/moto.h"

#include <cmath>

#include "engine/angoli.h"
#include "navigazione/sfera.h"

MotoOrario MotoSulFondo(double prua, double velocita, double direzioneCorrente, double velocitaCorrente)
{
    const double h = GradiInRad(prua), c = GradiInRad(direzioneCorrente);
    MotoOrario m;
    // Knots divided by 60 give degrees of arc per hour, then radians.
    m.Nord = GradiInRad(velocita / 60 * std::cos(h) + velocitaCorrente / 60 * std::cos(c));
    m.Est = GradiInRad(velocita / 60 * std::sin(h) + velocitaCorrente / 60 * std::sin(c));
    return m;
}

MotoNave MotoEffettivo(double phi, double lambda, double prua, double velocita,
                       double direzioneCorrente, double velocitaCorrente)
{
    const MotoOrario orario = MotoSulFondo(prua, velocita, direzioneCorrente, velocitaCorrente);
    // Dividing by 60 gives the run of one minute.
    const double phi1 = phi + orario.Nord / 60;
    // Plane sailing: the departure is turned into a difference of longitude through the cosine of
    // the mean latitude.
    const double lambda1 = lambda + orario.Est / std::cos((phi + phi1) / 2) / 60;
    MotoNave m;
    m.RottaEffettiva = RottaOrtodromica(phi, lambda, phi1, lambda1, 1e-8);
    // The arc covered in one minute, times 60, gives the arc per hour.
    m.VelocitaEffettiva = 60 * ArcoPerVettori(phi, lambda, phi1, lambda1);
    return m;
}

void DirezioneTrasporto(double phiStima, double lambdaStima, double rottaEffettiva,
                        SchedaOsservazione& s)
{
    s.AzimutDaStimaOsservazione =
        AzimutAstro(phiStima, lambdaStima, s.AngoloOrarioOsservazione, s.DeclinazioneOsservazione);
    // The roles are swapped: the GP stands as the place and the DR as the body, which gives the
    // circle's direction at the GP towards the DR.
    s.AzimutVersoStimaOsservazione = AzimutAstro(s.DeclinazioneOsservazione,
                                                 -s.AngoloOrarioOsservazione, -lambdaStima, phiStima);
    // The course's angle from AzimutDaStima − π, which is the circle's direction at the DR
    // pointing away from the GP, is laid off from the direction at the GP.
    s.DirezioneTrasportoOsservazione =
        s.AzimutVersoStimaOsservazione + rottaEffettiva - (s.AzimutDaStimaOsservazione - PI_STROVA);
}
