// Which cells of the two result tables each engine entry writes. A window reads a
// column that its own computation did not fill as the last writer left it, so an
// entry must rewrite its own cells and leave every other one alone: after a whole
// planetarium pass for one instant and place, each entry is run again for another
// instant and place, with every cell it must not write marked, and only its own
// cells may change. Each entry also reports its own
// progress values and no others.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/motore.h"
#include "tests/engine/motore_di_prova.h"

namespace {

// An instant and a place: the time state and the Earth's orientation set by hand
// (the time block is not part of the engine), plausible for the years given.
void PreparaIstante(Motore& m, double T, double latitudine, double longitudine)
{
    m.Istante.SecoliGiuliani = T;
    m.Istante.MillenniGiuliani = T / 10;
    m.Orientamento.NutazioneLongitudine = GradiInRad((-3.8 + 10 * T) / 3600);
    m.Orientamento.NutazioneObliquita = GradiInRad((9.4 - 5 * T) / 3600);
    m.Orientamento.ObliquitaVera = GradiInRad(23.4393 - 0.013 * T);
    m.Orientamento.EccOrbitaTerra = 0.016708634 - 0.000042037 * T;
    m.Orientamento.LongPerielio = GradiInRad(102.93735 + 1.71946 * T);
    m.Orientamento.TempoSideraleApparente = RiduciRadianti(1.2 + 2400 * T);
    PonOsservatore(m, latitudine, longitudine, 1013, 15);
}

// The planetarium's order of the entries.
void PassaggioCompleto(Motore& m)
{
    const double t = m.Istante.MillenniGiuliani, T = m.Istante.SecoliGiuliani;
    m.PosizioneSole(t);
    for (int c = Mercurio; c <= Nettuno; ++c) PosizionePianeta(m, static_cast<IndiceCorpo>(c), t);
    m.PosizionePlutone(T);
    m.PosizioneLuna(T);
    m.PosizioniStelle(T);
    m.PlutoneTopocentrico();
}

// Whether an entry writes cell (row, column) of a table.
using Cella = bool (*)(int riga, int colonna);

bool Colonna(int c, int colonna) { return colonna == c; }
bool Nessuna(int, int) { return false; }

struct Entrata {
    const char* nome;
    std::function<void(Motore&)> esegui;
    Cella corpi;   // cells of DatiCorpi the entry writes
    Cella stelle;  // cells of DatiStelle the entry writes
    std::vector<int> progresso;
};

std::vector<int> Da(int primo, int ultimo)
{
    std::vector<int> v;
    for (int i = primo; i <= ultimo; ++i) v.push_back(i);
    return v;
}

const Entrata kEntrate[] = {
    // The Sun leaves row 11 alone: it has no magnitude.
    {"PosizioneSole", [](Motore& m) { m.PosizioneSole(m.Istante.MillenniGiuliani); },
     [](int r, int c) { return c == Sole && r <= 10; }, Nessuna, {3, 4, 5}},
    {"PosizioneMercurio", [](Motore& m) { m.PosizioneMercurio(m.Istante.MillenniGiuliani); },
     [](int, int c) { return Colonna(Mercurio, c); }, Nessuna, {6, 7, 8}},
    {"PosizioneVenere", [](Motore& m) { m.PosizioneVenere(m.Istante.MillenniGiuliani); },
     [](int, int c) { return Colonna(Venere, c); }, Nessuna, {9, 10, 11}},
    {"PosizioneMarte", [](Motore& m) { m.PosizioneMarte(m.Istante.MillenniGiuliani); },
     [](int, int c) { return Colonna(Marte, c); }, Nessuna, {12, 13, 14}},
    {"PosizioneGiove", [](Motore& m) { m.PosizioneGiove(m.Istante.MillenniGiuliani); },
     [](int, int c) { return Colonna(Giove, c); }, Nessuna, {15, 16, 17}},
    {"PosizioneSaturno", [](Motore& m) { m.PosizioneSaturno(m.Istante.MillenniGiuliani); },
     [](int, int c) { return Colonna(Saturno, c); }, Nessuna, {18, 19, 20}},
    {"PosizioneUrano", [](Motore& m) { m.PosizioneUrano(m.Istante.MillenniGiuliani); },
     [](int, int c) { return Colonna(Urano, c); }, Nessuna, {21, 22, 23}},
    {"PosizioneNettuno", [](Motore& m) { m.PosizioneNettuno(m.Istante.MillenniGiuliani); },
     [](int, int c) { return Colonna(Nettuno, c); }, Nessuna, {24, 25, 26}},
    // Pluto's astrometric place: the distance of the body table and rows 0 and 1
    // of the star table's column 0.
    {"PosizionePlutone", [](Motore& m) { m.PosizionePlutone(m.Istante.SecoliGiuliani); },
     [](int r, int c) { return c == Plutone && r == 2; }, [](int r, int c) { return c == 0 && r <= 1; },
     {27, 28}},
    // The Moon leaves row 11 alone: no part gives it a magnitude.
    {"PosizioneLuna", [](Motore& m) { m.PosizioneLuna(m.Istante.SecoliGiuliani); },
     [](int r, int c) { return c == Luna && r <= 10; }, Nessuna, Da(29, 33)},
    // The stars: every row of columns 1 to 66; in Pluto's column 0 rows 2 to 7
    // only, its rows 0 and 1 being Pluto's own input and rows 8 and 9 never written.
    {"PosizioniStelle", [](Motore& m) { m.PosizioniStelle(m.Istante.SecoliGiuliani); }, Nessuna,
     [](int r, int c) { return c >= 1 || (r >= 2 && r <= 7); }, {34, 35, 36}},
    // Pluto's topocentric place: its column but row 2, which SeriePlutone owns; no
    // progress value.
    {"PlutoneTopocentrico", [](Motore& m) { m.PlutoneTopocentrico(); },
     [](int r, int c) { return c == Plutone && r != 2; }, Nessuna, {}},
};

template <class Tabella>
void Segna(Tabella& tabella, Cella scritta)
{
    for (int r = 0; r < Tabella::Righe; ++r)
        for (int c = 0; c < Tabella::Colonne; ++c)
            if (!scritta(r, c)) tabella(r, c) = 1000 + 10 * r + c / 100.0;
}

template <class Tabella>
void ConfrontaTabelle(const char* entrata, const char* nomeTabella, const Tabella& prima,
                      const Tabella& dopo, Cella scritta)
{
    int cambiate = 0;
    bool attese = false;
    for (int r = 0; r < Tabella::Righe; ++r)
        for (int c = 0; c < Tabella::Colonne; ++c) {
            const bool diversa = prima(r, c) != dopo(r, c);
            if (scritta(r, c)) {
                attese = true;
                cambiate += diversa;
            } else {
                EXPECT_FALSE(diversa) << entrata << " wrote " << nomeTabella << "(" << r << ", " << c << ")";
            }
        }
    if (attese) {
        EXPECT_GT(cambiate, 0) << entrata << " wrote none of its cells of " << nomeTabella;
    }
}

TEST(CelleScritte, OgniEntrataRiscriveSoloLeSueCelle)
{
    for (const Entrata& e : kEntrate) {
        Motore m;
        PreparaIstante(m, 0.21, 45.4, 9.2);
        PassaggioCompleto(m);

        // Another instant and place; every window runs the Sun of its instant
        // before the other entries.
        PreparaIstante(m, 0.2103, -33.9, 151.2);
        if (std::string(e.nome) != "PosizioneSole") m.PosizioneSole(m.Istante.MillenniGiuliani);
        // Cells the entry must not write get a value of their own, so that a
        // write of any value shows.
        Segna(m.DatiCorpi, e.corpi);
        Segna(m.DatiStelle, e.stelle);
        const TabellaCorpi corpi = m.DatiCorpi;
        const TabellaStelle stelle = m.DatiStelle;
        std::vector<int> progresso;
        m.Progresso = [&](int v) { progresso.push_back(v); };
        e.esegui(m);

        ConfrontaTabelle(e.nome, "DatiCorpi", corpi, m.DatiCorpi, e.corpi);
        ConfrontaTabelle(e.nome, "DatiStelle", stelle, m.DatiStelle, e.stelle);
        EXPECT_EQ(progresso, e.progresso) << e.nome;
    }
}

}  // namespace
