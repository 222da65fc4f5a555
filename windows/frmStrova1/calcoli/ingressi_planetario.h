// The planetarium window's input rules as plain functions: the range check of a
// box when it loses the focus, the four tests of the year, the position file
// CoordPla.txt, and the eclipse and transit presets.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ingresso.h"

// ---- range checks on focus loss ----------------------------------------------------

enum class CampoPlanetario { Latgr, Latmn, Lgtgr, Lgtmn, Data, Mes, Ora, Min, Sec, Alt, Temp, Press };

// The outcome of a check: the messages to show, in order (title "Inserire i dati
// corretti", exclamation), and the text the box holds afterwards.
struct EsitoControllo {
    std::vector<Messaggio> Messaggi;
    std::string Testo;
};

// A box's range check, bounds included, on the number read from its text; a
// failure empties the box. The height of eye must lie within 0–20000 m (the
// dip grows with its square root), the temperature within −100 to 100 °C (the
// air the sight windows accept too: the refraction divides by 273 + t) and the
// pressure within 0–1100 hPa.
EsitoControllo ControllaCampo(CampoPlanetario campo, std::string_view testo);
// The year's four tests in order, each on the text as it then stands: above
// 10000 (becomes "10000"), below −4713 (becomes "−4713"), outside 1901–2099 (a
// note, kept), 0 (becomes "−1").
EsitoControllo ControllaAnno(std::string_view testo);

// The scroll bar's value from its box after the check: the number rounded to a
// whole one (an empty box gives 0).
int ValoreBarra(std::string_view testo);

// ---- CoordPla.txt ---------------------------------------------------------------------

inline constexpr const char* NomeFileCoordPla = "CoordPla.txt";

// The six lines: latitude degrees and minutes, "Nord"/"Sud", longitude degrees and
// minutes, "Est"/"Ovest". The design place is 41 50 Nord, 11 50 Est.
TestiLuogo LuogoDiProgetto();

// The place from the lines the platform's text files read (nullopt: the file is
// missing or unreadable; a line in it, unusable). A missing file, a short one,
// or a line that is not a plausible value of its box gives the design value for
// that line: a number line must hold only what its decimal box lets a user type
// (digits and points, or nothing: "12.5.3" comes back as it was) and read as a
// number that the box's own range check on focus loss accepts; a hemisphere
// line one of the two words of its list. `illeggibile`, when given, tells
// whether a line that is there gave its design value (a line that is not
// there does not count; no lines at all, nullopt, does).
TestiLuogo LuogoDaRigheCoordPla(const RigheFile& righe, bool* illeggibile = nullptr);
// The six lines of the file for a place, in order.
std::vector<std::string> RigheCoordPla(const TestiLuogo& luogo);

// ---- eclipse and transit presets -------------------------------------------------------

struct PresetEclisse {
    const char* Voce;     // entry of Combo1: "dd/mm/yyyy Type"
    const char* Record;   // item of List1: "hhmmssLLL.MME" + "DD.MMN" (19 characters)
};
inline constexpr int NumeroPreset = 126;
const std::array<PresetEclisse, NumeroPreset>& ElencoPreset();

// What ImpostaEclisse writes into the window.
struct ImpostazionePreset {
    bool Trovato = false;  // the text names an entry: the fields below are set
    std::string Latgr, Latmn, NS, Lgtgr, Lgtmn, EO;
    std::string Data, Mes, Ann, Ora, Min, Sec;
    int Ore = 0, Minuti = 0, Secondi = 0;  // the scroll bars
    std::string Astri1, Astri2;            // always set
};

// For the text of Combo1: the first entry equal to it gives the date, the time and
// the place (leading zeros dropped); in every case the angular distance is set to
// the Sun and the Moon, or to the Sun and the transiting planet when character 12
// of the text is "M" (Mercury) or "V" (Venus).
ImpostazionePreset ImpostaEclisse(std::string_view testoCombo);
