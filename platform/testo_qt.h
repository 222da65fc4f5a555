// The separators of the regional settings that the numbers shown follow.
#pragma once

#include <QString>
#include <string>

#include "services/testi.h"

// The decimal and thousands separators of the regional settings (Qt's default
// locale), for the services' pattern formatter. A separator that is not one
// Latin-1 character (the Arabic decimal separator) reads as the point, and such
// a thousands separator as whichever of "," and "." the decimal one is not.
FormatoNumeri FormatoRegionale();
