#include "windows/frmSestante/calcoli/punto_nave.h"

#include <algorithm>
#include <cmath>

#include "engine/angoli.h"
#include "navigazione/ortodromia.h"
#include "services/testi.h"

namespace {

// The point where the three altitude bisectors really meet: the (φ, λ) whose
// computed altitudes h_n all fall short of the observed Ho_n by one common
// amount e (a constant error of the sextant, the dip or the refraction shifts
// all three lines of position alike). Newton's method on h_n(φ, λ) + e = Ho_n,
// with dh = cos Z dφ + sin Z cos φ dλ (Z the azimuth of the body), from the
// crossing of the bisectors found on the plane. Leaves (phi, lambda) unchanged
// when the three equations cannot be solved.
void RaffinaBisettrici(const CerchioOsservato gp[3], double& phi, double& lambda)
{
    double f = phi, l = lambda, e = 0;
    for (int n = 0; n < 3; ++n)
        e += gp[n].Altezza - std::asin(std::sin(f) * std::sin(gp[n].Declinazione) +
                                  std::cos(f) * std::cos(gp[n].Declinazione) * std::cos(gp[n].AngoloOrario + l));
    e /= 3;
    for (int giro = 0; giro < 8; ++giro) {
        double a[3][3], b[3];
        for (int n = 0; n < 3; ++n) {
            const double t = gp[n].AngoloOrario + l;
            const double h = std::asin(std::sin(f) * std::sin(gp[n].Declinazione) + std::cos(f) * std::cos(gp[n].Declinazione) * std::cos(t));
            const double z = std::atan2(-std::cos(gp[n].Declinazione) * std::sin(t),
                                        std::sin(gp[n].Declinazione) * std::cos(f) - std::cos(gp[n].Declinazione) * std::sin(f) * std::cos(t));
            a[n][0] = std::cos(z);
            a[n][1] = std::sin(z) * std::cos(f);
            a[n][2] = 1;
            b[n] = gp[n].Altezza - h - e;
        }
        const auto det3 = [](const double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                   m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        const double d = det3(a);
        if (!(std::fabs(d) > 1e-12)) return;
        double x[3];
        for (int c = 0; c < 3; ++c) {  // Cramer's rule
            double m[3][3];
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) m[i][j] = j == c ? b[i] : a[i][j];
            x[c] = det3(m) / d;
        }
        f += x[0];
        l += x[1];
        e += x[2];
        if (!PuntoFinito(f, l) || std::fabs(f) > MEZZOPI_STROVA) return;
        if (std::fabs(x[0]) + std::fabs(x[1]) < 1e-14) break;
    }
    // Accept only a point near the plane crossing (within 0.5°): far away the
    // equations have other roots that are no bisector fix.
    if (std::fabs(f - phi) > 0.0087 || std::fabs(RadiantiSimmetriciValore(l - lambda)) > 0.0087 / std::max(std::cos(f), 0.01)) return;
    phi = f;
    lambda = RadiantiSimmetriciValore(l);
}

}  // namespace

// ---- texts ---------------------------------------------------------------

std::string TestoPuntoDeterminativo(double phi, double lambda, char sep)
{
    const SchemaAngolo schema{.Primi = "0.0"};  // 41°5.3'
    return TestoCoordinata(phi, "NS", schema, "", sep, Arrotondamento::DelProdotto) + " " +
           TestoCoordinata(lambda, "EW", schema, "", sep, Arrotondamento::DelProdotto);
}

std::string TestoDirezioni(double prima, double seconda)
{
    std::string testo = " ";
    testo += TestoDirezione(prima, "000", '.');
    testo += " / ";
    testo += TestoDirezione(seconda, "000", '.');
    return testo;
}

std::string TestoRettaAltezza(double z)
{
    double z1 = GradiArrotondatiRidotti(RadInGradi(RiduciRadianti(z + PI_STROVA / 2)), "000");
    double z2 = RiduciGradi(z1 + 180);
    if (z2 < z1) std::swap(z1, z2);
    return TestoDirezioni(z1, z2);
}

std::string TestoBisettrice(double bGradi)
{
    const double b = GradiArrotondatiRidotti(bGradi, "000");
    return TestoDirezioni(b, b + 180);
}

std::string TestoOra(const std::string& prefisso, double ora, double minuti, double secondi)
{
    return prefisso + TestoOrario({ora, minuti, secondi}, {.DopoOre = " . ", .DopoMinuti = " . ", .DopoSecondi = ""},
                                  '.', Arrotondamento::DelProdotto);
}

std::string TestoIntervalloBisettrici(double i12, double i13, double i23)
{
    constexpr double kQuartoDOra = 0.25;  // hours
    const bool oltre12 = std::fabs(i12) > kQuartoDOra, oltre13 = std::fabs(i13) > kQuartoDOra;
    const bool oltre23 = std::fabs(i23) > kQuartoDOra;
    const std::string inizio = "Coordinate con bisettrici non disponibili: oltre 15' tra ";
    if (oltre13) return inizio + "la prima e la terza misurazione";
    // The first and the third close together: the second is the sight apart.
    if (oltre12 && oltre23) return inizio + "la seconda misurazione e le altre";
    if (oltre12) return inizio + "la prima e la seconda misurazione";
    if (oltre23) return inizio + "la seconda e la terza misurazione";
    return {};
}

// ---- the second half of "&Calcola" ----------------------------------------

namespace {

// The failure path: the message, Text45 and Text46 emptied, the bisector notices
// hidden; Label62 keeps the time written before, Text47 is left alone.
RisultatoPuntoNave Fallimento(RisultatoPuntoNave r, Messaggio m)
{
    r.Riuscito = false;
    r.Avviso = std::move(m);
    r.Text45.clear();
    r.Text46.clear();
    r.Text47Aggiornato = false;
    r.Label64 = r.Label65 = false;
    return r;
}

// One sight: the intercept (Marcq Saint-Hilaire) from the DR along the azimuth,
// the determinative point and the line of position.
RisultatoPuntoNave PuntoNaveUna(RisultatoPuntoNave r, const DatiStima& stima, const SchedaOsservazione s[3],
                                const OrarioOsservazione orari[3], char sep)
{
    const double phi = stima.Latitudine, lambda = stima.Longitudine;
    const double gha1 = s[0].AngoloOrarioOsservazione, dec1 = s[0].DeclinazioneOsservazione;
    const double ho1 = s[0].AltezzaOsservazione;
    r.Label58UnaOsservazione = true;
    double z = RiduciRadianti(AzimutAstro(phi, lambda, gha1, dec1));
    // Computed zenith distance (the arc from the DR to the GP, which lies at
    // longitude −GHA) and intercept, minutes of arc.
    const double zc = RadInGradi(ArcoPerCoseni(phi, lambda, dec1, -gha1, CosenoFuoriDominio::ComeArcoCoseno));
    const double p = 60 * zc - 60 * (90 - RadInGradi(ho1));
    if (p < 0) z = RiduciRadianti(z + PI_STROVA);
    const PuntoGeografico d = ProblemaDirettoOrtodromico(phi, lambda, z, std::fabs(p));
    r.Label62 = TestoOra("Alle ", orari[0].Ora, orari[0].Minuti, orari[0].Secondi);
    if (!PuntoFinito(d.Latitudine, d.Longitudine) || !std::isfinite(p)) return Fallimento(r, MessaggioDatiIncorretti());
    r.Intercetta = p;
    r.Azimut = z;
    r.Latitudine = d.Latitudine;
    r.Longitudine = d.Longitudine;
    r.Text45 = TestoPuntoDeterminativo(d.Latitudine, d.Longitudine, sep);
    r.Text46 = TestoRettaAltezza(z);
    r.Riuscito = true;
    return r;
}

// Two sights: the fix, and the altitude bisector when the azimuths differ by
// 60° or more and the sights are at most 15 minutes apart.
RisultatoPuntoNave PuntoNaveDue(RisultatoPuntoNave r, const DatiStima& stima, const CorsaOsservazioni& corsa,
                                const SchedaOsservazione s[3], const OrarioOsservazione orari[3], char sep)
{
    r.Label62 = TestoOra("Alle  ", orari[1].Ora, orari[1].Minuti, orari[1].Secondi);
    const PuntoDueOsservazioni f = FixDueOsservazioni(stima, corsa, s);
    if (f.Avviso) return Fallimento(r, *f.Avviso);
    r.Latitudine = f.Fix.Latitudine;
    r.Longitudine = f.Fix.Longitudine;
    r.Text45 = TestoFix(f.Fix.Latitudine, f.Fix.Longitudine, sep).Completo();
    const double z1 = f.Azimut1, z2 = f.Azimut2;
    const double b = RadInGradi(RiduciRadianti((z1 + z2) / 2));
    const bool azimut = std::cos(z1 - z2) <= 0.5;
    const bool tempo = std::fabs(r.IntervalloOsservazioni) <= 0.25;
    if (azimut && tempo) r.Text46 = TestoBisettrice(b);
    r.Label65 = !azimut;
    r.Label64 = !tempo;
    r.Text47Aggiornato = false;
    r.Label55Text47Abilitati = false;
    r.Riuscito = true;
    return r;
}

// Three sights, every GP moved to the time of sight 3: the mean of the three
// intersections, the fix by the bisectors at P12 and P23 and its radius of
// uncertainty, with the notices of the bisectors.
RisultatoPuntoNave PuntoNaveTre(RisultatoPuntoNave r, const DatiStima& stima, const CorsaOsservazioni& corsa,
                                const SchedaOsservazione s[3], const OrarioOsservazione orari[3], char sep)
{
    const double phi = stima.Latitudine, lambda = stima.Longitudine;
    const double v = corsa.Moto.VelocitaEffettiva, rotta = corsa.Moto.RottaEffettiva;
    const CerchioOsservato c1 = CerchioDellOsservazione(s[0]), c2 = CerchioDellOsservazione(s[1]);
    const CerchioOsservato c3 = CerchioDellOsservazione(s[2]);
    r.Label62 = TestoOra("Alle  ", orari[2].Ora, orari[2].Minuti, orari[2].Secondi);
    r.Label55Text47Abilitati = true;
    // The run is first taken to end at the DR, then at the mean fix it gave.
    PuntoSubastrale g1, g2;
    Intersezione p12, p13, p23;
    double latM = phi, lonM = lambda;
    for (int passo = 0; passo < 2; ++passo) {
        g1 = TrasportaPuntoSubastrale(c1.AngoloOrario, c1.Declinazione, latM, lonM, rotta, v,
                                      corsa.IntervalloOsservazioni13);
        g2 = TrasportaPuntoSubastrale(c2.AngoloOrario, c2.Declinazione, latM, lonM, rotta, v,
                                      corsa.IntervalloOsservazioni23);
        p12 = IntersezioneCerchiAltezza(g1.AngoloOrario, g1.Declinazione, c1.Altezza, g2.AngoloOrario,
                                        g2.Declinazione, c2.Altezza, phi, lambda);
        if (p12.Esito != EsitoIntersezione::Riuscita) return Fallimento(r, MessaggioIntersezione(p12.Esito, 1, 2));
        p13 = IntersezioneCerchiAltezza(g1.AngoloOrario, g1.Declinazione, c1.Altezza, c3.AngoloOrario,
                                        c3.Declinazione, c3.Altezza, phi, lambda);
        if (p13.Esito != EsitoIntersezione::Riuscita) return Fallimento(r, MessaggioIntersezione(p13.Esito, 1, 3));
        p23 = IntersezioneCerchiAltezza(g2.AngoloOrario, g2.Declinazione, c2.Altezza, c3.AngoloOrario,
                                        c3.Declinazione, c3.Altezza, phi, lambda);
        if (p23.Esito != EsitoIntersezione::Riuscita) return Fallimento(r, MessaggioIntersezione(p23.Esito, 2, 3));

        // Mean of the three intersections; the longitudes are averaged as offsets
        // from the first, so that points on both sides of 180° stay together.
        latM = (p12.Latitudine + p13.Latitudine + p23.Latitudine) / 3;
        double d13 = p13.Longitudine - p12.Longitudine, d23 = p23.Longitudine - p12.Longitudine;
        lonM = p12.Longitudine + (RadiantiSimmetrici(d13) + RadiantiSimmetrici(d23)) / 3;
        RadiantiSimmetrici(latM);
        RadiantiSimmetrici(lonM);
        if (!PuntoFinito(latM, lonM)) return Fallimento(r, MessaggioDatiIncorretti());
    }
    r.Latitudine = latM;
    r.Longitudine = lonM;
    r.Text45 = TestoFix(latM, lonM, sep).Completo();
    r.Text47Aggiornato = true;

    // Bisectors at P12 (sights 1 and 2) and P23 (sights 2 and 3).
    const double z1 = RiduciRadianti(AzimutAstro(p12.Latitudine, p12.Longitudine, g1.AngoloOrario, g1.Declinazione));
    const double z2 = RiduciRadianti(AzimutAstro(p12.Latitudine, p12.Longitudine, g2.AngoloOrario, g2.Declinazione));
    const double b12 = (z1 + z2) / 2, c12 = std::cos(z1 - z2);
    const double z2b = RiduciRadianti(AzimutAstro(p23.Latitudine, p23.Longitudine, g2.AngoloOrario, g2.Declinazione));
    const double z3 = RiduciRadianti(AzimutAstro(p23.Latitudine, p23.Longitudine, c3.AngoloOrario, c3.Declinazione));
    const double b23 = (z2b + z3) / 2, c23 = std::cos(z2b - z3);

    // Crossing of the two bisectors on a local plane (north and east axes, the
    // east one shrunk by the cosine of the mean latitude).
    const double cm = std::cos((p23.Latitudine + p12.Latitudine) / 2);
    const double m12 = std::tan(PI_STROVA / 2 - b12), m23 = std::tan(PI_STROVA / 2 - b23);
    double dLon = p23.Longitudine - p12.Longitudine;
    RadiantiSimmetrici(dLon);
    const double den = m12 - m23;
    bool bisettrici = den != 0 && cm != 0;
    double latB = 0, lonB = 0, raggio = 0;
    if (bisettrici) {
        const double x = ((p23.Latitudine - p12.Latitudine) - m23 * dLon * cm) / den;
        latB = p12.Latitudine + m12 * x;
        lonB = p12.Longitudine + x / cm;
        RadiantiSimmetrici(latB);
        RadiantiSimmetrici(lonB);
        const CerchioOsservato gp[3] = {{g1.AngoloOrario, g1.Declinazione, c1.Altezza},
                                        {g2.AngoloOrario, g2.Declinazione, c2.Altezza},
                                        c3};
        if (PuntoFinito(latB, lonB)) RaffinaBisettrici(gp, latB, lonB);
        // Radius of uncertainty: the distance of B from the line P12–P23.
        const double dB = 60 * RadInGradi(ArcoPerVettori(p12.Latitudine, p12.Longitudine, latB, lonB));
        const double a23 = RottaOrtodromica(p12.Latitudine, p12.Longitudine, p23.Latitudine, p23.Longitudine, 1e-10);
        const double aB = RottaOrtodromica(p12.Latitudine, p12.Longitudine, latB, lonB, 1e-10);
        raggio = dB * std::fabs(std::sin(aB - a23));
        bisettrici = PuntoFinito(latB, lonB) && std::isfinite(raggio) && std::fabs(latB) <= MEZZOPI_STROVA;
    }
    // Parallel bisectors (bodies 1 and 3 on one azimuth) cross nowhere, or only
    // beyond a pole: no fix by bisectors and no radius can be given, and the
    // sights cannot be told apart from faulty data.
    if (!bisettrici) return Fallimento(r, MessaggioDatiIncorretti());
    r.Text46 = FormattaNumero(raggio, "0.0", sep, Arrotondamento::DelProdotto) + " nm.";
    r.Text47 = TestoFix(latB, lonB, sep).Completo();
    r.LatitudineBisettrici = latB;
    r.LongitudineBisettrici = lonB;
    r.BisettriciDisponibili = true;
    // The bisectors meet where the three lines of position share one error only
    // while the sights are close in time: every pair of sights within 15
    // minutes, whichever was taken first (sight 2 may fall after the third or
    // before the first).
    r.Label60Testo = TestoIntervalloBisettrici(corsa.IntervalloOsservazioni, corsa.IntervalloOsservazioni13,
                                              corsa.IntervalloOsservazioni23);
    if (!r.Label60Testo.empty()) {
        r.Label60 = true;
        r.Text47.clear();
        r.BisettriciDisponibili = false;
    }
    if (c12 > 0.5 || c23 > 0.5) {
        r.Label61 = true;
        r.Text47.clear();
        r.BisettriciDisponibili = false;
    }
    r.Riuscito = true;
    return r;
}

}  // namespace

RisultatoPuntoNave PuntoNave(NumeroOsservazioni modo, const DatiStima& stima,
                             SchedaOsservazione s[3], const OrarioOsservazione orari[3], char sep)
{
    RisultatoPuntoNave r;
    r.Modo = modo;
    const CorsaOsservazioni corsa = CorsaTraLeOsservazioni(modo, stima, s);
    r.IntervalloOsservazioni = corsa.IntervalloOsservazioni;
    if (modo == NumeroOsservazioni::Una) return PuntoNaveUna(r, stima, s, orari, sep);
    if (modo == NumeroOsservazioni::Due) return PuntoNaveDue(r, stima, corsa, s, orari, sep);
    return PuntoNaveTre(r, stima, corsa, s, orari, sep);
}
