// Design geometry of the controls and the layout rule applied when a window is
// created.
//
// Each control records its design rectangle (twips, relative to its parent, as
// laid out for 800 x 600 pixels) and its design font with Progetta(). The layout
// rule ApplicaDisposizione() then places the window on the common rectangle and
// scales every recorded control from its design values: position and size by
// FattoreScala (pixels = twips x FattoreScala / 15), font size by FattoreScala,
// and the indicator of an option button or a check box (the style's own size by
// FattoreScala, through the control's style sheet). Because the scaled values
// are always computed from the recorded design values, applying the rule again
// never scales twice; and because every control gets its own complete font, no
// scaled font is inherited and scaled again by a child.
#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <optional>

#include "windows/comune/calcoli/disposizione_finestre.h"

class QWidget;

// A design font: the typeface as the windows were designed with it, its size in
// points and its style. The design typefaces are drawn with the metric-compatible
// Liberation fonts, so that texts keep the widths they were laid out for.
struct CarattereProgetto {
    QString famiglia = QStringLiteral("MS Sans Serif");
    double punti = 8.25;
    bool grassetto = false;
    bool corsivo = false;
};

// The default font of a window: MS Sans Serif 8.25 points, regular.
inline CarattereProgetto CarattereNormale() { return {}; }
inline CarattereProgetto Carattere(const char* famiglia, double punti, bool grassetto = false,
                                   bool corsivo = false)
{
    return {QString::fromUtf8(famiglia), punti, grassetto, corsivo};
}

// The installed typeface that stands for a design typeface: Arial and MS Sans
// Serif are drawn with Liberation Sans, Times New Roman with Liberation Serif.
QString FamigliaSostitutiva(const QString& famigliaProgetto);
// Registers the same substitutions with Qt, for fonts named anywhere else.
void InstallaSostituzioniCaratteri();

// Records a control's design rectangle and font (nullopt: the control shows no
// text: scroll bars, shapes, images, lines, progress bars).
void Progetta(QWidget* controllo, double sinistra, double alto, double larghezza,
              double altezza, std::optional<CarattereProgetto> carattere = CarattereNormale());

// The design rectangle a control recorded (twips), or an empty one.
QRectF RettangoloProgetto(const QWidget* controllo);

// The layout rule for one window: its outer rectangle from the common layout
// (kept inside the available area), the client within it at its largest size
// (PosizionaNelTelaio), then every recorded control scaled; combo boxes keep the
// height their scaled font gives them. areaDisponibile: the desktop's available area in pixels (empty:
// not known, no correction).
void ApplicaDisposizione(QWidget* finestra, const DisposizioneFinestre& d,
                         const QRect& areaDisponibile = QRect());

// The common rectangle (pixels) the layout gave a window, before the area and
// the frame were taken into account; invalid before the layout.
QRect RettangoloComune(const QWidget* finestra);

// The margins of the window manager's frame around a window's client area, as Qt
// knows them now (none before the window is on screen and framed).
QMargins MarginiTelaioAttuali(const QWidget* finestra);

// Places a window so that its frame, of the given margins, takes the outer
// rectangle kept inside the available area; the client gets the rest, which is
// also its maximum size: the border stays sizable (smaller by hand), while a
// maximize can neither grow the window nor push its frame out of the area. The
// maximize-button hint stays off. Only the window moves and sizes: its controls
// are not moved or scaled again. The window is placed by its frame (X11's
// north-west gravity) both before and after it exists: placed by its client
// area (static gravity, what QWidget::move asks of an existing window), it was
// put back by Openbox from a withdrawn maximize or full screen now and then
// with its client where its frame had been, the title bar off the screen.
void PosizionaNelTelaio(QWidget* finestra, const QRect& esterno, const QRect& area,
                        const QMargins& telaio);

// Scales the recorded controls only (the window's own place untouched); used by
// ApplicaDisposizione and by controls that a window adds after its load.
void ScalaControlli(QWidget* radice, double fattoreScala);
