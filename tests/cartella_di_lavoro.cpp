// Tests never write into the working directory: ctest runs them in the build
// tree, and a developer may run them from the checkout, where what they leave
// behind gets committed by mistake. Every test program checks, when it ends,
// that the folder it started in holds the same entries, unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

class CartellaDiLavoroIntatta : public ::testing::Environment {
public:
    void SetUp() override
    {
        cartella_ = std::filesystem::current_path();
        prima_ = Voci();
    }
    void TearDown() override
    {
        for (const auto& [nome, modifica] : Voci()) {
            const auto p = prima_.find(nome);
            if (p == prima_.end())
                ADD_FAILURE() << "a test wrote " << nome << " into the working directory " << cartella_;
            else if (p->second != modifica)
                ADD_FAILURE() << "a test rewrote " << nome << " in the working directory " << cartella_;
        }
    }

private:
    // Each entry's name and last modification.
    std::map<std::string, std::filesystem::file_time_type> Voci() const
    {
        std::map<std::string, std::filesystem::file_time_type> voci;
        std::error_code errore;
        for (const auto& voce : std::filesystem::directory_iterator(cartella_, errore))
            voci[voce.path().filename().string()] = voce.last_write_time(errore);
        return voci;
    }

    std::filesystem::path cartella_;
    std::map<std::string, std::filesystem::file_time_type> prima_;
};

[[maybe_unused]] ::testing::Environment* const kCartellaDiLavoro =
    ::testing::AddGlobalTestEnvironment(new CartellaDiLavoroIntatta);

}  // namespace
