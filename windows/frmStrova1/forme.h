// The drawing controls of the planetarium window, painted by the window itself:
// shapes (circle or rectangle, solid fill or horizontal hatching, border colour
// or transparent border), straight lines and the small Sun and Moon icons.
#pragma once

#include <QColor>
#include <QWidget>

class FormaStrova : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Cerchio, Rettangolo };
    enum class Riempimento { Pieno, LineeOrizzontali };

    FormaStrova(QWidget* genitore, const char* nome, Tipo tipo, Riempimento riempimento);

    void ImpostaColori(const QColor& riempimento, const QColor& bordo);
    void BordoTrasparente(bool trasparente);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tipo tipo_;
    Riempimento stile_;
    QColor riempimento_, bordo_;
    bool bordoTrasparente_ = false;
};

// A line of one pixel, horizontal or vertical: the control's rectangle is the
// line's extent.
class LineaStrova : public QWidget {
    Q_OBJECT
public:
    LineaStrova(QWidget* genitore, const char* nome, const QColor& colore);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colore_;
};

// The Sun's or the Moon's icon, stretched to the control.
class IconaAstro : public QWidget {
    Q_OBJECT
public:
    enum class Astro { Sole, Luna };
    IconaAstro(QWidget* genitore, const char* nome, Astro astro);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Astro astro_;
};
