// Input rules shared by the windows: reading a number from a box's text, the
// date check of the planetarium, the computer clock turned into Universal Time and
// the observer from a window's place boxes. All pure functions: they take values
// and give values (messages included); the windows show and apply them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/motore.h"

// ---- numbers typed in a box -------------------------------------------------

// The number at the start of a text, with a decimal point whatever the locale.
// Blanks (spaces, tabs, line breaks) are ignored wherever they stand; then an
// optional "-", then digits with at most one "." among them, up to the first
// character that cannot continue the number. A text with no number at its start
// (the empty text, a lone "-" or ".") gives 0.
// "12.5.3" → 12.5, "5-3" → 5, "-7.25" → −7.25, ".5" → 0.5, "15-" → 15.
double LeggiNumero(std::string_view testo);

// Whether the text starts with a number by the rule of LeggiNumero (at least one
// digit), as opposed to a text that reads as 0 because it holds none.
bool IniziaConNumero(std::string_view testo);

// ---- a window's file, line by line ----------------------------------------------

// The lines of a window's file as its reader gets them: nothing when the file is
// missing or unreadable, and nothing in the place of an unusable line (binary,
// corrupt or over-long), which then keeps its design value as a missing one does.
using RigheFile = std::optional<std::vector<std::optional<std::string>>>;

// ---- messages -----------------------------------------------------------------

enum class IconaMessaggio { Informazione, Esclamazione };

// A modal message with one OK button, for a window to show.
struct Messaggio {
    std::string Testo;
    std::string Titolo;
    IconaMessaggio Icona = IconaMessaggio::Informazione;
    bool operator==(const Messaggio&) const = default;
};

// ---- the planetarium's date check ---------------------------------------------

// Whether an astronomical year is a leap year in the calendar of the time block:
// every fourth year, except that from 1501 on a century year is leap only when
// divisible by 400 (remainders by floor division, so negative years work too).
bool AnnoBisestile(double anno);

// Whether a calendar date exists, as the sight windows check it: month 1–12, day
// within the month (29 February in the leap years of AnnoBisestile), none of
// 5–14 October 1582, whole numbers only.
bool DataEsistente(double anno, double mese, double giorno);

// Checks the date typed in the planetarium (year as typed, negative for BC, as
// the historical count with no year 0; month; day, fractions allowed) and gives
// one message per failed check, in order; an empty list when the date is good.
// A year or a month that is not a whole number (neither a key nor a paste puts a
// point into their boxes) is a date that does not exist: "Inserire i dati corretti" under
// "La data non esiste", for each of the two. It changes nothing: the caller
// computes nothing from a date it refuses.
std::vector<Messaggio> ControlloData(double annoDigitato, double mese, double giorno);
// The same on the texts of the three boxes, each read with LeggiNumero.
std::vector<Messaggio> ControlloData(std::string_view testoAnno, std::string_view testoMese,
                                     std::string_view testoGiorno);

// ---- the computer clock in Universal Time -------------------------------------

// One reading of the clock: the local calendar date and time, and the zone's total
// offset at that instant in minutes (UT = local time + offset; daylight saving
// included, e.g. −120 in Rome in summer, 300 in New York in winter).
struct LetturaOrologio {
    int Anno = 0, Mese = 0, Giorno = 0;
    int Ora = 0, Minuto = 0, Secondo = 0;
    int ScostamentoMinuti = 0;
};

struct OrarioUT {
    int Anno = 0, Mese = 0, Giorno = 0;
    int Ora = 0, Minuto = 0, Secondo = 0;
    bool operator==(const OrarioUT&) const = default;
};

// Number of days of a month of the Gregorian calendar (February 29 in leap years:
// divisible by 4, century years only when divisible by 400).
int GiorniDelMese(int anno, int mese);

// Local clock reading → UT date and time: the offset moves the time of day, and the
// date across the ends of day, month and year (Gregorian leap years: 2100 is not one).
OrarioUT OrologioInUT(const LetturaOrologio& lettura);

// ---- the observer from the place boxes -----------------------------------------

// The texts of a window's place boxes.
struct TestiLuogo {
    std::string LatGradi, LatMinuti, NordSud;   // NordSud: "Nord" or "Sud"
    std::string LonGradi, LonMinuti, EstOvest;  // EstOvest: "Est" or "Ovest"
};

// The observer's position fields.
struct PosizioneOsservatore {
    double LatitudineOss = 0;   // rad, north positive
    double LongitudineOss = 0;  // rad, east positive
    double RhoOss = 0;          // Earth radii
};

// Latitude and longitude = degrees + minutes/60, each box read with LeggiNumero. A
// longitude of exactly ±90° or ±180° is moved to ±89.999999999° or ±179.999999999°
// (the engine divides by cos and tan of such hour angles); the latitude is not
// moved. RhoOss from the latitude; the latitude turns south only when NordSud is
// exactly "Sud", the longitude west only when EstOvest is exactly "Ovest".
PosizioneOsservatore ImpostaOsservatore(const TestiLuogo& luogo);

// The planetarium's observer: the position as above, the dip of the sea horizon
// 1.76′ √h for a height of eye h in metres, the temperature (°C) and the pressure
// (hPa), all read with LeggiNumero.
StatoOsservatore ImpostaOsservatorePlanetario(const TestiLuogo& luogo, std::string_view altezza,
                                              std::string_view temperatura,
                                              std::string_view pressione);

// Whether the place boxes hold a place on the Earth, the check the sight windows
// make before they compute: degrees and minutes not negative, minutes below 60,
// latitude (degrees + minutes/60) at most 90° and longitude at most 180°; the
// hemisphere words give the sign. Each box is read with LeggiNumero.
bool LuogoAmmesso(const TestiLuogo& luogo);
// One of its two angles, at most `massimo` degrees (90 for the latitude, 180 for
// the longitude): the check that the degrees and minutes boxes pass together.
bool AngoloDelLuogoAmmesso(std::string_view gradi, std::string_view minuti, double massimo);

// The years the windows compute, in the historical count the planetarium's year
// box checks: −4713 to 10000, and no year 0 (the year before 1 is −1).
inline constexpr double AnnoMinimo = -4713;
inline constexpr double AnnoMassimo = 10000;
bool AnnoAmmesso(double anno);

// Writes the three position fields into an observer, and nothing else.
void ApplicaPosizione(StatoOsservatore& osservatore, const PosizioneOsservatore& posizione);
