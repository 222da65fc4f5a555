#include "windows/frmSestante/calcoli/calcola.h"

#include <cmath>

#include "engine/motore.h"             // RhoDaLatitudine
#include "navigazione/osservazione.h"  // ElevazioneDellOsservazioneAmmessa, TemperaturaAmmessa
#include "services/ingresso.h"        // DataEsistente, AnnoAmmesso

bool OsservazioneCompleta(const OsservazioneLetta& o, const CorpoScelto& corpo)
{
    if (corpo.Genere == GenereCorpo::Sconosciuto) return false;
    if (corpo.Genere == GenereCorpo::Gnomone) {
        if (!(o.ErroreIndice > 0) || !(o.Elevazione > 0)) return false;
    } else if (o.AltezzaMancante || !(o.Primi >= 0 && o.Primi < 60)) {
        return false;
    }
    if (o.DataMancante || !AnnoAmmesso(o.Anno) || !DataEsistente(o.Anno, o.Mese, o.Giorno)) return false;
    if (!(o.Ora >= 0 && o.Ora < 24 && o.Minuti >= 0 && o.Minuti < 60 && o.Secondi >= 0 && o.Secondi < 60))
        return false;
    if (!TemperaturaAmmessa(o.Temperatura)) return false;
    if (!ElevazioneDellOsservazioneAmmessa(o, corpo.Genere)) return false;
    return true;
}

RisultatoPuntoNave CalcolaPuntoNave(const IngressoPuntoNave& in, std::span<const std::string> nomi,
                                    const FonteEffemeridi& fonte, SchedaOsservazione schede[3],
                                    InclinazioneOrizzonte& inclinazione, char sep)
{
    const int quante = static_cast<int>(in.Modo);
    CorpoScelto corpi[3];
    for (int n = 0; n < quante; ++n) {
        corpi[n] = RiconosciCorpo(in.Osservazioni[n].Corpo, nomi);
        if (!in.Stima.PosizioneAmmessa || !OsservazioneCompleta(in.Osservazioni[n], corpi[n])) {
            RisultatoPuntoNave r;
            r.Modo = in.Modo;
            r.Avviso = MessaggioDatiIncorretti();
            return r;
        }
    }

    const DatiStima& st = in.Stima;
    const double rho = RhoDaLatitudine(st.Latitudine);
    inclinazione = CalcolaInclinazione(st.Prua, st.Velocita, st.DirezioneCorrente, st.VelocitaCorrente,
                                       st.Latitudine);
    OrarioOsservazione orari[3];
    for (int n = 0; n < quante; ++n) {
        const OsservazioneLetta& o = in.Osservazioni[n];
        EffemeridiAstro eff;
        fonte(n, o, corpi[n], schede[n], eff);
        CorreggiAltezza(o, corpi[n], eff, rho, schede[n]);
        CorrezioneCoriolis(inclinazione, st.Latitudine, st.Longitudine, o.Orizzonte, schede[n]);
        orari[n] = {o.Ora, o.Minuti, o.Secondi};
        if (!std::isfinite(schede[n].AltezzaOsservazione) || !std::isfinite(schede[n].AngoloOrarioOsservazione) ||
            !std::isfinite(schede[n].DeclinazioneOsservazione)) {
            RisultatoPuntoNave r;
            r.Modo = in.Modo;
            r.Avviso = MessaggioDatiIncorretti();
            return r;
        }
    }
    return PuntoNave(in.Modo, st, schede, orari, sep);
}
