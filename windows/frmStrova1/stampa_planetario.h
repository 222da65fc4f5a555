// The printout of the planetarium table on the character-cell printer.
#pragma once

#include "platform/stampante.h"
#include "windows/frmStrova1/calcoli/stampa_griglia.h"

class QWidget;

// The page model on the printer's sheet: drawn smaller as a whole where the
// sheet is narrower than its widest line (the scale is left set on the printer),
// and a new page wherever the sheet's printable bottom comes before the page's
// own end. On a sheet where it fits, the model as it stands.
ImpaginazioneStampa ImpaginaSulFoglio(StampanteCaratteri& stampante, const ImpaginazioneStampa& modello);

// The printout on the printer's sheet as the printing convention checks it:
// its pages, its smallest type as printed (9 points at the sheet's scale), and
// whether its tallest line fits below the top of a page.
ImpaginazioneSulFoglio PlanetarioSulFoglio(StampanteCaratteri& stampante, const ImpaginazioneStampa& modello);

// Draws the pages: each line's texts on one baseline, at their columns, a text
// too wide for its column in a smaller size.
void DisegnaPlanetario(StampanteCaratteri& stampante, const ImpaginazioneStampa& pagine);

// The whole printout: the print dialog, offered the pages of the sheet it opens
// with, then the model laid out on the sheet chosen and drawn, under the
// printing convention's failure message (a sheet too small to read prints
// nothing and says so).
EsitoStampa StampaPlanetario(StampanteCaratteri& stampante, QWidget* genitore, const ImpaginazioneStampa& modello);
