#include "windows/Interpolazioni/calcoli/progetto.h"

#include "windows/comune/calcoli/disposizione_finestre.h"

namespace interpolazioni {

namespace {

using T = TipoControllo;
using F = FamigliaFiltro;

const char* const kInteroMsg = "Inserire un valore intero";
const char* const kPrimiMsg =
    "Inserire un valore tra 0 e 59.999 usando il punto e non la virgola per separare le unit\xC3\xA0 dai decimali";
const char* const kPuntoMsg = "Usare il punto e non la virgola per separare le unit\xC3\xA0 dai decimali";

struct Costruttore {
    std::vector<ControlloProgetto> v;

    ControlloProgetto& Aggiungi(std::string nome, T tipo, std::string contenitore, double l, double t, double w,
                                double h, std::string testo = "")
    {
        ControlloProgetto c;
        c.nome = std::move(nome);
        c.tipo = tipo;
        c.contenitore = std::move(contenitore);
        c.sinistra = l;
        c.alto = t;
        c.larghezza = w;
        c.altezza = h;
        c.testo = std::move(testo);
        v.push_back(std::move(c));
        return v.back();
    }
    ControlloProgetto& Casella(std::string nome, std::string cont, double l, double t, double w, double h, F filtro,
                               std::string suggerimento = "", std::string testo = "")
    {
        auto& c = Aggiungi(std::move(nome), T::Casella, std::move(cont), l, t, w, h, std::move(testo));
        c.filtro = filtro;
        c.suggerimento = std::move(suggerimento);
        return c;
    }
    ControlloProgetto& Risultato(std::string nome, std::string cont, double l, double t, double w, double h = 285)
    {
        auto& c = Aggiungi(std::move(nome), T::Casella, std::move(cont), l, t, w, h);
        c.solaLettura = true;
        return c;
    }
    ControlloProgetto& Combo(std::string nome, std::string cont, double l, double t, double w, std::string testo,
                             std::vector<std::string> voci)
    {
        auto& c = Aggiungi(std::move(nome), T::Combo, std::move(cont), l, t, w, 315, std::move(testo));
        c.voci = std::move(voci);
        return c;
    }
};

std::string N(const char* prefisso, int n) { return prefisso + std::to_string(n); }

// One block of four position lines (departure and arrival, latitude and
// longitude) of the current, heading and route frames.
struct RigaPosizione {
    int etichetta, gradi, etichettaPrimi, primi, combo;
    const char* didascalia;
    double larghezzaDidascalia;
};

void BloccoPosizioni(Costruttore& b, const std::string& cornice, const RigaPosizione (&righe)[4], bool rotta)
{
    const double tops[4] = {360, 720, 1080, 1440};
    for (int i = 0; i < 4; ++i) {
        const RigaPosizione& r = righe[i];
        const bool latitudine = i % 2 == 0;
        const double l = tops[i];
        b.Aggiungi(N("Label", r.etichetta), T::Etichetta, cornice, 120, l, r.larghezzaDidascalia, 255, r.didascalia);
        b.Casella(N("Text", r.gradi), cornice, rotta ? 1800 : 2280, l, 375, 285, F::FiltroInteri,
                  latitudine ? "Inserire un valore tra 0 e 90" : "Inserire un valore tra 0 e 180");
        b.Aggiungi(N("Label", r.etichettaPrimi), T::Etichetta, cornice, rotta ? 2400 : 2760, l, rotta ? 495 : 375, 255,
                   "primi:");
        b.Casella(N("Text", r.primi), cornice, rotta ? 2880 : 3120, l, 495, 285, F::FiltroDecimali, kPrimiMsg);
        if (latitudine)
            b.Combo(N("Combo", r.combo), cornice, rotta ? 3600 : 3720, l, 855, "Nord", {"Nord", "Sud"});
        else
            b.Combo(N("Combo", r.combo), cornice, rotta ? 3600 : 3720, l, 855, "Est", {"Est", "Ovest"});
    }
}

std::vector<ControlloProgetto> Costruisci()
{
    Costruttore b;

    // ---- readings ------------------------------------------------------------
    b.Aggiungi("Label1", T::Etichetta, "", 120, 120, 975, 255, "&Numero");
    b.Aggiungi("Label74", T::Etichetta, "", 120, 360, 1215, 255, "di misurazioni");
    b.Aggiungi("Label75", T::Etichetta, "", 120, 600, 1215, 255, "su cui effettuare");
    b.Aggiungi("Label76", T::Etichetta, "", 120, 840, 735, 255, "la media:");
    b.Combo("Combo1", "", 800, 840, 495, "2", {"2", "3", "4", "5", "6"});
    const double topsRighe[7] = {120, 480, 840, 1200, 1560, 1920, 2400};
    const double lEtichetta[5] = {1320, 2160, 3120, 5160, 6120};
    const double wEtichetta[5] = {375, 495, 735, 615, 495};
    const double lCasella[5] = {1680, 2640, 3720, 5640, 6480};
    const double wCasella[5] = {375, 375, 375, 375, 495};
    const char* didascalie[5] = {"Ore:", "Minuti:", "secondi:", "Gradi:", "primi:"};
    const char* suggerimenti[5] = {kInteroMsg, kInteroMsg, kPrimiMsg, kInteroMsg, kPrimiMsg};
    // The seconds take whole seconds like the hours and minutes, whatever their tooltip says.
    const F filtri[5] = {F::FiltroInteri, F::FiltroInteri, F::FiltroInteri, F::FiltroInteri, F::FiltroDecimali};
    for (int r = 0; r < 7; ++r) {
        const int base = 6 * r + 1;
        const bool media = r == 6;
        for (int c = 0; c < 5; ++c) {
            std::string didascalia = didascalie[c];
            if (r == 0 && c == 0) didascalia = "&Ore:";
            b.Aggiungi(N("Label", base + 1 + c), T::Etichetta, "", lEtichetta[c], topsRighe[r], wEtichetta[c], 255,
                       didascalia);
            if (media) {
                b.Risultato(N("Text", base + c), "", lCasella[c], topsRighe[r], wCasella[c]);
            } else {
                auto& k = b.Casella(N("Text", base + c), "", lCasella[c], topsRighe[r], wCasella[c], 285, filtri[c],
                                    suggerimenti[c], "0");
                k.abilitato = r < 2;
            }
        }
    }
    b.Aggiungi("Command1", T::Pulsante, "", 120, 2160, 1150, 495, "Calcola &media");

    // ---- current ------------------------------------------------------------------
    b.Aggiungi("Frame1", T::Cornice, "", 0, 2760, 7095, 2295, "Calcolo della corrente");
    const RigaPosizione corrente[4] = {
        {44, 43, 45, 44, 2, "&Latitudine di partenza -   Gradi:", 2295},
        {46, 45, 47, 46, 3, "Longitudine di partenza- Gradi:", 2295},
        {48, 47, 49, 48, 4, "Latitudine di arrivo -        Gradi:", 2295},
        {50, 49, 51, 50, 5, "Longitudine di arrivo -     Gradi:", 2295},
    };
    BloccoPosizioni(b, "Frame1", corrente, false);
    b.Aggiungi("Command2", T::Pulsante, "Frame1", 120, 1680, 1215, 495, "&Calcola");
    b.Aggiungi("Label52", T::Etichetta, "Frame1", 4680, 360, 1935, 255, "Prua vera-               gradi:");
    b.Casella("Text51", "Frame1", 6480, 360, 495, 285, F::FiltroInteri, "Inserire un numero intero tra 0 e 360");
    b.Aggiungi("Label53", T::Etichetta, "Frame1", 4680, 720, 1935, 255, "Velocit\xC3\xA0 propria-       nodi:");
    b.Casella("Text52", "Frame1", 6480, 720, 495, 285, F::FiltroDecimali, kPuntoMsg);
    b.Aggiungi("Label54", T::Etichetta, "Frame1", 4680, 1080, 1935, 255, "Tempo impiegato-      ore:");
    b.Casella("Text53", "Frame1", 6480, 1080, 495, 285, F::FiltroInteri, "Inserire un numero intero");
    b.Aggiungi("Label55", T::Etichetta, "Frame1", 4680, 1440, 1935, 255, "Tempo impiegato-  minuti:");
    b.Casella("Text54", "Frame1", 6480, 1440, 495, 285, F::FiltroDecimali, kPrimiMsg);
    b.Aggiungi("Label56", T::Etichetta, "Frame1", 1440, 1920, 1215, 255, "Intensit\xC3\xA0- nodi:");
    b.Risultato("Text55", "Frame1", 2520, 1920, 400);
    b.Aggiungi("Label57", T::Etichetta, "Frame1", 3000, 1920, 2295, 255, "Direzione (verso cui va)- gradi:");
    b.Risultato("Text56", "Frame1", 5160, 1920, 450);
    b.Aggiungi("Label58", T::Etichetta, "Frame1", 5640, 1920, 735, 255, "Distanza:");
    b.Risultato("Text57", "Frame1", 6360, 1920, 615);

    // ---- heading to steer -----------------------------------------------------------
    b.Aggiungi("Frame2", T::Cornice, "", 0, 5040, 7095, 2295, "Calcolo della prua vera da mantenere");
    const RigaPosizione prua[4] = {
        {73, 72, 72, 71, 9, "L&atitudine di partenza -   Gradi:", 2295},
        {71, 70, 70, 69, 8, "Longitudine di partenza- Gradi:", 2295},
        {69, 68, 68, 67, 7, "Latitudine di arrivo -        Gradi:", 2295},
        {67, 66, 66, 65, 6, "Longitudine di arrivo-      Gradi:", 2295},
    };
    BloccoPosizioni(b, "Frame2", prua, false);
    b.Aggiungi("Command3", T::Pulsante, "Frame2", 120, 1680, 1215, 495, "C&alcola");
    b.Aggiungi("Label65", T::Etichetta, "Frame2", 4800, 360, 1935, 255, "Direzione corrente- gradi:");
    b.Casella("Text64", "Frame2", 6600, 360, 375, 285, F::FiltroInteri, "Inserire un numero intero tra 0 e 360");
    b.Aggiungi("Label63", T::Etichetta, "Frame2", 4800, 720, 1935, 255, "Intensit\xC3\xA0 corrente-   nodi:");
    b.Casella("Text63", "Frame2", 6600, 720, 375, 285, F::FiltroDecimali, kPuntoMsg);
    b.Aggiungi("Label64", T::Etichetta, "Frame2", 4800, 1080, 1935, 255, "Velocit\xC3\xA0 propria-      nodi:");
    b.Casella("Text62", "Frame2", 6600, 1080, 375, 285, F::FiltroDecimali, kPuntoMsg);
    b.Aggiungi("Label61", T::Etichetta, "Frame2", 1440, 1920, 735, 255, "Prua:");
    b.Risultato("Text60", "Frame2", 1920, 1920, 450);
    b.Aggiungi("Label62", T::Etichetta, "Frame2", 2400, 1920, 1095, 255, "Tempo stimato:");
    b.Risultato("Text59", "Frame2", 3550, 1920, 1020);
    b.Aggiungi("Label59", T::Etichetta, "Frame2", 4680, 1920, 495, 255, "Rotta:");
    b.Risultato("Text58", "Frame2", 5160, 1920, 450);
    b.Aggiungi("Label60", T::Etichetta, "Frame2", 5640, 1920, 735, 255, "Distanza:");
    b.Risultato("Text61", "Frame2", 6360, 1920, 615);

    // ---- pressure from flight level ---------------------------------------------------
    b.Aggiungi("Frame4", T::Cornice, "", 0, 7320, 7095, 615,
               "Calcolo della pressione atmosferica per sestanti aeronautici");
    b.Aggiungi("Label87", T::Etichetta, "Frame4", 120, 300, 3615, 255,
               "Inserire il &Flight Level (quota in centinaia di piedi):");
    b.Casella("Text83", "Frame4", 3600, 240, 375, 285, F::FiltroDecimali,
              "Inserire un valore tra 0 e 650 usando il punto e non la virgola per separare le unit\xC3\xA0 dai "
              "decimali");
    b.Aggiungi("Command7", T::Pulsante, "Frame4", 4080, 240, 1095, 285, "Calcola &hPa");
    b.Aggiungi("Label88", T::Etichetta, "Frame4", 5280, 300, 1455, 255, "Pressione - hPa:");
    b.Risultato("Text84", "Frame4", 6480, 240, 495);

    // ---- route -------------------------------------------------------------------------
    b.Aggiungi("Frame3", T::Cornice, "", 7200, 0, 4575, 6495, "Calcoli di rotta");
    const RigaPosizione rotta[4] = {
        {77, 73, 78, 74, 10, "La&titud. partenza- gradi:", 2055},
        {79, 75, 80, 76, 11, "Longit. partenza-  gradi:", 1935},
        {81, 77, 82, 78, 12, "Latitud. arrivo-      gradi:", 1815},
        {83, 79, 84, 80, 13, "Longit. arrivo-       gradi:", 1815},
    };
    BloccoPosizioni(b, "Frame3", rotta, true);

    b.Aggiungi("Frame7", T::Cornice, "Frame3", 120, 1680, 4335, 1335, "Rotta ortodromica");
    b.Aggiungi("Command6", T::Pulsante, "Frame7", 120, 240, 1215, 615, "Calcolo &Rotta");
    b.Aggiungi("Label85", T::Etichetta, "Frame7", 1440, 240, 735, 255, "Iniziale:");
    b.Risultato("Text81", "Frame7", 2040, 240, 735);
    b.Aggiungi("Label90", T::Etichetta, "Frame7", 2880, 240, 495, 255, "finale:");
    b.Risultato("Text86", "Frame7", 3360, 240, 855);
    b.Aggiungi("Label86", T::Etichetta, "Frame7", 1440, 600, 855, 255, "Miglia:");
    b.Risultato("Text82", "Frame7", 2040, 600, 735);
    b.Aggiungi("Command11", T::Pulsante, "Frame7", 2880, 600, 1335, 285, "S&tampa");
    b.Aggiungi("Label93", T::Etichetta, "Frame7", 120, 1000, 2055, 255, "Coordinate del vertice:");
    b.Risultato("Text87", "Frame7", 2040, 960, 2175, 315);

    b.Aggiungi("Frame6", T::Cornice, "Frame3", 120, 3000, 4335, 3360, "Suddivisione lossodromica");
    b.Aggiungi("Option1", T::Opzione, "Frame6", 120, 240, 2175, 255, "Su ellissoide (consigliata)");
    b.Aggiungi("Option2", T::Opzione, "Frame6", 120, 480, 975, 255, "Su sfera");
    b.Aggiungi("Option3", T::Opzione, "Frame6", 1250, 480, 975, 255, "Classica");
    b.Aggiungi("Label89", T::Etichetta, "Frame6", 2400, 260, 1335, 495, "Lunghezza media del segmento:");
    b.Casella("Text85", "Frame6", 3720, 360, 495, 285, F::FiltroDecimali,
              "Inserire un valore maggiore o uguale a 2 e minore della lunghezza totale della rotta", "60");
    b.Aggiungi("grdOrto", T::Griglia, "Frame6", 30, 720, 4275, 1695);
    b.Aggiungi("Label97", T::Etichetta, "Frame6", 120, 2460, 2610, 255, "Navigazione mista - Parallelo limite:");
    b.Aggiungi("Label95", T::Etichetta, "Frame6", 2760, 2460, 535, 255, "Gr:");
    b.Casella("Text88", "Frame6", 3000, 2450, 375, 285, F::FiltroInteri, "Inserire un valore tra 0 e 90").abilitato = false;
    b.Aggiungi("Label96", T::Etichetta, "Frame6", 3440, 2460, 495, 255, "pr.:");
    b.Casella("Text89", "Frame6", 3720, 2450, 525, 285, F::FiltroDecimali, kPrimiMsg).abilitato = false;
    b.Aggiungi("Command12", T::Pulsante, "Frame6", 120, 2760, 1215, 495, "Coordinate / distanza").abilitato = false;
    auto& t90 = b.Risultato("Text90", "Frame6", 1430, 2760, 2815, 495);
    t90.multilinea = true;
    t90.abilitato = false;

    // ---- altitude for an exact time ------------------------------------------------------
    b.Aggiungi("Frame5", T::Cornice, "", 7200, 6480, 4575, 975,
               "Correzione dell'altezza per ricavare l'ora esatta col sestante");
    b.Aggiungi("Label13", T::Etichetta, "Frame5", 120, 240, 735, 255, "Alt. gr.");
    b.Casella("Text6", "Frame5", 600, 240, 375, 285, F::FiltroInteri, "Inserire il valore intero dei gradi dell'altezza.");
    b.Aggiungi("Label19", T::Etichetta, "Frame5", 960, 240, 255, 255, "pr.");
    b.Casella("Text42", "Frame5", 1200, 240, 375, 285, F::FiltroInteri, "Inserire il valore intero dei primi.");
    b.Aggiungi("Label92", T::Etichetta, "Frame5", 1680, 240, 375, 255, "sec.");
    b.Casella("Text12", "Frame5", 2040, 240, 375, 285, F::FiltroInteri, "Inserire il valore intero dei secondi.");
    b.Aggiungi("Label91", T::Etichetta, "Frame5", 2400, 240, 615, 255, "s/d.");
    b.Casella("Text18", "Frame5", 2760, 240, 495, 285, F::FiltroDecimali,
              "Inserire il valore del semidiametro (solo per il Sole e la Luna) in primi. Usare il punto e non la "
              "virgola per separare le unit\xC3\xA0 dai decimali",
              "0");
    b.Aggiungi("Label25", T::Etichetta, "Frame5", 3240, 240, 495, 255, "lembo");
    b.Combo("Combo14", "Frame5", 3720, 240, 735, "inf.", {"inf.", "sup."}).suggerimento =
        "Specificare il lembo (solo per il Sole e la Luna).";
    b.Aggiungi("Label31", T::Etichetta, "Frame5", 120, 600, 375, 255, "Err.");
    b.Casella("Text24", "Frame5", 360, 600, 495, 285, F::FiltroDecimaliSegno,
              "Inserire l'errore d'indice in primi. Usare il punto e non la virgola per separare le unit\xC3\xA0 dai "
              "decimali");
    b.Aggiungi("Command10", T::Pulsante, "Frame5", 960, 600, 975, 255, "Calc&ola");
    b.Aggiungi("Label37", T::Etichetta, "Frame5", 2040, 600, 255, 255, "Alt.");
    b.Risultato("Text30", "Frame5", 2280, 600, 735);
    b.Aggiungi("Label43", T::Etichetta, "Frame5", 3120, 600, 615, 255, "Doppio");
    b.Risultato("Text36", "Frame5", 3720, 600, 735);

    // ---- navigation ----------------------------------------------------------------------
    b.Aggiungi("Command8", T::Pulsante, "", 7200, 7560, 1095, 375, "&Planetario");
    b.Aggiungi("Command5", T::Pulsante, "", 8400, 7560, 1095, 375, "&Sestante");
    b.Aggiungi("Command9", T::Pulsante, "", 9600, 7560, 1095, 375, "&Dist. Lunari");
    b.Aggiungi("Command4", T::Pulsante, "", 10800, 7560, 975, 375, "&Esci");
    return b.v;
}

std::vector<std::string> CostruisciOrdine()
{
    std::vector<std::string> o = {"Combo1"};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) o.push_back(N("Text", 6 * r + 1 + c));
    const char* resto[] = {
        "Command1", "Text43", "Text44", "Combo2", "Text45", "Text46", "Combo3", "Text47", "Text48", "Combo4",
        "Text49", "Text50", "Combo5", "Text51", "Text52", "Text53", "Text54", "Command2", "Text72", "Text71",
        "Combo9", "Text70", "Text69", "Combo8", "Text68", "Text67", "Combo7", "Text66", "Text65", "Combo6",
        "Text64", "Text63", "Text62", "Command3", "Text83", "Command7", "Text73", "Text74", "Combo10", "Text75",
        "Text76", "Combo11", "Text77", "Text78", "Combo12", "Text79", "Text80", "Combo13", "Command8", "Command5",
        "Command9", "Command4", "Text37", "Text38", "Text39", "Text40", "Text41", "Text55", "Text56", "Text57",
        "Text59", "Text60", "Text61", "Text58", "Text84", "Text36", "Text30", "Command10", "Text24", "Text18",
        "Text12", "Text6", "Combo14", "Text42", "Option1", "Option2", "grdOrto", "Text88", "Text89", "Command12",
        "Text90", "Text85", "Command6", "Text81", "Text86", "Text82", "Command11", "Text87", "Option3",
    };
    for (const char* n : resto) o.push_back(n);
    return o;
}

}  // namespace

const std::vector<ControlloProgetto>& ControlliInterpolazioni()
{
    static const std::vector<ControlloProgetto> controlli = Costruisci();
    return controlli;
}

const std::vector<std::string>& OrdineTabulazione()
{
    static const std::vector<std::string> ordine = CostruisciOrdine();
    return ordine;
}

const std::array<std::array<std::string, 5>, 7>& CaselleLetture()
{
    static const auto caselle = [] {
        std::array<std::array<std::string, 5>, 7> a;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c) a[r][c] = N("Text", 6 * r + 1 + c);
        return a;
    }();
    return caselle;
}

std::array<double, 6> LarghezzeColonneGriglia(double fattoreScala)
{
    const double progetto[6] = {430, 540, 650, 650, 830, 880};
    std::array<double, 6> l{};
    for (int i = 0; i < 6; ++i) l[i] = TwipsInteriScalati(progetto[i], fattoreScala);
    return l;
}

}  // namespace interpolazioni
