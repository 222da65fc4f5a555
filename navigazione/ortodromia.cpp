#include "navigazione/ortodromia.h"

#include <algorithm>
#include <cmath>

#include "engine/angoli.h"

PuntoGeografico ProblemaDirettoOrtodromico(double LatPartenza, double LonPartenza,
                                            double RottaPartenza, double DistanzaPercorsa)
{
    // Arc run: one nautical mile is one minute of arc.
    const double d = GradiInRad(DistanzaPercorsa / 60);
    const double sinPhi1 = std::sin(LatPartenza);
    const double cosPhi1 = std::cos(LatPartenza);

    // Latitude reached: sin φ2 = sin φ1 cos d + cos φ1 sin d cos C.
    const double s = sinPhi1 * std::cos(d) + cosPhi1 * std::sin(d) * std::cos(RottaPartenza);
    double phi2 = ArcoSeno(s);
    // Keep a point exactly at a pole just off it, so that cos φ2 is not 0.
    if (phi2 == MEZZOPI_STROVA) phi2 = 1.570796326794795;
    if (phi2 == -MEZZOPI_STROVA) phi2 = -1.570796326794795;

    // Difference of longitude from the cosine rule of the triangle pole–start–end:
    // cos Δλ = (cos d − sin φ1 sin φ2) / (cos φ1 cos φ2).
    const double N = std::cos(d) - sinPhi1 * std::sin(phi2);
    double Dp = cosPhi1 * std::cos(phi2);
    if (Dp == 0) Dp = 1e-13;
    // Past a pole on a meridian course the ratio is −1 in theory; rounding can push
    // it just beyond and put the point on the start meridian, so hold it to [−1, 1].
    const double rapporto = std::clamp(N / Dp, -1.0, 1.0);
    const double dLambda = ArcoCoseno(rapporto);  // unsigned, [0, π]

    // East when sin C ≥ 0 (courses 0 and π count as eastward).
    double lambda2 = std::sin(RottaPartenza) >= 0 ? LonPartenza + dLambda : LonPartenza - dLambda;

    PuntoGeografico destinazione;
    destinazione.Latitudine = phi2;  // LatDestinazione
    destinazione.Longitudine = RadiantiSimmetrici(lambda2);  // LonDestinazione
    return destinazione;
}
