// The horizon of a sextant sight, as the sextant and lunar-distances windows
// both show it: the frame "Tipo di orizzonte" with its three options, and what
// the choice does to the sight's boxes.
//
// Against the sea horizon the altitude is corrected for the dip of the horizon
// from the height of eye (2.5 m unless told); an artificial horizon (a bubble
// or a gyroscope) has no dip, so the height of eye is 0 and cannot be typed; a
// reflecting horizon (a basin of mercury or oil) shows the body and its image,
// and the sextant reads twice the altitude.
#pragma once

#include <QString>

#include "navigazione/lettura_osservazione.h"
#include "navigazione/osservazione.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// The design names of one sight's horizon controls, and the caption of its
// sea-horizon option (each sight has its own access key).
struct NomiOrizzonte {
    const char *cornice, *naturale, *testoNaturale, *diretto, *riflesso;
};

struct OrizzonteOsservazione {
    QGroupBox* cornice = nullptr;
    QRadioButton* naturale = nullptr;
    QRadioButton* diretto = nullptr;
    QRadioButton* riflesso = nullptr;

    // The option chosen.
    TipoOrizzonte Tipo() const;
};

// The frame at 120, 240 twips inside the sight's frame, its three options one
// under the other, the sea horizon chosen.
OrizzonteOsservazione CreaOrizzonte(QWidget* cornice, const NomiOrizzonte& nomi, double larghezza, double altezza,
                                    double larghezzaNaturale);

// The altitude's caption for a horizon: "Altezza dell'astro", or "Doppio
// dell'altezza dell'astro" on a reflecting horizon.
QString DidascaliaAltezza(TipoOrizzonte tipo = TipoOrizzonte::Naturale);

// A horizon chosen: the height of eye and its caption enabled, with 2.5 m, on
// the sea horizon, disabled with 0 otherwise; the altitude's caption.
void ApplicaOrizzonte(TipoOrizzonte tipo, QLabel* labelAltezza, QLabel* labelElevazione, QLineEdit* elevazione);

// The controls both sight windows give one sight: its frame and horizon, the
// body list, the altitude in degrees and minutes, the air, the index error and
// the height of eye with their captions.
struct CaselleOsservazione {
    QGroupBox* frame = nullptr;
    OrizzonteOsservazione orizzonte;
    QComboBox* corpo = nullptr;
    QLabel* labelAltezza = nullptr;
    QLineEdit* gradi = nullptr;
    QLineEdit* primi = nullptr;
    QLineEdit* pressione = nullptr;
    QLineEdit* temperatura = nullptr;
    QLineEdit* erroreIndice = nullptr;
    QLabel* labelElevazione = nullptr;
    QLineEdit* elevazione = nullptr;

    // The texts of those controls and the horizon chosen, for the sight's reading
    // (the date and time are the window's own).
    TestiOsservazione Testi() const;
    // The horizon chosen, applied to the height of eye and the altitude's caption.
    void ApplicaOrizzonte() const;
};

