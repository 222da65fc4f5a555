// Numbers as the windows show them: the one place where a number becomes text.
//
// One primitive, the pattern formatter FormattaNumero; on it the degrees-and-
// minutes text of an angle, the time text, the position and direction texts the
// navigation windows share and the whole number of a box. Beside it the plain
// number text (no pattern: fifteen significant digits, always a point) of the
// captions and hidden boxes. The windows' own named texts (a table cell, a fix,
// a course) are thin wrappers over these: a display format changes here, or in
// the one wrapper that names it.
#pragma once

#include <string>
#include <string_view>

#include "engine/angoli.h"

// The separators of the system's regional settings, for every number shown
// through a pattern (numbers are always typed with a point).
struct FormatoNumeri {
    char Decimale = '.';
    char Migliaia = ',';
};
inline constexpr FormatoNumeri FormatoC{'.', ','};
inline constexpr FormatoNumeri FormatoItaliano{',', '.'};

// How a pattern rounds the value to its last digit: always half away from zero,
// but of two different readings of "the value".
enum class Arrotondamento {
    // The value's shortest decimal text (the digits that read back as the same
    // double) is rounded: 2.675 → "2.68", 1.005 → "1.01", as a reader of the
    // digits expects. A value that is not a finite number shows "---" in place of
    // the number. The planetarium's texts.
    DelTesto,
    // |value| × 10^decimals, formed in double arithmetic, is rounded (std::round):
    // 2.675 → "2.68" (the product is 267.5), 1.005 → "1.00" (100.49999999999999).
    // A value that is not a finite number shows nothing in place of the number.
    // The sight, lunar-distances and route windows' texts.
    DelProdotto,
};

// ---- the pattern formatter -------------------------------------------------------

// A number through a display pattern: "0" a digit always shown, "#" a digit shown
// only when needed, one "." the decimal separator (as many decimals as the
// pattern has digits after it), a "," among the integer digits the thousands
// grouping ("#00,000.0": 384400 → "384,400.0", 999 → "00,999.0"). A minus only
// when a digit shown is not zero (−0.04 through "0.0" is "0.0"). Text around the
// pattern's characters is kept ("##0° " → "42° "), so it may not hold "0", "#"
// or "."; a pattern without any of them comes back as it is. The separators are
// the caller's (the regional settings'): FormattaNumero(5.125, "00.00", ',') = "05,13".
std::string FormattaNumero(double valore, std::string_view schema, const FormatoNumeri& formato,
                           Arrotondamento arrotondamento = Arrotondamento::DelTesto);
// The same with a decimal separator alone, for patterns without grouping.
std::string FormattaNumero(double valore, std::string_view schema, char separatore,
                           Arrotondamento arrotondamento = Arrotondamento::DelTesto);

// A whole number as a box holds it: its digits, a minus when negative ("2024",
// "-44"). The windows write dates, times and preset fields into boxes with it.
std::string TestoIntero(double valore);

// ---- the plain number text ---------------------------------------------------------

// A value as plain text, as the Delta T texts and the planetarium's hidden boxes
// show it: up to 15 significant digits, no trailing zeros, no exponent, a point
// as the decimal separator whatever the locale, a zero before the point of a
// value between −1 and 1, a leading blank for a value ≥ 0 and "-" for a negative
// one (64 → " 64", 63.5 → " 63.5", −2.5 → "-2.5", 0.5 → " 0.5"); 0 and −0 give
// " 0". Not a finite number: "inf", "-inf" or "nan", as std::to_chars writes it.
std::string TestoNumeroSemplice(double valore);
// The same without the leading blank and with the regional decimal separator:
// "2451401,9416204".
std::string TestoNumeroRegionale(double valore, const FormatoNumeri& formato);

// ---- angles and times ----------------------------------------------------------------

// The patterns of a split angle's parts and the marks that follow them. No
// pattern for the seconds: the seconds are not shown.
struct SchemaAngolo {
    std::string_view Gradi = "0";
    std::string_view DopoGradi = "°";
    std::string_view Primi = "00.0";
    std::string_view DopoPrimi = "'";
    std::string_view Secondi = {};
    std::string_view DopoSecondi = "''";
};

// Degrees, minutes and seconds of an angle already split and carried (the carry
// matching the decimals shown, so that no 60 is shown): "41°05.3'",
// "123° 04' 05.6''".
std::string TestoGradiPrimi(const AngoloSuddiviso& parti, const SchemaAngolo& schema, char separatore,
                            Arrotondamento arrotondamento = Arrotondamento::DelTesto);
// The degrees and decimal minutes of an angle x in radians, split by
// SeparaGradiPrimi (whole degrees rounded down, the carry of 59.95′): for a
// position pass |x|; a negative x gives the lower whole degree and positive
// minutes.
std::string TestoGradiPrimi(double x, const SchemaAngolo& schema, char separatore,
                            Arrotondamento arrotondamento = Arrotondamento::DelTesto);

// The patterns of a time's parts and the captions that follow them. No pattern
// for the seconds: the seconds are not shown.
struct SchemaOrario {
    std::string_view Ore = "00";
    std::string_view DopoOre = "h. ";
    std::string_view Minuti = "00";
    std::string_view DopoMinuti = "m. ";
    std::string_view Secondi = "00";
    std::string_view DopoSecondi = "s.";
};

// Hours, minutes and seconds already split (ParteGradi holds the hours):
// "06h. 09m. 12.34s.", "14hh. 07mm. 09ss. UT".
std::string TestoOrario(const AngoloSuddiviso& parti, const SchemaOrario& schema, char separatore,
                        Arrotondamento arrotondamento = Arrotondamento::DelTesto);

// ---- positions and directions ------------------------------------------------------

// A latitude (lettere "NS") or a longitude ("EW") in radians: TestoGradiPrimi of
// |x|, then `spazio` and the first letter for x ≥ 0 (zero counts as north or
// east), the second below: "41°05.3'N", "45°30.0' S".
std::string TestoCoordinata(double x, std::string_view lettere, const SchemaAngolo& schema,
                            std::string_view spazio, char separatore, Arrotondamento arrotondamento);

// A direction in degrees rounded as the pattern `schema` shows it (|x| × 10^decimals,
// halves away from zero), then brought into [0, 360): 359.96 through "000.0"
// gives 0, so that no direction reads 360.
double GradiArrotondatiRidotti(double gradi, std::string_view schema);
// That direction through the pattern, followed by "°": "045°", "000.0°".
std::string TestoDirezione(double gradi, std::string_view schema, char separatore);
