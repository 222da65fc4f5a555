// Made-up skies for the planetarium's tests: bodies placed by hour angle and
// declination, or by altitude and azimuth, consistently in both frames, for an
// observer at a chosen latitude with sidereal time and longitude 0.
#pragma once

#include <cmath>

#include "services/visualizzazione.h"
#include "windows/frmStrova1/calcoli/stato_planetario.h"

struct CieloDiProva {
    double phi = GradiInRad(41.0 + 50.0 / 60);
    double theta = 0;  // apparent sidereal time + longitude, rad
    VistaPlanetario v;

    CieloDiProva()
    {
        for (int k = 0; k < AstriPlanetario; ++k) {
            v.NomiAstri[k] = ElencoAstri()[k];
            // Everything far below the horizon, out of the way, unless placed.
            PoniOrizzontale(k, GradiInRad(-60.0), GradiInRad(3.0 * k));
        }
    }

    // Body k at altitude h and azimuth a (rad), with the matching hour angle and
    // declination (right ascension = theta − H).
    void PoniOrizzontale(int k, double h, double a)
    {
        const double su = std::sin(h), nord = std::cos(h) * std::cos(a), est = std::cos(h) * std::sin(a);
        const double sd = std::sin(phi) * su + std::cos(phi) * nord;
        const double delta = std::asin(std::clamp(sd, -1.0, 1.0));
        const double H = std::atan2(-est, std::cos(phi) * su - std::sin(phi) * nord);
        Scrivi(k, h, a, theta - H, delta);
    }

    // Body k at hour angle H and declination delta (rad).
    void PoniEquatoriale(int k, double H, double delta)
    {
        const double su = std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::cos(H);
        const double nord = std::cos(phi) * std::sin(delta) - std::sin(phi) * std::cos(delta) * std::cos(H);
        const double est = -std::cos(delta) * std::sin(H);
        const double h = std::asin(std::clamp(su, -1.0, 1.0));
        double a = std::atan2(est, nord);
        if (a < 0) a += 2 * M_PI;
        Scrivi(k, h, a, theta - H, delta);
    }

    // The altitudes above the sea horizon and their signs, from the refracted
    // altitudes and the dip, as the display tables hold them.
    void SopraIlMare(double dip)
    {
        for (int k = 0; k < AstriPlanetario; ++k) {
            v.AltezzeAssolute[0][k] = v.CoordAstri[1][k] + dip;
            v.SegnoAltezza[k].assign(1, v.AltezzeAssolute[0][k] >= 0 ? ' ' : '-');
        }
    }

    void Scrivi(int k, double h, double a, double alfa, double delta)
    {
        v.CoordAstri[0][k] = a;
        v.CoordAstri[1][k] = h;
        v.CoordAstri[2][k] = alfa;
        v.CoordAstri[3][k] = delta;
        v.AltezzeAssolute[0][k] = h;
        v.SegnoAltezza[k].assign(1, h >= 0 ? ' ' : '-');
    }
};
