/*
 * Turns a sight's box texts into numbers with LeggiNumero and flags a missing date or altitude
 * with IniziaConNumero.
 */
#include "navigazione/lettura_osservazione.h"

#include "services/ingresso.h"

OsservazioneLetta LeggiOsservazione(const TestiOsservazione& t)
{
    OsservazioneLetta o;
    o.Corpo = t.Corpo;
    o.Anno = LeggiNumero(t.Anno);
    o.Mese = LeggiNumero(t.Mese);
    o.Giorno = LeggiNumero(t.Giorno);
    // One box without a leading number is enough to mark the date missing.
    o.DataMancante = !IniziaConNumero(t.Anno) || !IniziaConNumero(t.Mese) || !IniziaConNumero(t.Giorno);
    o.Ora = LeggiNumero(t.Ora);
    o.Minuti = LeggiNumero(t.Minuti);
    o.Secondi = LeggiNumero(t.Secondi);
    o.Gradi = LeggiNumero(t.Gradi);
    o.Primi = LeggiNumero(t.Primi);
    // Both boxes must lack a number: Gradi "40" with Primi "" reads as 40° 0′ and is not missing.
    o.AltezzaMancante = !IniziaConNumero(t.Gradi) && !IniziaConNumero(t.Primi);
    o.Pressione = LeggiNumero(t.Pressione);
    o.Temperatura = LeggiNumero(t.Temperatura);
    o.ErroreIndice = LeggiNumero(t.ErroreIndice);
    o.Elevazione = LeggiNumero(t.Elevazione);
    o.Orizzonte = t.Orizzonte;
    return o;
}
