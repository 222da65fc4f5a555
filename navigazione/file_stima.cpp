#include "navigazione/file_stima.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

ValoriFileStima ValoriProgettoFileStima()
{
    return {"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"};
}

namespace {

// The blanks a line may have around its word: spaces, tabs and no-break spaces
// (U+00A0, in the UTF-8 the lines are given in), as around a list's text.
constexpr std::string_view kSpazioIndivisibile = "\xC2\xA0";

std::string_view SenzaBianchiIntorno(std::string_view t)
{
    for (;;) {
        if (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        else if (t.starts_with(kSpazioIndivisibile))
            t.remove_prefix(kSpazioIndivisibile.size());
        else
            break;
    }
    for (;;) {
        if (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.remove_suffix(1);
        else if (t.ends_with(kSpazioIndivisibile))
            t.remove_suffix(kSpazioIndivisibile.size());
        else
            break;
    }
    return t;
}

// The word of `parole` that `testo` spells, the blanks around it and letter
// case aside. The hemisphere words are plain ASCII letters, so a byte that is
// no ASCII letter must match exactly.
std::optional<std::string> ParolaNominata(const std::string& testo, std::initializer_list<const char*> parole)
{
    const std::string_view t = SenzaBianchiIntorno(testo);
    const auto minuscola = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (const char* parola : parole) {
        const std::string_view p(parola);
        if (p.size() == t.size() &&
            std::equal(p.begin(), p.end(), t.begin(), [&](char a, char b) { return minuscola(a) == minuscola(b); }))
            return std::string(p);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> EmisferoLatitudine(const std::string& t) { return ParolaNominata(t, {"Nord", "Sud"}); }
std::optional<std::string> EmisferoLongitudine(const std::string& t) { return ParolaNominata(t, {"Est", "Ovest"}); }

ValoriFileStima ValoriDaFileStima(const RigheFile& righe, const FamiglieFileStima& famiglie, bool* illeggibile)
{
    ValoriFileStima v = ValoriProgettoFileStima();
    bool nonPresa = !righe;  // a line that is there and gave no value
    int casella = 0;  // the number box of the line, in the families' order
    for (int i = 0; righe && i < kRigheFileStima && i < static_cast<int>(righe->size()); ++i) {
        const bool emisfero = i == 2 || i == 5;
        const int numero = emisfero ? -1 : casella++;
        const std::optional<std::string>& r = (*righe)[i];
        std::optional<std::string> valore;
        if (r && emisfero)
            valore = i == 2 ? EmisferoLatitudine(*r) : EmisferoLongitudine(*r);
        else if (r && TestoDellaFamiglia(famiglie[numero], *r))
            valore = *r;
        if (valore)
            v[i] = *valore;
        else
            nonPresa = true;
    }
    if (illeggibile) *illeggibile = nonPresa;
    return v;
}
