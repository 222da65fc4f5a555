#include "services/istante.h"

#include <cmath>
#include <limits>

#include "services/deltat.h"

namespace {

// A whole number held in a double (a floor, possibly huge for absurd years) as a
// 64-bit integer, saturating instead of overflowing.
std::int64_t InteroSaturato(double x)
{
    constexpr double massimo = 9.2e18;
    if (!(x == x)) return 0;
    if (x >= massimo) return std::numeric_limits<std::int64_t>::max();
    if (x <= -massimo) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

double Polinomio(double x, std::initializer_list<double> coefficienti)
{
    // Horner's scheme would reorder the rounding; the terms are summed in order
    // with the powers formed one by one, the way the fits were published.
    double somma = 0, potenza = 1;
    for (double c : coefficienti) {
        somma = somma + c * potenza;
        potenza = potenza * x;
    }
    return somma;
}

}  // namespace

GiornoGiulianoCalcolato GiornoGiuliano(const DataOraUT& istante)
{
    GiornoGiulianoCalcolato r;
    // January and February count as months 13 and 14 of the previous year, on
    // working copies: the caller's date is not touched.
    double anno = istante.Anno;
    double mese = istante.Mese;
    if (mese == 1 || mese == 2) {
        mese = mese + 12;
        anno = anno - 1;
    }
    const double a = std::floor(anno / 100);
    double b = 2 - a + std::floor(a / 4);
    if (anno <= 1581 || (anno == 1582 && mese < 10) ||
        (anno == 1582 && mese == 10 && istante.Giorno <= 4)) {
        b = 0;  // Julian calendar up to 4 October 1582
    }
    // Summed left to right as written (Meeus 7.1): the day's fractions are added one
    // by one to the day number, and taken off one by one again for the weekday.
    r.GiornoGiuliano = std::floor(365.25 * (anno + 4716)) + std::floor(30.6001 * (mese + 1)) +
                       istante.Giorno + b - 1524.5 + istante.Ora / 24 + istante.Minuto / 1440 +
                       istante.Secondo / 86400;
    r.SecoloGregoriano = InteroSaturato(a);
    r.CorrezioneGregoriana = InteroSaturato(b);

    // Weekday: JD + 1.5 of the day's 0h, modulo 7, is 0 on a Sunday. The
    // remainder is taken in floating point, where fmod is exact at any size:
    // w − 7 floor(w / 7) loses every digit of a huge day count (an absurd year)
    // and could leave a value no machine integer holds.
    const double w = r.GiornoGiuliano - istante.Ora / 24 - istante.Minuto / 1440 -
                     istante.Secondo / 86400 + 1.5;
    double resto = std::fmod(w, 7.0);
    if (resto < 0) resto = resto + 7;
    resto = std::nearbyint(resto);
    if (resto >= 7) resto = resto - 7;
    r.GiornoSettimana = resto >= 0 && resto < 7 ? static_cast<int>(resto) : 0;  // NaN: Sunday
    return r;
}

double DeltaTAnno(double anno, double mese, double giorno, double giornoGiulianoUT,
                  RegolaDeltaT regola)
{
    const double y = (giornoGiulianoUT - 2451545) / 36525;
    const double theta = (anno + mese / 12 + giorno / 365.25 - 1900) / 100;
    const double a = std::floor(anno);

    if (regola == RegolaDeltaT::Navigazione && a > 2010) {
        return 66 + std::floor((anno - 2010) * 0.35);
    }
    if (a < 948) return 2177 + 497 * y + 44.1 * y * y;
    if (a <= 1799) return 102 + 102 * y + 25.3 * y * y;
    if (a <= 1899) {
        return Polinomio(theta, {-2.5, 228.95, 5218.61, 56282.84, 324011.78, 1061660.75,
                                 2087298.89, 2513807.78, 1818961.41, 727058.63, 123563.95});
    }
    if (a <= 1996) {
        return Polinomio(theta, {-2.44, 87.24, 815.2, -2637.8, -18756.33, 124906.15,
                                 -303191.19, 372919.88, -232424.66, 58353.42});
    }
    if (a == 1997) return 63;
    if (a == 1998) return 63.5;
    if (a == 1999) return 64;
    if (a <= 2007) return 65;
    if (a <= 2011) return 66;
    if (a <= 2014) return 67;
    if (a <= 2016) return 68;
    return 69;
}

ArgomentiFondamentali CalcolaArgomentiFondamentali(double T)
{
    const double T2 = T * T, T3 = T2 * T;
    ArgomentiFondamentali a;
    a.D = GradiInRad(297.85036 + 445267.11148 * T - 0.0019142 * T2 + T3 / 189474);
    a.M = GradiInRad(357.52772 + 35999.05034 * T - 0.0001603 * T2 - T3 / 300000);
    a.Mprimo = GradiInRad(134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250);
    a.F = GradiInRad(93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270);
    a.Omega = GradiInRad(125.04452 - 1934.136261 * T + 0.0020708 * T2 + T3 / 450000);
    return a;
}

Nutazione NutazioneBreve(const ArgomentiFondamentali& a, double T)
{
    // Multiples of D, M, M', F, Ω and the coefficients in 0.0001″:
    // Δψ term (S + S'T) sin(arg), Δε term (C + C'T) cos(arg).
    struct Termine { int d, m, mp, f, om; double s, s1, c, c1; };
    static constexpr Termine termini[13] = {
        {0, 0, 0, 0, 1, -171996, -174.2, 92025, 8.9},
        {-2, 0, 0, 2, 2, -13187, -1.6, 5736, -3.1},
        {0, 0, 0, 2, 2, -2274, -0.2, 977, -0.5},
        {0, 0, 0, 0, 2, 2062, 0.2, -895, 0.5},
        {0, 1, 0, 0, 0, 1426, -3.4, 54, -0.1},
        {0, 0, 1, 0, 0, 712, 0.1, -7, 0},
        {-2, 1, 0, 2, 2, -517, 1.2, 224, -0.6},
        {0, 0, 0, 2, 1, -386, -0.4, 200, 0},
        {0, 0, 1, 2, 2, -301, 0, 129, -0.1},
        {-2, -1, 0, 2, 2, 217, -0.5, -95, 0.3},
        {-2, 0, 1, 0, 0, -158, 0, 0, 0},
        {-2, 0, 0, 2, 1, 129, 0.1, -70, 0},
        {0, 0, -1, 2, 2, 123, 0, -53, 0},
    };
    double dpsi = 0, deps = 0;
    for (const auto& t : termini) {
        const double arg = t.d * a.D + t.m * a.M + t.mp * a.Mprimo + t.f * a.F + t.om * a.Omega;
        dpsi = dpsi + (t.s + t.s1 * T) * std::sin(arg);
        deps = deps + (t.c + t.c1 * T) * std::cos(arg);
    }
    Nutazione n;
    n.Longitudine = GradiInRad(dpsi / 3600 / 10000);
    n.Obliquita = GradiInRad(deps / 3600 / 10000);
    return n;
}

double ObliquitaMediaLaskar(double T)
{
    const double U = T / 100;
    const double secondi = Polinomio(U, {0, -4680.93, -1.55, 1999.25, -51.38, -249.67, -39.05,
                                         7.12, 27.87, 5.79, 2.45});
    return GradiInRad(23 + 26.0 / 60 + 21.448 / 3600 + secondi / 3600);
}

TempoSiderale CalcolaTempoSiderale(double giornoGiulianoUT, double T,
                                   double nutazioneLongitudine, double obliquitaVera)
{
    TempoSiderale ts;
    ts.Medio = GradiInRad(280.46061837 + 360.98564736629 * (giornoGiulianoUT - 2451545) +
                          0.000387933 * T * T - T * T * T / 38710000);
    ts.Apparente = RiduciRadianti(ts.Medio + nutazioneLongitudine * std::cos(obliquitaVera));
    return ts;
}

void CalcolaOrientamento(Motore& motore, double giornoGiulianoUT, double T)
{
    OrientamentoTerra& o = motore.Orientamento;
    const ArgomentiFondamentali a = CalcolaArgomentiFondamentali(T);
    o.ElongMediaLuna = a.D;
    o.AnomMediaSole = a.M;
    o.AnomMediaLuna = a.Mprimo;
    o.ArgLatLuna = a.F;
    o.NodoLuna = a.Omega;

    const Nutazione n = NutazioneBreve(a, T);
    o.NutazioneLongitudine = n.Longitudine;
    o.NutazioneObliquita = n.Obliquita;

    o.EccOrbitaTerra = 0.016708634 - 0.000042037 * T - 0.0000001267 * T * T;
    o.LongPerielio = GradiInRad(102.93735 + 1.71946 * T + 0.00046 * T * T);

    o.ArgomentoObliquita = T / 100;
    o.ObliquitaMedia = ObliquitaMediaLaskar(T);
    o.ObliquitaVera = o.ObliquitaMedia + o.NutazioneObliquita;

    const TempoSiderale ts =
        CalcolaTempoSiderale(giornoGiulianoUT, T, o.NutazioneLongitudine, o.ObliquitaVera);
    o.TempoSideraleMedio = ts.Medio;
    o.TempoSideraleApparente = ts.Apparente;
}

namespace {

RisultatoIstante CalcolaIstanteCon(Motore& motore, const DataOraUT& istante,
                                   RegolaDeltaT regola, ImpostazioneDeltaT* impostazione)
{
    StatoIstante& s = motore.Istante;
    s.AnnoOss = istante.Anno;
    s.MeseOss = istante.Mese;
    s.GiornoOss = istante.Giorno;
    s.OraOss = istante.Ora;
    s.MinutoOss = istante.Minuto;
    s.SecondoOss = istante.Secondo;

    RisultatoIstante r;
    r.Giorno = GiornoGiuliano(istante);
    s.GiornoGiulianoUT = r.Giorno.GiornoGiuliano;
    r.SecoliGiulianiUT = (s.GiornoGiulianoUT - 2451545) / 36525;
    r.SecoliDeltaT = (istante.Anno + istante.Mese / 12 + istante.Giorno / 365.25 - 1900) / 100;

    // Everything from here on uses the caller's values, never the date fields of
    // the state: the captions sent by the setting may wake windows that write them.
    r.DeltaTModello =
        DeltaTAnno(istante.Anno, istante.Mese, istante.Giorno, s.GiornoGiulianoUT, regola);
    double deltaT = r.DeltaTModello;
    if (impostazione) deltaT = impostazione->ApplicaModoDeltaT(r.DeltaTModello);
    s.DeltaT = deltaT;

    double secondi = istante.Ora * 3600 + istante.Minuto * 60 + istante.Secondo + deltaT;
    if (secondi >= 86400) secondi = secondi - 86400;
    else if (secondi < 0) secondi = secondi + 86400;
    r.SecondiTT = secondi;

    s.GiornoGiulianoTT = s.GiornoGiulianoUT + deltaT / 86400;
    s.SecoliGiuliani = (s.GiornoGiulianoTT - 2451545) / 36525;
    s.MillenniGiuliani = s.SecoliGiuliani / 10;

    CalcolaOrientamento(motore, s.GiornoGiulianoUT, s.SecoliGiuliani);
    return r;
}

}  // namespace

RisultatoIstante CalcolaIstante(Motore& motore, const DataOraUT& istante,
                                RegolaDeltaT regola, ImpostazioneDeltaT& impostazione)
{
    return CalcolaIstanteCon(motore, istante, regola, &impostazione);
}

RisultatoIstante CalcolaIstante(Motore& motore, const DataOraUT& istante, RegolaDeltaT regola)
{
    return CalcolaIstanteCon(motore, istante, regola, nullptr);
}

void CalcolaIstanteDaGiornoGiuliano(Motore& motore, double giornoGiulianoUT, double deltaT)
{
    StatoIstante& s = motore.Istante;
    s.GiornoGiulianoUT = giornoGiulianoUT;
    s.DeltaT = deltaT;
    s.GiornoGiulianoTT = giornoGiulianoUT + deltaT / 86400;
    s.SecoliGiuliani = (s.GiornoGiulianoTT - 2451545) / 36525;
    s.MillenniGiuliani = s.SecoliGiuliani / 10;
    CalcolaOrientamento(motore, giornoGiulianoUT, s.SecoliGiuliani);
}

DataCalendario DataDaGiornoGiuliano(double giornoGiuliano)
{
    const double z = std::floor(giornoGiuliano + 0.5);
    const double f = giornoGiuliano + 0.5 - z;
    double a = z;
    if (z >= 2299161) {
        const double alfa = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alfa - std::floor(alfa / 4);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);

    DataCalendario data;
    data.Giorno = b - d - std::floor(30.6001 * e) + f;
    data.Mese = e < 14 ? e - 1 : e - 13;
    data.Anno = data.Mese > 2 ? c - 4716 : c - 4715;
    return data;
}
