// The main of the tests that need a Qt application object. They run on the
// offscreen platform unless another one is asked for (screenshots under Xvfb):
// test discovery runs them at build time too, without a display.
//
// The windows' tests (built with STROVA_FINESTRE) prepare the application as its
// start-up does, lay out fonts at the design's 96 dpi on any platform, and read
// their texts under the C locale whatever the system's; the Italian separators are
// checked where a test sets them.
//
// In the Italian pass (STROVA_PASSATA_ITALIANA set, as ctest's
// <program>.in_italiano sets it) the whole program must run with the C library's
// decimal comma of it_IT.UTF-8, the build's own (tests/cartella_di_lavoro.cpp). A
// locale that is not there leaves the C library in "C", with a point, and the
// pass would test nothing it is there for: it fails before any test, and says
// how to get the locale. A test that sets
// another locale puts back the one it found, so that in either pass every test
// runs under the locale of its pass.
//
// A long piece of work, a printout, shows its progress window once it has lasted
// a moment (platform/avanzamento.h), and that window takes the activation, the
// focus and the cursor while it is shown: whether it comes depends on the speed
// and the load of the machine. Each test starts with a progress whose window
// never comes, as on a fast machine; a test of that window installs its own.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

#include "platform/avanzamento.h"
#ifdef STROVA_FINESTRE
#include "app/avvio.h"
#endif

namespace {

// Whether the C library reads and writes numbers with the Italian decimal comma,
// as the Italian pass requires; if not, says why on the standard error.
bool VirgolaDellaPassataItaliana()
{
    constexpr const char* kItaliano = "it_IT.UTF-8";
    const char* punto = std::localeconv()->decimal_point;
    if (std::strcmp(punto, ",") == 0) return true;
    const char* chiesto = std::getenv("LC_ALL");
    if (const locale_t prova = newlocale(LC_ALL_MASK, kItaliano, locale_t(nullptr))) {
        freelocale(prova);
        std::fprintf(stderr,
                     "The Italian pass runs with the C library's decimal point \"%s\", not \",\" "
                     "(LC_ALL=%s, LC_NUMERIC is \"%s\"): run it with LC_ALL=%s.\n",
                     punto, chiesto ? chiesto : "", std::setlocale(LC_NUMERIC, nullptr), kItaliano);
    } else {
        const char* cartella = std::getenv("LOCPATH");
        std::fprintf(stderr,
                     "The %s locale is not installed%s%s, so the Italian pass cannot check that numbers "
                     "are shown with the decimal comma and read with a point.\n"
                     "The tests' configuration makes it in the build folder (locali/) from the Debian "
                     "package locales: install that package and configure again (make test does both).\n",
                     kItaliano, cartella ? " in " : "", cartella ? cartella : "");
    }
    return false;
}

// Fails a test that leaves the C library's locale other than it found it, and
// puts that locale back for the next test.
class LocaleRipristinato : public ::testing::EmptyTestEventListener {
public:
    LocaleRipristinato() : locale_(std::setlocale(LC_ALL, nullptr)) {}
    void OnTestEnd(const ::testing::TestInfo& prova) override
    {
        const std::string lasciato = std::setlocale(LC_ALL, nullptr);
        if (lasciato == locale_) return;
        ADD_FAILURE() << prova.test_suite_name() << "." << prova.name() << " left the C library's locale at \""
                      << lasciato << "\" instead of \"" << locale_ << "\"";
        std::setlocale(LC_ALL, locale_.c_str());
    }

private:
    std::string locale_;
};

// Installs for each test a progress that does the real form's work but never
// shows its window.
class AvanzamentoSenzaFinestra : public ::testing::EmptyTestEventListener {
public:
    AvanzamentoSenzaFinestra() { avanzamento_.ritardo = std::chrono::hours(24 * 365); }
    void OnTestStart(const ::testing::TestInfo&) override { Avanzamento::Installa(&avanzamento_); }
    void OnTestEnd(const ::testing::TestInfo&) override { Avanzamento::Installa(nullptr); }

private:
    AvanzamentoQt avanzamento_;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef STROVA_FINESTRE
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
#endif
    QApplication app(argc, argv);  // takes the C library's locale from the environment
    if (!qEnvironmentVariableIsEmpty("STROVA_PASSATA_ITALIANA") && !VirgolaDellaPassataItaliana()) return 1;
#ifdef STROVA_FINESTRE
    PreparaApplicazione(app);
    QLocale::setDefault(QLocale::c());
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LocaleRipristinato);
    ::testing::UnitTest::GetInstance()->listeners().Append(new AvanzamentoSenzaFinestra);
    return RUN_ALL_TESTS();
}
