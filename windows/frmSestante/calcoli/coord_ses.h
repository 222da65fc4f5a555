// CoordSes.txt, its name and its ten lines, belongs to the navigation library
// with CoordLun.txt; the start-up's clean-up of stale temporary files still
// reaches the name by this header.
#pragma once

#include "navigazione/file_stima.h"
