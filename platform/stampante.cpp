#include "platform/stampante.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/messaggi.h"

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

// --- the desktop printer ---

struct StampanteQt::Dati {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QFont font;
    bool saltaDialogo = false;
    bool iniziata = false;

    double PixelPerCellaX() const { return printer.resolution() * StampanteCaratteri::TwipsColonna / 1440.0; }
    double PixelPerCellaY() const { return printer.resolution() * StampanteCaratteri::TwipsRiga / 1440.0; }
};

StampanteQt::StampanteQt() : d_(std::make_unique<Dati>())
{
    // The printouts place their texts in character cells of 120 twips, a grid
    // laid out for Arial-width type: with a wide face (DejaVu Sans, the usual
    // desktop default here) a long bold star name runs into the azimuth column.
    // Arial, or the metric-compatible Liberation Sans that fontconfig puts in
    // its place, keeps every column clear.
    d_->font = QFont(QStringLiteral("Arial"));
    d_->font.setPointSizeF(10);
}

StampanteQt::~StampanteQt()
{
    if (d_->painter.isActive())
        d_->painter.end();
}

std::unique_ptr<StampanteQt> StampanteQt::PerPdf(const QString& percorso)
{
    auto s = std::make_unique<StampanteQt>();
    s->d_->printer.setOutputFormat(QPrinter::PdfFormat);
    s->d_->printer.setOutputFileName(percorso);
    s->d_->saltaDialogo = true;
    return s;
}

bool StampanteQt::Dialogo(QWidget* genitore)
{
    if (d_->saltaDialogo)
        return true;
    QPrintDialog dialogo(&d_->printer, genitore);
    return dialogo.exec() == QDialog::Accepted;
}

void StampanteQt::Inizia()
{
    if (!d_->painter.begin(&d_->printer))
        throw ErroreStampante("the printer cannot start the document");
    d_->iniziata = true;
    d_->painter.setFont(QFont(d_->font, &d_->printer));
}

void StampanteQt::Carattere(double punti, bool grassetto)
{
    d_->font.setPointSizeF(punti);
    d_->font.setBold(grassetto);
    if (d_->painter.isActive())
        d_->painter.setFont(QFont(d_->font, &d_->printer));
}

void StampanteQt::NuovaPagina()
{
    if (!d_->painter.isActive() || !d_->printer.newPage())
        throw ErroreStampante("a new page failed");
}

void StampanteQt::Fine()
{
    if (!d_->painter.isActive())
        throw ErroreStampante("no document to end");
    if (!d_->painter.end())
        throw ErroreStampante("the document could not be finished");
    if (d_->printer.printerState() == QPrinter::Error)
        throw ErroreStampante("the printer reported an error");
}

double StampanteQt::LarghezzaCelle(const QString& testo) const
{
    const QFontMetricsF fm(QFont(d_->font, &d_->printer), &d_->printer);
    return fm.horizontalAdvance(testo) / d_->PixelPerCellaX();
}

double StampanteQt::AltezzaRigaCelle() const
{
    const QFontMetricsF fm(QFont(d_->font, &d_->printer), &d_->printer);
    return fm.lineSpacing() / d_->PixelPerCellaY();
}

double StampanteQt::AscendenteCelle() const
{
    const QFontMetricsF fm(QFont(d_->font, &d_->printer), &d_->printer);
    return fm.ascent() / d_->PixelPerCellaY();
}

void StampanteQt::Disegna(double x, double y, const QString& testo)
{
    if (!d_->painter.isActive() || d_->printer.printerState() == QPrinter::Error)
        throw ErroreStampante("the printer is not ready");
    const QFontMetricsF fm(d_->painter.font(), &d_->printer);
    const QPointF base(x * d_->PixelPerCellaX(), y * d_->PixelPerCellaY() + fm.ascent());
    d_->painter.drawText(base, testo);
}

// --- the recording double ---

void StampanteRegistrata::Disegna(double x, double y, const QString& testo)
{
    if (fallisceAlTesto == static_cast<int>(voci.size()))
        throw ErroreStampante("recorded failure");
    voci.push_back({pagina, x, y, testo, punti_, grassetto_});
}

// --- the convention ---

QString TestoStampanteNonPronta()
{
    return QStringLiteral("Assicurarsi che la stampante sia pronta (accensione, collegamento, carta, "
                          "inchiostro etc.) e poi riprovare, oppure chiudere Strova");
}

QString TitoloStampanteNonPronta() { return QStringLiteral("La stampante non è pronta"); }

EsitoStampa EseguiStampa(StampanteCaratteri& stampante, QWidget* genitore,
                         const QString& testoErrore,
                         const std::function<void(StampanteCaratteri&)>& contenuto)
{
    if (!stampante.Dialogo(genitore))
        return EsitoStampa::Annullata;
    try {
        stampante.Inizia();
        contenuto(stampante);
        stampante.Fine();
        return EsitoStampa::Stampata;
    } catch (const std::exception&) {
        Messaggi::Attuali().Mostra(testoErrore, TitoloStampanteNonPronta(),
                                   IconaMessaggio::Esclamazione, genitore);
        return EsitoStampa::Fallita;
    }
}
