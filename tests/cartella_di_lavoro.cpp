// Every test program works in a folder of its own: an empty folder made for it
// under the system's temporary folder when its tests start, its current
// directory while they run, removed when they end.
//
// The folder ctest starts a program in is shared: with the other tests of the
// same program, which ctest runs as processes of their own, side by side; with
// the other programs built in that folder; with a build of the same tree; and,
// when a developer runs a program from the checkout, with the files of the
// checkout. What a test finds or leaves in the current directory (the windows
// read and write their four data files there) must depend on none of them.
//
// Tests never write into the current directory: the application's files are
// read and written through the platform's recording doubles, or in temporary
// folders of their own. After each test the program's folder must still be
// empty; a test that left anything in it fails, by its name, and what it left
// is removed so that the next test starts from the same empty folder.
//
// Nor does a test see the machine's print queues, which differ from machine to
// machine and change while the tests run: the print system is asked through a
// local socket in the program's folder that nothing ever opens (CUPS_SERVER),
// so that Qt lists no queue and no default, as on a machine without a print
// service, and at once. A program run on the print scheduler of
// tools/coda_di_stampa.sh is left on it: that script names its queue in
// STROVA_CODA_DI_STAMPA and its socket in CUPS_SERVER.
//
// Nor does a test read or write the home folder of the user who runs it (Qt
// keeps its file dialogs' settings in ~/.config/QtProject.conf, which the
// user's own programs read afterwards), nor find there what an earlier run or
// another program left: before anything runs, every test program makes a home
// of its own, empty, under the system's temporary folder, and points HOME and
// the XDG folders of settings, data, state and cache into it; the program that
// made it removes it when it ends. A test that puts HOME elsewhere for a while
// puts it back.
//
// Nor does a test depend on the machine's locales: the C library looks for a
// locale (it_IT.UTF-8, which tests and the Italian pass set) in the build's
// own folder of locales (STROVA_LOCALI, made by CMake), set as LOCPATH before
// anything reads the environment's locale. A LOCPATH already set (the pass
// that checks a missing locale) is kept, and where the build holds no locale
// the machine's are searched as usual.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class CartellaDiLavoroPropria : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        std::error_code errore;
        partenza_ = std::filesystem::current_path(errore);
        std::string modello = (std::filesystem::temp_directory_path(errore) / "strova-prove-XXXXXX").string();
        if (errore || !mkdtemp(modello.data())) {
            std::fprintf(stderr, "no working folder could be made for the tests under %s\n", modello.c_str());
            std::exit(1);
        }
        cartella_ = modello;
        std::filesystem::current_path(cartella_, errore);
        if (errore) {
            std::fprintf(stderr, "the tests could not work in %s: %s\n", cartella_.c_str(), errore.message().c_str());
            std::exit(1);
        }
        if (!std::getenv("STROVA_CODA_DI_STAMPA"))
            setenv("CUPS_SERVER", (cartella_ / "nessun-server-di-stampa").c_str(), 1);
    }

    // Each test starts in the program's folder, wherever the one before went.
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::error_code errore;
        std::filesystem::current_path(cartella_, errore);
    }

    void OnTestEnd(const ::testing::TestInfo& prova) override
    {
        const std::set<std::string> lasciati = Voci();
        for (const std::string& nome : lasciati)
            ADD_FAILURE() << prova.test_suite_name() << "." << prova.name() << " wrote " << nome
                          << " into the current directory";
        std::error_code errore;
        for (const std::string& nome : lasciati) std::filesystem::remove_all(cartella_ / nome, errore);
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        std::error_code errore;
        std::filesystem::current_path(partenza_, errore);
        std::filesystem::remove_all(cartella_, errore);
    }

private:
    // The names in the program's folder now.
    std::set<std::string> Voci() const
    {
        std::set<std::string> voci;
        std::error_code errore;
        for (const auto& voce : std::filesystem::directory_iterator(cartella_, errore))
            voci.insert(voce.path().filename().string());
        return voci;
    }

    std::filesystem::path partenza_, cartella_;
};

#ifdef STROVA_LOCALI
[[maybe_unused]] const bool kLocaliDellaBuild = [] {
    std::error_code errore;
    if (!std::getenv("LOCPATH") &&
        std::filesystem::exists(std::filesystem::path(STROVA_LOCALI) / "it_IT.UTF-8" / "LC_NUMERIC", errore))
        setenv("LOCPATH", STROVA_LOCALI, 0);
    return true;
}();
#endif

// The program's own home (above); removed at the end by the process that made
// it, not by a child forked from it.
class CasaPropria {
public:
    CasaPropria()
    {
        std::error_code errore;
        std::string modello = (std::filesystem::temp_directory_path(errore) / "strova-casa-XXXXXX").string();
        if (errore || !mkdtemp(modello.data())) {
            std::fprintf(stderr, "no home folder could be made for the tests under %s\n", modello.c_str());
            std::exit(1);
        }
        casa_ = modello;
        setenv("HOME", casa_.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (casa_ / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (casa_ / ".local" / "share").c_str(), 1);
        setenv("XDG_STATE_HOME", (casa_ / ".local" / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (casa_ / ".cache").c_str(), 1);
    }
    ~CasaPropria()
    {
        std::error_code errore;
        if (getpid() == processo_) std::filesystem::remove_all(casa_, errore);
    }
    CasaPropria(const CasaPropria&) = delete;
    CasaPropria& operator=(const CasaPropria&) = delete;

private:
    std::filesystem::path casa_;
    pid_t processo_ = getpid();
};

const CasaPropria kCasaPropria;

[[maybe_unused]] const bool kCartellaDiLavoro = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CartellaDiLavoroPropria);
    return true;
}();

}  // namespace
