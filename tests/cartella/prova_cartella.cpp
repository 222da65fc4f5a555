// The test programs' working folder, as a test program sees it: a folder of its
// own, empty at every test's start; a test that leaves a file there fails by
// name, and the next finds the folder empty again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

bool Vuota(const std::filesystem::path& cartella)
{
    return std::filesystem::is_empty(cartella);
}

TEST(CartellaDiLavoro, PropriaEVuota)
{
    const std::filesystem::path qui = std::filesystem::current_path();
    EXPECT_EQ(qui.parent_path(), std::filesystem::temp_directory_path());
    EXPECT_EQ(qui.filename().string().rfind("strova-prove-", 0), 0u) << qui;
    EXPECT_TRUE(Vuota(qui));
}

// Fails by its own name: it leaves DeltaT.txt where the windows keep it.
TEST(CartellaDiLavoro, ScriveNellaCartellaCorrente)
{
    std::ofstream("DeltaT.txt") << " 1\n";
}

TEST(CartellaDiLavoro, LaProssimaLaTrovaVuota)
{
    EXPECT_TRUE(Vuota(std::filesystem::current_path()));
}

// A test that moves elsewhere leaves the next test in the program's folder.
TEST(CartellaDiLavoro, SiSpostaAltrove)
{
    std::filesystem::current_path(std::filesystem::temp_directory_path());
}

TEST(CartellaDiLavoro, LaProssimaCominciaNellaSua)
{
    EXPECT_EQ(std::filesystem::current_path().filename().string().rfind("strova-prove-", 0), 0u);
    EXPECT_TRUE(Vuota(std::filesystem::current_path()));
}

}  // namespace
