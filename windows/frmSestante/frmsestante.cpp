/*
 * The sextant window. Its constructor builds every control at its design position, and the three
 * sight frames come from the name table kNomi. The dead-reckoning boxes are read from and saved to
 * a file, with caricamento_ keeping the loading from writing it back. Mode, horizon and body
 * choices enable, hide or recaption controls, and any input change clears the results on show.
 * "&Calcola" reads every text, reduces the sights through the shared engine while a progress bar
 * runs, and copies the fields of the RisultatoPuntoNave into the result boxes and notices.
 */
#include "windows/frmSestante/frmsestante.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "navigazione/file_stima.h"
#include "navigazione/lettura_osservazione.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/testo_qt.h"
#include "services/visualizzazione.h"
#include "windows/comune/controlli.h"
#include "windows/comune/filtri.h"
#include "windows/comune/fuoco.h"
#include "windows/comune/orizzonte.h"
#include "windows/comune/testi_del_file.h"
#include "windows/frmSestante/calcoli/fonte_motore.h"
#include "windows/frmSestante/calcoli/lettura.h"

namespace {

// Built once and shared by the many boxes of the dead reckoning and of the three sights.
const QString kTooltipIntero = TooltipIntero();
const QString kTooltipPrimi = TooltipPrimi();
const QString kTooltipPunto = TooltipPunto();

// Names of the controls of the three sights, in the order sight 1, 2, 3.
struct NomiOsservazione {
    const char *frame, *titolo;
    NomiOrizzonte orizzonte;
    const char *labelAstro, *combo;
    const char* labelData[6];
    const char* data[6];
    const char *labelAltezza, *gradi, *labelGradi, *primi, *labelPrimi, *labelAtmosfera;
    const char *pressione, *labelPressione, *temperatura, *labelTemperatura;
    const char *erroreIndice, *labelErroreIndice, *elevazione, *labelElevazione;
    // Left edge and width of the sight frame, width of its horizon frame and width of the altitude
    // caption, in the same design units as every other position here.
    double sinistraFrame, larghezzaFrame, larghezzaOrizzonte, larghezzaLabelAltezza;
};

// Indexed by sight number in CreaOsservazione, so the entries must stay in the order sight 1, 2,
// 3. Each date array pairs index by index with the captions year to seconds, although sights 2 and
// 3 number their controls downwards.
const NomiOsservazione kNomi[3] = {
    {"Frame1", "Prima osservazione", {"Frame5", "Option3", "&Orizzonte naturale", "Option4", "Option5"},
     "Label1", "ComboI",
     {"Label2", "Label3", "Label4", "Label5", "Label6", "Label7"},
     {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"},
     "Label8", "Text7", "Label9", "Text8", "Label10", "Label11",
     "Text9", "Label12", "Text10", "Label13", "Text11", "Label14", "Text12", "Label15",
     0, 3935, 3770, 2175},
    {"Frame3", "Seconda osservazione", {"Frame6", "Option6", "Orizzonte &naturale", "Option7", "Option8"},
     "Label38", "ComboII",
     {"Label37", "Label36", "Label35", "Label34", "Label33", "Label32"},
     {"Text32", "Text31", "Text30", "Text29", "Text28", "Text27"},
     "Label31", "Text26", "Label30", "Text25", "Label29", "Label28",
     "Text24", "Label27", "Text23", "Label26", "Text22", "Label25", "Text21", "Label24",
     3960, 3935, 3770, 2055},
    {"Frame7", "Terza osservazione", {"Frame8", "Option9", "Orizzonte n&aturale", "Option10", "Option11"},
     "Label53", "ComboIII",
     {"Label52", "Label51", "Label50", "Label49", "Label48", "Label47"},
     {"Text44", "Text43", "Text42", "Text41", "Text40", "Text39"},
     "Label46", "Text38", "Label45", "Text37", "Label44", "Label43",
     "Text36", "Label42", "Text35", "Label41", "Text34", "Label40", "Text33", "Label39",
     7920, 3975, 3795, 2175},
};

// Set when a sight is built and set again when a sight leaves the gnomon, so both places show the
// same words.
const QString kDidascaliaErroreIndice = QStringLiteral("Errore d'indice in primi:");
const QString kDidascaliaElevazione = QStringLiteral("Elevazione sul proprio orizzonte in m.:");

}  // namespace

// Mode starts at two sights, so the third sight's frame is disabled once all three are built.
frmSestante::frmSestante(GestoreFinestre& gestore)
    : FinestraStrova(IdFinestra::Sestante, gestore, QStringLiteral("Sestante - Strova"),
                     LarghezzaProgetto, AltezzaProgetto, /*nascondiAllaChiusura=*/true)
{
    // --- title ------------------------------------------------------------
    Etichetta(this, "Label56", QStringLiteral("Strova"), 0, -50, 1335, 615,
              Carattere("Times New Roman", 24, true, true));
    Etichetta(this, "Label57", QStringLiteral("Riduzione delle osservazioni col sestante"), 1920, 0,
              8415, 375, Carattere("Times New Roman", 15.75, true, true));

    // --- controls -----------------------------------------------------------

    // Number of sights.
    frame4_ = Cornice(this, "Frame4", QStringLiteral("N&umero osservazioni"), 0, 600, 1815, 735);
    option12_ = Opzione(frame4_, "Option12", QStringLiteral("&1"), 120, 240, 615, 375);
    option1_ = Opzione(frame4_, "Option1", QStringLiteral("&2"), 720, 240, 495, 375);
    option2_ = Opzione(frame4_, "Option2", QStringLiteral("&3"), 1320, 240, 400, 375);
    // Two sights is the starting mode. Modo() also returns Two whenever neither "&1" nor "&3" is
    // checked.
    option1_->setChecked(true);
    // Only clicked is connected, so checking a button from code does not re-run the mode set-up.
    for (QRadioButton* o : {option12_, option1_, option2_})
        connect(o, &QRadioButton::clicked, this, [this] { ImpostaNumeroOsservazioni(); });

    // Dead reckoning and run.
    frame2_ = Cornice(this, "Frame2", QStringLiteral("Dati iniziali"), 1920, 360, 9975, 975);
    QLabel* label16 =
        Etichetta(frame2_, "Label16", QStringLiteral("&Latitudine stimata gradi:"), 120, 240, 1815, 255);
    // stima_ order: 0 latitude degrees, 1 latitude minutes, 2 longitude degrees, 3 longitude
    // minutes, 4 heading, 5 speed, 6 current direction, 7 current speed. LeggiCoordSes and
    // RigheCoordSes depend on it.
    stima_[0] = Casella(frame2_, "Text13", "41", 1920, 240, QStringLiteral("Inserire un valore tra 0 e 90"),
                        FamigliaFiltro::FiltroInteri);
    label16->setBuddy(stima_[0]);  // Alt+L goes to the DR latitude
    Etichetta(frame2_, "Label17", QStringLiteral("primi:"), 2520, 240, 375, 255);
    stima_[1] = Casella(frame2_, "Text14", "50", 3120, 240, kTooltipPrimi, FamigliaFiltro::FiltroDecimali);
    combo1_ = new QComboBox(frame2_);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->addItems({QStringLiteral("Nord"), QStringLiteral("Sud")});
    Progetta(combo1_, 3840, 240, 855, 315);
    Etichetta(frame2_, "Label20", QStringLiteral("Longitudine stimata gradi:"), 5400, 240, 2055, 255);
    stima_[2] = Casella(frame2_, "Text17", "11", 7320, 240, QStringLiteral("Inserire un valore tra 0 e 180"),
                        FamigliaFiltro::FiltroInteri);
    Etichetta(frame2_, "Label21", QStringLiteral("primi:"), 7920, 240, 375, 255);
    stima_[3] = Casella(frame2_, "Text18", "50", 8400, 240, kTooltipPrimi, FamigliaFiltro::FiltroDecimali);
    combo2_ = new QComboBox(frame2_);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->addItems({QStringLiteral("Est"), QStringLiteral("Ovest")});
    Progetta(combo2_, 9000, 240, 855, 315);
    Etichetta(frame2_, "Label18", QStringLiteral("Prua vera mantenuta:"), 120, 600, 1575, 255);
    stima_[4] = Casella(frame2_, "Text15", "0", 1920, 600, QStringLiteral("Inserire un valore intero tra 0 e 360"),
                        FamigliaFiltro::FiltroInteri);
    Etichetta(frame2_, "Label19", QStringLiteral("Velocità propria (nodi):"), 2520, 600, 1695, 255);
    stima_[5] = Casella(frame2_, "Text16", "0", 4200, 600, kTooltipPunto, FamigliaFiltro::FiltroDecimali);
    Etichetta(frame2_, "Label22", QStringLiteral("Corrente (direzione verso cui va):"), 4920, 600, 2535, 255);
    stima_[6] = Casella(frame2_, "Text19", "0", 7320, 600, QStringLiteral("Inserire un valore intero tra 0 e 360"),
                        FamigliaFiltro::FiltroInteri);
    Etichetta(frame2_, "Label23", QStringLiteral("Velocità corrente:"), 7920, 600, 1335, 255);
    stima_[7] = Casella(frame2_, "Text20", "0", 9360, 600, kTooltipPunto, FamigliaFiltro::FiltroDecimali);
    // The file keeps of the DR place being typed only a place the window takes.
    testiFile_ = new TestiDelFile(this);
    // The four place boxes are handed over here, and RigheCoordSes later reads their texts through
    // testiFile_ rather than straight from the boxes.
    SeguiLuogoStimato(*testiFile_, stima_[0], stima_[1], stima_[2], stima_[3]);
    // During Carica, caricamento_ makes SalvaCoordSes return at once, so filling these boxes from
    // the file clears results but never rewrites the file.
    for (QLineEdit* c : stima_)
        connect(c, &QLineEdit::textChanged, this, [this] {
            AzzeraRisultati();
            SalvaCoordSes();
        });
    // A hemisphere is only picked from its two words; it is kept at once.
    for (QComboBox* c : {combo1_, combo2_})
        connect(c, &QComboBox::currentTextChanged, this, [this] {
            AzzeraRisultati();
            SalvaCoordSes();
        });

    // The three sights.
    for (int n = 0; n < 3; ++n) CreaOsservazione(n);
    // The third sight starts disabled to match the two-sight default; its texts are still built
    // and filled.
    ImpostaGruppo(2, false);

    // Results.
    const CarattereProgetto grande = Carattere("Times New Roman", 17.25, true);
    calcola_ = new QPushButton(QStringLiteral("&Calcola"), this);
    calcola_->setObjectName(QStringLiteral("Calcola"));
    Progetta(calcola_, 0, 6240, 1695, 495, grande);
    connect(calcola_, &QPushButton::clicked, this, [this] { CalcolaPuntoNave(); });
    label58_ = Etichetta(this, "Label58", QStringLiteral("Coordinate:"), 1800, 6240, 1815, 495, grande);
    text45_ = CasellaRisultato(this, "Text45", 3650, 6240, 3495, 510, grande);
    // The range 0 to 11 matches the steps that CalcolaPuntoNave sets. The bar sits over Text45 and
    // is shown only while a computation runs.
    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setRange(0, 11);
    Progetta(progressBar1_, 3720, 6240, 3375, 495, std::nullopt);
    progressBar1_->hide();
    label59_ = Etichetta(this, "Label59", QStringLiteral("Bisettrice d'altezza:"), 7200, 6240, 3135, 495, grande);
    text46_ = CasellaRisultato(this, "Text46", 10250, 6240, 1285, 405, Carattere("Times New Roman", 12, true));
    text46_->setAlignment(Qt::AlignRight);
    text46_->setText(QStringLiteral(" "));
    label62_ = Etichetta(this, "Label62", QString(), 1800, 6585, 1935, 255, Carattere("MS Sans Serif", 8.25, true));
    label64_ = Etichetta(this, "Label64", QStringLiteral("Non disponibile: oltre 15' fra le due misurazioni"), 7200,
                         6675, 3495, 375);
    text47_ = CasellaRisultato(this, "Text47", 3650, 6840, 3495, 510, grande);
    // Text47 and Label55 belong to the three-sight bisector fix, so they start disabled until
    // ImpostaNumeroOsservazioni picks three.
    text47_->setEnabled(false);
    label65_ = Etichetta(this, "Label65", QStringLiteral("Non disponibile: meno di 60° fra i due azimut"), 7200,
                         6870, 3495, 255);
    label55_ = Etichetta(this, "Label55", QStringLiteral("Coordinate con bisettrici d'altezza:"), 0, 6960, 3975, 375,
                         Carattere("Times New Roman", 12, true));
    label55_->setEnabled(false);
    // This design text is replaced by the result's Label60Testo whenever the notice is shown.
    label60_ = Etichetta(this, "Label60",
                         QStringLiteral("Coordinate con bisettrici non disponibili: oltre 15' tra la prima e la "
                                        "terza misurazione"),
                         0, 7340, 6015, 255);
    label61_ = Etichetta(this, "Label61",
                         QStringLiteral("Coordinate con bisettrici non disponibili: la differenza di azimut tra il "
                                        "primo ed il secondo astro o tra il secondo ed il terzo è inferiore a 60°"),
                         0, 7550, 5655, 375);
    label61_->setWordWrap(true);
    // All four notices start hidden; only a successful result or a gnomon choice changes them.
    for (QLabel* l : {label60_, label61_, label64_, label65_}) l->hide();

    // --- Delta T, navigation and exit --------------------------------------------
    labeldt_ = Etichetta(this, "Labeldt", QString(), 9000, 7200, 2295, 255);
    PulsanteNavigazione(this, "Command4", QStringLiteral("&Planetario"), IdFinestra::Planetario, 6360,
                        7440, 1215, 495);
    PulsanteNavigazione(this, "Command3", QStringLiteral("&Rotta"), IdFinestra::Interpolazioni, 7680,
                        7440, 1215, 495);
    PulsanteNavigazione(this, "Command1", QStringLiteral("&Distanze lunari"), IdFinestra::Distanze,
                        9000, 7440, 1215, 495);
    PulsanteEsci(this, "Esci", 10320, 7440, 1215, 495);
}

// Builds sight n into oss_[n] from the names and sizes in kNomi[n]. Every frame has the same top
// and height.
void frmSestante::CreaOsservazione(int n)
{
    const NomiOsservazione& k = kNomi[n];
    Osservazione& o = oss_[n];
    o.frame = Cornice(this, k.frame, QString::fromUtf8(k.titolo), k.sinistraFrame, 1440, k.larghezzaFrame, 4695);
    o.orizzonte = CreaOrizzonte(o.frame, k.orizzonte, k.larghezzaOrizzonte, 1455, 1815);
    // n is captured by value, so each radio reapplies the horizon of its own sight.
    for (QRadioButton* r : {o.orizzonte.naturale, o.orizzonte.diretto, o.orizzonte.riflesso})
        connect(r, &QRadioButton::clicked, this, [this, n] { ImpostaOrizzonte(n); });

    o.labelAstro = Etichetta(o.frame, k.labelAstro, QStringLiteral("Astro osservato"), 120, 1800, 1215, 255);
    // A body text counts as typed, with no completion: "Sole" stays "Sole",
    // no entry; one that names an entry but for its letter case is shown as
    // that entry, and so read ("lunghezza ombra gnomone" is the gnomon's).
    o.corpo = ListaModificabile(o.frame, k.combo, Voci(ElencoCorpiSestante(ElencoAstri())), 120, 2040, 3495, 315);
    // The body is judged when the box loses focus, not at each keystroke, so a half-typed name
    // never switches the sight to the gnomon and back.
    AllaPerditaFuoco(o.corpo, [this, n] { AdattaOsservazione(n); });

    // The six date boxes share these positions in every sight. Their order, year to seconds, is
    // the order PreimpostaOrario fills and CalcolaPuntoNave reads.
    static const char* const kEtichetteData[6] = {"Anno", "Mese", "Giorno", "Ora", "Minuti", "Sec."};
    static const double kSinistre[6] = {120, 720, 1320, 1920, 2520, 3120};
    static const double kLarghezze[6] = {495, 495, 495, 375, 495, 615};
    for (int i = 0; i < 6; ++i) {
        o.labelData[i] = Etichetta(o.frame, k.labelData[i], QString::fromLatin1(kEtichetteData[i]), kSinistre[i], 2400,
                                   kLarghezze[i], 255);
        o.data[i] = Casella(o.frame, k.data[i], QString(), kSinistre[i], 2640, kTooltipIntero,
                            FamigliaFiltro::FiltroInteri);
    }
    o.labelAltezza = Etichetta(o.frame, k.labelAltezza, DidascaliaAltezza(), 120, 3000, k.larghezzaLabelAltezza, 255);
    o.gradi = Casella(o.frame, k.gradi, QString(), 120, 3240, kTooltipIntero, FamigliaFiltro::FiltroInteri);
    o.labelGradi = Etichetta(o.frame, k.labelGradi, QStringLiteral("Gradi"), 720, 3240, 615, 255);
    o.primi = Casella(o.frame, k.primi, QString(), 120, 3600, kTooltipPrimi, FamigliaFiltro::FiltroDecimali);
    o.labelPrimi = Etichetta(o.frame, k.labelPrimi, QStringLiteral("Primi"), 720, 3600, 495, 255);
    o.labelAtmosfera = Etichetta(o.frame, k.labelAtmosfera, QStringLiteral("Dati atmosferici"), 2520, 3000, 1095, 255);
    o.labelPressione = Etichetta(o.frame, k.labelPressione, QStringLiteral("Pressione in hPa.:"), 1680, 3240, 1335, 255);
    // The defaults 1013 hPa and 15 °C stand here. The index error "0" and the height "2.5" below
    // are also the values restored on leaving the gnomon.
    o.pressione = Casella(o.frame, k.pressione, QStringLiteral("1013"), 3120, 3240, kTooltipPunto,
                          FamigliaFiltro::FiltroDecimali);
    o.labelTemperatura = Etichetta(o.frame, k.labelTemperatura, QStringLiteral("Temperatura in C°:"), 1680, 3600, 1455, 255);
    o.temperatura = Casella(o.frame, k.temperatura, QStringLiteral("15"), 3120, 3600, kTooltipPunto,
                            FamigliaFiltro::FiltroDecimaliSegno);
    o.labelErroreIndice = Etichetta(o.frame, k.labelErroreIndice, kDidascaliaErroreIndice, 360, 3960, 2775, 255);
    o.erroreIndice = Casella(o.frame, k.erroreIndice, QStringLiteral("0"), 3120, 3960, kTooltipPunto,
                             FamigliaFiltro::FiltroDecimaliSegno);
    o.labelElevazione = Etichetta(o.frame, k.labelElevazione, kDidascaliaElevazione, 360, 4320, 2775, 255);
    o.elevazione = Casella(o.frame, k.elevazione, QStringLiteral("2.5"), 3120, 4320, kTooltipPunto,
                           FamigliaFiltro::FiltroDecimali);

    // Any change of a sight's input clears the results on show.
    for (QLineEdit* c : o.frame->findChildren<QLineEdit*>())
        connect(c, &QLineEdit::textChanged, this, [this] { AzzeraRisultati(); });
    connect(o.corpo, &QComboBox::editTextChanged, this, [this] { AzzeraRisultati(); });
}

// Loading runs with caricamento_ set, so the texts set by the file and by the clock trigger no
// save. The base Carica comes first.
void frmSestante::Carica()
{
    FinestraStrova::Carica();
    caricamento_ = true;
    LeggiCoordSes();
    PreimpostaOrario();
    caricamento_ = false;
}

void frmSestante::LeggiCoordSes()
{
    // Each number line comes back if its box can hold it as typed.
    bool illeggibile = false;
    // v holds the ten file lines in file order: latitude degrees, latitude minutes, N/S, longitude
    // degrees, longitude minutes, E/W, heading, speed, current direction, current speed. Each line
    // is mapped below to its box or combo.
    const ValoriFileStima v =
        ValoriDaFileStima(RigheDelFile(kNomeCoordSes, kRigheFileStima), FamiglieInstallate(stima_), &illeggibile);
    stima_[0]->setText(Q(v[0]));
    stima_[1]->setText(Q(v[1]));
    combo1_->setCurrentText(Q(v[2]));
    stima_[2]->setText(Q(v[3]));
    stima_[3]->setText(Q(v[4]));
    combo2_->setCurrentText(Q(v[5]));
    stima_[4]->setText(Q(v[6]));
    stima_[5]->setText(Q(v[7]));
    stima_[6]->setText(Q(v[8]));
    stima_[7]->setText(Q(v[9]));
    // Records whether the file could not be read, together with the lines as now shown.
    // SalvaCoordSes asks DaTenere against these before writing.
    Gestore().fileNonLetti.Letto(QString::fromLatin1(kNomeCoordSes), illeggibile, RigheCoordSes());
}

// Gives the same ten lines in the same order that LeggiCoordSes reads.
QStringList frmSestante::RigheCoordSes() const
{
    const auto t = [this](int i) { return testiFile_->Testo(stima_[i]); };
    return {t(0), t(1), combo1_->currentText(), t(2), t(3), combo2_->currentText(), t(4), t(5), t(6), t(7)};
}

void frmSestante::SalvaCoordSes()
{
    if (caricamento_) return;  // the set-up never writes the file
    const QStringList righe = RigheCoordSes();
    const QString nome = QString::fromLatin1(kNomeCoordSes);
    // Nor does a save with nothing changed write over a file not read.
    if (!Gestore().fileNonLetti.DaTenere(nome, righe))
        SalvaFile(nome, righe);
}

// Every sight gets the same current UT. Each one is then edited by hand.
void frmSestante::PreimpostaOrario()
{
    const OrarioUT ut = OrarioUTAttuale();
    const int valori[6] = {ut.Anno, ut.Mese, ut.Giorno, ut.Ora, ut.Minuto, ut.Secondo};
    for (Osservazione& o : oss_)
        for (int i = 0; i < 6; ++i) o.data[i]->setText(Q(TestoIntero(valori[i])));
}

// Leaves Label62, the time of the last fix, and every enabled state as they are; only texts and
// notices go.
void frmSestante::AzzeraRisultati()
{
    text45_->clear();
    text46_->clear();
    text47_->clear();
    for (QLabel* l : {label60_, label61_, label64_, label65_}) l->hide();
}

// "&1" is checked first, then "&3"; anything else counts as two sights.
NumeroOsservazioni frmSestante::Modo() const
{
    if (option12_->isChecked()) return NumeroOsservazioni::Una;
    if (option2_->isChecked()) return NumeroOsservazioni::Tre;
    return NumeroOsservazioni::Due;
}

TipoOrizzonte frmSestante::Orizzonte(int n) const { return oss_[n].orizzonte.Tipo(); }

void frmSestante::ImpostaGruppo(int n, bool abilitato)
{
    // Disabling the frame disables every control in it; their texts stay.
    oss_[n].frame->setEnabled(abilitato);
}

void frmSestante::ImpostaLabel58(const QString& testo, double punti, bool scalato)
{
    // The modes set the caption at the common scale; the one-sight result of
    // "&Calcola" writes it at 12 points as they stand, whatever the screen.
    label58_->setText(testo);
    QFont font = label58_->font();
    // With the default scaled call and a FattoreScala of 1.25, 17 points becomes 21.25, while the
    // unscaled call keeps 12 exactly.
    font.setPointSizeF(scalato ? punti * Gestore().disposizione.FattoreScala : punti);
    label58_->setFont(font);
}

// The second sight's frame is enabled for two or three sights, the third only for three. The
// captions of Label58 and Label59 follow the mode, and the results are cleared.
void frmSestante::ImpostaNumeroOsservazioni()
{
    const NumeroOsservazioni modo = Modo();
    ImpostaGruppo(1, modo != NumeroOsservazioni::Una);
    ImpostaGruppo(2, modo == NumeroOsservazioni::Tre);
    if (modo == NumeroOsservazioni::Una) {
        ImpostaLabel58(QStringLiteral("P. determinativo:"), 12);
        label59_->setText(QStringLiteral("Retta d'altezza:"));
    } else {
        ImpostaLabel58(QStringLiteral("Coordinate:"), 17);
        label59_->setText(modo == NumeroOsservazioni::Due ? QStringLiteral("Bisettrice d'altezza:")
                                                          : QStringLiteral("Raggio d'incertezza:"));
    }
    label59_->setEnabled(true);
    text46_->setEnabled(true);
    const bool tre = modo == NumeroOsservazioni::Tre;
    label55_->setEnabled(tre);
    text47_->setEnabled(tre);
    if (tre) {
        // Shown again because choosing the gnomon in a sight hides them. Hiding is not undone for
        // one or two sights.
        label55_->show();
        text47_->show();
    }
    AzzeraRisultati();
}

void frmSestante::ImpostaOrizzonte(int n)
{
    oss_[n].ApplicaOrizzonte();
    AzzeraRisultati();
}

// Runs on leaving a sight's body box. The gnomon turns the index-error and height boxes into the
// shadow and gnomon lengths, and it hides the altitude inputs and the three-sight bisector fix.
void frmSestante::AdattaOsservazione(int n)
{
    Osservazione& o = oss_[n];
    const bool gnomone = S(o.corpo->currentText()) == kGnomone;
    const bool tre = Modo() == NumeroOsservazioni::Tre;
    QWidget* altezza[] = {o.labelAltezza, o.labelGradi, o.labelPrimi, o.gradi, o.primi};
    if (gnomone) {
        o.labelErroreIndice->setText(QStringLiteral("Lunghezza ombra gnomone:"));
        o.labelElevazione->setText(QStringLiteral("Lunghezza gnomone:"));
        // o.gnomone makes the saving happen only on entry. Later focus losses on the same gnomon
        // sight would otherwise save the lengths as the earlier values.
        if (!o.gnomone) {
            // Entering the gnomon: the two boxes take the shadow and the gnomon.
            o.erroreIndicePrima = o.erroreIndice->text();
            o.elevazionePrima = o.elevazione->text();
            o.erroreIndice->clear();
            // Sight 1 starts the gnomon length empty, and later sights start with sight 1's
            // current height box.
            if (n == 0)
                o.elevazione->clear();
            else
                o.elevazione->setText(oss_[0].elevazione->text());
            o.gnomone = true;
        }
        for (QWidget* w : altezza) w->hide();
        for (QWidget* w : {static_cast<QWidget*>(label55_), static_cast<QWidget*>(text47_),
                           static_cast<QWidget*>(label60_), static_cast<QWidget*>(label61_)})
            w->hide();
        if (n == 1) ImpostaLabel58(QStringLiteral("Coordinate:"), 17);
    } else {
        o.labelErroreIndice->setText(kDidascaliaErroreIndice);
        o.labelElevazione->setText(kDidascaliaElevazione);
        if (o.gnomone) {
            // Leaving the gnomon: the index error it had, and the height of eye
            // that suits the horizon in use; the lengths are not kept.
            o.erroreIndice->setText(o.erroreIndicePrima.isEmpty() ? QStringLiteral("0") : o.erroreIndicePrima);
            // Example: a natural horizon with a saved "0" or empty height gives "2.5", while a
            // saved "3" stays "3". Any other horizon gives "0".
            if (Orizzonte(n) != TipoOrizzonte::Naturale)
                o.elevazione->setText(QStringLiteral("0"));
            else
                o.elevazione->setText(o.elevazionePrima.isEmpty() || o.elevazionePrima == QStringLiteral("0")
                                          ? QStringLiteral("2.5")
                                          : o.elevazionePrima);
            o.gnomone = false;
        }
        for (QWidget* w : altezza) w->show();
        label55_->show();
        text47_->show();
        // A non-gnomon sight 1 or 2 in three-sight mode enables the third sight and the bisector
        // fix again, and it hides their notices.
        if (n < 2 && tre) {
            ImpostaGruppo(2, true);
            label55_->setEnabled(true);
            text47_->setEnabled(true);
            label59_->setEnabled(true);
            label60_->hide();
            label61_->hide();
        }
        if (n == 1) {
            ImpostaLabel58(QStringLiteral("Coordinate:"), 17);
            label59_->setEnabled(true);
            label59_->setText(QStringLiteral("Bisettrice d'altezza:"));
        }
    }
    // Runs after the caption set just above, so in three-sight mode sight 2 always leaves "Raggio
    // d'incertezza:".
    if (n == 1 && tre) label59_->setText(QStringLiteral("Raggio d'incertezza:"));
}

void frmSestante::CalcolaPuntoNave()
{
    GuardiaCalcolo guardia;
    // A guard that tests false ends the click before anything on screen changes.
    if (!guardia) return;
    // The sights read the planetarium's Delta T box: what was typed there and
    // never checked (the user came straight here) is checked first, and a
    // check that speaks spends the press: nothing is computed.
    if (Gestore().ControllaDeltaTDigitato(this)) return;

    // Text45 keeps its old text here, and the bar covers it until the result arrives.
    label55_->setEnabled(false);
    text47_->setEnabled(false);
    progressBar1_->show();
    progressBar1_->setValue(1);
    for (QLabel* l : {label60_, label61_, label64_, label65_}) l->hide();
    text46_->clear();

    TestiStima ts;
    ts.LatGradi = S(stima_[0]->text());
    ts.LatMinuti = S(stima_[1]->text());
    ts.NordSud = S(combo1_->currentText());
    ts.LonGradi = S(stima_[2]->text());
    ts.LonMinuti = S(stima_[3]->text());
    ts.EstOvest = S(combo2_->currentText());
    ts.Prua = S(stima_[4]->text());
    ts.Velocita = S(stima_[5]->text());
    ts.DirezioneCorrente = S(stima_[6]->text());
    ts.VelocitaCorrente = S(stima_[7]->text());

    IngressoPuntoNave in;
    in.Modo = Modo();
    in.Stima = LeggiStima(ts);
    // All three sights are read whatever the mode. PuntoNave ignores the records beyond the mode.
    for (int n = 0; n < 3; ++n) {
        const Osservazione& o = oss_[n];
        TestiOsservazione t = o.Testi();
        // The date and time typed in the boxes replace whatever o.Testi() put in these six fields.
        std::string* data[6] = {&t.Anno, &t.Mese, &t.Giorno, &t.Ora, &t.Minuti, &t.Secondi};
        for (int i = 0; i < 6; ++i) *data[i] = S(o.data[i]->text());
        in.Osservazioni[n] = LeggiOsservazione(t);
    }

    const char separatore = FormatoRegionale().Decimale;
    Motore& motore = MotoreCondiviso();
    FonteEffemeridi motorizzata =
        FonteMotore(motore, in.Stima, [this](double modello) { return Gestore().ApplicaModoDeltaT(modello); });
    // Progress: 2 to 4 for sight 1, 5 to 7 for sight 2, 8 to 10 for sight 3 (the
    // last sight in use ends at 10), 11 once the fix is found.
    const int ultima = static_cast<int>(in.Modo) - 1;
    // Captures by reference, so it can only be used during the call below, while motorizzata and
    // ultima live.
    FonteEffemeridi fonte = [&](int n, const OsservazioneLetta& o, const CorpoScelto& c, SchedaOsservazione& s,
                                EffemeridiAstro& e) {
        progressBar1_->setValue(2 + 3 * n);
        motorizzata(n, o, c, s, e);
        progressBar1_->setValue(n == ultima ? 10 : 4 + 3 * n);
    };
    const RisultatoPuntoNave r = ::CalcolaPuntoNave(in, ElencoAstri(), fonte, schede_, inclinazione_, separatore);
    // The bar reaches 10 only after the last sight in use was reduced. A failure in an earlier
    // reduction leaves a lower value and no 11.
    if (progressBar1_->value() == 10) progressBar1_->setValue(11);  // the sights were reduced

    // An empty Label62 keeps the time of the previous fix on show.
    if (!r.Label62.empty()) label62_->setText(Q(r.Label62));
    if (!r.Riuscito) {
        progressBar1_->hide();
        text45_->clear();
        text46_->clear();
        label64_->hide();
        label65_->hide();
        // Three sights that fail at an intersection leave the bisector fix's
        // caption and box enabled, as the three-sight result set them.
        label55_->setEnabled(r.Label55Text47Abilitati);
        text47_->setEnabled(r.Label55Text47Abilitati);
        // The message comes after the window is set, so it is read over the cleared results.
        if (r.Avviso) Messaggi::Attuali().Mostra(*r.Avviso, this);
        return;
    }
    // Only a one-sight success sets this caption, at 12 points unscaled, whatever the scale used
    // by the modes.
    if (r.Label58UnaOsservazione) {
        ImpostaLabel58(QStringLiteral("P. determinativo:"), 12, false);
        label59_->setText(QStringLiteral("Retta d'altezza:"));
    }
    text45_->setText(Q(r.Text45));
    text46_->setText(Q(r.Text46));
    // When Text47Aggiornato is false, the three-sight box keeps its previous text.
    if (r.Text47Aggiornato) text47_->setText(Q(r.Text47));
    label55_->setEnabled(r.Label55Text47Abilitati);
    text47_->setEnabled(r.Label55Text47Abilitati);
    // The notice names the sights that lie apart; its design text is the
    // first and the third.
    if (r.Label60) label60_->setText(Q(r.Label60Testo));
    label60_->setVisible(r.Label60);
    label61_->setVisible(r.Label61);
    label64_->setVisible(r.Label64);
    label65_->setVisible(r.Label65);
    progressBar1_->hide();
}
