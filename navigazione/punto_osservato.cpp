/*
 * Builds a fix from reduced sights and turns failed intersections into the messages the windows
 * show. CorsaTraLeOsservazioni comes first: it computes the intervals and the course and speed
 * made good, and writes the transfer directions into the sight records. FixDueOsservazioni then
 * reads the interval and the motion from that result. It moves sight 1's GP along the run, meets
 * that circle with sight 2's, and repeats once from the fix it found.
 */
#include "navigazione/punto_osservato.h"

#include <cmath>

namespace {

const char* MessaggioCoppia(int a, int b)
{
    if (a == 1 && b == 2) return "I dati della prima o della seconda osservazione non sono corretti!";
    if (a == 1 && b == 3) return "I dati della prima o della terza osservazione non sono corretti!";
    // Every other pair, (2, 3) included, falls through to the second-or-third message.
    return "I dati della seconda o della terza osservazione non sono corretti!";
}

}  // namespace

Messaggio MessaggioDatiIncorretti() { return {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Informazione}; }

Messaggio MessaggioIntersezione(EsitoIntersezione e, int a, int b)
{
    // Coincident or antipodal GPs give the general data message; disjoint circles name the pair
    // instead.
    if (e == EsitoIntersezione::PosizioniCoincidenti) return MessaggioDatiIncorretti();
    return {MessaggioCoppia(a, b), kTitoloReinserire, IconaMessaggio::Informazione};
}

CerchioOsservato CerchioDellOsservazione(const SchedaOsservazione& s)
{
    return {s.AngoloOrarioOsservazione, s.DeclinazioneOsservazione, s.AltezzaOsservazione};
}

CorsaOsservazioni CorsaTraLeOsservazioni(NumeroOsservazioni modo, const DatiStima& stima,
                                         SchedaOsservazione s[3])
{
    CorsaOsservazioni c;
    const double phi = stima.Latitudine, lambda = stima.Longitudine;
    const bool due = modo != NumeroOsservazioni::Una, tre = modo == NumeroOsservazioni::Tre;

    // Intervals between the sights, hours of TT.
    if (due) c.IntervalloOsservazioni = s[1].OreTTOsservazione - s[0].OreTTOsservazione;
    if (tre) {
        c.IntervalloOsservazioni13 = s[2].OreTTOsservazione - s[0].OreTTOsservazione;
        c.IntervalloOsservazioni23 = s[2].OreTTOsservazione - s[1].OreTTOsservazione;
    }
    c.Moto = MotoEffettivo(phi, lambda, stima.Prua, stima.Velocita, stima.DirezioneCorrente,
                           stima.VelocitaCorrente);
    // Sight 1 always gets its transfer direction, and sight 2 gets one only when there are two or
    // three sights; sight 3 is never moved here.
    DirezioneTrasporto(phi, lambda, c.Moto.RottaEffettiva, s[0]);
    if (due) DirezioneTrasporto(phi, lambda, c.Moto.RottaEffettiva, s[1]);
    return c;
}

PuntoDueOsservazioni FixDueOsservazioni(const DatiStima& stima, const CorsaOsservazioni& corsa,
                                        const SchedaOsservazione s[3])
{
    PuntoDueOsservazioni r;
    const double phi = stima.Latitudine, lambda = stima.Longitudine;
    const double v = corsa.Moto.VelocitaEffettiva, rotta = corsa.Moto.RottaEffettiva;
    const CerchioOsservato c1 = CerchioDellOsservazione(s[0]), c2 = CerchioDellOsservazione(s[1]);

    // The run is first taken to end at the DR, then at the fix it gave.
    PuntoSubastrale g1;
    Intersezione f;
    double phiRif = phi, lambdaRif = lambda;
    // Pass 0 ends the run at the DR, and pass 1 ends it at the fix from pass 0. The intersection
    // always keeps the DR as the reference for picking the nearer of the two points.
    for (int passo = 0; passo < 2; ++passo) {
        g1 = TrasportaPuntoSubastrale(c1.AngoloOrario, c1.Declinazione, phiRif, lambdaRif, rotta, v,
                                      corsa.IntervalloOsservazioni);
        f = IntersezioneCerchiAltezza(g1.AngoloOrario, g1.Declinazione, c1.Altezza, c2.AngoloOrario,
                                      c2.Declinazione, c2.Altezza, phi, lambda);
        if (f.Esito != EsitoIntersezione::Riuscita) {
            r.Avviso = MessaggioIntersezione(f.Esito, 1, 2);
            return r;
        }
        // A NaN or infinite fix would become the next pass's arrival point, so it stops the
        // computation here.
        if (!PuntoFinito(f.Latitudine, f.Longitudine)) {
            r.Avviso = MessaggioDatiIncorretti();
            return r;
        }
        phiRif = f.Latitudine;
        lambdaRif = f.Longitudine;
    }
    r.Fix = {f.Latitudine, f.Longitudine};
    // Azimut1 uses the moved GP g1, since the transferred circle is the one that passes through
    // the fix.
    r.Azimut1 = AzimutAstro(f.Latitudine, f.Longitudine, g1.AngoloOrario, g1.Declinazione);
    r.Azimut2 = AzimutAstro(f.Latitudine, f.Longitudine, c2.AngoloOrario, c2.Declinazione);
    return r;
}
