#include "windows/comune/progetto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QMargins>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace {
const char* const kRettangolo = "strova_twips";
const char* const kFamiglia = "strova_famiglia";
const char* const kPunti = "strova_punti";
const char* const kGrassetto = "strova_grassetto";
const char* const kCorsivo = "strova_corsivo";
const char* const kFuori = "strova_rettangolo_esterno";

int Pixel(double twips, double f) { return static_cast<int>(std::lround(PixelDaTwips(twips, f))); }

// Each design typeface and the metric-compatible one installed in its place.
struct Sostituzione {
    const char* progetto;
    const char* installata;
};
constexpr Sostituzione kSostituzioni[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};
}  // namespace

QString FamigliaSostitutiva(const QString& famigliaProgetto)
{
    const QString f = famigliaProgetto.trimmed();
    for (const Sostituzione& s : kSostituzioni)
        if (f.compare(QLatin1String(s.progetto), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.installata);
    return f;
}

void InstallaSostituzioniCaratteri()
{
    for (const Sostituzione& s : kSostituzioni)
        QFont::insertSubstitution(QString::fromLatin1(s.progetto), QString::fromLatin1(s.installata));
}

void Progetta(QWidget* controllo, double sinistra, double alto, double larghezza, double altezza,
              std::optional<CarattereProgetto> carattere)
{
    controllo->setProperty(kRettangolo, QRectF(sinistra, alto, larghezza, altezza));
    if (carattere) {
        controllo->setProperty(kFamiglia, carattere->famiglia);
        controllo->setProperty(kPunti, carattere->punti);
        controllo->setProperty(kGrassetto, carattere->grassetto);
        controllo->setProperty(kCorsivo, carattere->corsivo);
    }
    // Until the window's load applies the layout, the control stands at its
    // design place at scale 1.
    ScalaControlli(controllo, 1.0);
}

QRectF RettangoloProgetto(const QWidget* controllo)
{
    return controllo->property(kRettangolo).toRectF();
}

// The indicator of an option button or a check box at the scale of its caption:
// the style would draw it at its own size whatever the font. Its native size is
// the application style's, so that a second layout does not scale it twice.
static void ScalaIndicatore(QWidget* w, double f)
{
    const bool opzione = qobject_cast<QRadioButton*>(w) != nullptr;
    if (!opzione && !qobject_cast<QCheckBox*>(w))
        return;
    const QStyle* stile = QApplication::style();
    const int larghezza = stile->pixelMetric(
        opzione ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth);
    const int altezza = stile->pixelMetric(
        opzione ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight);
    const int larghezzaScalata = qRound(larghezza * f), altezzaScalata = qRound(altezza * f);
    if (larghezzaScalata == larghezza && altezzaScalata == altezza) {
        w->setStyleSheet(QString());  // the style's own indicator
        return;
    }
    w->setStyleSheet(QStringLiteral("%1::indicator { width: %2px; height: %3px; }")
                         .arg(opzione ? QLatin1String("QRadioButton") : QLatin1String("QCheckBox"))
                         .arg(larghezzaScalata)
                         .arg(altezzaScalata));
}

static void ScalaUno(QWidget* w, double f)
{
    const QVariant r = w->property(kRettangolo);
    if (!r.isValid())
        return;
    // Font first: a combo box's height follows from it.
    const QVariant punti = w->property(kPunti);
    if (punti.isValid()) {
        QFont font(FamigliaSostitutiva(w->property(kFamiglia).toString()));
        font.setPointSizeF(punti.toDouble() * f);
        font.setBold(w->property(kGrassetto).toBool());
        font.setItalic(w->property(kCorsivo).toBool());
        // MS Sans Serif is a narrow bitmap face; Liberation Sans at the same size runs
        // about a tenth wider, enough to cut design-width labels. Condense it to match.
        if (w->property(kFamiglia).toString().trimmed().compare(QLatin1String("MS Sans Serif"),
                                                                Qt::CaseInsensitive) == 0)
            font.setStretch(90);
        w->setFont(font);
    }
    ScalaIndicatore(w, f);
    const QRectF t = r.toRectF();
    const int x = Pixel(t.left(), f), y = Pixel(t.top(), f);
    const int larghezza = Pixel(t.width(), f);
    int altezza = Pixel(t.height(), f);
    if (qobject_cast<QComboBox*>(w))
        altezza = w->sizeHint().height();
    w->setGeometry(x, y, larghezza, altezza);
}

void ScalaControlli(QWidget* radice, double fattoreScala)
{
    if (!radice->isWindow())
        ScalaUno(radice, fattoreScala);
    const auto figli = radice->findChildren<QWidget*>();
    for (QWidget* w : figli)
        if (!w->isWindow())
            ScalaUno(w, fattoreScala);
}

QMargins MarginiTelaioAttuali(const QWidget* finestra)
{
    if (!finestra->testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect telaio = finestra->frameGeometry(), interno = finestra->geometry();
    return {interno.left() - telaio.left(), interno.top() - telaio.top(),
            telaio.right() - interno.right(), telaio.bottom() - interno.bottom()};
}

void PosizionaNelTelaio(QWidget* finestra, const QRect& esterno, const QRect& area,
                        const QMargins& telaio)
{
    const RettangoloPixelSemplice cliente = RettangoloClienteNellArea(
        {esterno.left(), esterno.top(), esterno.width(), esterno.height()},
        area.isValid() ? RettangoloPixelSemplice{area.left(), area.top(), area.width(), area.height()}
                       : RettangoloPixelSemplice{},
        {telaio.left(), telaio.top(), telaio.right(), telaio.bottom()});
    // A sizable border, but never larger than this client: the maximum size is a
    // hint every window manager honours, so a maximize (offered by those that
    // ignore the missing maximize-button hint) cannot grow the window or push its
    // frame past the area. Smaller by hand, down to Qt's own minimum.
    finestra->setMaximumSize(cliente.larghezza, cliente.altezza);
    finestra->resize(cliente.larghezza, cliente.altezza);
    // A window's position is that of its frame, and the window is placed by its
    // frame once it exists too, as before (QWidget::move would place the client
    // area of an existing window, with X11's static gravity). Openbox puts a
    // window placed by its client area back from a withdrawn maximize or full
    // screen now and then with the client where the frame was: the title bar
    // off the screen.
    const QPoint angolo(cliente.sinistra - telaio.left(), cliente.alto - telaio.top());
    QWindow* finestraDiSistema = finestra->windowHandle();
    if (finestraDiSistema && finestra->testAttribute(Qt::WA_WState_Created))
        finestraDiSistema->setFramePosition(angolo);
    else
        finestra->move(angolo);
}

void ApplicaDisposizione(QWidget* finestra, const DisposizioneFinestre& d, const QRect& area)
{
    // 1. The window on the common rectangle (screen twips, 15 to the pixel, not
    //    multiplied by the scale factor), its frame inside the available area.
    //    The frame the window manager draws is known only once the window is on
    //    screen: until then it counts as none, and the window places itself again
    //    when it learns it (FinestraStrova).
    const QRect esterno(Pixel(d.SinistraFinestra, 1), Pixel(d.AltoFinestra, 1),
                        Pixel(d.LarghezzaFinestra, 1), Pixel(d.AltezzaFinestra, 1));
    finestra->setProperty(kFuori, esterno);
    PosizionaNelTelaio(finestra, esterno, area, MarginiTelaioAttuali(finestra));

    // 2-4. Every control, shown or hidden, in a frame or not.
    ScalaControlli(finestra, d.FattoreScala);
}

QRect RettangoloComune(const QWidget* finestra)
{
    return finestra->property(kFuori).toRect();
}
