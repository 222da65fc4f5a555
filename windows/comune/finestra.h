// What the four windows share: a top-level window with a sizable border and no
// maximize button, whose frame lies inside the desktop's available area and
// whose maximum size is the client the layout fitted there (a maximize, in one
// direction or both, or a full screen that the window manager gives all the same
// is withdrawn and changes nothing; a resize by hand neither moves nor scales the
// controls), its design client size, the navigation buttons that show the other
// windows, the "&Esci" button that is its cancel button (Esc anywhere in the
// window presses it, once no drop-down list or menu is open), and the load that
// applies the common layout.
//
// A window class derives from FinestraStrova, creates its controls in its
// constructor (each placed with Progetta() in design twips, with its object name
// equal to its control name), and does its own set-up in Carica() after calling
// FinestraStrova::Carica(), which applies the layout first.
#pragma once

#include <QWidget>

#include "windows/comune/gestore.h"
#include "windows/comune/progetto.h"

class QPushButton;
class QLabel;

class FinestraStrova : public QWidget {
    Q_OBJECT
public:
    // nascondiAllaChiusura: the title-bar close hides the window (true) or
    // destroys it (false, the route window).
    FinestraStrova(IdFinestra id, GestoreFinestre& gestore, const QString& titolo,
                   double larghezzaProgetto, double altezzaProgetto, bool nascondiAllaChiusura);

    IdFinestra Id() const { return id_; }
    GestoreFinestre& Gestore() { return gestore_; }
    // The client area as designed, in twips.
    QSizeF DimensioneProgetto() const { return progetto_; }

    // The load, run once when the window is created: the layout rule first.
    virtual void Carica();

    // Places the window again for a frame of the window manager now known (its
    // margins around the client area): the whole frame inside the available
    // area, its corner at the common rectangle's, the client at the size left,
    // which is also its maximum size. The controls keep their places. Done by the
    // window itself the first time it learns its frame.
    void AdattaAlTelaio(const QMargins& telaio);

    // A button that shows another window (design place in twips).
    QPushButton* PulsanteNavigazione(QWidget* contenitore, const char* nome, const QString& testo,
                                     IdFinestra bersaglio, double sinistra, double alto,
                                     double larghezza, double altezza,
                                     CarattereProgetto carattere = CarattereNormale());
    // The "&Esci" button, also pressed by the Esc key anywhere in the window;
    // while a drop-down list or a menu is open, Esc closes it and nothing else.
    QPushButton* PulsanteEsci(QWidget* contenitore, const char* nome, double sinistra, double alto,
                              double larghezza, double altezza,
                              CarattereProgetto carattere = CarattereNormale());
    // A plain label (design place in twips).
    QLabel* Etichetta(QWidget* contenitore, const char* nome, const QString& testo, double sinistra,
                      double alto, double larghezza, double altezza,
                      CarattereProgetto carattere = CarattereNormale());

protected:
    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    IdFinestra id_;
    GestoreFinestre& gestore_;
    QSizeF progetto_;
    bool telaioAdattato_ = false;
    bool chiusuraInAttesa_ = false;  // a window manager's close waits for the edit's end
};
