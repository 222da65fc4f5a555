/*
 * Recognises a sight's body from its list text, builds that list, and reduces a sextant reading to
 * an observed altitude. CorreggiAltezza fills the sight's sheet: index error, dip, halving for a
 * reflected horizon, parallax, semidiameter and refraction. CorrezioneCoriolis must run after it,
 * because it reads the hour angle and declination that CorreggiAltezza stored, and it may then
 * change the altitude. The remaining functions test elevation and temperature against their
 * limits.
 */
#include "navigazione/osservazione.h"

#include <cmath>

#include "engine/angoli.h"
#include "navigazione/sfera.h"

namespace {

// lembo multiplies the semidiameter: +1 for the lower limb adds it, −1 for the upper limb takes it
// off, and 0 for the centre leaves it out.
struct VoceCorpo {
    const char* testo;
    GenereCorpo genere;
    int colonna;
    int lembo;
};

// The eleven items before the stars, with the DatiCorpi column each reads.
constexpr VoceCorpo kVoci[] = {
    {"Sole (lembo inferiore)", GenereCorpo::Sole, 0, +1},
    {"Sole (lembo superiore)", GenereCorpo::Sole, 0, -1},
    {"Sole (centro)", GenereCorpo::Sole, 0, 0},
    {"Luna (lembo inferiore)", GenereCorpo::Luna, 1, +1},
    {"Luna (lembo superiore)", GenereCorpo::Luna, 1, -1},
    {"Luna (centro)", GenereCorpo::Luna, 1, 0},
    {"Mercurio", GenereCorpo::Pianeta, 2, 0},
    {"Venere", GenereCorpo::Pianeta, 3, 0},
    {"Marte", GenereCorpo::Pianeta, 4, 0},
    {"Giove", GenereCorpo::Pianeta, 5, 0},
    {"Saturno", GenereCorpo::Pianeta, 6, 0},
};

}  // namespace

CorpoScelto RiconosciCorpo(const std::string& testo, std::span<const std::string> nomiAstri)
{
    // The fixed items are matched first, then the gnomon, then the stars, so a star name equal to
    // an earlier text resolves to that earlier text.
    for (const auto& v : kVoci)
        if (testo == v.testo) return {v.genere, v.colonna, v.lembo};
    if (testo == kGnomone) return {GenereCorpo::Gnomone, 0, 0};
    // Only nomiAstri entries 10 to 75 are stars, and they map to DatiStelle columns 1 to 66. An
    // empty text never matches a star, and text that matches nothing returns a default-constructed
    // CorpoScelto.
    for (int k = 10; k <= 75 && k < static_cast<int>(nomiAstri.size()); ++k)
        if (!testo.empty() && testo == nomiAstri[k]) return {GenereCorpo::Stella, k - 9, 0};
    return {};
}

std::vector<std::string> ElencoCorpiSestante(std::span<const std::string> nomiAstri)
{
    std::vector<std::string> elenco;
    // The list order is the eleven items, then the stars, then the gnomon last.
    for (const auto& v : kVoci) elenco.emplace_back(v.testo);
    for (int k = 10; k <= 75 && k < static_cast<int>(nomiAstri.size()); ++k)
        elenco.push_back(nomiAstri[k]);
    elenco.push_back(kGnomone);
    return elenco;
}

double DepressioneOrizzonte(double elevazioneMetri)
{
    // The result is in degrees: an elevation of 4 m gives 1.76·2/60 ≈ 0.0587°.
    return 1.76 * std::sqrt(elevazioneMetri) / 60;
}

double RifrazioneSestante(double h, double pressione, double temperatura)
{
    const double r0 = 1 / std::tan(GradiInRad(h + 7.31 / (h + 4.4)));
    const double r1 = r0 - 0.06 * std::sin(GradiInRad(14.7 * r0 / 60 + 13));
    // The refraction in arcminutes becomes radians and is scaled by pressure over 1010 and by 283
    // over the absolute temperature.
    return GradiInRad(r1 / 60) * pressione / 1010 * 283 / (273 + temperatura);
}

void CorreggiAltezza(const OsservazioneLetta& o, const CorpoScelto& corpo,
                     const EffemeridiAstro& eff, double rhoOss, SchedaOsservazione& s)
{
    const bool gnomone = corpo.Genere == GenereCorpo::Gnomone;
    const bool artificiale = o.Orizzonte != TipoOrizzonte::Naturale;

    s.ElevazioneOsservazione = gnomone ? 0 : o.Elevazione;
    // The index error is stored negated, so adding it takes it off the reading: an index error of
    // 2′ lowers h by 2/60°.
    s.ErroreIndiceOsservazione = -GradiInRad(o.ErroreIndice / 60);
    // The dip applies only to a natural horizon, and never to a gnomon.
    s.DepressioneOsservazione = artificiale || gnomone ? 0 : DepressioneOrizzonte(o.Elevazione);

    // Apparent altitude, degrees: reading less index error and dip; a reflected
    // horizon shows twice the altitude, halved after the index error is off.
    double h = o.Gradi + o.Primi / 60 + RadInGradi(s.ErroreIndiceOsservazione) - s.DepressioneOsservazione;
    if (o.Orizzonte == TipoOrizzonte::ArtificialeRiflesso) h = h / 2;
    // For a gnomon, the atan of Elevazione over ErroreIndice replaces the reading altogether.
    if (gnomone) h = RadInGradi(std::atan(o.Elevazione / o.ErroreIndice));
    s.AltezzaApparenteGradi = h;

    s.AngoloOrarioOsservazione = eff.AngoloOrario;
    s.DeclinazioneOsservazione = eff.Declinazione;
    if (corpo.Genere == GenereCorpo::Stella) {
        s.ParallasseOsservazione = 0;
        s.SemidiametroOsservazione = 0;
    } else {
        // The parallax in altitude is asin(ρ sin HP cos h), with ρ the observer's distance from
        // the centre passed in rhoOss. A star keeps both parallax and semidiameter at 0.
        s.ParallasseOsservazione =
            ArcoSeno(rhoOss * std::sin(eff.ParallasseOrizzontale) * std::cos(GradiInRad(h)));
        s.SemidiametroOsservazione = corpo.Lembo * eff.Semidiametro;
    }

    s.RifrazioneOsservazione = RifrazioneSestante(h, o.Pressione, o.Temperatura);
    // Parallax and semidiameter are added and refraction is taken off, all in radians.
    s.AltezzaOsservazione =
        GradiInRad(h) + s.ParallasseOsservazione - s.RifrazioneOsservazione + s.SemidiametroOsservazione;
}

InclinazioneOrizzonte CalcolaInclinazione(double prua, double velocita, double direzioneCorrente,
                                          double velocitaCorrente, double latitudine)
{
    // One knot is 1.852/3.6 ≈ 0.5144 m/s.
    constexpr double kNodo = 1.852 / 3.6;  // m/s in one knot
    InclinazioneOrizzonte t;
    t.VelocitaNord = (velocita * std::cos(GradiInRad(prua)) +
                      velocitaCorrente * std::cos(GradiInRad(direzioneCorrente))) * kNodo;
    t.VelocitaEst = (velocita * std::sin(GradiInRad(prua)) +
                     velocitaCorrente * std::sin(GradiInRad(direzioneCorrente))) * kNodo;
    t.VelocitaFondo = std::hypot(t.VelocitaNord, t.VelocitaEst);
    // When the speed is 0, the course over ground is set to 0.
    t.RottaFondo = t.VelocitaFondo > 0 ? std::atan2(t.VelocitaEst, t.VelocitaNord) : 0;
    // For 10 knots (5.144 m/s) the arctangent is about 7.63e-5 rad, which sin φ then scales: at
    // 30° of latitude it becomes about 3.8e-5 rad.
    t.DeviazioneCoriolis =
        std::atan(4 * PI_STROVA * t.VelocitaFondo / (86400 * 9.8)) * std::sin(latitudine);
    return t;
}

void CorrezioneCoriolis(const InclinazioneOrizzonte& t, double latitudine, double longitudine,
                        TipoOrizzonte orizzonte, SchedaOsservazione& s)
{
    const double z = AzimutAstro(latitudine, longitudine, s.AngoloOrarioOsservazione,
                                 s.DeclinazioneOsservazione);
    // The term is largest when the body's azimuth is square to the course over ground and 0 when
    // it lies along it.
    s.TermineCoriolisOsservazione = t.DeviazioneCoriolis * std::sin(z - t.RottaFondo);
    // The term is always stored, but only a direct artificial horizon adds it to the altitude.
    if (orizzonte == TipoOrizzonte::ArtificialeDiretto)
        s.AltezzaOsservazione = s.AltezzaOsservazione + s.TermineCoriolisOsservazione;
}

bool ElevazioneAmmessa(double elevazioneMetri)
{
    return elevazioneMetri >= 0 && elevazioneMetri <= ElevazioneMassima;
}

bool TemperaturaAmmessa(double temperatura)
{
    return temperatura >= TemperaturaMinima && temperatura <= TemperaturaMassima;
}

bool ElevazioneDellOsservazioneAmmessa(const OsservazioneLetta& o, GenereCorpo genere)
{
    // A gnomon or an artificial horizon takes no dip from the elevation, so its elevation is not
    // checked against the range.
    if (genere == GenereCorpo::Gnomone || o.Orizzonte != TipoOrizzonte::Naturale) return true;
    return ElevazioneAmmessa(o.Elevazione);
}
