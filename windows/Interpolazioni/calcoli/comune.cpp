#include "windows/Interpolazioni/calcoli/comune.h"

#include <cmath>
#include <cstdio>

#include "engine/angoli.h"
#include "services/ingresso.h"

namespace interpolazioni {

double LeggiNumeroTesto(const std::string& testo) { return LeggiNumero(testo); }

double InRadianti(const AngoloDigitato& a)
{
    const double r = GradiInRad(a.gradi + a.primi / 60);
    return a.negativo ? -r : r;
}

bool EmisferoNegativo(const std::string& testoCombo)
{
    return testoCombo == "Sud" || testoCombo == "Ovest";
}

std::string FormattaNumero(double x, const std::string& schema, char separatore)
{
    const auto punto = schema.find('.');
    const int decimali = punto == std::string::npos ? 0 : int(schema.size() - punto - 1);
    int cifreMinime = 0;
    for (std::size_t i = 0; i < schema.size() && i < punto; ++i)
        if (schema[i] == '0') ++cifreMinime;

    if (!std::isfinite(x)) return std::string();
    const double scala = std::pow(10.0, decimali);
    double arrotondato = std::round(std::fabs(x) * scala);  // halves away from zero
    const bool negativo = x < 0 && arrotondato != 0;

    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", arrotondato);
    std::string cifre = buf;
    if (int(cifre.size()) < decimali + 1) cifre.insert(0, decimali + 1 - cifre.size(), '0');
    std::string intera = cifre.substr(0, cifre.size() - decimali);
    const std::string frazione = cifre.substr(cifre.size() - decimali);
    // Leading zeros beyond the pattern's minimum are dropped ("#0.0" shows 0.5,
    // "##0" shows 5); a pattern without "0" before the point shows none.
    while (int(intera.size()) > std::max(cifreMinime, 0) && intera.size() > 0 && intera[0] == '0')
        intera.erase(0, 1);
    if (int(intera.size()) < cifreMinime) intera.insert(0, cifreMinime - intera.size(), '0');

    std::string testo = negativo ? "-" : "";
    testo += intera;
    if (decimali > 0) {
        testo += separatore;
        testo += frazione;
    }
    return testo;
}

namespace {

std::string TestoAngoloAssoluto(double x, char separatore)
{
    AngoloSuddiviso parti;
    SeparaGradiPrimi(std::fabs(x), parti);
    return FormattaNumero(parti.ParteGradi, "0", separatore) + "\xC2\xB0" +
           FormattaNumero(parti.ParteMinuti, "0.0", separatore) + "'";
}

}  // namespace

std::string TestoLatitudine(double lat, char separatore, bool conSpazio)
{
    return TestoAngoloAssoluto(lat, separatore) + (conSpazio ? " " : "") + (lat >= 0 ? "N" : "S");
}

std::string TestoLongitudine(double lon, char separatore, bool conSpazio)
{
    return TestoAngoloAssoluto(lon, separatore) + (conSpazio ? " " : "") + (lon >= 0 ? "E" : "W");
}

std::string TestoGradiPrimi(double x, char separatore)
{
    AngoloSuddiviso parti;
    SeparaGradiPrimi(x, parti);
    return FormattaNumero(parti.ParteGradi, "0", separatore) + "\xC2\xB0" +
           FormattaNumero(parti.ParteMinuti, "0.0", separatore) + "'";
}

double GradiArrotondatiRidotti(double gradi, const std::string& schema)
{
    const auto punto = schema.find('.');
    const int decimali = punto == std::string::npos ? 0 : int(schema.size() - punto - 1);
    const double scala = std::pow(10.0, decimali);
    // Halves away from zero, as the pattern rounds; then 360 is north again.
    return RiduciGradi(std::round(gradi * scala) / scala);
}

std::string TestoRotta(double rotta, const std::string& schema, char separatore)
{
    return FormattaNumero(GradiArrotondatiRidotti(RadInGradi(rotta), schema), schema, separatore) + "\xC2\xB0";
}

}  // namespace interpolazioni
