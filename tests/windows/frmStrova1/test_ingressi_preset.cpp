// The planetarium's input rules: range checks, the year's tests, CoordPla.txt,
// the observer and instant read from the boxes, the eclipse and transit presets.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "windows/frmStrova1/calcoli/ingressi_planetario.h"
#include "windows/frmStrova1/calcoli/stato_planetario.h"

// A box is checked when it loses focus. Accepted text comes back unchanged with no message.
// Rejected text gives exactly one exclamation message under the common title, and the box text
// becomes empty.
TEST(ControlliSuPerditaDelFuoco, Intervalli)
{
    struct Caso {
        CampoPlanetario campo;
        const char* testo;
        const char* messaggio;  // nullptr: accepted
    };
    const char* lat = "Il valore deve essere compreso tra 0 e 90!";
    const char* min = "Il valore deve essere compreso tra 0 e 59.999!";
    const char* lon = "Il valore deve essere compreso tra 0 e 180!";
    const char* ore = "Il valore deve essere compreso tra 0 e 23!";
    const char* ms = "Il valore deve essere compreso tra 0 e 59!";
    const char* alt = "Il valore deve essere compreso tra 0 e 20000!";
    const char* temp = "Il valore deve essere compreso tra -100 e 100!";
    // Every upper limit here is accepted (90, 59.999, 180, 23, 20000), as are -100 and 100 for
    // temperature. An empty text passes for latitude and temperature but not for the month.
    const Caso casi[] = {
        {CampoPlanetario::Latgr, "90", nullptr}, {CampoPlanetario::Latgr, "95", lat},
        {CampoPlanetario::Latgr, "", nullptr},   {CampoPlanetario::Latmn, "59.999", nullptr},
        {CampoPlanetario::Latmn, "59.9991", min}, {CampoPlanetario::Lgtmn, "60", min},
        {CampoPlanetario::Lgtgr, "180", nullptr}, {CampoPlanetario::Lgtgr, "180.5", lon},
        {CampoPlanetario::Data, "32", nullptr},  {CampoPlanetario::Data, "0", "Il giorno non è esatto!"},
        {CampoPlanetario::Data, "33", "Il giorno non è esatto!"}, {CampoPlanetario::Mes, "12", nullptr},
        {CampoPlanetario::Mes, "13", "Il mese non è esatto!"}, {CampoPlanetario::Mes, "", "Il mese non è esatto!"},
        {CampoPlanetario::Ora, "23", nullptr},   {CampoPlanetario::Ora, "24", ore},
        {CampoPlanetario::Min, "59", nullptr},   {CampoPlanetario::Sec, "75", ms},
        // The height of eye: from the water line up; a minus no key types.
        {CampoPlanetario::Alt, "0", nullptr},    {CampoPlanetario::Alt, "20000", nullptr},
        {CampoPlanetario::Alt, "-5", alt},       {CampoPlanetario::Alt, "-0.001", alt},
        {CampoPlanetario::Alt, "20000.001", alt},
        // The air the refraction is computed for, −100 to 100 °C.
        {CampoPlanetario::Temp, "-100", nullptr}, {CampoPlanetario::Temp, "100", nullptr},
        {CampoPlanetario::Temp, "15-", nullptr},  {CampoPlanetario::Temp, "", nullptr},
        {CampoPlanetario::Temp, "-100.001", temp}, {CampoPlanetario::Temp, "100.001", temp},
        {CampoPlanetario::Temp, "-272.999", temp}, {CampoPlanetario::Temp, "-273", temp},
        {CampoPlanetario::Temp, "-300", temp},
    };
    for (const Caso& c : casi) {
        const EsitoControllo e = ControllaCampo(c.campo, c.testo);
        if (!c.messaggio) {
            EXPECT_TRUE(e.Messaggi.empty()) << c.testo;
            EXPECT_EQ(e.Testo, c.testo);
        } else {
            ASSERT_EQ(e.Messaggi.size(), 1u) << c.testo;
            EXPECT_EQ(e.Messaggi[0], (Messaggio{c.messaggio, "Inserire i dati corretti", IconaMessaggio::Esclamazione}));
            EXPECT_EQ(e.Testo, "") << c.testo;
        }
    }
    // ValoreBarra reads a text as a number, with empty read as 0.
    EXPECT_EQ(ValoreBarra(""), 0);
    EXPECT_EQ(ValoreBarra("12"), 12);
}

// The year check can return several messages, in order, together with a corrected text.
TEST(ControlliSuPerditaDelFuoco, Anno)
{
    const std::string nota = "Non è garantita l'esattezza di tutti i valori per gli anni prima del 1901 e dopo il 2099.";
    struct Caso {
        const char* testo;
        std::vector<std::string> messaggi;
        const char* finale;
    };
    // A year out of range is clamped to 10000 or -4713, with the range message before the note.
    // Year 0 becomes -1, with the note first. Empty text is treated like 0. 1901 itself raises no
    // note, but 2100 does.
    const std::vector<Caso> casi = {
        {"1999", {}, "1999"},
        {"0", {nota, "L'anno 0 non esiste, l'anno prima dell'1 è il -1"}, "-1"},
        {"10001", {"Non inserire un valore maggiore di 10000.", nota}, "10000"},
        {"-5000", {"I valori più antichi dell'anno -4713 non sono calcolabili.", nota}, "-4713"},
        {"2100", {nota}, "2100"},
        {"1901", {}, "1901"},
        {"", {nota, "L'anno 0 non esiste, l'anno prima dell'1 è il -1"}, "-1"},
    };
    for (const Caso& c : casi) {
        const EsitoControllo e = ControllaAnno(c.testo);
        ASSERT_EQ(e.Messaggi.size(), c.messaggi.size()) << c.testo;
        for (std::size_t i = 0; i < c.messaggi.size(); ++i) {
            EXPECT_EQ(e.Messaggi[i].Testo, c.messaggi[i]) << c.testo;
            EXPECT_EQ(e.Messaggi[i].Titolo, "Inserire i dati corretti");
        }
        EXPECT_EQ(e.Testo, c.finale) << c.testo;
    }
}

TEST(LetturaIngressi, OsservatoreEIstante)
{
    IngressiPlanetario i;
    // 180 West is read as -179.999999999 degrees, not as exactly -180.
    i.Lgtgr = "180";
    i.Lgtmn = "";
    i.EO = "Ovest";
    i.Temp = "12.5";
    // A negative height must give a dip of 0, not NaN.
    i.Alt = "-4";  // no key types it
    const StatoOsservatore o = OsservatoreDaIngressi(i);
    EXPECT_DOUBLE_EQ(o.LongitudineOss, -GradiInRad(179.999999999));
    EXPECT_DOUBLE_EQ(o.Temperatura, 12.5);
    EXPECT_EQ(o.DepressioneOrizzonte, 0);
    EXPECT_FALSE(std::isnan(o.DepressioneOrizzonte));
    i.Alt = "100";
    // 100 m gives 1.76 * sqrt(100) = 17.6 arcminutes of dip.
    EXPECT_NEAR(OsservatoreDaIngressi(i).DepressioneOrizzonte, GradiInRad(17.6 / 60), 1e-15);
    i.Temp = "";
    // An empty temperature box is read as 0.
    EXPECT_EQ(OsservatoreDaIngressi(i).Temperatura, 0);

    // The year -1 typed in the box is stored as 0 for the computation.
    i.Ann = "-1";
    EXPECT_EQ(IstanteDaIngressi(i).Anno, 0);
    i.Ann = "1999";
    // The untouched boxes keep their defaults, which give 11 August 1999 at 10:35:56.
    const DataOraUT d = IstanteDaIngressi(i);
    EXPECT_EQ(d.Anno, 1999);
    EXPECT_EQ(d.Mese, 8);
    EXPECT_EQ(d.Giorno, 11);
    EXPECT_EQ(d.Ora, 10);
    EXPECT_EQ(d.Minuto, 35);
    EXPECT_EQ(d.Secondo, 56);
}

namespace {

// True when all six place texts match.
bool Uguali(const TestiLuogo& a, const TestiLuogo& b)
{
    return a.LatGradi == b.LatGradi && a.LatMinuti == b.LatMinuti && a.NordSud == b.NordSud &&
           a.LonGradi == b.LonGradi && a.LonMinuti == b.LonMinuti && a.EstOvest == b.EstOvest;
}

}  // namespace

// The lines of CoordPla.txt as the platform's text files read them (nullopt: no
// file; a line that is nullopt: unusable).
TEST(CoordPla, LetturaConRipieghi)
{
    using Righe = std::vector<std::optional<std::string>>;
    struct Caso {
        const char* nome;
        RigheFile righe;
        TestiLuogo atteso;
    };
    // The defaults 41 50 Nord 11 50 Est fill each line that is absent or unusable, each line on
    // its own. Hemisphere words are matched ignoring case and surrounding blanks, then stored in
    // the list's spelling. An empty minutes line is kept as an empty box.
    const Caso casi[] = {
        {"missing file", std::nullopt, {"41", "50", "Nord", "11", "50", "Est"}},
        {"whole file", Righe{"33", "52.5", "Sud", "151", "12", "Ovest"}, {"33", "52.5", "Sud", "151", "12", "Ovest"}},
        {"empty box kept", Righe{"33", "", "Sud", "151", "12", "Ovest"}, {"33", "", "Sud", "151", "12", "Ovest"}},
        {"short file", Righe{"33", "52.5"}, {"33", "52.5", "Nord", "11", "50", "Est"}},
        {"unusable lines", Righe{"abc", "52.5", "South", "151", "x1", "Ovest"},
         {"41", "52.5", "Nord", "151", "50", "Ovest"}},
        {"hemispheres in another letter case", Righe{"33", "52.5", "SUD", "151", "12", "ovest"},
         {"33", "52.5", "Sud", "151", "12", "Ovest"}},
        // The blanks around a hemisphere word are no part of it, as around its
        // list's text; a blank inside it is.
        {"hemispheres with blanks around", Righe{"33", "52.5", " sud\t", "151", "12", "Ovest\xC2\xA0 "},
         {"33", "52.5", "Sud", "151", "12", "Ovest"}},
        {"a blank inside a hemisphere", Righe{"33", "52.5", "S ud", "151", "12", "O vest"},
         {"33", "52.5", "Nord", "151", "12", "Est"}},
        {"lines the file layer found unusable", Righe{std::nullopt, "52.5", "Sud", std::nullopt},
         {"41", "52.5", "Sud", "11", "50", "Est"}},
        // After an unusable line each line keeps its own box's range: minutes
        // below 60 whatever the degrees' range before them.
        {"after an unusable line, minutes of 75", Righe{std::nullopt, "75", "Sud", std::nullopt, "75", "Ovest"},
         {"41", "50", "Sud", "11", "50", "Ovest"}},
        {"after an unusable line, values in their own ranges",
         Righe{std::nullopt, "59.5", std::nullopt, "120", std::nullopt, "Ovest"},
         {"41", "59.5", "Nord", "120", "50", "Ovest"}},
        {"empty file", Righe{}, {"41", "50", "Nord", "11", "50", "Est"}},
    };
    for (const Caso& c : casi)
        EXPECT_TRUE(Uguali(LuogoDaRigheCoordPla(c.righe), c.atteso)) << c.nome;
}

// The six lines written for a place read back as the same place.
TEST(CoordPla, ScritturaERilettura)
{
    const TestiLuogo luogo{"30", "54", "Sud", "60", "29", "Ovest"};
    const std::vector<std::string> righe = RigheCoordPla(luogo);
    // The line order is latitude degrees, latitude minutes, hemisphere, then longitude degrees,
    // longitude minutes, hemisphere.
    EXPECT_EQ(righe, (std::vector<std::string>{"30", "54", "Sud", "60", "29", "Ovest"}));
    EXPECT_TRUE(Uguali(LuogoDaRigheCoordPla(std::vector<std::optional<std::string>>(righe.begin(), righe.end())),
                       luogo));
}

TEST(Preset, Elenco)
{
    const auto& e = ElencoPreset();
    EXPECT_STREQ(e[0].Voce, "16/02/1999 Anul.");
    EXPECT_STREQ(e[1].Voce, "11/08/1999 Tot.");
    EXPECT_STREQ(e[125].Voce, "14/11/2050 Parz.");
    int tot = 0, anul = 0, parz = 0, ibr = 0, totnc = 0, anulnc = 0, me = 0, ve = 0;
    for (const auto& p : e) {
        // substr(11) skips the ten-character dd/mm/yyyy date and the blank that follows it.
        const std::string tipo = std::string(p.Voce).substr(11);
        tot += tipo == "Tot.";
        anul += tipo == "Anul.";
        parz += tipo == "Parz.";
        ibr += tipo == "Tot.-Anul.";
        totnc += tipo == "Tot.n.c.";
        anulnc += tipo == "Anul.n.c.";
        me += tipo == "Mercurio";
        ve += tipo == "Venere";
        // Every record is 19 characters long, and every entry has '/' at index 2.
        EXPECT_EQ(std::string(p.Record).size(), 19u) << p.Voce;
        EXPECT_EQ(std::string(p.Voce)[2], '/');
    }
    // These counts add up to 126, one per index up to e[125].
    EXPECT_EQ(tot, 32);
    EXPECT_EQ(anul, 36);
    EXPECT_EQ(parz, 39);
    EXPECT_EQ(ibr, 6);
    EXPECT_EQ(totnc, 1);
    EXPECT_EQ(anulnc, 2);
    EXPECT_EQ(me, 8);
    EXPECT_EQ(ve, 2);
}

// A preset fills the place and time boxes as texts, and also gives the hour, minute and second as
// numbers. An eclipse pairs Sole with Luna; a transit pairs Sole with the planet.
TEST(Preset, Impostazioni)
{
    struct Caso {
        const char* voce;
        ImpostazionePreset atteso;
    };
    const Caso casi[] = {
        {"16/02/1999 Anul.", {true, "41", "48", "Sud", "88", "24", "Est", "16", "2", "1999", "6", "20", "21", 6, 20, 21, "Sole", "Luna"}},
        {"11/08/1999 Tot.", {true, "46", "48", "Nord", "18", "30", "Est", "11", "8", "1999", "10", "51", "13", 10, 51, 13, "Sole", "Luna"}},
        {"15/11/1999 Mercurio", {true, "30", "54", "Sud", "60", "29", "Ovest", "15", "11", "1999", "21", "36", "0", 21, 36, 0, "Sole", "Mercurio"}},
        {"08/06/2004 Venere", {true, "41", "54", "Nord", "12", "29", "Est", "8", "6", "2004", "9", "0", "0", 9, 0, 0, "Sole", "Venere"}},
        {"10/06/2002 Anul.", {true, "34", "32", "Nord", "177", "56", "Ovest", "10", "6", "2002", "23", "46", "0", 23, 46, 0, "Sole", "Luna"}},
    };
    for (const Caso& c : casi) {
        const ImpostazionePreset p = ImpostaEclisse(c.voce);
        const ImpostazionePreset& a = c.atteso;
        EXPECT_TRUE(p.Trovato) << c.voce;
        // The fields are compared as one vector, so a failure prints all of them at once.
        EXPECT_EQ(std::vector<std::string>({p.Latgr, p.Latmn, p.NS, p.Lgtgr, p.Lgtmn, p.EO, p.Data, p.Mes, p.Ann, p.Ora,
                                            p.Min, p.Sec, p.Astri1, p.Astri2}),
                  std::vector<std::string>({a.Latgr, a.Latmn, a.NS, a.Lgtgr, a.Lgtmn, a.EO, a.Data, a.Mes, a.Ann, a.Ora,
                                            a.Min, a.Sec, a.Astri1, a.Astri2}))
            << c.voce;
        EXPECT_EQ(p.Ore, a.Ore);
        EXPECT_EQ(p.Minuti, a.Minuti);
        EXPECT_EQ(p.Secondi, a.Secondi);
    }
}

// The entry is not found, so the place and time stay empty.
TEST(Preset, TestoSconosciuto)
{
    // No entry: nothing of the place or the instant, but the bodies are still set
    // (character 12 decides the planet).
    const ImpostazionePreset p = ImpostaEclisse("01/01/2000 Mercurio?");
    EXPECT_FALSE(p.Trovato);
    EXPECT_EQ(p.Latgr, "");
    EXPECT_EQ(p.Astri1, "Sole");
    EXPECT_EQ(p.Astri2, "Mercurio");
    // An empty text still sets Luna as the second body.
    EXPECT_EQ(ImpostaEclisse("").Astri2, "Luna");
}

// While the date does not exist, which requests are told so: an edit that asks
// with something changed since the last request (the first ever included), every
// step the user asks for, never a focus change alone nor the second recompute of
// an edit already told.
TEST(DataInesistente, QualiRichiesteLoDicono)
{
    // 31 February does not exist, so every request below carries a nonexistent date.
    RichiestaPlanetario trentunoFebbraio;
    trentunoFebbraio.Ingressi.Data = "31";
    trentunoFebbraio.Ingressi.Mes = "2";
    // Same date as above, with one box changed.
    RichiestaPlanetario latitudine = trentunoFebbraio;
    latitudine.Ingressi.Latgr = "60";
    // Same date, with the manual mode chosen and a manual value; the next copy only changes that
    // value.
    RichiestaPlanetario manuale = trentunoFebbraio;
    manuale.Automatico = false;
    manuale.ValoreManuale = " 69";
    RichiestaPlanetario altroManuale = manuale;
    altroManuale.ValoreManuale = "70";
    using O = OccasioneCalcolo;
    struct Caso {
        const char* nome;
        std::optional<RichiestaPlanetario> precedente;
        RichiestaPlanetario attuale;
        O occasione;
        bool detta;
    } casi[] = {
        {"the first request", std::nullopt, trentunoFebbraio, O::Modifica, true},
        {"a focus change", trentunoFebbraio, trentunoFebbraio, O::Modifica, false},
        {"a box changed and left", trentunoFebbraio, latitudine, O::Modifica, true},
        {"the manual mode chosen", trentunoFebbraio, manuale, O::Modifica, true},
        {"the manual value changed", manuale, altroManuale, O::Modifica, true},
        {"a step asked for, nothing changed", trentunoFebbraio, trentunoFebbraio, O::PassoRichiesto, true},
        {"a step asked for after an edit", trentunoFebbraio, latitudine, O::PassoRichiesto, true},
        {"the second recompute of an edit", trentunoFebbraio, latitudine, O::SeguitoDellaModifica, false},
    };
    // SCOPED_TRACE tags every failure with the case name.
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DiciDataInesistente(c.precedente, c.attuale, c.occasione), c.detta);
    }
}
