#include "services/ingresso.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool Vuoto(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool Cifra(char c) { return c >= '0' && c <= '9'; }

// The number at the start of the text with the blanks taken out: "-", digits, one
// ".", digits. Gives the characters of the number and whether it holds a digit.
std::string NumeroIniziale(std::string_view testo, bool& haCifre)
{
    std::string numero;
    haCifre = false;
    bool punto = false;
    for (char c : testo) {
        if (Vuoto(c)) continue;
        if (c == '-' && numero.empty()) {
            numero.push_back(c);
        } else if (c == '.' && !punto) {
            punto = true;
            numero.push_back(c);
        } else if (Cifra(c)) {
            haCifre = true;
            numero.push_back(c);
        } else {
            break;
        }
    }
    return numero;
}

}  // namespace

double LeggiNumero(std::string_view testo)
{
    bool haCifre = false;
    std::string numero = NumeroIniziale(testo, haCifre);
    if (!haCifre) return 0;
    // from_chars reads "-.5" and "5." but not a leading "." alone: give it a zero.
    const bool negativo = !numero.empty() && numero[0] == '-';
    std::string corpo = negativo ? numero.substr(1) : numero;
    if (corpo[0] == '.') corpo.insert(corpo.begin(), '0');
    if (corpo.back() == '.') corpo.pop_back();
    double valore = 0;
    const auto esito = std::from_chars(corpo.data(), corpo.data() + corpo.size(), valore);
    if (esito.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: a huge whole part is the largest value, a
        // tiny fraction is 0.
        const auto primaCifra = corpo.find_first_not_of('0');
        const bool enorme = primaCifra != std::string::npos && corpo[primaCifra] != '.';
        valore = enorme ? std::numeric_limits<double>::max() : 0;
    }
    return negativo ? -valore : valore;
}

bool IniziaConNumero(std::string_view testo)
{
    bool haCifre = false;
    NumeroIniziale(testo, haCifre);
    return haCifre;
}

// ---- date check -----------------------------------------------------------------

bool AnnoBisestile(double anno)
{
    auto resto = [](double a, double b) { return a - b * std::floor(a / b); };
    if (resto(anno, 4) != 0) return false;
    if (anno > 1500 && resto(anno, 100) == 0 && resto(anno, 400) != 0) return false;
    return true;
}

namespace {

bool Intero(double x) { return std::isfinite(x) && x == std::floor(x); }

}  // namespace

bool DataEsistente(double anno, double mese, double giorno)
{
    if (!Intero(anno) || !Intero(mese) || !Intero(giorno)) return false;
    if (mese < 1 || mese > 12 || giorno < 1) return false;
    static constexpr int kGiorni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = static_cast<int>(mese);
    const double massimo = m == 2 && AnnoBisestile(anno) ? 29 : kGiorni[m - 1];
    if (giorno > massimo) return false;
    if (anno == 1582 && m == 10 && giorno > 4 && giorno < 15) return false;
    return true;
}

std::vector<Messaggio> ControlloData(double annoDigitato, double mese, double giorno)
{
    // The historical count has no year 0: −1 (1 BC) is the astronomical year 0.
    const double anno = annoDigitato < 0 ? annoDigitato + 1 : annoDigitato;
    const std::string nonEsiste = "La data non esiste";
    const std::string correggi = "Inserire i dati corretti";
    const auto info = IconaMessaggio::Informazione;

    // Years and months are counted whole: a "2.5" is no month between
    // February and March, and the day would be carried into another month. The
    // day keeps its fractions, the time of day.

    std::vector<Messaggio> messaggi;
    if (anno < -4712) {
        messaggi.push_back({"Anno non compatibile col programma", "Impossibile calcolare il giorno", info});
    }
    if (!Intero(annoDigitato)) messaggi.push_back({correggi, nonEsiste, info});
    if (mese < 1 || mese > 12 || !Intero(mese)) messaggi.push_back({correggi, nonEsiste, info});
    const bool mese31 = mese == 1 || mese == 3 || mese == 5 || mese == 7 || mese == 8 ||
                        mese == 10 || mese == 12;
    const bool mese30 = mese == 4 || mese == 6 || mese == 9 || mese == 11;
    if (mese31 && giorno > 31) messaggi.push_back({correggi, nonEsiste, info});
    if (mese30 && giorno > 30) messaggi.push_back({correggi, nonEsiste, info});
    if (giorno < 1) messaggi.push_back({correggi, nonEsiste, info});
    if (mese == 2 && giorno > 29) messaggi.push_back({correggi, nonEsiste, info});
    if (mese == 2 && giorno == 29 && !AnnoBisestile(anno)) {
        messaggi.push_back({"L'anno non è bisestile!", nonEsiste, info});
    }
    if (anno == 1582 && mese == 10 && giorno > 4 && giorno < 15) {
        messaggi.push_back({"Il 4/10/1582 è l'ultimo giorno del calendario Giuliano. "
                            "Il giorno successivo è il 15/10/1582, primo giorno del "
                            "calendario Gregoriano.",
                            nonEsiste, info});
    }
    return messaggi;
}

std::vector<Messaggio> ControlloData(std::string_view testoAnno, std::string_view testoMese,
                                     std::string_view testoGiorno)
{
    return ControlloData(LeggiNumero(testoAnno), LeggiNumero(testoMese), LeggiNumero(testoGiorno));
}

// ---- clock ------------------------------------------------------------------------

int GiorniDelMese(int anno, int mese)
{
    switch (mese) {
    case 4: case 6: case 9: case 11:
        return 30;
    case 2: {
        const bool bisestile = (anno % 4 == 0 && anno % 100 != 0) || anno % 400 == 0;
        return bisestile ? 29 : 28;
    }
    default:
        return 31;
    }
}

OrarioUT OrologioInUT(const LetturaOrologio& l)
{
    // Minutes of the day in UT, then whole days carried into the date.
    long long minuti = static_cast<long long>(l.Ora) * 60 + l.Minuto + l.ScostamentoMinuti;
    long long giorni = minuti >= 0 ? minuti / 1440 : -((-minuti + 1439) / 1440);
    minuti -= giorni * 1440;

    OrarioUT ut{l.Anno, l.Mese, l.Giorno, static_cast<int>(minuti / 60),
                static_cast<int>(minuti % 60), l.Secondo};
    for (; giorni > 0; --giorni) {
        if (++ut.Giorno > GiorniDelMese(ut.Anno, ut.Mese)) {
            ut.Giorno = 1;
            if (++ut.Mese > 12) {
                ut.Mese = 1;
                ++ut.Anno;
            }
        }
    }
    for (; giorni < 0; ++giorni) {
        if (--ut.Giorno < 1) {
            if (--ut.Mese < 1) {
                ut.Mese = 12;
                --ut.Anno;
            }
            ut.Giorno = GiorniDelMese(ut.Anno, ut.Mese);
        }
    }
    return ut;
}

// ---- observer -----------------------------------------------------------------------

PosizioneOsservatore ImpostaOsservatore(const TestiLuogo& luogo)
{
    const double lat = LeggiNumero(luogo.LatGradi) + LeggiNumero(luogo.LatMinuti) / 60;
    double lon = LeggiNumero(luogo.LonGradi) + LeggiNumero(luogo.LonMinuti) / 60;
    if (lon == 90) lon = 89.999999999;
    else if (lon == -90) lon = -89.999999999;
    else if (lon == 180) lon = 179.999999999;
    else if (lon == -180) lon = -179.999999999;

    PosizioneOsservatore p;
    p.LatitudineOss = GradiInRad(lat);
    p.LongitudineOss = GradiInRad(lon);
    p.RhoOss = RhoDaLatitudine(p.LatitudineOss);
    if (luogo.NordSud == "Sud") p.LatitudineOss = -p.LatitudineOss;
    if (luogo.EstOvest == "Ovest") p.LongitudineOss = -p.LongitudineOss;
    return p;
}

bool AngoloDelLuogoAmmesso(std::string_view gradi, std::string_view minuti, double massimo)
{
    const double g = LeggiNumero(gradi), m = LeggiNumero(minuti);
    return g >= 0 && m >= 0 && m < 60 && g + m / 60 <= massimo;
}

bool LuogoAmmesso(const TestiLuogo& luogo)
{
    return AngoloDelLuogoAmmesso(luogo.LatGradi, luogo.LatMinuti, 90) &&
           AngoloDelLuogoAmmesso(luogo.LonGradi, luogo.LonMinuti, 180);
}

bool AnnoAmmesso(double anno) { return anno >= AnnoMinimo && anno <= AnnoMassimo && anno != 0; }

StatoOsservatore ImpostaOsservatorePlanetario(const TestiLuogo& luogo, std::string_view altezza,
                                              std::string_view temperatura,
                                              std::string_view pressione)
{
    StatoOsservatore o;
    // Dip of the sea horizon, 1.76′ √h (h in metres; a height below the sea counts as 0).
    const double h = LeggiNumero(altezza);
    o.DepressioneOrizzonte = GradiInRad(1.76 * std::sqrt(h > 0 ? h : 0)) / 60;
    ApplicaPosizione(o, ImpostaOsservatore(luogo));
    o.Temperatura = LeggiNumero(temperatura);
    o.Pressione = LeggiNumero(pressione);
    return o;
}

void ApplicaPosizione(StatoOsservatore& osservatore, const PosizioneOsservatore& posizione)
{
    osservatore.LatitudineOss = posizione.LatitudineOss;
    osservatore.LongitudineOss = posizione.LongitudineOss;
    osservatore.RhoOss = posizione.RhoOss;
}
