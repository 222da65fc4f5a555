#include "navigazione/file_stima.h"

ValoriFileStima ValoriProgettoFileStima()
{
    return {"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"};
}

bool EmisferoLatitudineValido(const std::string& t) { return t == "Nord" || t == "Sud"; }
bool EmisferoLongitudineValido(const std::string& t) { return t == "Est" || t == "Ovest"; }

ValoriFileStima ValoriDaFileStima(const RigheFile& righe, const FamiglieFileStima& famiglie)
{
    ValoriFileStima v = ValoriProgettoFileStima();
    if (!righe) return v;
    int casella = 0;  // the number box of the line, in the families' order
    for (int i = 0; i < kRigheFileStima && i < static_cast<int>(righe->size()); ++i) {
        const bool emisfero = i == 2 || i == 5;
        const int numero = emisfero ? -1 : casella++;
        if (!(*righe)[i]) continue;
        const std::string& r = *(*righe)[i];
        const bool plausibile = i == 2   ? EmisferoLatitudineValido(r)
                                : i == 5 ? EmisferoLongitudineValido(r)
                                         : TestoDellaFamiglia(famiglie[numero], r);
        if (plausibile) v[i] = r;
    }
    return v;
}
