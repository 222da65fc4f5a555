#include "windows/frmStrova1/calcoli/stato_planetario.h"

#include <algorithm>
#include <cmath>

#include "navigazione/sfera.h"

namespace {

// Degrees of an angle in radians, in the planetarium's display conversion.
double Gradi(double x) { return RadInGradi(x); }

const char* const NomiGiorni[7] = {"Domenica", "Lunedì", "Martedì", "Mercoledì",
                                   "Giovedì", "Venerdì", "Sabato"};

}  // namespace

// ---- angle texts ------------------------------------------------------------------

namespace {

// Degrees, minutes and seconds: the split, then the carry that matches the
// seconds' decimals (RiportoGMS0, 1 or 2), so that a rounded 60 never shows.
std::string TestoGMS(double x, std::string_view schemaGradi, std::string_view schemaSecondi,
                     void (*riporto)(AngoloSuddiviso&), const FormatoNumeri& f)
{
    AngoloSuddiviso p;
    SeparaGMS(x, p);
    riporto(p);
    return TestoGradiPrimi(p,
                           {.Gradi = schemaGradi, .DopoGradi = "° ", .Primi = "00", .DopoPrimi = "' ",
                            .Secondi = schemaSecondi},
                           f.Decimale);
}

// Degrees and decimal minutes, the nautical form.
std::string TestoNautico(double x, std::string_view schemaGradi, const FormatoNumeri& f)
{
    return TestoGradiPrimi(x, {.Gradi = schemaGradi, .DopoGradi = "° "}, f.Decimale);
}

}  // namespace

std::string TestoG0(double x, const FormatoNumeri& f) { return TestoGMS(x, "##0", "00", RiportoGMS0, f); }

std::string TestoG1(double x, const FormatoNumeri& f) { return TestoGMS(x, "##0", "00.0", RiportoGMS1, f); }

std::string TestoD1(double x, const std::string& emisfero, const FormatoNumeri& f)
{
    return TestoGMS(x, "#0", "00.0", RiportoGMS1, f) + " " + emisfero;
}

std::string TestoN1(double x, const FormatoNumeri& f) { return TestoNautico(x, "##0", f); }

std::string TestoND(double x, const std::string& emisfero, const FormatoNumeri& f)
{
    return TestoNautico(x, "#0", f) + " " + emisfero;
}

std::string TestoH2(double x, const FormatoNumeri& f)
{
    AngoloSuddiviso p;
    SeparaOreMinSec(x, p);
    return TestoOrario(p, {.Ore = "#0", .Secondi = "00.00"}, f.Decimale);
}

// ---- the inputs ----------------------------------------------------------------------

StatoOsservatore OsservatoreDaIngressi(const IngressiPlanetario& i)
{
    // Neither a key nor a paste puts a minus into the height of eye; a negative
    // height would have no sea horizon below it to dip to, so it counts as 0
    // rather than giving the square root of a negative.
    const std::string altezza = LeggiNumero(i.Alt) < 0 ? std::string("0") : i.Alt;
    return ImpostaOsservatorePlanetario(i.Luogo(), altezza, i.Temp, i.Press);
}

DataOraUT IstanteDaIngressi(const IngressiPlanetario& i)
{
    DataOraUT d;
    d.Anno = LeggiNumero(i.Ann);
    if (d.Anno < 0) d.Anno += 1;  // historical count: 1 BC is the astronomical year 0
    d.Mese = LeggiNumero(i.Mes);
    d.Giorno = LeggiNumero(i.Data);
    d.Ora = LeggiNumero(i.Ora);
    d.Minuto = LeggiNumero(i.Min);
    d.Secondo = LeggiNumero(i.Sec);
    return d;
}

bool DiciDataInesistente(const std::optional<RichiestaPlanetario>& precedente, const RichiestaPlanetario& attuale,
                         OccasioneCalcolo occasione)
{
    switch (occasione) {
    case OccasioneCalcolo::PassoRichiesto: return true;
    case OccasioneCalcolo::SeguitoDellaModifica: return false;
    case OccasioneCalcolo::Modifica: break;
    }
    return precedente != attuale;
}

// ---- design state of the drawing ------------------------------------------------------

StatoCielo StatoCielo::Progetto()
{
    StatoCielo c;
    c.lblSole = {"", true};
    c.lblMag = {"", true};
    c.lblPas = {"", true};
    c.shpSole = {false, 0, 0, 0, 0, ColoreGiallo, ColoreGiallo};
    c.shpStrova = {false, 960, 3360, 1300, 1400, Colore{0, 0, 255}, Colore{0, 0, 255}};
    const Colore marrone{128, 64, 0};
    c.shpLuna = {false, 0, 0, 0, 0, marrone, marrone};
    c.shpPam = {false, 0, 0, 0, 0, Colore{0, 0, 0}, Colore{0, 0, 0}};
    c.shpPav = c.shpPam;
    return c;
}

// ---- time texts --------------------------------------------------------------------

double EquazioneDelTempo(const Motore& motore)
{
    const double t = motore.Istante.MillenniGiuliani;
    // The Sun's apparent right ascension less the nutation in right ascension.
    const double alfa = Gradi(motore.DatiCorpi(RigaCorpi::AscensioneRetta, Sole) -
                              motore.Orientamento.NutazioneLongitudine * std::cos(motore.Orientamento.ObliquitaVera));
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t, t5 = t4 * t;
    const double L0 = 280.4664567 + 360007.6982779 * t + 0.03032028 * t2 + t3 / 49931 - t4 / 15300 -
                      t5 / 2000000;
    return GradiSimmetrici(L0 - 0.0057183 - alfa);
}

std::string TestoEquazioneDelTempo(double e, const FormatoNumeri& formato)
{
    const std::string segno = e >= 0 ? "+" : "-";
    double M = std::fabs(e) * 4;
    double S = (M - std::floor(M)) * 60;
    if (S >= 59.5) {
        S = 0;
        M = M + 1;
    }
    return segno + " " + TestoNumeroRegionale(std::floor(M), formato) + "m. " + FormattaNumero(S, "00", formato) +
           "s.";
}

double PassaggioMeridiano(double e, double longitudineGradi)
{
    double P = GradiSimmetrici(180 - e - longitudineGradi) / 15;
    if (P < 0) P += 24;
    return P;
}

std::string TestoPassaggioMeridiano(double ore, const FormatoNumeri& f)
{
    AngoloSuddiviso p;
    SeparaConRiporto(ore, 59.5, true, p);
    return TestoOrario(p, {}, f.Decimale);
}

std::string TestoTempoSideraleLocale(double tempoSiderale, double longitudine, const FormatoNumeri& f)
{
    const double ore = Gradi(RiduciRadianti(tempoSiderale + longitudine)) / 15;
    AngoloSuddiviso p;
    SeparaConRiporto(ore, 59.995, true, p);
    return "t. siderale locale: " + TestoOrario(p, {.Secondi = "00.00"}, f.Decimale);
}

namespace {

std::string TestoTempoTerrestre(double secondiTT, const FormatoNumeri& f)
{
    AngoloSuddiviso p;
    SeparaConRiporto(secondiTT / 3600, 59.5, true, p);
    return TestoOrario(p, {.Ore = "0", .Minuti = "0", .Secondi = "0"}, f.Decimale);
}

// ---- the table's fixed texts and colours ----------------------------------------------

void ScriviFissi(GrigliaPlanetario& g)
{
    static const char* const intestazioni[14] = {
        "Azimut", "Altezza", "Magn.", "Asc. Retta", "Declinazione", "Orario", "Semidiam.",
        "Parall./Coa", "Dist. Terra", "Orario", "Dec. app. geoc.", "A.R. app. geoc.", "A.R. Topoc.",
        "Decl. Topoc."};
    for (int c = 1; c <= 14; ++c) {
        g(0, c).Testo = intestazioni[c - 1];
        g(4, c).Testo = c == 8 ? "Parallasse" : intestazioni[c - 1];
    }
    g(3, 4).Testo = "Coordinate";
    g(3, 5).Testo = "apparenti";
    g(3, 6).Testo = "geocentriche ";
    g(3, 10).Testo = "Formato";
    g(3, 11).Testo = "nautico...";
    g(3, 12).Testo = "...ed in hh.mm.ss.";
    g(3, 13).Testo = "Coord. app.";
    g(3, 14).Testo = "topocentriche";
    static const char* const stelle[9] = {"Azimut", "Altezza", "Magn.", "Asc. Retta", "Declinazione",
                                          "Orario", "", "Coasc. Retta", ""};
    for (int c = 1; c <= 9; ++c) g(15, c).Testo = stelle[c - 1];
    g(15, 13).Testo = " ";
    g(15, 14).Testo = " ";
    g(1, 1).Testo = "Tempo Terrestre =";
    g(1, 3).Testo = "P. Merid.:";
    g(2, 0).Testo = "Tempo Siderale apparente in gradi:";
    g(2, 3).Testo = "Eq. tempo:";
    g(3, 0).Testo = "in ore:";
    g(3, 2).Testo = "Lembo lunare:";

    g(4, 0).Sfondo = ColoreVerde;
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 3; ++c) g(r, c).Sfondo = ColoreVerde;
    g(1, 4).Sfondo = ColoreVerde;
    g(2, 4).Sfondo = ColoreVerde;
    for (int r = 0; r < GrigliaPlanetario::Righe; ++r) {
        g(r, 13).Sfondo = ColoreGiallo;
        g(r, 14).Sfondo = ColoreGiallo;
    }
}

// The row of one body or star.
void ScriviAstro(GrigliaPlanetario& g, int k, const Motore& motore, const VistaPlanetario& v,
                 const MagnitudiStelle& magnitudini, const FormatoNumeri& f)
{
    const int r = GrigliaPlanetario::RigaAstro(k);
    const bool corpo = k < 10;
    const TabellaCorpi& corpi = motore.DatiCorpi;
    g(r, 0).Testo = v.NomiAstri[k];
    g(r, 0).Sfondo = v.CoordAstri[1][k] > GradiInRad(8.0) ? ColoreCiano : ColoreSfondoFinestra;
    g(r, 1).Testo = TestoG0(v.CoordAstri[0][k], f);
    g(r, 2).Testo = v.SegnoAltezza[k] + TestoG0(std::fabs(v.AltezzeAssolute[0][k]), f);
    if (k == Luna)
        g(r, 3).Testo = motore.FaseLunare;
    else if (k >= 2 && corpo)
        g(r, 3).Testo = FormattaNumero(corpi(RigaCorpi::Magnitudine, k), "0.0", f);
    else if (!corpo)
        g(r, 3).Testo = magnitudini[static_cast<std::size_t>(k - 10)];
    // (the Sun's cell 3 is the eclipse's, written afterwards)
    g(r, 4).Testo = TestoG1(v.CoordAstri[6][k], f);
    g(r, 5).Testo = TestoD1(v.AltezzeAssolute[1][k], v.NomeDeclinazione[0][k], f);
    g(r, 6).Testo = TestoG1(v.CoordAstri[4][k], f);
    if (corpo) {
        g(r, 7).Testo = FormattaNumero(Gradi(corpi(RigaCorpi::Semidiametro, k)) * 60, "#0.000", f) + "'";
        g(r, 8).Testo = FormattaNumero(Gradi(corpi(RigaCorpi::ParallasseOrizzontale, k)) * 60, "#0.0000", f) + "'";
        g(r, 9).Testo = k == Luna ? FormattaNumero(corpi(RigaCorpi::Distanza, Luna), "#00,000.0", f) + " Km."
                                  : FormattaNumero(corpi(RigaCorpi::Distanza, k), "#0.000000", f) + " U.A.";
        g(r, 13).Testo = TestoG1(RiduciRadianti(v.CoordAstri[2][k]), f);
        g(r, 14).Testo = TestoD1(v.AltezzeAssolute[2][k], v.NomeDeclinazione[1][k], f);
    } else {
        g(r, 7).Testo.clear();
        g(r, 8).Testo = TestoN1(RiduciRadianti(-v.CoordAstri[2][k]), f);
        g(r, 9).Testo.clear();
        g(r, 13).Testo.clear();
        g(r, 14).Testo.clear();
    }
    g(r, 10).Testo = TestoN1(v.CoordAstri[4][k], f);
    g(r, 11).Testo = TestoND(v.AltezzeAssolute[1][k], v.NomeDeclinazione[0][k], f);
    g(r, 12).Testo = TestoH2(v.CoordAstri[6][k], f);
}

}  // namespace

// ---- eclipses, transits, occultations and the sky -------------------------------------

bool TotaleEclisse(double s, double m, double D)
{
    // The Moon's disc covers the Sun's; concentric discs of equal size cover it too.
    return m > s + D || (D == 0 && m == s);
}

std::optional<double> OscuramentoParziale(double s, double m, double D)
{
    if (TotaleEclisse(s, m, D)) return std::nullopt;
    if (s > m + D) return 100 * (m / s) * (m / s);  // annular: the whole lunar disc on the Sun
    if (!(D < s + m && m <= s + D && s <= m + D)) return std::nullopt;
    // Area of the lens common to two circles of radii m (Moon) and s (Sun) whose
    // centres are D apart; a and b are the distances of the common chord from the
    // two centres. At the boundaries rounding may leave |a| a hair above m: the
    // square roots and the arccosine ratios are kept in their domains.
    const double a = (m * m - s * s + D * D) / (2 * D);
    const double b = (s * s - m * m + D * D) / (2 * D);
    const double A = m * m * ArcoCoseno(std::clamp(a / m, -1.0, 1.0)) - a * std::sqrt(std::max(0.0, m * m - a * a)) +
                     s * s * ArcoCoseno(std::clamp(b / s, -1.0, 1.0)) - b * std::sqrt(std::max(0.0, s * s - b * b));
    return 100 * A / (PI_STROVA * s * s);
}

GeometriaEclissi CalcolaGeometriaEclissi(const VistaPlanetario& v, const DatiCieloEclissi& d)
{
    GeometriaEclissi g;
    const double s = d.s, m = d.m;
    const auto A = [&](int k) { return v.CoordAstri[0][k]; };
    const auto h = [&](int k) { return v.CoordAstri[1][k]; };
    const auto alfa = [&](int k) { return v.CoordAstri[2][k]; };
    const auto delta = [&](int k) { return v.CoordAstri[3][k]; };

    // Altitude of the Sun's centre above the sea horizon. The Sun's upper limb is
    // up from h = −s on, the day from h = s on: one test for the sky bands, the
    // eclipse and the transit label, with no gap at the boundaries.
    g.AltezzaSole = h(0) + d.dip;
    g.LemboSu = g.AltezzaSole >= -s;

    // Distances of the Moon, Mercury and Venus from the Sun.
    auto& D = g.Distanza;
    for (int b = 1; b <= 3; ++b) D[b] = ArcoPerCoseni(h(0), A(0), h(b), A(b), CosenoFuoriDominio::Trattenuto);

    // Direction of each body from the Sun's centre, from the direction of the
    // zenith: its position angle less the Sun's parallactic angle; the offsets in
    // degrees, x to the right and y up as the disc is drawn.
    const double H = d.TempoSiderale - alfa(0) + d.Longitudine;
    const double q = ArcoTangenteQuadrante(std::sin(H), std::tan(d.Latitudine) * std::cos(delta(0)) -
                                                            std::sin(delta(0)) * std::cos(H));
    for (int b = 1; b <= 3; ++b) {
        const double da = alfa(b) - alfa(0);
        const double P = ArcoTangenteQuadrante(std::cos(delta(b)) * std::sin(da),
                                               std::sin(delta(b)) * std::cos(delta(0)) -
                                                   std::cos(delta(b)) * std::sin(delta(0)) * std::cos(da));
        const double theta = RiduciRadianti(P - q);
        g.X[b] = Gradi(D[b]) * std::sin(theta);
        g.Y[b] = Gradi(D[b]) * std::cos(theta);
    }

    // Transits: the planet's disc overlaps the Sun's and the planet is nearer.
    g.TransitoMercurio = s + d.s2 > D[2] && d.r2 < d.R;
    g.TransitoVenere = s + d.s3 > D[3] && d.r3 < d.R;

    // Eclipse type, only while the Sun's upper limb is up.
    if (g.LemboSu) {
        if (D[1] < s + m) g.Eclisse = GenereEclisse::Parziale;
        if (TotaleEclisse(s, m, D[1])) g.Eclisse = GenereEclisse::Totale;
        if (s > m + D[1]) g.Eclisse = GenereEclisse::Anulare;
    }

    // Obscuration of a partial or annular eclipse.
    if (g.Eclisse == GenereEclisse::Parziale || g.Eclisse == GenereEclisse::Anulare)
        g.Oscuramento = OscuramentoParziale(s, m, D[1]);

    // Occultation: the last body in index order within the Moon's semidiameter;
    // its labels need the Moon's upper limb above the sea horizon.
    for (int k = 2; k < AstriPlanetario; ++k)
        if (ArcoPerCoseni(h(1), A(1), h(k), A(k), CosenoFuoriDominio::Trattenuto) <= m) g.AstroOccultato = k;
    g.LunaSopraOrizzonte = h(1) + d.dip >= -m;
    return g;
}

void DisegnaEclissiECielo(StatoCielo& cielo, CellaGriglia& cellaSole, const GeometriaEclissi& g,
                          const VistaPlanetario& v, const DatiCieloEclissi& d, const FormatoNumeri& formato)
{
    const double s = d.s, m = d.m;
    const double hs = g.AltezzaSole;
    const bool lemboSu = g.LemboSu;
    const auto& D = g.Distanza;

    // The transit texts and discs.
    const std::string testoMe = g.TransitoMercurio ? "Passaggio di Mercurio davanti al Sole " : "";
    const std::string testoVe = g.TransitoVenere ? "Passaggio di Venere davanti al Sole " : "";
    cielo.lblPas.Testo = testoMe + testoVe;
    cielo.shpPam.Visibile = !testoMe.empty();
    cielo.shpPav.Visibile = !testoVe.empty();
    if (testoMe.empty() && testoVe.empty()) cielo.lblPas.Visibile = false;

    // Transit discs, 1500 twips per degree around the Sun's disc at (1200, 3300).
    const auto disco = [&](Forma& f, double raggio, int b) {
        f.Larghezza = f.Altezza = Gradi(raggio) * 3000;
        f.Alto = 3300 + Gradi(s - raggio) * 1500 - g.Y[b] * 1500;
        f.Sinistra = 1200 + Gradi(s - raggio) * 1500 - g.X[b] * 1500;
    };
    disco(cielo.shpPam, s / 15, 2);
    disco(cielo.shpPav, s / 10, 3);

    // The day, unless an eclipse names the Sun's label.
    if (hs >= s) cielo.lblSole.Testo = "Giorno";

    // The eclipse type in the Sun's magnitude cell, and the eclipse's name.
    std::string tipo;
    Colore colore = ColoreBianco;
    switch (g.Eclisse) {
    case GenereEclisse::Nessuna: break;
    case GenereEclisse::Parziale:
        tipo = "PARZ.", colore = ColoreEclisseParziale;
        cielo.lblSole.Testo = "Eclisse Parziale di Sole";
        break;
    case GenereEclisse::Totale:
        tipo = "TOT.", colore = ColoreRosso;
        cielo.lblSole.Testo = "Eclisse Totale di Sole";
        break;
    case GenereEclisse::Anulare:
        tipo = "ANUL.", colore = Colore{255, 255, 0};
        cielo.lblSole.Testo = "Eclisse Anulare di Sole";
        break;
    }
    cellaSole.Testo = tipo;
    cellaSole.Sfondo = colore;

    // Obscuration of a partial or annular eclipse, the displayed value kept off 0
    // and 100.
    const bool parziale = g.Eclisse == GenereEclisse::Parziale, anulare = g.Eclisse == GenereEclisse::Anulare;
    if ((parziale || anulare) && g.Oscuramento) {
        double p = *g.Oscuramento;
        if (p > 99.995) p = 99.99;
        if (p < 0.006) p = 0.01;
        cellaSole.Testo = (anulare ? "An. " : "Par. ") + FormattaNumero(p, "#0.00", formato) + "%";
    }

    // The Sun's disc.
    const double sg = Gradi(s);
    cielo.shpSole.Visibile = true;
    cielo.shpSole.Larghezza = cielo.shpSole.Altezza = sg * 3000;
    cielo.shpSole.Sinistra = 1200;
    cielo.shpSole.Alto = 3300;

    // The Moon's disc, shown with an eclipse.
    cielo.shpLuna.Visibile = g.Eclisse != GenereEclisse::Nessuna;
    cielo.shpLuna.Larghezza = cielo.shpLuna.Altezza = Gradi(m) * 3000;
    cielo.shpLuna.Alto = 3300 + Gradi(s - m) * 1500 - g.Y[1] * 1500;
    cielo.shpLuna.Sinistra = 1200 + Gradi(s - m) * 1500 - g.X[1] * 1500;

    // The horizon band across the disc while the Sun rises or sets.
    const double hg = Gradi(hs);
    cielo.shpStrova.Visibile = -s < hs && hs < s;
    cielo.shpStrova.Alto = 3300 + 1500 * hg + 1500 * sg;
    if (hg < 0.3) cielo.shpStrova.Altezza = 900 - 1500 * hg - 1500 * sg;

    // The sky bands.
    const auto colora = [&](Colore c) { cielo.shpSole.Riempimento = cielo.shpSole.Bordo = c; };
    if (hs >= s) {
        colora(ColoreGiallo);
        cielo.lblMag.Testo.clear();
    }
    if (-s <= hs && hs < s) {
        cielo.lblSole.Testo = "Alba - Tramonto";
        colora(ColoreArancio);
    }
    if (GradiInRad(-6.0) <= hs && hs < -s) {
        cielo.lblSole.Testo = "Crepuscolo civile";
        colora(Colore{0, 0, 255});
        cielo.lblMag.Testo = "   Sono visibili astri di magnitudine inferiore ad 1";
    }
    if (GradiInRad(-12.0) <= hs && hs < GradiInRad(-6.0)) {
        cielo.lblSole.Testo = "Crepuscolo nautico";
        colora(Colore{0, 0, 170});
        cielo.lblMag.Testo = "   Sono visibili astri di magnitudine inferiore a 3";
    }
    if (GradiInRad(-18.0) <= hs && hs < GradiInRad(-12.0)) {
        cielo.lblSole.Testo = "Crepuscolo astronomico";
        colora(Colore{0, 0, 128});
        cielo.lblMag.Testo = "   Sono visibili astri di magnitudine inferiore a 5";
    }
    if (hs < GradiInRad(-18.0)) {
        cielo.lblSole.Testo = "Notte";
        colora(Colore{0, 0, 16});
        cielo.lblMag.Testo = "   Non è più visibile l'orizzonte";
    }

    // Below the horizon nothing is drawn around the Sun.
    if (!lemboSu) {
        cielo.shpLuna.Visibile = cielo.shpPam.Visibile = cielo.shpPav.Visibile = false;
        cielo.lblPas.Visibile = false;
    } else {
        cielo.lblPas.Visibile = true;
    }

    // The body the Moon covers.
    cielo.AstroOccultato = g.AstroOccultato;
    cielo.lblLunocc.Testo = cielo.AstroOccultato < 0 ? std::string("nessuno") : v.NomiAstri[cielo.AstroOccultato];

    // The occultation labels: the Moon up and no eclipse, and (below) the Sun down.
    bool occVisibile = g.LunaSopraOrizzonte;
    if (D[1] < s + m) occVisibile = false;

    // Sunrise or sunset.
    if (-s <= hs && hs < s) {
        cielo.lblMag.Testo = "   Sono visibili astri di magnitudine inferiore a 0";
        cielo.lblMag.Visibile = true;
    }

    // No occultation labels while the Sun's upper limb is up.
    if (cielo.lblPas.Visibile) occVisibile = false;
    cielo.lblOcc.Visibile = cielo.lblLunocc.Visibile = occVisibile;
}

void EclissiECielo(StatoCielo& cielo, CellaGriglia& cellaSole, const VistaPlanetario& v,
                   const DatiCieloEclissi& d, const FormatoNumeri& formato)
{
    DisegnaEclissiECielo(cielo, cellaSole, CalcolaGeometriaEclissi(v, d), v, d, formato);
}

// ---- the whole computation ------------------------------------------------------------

void CompilaStatoPlanetario(StatoPlanetario& stato, const Motore& motore, const VistaPlanetario& v,
                            const RisultatoIstante& istante, const MagnitudiStelle& magnitudini,
                            const FormatoNumeri& f)
{
    const auto& ori = motore.Orientamento;
    const auto& ist = motore.Istante;
    const auto& oss = motore.Osservatore;
    stato.LatitudineOss = oss.LatitudineOss;
    stato.LongitudineOss = oss.LongitudineOss;
    stato.TempoSideraleApparente = ori.TempoSideraleApparente;
    stato.DepressioneOrizzonte = oss.DepressioneOrizzonte;
    stato.Calcolato = true;

    // The hidden boxes of the time block.
    auto& n = stato.Nascoste;
    n.txtGiorno = NomiGiorni[((istante.Giorno.GiornoSettimana % 7) + 7) % 7];
    n.txtJD = TestoNumeroRegionale(ist.GiornoGiulianoUT, f);
    n.txtDelt = TestoNumeroRegionale(istante.DeltaTModello, f);
    n.txtDT = TestoNumeroRegionale(ist.GiornoGiulianoTT, f);
    const DataCalendario dt = DataDaGiornoGiuliano(ist.GiornoGiulianoTT);
    n.txtADT = TestoNumeroRegionale(dt.Anno, f);
    n.txtMDT = TestoNumeroRegionale(dt.Mese, f);
    n.txtGDT = TestoNumeroRegionale(std::floor(dt.Giorno), f);
    const double ore = (dt.Giorno - std::floor(dt.Giorno)) * 24;
    const double oreIntere = std::floor(ore);
    const double minuti = (ore - oreIntere) * 60;
    n.txtODT = TestoNumeroRegionale(oreIntere, f);
    n.txtminDT = TestoNumeroRegionale(std::floor(minuti), f);
    n.txtSDT = TestoNumeroRegionale((minuti - std::floor(minuti)) * 60, f);

    // The table.
    GrigliaPlanetario& g = stato.Griglia;
    g.Visibile = true;
    ScriviFissi(g);
    g(4, 0).Testo = TestoTempoSideraleLocale(ori.TempoSideraleApparente, oss.LongitudineOss, f);
    g(1, 0).Testo = n.txtGiorno;
    g(1, 2).Testo = TestoTempoTerrestre(istante.SecondiTT, f);
    const double E = EquazioneDelTempo(motore);
    g(1, 4).Testo = TestoPassaggioMeridiano(PassaggioMeridiano(E, Gradi(oss.LongitudineOss)), f);
    {
        g(2, 1).Testo = TestoGMS(ori.TempoSideraleApparente, "##0", "00.00", RiportoGMS2, f);
        const std::string nautico =
            TestoGradiPrimi(ori.TempoSideraleApparente, {.Gradi = "##0", .DopoGradi = "° ", .DopoPrimi = ""},
                            f.Decimale);
        g(2, 2).Testo = "(" + nautico + ")";
    }
    g(2, 4).Testo = TestoEquazioneDelTempo(E, f);
    g(3, 1).Testo = TestoH2(ori.TempoSideraleApparente, f);
    g(3, 3).Testo = motore.LemboLunare;
    for (int k = 0; k < AstriPlanetario; ++k) ScriviAstro(g, k, motore, v, magnitudini, f);

    motore.ImpostaProgresso(39);

    DatiCieloEclissi d;
    const TabellaCorpi& corpi = motore.DatiCorpi;
    d.s = corpi(RigaCorpi::Semidiametro, Sole);
    d.m = corpi(RigaCorpi::Semidiametro, Luna);
    d.s2 = corpi(RigaCorpi::Semidiametro, Mercurio);
    d.s3 = corpi(RigaCorpi::Semidiametro, Venere);
    d.r2 = corpi(RigaCorpi::Distanza, Mercurio);
    d.r3 = corpi(RigaCorpi::Distanza, Venere);
    d.R = motore.RaggioTerra;
    d.dip = oss.DepressioneOrizzonte;
    d.Latitudine = oss.LatitudineOss;
    d.Longitudine = oss.LongitudineOss;
    d.TempoSiderale = ori.TempoSideraleApparente;
    EclissiECielo(stato.Cielo, g(5, 3), v, d, f);

    motore.ImpostaProgresso(40);
}
