// A grid with one fixed row and one fixed column, addressed as the planetarium
// table is: rows and columns from 0, row 0 and column 0 fixed. Behind it stands
// a QTableWidget whose own headers are the fixed row and column, so that they
// stay in view while the cells scroll; the fixed cells are painted with their
// own background colours. The table is one stop in the Tab order of its window;
// the arrow keys move inside it, and the cell they move from shows as soon as
// the keyboard reaches the table.
#pragma once

#include <QColor>
#include <QTableWidget>
#include <optional>

class GrigliaFlex : public QTableWidget {
    Q_OBJECT
public:
    // righe, colonne: counts including the fixed row and column.
    GrigliaFlex(QWidget* genitore, const char* nome, int righe, int colonne);

    int Righe() const { return rowCount() + 1; }
    // Sets the count of rows (the fixed row included); rows added get their
    // items as the constructor's do.
    void ImpostaRighe(int righe);
    int Colonne() const { return columnCount() + 1; }

    QString Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, const QString& testo);
    // The cell's background, nothing when it was never painted.
    std::optional<QColor> Sfondo(int riga, int colonna) const;
    void ImpostaSfondo(int riga, int colonna, const QColor& colore);

    // Width of a column in pixels (column 0: the fixed column).
    void ImpostaLarghezzaColonna(int colonna, int pixel);
    int LarghezzaColonna(int colonna) const;
    // Alignment of the cells of a column below the fixed row, and of the fixed
    // row's cell of a column.
    void ImpostaAllineamentoColonna(int colonna, Qt::Alignment allineamento);
    void ImpostaAllineamentoFisso(int colonna, Qt::Alignment allineamento);
    // Alignment of one cell, fixed or not (nothing for the corner).
    void ImpostaAllineamento(int riga, int colonna, Qt::Alignment allineamento);
    Qt::Alignment Allineamento(int riga, int colonna) const;

    // The rectangle of a cell in the grid's coordinates while it is in view
    // (fixed cells included), else an empty one.
    QRect RettangoloCella(int riga, int colonna) const;

protected:
    void changeEvent(QEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;

private:
    QTableWidgetItem* Voce(int riga, int colonna) const;
    void AdattaAltezze();
};
