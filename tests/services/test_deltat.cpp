// The Delta T setting: the plain number text, the captions, automatic and manual
// mode, the subscribers, and the lines of DeltaT.txt (content, reading back,
// damaged lines).
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "services/deltat.h"
#include "services/istante.h"
#include "services/testi.h"

namespace {

TEST(TestoNumeroSemplice, PuntoDecimaleSpazioOMeno)
{
    struct Caso { double valore; const char* testo; } casi[] = {
        {64, " 64"}, {63.5, " 63.5"}, {-2.5, "-2.5"}, {0, " 0"}, {-0.0, " 0"},
        {69, " 69"}, {-3, "-3"}, {0.5, " 0.5"}, {-0.25, "-0.25"},
        {1828.7654321, " 1828.7654321"}, {56.2375, " 56.2375"},
        {0.1 + 0.2, " 0.3"},                       // 15 significant digits
        {123456789012345678.0, " 123456789012346000"},  // no exponent
        {0.000001, " 0.000001"}, {-1e-7, "-0.0000001"},
        {100, " 100"}, {1e15, " 1000000000000000"},
    };
    for (const auto& c : casi) EXPECT_EQ(TestoNumeroSemplice(c.valore), c.testo) << c.valore;
}

// The point stays a point under an Italian locale, both the C library's
// (when installed) and a C++ global locale with a decimal comma.
struct VirgolaDecimale : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(TestoNumeroSemplice, IndipendenteDallaLocale)
{
    const std::locale precedente = std::locale::global(std::locale(std::locale::classic(), new VirgolaDecimale));
    EXPECT_EQ(TestoNumeroSemplice(63.5), " 63.5");
    EXPECT_EQ(DidascaliaDeltaT(ModoDeltaT::Manuale, -2.5), "Delta T manuale -2.5 sec.");
    std::locale::global(precedente);

    const char* prima = std::setlocale(LC_ALL, nullptr);
    const std::string salvata = prima ? prima : "C";
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8") && !std::setlocale(LC_ALL, "it_IT")) {
        GTEST_SKIP() << "it_IT locale not installed";
    }
    EXPECT_EQ(TestoNumeroSemplice(63.5), " 63.5");
    EXPECT_EQ(TestoNumeroSemplice(-0.125), "-0.125");
    EXPECT_EQ(DidascaliaDeltaT(ModoDeltaT::Manuale, -2.5), "Delta T manuale -2.5 sec.");
    std::setlocale(LC_ALL, salvata.c_str());
}

TEST(DidascaliaDeltaT, TestiDelleDueModalita)
{
    EXPECT_EQ(DidascaliaDeltaT(ModoDeltaT::Automatico, 64), "Delta T automatico  64 sec.");
    EXPECT_EQ(DidascaliaDeltaT(ModoDeltaT::Manuale, -3), "Delta T manuale -3 sec.");
    EXPECT_EQ(DidascaliaDeltaT(ModoDeltaT::Manuale, 63.5), "Delta T manuale  63.5 sec.");
}

// The model's Delta T is shown with at most one decimal, rounded half away from
// zero; whole seconds stay whole. A manual value is shown as it is used, in its
// plain number text. The point and the leading blank or minus stay.
TEST(DidascaliaDeltaT, ModelloAlDecimoManualeComeUsato)
{
    struct Caso { double deltaT; const char* automatico; const char* manuale; } casi[] = {
        {9868.8030587, " 9868.8", " 9868.8030587"},
        {167545.3639540596, " 167545.4", " 167545.36395406"},
        {7.1750705303, " 7.2", " 7.1750705303"},
        {70, " 70", " 70"},
        {69.0000000001, " 69", " 69.0000000001"},
        {63.96, " 64", " 63.96"},
        {63.25, " 63.3", " 63.25"},
        {71.25, " 71.3", " 71.25"},
        {-2.25, "-2.3", "-2.25"},
        {-0.04, " 0", "-0.04"},
        {0.05, " 0.1", " 0.05"},
        {-3, "-3", "-3"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(DidascaliaDeltaT(ModoDeltaT::Automatico, c.deltaT),
                  std::string("Delta T automatico ") + c.automatico + " sec.") << c.deltaT;
        EXPECT_EQ(DidascaliaDeltaT(ModoDeltaT::Manuale, c.deltaT),
                  std::string("Delta T manuale ") + c.manuale + " sec.") << c.deltaT;
    }
}

// ---- the setting ----------------------------------------------------------------------

struct Registro {
    std::vector<std::string> didascalie;
    int cambiamenti = 0;
    explicit Registro(ImpostazioneDeltaT& i)
    {
        i.Didascalie.Iscrivi([this](const std::string& d) { didascalie.push_back(d); });
        i.Cambiamenti.Iscrivi([this] { ++cambiamenti; });
    }
};

TEST(ImpostazioneDeltaT, AutomaticoMostraIlValoreDelModello)
{
    ImpostazioneDeltaT i;
    Registro r(i);
    EXPECT_EQ(i.Modo(), ModoDeltaT::Automatico);
    EXPECT_FALSE(i.TestoModificabile());
    EXPECT_EQ(i.ApplicaModoDeltaT(64), 64);
    EXPECT_EQ(i.Testo(), " 64");
    EXPECT_EQ(r.didascalie, std::vector<std::string>{"Delta T automatico  64 sec."});
    EXPECT_EQ(r.cambiamenti, 1);
}

// The model value keeps its every digit for the computation; the box and the
// caption show it to a tenth of a second.
TEST(ImpostazioneDeltaT, AutomaticoMostraUnDecimale)
{
    ImpostazioneDeltaT i;
    Registro r(i);
    EXPECT_EQ(i.ApplicaModoDeltaT(9868.8030587), 9868.8030587);
    EXPECT_EQ(i.UltimoDeltaT(), 9868.8030587);
    EXPECT_EQ(i.Testo(), " 9868.8");
    EXPECT_EQ(r.didascalie, std::vector<std::string>{"Delta T automatico  9868.8 sec."});
    EXPECT_EQ(RigheDeltaT(i), (std::vector<std::string>{" 1", " 9868.8"}));
    // Manual: the typed text stays as typed, is read whole and is shown as used.
    i.ScegliManuale();
    i.ImpostaTesto("71.25");
    EXPECT_EQ(i.ApplicaModoDeltaT(64), 71.25);
    EXPECT_EQ(i.Testo(), "71.25");
    EXPECT_EQ(r.didascalie.back(), "Delta T manuale  71.25 sec.");
}

TEST(ImpostazioneDeltaT, ManualeLeggeIlNumeroDelTesto)
{
    struct Caso { const char* testo; double deltaT; const char* didascalia; } casi[] = {
        {"-3", -3, "Delta T manuale -3 sec."},
        {"70.5", 70.5, "Delta T manuale  70.5 sec."},
        {"", 0, "Delta T manuale  0 sec."},
        {"abc", 0, "Delta T manuale  0 sec."},
        {"12,5", 12, "Delta T manuale  12 sec."},
        {"--", 0, "Delta T manuale  0 sec."},
        {"-.5", -0.5, "Delta T manuale -0.5 sec."},
        {"-200000", -200000, "Delta T manuale -200000 sec."},
        // Beyond the range the box accepts (a check the window runs first): never
        // handed to the time block, which takes 0 as for an empty box.
        {"200000.5", 0, "Delta T manuale  0 sec."},
        {"1000000000000000000000000000", 0, "Delta T manuale  0 sec."},
    };
    for (const auto& c : casi) {
        ImpostazioneDeltaT i;
        i.ScegliManuale();
        i.ImpostaTesto(c.testo);
        Registro r(i);
        EXPECT_TRUE(i.TestoModificabile());
        EXPECT_EQ(i.ApplicaModoDeltaT(64), c.deltaT) << c.testo;
        EXPECT_EQ(i.Testo(), c.testo) << "the user's text stays as typed";
        EXPECT_EQ(r.didascalie, std::vector<std::string>{c.didascalia}) << c.testo;
    }
}

// "Man." without typing keeps the value "Aut." showed; "Aut." again puts the
// model value of the current instant back.
TEST(ImpostazioneDeltaT, PassaggiTraLeModalita)
{
    ImpostazioneDeltaT i;
    i.ApplicaModoDeltaT(64);
    i.ScegliManuale();
    EXPECT_EQ(i.Testo(), " 64");
    EXPECT_EQ(i.ApplicaModoDeltaT(69), 64);
    i.ScegliAutomatico();
    EXPECT_EQ(i.ApplicaModoDeltaT(69), 69);
    EXPECT_EQ(i.Testo(), " 69");
}

// The last Delta T applied is what "Aut." shows when it is chosen again; the
// state at creation comes back with Ripristina, notified once.
TEST(ImpostazioneDeltaT, UltimoValoreERipristino)
{
    ImpostazioneDeltaT i;
    EXPECT_EQ(i.UltimoDeltaT(), 0);
    i.ApplicaModoDeltaT(64);
    EXPECT_EQ(i.UltimoDeltaT(), 64);
    i.ScegliManuale();
    i.ImpostaTesto("-3");
    i.ApplicaModoDeltaT(69);
    EXPECT_EQ(i.UltimoDeltaT(), -3) << "manual: the typed value, not the model's";
    Registro r(i);
    i.Ripristina();
    EXPECT_EQ(i.Modo(), ModoDeltaT::Automatico);
    EXPECT_EQ(i.Testo(), "");
    EXPECT_EQ(i.UltimoDeltaT(), 0);
    EXPECT_EQ(r.cambiamenti, 1);
    i.Ripristina();
    EXPECT_EQ(r.cambiamenti, 1) << "nothing changed, no notice";
}

TEST(ImpostazioneDeltaT, IscrittiEDisiscritti)
{
    ImpostazioneDeltaT i;
    std::vector<std::string> sestante, distanze;
    const int idSestante = i.Didascalie.Iscrivi([&](const std::string& d) { sestante.push_back(d); });
    i.Didascalie.Iscrivi([&](const std::string& d) { distanze.push_back(d); });
    i.ApplicaModoDeltaT(65);
    i.Didascalie.Disiscrivi(idSestante);
    i.ApplicaModoDeltaT(66);
    EXPECT_EQ(sestante, std::vector<std::string>{"Delta T automatico  65 sec."});
    EXPECT_EQ(distanze, (std::vector<std::string>{"Delta T automatico  65 sec.",
                                                  "Delta T automatico  66 sec."}));
}

}  // namespace

namespace {

// A subscriber that leaves while being notified does not upset the others.
TEST(Notificatore, IscrittoCheSiTogliePendenteLaNotifica)
{
    Notificatore<int> n;
    std::vector<int> ricevuti;
    int id = 0;
    id = n.Iscrivi([&](int v) { ricevuti.push_back(v); n.Disiscrivi(id); });
    n.Iscrivi([&](int v) { ricevuti.push_back(10 * v); });
    n.Notifica(1);
    n.Notifica(2);
    EXPECT_EQ(ricevuti, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(n.Numero(), 1u);
}

}  // namespace

namespace {

// After an automatic computation for 11 August 1999 the file's lines are " 1"
// and " 64".
TEST(RigheDeltaT, ContenutoDopoUnCalcoloAutomatico)
{
    ImpostazioneDeltaT i;
    Motore m;
    CalcolaIstante(m, {1999, 8, 11, 10, 35, 56}, RegolaDeltaT::Planetario, i);
    EXPECT_EQ(RigheDeltaT(i), (std::vector<std::string>{" 1", " 64"}));
}

// A manual setting written and read at the next start comes back as the same
// Delta T when the box could hold its text as typed, wherever its one blank
// stands; a value with line breaks keeps the file at two lines, and a
// comma ends the number as it does in the box. A text no key or paste gives (a
// comma, two blanks, a character beyond the filter) is written as it stands,
// and read back as no value: the automatic mode.
TEST(RigheDeltaT, ManualeScrittoERiletto)
{
    struct Caso { const char* testo; const char* riga2; double deltaT; bool riletto; } casi[] = {
        {"-3", "-3", -3, true},
        {" 63.5", " 63.5", 63.5, true},
        {"- 69", "- 69", -69, true},        // "Man.", Home, "-" over " 69"
        {" -69", " -69", -69, true},        // the minus typed after the blank
        {"6 63.5", "6 63.5", 663.5, true},  // a digit typed before the blank
        {"63.5 ", "63.5 ", 63.5, true},     // typed before the blank, the old digits deleted
        {"7\r\n5", "75", 75, true},
        {"70\n 2\n", "70 2", 702, true},    // as "70" typed before " 2"
        {"65°", "65°", 65, false},
        {"7 0 2", "7 0 2", 702, false},
        {"-  69", "-  69", -69, false},
        {"12,5", "12,5", 12, false},
        {"68,\r\n1", "68,1", 68, false},
    };
    for (const auto& c : casi) {
        ImpostazioneDeltaT i;
        i.ImpostaTesto(c.testo);
        i.ScegliManuale();
        const double prima = i.ApplicaModoDeltaT(0);
        EXPECT_EQ(prima, c.deltaT) << c.testo;
        const std::vector<std::string> righe = RigheDeltaT(i);
        EXPECT_EQ(righe, (std::vector<std::string>{" 2", c.riga2})) << c.testo;

        ImpostazioneDeltaT letta;
        EXPECT_EQ(ApplicaRigheDeltaT(letta, &righe), c.riletto) << c.testo;
        if (c.riletto) {
            EXPECT_EQ(letta.Modo(), ModoDeltaT::Manuale) << c.testo;
            EXPECT_EQ(letta.Testo(), c.riga2) << c.testo;
            EXPECT_EQ(letta.ApplicaModoDeltaT(64), c.deltaT) << c.testo;
        } else {
            EXPECT_EQ(letta.Modo(), ModoDeltaT::Automatico) << c.testo;
            EXPECT_EQ(letta.ApplicaModoDeltaT(64), 64) << c.testo;
        }
    }
}

// The texts the Delta T box holds as typed: the signed-decimal filter's
// characters around at most one blank, the one the plain number text puts
// before a number that is not negative, wherever the user's typing about it
// left it.
TEST(RigheDeltaT, TestoDellaCasella)
{
    const std::string lunga(32767, '9');
    const std::string lungaConSpazio = " " + std::string(32766, '9');
    struct Caso { const char* testo; bool tenuto; } casi[] = {
        {"", true},       {" 63.25", true}, {"-3", true},     {"63", true},    {"12.5.3", true},
        {"5-3", true},    {" ", true},      {" -", true},     {".", true},     {lunga.c_str(), true},
        {"- 69", true},   {" -69", true},   {"6 3", true},    {"63 ", true},   {"-.5 -", true},
        {lungaConSpazio.c_str(), true},
        {"nan", false},   {" nan", false},  {"inf", false},   {"-inf", false}, {"1e5", false},
        {"  63", false},  {"6 3 ", false},  {"-  69", false}, {"63,5", false}, {"+5", false},
        {"65\xB0", false}, {"0x1A", false}, {"\t63", false},  {"6\t3", false}, {" 6\xA0" "3", false},
        {"6\r3", false},  {" 1e5", false}, {"- nan", false},
    };
    for (const Caso& c : casi) EXPECT_EQ(TestoDellaCasellaDeltaT(c.testo), c.tenuto) << '"' << c.testo << '"';
    const std::string nul("6\0" "3", 3);
    EXPECT_FALSE(TestoDellaCasellaDeltaT(nul));
}

// The rules of the lines as the platform's text files read them (a missing or
// unreadable file: no lines).
TEST(RigheDeltaT, LetturaEScritturaPerRighe)
{
    ImpostazioneDeltaT i;
    i.ImpostaTesto("7\r\n5");
    i.ScegliManuale();
    EXPECT_EQ(RigheDeltaT(i), (std::vector<std::string>{" 2", "75"}));

    struct Caso { const char* nome; bool presente; std::vector<std::string> righe;
                  bool esito; ModoDeltaT modo; const char* testo; } casi[] = {
        {"missing", false, {}, false, ModoDeltaT::Automatico, "x"},
        {"short", true, {" 2"}, false, ModoDeltaT::Automatico, "x"},
        {"manual", true, {" 2", "-3"}, true, ModoDeltaT::Manuale, "-3"},
        {"automatic", true, {" 1", " 69"}, true, ModoDeltaT::Automatico, "x"},
        {"mode 3", true, {" 3", " 69"}, true, ModoDeltaT::Manuale, "x"},
        // A manual value beyond the range of the box is an unusable line: as a short file.
        {"manual out of range", true, {" 2", "1000000000000000000000000000"}, false, ModoDeltaT::Automatico, "x"},
        {"manual just out of range", true, {" 2", "-200001"}, false, ModoDeltaT::Automatico, "x"},
        {"manual at the limit", true, {" 2", "200000"}, true, ModoDeltaT::Manuale, "200000"},
        // A value line no key could type is no value either.
        {"manual, the program's own text", true, {" 2", " 63.25"}, true, ModoDeltaT::Manuale, " 63.25"},
        {"manual, an empty value", true, {" 2", ""}, true, ModoDeltaT::Manuale, ""},
        {"manual nan", true, {" 2", "nan"}, false, ModoDeltaT::Automatico, "x"},
        {"manual inf", true, {" 2", "inf"}, false, ModoDeltaT::Automatico, "x"},
        {"manual 1e5", true, {" 2", "1e5"}, false, ModoDeltaT::Automatico, "x"},
        {"manual 6 3, as typed before the blank", true, {" 2", "6 3"}, true, ModoDeltaT::Manuale, "6 3"},
        {"manual - 69, the minus typed before the blank", true, {" 2", "- 69"}, true, ModoDeltaT::Manuale, "- 69"},
        {"manual with two blanks", true, {" 2", "- 6 9"}, false, ModoDeltaT::Automatico, "x"},
        {"manual 63,5", true, {" 2", "63,5"}, false, ModoDeltaT::Automatico, "x"},
        {"automatic with nan", true, {" 1", "nan"}, true, ModoDeltaT::Automatico, "x"},
    };
    for (const auto& c : casi) {
        ImpostazioneDeltaT letta;
        letta.ImpostaTesto("x");
        letta.ScegliManuale();
        EXPECT_EQ(ApplicaRigheDeltaT(letta, c.presente ? &c.righe : nullptr), c.esito) << c.nome;
        EXPECT_EQ(letta.Modo(), c.modo) << c.nome;
        EXPECT_EQ(letta.Testo(), c.testo) << c.nome;
    }
}

// The lines as the window's file reader gives them: an unusable line counts as
// missing, and so does every line after it.
TEST(RigheDeltaT, UnaRigaInusabileFinisceLaLettura)
{
    const std::optional<std::string> inusabile;
    struct Caso { const char* nome; RigheFile righe; bool esito; ModoDeltaT modo; const char* testo; } casi[] = {
        {"missing file", std::nullopt, false, ModoDeltaT::Automatico, "x"},
        {"manual", RigheFile{{" 2", "-3"}}, true, ModoDeltaT::Manuale, "-3"},
        {"unusable value", RigheFile{{" 2", inusabile}}, false, ModoDeltaT::Automatico, "x"},
        {"unusable mode", RigheFile{{inusabile, "-3"}}, false, ModoDeltaT::Automatico, "x"},
    };
    for (const auto& c : casi) {
        ImpostazioneDeltaT letta;
        letta.ImpostaTesto("x");
        letta.ScegliManuale();
        EXPECT_EQ(ApplicaRigheDeltaT(letta, c.righe), c.esito) << c.nome;
        EXPECT_EQ(letta.Modo(), c.modo) << c.nome;
        EXPECT_EQ(letta.Testo(), c.testo) << c.nome;
    }
}

// Which lines of a DeltaT.txt that is there mean a setting the reader could not
// take: those are kept as they are. A line missing at the end loses nothing, and
// in the automatic mode the value line is the model's, never looked at.
TEST(RigheDeltaT, QuandoIlFileNonELetto)
{
    const std::optional<std::string> inusabile;
    struct Caso { const char* nome; RigheFile righe; bool illeggibile; } casi[] = {
        {"no lines could be read", std::nullopt, true},
        {"empty", RigheFile(std::in_place), false},
        {"automatic", RigheFile{{" 1", " 69"}}, false},
        {"automatic, the mode alone", RigheFile{{" 1"}}, false},
        {"automatic, an unusable value", RigheFile{{" 1", inusabile}}, false},
        {"automatic, letters for a value", RigheFile{{" 1", "abc"}}, false},
        {"manual", RigheFile{{" 2", "-3"}}, false},
        {"manual, an empty value", RigheFile{{" 2", ""}}, false},
        {"manual, the mode alone", RigheFile{{" 2"}}, false},
        {"an unusable mode", RigheFile{{inusabile, "-3"}}, true},
        {"an empty mode line", RigheFile{{"", "-3"}}, true},
        {"letters for a mode", RigheFile{{"\xEF\xBB\xBF 2", "70"}}, true},
        {"mode 3", RigheFile{{" 3", "70"}}, true},
        {"manual, an unusable value", RigheFile{{" 2", inusabile}}, true},
        {"manual, a value the box could not hold", RigheFile{{" 2", "63,5"}}, true},
        {"manual, a value past the range", RigheFile{{" 2", "-250000"}}, true},
    };
    for (const auto& c : casi) EXPECT_EQ(DeltaTIlleggibile(c.righe), c.illeggibile) << c.nome;
}

}  // namespace
