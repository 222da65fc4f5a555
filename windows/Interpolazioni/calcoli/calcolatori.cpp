#include "windows/Interpolazioni/calcoli/calcolatori.h"

#include <cmath>

#include "engine/angoli.h"
#include "navigazione/ortodromia.h"
#include "services/testi.h"
#include "windows/Interpolazioni/calcoli/rotta.h"

namespace interpolazioni {

PuntoGeografico PosizioneInRadianti(const PosizioneDigitata& p)
{
    PuntoGeografico r{InRadianti(p.lat), InRadianti(p.lon)};
    if (r.Latitudine == PI_STROVA / 2) r.Latitudine = PI_STROVA / 2 - 1e-11;
    if (r.Latitudine == 0) r.Latitudine = 1e-12;
    if (r.Longitudine == 0) r.Longitudine = 1e-12;
    return r;
}

namespace {

// A calculator's refusal of positions off the sphere: the data message, and no result.
template <class Risultato>
bool Rifiuta(Risultato& r, const PosizioneDigitata& a, const PosizioneDigitata& b)
{
    if (PosizioneSullaSfera(a) && PosizioneSullaSfera(b)) return false;
    r.rifiutata = true;
    r.messaggi.push_back(MessaggioDati());
    return true;
}

}  // namespace

RisultatoCorrente CalcolaCorrente(const DatiCorrente& dati, char sep)
{
    RisultatoCorrente r;
    if (Rifiuta(r, dati.partenza, dati.arrivoOsservato)) return r;
    const PuntoGeografico d = PosizioneInRadianti(dati.partenza);
    const double prua = GradiInRad(dati.prua);
    const double tempo = dati.ore + dati.minuti / 60;
    const double corsa = dati.velocita * tempo;
    const PuntoGeografico stimato = ProblemaDirettoOrtodromico(d.Latitudine, d.Longitudine, prua, corsa);
    const PuntoGeografico o = PosizioneInRadianti(dati.arrivoOsservato);

    const double spostamento =
        DistanzaOrtodromica(stimato.Latitudine, stimato.Longitudine, o.Latitudine, o.Longitudine);
    r.direzioneGradi = RiduciGradi(RadInGradi(RottaOrtodromica(stimato.Latitudine, stimato.Longitudine,
                                                               o.Latitudine, o.Longitudine,
                                                               DENOMINATORE_NULLO_ROTTA)));
    r.distanzaMiglia = DistanzaOrtodromica(d.Latitudine, d.Longitudine, o.Latitudine, o.Longitudine);
    r.direzione = TestoDirezione(r.direzioneGradi, "000", sep);
    r.distanza = FormattaNumero(r.distanzaMiglia, "0.0", sep, Arrotondamento::DelProdotto);
    if (tempo > 0) {
        r.intensitaNodi = spostamento / tempo;
        r.intensita = FormattaNumero(*r.intensitaNodi, "0.0", sep, Arrotondamento::DelProdotto);
    } else {
        // A run of no time leaves the drift undefined: no number is shown.
        r.messaggi.push_back({"Con un tempo impiegato nullo l'intensit\xC3\xA0 della corrente non si pu\xC3\xB2 "
                              "calcolare: inserire il tempo impiegato.",
                              "Inserire i dati corretti", IconaMessaggio::Esclamazione});
    }
    return r;
}

CopiaVersoPrua TestiPerPrua(const RisultatoCorrente& c)
{
    CopiaVersoPrua t;
    t.direzione = c.direzione;
    if (c.intensitaNodi)
        t.intensita = FormattaNumero(*c.intensitaNodi, "0.0", '.', Arrotondamento::DelProdotto);
    return t;
}

RisultatoPrua CalcolaPruaDaMantenere(const DatiPrua& dati, char sep)
{
    RisultatoPrua r;
    if (Rifiuta(r, dati.partenza, dati.arrivo)) return r;
    const PuntoGeografico d = PosizioneInRadianti(dati.partenza);
    const PuntoGeografico a = PosizioneInRadianti(dati.arrivo);
    const double distanza = DistanzaOrtodromica(d.Latitudine, d.Longitudine, a.Latitudine, a.Longitudine);
    const double rotta =
        RottaOrtodromica(d.Latitudine, d.Longitudine, a.Latitudine, a.Longitudine, DENOMINATORE_NULLO_ROTTA);
    r.distanzaMiglia = distanza;
    r.rottaGradi = RiduciGradi(RadInGradi(rotta));
    r.distanza = FormattaNumero(distanza, "0.0", sep, Arrotondamento::DelProdotto);
    r.rotta = TestoDirezione(r.rottaGradi, "000", sep);

    // Ten minutes of current from the departure, then ten minutes of own speed.
    const PuntoGeografico p0 = ProblemaDirettoOrtodromico(d.Latitudine, d.Longitudine,
                                                          GradiInRad(dati.direzioneCorrente),
                                                          dati.intensitaCorrente / 6);
    const double s = dati.velocita / 6;
    double h = rotta;
    double lat = p0.Latitudine, lon = p0.Longitudine;
    for (int i = 0; i < 9; ++i) {
        lat = p0.Latitudine + GradiInRad(std::cos(h) * s / 60);
        lon = p0.Longitudine + GradiInRad(std::sin(h) * s / 60 / std::cos((lat + p0.Latitudine) / 2));
        const double c1 = RottaOrtodromica(d.Latitudine, d.Longitudine, lat, lon, DENOMINATORE_NULLO_ROTTA);
        h = h + rotta - c1;
    }
    r.pruaGradi = RiduciGradi(RadInGradi(h));
    r.prua = TestoDirezione(r.pruaGradi, "000", sep);

    const double fattaBuona =
        360 * RadInGradi(ArcoPerCoseni(d.Latitudine, d.Longitudine, lat, lon, CosenoFuoriDominio::ComeArcoCoseno));
    // Below a thousandth of a knot the speed made good is rounding noise of the
    // arccosine near 1: the ship makes no way and no time can be given.
    if (std::isfinite(fattaBuona) && fattaBuona >= 1e-3) {
        r.velocitaEffettiva = fattaBuona;
        const double tempo = distanza / fattaBuona;
        const double ore = std::floor(tempo);
        // As the pattern shows them: a minutes part of 59.5 or more reads 60.
        r.tempo = TestoOrario({ore, (tempo - ore) * 60},
                              {.Ore = "0", .DopoOre = "hh. ", .DopoMinuti = "mm.", .Secondi = {}}, sep,
                              Arrotondamento::DelProdotto);
    } else {
        r.messaggi.push_back({"La velocit\xC3\xA0 effettiva \xC3\xA8 nulla: il tempo stimato non si pu\xC3\xB2 "
                              "calcolare.",
                              "Inserire i dati corretti", IconaMessaggio::Esclamazione});
    }
    return r;
}

RisultatoAltezza CalcolaAltezzaOraEsatta(const DatiAltezza& dati, char sep)
{
    RisultatoAltezza r;
    double a = dati.gradi + dati.primi / 60 + dati.secondi / 3600;
    a = dati.lemboSuperiore ? a + dati.semidiametro / 60 : a - dati.semidiametro / 60;
    const double i = dati.erroreIndice / 60;
    r.altezzaGradi = a + i;
    r.doppiaGradi = 2 * a + i;
    // Degrees and minutes of the signed angle: a negative one shows the lower
    // whole degree and positive minutes.
    const SchemaAngolo schema{.Primi = "0.0"};
    r.altezza = TestoGradiPrimi(GradiInRad(r.altezzaGradi), schema, sep, Arrotondamento::DelProdotto);
    r.doppia = TestoGradiPrimi(GradiInRad(r.doppiaGradi), schema, sep, Arrotondamento::DelProdotto);
    return r;
}

double PressioneFL(double fl)
{
    if (fl <= 360.89) {
        const double t = 15 - (fl / 10) * 1.9813333;
        return 1013.2 * std::pow((273.16 + t) / 288.16, 5.255);
    }
    return 226.3 * std::pow(2.718281828, -0.004803426966 * (fl - 360.89));
}

std::string TestoPressioneFL(double fl, char sep)
{
    return FormattaNumero(PressioneFL(fl), "###0", sep, Arrotondamento::DelProdotto);
}

}  // namespace interpolazioni
