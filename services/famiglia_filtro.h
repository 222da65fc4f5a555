// The key-filter families of the numeric boxes, as plain values, and the rules
// each family applies to a typed character: the window inventories name a box's
// family without the widgets (the filter on a box is windows/comune/filtri.h),
// and a window's file gives a box back only a text its family lets through.
#pragma once

#include <cstddef>
#include <string_view>

enum class FamigliaFiltro {
    FiltroInteri,         // "0" to "9"
    FiltroInteriSegno,    // "0" to "9", "-"
    FiltroDecimali,       // "0" to "9", "."
    FiltroDecimaliSegno,  // "0" to "9", ".", "-"
};

// The key filter proper: the character code if the box receives it, 0 if not.
// Control characters (codes below 32) always pass.
int FiltraCarattere(FamigliaFiltro famiglia, int codice);
// Whether the character, typed into a box of this family, shows the decimal
// comma message before it is dropped.
bool SegnalaVirgola(FamigliaFiltro famiglia, int codice);

// Whether a box of this family can hold the text as typed: every character is
// one its filter lets through when typed (digits, and the point or the minus of
// its family), none a control character. The empty text passes, and so do
// texts that are no single number ("12.5.3", "5-3"): the filter types them, the
// box reads the number at their start. A text that no key types into the box
// (letters, blanks, a comma, a point in a whole-number box), and so no paste
// puts there either, does not.
bool TestoDellaFamiglia(FamigliaFiltro famiglia, std::string_view testo);

// A text that goes into a box in one piece rather than key by key: pasted
// (Ctrl+V, Shift+Insert, the context menu), the X11 selection (a middle click),
// dropped, or given by an input method. The blanks and line breaks at either end
// are dropped; what is left goes in whole if the box's filter would let each of
// its characters through as a key (the digits are "0" to "9" only), and not at
// all otherwise. The first character refused gets what its key would get: the
// decimal comma message when SegnalaVirgola says so, silence otherwise.
struct TestoInserito {
    bool Accettato = true;
    std::size_t Inizio = 0;     // the part that goes in, in 16-bit code units
    std::size_t Lunghezza = 0;  //   of the text (what is left of it, when accepted)
    char16_t Rifiutato = 0;     // the first character refused, when refused
};
TestoInserito VagliaTestoInserito(FamigliaFiltro famiglia, std::u16string_view testo);

// Whether a character is a blank or a line break (Unicode's white space: the
// space, the tab, CR, LF, the no-break space, the line separator ...).
bool SpazioOACapo(char16_t c);
