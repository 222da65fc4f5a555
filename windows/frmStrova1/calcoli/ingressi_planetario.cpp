#include "windows/frmStrova1/calcoli/ingressi_planetario.h"

#include <cmath>
#include <functional>

#include "navigazione/file_stima.h"
#include "navigazione/osservazione.h"
#include "services/famiglia_filtro.h"
#include "services/testi.h"

namespace {

const char* const TitoloControllo = "Inserire i dati corretti";

Messaggio Avviso(const char* testo) { return {testo, TitoloControllo, IconaMessaggio::Esclamazione}; }

}  // namespace

EsitoControllo ControllaCampo(CampoPlanetario campo, std::string_view testo)
{
    double minimo = 0, massimo = 0;
    const char* messaggio = "";
    switch (campo) {
    case CampoPlanetario::Latgr: massimo = 90; messaggio = "Il valore deve essere compreso tra 0 e 90!"; break;
    case CampoPlanetario::Latmn:
    case CampoPlanetario::Lgtmn: massimo = 59.999; messaggio = "Il valore deve essere compreso tra 0 e 59.999!"; break;
    case CampoPlanetario::Lgtgr: massimo = 180; messaggio = "Il valore deve essere compreso tra 0 e 180!"; break;
    // 32, not 31: the date check of the computation names a day beyond its month.
    case CampoPlanetario::Data: minimo = 1; massimo = 32; messaggio = "Il giorno non è esatto!"; break;
    case CampoPlanetario::Mes: minimo = 1; massimo = 12; messaggio = "Il mese non è esatto!"; break;
    case CampoPlanetario::Ora: massimo = 23; messaggio = "Il valore deve essere compreso tra 0 e 23!"; break;
    case CampoPlanetario::Min:
    case CampoPlanetario::Sec: massimo = 59; messaggio = "Il valore deve essere compreso tra 0 e 59!"; break;
    // The air the refraction's 283/(273 + t) is computed for, as in the sight windows.
    case CampoPlanetario::Temp:
        minimo = TemperaturaMinima;
        massimo = TemperaturaMassima;
        messaggio = "Il valore deve essere compreso tra -100 e 100!";
        break;
    case CampoPlanetario::Alt:
        massimo = ElevazioneMassima;
        messaggio = "Il valore deve essere compreso tra 0 e 20000!";
        break;
    case CampoPlanetario::Press: massimo = 1100; messaggio = "Il valore deve essere compreso tra 0 e 1100!"; break;
    }
    const double v = LeggiNumero(testo);
    if (v >= minimo && v <= massimo) return {{}, std::string(testo)};
    return {{Avviso(messaggio)}, ""};
}

EsitoControllo ControllaAnno(std::string_view testo)
{
    EsitoControllo e{{}, std::string(testo)};
    if (LeggiNumero(e.Testo) > 10000) {
        e.Messaggi.push_back(Avviso("Non inserire un valore maggiore di 10000."));
        e.Testo = "10000";
    }
    if (LeggiNumero(e.Testo) < -4713) {
        e.Messaggi.push_back(Avviso("I valori più antichi dell'anno -4713 non sono calcolabili."));
        e.Testo = "-4713";
    }
    const double a = LeggiNumero(e.Testo);
    if (a < 1901 || a > 2099)
        e.Messaggi.push_back(
            Avviso("Non è garantita l'esattezza di tutti i valori per gli anni prima del 1901 e dopo il 2099."));
    if (LeggiNumero(e.Testo) == 0) {
        e.Messaggi.push_back(Avviso("L'anno 0 non esiste, l'anno prima dell'1 è il -1"));
        e.Testo = "-1";
    }
    return e;
}

int ValoreBarra(std::string_view testo)
{
    return static_cast<int>(std::lround(LeggiNumero(testo)));
}

// ---- CoordPla.txt ---------------------------------------------------------------------

TestiLuogo LuogoDiProgetto() { return {"41", "50", "Nord", "11", "50", "Est"}; }

TestiLuogo LuogoDaRigheCoordPla(const RigheFile& righe, bool* illeggibile)
{
    TestiLuogo luogo = LuogoDiProgetto();
    bool nonPresa = !righe;  // a line that is there and gave no value
    // A line that is not there keeps the design value; one that is gives the
    // value `valore` takes from it, or else keeps it too and is noted.
    const auto prendi = [&](std::size_t i, std::string& campo,
                            const std::function<std::optional<std::string>(const std::string&)>& valore) {
        if (!righe || i >= righe->size()) return;
        const std::optional<std::string>& r = (*righe)[i];
        if (const auto v = r ? valore(*r) : std::nullopt)
            campo = *v;
        else
            nonPresa = true;
    };
    // A number line is usable when its box could hold it as typed (the four
    // place boxes are decimal boxes: digits and points, or empty) and the box's
    // range check would let the number it reads stand; a hemisphere line only
    // when it names one of its list's two items, the blanks around it and
    // letter case aside ("sud", "Sud " and " SUD\t" are "Sud").
    const auto numero = [](CampoPlanetario c) {
        return [c](const std::string& r) -> std::optional<std::string> {
            if (TestoDellaFamiglia(FamigliaFiltro::FiltroDecimali, r) && ControllaCampo(c, r).Messaggi.empty())
                return r;
            return std::nullopt;
        };
    };
    prendi(0, luogo.LatGradi, numero(CampoPlanetario::Latgr));
    prendi(1, luogo.LatMinuti, numero(CampoPlanetario::Latmn));
    prendi(2, luogo.NordSud, EmisferoLatitudine);
    prendi(3, luogo.LonGradi, numero(CampoPlanetario::Lgtgr));
    prendi(4, luogo.LonMinuti, numero(CampoPlanetario::Lgtmn));
    prendi(5, luogo.EstOvest, EmisferoLongitudine);
    if (illeggibile) *illeggibile = nonPresa;
    return luogo;
}

std::vector<std::string> RigheCoordPla(const TestiLuogo& l)
{
    return {l.LatGradi, l.LatMinuti, l.NordSud, l.LonGradi, l.LonMinuti, l.EstOvest};
}

// ---- presets -----------------------------------------------------------------------------

const std::array<PresetEclisse, NumeroPreset>& ElencoPreset()
{
    // Solar eclipses (type: Tot., Anul., Parz., Tot.-Anul. hybrid, Tot.n.c. and
    // Anul.n.c. non-central) and transits of Mercury and Venus, 1999-2050, each with
    // an instant in UT and a place from which it is seen: hhmmss, longitude
    // LLL.MM E/W, latitude DD.MM N/S.
    static const std::array<PresetEclisse, NumeroPreset> elenco = {{
#include "windows/frmStrova1/calcoli/preset_eclissi.inc"
    }};
    return elenco;
}

ImpostazionePreset ImpostaEclisse(std::string_view testo)
{
    ImpostazionePreset p;
    for (const PresetEclisse& e : ElencoPreset()) {
        if (testo != e.Voce) continue;
        const std::string_view R = e.Record, E = e.Voce;
        // Characters from position a (counting from 1), n of them, as a whole number.
        const auto campo = [](std::string_view t, std::size_t a, std::size_t n) {
            return TestoIntero(LeggiNumero(t.substr(a - 1, n)));
        };
        p.Trovato = true;
        p.Latgr = campo(R, 14, 2);
        p.Latmn = campo(R, 17, 2);
        p.Lgtgr = campo(R, 7, 3);
        p.Lgtmn = campo(R, 11, 2);
        p.Data = campo(E, 1, 2);
        p.Mes = campo(E, 4, 2);
        p.Ann = campo(E, 7, 4);
        p.Ora = campo(R, 1, 2);
        p.Min = campo(R, 3, 2);
        p.Sec = campo(R, 5, 2);
        p.Ore = static_cast<int>(LeggiNumero(p.Ora));
        p.Minuti = static_cast<int>(LeggiNumero(p.Min));
        p.Secondi = static_cast<int>(LeggiNumero(p.Sec));
        p.EO = R[12] == 'E' ? "Est" : "Ovest";
        p.NS = R[18] == 'N' ? "Nord" : "Sud";
        break;
    }
    p.Astri1 = "Sole";
    p.Astri2 = "Luna";
    if (testo.size() >= 12 && testo[11] == 'V') p.Astri2 = "Venere";
    if (testo.size() >= 12 && testo[11] == 'M') p.Astri2 = "Mercurio";
    return p;
}
