// The printout of the route table on the character-cell printer.
#pragma once

#include <QString>
#include <string>

#include "platform/stampante.h"
#include "windows/Interpolazioni/calcoli/stampa_rotta.h"

class QWidget;

// Draws the laid-out pages: 9-point regular type, each text ending (or starting)
// at its character column, one printed line after another from line 3, a new
// page before each page after the first.
void StampaPagine(StampanteCaratteri& stampante, const interpolazioni::LayoutStampa& layout);

// The pages of a route just computed on the printer's sheet: drawn smaller as a
// whole where the sheet is narrower than the widest line (the scale is left set
// on the printer), and a new page, under the title and headings, wherever the
// sheet's printable bottom comes first. On a sheet where it fits, the layout's
// own pages.
interpolazioni::LayoutStampa ImpaginaSulFoglio(StampanteCaratteri& stampante,
                                               const interpolazioni::RisultatoRotta& rotta,
                                               const std::string& testoSegmento);

// The route's pages on the printer's sheet as the printing convention checks
// them: their number, their type as printed (9 points at the sheet's scale),
// and whether a page's title, headings, empty line and first grid row fit
// below its top.
ImpaginazioneSulFoglio RottaSulFoglio(StampanteCaratteri& stampante, const interpolazioni::RisultatoRotta& rotta,
                                      const std::string& testoSegmento);

// The whole printout of a route just computed: the print dialog, then the pages
// under one failure handler ("La stampante non è pronta", the text ending with a
// full stop). The dialog is offered the pages of the sheet it opens with; the
// pages printed are those of the sheet chosen in it. A table that is not
// complete prints nothing and shows no dialog.
EsitoStampa StampaTabellaRotta(StampanteCaratteri& stampante, QWidget* genitore,
                               const interpolazioni::RisultatoRotta& rotta, const QString& testoSegmento);
