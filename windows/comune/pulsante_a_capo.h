// A push button whose caption goes onto two lines when it does not fit on one
// inside the button's width: the design captions were measured in a narrower
// face than the one that draws them, and a button designed two lines high
// ("Coordinate / distanza") has the room for a second line. The caption itself
// (text(), its access key) is unchanged; only the drawing wraps.
#pragma once

#include <QPushButton>

class PulsanteACapo : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

    // The rectangle the caption is drawn in, and whether the caption needs more
    // than one line there.
    QRect RettangoloDidascalia() const;
    bool ACapo() const;
    // The caption's size as drawn in that rectangle (wrapped when needed).
    QSize IngombroDidascalia() const;

protected:
    void paintEvent(QPaintEvent* evento) override;
};
