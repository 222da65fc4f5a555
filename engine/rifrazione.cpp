// The engine's refraction: from an airless (computed) altitude to the apparent one.
#include <cmath>

#include "engine/luoghi.h"
#include "engine/motore.h"

double RifrazioneSaemundssonPrimi(double h)
{
    return 1.02 / std::tan(GradiInRad(h + 10.3 / (h + 5.11)));
}

// Refraction ΔR (rad) to add to the airless altitude h (rad) for the air pressure
// (hPa) and temperature (°C); taglio is the cut-off in degrees (5.09 for the Sun and
// the planets, 5.109 for the Moon and the stars).
//
// Sæmundsson (Sky & Telescope 72, 70, 1986; Meeus, Astronomical Algorithms, ch. 16):
//   R = 1.02 / tan(h + 10.3 / (h + 5.11))   arcminutes, h in degrees,
// less its value at the zenith so that the refraction vanishes at 90°, scaled by
// (P / 1010)·(283 / (273 + T)).
//
// Below the horizon the argument h + 10.3/(h + 5.11) grows without bound as h
// approaches −5.11°, and from about −5.0017° down the cotangent runs through its
// poles, giving values of either sign up to hundreds of arcminutes (+351′ at
// −5.0818°) that would show a body five degrees down as risen. Wherever the argument
// exceeds 90° below the horizon the refraction is taken as 0. Near the zenith the
// argument also passes 90° (90.108° at h = 90°), but there the cotangent only crosses
// zero and the formula stays as it is.
//
// An altitude strictly below −taglio gets no refraction at all.
double RifrazioneMotore(double h, double pressione, double temperatura, double taglio)
{
    double hd = RadInGradi(h);
    if (hd == -5.11) hd = -5.109;  // keeps the division below away from its pole

    const double argomento = hd + 10.3 / (hd + 5.11);
    double r = RifrazioneSaemundssonPrimi(hd);
    r = r - RifrazioneSaemundssonPrimi(90);  // zero at the zenith (−0.0019279′ there)
    r = r * (pressione / 1010) * (283 / (273 + temperatura));
    double delta = GradiInRad(r / 60);

    if (hd < 0 && argomento > 90) delta = 0;  // through the cotangent's poles
    if (h < GradiInRad(-taglio)) delta = 0;   // strict: exactly −taglio keeps the formula
    return delta;
}

namespace {

// The engine refraction of an airless altitude h for the engine's air, kept in
// RifrazioneAstro; returns the apparent altitude.
double AltezzaRifratta(double& rifrazioneAstro, double h, const StatoOsservatore& aria, double taglio)
{
    rifrazioneAstro = RifrazioneMotore(h, aria.Pressione, aria.Temperatura, taglio);
    return h + rifrazioneAstro;
}

}  // namespace

void Motore::AggiungiRifrazione(TabellaCorpi& tabella, int colonna, double taglio)
{
    double& h = tabella(RigaCorpi::Altezza, colonna);
    h = AltezzaRifratta(RifrazioneAstro, h, Osservatore, taglio);
}

void Motore::AggiungiRifrazione(TabellaStelle& tabella, int colonna, double taglio)
{
    double& h = tabella(RigaStelle::Altezza, colonna);
    h = AltezzaRifratta(RifrazioneAstro, h, Osservatore, taglio);
}
