// Apparent places of the catalogue stars (and completion of Pluto's place).
//
// Three passes over the star table:
//  1. space motion from J2000.0 to the instant, rigorously in rectangular
//     coordinates (proper motion and radial velocity; Meeus, Astronomical
//     Algorithms, 2nd ed., ch. 21 "Precession", proper motion in space);
//  2. precession from J2000.0 to the mean equator and equinox of date (IAU 1976,
//     Lieske: ζ, z, θ; Meeus eq. 21.2–21.4), nutation (Meeus eq. 23.1) and annual
//     aberration with the eccentricity terms (Meeus eq. 23.3, κ = 20.49552″),
//     giving the apparent place and the Greenwich and sidereal hour angles;
//  3. azimuth and altitude for the observer (Meeus eq. 13.5, 13.6), with the
//     engine refraction; a star has no parallax.
#include <cmath>

#include "engine/luoghi.h"
#include "engine/motore.h"

// Stars' places at the instant.
// In:  T, Julian centuries of TT from J2000.0; the observer; Δψ, Δε, ε, e, ϖ and
//      the apparent sidereal time of OrientamentoTerra; LongitudineSole (geometric
//      longitude of the Sun, for the aberration); the J2000.0 rows of DatiStelle
//      column 0 (Pluto's astrometric place).
// Out: every row of DatiStelle columns 1..66, and column 0 from the mean place of
//      date to the sidereal hour angle (rad).
// Progress 34, 35 and 36 at the ends of the three passes.
void Motore::PosizioniStelle(double T)
{
    // ---- pass 1: space motion, catalogue place of J2000.0 → place at T ----
    const double tau = 100 * T;  // Julian years from J2000.0
    for (int k = 1; k <= NumeroStelle; ++k) {
        const StellaCatalogo& s = StellaNumero(k);
        const double delta0 = GradiInRad(s.GradiDec + s.PrimiDec / 60 + s.SecondiDec / 3600);
        const double alfa0 = 15 * GradiInRad(s.OreAR + s.MinutiAR / 60 + s.SecondiAR / 3600);
        const double muAlfa = s.MotoAR / SECONDI_TEMPO_PER_RAD;   // rad per year
        const double muDelta = s.MotoDec / SECONDI_ARCO_PER_RAD;  // rad per year
        const double r = s.Distanza;                              // pc
        const double rPunto = s.VelocitaRadiale;                  // pc per year

        const double cosD0 = std::cos(delta0), sinD0 = std::sin(delta0);
        const double cosA0 = std::cos(alfa0), sinA0 = std::sin(alfa0);
        const double X = r * cosD0 * cosA0;
        const double Y = r * cosD0 * sinA0;
        const double Z = r * sinD0;

        const double X1 = X + tau * (X * rPunto / r - Z * muDelta * cosA0 - Y * muAlfa);
        const double Y1 = Y + tau * (Y * rPunto / r - Z * muDelta * sinA0 + X * muAlfa);
        const double Z1 = Z + tau * (Z * rPunto / r + r * muDelta * cosD0);

        // Right ascension left in (−π/2, 3π/2), as the quadrant rule gives it.
        DatiStelle(RigaStelle::AscensioneRettaJ2000, k) = ArcoTangenteQuadrante(Y1, X1);
        DatiStelle(RigaStelle::DeclinazioneJ2000, k) = std::atan(Z1 / std::sqrt(X1 * X1 + Y1 * Y1));
    }
    ImpostaProgresso(34);

    // ---- pass 2: mean place of date and apparent place ----
    // Precession angles (″ → rad), IAU 1976.
    const double T2 = T * T, T3 = T2 * T;
    const double zeta = GradiInRad((2306.2181 * T + 0.30188 * T2 + 0.017998 * T3) / 3600);
    const double z = GradiInRad((2306.2181 * T + 1.09468 * T2 + 0.018203 * T3) / 3600);
    const double theta = GradiInRad((2004.3109 * T - 0.42665 * T2 - 0.041833 * T3) / 3600);
    const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);

    const double dPsi = Orientamento.NutazioneLongitudine;
    const double dEps = Orientamento.NutazioneObliquita;
    const double eps = Orientamento.ObliquitaVera;
    const double cosEps = std::cos(eps), sinEps = std::sin(eps), tanEps = std::tan(eps);
    const double e = Orientamento.EccOrbitaTerra;
    const double cosPer = std::cos(Orientamento.LongPerielio);
    const double sinPer = std::sin(Orientamento.LongPerielio);
    const double cosSole = std::cos(LongitudineSole), sinSole = std::sin(LongitudineSole);
    const double gast = Orientamento.TempoSideraleApparente;
    const double kappa = KAPPA_ABERRAZIONE;

    for (int k = 0; k <= NumeroStelle; ++k) {
        const double alfa1 = DatiStelle(RigaStelle::AscensioneRettaJ2000, k);
        const double delta1 = DatiStelle(RigaStelle::DeclinazioneJ2000, k);

        // Rigorous precession (Meeus eq. 21.4).
        const double cosD1 = std::cos(delta1), sinD1 = std::sin(delta1);
        const double cosAZ = std::cos(alfa1 + zeta);
        const double A = cosD1 * std::sin(alfa1 + zeta);
        const double B = cosTheta * cosD1 * cosAZ - sinTheta * sinD1;
        const double C = sinTheta * cosD1 * cosAZ + cosTheta * sinD1;
        const double alfaM = ArcoTangenteQuadrante(A, B) + z;
        const double deltaM = ArcoSeno(C);
        DatiStelle(RigaStelle::AscensioneRettaMedia, k) = alfaM;
        DatiStelle(RigaStelle::DeclinazioneMedia, k) = deltaM;

        const double cosAm = std::cos(alfaM), sinAm = std::sin(alfaM);
        const double cosDm = std::cos(deltaM), sinDm = std::sin(deltaM), tanDm = std::tan(deltaM);

        // Nutation in right ascension and declination (Meeus eq. 23.1).
        const double dAlfa1 = (cosEps + sinEps * sinAm * tanDm) * dPsi - cosAm * tanDm * dEps;
        const double dDelta1 = sinEps * cosAm * dPsi + sinAm * dEps;

        // Annual aberration, with the terms of the eccentricity of the Earth's orbit
        // (Meeus eq. 23.3).
        const double dAlfa2 = -kappa * (cosAm * cosSole * cosEps + sinAm * sinSole) / cosDm +
                              e * kappa * (cosAm * cosPer * cosEps + sinAm * sinPer) / cosDm;
        const double dDelta2 =
            -kappa * (cosSole * cosEps * (tanEps * cosDm - sinAm * sinDm) + cosAm * sinDm * sinSole) +
            e * kappa * (cosPer * cosEps * (tanEps * cosDm - sinAm * sinDm) + cosAm * sinDm * sinPer);

        const double alfaA = alfaM + dAlfa1 + dAlfa2;
        double deltaA = deltaM + dDelta1 + dDelta2;

        DatiStelle(RigaStelle::AscensioneRetta, k) = RiduciRadianti(alfaA);
        DatiStelle(RigaStelle::Declinazione, k) = RadiantiSimmetrici(deltaA);
        DatiStelle(RigaStelle::AngoloOrarioGreenwich, k) = RiduciRadianti(gast - alfaA);
        DatiStelle(RigaStelle::AngoloOrarioSidereo, k) = RiduciRadianti(DUEPI_STROVA - alfaA);
    }
    ImpostaProgresso(35);

    // ---- pass 3: azimuth and refracted altitude (stars only) ----
    const double phi = Osservatore.LatitudineOss;
    const double lambda = Osservatore.LongitudineOss;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    for (int k = 1; k <= NumeroStelle; ++k) {
        const double H = DatiStelle(RigaStelle::AngoloOrarioGreenwich, k) + lambda;  // local hour angle, westward
        const LuogoOrizzontale orizzonte = AzimutAltezza(H, DatiStelle(RigaStelle::Declinazione, k), sinPhi, cosPhi);
        DatiStelle(RigaStelle::Azimut, k) = orizzonte.Azimut;
        DatiStelle(RigaStelle::Altezza, k) = orizzonte.Altezza;
        AggiungiRifrazione(DatiStelle, k, TAGLIO_RIFRAZIONE_LUNA_STELLE);
    }
    ImpostaProgresso(36);
}
