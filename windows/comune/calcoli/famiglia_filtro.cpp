/*
 * Decides, one character at a time, what a numeric box accepts from two traits of its family:
 * whether a decimal point is allowed and whether a minus sign is allowed.
 */
#include "windows/comune/calcoli/famiglia_filtro.h"

int FiltraCarattere(FamigliaFiltro famiglia, int codice)
{
    // Control codes such as backspace (8) always pass.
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
    // Anything else, a comma included, is dropped; SegnalaVirgola separately tells which families
    // warn about the comma.
    return 0;
}

bool SegnalaVirgola(FamigliaFiltro famiglia, int codice)
{
    return codice == ',' && (famiglia == FamigliaFiltro::FiltroDecimali ||
                             famiglia == FamigliaFiltro::FiltroDecimaliSegno);
}
