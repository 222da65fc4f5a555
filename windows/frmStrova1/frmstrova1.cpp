#include "windows/frmStrova1/frmstrova1.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/motore.h"
#include "platform/messaggi.h"
#include "platform/orologio.h"
#include "platform/stampante.h"
#include "platform/testo_qt.h"
#include "services/deltat.h"
#include "services/ingresso.h"
#include "services/versione.h"
#include "windows/comune/controlli.h"
#include "windows/comune/cornice_deltat.h"
#include "windows/comune/filtri.h"
#include "windows/comune/fuoco.h"
#include "windows/comune/griglia_flex.h"
#include "windows/comune/pulsante_a_capo.h"
#include "windows/comune/testi_del_file.h"
#include "windows/frmStrova1/calcoli/distanza_astri.h"
#include "windows/frmStrova1/calcoli/ingressi_planetario.h"
#include "windows/frmStrova1/calcoli/stampa_griglia.h"
#include "windows/frmStrova1/stampa_planetario.h"
#include "windows/frmStrova1/forme.h"

namespace {

QColor ColoreQt(const Colore& c, const QWidget* w)
{
    if (c.SfondoFinestra)
        return w->palette().color(QPalette::Base);
    return QColor(c.Rosso, c.Verde, c.Blu);
}

const QColor kBluDiagrammi(48, 48, 255);
const QColor kGialloSegni(255, 255, 128);

// Lets a label paint its text in one colour.
void ColoraTesto(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

}  // namespace

// ---- construction -----------------------------------------------------------------

frmStrova1::frmStrova1(GestoreFinestre& gestore)
    : FinestraStrova(IdFinestra::Planetario, gestore, QStringLiteral("Planetario - Strova"),
                     LarghezzaProgetto, AltezzaProgetto, /*nascondiAllaChiusura=*/true)
{
    CreaIngressi();
    CreaDisegno();
    CreaDiagrammi();
    CreaDistanza();
    CreaAltriControlli();

    // --- navigation and exit --------------------------------------------
    PulsanteNavigazione(this, "Command4", QStringLiteral("Ro&tta"), IdFinestra::Interpolazioni,
                        9360, 4200, 1155, 375);
    PulsanteNavigazione(this, "Command2", QStringLiteral("Distan&ze lunari"), IdFinestra::Distanze,
                        10680, 4200, 1155, 375);
    PulsanteNavigazione(this, "cmdFine", QStringLiteral("&Sestante"), IdFinestra::Sestante, 9360,
                        4680, 1155, 375);
    PulsanteEsci(this, "Command3", 10680, 4680, 1155, 375);

    Collega();

    // The engine advances this bar whichever window computes; it is shown only
    // while the planetarium computes, and repainted at each step because the
    // computation does not return to the event loop before its end.
    QPointer<QProgressBar> barra(ProgressBar1_);
    MotoreCondiviso().Progresso = [barra](int valore) {
        if (!barra)
            return;
        barra->setValue(valore);
        if (!barra->isHidden())
            barra->repaint();
    };
}

frmStrova1::~frmStrova1()
{
    MotoreCondiviso().Progresso = nullptr;
}

QLineEdit* frmStrova1::Casella(QWidget* genitore, const char* nome, const QString& testo, double x,
                               double y, double w, double h, int famiglia, const char* suggerimento)
{
    auto* c = new QLineEdit(testo, genitore);
    c->setObjectName(QString::fromLatin1(nome));
    c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Progetta(c, x, y, w, h);
    if (famiglia >= 0)
        InstallaFiltro(c, static_cast<FamigliaFiltro>(famiglia));
    if (suggerimento)
        c->setToolTip(QString::fromUtf8(suggerimento));
    return c;
}

void frmStrova1::CreaIngressi()
{
    using F = FamigliaFiltro;
    Frame2_ = new QGroupBox(QStringLiteral("Luogo ed istante dell'osservazione"), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Progetta(Frame2_, 120, 0, 5850, 2175);
    QWidget* f = Frame2_;

    const char* kMinuti =
        "Inserire un valore tra 0 e 59.999 usando il punto e non la virgola per separare le unità dai decimali";
    txtLatgr_ = Casella(f, "txtLatgr", "41", 1440, 240, 495, 285, int(F::FiltroDecimali), "Inserire un valore tra 0 e 90");
    txtLatmn_ = Casella(f, "txtLatmn", "50", 2520, 240, 495, 285, int(F::FiltroDecimali), kMinuti);
    cboNS_ = new QComboBox(f);
    cboNS_->setObjectName(QStringLiteral("cboNS"));
    cboNS_->addItems({QStringLiteral("Nord"), QStringLiteral("Sud")});
    Progetta(cboNS_, 3120, 240, 855, 315);
    txtLgtgr_ = Casella(f, "txtLgtgr", "11", 1440, 600, 495, 285, int(F::FiltroDecimali), "Inserire un valore tra 0 e 180");
    txtLgtmn_ = Casella(f, "txtLgtmn", "50", 2520, 600, 495, 285, int(F::FiltroDecimali), kMinuti);
    cboEO_ = new QComboBox(f);
    cboEO_->setObjectName(QStringLiteral("cboEO"));
    cboEO_->addItems({QStringLiteral("Est"), QStringLiteral("Ovest")});
    Progetta(cboEO_, 3120, 600, 855, 315);
    txtData_ = Casella(f, "txtData", "11", 4080, 600, 495, 285, int(F::FiltroDecimali));
    txtMes_ = Casella(f, "txtMes", "8", 4680, 600, 495, 285, int(F::FiltroInteri));
    txtAnn_ = Casella(f, "txtAnn", "1999", 5280, 600, 495, 285, int(F::FiltroInteriSegno));

    const auto barra = [&](const char* nome, int massimo, int passoGrande, double x, double y, double w) {
        auto* b = new QScrollBar(Qt::Horizontal, f);
        b->setObjectName(QString::fromLatin1(nome));
        b->setRange(0, massimo);
        b->setSingleStep(1);
        b->setPageStep(passoGrande);
        Progetta(b, x, y, w, 255, std::nullopt);
        return b;
    };
    scrOre_ = barra("scrOre", 23, 3, 1200, 1080, 3855);
    txtOra_ = Casella(f, "txtOra", "10", 5280, 1080, 495, 285, int(F::FiltroInteri),
                      "Inserire il valore intero delle ore GMT compreso tra 0 e 23");
    scrMin_ = barra("scrMin", 59, 5, 1200, 1440, 3855);
    txtMin_ = Casella(f, "txtMin", "35", 5280, 1440, 495, 285, int(F::FiltroInteri), "Inserire un valore intero tra 0 e 59");
    scrSec_ = barra("scrSec", 59, 10, 1200, 1800, 1215);
    txtSec_ = Casella(f, "txtSec", "56", 2520, 1800, 375, 285, int(F::FiltroInteri), "Inserire un valore intero tra 0 e 59");
    txtAlt_ = Casella(f, "txtAlt", "0", 3600, 1800, 495, 285, int(F::FiltroDecimali),
                      "Inserire l'altezza in metri sul proprio orizzonte. Lasciare 0 in caso di orizzonte artificiale.");
    txtTemp_ = Casella(f, "txtTemp", "15", 4440, 1800, 375, 285, int(F::FiltroDecimaliSegno),
                       "Inserire la temperatura in gradi Celsius (centigradi). Lasciare 15 se è sconosciuta.");
    txtPress_ = Casella(f, "txtPress", "1013", 5280, 1800, 495, 285, int(F::FiltroInteri),
                        "Inserire la pressione atmosferica in hectopascal (millibar). Lasciare 1013 se è sconosciuta.");

    // The labels; their access keys move the focus to their box.
    struct Didascalia {
        const char* nome;
        const char* testo;
        double x, y, w;
        QWidget* casella;
    } didascalie[] = {
        {"lblLatgr", "Latitudine   g&radi", 120, 270, 1300, txtLatgr_},
        {"lblLatmn", "  &minuti", 1980, 270, 540, txtLatmn_},
        {"lblLgtgr", "Longitudine gra&di", 120, 630, 1300, txtLgtgr_},
        {"lblLgtmn", "  min&uti", 1980, 630, 540, txtLgtmn_},
        {"Label5", "&Giorno", 4080, 240, 600, txtData_},
        {"Label6", "&Mese", 4680, 240, 600, txtMes_},
        {"Label7", "&Anno", 5280, 240, 540, txtAnn_},
        {"lblOra", "&Ora UT (GMT)", 120, 1080, 1080, txtOra_},
        {"lblMin", "m&inuti", 120, 1440, 1080, txtMin_},
        {"lblSec", "seco&ndi", 120, 1800, 1080, txtSec_},
        {"Label20", "ele&v. m.", 2960, 1830, 620, txtAlt_},
        {"Label21", "&C°", 4140, 1830, 300, txtTemp_},
        {"Label22", "h&Pa.", 4860, 1830, 420, txtPress_},
    };
    for (const auto& d : didascalie) {
        QLabel* l = Etichetta(f, d.nome, QString::fromUtf8(d.testo), d.x, d.y, d.w, 255);
        l->setBuddy(d.casella);
    }
}

void frmStrova1::CreaDisegno()
{
    lblSole_ = Etichetta(this, "lblSole", QString(), 120, 2280, 3060, 330, Carattere("Arial", 12, true));
    lblOcc_ = Etichetta(this, "lblOcc", QStringLiteral("Astri occultati dalla Luna:"), 120, 2640, 3060, 255);
    lblLunocc_ = Etichetta(this, "lblLunocc", QStringLiteral("nessuno"), 120, 2880, 3060, 255);
    lblMag_ = Etichetta(this, "lblMag", QString(), 120, 4440, 3480, 495);
    lblPas_ = Etichetta(this, "lblPas", QString(), 7800, 5300, 4000, 495);

    using T = FormaStrova::Tipo;
    using R = FormaStrova::Riempimento;
    const StatoCielo progetto = StatoCielo::Progetto();
    const auto forma = [&](const char* nome, T tipo, R riempimento, const Forma& f) {
        auto* s = new FormaStrova(this, nome, tipo, riempimento);
        s->ImpostaColori(ColoreQt(f.Riempimento, this), ColoreQt(f.Bordo, this));
        Progetta(s, f.Sinistra, f.Alto, f.Larghezza, f.Altezza, std::nullopt);
        s->setVisible(f.Visibile);
        return s;
    };
    // The Sun first, then the discs in front of it, then the horizon band over all.
    shpSole_ = forma("shpSole", T::Cerchio, R::Pieno, progetto.shpSole);
    shpLuna_ = forma("shpLuna", T::Cerchio, R::Pieno, progetto.shpLuna);
    shpPam_ = forma("shpPam", T::Cerchio, R::Pieno, progetto.shpPam);
    shpPav_ = forma("shpPav", T::Cerchio, R::Pieno, progetto.shpPav);
    shpStrova_ = forma("shpStrova", T::Rettangolo, R::LineeOrizzontali, progetto.shpStrova);
    shpStrova_->BordoTrasparente(true);
}

void frmStrova1::CreaDiagrammi()
{
    Etichetta(this, "Label13", QStringLiteral("Astro da osservare:"), 6120, 0, 2415, 240, Carattere("Arial", 9, true));
    // The body lists offer the rest of a name as it is typed.
    const auto& nomi = ElencoAstri();
    QStringList corpi;
    for (int i = 2; i < AstriPlanetario; ++i) corpi << Q(nomi[i]);
    cboAltAzim_ = ListaModificabile(this, "cboAltAzim", corpi, 6120, 240, 2895, 315, CarattereNormale(),
                                    Completamento::InLinea);  // "Mercurio"

    Etichetta(this, "lblAltezza", QStringLiteral("Altezza"), 3240, 2220, 1215, 240, Carattere("Arial", 12, true));
    Etichetta(this, "Label8", QStringLiteral("di "), 3240, 2460, 240, 255);
    Label10_ = Etichetta(this, "Label10", QString(), 3480, 2460, 1815, 375);
    Label10_->setWordWrap(false);
    QLabel* lbl90 = Etichetta(this, "lbl90", QStringLiteral("90° - Zenit"), 3240, 2880, 1100, 255);
    QLabel* lbl0 = Etichetta(this, "lbl0", QStringLiteral("0° - Orizzonte"), 5160, 4500, 1215, 240);
    Label12_ = Etichetta(this, "Label12", QString(), 3720, 4750, 2940, 495, Carattere("Arial", 8.25, true));
    Etichetta(this, "lblAzimuth", QStringLiteral("Azimut"), 6120, 600, 975, 255, Carattere("Arial", 12, true));
    Etichetta(this, "Label9", QStringLiteral("di "), 7200, 650, 240, 190);
    Label11_ = Etichetta(this, "Label11", QString(), 7440, 645, 2580, 195);
    QLabel* bussola[] = {
        Etichetta(this, "Label14", QStringLiteral("0° - Nord"), 7200, 840, 1000, 240),
        Etichetta(this, "Label17", QStringLiteral("90° - Est"), 9700, 2880, 840, 255),
        Etichetta(this, "Label15", QStringLiteral("180° - Sud"), 7320, 4965, 1000, 255),
        Etichetta(this, "Label16", QStringLiteral("270° - Ovest"), 4800, 2880, 950, 255),
    };
    for (QLabel* l : bussola) ColoraTesto(l, kBluDiagrammi);
    ColoraTesto(lbl90, kBluDiagrammi);
    ColoraTesto(lbl0, kBluDiagrammi);

    // Axes: a line is a control one pixel across, its rectangle the line's extent.
    const auto linea = [&](const char* nome, double x1, double y1, double x2, double y2) {
        auto* l = new LineaStrova(this, nome, kBluDiagrammi);
        Progetta(l, x1, y1, x2 > x1 ? x2 - x1 : 15, y2 > y1 ? y2 - y1 : 15, std::nullopt);
    };
    linea("Line1", 3600, 3180, 3600, 4740);
    linea("Line2", 3480, 4620, 5040, 4620);
    linea("Line3", 7680, 1080, 7680, 4965);
    linea("Line4", 5760, 3000, 9600, 3000);

    const auto segno = [&](const char* nome, double x, double y) {
        auto* s = new FormaStrova(this, nome, FormaStrova::Tipo::Cerchio, FormaStrova::Riempimento::Pieno);
        s->ImpostaColori(kGialloSegni, kGialloSegni);
        Progetta(s, x, y, LatoSegnoAstro, LatoSegnoAstro, std::nullopt);
        s->hide();
        return s;
    };
    Shape1_ = segno("Shape1", 3720, 3000);
    Shape2_ = segno("Shape2", 6120, 2160);
    const auto icona = [&](const char* nome, IconaAstro::Astro a, double x, double y) {
        auto* i = new IconaAstro(this, nome, a);
        Progetta(i, x, y, LatoIconaAstro, LatoIconaAstro, std::nullopt);
        i->hide();
        return i;
    };
    Image1_ = icona("Image1", IconaAstro::Astro::Sole, 3600, 3360);
    Image2_ = icona("Image2", IconaAstro::Astro::Luna, 3600, 3720);
    Image3_ = icona("Image3", IconaAstro::Astro::Sole, 6480, 2040);
    Image4_ = icona("Image4", IconaAstro::Astro::Luna, 6840, 1920);
}

void frmStrova1::CreaDistanza()
{
    Etichetta(this, "Label18", QStringLiteral("Distanza angolare e angolo dallo zenit"), 10320, 0, 1455, 400)
        ->setWordWrap(true);
    Etichetta(this, "Label2", QStringLiteral("tra"), 10080, 500, 240, 255);
    const auto& nomi = ElencoAstri();
    const auto combo = [&](const char* nome, double y, const QStringList& voci) {
        return ListaModificabile(this, nome, voci, 10320, y, 1530, 315, CarattereNormale(), Completamento::InLinea);
    };
    QStringList primo{QStringLiteral("Luna"), QStringLiteral("Sole")}, secondo;
    for (int i = 2; i < AstriPlanetario; ++i) primo << Q(nomi[i]);
    for (int i = 0; i < AstriPlanetario; ++i) secondo << Q(nomi[i]);
    Astri1_ = combo("Astri1", 400, primo);
    Etichetta(this, "Label3", QStringLiteral("e"), 10200, 800, 120, 255);
    Astri2_ = combo("Astri2", 735, secondo);  // "Sole"
    Etichetta(this, "Label4", QStringLiteral("dist. ang."), 10080, 1200, 720, 255);
    Text1_ = Casella(this, "Text1", QString(), 10800, 1100, 1050, 315, -1);
    Text1_->setReadOnly(true);
    Etichetta(this, "Label1", QStringLiteral("angolo dallo zenit in senso orario"), 9840, 1500, 1425, 495);
    Text2_ = Casella(this, "Text2", QString(), 11280, 1500, 570, 315, -1);
    Text2_->setReadOnly(true);
    cmdDist_ = new QPushButton(QStringLiteral("Distanza angolare e angolo dallo zenith"), this);
    cmdDist_->setObjectName(QStringLiteral("cmdDist"));
    Progetta(cmdDist_, 6120, 2400, 1575, 495);
    cmdDist_->hide();
}

void frmStrova1::CreaAltriControlli()
{
    // The presets.
    // A narrow button four lines high: the caption wraps where it is drawn.
    Command1_ = new PulsanteACapo(QStringLiteral("Imposta &eclisse solare o passaggio planetario del:"), this);
    Command1_->setObjectName(QStringLiteral("Command1"));
    Command1_->setAutoDefault(false);
    Progetta(Command1_, 10560, 2760, 1275, 855);
    List1_ = new QListWidget(this);
    List1_->setObjectName(QStringLiteral("List1"));
    QStringList eventi;
    for (const PresetEclisse& p : ElencoPreset()) {
        eventi << QString::fromUtf8(p.Voce);
        List1_->addItem(QString::fromUtf8(p.Record));
    }
    Combo1_ = ListaModificabile(this, "Combo1", eventi, 9840, 3720, 2010, 315, CarattereNormale(),
                                Completamento::InLinea);
    Combo1_->setCurrentIndex(1);  // "11/08/1999 Tot."
    Progetta(List1_, 7320, 1440, 1215, 450);
    List1_->hide();

    // The Delta T frame, the printout, the progress bar and the table, in the
    // free space below the dials.
    cornice_ = new CorniceDeltaT(this, Gestore());
    Progetta(cornice_, 120, 5000, 2475, 915);
    Command5_ = new QPushButton(QStringLiteral("Stampa &la griglia"), this);
    Command5_->setObjectName(QStringLiteral("Command5"));
    Command5_->setAutoDefault(false);
    Progetta(Command5_, 2760, 5400, 1800, 375);
    ProgressBar1_ = new QProgressBar(this);
    ProgressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1_->setRange(0, 40);
    ProgressBar1_->setValue(0);
    ProgressBar1_->setTextVisible(false);
    Progetta(ProgressBar1_, 4680, 5460, 3000, 255, std::nullopt);
    ProgressBar1_->hide();

    grdPlanetario_ = new GrigliaFlex(this, "grdPlanetario", GrigliaPlanetario::Righe, GrigliaPlanetario::Colonne);
    Progetta(grdPlanetario_, 120, 5940, 11640, 2460, Carattere("Arial", 11.25, true));
    grdPlanetario_->hide();  // shown by the first computation

    // The hidden command of the computation, and the hidden results of the time block.
    cmdCal_ = new QPushButton(QStringLiteral("&Aggiorna"), this);
    cmdCal_->setObjectName(QStringLiteral("cmdCal"));
    Progetta(cmdCal_, 6120, 2400, 1575, 495);
    cmdCal_->hide();
    QLineEdit** nascoste[] = {&txtGiorno_, &txtJD_, &txtDelt_, &txtDT_, &txtADT_,
                              &txtMDT_, &txtGDT_, &txtODT_, &txtminDT_, &txtSDT_};
    const char* nomi[] = {"txtGiorno", "txtJD", "txtDelt", "txtDT", "txtADT",
                          "txtMDT", "txtGDT", "txtODT", "txtminDT", "txtSDT"};
    for (int i = 0; i < 10; ++i) {
        *nascoste[i] = Casella(this, nomi[i], QString(), 120, 2280, 495, 285, -1);
        (*nascoste[i])->hide();
    }
    lstGiorno_ = new QListWidget(this);
    lstGiorno_->setObjectName(QStringLiteral("lstGiorno"));
    lstGiorno_->addItems({QStringLiteral("Domenica"), QStringLiteral("Lunedì"), QStringLiteral("Martedì"),
                          QStringLiteral("Mercoledì"), QStringLiteral("Giovedì"), QStringLiteral("Venerdì"),
                          QStringLiteral("Sabato")});
    Progetta(lstGiorno_, 120, 2280, 1215, 450);
    lstGiorno_->hide();
}

// ---- events -------------------------------------------------------------------------

void frmStrova1::Collega()
{
    // The place: every change of a box rewrites the position file, which keeps
    // of a box being typed into only a value its range check takes; a
    // hemisphere is saved as soon as it is picked (a pick left with Esc is kept
    // too).
    testiFile_ = new TestiDelFile(this);
    using C = CampoPlanetario;
    const std::pair<QLineEdit*, C> luogo[] = {
        {txtLatgr_, C::Latgr}, {txtLatmn_, C::Latmn}, {txtLgtgr_, C::Lgtgr}, {txtLgtmn_, C::Lgtmn}};
    for (auto [c, campo] : luogo) {
        testiFile_->Segui({c}, [campo](const std::vector<std::string>& t) {
            return ControllaCampo(campo, t[0]).Messaggi.empty();
        });
        connect(c, &QLineEdit::textChanged, this, [this] { SalvaCoordPla(); });
    }
    for (QComboBox* c : {cboNS_, cboEO_}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this] { SalvaCoordPla(); });
        AllaPerditaFuoco(c, [this] {
            SalvaCoordPla();
            RicalcolaPlanetario();
        });
    }
    // The date and the time: a change empties the results of the time block.
    for (QLineEdit* c : {txtAnn_, txtMes_, txtData_, txtOra_, txtMin_, txtSec_})
        connect(c, &QLineEdit::textChanged, this, [this] { SvuotaNascoste(); });

    // The range checks: on a loss of focus, and before any computation for the
    // boxes typed into since their last check.
    controllate_ = {{txtLatgr_, int(C::Latgr), nullptr}, {txtLatmn_, int(C::Latmn), nullptr},
                    {txtLgtgr_, int(C::Lgtgr), nullptr}, {txtLgtmn_, int(C::Lgtmn), nullptr},
                    {txtData_, int(C::Data), nullptr},   {txtMes_, int(C::Mes), nullptr},
                    {txtAnn_, -1, nullptr},              {txtOra_, int(C::Ora), scrOre_},
                    {txtMin_, int(C::Min), scrMin_},     {txtSec_, int(C::Sec), scrSec_},
                    {txtAlt_, int(C::Alt), nullptr},     {txtTemp_, int(C::Temp), nullptr},
                    {txtPress_, int(C::Press), nullptr}};
    for (const CasellaControllata& c : controllate_) {
        QLineEdit* casella = c.casella;
        if (c.barra)
            OraAllaPerdita(casella, c.barra);
        else
            ControllaAllaPerdita(casella);
    }

    // A scroll bar's change: its box takes the value, then the recompute.
    const std::pair<QScrollBar*, QLineEdit*> barre[] = {{scrOre_, txtOra_}, {scrMin_, txtMin_}, {scrSec_, txtSec_}};
    for (auto [barra, casella] : barre) {
        barra->installEventFilter(this);
        connect(barra, &QScrollBar::valueChanged, this, [this, casella](int v) {
            casella->setText(Q(TestoIntero(v)));
            RicalcolaPlanetario();
        });
        // Every step the user asks for is answered at its event (eventFilter);
        // whatever else asks a bar for a step (an assistive tool's action) finds
        // it not taken either while the date does not exist: the position goes
        // back before the bar applies it.
        connect(barra, &QAbstractSlider::actionTriggered, this, [this, barra] {
            if (!DataEsiste())
                barra->setSliderPosition(barra->value());
        });
    }

    connect(cornice_, &CorniceDeltaT::Ricalcola, this, [this] { RicalcolaPlanetario(); });

    // Picking a body runs only its own step.
    connect(cboAltAzim_, &QComboBox::activated, this, [this] { DisegnaDiagrammi(); });
    connect(Astri1_, &QComboBox::activated, this, [this] { DistanzaAngolareAstri(); });
    connect(Astri2_, &QComboBox::activated, this, [this] { DistanzaAngolareAstri(); });
    connect(cmdCal_, &QPushButton::clicked, this, [this] { AggiornaPlanetario(); });
    connect(cmdDist_, &QPushButton::clicked, this, [this] { DistanzaAngolareAstri(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { ImpostaEclisse(); });
    connect(Command5_, &QPushButton::clicked, this, [this] { StampaGriglia(); });
}

void frmStrova1::ControllaAllaPerdita(QLineEdit* casella)
{
    AllaPerditaFuoco(casella, [this, casella] {
        ControllaCasella(casella);
        RicalcolaPlanetario();
    });
}

void frmStrova1::OraAllaPerdita(QLineEdit* casella, QScrollBar* barra)
{
    AllaPerditaFuoco(casella, [this, casella, barra] {
        ControllaCasella(casella);
        RicalcolaPlanetario();
        // The bar follows the box; when its value changes, the bar's own
        // reaction rewrites the box and recomputes once more, as part of the
        // same edit.
        const OccasioneCalcolo prima = std::exchange(occasione_, OccasioneCalcolo::SeguitoDellaModifica);
        barra->setValue(ValoreBarra(S(casella->text())));
        occasione_ = prima;
    });
}

bool frmStrova1::ControllaCasella(QLineEdit* casella)
{
    PerditaFuoco::SegnaControllato(casella);  // what was typed has been seen, however the check ran
    const auto c = std::find_if(controllate_.begin(), controllate_.end(),
                                [casella](const CasellaControllata& x) { return x.casella == casella; });
    if (c == controllate_.end())
        return false;
    const std::string testo = S(casella->text());
    const EsitoControllo e =
        c->campo < 0 ? ControllaAnno(testo) : ControllaCampo(static_cast<CampoPlanetario>(c->campo), testo);
    for (const Messaggio& m : e.Messaggi)
        Messaggi::Attuali().Mostra(m, this);
    if (casella->text() != Q(e.Testo))
        casella->setText(Q(e.Testo));  // emptied or set to a limit: a change like any other
    // A place the check took is CoordPla.txt's from now on, however the check ran.
    testiFile_->Controllata(casella);
    return !e.Messaggi.empty();
}

bool frmStrova1::ControllaModificate()
{
    bool messaggio = false;
    for (const CasellaControllata& c : controllate_) {
        if (!PerditaFuoco::Modificato(c.casella))
            continue;
        messaggio = ControllaCasella(c.casella) || messaggio;
        if (c.barra) {
            // The bar follows its box as after a loss of focus; the computation
            // that follows is the one under way.
            const int valore = ValoreBarra(S(c.casella->text()));
            if (c.barra->value() != valore) {
                const QSignalBlocker b(c.barra);
                c.barra->setValue(valore);
                c.casella->setText(Q(TestoIntero(c.barra->value())));
            }
        }
    }
    return cornice_->ControllaSeModificato(this) || messaggio;
}

namespace {

// An input that moves a scroll bar: a mouse button pressed on it, the wheel, a
// key that steps it, or its context menu, every entry of which steps it ("Scorri
// qui", the edges, the pages, the single steps). The right button does not step
// the bar by itself: its press asks for the menu, and the menu's own event that
// follows is the request (one request, one answer).
bool PassoDiBarra(const QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(evento)->button() != Qt::RightButton;
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    case QEvent::KeyPress:
        switch (static_cast<const QKeyEvent*>(evento)->key()) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

}  // namespace

bool frmStrova1::eventFilter(QObject* oggetto, QEvent* evento)
{
    // A message box shown while the mouse holds a scroll bar's arrow would keep
    // the bar stepping behind it (its release goes to the box), to the end of
    // its range. So the checks a computation runs first run at the press; when
    // one speaks, the press is spent like a loss of focus: the window recomputes
    // with the box as the check left it, and the bar does not move. A date that
    // does not exist is answered the same way: each step asked for is told so,
    // and none is taken, since no time of that date can be computed. The bar's
    // context menu is such a request too: when a check speaks, it is not shown.
    if (PassoDiBarra(evento)) {
        if (ControllaModificate()) {
            RicalcolaPlanetario();
            return true;
        }
        if (!DataEsiste()) {
            RicalcolaPer(OccasioneCalcolo::PassoRichiesto);
            return true;
        }
    }
    return FinestraStrova::eventFilter(oggetto, evento);
}

bool frmStrova1::DataEsiste() const
{
    return ControlloData(S(txtAnn_->text()), S(txtMes_->text()), S(txtData_->text())).empty();
}

RichiestaPlanetario frmStrova1::RichiestaAttuale() const
{
    const bool automatico = cornice_->Automatico();
    return {Ingressi(), automatico, automatico ? std::string() : S(cornice_->Testo())};
}

void frmStrova1::RicalcolaPer(OccasioneCalcolo occasione)
{
    const OccasioneCalcolo prima = std::exchange(occasione_, occasione);
    RicalcolaPlanetario();
    occasione_ = prima;
}

void frmStrova1::SvuotaNascoste()
{
    for (QLineEdit* c : {txtGiorno_, txtJD_, txtDelt_, txtDT_, txtADT_, txtMDT_, txtGDT_, txtODT_, txtminDT_, txtSDT_})
        c->clear();
}

// ---- the load -----------------------------------------------------------------------

void frmStrova1::Carica()
{
    FinestraStrova::Carica();
    cornice_->LeggiDeltaT();
    LeggiCoordPla();
    // The table's columns: the design widths times the factor, whole twips.
    const double f = Gestore().disposizione.FattoreScala;
    for (int c = 0; c < GrigliaPlanetario::Colonne; ++c)
        grdPlanetario_->ImpostaLarghezzaColonna(c, qRound(TwipsInteriScalati(GrigliaPlanetario::Larghezze[c], f) / 15.0));
    grdPlanetario_->ImpostaAllineamentoColonna(0, Qt::AlignLeft | Qt::AlignBottom);
    grdPlanetario_->ImpostaAllineamentoFisso(1, Qt::AlignLeft | Qt::AlignBottom);

    // The clock's Universal Time into the bars and the boxes, without their own
    // reactions: the one recompute below follows.
    const OrarioUT ut = OrarioUTAttuale();
    {
        const QSignalBlocker b1(scrOre_), b2(scrMin_), b3(scrSec_), b4(txtAnn_), b5(txtMes_), b6(txtData_),
            b7(txtOra_), b8(txtMin_), b9(txtSec_);
        scrOre_->setValue(ut.Ora);
        scrMin_->setValue(ut.Minuto);
        scrSec_->setValue(ut.Secondo);
        txtAnn_->setText(Q(TestoIntero(ut.Anno)));
        txtMes_->setText(Q(TestoIntero(ut.Mese)));
        txtData_->setText(Q(TestoIntero(ut.Giorno)));
        txtOra_->setText(Q(TestoIntero(scrOre_->value())));
        txtMin_->setText(Q(TestoIntero(scrMin_->value())));
        txtSec_->setText(Q(TestoIntero(scrSec_->value())));
        const QSignalBlocker b10(Astri1_), b11(Combo1_);
        Astri1_->setCurrentIndex(0);  // "Luna"
        Combo1_->setCurrentIndex(1);  // "11/08/1999 Tot."
    }
    RicalcolaPlanetario();
}

void frmStrova1::LeggiCoordPla()
{
    // A missing, short or unusable file gives the design place for what it
    // lacks; the load never rewrites it, nor does a save a file not read
    // until the place changes.
    bool illeggibile = false;
    const TestiLuogo luogo = LuogoDaRigheCoordPla(RigheDelFile(NomeFileCoordPla, 6), &illeggibile);
    const QSignalBlocker b1(txtLatgr_), b2(txtLatmn_), b3(cboNS_), b4(txtLgtgr_), b5(txtLgtmn_), b6(cboEO_);
    txtLatgr_->setText(Q(luogo.LatGradi));
    txtLatmn_->setText(Q(luogo.LatMinuti));
    cboNS_->setCurrentIndex(std::max(0, cboNS_->findText(Q(luogo.NordSud))));
    txtLgtgr_->setText(Q(luogo.LonGradi));
    txtLgtmn_->setText(Q(luogo.LonMinuti));
    cboEO_->setCurrentIndex(std::max(0, cboEO_->findText(Q(luogo.EstOvest))));
    Gestore().fileNonLetti.Letto(QString::fromLatin1(NomeFileCoordPla), illeggibile, RigheCoordPlaDaSalvare());
}

QStringList frmStrova1::RigheCoordPlaDaSalvare() const
{
    TestiLuogo luogo = Ingressi().Luogo();
    luogo.LatGradi = S(testiFile_->Testo(txtLatgr_));
    luogo.LatMinuti = S(testiFile_->Testo(txtLatmn_));
    luogo.LonGradi = S(testiFile_->Testo(txtLgtgr_));
    luogo.LonMinuti = S(testiFile_->Testo(txtLgtmn_));
    return Voci(RigheCoordPla(luogo));
}

void frmStrova1::SalvaCoordPla()
{
    const QStringList righe = RigheCoordPlaDaSalvare();
    const QString nome = QString::fromLatin1(NomeFileCoordPla);
    // A hemisphere list left with the place as the load showed it writes
    // nothing over a file that could not be read.
    if (!Gestore().fileNonLetti.DaTenere(nome, righe))
        SalvaFile(nome, righe);
}

IngressiPlanetario frmStrova1::Ingressi() const
{
    IngressiPlanetario i;
    i.Latgr = S(txtLatgr_->text());
    i.Latmn = S(txtLatmn_->text());
    i.NS = S(cboNS_->currentText());
    i.Lgtgr = S(txtLgtgr_->text());
    i.Lgtmn = S(txtLgtmn_->text());
    i.EO = S(cboEO_->currentText());
    i.Data = S(txtData_->text());
    i.Mes = S(txtMes_->text());
    i.Ann = S(txtAnn_->text());
    i.Ora = S(txtOra_->text());
    i.Min = S(txtMin_->text());
    i.Sec = S(txtSec_->text());
    i.Alt = S(txtAlt_->text());
    i.Temp = S(txtTemp_->text());
    i.Press = S(txtPress_->text());
    return i;
}

// ---- the computation ------------------------------------------------------------------

void frmStrova1::RicalcolaPlanetario()
{
    GuardiaCalcolo guardia;
    if (!guardia)
        return;
    AggiornaPlanetario();
    DisegnaDiagrammi();
    DistanzaAngolareAstri();
}

ImpostazioneDeltaT& frmStrova1::ImpostazioneDT()
{
    // The one setting the frame shows; the time block applies it, which sends the
    // captions and, in automatic mode, puts the model value into Textdt.
    return Gestore().ImpostazioneDT();
}

void frmStrova1::ApplicaDeltaT()
{
    // DeltaT.txt keeps the setting after every computation.
    cornice_->SalvaDeltaT();
}

void frmStrova1::AggiornaPlanetario()
{
    // No value the user typed reaches the engine before its box's check; the
    // inputs are then read once, for the computation and for what speaks of it.
    ControllaModificate();
    const RichiestaPlanetario richiesta = RichiestaAttuale();
    const bool daDire = DiciDataInesistente(ultimaRichiesta_, richiesta, occasione_);
    ultimaRichiesta_ = richiesta;
    ProgressBar1_->setValue(0);
    ProgressBar1_->show();
    ::AggiornaPlanetario(stato_, MotoreCondiviso(), vista_, richiesta.Ingressi, ImpostazioneDT(),
                         MagnitudiDalCatalogo(), FormatoRegionale());
    ++calcoli_;
    if (!stato_.MessaggiData.empty()) {
        // The date does not exist: nothing was computed, and the table, the
        // time block and the sky keep the last instant computed. Each edit that
        // asks for a computation is told so once; a focus change alone asks
        // with nothing changed and is told nothing.
        ProgressBar1_->hide();
        if (daDire)
            for (const Messaggio& m : stato_.MessaggiData)
                Messaggi::Attuali().Mostra(m, this);
        ApplicaDeltaT();
        return;
    }
    ApplicaStato();
    ProgressBar1_->hide();
    ApplicaDeltaT();
}

namespace {

// A control placed at a design rectangle (twips) and scaled at once.
void Colloca(QWidget* w, double x, double y, double larghezza, double altezza, double f)
{
    Progetta(w, x, y, larghezza, altezza, std::nullopt);
    ScalaControlli(w, f);
}

}  // namespace

void frmStrova1::ApplicaStato()
{
    const double f = Gestore().disposizione.FattoreScala;
    // The table.
    const GrigliaPlanetario& g = stato_.Griglia;
    grdPlanetario_->setUpdatesEnabled(false);
    for (int r = 0; r < GrigliaPlanetario::Righe; ++r)
        for (int c = 0; c < GrigliaPlanetario::Colonne; ++c) {
            const CellaGriglia& cella = g(r, c);
            grdPlanetario_->ImpostaTesto(r, c, Q(cella.Testo));
            if (cella.Sfondo)
                grdPlanetario_->ImpostaSfondo(r, c, ColoreQt(*cella.Sfondo, grdPlanetario_));
        }
    grdPlanetario_->setUpdatesEnabled(true);
    grdPlanetario_->setVisible(g.Visibile);

    // The hidden results of the time block.
    const CaselleNascoste& n = stato_.Nascoste;
    const std::pair<QLineEdit*, const std::string*> nascoste[] = {
        {txtGiorno_, &n.txtGiorno}, {txtJD_, &n.txtJD},   {txtDelt_, &n.txtDelt}, {txtDT_, &n.txtDT},
        {txtADT_, &n.txtADT},       {txtMDT_, &n.txtMDT}, {txtGDT_, &n.txtGDT},   {txtODT_, &n.txtODT},
        {txtminDT_, &n.txtminDT},   {txtSDT_, &n.txtSDT}};
    for (auto [casella, testo] : nascoste) casella->setText(Q(*testo));

    // The sky state, the eclipse and transit texts, the discs.
    const StatoCielo& cielo = stato_.Cielo;
    const std::pair<QLabel*, const ::Etichetta*> etichette[] = {{lblSole_, &cielo.lblSole},
                                                              {lblMag_, &cielo.lblMag},
                                                              {lblPas_, &cielo.lblPas},
                                                              {lblOcc_, &cielo.lblOcc},
                                                              {lblLunocc_, &cielo.lblLunocc}};
    for (auto [l, e] : etichette) {
        l->setText(Q(e->Testo));
        l->setVisible(e->Visibile);
    }
    const std::pair<FormaStrova*, const Forma*> forme[] = {{shpSole_, &cielo.shpSole},
                                                           {shpStrova_, &cielo.shpStrova},
                                                           {shpLuna_, &cielo.shpLuna},
                                                           {shpPam_, &cielo.shpPam},
                                                           {shpPav_, &cielo.shpPav}};
    for (auto [s, forma] : forme) {
        Colloca(s, forma->Sinistra, forma->Alto, forma->Larghezza, forma->Altezza, f);
        s->ImpostaColori(ColoreQt(forma->Riempimento, this), ColoreQt(forma->Bordo, this));
        s->setVisible(forma->Visibile);
    }
}

void frmStrova1::DisegnaDiagrammi()
{
    if (!stato_.Calcolato)
        return;  // the dials read the tables of a first computation
    const double f = Gestore().disposizione.FattoreScala;
    const StatoDiagrammi d = ::DisegnaDiagrammi(vista_, S(cboAltAzim_->currentText()), indiceDiagrammi_);
    Label10_->setText(Q(d.Label10));
    Label11_->setText(Q(d.Label11));
    Label12_->setText(Q(d.Label12));
    const auto segno = [&](QWidget* w, const Segno& s, double lato) {
        if (s.Visibile)
            Colloca(w, s.Sinistra, s.Alto, lato, lato, f);
        w->setVisible(s.Visibile);
    };
    segno(Shape1_, d.Shape1, LatoSegnoAstro);
    segno(Shape2_, d.Shape2, LatoSegnoAstro);
    segno(Image1_, d.Image1, LatoIconaAstro);
    segno(Image3_, d.Image3, LatoIconaAstro);
    segno(Image2_, d.Image2, LatoIconaAstro);
    segno(Image4_, d.Image4, LatoIconaAstro);
    scalaDisegnata_ = true;
    update();
}

void frmStrova1::paintEvent(QPaintEvent* evento)
{
    FinestraStrova::paintEvent(evento);
    if (!scalaDisegnata_)
        return;
    // The altitude quadrant (from the horizon axis to the zenith axis) and the
    // azimuth circle, centred where the axis lines cross.
    const double f = Gestore().disposizione.FattoreScala;
    const auto px = [&](double twips) { return PixelDaTwips(twips, f); };
    const QPointF altezza(px(CentroAltezzaX), px(CentroAltezzaY));
    const QPointF azimut(px(CentroAzimutX), px(CentroAzimutY));
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBluDiagrammi, 1));
    const double ra = px(RaggioArcoAltezza), rz = px(RaggioCerchioAzimut);
    p.drawArc(QRectF(altezza.x() - ra, altezza.y() - ra, 2 * ra, 2 * ra), 0, 90 * 16);
    p.drawEllipse(azimut, rz, rz);
}

void frmStrova1::DistanzaAngolareAstri()
{
    if (!stato_.Calcolato)
        return;  // the bodies are looked up in the names of a first computation
    const TestiDistanza t = ::DistanzaAngolareAstri(vista_, stato_, S(Astri1_->currentText()),
                                                    S(Astri2_->currentText()), FormatoRegionale());
    Text1_->setText(Q(t.Text1));
    Text2_->setText(Q(t.Text2));
}

// ---- presets ------------------------------------------------------------------------

void frmStrova1::ImpostaEclisse()
{
    const ImpostazionePreset p = ::ImpostaEclisse(S(Combo1_->currentText()));
    {
        // The preset's own writes start nothing: one save and one recompute follow.
        const QSignalBlocker b1(txtLatgr_), b2(txtLatmn_), b3(cboNS_), b4(txtLgtgr_), b5(txtLgtmn_), b6(cboEO_),
            b7(txtData_), b8(txtMes_), b9(txtAnn_), b10(txtOra_), b11(txtMin_), b12(txtSec_), b13(scrOre_),
            b14(scrMin_), b15(scrSec_), b16(Astri1_), b17(Astri2_);
        if (p.Trovato) {
            txtLatgr_->setText(Q(p.Latgr));
            txtLatmn_->setText(Q(p.Latmn));
            txtLgtgr_->setText(Q(p.Lgtgr));
            txtLgtmn_->setText(Q(p.Lgtmn));
            txtData_->setText(Q(p.Data));
            txtMes_->setText(Q(p.Mes));
            txtAnn_->setText(Q(p.Ann));
            txtOra_->setText(Q(p.Ora));
            txtMin_->setText(Q(p.Min));
            txtSec_->setText(Q(p.Sec));
            scrOre_->setValue(p.Ore);
            scrMin_->setValue(p.Minuti);
            scrSec_->setValue(p.Secondi);
            cboEO_->setCurrentIndex(cboEO_->findText(Q(p.EO)));
            cboNS_->setCurrentIndex(cboNS_->findText(Q(p.NS)));
            SvuotaNascoste();
        }
        Astri1_->setCurrentIndex(Astri1_->findText(Q(p.Astri1)));
        Astri2_->setCurrentIndex(Astri2_->findText(Q(p.Astri2)));
    }
    if (p.Trovato)
        SalvaCoordPla();
    // The button asks for a computation: a date that still does not exist
    // (no entry of that text) is told so.
    RicalcolaPer(OccasioneCalcolo::PassoRichiesto);
}

// ---- printing -----------------------------------------------------------------------

void frmStrova1::StampaGriglia()
{
    // While the sheets are written the application handles its events (their
    // progress, the repaint of every window): no computation starts meanwhile,
    // as none does while the route's printout is written, and a printout asked
    // for inside another computation (its message box open) is refused.
    GuardiaCalcolo guardia;
    if (!guardia)
        return;
    std::unique_ptr<StampanteCaratteri> stampante =
        fabbricaStampante ? fabbricaStampante() : std::make_unique<StampanteQt>();
    // The table as last computed, under the place and instant it was computed
    // for (not texts typed since, which a date that does not exist left uncomputed).
    StampaPlanetario(*stampante, this, ImpaginaGriglia(stato_, TitoloStampaPlanetario(kVersioneStrova)));
}
