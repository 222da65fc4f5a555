// The key-filter families of the numeric boxes, as plain values, and the rules
// each family applies to a typed character: the window inventories name a box's
// family without the widgets (the filter on a box is windows/comune/filtri.h),
// and a window's file gives a box back only a text its family lets through.
#pragma once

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
// box reads the number at their start. A text that only pasting can put into
// the box (letters, blanks, a comma, a point in a whole-number box) does not.
bool TestoDellaFamiglia(FamigliaFiltro famiglia, std::string_view testo);
