#include "windows/Distanze/calcoli/ora_distanza.h"

#include <cmath>
#include <string_view>

#include "engine/angoli.h"
#include "services/testi.h"

PartiCalendario PartiDaGiornoGiuliano(double jd)
{
    const DataCalendario data = DataDaGiornoGiuliano(jd);
    PartiCalendario p;
    p.Anno = data.Anno;
    p.Mese = data.Mese;
    p.Giorno = std::floor(data.Giorno);
    // The fraction of the day straight from the Julian Day keeps its precision.
    const double f = jd + 0.5 - std::floor(jd + 0.5);
    const double ore = f * 24;
    p.Ora = std::floor(ore);
    const double minuti = (ore - p.Ora) * 60;
    p.Minuto = std::floor(minuti);
    p.Secondo = (minuti - p.Minuto) * 60;
    return p;
}

PartiCalendario PartiMostrate(double jd)
{
    PartiCalendario p = PartiDaGiornoGiuliano(jd + kMargineSecondiMostrati / 86400);
    p.Secondo = std::floor(p.Secondo);
    return p;
}

std::string TestoOraDistanza(double jd)
{
    const PartiCalendario p = PartiMostrate(jd);
    const auto cifre = [](double valore, std::string_view schema) {
        return FormattaNumero(valore, schema, '.', Arrotondamento::DelProdotto);
    };
    const SchemaOrario schema{.DopoOre = "hh. ", .DopoMinuti = "mm. ", .DopoSecondi = "ss. UT"};
    return cifre(p.Giorno, "00") + "/" + cifre(p.Mese, "00") + "/" + cifre(p.Anno, "0000") + "  " +
           TestoOrario({p.Ora, p.Minuto, p.Secondo}, schema, '.', Arrotondamento::DelProdotto);
}

std::string TestoOraPunto(double jd)
{
    const PartiCalendario p = PartiMostrate(jd);
    return TestoOrario({p.Ora, p.Minuto, p.Secondo},
                       {.Ore = "0", .DopoOre = "hh. ", .Minuti = "0", .DopoMinuti = "mm. ", .Secondi = "0",
                        .DopoSecondi = "ss. UT"},
                       '.', Arrotondamento::DelProdotto);
}

double DistanzaMisurata(double gradi, double primi)
{
    return GradiInRad(gradi + primi / 60);
}

namespace {

// Secant steps from two first trial instants: then 24 minutes apart, then 144
// seconds apart until a step moves the time by less than kCorrezioneConvergenza.
// True when the steps converge; `e` keeps the last result and Delta T, and
// giornoPrimaProva the Julian Day of the first trial instant.
bool PassiSecanti(const PrevisioneDistanza& previsione, double misurata, const DataOraUT& prima,
                  const DataOraUT& seconda, EsitoRicerca& e, double& giornoPrimaProva)
{
    const int previsioniIniziali = e.Previsioni;
    auto passo = [&](const DataOraUT& i1, const DataOraUT& i2, double& risultato) {
        const ValorePrevisto p1 = previsione(i1);
        const ValorePrevisto p2 = previsione(i2);
        e.Previsioni += 2;
        e.DeltaT = p2.DeltaT;
        if (e.Previsioni == previsioniIniziali + 2) giornoPrimaProva = p1.GiornoGiulianoUT;
        const double dd = p2.Distanza - p1.Distanza;
        if (!std::isfinite(p1.Distanza) || !std::isfinite(p2.Distanza) || dd == 0) return false;
        risultato = p1.GiornoGiulianoUT + (p2.GiornoGiulianoUT - p1.GiornoGiulianoUT) * (misurata - p1.Distanza) / dd;
        e.GiornoGiulianoDistanza = risultato;
        return std::isfinite(risultato);
    };
    auto istante = [](const PartiCalendario& p, double piuMinuti, double piuSecondi) {
        return DataOraUT{p.Anno, p.Mese, p.Giorno, p.Ora, p.Minuto + piuMinuti, p.Secondo + piuSecondi};
    };
    double jd = 0;
    if (!passo(prima, seconda, jd)) return false;
    for (int n = 2; n <= kPassiMassimi; ++n) {
        const PartiCalendario p = PartiDaGiornoGiuliano(jd);
        const double partenza = jd;
        if (!passo(istante(p, 0, 0), n == 2 ? istante(p, 24, 0) : istante(p, 2, 24), jd)) return false;
        if (n >= 3 && std::fabs(jd - partenza) < kCorrezioneConvergenza) return true;
    }
    return false;
}

}  // namespace

EsitoRicerca CercaOraDistanza(const PrevisioneDistanza& previsione, double anno, double mese,
                              double giorno, double misurata)
{
    EsitoRicerca e;
    double mezzanotte = 0;
    const auto ora = [&](double h) { return DataOraUT{anno, mese, giorno, h, 0, 0}; };
    // A time is accepted from half a day before the date to half a day after it.
    const auto vicina = [&](double jd) {
        return jd > mezzanotte - kMargineData && jd < mezzanotte + 1 + kMargineData;
    };
    if (PassiSecanti(previsione, misurata, ora(0), ora(1), e, mezzanotte) && vicina(e.GiornoGiulianoDistanza)) {
        e.Trovata = true;
        return e;
    }
    // The first hour's slope led astray: the hour of the date in which the
    // prediction passes the measured distance, and the steps from there.
    const EsitoRicerca primo = e;
    double scarto = previsione(ora(0)).Distanza - misurata;
    ++e.Previsioni;
    for (int h = 1; h <= 24; ++h) {
        const double successivo = previsione(ora(h)).Distanza - misurata;
        ++e.Previsioni;
        if (std::isfinite(scarto) && std::isfinite(successivo) && scarto * successivo <= 0) {
            double ignora = 0;
            if (PassiSecanti(previsione, misurata, ora(h - 1), ora(h), e, ignora) &&
                vicina(e.GiornoGiulianoDistanza)) {
                e.Trovata = true;
                return e;
            }
        }
        scarto = successivo;
    }
    EsitoRicerca fallita = primo;
    fallita.Previsioni = e.Previsioni;
    fallita.DeltaT = e.DeltaT;
    return fallita;
}
