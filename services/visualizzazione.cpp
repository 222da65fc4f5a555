#include "services/visualizzazione.h"

#include <cmath>

#include "engine/catalogo_stelle.h"

namespace {

// The names of the list Astri of the star catalogue, as the windows' texts.
std::array<std::string, NumeroAstri> CostruisciElenco()
{
    std::array<std::string, NumeroAstri> elenco;
    for (std::size_t i = 0; i < elenco.size(); ++i) elenco[i] = std::string(Astri[i]);
    return elenco;
}

}  // namespace

const std::array<std::string, NumeroAstri>& ElencoAstri()
{
    static const std::array<std::string, NumeroAstri> elenco = CostruisciElenco();
    return elenco;
}

int IndiceAstroDaNome(std::string_view nome)
{
    const auto& elenco = ElencoAstri();
    for (int i = 0; i < NumeroAstri; ++i) {
        if (elenco[static_cast<std::size_t>(i)] == nome) return i;
    }
    return -1;
}

void RiempiTabellePlanetario(const Motore& motore, VistaPlanetario& vista)
{
    const TabellaCorpi& corpi = motore.DatiCorpi;
    const TabellaStelle& stelle = motore.DatiStelle;
    vista.NomiAstri = ElencoAstri();

    // Every reduction below assigns its result: the engine's tables are only read,
    // and the values the display keeps unchanged (the bodies' topocentric right
    // ascension and declination, Pluto's right ascension) are copied as they are.
    for (int i = 0; i < NumeroAstri; ++i) {
        double riga[7];
        if (i <= 9) {
            const int c = i;
            riga[0] = corpi(RigaCorpi::Azimut, c);
            riga[1] = corpi(RigaCorpi::Altezza, c);
            riga[2] = corpi(RigaCorpi::AscensioneRettaTopocentrica, c);
            riga[3] = corpi(RigaCorpi::DeclinazioneTopocentrica, c);
            riga[4] = RiduciRadianti(corpi(RigaCorpi::AngoloOrarioGreenwich, c));
            if (i < 9) {
                riga[5] = RadiantiSimmetriciValore(corpi(RigaCorpi::Declinazione, c));
                riga[6] = RiduciRadianti(corpi(RigaCorpi::AscensioneRetta, c));
            } else {
                // Pluto's geocentric place is in column 0 of the star table.
                riga[5] = RadiantiSimmetriciValore(stelle(RigaStelle::Declinazione, 0));
                riga[6] = stelle(RigaStelle::AscensioneRetta, 0);
            }
        } else {
            const int k = i - 9;
            riga[0] = stelle(RigaStelle::Azimut, k);
            riga[1] = stelle(RigaStelle::Altezza, k);
            riga[2] = RiduciRadianti(stelle(RigaStelle::AscensioneRetta, k));
            riga[3] = RadiantiSimmetriciValore(stelle(RigaStelle::Declinazione, k));
            riga[4] = RiduciRadianti(stelle(RigaStelle::AngoloOrarioGreenwich, k));
            riga[5] = RadiantiSimmetriciValore(stelle(RigaStelle::Declinazione, k));
            riga[6] = RiduciRadianti(stelle(RigaStelle::AscensioneRetta, k));
        }
        for (int r = 0; r < 7; ++r) vista.CoordAstri[r][i] = riga[r];
    }

    static const std::string blank = " ", meno = "-", nord = "N", sud = "S";
    const double dip = motore.Osservatore.DepressioneOrizzonte;
    for (int i = 0; i < NumeroAstri; ++i) {
        const double altezza = vista.CoordAstri[1][i] + dip;
        vista.AltezzeAssolute[0][i] = altezza;
        vista.SegnoAltezza[static_cast<std::size_t>(i)] = altezza >= 0 ? blank : meno;

        const double decGeo = vista.CoordAstri[5][i];
        vista.NomeDeclinazione[0][static_cast<std::size_t>(i)] = decGeo < 0 ? sud : nord;
        vista.AltezzeAssolute[1][i] = std::fabs(decGeo);

        const double decTopo = vista.CoordAstri[3][i];
        vista.NomeDeclinazione[1][static_cast<std::size_t>(i)] = decTopo < 0 ? sud : nord;
        vista.AltezzeAssolute[2][i] = std::fabs(RadiantiSimmetriciValore(decTopo));
    }
    motore.ImpostaProgresso(37);
}

namespace {

// Whole units (degrees or hours), whole minutes and unrounded seconds of a value
// in those units: u = floor(v), m = floor((v − u) × 60), s = ((v − u) × 60 − m) × 60.
void Suddividi(double valore, AngoloSuddiviso& parti)
{
    parti.ParteGradi = std::floor(valore);
    parti.ParteMinuti = std::floor((valore - parti.ParteGradi) * 60);
    parti.ParteSecondi = ((valore - parti.ParteGradi) * 60 - parti.ParteMinuti) * 60;
}

// The carries of a rounded display, each step tested whether or not the one before
// fired: seconds from sogliaSecondi make a minute, minutes from sogliaMinuti a
// unit, and the units wrap once at giro (0: no wrap). A carried part becomes 0.
void Riporta(AngoloSuddiviso& parti, double sogliaSecondi, double sogliaMinuti, double giro)
{
    if (parti.ParteSecondi >= sogliaSecondi) {
        parti.ParteSecondi = 0;
        parti.ParteMinuti = parti.ParteMinuti + 1;
    }
    if (parti.ParteMinuti >= sogliaMinuti) {
        parti.ParteMinuti = 0;
        parti.ParteGradi = parti.ParteGradi + 1;
    }
    if (giro > 0 && parti.ParteGradi >= giro) parti.ParteGradi = parti.ParteGradi - giro;
}

}  // namespace

void SeparaGMS(double x, AngoloSuddiviso& parti) { Suddividi(RadInGradi(x), parti); }

// The minutes are whole here, so 59.5 stands for a count of 60.
void RiportoGMS0(AngoloSuddiviso& parti) { Riporta(parti, 59.5, 59.5, 360); }
void RiportoGMS1(AngoloSuddiviso& parti) { Riporta(parti, 59.95, 59.5, 360); }
void RiportoGMS2(AngoloSuddiviso& parti) { Riporta(parti, 59.995, 59.5, 360); }

void SeparaOreMinSec(double x, AngoloSuddiviso& parti)
{
    // The division by 15 comes before the conversion to degrees.
    SeparaConRiporto(RadInGradi(x / 15), 59.995, true, parti);
}

double GradiSimmetrici(double x)
{
    double y = x - 360 * std::floor(x / 360);
    if (y > 180) y = y - 360;
    return y;
}

void SeparaConRiporto(double x, double soglia, bool ore, AngoloSuddiviso& parti)
{
    Suddividi(x, parti);
    Riporta(parti, soglia, soglia, ore ? 24 : 0);
}
