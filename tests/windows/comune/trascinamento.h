// A drag of a text over a control and its drop, delivered as the window system
// delivers them: to the control's window (its entry, a move, the drop), which
// hands them to the control under the pointer. What the drag's source is told
// is read as X11's drag protocol reports it: the drop's action when the drop is
// taken, else the last action a move took.
#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <QWindow>

#include <optional>

struct EsitoTrascinamento {
    bool mossaPresa = false;                        // the control's answer while the drag passes over it
    Qt::DropAction azioneMossa = Qt::IgnoreAction;  // and the action it promised
    bool rilascioPreso = false;
    Qt::DropAction dettaAllaFonte = Qt::IgnoreAction;
};

// `testo` dragged with the actions `azioni` onto `controllo` at `dove` (its own
// coordinates; by default its right end, after its text) and dropped there.
inline EsitoTrascinamento Trascina(QWidget* controllo, const QString& testo, Qt::DropActions azioni,
                                   std::optional<QPoint> dove = std::nullopt)
{
    QWidget* finestra = controllo->window();
    QWindow* w = finestra->windowHandle();
    const QPoint qui = dove.value_or(QPoint(controllo->width() - 3, controllo->height() / 2));
    const QPoint p = controllo->mapTo(finestra, qui);
    QMimeData dati;
    dati.setText(testo);
    QDragEnterEvent entra(p, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &entra);
    Qt::DropAction ultima =
        entra.isAccepted() && entra.dropAction() != Qt::IgnoreAction ? entra.dropAction() : Qt::IgnoreAction;
    QDragMoveEvent muove(p, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    if (ultima != Qt::IgnoreAction && (azioni & ultima)) {  // the entry's answer stands until the move says
        muove.setDropAction(ultima);
        muove.accept();
    }
    QCoreApplication::sendEvent(w, &muove);
    EsitoTrascinamento esito;
    esito.mossaPresa = muove.isAccepted();
    esito.azioneMossa = muove.isAccepted() ? muove.dropAction() : Qt::IgnoreAction;
    QDropEvent lascia(QPointF(p), azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &lascia);
    esito.rilascioPreso = lascia.isAccepted();
    esito.dettaAllaFonte = lascia.isAccepted() ? lascia.dropAction() : esito.azioneMossa;
    return esito;
}
