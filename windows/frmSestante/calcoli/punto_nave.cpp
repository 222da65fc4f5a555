#include "windows/frmSestante/calcoli/punto_nave.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/angoli.h"
#include "engine/ortodromia.h"

namespace {

struct Vettore {
    double x, y, z;
};
Vettore operator+(Vettore a, Vettore b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vettore operator*(double k, Vettore a) { return {k * a.x, k * a.y, k * a.z}; }
double Scalare(Vettore a, Vettore b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vettore Vettoriale(Vettore a, Vettore b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit vector of the point of latitude phi and longitude lambda (x towards
// 0° N 0° E, z towards the north pole). A GP lies at longitude −GHA.
Vettore VersorePunto(double phi, double lambda)
{
    return {std::cos(lambda) * std::cos(phi), std::sin(lambda) * std::cos(phi), std::sin(phi)};
}

// Angular distance (rad) between two points: the arc between their unit vectors,
// by atan2 of the sine and cosine so that short arcs keep their precision.
double Arco(double phi1, double lambda1, double phi2, double lambda2)
{
    const Vettore a = VersorePunto(phi1, lambda1), b = VersorePunto(phi2, lambda2);
    const Vettore c = Vettoriale(a, b);
    return std::atan2(std::sqrt(Scalare(c, c)), Scalare(a, b));
}

bool Finito(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

struct Sfera {
    double gha, dec, ho;
};

// The point where the three altitude bisectors really meet: the (φ, λ) whose
// computed altitudes h_n all fall short of the observed Ho_n by one common
// amount e (a constant error of the sextant, the dip or the refraction shifts
// all three lines of position alike). Newton's method on h_n(φ, λ) + e = Ho_n,
// with dh = cos Z dφ + sin Z cos φ dλ (Z the azimuth of the body), from the
// crossing of the bisectors found on the plane. Leaves (phi, lambda) unchanged
// when the three equations cannot be solved.
void RaffinaBisettrici(const Sfera gp[3], double& phi, double& lambda)
{
    double f = phi, l = lambda, e = 0;
    for (int n = 0; n < 3; ++n)
        e += gp[n].ho - std::asin(std::sin(f) * std::sin(gp[n].dec) +
                                  std::cos(f) * std::cos(gp[n].dec) * std::cos(gp[n].gha + l));
    e /= 3;
    for (int giro = 0; giro < 8; ++giro) {
        double a[3][3], b[3];
        for (int n = 0; n < 3; ++n) {
            const double t = gp[n].gha + l;
            const double h = std::asin(std::sin(f) * std::sin(gp[n].dec) + std::cos(f) * std::cos(gp[n].dec) * std::cos(t));
            const double z = std::atan2(-std::cos(gp[n].dec) * std::sin(t),
                                        std::sin(gp[n].dec) * std::cos(f) - std::cos(gp[n].dec) * std::sin(f) * std::cos(t));
            a[n][0] = std::cos(z);
            a[n][1] = std::sin(z) * std::cos(f);
            a[n][2] = 1;
            b[n] = gp[n].ho - h - e;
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
        if (!Finito(f, l) || std::fabs(f) > MEZZOPI_STROVA) return;
        if (std::fabs(x[0]) + std::fabs(x[1]) < 1e-14) break;
    }
    // Accept only a point near the plane crossing (within 0.5°): far away the
    // equations have other roots that are no bisector fix.
    if (std::fabs(f - phi) > 0.0087 || std::fabs(RadiantiSimmetriciValore(l - lambda)) > 0.0087 / std::max(std::cos(f), 0.01)) return;
    phi = f;
    lambda = RadiantiSimmetriciValore(l);
}

}  // namespace

MotoNave MotoEffettivo(double phi, double lambda, double prua, double velocita,
                       double direzioneCorrente, double velocitaCorrente)
{
    const double h = GradiInRad(prua), c = GradiInRad(direzioneCorrente);
    // Northward and eastward motion per hour, radians of arc (1 kn = 1′ per hour).
    const double dN = GradiInRad(velocita / 60 * std::cos(h) + velocitaCorrente / 60 * std::cos(c));
    const double dE = GradiInRad(velocita / 60 * std::sin(h) + velocitaCorrente / 60 * std::sin(c));
    const double phi1 = phi + dN / 60;
    const double lambda1 = lambda + dE / std::cos((phi + phi1) / 2) / 60;
    MotoNave m;
    m.RottaEffettiva = AzimutAstro(phi, lambda, -lambda1, phi1);
    m.VelocitaEffettiva = 60 * Arco(phi, lambda, phi1, lambda1);
    return m;
}

void DirezioneTrasporto(double phiStima, double lambdaStima, double rottaEffettiva,
                        SchedaOsservazione& s)
{
    s.AzimutDaStimaOsservazione =
        AzimutAstro(phiStima, lambdaStima, s.AngoloOrarioOsservazione, s.DeclinazioneOsservazione);
    s.AzimutVersoStimaOsservazione = AzimutAstro(s.DeclinazioneOsservazione,
                                                 -s.AngoloOrarioOsservazione, -lambdaStima, phiStima);
    s.DirezioneTrasportoOsservazione =
        s.AzimutVersoStimaOsservazione + rottaEffettiva - (s.AzimutDaStimaOsservazione - PI_STROVA);
}

PuntoGeografico PuntoLossodromico(double phi0, double lambda0, double rotta, double arco)
{
    const double dPhi = arco * std::cos(rotta);
    double phi = phi0 + dPhi;
    if (phi > MEZZOPI_STROVA) phi = MEZZOPI_STROVA;
    if (phi < -MEZZOPI_STROVA) phi = -MEZZOPI_STROVA;
    // Mercator latitude difference; along a parallel the ratio becomes cos φ.
    const double dPsi = std::log(std::tan(PI_STROVA / 4 + phi / 2) / std::tan(PI_STROVA / 4 + phi0 / 2));
    const double q = std::fabs(dPsi) > 1e-12 ? (phi - phi0) / dPsi : std::cos(phi0);
    double lambda = lambda0 + (q != 0 ? arco * std::sin(rotta) / q : 0);
    return {phi, RadiantiSimmetrici(lambda)};
}

PuntoSubastrale TrasportaPuntoSubastrale(double H, double dec, double phiArrivo, double lambdaArrivo,
                                         double rotta, double velocita, double dt)
{
    const double s = velocita * dt;
    // The vessel's position at the time of the sight: back along the run.
    const PuntoGeografico partenza = s >= 0 ? PuntoLossodromico(phiArrivo, lambdaArrivo, rotta + PI_STROVA, s)
                                            : PuntoLossodromico(phiArrivo, lambdaArrivo, rotta, -s);
    const Vettore a = VersorePunto(partenza.Latitudine, partenza.Longitudine);
    const Vettore b = VersorePunto(phiArrivo, lambdaArrivo);
    Vettore k = Vettoriale(a, b);
    const double seno = std::sqrt(Scalare(k, k)), coseno = Scalare(a, b);
    PuntoSubastrale p{H, dec};
    if (!(seno > 0)) return p;  // no run: the GP stays
    k = (1 / seno) * k;
    // Rodrigues: g′ = g cos θ + (k × g) sin θ + k (k·g)(1 − cos θ).
    const Vettore g = VersorePunto(dec, -H);
    const double theta = std::atan2(seno, coseno);
    const Vettore r = std::cos(theta) * g + std::sin(theta) * Vettoriale(k, g) +
                      (Scalare(k, g) * (1 - std::cos(theta))) * k;
    p.Declinazione = std::atan2(r.z, std::hypot(r.x, r.y));
    // The hour angle keeps its turn count: only the change is added.
    double dH = -std::atan2(r.y, r.x) - H;
    p.AngoloOrario = H + RadiantiSimmetrici(dH);
    return p;
}

Intersezione IntersezioneCerchiAltezza(double Ha, double da, double ha, double Hb, double db,
                                       double hb, double phi0, double lambda0)
{
    Intersezione r;
    const Vettore a = VersorePunto(da, -Ha), b = VersorePunto(db, -Hb);
    const Vettore n = Vettoriale(a, b);
    const double n2 = Scalare(n, n);
    // Coincident (or antipodal) GPs: the two planes are parallel, and either
    // the same circle was given twice or the circles share no pair of points.
    if (!(n2 > 1e-24)) {
        r.Esito = EsitoIntersezione::PosizioniCoincidenti;
        return r;
    }
    const double sa = std::sin(ha), sb = std::sin(hb);
    // P0 = (sa (B × N) + sb (N × A)) / |N|²: on both planes and square to N.
    const Vettore p0 = (1 / n2) * (sa * Vettoriale(b, n) + sb * Vettoriale(n, a));
    const double t2 = (1 - Scalare(p0, p0)) / n2;
    if (!(t2 >= 0)) {
        r.Esito = EsitoIntersezione::CerchiDisgiunti;
        return r;
    }
    const double t = std::sqrt(t2);
    Vettore p1 = p0 + t * n, p2 = p0 + (-t) * n;
    if (p2.x < p1.x) std::swap(p1, p2);  // the first root has the smaller x
    const Vettore rif = VersorePunto(phi0, lambda0);
    const Vettore& p = Scalare(p2, rif) > Scalare(p1, rif) ? p2 : p1;
    r.Latitudine = std::atan2(p.z, std::hypot(p.x, p.y));
    double lon = std::atan2(p.y, p.x);
    r.Longitudine = RadiantiSimmetrici(lon);
    return r;
}

PuntoGeografico PuntoDiArrivo(double phi0, double lambda0, double rotta, double distanza)
{
    const PuntoOrtodromico p = ProblemaDirettoOrtodromico(phi0, lambda0, rotta, distanza);
    return {p.LatDestinazione, p.LonDestinazione};
}

// ---- texts ---------------------------------------------------------------

std::string FormattaNumero(double valore, int cifreIntere, int decimali, char separatore)
{
    double scala = 1;
    for (int i = 0; i < decimali; ++i) scala *= 10;
    const double arrotondato = std::round(std::fabs(valore) * scala);  // half away from zero
    const long long intero = static_cast<long long>(arrotondato / scala);
    const long long frazione = static_cast<long long>(arrotondato - static_cast<double>(intero) * scala);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%0*lld", cifreIntere, intero);
    std::string s = (valore < 0 && arrotondato != 0 ? "-" : "") + std::string(buf);
    if (decimali > 0) {
        std::snprintf(buf, sizeof buf, "%0*lld", decimali, frazione);
        s += separatore;
        s += buf;
    }
    return s;
}

TestoPunto TestoFix(double phi, double lambda, char sep)
{
    AngoloSuddiviso p;
    TestoPunto t;
    SeparaGradiPrimi(std::fabs(phi), p);
    t.Latitudine = FormattaNumero(p.ParteGradi, 1, 0, sep) + "°" + FormattaNumero(p.ParteMinuti, 2, 1, sep) +
                   "'" + (phi >= 0 ? "N" : "S") + "  ";
    SeparaGradiPrimi(std::fabs(lambda), p);
    t.Longitudine = FormattaNumero(p.ParteGradi, 1, 0, sep) + "°" + FormattaNumero(p.ParteMinuti, 2, 1, sep) +
                    "'" + (lambda >= 0 ? "E" : "W");
    return t;
}

std::string TestoPuntoDeterminativo(double phi, double lambda, char sep)
{
    AngoloSuddiviso p;
    SeparaGradiPrimi(std::fabs(phi), p);
    std::string s = FormattaNumero(p.ParteGradi, 1, 0, sep) + "°" + FormattaNumero(p.ParteMinuti, 1, 1, sep) +
                    "'" + (phi >= 0 ? "N" : "S") + " ";
    SeparaGradiPrimi(std::fabs(lambda), p);
    return s + FormattaNumero(p.ParteGradi, 1, 0, sep) + "°" + FormattaNumero(p.ParteMinuti, 1, 1, sep) +
           "'" + (lambda >= 0 ? "E" : "W");
}

namespace {
// Whole degrees, rounded first and then brought into [0, 360): 359.7 shows 000.
double GradiInteriRidotti(double gradi) { return RiduciGradi(std::round(gradi)); }
}  // namespace

std::string TestoDirezioni(double prima, double seconda)
{
    return " " + FormattaNumero(GradiInteriRidotti(prima), 3, 0, '.') + "° / " +
           FormattaNumero(GradiInteriRidotti(seconda), 3, 0, '.') + "°";
}

std::string TestoRettaAltezza(double z)
{
    double z1 = GradiInteriRidotti(RadInGradi(RiduciRadianti(z + PI_STROVA / 2)));
    double z2 = RiduciGradi(z1 + 180);
    if (z2 < z1) std::swap(z1, z2);
    return TestoDirezioni(z1, z2);
}

std::string TestoBisettrice(double bGradi)
{
    const double b = GradiInteriRidotti(bGradi);
    return TestoDirezioni(b, b + 180);
}

std::string TestoOra(const std::string& prefisso, double ora, double minuti, double secondi)
{
    return prefisso + FormattaNumero(ora, 2, 0, '.') + " . " + FormattaNumero(minuti, 2, 0, '.') + " . " +
           FormattaNumero(secondi, 2, 0, '.');
}

// ---- the second half of "&Calcola" ----------------------------------------

namespace {

const char* MessaggioCoppia(int a, int b)
{
    if (a == 1 && b == 2) return "I dati della prima o della seconda osservazione non sono corretti!";
    if (a == 1 && b == 3) return "I dati della prima o della terza osservazione non sono corretti!";
    return "I dati della seconda o della terza osservazione non sono corretti!";
}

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

Messaggio MessaggioIntersezione(EsitoIntersezione e, int a, int b)
{
    if (e == EsitoIntersezione::PosizioniCoincidenti)
        return {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Informazione};
    return {MessaggioCoppia(a, b), kTitoloReinserire, IconaMessaggio::Informazione};
}

}  // namespace

RisultatoPuntoNave PuntoNave(NumeroOsservazioni modo, const DatiStima& stima,
                             SchedaOsservazione s[3], const OrarioOsservazione orari[3], char sep)
{
    RisultatoPuntoNave r;
    r.Modo = modo;
    const double phi = stima.Latitudine, lambda = stima.Longitudine;
    const bool due = modo != NumeroOsservazioni::Una, tre = modo == NumeroOsservazioni::Tre;

    // Intervals between the sights, hours of TT.
    if (due) r.IntervalloOsservazioni = s[1].OreTTOsservazione - s[0].OreTTOsservazione;
    if (tre) {
        r.IntervalloOsservazioni13 = s[2].OreTTOsservazione - s[0].OreTTOsservazione;
        r.IntervalloOsservazioni23 = s[2].OreTTOsservazione - s[1].OreTTOsservazione;
    }
    r.Moto = MotoEffettivo(phi, lambda, stima.Prua, stima.Velocita, stima.DirezioneCorrente,
                           stima.VelocitaCorrente);
    const double v = r.Moto.VelocitaEffettiva, rotta = r.Moto.RottaEffettiva;
    DirezioneTrasporto(phi, lambda, r.Moto.RottaEffettiva, s[0]);
    if (due) DirezioneTrasporto(phi, lambda, r.Moto.RottaEffettiva, s[1]);

    const double gha1 = s[0].AngoloOrarioOsservazione, dec1 = s[0].DeclinazioneOsservazione;
    const double ho1 = s[0].AltezzaOsservazione;

    if (modo == NumeroOsservazioni::Una) {
        r.Label58UnaOsservazione = true;
        double z = RiduciRadianti(AzimutAstro(phi, lambda, gha1, dec1));
        // Computed zenith distance and intercept (Marcq Saint-Hilaire), minutes of arc.
        const double zc = RadInGradi(ArcoCoseno(std::sin(dec1) * std::sin(phi) +
                                                std::cos(dec1) * std::cos(phi) * std::cos(gha1 + lambda)));
        const double p = 60 * zc - 60 * (90 - RadInGradi(ho1));
        if (p < 0) z = RiduciRadianti(z + PI_STROVA);
        const PuntoGeografico d = PuntoDiArrivo(phi, lambda, z, std::fabs(p));
        r.Label62 = TestoOra("Alle ", orari[0].Ora, orari[0].Minuti, orari[0].Secondi);
        if (!Finito(d.Latitudine, d.Longitudine) || !std::isfinite(p))
            return Fallimento(r, {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Informazione});
        r.Intercetta = p;
        r.Azimut = z;
        r.Latitudine = d.Latitudine;
        r.Longitudine = d.Longitudine;
        r.Text45 = TestoPuntoDeterminativo(d.Latitudine, d.Longitudine, sep);
        r.Text46 = TestoRettaAltezza(z);
        r.Riuscito = true;
        return r;
    }

    const double gha2 = s[1].AngoloOrarioOsservazione, dec2 = s[1].DeclinazioneOsservazione;
    const double ho2 = s[1].AltezzaOsservazione;

    if (modo == NumeroOsservazioni::Due) {
        r.Label62 = TestoOra("Alle  ", orari[1].Ora, orari[1].Minuti, orari[1].Secondi);
        // The run is first taken to end at the DR, then at the fix it gave.
        PuntoSubastrale g1;
        Intersezione f;
        double phiRif = phi, lambdaRif = lambda;
        for (int passo = 0; passo < 2; ++passo) {
            g1 = TrasportaPuntoSubastrale(gha1, dec1, phiRif, lambdaRif, rotta, v, r.IntervalloOsservazioni);
            f = IntersezioneCerchiAltezza(g1.AngoloOrario, g1.Declinazione, ho1, gha2, dec2, ho2, phi, lambda);
            if (f.Esito != EsitoIntersezione::Riuscita) return Fallimento(r, MessaggioIntersezione(f.Esito, 1, 2));
            if (!Finito(f.Latitudine, f.Longitudine))
                return Fallimento(r, {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Informazione});
            phiRif = f.Latitudine;
            lambdaRif = f.Longitudine;
        }
        r.Latitudine = f.Latitudine;
        r.Longitudine = f.Longitudine;
        r.Text45 = TestoFix(f.Latitudine, f.Longitudine, sep).Completo();
        const double z1 = AzimutAstro(f.Latitudine, f.Longitudine, g1.AngoloOrario, g1.Declinazione);
        const double z2 = AzimutAstro(f.Latitudine, f.Longitudine, gha2, dec2);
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

    // Three sights: every GP moved to the time of sight 3.
    r.Label62 = TestoOra("Alle  ", orari[2].Ora, orari[2].Minuti, orari[2].Secondi);
    r.Label55Text47Abilitati = true;
    const double gha3 = s[2].AngoloOrarioOsservazione, dec3 = s[2].DeclinazioneOsservazione;
    const double ho3 = s[2].AltezzaOsservazione;
    // The run is first taken to end at the DR, then at the mean fix it gave.
    PuntoSubastrale g1, g2;
    Intersezione p12, p13, p23;
    double latM = phi, lonM = lambda;
    for (int passo = 0; passo < 2; ++passo) {
        g1 = TrasportaPuntoSubastrale(gha1, dec1, latM, lonM, rotta, v, r.IntervalloOsservazioni13);
        g2 = TrasportaPuntoSubastrale(gha2, dec2, latM, lonM, rotta, v, r.IntervalloOsservazioni23);
        p12 = IntersezioneCerchiAltezza(g1.AngoloOrario, g1.Declinazione, ho1, g2.AngoloOrario, g2.Declinazione,
                                        ho2, phi, lambda);
        if (p12.Esito != EsitoIntersezione::Riuscita) return Fallimento(r, MessaggioIntersezione(p12.Esito, 1, 2));
        p13 = IntersezioneCerchiAltezza(g1.AngoloOrario, g1.Declinazione, ho1, gha3, dec3, ho3, phi, lambda);
        if (p13.Esito != EsitoIntersezione::Riuscita) return Fallimento(r, MessaggioIntersezione(p13.Esito, 1, 3));
        p23 = IntersezioneCerchiAltezza(g2.AngoloOrario, g2.Declinazione, ho2, gha3, dec3, ho3, phi, lambda);
        if (p23.Esito != EsitoIntersezione::Riuscita) return Fallimento(r, MessaggioIntersezione(p23.Esito, 2, 3));

        // Mean of the three intersections; the longitudes are averaged as offsets
        // from the first, so that points on both sides of 180° stay together.
        latM = (p12.Latitudine + p13.Latitudine + p23.Latitudine) / 3;
        double d13 = p13.Longitudine - p12.Longitudine, d23 = p23.Longitudine - p12.Longitudine;
        lonM = p12.Longitudine + (RadiantiSimmetrici(d13) + RadiantiSimmetrici(d23)) / 3;
        RadiantiSimmetrici(latM);
        RadiantiSimmetrici(lonM);
        if (!Finito(latM, lonM))
            return Fallimento(r, {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Informazione});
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
    const double z3 = RiduciRadianti(AzimutAstro(p23.Latitudine, p23.Longitudine, gha3, dec3));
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
        const Sfera gp[3] = {{g1.AngoloOrario, g1.Declinazione, ho1},
                             {g2.AngoloOrario, g2.Declinazione, ho2},
                             {gha3, dec3, ho3}};
        if (Finito(latB, lonB)) RaffinaBisettrici(gp, latB, lonB);
        // Radius of uncertainty: the distance of B from the line P12–P23.
        const double dB = 60 * RadInGradi(Arco(p12.Latitudine, p12.Longitudine, latB, lonB));
        const double a23 = AzimutAstro(p12.Latitudine, p12.Longitudine, -p23.Longitudine, p23.Latitudine, 1e-10);
        const double aB = AzimutAstro(p12.Latitudine, p12.Longitudine, -lonB, latB, 1e-10);
        raggio = dB * std::fabs(std::sin(aB - a23));
        bisettrici = Finito(latB, lonB) && std::isfinite(raggio) && std::fabs(latB) <= MEZZOPI_STROVA;
    }
    // Parallel bisectors (bodies 1 and 3 on one azimuth) cross nowhere, or only
    // beyond a pole: no fix by bisectors and no radius can be given, and the
    // sights cannot be told apart from faulty data.
    if (!bisettrici) return Fallimento(r, {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Informazione});
    r.Text46 = FormattaNumero(raggio, 1, 1, sep) + " nm.";
    r.Text47 = TestoFix(latB, lonB, sep).Completo();
    r.LatitudineBisettrici = latB;
    r.LongitudineBisettrici = lonB;
    r.BisettriciDisponibili = true;
    if (std::fabs(r.IntervalloOsservazioni13) > 0.25) {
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
