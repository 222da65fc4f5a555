// Cost of the engine's entries read as a ratio to the cosines their theories demand.
//
// Each entry is measured next to a reference loop that calls std::cos the same number
// of times on the same arguments (B + C·t of every VSOP87D term at the same t), so
// that "rapporto" = engine time / cosine time shows what the engine adds beyond the
// cosines themselves (target: at most 1.3).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/motore_preparato.h"
#include "bench/riferimento_coseni.h"

namespace {

// The arguments B + C·t of every term of a theory, in the engine's order.
std::vector<double> Argomenti(const TeoriaVSOP& teoria, double t)
{
    std::vector<double> argomenti;
    AggiungiArgomenti(argomenti, teoria, t);
    return argomenti;
}

// ---- the Sun ------------------------------------------------------------------

auto CalcoloSole(Motore& m) { return Chiamata(m, &Motore::PosizioneSole, kT, m.DatiCorpi(RigaCorpi::Altezza, Sole)); }

void BM_PosizioneSole(benchmark::State& stato)
{
    Motore m = MotorePreparato();
    MisuraCalcolo(stato, CalcoloSole(m));
}
BENCHMARK(BM_PosizioneSole);

void BM_CoseniDelSole(benchmark::State& stato)
{
    MisuraCoseni(stato, Argomenti(TeoriaTerra, kT));  // 2,425 cosines
}
BENCHMARK(BM_CoseniDelSole);

// Both in one run, alternating, so that the ratio does not depend on when each ran.
void BM_RapportoSoleSuCoseni(benchmark::State& stato)
{
    Motore m = MotorePreparato();
    MisuraRapportoSuCoseni(stato, CalcoloSole(m), Argomenti(TeoriaTerra, kT));
}
BENCHMARK(BM_RapportoSoleSuCoseni);

// ---- the stars pass -----------------------------------------------------------

constexpr double kSecoli = kT * 10;  // the same instant in Julian centuries

// The engine after one star pass, whose results the reference's arguments read.
Motore MotoreStelle()
{
    Motore m = MotorePreparato();
    m.Orientamento.NutazioneObliquita = GradiInRad(9.443 / 3600);
    m.Orientamento.EccOrbitaTerra = 0.016708617;
    m.Orientamento.LongPerielio = GradiInRad(102.937);
    m.LongitudineSole = GradiInRad(28.0);
    m.PosizioniStelle(kSecoli);
    return m;
}

// The arguments of every sine, cosine and tangent of one star pass, in its order
// (1208 of them): the catalogue place (4 per star), the places before and after
// precession (9 per column, Pluto's included, and 9 of the instant) and the local
// hour angle and declination (5 per star, 2 of the observer). The arctangents, the
// square roots and the engine refraction come on top.
std::vector<double> ArgomentiStelle(const Motore& m, double T)
{
    std::vector<double> argomenti;
    auto aggiungi = [&argomenti](double x, int volte) { argomenti.insert(argomenti.end(), volte, x); };
    for (int k = 1; k <= NumeroStelle; ++k) {
        const StellaCatalogo& s = StellaNumero(k);
        aggiungi(GradiInRad(s.GradiDec + s.PrimiDec / 60 + s.SecondiDec / 3600), 2);
        aggiungi(15 * GradiInRad(s.OreAR + s.MinutiAR / 60 + s.SecondiAR / 3600), 2);
    }
    const double zeta = GradiInRad((2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) / 3600);
    const double theta = GradiInRad((2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) / 3600);
    aggiungi(theta, 2);
    aggiungi(m.Orientamento.ObliquitaVera, 3);
    aggiungi(m.Orientamento.LongPerielio, 2);
    aggiungi(m.LongitudineSole, 2);
    for (int k = 0; k <= NumeroStelle; ++k) {
        aggiungi(m.DatiStelle(RigaStelle::DeclinazioneJ2000, k), 2);
        aggiungi(m.DatiStelle(RigaStelle::AscensioneRettaJ2000, k) + zeta, 2);
        aggiungi(m.DatiStelle(RigaStelle::AscensioneRettaMedia, k), 2);
        aggiungi(m.DatiStelle(RigaStelle::DeclinazioneMedia, k), 3);
    }
    aggiungi(m.Osservatore.LatitudineOss, 2);
    for (int k = 1; k <= NumeroStelle; ++k) {
        aggiungi(m.DatiStelle(RigaStelle::AngoloOrarioGreenwich, k) + m.Osservatore.LongitudineOss, 2);
        aggiungi(m.DatiStelle(RigaStelle::Declinazione, k), 3);
    }
    return argomenti;
}

auto CalcoloStelle(Motore& m)
{
    return Chiamata(m, &Motore::PosizioniStelle, kSecoli, m.DatiStelle(RigaStelle::Altezza, NumeroStelle));
}

void BM_PosizioniStelle(benchmark::State& stato)
{
    Motore m = MotoreStelle();
    MisuraCalcolo(stato, CalcoloStelle(m));
}
BENCHMARK(BM_PosizioniStelle);

void BM_CoseniDelleStelle(benchmark::State& stato)
{
    Motore m = MotoreStelle();
    MisuraCoseni(stato, ArgomentiStelle(m, kSecoli));
}
BENCHMARK(BM_CoseniDelleStelle);

void BM_RapportoStelleSuCoseni(benchmark::State& stato)
{
    Motore m = MotoreStelle();
    MisuraRapportoSuCoseni(stato, CalcoloStelle(m), ArgomentiStelle(m, kSecoli));
}
BENCHMARK(BM_RapportoStelleSuCoseni);

}  // namespace
