#include "windows/Interpolazioni/stampa_suddivisione.h"

#include "platform/testo_qt.h"

using namespace interpolazioni;

void StampaPagine(StampanteCaratteri& s, const LayoutStampa& layout)
{
    s.Carattere(layout.dimensioneCarattere, layout.grassetto);
    bool prima = true;
    for (const PaginaStampata& pagina : layout.pagine) {
        if (!prima) s.NuovaPagina();
        prima = false;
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

EsitoStampa StampaTabellaRotta(StampanteCaratteri& stampante, QWidget* genitore, const RisultatoRotta& rotta,
                               const QString& testoSegmento)
{
    const LayoutStampa layout = ImpaginaRotta(rotta, S(testoSegmento));
    if (layout.pagine.empty()) return EsitoStampa::Annullata;
    return EseguiStampa(stampante, genitore, TestoStampanteNonPronta() + QStringLiteral("."),
                        [&layout](StampanteCaratteri& s) { StampaPagine(s, layout); },
                        static_cast<int>(layout.pagine.size()));
}
