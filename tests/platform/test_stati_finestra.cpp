// The window manager's states read from a window's _NET_WM_STATE: the three that
// move or size a window are told apart from the others a window can have.
#include <gtest/gtest.h>

#include "platform/stati_finestra.h"

namespace {

TEST(StatiDaAtomi, SoloITreCheSpostanoOMisuranoLaFinestra)
{
    // Atom numbers as a server might give them; 0 is no atom.
    const AtomiStati atomi{301, 302, 305};
    constexpr std::uint32_t kNascosta = 310, kSopra = 311, kAppiccicosa = 312;
    struct Caso {
        const char* nome;
        std::vector<std::uint32_t> proprieta;
        StatiGestore atteso;
    } casi[] = {
        {"none", {}, 0},
        {"maximized vertically", {301}, MassimizzataVerticale},
        {"maximized horizontally", {302}, MassimizzataOrizzontale},
        {"maximized both ways", {302, 301}, MassimizzataVerticale | MassimizzataOrizzontale},
        {"full screen", {305}, SchermoIntero},
        {"all three among others", {kSopra, 305, kAppiccicosa, 301, 302},
         MassimizzataVerticale | MassimizzataOrizzontale | SchermoIntero},
        {"minimized, above, sticky: none of them", {kNascosta, kSopra, kAppiccicosa}, 0},
        {"an atom the server could not name", {0}, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(StatiDaAtomi(c.proprieta, atomi), c.atteso) << c.nome;
    EXPECT_EQ(StatiDaAtomi({0, 301}, AtomiStati{0, 0, 0}), 0u) << "atoms not known to the server";
}

}  // namespace
