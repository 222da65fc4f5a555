// The window manager's states read from a window's _NET_WM_STATE: the three that
// move or size a window are told apart from the others a window can have; and
// the client messages that ask the window manager to set or to clear them.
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

// The request's data as EWMH has it: action 0 clears (_NET_WM_STATE_REMOVE), 1
// sets (_NET_WM_STATE_ADD); then one or two atoms; then 1, an application. Each
// state, set and cleared: a clear sent as a set would maximize the window that
// was to be put back.
TEST(MessaggiStato, AzioneEAtomiDiOgniStato)
{
    const AtomiStati atomi{301, 302, 305};
    constexpr std::uint32_t kRimuovi = 0, kAggiungi = 1, kApplicazione = 1;
    struct Caso {
        const char* nome;
        StatiGestore stati;
        bool imposta;
        std::vector<MessaggioStato> attesi;
    } casi[] = {
        {"maximized vertically, cleared", MassimizzataVerticale, false, {{kRimuovi, 301, 0, kApplicazione}}},
        {"maximized vertically, set", MassimizzataVerticale, true, {{kAggiungi, 301, 0, kApplicazione}}},
        {"maximized horizontally, cleared", MassimizzataOrizzontale, false, {{kRimuovi, 302, 0, kApplicazione}}},
        {"maximized horizontally, set", MassimizzataOrizzontale, true, {{kAggiungi, 302, 0, kApplicazione}}},
        {"maximized both ways, cleared: one message", MassimizzataVerticale | MassimizzataOrizzontale, false,
         {{kRimuovi, 301, 302, kApplicazione}}},
        {"maximized both ways, set: one message", MassimizzataVerticale | MassimizzataOrizzontale, true,
         {{kAggiungi, 301, 302, kApplicazione}}},
        {"full screen, cleared", SchermoIntero, false, {{kRimuovi, 305, 0, kApplicazione}}},
        {"full screen, set", SchermoIntero, true, {{kAggiungi, 305, 0, kApplicazione}}},
        {"all three, cleared: two messages", MassimizzataVerticale | MassimizzataOrizzontale | SchermoIntero, false,
         {{kRimuovi, 301, 302, kApplicazione}, {kRimuovi, 305, 0, kApplicazione}}},
        {"all three, set: two messages", MassimizzataVerticale | MassimizzataOrizzontale | SchermoIntero, true,
         {{kAggiungi, 301, 302, kApplicazione}, {kAggiungi, 305, 0, kApplicazione}}},
        {"none: no message", 0, false, {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::vector<MessaggioStato> messaggi = MessaggiStato(c.stati, c.imposta, atomi);
        ASSERT_EQ(messaggi.size(), c.attesi.size());
        for (size_t i = 0; i < messaggi.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(messaggi[i].azione, c.attesi[i].azione);
            EXPECT_EQ(messaggi[i].primo, c.attesi[i].primo);
            EXPECT_EQ(messaggi[i].secondo, c.attesi[i].secondo);
            EXPECT_EQ(messaggi[i].fonte, c.attesi[i].fonte);
        }
    }
    // An atom the server could not name is not asked for.
    const AtomiStati senzaVerticale{0, 302, 0};
    EXPECT_EQ(MessaggiStato(MassimizzataVerticale | MassimizzataOrizzontale | SchermoIntero, false, senzaVerticale),
              std::vector<MessaggioStato>({{kRimuovi, 302, 0, kApplicazione}}));
}

}  // namespace
