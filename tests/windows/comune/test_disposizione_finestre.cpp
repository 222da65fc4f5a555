// The plain arithmetic of the common layout: a window kept inside the desktop's
// available area (its origin would otherwise be outside the screen), and grid
// column widths scaled to whole twips.
#include <gtest/gtest.h>

#include "windows/comune/calcoli/disposizione_finestre.h"

namespace {

TEST(RettangoloNellArea, LaFinestraStaNellAreaDisponibile)
{
    // The 1024 x 768 window of a 5:4 screen of 800 x 640 starts at -112, -64.
    struct Caso {
        const char* nome;
        RettangoloPixelSemplice finestra, area, atteso;
    } casi[] = {
        {"negative origin, cut to the area", {-112, -64, 1024, 768}, {0, 0, 800, 610}, {0, 0, 800, 610}},
        {"panel on the left", {-112, -64, 1024, 768}, {60, 0, 740, 640}, {60, 0, 740, 640}},
        {"past the right and bottom edges: moved back in", {400, 300, 1024, 768}, {0, 0, 1280, 1024},
         {256, 256, 1024, 768}},
        {"already inside", {210, 0, 1440, 1040}, {0, 0, 1920, 1040}, {210, 0, 1440, 1040}},
        {"area unknown", {-112, -64, 1024, 768}, {0, 0, 0, 0}, {-112, -64, 1024, 768}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RettangoloNellArea(c.finestra, c.area), c.atteso) << c.nome;
}

TEST(TwipsInteriScalati, LarghezzeDelleColonneArrotondateAlPari)
{
    const double progetto[] = {430, 540, 650, 650, 830, 880};
    struct Caso {
        double fattore;
        double attese[6];
    } casi[] = {
        {1, {430, 540, 650, 650, 830, 880}},
        {1.28, {550, 691, 832, 832, 1062, 1126}},
        {1.25, {538, 675, 812, 812, 1038, 1100}},
    };
    for (const auto& c : casi)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(TwipsInteriScalati(progetto[i], c.fattore), c.attese[i])
                << "factor " << c.fattore << " column " << i;
}

}  // namespace
