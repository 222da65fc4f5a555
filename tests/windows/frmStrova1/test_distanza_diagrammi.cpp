// The angular distance between two bodies and the altitude and azimuth dials.
#include <gtest/gtest.h>

#include <cmath>

#include "cielo_di_prova.h"
#include "navigazione/sfera.h"
#include "windows/frmStrova1/calcoli/diagrammi.h"
#include "windows/frmStrova1/calcoli/distanza_astri.h"

TEST(DistanzaAngolare, TestiEdArrotondamenti)
{
    struct Caso {
        double minuti;  // distance as 12° + this many minutes
        const char* c;
        const char* it;
    };
    const Caso casi[] = {
        {59.9996, "13° 0.000'", "13° 0,000'"},
        {59.9994, "12° 59.999'", "12° 59,999'"},
        {12.345, "12° 12.345'", "12° 12,345'"},
    };
    for (const Caso& c : casi) {
        const double d = GradiInRad(12 + c.minuti / 60);
        EXPECT_EQ(TestoDistanza(d, FormatoC), c.c) << c.minuti;
        EXPECT_EQ(TestoDistanza(d, FormatoItaliano), c.it) << c.minuti;
    }
    EXPECT_EQ(TestoAngoloZenit(GradiInRad(359.6), FormatoC), "360°");
    EXPECT_EQ(TestoAngoloZenit(GradiInRad(74.4), FormatoC), "74°");
}

TEST(DistanzaAngolare, PuntiAntipodiECoincidenti)
{
    // At 8° and 12° sin²h + cos²h rounds to 1.0000000000000002: an antipodal
    // pair's cosine falls just below -1, where the arccosine alone would read 0.
    for (double g : {8.0, 12.0, 82.0}) {
        CieloDiProva cielo;
        const double h = g * M_PI / 180;
        cielo.Scrivi(0, h, 0, 0, 0);
        cielo.Scrivi(1, -h, M_PI, 0, 0);
        cielo.Scrivi(2, h, 0, 0, 0);
        EXPECT_EQ(DistanzaAngolareAstri(cielo.v, cielo.phi, 0, 0, "Sole", "Luna", FormatoC).Text1, "180° 0.000'")
            << g;
        EXPECT_EQ(DistanzaAngolareAstri(cielo.v, cielo.phi, 0, 0, "Sole", "Mercurio", FormatoC).Text1, "0° 0.000'")
            << g;
    }
}

TEST(DistanzaAngolare, StessoAstroONomeSconosciuto)
{
    CieloDiProva cielo;
    const TestiDistanza trattini{"---", "---"};
    EXPECT_EQ(DistanzaAngolareAstri(cielo.v, cielo.phi, 0, 0, "Luna", "Luna", FormatoC), trattini);
    EXPECT_EQ(DistanzaAngolareAstri(cielo.v, cielo.phi, 0, 0, "Lunaa", "Sole", FormatoC), trattini);
    EXPECT_EQ(DistanzaAngolareAstri(cielo.v, cielo.phi, 0, 0, "Sole", "", FormatoC), trattini);
}

TEST(DistanzaAngolare, DirezioneMisurataSulPrimoAstro)
{
    // At 41.83° N the Moon on the meridian at 58° and the Sun 90° of right
    // ascension to the west at 10°: seen from the Moon the Sun lies 75° from the
    // zenith, clockwise (the second body's parallactic angle would give 124°).
    CieloDiProva cielo;
    cielo.phi = GradiInRad(41.83);
    const double deltaLuna = GradiInRad(58 - (90 - 41.83));
    cielo.PoniEquatoriale(1, 0, deltaLuna);
    const double deltaSole = std::asin(std::sin(GradiInRad(10.0)) / std::sin(cielo.phi));
    cielo.PoniEquatoriale(0, GradiInRad(90.0), deltaSole);
    ASSERT_NEAR(RadInGradi(cielo.v.CoordAstri[1][0]), 10, 1e-9);
    ASSERT_NEAR(RadInGradi(cielo.v.CoordAstri[1][1]), 58, 1e-9);
    const TestiDistanza t = DistanzaAngolareAstri(cielo.v, cielo.phi, 0, cielo.theta, "Luna", "Sole", FormatoC);
    EXPECT_EQ(t.Text2, "75°");
    // Distance from the horizontal coordinates.
    const double d = ArcoPerCoseni(cielo.v.CoordAstri[1][1], cielo.v.CoordAstri[0][1], cielo.v.CoordAstri[1][0],
                                   cielo.v.CoordAstri[0][0], CosenoFuoriDominio::Trattenuto);
    EXPECT_EQ(t.Text1, TestoDistanza(d, FormatoC));
}

TEST(DistanzaAngolare, VerticaleSopraESotto)
{
    // A body straight above the first on its vertical is at 0° from the zenith,
    // one straight below at 180°, one to its right (clockwise) at 90°.
    CieloDiProva cielo;
    const double h = GradiInRad(30.0), a = GradiInRad(200.0);
    cielo.PoniOrizzontale(1, h, a);
    cielo.PoniOrizzontale(2, h + GradiInRad(5.0), a);
    cielo.PoniOrizzontale(3, h - GradiInRad(5.0), a);
    const auto zenit = [&](const char* nome) {
        return DistanzaAngolareAstri(cielo.v, cielo.phi, 0, cielo.theta, "Luna", nome, FormatoC).Text2;
    };
    EXPECT_TRUE(zenit("Mercurio") == "0°" || zenit("Mercurio") == "360°") << zenit("Mercurio");
    EXPECT_EQ(zenit("Venere"), "180°");
    EXPECT_EQ(DistanzaAngolareAstri(cielo.v, cielo.phi, 0, cielo.theta, "Luna", "Mercurio", FormatoC).Text1,
              "5° 0.000'");
}

TEST(Diagrammi, SceltaDellAstro)
{
    CieloDiProva cielo;
    int indice = 0;
    DisegnaDiagrammi(cielo.v, "Mercurio", indice);
    EXPECT_EQ(indice, 2);
    for (const char* testo : {"Mercurioo", "Sole", "Luna", "mercurio", ""}) {
        const StatoDiagrammi d = DisegnaDiagrammi(cielo.v, testo, indice);
        EXPECT_EQ(indice, 2) << testo;
        EXPECT_EQ(d.Label10, "Mercurio") << testo;
    }
    DisegnaDiagrammi(cielo.v, "Zubenelgenubi (alfa Librae)", indice);
    EXPECT_EQ(indice, 75);
}

TEST(Diagrammi, SegniEIcone)
{
    struct Caso {
        const char* nome;
        double hAstro, aAstro, hSole, hLuna;
        bool segni, sole, luna;
        const char* avviso;
    };
    const Caso casi[] = {
        {"body up, Sun and Moon up", 30, 45, 10, 20, true, true, true, ""},
        {"body below the horizon", -1, 45, 10, 20, false, true, true, "Marte è sotto l'orizzonte"},
        {"Sun down, Moon up", 30, 45, -10, 20, true, false, true, ""},
        {"everything exactly on the horizon", 0, 45, 0, 0, true, true, true, ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CieloDiProva cielo;
        cielo.PoniOrizzontale(4, GradiInRad(c.hAstro), GradiInRad(c.aAstro));
        cielo.PoniOrizzontale(0, GradiInRad(c.hSole), GradiInRad(100.0));
        cielo.PoniOrizzontale(1, GradiInRad(c.hLuna), GradiInRad(200.0));
        int indice = 0;
        const StatoDiagrammi d = DisegnaDiagrammi(cielo.v, "Marte", indice);
        EXPECT_EQ(d.Label11, "Marte");
        EXPECT_EQ(d.Label12, c.avviso);
        EXPECT_EQ(d.Shape1.Visibile, c.segni);
        EXPECT_EQ(d.Shape2.Visibile, c.segni);
        EXPECT_EQ(d.Image1.Visibile, c.sole);
        EXPECT_EQ(d.Image3.Visibile, c.sole);
        EXPECT_EQ(d.Image2.Visibile, c.luna);
        EXPECT_EQ(d.Image4.Visibile, c.luna);
    }
}

TEST(Diagrammi, Posizioni)
{
    CieloDiProva cielo;
    // Altitude 90°: straight above the altitude dial's centre; azimuth 90°: right
    // of the azimuth dial's centre at its height; the horizon: on the axis.
    cielo.Scrivi(4, GradiInRad(90.0), GradiInRad(90.0), 0, 0);
    cielo.Scrivi(0, 0, 0, 0, 0);
    cielo.Scrivi(1, GradiInRad(30.0), GradiInRad(180.0), 0, 0);
    int indice = 0;
    const StatoDiagrammi d = DisegnaDiagrammi(cielo.v, "Marte", indice);
    EXPECT_NEAR(d.Shape1.Sinistra, 3600 - 52.5, 1e-6);
    EXPECT_NEAR(d.Shape1.Alto, 4620 - 52.5 - 1340, 1e-9);
    EXPECT_NEAR(d.Shape2.Sinistra, 7680 - 52.5 + 1820, 1e-9);
    EXPECT_NEAR(d.Shape2.Alto, 3000 - 52.5, 1e-6);
    // The Sun on the horizon, due north: its icon on the horizon axis and at the
    // top of the azimuth dial, 1515 up (the ellipse's vertical radius).
    EXPECT_NEAR(d.Image1.Sinistra, 3600 - 120 + 1035, 1e-9);
    EXPECT_NEAR(d.Image1.Alto, 4620 - 120, 1e-9);
    EXPECT_NEAR(d.Image3.Sinistra, 7680 - 120, 1e-9);
    EXPECT_NEAR(d.Image3.Alto, 3000 - 120 - 1515, 1e-9);
    // The Moon at 30°, due south.
    EXPECT_NEAR(d.Image2.Sinistra, 3600 - 120 + 695 * std::cos(GradiInRad(30.0)), 1e-9);
    EXPECT_NEAR(d.Image2.Alto, 4620 - 120 - 695 * std::sin(GradiInRad(30.0)), 1e-9);
    EXPECT_NEAR(d.Image4.Alto, 3000 - 120 + 1175, 1e-6);
}
