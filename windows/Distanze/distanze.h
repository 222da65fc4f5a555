// The lunar-distances window Distanze: created hidden at start-up, kept (hidden
// when closed by its title bar) until the end.
//
// From a distance measured between the Moon's bright limb and a reference body
// and two altitude sights it finds the exact Universal Time and the position.
// It holds the dead reckoning, the date and the run (kept in CoordLun.txt), the
// measured distance, the two sights, "Calcola l'&ora" and "&Calcola le
// coordinate ed aggiorna l'ora" with their results. The prediction, the time
// search and the passes are the plain functions of calcoli/; this class reads
// the controls, calls them and shows what they give. Every control is named as
// in the window's design, so tests find it by name.
#pragma once

#include <QString>

#include "windows/Distanze/calcoli/punto_distanze.h"
#include "windows/comune/finestra.h"
#include "windows/comune/orizzonte.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TestiDelFile;

class Distanze : public FinestraStrova {
    Q_OBJECT
public:
    static constexpr double LarghezzaProgetto = 11880;
    static constexpr double AltezzaProgetto = 8355;

    explicit Distanze(GestoreFinestre& gestore);
    void Carica() override;

    // The Delta T caption, written by every Delta T computation of any window.
    QLabel* Labeldtdis() const { return labeldtdis_; }

    // "Calcola l'&ora": the time of the measured distance for the dead reckoning.
    void CalcolaOraDistanza();
    // "&Calcola le coordinate ed aggiorna l'ora": the time and the fix.
    void PuntoDistanzeLunari();
    // Empty the four results (Text25, Text34, Text1, Text35), or only the
    // three of the fix (Text1, Text34, Text35).
    void AzzeraOraEPunto();
    void AzzeraPunto();
    // Rewrites CoordLun.txt from the ten dead-reckoning and run controls.
    void SalvaCoordLun();
    // The ten lines of CoordLun.txt for the dead-reckoning controls.
    QStringList RigheCoordLun() const;

    // What the last computation gave (passes, fixes, records of the sights).
    const RisultatoDistanze& Risultato() const { return risultato_; }

private:
    // The controls of one sight (0: Frame3, 1: Frame2).
    struct Osservazione : CaselleOsservazione {
        QLineEdit* secondi = nullptr;  // seconds from the sight to the distance
    };

    void CreaPosizioneEData();
    void CreaDistanza();
    void CreaOsservazione(int n);
    void CreaRisultati();
    void OrdineTabulazione();
    void PreparaDistanze();
    void ImpostaOrizzonteDistanze(int n);
    void ControlloDistanzaLunare();
    IngressoDistanze LeggiIngresso() const;
    MotoriDistanze Motori();
    // Dead reckoning and run, in the order of CoordLun.txt's lines 1, 2, 4, 5, 7 to 10.
    TestiDelFile* testiFile_ = nullptr;  // what CoordLun.txt keeps of the boxes
    QLineEdit* txtLatgr_ = nullptr;
    QLineEdit* txtLatmn_ = nullptr;
    QComboBox* cboNS_ = nullptr;
    QLineEdit* txtLgtgr_ = nullptr;
    QLineEdit* txtLgtmn_ = nullptr;
    QComboBox* cboEO_ = nullptr;
    QLineEdit* text36_ = nullptr;  // true heading
    QLineEdit* text37_ = nullptr;  // own speed
    QLineEdit* text38_ = nullptr;  // set of the current
    QLineEdit* text39_ = nullptr;  // drift
    QLineEdit* txtData_ = nullptr;
    QLineEdit* txtMes_ = nullptr;
    QLineEdit* txtAnn_ = nullptr;
    // The distance.
    QComboBox* cboRif_ = nullptr;
    QLineEdit* text11_ = nullptr;  // whole degrees
    QLineEdit* text12_ = nullptr;  // minutes
    QLineEdit* text2_ = nullptr;   // index error of the distance
    Osservazione oss_[2];
    // Results.
    QLineEdit* text25_ = nullptr;  // time of the distance
    QLineEdit* text34_ = nullptr;  // the fix
    QLineEdit* text1_ = nullptr;   // time of the fix
    QLineEdit* text35_ = nullptr;  // uncertainty radius
    QLabel* labeldtdis_ = nullptr;

    RisultatoDistanze risultato_;
};
