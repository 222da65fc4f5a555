// Pieces shared by the calculators of the route window: an angle as the user
// types it (whole degrees, decimal minutes, hemisphere), and the position and
// course texts. The calculators hand their messages back to the window as the
// services' Messaggio.
//
// Nothing here touches a widget: the window reads its boxes, passes numbers in
// and shows the texts and messages that come back.
#pragma once

#include <string>

#include "services/ingresso.h"  // Messaggio

namespace interpolazioni {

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

// A position as typed: latitude and longitude (degrees, minutes, hemisphere).
struct PosizioneDigitata {
    AngoloDigitato lat, lon;
};

// Whether a typed position lies on the sphere: its latitude at most 90° and its
// longitude at most 180°, each as degrees + minutes/60, a number from 0 up to
// the limit whatever the hemisphere. The minutes count through the sum, so
// 90° 0.5' lies beyond 90° and 89° 60' does not; a text too long for a number
// (read as the largest one), and a sum beyond every number, lie beyond too.
// The one rule for every box of the window that takes a position or a
// latitude: a parallel (mixed sailing's limiting one) is given as a position
// with its latitude alone, its longitude left at 0.
bool PosizioneSullaSfera(const PosizioneDigitata& p);

// The window's data message: "Alcuni dati sono mancanti od incorretti!" under
// "Inserire i dati corretti", with the exclamation icon.
Messaggio MessaggioDati();

// The route window's numbers go through the services' pattern formatter with
// Arrotondamento::DelProdotto, the decimal separator of the regional settings
// passed in as `separatore`.

// Position text: |angle| split into whole degrees and decimal minutes (carry at
// 59.95'), e.g. 45°30.0' N; the letter N/S or E/W from the sign (zero counts as
// north or east). `conSpazio` false drops the blank before the letter.
std::string TestoLatitudine(double lat, char separatore, bool conSpazio = true);
std::string TestoLongitudine(double lon, char separatore, bool conSpazio = true);

// A course in radians shown in degrees through `schema` followed by "°",
// rounded before it is reduced (000.0°, never 360.0°).
std::string TestoRotta(double rotta, const std::string& schema, char separatore);

}  // namespace interpolazioni
