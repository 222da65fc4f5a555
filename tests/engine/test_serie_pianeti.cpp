// The planets' VSOP87D series drivers and their procedures: published check
// values of the heliocentric places and of the running sums, the shares of the
// split series, and the independence of one evaluation from the previous one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/motore.h"
#include "tests/engine/cifre_mostrate.h"
#include "tests/engine/valori_eliocentrici.h"

namespace {

constexpr double kDuePi = 6.28318530717958;

using Driver = void (Motore::*)(double);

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

// The planet whose driver sums a theory; none for the Earth, whose series run in
// the Sun's entry.
const Pianeta* PianetaDi(const TeoriaVSOP* teoria)
{
    for (const auto& p : kPianeti)
        if (p.teoria == teoria) return &p;
    return nullptr;
}

// A heliocentric place's coordinate by its letter.
double Componente(const PosizioneEliocentrica& p, char coordinata)
{
    return coordinata == 'L' ? p.Longitudine : coordinata == 'B' ? p.Latitudine : p.Raggio;
}

// Within half a unit of the last digit of a published text (no margin beyond it).
#define EXPECT_ALLE_CIFRE(valore, testo) \
    EXPECT_NEAR(valore, std::strtod(testo, nullptr), MezzaUnitaUltimaCifra(testo))

// The published values through each planet's driver: its heliocentric place and
// the running sums its procedures leave, within half a unit of the last digit shown.
TEST(SeriePianeti, ValoriPubblicati)
{
    for (const auto& c : kValori) {
        const Pianeta* p = PianetaDi(c.teoria);
        if (!p) continue;
        Motore m;
        (m.*p->serie)(c.t);
        const double valore = LeggiGrandezza(c, Componente(m.*p->eliocentrica, c.coordinata),
                                             DellaCoordinata(m.*p->somme, c.coordinata)[c.k]);
        EXPECT_ALLE_CIFRE(valore, c.atteso) << Descrivi(c);
    }
}

// Saturn's second block: L0 terms 726 to 1152 added to the L0 sum it finds,
// and the whole of L1, for a given entry sum of zero.
TEST(SeriePianeti, SaturnoSecondoBloccoDaSommaNulla)
{
    for (const auto& r : kSaturnoSecondoBlocco) {
        Motore m;
        m.SommeSaturno.L[0] = 0;
        m.SommeSaturno.L[1] = 12345;  // whatever L1 holds is discarded
        m.SerieSaturnoL0bL1(r.t);
        EXPECT_ALLE_CIFRE(m.SommeSaturno.L[0], r.bloccoL0) << "L0 block, t = " << r.t;
        EXPECT_ALLE_CIFRE(m.SommeSaturno.L[1], r.L1) << "L1, t = " << r.t;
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
    for (const auto& c : kLongitudiniNonRidotte) {
        const Pianeta& p = *PianetaDi(c.teoria);
        Motore m;
        (m.*p.serie)(0.1);
        EXPECT_GT((m.*p.eliocentrica).Longitudine, c.limite) << c.corpo;
        (m.*p.serie)(-0.1);
        EXPECT_LT((m.*p.eliocentrica).Longitudine, -c.limite) << c.corpo;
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
