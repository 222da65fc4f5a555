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

LayoutStampa ImpaginaSulFoglio(StampanteCaratteri& s, const RisultatoRotta& rotta, const std::string& testoSegmento)
{
    const LayoutStampa intero = ImpaginaRotta(rotta, testoSegmento);
    s.Carattere(intero.dimensioneCarattere, intero.grassetto);
    AdattaAllaLarghezza(s, [&] {
        return LarghezzaStampa(intero, [&s](const std::string& testo) { return s.LarghezzaCelle(Q(testo)); });
    });
    return ImpaginaRotta(rotta, testoSegmento, {s.RigheUtili(), s.AltezzaRigaCelle()});
}

EsitoStampa StampaTabellaRotta(StampanteCaratteri& stampante, QWidget* genitore, const RisultatoRotta& rotta,
                               const QString& testoSegmento)
{
    const std::string segmento = S(testoSegmento);
    if (ImpaginaRotta(rotta, segmento).pagine.empty()) return EsitoStampa::Annullata;
    return EseguiStampa(
        stampante, genitore, TestoStampanteNonPronta() + QStringLiteral("."),
        [&](StampanteCaratteri& s) { StampaPagine(s, ImpaginaSulFoglio(s, rotta, segmento)); },
        [&](StampanteCaratteri& s) { return static_cast<int>(ImpaginaSulFoglio(s, rotta, segmento).pagine.size()); });
}
