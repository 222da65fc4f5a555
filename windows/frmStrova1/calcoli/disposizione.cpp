#include "windows/frmStrova1/calcoli/disposizione.h"

const char* const kAvvisoRisoluzione =
    "Chiudere Strova ed aumentare la risoluzione dello schermo da Avvio/Start, Pannello di "
    "Controllo, Schermo.";
const char* const kTitoloRisoluzione = "Risoluzione dello schermo insufficiente";
const char* const kAvvisoBarraA =
    "Chiudere Strova ed aumentare la risoluzione dello schermo da Avvio/Start, Pannello di "
    "Controllo, Schermo, oppure spostare la Barra delle Applicazioni in basso od in alto.";
const char* const kAvvisoBarraB =
    "Per una migliore visualizzazione si consiglia di chiudere Strova e spostare la Barra delle "
    "Applicazioni in basso od in alto.";
const char* const kTitoloBarra = "Barra delle Applicazioni";

RisultatoGeometria GeometriaSchermo(const MisuraPerDisposizione& misura)
{
    RisultatoGeometria r;
    DisposizioneFinestre& d = r.disposizione;
    auto avvisa = [&](const char* testo, const char* titolo) { r.avvisi.push_back({testo, titolo, IconaMessaggio::Esclamazione}); };

    // An unmeasurable screen is taken as the design screen, so that the scale
    // factor can never stay at 0.
    int wPx = misura.larghezzaPixel.value_or(0), hPx = misura.altezzaPixel.value_or(0);
    if (wPx <= 0 || hPx <= 0) {
        wPx = 800;
        hPx = 600;
    }
    const double SW = wPx * kTwipsPerPixel, SH = hPx * kTwipsPerPixel;
    // A desktop without a taskbar: a bar of zero height along the bottom edge.
    const BordiBarra barra = misura.barra.value_or(BordiBarra{0, hPx, wPx, hPx});

    // The ratio and its thresholds compared in single precision.
    const float rapporto = static_cast<float>(SW / SH);
    const bool largo = rapporto > static_cast<float>(1.36);
    const bool stretto = rapporto < static_cast<float>(1.3);
    const bool sotto136 = rapporto < static_cast<float>(1.36);

    if (SH < 9000)
        avvisa(kAvvisoRisoluzione, kTitoloRisoluzione);

    d.FattoreScala = SH / 9000;
    d.BarraSinistra = barra.sinistra * kTwipsPerPixel;
    d.BarraAlto = barra.alto * kTwipsPerPixel;
    d.BarraDestra = barra.destra * kTwipsPerPixel;
    d.BarraBasso = barra.basso * kTwipsPerPixel;

    // Taskbar at the bottom.
    if (d.BarraAlto > 3000 * d.FattoreScala) {
        d.SinistraFinestra = 0;
        d.LarghezzaFinestra = 12000 * d.FattoreScala;
        d.AltoFinestra = 0;
        d.AltezzaFinestra = d.BarraAlto;
        if (largo)
            d.SinistraFinestra = (SW - d.LarghezzaFinestra) / 2;
    }
    auto avvisiLato = [&] {
        if (SH == 9000)
            avvisa(kAvvisoBarraA, kTitoloBarra);
        if (sotto136)
            avvisa(kAvvisoBarraB, kTitoloBarra);
    };
    auto altezzaEFattoreLato = [&] {
        d.AltoFinestra = 0;
        d.AltezzaFinestra = SH;
        d.FattoreScala = d.FattoreScala * d.LarghezzaFinestra / SW;
        if (largo)
            d.FattoreScala = SH / 9000;
    };
    // Taskbar at the left: the window starts right of it.
    if (d.BarraDestra < 8000 * d.FattoreScala) {
        avvisiLato();
        d.SinistraFinestra = d.BarraDestra;
        d.LarghezzaFinestra = SW - d.BarraDestra;
        if (largo) {
            d.LarghezzaFinestra = 12000 * d.FattoreScala;
            d.SinistraFinestra = (SW - d.LarghezzaFinestra + d.BarraDestra) / 2;
        }
        altezzaEFattoreLato();
    }
    // Taskbar at the right: the window ends left of it.
    if (d.BarraSinistra > 8000 * d.FattoreScala) {
        avvisiLato();
        d.SinistraFinestra = 0;
        d.LarghezzaFinestra = d.BarraSinistra;
        if (largo) {
            d.LarghezzaFinestra = 12000 * d.FattoreScala;
            d.SinistraFinestra = (d.BarraSinistra - d.LarghezzaFinestra) / 2;
        }
        altezzaEFattoreLato();
    }
    // Taskbar at the top: the window starts below it.
    if (d.BarraBasso < 6000 * d.FattoreScala) {
        d.SinistraFinestra = 0;
        d.LarghezzaFinestra = 12000 * d.FattoreScala;
        d.AltoFinestra = d.BarraBasso;
        d.AltezzaFinestra = 9000 * d.FattoreScala - d.BarraBasso;
        if (largo)
            d.SinistraFinestra = (SW - d.LarghezzaFinestra) / 2;
    }
    // Narrow screens (5:4 and the like): 1024 x 768 pixels in the middle.
    if (stretto) {
        d.FattoreScala = 1.28;
        d.LarghezzaFinestra = 15360;
        d.AltezzaFinestra = 11520;
        d.SinistraFinestra = (SW - 15360) / 2;
        d.AltoFinestra = (SH - 11520) / 2;
    }
    return r;
}
