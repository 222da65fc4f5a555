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

bool SpazioOACapo(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

TestoInserito VagliaTestoInserito(FamigliaFiltro famiglia, std::u16string_view testo)
{
    std::size_t inizio = 0, fine = testo.size();
    while (inizio < fine && SpazioOACapo(testo[inizio]))
        ++inizio;
    while (fine > inizio && SpazioOACapo(testo[fine - 1]))
        --fine;
    for (std::size_t i = inizio; i < fine; ++i) {
        const int codice = testo[i];
        if (codice < 32 || FiltraCarattere(famiglia, codice) == 0)
            return {false, 0, 0, testo[i]};
    }
    return {true, inizio, fine - inizio, 0};
}
