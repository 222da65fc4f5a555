#include "platform/stampante.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <utility>

#include "platform/avanzamento.h"
#include "platform/file_di_stampa.h"
#include "platform/messaggi.h"
#include "platform/nomi_di_file.h"

bool SelezioneStampa::Comprende(int pagina) const
{
    if (intervalli.empty()) return true;
    for (const Intervallo& i : intervalli)
        if (i.da <= pagina && pagina <= i.a) return true;
    return false;
}

std::vector<int> FogliDaStampare(const SelezioneStampa& selezione, int pagine)
{
    std::vector<int> scelte;
    for (int p = 1; p <= pagine; ++p)
        if (selezione.Comprende(p)) scelte.push_back(p);
    if (selezione.ultimaPerPrima) std::reverse(scelte.begin(), scelte.end());
    const int copie = std::max(1, selezione.copie);
    std::vector<int> fogli;
    if (selezione.fascicolate) {
        for (int c = 0; c < copie; ++c) fogli.insert(fogli.end(), scelte.begin(), scelte.end());
    } else {
        for (int p : scelte) fogli.insert(fogli.end(), copie, p);
    }
    return fogli;
}

SelezioneStampa SelezioneSulDocumento(SelezioneStampa selezione, int offerte)
{
    if (offerte <= 0) return selezione;
    for (SelezioneStampa::Intervallo& i : selezione.intervalli)
        if (i.a >= offerte) i.a = std::numeric_limits<int>::max();
    return selezione;
}

AreaStampabile AreaDi(const QPageLayout& pagina)
{
    // Points of 20 twips; a cell is 120 twips across and 240 down.
    const QRectF r = pagina.paintRect(QPageLayout::Point);
    return {r.width() * 20 / StampanteCaratteri::TwipsColonna, r.height() * 20 / StampanteCaratteri::TwipsRiga};
}

AreaStampabile AreaDelFoglio(QPageSize::PageSizeId carta, QPageLayout::Orientation orientamento)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(carta));
    printer.setPageOrientation(orientamento);
    return AreaDi(printer.pageLayout());
}

AreaStampabile AreaSenzaLimiti()
{
    const double infinito = std::numeric_limits<double>::infinity();
    return {infinito, infinito};
}

double AdattaAllaLarghezza(StampanteCaratteri& stampante, const std::function<double()>& larghezza)
{
    const double spazio = stampante.Area().colonne;
    double scala = 1;
    stampante.ImpostaScala(scala);
    for (int passo = 0; passo < 20; ++passo) {
        const double sulFoglio = larghezza() * scala;
        if (!(sulFoglio > spazio) || !(spazio > 0)) break;
        // Type narrows almost in proportion to its size: the next step is close.
        scala *= spazio / sulFoglio * (1 - 1e-9);
        stampante.ImpostaScala(scala);
    }
    return scala;
}

// --- the character-cell printer ---

void StampanteCaratteri::StampaRiga(const QString& testo)
{
    Disegna(x_, y_, testo);
    ACapo();
}

void StampanteCaratteri::StampaA(double x, const QString& testo)
{
    x_ = x;
    Disegna(x_, y_, testo);
}

void StampanteCaratteri::StampaDestra(double c, const QString& testo)
{
    StampaA(c - LarghezzaCelle(testo), testo);
}

void StampanteCaratteri::Carattere(double punti, bool grassetto)
{
    punti_ = punti;
    grassetto_ = grassetto;
}

void StampanteCaratteri::Inizia()
{
    scala_ = 1;
    pagina_ = 1;
    fogli_ = 0;
    documentoAperto_ = false;
    trattenute_.clear();
    IniziaPagina();
}

void StampanteCaratteri::Abbandona()
{
    trattenute_.clear();
    paginaInStampa_ = false;
    if (documentoAperto_) {
        documentoAperto_ = false;
        AbbandonaDocumento();
    }
}

void StampanteCaratteri::NuovaPagina()
{
    ++pagina_;
    IniziaPagina();
}

// A page the dialog chose begins a sheet at once when the sheets follow the
// document; otherwise every page is held, to go out at the end.
void StampanteCaratteri::IniziaPagina()
{
    if (Trattiene()) {
        trattenute_.resize(static_cast<std::size_t>(pagina_));
        return;
    }
    paginaInStampa_ = selezione_.Comprende(pagina_);
    if (paginaInStampa_) ApriFoglio();
}

void StampanteCaratteri::ApriFoglio()
{
    if (primaDelFoglio_) primaDelFoglio_(fogli_ + 1);
    if (fogli_ == 0) {
        documentoAperto_ = true;
        ApriDocumento();
    } else {
        NuovoFoglio();
    }
    ++fogli_;
}

void StampanteCaratteri::Disegna(double x, double y, const QString& testo)
{
    Testo t{pagina_, x * scala_, y * scala_, testo, punti_ * scala_, grassetto_};
    if (Trattiene()) {
        trattenute_.resize(std::max(trattenute_.size(), static_cast<std::size_t>(pagina_)));
        trattenute_[static_cast<std::size_t>(pagina_ - 1)].push_back(std::move(t));
    } else if (paginaInStampa_) {
        ScriviTesto(t);
    }
}

void StampanteCaratteri::Fine()
{
    if (Trattiene()) {
        for (int p : FogliDaStampare(selezione_, pagina_)) {
            ApriFoglio();
            for (const Testo& t : trattenute_[static_cast<std::size_t>(p - 1)]) ScriviTesto(t);
        }
        trattenute_.clear();
    }
    // A choice that holds no page of the document opened nothing: nothing is sent.
    if (fogli_ > 0) {
        ChiudiDocumento();
        documentoAperto_ = false;
    }
}

// --- the desktop printer ---

namespace {

// The user stopped the printout: while its sheets were written, or while its
// file waited for another program.
struct StampaInterrotta {};

// What the print dialog is given each time it is shown.
//
// For a printer, Qt hands the page list ("Pagine") and the odd or even pages to
// CUPS, which counts the sheets as they arrive: once the program has chosen a
// range or reversed the order, those are no longer the document's pages (and
// Qt 6.4 refuses any page list on a printer that had none before). The range
// from-to does what they would; they are hidden whenever the dialog is shown.
class AllaComparsa : public QObject {
public:
    AllaComparsa(QWidget* dialogo, const QString& file) : QObject(dialogo), file_(file) { Nascondi(dialogo); }

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && oggetto == parent()) {
            auto* dialogo = static_cast<QWidget*>(oggetto);
            Nascondi(dialogo);
            OffriIlFile(dialogo);
        }
        return false;
    }

private:
    static void Nascondi(QWidget* dialogo)
    {
        for (const char* nome : {"pagesRadioButton", "pagesLineEdit", "pageSetCombo", "pageSetLabel"})
            if (QWidget* w = dialogo->findChild<QWidget*>(QLatin1String(nome))) w->hide();
    }

    // The file of the last choice accepted is offered again as a file: Qt's
    // dialog, as it is built, puts its printer on the system's default print
    // queue wherever there is one (the file's name greyed), and "Stampa" as it
    // stands would send the printout there. The file is the list's last entry,
    // after the queues, added as the dialog is shown.
    void OffriIlFile(QWidget* dialogo)
    {
        if (file_.isEmpty()) return;
        if (auto* stampanti = dialogo->findChild<QComboBox*>(QStringLiteral("printers")); stampanti && stampanti->count() > 0)
            stampanti->setCurrentIndex(stampanti->count() - 1);
        if (auto* casella = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"))) casella->setText(file_);
        file_.clear();  // once: the user's choices stand from then on
    }

    QString file_;
};

}  // namespace

struct StampanteQt::Dati {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QFont famiglia;  // the typeface; the size and weight are the printer's current ones
    bool saltaDialogo = false;
    // While a document is written into a file: the file chosen, and the
    // temporary file that stands in for it.
    QString fileScelto;
    std::unique_ptr<FileDiStampa> uscita;

    // The printer names the chosen file again once the document is over.
    void RipristinaFile()
    {
        if (!fileScelto.isEmpty() && !painter.isActive()) printer.setOutputFileName(fileScelto);
        fileScelto.clear();
    }

    // The typeface at a size and weight, on the printer's device.
    QFont Font(double punti, bool grassetto) const
    {
        QFont f(famiglia);
        f.setPointSizeF(punti);
        f.setBold(grassetto);
        return QFont(f, &printer);
    }

    double PixelPerCellaX() const { return printer.resolution() * StampanteCaratteri::TwipsColonna / 1440.0; }
    double PixelPerCellaY() const { return printer.resolution() * StampanteCaratteri::TwipsRiga / 1440.0; }
};

namespace {

// The choices of the last accepted print dialog, for the rest of the run.
struct ScelteRicordate {
    SceltaStampante stampante;
    QPageSize carta;
    QPageLayout::Orientation orientamento = QPageLayout::Portrait;
};

std::optional<ScelteRicordate>& Ricordate()
{
    static std::optional<ScelteRicordate> scelte;
    return scelte;
}

}  // namespace

SceltaStampante StampanteDaOffrire(const std::optional<SceltaStampante>& ricordata, const QStringList& stampantiPresenti)
{
    if (!ricordata || ricordata->nome.isEmpty()) return {};
    if (ricordata->tipo == SceltaStampante::Tipo::File) return *ricordata;
    if (ricordata->tipo == SceltaStampante::Tipo::Stampante)
        for (const QString& presente : stampantiPresenti)
            if (presente.compare(ricordata->nome, Qt::CaseInsensitive) == 0)
                return {SceltaStampante::Tipo::Stampante, presente};
    return {};
}

void StampanteQt::RicordaScelte(const QPrinter& printer)
{
    ScelteRicordate s;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        s.stampante = {SceltaStampante::Tipo::File, printer.outputFileName()};
    else
        s.stampante = {SceltaStampante::Tipo::Stampante, printer.printerName()};
    s.carta = printer.pageLayout().pageSize();
    s.orientamento = printer.pageLayout().orientation();
    Ricordate() = s;
}

void StampanteQt::ApplicaScelteRicordate(QPrinter& printer)
{
    const std::optional<ScelteRicordate>& s = Ricordate();
    if (!s) return;
    const SceltaStampante offerta = StampanteDaOffrire(s->stampante, QPrinterInfo::availablePrinterNames());
    switch (offerta.tipo) {
    case SceltaStampante::Tipo::File:
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(offerta.nome);
        break;
    case SceltaStampante::Tipo::Stampante:
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(offerta.nome);
        break;
    case SceltaStampante::Tipo::Predefinita:  // the system's default printer stands
        break;
    }
    // A paper the printer does not take leaves its own.
    if (s->carta.isValid()) printer.setPageSize(s->carta);
    printer.setPageOrientation(s->orientamento);
}

void StampanteQt::DimenticaScelte() { Ricordate().reset(); }

StampanteQt::StampanteQt() : StampanteQt(SenzaScelteRicordate{})
{
    ApplicaScelteRicordate(d_->printer);
}

StampanteQt::StampanteQt(SenzaScelteRicordate) : d_(std::make_unique<Dati>())
{
    // The printouts place their texts in character cells of 120 twips, a grid
    // laid out for Arial-width type: with a wide face (DejaVu Sans, the usual
    // desktop default here) a long bold star name runs into the azimuth column.
    // Arial, or the metric-compatible Liberation Sans that fontconfig puts in
    // its place, keeps every column clear.
    d_->famiglia = QFont(QStringLiteral("Arial"));
}

StampanteQt::~StampanteQt()
{
    // A document never ended is not sent (as far as the print system allows).
    AbbandonaDocumento();
}

std::unique_ptr<StampanteQt> StampanteQt::PerPdf(const QString& percorso)
{
    auto s = std::unique_ptr<StampanteQt>(new StampanteQt(SenzaScelteRicordate{}));
    s->d_->printer.setOutputFormat(QPrinter::PdfFormat);
    s->d_->printer.setOutputFileName(percorso);
    s->d_->saltaDialogo = true;
    return s;
}

QPrinter& StampanteQt::Dispositivo() { return d_->printer; }

void StampanteQt::PreparaDialogo(QPrintDialog& dialogo, int pagine, const QString& file)
{
    // Typing a name such as /proc/ in "File di output", or browsing there, reads
    // no file.
    NomiDiFileSicuri(dialogo);
    // A range of pages, copies and their collation, a file: no "selection" or
    // "current page", which a whole table does not have.
    dialogo.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                       QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    // The range runs over the document's own pages (no page that does not exist
    // can be asked for) and is proposed whole, from the first page to the last:
    // choosing "da … a …" without typing prints every page.
    if (pagine > 0) {
        dialogo.setMinMax(1, pagine);
        dialogo.setFromTo(1, pagine);
    }
    // The dialog hides its page set again each time it is shown, and opens
    // on the file given.
    dialogo.installEventFilter(new AllaComparsa(&dialogo, file));
}

SelezioneStampa StampanteQt::SelezioneDi(const QPrinter& printer)
{
    SelezioneStampa s;
    if (printer.printRange() == QPrinter::PageRange)
        for (const QPageRanges::Range& r : printer.pageRanges().toRangeList()) s.intervalli.push_back({r.from, r.to});
    s.ultimaPerPrima = printer.pageOrder() == QPrinter::LastPageFirst;
    // CUPS makes a printer's copies itself; a PDF file gets them from the program.
    s.copie = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    s.fascicolate = printer.collateCopies();
    return s;
}

bool StampanteQt::Dialogo(QWidget* genitore, int pagine)
{
    if (!d_->saltaDialogo) {
        const QString file =
            d_->printer.outputFormat() == QPrinter::PdfFormat ? d_->printer.outputFileName() : QString();
        QPrintDialog dialogo(&d_->printer, genitore);
        PreparaDialogo(dialogo, pagine, file);
        if (dialogo.exec() != QDialog::Accepted) return false;
        RicordaScelte(d_->printer);
    }
    ImpostaSelezione(SelezioneDi(d_->printer));
    return true;
}

namespace {
// A printout into a file that took the document whole, but left the copy of
// the file's old bytes (its removal failed): the file and the copy, told once
// the printout is over.
std::optional<std::pair<QString, QString>> gCopiaRimasta;
}  // namespace

void StampanteQt::ApriDocumento()
{
    // A file is written through a temporary file of its own, put in the
    // chosen file's place once whole.
    const QString scelto = d_->printer.outputFileName();
    if (!scelto.isEmpty()) {
        EsitoSostituzione rifiuto;
        d_->uscita = FileDiStampa::Prepara(scelto, &rifiuto);
        if (!d_->uscita) throw ErroreFileDiStampa(scelto, rifiuto);
        d_->fileScelto = scelto;
        d_->printer.setOutputFileName(d_->uscita->Temporaneo());
    }
    if (!d_->painter.begin(&d_->printer)) {
        const QString file = d_->fileScelto;
        d_->RipristinaFile();
        d_->uscita.reset();
        // A file's failure is the file's, never a printer's.
        if (!file.isEmpty())
            throw ErroreFileDiStampa(file, EsitoSostituzione::Di(EsitoSostituzione::Guasto::DocumentoNonIniziato));
        throw ErroreStampante("the printer cannot start the document");
    }
}

void StampanteQt::NuovoFoglio()
{
    if (!d_->painter.isActive() || !d_->printer.newPage()) {
        if (!d_->fileScelto.isEmpty())
            throw ErroreFileDiStampa(d_->fileScelto,
                                     EsitoSostituzione::Di(EsitoSostituzione::Guasto::PaginaNonScritta));
        throw ErroreStampante("a new page failed");
    }
}

void StampanteQt::ChiudiDocumento()
{
    if (!d_->painter.isActive())
        throw ErroreStampante("no document to end");
    const bool finito = d_->painter.end();
    const QString scelto = d_->fileScelto;
    d_->RipristinaFile();
    const std::unique_ptr<FileDiStampa> uscita = std::move(d_->uscita);
    if (!finito || d_->printer.printerState() == QPrinter::Error) {
        if (uscita)
            throw ErroreFileDiStampa(scelto, EsitoSostituzione::Di(EsitoSostituzione::Guasto::DocumentoNonFinito));
        throw ErroreStampante(!finito ? "the document could not be finished" : "the printer reported an error");
    }
    // Qt does not tell a write that failed (a full disk): the file is checked
    // whole before it takes the chosen file's place. Another program holding
    // the old file is waited for inside the printout's progress window, which
    // says so and whose "Annulla" abandons the printout.
    if (uscita) {
        const auto attendi = [&scelto](std::chrono::milliseconds pausa) {
            return Avanzamento::Attuale().Attendi(TestoAttesaDelFile(scelto), pausa);
        };
        const EsitoSostituzione esito = uscita->Conferma(attendi);
        if (esito.guasto == EsitoSostituzione::Guasto::Interrotta) throw StampaInterrotta{};
        if (!esito) throw ErroreFileDiStampa(scelto, esito);
        // Done, but the copy of the old bytes stayed: told once the printout is over.
        if (!esito.copiaRimasta.isEmpty()) gCopiaRimasta = {scelto, esito.copiaRimasta};
    }
}

void StampanteQt::AbbandonaDocumento()
{
    if (d_->painter.isActive()) {
        // Qt's PDF and CUPS engines withdraw nothing; a file's document goes
        // to its temporary file, removed below.
        d_->printer.abort();
        d_->painter.end();
    }
    d_->RipristinaFile();
    d_->uscita.reset();
}

AreaStampabile StampanteQt::Area() const { return AreaDi(d_->printer.pageLayout()); }

double StampanteQt::LarghezzaSulFoglio(const QString& testo, double punti, bool grassetto) const
{
    const QFontMetricsF fm(d_->Font(punti, grassetto), &d_->printer);
    return fm.horizontalAdvance(testo) / d_->PixelPerCellaX();
}

double StampanteQt::AltezzaRigaSulFoglio(double punti, bool grassetto) const
{
    const QFontMetricsF fm(d_->Font(punti, grassetto), &d_->printer);
    return fm.lineSpacing() / d_->PixelPerCellaY();
}

double StampanteQt::AscendenteSulFoglio(double punti, bool grassetto) const
{
    const QFontMetricsF fm(d_->Font(punti, grassetto), &d_->printer);
    return fm.ascent() / d_->PixelPerCellaY();
}

void StampanteQt::ScriviTesto(const Testo& t)
{
    if (!d_->painter.isActive() || d_->printer.printerState() == QPrinter::Error)
        throw ErroreStampante("the printer is not ready");
    d_->painter.setFont(d_->Font(t.punti, t.grassetto));
    const QFontMetricsF fm(d_->painter.font(), &d_->printer);
    const QPointF base(t.x * d_->PixelPerCellaX(), t.y * d_->PixelPerCellaY() + fm.ascent());
    d_->painter.drawText(base, t.testo);
}

// --- the recording double ---

StampanteRegistrata::StampanteRegistrata() = default;
StampanteRegistrata::~StampanteRegistrata() = default;

bool StampanteRegistrata::Dialogo(QWidget*, int pagine)
{
    pagineNelDialogo = pagine;
    if (dialogoAccettato) {
        ImpostaSelezione(sceltaDelDialogo);
        if (areaDopoIlDialogo) area = *areaDopoIlDialogo;
    }
    return dialogoAccettato;
}

void StampanteRegistrata::MisuraComeIlDesktop()
{
    // The type of a PDF file, which writes nothing while it only measures.
    tipo_.reset(new StampanteQt(StampanteQt::SenzaScelteRicordate{}));
    tipo_->Dispositivo().setOutputFormat(QPrinter::PdfFormat);
}

double StampanteRegistrata::LarghezzaSulFoglio(const QString& testo, double punti, bool grassetto) const
{
    if (!tipo_) return testo.size() * punti / 10.0;
    tipo_->Carattere(punti, grassetto);
    return tipo_->LarghezzaCelle(testo);
}

double StampanteRegistrata::AltezzaRigaSulFoglio(double punti, bool grassetto) const
{
    if (!tipo_) return punti / 10.0;
    tipo_->Carattere(punti, grassetto);
    return tipo_->AltezzaRigaCelle();
}

double StampanteRegistrata::AscendenteSulFoglio(double punti, bool grassetto) const
{
    if (!tipo_) return 0.8 * AltezzaRigaSulFoglio(punti, grassetto);
    tipo_->Carattere(punti, grassetto);
    return tipo_->AscendenteCelle();
}

void StampanteRegistrata::ScriviTesto(const Testo& t)
{
    if (fallisceAlTesto == static_cast<int>(voci.size()))
        throw ErroreStampante("recorded failure");
    voci.push_back({t.pagina, t.x, t.y, t.testo, t.punti, t.grassetto, Fogli()});
}

// --- the convention ---

QString TestoStampanteNonPronta()
{
    return QStringLiteral("Assicurarsi che la stampante sia pronta (accensione, collegamento, carta, "
                          "inchiostro etc.) e poi riprovare, oppure chiudere Strova");
}

QString TitoloStampanteNonPronta() { return QStringLiteral("La stampante non è pronta"); }

QString TestoFileNonScritto(const QString& file, const EsitoSostituzione& esito)
{
    using Guasto = EsitoSostituzione::Guasto;
    // The reason on a line of its own, as a sentence.
    const QString motivo = esito.Motivo();
    const QString frase = motivo.left(1).toUpper() + motivo.mid(1);
    QString testo = QStringLiteral("Impossibile scrivere il file di output:\n%1\n\n%2.").arg(file, frase);
    if (!esito.copia.isEmpty())
        return testo + QStringLiteral("\n\nIl suo contenuto di prima non si è potuto rimettere nel file: è intero "
                                      "nella copia\n%1")
                           .arg(esito.copia);
    // Replaced by another program right after: the document was written, and
    // is no longer there.
    if (esito.guasto == Guasto::SostituitoDopo)
        return testo + QStringLiteral("\n\nGuardare che cosa porta ora quel nome, e riprovare.");
    // Another name, a new file, helps where the old file stands in the way;
    // not on a full disk, nor where another program holds the file.
    const bool disco = esito.guasto == Guasto::Sistema && (esito.errore == ENOSPC || esito.errore == EDQUOT);
    QString consiglio;
    if (disco && esito.errore == EDQUOT)
        consiglio = QStringLiteral("Liberare spazio togliendo propri file da quel disco (la quota è esaurita), o "
                                   "scegliere un file su un altro disco, e riprovare.");
    else if (disco)
        consiglio = QStringLiteral("Liberare spazio su quel disco, o scegliere un file su un altro disco, e "
                                   "riprovare.");
    else if (esito.guasto == Guasto::InUso || esito.guasto == Guasto::InUsoOltreLAttesa)
        consiglio = QStringLiteral("Riprovare quando l'altro programma avrà lasciato il file.");
    else if (esito.guasto == Guasto::SostituitoPrima || esito.guasto == Guasto::NomePreso ||
             esito.guasto == Guasto::SostituitoDurante || esito.guasto == Guasto::Cambiato)
        consiglio = QStringLiteral("Guardare che cosa porta ora quel nome, e riprovare (o scegliere un altro "
                                   "nome).");
    else
        consiglio = QStringLiteral("Si può riprovare, o scegliere un altro nome: un file nuovo.");
    if (esito.copiaRimasta.isEmpty())
        return testo + QStringLiteral("\n\nIl file è rimasto com'era (o non è stato creato). ") + consiglio;
    return testo + QStringLiteral("\n\nIl file è rimasto com'era; la copia del suo contenuto non si è potuta "
                                  "togliere, ed è ancora in\n%1\n\n")
                       .arg(esito.copiaRimasta) +
           consiglio;
}

QString TitoloFileNonScritto() { return QStringLiteral("File di output non scritto"); }

QString TestoAttesaDelFile(const QString& file)
{
    return QStringLiteral("In attesa che un altro programma lasci il file\n%1\nche tiene bloccato...").arg(file);
}

QString TestoCopiaRimasta(const QString& file, const QString& copia)
{
    return QStringLiteral("Il file di output\n%1\nè stato scritto per intero, ma la copia del suo contenuto di "
                          "prima, fatta mentre lo si riscriveva, non si è potuta togliere: è ancora in\n%2\n\n"
                          "Si può cancellarla.")
        .arg(file, copia);
}

QString TitoloCopiaRimasta() { return QStringLiteral("Copia non tolta"); }

QString TestoFoglioInadatto(double punti)
{
    const QString rimedio = QStringLiteral(
        "Scegliere un foglio più grande, l'orientamento orizzontale o margini più stretti. "
        "Non è stato stampato nulla.");
    if (punti > 0)
        return QStringLiteral("Sul foglio scelto i caratteri della stampa sarebbero di %1 punti, troppo piccoli "
                              "per essere letti (ne servono almeno %2). ")
                   .arg(QLocale().toString(punti, 'f', 1), QLocale().toString(PuntiMinimiLeggibili)) +
               rimedio;
    return QStringLiteral("Sul foglio scelto l'inizio di una pagina della stampa non entra nell'altezza "
                          "stampabile. ") +
           rimedio;
}

QString TitoloFoglioInadatto() { return QStringLiteral("Foglio troppo piccolo"); }

QString TestoNessunaPagina(const SelezioneStampa& selezione, int pagine)
{
    QStringList intervalli;
    for (const SelezioneStampa::Intervallo& i : selezione.intervalli)
        intervalli << QStringLiteral("da %1 a %2").arg(i.da).arg(i.a);
    const QString documento = pagine == 1 ? QStringLiteral("1 pagina") : QStringLiteral("%1 pagine").arg(pagine);
    return QStringLiteral("Sul foglio scelto la stampa ha %1: le pagine scelte (%2) non ci sono. "
                          "Scegliere altre pagine o un altro foglio. Non è stato stampato nulla.")
        .arg(documento, intervalli.join(QStringLiteral(", ")));
}

QString TitoloNessunaPagina() { return QStringLiteral("Nessuna pagina da stampare"); }

namespace {

// The busy cursor over every window of the application while it lives: a
// printout of many copies can take long enough to look like a program that has
// hung. Restored however the writing ends, before any message is shown.
class CursoreOccupato {
public:
    CursoreOccupato() : attivo_(qGuiApp != nullptr)
    {
        if (attivo_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursoreOccupato()
    {
        if (attivo_) QGuiApplication::restoreOverrideCursor();
    }
    CursoreOccupato(const CursoreOccupato&) = delete;
    CursoreOccupato& operator=(const CursoreOccupato&) = delete;

private:
    bool attivo_;
};

}  // namespace

namespace {

bool gStampaInCorso = false;

}  // namespace

bool StampaInCorso() { return gStampaInCorso; }

EsitoStampa EseguiStampa(StampanteCaratteri& stampante, QWidget* genitore,
                         const QString& testoErrore,
                         const std::function<void(StampanteCaratteri&)>& contenuto, int pagine)
{
    return EseguiStampa(stampante, genitore, testoErrore, contenuto,
                        [pagine](StampanteCaratteri&) { return ImpaginazioneSulFoglio{pagine, 0, true}; });
}

EsitoStampa EseguiStampa(StampanteCaratteri& stampante, QWidget* genitore,
                         const QString& testoErrore,
                         const std::function<void(StampanteCaratteri&)>& contenuto,
                         const std::function<ImpaginazioneSulFoglio(StampanteCaratteri&)>& impagina)
{
    // One printout at a time: the progress of the first lets events through.
    if (gStampaInCorso)
        return EsitoStampa::Annullata;
    gStampaInCorso = true;
    gCopiaRimasta.reset();
    struct Fine {
        ~Fine() { gStampaInCorso = false; }
    } fine;

    // The pages on the sheet the dialog opens with bound the range it offers.
    const int offerte = impagina(stampante).pagine;
    if (!stampante.Dialogo(genitore, offerte))
        return EsitoStampa::Annullata;
    const SelezioneStampa sceltaNelDialogo = stampante.Selezione();
    stampante.ImpostaSelezione(SelezioneSulDocumento(sceltaNelDialogo, offerte));

    // On the sheet chosen: type that could not be read, or pages taller than
    // the sheet, print nothing.
    const ImpaginazioneSulFoglio foglio = impagina(stampante);
    const bool illeggibile = foglio.punti > 0 && foglio.punti < PuntiMinimiLeggibili;
    if (illeggibile || !foglio.entra) {
        Messaggi::Attuali().Mostra(TestoFoglioInadatto(illeggibile ? foglio.punti : 0), TitoloFoglioInadatto(),
                                   IconaMessaggio::Esclamazione, genitore);
        return EsitoStampa::FoglioInadatto;
    }

    // The sheets are written with their progress shown, under the busy cursor.
    Avanzamento& avanzamento = Avanzamento::Attuale();
    const int fogli = foglio.pagine > 0 ? int(FogliDaStampare(stampante.Selezione(), foglio.pagine).size()) : 0;
    EsitoStampa esito = EsitoStampa::Stampata;
    std::optional<ErroreFileDiStampa> fileNonScritto;
    {
        const CursoreOccupato occupato;
        avanzamento.Inizia(QStringLiteral("Stampa"), QStringLiteral("Stampa del foglio %1 di %2..."), fogli, genitore);
        stampante.PrimaDiOgniFoglio([&avanzamento](int n) {
            if (!avanzamento.Avanza(n)) throw StampaInterrotta{};
        });
        try {
            stampante.Inizia();
            contenuto(stampante);
            stampante.Fine();
            // Nothing went out: the pages chosen are not in the document on this sheet.
            if (stampante.Fogli() == 0) esito = EsitoStampa::NessunaPagina;
        } catch (const StampaInterrotta&) {
            esito = EsitoStampa::Interrotta;
        } catch (const ErroreFileDiStampa& e) {
            esito = EsitoStampa::Fallita;
            fileNonScritto = e;
        } catch (const std::exception&) {
            esito = EsitoStampa::Fallita;
        }
        if (esito == EsitoStampa::Interrotta || esito == EsitoStampa::Fallita) stampante.Abbandona();
        stampante.PrimaDiOgniFoglio({});
        avanzamento.Termina();
    }
    if (fileNonScritto)
        Messaggi::Attuali().Mostra(TestoFileNonScritto(fileNonScritto->file, fileNonScritto->esito),
                                   TitoloFileNonScritto(), IconaMessaggio::Esclamazione, genitore);
    else if (esito == EsitoStampa::Stampata && gCopiaRimasta)
        Messaggi::Attuali().Mostra(TestoCopiaRimasta(gCopiaRimasta->first, gCopiaRimasta->second),
                                   TitoloCopiaRimasta(), IconaMessaggio::Esclamazione, genitore);
    else if (esito == EsitoStampa::Fallita)
        Messaggi::Attuali().Mostra(testoErrore, TitoloStampanteNonPronta(), IconaMessaggio::Esclamazione, genitore);
    else if (esito == EsitoStampa::NessunaPagina)
        Messaggi::Attuali().Mostra(TestoNessunaPagina(sceltaNelDialogo, stampante.Pagina()),
                                   TitoloNessunaPagina(), IconaMessaggio::Esclamazione, genitore);
    return esito;
}
