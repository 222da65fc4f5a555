#include "windows/frmStrova1/calcoli/stampa_griglia.h"

#include <algorithm>
#include <cmath>
#include <limits>

std::string TitoloStampaPlanetario(std::string_view versione)
{
    return "Strova " + std::string(versione) + " - Planetario: coordinate degli astri";
}

namespace {

// One body or star row: the name, then azimuth, altitude, right ascension in hours,
// declination, Greenwich hour angle and magnitude, each ending at its column.
RigaStampa RigaAstro(const GrigliaPlanetario& g, int r)
{
    RigaStampa riga;
    riga.Punti = 9;
    riga.Grassetto = g(r, 0).Sfondo == ColoreCiano;
    riga.Voci = {{4, g.Testo(r, 0), false},   {38, g.Testo(r, 1), true}, {48, g.Testo(r, 2), true},
                 {61, g.Testo(r, 12), true}, {73, g.Testo(r, 5), true}, {85, g.Testo(r, 6), true},
                 {91, g.Testo(r, 3), true}};
    return riga;
}

}  // namespace

ImpaginazioneStampa ImpaginaGriglia(const GrigliaPlanetario& g, const IngressiPlanetario& i,
                                    std::string_view titolo)
{
    ImpaginazioneStampa p;
    auto& righe = p.Righe;
    righe.push_back({10, true, false, {{4, std::string(titolo), false}}});
    righe.push_back({10, true, false, {}});
    const std::string luogo = "Latit.= " + i.Latgr + "° " + i.Latmn + "' " + i.NS + " " + "Longit.= " + i.Lgtgr +
                              "° " + i.Lgtmn + "' " + i.EO + "  " + "alle " + i.Ora + "hh." + i.Min + "mm." +
                              i.Sec + "ss. UT del " + i.Data + "/" + i.Mes + "/" + i.Ann + " Elev.= " + i.Alt +
                              " m. " + "Temp.= " + i.Temp + " Press.= " + i.Press + " hPa.";
    righe.push_back({9, false, false, {{4, luogo, false}}});
    righe.push_back({9,
                     false,
                     false,
                     {{4, "In grassetto gli astri alti più di 8 gradi sopra l'orizzonte.   Tempo sid. in gradi:", false},
                      {56, g.Testo(2, 1), false},
                      {68, g.Testo(1, 1), false},
                      {81, g.Testo(1, 2), false}}});
    righe.push_back({9, false, false, {}});
    righe.push_back({9,
                     false,
                     false,
                     {{4, g.Testo(4, 0), false},
                      {38, g.Testo(4, 1), true},
                      {48, g.Testo(4, 2), true},
                      {61, g.Testo(4, 4), true},
                      {73, g.Testo(4, 5), true},
                      {85, g.Testo(4, 6), true},
                      {91, g.Testo(4, 3), true}}});
    for (int r = 5; r <= 14; ++r) righe.push_back(RigaAstro(g, r));
    righe.push_back({9, false, false, {}});
    for (int k = 11; k <= 76; ++k) {
        RigaStampa riga = RigaAstro(g, k + 5);
        riga.NuovaPagina = k % 57 == 0;
        righe.push_back(std::move(riga));
    }
    return p;
}

ImpaginazioneStampa ImpaginaGriglia(const StatoPlanetario& stato, std::string_view titolo)
{
    return ImpaginaGriglia(stato.Griglia, stato.Ingressi, titolo);
}

namespace {

// The largest size, in quarter points and not above the line's own, at which a
// text fits the room; the smallest quarter point when nothing larger does.
double PuntiCheEntrano(const std::string& testo, double punti, bool grassetto, double spazio,
                       const MisuraTesto& misura)
{
    const double larghezza = misura(testo, punti, grassetto);
    if (larghezza <= spazio)
        return punti;
    // Type widths are nearly proportional to the size: start from the proportion
    // and step down where hinting makes the text a little wider.
    double p = std::floor(punti * std::max(spazio, 0.0) / larghezza * 4) / 4;
    while (p > 0.25 && misura(testo, p, grassetto) > spazio)
        p -= 0.25;
    return std::max(p, 0.25);
}

}  // namespace

std::vector<double> PuntiDelleVoci(const RigaStampa& riga, const MisuraTesto& misura)
{
    const std::size_t n = riga.Voci.size();
    std::vector<double> punti(n, riga.Punti);
    // Right to left: where a text begins depends on its own size, and the text
    // before it reaches up to that beginning.
    double inizioSeguente = std::numeric_limits<double>::infinity();
    for (std::size_t k = n; k-- > 0;) {
        const VoceStampa& v = riga.Voci[k];
        double spazio;
        if (v.Destra)
            spazio = k > 0 ? v.Colonna - riga.Voci[k - 1].Colonna - SpazioTraVoci
                           : std::numeric_limits<double>::infinity();
        else
            spazio = inizioSeguente - SpazioTraVoci - v.Colonna;
        punti[k] = PuntiCheEntrano(v.Testo, riga.Punti, riga.Grassetto, spazio, misura);
        inizioSeguente = v.Destra ? v.Colonna - misura(v.Testo, punti[k], riga.Grassetto) : v.Colonna;
    }
    return punti;
}

double LarghezzaStampa(const ImpaginazioneStampa& pagine, const MisuraTesto& misura)
{
    double larghezza = 0;
    for (const RigaStampa& riga : pagine.Righe) {
        const std::vector<double> punti = PuntiDelleVoci(riga, misura);
        for (std::size_t k = 0; k < riga.Voci.size(); ++k) {
            const VoceStampa& v = riga.Voci[k];
            const double fine = v.Destra ? v.Colonna : v.Colonna + misura(v.Testo, punti[k], riga.Grassetto);
            larghezza = std::max(larghezza, fine);
        }
    }
    return larghezza;
}

ImpaginazioneStampa SpezzaPerIlFoglio(ImpaginazioneStampa pagine, double altezza, const MisuraRiga& altezzaRiga)
{
    // The same sums as the printer's, line after line, so that a line that ends
    // exactly at the bottom stays.
    double y = pagine.YIniziale;
    bool vuota = true;  // no line on this page yet
    for (RigaStampa& riga : pagine.Righe) {
        if (riga.NuovaPagina) {
            y = pagine.YIniziale;
            vuota = true;
        }
        const double h = altezzaRiga(riga.Punti, riga.Grassetto);
        if (!vuota && y + h > altezza + 1e-9) {
            riga.NuovaPagina = true;
            y = pagine.YIniziale;
        }
        y += h;
        vuota = false;
    }
    return pagine;
}
