#include "windows/frmSestante/calcoli/calcola.h"

#include <cmath>

namespace {

bool Intero(double x) { return std::isfinite(x) && x == std::floor(x); }

bool Bisestile(double anno)
{
    const auto resto = [](double a, double b) { return a - b * std::floor(a / b); };
    if (resto(anno, 4) != 0) return false;
    if (anno > 1500 && resto(anno, 100) == 0 && resto(anno, 400) != 0) return false;
    return true;
}

Messaggio DatiIncorretti() { return {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Informazione}; }

}  // namespace

bool DataEsistente(double anno, double mese, double giorno)
{
    if (!Intero(anno) || !Intero(mese) || !Intero(giorno)) return false;
    if (mese < 1 || mese > 12 || giorno < 1) return false;
    static constexpr int kGiorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = static_cast<int>(mese);
    const double massimo = m == 2 && Bisestile(anno) ? 29 : kGiorni[m - 1];
    if (giorno > massimo) return false;
    if (anno == 1582 && m == 10 && giorno > 4 && giorno < 15) return false;
    return true;
}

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
    if (!(o.Temperatura > -273)) return false;
    return true;
}

RisultatoPuntoNave CalcolaPuntoNave(const IngressoPuntoNave& in, const std::vector<std::string>& nomi,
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
            r.Avviso = DatiIncorretti();
            return r;
        }
    }

    const DatiStima& st = in.Stima;
    const double rho = 0.9983271 + 0.0016764 * std::cos(2 * st.Latitudine) -
                       0.0000035 * std::cos(4 * st.Latitudine);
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
            r.Avviso = DatiIncorretti();
            return r;
        }
    }
    return PuntoNave(in.Modo, st, schede, orari, sep);
}
