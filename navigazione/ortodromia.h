// The direct problem of the great circle on a spherical Earth.
#pragma once

#include "navigazione/sfera.h"  // PuntoGeografico

// Destination point of a great-circle run on the sphere.
// In:  LatPartenza, LonPartenza (rad), RottaPartenza (initial course, rad clockwise
//      from north), DistanzaPercorsa (nautical miles, one minute of arc each).
// Out: the point reached, LatDestinazione and LonDestinazione (rad): the latitude
//      in [−π/2, π/2], the longitude in (−π, π].
// Spherical trigonometry of the direct problem (sine rule for the latitude, cosine
// rule for the difference of longitude), e.g. Bowditch, American Practical
// Navigator, ch. "Great-circle sailing". A run that ends exactly at a pole returns
// ±(π/2 − 1e-13) so that the longitude step stays finite. Reads and writes no
// engine state.
PuntoGeografico ProblemaDirettoOrtodromico(double LatPartenza, double LonPartenza,
                                           double RottaPartenza, double DistanzaPercorsa);
