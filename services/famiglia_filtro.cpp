#include "services/famiglia_filtro.h"

int FiltraCarattere(FamigliaFiltro famiglia, int codice)
{
    if (codice < 32)
        return codice;
    if (codice >= '0' && codice <= '9')
        return codice;
    const bool decimali = famiglia == FamigliaFiltro::FiltroDecimali ||
                          famiglia == FamigliaFiltro::FiltroDecimaliSegno;
    const bool segno = famiglia == FamigliaFiltro::FiltroInteriSegno ||
                       famiglia == FamigliaFiltro::FiltroDecimaliSegno;
    if (codice == '.' && decimali)
        return codice;
    if (codice == '-' && segno)
        return codice;
    return 0;
}

bool SegnalaVirgola(FamigliaFiltro famiglia, int codice)
{
    return codice == ',' && (famiglia == FamigliaFiltro::FiltroDecimali ||
                             famiglia == FamigliaFiltro::FiltroDecimaliSegno);
}

bool TestoDellaFamiglia(FamigliaFiltro famiglia, std::string_view testo)
{
    for (const char c : testo) {
        const int codice = static_cast<unsigned char>(c);
        if (codice < 32 || FiltraCarattere(famiglia, codice) == 0)
            return false;
    }
    return true;
}
