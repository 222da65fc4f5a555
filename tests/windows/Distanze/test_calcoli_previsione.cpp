// The predicted lunar distance: the limb rule, the index error, the reference
// texts, and what one engine run leaves (Delta T rule, captions, pressure and
// temperature).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "costruzione_osservazioni.h"
#include "engine/angoli.h"
#include "services/deltat.h"
#include "services/visualizzazione.h"
#include "tests/elenchi.h"
#include "tests/engine/motore_di_prova.h"
#include "windows/Distanze/calcoli/distanza_lunare.h"

namespace {

constexpr double kPrimo = 3.14159265358979 / 180 / 60;  // one arcminute in radians

// Places with the Moon at the celestial equator and the Sun due north of it on
// the sky (position angle 0): the bright limb faces north.
LuoghiDistanza LuoghiBase()
{
    LuoghiDistanza l;
    l.AlfaLuna = GradiInRad(100);
    l.DeclinazioneLuna = 0;
    l.AlfaSole = GradiInRad(100);
    l.DeclinazioneSole = GradiInRad(60);
    l.AzimutLuna = GradiInRad(120);
    l.AltezzaLuna = GradiInRad(35);
    l.SemidiametroLuna = 15.5 * kPrimo;
    l.SemidiametroSole = 16.1 * kPrimo;
    l.AzimutRiferimento = GradiInRad(200);
    l.AltezzaRiferimento = GradiInRad(20);
    return l;
}

// Spherical law of cosines on altitude and azimuth only, so the reference's right ascension and
// declination never change the centre distance. They only choose the limb. With the base places
// (hR 20°, hL 35°, azimuth gap 80°): cos d ≈ 0.196 + 0.134 = 0.330, so d ≈ 70.7°.
double CentriAttesi(const LuoghiDistanza& l)
{
    return std::acos(std::sin(l.AltezzaRiferimento) * std::sin(l.AltezzaLuna) +
                     std::cos(l.AltezzaRiferimento) * std::cos(l.AltezzaLuna) *
                         std::cos(l.AzimutRiferimento - l.AzimutLuna));
}

// For the Sun the limb rule never depends on direction. Both semidiameters are always subtracted
// from the centre distance, and the index error in arcminutes is added. With the base places that
// is centres − 15.5′ − 16.1′ + 0.7′, checked here in each of four quadrants, including a Sun below
// the horizon.
TEST(DistanzaLunare, IlSoleToccaIlLemboDaFuoriQualunqueSiaLaGeometria)
{
    struct Caso {
        const char* nome;
        double alfaSole, decSole, azR, hR;
    } casi[] = {
        {"Sole a nord della Luna", 100, 60, 200, 20},
        {"Sole a sud, basso", 100, -60, 250, 2},
        {"Sole a est, alto", 160, 0, 90, 70},
        {"Sole a ovest, sotto l'orizzonte", 40, 10, 300, -10},
    };
    for (const Caso& c : casi) {
        // Each case starts from fresh base places, so one case's overrides never leak into the
        // next.
        LuoghiDistanza l = LuoghiBase();
        l.AlfaSole = GradiInRad(c.alfaSole);
        l.DeclinazioneSole = GradiInRad(c.decSole);
        l.AzimutRiferimento = GradiInRad(c.azR);
        l.AltezzaRiferimento = GradiInRad(c.hR);
        const PredizioneDistanza p = CalcolaDistanzaLunare(l, GenereRiferimento::Sole, 0.7);
        EXPECT_NEAR(p.DistanzaCentri, CentriAttesi(l), 1e-12) << c.nome;
        EXPECT_NEAR(p.DistanzaCalcolata,
                    CentriAttesi(l) - l.SemidiametroLuna - l.SemidiametroSole + 0.7 * kPrimo, 1e-12)
            << c.nome;
    }
}

// For a star or planet only the Moon's semidiameter is applied. It is subtracted when the
// reference lies on the bright-limb side, which faces north here, and added when it lies on the
// dark side. The ±0.001° cases sit just either side of due east, 90° from the bright limb, where
// the choice flips.
TEST(DistanzaLunare, LatoIlluminatoOdOscuroDellaLuna)
{
    // The Sun due north of the Moon: bright limb at position angle 0.
    struct Caso {
        const char* nome;
        double alfaRif, decRif;  // degrees
        double segnoAtteso;      // +1: near limb (semidiameter off); −1: far limb (added)
    } casi[] = {
        {"stella a nord, lato illuminato", 100, 30, +1},
        {"stella a sud, lato oscuro", 100, -30, -1},
        {"stella a nord-est", 130, 20, +1},
        {"stella a sud-ovest", 70, -20, -1},
        {"stella appena a nord dell'est", 130, 0.001, +1},
        {"stella appena a sud dell'est", 130, -0.001, -1},
    };
    for (const Caso& c : casi) {
        LuoghiDistanza l = LuoghiBase();
        l.AlfaRiferimento = GradiInRad(c.alfaRif);
        l.DeclinazioneRiferimento = GradiInRad(c.decRif);
        // Stars and planets follow the same rule; no planet semidiameter enters the correction.
        for (GenereRiferimento g : {GenereRiferimento::Stella, GenereRiferimento::Pianeta}) {
            const PredizioneDistanza p = CalcolaDistanzaLunare(l, g, 0);
            EXPECT_NEAR(p.AngoloLemboIlluminato, 0, 1e-12) << c.nome;
            EXPECT_DOUBLE_EQ(p.CorrezioneSemidiametri, c.segnoAtteso * l.SemidiametroLuna) << c.nome;
            EXPECT_NEAR(p.DistanzaCalcolata, CentriAttesi(l) - c.segnoAtteso * l.SemidiametroLuna, 1e-12)
                << c.nome;
        }
    }
}

TEST(DistanzaLunare, AngoloDiPosizioneNeiQuattroQuadranti)
{
    struct Caso {
        const char* nome;
        double alfa, delta;  // degrees; Moon at RA 100°, dec 0
        double atteso;       // degrees
    } casi[] = {
        {"nord", 100, 30, 0},
        {"est", 130, 0, 90},
        {"sud", 100, -30, 180},
        {"ovest", 70, 0, -90},
    };
    for (const Caso& c : casi) {
        // The first pair is the target and the second is the Moon at RA 100°, dec 0. The angle is
        // measured from north through east, so east gives 90°, south 180° and west −90° rather
        // than 270°.
        const double a = AngoloDiPosizione(GradiInRad(c.alfa), GradiInRad(c.delta), GradiInRad(100), 0);
        EXPECT_NEAR(RadInGradi(a), c.atteso, 1e-6) << c.nome;
        EXPECT_GT(a, -PI_STROVA / 2) << c.nome;
        EXPECT_LT(a, 3 * PI_STROVA / 2) << c.nome;
    }
}

// The index error goes in as arcminutes and comes out as a plain linear shift of the computed
// distance. This holds for negative, zero and positive readings alike.
TEST(DistanzaLunare, ErroreDIndiceSommatoAllaLettura)
{
    struct Caso {
        double primi;
    } casi[] = {{-1.5}, {0}, {2.25}};
    const LuoghiDistanza l = LuoghiBase();
    const double senza = CalcolaDistanzaLunare(l, GenereRiferimento::Stella, 0).DistanzaCalcolata;
    for (const Caso& c : casi) {
        const double con = CalcolaDistanzaLunare(l, GenereRiferimento::Stella, c.primi).DistanzaCalcolata;
        EXPECT_NEAR((con - senza) / kPrimo, c.primi, 1e-9) << c.primi;
    }
}

// Recognition matches the exact list texts. Case matters ("sole" is unknown), and so does any
// suffix or designation, so a bare "Venere" or "Regulus" is unknown. The Moon, Uranus and empty
// text are unknown too and get column −1. The Sun and planets carry the engine's body constant,
// and stars carry their star-table column.
TEST(DistanzaLunare, TestiDelRiferimento)
{
    const auto nomi = Nomi();
    struct Caso {
        std::string testo;
        GenereRiferimento genere;
        int colonna;
    } casi[] = {
        {"Sole", GenereRiferimento::Sole, Sole},
        {"Mercurio", GenereRiferimento::Pianeta, Mercurio},
        {"Venere (non consigliato)", GenereRiferimento::Pianeta, Venere},
        {"Marte", GenereRiferimento::Pianeta, Marte},
        {"Giove", GenereRiferimento::Pianeta, Giove},
        {"Saturno", GenereRiferimento::Pianeta, Saturno},
        {"Acamar (teta Eridani)", GenereRiferimento::Stella, 1},
        {"Regulus (alfa Leonis)", GenereRiferimento::Stella, 54},
        {"Zubenelgenubi (alfa Librae)", GenereRiferimento::Stella, 66},
        {"Venere", GenereRiferimento::Sconosciuto, -1},
        {"sole", GenereRiferimento::Sconosciuto, -1},
        {"Luna", GenereRiferimento::Sconosciuto, -1},
        {"Urano", GenereRiferimento::Sconosciuto, -1},
        {"Regulus", GenereRiferimento::Sconosciuto, -1},
        {"", GenereRiferimento::Sconosciuto, -1},
    };
    for (const Caso& c : casi) {
        const RiferimentoScelto r = RiconosciRiferimento(c.testo, nomi);
        EXPECT_EQ(r.Genere, c.genere) << '"' << c.testo << '"';
        EXPECT_EQ(r.Colonna, c.colonna) << '"' << c.testo << '"';
    }
}

TEST(DistanzaLunare, ElenchiDellaFinestra)
{
    const auto nomi = Nomi();
    const auto rif = ElencoRiferimenti(nomi);
    // Seventy-two entries: the Sun and five planets at 0–5, then stars from 6 to 71. List index i
    // maps to star column i − 5, so Acamar at 6 is column 1 and Zubenelgenubi at 71 is column 66.
    ControllaElenco(rif, 72,
                    {{0, "Sole"},
                     {2, "Venere (non consigliato)"},
                     {5, "Saturno"},
                     {6, "Acamar (teta Eridani)"},
                     {71, "Zubenelgenubi (alfa Librae)"}});
    // Every text the window offers must come back as a known reference, so the list and the
    // recogniser cannot drift apart.
    for (const auto& t : rif) EXPECT_NE(RiconosciRiferimento(t, nomi).Genere, GenereRiferimento::Sconosciuto) << t;

    // The bodies list has 77 entries: Sun lower limb at 0, Moon centre at 5, Saturn at 10, then
    // the same 66 stars from 11 to 76.
    ControllaElenco(ElencoCorpiDistanze(nomi), 77,
                    {{0, "Sole (lembo inferiore)"},
                     {5, "Luna (centro)"},
                     {10, "Saturno"},
                     {11, "Acamar (teta Eridani)"},
                     {76, "Zubenelgenubi (alfa Librae)"}});
}

// ---- one engine run ----------------------------------------------------------

struct Esecuzione {
    Motore motore;
    ImpostazioneDeltaT impostazione;
    std::vector<std::string> didascalie;
    Esecuzione()
    {
        // The caption handler captures this, so an Esecuzione must stay where it was built; a copy
        // or move would leave the handler writing into the old vector.
        impostazione.Didascalie.Iscrivi([this](const std::string& d) { didascalie.push_back(d); });
        PonOsservatore(motore, 41.8, 12.5, 990, -5);
    }
};

// Each case runs the engine at the same date and time in a different year. Automatic mode gives
// the navigation-window value and the caption "automatico" with two spaces before the seconds.
// Manual mode parses the typed text, and a negative value takes one space because the sign fills
// the gap. Every run must raise exactly one caption.
TEST(DistanzaLunareMotore, DeltaTDelleFinestreDiNavigazioneEDidascalie)
{
    struct Caso {
        double anno;
        const char* manuale;  // the planetarium's Delta T box in manual mode; nullptr: automatic
        double deltaT;
        const char* didascalia;
    } casi[] = {
        {2024, nullptr, 70, "Delta T automatico  70 sec."},
        {2011, nullptr, 66, "Delta T automatico  66 sec."},
        {2013, nullptr, 67, "Delta T automatico  67 sec."},
        {2018, nullptr, 68, "Delta T automatico  68 sec."},
        {2010, nullptr, 66, "Delta T automatico  66 sec."},
        {2024, "72.5", 72.5, "Delta T manuale  72.5 sec."},
        {2024, "-3", -3, "Delta T manuale -3 sec."},
    };
    for (const Caso& c : casi) {
        Esecuzione e;
        if (c.manuale) {
            e.impostazione.ScegliManuale();
            e.impostazione.ImpostaTesto(c.manuale);
        }
        CondizioniPredizione cond;
        // Linking the setting is what makes the run read Delta T from it and announce a caption.
        // Without it, as in the pressure test, the model value is used silently.
        cond.Impostazione = &e.impostazione;
        const ProvaDistanza p = DistanzaLunareApparente(e.motore, {c.anno, 3, 5, 10, 0, 0},
                                                        {GenereRiferimento::Sole, Sole}, 0, cond);
        EXPECT_EQ(p.DeltaT, c.deltaT) << c.anno;
        // The value is both returned in the result and left in the engine's instant, so later
        // readings of the engine see the same Delta T.
        EXPECT_EQ(e.motore.Istante.DeltaT, c.deltaT) << c.anno;
        ASSERT_EQ(e.didascalie.size(), 1u) << c.anno;
        EXPECT_EQ(e.didascalie[0], c.didascalia) << c.anno;
    }
    // The planetarium's table gives 69 s for 2024.
    EXPECT_EQ(DeltaTAnno(2024, 3, 5, 2460374.5, RegolaDeltaT::Planetario), 69);
}

TEST(DistanzaLunareMotore, PressioneETemperaturaDellaPrevisione)
{
    Esecuzione e;
    // Whatever pressure and temperature PonOsservatore gave the observer, the run overwrites them
    // with the prediction's conditions.
    CondizioniPredizione cond;  // 1013 hPa, 15 °C
    DistanzaLunareApparente(e.motore, {2024, 3, 5, 10, 0, 0}, {GenereRiferimento::Stella, 54}, 0, cond);
    EXPECT_EQ(e.motore.Osservatore.Pressione, 1013);
    EXPECT_EQ(e.motore.Osservatore.Temperatura, 15);
    // No setting given: the model value, and no caption.
    EXPECT_EQ(e.motore.Istante.DeltaT, 70);
    EXPECT_TRUE(e.didascalie.empty());
}

// Row 8 of the engine tables is read as azimuth and row 9 as altitude, both in radians. The star
// table is used for stars and the body table for the Sun and planets. The prediction must match
// the cosine rule on these rows to 1e-9.
TEST(DistanzaLunareMotore, LeggeLeTabelleDelMotore)
{
    // The prediction equals the cosine rule on the engine's own rows, for the
    // Sun, a planet and a star.
    struct Caso {
        RiferimentoScelto rif;
    } casi[] = {{{GenereRiferimento::Sole, Sole}}, {{GenereRiferimento::Pianeta, Giove}},
                {{GenereRiferimento::Stella, 54}}};
    for (const Caso& c : casi) {
        Esecuzione e;
        // Empty conditions: default pressure and temperature, and no Delta T setting.
        const ProvaDistanza p = DistanzaLunareApparente(e.motore, {2024, 3, 5, 10, 0, 0}, c.rif, 0, {});
        const Motore& m = e.motore;
        const bool stella = c.rif.Genere == GenereRiferimento::Stella;
        const double azR = stella ? m.DatiStelle(8, c.rif.Colonna) : m.DatiCorpi(8, c.rif.Colonna);
        const double hR = stella ? m.DatiStelle(9, c.rif.Colonna) : m.DatiCorpi(9, c.rif.Colonna);
        const double centri = std::acos(std::sin(hR) * std::sin(m.DatiCorpi(9, Luna)) +
                                        std::cos(hR) * std::cos(m.DatiCorpi(9, Luna)) *
                                            std::cos(azR - m.DatiCorpi(8, Luna)));
        EXPECT_NEAR(p.Predizione.DistanzaCentri, centri, 1e-9) << c.rif.Colonna;
        EXPECT_EQ(p.GiornoGiulianoUT, m.Istante.GiornoGiulianoUT);
        // The Moon's semidiameter is only checked to fall between 14′ and 17.5′, a plausible range
        // rather than an exact value.
        EXPECT_GT(m.SemidiametroLuna, 14 * kPrimo);
        EXPECT_LT(m.SemidiametroLuna, 17.5 * kPrimo);
    }
}

}  // namespace
