#include "services/testi.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A display pattern taken apart: the text around its characters, the integer
// digits always shown, the decimals, and whether the integer digits are grouped.
struct Schema {
    bool Valido = false;  // the pattern holds a "0", "#" or "."
    std::string_view Prima, Dopo;
    int CifreMinime = 0;
    int Decimali = 0;
    bool Migliaia = false;
};

Schema Analizza(std::string_view schema)
{
    Schema s;
    const std::size_t inizio = schema.find_first_of("0#.");
    if (inizio == std::string_view::npos) return s;
    const std::size_t fine = schema.find_last_of("0#.") + 1;
    s.Valido = true;
    s.Prima = schema.substr(0, inizio);
    s.Dopo = schema.substr(fine);
    const std::string_view nucleo = schema.substr(inizio, fine - inizio);
    const std::size_t punto = nucleo.find('.');
    for (char c : nucleo.substr(0, punto)) {
        s.CifreMinime += (c == '0');
        s.Migliaia = s.Migliaia || c == ',';
    }
    if (punto != std::string_view::npos) {
        for (char c : nucleo.substr(punto + 1)) s.Decimali += (c == '0' || c == '#');
    }
    return s;
}

// The digits of |valore| rounded to `decimali` places, without the point: at
// least decimali + 1 of them, the last `decimali` being the decimals.

// Rounding the shortest exact decimal text of the value, half away from zero on
// its digits (5.125 → 5.13, 2.675 → 2.68).
std::string CifreDelTesto(double valore, int decimali)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valore), std::chars_format::fixed);
    const std::string testo(buffer, r.ptr);
    const std::size_t punto = testo.find('.');
    const std::string intera = testo.substr(0, punto);
    std::string fraz = punto == std::string::npos ? "" : testo.substr(punto + 1);
    const bool arrotondaSu =
        static_cast<int>(fraz.size()) > decimali && fraz[static_cast<std::size_t>(decimali)] >= '5';
    fraz.resize(static_cast<std::size_t>(decimali), '0');
    std::string cifre = intera + fraz;
    if (arrotondaSu) {
        int i = static_cast<int>(cifre.size()) - 1;
        while (i >= 0 && cifre[static_cast<std::size_t>(i)] == '9') cifre[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) ++cifre[static_cast<std::size_t>(i)];
        else cifre.insert(cifre.begin(), '1');
    }
    return cifre;
}

// Rounding the product |valore| × 10^decimals (std::round: halves away from zero).
// A product of more than 63 digits, far beyond any quantity shown, keeps its
// first 63.
std::string CifreDelProdotto(double valore, int decimali)
{
    const double arrotondato = std::round(std::fabs(valore) * std::pow(10.0, decimali));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", arrotondato);
    std::string cifre = buffer;
    const std::size_t minime = static_cast<std::size_t>(decimali) + 1;
    if (cifre.size() < minime) cifre.insert(0, minime - cifre.size(), '0');
    return cifre;
}

}  // namespace

// ---- the pattern formatter -------------------------------------------------------

std::string FormattaNumero(double valore, std::string_view schema, const FormatoNumeri& formato,
                           Arrotondamento arrotondamento)
{
    const Schema s = Analizza(schema);
    if (!s.Valido) return std::string(schema);
    // The last guard of the display: a value that is no number (the inputs are
    // checked so that none arises) never shows as "nan" or "inf".
    if (!std::isfinite(valore)) {
        const char* altrimenti = arrotondamento == Arrotondamento::DelTesto ? "---" : "";
        return std::string(s.Prima) + altrimenti + std::string(s.Dopo);
    }

    const std::string cifre = arrotondamento == Arrotondamento::DelTesto ? CifreDelTesto(valore, s.Decimali)
                                                                          : CifreDelProdotto(valore, s.Decimali);
    const std::size_t decimali = static_cast<std::size_t>(s.Decimali);
    std::string intera = cifre.substr(0, cifre.size() - decimali);
    const std::string fraz = cifre.substr(cifre.size() - decimali);
    // Leading zeros beyond the pattern's minimum go; "#" alone shows no lone zero.
    while (intera.size() > 1 && intera[0] == '0') intera.erase(intera.begin());
    if (intera == "0" && s.CifreMinime == 0) intera.clear();
    if (static_cast<int>(intera.size()) < s.CifreMinime)
        intera.insert(0, static_cast<std::size_t>(s.CifreMinime) - intera.size(), '0');
    if (s.Migliaia) {
        for (std::size_t i = intera.size(); i > 3; i -= 3) intera.insert(i - 3, 1, formato.Migliaia);
    }

    const bool zero = cifre.find_first_not_of('0') == std::string::npos;
    std::string numero = (valore < 0 && !zero) ? "-" : "";
    numero += intera;
    if (decimali > 0) numero += formato.Decimale + fraz;
    return std::string(s.Prima) + numero + std::string(s.Dopo);
}

std::string FormattaNumero(double valore, std::string_view schema, char separatore, Arrotondamento arrotondamento)
{
    return FormattaNumero(valore, schema, FormatoNumeri{separatore, ','}, arrotondamento);
}

std::string TestoIntero(double valore) { return FormattaNumero(valore, "0", '.'); }

// ---- the plain number text ---------------------------------------------------------

std::string TestoNumeroSemplice(double valore)
{
    if (valore == 0) return " 0";  // −0 included
    if (!std::isfinite(valore)) {
        char buffer[16];
        const auto fine = std::to_chars(buffer, buffer + sizeof buffer, valore);
        return std::string(buffer, fine.ptr);
    }
    // Fifteen significant digits, locale-free: d.dddddddddddddde±x.
    char buffer[40];
    const auto fine = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valore),
                                    std::chars_format::scientific, 14);
    const std::string scientifico(buffer, fine.ptr);
    const auto posE = scientifico.find('e');
    std::string cifre;
    for (std::size_t i = 0; i < posE; ++i) {
        if (scientifico[i] != '.') cifre.push_back(scientifico[i]);
    }
    const int esponente = std::atoi(scientifico.c_str() + posE + 1);
    while (cifre.size() > 1 && cifre.back() == '0') cifre.pop_back();

    // The first digit stands for 10^esponente.
    std::string intera, decimali;
    const int n = static_cast<int>(cifre.size());
    if (esponente >= 0) {
        if (esponente + 1 >= n) {
            intera = cifre + std::string(static_cast<std::size_t>(esponente + 1 - n), '0');
        } else {
            intera = cifre.substr(0, static_cast<std::size_t>(esponente + 1));
            decimali = cifre.substr(static_cast<std::size_t>(esponente + 1));
        }
    } else {
        intera = "0";
        decimali = std::string(static_cast<std::size_t>(-esponente - 1), '0') + cifre;
    }
    std::string testo = valore < 0 ? "-" : " ";
    testo += intera;
    if (!decimali.empty()) testo += "." + decimali;
    return testo;
}

std::string TestoNumeroRegionale(double valore, const FormatoNumeri& formato)
{
    std::string t = TestoNumeroSemplice(valore);
    if (!t.empty() && t[0] == ' ') t.erase(t.begin());
    for (char& c : t)
        if (c == '.') c = formato.Decimale;
    return t;
}

// ---- angles and times ----------------------------------------------------------------

namespace {

// Up to three parts, each through its pattern and followed by its mark; the
// third is left out when it has no pattern.
std::string TestoParti(const AngoloSuddiviso& p, const std::string_view (&schemi)[3],
                       const std::string_view (&segni)[3], char separatore, Arrotondamento arrotondamento)
{
    std::string t = FormattaNumero(p.ParteGradi, schemi[0], separatore, arrotondamento);
    t += segni[0];
    t += FormattaNumero(p.ParteMinuti, schemi[1], separatore, arrotondamento);
    t += segni[1];
    if (!schemi[2].empty()) {
        t += FormattaNumero(p.ParteSecondi, schemi[2], separatore, arrotondamento);
        t += segni[2];
    }
    return t;
}

}  // namespace

std::string TestoGradiPrimi(const AngoloSuddiviso& parti, const SchemaAngolo& s, char separatore,
                            Arrotondamento arrotondamento)
{
    return TestoParti(parti, {s.Gradi, s.Primi, s.Secondi}, {s.DopoGradi, s.DopoPrimi, s.DopoSecondi}, separatore,
                      arrotondamento);
}

std::string TestoGradiPrimi(double x, const SchemaAngolo& schema, char separatore, Arrotondamento arrotondamento)
{
    AngoloSuddiviso parti;
    SeparaGradiPrimi(x, parti);
    return TestoGradiPrimi(parti, schema, separatore, arrotondamento);
}

std::string TestoOrario(const AngoloSuddiviso& parti, const SchemaOrario& s, char separatore,
                        Arrotondamento arrotondamento)
{
    return TestoParti(parti, {s.Ore, s.Minuti, s.Secondi}, {s.DopoOre, s.DopoMinuti, s.DopoSecondi}, separatore,
                      arrotondamento);
}

// ---- positions and directions ------------------------------------------------------

std::string TestoCoordinata(double x, std::string_view lettere, const SchemaAngolo& schema,
                            std::string_view spazio, char separatore, Arrotondamento arrotondamento)
{
    std::string t = TestoGradiPrimi(std::fabs(x), schema, separatore, arrotondamento);
    t += spazio;
    t += x >= 0 ? lettere[0] : lettere[1];
    return t;
}

double GradiArrotondatiRidotti(double gradi, std::string_view schema)
{
    const double scala = std::pow(10.0, Analizza(schema).Decimali);
    // Halves away from zero, as the pattern rounds; then 360 is north again.
    return RiduciGradi(std::round(gradi * scala) / scala);
}

std::string TestoDirezione(double gradi, std::string_view schema, char separatore)
{
    const double ridotti = GradiArrotondatiRidotti(gradi, schema);
    return FormattaNumero(ridotti, schema, separatore, Arrotondamento::DelProdotto) + "°";
}
