// The four passes over a model sky: fixed stars turning with the Earth and a
// lunar distance growing steadily with time, so that the position and the
// time that the sights were built from are known exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "costruzione_osservazioni.h"
#include "engine/angoli.h"
#include "navigazione/testo_punto.h"
#include "services/istante.h"
#include "services/testi.h"
#include "services/visualizzazione.h"
#include "windows/Distanze/calcoli/punto_distanze.h"

namespace {

constexpr double kPrimo = 3.14159265358979 / 180 / 60;

double Jd(double anno, double mese, double giorno, double ora, double minuto, double secondo)
{
    return GiornoGiuliano({anno, mese, giorno, ora, minuto, secondo}).GiornoGiuliano;
}

// The model sky.
struct Cielo {
    double jd0 = Jd(2012, 3, 5, 0, 0, 0);
    double deltaT = 66;
    int previsioni = 0;
    // Star k has GHA 20k° at jd0, turning 360.9856° a day, and declination
    // (k − 33)°; the Sun items a body at GHA 100°, dec 10°.
    EffemeridiAstro Luogo(const CorpoScelto& c, double jdUT) const
    {
        const double giri = 360.98564736629 * (jdUT - jd0);
        EffemeridiAstro e;
        if (c.Genere == GenereCorpo::Stella) {
            e.AngoloOrario = GradiInRad(20.0 * c.Colonna + giri);
            e.Declinazione = GradiInRad(c.Colonna - 33.0);
        } else {
            e.AngoloOrario = GradiInRad(100 + giri);
            e.Declinazione = GradiInRad(10);
        }
        return e;
    }
    // 40° at jd0, growing 0.5° an hour.
    double Distanza(double jdUT) const { return GradiInRad(40 + 0.5 * (jdUT - jd0) * 24); }

    MotoriDistanze Motori()
    {
        MotoriDistanze m;
        m.Predittore = [this](const DataOraUT& i, const PosizioneOsservatore&, const RiferimentoScelto&,
                              double errore) {
            ++previsioni;
            const double jd = GiornoGiuliano(i).GiornoGiuliano;
            return ValorePrevisto{Distanza(jd) + GradiInRad(errore / 60), jd, deltaT};
        };
        m.Effemeridi = [this](const SchedaOsservazione& s, const CorpoScelto& c, const PosizioneOsservatore&) {
            EXPECT_EQ(s.GiornoGiulianoTTOsservazione, s.GiornoGiulianoOsservazione + deltaT / 86400);
            return Luogo(c, s.GiornoGiulianoOsservazione);
        };
        return m;
    }
};

struct Scenario {
    double latVera = 41.5, lonVera = 12.25;  // position at the second sight, degrees
    double ora = 10, minuto = 50, secondo = 10;  // UT of the distance
    double secondi1 = 30, secondi2 = 300;
    MotoInserito moto;
    double scartoStimaPrimi = 0;  // dead reckoning off the truth, north and east
    std::string corpo1 = "Regulus (alfa Leonis)", corpo2 = "Vega (alfa Lyrae)";
    TipoOrizzonte orizzonte1 = TipoOrizzonte::Naturale, orizzonte2 = TipoOrizzonte::Naturale;
};

// The window's inputs for a navigator at the scenario's place.
IngressoDistanze Ingresso(const Cielo& cielo, const Scenario& sc, const std::vector<std::string>& nomi)
{
    IngressoDistanze in;
    in.Anno = 2012;
    in.Mese = 3;
    in.Giorno = 5;
    const double jd = Jd(2012, 3, 5, sc.ora, sc.minuto, sc.secondo);
    const double d = RadInGradi(cielo.Distanza(jd));
    in.DistanzaGradi = std::floor(d);
    in.DistanzaPrimi = (d - in.DistanzaGradi) * 60;
    in.Riferimento = "Sole";
    in.Moto = sc.moto;
    in.SecondiTrascorsi[0] = sc.secondi1;
    in.SecondiTrascorsi[1] = sc.secondi2;
    const double phi2 = GradiInRad(sc.latVera), lambda2 = GradiInRad(sc.lonVera);
    // The place of the first sight: the second moved back along the run.
    const double ore = (sc.secondi2 - sc.secondi1) / 3600;
    const PuntoGeografico p1 = RiportaPunto(phi2, lambda2, sc.moto, ore);
    const double phiStima = GradiInRad(sc.latVera + sc.scartoStimaPrimi / 60);
    const double lambdaStima = GradiInRad(sc.lonVera + sc.scartoStimaPrimi / 60);
    const double rho = RhoDaLatitudine(phiStima);
    const double lat[2] = {p1.Latitudine, phi2}, lon[2] = {p1.Longitudine, lambda2};
    const std::string corpi[2] = {sc.corpo1, sc.corpo2};
    const TipoOrizzonte orizzonti[2] = {sc.orizzonte1, sc.orizzonte2};
    for (int n = 0; n < 2; ++n) {
        OsservazioneLetta& o = in.Osservazioni[n];
        o.Corpo = corpi[n];
        o.Orizzonte = orizzonti[n];
        o.Elevazione = o.Orizzonte == TipoOrizzonte::Naturale ? 2.5 : 0;
        const CorpoScelto c = RiconosciCorpo(o.Corpo, nomi);
        LetturaPerAltezzaVera(o, c, cielo.Luogo(c, jd + in.SecondiTrascorsi[n] / 86400), rho, lat[n], lon[n]);
    }
    auto testo = [](double x) {
        char b[40];
        std::snprintf(b, sizeof b, "%.12f", x);
        return std::string(b);
    };
    const double latS = RadInGradi(std::fabs(phiStima)), lonS = RadInGradi(std::fabs(lambdaStima));
    in.Stima = {testo(std::floor(latS)), testo((latS - std::floor(latS)) * 60), phiStima < 0 ? "Sud" : "Nord",
                testo(std::floor(lonS)), testo((lonS - std::floor(lonS)) * 60), lambdaStima < 0 ? "Ovest" : "Est"};
    return in;
}

TEST(QuattroPassi, RitrovaLaPosizioneELOra)
{
    struct Caso {
        const char* nome;
        Scenario sc;
    };
    std::vector<Caso> casi;
    casi.push_back({"fermi", {}});
    {
        Scenario s;
        s.moto = {60, 10, 120, 2};
        casi.push_back({"in moto con corrente", s});
    }
    {
        Scenario s;
        s.scartoStimaPrimi = 30;
        s.moto = {200, 12, 0, 0};
        casi.push_back({"stima 30' fuori", s});
    }
    {
        Scenario s;
        s.secondi1 = 600;
        s.secondi2 = 120;
        s.moto = {300, 15, 0, 0};
        casi.push_back({"seconda osservazione prima della prima", s});
    }
    {
        Scenario s;
        s.secondi1 = s.secondi2 = 200;
        casi.push_back({"stessi secondi, astri diversi", s});
    }
    {
        Scenario s;
        s.latVera = -33.9;
        s.lonVera = -179.95;
        s.scartoStimaPrimi = 20;
        s.moto = {90, 12, 0, 0};
        casi.push_back({"sul meridiano di 180°", s});
    }
    {
        Scenario s;
        s.orizzonte1 = TipoOrizzonte::ArtificialeRiflesso;
        s.orizzonte2 = TipoOrizzonte::ArtificialeDiretto;
        casi.push_back({"orizzonti artificiali, fermi", s});
    }
    const auto nomi = Nomi();
    for (const Caso& c : casi) {
        Cielo cielo;
        const IngressoDistanze in = Ingresso(cielo, c.sc, nomi);
        const RisultatoDistanze r = PuntoDistanzeLunari(in, nomi, cielo.Motori(), '.');
        ASSERT_TRUE(r.Riuscito) << c.nome << ": " << (r.Avviso ? r.Avviso->Testo : "");
        EXPECT_FALSE(r.Avviso) << c.nome;
        EXPECT_EQ(cielo.previsioni, 24) << c.nome;  // four searches of six predictions: the model sky needs no more
        EXPECT_NEAR(r.Latitudine / kPrimo, c.sc.latVera * 60, 0.01) << c.nome;
        double dl = r.Longitudine - GradiInRad(c.sc.lonVera);
        EXPECT_NEAR(RadiantiSimmetrici(dl) / kPrimo, 0, 0.01) << c.nome;
        const double jd = Jd(2012, 3, 5, c.sc.ora, c.sc.minuto, c.sc.secondo);
        EXPECT_NEAR((r.GiornoGiulianoDistanza - jd) * 86400, 0, 0.01) << c.nome;
        EXPECT_NEAR((r.GiornoGiulianoPunto - jd) * 86400, c.sc.secondi2, 0.01) << c.nome;
        EXPECT_NEAR(r.IntervalloOsservazioni * 3600, c.sc.secondi2 - c.sc.secondi1, 1e-3) << c.nome;
        EXPECT_EQ(r.Text25, "05/03/2012  10hh. 50mm. 10ss. UT") << c.nome;
        EXPECT_EQ(r.Text35, "0.0") << c.nome;
    }
}

TEST(QuattroPassi, RisultatiMostrati)
{
    const auto nomi = Nomi();
    Cielo cielo;
    Scenario sc;
    sc.secondi2 = 293;  // 10:50:10 + 293 s = 10:55:03
    const RisultatoDistanze r = PuntoDistanzeLunari(Ingresso(cielo, sc, nomi), nomi, cielo.Motori(), ',');
    ASSERT_TRUE(r.Riuscito);
    EXPECT_EQ(r.Text1, "10hh. 55mm. 3ss. UT");
    EXPECT_EQ(r.Text34, "41°30,0'N  12°15,0'E");
    EXPECT_EQ(r.Text35, "0,0");
}

TEST(QuattroPassi, PassiFinitiCoiMessaggiDellaFinestra)
{
    const auto nomi = Nomi();
    const std::string inserire = "Inserire i dati corretti";
    struct Caso {
        const char* nome;
        void (*modifica)(IngressoDistanze&);
        const char* testo;
        const char* titolo;
        bool text25Vuoto;  // false: the time for the dead reckoning stays
        bool predizioni;   // whether any prediction was made
    } casi[] = {
        {"stesso astro, stessi secondi",
         [](IngressoDistanze& in) {
             in.Osservazioni[1] = in.Osservazioni[0];
             in.SecondiTrascorsi[1] = in.SecondiTrascorsi[0];
         },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", false, true},
        {"cerchi che non si incontrano",
         [](IngressoDistanze& in) {
             in.Osservazioni[0].Gradi = 89;
             in.Osservazioni[1].Gradi = 89;
         },
         "I dati della prima o della seconda osservazione non sono corretti!", "Reinserire i dati corretti",
         false, true},
        {"riferimento sconosciuto", [](IngressoDistanze& in) { in.Riferimento = "Venere"; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"riferimento in minuscolo", [](IngressoDistanze& in) { in.Riferimento = "sole"; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"astro osservato sconosciuto", [](IngressoDistanze& in) { in.Osservazioni[1].Corpo = "Vega"; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"gnomone digitato", [](IngressoDistanze& in) { in.Osservazioni[0].Corpo = "Lunghezza ombra gnomone"; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"altezza mancante", [](IngressoDistanze& in) { in.Osservazioni[0].AltezzaMancante = true; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        // The air of each sight, −100 to 100 °C: near −273 °C the refraction grows without bound.
        {"temperatura -272.999 nella prima", [](IngressoDistanze& in) { in.Osservazioni[0].Temperatura = -272.999; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"temperatura -100.001 nella prima", [](IngressoDistanze& in) { in.Osservazioni[0].Temperatura = -100.001; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"temperatura 100.001 nella seconda", [](IngressoDistanze& in) { in.Osservazioni[1].Temperatura = 100.001; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"temperatura -272.999 nella seconda", [](IngressoDistanze& in) { in.Osservazioni[1].Temperatura = -272.999; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        // Months and years are whole: no key types a point into their boxes.
        {"mese 2.5", [](IngressoDistanze& in) { in.Mese = 2.5; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
        {"anno 2012.5", [](IngressoDistanze& in) { in.Anno = 2012.5; },
         "Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti", true, false},
    };
    for (const Caso& c : casi) {
        Cielo cielo;
        IngressoDistanze in = Ingresso(cielo, Scenario{}, nomi);
        c.modifica(in);
        const RisultatoDistanze r = PuntoDistanzeLunari(in, nomi, cielo.Motori(), '.');
        EXPECT_FALSE(r.Riuscito) << c.nome;
        ASSERT_TRUE(r.Avviso) << c.nome;
        EXPECT_EQ(r.Avviso->Testo, c.testo) << c.nome;
        EXPECT_EQ(r.Avviso->Titolo, c.titolo) << c.nome;
        EXPECT_EQ(r.Avviso->Icona, IconaMessaggio::Informazione) << c.nome;
        EXPECT_EQ(r.Text1, "") << c.nome;
        EXPECT_EQ(r.Text34, "") << c.nome;
        EXPECT_EQ(r.Text35, "") << c.nome;
        EXPECT_EQ(r.Text25, c.text25Vuoto ? "" : "05/03/2012  10hh. 50mm. 10ss. UT") << c.nome;
        EXPECT_EQ(cielo.previsioni > 0, c.predizioni) << c.nome;
    }
}

// The bounds of the air are temperatures to compute with, in either sight.
TEST(QuattroPassi, TemperatureAiLimitiAccettate)
{
    const auto nomi = Nomi();
    const double temperature[][2] = {{-100, 15}, {15, 100}, {100, -100}};
    for (const auto& t : temperature) {
        SCOPED_TRACE(std::to_string(t[0]) + ", " + std::to_string(t[1]));
        Cielo cielo;
        IngressoDistanze in = Ingresso(cielo, Scenario{}, nomi);
        in.Osservazioni[0].Temperatura = t[0];
        in.Osservazioni[1].Temperatura = t[1];
        const RisultatoDistanze r = PuntoDistanzeLunari(in, nomi, cielo.Motori(), '.');
        EXPECT_TRUE(r.Riuscito);
        EXPECT_FALSE(r.Avviso.has_value());
        EXPECT_NE(r.Text34, "");
    }
}

TEST(QuattroPassi, RicercaSenzaEsitoDaUnMessaggio)
{
    const auto nomi = Nomi();
    struct Caso {
        const char* nome;
        double (*distanza)(double oreDaMezzanotte);
    } casi[] = {
        {"previsioni uguali", [](double) { return 40.0; }},
        {"previsione non finita", [](double) { return std::nan(""); }},
        {"mai raggiunta", [](double o) { return 60 + 0.02 * (o - 6) * (o - 6); }},
    };
    for (const Caso& c : casi) {
        Cielo cielo;
        const IngressoDistanze in = Ingresso(cielo, Scenario{}, nomi);
        MotoriDistanze m = cielo.Motori();
        const double jd0 = cielo.jd0;
        auto f = c.distanza;
        m.Predittore = [=](const DataOraUT& i, const PosizioneOsservatore&, const RiferimentoScelto&, double) {
            const double jd = GiornoGiuliano(i).GiornoGiuliano;
            return ValorePrevisto{GradiInRad(f((jd - jd0) * 24)), jd, 66};
        };
        for (bool punto : {false, true}) {
            const RisultatoDistanze r = punto ? PuntoDistanzeLunari(in, nomi, m, '.') : CalcolaOraDistanza(in, nomi, m);
            EXPECT_FALSE(r.Riuscito) << c.nome;
            ASSERT_TRUE(r.Avviso) << c.nome;
            EXPECT_EQ(r.Avviso->Testo, "Alcuni dati sono mancanti od incorretti!") << c.nome;
            EXPECT_EQ(r.Avviso->Titolo, "Inserire i dati corretti") << c.nome;
            EXPECT_EQ(r.Text25, "") << c.nome;
            EXPECT_EQ(r.Text34, "") << c.nome;
        }
    }
}

TEST(QuattroPassi, OraDellaDistanzaPerLaStima)
{
    const auto nomi = Nomi();
    Cielo cielo;
    const RisultatoDistanze r = CalcolaOraDistanza(Ingresso(cielo, Scenario{}, nomi), nomi, cielo.Motori());
    EXPECT_TRUE(r.Riuscito);
    EXPECT_EQ(cielo.previsioni, 6);
    EXPECT_EQ(r.Text25, "05/03/2012  10hh. 50mm. 10ss. UT");
    EXPECT_EQ(r.Text1, "");
    EXPECT_EQ(r.Text34, "");
}

// The positions each pass and each search start from, over a sky whose
// predicted distance depends on the observer's longitude (as the Moon's
// parallax makes it do), so that every pass gives another fix: the dead
// reckoning; the first fix moved back along the run to the first sight; the
// mean of the first two fixes moved back; the third fix as it is; from the
// fifth pass the last fix, its search from the fix moved back to the time of
// the distance and with the radius of the latitude found. Until then the
// radius is the dead reckoning's.
TEST(QuattroPassi, PosizioniDaCuiPartonoPassiERicerche)
{
    const auto nomi = Nomi();
    Scenario sc;
    sc.moto = {60, 10, 120, 2};
    sc.scartoStimaPrimi = 30;
    Cielo cielo;
    const IngressoDistanze in = Ingresso(cielo, sc, nomi);
    const PuntoGeografico alleDistanza =
        RiportaPunto(GradiInRad(sc.latVera), GradiInRad(sc.lonVera), sc.moto, sc.secondi2 / 3600);

    std::vector<PosizioneOsservatore> ricerche, passi;  // first observer of each search; of each pass
    MotoriDistanze m = cielo.Motori();
    int chiamate = 0;
    m.Predittore = [&](const DataOraUT& i, const PosizioneOsservatore& oss, const RiferimentoScelto&, double) {
        if (chiamate++ % 6 == 0) ricerche.push_back(oss);
        const double jd = GiornoGiuliano(i).GiornoGiuliano;
        return ValorePrevisto{cielo.Distanza(jd) + 0.01 * (oss.LongitudineOss - alleDistanza.Longitudine), jd,
                              cielo.deltaT};
    };
    const auto effemeridi = m.Effemeridi;
    int sight = 0;
    m.Effemeridi = [&](const SchedaOsservazione& s, const CorpoScelto& c, const PosizioneOsservatore& oss) {
        if (sight++ % 2 == 0) passi.push_back(oss);
        return effemeridi(s, c, oss);
    };
    const RisultatoDistanze r = PuntoDistanzeLunari(in, nomi, m, '.');
    ASSERT_TRUE(r.Riuscito);
    ASSERT_GT(r.Fix.size(), 4u) << "a sky that needs more than four passes";
    ASSERT_EQ(r.Stimate.size(), r.Fix.size());
    ASSERT_EQ(ricerche.size(), r.Fix.size()) << "one search of six predictions before each pass";
    ASSERT_EQ(passi.size(), r.Fix.size());

    const PosizioneOsservatore stima = ImpostaOsservatore(in.Stima);
    // Each pass takes its own interval between the sights, from Julian Days
    // that differ in their last bits: the same position within 1e-9 rad.
    constexpr double kStesso = 1e-9;
    const double ore = r.IntervalloOsservazioni;
    EXPECT_NEAR(ore * 3600, sc.secondi2 - sc.secondi1, 1e-3);
    const PuntoGeografico riportato1 = RiportaPunto(r.Fix[0].Latitudine, r.Fix[0].Longitudine, sc.moto, ore);
    const PuntoGeografico riportato2 = RiportaPunto(r.Fix[1].Latitudine, r.Fix[1].Longitudine, sc.moto, ore);
    std::vector<PuntoGeografico> attese = {
        {stima.LatitudineOss, stima.LongitudineOss},
        riportato1,
        MediaPunti(riportato1.Latitudine, riportato1.Longitudine, riportato2.Latitudine, riportato2.Longitudine),
    };
    for (std::size_t k = 3; k < r.Fix.size(); ++k) attese.push_back(r.Fix[k - 1]);
    for (std::size_t k = 0; k < r.Fix.size(); ++k) {
        // The search of a pass past the fourth starts from the last fix moved
        // back to the time of the distance.
        const PuntoGeografico daRicerca =
            k < 4 ? attese[k] : RiportaPunto(attese[k].Latitudine, attese[k].Longitudine, sc.moto, sc.secondi2 / 3600);
        const double rho = k < 4 ? stima.RhoOss : RhoDaLatitudine(attese[k].Latitudine);
        EXPECT_NEAR(r.Stimate[k].Latitudine, attese[k].Latitudine, kStesso) << "pass " << k + 1;
        EXPECT_NEAR(r.Stimate[k].Longitudine, attese[k].Longitudine, kStesso) << "pass " << k + 1;
        EXPECT_NEAR(passi[k].LatitudineOss, attese[k].Latitudine, kStesso) << "pass " << k + 1;
        EXPECT_NEAR(passi[k].LongitudineOss, attese[k].Longitudine, kStesso) << "pass " << k + 1;
        EXPECT_DOUBLE_EQ(passi[k].RhoOss, rho) << "pass " << k + 1;
        EXPECT_NEAR(ricerche[k].LatitudineOss, daRicerca.Latitudine, kStesso) << "search " << k + 1;
        EXPECT_NEAR(ricerche[k].LongitudineOss, daRicerca.Longitudine, kStesso) << "search " << k + 1;
        EXPECT_DOUBLE_EQ(ricerche[k].RhoOss, k < 4 ? stima.RhoOss : RhoDaLatitudine(daRicerca.Latitudine))
            << "search " << k + 1;
    }
    // The passes end at the place and the time the sights were taken from.
    EXPECT_NEAR(r.Latitudine / kPrimo, sc.latVera * 60, 0.01);
    double dl = r.Longitudine - GradiInRad(sc.lonVera);
    EXPECT_NEAR(RadiantiSimmetrici(dl) / kPrimo, 0, 0.01);
    EXPECT_NEAR((r.GiornoGiulianoDistanza - Jd(2012, 3, 5, sc.ora, sc.minuto, sc.secondo)) * 86400, 0, 0.01);
}

// ---- the small computations ---------------------------------------------------

TEST(RiportoDelPunto, MotoNulloOIntervalloNullo)
{
    struct Caso {
        const char* nome;
        MotoInserito moto;
        double intervallo;
    } casi[] = {
        {"fermi", {0, 0, 0, 0}, 0.5},
        {"fermi, intervallo negativo", {0, 0, 0, 0}, -0.5},
        {"intervallo nullo", {45, 12, 180, 3}, 0},
    };
    for (const Caso& c : casi) {
        const PuntoGeografico p = RiportaPunto(GradiInRad(41.5), GradiInRad(12.25), c.moto, c.intervallo);
        EXPECT_DOUBLE_EQ(p.Latitudine, GradiInRad(41.5)) << c.nome;
        EXPECT_DOUBLE_EQ(p.Longitudine, GradiInRad(12.25)) << c.nome;
    }
}

TEST(RiportoDelPunto, IndietroLungoIlMoto)
{
    struct Caso {
        const char* nome;
        MotoInserito moto;
        double lat, intervallo;
        double dNordPrimi, dEstPrimi;  // movement of the point, arcminutes of latitude and of longitude
    } casi[] = {
        {"10 nodi a nord per un'ora", {0, 10, 0, 0}, 40, 1, -10, 0},
        {"10 nodi a nord, intervallo negativo: avanti", {0, 10, 0, 0}, 40, -1, 10, 0},
        {"corrente di 2 nodi verso est all'equatore", {0, 0, 90, 2}, 0, 1, 0, -2},
        {"6 nodi a est a 60°: il doppio in longitudine", {90, 6, 0, 0}, 60, 0.5, 0, -6},
    };
    for (const Caso& c : casi) {
        const PuntoGeografico p = RiportaPunto(GradiInRad(c.lat), 0, c.moto, c.intervallo);
        EXPECT_NEAR((p.Latitudine - GradiInRad(c.lat)) / kPrimo, c.dNordPrimi, 1e-9) << c.nome;
        EXPECT_NEAR(p.Longitudine / kPrimo, c.dEstPrimi, 1e-6) << c.nome;
    }
}

TEST(RiportoDelPunto, AlPoloLaLongitudineResta)
{
    const PuntoGeografico p = RiportaPunto(PI_STROVA / 2, GradiInRad(30), {90, 10, 0, 0}, 1);
    EXPECT_TRUE(std::isfinite(p.Longitudine));
    EXPECT_DOUBLE_EQ(p.Longitudine, GradiInRad(30));
    EXPECT_DOUBLE_EQ(p.Latitudine, PI_STROVA / 2);
}

TEST(MediaDeiPunti, LongitudiniSullaDifferenzaRidotta)
{
    struct Caso {
        const char* nome;
        double lat1, lon1, lat2, lon2;
        double lat, lon;  // degrees
    } casi[] = {
        {"vicino a Greenwich", 40, 10, 42, 12, 41, 11},
        {"a cavallo di 180°", -10, 179.9, -10.2, -179.9, -10.1, 180},
        {"a cavallo di 180°, più a ovest", 5, 179.5, 5, -179.9, 5, 179.8},
        {"a cavallo di 180°, più a est", 5, 179.9, 5, -179.5, 5, -179.8},
        {"a cavallo di Greenwich", 50, -0.2, 50, 0.4, 50, 0.1},
        {"longitudine non ridotta", 20, 361, 20, 3, 20, 2},
    };
    for (const Caso& c : casi) {
        const PuntoGeografico m =
            MediaPunti(GradiInRad(c.lat1), GradiInRad(c.lon1), GradiInRad(c.lat2), GradiInRad(c.lon2));
        EXPECT_NEAR(RadInGradi(m.Latitudine), c.lat, 1e-9) << c.nome;
        EXPECT_NEAR(RadInGradi(m.Longitudine), c.lon, 1e-9) << c.nome;
        EXPECT_GT(m.Longitudine, -PI_STROVA) << c.nome;
        EXPECT_LE(m.Longitudine, PI_STROVA) << c.nome;
    }
}

TEST(RaggioDiIncertezza, VentiVolteIGradi)
{
    struct Caso {
        const char* nome;
        double lat3, lon3, lat4, lon4;
        double raggio;
        const char* testo;
    } casi[] = {
        {"0.01° in latitudine (0.6 miglia)", 41, 12, 41.01, 12, 0.2, "0.2"},
        {"stesso punto", 41, 12, 41, 12, 0, "0.0"},
        {"1° lungo l'equatore", 0, 179.5, 0, -179.5, 20, "20.0"},
    };
    for (const Caso& c : casi) {
        const double r =
            RaggioIncertezza(GradiInRad(c.lat3), GradiInRad(c.lon3), GradiInRad(c.lat4), GradiInRad(c.lon4));
        // The arccosine near 1 carries about 1e-8 rad of rounding.
        EXPECT_NEAR(r, c.raggio, 1e-4) << c.nome;
        EXPECT_EQ(FormattaNumero(r, "0.0", '.', Arrotondamento::DelProdotto), c.testo) << c.nome;
    }
}

TEST(TestoDelPunto, GradiEPrimiConUnDecimale)
{
    struct Caso {
        double lat, lon;  // degrees
        const char* testo;
    } casi[] = {
        {41 + 50.04 / 60, 12 + 30.46 / 60, "41°50.0'N  12°30.5'E"},
        {41 + 59.97 / 60, 12 + 30.46 / 60, "42°00.0'N  12°30.5'E"},
        {-(33 + 5.3 / 60), -(179 + 59.99 / 60), "33°05.3'S  180°00.0'W"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoFix(GradiInRad(c.lat), GradiInRad(c.lon), '.').Completo(), c.testo) << c.testo;
}

}  // namespace
