// Geometry on the sphere for the navigation windows: the point type, azimuths
// and initial courses, arcs between two points, the end of a rhumb line, the
// transfer of a geographic position along the vessel's run, and the meeting of
// two circles of equal altitude.
//
// Plain functions over values; angles in radians, latitude north and longitude
// east positive, hour angles westward, azimuths and courses clockwise from north.
#pragma once

// A place on the Earth (or any point of the sphere), radians.
struct PuntoGeografico {
    double Latitudine = 0;   // north positive
    double Longitudine = 0;  // east positive
};

// Whether both coordinates of a computed point are finite: a fix or a mean
// position that came out NaN or infinite is no place to report.
bool PuntoFinito(double latitudine, double longitudine);

// ---- azimuths and courses ------------------------------------------------------

// Quadrant-corrected arctangent of the point (den, num) with a substitute for a
// zero denominator: atan(num / den), plus π when den < 0; a den of exactly 0 is
// taken as `sostituto`. The result lies in (−π/2, 3π/2). Each formula that uses
// it names its own substitute, never 0, small enough to give ±π/2 in practice.
double ArcoTangenteConSostituto(double numeratore, double denominatore, double sostituto);

// Azimuth, clockwise from north, of the geographic position (GHA H, declination
// dec) seen from (phi, lambda), east longitude positive: the navigational
// triangle, Z = atan(−sin(λ + H) / (tan δ cos φ − cos(λ + H) sin φ)), plus π for
// a negative denominator; a zero denominator becomes `sostituto` (1e-8 for a
// body, 1e-10 between intersection points of a fix). The result lies in
// (−π/2, 3π/2).
double AzimutAstro(double phi, double lambda, double H, double dec, double sostituto = 1e-8);

// Initial great-circle course from (lat1, lon1) to (lat2, lon2): the azimuth of
// the second point as if it were a body with H = −λ2 and δ = φ2, so
// atan(−sin(λ1 − λ2) / (tan φ2 cos φ1 − cos(λ1 − λ2) sin φ1)), plus π for a
// negative denominator, a zero one taken as `sostituto`. Range (−π/2, 3π/2);
// callers reduce it.
double RottaOrtodromica(double lat1, double lon1, double lat2, double lon2, double sostituto);

// ---- arcs ----------------------------------------------------------------------

// What the cosine rule does with a cosine that rounding has carried past ±1.
enum class CosenoFuoriDominio {
    ComeArcoCoseno,  // left to ArcoCoseno, which gives 0 outside [−1, 1] (antipodes included)
    Trattenuto       // held within [−1, 1]: an antipodal pair gives π, a coincident one 0
};

// Angular distance (rad, [0, π]) between (lat1, lon1) and (lat2, lon2) by the
// cosine rule of spherical trigonometry, cos d = sin φ1 sin φ2 + cos φ1 cos φ2
// cos(λ1 − λ2), through ArcoCoseno. The same between two directions given by
// altitude and azimuth (h for the latitude, A for the longitude).
double ArcoPerCoseni(double lat1, double lon1, double lat2, double lon2, CosenoFuoriDominio fuoriDominio);

// The same arc in nautical miles, one minute of arc each: 60 × RadInGradi(d),
// d by the cosine rule left to ArcoCoseno.
double DistanzaOrtodromica(double lat1, double lon1, double lat2, double lon2);

// Angular distance (rad) between two points as the arc between their unit
// vectors, atan2(|a × b|, a · b): short arcs keep their precision, where the
// cosine rule loses half its digits.
double ArcoPerVettori(double lat1, double lon1, double lat2, double lon2);

// ---- rhumb line ----------------------------------------------------------------

// The end point of a rhumb line (constant course) on the sphere from (phi0,
// lambda0), course `rotta`, over `arco` radians of arc; exact on the sphere
// through the Mercator latitude (Bowditch, mercator sailing). A point past a
// pole is held at the pole. The longitude in (−π, π].
PuntoGeografico PuntoLossodromico(double phi0, double lambda0, double rotta, double arco);

// ---- geographic positions and circles of equal altitude -------------------------

// The geographic position of a body: Greenwich hour angle and declination.
struct PuntoSubastrale {
    double AngoloOrario = 0;
    double Declinazione = 0;
};

// The GP (H, dec) of a sight moved for the run of the vessel from the time of
// that sight to a time dt hours later (dt negative: earlier). The vessel sails
// the rhumb line of course `rotta` at `velocita` (rad of arc per hour) and is at
// (phiArrivo, lambdaArrivo) at the later time; the GP turns with the rotation of
// the sphere that takes the vessel's earlier position to that point (about the
// axis through their cross product). The circle of equal altitude keeps its
// shape and moves as the vessel did, so it passes through the vessel's later
// position. To first order this is the mid-latitude move of the GP along the
// course carried over to it (DirezioneTrasporto); the rotation stays exact over
// runs of hours when the arrival point is the fix itself (the two-sight fix
// iterates once).
PuntoSubastrale TrasportaPuntoSubastrale(double H, double dec, double phiArrivo, double lambdaArrivo,
                                         double rotta, double velocita, double dt);

// Outcome of an intersection of two circles of equal altitude.
enum class EsitoIntersezione {
    Riuscita,
    PosizioniCoincidenti,  // the two GPs coincide or are antipodal: no single pair of points
    CerchiDisgiunti        // the circles do not meet
};
struct Intersezione {
    EsitoIntersezione Esito = EsitoIntersezione::Riuscita;
    double Latitudine = 0;   // (−π/2, π/2)
    double Longitudine = 0;  // (−π, π]
};

// The point, nearer the reference point (phi0, lambda0), where the circle of
// altitude ha about the GP (Ha, da) meets the circle of altitude hb about (Hb, db).
// Solved on the unit sphere without coordinates: a point P of the first circle
// has P·A = sin ha, of the second P·B = sin hb, with A, B the GPs' unit vectors;
// the two planes meet along the line P0 + t N, N = A × B, P0 the point of that
// line nearest the centre, and |P| = 1 gives t = ±√((1 − |P0|²)/|N|²).
// Of two points equally far from the reference the one with the smaller x
// (towards longitude 180°) is taken.
Intersezione IntersezioneCerchiAltezza(double Ha, double da, double ha, double Hb, double db,
                                       double hb, double phi0, double lambda0);
