// CoordLun.txt: the last dead reckoning and run of the lunar-distances window,
// the same ten lines as the sextant's CoordSes.txt, each the text of one box:
//  1 latitude degrees · 2 minutes · 3 "Nord"/"Sud" · 4 longitude degrees ·
//  5 minutes · 6 "Est"/"Ovest" · 7 true heading · 8 own speed · 9 set · 10 drift.
// The window reads it through the platform's text files and takes the values
// by the rules of both files (ValoriDaFileStima): a missing or short file keeps
// the design value of each missing line, and reading never writes the file.
#pragma once

#include "navigazione/file_stima.h"

inline constexpr const char* kNomeCoordLun = "CoordLun.txt";
