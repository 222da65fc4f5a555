// The values a navigation window's dead-reckoning file (CoordSes.txt,
// CoordLun.txt) gives back to its boxes.
#include <gtest/gtest.h>

#include "navigazione/file_stima.h"

namespace {

using Righe = std::vector<std::optional<std::string>>;
using F = FamigliaFiltro;

// The sextant window's boxes: whole degrees, decimal minutes, whole-degree
// courses, decimal speeds.
const FamiglieFileStima kSestante{F::FiltroInteri, F::FiltroDecimali, F::FiltroInteri, F::FiltroDecimali,
                                  F::FiltroInteri, F::FiltroDecimali, F::FiltroInteri, F::FiltroDecimali};
// The lunar-distances window's: decimal degrees too.
const FamiglieFileStima kDistanze{F::FiltroDecimali, F::FiltroDecimali, F::FiltroDecimali, F::FiltroDecimali,
                                  F::FiltroInteri,   F::FiltroDecimali, F::FiltroInteri,   F::FiltroDecimali};

TEST(FileStima, ValoriRestituitiDalFile)
{
    const ValoriFileStima progetto = ValoriProgettoFileStima();
    struct Caso {
        const char* nome;
        std::optional<Righe> righe;
        ValoriFileStima attesi;
        const FamiglieFileStima* famiglie = &kSestante;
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
        {"emisferi non validi", Righe{"41", "50", "N", "11", "50", "West", "0", "0", "0", "0"}, progetto},
        // A word in another letter case is the word, as its list box takes it typed.
        {"emisferi in altre maiuscole", Righe{"41", "50", "sud", "11", "50", "OVEST", "0", "0", "0", "0"},
         {"41", "50", "Sud", "11", "50", "Ovest", "0", "0", "0", "0"}},
        // The blanks around a word (spaces, tabs, no-break spaces) are no part
        // of it, as around a list's text; a blank inside it is.
        {"emisferi con spazi intorno", Righe{"41", "50", "Sud ", "11", "50", " Ovest", "0", "0", "0", "0"},
         {"41", "50", "Sud", "11", "50", "Ovest", "0", "0", "0", "0"}},
        {"emisferi con tabulazioni e spazi indivisibili",
         Righe{"41", "50", " sud\t", "11", "50", "\xC2\xA0OVEST\t \xC2\xA0", "0", "0", "0", "0"},
         {"41", "50", "Sud", "11", "50", "Ovest", "0", "0", "0", "0"}},
        {"uno spazio dentro la parola", Righe{"41", "50", "S ud", "11", "50", "Ove\tst", "0", "0", "0", "0"},
         progetto},
        {"solo spazi", Righe{"41", "50", " \t", "11", "50", "\xC2\xA0", "0", "0", "0", "0"}, progetto},
        // Only the letter case: a u with a diaeresis is no u.
        {"una lettera che non e la sua", Righe{"41", "50", "S\xC3\xBC" "d", "11", "50", "oVEST", "0", "0", "0", "0"},
         {"41", "50", "Nord", "11", "50", "Ovest", "0", "0", "0", "0"}},
        {"emisferi scambiati", Righe{"41", "50", "Est", "11", "50", "Sud", "0", "0", "0", "0"}, progetto},
        {"righe in piu ignorate", Righe{"1", "2", "Sud", "4", "5", "Ovest", "7", "8", "9", "10", "11"},
         {"1", "2", "Sud", "4", "5", "Ovest", "7", "8", "9", "10"}},
        {"righe inutilizzabili restano di progetto",
         Righe{std::nullopt, "2", std::nullopt, "4", "5", "Ovest", "7", "8", "9", std::nullopt},
         {"41", "2", "Nord", "4", "5", "Ovest", "7", "8", "9", "0"}},
        {"solo cio che la casella tiene digitato", Righe{"12", ".5", "Sud", "1 2", "-5", "Est", "4x", "1.2.3", "+3", "0,25"},
         {"12", ".5", "Sud", "11", "50", "Est", "0", "1.2.3", "0", "0"}},
        // After an unusable line (binary, a NUL) each line keeps its own box's
        // family: a point passes in a decimal box and not in a whole-number one.
        {"dopo una riga inutilizzabile, la famiglia della propria casella",
         Righe{std::nullopt, "3.5", "Sud", "170", std::nullopt, "Ovest", "4.5", "2.5", "200", "1.5"},
         {"41", "3.5", "Sud", "170", "50", "Ovest", "0", "2.5", "200", "1.5"}},
        {"dopo una riga inutilizzabile, un punto in una casella intera",
         Righe{"12", std::nullopt, "Sud", "17.5", "59.9", "Ovest", std::nullopt, "2.5", "20.5", "1.5"},
         {"12", "50", "Sud", "11", "59.9", "Ovest", "0", "2.5", "0", "1.5"}},
        {"distanze: dopo una riga inutilizzabile, la famiglia della propria casella",
         Righe{"12.5", "3.5", "Nord", "170.5", "59.9", "Est", std::nullopt, "2.5", "4.5", "1.5"},
         {"12.5", "3.5", "Nord", "170.5", "59.9", "Est", "0", "2.5", "0", "1.5"}, &kDistanze},
    };
    for (const auto& c : casi) EXPECT_EQ(ValoriDaFileStima(c.righe, *c.famiglie), c.attesi) << c.nome;
}

// A line comes back unchanged when its box's key filter lets a user type it:
// more than one point in a decimal box ("12.5.3", read as 12.5) and numbers of
// any length stay as typed; a point in a whole-number box, or a character that
// no key types into a box, gives the design value. The two windows differ
// in their degrees: whole numbers in the sextant window, decimals in the other.
TEST(FileStima, OgniRigaTornaSeLaSuaCasellaLaTiene)
{
    const std::string lunga(400, '7');
    struct Caso {
        const char* testo;
        bool gradiSestante;   // line 1 of CoordSes.txt (whole degrees)
        bool gradiDistanze;   // line 1 of CoordLun.txt (decimal degrees)
        bool velocita;        // line 8 of both (decimal knots)
    } casi[] = {
        {"", true, true, true},
        {"41", true, true, true},
        {"59.", false, true, true},
        {".5", false, true, true},
        {"12.5.3", false, true, true},
        {lunga.c_str(), true, true, true},
        {"-5", false, false, false},
        {"12,5", false, false, false},
        {" 12", false, false, false},
        {"1e3", false, false, false},
        {"\xB0", false, false, false},
    };
    for (const Caso& c : casi) {
        Righe righe = {c.testo, "50", "Nord", "11", "50", "Est", "0", c.testo, "0", "0"};
        const ValoriFileStima sestante = ValoriDaFileStima(righe, kSestante);
        const ValoriFileStima distanze = ValoriDaFileStima(righe, kDistanze);
        EXPECT_EQ(sestante[0], c.gradiSestante ? c.testo : "41") << c.testo;
        EXPECT_EQ(distanze[0], c.gradiDistanze ? c.testo : "41") << c.testo;
        EXPECT_EQ(sestante[7], c.velocita ? c.testo : "0") << c.testo;
        EXPECT_EQ(distanze[7], c.velocita ? c.testo : "0") << c.testo;
    }
}

}  // namespace
