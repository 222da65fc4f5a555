// The planets' VSOP87D series drivers and their procedures: published check
// values of the heliocentric places and of the running sums, the shares of the
// split series, and the independence of one evaluation from the previous one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/motore.h"

namespace {

constexpr double kDuePi = 6.28318530717958;

// Half a unit of the last digit shown in a decimal text ("-1.6590365915e-08",
// "5.522548580"): the tolerance of a value given "to the digits shown".
double MezzaUnita(const char* testo)
{
    const char* punto = std::strchr(testo, '.');
    const char* e = std::strpbrk(testo, "eE");
    int decimali = 0;
    if (punto) decimali = static_cast<int>((e ? e : testo + std::strlen(testo)) - punto - 1);
    const int esponente = e ? std::atoi(e + 1) : 0;
    return 0.5 * std::pow(10.0, esponente - decimali);
}

using Driver = void (Motore::*)(double);
using Lettura = double (*)(const Motore&);

struct Caso {
    const char* pianeta;
    Driver serie;
    double t;
    const char* grandezza;
    Lettura leggi;
    const char* atteso;
};

#define CAMPO(expr) [](const Motore& m) { return m.expr; }

// Published values, to the digits shown.
const Caso kCasi[] = {
    // Venus, to eight decimals.
    {"Venus", &Motore::SerieVenere, 0, "L", CAMPO(EliocentricaVenere.Longitudine), "3.18702218"},
    {"Venus", &Motore::SerieVenere, 0, "B", CAMPO(EliocentricaVenere.Latitudine), "0.05697828"},
    {"Venus", &Motore::SerieVenere, 0, "R", CAMPO(EliocentricaVenere.Raggio), "0.72021293"},
    {"Venus", &Motore::SerieVenere, -0.1, "L", CAMPO(EliocentricaVenere.Longitudine), "-1018.18424285"},
    {"Venus", &Motore::SerieVenere, -0.1, "L reduced", [](const Motore& m) { return RiduciRadianti(m.EliocentricaVenere.Longitudine); }, "5.97496222"},
    {"Venus", &Motore::SerieVenere, -0.1, "B", CAMPO(EliocentricaVenere.Latitudine), "-0.05912600"},
    {"Venus", &Motore::SerieVenere, -0.1, "R", CAMPO(EliocentricaVenere.Raggio), "0.72747194"},
    // Mars, to seven decimals.
    {"Mars", &Motore::SerieMarte, 0, "L", CAMPO(EliocentricaMarte.Longitudine), "6.2735390"},
    {"Mars", &Motore::SerieMarte, 0, "B", CAMPO(EliocentricaMarte.Latitudine), "-0.0247780"},
    {"Mars", &Motore::SerieMarte, 0, "R", CAMPO(EliocentricaMarte.Raggio), "1.3912077"},
    {"Mars", &Motore::SerieMarte, -0.1, "L", CAMPO(EliocentricaMarte.Longitudine), "-328.0146208"},
    {"Mars", &Motore::SerieMarte, -0.1, "L reduced", [](const Motore& m) { return RiduciRadianti(m.EliocentricaMarte.Longitudine); }, "4.9942005"},
    {"Mars", &Motore::SerieMarte, -0.1, "B", CAMPO(EliocentricaMarte.Latitudine), "-0.0271966"},
    {"Mars", &Motore::SerieMarte, -0.1, "R", CAMPO(EliocentricaMarte.Raggio), "1.4218778"},
    // Mercury: results.
    {"Mercury", &Motore::SerieMercurio, 0, "L", CAMPO(EliocentricaMercurio.Longitudine), "4.42934810277"},
    {"Mercury", &Motore::SerieMercurio, 0, "B", CAMPO(EliocentricaMercurio.Latitudine), "-0.0527573407093"},
    {"Mercury", &Motore::SerieMercurio, 0, "R", CAMPO(EliocentricaMercurio.Raggio), "0.46647147507"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L", CAMPO(EliocentricaMercurio.Longitudine), "2612.87708115"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "B", CAMPO(EliocentricaMercurio.Latitudine), "-0.119334876907"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "R", CAMPO(EliocentricaMercurio.Raggio), "0.429999494241"},
    {"Mercury", &Motore::SerieMercurio, 1, "L", CAMPO(EliocentricaMercurio.Longitudine), "26092.54706"},
    {"Mercury", &Motore::SerieMercurio, 1, "B", CAMPO(EliocentricaMercurio.Latitudine), "-0.066283275862"},
    {"Mercury", &Motore::SerieMercurio, 1, "R", CAMPO(EliocentricaMercurio.Raggio), "0.466775358745"},
    {"Mercury", &Motore::SerieMercurio, -0.1, "L", CAMPO(EliocentricaMercurio.Longitudine), "-2604.0367863"},
    {"Mercury", &Motore::SerieMercurio, -0.1, "B", CAMPO(EliocentricaMercurio.Latitudine), "0.0565906028266"},
    {"Mercury", &Motore::SerieMercurio, -0.1, "R", CAMPO(EliocentricaMercurio.Raggio), "0.418342637896"},
    {"Mercury", &Motore::SerieMercurio, 0.025, "L", CAMPO(EliocentricaMercurio.Longitudine), "656.979723204"},
    {"Mercury", &Motore::SerieMercurio, 0.025, "B", CAMPO(EliocentricaMercurio.Latitudine), "0.0547024289039"},
    {"Mercury", &Motore::SerieMercurio, 0.025, "R", CAMPO(EliocentricaMercurio.Raggio), "0.41910872013"},
    {"Mercury", &Motore::SerieMercurio, -1, "L", CAMPO(EliocentricaMercurio.Longitudine), "-26083.6872787"},
    {"Mercury", &Motore::SerieMercurio, -1, "B", CAMPO(EliocentricaMercurio.Latitudine), "-0.0384868527329"},
    {"Mercury", &Motore::SerieMercurio, -1, "R", CAMPO(EliocentricaMercurio.Raggio), "0.465727537405"},
    // Mercury: the results in degrees, longitude reduced to [0, 360).
    {"Mercury", &Motore::SerieMercurio, 0, "L deg", [](const Motore& m) { return RiduciGradi(RadInGradi(m.EliocentricaMercurio.Longitudine)); }, "253.7829523"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L deg", [](const Motore& m) { return RiduciGradi(RadInGradi(m.EliocentricaMercurio.Longitudine)); }, "306.8291364"},
    {"Mercury", &Motore::SerieMercurio, 1, "L deg", [](const Motore& m) { return RiduciGradi(RadInGradi(m.EliocentricaMercurio.Longitudine)); }, "272.8232859"},
    {"Mercury", &Motore::SerieMercurio, -0.1, "L deg", [](const Motore& m) { return RiduciGradi(RadInGradi(m.EliocentricaMercurio.Longitudine)); }, "199.6824484"},
    {"Mercury", &Motore::SerieMercurio, 0, "B deg", [](const Motore& m) { return RadInGradi(m.EliocentricaMercurio.Latitudine); }, "-3.022772961"},
    {"Mercury", &Motore::SerieMercurio, 1, "B deg", [](const Motore& m) { return RadInGradi(m.EliocentricaMercurio.Latitudine); }, "-3.797751959"},
    {"Mercury", &Motore::SerieMercurio, 0.025, "B deg", [](const Motore& m) { return RadInGradi(m.EliocentricaMercurio.Latitudine); }, "3.134218305"},
    // Mercury: running sums.
    {"Mercury", &Motore::SerieMercurio, 0, "L0", CAMPO(SommeMercurio.L[0]), "4.42934810277"},
    {"Mercury", &Motore::SerieMercurio, 0, "L1", CAMPO(SommeMercurio.L[1]), "26088.1559029"},
    {"Mercury", &Motore::SerieMercurio, 0, "L2", CAMPO(SommeMercurio.L[2]), "0.00053791890926"},
    {"Mercury", &Motore::SerieMercurio, 0, "L3", CAMPO(SommeMercurio.L[3]), "1.51565145151e-07"},
    {"Mercury", &Motore::SerieMercurio, 0, "L4", CAMPO(SommeMercurio.L[4]), "-1.15725351891e-06"},
    {"Mercury", &Motore::SerieMercurio, 0, "L5", CAMPO(SommeMercurio.L[5]), "-9.13306770179e-09"},
    {"Mercury", &Motore::SerieMercurio, 1, "L0", CAMPO(SommeMercurio.L[0]), "4.39057786051"},
    {"Mercury", &Motore::SerieMercurio, 1, "L1", CAMPO(SommeMercurio.L[1]), "26088.1559357"},
    {"Mercury", &Motore::SerieMercurio, 1, "L2", CAMPO(SommeMercurio.L[2]), "0.000547483881475"},
    {"Mercury", &Motore::SerieMercurio, 1, "L3", CAMPO(SommeMercurio.L[3]), "1.05500791245e-07"},
    {"Mercury", &Motore::SerieMercurio, 1, "L4", CAMPO(SommeMercurio.L[4]), "-1.15987661557e-06"},
    {"Mercury", &Motore::SerieMercurio, 1, "L5", CAMPO(SommeMercurio.L[5]), "-9.05312126625e-09"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L0", CAMPO(SommeMercurio.L[0]), "4.06179724464"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L1", CAMPO(SommeMercurio.L[1]), "26088.1527757"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L2", CAMPO(SommeMercurio.L[2]), "0.000633424527182"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L3", CAMPO(SommeMercurio.L[3]), "-9.1819743613e-07"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L4", CAMPO(SommeMercurio.L[4]), "-1.16026530827e-06"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "L5", CAMPO(SommeMercurio.L[5]), "-8.0843370279e-09"},
    {"Mercury", &Motore::SerieMercurio, 0, "B0", CAMPO(SommeMercurio.B[0]), "-0.0527573407093"},
    {"Mercury", &Motore::SerieMercurio, 0, "B1", CAMPO(SommeMercurio.B[1]), "-0.00519809396128"},
    {"Mercury", &Motore::SerieMercurio, 0, "B2", CAMPO(SommeMercurio.B[2]), "3.1295492986e-05"},
    {"Mercury", &Motore::SerieMercurio, 0, "B3", CAMPO(SommeMercurio.B[3]), "3.72358698716e-06"},
    {"Mercury", &Motore::SerieMercurio, 0, "B4", CAMPO(SommeMercurio.B[4]), "-1.85557044632e-08"},
    {"Mercury", &Motore::SerieMercurio, 0, "B5", CAMPO(SommeMercurio.B[5]), "-1.41289669739e-09"},
    {"Mercury", &Motore::SerieMercurio, 1, "B0", CAMPO(SommeMercurio.B[0]), "-0.0613166489634"},
    {"Mercury", &Motore::SerieMercurio, 1, "B1", CAMPO(SommeMercurio.B[1]), "-0.00501346037203"},
    {"Mercury", &Motore::SerieMercurio, 1, "B2", CAMPO(SommeMercurio.B[2]), "4.32109184294e-05"},
    {"Mercury", &Motore::SerieMercurio, 1, "B3", CAMPO(SommeMercurio.B[3]), "3.64668590459e-06"},
    {"Mercury", &Motore::SerieMercurio, 1, "B4", CAMPO(SommeMercurio.B[4]), "-2.277399091e-08"},
    {"Mercury", &Motore::SerieMercurio, 1, "B5", CAMPO(SommeMercurio.B[5]), "-1.35695498146e-09"},
    {"Mercury", &Motore::SerieMercurio, 0, "R0", CAMPO(SommeMercurio.R[0]), "0.46647147507"},
    {"Mercury", &Motore::SerieMercurio, 0, "R1", CAMPO(SommeMercurio.R[1]), "-5.91945293692e-05"},
    {"Mercury", &Motore::SerieMercurio, 0, "R2", CAMPO(SommeMercurio.R[2]), "-2.21508762254e-05"},
    {"Mercury", &Motore::SerieMercurio, 0, "R3", CAMPO(SommeMercurio.R[3]), "-5.62849945539e-08"},
    {"Mercury", &Motore::SerieMercurio, 0, "R4", CAMPO(SommeMercurio.R[4]), "1.67314248811e-09"},
    {"Mercury", &Motore::SerieMercurio, 0, "R5", CAMPO(SommeMercurio.R[5]), "-5.09887760011e-11"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "R0", CAMPO(SommeMercurio.R[0]), "0.429826706923"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "R1", CAMPO(SommeMercurio.R[1]), "0.00172956129516"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "R2", CAMPO(SommeMercurio.R[2]), "-1.68643090693e-05"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "R3", CAMPO(SommeMercurio.R[3]), "-1.6827208302e-07"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "R4", CAMPO(SommeMercurio.R[4]), "1.1606993916e-09"},
    {"Mercury", &Motore::SerieMercurio, 0.1, "R5", CAMPO(SommeMercurio.R[5]), "-7.16156735242e-12"},
    // Uranus, to ten significant digits.
    {"Uranus", &Motore::SerieUrano, 0, "L", CAMPO(EliocentricaUrano.Longitudine), "5.522548580"},
    {"Uranus", &Motore::SerieUrano, 0, "B", CAMPO(EliocentricaUrano.Latitudine), "-0.01195278345"},
    {"Uranus", &Motore::SerieUrano, 0, "R", CAMPO(EliocentricaUrano.Raggio), "19.92404827"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L", CAMPO(EliocentricaUrano.Longitudine), "12.92498334"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L reduced", [](const Motore& m) { return RiduciRadianti(m.EliocentricaUrano.Longitudine); }, "0.3586127293"},
    {"Uranus", &Motore::SerieUrano, 0.1, "B", CAMPO(EliocentricaUrano.Latitudine), "-0.01090412571"},
    {"Uranus", &Motore::SerieUrano, 0.1, "R", CAMPO(EliocentricaUrano.Raggio), "19.97067380"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L0", CAMPO(SommeUrano.L[0]), "5.422290977"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L1", CAMPO(SommeUrano.L[1]), "75.02687324"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L2", CAMPO(SommeUrano.L[2]), "0.0005042918691"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L3", CAMPO(SommeUrano.L[3]), "-3.363643585e-7"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L4", CAMPO(SommeUrano.L[4]), "-1.089727046e-6"},
    {"Uranus", &Motore::SerieUrano, 0.1, "L5", CAMPO(SommeUrano.L[5]), "-8.73e-9"},
    {"Uranus", &Motore::SerieUrano, 0.1, "B0", CAMPO(SommeUrano.B[0]), "-0.01101365425"},
    {"Uranus", &Motore::SerieUrano, 0.1, "B1", CAMPO(SommeUrano.B[1]), "0.001087744718"},
    {"Uranus", &Motore::SerieUrano, 0.1, "B2", CAMPO(SommeUrano.B[2]), "7.561621924e-5"},
    {"Uranus", &Motore::SerieUrano, 0.1, "B3", CAMPO(SommeUrano.B[3]), "-2.085442388e-6"},
    {"Uranus", &Motore::SerieUrano, 0.1, "B4", CAMPO(SommeUrano.B[4]), "-3.817334586e-8"},
    {"Uranus", &Motore::SerieUrano, 0.1, "R0", CAMPO(SommeUrano.R[0]), "19.97043642"},
    {"Uranus", &Motore::SerieUrano, 0.1, "R1", CAMPO(SommeUrano.R[1]), "0.002379576290"},
    {"Uranus", &Motore::SerieUrano, 0.1, "R2", CAMPO(SommeUrano.R[2]), "-5.841369366e-5"},
    {"Uranus", &Motore::SerieUrano, 0.1, "R3", CAMPO(SommeUrano.R[3]), "7.635182706e-6"},
    {"Uranus", &Motore::SerieUrano, 0.1, "R4", CAMPO(SommeUrano.R[4]), "-2.096311019e-7"},
    {"Uranus", &Motore::SerieUrano, -0.1, "L", CAMPO(EliocentricaUrano.Longitudine), "-1.943409190"},
    {"Uranus", &Motore::SerieUrano, -0.1, "B", CAMPO(EliocentricaUrano.Latitudine), "0.001157030615"},
    {"Uranus", &Motore::SerieUrano, -0.1, "R", CAMPO(EliocentricaUrano.Raggio), "18.99271636"},
    {"Uranus", &Motore::SerieUrano, -3, "L5", CAMPO(SommeUrano.L[5]), "-8.73e-9"},
    // Neptune, to ten significant digits.
    {"Neptune", &Motore::SerieNettuno, 0, "L", CAMPO(EliocentricaNettuno.Longitudine), "5.304562925"},
    {"Neptune", &Motore::SerieNettuno, 0, "B", CAMPO(EliocentricaNettuno.Latitudine), "0.004223679144"},
    {"Neptune", &Motore::SerieNettuno, 0, "R", CAMPO(EliocentricaNettuno.Raggio), "30.12053284"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L", CAMPO(EliocentricaNettuno.Longitudine), "9.173079873"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L reduced", [](const Motore& m) { return RiduciRadianti(m.EliocentricaNettuno.Longitudine); }, "2.889894566"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "B", CAMPO(EliocentricaNettuno.Latitudine), "0.01660192622"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "R", CAMPO(EliocentricaNettuno.Raggio), "30.20774631"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L0", CAMPO(SommeNettuno.L[0]), "5.335365786"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L1", CAMPO(SommeNettuno.L[1]), "38.37708682"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L2", CAMPO(SommeNettuno.L[2]), "0.0005404269915"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L3", CAMPO(SommeNettuno.L[3]), "2.029200774e-7"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L4", CAMPO(SommeNettuno.L[4]), "-1.141103866e-6"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "L5", CAMPO(SommeNettuno.L[5]), "-8.74e-9"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "B0", CAMPO(SommeNettuno.B[0]), "0.01655520891"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "B1", CAMPO(SommeNettuno.B[1]), "0.0004769041002"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "B2", CAMPO(SommeNettuno.B[2]), "-9.734916281e-5"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "B3", CAMPO(SommeNettuno.B[3]), "3.860174950e-7"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "B4", CAMPO(SommeNettuno.B[4]), "5.615131763e-8"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "B5", CAMPO(SommeNettuno.B[5]), "-6.979797139e-10"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "R0", CAMPO(SommeNettuno.R[0]), "30.20780742"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "R1", CAMPO(SommeNettuno.R[1]), "-0.0006074025271"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "R2", CAMPO(SommeNettuno.R[2]), "-3.627118251e-5"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "R3", CAMPO(SommeNettuno.R[3]), "-1.066882643e-6"},
    {"Neptune", &Motore::SerieNettuno, 0.1, "R4", CAMPO(SommeNettuno.R[4]), "4.730065293e-8"},
    {"Neptune", &Motore::SerieNettuno, -0.1, "L", CAMPO(EliocentricaNettuno.Longitudine), "1.495619521"},
    {"Neptune", &Motore::SerieNettuno, -0.1, "B", CAMPO(EliocentricaNettuno.Latitudine), "-0.02196100313"},
    {"Neptune", &Motore::SerieNettuno, -0.1, "R", CAMPO(EliocentricaNettuno.Raggio), "29.87103450"},
    {"Neptune", &Motore::SerieNettuno, -1, "L", CAMPO(EliocentricaNettuno.Longitudine), "-33.07188691"},
    {"Neptune", &Motore::SerieNettuno, -1, "B", CAMPO(EliocentricaNettuno.Latitudine), "0.01895488988"},
    {"Neptune", &Motore::SerieNettuno, -1, "R", CAMPO(EliocentricaNettuno.Raggio), "30.22935392"},
    {"Neptune", &Motore::SerieNettuno, 2, "L5", CAMPO(SommeNettuno.L[5]), "-8.74e-9"},
};

TEST(SeriePianeti, ValoriPubblicati)
{
    for (const auto& c : kCasi) {
        Motore m;
        (m.*c.serie)(c.t);
        const double atteso = std::strtod(c.atteso, nullptr);
        EXPECT_NEAR(c.leggi(m), atteso, MezzaUnita(c.atteso))
            << c.pianeta << " " << c.grandezza << " at t = " << c.t << ": expected " << c.atteso;
    }
}

// Saturn's second block: L0 terms 726 to 1152 added to the L0 sum it finds,
// and the whole of L1, for a given entry sum of zero.
TEST(SeriePianeti, SaturnoSecondoBloccoDaSommaNulla)
{
    struct Riga { double t; const char* l0; const char* l1; } righe[] = {
        {0, "-4.74101148502e-08", "213.533619047"},
        {0.025, "-1.6590365915e-08", "213.546613319"},
        {0.1, "1.88147039265e-08", "213.533349919"},
        {-0.1, "4.35203005167e-09", "213.550255071"},
        {1, "2.14004281042e-08", "213.540209295"},
        {-1, "1.53877094557e-09", "213.532184163"},
    };
    for (const auto& r : righe) {
        Motore m;
        m.SommeSaturno.L[0] = 0;
        m.SommeSaturno.L[1] = 12345;  // whatever L1 holds is discarded
        m.SerieSaturnoL0bL1(r.t);
        EXPECT_NEAR(m.SommeSaturno.L[0], std::strtod(r.l0, nullptr), MezzaUnita(r.l0)) << "L0 block, t = " << r.t;
        EXPECT_NEAR(m.SommeSaturno.L[1], std::strtod(r.l1, nullptr), MezzaUnita(r.l1)) << "L1, t = " << r.t;
    }
}

TEST(SeriePianeti, SaturnoSecondoBloccoContinuaLaSomma)
{
    Motore m;
    m.SommeSaturno.L[0] = 0;
    m.SerieSaturnoL0bL1(0.1);
    const double blocco = m.SommeSaturno.L[0];
    const double l1 = m.SommeSaturno.L[1];
    // A second call with nothing between adds the block a second time; L1 restarts.
    m.SerieSaturnoL0bL1(0.1);
    EXPECT_NEAR(m.SommeSaturno.L[0], 2 * blocco, 1e-22);
    EXPECT_EQ(m.SommeSaturno.L[1], l1);
    // From a given entry sum the block is added on top of it, term by term.
    m.SommeSaturno.L[0] = 0.75;
    m.SerieSaturnoL0bL1(0.1);
    EXPECT_NEAR(m.SommeSaturno.L[0], 0.75 + blocco, 1e-15);
    // Through the driver, L0a has restarted the sum first.
    Motore d;
    d.SerieSaturno(0.1);
    Motore a;
    a.SerieSaturnoL0a(0.1);
    const double primaParte = a.SommeSaturno.L[0];
    a.SerieSaturnoL0bL1(0.1);
    EXPECT_EQ(d.SommeSaturno.L[0], a.SommeSaturno.L[0]);
    EXPECT_NE(primaParte, a.SommeSaturno.L[0]);
}

// The terms on either side of each split fall where the procedures divide the
// series (term numbers from 1: the last of one procedure, the first of the next).
TEST(SeriePianeti, TerminiAiPuntiDiDivisioneDiSaturno)
{
    struct Riga {
        const char* nome; const SerieVSOP* serie; int termine; double A, B, C;
    } righe[] = {
        {"L0 725", &TeoriaSaturno.L[0], 725, 4.67e-9, 1.891530695, 30.05628079},
        {"L0 726", &TeoriaSaturno.L[0], 726, 4.1e-9, 5.521487316, 118.0706277},
        {"L0 1152", &TeoriaSaturno.L[0], 1152, 7.2e-10, 5.157159183, 110.1581371},
        {"R0 617", &TeoriaSaturno.R[0], 617, 3.012e-8, 0.644393859, 263.0203481},
        {"R0 618", &TeoriaSaturno.R[0], 618, 2.849e-8, 1.12491778, 262.0571402},
        {"R1 398", &TeoriaSaturno.R[1], 398, 2.424e-8, 2.607153105, 511.5317178},
        {"R1 399", &TeoriaSaturno.R[1], 399, 2.126e-8, 0.148119011, 405.9912631},
    };
    for (const auto& r : righe) {
        ASSERT_GE(r.serie->Numero, r.termine) << r.nome;
        const TermineVSOP& k = r.serie->Termini[r.termine - 1];
        EXPECT_EQ(k.A, r.A) << r.nome;
        EXPECT_EQ(k.B, r.B) << r.nome;
        EXPECT_EQ(k.C, r.C) << r.nome;
    }
    EXPECT_EQ(TeoriaSaturno.L[0].Numero, 1152);
    EXPECT_EQ(TeoriaSaturno.R[0].Numero, 1205);
    EXPECT_EQ(TeoriaSaturno.R[1].Numero, 639);
    EXPECT_EQ(TeoriaMercurio.L[0].Numero, 1380);
    EXPECT_EQ(TeoriaMercurio.R[0].Numero, 1215);
    EXPECT_EQ(TeoriaMercurio.R[1].Numero, 711);
    EXPECT_EQ(TeoriaMarte.L[0].Numero, 1217);
    EXPECT_EQ(TeoriaMarte.L[1].Numero, 686);
    EXPECT_EQ(TeoriaUrano.R[0].Numero, 1124);
    EXPECT_EQ(TeoriaUrano.R[2].Numero, 192);
}

struct Pianeta {
    const char* nome;
    Driver serie;
    PosizioneEliocentrica Motore::*eliocentrica;
    Motore::SommeVSOP Motore::*somme;
    const TeoriaVSOP* teoria;
};

const Pianeta kPianeti[] = {
    {"Mercury", &Motore::SerieMercurio, &Motore::EliocentricaMercurio, &Motore::SommeMercurio, &TeoriaMercurio},
    {"Venus", &Motore::SerieVenere, &Motore::EliocentricaVenere, &Motore::SommeVenere, &TeoriaVenere},
    {"Mars", &Motore::SerieMarte, &Motore::EliocentricaMarte, &Motore::SommeMarte, &TeoriaMarte},
    {"Jupiter", &Motore::SerieGiove, &Motore::EliocentricaGiove, &Motore::SommeGiove, &TeoriaGiove},
    {"Saturn", &Motore::SerieSaturno, &Motore::EliocentricaSaturno, &Motore::SommeSaturno, &TeoriaSaturno},
    {"Uranus", &Motore::SerieUrano, &Motore::EliocentricaUrano, &Motore::SommeUrano, &TeoriaUrano},
    {"Neptune", &Motore::SerieNettuno, &Motore::EliocentricaNettuno, &Motore::SommeNettuno, &TeoriaNettuno},
};

// Each driver, with its split procedures in its own order, against the plain
// evaluation of the planet's whole generated tables: every series summed from zero
// in one pass, then X0 + X1 t + … + X5 t⁵. Away from t = 0, where every power of t
// counts, a procedure that restarted a running sum, skipped or repeated a block of
// terms, or dropped a power would show here. The additions are the same in the
// same order, so the results agree to the last bit; 1e-15 relative is the margin.
TEST(SeriePianeti, OgniDriverComeLaValutazioneSemplice)
{
    struct Coordinata {
        const char* nome;
        const SerieVSOP* (*serie)(const TeoriaVSOP&);
        double PosizioneEliocentrica::*valore;
        const double* (*somme)(const Motore::SommeVSOP&);
    };
    const Coordinata coordinate[] = {
        {"L", [](const TeoriaVSOP& x) { return x.L; }, &PosizioneEliocentrica::Longitudine,
         [](const Motore::SommeVSOP& s) { return static_cast<const double*>(s.L); }},
        {"B", [](const TeoriaVSOP& x) { return x.B; }, &PosizioneEliocentrica::Latitudine,
         [](const Motore::SommeVSOP& s) { return static_cast<const double*>(s.B); }},
        {"R", [](const TeoriaVSOP& x) { return x.R; }, &PosizioneEliocentrica::Raggio,
         [](const Motore::SommeVSOP& s) { return static_cast<const double*>(s.R); }},
    };
    const auto vicini = [](double a, double b) { return a == b || std::fabs(a - b) <= 1e-15 * std::fabs(b); };
    for (const auto& p : kPianeti) {
        for (double t : {-1.0, -0.25, 0.25, 1.0}) {
            Motore m;
            (m.*p.serie)(t);
            for (const auto& c : coordinate) {
                const SerieVSOP* serie = c.serie(*p.teoria);
                double semplici[6];
                for (int k = 0; k < 6; ++k) semplici[k] = SommaSerie(serie[k], t);
                const double atteso = CombinaPotenze(semplici, 6, t);
                const double* driver = c.somme(m.*p.somme);
                for (int k = 0; k < 6; ++k)
                    EXPECT_PRED2(vicini, driver[k], semplici[k]) << p.nome << " " << c.nome << k << " at t = " << t;
                EXPECT_PRED2(vicini, (m.*p.eliocentrica).*c.valore, atteso) << p.nome << " " << c.nome << " at t = " << t;
            }
        }
    }
}

// At J2000.0 every power of t vanishes: each coordinate is its series-0 sum.
TEST(SeriePianeti, AJ2000OgniCoordinataELaSommaDiGradoZero)
{
    for (const auto& p : kPianeti) {
        Motore m;
        (m.*p.serie)(0);
        const auto& pos = m.*p.eliocentrica;
        const auto& s = m.*p.somme;
        EXPECT_EQ(pos.Longitudine, s.L[0]) << p.nome;
        EXPECT_EQ(pos.Latitudine, s.B[0]) << p.nome;
        EXPECT_EQ(pos.Raggio, s.R[0]) << p.nome;
    }
}

// A run at one t followed by a run at another leaves exactly what a single run
// at the second t leaves: every series restarts from zero where it begins.
TEST(SeriePianeti, NessunaSommaPassaDaUnaValutazioneAllaSuccessiva)
{
    for (const auto& p : kPianeti) {
        Motore solo, dopo;
        (solo.*p.serie)(0.037);
        (dopo.*p.serie)(1);
        (dopo.*p.serie)(-0.4);
        (dopo.*p.serie)(0.037);
        const auto& a = solo.*p.eliocentrica;
        const auto& b = dopo.*p.eliocentrica;
        EXPECT_EQ(a.Longitudine, b.Longitudine) << p.nome;
        EXPECT_EQ(a.Latitudine, b.Latitudine) << p.nome;
        EXPECT_EQ(a.Raggio, b.Raggio) << p.nome;
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ((solo.*p.somme).L[k], (dopo.*p.somme).L[k]) << p.nome << " L" << k;
            EXPECT_EQ((solo.*p.somme).B[k], (dopo.*p.somme).B[k]) << p.nome << " B" << k;
            EXPECT_EQ((solo.*p.somme).R[k], (dopo.*p.somme).R[k]) << p.nome << " R" << k;
        }
    }
}

// The longitude is left as the sums give it, any number of turns.
TEST(SeriePianeti, LongitudineNonRidotta)
{
    struct Riga { const char* nome; Driver serie; PosizioneEliocentrica Motore::*pos; double limite; } righe[] = {
        {"Jupiter", &Motore::SerieGiove, &Motore::EliocentricaGiove, 50},
        {"Saturn", &Motore::SerieSaturno, &Motore::EliocentricaSaturno, 20},
    };
    for (const auto& r : righe) {
        Motore m;
        (m.*r.serie)(0.1);
        EXPECT_GT((m.*r.pos).Longitudine, r.limite) << r.nome;
        (m.*r.serie)(-0.1);
        EXPECT_LT((m.*r.pos).Longitudine, -r.limite) << r.nome;
    }
    // Mercury's L4 and L5 are negative at every t (constant terms of phase π).
    for (double t : {-1.0, -0.1, 0.0, 0.3, 1.0}) {
        Motore m;
        m.SerieMercurio(t);
        EXPECT_LT(m.SommeMercurio.L[4], 0) << t;
        EXPECT_LT(m.SommeMercurio.L[5], 0) << t;
    }
}

}  // namespace
