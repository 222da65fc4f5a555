#include "windows/frmStrova1/stampa_planetario.h"

#include <algorithm>
#include <limits>

#include "platform/testo_qt.h"

namespace {

// A text's width in the printer's type at a size and weight, in cells.
MisuraTesto Misura(StampanteCaratteri& s)
{
    return [&s](const std::string& testo, double punti, bool grassetto) {
        s.Carattere(punti, grassetto);
        return s.LarghezzaCelle(Q(testo));
    };
}

}  // namespace

ImpaginazioneStampa ImpaginaSulFoglio(StampanteCaratteri& s, const ImpaginazioneStampa& modello)
{
    AdattaAllaLarghezza(s, [&] { return LarghezzaStampa(modello, Misura(s)); });
    return SpezzaPerIlFoglio(modello, s.RigheUtili(), [&s](double punti, bool grassetto) {
        s.Carattere(punti, grassetto);
        return s.AltezzaRigaCelle();
    });
}

void DisegnaPlanetario(StampanteCaratteri& s, const ImpaginazioneStampa& pagine)
{
    s.Posiziona(pagine.XIniziale, pagine.YIniziale);
    for (const RigaStampa& riga : pagine.Righe) {
        if (riga.NuovaPagina) {
            s.NuovaPagina();
            s.Posiziona(pagine.XIniziale, pagine.YIniziale);
        }
        // A text too wide for its column is printed smaller, measured in the
        // printer's own type, rather than over its neighbour.
        const std::vector<double> punti = PuntiDelleVoci(riga, Misura(s));
        s.Carattere(riga.Punti, riga.Grassetto);
        const double y = s.Y(), ascendente = s.AscendenteCelle();
        for (std::size_t k = 0; k < riga.Voci.size(); ++k) {
            const VoceStampa& v = riga.Voci[k];
            s.Carattere(punti[k], riga.Grassetto);
            // A smaller text stands on the line's baseline, not at its top.
            s.Posiziona(s.X(), y + ascendente - s.AscendenteCelle());
            if (v.Destra)
                s.StampaDestra(v.Colonna, Q(v.Testo));
            else
                s.StampaA(v.Colonna, Q(v.Testo));
        }
        // The line's height is that of its own size.
        s.Carattere(riga.Punti, riga.Grassetto);
        s.Posiziona(0, y);
        s.ACapo();
    }
}

ImpaginazioneSulFoglio PlanetarioSulFoglio(StampanteCaratteri& s, const ImpaginazioneStampa& modello)
{
    const int pagine = ImpaginaSulFoglio(s, modello).Pagine();
    // The smallest type, and the tallest line, which must fit below the top
    // of a page.
    double punti = std::numeric_limits<double>::infinity(), riga = 0;
    for (const RigaStampa& r : modello.Righe) {
        punti = std::min(punti, r.Punti);
        s.Carattere(r.Punti, r.Grassetto);
        riga = std::max(riga, s.AltezzaRigaCelle());
    }
    if (modello.Righe.empty()) return {pagine, 0, true};
    return {pagine, punti * s.Scala(), modello.YIniziale + riga <= s.RigheUtili() + 1e-9};
}

EsitoStampa StampaPlanetario(StampanteCaratteri& stampante, QWidget* genitore, const ImpaginazioneStampa& modello)
{
    return EseguiStampa(
        stampante, genitore, TestoStampanteNonPronta(),
        [&modello](StampanteCaratteri& s) { DisegnaPlanetario(s, ImpaginaSulFoglio(s, modello)); },
        [&modello](StampanteCaratteri& s) { return PlanetarioSulFoglio(s, modello); });
}
