// The key-filter families of the numeric boxes, as plain values: the window
// inventories name a box's family without the widgets (the filter itself is
// windows/comune/filtri.h).
#pragma once

enum class FamigliaFiltro {
    FiltroInteri,         // "0" to "9"
    FiltroInteriSegno,    // "0" to "9", "-"
    FiltroDecimali,       // "0" to "9", "."
    FiltroDecimaliSegno,  // "0" to "9", ".", "-"
};
