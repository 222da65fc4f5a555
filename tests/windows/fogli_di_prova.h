// The sheets the print dialog offers, for the tests of the two printouts, and
// the check that a recorded printout lies inside a sheet's printable area.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/stampante.h"

// The type a recording printer measures in: the desktop printer's own, or the
// double's simple model.
enum class Tipo { Desktop, Modello };

struct Foglio {
    const char* nome;
    QPageSize::PageSizeId carta;
    QPageLayout::Orientation orientamento;
};
inline constexpr QPageLayout::Orientation Verticale = QPageLayout::Portrait;
inline constexpr QPageLayout::Orientation Orizzontale = QPageLayout::Landscape;
inline const Foglio kFogli[] = {
    {"A4 portrait", QPageSize::A4, Verticale},          {"A4 landscape", QPageSize::A4, Orizzontale},
    {"A5 portrait", QPageSize::A5, Verticale},          {"A5 landscape", QPageSize::A5, Orizzontale},
    {"Letter portrait", QPageSize::Letter, Verticale},  {"Letter landscape", QPageSize::Letter, Orizzontale},
    {"Legal portrait", QPageSize::Legal, Verticale},    {"Executive portrait", QPageSize::Executive, Verticale},
    {"B5 portrait", QPageSize::B5, Verticale},          {"A6 portrait", QPageSize::A6, Verticale},
};

// Each recorded text lies inside the sheet's printable area, its box measured
// in the type it was printed in.
inline void DentroIlFoglio(const std::vector<StampanteRegistrata::Voce>& voci, AreaStampabile area, Tipo tipo)
{
    StampanteRegistrata misura;
    if (tipo == Tipo::Desktop) misura.MisuraComeIlDesktop();
    const double margine = 1e-6;
    for (const auto& v : voci) {
        misura.Carattere(v.punti, v.grassetto);
        const double larghezza = misura.LarghezzaCelle(v.testo), altezza = misura.AltezzaRigaCelle();
        const std::string testo = v.testo.toStdString() + " (page " + std::to_string(v.pagina) + ")";
        EXPECT_GE(v.x, -margine) << testo;
        EXPECT_LE(v.x + larghezza, area.colonne + margine) << testo;
        EXPECT_GE(v.y, -margine) << testo;
        EXPECT_LE(v.y + altezza, area.righe + margine) << testo;
    }
}
