// Mixed sailing along a limiting parallel.
#include <gtest/gtest.h>

#include <limits>

#include "engine/angoli.h"
#include "windows/Interpolazioni/calcoli/navigazione_mista.h"

using namespace interpolazioni;

namespace {

DatiRotta Rotta(double la1, bool sud1, double lo1, bool ov1, double la2, bool sud2, double lo2, bool ov2,
                MetodoLossodromia m = MetodoLossodromia::Ellissoide)
{
    DatiRotta d;
    d.latPartenza = {la1, 0, sud1};
    d.lonPartenza = {lo1, 0, ov1};
    d.latArrivo = {la2, 0, sud2};
    d.lonArrivo = {lo2, 0, ov2};
    d.lunghezzaSegmento = 600;
    d.metodo = m;
    return d;
}

RisultatoNavigazioneMista Mista(const DatiRotta& d, double gradi, double primi, char sep = '.')
{
    return CalcolaNavigazioneMista(CalcolaRottaOrtodromica(d, sep), gradi, primi, d.metodo, sep);
}

const std::string G = "\xC2\xB0";

}  // namespace

TEST(NavigazioneMista, CasiDelParalleloLimite)
{
    struct Caso {
        const char* nome;
        DatiRotta rotta;
        double gradi, primi;
        const char* testo;
    } casi[] = {
        {"Pacific, parallel 50N", Rotta(40, false, 140, false, 40, false, 120, true), 50, 0,
         "50\xC2\xB0" "0.0'N 174\xC2\xB0" "45.4'W --> 090\xC2\xB0\r\n50\xC2\xB0" "0.0'N 165\xC2\xB0"
         "14.6'W Dis.los.=367.6"},
        {"on the sphere", Rotta(40, false, 140, false, 40, false, 120, true, MetodoLossodromia::Sfera), 50, 0,
         "50\xC2\xB0" "0.0'N 174\xC2\xB0" "45.4'W --> 090\xC2\xB0\r\n50\xC2\xB0" "0.0'N 165\xC2\xB0"
         "14.6'W Dis.los.=366.8"},
        {"classic method: the ellipsoid's parallel", Rotta(40, false, 140, false, 40, false, 120, true,
                                                          MetodoLossodromia::Classica),
         50, 0,
         "50\xC2\xB0" "0.0'N 174\xC2\xB0" "45.4'W --> 090\xC2\xB0\r\n50\xC2\xB0" "0.0'N 165\xC2\xB0"
         "14.6'W Dis.los.=367.6"},
        {"reversed", Rotta(40, false, 120, true, 40, false, 140, false), 50, 0,
         "50\xC2\xB0" "0.0'N 165\xC2\xB0" "14.6'W <-- 270\xC2\xB0\r\n50\xC2\xB0" "0.0'N 174\xC2\xB0"
         "45.4'W Dis.los.=367.6"},
        {"mirrored to 40S", Rotta(40, true, 140, false, 40, true, 120, true), 50, 0,
         "50\xC2\xB0" "0.0'S 174\xC2\xB0" "45.4'W --> 090\xC2\xB0\r\n50\xC2\xB0" "0.0'S 165\xC2\xB0"
         "14.6'W Dis.los.=367.6"},
    };
    for (const auto& c : casi) {
        const RisultatoNavigazioneMista r = Mista(c.rotta, c.gradi, c.primi);
        EXPECT_TRUE(r.calcolata) << c.nome;
        EXPECT_TRUE(r.messaggi.empty()) << c.nome;
        EXPECT_EQ(r.testo, c.testo) << c.nome;
    }
}

// A parallel the route cannot take is refused with its own message and its
// boxes emptied; a parallel that is none of the sphere (beyond 90°, the
// minutes counting through the sum) is bad data, refused by the window's one
// rule of a position with the data message and the boxes left as typed,
// whatever the route.
TEST(NavigazioneMista, ParalleloRifiutato)
{
    const Messaggio oltre{"La rotta non raggiunge il parallelo limite!", "Cambiare il parallelo limite",
                          IconaMessaggio::Esclamazione};
    const Messaggio aumentare{"Aumentare il valore del parallelo limite!", "Cambiare il parallelo limite",
                              IconaMessaggio::Esclamazione};
    const Messaggio dati{"Alcuni dati sono mancanti od incorretti!", "Inserire i dati corretti",
                         IconaMessaggio::Esclamazione};
    const DatiRotta pacifico = Rotta(40, false, 140, false, 40, false, 120, true);
    struct Caso {
        const char* nome;
        DatiRotta rotta;
        double gradi, primi;
        const Messaggio* messaggio;
        bool svuota = true;  // the parallel's boxes emptied
    } casi[] = {
        {"beyond the vertex", pacifico, 53, 0, &oltre},
        {"nearer the equator than the departure", pacifico, 39, 0, &aumentare},
        {"nearer the equator than the arrival", Rotta(30, false, 140, false, 40, false, 120, true), 35, 0,
         &aumentare},
        {"no parallel typed yet", pacifico, 0, 0, &aumentare},
        {"at the pole: beyond the vertex, no more", pacifico, 90, 0, &oltre},
        {"89 degrees 60 minutes: the pole", pacifico, 89, 60, &oltre},
        {"95 degrees", pacifico, 95, 0, &dati, false},
        {"90 degrees 0.5 minutes", pacifico, 90, 0.5, &dati, false},
        {"a text too long for a number, read as the largest", pacifico, std::numeric_limits<double>::max(), 0, &dati,
         false},
        {"95 degrees on a route whose vertex lies off it", Rotta(10, false, 0, false, 50, false, 10, false), 95, 0,
         &dati, false},
        {"95 degrees between antipodes", Rotta(30, false, 10, false, 30, true, 170, true), 95, 0, &dati, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const RisultatoNavigazioneMista r = Mista(c.rotta, c.gradi, c.primi);
        EXPECT_FALSE(r.calcolata);
        EXPECT_EQ(r.svuotaParallelo, c.svuota);
        ASSERT_EQ(r.messaggi.size(), 1u);
        EXPECT_EQ(r.messaggi[0], *c.messaggio);
        EXPECT_TRUE(r.testo.empty());
        EXPECT_EQ(RifiutoParalleloLimite(c.gradi, c.primi).has_value(), c.messaggio == &dati)
            << "the window refuses by the same rule before it computes the route";
    }
}

TEST(NavigazioneMista, ParalleloUgualeAllaPartenza)
{
    const RisultatoNavigazioneMista r = Mista(Rotta(40, false, 140, false, 40, false, 120, true), 40, 0);
    ASSERT_TRUE(r.calcolata);
    // Δλ = 0 on both sides: the route meets the parallel at the departure's and the arrival's meridians.
    EXPECT_NEAR(r.lonIngresso, GradiInRad(140), 1e-5);
    EXPECT_NEAR(r.lonUscita, GradiInRad(-120), 1e-5);
}

TEST(NavigazioneMista, SenzaVerticeSullaRottaNienteTesto)
{
    // "Vertice esterno alla rotta": no message of its own, nothing computed.
    const RisultatoNavigazioneMista r = Mista(Rotta(10, false, 0, false, 50, false, 10, false), 55, 0);
    EXPECT_FALSE(r.calcolata);
    EXPECT_TRUE(r.messaggi.empty());
    EXPECT_FALSE(r.svuotaParallelo);
    // Antipodes: likewise.
    const RisultatoNavigazioneMista a = Mista(Rotta(30, false, 10, false, 30, true, 170, true), 50, 0);
    EXPECT_FALSE(a.calcolata);
    EXPECT_TRUE(a.messaggi.empty());
}

TEST(NavigazioneMista, SeparatoreDecimaleDelleImpostazioni)
{
    const RisultatoNavigazioneMista r = Mista(Rotta(40, false, 140, false, 40, false, 120, true), 50, 0, ',');
    EXPECT_EQ(r.testo, "50" + G + "0,0'N 174" + G + "45,4'W --> 090" + G + "\r\n50" + G + "0,0'N 165" + G +
                           "14,6'W Dis.los.=367,6");
}
