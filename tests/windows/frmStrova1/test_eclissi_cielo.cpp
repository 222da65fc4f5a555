// Eclipses, transits, occultations, the sky bands and the disc drawing of the
// planetarium, on made-up skies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cielo_di_prova.h"
#include "navigazione/sfera.h"

namespace {

const double S = GradiInRad(16.0 / 60);  // the Sun's semidiameter

struct Scena {
    CieloDiProva cielo;
    DatiCieloEclissi dati;
    StatoCielo stato = StatoCielo::Progetto();
    CellaGriglia cella;

    Scena()
    {
        dati.s = S;
        dati.m = GradiInRad(15.5 / 60);
        dati.s2 = GradiInRad(5.0 / 3600);
        dati.s3 = GradiInRad(29.0 / 3600);
        dati.r2 = 0.6;
        dati.r3 = 0.3;
        dati.R = 1.01;
        dati.Latitudine = cielo.phi;
        dati.TempoSiderale = cielo.theta;
    }
    // The Sun at altitude h (deg) in the south-east, the Moon D (rad) above it on its vertical.
    void SoleLuna(double hGradi, double D)
    {
        const double h = GradiInRad(hGradi), a = GradiInRad(150.0);
        cielo.PoniOrizzontale(0, h, a);
        cielo.PoniOrizzontale(1, h + D, a);
    }
    void Calcola(const FormatoNumeri& f = FormatoC)
    {
        cielo.SopraIlMare(dati.dip);
        EclissiECielo(stato, cella, cielo.v, dati, f);
    }
};

}  // namespace

TEST(Eclissi, TipoTestoColoreEOscuramento)
{
    struct Caso {
        const char* nome;
        double hSole;   // deg
        double mArcmin; // Moon's semidiameter
        double D;       // rad
        const char* cella;
        Colore colore;
        const char* lblSole;
        bool luna;
    };
    const double m155 = GradiInRad(15.5 / 60), m165 = GradiInRad(16.5 / 60);
    const Caso casi[] = {
        {"no overlap in daylight", 30, 15.5, S + m155 + 1e-4, "", ColoreBianco, "Giorno", false},
        {"Moon inside the Sun: annular", 30, 15.5, 0, "An. 93.85%", ColoreGiallo, "Eclisse Anulare di Sole", true},
        {"Moon covers the Sun: total", 30, 16.5, GradiInRad(0.2 / 60), "TOT.", ColoreRosso, "Eclisse Totale di Sole", true},
        {"equal discs, concentric: total", 30, 16.0, 0, "TOT.", ColoreRosso, "Eclisse Totale di Sole", true},
        {"just touching: never below 0.01%", 30, 15.5, S + m155 - 1e-9, "Par. 0.01%", ColoreEclisseParziale,
         "Eclisse Parziale di Sole", true},
        {"nearly total: at most 99.99%", 30, 16.5, m165 - S + 1e-9, "Par. 99.99%", ColoreEclisseParziale,
         "Eclisse Parziale di Sole", true},
        {"half the diameter apart", 30, 16.0, S, "Par. 39.10%", ColoreEclisseParziale, "Eclisse Parziale di Sole", true},
        {"Sun below the horizon: no eclipse", -1, 16.5, 0, "", ColoreBianco, "Crepuscolo civile", false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scena s;
        s.dati.m = GradiInRad(c.mArcmin / 60);
        s.SoleLuna(c.hSole, c.D);
        s.Calcola();
        EXPECT_EQ(s.cella.Testo, c.cella);
        EXPECT_EQ(s.cella.Sfondo, c.colore);
        EXPECT_EQ(s.stato.lblSole.Testo, c.lblSole);
        EXPECT_EQ(s.stato.shpLuna.Visibile, c.luna);
    }
}

// The geometry as numbers, before the display rules: the eclipse's kind, and the
// obscuration as computed (the cell shows it kept within 0.01 % and 99.99 %).
TEST(Eclissi, GeometriaComeNumeri)
{
    const double m155 = GradiInRad(15.5 / 60);
    struct Caso {
        const char* nome;
        double hSole, mArcmin, D;
        GenereEclisse eclisse;
        bool lemboSu;
        double oscuramento;  // < 0: none
    } casi[] = {
        {"annular", 30, 15.5, 0, GenereEclisse::Anulare, true, 100 * (m155 / S) * (m155 / S)},
        {"total", 30, 16.5, GradiInRad(0.2 / 60), GenereEclisse::Totale, true, -1},
        {"just touching", 30, 15.5, S + m155 - 1e-9, GenereEclisse::Parziale, true, 0},
        {"no overlap", 30, 15.5, S + m155 + 1e-4, GenereEclisse::Nessuna, true, -1},
        {"Sun below the horizon", -1, 16.5, 0, GenereEclisse::Nessuna, false, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scena s;
        s.dati.m = GradiInRad(c.mArcmin / 60);
        s.SoleLuna(c.hSole, c.D);
        const GeometriaEclissi g = CalcolaGeometriaEclissi(s.cielo.v, s.dati);
        EXPECT_EQ(g.Eclisse, c.eclisse);
        EXPECT_EQ(g.LemboSu, c.lemboSu);
        EXPECT_NEAR(g.Distanza[1], c.D, 1e-12);
        EXPECT_EQ(g.Oscuramento.has_value(), c.oscuramento >= 0);
        if (g.Oscuramento) { EXPECT_NEAR(*g.Oscuramento, c.oscuramento, 1e-4); }
    }
}

TEST(Eclissi, OscuramentoAiConfini)
{
    const double m = GradiInRad(15.5 / 60);
    // Annular geometry: the whole lunar disc on the Sun.
    EXPECT_DOUBLE_EQ(*OscuramentoParziale(S, m, 0), 100 * (m / S) * (m / S));
    // Equal discs exactly one radius apart (the classical lens of 39.1 %).
    EXPECT_NEAR(*OscuramentoParziale(S, S, S), 39.1002, 1e-4);
    // At the partial/total boundary rounding must not give NaN.
    for (double D : {1e-9, 1e-12, 1e-15}) {
        const double mm = S + D;  // internally tangent
        const auto p = OscuramentoParziale(S, mm * (1 - 1e-16), D);
        ASSERT_TRUE(p.has_value()) << D;
        EXPECT_FALSE(std::isnan(*p)) << D;
        EXPECT_NEAR(*p, 100, 1e-3) << D;
    }
    EXPECT_TRUE(TotaleEclisse(S, S, 0));
    EXPECT_FALSE(OscuramentoParziale(S, S, 0).has_value());
    EXPECT_FALSE(OscuramentoParziale(S, m, S + m).has_value());
}

TEST(Eclissi, OscuramentoConVirgolaDecimale)
{
    Scena s;
    s.SoleLuna(30, 0);
    s.Calcola(FormatoItaliano);
    EXPECT_EQ(s.cella.Testo, "An. 93,85%");
}

TEST(Eclissi, DischiIntornoAlSole)
{
    Scena s;
    s.SoleLuna(30, GradiInRad(20.0 / 60));  // partial, Moon 20' towards the zenith
    s.Calcola();
    const double sg = 16.0 / 60;
    EXPECT_TRUE(s.stato.shpSole.Visibile);
    EXPECT_NEAR(s.stato.shpSole.Larghezza, sg * 3000, 1e-9);
    EXPECT_EQ(s.stato.shpSole.Sinistra, 1200);
    EXPECT_EQ(s.stato.shpSole.Alto, 3300);
    // The Moon straight towards the zenith: drawn above the Sun by 1500 twips a degree.
    const double mg = 15.5 / 60;
    EXPECT_NEAR(s.stato.shpLuna.Larghezza, mg * 3000, 1e-9);
    EXPECT_NEAR(s.stato.shpLuna.Alto, 3300 + (sg - mg) * 1500 - (20.0 / 60) * 1500, 1e-6);
    EXPECT_NEAR(s.stato.shpLuna.Sinistra, 1200 + (sg - mg) * 1500, 1e-6);
}

TEST(Eclissi, DirezioneOrizzontaleDelDisco)
{
    // The Moon level with the Sun on its left as seen from the south-facing
    // observer (to the east, the Sun in the south): drawn left of the Sun.
    Scena s;
    const double h = GradiInRad(30.0);
    s.cielo.PoniOrizzontale(0, h, GradiInRad(180.0));
    s.cielo.PoniOrizzontale(1, h, GradiInRad(180.0) - GradiInRad(20.0 / 60) / std::cos(h));
    s.Calcola();
    EXPECT_LT(s.stato.shpLuna.Sinistra, 1200 + (16.0 - 15.5) / 60 * 1500 - 400);
    EXPECT_NEAR(s.stato.shpLuna.Alto, 3300 + (16.0 - 15.5) / 60 * 1500, 20);
}

TEST(Transiti, TestiDischiEVisibilita)
{
    struct Caso {
        const char* nome;
        bool mercurio, venere;
        double r2, r3;
        const char* testo;
    };
    const Caso casi[] = {
        {"none", false, false, 0.6, 0.3, ""},
        {"Mercury", true, false, 0.6, 0.3, "Passaggio di Mercurio davanti al Sole "},
        {"Venus", false, true, 0.6, 0.3, "Passaggio di Venere davanti al Sole "},
        {"both, Mercury first", true, true, 0.6, 0.3,
         "Passaggio di Mercurio davanti al Sole Passaggio di Venere davanti al Sole "},
        {"beyond the Sun: no transit", true, true, 1.4, 1.7, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scena s;
        s.dati.r2 = c.r2;
        s.dati.r3 = c.r3;
        s.SoleLuna(30, GradiInRad(5.0));
        const double h = GradiInRad(30.0), a = GradiInRad(150.0);
        s.cielo.PoniOrizzontale(2, c.mercurio ? h + GradiInRad(5.0 / 60) : h - GradiInRad(2.0), a);
        s.cielo.PoniOrizzontale(3, c.venere ? h - GradiInRad(8.0 / 60) : h + GradiInRad(3.0), a);
        s.Calcola();
        EXPECT_EQ(s.stato.lblPas.Testo, c.testo);
        EXPECT_TRUE(s.stato.lblPas.Visibile);  // the Sun is up
        EXPECT_EQ(s.stato.shpPam.Visibile, c.mercurio && c.r2 < 1.01);
        EXPECT_EQ(s.stato.shpPav.Visibile, c.venere && c.r3 < 1.01);
    }
}

TEST(Transiti, GeometriaDeiDischi)
{
    Scena s;
    s.SoleLuna(30, GradiInRad(5.0));
    const double h = GradiInRad(30.0), a = GradiInRad(150.0);
    s.cielo.PoniOrizzontale(2, h + GradiInRad(6.0 / 60), a);  // 6' towards the zenith
    s.cielo.PoniOrizzontale(3, h - GradiInRad(6.0 / 60), a);  // 6' towards the horizon
    s.Calcola();
    const double sg = 16.0 / 60;
    EXPECT_NEAR(s.stato.shpPam.Larghezza, sg / 15 * 3000, 1e-9);
    EXPECT_NEAR(s.stato.shpPam.Alto, 3300 + (sg - sg / 15) * 1500 - 0.1 * 1500, 1e-6);
    EXPECT_NEAR(s.stato.shpPam.Sinistra, 1200 + (sg - sg / 15) * 1500, 1e-6);
    EXPECT_NEAR(s.stato.shpPav.Larghezza, sg / 10 * 3000, 1e-9);
    EXPECT_NEAR(s.stato.shpPav.Alto, 3300 + (sg - sg / 10) * 1500 + 0.1 * 1500, 1e-6);
}

TEST(Occultazioni, AstroNascostoDallaLuna)
{
    // Night: the Sun deep below, the Moon up; Aldebaran (index 11) and Antares
    // (index 13) near the Moon.
    Scena s;
    s.SoleLuna(-30, GradiInRad(100.0));
    s.cielo.PoniOrizzontale(1, GradiInRad(40.0), GradiInRad(100.0));
    s.cielo.PoniOrizzontale(11, GradiInRad(40.0) + GradiInRad(10.0 / 60), GradiInRad(100.0));
    s.cielo.PoniOrizzontale(13, GradiInRad(40.0) - GradiInRad(12.0 / 60), GradiInRad(100.0));
    // Antares exactly at the Moon's semidiameter counts.
    const auto& c = s.cielo.v.CoordAstri;
    s.dati.m = ArcoPerCoseni(c[1][1], c[0][1], c[1][13], c[0][13], CosenoFuoriDominio::Trattenuto);
    s.Calcola();
    EXPECT_EQ(s.stato.AstroOccultato, 13);
    EXPECT_EQ(s.stato.lblLunocc.Testo, s.cielo.v.NomiAstri[13]);
    EXPECT_TRUE(s.stato.lblOcc.Visibile);
    EXPECT_TRUE(s.stato.lblLunocc.Visibile);
    EXPECT_FALSE(s.stato.lblPas.Visibile);

    // Nothing within: "nessuno".
    s.dati.m = GradiInRad(5.0 / 60);
    s.Calcola();
    EXPECT_EQ(s.stato.lblLunocc.Testo, "nessuno");
}

// The search covers every body after the Moon: the planets from Mercury
// (index 2) and the stars up to the last one (index 75), each found when it is
// alone behind the Moon, 10' from its centre, or exactly at its semidiameter.
// The Sun behind the Moon is an eclipse, not an occultation.
TEST(Occultazioni, OgniCorpoDellaRicerca)
{
    struct Caso {
        const char* nome;
        int corpo;
        int atteso;  // -1: none
    } casi[] = {
        {"Mercury, the first of the search", 2, 2},
        {"Venus", 3, 3},
        {"Pluto, the last planet", 10, 10},
        {"Antares, a star", 13, 13},
        {"the last star", AstriPlanetario - 1, AstriPlanetario - 1},
        {"the Sun: an eclipse, no occultation", 0, -1},
    };
    const double hLuna = GradiInRad(40.0), aLuna = GradiInRad(100.0);
    for (const Caso& c : casi) {
        ASSERT_TRUE(c.corpo >= 0 && c.corpo < AstriPlanetario && c.corpo != 1) << c.nome;
        for (const bool alBordo : {false, true}) {
            std::string nome = c.nome;
            nome += alBordo ? ", at the Moon's limb" : ", 10' from the Moon's centre";
            SCOPED_TRACE(nome);
            Scena s;
            s.SoleLuna(-30, GradiInRad(100.0));
            s.cielo.PoniOrizzontale(1, hLuna, aLuna);
            s.cielo.PoniOrizzontale(c.corpo, hLuna + GradiInRad(10.0 / 60), aLuna);
            if (alBordo) {
                const auto& v = s.cielo.v.CoordAstri;
                s.dati.m = ArcoPerCoseni(v[1][1], v[0][1], v[1][c.corpo], v[0][c.corpo], CosenoFuoriDominio::Trattenuto);
            }
            s.Calcola();
            EXPECT_EQ(s.stato.AstroOccultato, c.atteso);
            EXPECT_EQ(s.stato.lblLunocc.Testo, c.atteso < 0 ? "nessuno" : s.cielo.v.NomiAstri[c.atteso]);
        }
    }
    // The first body of the search is Mercury, the one after the Moon.
    EXPECT_EQ(CieloDiProva().v.NomiAstri[2], "Mercurio");
}

// The labels show while the Moon's upper limb is at or above the sea horizon:
// its refracted altitude plus the dip at least minus its semidiameter. On the
// horizon the rows sit on that boundary and a hair below it, with and without a
// height of eye; the Sun's upper limb likewise hides them from the sea horizon
// up. Semidiameters, dip and the hair are multiples of a power of two, so that
// each sum of the rule is exact and a boundary row lies on its boundary.
TEST(Occultazioni, VisibilitaDelleEtichette)
{
    const double q = std::ldexp(1.0, -12);  // rad
    const double sSole = 19 * q;            // 15.95'
    const double mLuna = 18 * q;            // 15.11'
    const double dip91 = 20 * q;            // 16.8': a height of eye of about 91 m
    const double capello = std::ldexp(1.0, -20);
    struct Caso {
        const char* nome;
        double hSole, hLuna, dip;  // refracted altitudes and dip, rad
        bool visibili;
    };
    const double lontano = GradiInRad(-20.0), alta = GradiInRad(30.0);
    const Caso casi[] = {
        {"Moon up, Sun down", lontano, alta, 0, true},
        {"daylight: hidden though the Moon covers a star", GradiInRad(20.0), alta, 0, false},
        {"Moon below the horizon", lontano, GradiInRad(-3.0), 0, false},
        {"Moon's centre on the horizon", lontano, 0, 0, true},
        {"Moon's centre below, its upper limb up", lontano, -mLuna / 2, 0, true},
        {"Moon's upper limb exactly on the horizon", lontano, -mLuna, 0, true},
        {"Moon's upper limb a hair below the horizon", lontano, -mLuna - capello, 0, false},
        {"eye at 91 m: Moon's upper limb exactly on the sea horizon", lontano, -mLuna - dip91, dip91, true},
        {"eye at 91 m: Moon's upper limb a hair below the sea horizon", lontano, -mLuna - dip91 - capello, dip91,
         false},
        {"eye at 91 m: the refracted upper limb below 0, the sea horizon's above", lontano, -mLuna - dip91 / 2, dip91,
         true},
        {"Sun's upper limb on the horizon", -sSole, alta, 0, false},
        {"Sun's upper limb a hair below the horizon", -sSole - capello, alta, 0, true},
        {"eye at 91 m: Sun's upper limb on the sea horizon", -sSole - dip91, alta, dip91, false},
        {"eye at 91 m: Sun's upper limb a hair below the sea horizon", -sSole - dip91 - capello, alta, dip91, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scena s;
        s.dati.s = sSole;
        s.dati.m = mLuna;
        s.dati.dip = c.dip;
        s.cielo.PoniOrizzontale(0, c.hSole, GradiInRad(300.0));
        s.cielo.PoniOrizzontale(1, c.hLuna, GradiInRad(100.0));
        s.cielo.PoniOrizzontale(20, c.hLuna, GradiInRad(100.0));
        s.Calcola();
        EXPECT_EQ(s.stato.AstroOccultato, 20);
        EXPECT_EQ(s.stato.lblOcc.Visibile, c.visibili);
        EXPECT_EQ(s.stato.lblLunocc.Visibile, c.visibili);
    }
}

// Overlapping discs hide them whatever the Sun's altitude; discs that only touch
// do not. The Sun's upper limb is down and the Moon's up, its centre below the
// horizon.
TEST(Occultazioni, DischiDiSoleELunaCheSiToccano)
{
    Scena s;
    s.SoleLuna(-0.6, GradiInRad(0.2));
    s.Calcola();
    EXPECT_FALSE(s.stato.lblPas.Visibile);
    EXPECT_FALSE(s.stato.lblOcc.Visibile);

    s.SoleLuna(-0.6, GradiInRad(31.0 / 60));
    const auto& v = s.cielo.v.CoordAstri;
    const double D = ArcoPerCoseni(v[1][0], v[0][0], v[1][1], v[0][1], CosenoFuoriDominio::Trattenuto);
    s.dati.m = D - S;  // exact (D and S are within a factor of two): the discs touch
    ASSERT_EQ(S + s.dati.m, D);
    ASSERT_LT(v[1][1], 0);
    s.Calcola();
    EXPECT_FALSE(s.stato.lblPas.Visibile);
    EXPECT_TRUE(s.stato.lblOcc.Visibile);
    EXPECT_TRUE(s.stato.lblLunocc.Visibile);
}

TEST(Cielo, FasceDelCielo)
{
    const double sg = 16.0 / 60;
    struct Caso {
        const char* nome;
        double hRifratta;  // deg
        double dip;        // rad
        const char* lblSole;
        Colore colore;
        const char* lblMag;
        bool fascia;
        bool lblPas;
    };
    const double dip100 = GradiInRad(1.76 * 10) / 60;
    const Caso casi[] = {
        {"day", 10, 0, "Giorno", ColoreGiallo, "", false, true},
        {"centre on the horizon", 0, 0, "Alba - Tramonto", ColoreArancio,
         "   Sono visibili astri di magnitudine inferiore a 0", true, true},
        {"lower limb exactly on the horizon: day", sg, 0, "Giorno", ColoreGiallo, "", false, true},
        {"upper limb exactly on the horizon", -sg, 0, "Alba - Tramonto", ColoreArancio,
         "   Sono visibili astri di magnitudine inferiore a 0", false, true},
        {"civil", -3, 0, "Crepuscolo civile", Colore{0, 0, 255},
         "   Sono visibili astri di magnitudine inferiore ad 1", false, false},
        {"-6 exactly: civil", -6, 0, "Crepuscolo civile", Colore{0, 0, 255},
         "   Sono visibili astri di magnitudine inferiore ad 1", false, false},
        {"-12 exactly: nautical", -12, 0, "Crepuscolo nautico", Colore{0, 0, 170},
         "   Sono visibili astri di magnitudine inferiore a 3", false, false},
        {"-18 exactly: astronomical", -18, 0, "Crepuscolo astronomico", Colore{0, 0, 128},
         "   Sono visibili astri di magnitudine inferiore a 5", false, false},
        {"night", -18.01, 0, "Notte", Colore{0, 0, 16}, "   Non è più visibile l'orizzonte", false, false},
        {"100 m of height: -0.5 deg is sunrise", -0.5, dip100, "Alba - Tramonto", ColoreArancio,
         "   Sono visibili astri di magnitudine inferiore a 0", true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Scena s;
        s.dati.dip = c.dip;
        s.cielo.PoniOrizzontale(0, GradiInRad(c.hRifratta), GradiInRad(250.0));
        if (c.hRifratta == sg) s.cielo.v.CoordAstri[1][0] = S;
        if (c.hRifratta == -sg) s.cielo.v.CoordAstri[1][0] = -S;
        s.Calcola();
        EXPECT_EQ(s.stato.lblSole.Testo, c.lblSole);
        EXPECT_EQ(s.stato.shpSole.Riempimento, c.colore);
        EXPECT_EQ(s.stato.shpSole.Bordo, c.colore);
        EXPECT_EQ(s.stato.lblMag.Testo, c.lblMag);
        EXPECT_TRUE(s.stato.lblMag.Visibile);
        EXPECT_EQ(s.stato.shpStrova.Visibile, c.fascia);
        EXPECT_EQ(s.stato.lblPas.Visibile, c.lblPas);
    }
}

TEST(Cielo, FasciaDellOrizzonte)
{
    const double sg = 16.0 / 60;
    Scena s;
    s.cielo.PoniOrizzontale(0, 0, GradiInRad(250.0));
    s.Calcola();
    // The horizon through the disc's centre; low Sun: the band reaches 4200.
    EXPECT_NEAR(s.stato.shpStrova.Alto, 3300 + 1500 * sg, 1e-9);
    EXPECT_NEAR(s.stato.shpStrova.Alto + s.stato.shpStrova.Altezza, 4200, 1e-9);
    EXPECT_EQ(s.stato.shpStrova.Sinistra, 960);
    EXPECT_EQ(s.stato.shpStrova.Larghezza, 1300);
}

TEST(Cielo, NotteSenzaDisegniIntornoAlSole)
{
    Scena s;
    s.SoleLuna(-25, 0);
    s.cielo.PoniOrizzontale(2, GradiInRad(-25.0), GradiInRad(150.0));
    s.Calcola();
    EXPECT_EQ(s.cella.Testo, "");
    EXPECT_FALSE(s.stato.shpLuna.Visibile);
    EXPECT_FALSE(s.stato.shpPam.Visibile);
    EXPECT_FALSE(s.stato.shpPav.Visibile);
    EXPECT_FALSE(s.stato.lblPas.Visibile);
}

TEST(Cielo, EclisseAllAlbaNominataSoloDallaCella)
{
    Scena s;
    s.SoleLuna(0, GradiInRad(10.0 / 60));
    s.Calcola();
    EXPECT_EQ(s.cella.Testo.substr(0, 5), "Par. ");
    EXPECT_EQ(s.stato.lblSole.Testo, "Alba - Tramonto");
    EXPECT_TRUE(s.stato.shpLuna.Visibile);
}
