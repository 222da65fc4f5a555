/*
 * Turns a route's laid-out pages into calls on the character-cell printer. ImpaginaSulFoglio lays
 * the table out twice: once with ImpaginaRotta's default arguments to measure the widest line,
 * then again with the sheet's usable rows and row height. StampaPagine walks the pages, their
 * lines and their texts. RottaSulFoglio sums up the sheet's layout for the print check.
 * StampaTabellaRotta passes both of these to EseguiStampa as functions, so each is recomputed on
 * whatever printer it hands them.
 */
#include "windows/Interpolazioni/stampa_suddivisione.h"

#include <algorithm>
#include <iterator>

#include "platform/testo_qt.h"

using namespace interpolazioni;

void StampaPagine(StampanteCaratteri& s, const LayoutStampa& layout)
{
    // The type is set once, before the first page.
    s.Carattere(layout.dimensioneCarattere, layout.grassetto);
    bool prima = true;
    for (const PaginaStampata& pagina : layout.pagine) {
        // A new page goes only between pages, so the first page uses the sheet already open.
        if (!prima) s.NuovaPagina();
        prima = false;
        // Each page restarts at column 0 on its own starting line.
        s.Posiziona(0, pagina.rigaIniziale);
        for (const RigaStampata& riga : pagina.righe) {
            for (const TestoStampato& t : riga.testi) {
                const QString testo = Q(t.testo);
                if (t.allineaDestra) s.StampaDestra(t.colonna, testo);
                else s.StampaA(t.colonna, testo);
            }
            s.ACapo();
        }
    }
}

LayoutStampa ImpaginaSulFoglio(StampanteCaratteri& s, const RisultatoRotta& rotta, const std::string& testoSegmento)
{
    // This layout only serves to measure the widest line.
    const LayoutStampa intero = ImpaginaRotta(rotta, testoSegmento);
    // The type must be set before measuring, because LarghezzaCelle measures in the printer's
    // current type.
    s.Carattere(intero.dimensioneCarattere, intero.grassetto);
    // The width is passed as a function that measures each text in printer cells.
    AdattaAllaLarghezza(s, [&] {
        return LarghezzaStampa(intero, [&s](const std::string& testo) { return s.LarghezzaCelle(Q(testo)); });
    });
    // Laid out again with the sheet's usable rows and row height as they stand after the width
    // fitting, so page breaks fall where this sheet ends.
    return ImpaginaRotta(rotta, testoSegmento, {s.RigheUtili(), s.AltezzaRigaCelle()});
}

ImpaginazioneSulFoglio RottaSulFoglio(StampanteCaratteri& s, const RisultatoRotta& rotta, const std::string& testoSegmento)
{
    const LayoutStampa layout = ImpaginaSulFoglio(s, rotta, testoSegmento);
    // An empty layout gives the default summary.
    if (layout.pagine.empty()) return {};
    // A page holds its title, its headings, the empty line and at least one
    // grid row below the top.
    const PaginaStampata& prima = layout.pagine.front();
    // The first line carrying a grid row index (0 or more) is the first table row; the lines
    // before it are the title, the headings and the empty line.
    const auto riga = std::find_if(prima.righe.begin(), prima.righe.end(),
                                   [](const RigaStampata& r) { return r.rigaGriglia >= 0; });
    // Lines up to and including that row: with three lines above it, 3 + 1 = 4 lines.
    const double righeInCima = double(std::distance(prima.righe.begin(), riga) + 1);
    s.Carattere(layout.dimensioneCarattere, layout.grassetto);
    // The 1e-9 lets a page that fills the sheet exactly pass despite floating-point rounding.
    return {int(layout.pagine.size()), layout.dimensioneCarattere * s.Scala(),
            prima.rigaIniziale + righeInCima * s.AltezzaRigaCelle() <= s.RigheUtili() + 1e-9};
}

EsitoStampa StampaTabellaRotta(StampanteCaratteri& stampante, QWidget* genitore, const RisultatoRotta& rotta,
                               const QString& testoSegmento)
{
    const std::string segmento = S(testoSegmento);
    // Checked on the default layout before any dialog: no pages means a cancelled printout with no
    // dialog shown.
    if (ImpaginaRotta(rotta, segmento).pagine.empty()) return EsitoStampa::Annullata;
    return EseguiStampa(
        stampante, genitore, TestoStampanteNonPronta() + QStringLiteral("."),
        [&](StampanteCaratteri& s) { StampaPagine(s, ImpaginaSulFoglio(s, rotta, segmento)); },
        [&](StampanteCaratteri& s) { return RottaSulFoglio(s, rotta, segmento); });
}
