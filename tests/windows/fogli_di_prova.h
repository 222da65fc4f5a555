// The sheets the print dialog offers, for the tests of the two printouts, and
// the check that a recorded printout lies inside a sheet's printable area.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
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
    {"B5 landscape", QPageSize::B5, Orizzontale},       {"A6 landscape", QPageSize::A6, Orizzontale},
};

// Sheets chosen in the print dialog around the smallest type either printout
// is printed in (4 points): A6 prints (4.6 to 6.8 points), A7 portrait (3.1),
// A10 (under 1) and A5 landscape with margins of 99 mm left and right (0.6) do
// not, nor A5 landscape with margins of 70 mm above and below, whose 8 mm of
// printable height hold no page's first lines.
struct FoglioPiccolo {
    const char* nome;
    AreaStampabile area;
    bool stampa;
};
inline std::vector<FoglioPiccolo> FogliPiccoli()
{
    const auto a5ConMargini = [](double lato, double sopra) {
        return AreaDi(QPageLayout(QPageSize(QPageSize::A5), Orizzontale, QMarginsF(lato, sopra, lato, sopra),
                                  QPageLayout::Millimeter));
    };
    return {
        {"A6 portrait", AreaDelFoglio(QPageSize::A6, Verticale), true},
        {"A6 landscape", AreaDelFoglio(QPageSize::A6, Orizzontale), true},
        {"A7 portrait", AreaDelFoglio(QPageSize::A7, Verticale), false},
        {"A10 portrait", AreaDelFoglio(QPageSize::A10, Verticale), false},
        {"A5 landscape, 99 mm margins left and right", a5ConMargini(99, 10), false},
        {"A5 landscape, 70 mm margins above and below", a5ConMargini(10, 70), false},
    };
}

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

// Each page but the last is full: the line that continues the table on the
// next page (after the `testiInCima` texts that every page repeats at its top)
// would not have fitted below the last line of the page, unless the layout
// itself begins a page before that line (`propria`, given its first text). A
// printout that filled only part of each page would print more pages.
inline void PagineRiempite(const std::vector<StampanteRegistrata::Voce>& voci, AreaStampabile area, Tipo tipo,
                           std::size_t testiInCima, const std::function<bool(const QString&)>& propria)
{
    StampanteRegistrata misura;
    if (tipo == Tipo::Desktop) misura.MisuraComeIlDesktop();
    const auto altezza = [&](const StampanteRegistrata::Voce& v) {
        misura.Carattere(v.punti, v.grassetto);
        return misura.AltezzaRigaCelle();
    };
    std::map<int, std::vector<StampanteRegistrata::Voce>> pagine;
    for (const auto& v : voci) pagine[v.pagina].push_back(v);
    for (auto it = pagine.begin(); it != pagine.end() && std::next(it) != pagine.end(); ++it) {
        const auto& seguente = std::next(it)->second;
        if (seguente.size() <= testiInCima) continue;
        double fondo = 0;  // the bottom of the page's last line
        for (const auto& v : it->second) fondo = std::max(fondo, v.y + altezza(v));
        // The height of the next page's first line of the table: its texts
        // stand on one baseline, the smaller ones a little lower.
        const auto& prima = seguente[testiInCima];
        double riga = 0;
        for (std::size_t i = testiInCima; i < seguente.size(); ++i)
            if (seguente[i].y < prima.y + 0.5 * altezza(prima)) riga = std::max(riga, altezza(seguente[i]));
        if (propria(prima.testo)) continue;
        EXPECT_GT(fondo + riga, area.righe - 1e-6)
            << "page " << it->first << " ends before \"" << prima.testo.toStdString() << "\" would reach the bottom";
    }
}
