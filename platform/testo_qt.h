// Texts between the plain code and Qt: std::string and QString (both UTF-8),
// and the separators of the regional settings that the numbers shown follow.
#pragma once

#include <QString>
#include <string>

#include "services/testi.h"

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

// The decimal and thousands separators of the regional settings (Qt's default
// locale), for the services' pattern formatter. A separator that is not one
// Latin-1 character (the Arabic decimal separator) reads as the point, and such
// a thousands separator as whichever of "," and "." the decimal one is not.
FormatoNumeri FormatoRegionale();
