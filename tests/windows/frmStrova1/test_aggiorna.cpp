// One whole planetarium computation with the engine, at the design instant
// (41° 50' N, 11° 50' E, 11 August 1999 10:35:56 UT) and at the total eclipse
// preset of that day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/deltat.h"
#include "windows/frmStrova1/calcoli/distanza_astri.h"
#include "windows/frmStrova1/calcoli/ingressi_planetario.h"
#include "windows/frmStrova1/calcoli/stato_planetario.h"

namespace {

struct Planetario {
    Motore motore;
    VistaPlanetario vista;
    ImpostazioneDeltaT deltaT;
    StatoPlanetario stato;
    std::vector<int> passi;

    Planetario() { motore.Progresso = [this](int v) { passi.push_back(v); }; }
    void Aggiorna(const IngressiPlanetario& i, const FormatoNumeri& f = FormatoC)
    {
        passi.clear();
        AggiornaPlanetario(stato, motore, vista, i, deltaT, MagnitudiDalCatalogo(), f);
    }
};

// The window's boxes after a preset (the atmosphere keeps its design values).
IngressiPlanetario IngressiDelPreset(const ImpostazionePreset& preset)
{
    IngressiPlanetario i;
    i.Latgr = preset.Latgr, i.Latmn = preset.Latmn, i.NS = preset.NS;
    i.Lgtgr = preset.Lgtgr, i.Lgtmn = preset.Lgtmn, i.EO = preset.EO;
    i.Data = preset.Data, i.Mes = preset.Mes, i.Ann = preset.Ann;
    i.Ora = preset.Ora, i.Min = preset.Min, i.Sec = preset.Sec;
    return i;
}

}  // namespace

TEST(AggiornaPlanetario, IstanteDiProgetto)
{
    Planetario p;
    p.Aggiorna(IngressiPlanetario{});
    std::vector<int> attesi;
    for (int i = 1; i <= 40; ++i) attesi.push_back(i);
    EXPECT_EQ(p.passi, attesi);
    EXPECT_NEAR(p.motore.Istante.GiornoGiulianoUT, 2451401.9416204, 5e-8);
    EXPECT_EQ(p.motore.Istante.DeltaT, 64);
    EXPECT_EQ(p.stato.Nascoste.txtGiorno, "Mercoledì");
    EXPECT_EQ(p.stato.Nascoste.txtDelt, "64");
    EXPECT_TRUE(p.stato.MessaggiData.empty());

    // Every cell the table lists is written.
    const auto& g = p.stato.Griglia;
    for (int k = 0; k < AstriPlanetario; ++k) {
        const int r = GrigliaPlanetario::RigaAstro(k);
        for (int c : {0, 1, 2, 4, 5, 6, 10, 11, 12}) EXPECT_FALSE(g.Testo(r, c).empty()) << r << "," << c;
        if (k != 0) {
            EXPECT_FALSE(g.Testo(r, 3).empty()) << r;
        }
        if (k < 10) {
            for (int c : {7, 8, 9, 13, 14}) EXPECT_FALSE(g.Testo(r, c).empty()) << r << "," << c;
        } else {
            EXPECT_FALSE(g.Testo(r, 8).empty()) << r;
        }
    }
    for (auto [r, c] : {std::pair{1, 0}, {1, 2}, {1, 4}, {2, 1}, {2, 2}, {2, 4}, {3, 1}, {4, 0}})  // (3, 3): no limb at new moon
        EXPECT_FALSE(g.Testo(r, c).empty()) << r << "," << c;
    EXPECT_EQ(g.Testo(62, 0), "Nunki (sigma Sagittarii)");
    EXPECT_EQ(p.stato.Cielo.lblSole.Testo.substr(0, 7), "Eclisse");  // the eclipse was partial in Rome

    // The Delta T setting, as the window saves it after the computation.
    EXPECT_EQ(RigheDeltaT(p.deltaT), (std::vector<std::string>{" 1", " 64"}));
}

// A date that does not exist (a month or a year that is not whole, which no key
// types, and a day beyond its month) is told by the date check and
// nothing is computed from it: no step of the engine, the instant and the table
// of the last computation stay. A fractional day is a time of that day.
TEST(AggiornaPlanetario, DataInesistenteNonSiCalcola)
{
    const Messaggio nonEsiste{"Inserire i dati corretti", "La data non esiste", IconaMessaggio::Informazione};
    struct Caso {
        const char *data, *mese, *anno;
        std::vector<Messaggio> messaggi;
        double giornoGiuliano;  // of the computation, when one is made (0 h UT of the date, then the time)
    } casi[] = {
        {"31", "2.5", "2024", {nonEsiste}, 0},
        {"1", "3", "2024.5", {nonEsiste}, 0},
        {"10", "1.5", "-44.5", {nonEsiste, nonEsiste}, 0},
        {"31", "2", "2024", {nonEsiste}, 0},
        {"28.75", "2", "2024", {}, 2460368.5 + 0.75},
        {"1", "3", "2024", {}, 2460370.5},
        {"31", "12.", "2024.", {}, 2460675.5},
    };
    const double ora = (10 * 3600 + 35 * 60 + 56) / 86400.0;  // the design time, 10:35:56 UT
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.data) + "/" + c.mese + "/" + c.anno);
        Planetario p;
        p.Aggiorna(IngressiPlanetario{});
        const double prima = p.motore.Istante.GiornoGiulianoUT;
        const std::string giornoPrima = p.stato.Nascoste.txtGiorno, cellaPrima = p.stato.Griglia.Testo(1, 0);
        IngressiPlanetario i;
        i.Data = c.data, i.Mes = c.mese, i.Ann = c.anno;
        p.Aggiorna(i);
        EXPECT_EQ(p.stato.MessaggiData, c.messaggi);
        if (!c.messaggi.empty()) {
            EXPECT_TRUE(p.passi.empty()) << "the engine ran";
            EXPECT_EQ(p.motore.Istante.GiornoGiulianoUT, prima);
            EXPECT_EQ(p.stato.Nascoste.txtGiorno, giornoPrima);
            EXPECT_EQ(p.stato.Griglia.Testo(1, 0), cellaPrima);
        } else {
            EXPECT_EQ(p.passi.size(), 40u);
            EXPECT_NEAR(p.motore.Istante.GiornoGiulianoUT, c.giornoGiuliano + ora, 1e-8);
        }
    }
}

TEST(AggiornaPlanetario, EclisseTotaleDel1999)
{
    Planetario p;
    const ImpostazionePreset preset = ImpostaEclisse("11/08/1999 Tot.");
    const IngressiPlanetario i = IngressiDelPreset(preset);
    p.Aggiorna(i);
    EXPECT_EQ(p.stato.Griglia.Testo(5, 3), "TOT.");
    EXPECT_EQ(p.stato.Griglia(5, 3).Sfondo, ColoreRosso);
    EXPECT_EQ(p.stato.Cielo.lblSole.Testo, "Eclisse Totale di Sole");
    EXPECT_TRUE(p.stato.Cielo.shpLuna.Visibile);
    const TestiDistanza d = DistanzaAngolareAstri(p.vista, p.stato, preset.Astri1, preset.Astri2, FormatoC);
    EXPECT_EQ(d.Text1.substr(0, 4), "0° ");
}

TEST(AggiornaPlanetario, PassaggioDiMercurio1999)
{
    Planetario p;
    const ImpostazionePreset preset = ImpostaEclisse("15/11/1999 Mercurio");
    const IngressiPlanetario i = IngressiDelPreset(preset);
    p.Aggiorna(i, FormatoItaliano);
    EXPECT_EQ(p.stato.Cielo.lblPas.Testo, "Passaggio di Mercurio davanti al Sole ");
    EXPECT_TRUE(p.stato.Cielo.shpPam.Visibile);
}

TEST(AggiornaPlanetario, OgniPresetMostraIlSuoEvento)
{
    // Each of the 126 places and instants, computed with the whole engine, shows
    // its event: a typing slip in a record (a wrong hemisphere, hour or degree)
    // would put the observer where nothing is seen. The places are given to the
    // minute of arc, so a central eclipse may read as a deep partial one just
    // off its path; it must still cover most of the Sun.
    Planetario p;
    for (const PresetEclisse& e : ElencoPreset()) {
        SCOPED_TRACE(e.Voce);
        const ImpostazionePreset preset = ImpostaEclisse(e.Voce);
        ASSERT_TRUE(preset.Trovato);
        p.Aggiorna(IngressiDelPreset(preset));
        EXPECT_TRUE(p.stato.MessaggiData.empty());
        const std::string tipo = std::string(e.Voce).substr(11);
        const std::string cella = p.stato.Griglia.Testo(5, 3);
        const std::string passaggio = p.stato.Cielo.lblPas.Testo;
        if (tipo == "Mercurio" || tipo == "Venere") {
            EXPECT_EQ(passaggio, "Passaggio di " + tipo + " davanti al Sole ");
            EXPECT_EQ(cella, "");
            continue;
        }
        EXPECT_EQ(passaggio, "");
        ASSERT_FALSE(cella.empty()) << "no eclipse at the preset's place and instant";
        if (tipo == "Parz.") {
            EXPECT_EQ(cella.substr(0, 5), "Par. ");
        } else if (cella != "TOT.") {
            // "Par. 98.52%" or "An. 86.27%": the number after the blank.
            const double coperto = std::stod(cella.substr(cella.find(' ') + 1));
            EXPECT_GT(coperto, 80) << cella;
        }
    }
}

TEST(AggiornaPlanetario, DeltaTManualeENascosteDelModello)
{
    // A manual Delta T moves Terrestrial Time; the hidden box keeps the model
    // value taken before the manual one replaced it.
    Planetario p;
    p.deltaT.ScegliManuale();
    p.deltaT.ImpostaTesto("100.5");
    p.Aggiorna(IngressiPlanetario{}, FormatoItaliano);
    EXPECT_EQ(p.motore.Istante.DeltaT, 100.5);
    EXPECT_EQ(p.stato.Nascoste.txtDelt, "64");
    EXPECT_NEAR(p.motore.Istante.GiornoGiulianoTT - p.motore.Istante.GiornoGiulianoUT, 100.5 / 86400, 1e-9);
    // 10:35:56 UT + 100.5 s = 10:37:36.5 TT: whole seconds carried from 59.5.
    EXPECT_EQ(p.stato.Griglia.Testo(1, 2), "10h. 37m. 37s.");
    EXPECT_EQ(p.stato.Nascoste.txtODT, "10");
    EXPECT_EQ(p.stato.Nascoste.txtminDT, "37");
    EXPECT_EQ(p.stato.Nascoste.txtSDT.substr(0, 3), "36,") << "seconds with their fraction, regional separator";
}

// The equation of time and the Sun's meridian passage of a whole computation, read
// through the functions the table's cells are written with, against values found
// outside this system. Meeus, Astronomical Algorithms, example 28.a: 1992 October
// 13.0 TD, E = +13m 42.6s (Delta T set to 0 by hand, so that 0h UT is 0h TD). The
// design instant's E and both passages were computed for this test by the same
// expression, E = L0 − 0.0057183° − α + Δψ cos ε (Meeus eq. 28.2 and 28.3), with
// the Sun's apparent right ascension, the nutation and the true obliquity from
// the IAU SOFA routines epv00, ab, pnm06a, nut06a and obl06 (Debian's python3-erfa
// 2.0.0.1; the same routines give 822.57 s for Meeus's instant), and the passage
// (180° − E − λ)/15 at the window's longitude 11° 50′ E.
TEST(AggiornaPlanetario, EquazioneDelTempoEPassaggioAlMeridiano)
{
    struct Caso {
        const char* nome;
        const char *data, *mese, *anno, *ora, *minuti, *secondi;
        const char* deltaTManuale;  // nullptr: the automatic Delta T (64 s in 1999)
        double equazioneSecondi, passaggioSecondi;
        const char *testoEquazione, *testoPassaggio;
    } casi[] = {
        {"Meeus 28.a, 1992 Oct 13.0 TD", "13", "10", "1992", "0", "0", "0", "0", 822.6,
         10 * 3600 + 58 * 60 + 57.43, "+ 13m. 43s.", "10h. 58m. 57s."},
        {"design instant, 1999 Aug 11 10:35:56 UT", "11", "8", "1999", "10", "35", "56", nullptr, -315.19,
         11 * 3600 + 17 * 60 + 55.19, "- 5m. 15s.", "11h. 17m. 55s."},
    };
    for (const auto& c : casi) {
        Planetario p;
        if (c.deltaTManuale) {
            p.deltaT.ScegliManuale();
            p.deltaT.ImpostaTesto(c.deltaTManuale);
        }
        IngressiPlanetario i;
        i.Data = c.data, i.Mes = c.mese, i.Ann = c.anno;
        i.Ora = c.ora, i.Min = c.minuti, i.Sec = c.secondi;
        p.Aggiorna(i);
        const double E = EquazioneDelTempo(p.motore);
        const double passaggio = PassaggioMeridiano(E, RadInGradi(p.motore.Osservatore.LongitudineOss));
        EXPECT_NEAR(E * 240, c.equazioneSecondi, 0.1) << c.nome;
        EXPECT_NEAR(passaggio * 3600, c.passaggioSecondi, 0.1) << c.nome;
        EXPECT_EQ(p.stato.Griglia.Testo(2, 4), c.testoEquazione) << c.nome;
        EXPECT_EQ(p.stato.Griglia.Testo(1, 4), c.testoPassaggio) << c.nome;
    }
}
