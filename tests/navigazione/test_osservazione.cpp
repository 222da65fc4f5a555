// Correction of the sextant altitude: dip, index error, reflected horizon,
// refraction, parallax, semidiameter, gnomon, the tilt of a direct artificial
// horizon and the recognition of the body.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/angoli.h"
#include "navigazione/osservazione.h"
#include "tests/elenchi.h"

namespace {

// One arcminute in radians: the observation sheet's angles are in radians, and dividing by this
// gives minutes.
constexpr double kPrimo = 3.14159265358979 / (180 * 60);

// Names in the order the sextant code reads them: indices 0–9 are the Sun, the Moon and the eight
// planets, and 10–75 hold the 66 stars. Only the first and last stars get real names, enough to
// test recognition at both ends.
std::vector<std::string> NomiDiProva()
{
    std::vector<std::string> nomi(76);
    const char* corpi[] = {"Sole", "Luna", "Mercurio", "Venere", "Marte", "Giove", "Saturno", "Urano", "Nettuno", "Plutone"};
    for (int i = 0; i < 10; ++i) nomi[i] = corpi[i];
    // Star k sits at index k + 9, so star 1 is at 10 and star 66 at 75; the two lines below
    // overwrite those placeholders.
    for (int k = 1; k <= 66; ++k) nomi[k + 9] = "Stella " + std::to_string(k);
    nomi[10] = "Acamar (teta Eridani)";
    nomi[75] = "Zubenelgenubi (alfa Librae)";
    return nomi;
}

// A reading of the Sun's centre over the chosen horizon; every other field keeps
// OsservazioneLetta's own default, and each test sets only what it checks.
OsservazioneLetta Lettura(double gradi, double primi, TipoOrizzonte orizzonte = TipoOrizzonte::Naturale)
{
    OsservazioneLetta o;
    o.Corpo = "Sole (centro)";
    o.Gradi = gradi;
    o.Primi = primi;
    o.Orizzonte = orizzonte;
    return o;
}

// A natural horizon at 2.5 m gives 2.783′ of dip, so 30° read becomes 30° − 2.783′; 0 m gives
// none. A direct artificial horizon has no dip at any height. A reflected one halves the reading
// (30° to 15°) and ignores its 10 m.
TEST(CorreggiAltezza, DepressioneDellOrizzonte)
{
    struct Caso { TipoOrizzonte orizzonte; double elevazione, primiAttesi, apparente; const char* nome; } casi[] = {
        {TipoOrizzonte::Naturale, 2.5, 2.783, 30 - 2.783 / 60, "naturale 2.5 m"},
        {TipoOrizzonte::Naturale, 0, 0, 30, "naturale 0 m"},
        {TipoOrizzonte::ArtificialeDiretto, 2.5, 0, 30, "artificiale diretto"},
        {TipoOrizzonte::ArtificialeRiflesso, 10, 0, 15, "artificiale riflesso"},
    };
    for (const auto& c : casi) {
        OsservazioneLetta o = Lettura(30, 0, c.orizzonte);
        o.Elevazione = c.elevazione;
        SchedaOsservazione s;
        // A star with an empty ephemeris brings no semidiameter or parallax, so only the horizon's
        // terms move the altitude.
        CorreggiAltezza(o, {GenereCorpo::Stella, 1, 0}, {}, 1, s);
        // The dip field is compared after multiplying by 60, so it holds degrees, unlike the
        // radian fields checked elsewhere.
        EXPECT_NEAR(s.DepressioneOsservazione * 60, c.primiAttesi, 0.0005) << c.nome;
        EXPECT_NEAR(s.AltezzaApparenteGradi, c.apparente, 1e-5) << c.nome;
    }
}

// The index error comes off before the halving: 60° read with a 2′ error gives (60° − 2′) / 2 =
// 29° 59′. The sheet records the error as −2′ in radians.
TEST(CorreggiAltezza, OrizzonteRiflessoDimezzaDopoLErroreDIndice)
{
    struct Caso { double erroreIndice, attesoGradi; } casi[] = {{0, 30}, {2, 29 + 59.0 / 60}};
    for (const auto& c : casi) {
        OsservazioneLetta o = Lettura(60, 0, TipoOrizzonte::ArtificialeRiflesso);
        o.ErroreIndice = c.erroreIndice;
        SchedaOsservazione s;
        CorreggiAltezza(o, {GenereCorpo::Stella, 1, 0}, {}, 1, s);
        EXPECT_NEAR(s.AltezzaApparenteGradi, c.attesoGradi, 1e-12) << c.erroreIndice;
        EXPECT_NEAR(s.ErroreIndiceOsservazione, -c.erroreIndice * kPrimo, 1e-15);
    }
}

// Expected refraction in minutes at 1013 hPa and 15 °C: 33.96′ at the horizon, 5.30′ at 10°,
// 0.967′ at 45°, and −0.015′ at the zenith.
TEST(RifrazioneSestante, ValoriA1013hPaE15Gradi)
{
    struct Caso { double altezza, primi, tolleranza; } casi[] = {
        {0, 33.96, 0.005}, {10, 5.30, 0.005}, {45, 0.967, 0.0005}, {90, -0.015, 0.0005},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(RifrazioneSestante(c.altezza, 1013, 15) / kPrimo, c.primi, c.tolleranza) << c.altezza;
    // Pressure and temperature scale it: denser air refracts more.
    EXPECT_GT(RifrazioneSestante(10, 1040, -10), RifrazioneSestante(10, 1013, 15));
}

TEST(CorreggiAltezza, ParallasseESemidiametroPerCorpo)
{
    const auto nomi = NomiDiProva();
    // The fields in order are the hour angle 1.0, the declination 0.2, the horizontal parallax
    // 0.0165 and the semidiameter 0.0045, all in radians.
    const EffemeridiAstro eff{1.0, 0.2, 0.0165, 0.0045};  // a Moon-like HP and semidiameter
    struct Caso { const char* corpo; double segnoSemidiametro; bool parallasse; } casi[] = {
        {"Luna (lembo inferiore)", +1, true}, {"Luna (lembo superiore)", -1, true}, {"Luna (centro)", 0, true},
        {"Sole (lembo inferiore)", +1, true}, {"Sole (lembo superiore)", -1, true}, {"Sole (centro)", 0, true},
        {"Marte", 0, true}, {"Saturno", 0, true}, {"Acamar (teta Eridani)", 0, false},
        {"Zubenelgenubi (alfa Librae)", 0, false},
    };
    for (const auto& c : casi) {
        OsservazioneLetta o = Lettura(40, 0);
        o.Corpo = c.corpo;
        const CorpoScelto corpo = RiconosciCorpo(c.corpo, nomi);
        ASSERT_NE(corpo.Genere, GenereCorpo::Sconosciuto) << c.corpo;
        SchedaOsservazione s;
        CorreggiAltezza(o, corpo, eff, 0.998, s);
        // The lower limb adds the semidiameter, the upper limb subtracts it and the centre adds
        // nothing. A star gets none whatever its sign.
        EXPECT_DOUBLE_EQ(s.SemidiametroOsservazione, c.segnoSemidiametro * (corpo.Genere == GenereCorpo::Stella ? 0 : 0.0045)) << c.corpo;
        const double h = GradiInRad(s.AltezzaApparenteGradi);
        // The fourth argument (0.998) scales the sine of the horizontal parallax: parallax =
        // asin(0.998 · sin HP · cos h), with h the apparent altitude. Stars get 0.
        EXPECT_NEAR(s.ParallasseOsservazione, c.parallasse ? std::asin(0.998 * std::sin(0.0165) * std::cos(h)) : 0, 1e-15) << c.corpo;
        // The observed altitude is the apparent altitude plus parallax, minus refraction, plus
        // semidiameter.
        EXPECT_NEAR(s.AltezzaOsservazione,
                    h + s.ParallasseOsservazione - s.RifrazioneOsservazione + s.SemidiametroOsservazione, 1e-15) << c.corpo;
        // The ephemeris hour angle and declination pass through to the sheet unchanged.
        EXPECT_EQ(s.AngoloOrarioOsservazione, 1.0);
        EXPECT_EQ(s.DeclinazioneOsservazione, 0.2);
    }
}

// For the gnomon, the index-error box holds the shadow's length and the height-of-eye box the
// gnomon's. A 1:1 ratio gives atan(1) = 45°, whatever the degree and minute boxes say. No
// semidiameter, dip or height is applied, but parallax from the Sun's 8.794″ still is.
TEST(CorreggiAltezza, GnomoneUnoSuUnoDa45Gradi)
{
    OsservazioneLetta o = Lettura(12, 30);  // the hidden altitude boxes play no part
    o.Corpo = kGnomone;
    o.ErroreIndice = 1;  // shadow
    o.Elevazione = 1;    // gnomon
    SchedaOsservazione s;
    const EffemeridiAstro sole{0.5, 0.3, GradiInRad(8.794 / 3600), 0.00465};
    CorreggiAltezza(o, RiconosciCorpo(kGnomone, NomiDiProva()), sole, 1, s);
    EXPECT_NEAR(s.AltezzaApparenteGradi, 45, 1e-12);
    EXPECT_EQ(s.SemidiametroOsservazione, 0);
    EXPECT_EQ(s.DepressioneOsservazione, 0);
    EXPECT_EQ(s.ElevazioneOsservazione, 0);
    EXPECT_NEAR(s.ParallasseOsservazione, std::asin(std::sin(sole.ParallasseOrizzontale) * std::cos(GradiInRad(45))), 1e-15);
}

TEST(RiconosciCorpo, TestiEsattiMaiuscoleComprese)
{
    const auto nomi = NomiDiProva();
    // Recognition needs the exact text, letter case included, so a lowercase gnomon text, a bare
    // "Acamar" or "Sole", and "Urano" are all unknown, with column −1. Otherwise the column is 0
    // for the Sun and the gnomon, 1 for the Moon, the list index for a planet and the star's
    // number for a star.
    struct Caso { const char* testo; GenereCorpo genere; int colonna; } casi[] = {
        {"Sole (lembo inferiore)", GenereCorpo::Sole, 0}, {"Luna (centro)", GenereCorpo::Luna, 1},
        {"Mercurio", GenereCorpo::Pianeta, 2}, {"Saturno", GenereCorpo::Pianeta, 6},
        {"Acamar (teta Eridani)", GenereCorpo::Stella, 1}, {"Zubenelgenubi (alfa Librae)", GenereCorpo::Stella, 66},
        {"Lunghezza ombra gnomone", GenereCorpo::Gnomone, 0},
        {"lunghezza ombra gnomone", GenereCorpo::Sconosciuto, -1}, {"Acamar", GenereCorpo::Sconosciuto, -1},
        {"Urano", GenereCorpo::Sconosciuto, -1}, {"Sole", GenereCorpo::Sconosciuto, -1},
        {"Retta d'altezza", GenereCorpo::Sconosciuto, -1}, {"", GenereCorpo::Sconosciuto, -1},
    };
    for (const auto& c : casi) {
        const CorpoScelto corpo = RiconosciCorpo(c.testo, nomi);
        EXPECT_EQ(corpo.Genere, c.genere) << c.testo;
        EXPECT_EQ(corpo.Colonna, c.colonna) << c.testo;
    }
    // The sextant list has 78 entries: 11 for the three Sun and three Moon limbs and Mercury to
    // Saturn, then the 66 stars at 11–76, then the gnomon at 77.
    ControllaElenco(ElencoCorpiSestante(nomi), 78,
                    {{0, "Sole (lembo inferiore)"},
                     {10, "Saturno"},
                     {11, "Acamar (teta Eridani)"},
                     {76, "Zubenelgenubi (alfa Librae)"},
                     {77, kGnomone}});
}

// The tilt of a bubble or gyroscopic horizon: 20 kn northward at 45° N gives
// 0.371′, felt by a body abeam. The whole speed over ground counts, whatever
// its direction, and the term follows the bearing of the body from the track.
TEST(InclinazioneOrizzonte, VelocitaSulFondoIntera)
{
    struct Caso {
        const char* nome;
        // The fields are the heading and speed through the water, the current's direction and
        // rate, the latitude, the body's azimuth and the expected term in minutes. Headings and
        // directions are in degrees; the current case shows that drift alone counts as ground
        // speed.
        double prua, velocita, corrente, deriva, latGradi, azimutGradi, primiAttesi;
    } casi[] = {
        {"20 nodi a nord, astro a est", 0, 20, 0, 0, 45, 90, 0.371},
        {"20 nodi a nord, astro a ovest", 0, 20, 0, 0, 45, 270, -0.371},
        {"20 nodi a nord, astro a nord", 0, 20, 0, 0, 45, 0, 0},
        {"20 nodi a est, astro a sud", 90, 20, 0, 0, 45, 180, 0.371},
        {"20 nodi a est, astro a est", 90, 20, 0, 0, 45, 90, 0},
        {"nave ferma, corrente verso ovest a 20 nodi, astro a nord", 0, 0, 270, 20, 45, 0, 0.371},
        {"14 nodi a 045 piu 6 di corrente a 045, astro a 135", 45, 14, 45, 6, 45, 135, 0.371},
        {"emisfero sud", 0, 20, 0, 0, -45, 90, -0.371},
        {"equatore", 0, 20, 0, 0, 0, 90, 0},
    };
    for (const auto& c : casi) {
        const double lat = GradiInRad(c.latGradi);
        // The ground velocity is the vector sum of the ship and the current: 14 kn plus 6 kn, both
        // at 045°, gives 20 kn at 045°, so a body at 135° is abeam.
        const InclinazioneOrizzonte t = CalcolaInclinazione(c.prua, c.velocita, c.corrente, c.deriva, lat);
        // A GP that lies at the wanted azimuth from (lat, 0): 30° away along it.
        const double z = GradiInRad(c.azimutGradi), d = GradiInRad(30);
        // The body's geographical position is placed 30° from (lat, 0) along the azimuth z, by the
        // direct problem on the sphere.
        const double dec = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(z));
        const double lon = std::atan2(std::sin(z) * std::sin(d) * std::cos(lat), std::cos(d) - std::sin(lat) * std::sin(dec));
        for (TipoOrizzonte o : {TipoOrizzonte::ArtificialeDiretto, TipoOrizzonte::Naturale, TipoOrizzonte::ArtificialeRiflesso}) {
            SchedaOsservazione s;
            // A position at east longitude lon has a Greenwich hour angle of −lon.
            s.AngoloOrarioOsservazione = -lon;
            s.DeclinazioneOsservazione = dec;
            s.AltezzaOsservazione = 0.5;
            CorrezioneCoriolis(t, lat, 0, o, s);
            EXPECT_NEAR(s.TermineCoriolisOsservazione / kPrimo, c.primiAttesi, 0.0005) << c.nome;
            // The term is computed for every horizon, but only the direct artificial horizon adds
            // it to the observed altitude; the other two leave 0.5 as it was.
            const double atteso = o == TipoOrizzonte::ArtificialeDiretto ? 0.5 + s.TermineCoriolisOsservazione : 0.5;
            EXPECT_DOUBLE_EQ(s.AltezzaOsservazione, atteso) << c.nome;
        }
    }
}

}  // namespace

namespace {

// The height of eye is a slip of the keyboard below 0 m or above 20000 m, but
// only where it is one: over a natural horizon. An artificial horizon has no dip
// and a gnomon's box holds the gnomon's length.
TEST(ElevazioneAmmessa, SoloSullOrizzonteNaturale)
{
    using T = TipoOrizzonte;
    using G = GenereCorpo;
    // Both limits are inclusive: 0 m and 20000 m pass, while 20000.001 m, −0.001 m and infinity
    // fail. Artificial horizons and the gnomon accept any value.
    struct Caso {
        T orizzonte;
        G genere;
        double elevazione;
        bool ammessa;
    } casi[] = {
        {T::Naturale, G::Sole, 0, true},          {T::Naturale, G::Stella, 2.5, true},
        {T::Naturale, G::Luna, 20000, true},      {T::Naturale, G::Pianeta, 20000.001, false},
        {T::Naturale, G::Sole, -0.001, false},    {T::Naturale, G::Sole, 99999999, false},
        {T::Naturale, G::Sole, std::numeric_limits<double>::infinity(), false},
        {T::ArtificialeDiretto, G::Sole, 99999999, true},
        {T::ArtificialeRiflesso, G::Stella, -1, true},
        {T::Naturale, G::Gnomone, 30000, true},
    };
    // Only the horizon and the height are set; the body's kind is passed separately.
    for (const Caso& c : casi) {
        OsservazioneLetta o;
        o.Orizzonte = c.orizzonte;
        o.Elevazione = c.elevazione;
        EXPECT_EQ(ElevazioneDellOsservazioneAmmessa(o, c.genere), c.ammessa)
            << static_cast<int>(c.orizzonte) << " " << static_cast<int>(c.genere) << " " << c.elevazione;
    }
}

}  // namespace
