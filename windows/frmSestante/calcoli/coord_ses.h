// CoordSes.txt: the last dead reckoning and run of the sextant window, in the
// ten lines of a navigation window's file (navigazione/file_stima.h).
#pragma once

#include "navigazione/file_stima.h"

inline constexpr const char* kNomeCoordSes = "CoordSes.txt";
