// Layout of the printed route table, as a plain model of pages, lines and texts
// placed in character cells (120 twips across); the window's character-cell
// printer draws it. Only the layout lives here: no printer, no fonts.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "windows/Interpolazioni/calcoli/rotta.h"

namespace interpolazioni {

struct TestoStampato {
    std::string testo;
    double colonna = 0;          // character column
    bool allineaDestra = true;   // true: the text ends at `colonna`; false: it starts there
    bool operator==(const TestoStampato&) const = default;
};

// One printed line: its texts share the line; an empty line has none.
struct RigaStampata {
    std::vector<TestoStampato> testi;
    int rigaGriglia = -1;  // grid row printed on this line, -1 for title, headings, blanks
};

struct PaginaStampata {
    double rigaIniziale = 3;  // the first line's vertical position, in character lines
    std::vector<RigaStampata> righe;
};

struct LayoutStampa {
    double dimensioneCarattere = 9;  // points, regular weight, for every line
    bool grassetto = false;
    std::vector<PaginaStampata> pagine;
};

// The title line of the route printout.
std::string TitoloStampaRotta();

// The sheet a printout is laid out for: the height of its printable area and
// the height of one printed line, in character lines. By default a sheet that
// no printout fills.
struct FoglioStampa {
    double altezza = std::numeric_limits<double>::infinity();
    double altezzaRiga = 1;
};

// Pages of the printout of a route table: on every page the title (line 3), the
// headings with the mean leg length (line 4) and an empty line, then one line per
// grid row from row 2 on; a new page starts before every grid row that is a
// multiple of 68, and before a grid row that would pass the bottom of the
// sheet's printable area (a page holds at least one grid row). `testoSegmento`
// is the text of the leg-length box as it stands.
// Only a table that the route computation has just completed can be laid out:
// for any other outcome the result has no pages and nothing is printed.
LayoutStampa ImpaginaRotta(const RisultatoRotta& rotta, const std::string& testoSegmento,
                           const FoglioStampa& foglio = {});

// The width of the printout: from the left edge of the printable area to the
// right end of its widest line, in character cells, with `misura` the width of
// a text in the printout's font.
double LarghezzaStampa(const LayoutStampa& layout, const std::function<double(const std::string&)>& misura);

}  // namespace interpolazioni
