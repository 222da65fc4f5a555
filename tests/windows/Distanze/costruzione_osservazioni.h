// Test helpers of the lunar-distance computations: the body names as the window
// lists them, and the sextant readings a navigator at a known place would take.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "navigazione/osservazione.h"
#include "services/visualizzazione.h"

// The 76 body names, "Sole" … "Zubenelgenubi (alfa Librae)", as the computations take them.
inline std::vector<std::string> Nomi()
{
    const auto& a = ElencoAstri();
    return {a.begin(), a.end()};
}

// The sextant reading (degrees and minutes into o.Gradi, o.Primi) whose
// correction gives the true altitude of the body (GHA, dec in `eff`) seen from
// (phi, lambda): the correction itself inverted by repeated substitution.
inline void LetturaPerAltezzaVera(OsservazioneLetta& o, const CorpoScelto& corpo, const EffemeridiAstro& eff,
                                  double rho, double phi, double lambda)
{
    const double vera = std::asin(std::sin(phi) * std::sin(eff.Declinazione) +
                                  std::cos(phi) * std::cos(eff.Declinazione) * std::cos(eff.AngoloOrario + lambda));
    double hs = vera * 180 / 3.14159265358979;
    if (o.Orizzonte == TipoOrizzonte::ArtificialeRiflesso) hs *= 2;
    for (int i = 0; i < 30; ++i) {
        o.Gradi = hs;
        o.Primi = 0;
        SchedaOsservazione s;
        CorreggiAltezza(o, corpo, eff, rho, s);
        const double errore = (vera - s.AltezzaOsservazione) * 180 / 3.14159265358979;
        hs += o.Orizzonte == TipoOrizzonte::ArtificialeRiflesso ? 2 * errore : errore;
    }
    o.Gradi = std::floor(hs);
    o.Primi = (hs - o.Gradi) * 60;
}
