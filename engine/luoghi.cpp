#include "engine/luoghi.h"

#include <cmath>

LuogoEquatoriale EquatorialeDaEclittica(double lambda, double beta, double eps)
{
    const double alfa = ArcoTangenteQuadrante(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps),
                                              std::cos(lambda));
    const double delta = ArcoSeno(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda));
    return {alfa, delta};
}

double ParallasseOrizzontale(double distanza)
{
    return ArcoSeno(std::sin(GradiInRad(PARALLASSE_UA_SECONDI / 3600)) / distanza);
}

LuogoTopocentrico CorrezioneTopocentrica(double alfa, double delta, double parallasse, double tempoSiderale,
                                         const StatoOsservatore& osservatore, RegolaQuadrante regola)
{
    const double phi = osservatore.LatitudineOss;
    const double rho = osservatore.RhoOss;
    const double sinP = std::sin(parallasse);

    LuogoTopocentrico luogo;
    const double H = tempoSiderale - alfa + osservatore.LongitudineOss;
    luogo.AngoloOrario = H;
    const double denominatore = std::cos(delta) - rho * std::cos(phi) * sinP * std::cos(H);
    const double deltaAlfa = std::atan(-rho * std::cos(phi) * sinP * std::sin(H) / denominatore);
    luogo.ParallasseAscensioneRetta = deltaAlfa;
    luogo.AscensioneRetta = alfa + deltaAlfa;
    const double numeratore = (std::sin(delta) - rho * std::sin(phi) * sinP) * std::cos(deltaAlfa);
    luogo.Declinazione = regola == RegolaQuadrante::Quadrante ? ArcoTangenteQuadrante(numeratore, denominatore)
                                                              : std::atan(numeratore / denominatore);
    return luogo;
}

LuogoOrizzontale AzimutAltezza(double H, double delta, double sinPhi, double cosPhi)
{
    const double cosH = std::cos(H);
    const double azimutSud = ArcoTangenteQuadrante(std::sin(H), cosH * sinPhi - std::tan(delta) * cosPhi);
    return {RiduciRadianti(azimutSud + PI_STROVA), ArcoSeno(sinPhi * std::sin(delta) + cosPhi * std::cos(delta) * cosH)};
}

LuogoTopocentrico ScriviLuogoLocale(Motore& m, IndiceCorpo c, RegolaQuadrante regola)
{
    TabellaCorpi& d = m.DatiCorpi;
    const double theta = m.Orientamento.TempoSideraleApparente;
    const LuogoTopocentrico topo =
        CorrezioneTopocentrica(d(RigaCorpi::AscensioneRetta, c), d(RigaCorpi::Declinazione, c),
                               d(RigaCorpi::ParallasseOrizzontale, c), theta, m.Osservatore, regola);
    d(RigaCorpi::ParallasseAscensioneRetta, c) = topo.ParallasseAscensioneRetta;
    d(RigaCorpi::AscensioneRettaTopocentrica, c) = topo.AscensioneRetta;
    d(RigaCorpi::DeclinazioneTopocentrica, c) = topo.Declinazione;

    // Azimuth and altitude from the topocentric hour angle.
    const double phi = m.Osservatore.LatitudineOss;
    const double angoloOrario = theta - topo.AscensioneRetta + m.Osservatore.LongitudineOss;
    const LuogoOrizzontale orizzonte = AzimutAltezza(angoloOrario, topo.Declinazione, std::sin(phi), std::cos(phi));
    d(RigaCorpi::Azimut, c) = orizzonte.Azimut;
    d(RigaCorpi::Altezza, c) = orizzonte.Altezza;
    return topo;
}
