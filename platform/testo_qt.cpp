/*
 * Reads the default locale's decimal and thousands separators for the services' formatter, falling
 * back where Qt gives none or one outside Latin-1.
 */
#include "platform/testo_qt.h"

#include <QLocale>

FormatoNumeri FormatoRegionale()
{
    const QLocale l;
    const QString d = l.decimalPoint(), g = l.groupSeparator();
    FormatoNumeri f;
    f.Decimale = d.isEmpty() ? '.' : d.at(0).toLatin1();
    f.Migliaia = g.isEmpty() ? ',' : g.at(0).toLatin1();
    // toLatin1() gives 0 for a character outside Latin-1; with a decimal comma, such a thousands
    // separator becomes '.'.
    if (f.Decimale == 0) f.Decimale = '.';
    if (f.Migliaia == 0) f.Migliaia = f.Decimale == ',' ? '.' : ',';
    return f;
}
