#include "windows/Interpolazioni/calcoli/stampa_rotta.h"

#include <algorithm>

#include "services/versione.h"

namespace interpolazioni {

namespace {

constexpr double kColonneCelle[TabellaRotta::Colonne] = {10, 20, 30, 40, 50, 60};

RigaStampata RigaDiGriglia(const TabellaRotta& t, int riga)
{
    RigaStampata r;
    r.rigaGriglia = riga;
    for (int c = 0; c < TabellaRotta::Colonne; ++c) r.testi.push_back({t.celle[riga][c], kColonneCelle[c], true});
    return r;
}

void Intestazione(PaginaStampata& p, const TabellaRotta& t, const std::string& testoSegmento)
{
    p.righe.push_back({{{TitoloStampaRotta(), 4, false}}, -1});
    RigaStampata titoli = RigaDiGriglia(t, 0);
    titoli.rigaGriglia = -1;
    titoli.testi.push_back({"Lunghezza media del segmento:", 85, true});
    titoli.testi.push_back({testoSegmento, 88, true});
    p.righe.push_back(titoli);
    p.righe.push_back({});
}

}  // namespace

std::string TitoloStampaRotta()
{
    return "Strova " + std::string(kVersioneStrova) + " - Interpolazioni e Calcoli di Rotta - suddivisione della rotta ortodromica";
}

LayoutStampa ImpaginaRotta(const RisultatoRotta& rotta, const std::string& testoSegmento, const FoglioStampa& foglio)
{
    LayoutStampa l;
    if (rotta.esito != EsitoRotta::Completa) return l;
    const TabellaRotta& t = rotta.tabella;
    const int ultima = rotta.numeroSegmenti + 4;
    if (t.Righe() != ultima + 1) return l;

    double y = 0;           // where the next line of the page begins
    bool senzaRighe = true;  // no grid row on this page yet
    const auto nuovaPagina = [&] {
        l.pagine.emplace_back();
        Intestazione(l.pagine.back(), t, testoSegmento);
        // The same sums as the printer's, line after line.
        y = l.pagine.back().rigaIniziale;
        for (std::size_t i = 0; i < l.pagine.back().righe.size(); ++i) y += foglio.altezzaRiga;
        senzaRighe = true;
    };
    nuovaPagina();
    for (int r = 2; r <= ultima; ++r) {
        const bool oltreIlFondo = !senzaRighe && y + foglio.altezzaRiga > foglio.altezza + 1e-9;
        if (r % 68 == 0 || oltreIlFondo) nuovaPagina();
        l.pagine.back().righe.push_back(RigaDiGriglia(t, r));
        y += foglio.altezzaRiga;
        senzaRighe = false;
    }
    return l;
}

double LarghezzaStampa(const LayoutStampa& layout, const std::function<double(const std::string&)>& misura)
{
    double larghezza = 0;
    for (const PaginaStampata& p : layout.pagine)
        for (const RigaStampata& r : p.righe)
            for (const TestoStampato& t : r.testi)
                larghezza = std::max(larghezza, t.allineaDestra ? t.colonna : t.colonna + misura(t.testo));
    return larghezza;
}

}  // namespace interpolazioni
