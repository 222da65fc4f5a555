// The generated VSOP87D tables of the eight bodies, checked through the one
// evaluator: term counts per series, telling rows (first terms, constant terms, the
// rounding exceptions), and published heliocentric values of Venus, Mars, Mercury,
// Saturn's second L0 block, Uranus and Neptune, summed in table order with the
// argument B + C·t unreduced and the powers combined left to right.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/angoli.h"
#include "engine/vsop87d/vsop87d.h"
#include "tests/engine/cifre_mostrate.h"
#include "tests/engine/valori_eliocentrici.h"

namespace {

const SerieVSOP& Serie(const TeoriaVSOP& teoria, char coordinata, int k)
{
    return DellaCoordinata(teoria, coordinata)[k];
}

// Number of series the body has for a coordinate (the Earth's latitude stops at B4).
int NumeroSerie(const TeoriaVSOP& teoria, char coordinata)
{
    int n = 0;
    for (int k = 0; k < 6; ++k)
        if (Serie(teoria, coordinata, k).Numero > 0) n = k + 1;
    return n;
}

double Coordinata(const TeoriaVSOP& teoria, char coordinata, double t)
{
    double somme[6] = {};
    const int n = NumeroSerie(teoria, coordinata);
    for (int k = 0; k < n; ++k) somme[k] = SommaSerie(Serie(teoria, coordinata, k), t);
    return CombinaPotenze(somme, n, t);
}

// ---------------------------------------------------------------- term counts

struct Conteggi {
    const char* corpo;
    const TeoriaVSOP* teoria;
    int L[6], B[6], R[6];
    int totale;
};

const Conteggi kConteggi[] = {
    {"Terra", &TeoriaTerra, {559, 341, 142, 22, 11, 5}, {184, 99, 49, 11, 5, 0}, {526, 292, 139, 27, 10, 3}, 2425},
    {"Mercurio", &TeoriaMercurio, {1380, 839, 395, 153, 28, 13}, {818, 494, 230, 53, 15, 10},
     {1215, 711, 326, 119, 18, 10}, 6827},
    {"Venere", &TeoriaVenere, {367, 215, 70, 9, 5, 5}, {210, 133, 59, 15, 5, 4}, {330, 180, 63, 7, 3, 2}, 1682},
    {"Marte", &TeoriaMarte, {1217, 686, 310, 129, 36, 15}, {441, 287, 130, 41, 11, 5},
     {1118, 596, 313, 111, 28, 9}, 5483},
    {"Giove", &TeoriaGiove, {760, 369, 191, 109, 45, 10}, {249, 141, 81, 42, 12, 5},
     {745, 381, 190, 98, 46, 9}, 3483},
    {"Saturno", &TeoriaSaturno, {1152, 642, 321, 148, 68, 27}, {500, 260, 111, 58, 26, 11},
     {1205, 639, 342, 157, 64, 28}, 5759},
    {"Urano", &TeoriaUrano, {947, 426, 151, 46, 7, 1}, {283, 154, 60, 16, 2, 0}, {1124, 514, 192, 55, 11, 0}, 3989},
    {"Nettuno", &TeoriaNettuno, {423, 183, 57, 15, 2, 1}, {172, 82, 25, 9, 1, 1}, {607, 250, 72, 22, 7, 0}, 1929},
};

TEST(TabelleVSOP87D, NumeroDiTerminiDiOgniSerie)
{
    for (const auto& c : kConteggi) {
        int totale = 0;
        for (int k = 0; k < 6; ++k) {
            const struct { char coord; int atteso; } serie[] = {{'L', c.L[k]}, {'B', c.B[k]}, {'R', c.R[k]}};
            for (const auto& s : serie) {
                const SerieVSOP& x = Serie(*c.teoria, s.coord, k);
                EXPECT_EQ(x.Numero, s.atteso) << c.corpo << " " << s.coord << k;
                // A series the theory lacks has no table at all.
                EXPECT_EQ(x.Termini == nullptr, s.atteso == 0) << c.corpo << " " << s.coord << k;
                totale += x.Numero;
            }
        }
        EXPECT_EQ(totale, c.totale) << c.corpo;
    }
}

// Amplitudes are never negative, phases lie in [0, 2π), frequencies are 0 or more,
// and each series that has a term of frequency 0 has exactly one.
TEST(TabelleVSOP87D, CampiDeiTerminiNeiLoroIntervalli)
{
    for (const auto& c : kConteggi) {
        for (char coord : {'L', 'B', 'R'}) {
            for (int k = 0; k < 6; ++k) {
                const SerieVSOP& s = Serie(*c.teoria, coord, k);
                int costanti = 0;
                for (int i = 0; i < s.Numero; ++i) {
                    const TermineVSOP& x = s.Termini[i];
                    ASSERT_GE(x.A, 0) << c.corpo << " " << coord << k << " term " << i + 1;
                    ASSERT_GE(x.B, 0) << c.corpo << " " << coord << k << " term " << i + 1;
                    ASSERT_LT(x.B, 6.283185307179586) << c.corpo << " " << coord << k << " term " << i + 1;
                    ASSERT_GE(x.C, 0) << c.corpo << " " << coord << k << " term " << i + 1;
                    if (x.C == 0) ++costanti;
                }
                EXPECT_LE(costanti, 1) << c.corpo << " " << coord << k;
            }
        }
    }
}

// ---------------------------------------------------------------- telling rows

struct RigaRivelatrice {
    const char* nome;
    const TeoriaVSOP* teoria;
    char coordinata;
    int k;
    int termine;  // 1-based, as the published tables number them
    double A, B, C;
};

const RigaRivelatrice kRighe[] = {
    // The Earth, size rule: ten significant digits, nine decimals, six significant digits.
    {"Terra L0 1", &TeoriaTerra, 'L', 0, 1, 1.753470457, 0, 0},
    {"Terra L0 2", &TeoriaTerra, 'L', 0, 2, 0.033416565, 4.669256804, 6283.07585},
    {"Terra L0 3", &TeoriaTerra, 'L', 0, 3, 0.000348943, 4.626102418, 12566.1517},
    {"Terra L0 4", &TeoriaTerra, 'L', 0, 4, 0.0000341757, 2.828865796, 3.523118349},
    {"Terra L0 6", &TeoriaTerra, 'L', 0, 6, 0.000031359, 3.627670418, 77713.77147},
    {"Terra L1 1", &TeoriaTerra, 'L', 1, 1, 6283.319667, 0, 0},
    {"Terra R0 1", &TeoriaTerra, 'R', 0, 1, 1.000139888, 0, 0},
    // Venus keeps the published digits, π included.
    {"Venere L0 1", &TeoriaVenere, 'L', 0, 1, 3.17614666774, 0, 0},
    {"Venere L0 2", &TeoriaVenere, 'L', 0, 2, 0.01353968419, 5.59313319619, 10213.285546211},
    {"Venere L1 1", &TeoriaVenere, 'L', 1, 1, 10213.52943052898, 0, 0},
    {"Venere B0 1", &TeoriaVenere, 'B', 0, 1, 0.05923638472, 0.26702775813, 10213.285546211},
    {"Venere R0 1", &TeoriaVenere, 'R', 0, 1, 0.72334820905, 0, 0},
    // Mars, eleven characters.
    {"Marte L0 1", &TeoriaMarte, 'L', 0, 1, 6.203477116, 0, 0},
    {"Marte L0 2", &TeoriaMarte, 'L', 0, 2, 0.186563681, 5.050371003, 3340.612427},
    {"Marte L1 1", &TeoriaMarte, 'L', 1, 1, 3340.856275, 0, 0},
    {"Marte B0 1", &TeoriaMarte, 'B', 0, 1, 0.03197135, 3.768320424, 3340.612427},
    {"Marte R0 1", &TeoriaMarte, 'R', 0, 1, 1.530334883, 0, 0},
    // Mercury, with its two exceptions: L1's constant term and L3 at eight characters.
    {"Mercurio L0 1", &TeoriaMercurio, 'L', 0, 1, 4.402507101, 0, 0},
    {"Mercurio L0 2", &TeoriaMercurio, 'L', 0, 2, 0.40989415, 1.483020342, 26087.90314},
    {"Mercurio L0 1380", &TeoriaMercurio, 'L', 0, 1380, 5e-11, 1.141757117, 188898.3978},
    {"Mercurio L1 1", &TeoriaMercurio, 'L', 1, 1, 26088.147062, 0, 0},
    {"Mercurio L1 11", &TeoriaMercurio, 'L', 1, 11, 9.0579e-7, 0.000454817, 24978.52459},
    {"Mercurio L3 1", &TeoriaMercurio, 'L', 3, 1, 1.88077e-6, 0.034668, 52175.81},
    {"Mercurio L3 5", &TeoriaMercurio, 'L', 3, 5, 3.5395e-7, 0, 0},
    {"Mercurio L3 153", &TeoriaMercurio, 'L', 3, 153, 1e-11, 2.829064, 24498.83},
    {"Mercurio L4 1", &TeoriaMercurio, 'L', 4, 1, 1.14078e-6, 3.141592654, 0},
    {"Mercurio B0 3", &TeoriaMercurio, 'B', 0, 3, 0.012228395, 3.141592654, 0},
    {"Mercurio R2 326", &TeoriaMercurio, 'R', 2, 326, 0, 5.654465474, 80596.90582},
    // Jupiter and Saturn; on either side of each split of Saturn's series, the last
    // term of one procedure and the first of the next (L0 725 | 726, R0 617 | 618,
    // R1 398 | 399).
    {"Giove L0 2", &TeoriaGiove, 'L', 0, 2, 0.096958987, 5.061917931, 529.6909651},
    {"Giove L1 1", &TeoriaGiove, 'L', 1, 1, 529.9348076, 0, 0},
    {"Giove R0 2", &TeoriaGiove, 'R', 0, 2, 0.25209327, 3.4910864, 529.6909651},
    {"Saturno L0 725", &TeoriaSaturno, 'L', 0, 725, 4.67e-9, 1.891530695, 30.05628079},
    {"Saturno L0 726", &TeoriaSaturno, 'L', 0, 726, 4.1e-09, 5.521487316, 118.0706277},
    {"Saturno L0 1152", &TeoriaSaturno, 'L', 0, 1152, 7.2e-10, 5.157159183, 110.1581371},
    {"Saturno R0 617", &TeoriaSaturno, 'R', 0, 617, 3.012e-8, 0.644393859, 263.0203481},
    {"Saturno R0 618", &TeoriaSaturno, 'R', 0, 618, 2.849e-8, 1.12491778, 262.0571402},
    {"Saturno R1 398", &TeoriaSaturno, 'R', 1, 398, 2.424e-8, 2.607153105, 511.5317178},
    {"Saturno R1 399", &TeoriaSaturno, 'R', 1, 399, 2.126e-8, 0.148119011, 405.9912631},
    {"Saturno L1 1", &TeoriaSaturno, 'L', 1, 1, 213.542956, 0, 0},
    {"Saturno L1 4", &TeoriaSaturno, 'L', 1, 4, 0.00098323, 1.080700613, 426.5981909},
    // Uranus and Neptune.
    {"Urano L1 1", &TeoriaUrano, 'L', 1, 1, 75.02543122, 0, 0},
    {"Urano L3 1", &TeoriaUrano, 'L', 3, 1, 1.20936e-6, 0.024187899, 74.78159857},
    {"Urano R0 1", &TeoriaUrano, 'R', 0, 1, 19.21264848, 0, 0},
    {"Nettuno L0 1", &TeoriaNettuno, 'L', 0, 1, 5.31188633, 0, 0},
    {"Nettuno B0 1", &TeoriaNettuno, 'B', 0, 1, 0.030886229, 1.441043726, 38.13303564},
    {"Nettuno R4 1", &TeoriaNettuno, 'R', 4, 1, 4.227e-8, 2.403757586, 477.3308355},
};

TEST(TabelleVSOP87D, RigheRivelatrici)
{
    for (const auto& r : kRighe) {
        const SerieVSOP& s = Serie(*r.teoria, r.coordinata, r.k);
        ASSERT_LE(r.termine, s.Numero) << r.nome;
        const TermineVSOP& x = s.Termini[r.termine - 1];
        EXPECT_EQ(x.A, r.A) << r.nome;
        EXPECT_EQ(x.B, r.B) << r.nome;
        EXPECT_EQ(x.C, r.C) << r.nome;
    }
}

// Constant terms with a negative contribution carry the phase π: 3.141592654 under the
// size rule (cos gives exactly −1), the published 3.14159265359 for Venus.
TEST(TabelleVSOP87D, FaseDeiTerminiCostanti)
{
    struct Caso { const char* nome; const TeoriaVSOP* teoria; char coord; int k; int termine; double fase; } casi[] = {
        {"Terra L0", &TeoriaTerra, 'L', 0, 1, 0}, {"Terra L1", &TeoriaTerra, 'L', 1, 1, 0},
        {"Terra L2", &TeoriaTerra, 'L', 2, 1, 0}, {"Terra R0", &TeoriaTerra, 'R', 0, 1, 0},
        {"Terra L3", &TeoriaTerra, 'L', 3, 2, 0}, {"Terra B1", &TeoriaTerra, 'B', 1, 44, 0},
        {"Terra R3", &TeoriaTerra, 'R', 3, 3, 0},
        {"Terra L4", &TeoriaTerra, 'L', 4, 1, 3.141592654}, {"Terra L5", &TeoriaTerra, 'L', 5, 1, 3.141592654},
        {"Terra B0", &TeoriaTerra, 'B', 0, 61, 3.141592654}, {"Terra R1", &TeoriaTerra, 'R', 1, 3, 3.141592654},
        {"Terra R2", &TeoriaTerra, 'R', 2, 3, 3.141592654},
        {"Urano L4", &TeoriaUrano, 'L', 4, 1, 3.141592654}, {"Urano R4", &TeoriaUrano, 'R', 4, 11, 3.141592654},
        {"Urano R3", &TeoriaUrano, 'R', 3, 20, 0},
        {"Nettuno B1", &TeoriaNettuno, 'B', 1, 4, 3.141592654}, {"Nettuno R2", &TeoriaNettuno, 'R', 2, 27, 0},
        {"Mercurio L5", &TeoriaMercurio, 'L', 5, 1, 3.141592654},
        {"Mercurio R2", &TeoriaMercurio, 'R', 2, 6, 3.141592654},
    };
    for (const auto& c : casi) {
        const TermineVSOP& x = Serie(*c.teoria, c.coord, c.k).Termini[c.termine - 1];
        EXPECT_EQ(x.C, 0) << c.nome;
        EXPECT_EQ(x.B, c.fase) << c.nome;
    }
    EXPECT_EQ(std::cos(3.141592654), -1.0);
    int piVenere = 0;
    for (char coord : {'L', 'B', 'R'})
        for (int k = 0; k < 6; ++k) {
            const SerieVSOP& s = Serie(TeoriaVenere, coord, k);
            for (int i = 0; i < s.Numero; ++i)
                if (s.Termini[i].C == 0 && s.Termini[i].B != 0) {
                    EXPECT_EQ(s.Termini[i].B, 3.14159265359) << "Venere " << coord << k;
                    ++piVenere;
                }
        }
    EXPECT_GT(piVenere, 0);
}

// Mercury's L3 keeps eight characters for phases and frequencies: the rounding to
// nearest makes seven of its frequencies whole numbers.
TEST(TabelleVSOP87D, MercurioL3FrequenzeIntere)
{
    struct Caso { int termine; double frequenza; } casi[] = {
        {12, 260879}, {32, 155418}, {38, 105461}, {49, 71493}, {64, 155468}, {67, 103396}, {83, 105411},
    };
    for (const auto& c : casi)
        EXPECT_EQ(TeoriaMercurio.L[3].Termini[c.termine - 1].C, c.frequenza) << "L3 term " << c.termine;
    for (int i = 0; i < TeoriaMercurio.L[3].Numero; ++i) {
        const double c = TeoriaMercurio.L[3].Termini[i].C;
        if (c == std::floor(c) && c != 0) {
            bool attesa = false;
            for (const auto& x : casi) attesa = attesa || x.termine == i + 1;
            EXPECT_TRUE(attesa) << "unexpected whole frequency at L3 term " << i + 1;
        }
    }
}

// ---------------------------------------------------------------- check values

TEST(ValoriEliocentrici, PianetiAlleCifreMostrate)
{
    for (const auto& c : kValori) {
        const double valore = LeggiGrandezza(c, Coordinata(*c.teoria, c.coordinata, c.t),
                                             SommaSerie(Serie(*c.teoria, c.coordinata, c.k), c.t));
        EXPECT_TRUE(UgualeAlleCifre(valore, c.atteso)) << Descrivi(c);
    }
}

// Saturn's L0 terms 726 to 1152 summed alone from 0, and the whole L1.
TEST(ValoriEliocentrici, SaturnoSecondoBloccoDiL0EL1)
{
    for (const auto& c : kSaturnoSecondoBlocco) {
        EXPECT_TRUE(UgualeAlleCifre(SommaTermini(TeoriaSaturno.L[0], 725, 1152, c.t, 0), c.bloccoL0)) << "t=" << c.t;
        EXPECT_TRUE(UgualeAlleCifre(SommaSerie(TeoriaSaturno.L[1], c.t), c.L1)) << "t=" << c.t;
    }
}

// A series split across routines gives the same sum when the second range goes on
// from the accumulator the first left.
TEST(ValoriEliocentrici, SerieDivisaInDueIntervalli)
{
    struct Caso { const char* nome; const SerieVSOP* serie; int divisione; } casi[] = {
        {"Saturno L0", &TeoriaSaturno.L[0], 725}, {"Saturno R0", &TeoriaSaturno.R[0], 617},
        {"Mercurio L0", &TeoriaMercurio.L[0], 1117}, {"Mercurio R1", &TeoriaMercurio.R[1], 575},
        {"Marte L0", &TeoriaMarte.L[0], 893}, {"Urano R0", &TeoriaUrano.R[0], 1115},
    };
    for (const auto& c : casi)
        for (double t : {0.0, 0.1, -1.0}) {
            const double prima = SommaTermini(*c.serie, 0, c.divisione, t, 0);
            EXPECT_EQ(SommaTermini(*c.serie, c.divisione, c.serie->Numero, t, prima), SommaSerie(*c.serie, t))
                << c.nome << " t=" << t;
        }
}

// Jupiter's and Saturn's longitudes come back unreduced.
TEST(ValoriEliocentrici, GioveESaturnoNonRidotti)
{
    for (const auto& c : kLongitudiniNonRidotte) {
        EXPECT_GT(Coordinata(*c.teoria, 'L', 0.1), c.limite) << c.corpo;
        EXPECT_LT(Coordinata(*c.teoria, 'L', -0.1), -c.limite) << c.corpo;
    }
}

// Mercury's constant terms of B1 and B2 add a fixed amount at every t.
TEST(ValoriEliocentrici, TerminiCostantiDiMercurio)
{
    for (double t : {0.0, 0.3, -1.0}) {
        EXPECT_EQ(SommaTermini(TeoriaMercurio.B[1], 1, 2, t, 0), -0.001462337);
        EXPECT_EQ(SommaTermini(TeoriaMercurio.B[2], 1, 2, t, 0), 1.91352e-05);
    }
}

}  // namespace
