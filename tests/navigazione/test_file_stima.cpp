// The values a navigation window's dead-reckoning file (CoordSes.txt,
// CoordLun.txt) gives back to its boxes.
#include <gtest/gtest.h>

#include "navigazione/file_stima.h"

namespace {

using Righe = std::vector<std::optional<std::string>>;

TEST(FileStima, ValoriRestituitiDalFile)
{
    const ValoriFileStima progetto = ValoriProgettoFileStima();
    struct Caso {
        const char* nome;
        std::optional<Righe> righe;
        ValoriFileStima attesi;
    } casi[] = {
        {"nessun file", std::nullopt, progetto},
        {"valori di progetto", Righe{"41", "50", "Nord", "11", "50", "Est", "0", "0", "0", "0"}, progetto},
        {"file completo", Righe{"12", "3.5", "Sud", "170", "59.9", "Ovest", "45", "12.5", "200", "1.5"},
         {"12", "3.5", "Sud", "170", "59.9", "Ovest", "45", "12.5", "200", "1.5"}},
        {"file corto: le righe mancanti restano di progetto", Righe{"12", "3.5", "Sud"},
         {"12", "3.5", "Sud", "11", "50", "Est", "0", "0", "0", "0"}},
        {"file vuoto", Righe{}, progetto},
        {"una riga vuota torna casella vuota", Righe{"", "50", "Nord", "11", "", "Est", "0", "0", "0", "0"},
         {"", "50", "Nord", "11", "", "Est", "0", "0", "0", "0"}},
        {"emisferi non validi", Righe{"41", "50", "nord", "11", "50", "West", "0", "0", "0", "0"}, progetto},
        {"emisferi scambiati", Righe{"41", "50", "Est", "11", "50", "Sud", "0", "0", "0", "0"}, progetto},
        {"righe in piu ignorate", Righe{"1", "2", "Sud", "4", "5", "Ovest", "7", "8", "9", "10", "11"},
         {"1", "2", "Sud", "4", "5", "Ovest", "7", "8", "9", "10"}},
        {"righe inutilizzabili restano di progetto",
         Righe{std::nullopt, "2", std::nullopt, "4", "5", "Ovest", "7", "8", "9", std::nullopt},
         {"41", "2", "Nord", "4", "5", "Ovest", "7", "8", "9", "0"}},
        {"solo numeri come li tiene la casella", Righe{"12.", ".5", "Sud", "1 2", "-5", "Est", "4x", "1.2.3", "+3", "0.25"},
         {"12.", ".5", "Sud", "11", "50", "Est", "0", "0", "0", "0.25"}},
    };
    for (const auto& c : casi) EXPECT_EQ(ValoriDaFileStima(c.righe), c.attesi) << c.nome;
}

}  // namespace
