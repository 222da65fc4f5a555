// The vessel's run between sights: its motion over ground from heading, speed
// and current, the course and speed made good, and the direction in which the
// geographic position of an earlier sight is moved for that run.
//
// Angles in radians unless stated, headings and sets in degrees, speeds in knots
// (one knot is one arcminute of a great circle per hour).
#pragma once

#include "navigazione/osservazione.h"

// The northward and eastward motion over ground per hour, radians of arc, from
// the heading and speed through the water and the set and drift of the current
// (degrees and knots): GradiInRad(S/60 cos H + D/60 cos C) and
// GradiInRad(S/60 sin H + D/60 sin C).
struct MotoOrario {
    double Nord = 0;
    double Est = 0;
};
MotoOrario MotoSulFondo(double prua, double velocita, double direzioneCorrente, double velocitaCorrente);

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
