// The separators of the regional settings as the windows' numbers follow them.
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/testo_qt.h"

namespace {

TEST(FormatoRegionale, SeparatoriDelleImpostazioni)
{
    struct Caso { const char* nome; QLocale locale; char decimale, migliaia; } casi[] = {
        {"C", QLocale::c(), '.', ','},
        {"it_IT", QLocale(QLocale::Italian, QLocale::Italy), ',', '.'},
        // A narrow no-break space as the grouping: the one of "," and "." left.
        {"fr_FR", QLocale(QLocale::French, QLocale::France), ',', '.'},
        {"en_CH", QLocale(QLocale::English, QLocale::Switzerland), '.', ','},
        // The Arabic decimal separator is no Latin-1 character: the point.
        {"ar_EG", QLocale(QLocale::Arabic, QLocale::Egypt), '.', ','},
    };
    for (const Caso& c : casi) {
        QLocale::setDefault(c.locale);
        const FormatoNumeri f = FormatoRegionale();
        EXPECT_EQ(f.Decimale, c.decimale) << c.nome;
        EXPECT_EQ(f.Migliaia, c.migliaia) << c.nome;
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
