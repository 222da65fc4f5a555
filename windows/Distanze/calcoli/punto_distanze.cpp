#include "windows/Distanze/calcoli/punto_distanze.h"

#include <cmath>

#include "engine/angoli.h"
#include "navigazione/effemeridi_motore.h"
#include "navigazione/moto.h"
#include "navigazione/osservazione.h"
#include "navigazione/punto_osservato.h"
#include "navigazione/testo_punto.h"
#include "services/testi.h"

PuntoGeografico RiportaPunto(double phi, double lambda, const MotoInserito& m, double intervallo)
{
    // Northward and eastward rates, radians of arc per hour.
    const MotoOrario v = MotoSulFondo(m.Prua, m.Velocita, m.DirezioneCorrente, m.VelocitaCorrente);
    PuntoGeografico p;
    p.Latitudine = phi - v.Nord * intervallo;
    const double coseno = std::cos((p.Latitudine + phi) / 2);
    p.Longitudine = std::fabs(coseno) < 1e-12 ? lambda : lambda - v.Est * intervallo / coseno;
    return p;
}

PuntoGeografico MediaPunti(double phi1, double lambda1, double phi2, double lambda2)
{
    PuntoGeografico p;
    p.Latitudine = (phi1 + phi2) / 2;
    double differenza = lambda2 - lambda1;
    RadiantiSimmetrici(differenza);
    double media = lambda1 + differenza / 2;
    p.Longitudine = RadiantiSimmetrici(media);
    return p;
}

double RaggioIncertezza(double phi3, double lambda3, double phi4, double lambda4)
{
    return 20 * RadInGradi(ArcoPerCoseni(phi4, lambda4, phi3, lambda3, CosenoFuoriDominio::ComeArcoCoseno));
}

MotoriDistanze MotoriDalMotore(Motore& motore, const CondizioniPredizione& condizioni)
{
    MotoriDistanze mt;
    mt.Predittore = [&motore, condizioni](const DataOraUT& istante, const PosizioneOsservatore& oss,
                                          const RiferimentoScelto& rif, double errore) {
        ApplicaPosizione(motore.Osservatore, oss);
        const ProvaDistanza p = DistanzaLunareApparente(motore, istante, rif, errore, condizioni);
        return ValorePrevisto{p.Predizione.DistanzaCalcolata, p.GiornoGiulianoUT, p.DeltaT};
    };
    mt.Effemeridi = [&motore](const SchedaOsservazione& s, const CorpoScelto& corpo,
                              const PosizioneOsservatore& oss) {
        ApplicaPosizione(motore.Osservatore, oss);
        CalcolaIstanteDaGiornoGiuliano(motore, s.GiornoGiulianoOsservazione, s.DeltaTOsservazione);
        return EffemeridiOsservazione(motore, corpo);
    };
    return mt;
}

namespace {

RisultatoDistanze Fallimento(RisultatoDistanze r, Messaggio m)
{
    r.Riuscito = false;
    r.Avviso = std::move(m);
    r.Text1.clear();
    r.Text34.clear();
    r.Text35.clear();
    return r;
}

// What the time search reads: a place on the Earth, a date that exists in the
// years the windows compute, a distance with minutes below 60. A day of 150000
// would otherwise move the search centuries on.
bool DatiDellaDistanzaAmmessi(const IngressoDistanze& in)
{
    return LuogoAmmesso(in.Stima) && AnnoAmmesso(in.Anno) && DataEsistente(in.Anno, in.Mese, in.Giorno) &&
           in.DistanzaPrimi >= 0 && in.DistanzaPrimi < 60;
}

// The time search for one assumed position.
EsitoRicerca Cerca(const IngressoDistanze& in, const MotoriDistanze& mt, const PosizioneOsservatore& oss,
                   const RiferimentoScelto& rif, double misurata)
{
    const PrevisioneDistanza previsione = [&](const DataOraUT& istante) {
        return mt.Predittore(istante, oss, rif, in.ErroreIndiceDistanza);
    };
    return CercaOraDistanza(previsione, in.Anno, in.Mese, in.Giorno, misurata);
}

struct EsitoPasso {
    std::optional<Messaggio> Avviso;
    PuntoGeografico Fix;
    double Intervallo = 0;
};

// One pass: both sights reduced at the instants that follow from the time of
// the distance, for the assumed position `stimata` (its RhoOss is the dead
// reckoning's), then the two-sight fix about that position.
EsitoPasso Passo(const IngressoDistanze& in, const CorpoScelto corpi[2], const PosizioneOsservatore& stimata,
                 double giornoDistanza, double deltaT, bool primo, InclinazioneOrizzonte& inclinazione,
                 const MotoriDistanze& mt, SchedaOsservazione schede[2])
{
    EsitoPasso e;
    SchedaOsservazione s[3];
    for (int n = 0; n < 2; ++n) {
        SchedaOsservazione& sc = s[n];
        sc.GiornoGiulianoOsservazione = giornoDistanza + in.SecondiTrascorsi[n] / 86400;
        sc.DeltaTOsservazione = deltaT;
        sc.GiornoGiulianoTTOsservazione = sc.GiornoGiulianoOsservazione + deltaT / 86400;
        sc.OreTTOsservazione = sc.GiornoGiulianoTTOsservazione * 24;
        sc.SecoliGiulianiOsservazione = (sc.GiornoGiulianoTTOsservazione - 2451545) / 36525;
        sc.MillenniGiulianiOsservazione = sc.SecoliGiulianiOsservazione / 10;
        const EffemeridiAstro eff = mt.Effemeridi(sc, corpi[n], stimata);
        const OsservazioneLetta& o = in.Osservazioni[n];
        CorreggiAltezza(o, corpi[n], eff, stimata.RhoOss, sc);
        // The tilt of a bubble horizon: once, from the dead reckoning of pass 1.
        if (n == 0 && primo)
            inclinazione = CalcolaInclinazione(in.Moto.Prua, in.Moto.Velocita, in.Moto.DirezioneCorrente,
                                               in.Moto.VelocitaCorrente, stimata.LatitudineOss);
        CorrezioneCoriolis(inclinazione, stimata.LatitudineOss, stimata.LongitudineOss, o.Orizzonte, sc);
        if (!std::isfinite(sc.AltezzaOsservazione) || !std::isfinite(sc.AngoloOrarioOsservazione) ||
            !std::isfinite(sc.DeclinazioneOsservazione)) {
            e.Avviso = MessaggioDatiIncorretti();
            return e;
        }
    }
    DatiStima stima;
    stima.Latitudine = stimata.LatitudineOss;
    stima.Longitudine = stimata.LongitudineOss;
    stima.Prua = in.Moto.Prua;
    stima.Velocita = in.Moto.Velocita;
    stima.DirezioneCorrente = in.Moto.DirezioneCorrente;
    stima.VelocitaCorrente = in.Moto.VelocitaCorrente;
    const CorsaOsservazioni corsa = CorsaTraLeOsservazioni(NumeroOsservazioni::Due, stima, s);
    const PuntoDueOsservazioni f = FixDueOsservazioni(stima, corsa, s);
    schede[0] = s[0];
    schede[1] = s[1];
    e.Intervallo = corsa.IntervalloOsservazioni;
    if (f.Avviso) {
        e.Avviso = *f.Avviso;
        return e;
    }
    e.Fix = f.Fix;
    return e;
}

}  // namespace

RisultatoDistanze CalcolaOraDistanza(const IngressoDistanze& in, std::span<const std::string> nomi,
                                     const MotoriDistanze& mt)
{
    RisultatoDistanze r;
    const RiferimentoScelto rif = RiconosciRiferimento(in.Riferimento, nomi);
    if (rif.Genere == GenereRiferimento::Sconosciuto || !DatiDellaDistanzaAmmessi(in))
        return Fallimento(r, MessaggioDatiIncorretti());
    const PosizioneOsservatore stima = ImpostaOsservatore(in.Stima);
    const EsitoRicerca e = Cerca(in, mt, stima, rif, DistanzaMisurata(in.DistanzaGradi, in.DistanzaPrimi));
    r.DeltaT = e.DeltaT;
    if (!e.Trovata) return Fallimento(r, MessaggioDatiIncorretti());
    r.GiornoGiulianoDistanza = e.GiornoGiulianoDistanza;
    r.Text25 = TestoOraDistanza(e.GiornoGiulianoDistanza);
    r.Riuscito = true;
    return r;
}

RisultatoDistanze PuntoDistanzeLunari(const IngressoDistanze& in, std::span<const std::string> nomi,
                                      const MotoriDistanze& mt, char sep)
{
    RisultatoDistanze r;
    // Every input the passes name is checked before anything is computed.
    const RiferimentoScelto rif = RiconosciRiferimento(in.Riferimento, nomi);
    CorpoScelto corpi[2];
    bool completi = rif.Genere != GenereRiferimento::Sconosciuto && DatiDellaDistanzaAmmessi(in);
    for (int n = 0; n < 2; ++n) {
        const OsservazioneLetta& o = in.Osservazioni[n];
        corpi[n] = RiconosciCorpo(o.Corpo, nomi);
        if (corpi[n].Genere == GenereCorpo::Sconosciuto || corpi[n].Genere == GenereCorpo::Gnomone ||
            o.AltezzaMancante || !(o.Primi >= 0 && o.Primi < 60) || !TemperaturaAmmessa(o.Temperatura) ||
            !ElevazioneDellOsservazioneAmmessa(o, corpi[n].Genere))
            completi = false;
    }
    if (!completi) return Fallimento(r, MessaggioDatiIncorretti());

    // The time for the dead reckoning, shown at once.
    r = CalcolaOraDistanza(in, nomi, mt);
    if (!r.Riuscito) return r;
    const double misurata = DistanzaMisurata(in.DistanzaGradi, in.DistanzaPrimi);
    r.Riuscito = false;

    PosizioneOsservatore stimata = ImpostaOsservatore(in.Stima);  // RhoOss kept for all passes
    PosizioneOsservatore osservatoreRicerca = stimata;
    InclinazioneOrizzonte inclinazione;
    double giorno = r.GiornoGiulianoDistanza, deltaT = r.DeltaT;
    PuntoGeografico riportati[2];

    for (int passo = 0; passo < kPassiMassimiPunto; ++passo) {
        if (passo >= 4) {
            // Past the fourth pass the observer's distance from the Earth's
            // centre follows the latitude found: kept from the dead reckoning,
            // a latitude some degrees off shifts the Moon's parallax enough to
            // move the time by a second or two, and the fix with it.
            stimata.RhoOss = RhoDaLatitudine(stimata.LatitudineOss);
            osservatoreRicerca.RhoOss = RhoDaLatitudine(osservatoreRicerca.LatitudineOss);
        }
        if (passo > 0) {
            const EsitoRicerca e = Cerca(in, mt, osservatoreRicerca, rif, misurata);
            if (!e.Trovata) return Fallimento(r, MessaggioDatiIncorretti());
            giorno = e.GiornoGiulianoDistanza;
            deltaT = e.DeltaT;
            if (passo >= 3) {
                // The time of the last search stays shown even if its pass fails.
                r.GiornoGiulianoDistanza = giorno;
                r.DeltaT = deltaT;
                r.Text25 = TestoOraDistanza(giorno);
            }
        }
        r.Stimate.push_back({stimata.LatitudineOss, stimata.LongitudineOss});
        const EsitoPasso p = Passo(in, corpi, stimata, giorno, deltaT, passo == 0, inclinazione, mt, r.Schede);
        if (p.Avviso) return Fallimento(r, *p.Avviso);
        r.Fix.push_back(p.Fix);
        r.IntervalloOsservazioni = p.Intervallo;

        // The next assumed position: the first two fixes moved back to the
        // first sight, then their mean, then each fix as it is.
        PuntoGeografico prossima = p.Fix;
        if (passo < 2) {
            riportati[passo] = RiportaPunto(p.Fix.Latitudine, p.Fix.Longitudine, in.Moto, p.Intervallo);
            prossima = riportati[passo];
            if (passo == 1)
                prossima = MediaPunti(riportati[0].Latitudine, riportati[0].Longitudine, riportati[1].Latitudine,
                                      riportati[1].Longitudine);
        }
        stimata.LatitudineOss = prossima.Latitudine;
        stimata.LongitudineOss = prossima.Longitudine;
        osservatoreRicerca = stimata;
        if (passo >= 3) {
            const PuntoGeografico& prima = r.Fix[r.Fix.size() - 2];
            if (RaggioIncertezza(prima.Latitudine, prima.Longitudine, p.Fix.Latitudine, p.Fix.Longitudine) <=
                kAccordoPassi)
                break;
            // One more pass: its search from the fix moved back to the time of
            // the distance.
            const PuntoGeografico d =
                RiportaPunto(p.Fix.Latitudine, p.Fix.Longitudine, in.Moto, in.SecondiTrascorsi[1] / 3600);
            osservatoreRicerca.LatitudineOss = d.Latitudine;
            osservatoreRicerca.LongitudineOss = d.Longitudine;
        }
    }
    const PuntoGeografico& ultimo = r.Fix.back();
    const PuntoGeografico& penultimo = r.Fix[r.Fix.size() - 2];
    r.GiornoGiulianoPunto = giorno + in.SecondiTrascorsi[1] / 86400;
    r.Text1 = TestoOraPunto(r.GiornoGiulianoPunto);
    r.Latitudine = ultimo.Latitudine;
    r.Longitudine = ultimo.Longitudine;
    r.Text34 = TestoFix(r.Latitudine, r.Longitudine, sep).Completo();
    r.RaggioIncertezza = RaggioIncertezza(penultimo.Latitudine, penultimo.Longitudine, r.Latitudine, r.Longitudine);
    r.Text35 = FormattaNumero(r.RaggioIncertezza, "0.0", sep, Arrotondamento::DelProdotto);
    r.Riuscito = true;
    return r;
}
