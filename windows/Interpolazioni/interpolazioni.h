// The route and interpolation window Interpolazioni: created the first time it
// is shown; closing it by its title bar destroys it, and the next show builds it
// again from its design.
//
// Its contents (PannelloInterpolazioni) are built in the constructor, each
// control placed with Progetta() in design twips and named as its control; its
// own set-up (grid column widths, order of tabs) runs in Carica() after the layout.
#pragma once

#include "windows/comune/finestra.h"

class PannelloInterpolazioni;

class Interpolazioni : public FinestraStrova {
    Q_OBJECT
public:
    static constexpr double LarghezzaProgetto = 11880;
    static constexpr double AltezzaProgetto = 8205;

    explicit Interpolazioni(GestoreFinestre& gestore);
    void Carica() override;

    PannelloInterpolazioni& Pannello() { return *pannello_; }

private:
    PannelloInterpolazioni* pannello_ = nullptr;
};
