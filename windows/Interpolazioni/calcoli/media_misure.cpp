#include "windows/Interpolazioni/calcoli/media_misure.h"

#include <cmath>

#include "services/testi.h"
#include "windows/Interpolazioni/calcoli/comune.h"

namespace interpolazioni {

RisultatoMedia CalcolaMediaMisure(const std::array<LetturaSestante, 6>& letture, double numero, char sep)
{
    RisultatoMedia r;
    if (!(numero == 2 || numero == 3 || numero == 4 || numero == 5 || numero == 6)) return r;
    const int n = int(numero);

    auto ora = [](const LetturaSestante& l) { return l.ore + l.minuti / 60 + l.secondi / 3600; };
    const double riferimento = ora(letture[0]);
    double sommaScarti = 0, sommaAltezze = 0;
    for (int i = 0; i < n; ++i) {
        // Difference from the first reading brought into [−12 h, 12 h).
        double scarto = ora(letture[i]) - riferimento;
        scarto = scarto - 24 * std::floor((scarto + 12) / 24);
        sommaScarti += scarto;
        sommaAltezze += letture[i].gradi + letture[i].primi / 60;
    }
    double t = riferimento + sommaScarti / n;
    t = t - 24 * std::floor(t / 24);
    const double a = sommaAltezze / n;
    r.oraMedia = t;
    r.altezzaMedia = a;

    // Whole seconds of the day and tenths of a minute of arc, so that a rounded
    // 60 becomes one more minute, hour or degree.
    double secondi = std::round(t * 3600);
    if (secondi >= 86400) secondi -= 86400;
    const double h = std::floor(secondi / 3600);
    const double m = std::floor((secondi - h * 3600) / 60);
    const double s = secondi - h * 3600 - m * 60;
    const double decimi = std::round(a * 600);
    const double g = std::floor(decimi / 600);
    const double p = (decimi - g * 600) / 10;

    r.ore = FormattaNumero(h, "0", sep, Arrotondamento::DelProdotto);
    r.minuti = FormattaNumero(m, "0", sep, Arrotondamento::DelProdotto);
    r.secondi = FormattaNumero(s, "0", sep, Arrotondamento::DelProdotto);
    r.gradi = FormattaNumero(g, "0", sep, Arrotondamento::DelProdotto);
    r.primi = FormattaNumero(p, "0.0", sep, Arrotondamento::DelProdotto);
    r.valida = true;
    return r;
}

int RigheAbilitate(const std::string& testo)
{
    if (testo == "2") return 2;
    if (testo == "3") return 3;
    if (testo == "4") return 4;
    if (testo == "5") return 5;
    if (testo == "6") return 6;
    return 0;
}

}  // namespace interpolazioni
