// The window as designed: inventory, key-filter families, order of tabs, grid columns.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "windows/Interpolazioni/calcoli/progetto.h"

using namespace interpolazioni;

namespace {

const ControlloProgetto& Trova(const std::string& nome)
{
    for (const auto& c : ControlliInterpolazioni())
        if (c.nome == nome) return c;
    throw std::runtime_error("no control " + nome);
}

}  // namespace

TEST(ProgettoInterpolazioni, InventarioCompleto)
{
    std::map<TipoControllo, int> conta;
    std::set<std::string> nomi;
    for (const auto& c : ControlliInterpolazioni()) {
        ++conta[c.tipo];
        EXPECT_TRUE(nomi.insert(c.nome).second) << "twice: " << c.nome;
        if (!c.contenitore.empty()) {
            EXPECT_TRUE(nomi.count(c.contenitore)) << c.nome << " before its container";
        }
    }
    EXPECT_EQ(conta[TipoControllo::Etichetta], 95);
    EXPECT_EQ(conta[TipoControllo::Casella], 90);
    EXPECT_EQ(conta[TipoControllo::Combo], 14);
    EXPECT_EQ(conta[TipoControllo::Pulsante], 12);
    EXPECT_EQ(conta[TipoControllo::Opzione], 3);
    EXPECT_EQ(conta[TipoControllo::Cornice], 7);
    EXPECT_EQ(conta[TipoControllo::Griglia], 1);
    for (int i = 1; i <= 90; ++i) EXPECT_TRUE(nomi.count("Text" + std::to_string(i))) << i;
}

TEST(ProgettoInterpolazioni, FamiglieDeiFiltri)
{
    using F = FamigliaFiltro;
    std::map<F, int> conta;
    int senzaFamiglia = 0;
    for (const auto& c : ControlliInterpolazioni())
        if (c.tipo == TipoControllo::Casella && !c.solaLettura) {
            if (c.filtro) ++conta[*c.filtro];
            else ++senzaFamiglia;
        }
    EXPECT_EQ(conta[F::FiltroInteri], 43);
    EXPECT_EQ(conta[F::FiltroDecimali], 26);
    EXPECT_EQ(conta[F::FiltroDecimaliSegno], 1);
    EXPECT_EQ(senzaFamiglia, 0);
    struct Caso { const char* nome; F filtro; } casi[] = {
        {"Text3", F::FiltroInteri},    {"Text5", F::FiltroDecimali},  {"Text24", F::FiltroDecimaliSegno},
        {"Text85", F::FiltroDecimali}, {"Text88", F::FiltroInteri},   {"Text83", F::FiltroDecimali},
        {"Text64", F::FiltroInteri},   {"Text54", F::FiltroDecimali},
    };
    for (const auto& c : casi) EXPECT_EQ(Trova(c.nome).filtro, c.filtro) << c.nome;
}

TEST(ProgettoInterpolazioni, StatoIniziale)
{
    for (int r = 0; r < 6; ++r)
        for (const auto& n : CaselleLetture()[r]) {
            EXPECT_EQ(Trova(n).testo, "0") << n;
            EXPECT_EQ(Trova(n).abilitato, r < 2) << n;
        }
    for (const auto& n : CaselleLetture()[6]) EXPECT_TRUE(Trova(n).solaLettura) << n;
    EXPECT_EQ(Trova("Combo1").testo, "2");
    EXPECT_EQ(Trova("Text18").testo, "0");
    EXPECT_EQ(Trova("Combo14").testo, "inf.");
    EXPECT_EQ(Trova("Text85").testo, "60");
    for (const char* n : {"Text88", "Text89", "Text90", "Command12"}) EXPECT_FALSE(Trova(n).abilitato) << n;
    for (int i = 2; i <= 13; ++i) {
        const auto& c = Trova("Combo" + std::to_string(i));
        EXPECT_TRUE(c.testo == "Nord" || c.testo == "Est") << c.nome;
    }
    EXPECT_EQ(Trova("Text1").sinistra, 1680);
    EXPECT_EQ(Trova("Text1").alto, 120);
    EXPECT_EQ(Trova("Text1").larghezza, 375);
    EXPECT_EQ(Trova("Text1").altezza, 285);
    EXPECT_EQ(Trova("Text64").suggerimento, "Inserire un numero intero tra 0 e 360");
}

TEST(ProgettoInterpolazioni, OrdineDiTabulazione)
{
    const auto& ordine = OrdineTabulazione();
    std::set<std::string> visti(ordine.begin(), ordine.end());
    EXPECT_EQ(visti.size(), ordine.size()) << "a control twice in the order";
    int focalizzabili = 0;
    for (const auto& c : ControlliInterpolazioni()) {
        if (c.tipo == TipoControllo::Etichetta || c.tipo == TipoControllo::Cornice) continue;
        ++focalizzabili;
        EXPECT_TRUE(visti.count(c.nome)) << c.nome << " missing from the order";
    }
    EXPECT_EQ(int(ordine.size()), focalizzabili);
    EXPECT_EQ(ordine.front(), "Combo1");
    EXPECT_EQ(ordine.back(), "Option3");
}

TEST(ProgettoInterpolazioni, ColonneDellaGriglia)
{
    struct Caso { double fattore; std::array<double, 6> larghezze; } casi[] = {
        {1, {430, 540, 650, 650, 830, 880}},
        {1.28, {550, 691, 832, 832, 1062, 1126}},
        {1.25, {538, 675, 812, 812, 1038, 1100}},
    };
    for (const auto& c : casi) EXPECT_EQ(LarghezzeColonneGriglia(c.fattore), c.larghezze) << c.fattore;
}

// Captions, tooltips, containers and design rectangles, area by area, as the
// window shows them (spacing inside the captions included).
TEST(ProgettoInterpolazioni, DidascalieSuggerimentiERettangoli)
{
    const std::string primi =
        "Inserire un valore tra 0 e 59.999 usando il punto e non la virgola per separare le unit\xC3\xA0 dai decimali";
    const std::string punto = "Usare il punto e non la virgola per separare le unit\xC3\xA0 dai decimali";
    struct Caso {
        const char* nome;
        const char* contenitore;
        double l, t, w, h;
        std::string testo, suggerimento;
    } casi[] = {
        {"Label1", "", 120, 120, 975, 255, "&Numero", ""},
        {"Label76", "", 120, 840, 735, 255, "la media:", ""},
        {"Combo1", "", 800, 840, 495, 315, "2", ""},
        {"Label2", "", 1320, 120, 375, 255, "&Ore:", ""},
        {"Label8", "", 1320, 480, 375, 255, "Ore:", ""},
        {"Label40", "", 3120, 2400, 735, 255, "secondi:", ""},
        {"Text3", "", 3720, 120, 375, 285, "0", primi},
        {"Text31", "", 1680, 1920, 375, 285, "0", "Inserire un valore intero"},
        {"Text41", "", 6480, 2400, 495, 285, "", ""},
        {"Command1", "", 120, 2160, 1150, 495, "Calcola &media", ""},
        {"Label44", "Frame1", 120, 360, 2295, 255, "&Latitudine di partenza -   Gradi:", ""},
        {"Label48", "Frame1", 120, 1080, 2295, 255, "Latitudine di arrivo -        Gradi:", ""},
        {"Text49", "Frame1", 2280, 1440, 375, 285, "", "Inserire un valore tra 0 e 180"},
        {"Label52", "Frame1", 4680, 360, 1935, 255, "Prua vera-               gradi:", ""},
        {"Text51", "Frame1", 6480, 360, 495, 285, "", "Inserire un numero intero tra 0 e 360"},
        {"Label54", "Frame1", 4680, 1080, 1935, 255, "Tempo impiegato-      ore:", ""},
        {"Text54", "Frame1", 6480, 1440, 495, 285, "", primi},
        {"Label57", "Frame1", 3000, 1920, 2295, 255, "Direzione (verso cui va)- gradi:", ""},
        {"Label67", "Frame2", 120, 1440, 2295, 255, "Longitudine di arrivo-      Gradi:", ""},
        // The set's tooltip with its first letter restored.
        {"Text64", "Frame2", 6600, 360, 375, 285, "", "Inserire un numero intero tra 0 e 360"},
        {"Label63", "Frame2", 4800, 720, 1935, 255, "Intensit\xC3\xA0 corrente-   nodi:", ""},
        {"Text62", "Frame2", 6600, 1080, 375, 285, "", punto},
        {"Text59", "Frame2", 3550, 1920, 1020, 285, "", ""},
        {"Label87", "Frame4", 120, 300, 3615, 255, "Inserire il &Flight Level (quota in centinaia di piedi):", ""},
        {"Text83", "Frame4", 3600, 240, 375, 285, "",
         "Inserire un valore tra 0 e 650 usando il punto e non la virgola per separare le unit\xC3\xA0 dai decimali"},
        {"Label77", "Frame3", 120, 360, 2055, 255, "La&titud. partenza- gradi:", ""},
        {"Label83", "Frame3", 120, 1440, 1815, 255, "Longit. arrivo-       gradi:", ""},
        {"Combo13", "Frame3", 3600, 1440, 855, 315, "Est", ""},
        {"Command6", "Frame7", 120, 240, 1215, 615, "Calcolo &Rotta", ""},
        {"Command11", "Frame7", 2880, 600, 1335, 285, "S&tampa", ""},
        {"Text87", "Frame7", 2040, 960, 2175, 315, "", ""},
        {"Label93", "Frame7", 120, 1000, 2055, 255, "Coordinate del vertice:", ""},
        {"Option3", "Frame6", 1250, 480, 975, 255, "Classica", ""},
        {"Label89", "Frame6", 2400, 260, 1335, 495, "Lunghezza media del segmento:", ""},
        {"Text85", "Frame6", 3720, 360, 495, 285, "60",
         "Inserire un valore maggiore o uguale a 2 e minore della lunghezza totale della rotta"},
        {"grdOrto", "Frame6", 30, 720, 4275, 1695, "", ""},
        {"Label95", "Frame6", 2760, 2460, 535, 255, "Gr:", ""},
        {"Text88", "Frame6", 3000, 2450, 375, 285, "", "Inserire un valore tra 0 e 90"},
        {"Text89", "Frame6", 3720, 2450, 525, 285, "", primi},
        {"Command12", "Frame6", 120, 2760, 1215, 495, "Coordinate / distanza", ""},
        {"Text90", "Frame6", 1430, 2760, 2815, 495, "", ""},
        {"Combo14", "Frame5", 3720, 240, 735, 315, "inf.", "Specificare il lembo (solo per il Sole e la Luna)."},
        {"Text18", "Frame5", 2760, 240, 495, 285, "0",
         "Inserire il valore del semidiametro (solo per il Sole e la Luna) in primi. Usare il punto e non la "
         "virgola per separare le unit\xC3\xA0 dai decimali"},
        {"Text24", "Frame5", 360, 600, 495, 285, "",
         "Inserire l'errore d'indice in primi. Usare il punto e non la virgola per separare le unit\xC3\xA0 dai "
         "decimali"},
        {"Command10", "Frame5", 960, 600, 975, 255, "Calc&ola", ""},
        {"Frame5", "", 7200, 6480, 4575, 975, "Correzione dell'altezza per ricavare l'ora esatta col sestante", ""},
        {"Frame6", "Frame3", 120, 3000, 4335, 3360, "Suddivisione lossodromica", ""},
        {"Command4", "", 10800, 7560, 975, 375, "&Esci", ""},
    };
    for (const auto& c : casi) {
        const ControlloProgetto& k = Trova(c.nome);
        EXPECT_EQ(k.contenitore, c.contenitore) << c.nome;
        EXPECT_EQ(k.sinistra, c.l) << c.nome;
        EXPECT_EQ(k.alto, c.t) << c.nome;
        EXPECT_EQ(k.larghezza, c.w) << c.nome;
        EXPECT_EQ(k.altezza, c.h) << c.nome;
        EXPECT_EQ(k.testo, c.testo) << c.nome;
        EXPECT_EQ(k.suggerimento, c.suggerimento) << c.nome;
    }
}
