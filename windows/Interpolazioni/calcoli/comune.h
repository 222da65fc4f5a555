// Pieces shared by the calculators of the route window: the messages they hand
// back to the window, an angle as the user types it (whole degrees, decimal
// minutes, hemisphere), number patterns shown with the locale's decimal
// separator, and the position text of a latitude or longitude.
//
// Nothing here touches a widget: the window reads its boxes, passes numbers in
// and shows the texts and messages that come back.
#pragma once

#include <string>
#include <vector>

namespace interpolazioni {

enum class Icona { Esclamazione, Informazione };

// One modal message: prompt, title, icon (one OK button).
struct Messaggio {
    std::string testo;
    std::string titolo;
    Icona icona = Icona::Esclamazione;
    bool operator==(const Messaggio&) const = default;
};

// An angle as typed: whole degrees, decimal minutes and the hemisphere box
// ("Sud" or "Ovest" make it negative; any other text counts as north or east).
struct AngoloDigitato {
    double gradi = 0;
    double primi = 0;
    bool negativo = false;
};

// The number at the start of a box's text, read with a point whatever the
// regional settings (the services' LeggiNumero; 0 when there is none).
double LeggiNumeroTesto(const std::string& testo);

// degrees + minutes/60 in radians, negated for south or west.
double InRadianti(const AngoloDigitato& a);

// True when the hemisphere box reads exactly "Sud" or "Ovest".
bool EmisferoNegativo(const std::string& testoCombo);

// A number through a display pattern of the kind "0", "00", "000.0", "##0.0",
// "###0": as many decimals as the pattern has after the point, at least as many
// integer digits as it has "0" before it; halves rounded away from zero;
// `separatore` is the decimal separator of the regional settings.
std::string FormattaNumero(double x, const std::string& schema, char separatore);

// Position text: |angle| split into whole degrees and decimal minutes (carry at
// 59.95'), e.g. 45°30.0' N; the letter N/S or E/W from the sign (zero counts as
// north or east). `conSpazio` false drops the blank before the letter.
std::string TestoLatitudine(double lat, char separatore, bool conSpazio = true);
std::string TestoLongitudine(double lon, char separatore, bool conSpazio = true);

// Degrees and decimal minutes of a signed angle in radians, without a letter:
// 29°57.0' (floor of the degrees, so −0.5° shows as -1°30.0').
std::string TestoGradiPrimi(double x, char separatore);

// A direction in degrees rounded as the pattern `schema` shows it, then brought
// into [0, 360): 359.96 through "000.0" gives 0, so that no course reads 360.0°.
double GradiArrotondatiRidotti(double gradi, const std::string& schema);

// A course in radians shown in degrees through `schema` followed by "°",
// rounded before it is reduced (000.0°, never 360.0°).
std::string TestoRotta(double rotta, const std::string& schema, char separatore);

}  // namespace interpolazioni
