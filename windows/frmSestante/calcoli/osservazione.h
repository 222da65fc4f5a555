// The sight and its corrections belong to the navigation library; the horizon
// options of the shared widget kit still reach the horizon type by this name.
#pragma once

#include "navigazione/osservazione.h"
