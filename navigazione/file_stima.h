// The file of a navigation window's last dead reckoning and run (CoordSes.txt
// of the sextant window, CoordLun.txt of the lunar-distances window): ten lines,
// each the text of one box as shown. Each window reads it through the platform's
// text files; a missing or short file keeps the design value of each missing
// line, and reading never writes the file.
//
//  1 latitude, whole degrees     2 latitude, decimal minutes   3 "Nord" or "Sud"
//  4 longitude, whole degrees    5 longitude, decimal minutes  6 "Est" or "Ovest"
//  7 true heading, degrees       8 own speed, knots
//  9 set of the current, degrees 10 drift of the current, knots
#pragma once

#include <array>
#include <optional>
#include <string>

#include "services/famiglia_filtro.h"
#include "services/ingresso.h"

inline constexpr const char* kNomeCoordSes = "CoordSes.txt";  // the sextant window's
inline constexpr const char* kNomeCoordLun = "CoordLun.txt";  // the lunar-distances window's

inline constexpr int kRigheFileStima = 10;

using ValoriFileStima = std::array<std::string, kRigheFileStima>;

// The design values: 41, 50, Nord, 11, 50, Est, 0, 0, 0, 0.
ValoriFileStima ValoriProgettoFileStima();

// The key-filter families of the eight number boxes, in the order of their
// lines: 1, 2, 4, 5, 7, 8, 9, 10 (each window gives its own: the sextant's
// degrees are whole numbers, the lunar-distances window's decimals).
inline constexpr int kCaselleNumeroFileStima = 8;
using FamiglieFileStima = std::array<FamigliaFiltro, kCaselleNumeroFileStima>;

// The values to put into the boxes from the file's lines (nullopt: no file or
// unreadable). Each line is the text of its box as it stood, given back
// unchanged: "12.5.3" stays "12.5.3" (the box reads 12.5, as it did), an empty
// line gives an empty box. A line that its box could not hold as typed keeps
// the box's design value, as a missing or unusable (binary, over-long) line
// does: a number line must hold only the characters its box's key filter lets
// through, a hemisphere line must name one of its two words (the blanks around
// it and letter case aside: "sud", "Sud " or " SUD\t" gives "Sud", as the list
// box takes it). Lines beyond the tenth are not read. `illeggibile`, when
// given, tells whether a line that is there gave its design value (a line
// that is not there, in a short or empty file, does not count; no lines at
// all, nullopt, does).
ValoriFileStima ValoriDaFileStima(const RigheFile& righe, const FamiglieFileStima& famiglie,
                                  bool* illeggibile = nullptr);

// The word of the hemisphere box of line 3 ("Nord", "Sud") or of line 6 ("Est",
// "Ovest") that a text names, letter case and the blanks around it (spaces,
// tabs, no-break spaces in UTF-8) aside: "SUD" and " Sud\t" name "Sud"; nothing
// when it names neither (a blank inside the word included: "S ud").
std::optional<std::string> EmisferoLatitudine(const std::string& testo);
std::optional<std::string> EmisferoLongitudine(const std::string& testo);
