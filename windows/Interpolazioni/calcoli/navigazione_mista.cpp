#include "windows/Interpolazioni/calcoli/navigazione_mista.h"

#include <cmath>

#include "engine/angoli.h"
#include "services/testi.h"

namespace interpolazioni {

namespace {

// Longitude difference from a point at latitude φ to the point where its great
// circle touches the parallel φL: cos Δλ = tan φ / tan φL (Napier's rules on the
// right triangle at the vertex), for the parallel of the vertex's hemisphere.
double DifferenzaLongitudineTangenza(double lat, double latLimite, bool nord)
{
    double den = std::sin(latLimite) * std::cos(lat);
    if (den == 0) den = 1e-12;
    double q = std::cos(latLimite) * std::sin(lat) / den;
    if (!nord) q = -q;
    return ArcoCoseno(q);
}

}  // namespace

std::optional<Messaggio> RifiutoParalleloLimite(double gradi, double primi)
{
    if (PosizioneSullaSfera({.lat = {gradi, primi}, .lon = {}})) return std::nullopt;
    return MessaggioDati();
}

RisultatoNavigazioneMista CalcolaNavigazioneMista(const RisultatoRotta& rotta, double gradi, double primi,
                                                  MetodoLossodromia metodo, char sep)
{
    RisultatoNavigazioneMista r;
    if (const auto rifiuto = RifiutoParalleloLimite(gradi, primi)) {
        r.messaggi.push_back(*rifiuto);
        return r;
    }
    if (rotta.esito == EsitoRotta::Antipodi || !rotta.verticeSullaRotta) return r;

    const double latL = std::fabs(GradiInRad(gradi + primi / 60));
    const double lat1 = rotta.latPartenza, lat2 = rotta.latArrivo;
    const char* titolo = "Cambiare il parallelo limite";
    if (latL > std::fabs(rotta.latVertice)) {
        r.messaggi.push_back({"La rotta non raggiunge il parallelo limite!", titolo, IconaMessaggio::Esclamazione});
        r.svuotaParallelo = true;
        return r;
    }
    if (latL < std::fabs(lat1) || latL < std::fabs(lat2)) {
        r.messaggi.push_back({"Aumentare il valore del parallelo limite!", titolo, IconaMessaggio::Esclamazione});
        r.svuotaParallelo = true;
        return r;
    }

    const bool nordPartenza = std::cos(rotta.rottaPartenza) >= 0;
    const bool nordArrivo = std::cos(rotta.rottaRitorno) >= 0;
    const double dl1 = std::fabs(DifferenzaLongitudineTangenza(lat1, latL, nordPartenza));
    const double dl2 = std::fabs(DifferenzaLongitudineTangenza(lat2, latL, nordArrivo));
    const double l1 = RadiantiSimmetriciValore(rotta.lonPartenza);
    const double l2 = RadiantiSimmetriciValore(rotta.lonArrivo);
    const bool versoEst = std::sin(rotta.rottaPartenza) >= 0;
    double lt1 = versoEst ? l1 + dl1 : l1 - dl1;
    double lt2 = std::sin(rotta.rottaRitorno) >= 0 ? l2 + dl2 : l2 - dl2;
    RadiantiSimmetrici(lt1);
    RadiantiSimmetrici(lt2);

    double dlp = std::fabs(lt2 - lt1);
    if (dlp > PI_STROVA) dlp = DUEPI_STROVA - dlp;
    const double e = ECCENTRICITA_ELLISSOIDE;
    double dist = std::cos(latL) * 60 * RadInGradi(dlp);
    if (metodo != MetodoLossodromia::Sfera) dist = dist / std::sqrt(1 - e * e * std::sin(latL) * std::sin(latL));

    const std::string parallelo =
        TestoGradiPrimi(AngoloSuddiviso{gradi, primi}, {.Primi = "0.0"}, sep, Arrotondamento::DelProdotto) +
        (nordPartenza ? "N" : "S");
    r.lonIngresso = lt1;
    r.lonUscita = lt2;
    r.distanzaParallelo = dist;
    r.testo = parallelo + " " + TestoLongitudine(lt1, sep, false) +
              (versoEst ? " --> 090\xC2\xB0" : " <-- 270\xC2\xB0") + "\r\n" + parallelo + " " +
              TestoLongitudine(lt2, sep, false) + " Dis.los.=" +
              FormattaNumero(dist, "0.0", sep, Arrotondamento::DelProdotto);
    r.calcolata = true;
    return r;
}

}  // namespace interpolazioni
