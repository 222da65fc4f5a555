// The sextant window frmSestante, the main window: shown at the end of start-up,
// kept (hidden when closed by its title bar) until the end.
//
// It holds the dead reckoning and run (kept in CoordSes.txt), up to three sights,
// "&Calcola" and the results. The reduction and the fix are the plain functions of
// calcoli/; this class reads the controls, calls them and applies what they give.
// Every control is named as in the window's design, so tests find it by name.
#pragma once

#include <QString>

#include "windows/comune/finestra.h"
#include "windows/comune/orizzonte.h"
#include "windows/frmSestante/calcoli/calcola.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TestiDelFile;

class frmSestante : public FinestraStrova {
    Q_OBJECT
public:
    static constexpr double LarghezzaProgetto = 11880;
    static constexpr double AltezzaProgetto = 8475;

    explicit frmSestante(GestoreFinestre& gestore);
    void Carica() override;

    // The Delta T caption, written by every Delta T computation of any window.
    QLabel* Labeldt() const { return labeldt_; }

    // "&Calcola": the reduction of the sights in use and the fix.
    void CalcolaPuntoNave();
    // Empties the three result boxes and hides the four notices.
    void AzzeraRisultati();
    // Rewrites CoordSes.txt from the ten dead-reckoning boxes.
    void SalvaCoordSes();
    // The ten lines of CoordSes.txt for the dead-reckoning controls.
    QStringList RigheCoordSes() const;

    // The working values of the three sights after the last "&Calcola".
    const SchedaOsservazione& Scheda(int n) const { return schede_[n]; }
    const InclinazioneOrizzonte& Inclinazione() const { return inclinazione_; }

private:
    // The controls of one sight (index 0, 1, 2).
    struct Osservazione : CaselleOsservazione {
        QLabel* labelAstro = nullptr;
        QLineEdit* data[6] = {};      // year, month, day, hour, minutes, seconds
        QLabel* labelData[6] = {};
        QLabel* labelGradi = nullptr;
        QLabel* labelPrimi = nullptr;
        QLabel* labelAtmosfera = nullptr;
        QLabel* labelPressione = nullptr;
        QLabel* labelTemperatura = nullptr;
        QLabel* labelErroreIndice = nullptr;
        bool gnomone = false;           // the sight is in the gnomon state
        QString erroreIndicePrima;      // the index error before the gnomon was chosen
        QString elevazionePrima;        // the height of eye before the gnomon was chosen
    };

    void CreaOsservazione(int n);
    void ImpostaNumeroOsservazioni();
    void ImpostaOrizzonte(int n);
    void AdattaOsservazione(int n);
    void LeggiCoordSes();
    void PreimpostaOrario();
    NumeroOsservazioni Modo() const;
    TipoOrizzonte Orizzonte(int n) const;
    void ImpostaGruppo(int n, bool abilitato);
    // Label58's caption and size: `punti` times the common scale factor, or as
    // they stand when `scalato` is false.
    void ImpostaLabel58(const QString& testo, double punti, bool scalato = true);

    Osservazione oss_[3];
    QGroupBox* frame4_ = nullptr;
    QRadioButton* option12_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* stima_[8] = {};  // Text13, Text14, Text17, Text18, Text15, Text16, Text19, Text20
    TestiDelFile* testiFile_ = nullptr;  // what CoordSes.txt keeps of the boxes
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QPushButton* calcola_ = nullptr;
    QLabel* label58_ = nullptr;
    QLineEdit* text45_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QLabel* label59_ = nullptr;
    QLineEdit* text46_ = nullptr;
    QLabel* label62_ = nullptr;
    QLabel* label64_ = nullptr;
    QLineEdit* text47_ = nullptr;
    QLabel* label65_ = nullptr;
    QLabel* label55_ = nullptr;
    QLabel* label60_ = nullptr;
    QLabel* label61_ = nullptr;
    QLabel* labeldt_ = nullptr;

    bool caricamento_ = false;  // set-up is filling the boxes: no file writes
    SchedaOsservazione schede_[3];
    InclinazioneOrizzonte inclinazione_;
};
