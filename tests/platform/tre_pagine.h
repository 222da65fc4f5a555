// A document of three pages, one line on each: what the print tests print.
#pragma once

#include <QString>

#include "platform/stampante.h"

inline void TrePagine(StampanteCaratteri& s)
{
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) s.NuovaPagina();
        s.Carattere(9, false);
        s.Posiziona(4, 4);
        s.StampaRiga(QString("pagina %1").arg(p));
    }
}
