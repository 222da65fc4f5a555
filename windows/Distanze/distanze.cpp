#include "windows/Distanze/distanze.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "engine/motore.h"
#include "navigazione/file_stima.h"
#include "navigazione/lettura_osservazione.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/testo_qt.h"
#include "services/deltat.h"
#include "services/visualizzazione.h"
#include "windows/comune/controlli.h"
#include "windows/comune/filtri.h"
#include "windows/comune/fuoco.h"
#include "windows/comune/orizzonte.h"
#include "windows/comune/pulsante_a_capo.h"
#include "windows/comune/testi_del_file.h"

namespace {

const QString kTooltipGradi = QStringLiteral("Inserire un valore intero tra 0 e 360");

// The smallest distance the window accepts without a warning: a reference
// body closer to the Moon is hard to bring against its limb.
constexpr double kDistanzaMinimaGradi = 14;

// Names of the controls of the two sights: Frame3 (first), Frame2 (second).
struct NomiOsservazione {
    const char *frame, *titolo;
    NomiOrizzonte orizzonte;
    const char *labelAstro, *combo, *labelSecondi, *secondi;
    const char *labelAltezza, *labelAtmosfera, *gradi, *labelGradi, *labelPressione, *pressione;
    const char *primi, *labelPrimi, *labelTemperatura, *temperatura;
    const char *labelErroreIndice, *erroreIndice, *labelElevazione, *elevazione;
    double sinistra;
};

const NomiOsservazione kNomi[2] = {
    {"Frame3", "Prima osservazione", {"Frame5", "Option3", "&Orizzonte naturale", "Option4", "Option5"},
     "Label37", "ComboI", "Label31", "Text20",
     "Label30", "Label23", "Text19", "Label26", "Label22", "Text14",
     "Text18", "Label25", "Label21", "Text13",
     "Label18", "Text10", "Label17", "Text9", 0},
    {"Frame2", "Seconda osservazione", {"Frame4", "Option6", "Orizzonte &naturale", "Option2", "Option1"},
     "Label19", "Combo3", "Label12", "Text15",
     "Label20", "Label28", "Text16", "Label24", "Label29", "Text21",
     "Text17", "Label27", "Label32", "Text22",
     "Label33", "Text23", "Label34", "Text24", 4080},
};

}  // namespace

Distanze::Distanze(GestoreFinestre& gestore)
    : FinestraStrova(IdFinestra::Distanze, gestore, QStringLiteral("Distanze lunari - Strova"),
                     LarghezzaProgetto, AltezzaProgetto, /*nascondiAllaChiusura=*/true)
{
    // --- title ------------------------------------------------------------
    Etichetta(this, "Label1",
              QStringLiteral("Calcolo dell'ora esatta e delle coordinate col metodo delle distanze lunari"),
              0, 0, 11655, 375, Carattere("Times New Roman", 15, true, true));

    // --- controls -----------------------------------------------------------
    CreaPosizioneEData();
    CreaDistanza();
    for (int n = 0; n < 2; ++n) CreaOsservazione(n);
    CreaRisultati();

    // --- Delta T, navigation and exit --------------------------------------------
    labeldtdis_ = Etichetta(this, "Labeldtdis", QStringLiteral("DeltaT automatico 656"), 8400, 6600,
                            2655, 255);
    PulsanteNavigazione(this, "Command5", QStringLiteral("&Rotta"), IdFinestra::Interpolazioni, 8400,
                        6840, 1575, 495);
    PulsanteNavigazione(this, "Command2", QStringLiteral("&Sestante"), IdFinestra::Sestante, 10200,
                        6840, 1575, 495);
    PulsanteNavigazione(this, "Command3", QStringLiteral("&Planetario"), IdFinestra::Planetario, 8400,
                        7440, 1575, 495);
    PulsanteEsci(this, "Command4", 10200, 7440, 1575, 495);

    OrdineTabulazione();
}

// The order of tabs follows the work: the dead reckoning, the date and the run,
// the distance and "Calcola l'ora" with its time; then each sight from its
// horizon and body down through the altitude (degrees, then minutes) to the
// weather, the index error and the height of eye; then the fix and the
// buttons to the other windows.
void Distanze::OrdineTabulazione()
{
    static const char* const kOrdine[] = {
        "txtLatgr", "txtLatmn", "cboNS", "txtLgtgr", "txtLgtmn", "cboEO", "txtData", "txtMes", "txtAnn",
        "Text36", "Text37", "Text38", "Text39", "cboRif", "Text11", "Text12", "Text2", "Command1", "Text25",
        "Option3", "Option4", "Option5", "ComboI", "Text20", "Text19", "Text18", "Text14", "Text13", "Text10", "Text9",
        "Option6", "Option2", "Option1", "Combo3", "Text15", "Text16", "Text17", "Text21", "Text22", "Text23", "Text24",
        "cmdCalcol", "Text34", "Text1", "Text35", "Command5", "Command2", "Command3", "Command4",
    };
    QWidget* precedente = nullptr;
    for (const char* nome : kOrdine) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(nome));
        if (precedente && w) QWidget::setTabOrder(precedente, w);
        if (w) precedente = w;
    }
}

void Distanze::CreaPosizioneEData()
{
    QGroupBox* frame1 = Cornice(this, "Frame1",
                                QStringLiteral("Inserire le coordinate della propria posizione stimata e la data"),
                                0, 360, 11775, 2175);

    // Dead reckoning.
    QLabel* label2 = Etichetta(frame1, "Label2", QStringLiteral("&Latitudine gradi:"), 120, 360, 1335, 255);
    txtLatgr_ = Casella(frame1, "txtLatgr", QStringLiteral("41"), 1320, 360,
                        QStringLiteral("Inserire un valore tra 0 e 90"), FamigliaFiltro::FiltroDecimali);
    label2->setBuddy(txtLatgr_);  // Alt+L goes to the DR latitude
    Etichetta(frame1, "Label3", QStringLiteral("minuti:"), 1920, 360, 495, 255);
    txtLatmn_ = Casella(frame1, "txtLatmn", QStringLiteral("50"), 2400, 360, TooltipPrimi(),
                        FamigliaFiltro::FiltroDecimali);
    cboNS_ = ListaModificabile(frame1, "cboNS", {QStringLiteral("Nord"), QStringLiteral("Sud")}, 3120, 360,
                               855, 315);
    Etichetta(frame1, "Label4", QStringLiteral("Longitudine gradi:"), 4080, 360, 1335, 255);
    txtLgtgr_ = Casella(frame1, "txtLgtgr", QStringLiteral("11"), 5400, 360,
                        QStringLiteral("Inserire un valore tra 0 e 180"), FamigliaFiltro::FiltroDecimali);
    Etichetta(frame1, "Label5", QStringLiteral("minuti:"), 5880, 360, 495, 255);
    txtLgtmn_ = Casella(frame1, "txtLgtmn", QStringLiteral("50"), 6360, 360, TooltipPrimi(),
                        FamigliaFiltro::FiltroDecimali);
    cboEO_ = ListaModificabile(frame1, "cboEO", {QStringLiteral("Est"), QStringLiteral("Ovest")}, 6960, 360,
                               855, 315);

    // Date of the measurement (UT).
    Etichetta(frame1, "Label6", QStringLiteral("Giorno:"), 120, 720, 495, 255);
    txtData_ = Casella(frame1, "txtData", QString(), 1320, 720, TooltipIntero(), FamigliaFiltro::FiltroInteri);
    Etichetta(frame1, "Label7", QStringLiteral("Mese:"), 1920, 720, 495, 255);
    txtMes_ = Casella(frame1, "txtMes", QString(), 2400, 720, TooltipIntero(), FamigliaFiltro::FiltroInteri);
    Etichetta(frame1, "Label8", QStringLiteral("Anno:"), 3000, 720, 495, 255);
    txtAnn_ = Casella(frame1, "txtAnn", QString(), 3480, 720, TooltipIntero(), FamigliaFiltro::FiltroInteri);

    // The run.
    Etichetta(frame1, "Label56", QStringLiteral("Prua vera:"), 4560, 720, 735, 255);
    text36_ = Casella(frame1, "Text36", QStringLiteral("0"), 5400, 720, kTooltipGradi, FamigliaFiltro::FiltroInteri,
                      375);
    Etichetta(frame1, "Label54", QStringLiteral("Velocità propria:"), 5880, 720, 1215, 255);
    text37_ = Casella(frame1, "Text37", QStringLiteral("0"), 7080, 720, TooltipPunto(),
                      FamigliaFiltro::FiltroDecimali, 375);
    Etichetta(frame1, "Label57", QStringLiteral("Corrente (direzione verso cui va)"), 7560, 720, 2415, 255);
    text38_ = Casella(frame1, "Text38", QStringLiteral("0"), 9960, 720, kTooltipGradi, FamigliaFiltro::FiltroInteri,
                      375);
    Etichetta(frame1, "Label58", QStringLiteral("Velocità:"), 10440, 720, 735, 255);
    text39_ = Casella(frame1, "Text39", QStringLiteral("0"), 11160, 720, TooltipPunto(),
                      FamigliaFiltro::FiltroDecimali, 375);

    // The eight saved boxes: every change empties the four results and
    // rewrites the file, which keeps of the DR place being typed only a place
    // the window takes.
    testiFile_ = new TestiDelFile(this);
    SeguiLuogoStimato(*testiFile_, txtLatgr_, txtLatmn_, txtLgtgr_, txtLgtmn_);
    for (QLineEdit* c : {txtLatgr_, txtLatmn_, txtLgtgr_, txtLgtmn_, text36_, text37_, text38_, text39_})
        connect(c, &QLineEdit::textChanged, this, [this] {
            AzzeraOraEPunto();
            SalvaCoordLun();
        });
    // A hemisphere is kept as soon as it is picked (or typed), and again when
    // the focus leaves its box.
    for (QComboBox* c : {cboNS_, cboEO_}) {
        connect(c, &QComboBox::editTextChanged, this, [this] {
            AzzeraOraEPunto();
            SalvaCoordLun();
        });
        AllaPerditaFuoco(c, [this] { SalvaCoordLun(); });
    }
    for (QLineEdit* c : {txtData_, txtMes_, txtAnn_})
        connect(c, &QLineEdit::textChanged, this, [this] { AzzeraOraEPunto(); });
}

void Distanze::CreaDistanza()
{
    auto* frame1 = findChild<QGroupBox*>(QStringLiteral("Frame1"));
    Etichetta(frame1, "Label10",
              QStringLiteral("Inserire la distanza angolare misurata col sestante fra il lembo illuminato della "
                             "Luna ed il centro dell'astro di riferimento (se fosse il Sole deve toccare "
                             "esternamente il lembo illuminato della Luna). Possibilmente scegliere un astro che "
                             "abbia una declinazione simile a quella lunare."),
              120, 1200, 5055, 855);
    const CarattereProgetto grassetto = Carattere("MS Sans Serif", 8.25, true);
    Etichetta(frame1, "Label13", QStringLiteral("Astro di riferimento:"), 5280, 1200, 2415, 255, grassetto);
    cboRif_ = ListaModificabile(frame1, "cboRif", Voci(ElencoRiferimenti(ElencoAstri())), 5280, 1440, 3255, 315);
    Etichetta(frame1, "Label14", QStringLiteral("Distanza fra la Luna e l'astro di riferimento"), 7920, 1200, 3735,
              255, grassetto);
    Etichetta(frame1, "Label15", QStringLiteral("Gradi:"), 8760, 1440, 495, 255);
    text11_ = Casella(frame1, "Text11", QString(), 9240, 1440, QStringLiteral("Inserire i gradi"),
                      FamigliaFiltro::FiltroInteri);
    Etichetta(frame1, "Label16", QStringLiteral("Minuti e dec.:"), 9840, 1440, 975, 255);
    text12_ = Casella(frame1, "Text12", QString(), 10920, 1440, TooltipPrimi(), FamigliaFiltro::FiltroDecimali, 615);
    Etichetta(frame1, "Label35", QStringLiteral("Errore d'indice in primi:"), 9240, 1800, 1695, 255);
    text2_ = Casella(frame1, "Text2", QStringLiteral("0"), 10920, 1800, QString(),
                     FamigliaFiltro::FiltroDecimaliSegno, 615);

    for (QLineEdit* c : {text11_, text12_, text2_})
        connect(c, &QLineEdit::textChanged, this, [this] { AzzeraOraEPunto(); });
    connect(cboRif_, &QComboBox::editTextChanged, this, [this] { AzzeraOraEPunto(); });
    AllaPerditaFuoco(text11_, [this] { ControlloDistanzaLunare(); });
}

void Distanze::CreaOsservazione(int n)
{
    const NomiOsservazione& k = kNomi[n];
    Osservazione& o = oss_[n];
    o.frame = Cornice(this, k.frame, QString::fromUtf8(k.titolo), k.sinistra, 3050, 3935, 4215);
    o.orizzonte = CreaOrizzonte(o.frame, k.orizzonte, 3770, 1335, 1695);
    for (QRadioButton* r : {o.orizzonte.naturale, o.orizzonte.diretto, o.orizzonte.riflesso})
        connect(r, &QRadioButton::clicked, this, [this, n] { ImpostaOrizzonteDistanze(n); });

    Etichetta(o.frame, k.labelAstro, QStringLiteral("Astro osservato"), 120, 1560, 1215, 255);
    o.corpo = ListaModificabile(o.frame, k.combo, Voci(ElencoCorpiDistanze(ElencoAstri())), 120, 1800, 3735, 315);
    Etichetta(o.frame, k.labelSecondi, QStringLiteral("Secondi trascorsi dalla distanza lunare"), 120, 2160, 3015,
              255);
    o.secondi = Casella(o.frame, k.secondi, QString(), 3360, 2160, QStringLiteral("Inserire un numero intero"),
                        FamigliaFiltro::FiltroInteri);
    o.labelAltezza = Etichetta(o.frame, k.labelAltezza, DidascaliaAltezza(), 120, 2520, 2175, 255);
    Etichetta(o.frame, k.labelAtmosfera, QStringLiteral("Dati atmosferici"), 2760, 2520, 1095, 255);
    o.gradi = Casella(o.frame, k.gradi, QString(), 120, 2760, TooltipPunto(), FamigliaFiltro::FiltroInteri);
    Etichetta(o.frame, k.labelGradi, QStringLiteral("Gradi"), 720, 2760, 615, 255);
    Etichetta(o.frame, k.labelPressione, QStringLiteral("Pressione in hPa.:"), 1920, 2760, 1335, 255);
    o.pressione = Casella(o.frame, k.pressione, QStringLiteral("1013"), 3360, 2760, TooltipPunto(),
                          FamigliaFiltro::FiltroDecimali);
    o.primi = Casella(o.frame, k.primi, QString(), 120, 3120, TooltipPrimi(), FamigliaFiltro::FiltroDecimali);
    Etichetta(o.frame, k.labelPrimi, QStringLiteral("Primi"), 720, 3120, 495, 255);
    Etichetta(o.frame, k.labelTemperatura, QStringLiteral("Temperatura in C°:"), 1920, 3120, 1455, 255);
    o.temperatura = Casella(o.frame, k.temperatura, QStringLiteral("15"), 3360, 3120, TooltipPunto(),
                            FamigliaFiltro::FiltroDecimaliSegno);
    Etichetta(o.frame, k.labelErroreIndice, QStringLiteral("Errore d'indice in primi:"), 600, 3480, 2775, 255);
    o.erroreIndice = Casella(o.frame, k.erroreIndice, QStringLiteral("0"), 3360, 3480, TooltipPunto(),
                             FamigliaFiltro::FiltroDecimaliSegno);
    o.labelElevazione = Etichetta(o.frame, k.labelElevazione, QStringLiteral("Elevazione sul proprio orizzonte in m.:"),
                                  600, 3840, 2775, 255);
    o.elevazione = Casella(o.frame, k.elevazione, QStringLiteral("2.5"), 3360, 3840, TooltipPunto(),
                           FamigliaFiltro::FiltroDecimali);

    // A change of a sight leaves the time of the distance, which does not
    // depend on it, and empties the fix.
    for (QLineEdit* c : {o.secondi, o.gradi, o.primi, o.pressione, o.temperatura, o.erroreIndice, o.elevazione})
        connect(c, &QLineEdit::textChanged, this, [this] { AzzeraPunto(); });
    connect(o.corpo, &QComboBox::editTextChanged, this, [this] { AzzeraPunto(); });
}

void Distanze::CreaRisultati()
{
    auto* command1 = new QPushButton(QStringLiteral("Calcola l'&ora"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setAutoDefault(false);
    Progetta(command1, 0, 2640, 1575, 375);
    connect(command1, &QPushButton::clicked, this, [this] { CalcolaOraDistanza(); });
    text25_ = CasellaRisultato(this, "Text25", 1680, 2640, 4335, 375, Carattere("MS Sans Serif", 12, true));

    // The button is as narrow as the result band: its caption wraps onto two
    // lines where it is drawn.
    auto* calcola = new PulsanteACapo(QStringLiteral("&Calcola le coordinate ed aggiorna l'ora"), this);
    calcola->setObjectName(QStringLiteral("cmdCalcol"));
    calcola->setAutoDefault(false);
    Progetta(calcola, 0, 7360, 1815, 510);
    connect(calcola, &QPushButton::clicked, this, [this] { PuntoDistanzeLunari(); });
    text34_ = CasellaRisultato(this, "Text34", 1920, 7360, 3375, 510, Carattere("Times New Roman", 17.25, true));
    Etichetta(this, "Label11", QStringLiteral("Alle ore UT:"), 5520, 7320, 1095, 255);
    text1_ = CasellaRisultato(this, "Text1", 6480, 7280, 1455, 285);
    Etichetta(this, "Label55", QStringLiteral("Raggio d'incertezza:"), 5520, 7680, 1695, 255);
    text35_ = CasellaRisultato(this, "Text35", 7080, 7620, 855, 285);
}

void Distanze::Carica()
{
    FinestraStrova::Carica();
    // Texts that the substitute typefaces draw wider than their place.
    StringiTestiCheNonEntrano(this);
    StringiSeNonEntra(text25_, QStringLiteral("31/12/2024  23hh. 59mm. 59ss. UT"));
    StringiSeNonEntra(text1_, QStringLiteral("23hh. 59mm. 59ss. UT"));
    PreparaDistanze();
}

void Distanze::PreparaDistanze()
{
    // CoordLun.txt into the ten controls. Loading never writes the file: the
    // controls take the values with their change handling held back.
    QLineEdit* caselle[kCaselleNumeroFileStima] = {txtLatgr_, txtLatmn_, txtLgtgr_, txtLgtmn_,
                                                   text36_,   text37_,   text38_,   text39_};
    // Each number line comes back if its box can hold it as typed.
    bool illeggibile = false;
    const ValoriFileStima v =
        ValoriDaFileStima(RigheDelFile(kNomeCoordLun, kRigheFileStima), FamiglieInstallate(caselle), &illeggibile);
    const int righeCaselle[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const QSignalBlocker blocco(caselle[i]);
        caselle[i]->setText(Q(v[righeCaselle[i]]));
    }
    {
        const QSignalBlocker bloccoNS(cboNS_), bloccoEO(cboEO_);
        cboNS_->setCurrentText(Q(v[2]));
        cboEO_->setCurrentText(Q(v[5]));
    }
    Gestore().fileNonLetti.Letto(QString::fromLatin1(kNomeCoordLun), illeggibile, RigheCoordLun());

    // Today's local calendar date: the date of the measurement is typed in UT,
    // and the navigator corrects it when the two differ.
    const LetturaOrologio oggi = Orologio::Attuale().Leggi();
    txtData_->setText(Q(TestoIntero(oggi.Giorno)));
    txtMes_->setText(Q(TestoIntero(oggi.Mese)));
    txtAnn_->setText(Q(TestoIntero(oggi.Anno)));
}

QStringList Distanze::RigheCoordLun() const
{
    const auto t = [this](QLineEdit* c) { return testiFile_->Testo(c); };
    return {t(txtLatgr_), t(txtLatmn_), cboNS_->currentText(),
            t(txtLgtgr_), t(txtLgtmn_), cboEO_->currentText(),
            t(text36_),   t(text37_),   t(text38_),
            t(text39_)};
}

void Distanze::SalvaCoordLun()
{
    const QStringList righe = RigheCoordLun();
    const QString nome = QString::fromLatin1(kNomeCoordLun);
    // A hemisphere list left with nothing changed writes nothing over a file
    // not read.
    if (Gestore().fileNonLetti.DaTenere(nome, righe))
        return;
    // A failed write leaves the old file whole; the boxes keep what was typed.
    SalvaFile(nome, righe);
}

void Distanze::AzzeraOraEPunto()
{
    text25_->clear();
    AzzeraPunto();
}

void Distanze::AzzeraPunto()
{
    text34_->clear();
    text1_->clear();
    text35_->clear();
}

void Distanze::ImpostaOrizzonteDistanze(int n)
{
    oss_[n].ApplicaOrizzonte();
    // The time of the distance does not depend on the sights: it stays.
    AzzeraPunto();
}

void Distanze::ControlloDistanzaLunare()
{
    if (LeggiNumero(S(text11_->text())) < kDistanzaMinimaGradi)
        Messaggi::Attuali().Mostra(QStringLiteral("La distanza lunare deve essere di almeno 14 gradi!"),
                                   QStringLiteral("Distanza lunare insufficiente."), IconaMessaggio::Esclamazione,
                                   this);
}

IngressoDistanze Distanze::LeggiIngresso() const
{
    IngressoDistanze in;
    in.Stima = {S(txtLatgr_->text()), S(txtLatmn_->text()), S(cboNS_->currentText()),
                S(txtLgtgr_->text()), S(txtLgtmn_->text()), S(cboEO_->currentText())};
    in.Anno = LeggiNumero(S(txtAnn_->text()));
    in.Mese = LeggiNumero(S(txtMes_->text()));
    in.Giorno = LeggiNumero(S(txtData_->text()));
    in.DistanzaGradi = LeggiNumero(S(text11_->text()));
    in.DistanzaPrimi = LeggiNumero(S(text12_->text()));
    in.Riferimento = S(cboRif_->currentText());
    in.ErroreIndiceDistanza = LeggiNumero(S(text2_->text()));
    in.Moto = {LeggiNumero(S(text36_->text())), LeggiNumero(S(text37_->text())), LeggiNumero(S(text38_->text())),
               LeggiNumero(S(text39_->text()))};
    for (int n = 0; n < 2; ++n) {
        const Osservazione& o = oss_[n];
        in.Osservazioni[n] = LeggiOsservazione(o.Testi());
        in.SecondiTrascorsi[n] = LeggiNumero(S(o.secondi->text()));
    }
    return in;
}

MotoriDistanze Distanze::Motori()
{
    // The planetarium window holds the one Delta T setting (read from its
    // file when that window is created); every trial instant applies it and
    // sends its captions to Labeldt and Labeldtdis. The prediction refracts the two
    // bodies with the standard atmosphere (1013 hPa, 15 °C); the sights carry
    // their own pressure and temperature.
    CondizioniPredizione condizioni;
    condizioni.Pressione = 1013;
    condizioni.Temperatura = 15;
    condizioni.Impostazione = &Gestore().ImpostazioneDT();
    return MotoriDalMotore(MotoreCondiviso(), condizioni);
}

void Distanze::CalcolaOraDistanza()
{
    GuardiaCalcolo guardia;
    if (!guardia || Gestore().ControllaDeltaTDigitato(this)) return;
    AzzeraOraEPunto();
    risultato_ = ::CalcolaOraDistanza(LeggiIngresso(), ElencoAstri(), Motori());
    text25_->setText(Q(risultato_.Text25));
    if (risultato_.Avviso) Messaggi::Attuali().Mostra(*risultato_.Avviso, this);
}

void Distanze::PuntoDistanzeLunari()
{
    GuardiaCalcolo guardia;
    if (!guardia || Gestore().ControllaDeltaTDigitato(this)) return;
    AzzeraOraEPunto();
    risultato_ = ::PuntoDistanzeLunari(LeggiIngresso(), ElencoAstri(), Motori(), FormatoRegionale().Decimale);
    // On a failure the time found last stays shown and the fix is empty.
    text25_->setText(Q(risultato_.Text25));
    text1_->setText(Q(risultato_.Text1));
    text34_->setText(Q(risultato_.Text34));
    text35_->setText(Q(risultato_.Text35));
    if (risultato_.Avviso) Messaggi::Attuali().Mostra(*risultato_.Avviso, this);
}
