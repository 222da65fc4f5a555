// The planetarium window frmStrova1: created hidden at start-up, it stays in
// being until the end; it holds the one Delta T setting (frame Framedt) and the
// buttons to the other windows.
//
// Its controls bear the names of the design and stand at their design places in
// twips (Progetta); the window only reads its controls, calls the plain
// planetarium computation (windows/frmStrova1/calcoli) and applies the state it
// returns: the table grdPlanetario, the sky and eclipse labels and discs, the
// dials and the angular distance.
#pragma once

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "services/visualizzazione.h"
#include "windows/comune/finestra.h"
#include "windows/frmStrova1/calcoli/diagrammi.h"
#include "windows/frmStrova1/calcoli/stato_planetario.h"

class CorniceDeltaT;
class FormaStrova;
class GrigliaFlex;
class IconaAstro;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollBar;
class StampanteCaratteri;
class TestiDelFile;

class frmStrova1 : public FinestraStrova {
    Q_OBJECT
public:
    static constexpr double LarghezzaProgetto = 11880;
    static constexpr double AltezzaProgetto = 8475;

    explicit frmStrova1(GestoreFinestre& gestore);
    ~frmStrova1() override;

    // PreparaPlanetario: layout, the Delta T file, the place file, the clock's
    // UT, the start-up choices, then one recompute.
    void Carica() override;

    CorniceDeltaT* Cornice() const { return cornice_; }

    // RicalcolaPlanetario: the computation, the dials, the angular distance.
    void RicalcolaPlanetario();
    // The three steps on their own.
    void AggiornaPlanetario();
    void DisegnaDiagrammi();
    void DistanzaAngolareAstri();
    // The eclipse and transit preset of Combo1's text (Command1).
    void ImpostaEclisse();
    // The printout of the table (Command5).
    void StampaGriglia();
    // Rewrites CoordPla.txt from the six place controls.
    void SalvaCoordPla();

    // The state of the last computation, the display tables and how many
    // computations have run (for the tests and the other windows).
    const StatoPlanetario& Stato() const { return stato_; }
    const VistaPlanetario& Vista() const { return vista_; }
    int NumeroCalcoli() const { return calcoli_; }
    // The input boxes' texts as they stand.
    IngressiPlanetario Ingressi() const;

    // Who gives the printer of the next printout (the desktop's by default).
    std::function<std::unique_ptr<StampanteCaratteri>()> fabbricaStampante;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void CreaIngressi();
    void CreaDisegno();
    void CreaDiagrammi();
    void CreaDistanza();
    void CreaAltriControlli();
    void Collega();
    void LeggiCoordPla();
    // The six lines of CoordPla.txt for the place controls.
    QStringList RigheCoordPlaDaSalvare() const;
    void SvuotaNascoste();
    void ControllaAllaPerdita(QLineEdit* casella);
    void OraAllaPerdita(QLineEdit* casella, QScrollBar* barra);
    // The range check of one box, as on a loss of focus: its messages, then the
    // text it leaves (an emptied box is a change like any other). True when it
    // showed a message.
    bool ControllaCasella(QLineEdit* casella);
    // Before a computation reads the boxes: the checks of those the user typed
    // into since their last check (the focus may still be in one: a scroll bar or
    // an access key takes none), and of the Delta T box. True when one of them
    // showed a message.
    bool ControllaModificate();
    void ApplicaStato();
    // A press on a time scroll bar (a click, the wheel, a key that steps it, its
    // context menu) while a typed box waits for its check, or while the date
    // does not exist: the check runs first, and when it or the date check speaks
    // the press is spent on it (the menu is not shown).
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void ApplicaDeltaT();
    ImpostazioneDeltaT& ImpostazioneDT();
    QLineEdit* Casella(QWidget* genitore, const char* nome, const QString& testo, double x, double y,
                       double w, double h, int famiglia, const char* suggerimento = nullptr);

    CorniceDeltaT* cornice_;
    TestiDelFile* testiFile_ = nullptr;  // what CoordPla.txt keeps of the place boxes
    // Inputs (in Frame2).
    QGroupBox* Frame2_;
    QLineEdit *txtLatgr_, *txtLatmn_, *txtLgtgr_, *txtLgtmn_;
    QComboBox *cboNS_, *cboEO_;
    QLineEdit *txtData_, *txtMes_, *txtAnn_, *txtOra_, *txtMin_, *txtSec_;
    QLineEdit *txtAlt_, *txtTemp_, *txtPress_;
    QScrollBar *scrOre_, *scrMin_, *scrSec_;
    // Hidden result boxes of the time block, and the weekday list.
    QLineEdit *txtGiorno_, *txtJD_, *txtDelt_, *txtDT_, *txtADT_, *txtMDT_, *txtGDT_, *txtODT_,
        *txtminDT_, *txtSDT_;
    QListWidget* lstGiorno_;
    // The table, the progress bar, the hidden buttons, printing.
    GrigliaFlex* grdPlanetario_;
    QProgressBar* ProgressBar1_;
    QPushButton *cmdCal_, *cmdDist_, *Command5_;
    // Sky state and the discs.
    QLabel *lblSole_, *lblMag_, *lblPas_, *lblOcc_, *lblLunocc_;
    FormaStrova *shpSole_, *shpStrova_, *shpLuna_, *shpPam_, *shpPav_;
    // The dials.
    QComboBox* cboAltAzim_;
    QLabel *Label10_, *Label11_, *Label12_;
    FormaStrova *Shape1_, *Shape2_;
    IconaAstro *Image1_, *Image2_, *Image3_, *Image4_;
    bool scalaDisegnata_ = false;
    // The angular distance.
    QComboBox *Astri1_, *Astri2_;
    QLineEdit *Text1_, *Text2_;
    // The presets.
    QPushButton* Command1_;
    QComboBox* Combo1_;
    QListWidget* List1_;

    // The boxes with a range check, in the window's order: the check's field
    // (CampoPlanetario, −1 for the year's four tests) and the scroll bar that
    // follows a time box. Those the user typed into since their last check are
    // told by their focus checks (PerditaFuoco::Modificato).
    struct CasellaControllata {
        QLineEdit* casella;
        int campo;
        QScrollBar* barra;
    };
    std::vector<CasellaControllata> controllate_;
    // What the last computation was asked with, and why the one under way is
    // asked for: while the date does not exist, they tell whether it is said
    // (DiciDataInesistente).
    RichiestaPlanetario RichiestaAttuale() const;
    void RicalcolaPer(OccasioneCalcolo occasione);
    bool DataEsiste() const;
    std::optional<RichiestaPlanetario> ultimaRichiesta_;
    OccasioneCalcolo occasione_ = OccasioneCalcolo::Modifica;

    StatoPlanetario stato_;
    VistaPlanetario vista_;
    int indiceDiagrammi_ = 0;  // IndiceAstroDiagrammi
    int calcoli_ = 0;
};
