// The printout of the planetarium table as a plain page model: lines of texts at
// character-cell columns (120 twips across, 240 down), left-aligned at a column or
// ending at one, with the font size, the weight and the page break. The window's
// printer walks it; tests read it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/frmStrova1/calcoli/stato_planetario.h"

struct VoceStampa {
    double Colonna = 0;
    std::string Testo;
    bool Destra = false;  // the text ends at the column instead of starting there
};

// One printed line: all its texts on the same y, in the order of their columns,
// then the position moves down by the line height of its font. A line without
// texts is an empty line.
struct RigaStampa {
    double Punti = 9;
    bool Grassetto = false;
    bool NuovaPagina = false;  // a new page begins before this line, at y = 4
    std::vector<VoceStampa> Voci;
};

struct ImpaginazioneStampa {
    double XIniziale = 4, YIniziale = 4;
    std::vector<RigaStampa> Righe;

    // The pages of the printout: one, and one more at each page break.
    int Pagine() const
    {
        int n = 1;
        for (const RigaStampa& r : Righe) n += r.NuovaPagina ? 1 : 0;
        return n;
    }
};

// "Strova <version> - Planetario: coordinate degli astri": the title line names the product and its version.
std::string TitoloStampaPlanetario(std::string_view versione);

// The whole printout of the table as last computed: title, place line, sidereal
// time line, header, the ten bodies, an empty line, the 66 stars with a new page
// before "Nunki (sigma Sagittarii)"; a line is bold when its name cell is cyan
// (refracted altitude above 8°).
ImpaginazioneStampa ImpaginaGriglia(const GrigliaPlanetario& griglia, const IngressiPlanetario& ingressi,
                                    std::string_view titolo);
// The printout of the last computation: its table under the place and instant
// it was computed for, whatever the boxes hold now.
ImpaginazioneStampa ImpaginaGriglia(const StatoPlanetario& stato, std::string_view titolo);

// The width of a text in character cells at a font size and weight, as the
// printer measures it in its own type.
using MisuraTesto = std::function<double(const std::string& testo, double punti, bool grassetto)>;

// The blank kept between two texts of a line, in character cells: more than the
// width of a space, so that two numbers never read as one.
inline constexpr double SpazioTraVoci = 0.5;

// The width of the printout: from the left edge of the printable area to the
// right end of its widest line, in character cells, each text at the size it
// is printed in (PuntiDelleVoci).
double LarghezzaStampa(const ImpaginazioneStampa& pagine, const MisuraTesto& misura);

// The height of one printed line at a font size and weight, in character cells.
using MisuraRiga = std::function<double(double punti, bool grassetto)>;

// The printout on a sheet whose printable area is `altezza` cells high: besides
// its own page break, a new page begins, at the top, before any line that would
// pass the printable bottom (a page holds at least one line). Where every page
// fits, the pages are the layout's own.
ImpaginazioneStampa SpezzaPerIlFoglio(ImpaginazioneStampa pagine, double altezza, const MisuraRiga& altezzaRiga);

// The font size of each text of a line, so that no text runs into the next one.
// A text keeps the line's size where it fits its column, else it takes the
// largest smaller size, in quarter points, at which it does. A text that ends at
// its column may reach back to the column of the text before it, less the blank;
// a text that starts at its column may reach forward to where the next text
// begins as printed, less the blank (a name gives way to the azimuth after it);
// the last text of a line that starts at its column has no limit.
std::vector<double> PuntiDelleVoci(const RigaStampa& riga, const MisuraTesto& misura);
