// Published heliocentric values of the VSOP87D theories (Bretagnon & Francou 1988)
// to the digits shown: the Earth, Venus, Mars, Mercury (its results and its series'
// sums), Uranus and Neptune, and Saturn's L0 split. The engine's tests read each
// of them twice: through the one evaluator of the generated tables, and through
// the planet's series driver and its procedures.
#pragma once

#include <cmath>
#include <string>

#include "engine/angoli.h"
#include "engine/vsop87d/vsop87d.h"

// The quantity a case compares with its expected digits. Descrivi indexes its names by each
// enumerator's integer value, so that value runs 0 for Somma through 4 for RidottaGradi. Adding or
// reordering an enumerator means changing the name table in Descrivi to match.
enum class Grandezza {
    Somma,         // the sum of series k alone
    Coordinata,    // X0 + X1 t + … as the sums give it, not reduced
    RidottaRad,    // the coordinate reduced to [0, 2π)
    Gradi,         // the coordinate in degrees, not reduced
    RidottaGradi,  // the coordinate in degrees, reduced to [0, 360)
};

// One published value. The test evaluates the coordinate of teoria at t and the sum of series k,
// hands both to LeggiGrandezza, and compares the quantity it picks with atteso through
// UgualeAlleCifre.
struct CasoValore {
    // Used only to label a failure, through Descrivi.
    const char* corpo;
    const TeoriaVSOP* teoria;
    // The time handed to SommaSerie and CombinaPotenze. The cases use 0, ±0.1, ±1, 0.025, and a
    // few wider values such as 0.7, −0.4, 2 and −3.
    double t;
    // 'L', 'B' or 'R'. DellaCoordinata sends any other letter to R.
    char coordinata;
    Grandezza grandezza;
    // Read for every case, not only for Somma. The test always sums series k and drops the result
    // unless the case asks for it, so k must name an existing series (0 to 5), even where it is
    // only 0.
    int k;  // series, for Grandezza::Somma
    // Kept as the published text, not as a double, and passed as it stands to UgualeAlleCifre with
    // the computed value.
    const char* atteso;
};

// A theory's series or a driver's sums of one coordinate, by its letter L, B or R.
template <class T>
auto& DellaCoordinata(T& x, char coordinata)
{
    // Any letter other than L or B gives R. For the conditional to yield a reference to the
    // member, L, B and R must share one type. For a TeoriaVSOP that type is the array of series
    // indexed by k.
    return coordinata == 'L' ? x.L : coordinata == 'B' ? x.B : x.R;
}

// The quantity a case reads, from the coordinate as its sums give it and the sum
// of its series k.
inline double LeggiGrandezza(const CasoValore& c, double coordinata, double sommaSerie)
{
    // Every enumerator has its own case. Coordinata comes from CombinaPotenze, unreduced, and the
    // last three derive from it.
    switch (c.grandezza) {
    case Grandezza::Somma: return sommaSerie;
    case Grandezza::Coordinata: return coordinata;
    // For example, the Earth's L at t = 0.025 is 158.834799835. Taking away 25·2π (157.079632679)
    // leaves about 1.7551672, which the case at 0.025 expects.
    case Grandezza::RidottaRad: return RiduciRadianti(coordinata);
    // Not reduced, so a latitude keeps its sign. Mercury's B at t = 0, −0.0527573407093 rad,
    // becomes −3.022772961°.
    case Grandezza::Gradi: return RadInGradi(coordinata);
    // Converted first, then reduced in degrees. Mercury's L at t = 0, 4.42934810277 rad, gives
    // 253.78295°, already inside [0, 360), so the reduction leaves it as it is.
    case Grandezza::RidottaGradi: return RiduciGradi(RadInGradi(coordinata));
    }
    // Reached only if grandezza holds a value outside the five enumerators.
    return NAN;
}

// Builds the failure label. For a Mercury case of series 2 at t = 0.1 it reads "Mercurio
// t=0.100000 L2 sum", since std::to_string writes a double with six decimals.
inline std::string Descrivi(const CasoValore& c)
{
    // Indexed by the enumerator's integer value, so these names must follow the order of
    // Grandezza.
    const char* g[] = {"sum", "coordinate", "reduced", "degrees", "reduced degrees"};
    std::string s = std::string(c.corpo) + " t=" + std::to_string(c.t) + " " + c.coordinata;
    // Only a series sum names its series; the other quantities take the coordinate as a whole.
    if (c.grandezza == Grandezza::Somma) s += std::to_string(c.k);
    return s + " " + g[static_cast<int>(c.grandezza)];
}

// Short aliases that keep each row of kValori on one line.
inline constexpr auto S = Grandezza::Somma;
inline constexpr auto X = Grandezza::Coordinata;
inline constexpr auto XR = Grandezza::RidottaRad;
inline constexpr auto XG = Grandezza::Gradi;
inline constexpr auto XRG = Grandezza::RidottaGradi;

// Rows are grouped by body. For Mercury, Uranus and Neptune the S rows give every series' sum, so
// a wrong coordinate can be traced to one series. At t = 0 the powers of t vanish, which is why
// Mercury's L coordinate and its L0 sum both read 4.42934810277. Uranus' L5 gives −8.73e-9 at t =
// 0.1, 0.7 and −3, and Neptune's gives −8.74e-9 at 0.1, −0.4 and 2: each series has one term, and
// its sum does not vary with t.
inline const CasoValore kValori[] = {
    // The Earth.
    {"Terra", &TeoriaTerra, 0, 'L', X, 0, "1.751923868"},
    {"Terra", &TeoriaTerra, 0, 'B', X, 0, "-0.0000039656"},
    {"Terra", &TeoriaTerra, 0, 'R', X, 0, "0.983327682"},
    {"Terra", &TeoriaTerra, 0.025, 'L', X, 0, "158.834799835"},
    {"Terra", &TeoriaTerra, 0.025, 'L', XR, 0, "1.755167155"},
    {"Terra", &TeoriaTerra, 0.025, 'B', X, 0, "0.0000031344"},
    {"Terra", &TeoriaTerra, 0.025, 'R', X, 0, "0.983356843"},
    // Venus.
    {"Venere", &TeoriaVenere, 0, 'L', X, 0, "3.18702218"},
    {"Venere", &TeoriaVenere, 0, 'B', X, 0, "0.05697828"},
    {"Venere", &TeoriaVenere, 0, 'R', X, 0, "0.72021293"},
    {"Venere", &TeoriaVenere, -0.1, 'L', X, 0, "-1018.18424285"},
    {"Venere", &TeoriaVenere, -0.1, 'L', XR, 0, "5.97496222"},
    {"Venere", &TeoriaVenere, -0.1, 'B', X, 0, "-0.05912600"},
    {"Venere", &TeoriaVenere, -0.1, 'R', X, 0, "0.72747194"},
    // Mars.
    {"Marte", &TeoriaMarte, 0, 'L', X, 0, "6.2735390"},
    {"Marte", &TeoriaMarte, 0, 'B', X, 0, "-0.0247780"},
    {"Marte", &TeoriaMarte, 0, 'R', X, 0, "1.3912077"},
    {"Marte", &TeoriaMarte, -0.1, 'L', X, 0, "-328.0146208"},
    {"Marte", &TeoriaMarte, -0.1, 'L', XR, 0, "4.9942005"},
    {"Marte", &TeoriaMarte, -0.1, 'B', X, 0, "-0.0271966"},
    {"Marte", &TeoriaMarte, -0.1, 'R', X, 0, "1.4218778"},
    // Mercury: the results of the driver.
    {"Mercurio", &TeoriaMercurio, 0, 'L', X, 0, "4.42934810277"},
    {"Mercurio", &TeoriaMercurio, 0, 'L', XRG, 0, "253.7829523"},
    {"Mercurio", &TeoriaMercurio, 0, 'B', X, 0, "-0.0527573407093"},
    {"Mercurio", &TeoriaMercurio, 0, 'B', XG, 0, "-3.022772961"},
    {"Mercurio", &TeoriaMercurio, 0, 'R', X, 0, "0.46647147507"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', X, 0, "2612.87708115"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', XRG, 0, "306.8291364"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'B', X, 0, "-0.119334876907"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'R', X, 0, "0.429999494241"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', X, 0, "26092.54706"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', XRG, 0, "272.8232859"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', X, 0, "-0.066283275862"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', XG, 0, "-3.797751959"},
    {"Mercurio", &TeoriaMercurio, 1, 'R', X, 0, "0.466775358745"},
    {"Mercurio", &TeoriaMercurio, -0.1, 'L', X, 0, "-2604.0367863"},
    {"Mercurio", &TeoriaMercurio, -0.1, 'L', XRG, 0, "199.6824484"},
    {"Mercurio", &TeoriaMercurio, -0.1, 'B', X, 0, "0.0565906028266"},
    {"Mercurio", &TeoriaMercurio, -0.1, 'R', X, 0, "0.418342637896"},
    {"Mercurio", &TeoriaMercurio, 0.025, 'L', X, 0, "656.979723204"},
    {"Mercurio", &TeoriaMercurio, 0.025, 'B', X, 0, "0.0547024289039"},
    {"Mercurio", &TeoriaMercurio, 0.025, 'B', XG, 0, "3.134218305"},
    {"Mercurio", &TeoriaMercurio, 0.025, 'R', X, 0, "0.41910872013"},
    {"Mercurio", &TeoriaMercurio, -1, 'L', X, 0, "-26083.6872787"},
    {"Mercurio", &TeoriaMercurio, -1, 'B', X, 0, "-0.0384868527329"},
    {"Mercurio", &TeoriaMercurio, -1, 'R', X, 0, "0.465727537405"},
    // Mercury: the partial sums of the longitude at 0, 0.1 and 1.
    {"Mercurio", &TeoriaMercurio, 0, 'L', S, 0, "4.42934810277"},
    {"Mercurio", &TeoriaMercurio, 0, 'L', S, 1, "26088.1559029"},
    {"Mercurio", &TeoriaMercurio, 0, 'L', S, 2, "0.00053791890926"},
    {"Mercurio", &TeoriaMercurio, 0, 'L', S, 3, "1.51565145151e-07"},
    {"Mercurio", &TeoriaMercurio, 0, 'L', S, 4, "-1.15725351891e-06"},
    {"Mercurio", &TeoriaMercurio, 0, 'L', S, 5, "-9.13306770179e-09"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', S, 0, "4.06179724464"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', S, 1, "26088.1527757"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', S, 2, "0.000633424527182"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', S, 3, "-9.1819743613e-07"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', S, 4, "-1.16026530827e-06"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'L', S, 5, "-8.0843370279e-09"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', S, 0, "4.39057786051"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', S, 1, "26088.1559357"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', S, 2, "0.000547483881475"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', S, 3, "1.05500791245e-07"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', S, 4, "-1.15987661557e-06"},
    {"Mercurio", &TeoriaMercurio, 1, 'L', S, 5, "-9.05312126625e-09"},
    // Mercury: the partial sums of the latitude at 0 and 1.
    {"Mercurio", &TeoriaMercurio, 0, 'B', S, 0, "-0.0527573407093"},
    {"Mercurio", &TeoriaMercurio, 0, 'B', S, 1, "-0.00519809396128"},
    {"Mercurio", &TeoriaMercurio, 0, 'B', S, 2, "3.1295492986e-05"},
    {"Mercurio", &TeoriaMercurio, 0, 'B', S, 3, "3.72358698716e-06"},
    {"Mercurio", &TeoriaMercurio, 0, 'B', S, 4, "-1.85557044632e-08"},
    {"Mercurio", &TeoriaMercurio, 0, 'B', S, 5, "-1.41289669739e-09"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', S, 0, "-0.0613166489634"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', S, 1, "-0.00501346037203"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', S, 2, "4.32109184294e-05"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', S, 3, "3.64668590459e-06"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', S, 4, "-2.277399091e-08"},
    {"Mercurio", &TeoriaMercurio, 1, 'B', S, 5, "-1.35695498146e-09"},
    // Mercury: the partial sums of the radius vector at 0 and 0.1.
    {"Mercurio", &TeoriaMercurio, 0, 'R', S, 0, "0.46647147507"},
    {"Mercurio", &TeoriaMercurio, 0, 'R', S, 1, "-5.91945293692e-05"},
    {"Mercurio", &TeoriaMercurio, 0, 'R', S, 2, "-2.21508762254e-05"},
    {"Mercurio", &TeoriaMercurio, 0, 'R', S, 3, "-5.62849945539e-08"},
    {"Mercurio", &TeoriaMercurio, 0, 'R', S, 4, "1.67314248811e-09"},
    {"Mercurio", &TeoriaMercurio, 0, 'R', S, 5, "-5.09887760011e-11"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'R', S, 0, "0.429826706923"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'R', S, 1, "0.00172956129516"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'R', S, 2, "-1.68643090693e-05"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'R', S, 3, "-1.6827208302e-07"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'R', S, 4, "1.1606993916e-09"},
    {"Mercurio", &TeoriaMercurio, 0.1, 'R', S, 5, "-7.16156735242e-12"},
    // Uranus.
    {"Urano", &TeoriaUrano, 0, 'L', X, 0, "5.522548580"},
    {"Urano", &TeoriaUrano, 0, 'B', X, 0, "-0.01195278345"},
    {"Urano", &TeoriaUrano, 0, 'R', X, 0, "19.92404827"},
    {"Urano", &TeoriaUrano, 0.1, 'L', X, 0, "12.92498334"},
    {"Urano", &TeoriaUrano, 0.1, 'L', XR, 0, "0.3586127293"},
    {"Urano", &TeoriaUrano, 0.1, 'B', X, 0, "-0.01090412571"},
    {"Urano", &TeoriaUrano, 0.1, 'R', X, 0, "19.97067380"},
    {"Urano", &TeoriaUrano, 0.1, 'L', S, 0, "5.422290977"},
    {"Urano", &TeoriaUrano, 0.1, 'L', S, 1, "75.02687324"},
    {"Urano", &TeoriaUrano, 0.1, 'L', S, 2, "0.0005042918691"},
    {"Urano", &TeoriaUrano, 0.1, 'L', S, 3, "-3.363643585e-7"},
    {"Urano", &TeoriaUrano, 0.1, 'L', S, 4, "-1.089727046e-6"},
    {"Urano", &TeoriaUrano, 0.1, 'L', S, 5, "-8.73e-9"},
    {"Urano", &TeoriaUrano, 0.1, 'B', S, 0, "-0.01101365425"},
    {"Urano", &TeoriaUrano, 0.1, 'B', S, 1, "0.001087744718"},
    {"Urano", &TeoriaUrano, 0.1, 'B', S, 2, "7.561621924e-5"},
    {"Urano", &TeoriaUrano, 0.1, 'B', S, 3, "-2.085442388e-6"},
    {"Urano", &TeoriaUrano, 0.1, 'B', S, 4, "-3.817334586e-8"},
    {"Urano", &TeoriaUrano, 0.1, 'R', S, 0, "19.97043642"},
    {"Urano", &TeoriaUrano, 0.1, 'R', S, 1, "0.002379576290"},
    {"Urano", &TeoriaUrano, 0.1, 'R', S, 2, "-5.841369366e-5"},
    {"Urano", &TeoriaUrano, 0.1, 'R', S, 3, "7.635182706e-6"},
    {"Urano", &TeoriaUrano, 0.1, 'R', S, 4, "-2.096311019e-7"},
    {"Urano", &TeoriaUrano, -0.1, 'L', X, 0, "-1.943409190"},
    {"Urano", &TeoriaUrano, -0.1, 'B', X, 0, "0.001157030615"},
    {"Urano", &TeoriaUrano, -0.1, 'R', X, 0, "18.99271636"},
    {"Urano", &TeoriaUrano, 0.7, 'L', S, 5, "-8.73e-9"},
    {"Urano", &TeoriaUrano, -3, 'L', S, 5, "-8.73e-9"},
    // Neptune.
    {"Nettuno", &TeoriaNettuno, 0, 'L', X, 0, "5.304562925"},
    {"Nettuno", &TeoriaNettuno, 0, 'B', X, 0, "0.004223679144"},
    {"Nettuno", &TeoriaNettuno, 0, 'R', X, 0, "30.12053284"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', X, 0, "9.173079873"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', XR, 0, "2.889894566"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'B', X, 0, "0.01660192622"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'R', X, 0, "30.20774631"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', S, 0, "5.335365786"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', S, 1, "38.37708682"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', S, 2, "0.0005404269915"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', S, 3, "2.029200774e-7"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', S, 4, "-1.141103866e-6"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'L', S, 5, "-8.74e-9"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'B', S, 0, "0.01655520891"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'B', S, 1, "0.0004769041002"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'B', S, 2, "-9.734916281e-5"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'B', S, 3, "3.860174950e-7"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'B', S, 4, "5.615131763e-8"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'B', S, 5, "-6.979797139e-10"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'R', S, 0, "30.20780742"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'R', S, 1, "-0.0006074025271"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'R', S, 2, "-3.627118251e-5"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'R', S, 3, "-1.066882643e-6"},
    {"Nettuno", &TeoriaNettuno, 0.1, 'R', S, 4, "4.730065293e-8"},
    {"Nettuno", &TeoriaNettuno, -0.1, 'L', X, 0, "1.495619521"},
    {"Nettuno", &TeoriaNettuno, -0.1, 'B', X, 0, "-0.02196100313"},
    {"Nettuno", &TeoriaNettuno, -0.1, 'R', X, 0, "29.87103450"},
    {"Nettuno", &TeoriaNettuno, -1, 'L', X, 0, "-33.07188691"},
    {"Nettuno", &TeoriaNettuno, -1, 'B', X, 0, "0.01895488988"},
    {"Nettuno", &TeoriaNettuno, -1, 'R', X, 0, "30.22935392"},
    {"Nettuno", &TeoriaNettuno, -0.4, 'L', S, 5, "-8.74e-9"},
    {"Nettuno", &TeoriaNettuno, 2, 'L', S, 5, "-8.74e-9"},
};

// Saturn's L0 terms 726 to 1152 summed alone from 0, and the whole of L1.
struct CasoSaturno {
    // The time at which both sums are taken.
    double t;
    // The sum of L0's terms 726 to 1152, started from 0. The test reads them as the zero-based
    // range 725 to 1152 of SommaTermini.
    const char* bloccoL0;
    // The sum of the whole L1 series. The test takes it from SommaSerie, not through
    // CombinaPotenze.
    const char* L1;
};

// Six times, on both sides of 0. These block sums are of order 1e-8, and are checked apart from
// the rest of L0, which is much larger.
inline const CasoSaturno kSaturnoSecondoBlocco[] = {
    {0, "-4.74101148502e-08", "213.533619047"},
    {0.025, "-1.6590365915e-08", "213.546613319"},
    {0.1, "1.88147039265e-08", "213.533349919"},
    {-0.1, "4.35203005167e-09", "213.550255071"},
    {1, "2.14004281042e-08", "213.540209295"},
    {-1, "1.53877094557e-09", "213.532184163"},
};

// Jupiter's and Saturn's longitudes come back unreduced: beyond ± `limite` radians
// at t = ±0.1.
struct CasoNonRidotta {
    // Used only to label a failure.
    const char* corpo;
    const TeoriaVSOP* teoria;
    // The test expects L(0.1) > limite and L(−0.1) < −limite. A longitude reduced to [0, 2π) would
    // fail both checks.
    double limite;
};

// For Jupiter, L1's constant term 529.9348076 times 0.1 contributes about 53 rad, past 50. For
// Saturn, 213.542956 × 0.1 gives about 21.4, past 20.
inline const CasoNonRidotta kLongitudiniNonRidotte[] = {
    {"Giove", &TeoriaGiove, 50},
    {"Saturno", &TeoriaSaturno, 20},
};
