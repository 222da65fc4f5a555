// The key-filter families of the numeric boxes, as plain values, and the rules
// each family applies to a typed character: the window inventories name a box's
// family without the widgets (the filter on a box is windows/comune/filtri.h).
#pragma once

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
