#include "windows/Interpolazioni/calcoli/rotta.h"

#include <cmath>
#include <cstdint>

#include "engine/angoli.h"
#include "navigazione/ortodromia.h"
#include "services/testi.h"

namespace interpolazioni {

namespace {

constexpr double kPi = PI_STROVA;

// Meridional part (rad) of latitude φ: ln(tan(π/4 + |φ|/2) · f), f the
// ellipsoid's correction ((1 − e sin|φ|)/(1 + e sin|φ|))^(e/2), 1 on the sphere;
// negative for a southern latitude.
double PartiMeridiane(double lat, bool sfera)
{
    const double e = ECCENTRICITA_ELLISSOIDE;
    const double a = std::fabs(lat);
    const double f = sfera ? 1.0 : std::pow((1 - e * std::sin(a)) / (1 + e * std::sin(a)), e / 2);
    const double mp = std::log(std::tan(kPi / 4 + a / 2) * f);
    return lat < 0 ? -mp : mp;
}

// Meridian arc from the equator to φ, in units of the equatorial radius
// (series to e⁴).
double ArcoMeridiano(double lat)
{
    const double e2 = ECCENTRICITA_ELLISSOIDE * ECCENTRICITA_ELLISSOIDE;
    const double e4 = e2 * e2;
    return (1 - e2 / 4 - 3 * e4 / 64) * lat - (3 * e2 / 8) * (1 + e2 / 4) * std::sin(2 * lat) +
           (15 * e4 / 256) * std::sin(4 * lat);
}

}  // namespace

PuntoGeografico VerticeOrtodromia(double latPartenza, double lonPartenza, double& rotta)
{
    double c = RiduciRadianti(rotta);
    if (c == 0) c = 1e-11;
    else if (c == kPi) c = kPi - 1e-11;
    else if (c == kPi / 2) c = kPi / 2 - 1e-12;
    else if (c == 3 * kPi / 2) c = 3 * kPi / 2 + 1e-12;
    rotta = c;

    const double x = std::cos(latPartenza) * std::fabs(std::sin(c));
    double latV = std::cos(c) >= 0 ? ArcoCoseno(x) : -ArcoCoseno(x);
    if (latV == 0) latV = 1e-12;
    if (latV == kPi / 2) latV = kPi / 2 - 1e-11;

    // Arc from the departure to the vertex; only its cosine is used.
    double s = std::atan(std::fabs(std::cos(c)) / std::tan(latPartenza));
    if (latV * latPartenza < 0) s = kPi - s;

    double den = std::cos(latV) * std::cos(latPartenza);
    if (den == 0) den = 1e-11;
    double dlon = std::fabs(ArcoCoseno((std::cos(s) - std::sin(latPartenza) * std::sin(latV)) / den));
    if (std::sin(c) < 0) dlon = -dlon;

    double lonV = lonPartenza + dlon;
    RadiantiSimmetrici(lonV);
    return {latV, lonV};
}

Tratto LossodromiaTratto(PuntoGeografico a, PuntoGeografico b, MetodoLossodromia metodo)
{
    const bool sfera = metodo == MetodoLossodromia::Sfera;
    const double e = ECCENTRICITA_ELLISSOIDE;
    const double dmp = PartiMeridiane(b.Latitudine, sfera) - PartiMeridiane(a.Latitudine, sfera);
    const double dm = metodo == MetodoLossodromia::Ellissoide
                          ? ArcoMeridiano(b.Latitudine) - ArcoMeridiano(a.Latitudine)
                          : b.Latitudine - a.Latitudine;
    double dlon = b.Longitudine - a.Longitudine;
    RadiantiSimmetrici(dlon);
    Tratto t;
    t.rotta = RiduciRadianti(ArcoTangenteConSostituto(dlon, dmp, 1e-12));
    t.lunghezza = std::fabs(60 * RadInGradi(dm) / std::cos(t.rotta));
    if (std::fabs(std::cos(t.rotta)) < 5e-6) {
        // East-west: along the parallel of the start, whose radius on the
        // ellipsoid is a cos φ / √(1 − e² sin² φ).
        const double lungoParallelo = std::fabs(60 * RadInGradi(dlon)) * std::cos(a.Latitudine);
        t.lunghezza = sfera ? lungoParallelo
                            : lungoParallelo / std::sqrt(1 - e * e * std::sin(a.Latitudine) * std::sin(a.Latitudine));
    }
    return t;
}

RisultatoRotta CalcolaRottaOrtodromica(const DatiRotta& dati, char sep)
{
    RisultatoRotta r;
    // A point off the sphere (a latitude beyond 90°, a longitude beyond 180°)
    // is no route: the data message, and nothing is computed.
    if (!PosizioneSullaSfera({dati.latPartenza, dati.lonPartenza}) ||
        !PosizioneSullaSfera({dati.latArrivo, dati.lonArrivo})) {
        r.esito = EsitoRotta::FuoriSfera;
        r.messaggi.push_back(MessaggioDati());
        return r;
    }

    double lat1 = InRadianti(dati.latPartenza), lon1 = InRadianti(dati.lonPartenza);
    double lat2 = InRadianti(dati.latArrivo), lon2 = InRadianti(dati.lonArrivo);
    // The arrival typed as the departure (every box empty included; 180° E and
    // 180° W are one meridian, and a pole has every longitude) is no route: it
    // has no course, and the nudges below would turn it into one of a few metres
    // with a vertex at the pole.
    if (lat1 == lat2 &&
        (std::fabs(lat1) == kPi / 2 || RadiantiSimmetriciValore(lon1) == RadiantiSimmetriciValore(lon2))) {
        r.esito = EsitoRotta::Nulla;
        r.messaggi.push_back(MessaggioDati());
        return r;
    }
    // Exact values that would make a denominator vanish are moved off by 1e-6.
    if (lat1 == kPi / 2) lat1 = kPi / 2 - 1e-6;
    if (lat2 == kPi / 2) lat2 = kPi / 2 - 1e-6;
    if (lat1 == 0) lat1 = 1e-6;
    if (lat2 == 0) lat2 = 1e-6;
    if (lon1 == 0) lon1 = 1e-6;
    if (lon2 == 0) lon2 = 1e-6;
    if (lon1 == kPi) lon1 = kPi - 1e-6;
    if (lon2 == kPi) lon2 = kPi - 1e-6;
    if (lon1 == -kPi) lon1 = -kPi - 1e-6;
    if (lon2 == -kPi) lon2 = -kPi + 1e-6;
    r.latPartenza = lat1;
    r.lonPartenza = lon1;
    r.latArrivo = lat2;
    r.lonArrivo = lon2;
    r.lunghezzaSegmento = dati.lunghezzaSegmento;

    const double l1 = RadiantiSimmetriciValore(lon1);
    const double l2 = RadiantiSimmetriciValore(lon2);
    if (lat1 == -lat2 && std::fabs(std::fabs(l2 - l1) - kPi) < 1e-5) {
        r.esito = EsitoRotta::Antipodi;
        r.messaggi.push_back({"Qualunque rotta, distanza ortodromica su sfera 10800 miglia",
                              "Partenza ed arrivo agli antipodi", IconaMessaggio::Esclamazione});
        return r;
    }

    const double d = DistanzaOrtodromica(lat1, l1, lat2, l2);
    r.distanzaMiglia = d;
    r.rottaPartenza = RiduciRadianti(RottaOrtodromica(lat1, l1, lat2, l2, DENOMINATORE_NULLO_ROTTA));
    const double inversa = RottaOrtodromica(lat2, l2, lat1, l1, DENOMINATORE_NULLO_ROTTA);
    r.rottaArrivo = RiduciRadianti(inversa + kPi);
    r.rottaRitorno = RiduciRadianti(r.rottaArrivo + kPi);

    r.distanza = FormattaNumero(d, "0.0", sep, Arrotondamento::DelProdotto);
    r.rottaIniziale = TestoRotta(r.rottaPartenza, "000.0", sep);
    r.rottaFinale = TestoRotta(r.rottaArrivo, "000.0", sep);

    if (std::cos(r.rottaRitorno) * std::cos(r.rottaPartenza) < 0) {
        r.vertice = TESTO_VERTICE_ESTERNO;
        r.verticeSullaRotta = false;
    } else {
        const PuntoGeografico v = VerticeOrtodromia(lat1, lon1, r.rottaPartenza);
        r.latVertice = v.Latitudine;
        r.lonVertice = v.Longitudine;
        r.verticeSullaRotta = true;
        r.vertice = TestoLatitudine(v.Latitudine, sep) + " " + TestoLongitudine(v.Longitudine, sep);
    }

    if (dati.lunghezzaSegmento < 2) {
        r.esito = EsitoRotta::SegmentoCorto;
        r.svuotaLunghezzaSegmento = true;
        r.messaggi.push_back({"Il segmento deve essere lungo almeno 2 miglia nautiche!",
                              "Lunghezza del segmento errata", IconaMessaggio::Esclamazione});
        return r;
    }

    double segmento = dati.lunghezzaSegmento;
    if (segmento >= d) segmento = d;
    r.lunghezzaSegmento = segmento;
    // A 16-bit count in the original layout of the table; d ≤ 10800 and a typed
    // leg of at least 2 miles keep it below 5401.
    const int n = int(std::int16_t(std::floor(d / dati.lunghezzaSegmento)));
    r.numeroSegmenti = n;

    // Waypoints along the great circle and the rhumb-line legs between them.
    const PuntoGeografico partenza{lat1, lon1};
    const PuntoGeografico arrivo{lat2, lon2};
    const double sogliaPolo = 90 - segmento / 120;
    PuntoGeografico precedente = partenza;
    double totale = 0;
    for (int k = 1; k <= n + 1; ++k) {
        PuntoGeografico fine = arrivo;
        if (k <= n) {
            fine = ProblemaDirettoOrtodromico(lat1, lon1, r.rottaPartenza, k * segmento);
            r.puntiIntermedi.push_back(fine);
        }
        const Tratto t = LossodromiaTratto(precedente, fine, dati.metodo);
        r.tratti.push_back(t);
        const double latGradi = RadInGradi(fine.Latitudine);
        if (latGradi > sogliaPolo) r.polo = PoloVicino::Nord;
        if (latGradi < -sogliaPolo) r.polo = PoloVicino::Sud;
        totale += t.lunghezza;
        precedente = fine;
    }

    TabellaRotta& tab = r.tabella;
    tab.celle.assign(n + 5, {});
    tab.celle[0] = {"", "Rotta", "Lungh.", "Da fare", "Lat. interm.", "Lgt. interm."};
    const auto miglia = [sep](double x) { return FormattaNumero(x, "##0.0", sep, Arrotondamento::DelProdotto); };
    tab.celle[2] = {"0", "", "0", miglia(totale), TestoLatitudine(lat1, sep), TestoLongitudine(lon1, sep)};
    double fatto = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const Tratto& t = r.tratti[k - 1];
        fatto += t.lunghezza;
        const PuntoGeografico p = k <= n ? r.puntiIntermedi[k - 1] : arrivo;
        tab.celle[k + 2] = {TestoIntero(k), TestoRotta(t.rotta, "000.0", sep),
                            miglia(t.lunghezza),
                            k <= n ? miglia(totale - fatto)
                                   : FormattaNumero(0, "0.0", sep, Arrotondamento::DelProdotto),
                            TestoLatitudine(p.Latitudine, sep), TestoLongitudine(p.Longitudine, sep)};
    }

    r.rottaUnica = LossodromiaTratto({lat1, l1}, {lat2, l2}, dati.metodo);
    tab.celle[n + 4] = {"", "Rotta", "unica:", TestoRotta(r.rottaUnica.rotta, "000.0", sep), "Distanza:",
                        miglia(r.rottaUnica.lunghezza)};

    r.esito = EsitoRotta::Completa;
    if (r.polo == PoloVicino::Nord) {
        r.messaggi.push_back({"La rotta passa troppo vicina al Polo Nord. Il calcolo potrebbe non essere "
                              "corretto, accorciare la lunghezza media del segmento.",
                              "Suggerimento: accorciare il segmento di rotta", IconaMessaggio::Informazione});
        r.svuotaLunghezzaSegmento = true;
    } else if (r.polo == PoloVicino::Sud) {
        r.messaggi.push_back({"La rotta passa troppo vicina al Polo Sud. Il calcolo potrebbe non essere "
                              "corretto, accorciare la lunghezza media del segmento.",
                              "Suggerimento: accorciare il segmento di rotta", IconaMessaggio::Informazione});
        r.svuotaLunghezzaSegmento = true;
    }
    return r;
}

}  // namespace interpolazioni
