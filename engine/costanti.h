// The engine's numeric constants, in one place and one style (UPPER_SNAKE_CASE).
// Each keeps the exact literal the computations were checked with: the published
// check values of the system depend on these roundings, so two constants of the
// same quantity rounded differently (the light time for one astronomical unit)
// stay two constants.
#pragma once

// ---- π ------------------------------------------------------------------------
// π and 2π are the fourteen-decimal literals 3.14159265358979 and
// 6.28318530717958 wherever an angle is added or reduced, not the full double π:
// the published check values of the system were computed with them.
inline constexpr double PI_STROVA = 3.14159265358979;
inline constexpr double DUEPI_STROVA = 6.28318530717958;
inline constexpr double MEZZOPI_STROVA = 3.14159265358979 / 2;  // 1.570796326794895

// ---- units --------------------------------------------------------------------
// Arcseconds and seconds of time in one radian, as the star catalogue's proper
// motions are turned to radians per year (206265 / 15 rounded to 13751).
inline constexpr double SECONDI_ARCO_PER_RAD = 206265;
inline constexpr double SECONDI_TEMPO_PER_RAD = 13751;

// ---- the Earth's orbit and figure -----------------------------------------------
// Cosine and sine of the obliquity of J2000.0, 23.4392911°, to nine decimals: they
// turn the ecliptic places of J2000.0 (the Sun's rectangular coordinates and
// Pluto's theory) to the equator of J2000.0.
inline constexpr double COS_EPS_J2000 = 0.917482062;
inline constexpr double SIN_EPS_J2000 = 0.397777156;

// Light time for one astronomical unit, days: the planets' and Pluto's light-time
// step (Meeus, "Astronomical Algorithms", eq. 33.3).
inline constexpr double TEMPO_LUCE_UA = 0.0057755183;
// The same light time as the Sun's aberration writes it, −0.005775518 R Δλ with the
// Sun's daily motion Δλ (Meeus, ch. 25): one decimal fewer.
inline constexpr double TEMPO_LUCE_UA_ABERRAZIONE_SOLE = 0.005775518;

// Constant of aberration κ = 20.49552″, in radians (planets and stars).
inline constexpr double KAPPA_ABERRAZIONE = 9.936508497454107e-05;

// Equatorial horizontal parallax of a body at one astronomical unit, arcseconds
// (the Sun, the planets and Pluto; the Moon's comes from its distance in km).
inline constexpr double PARALLASSE_UA_SECONDI = 8.794;

// The Earth's equatorial radius and the Moon's radius in Earth equatorial radii
// (the Moon's horizontal parallax and semidiameter).
inline constexpr double RAGGIO_EQUATORIALE_TERRA_KM = 6378.14;
inline constexpr double RAGGIO_LUNA_RAGGI_TERRESTRI = 0.272481;

// ---- refraction -----------------------------------------------------------------
// Depth below the horizon, degrees, under which the engine refraction adds nothing:
// one for the Sun and the planets, one for the Moon and the stars.
inline constexpr double TAGLIO_RIFRAZIONE_SOLE_PIANETI = 5.09;
inline constexpr double TAGLIO_RIFRAZIONE_LUNA_STELLE = 5.109;
