#include "windows/comune/griglia_flex.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>

namespace {

// The fixed row or column: sections painted with the header item's text,
// alignment and background, and a grid line on their right and bottom edges.
class IntestazioneFlex : public QHeaderView {
public:
    explicit IntestazioneFlex(Qt::Orientation o, QWidget* genitore) : QHeaderView(o, genitore)
    {
        setSectionsClickable(false);
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* p, const QRect& r, int logico) const override
    {
        if (!r.isValid())
            return;
        p->save();
        p->setClipRect(r);
        const QVariant sfondo = model()->headerData(logico, orientation(), Qt::BackgroundRole);
        QColor colore = palette().color(QPalette::Button);
        if (sfondo.canConvert<QBrush>() && qvariant_cast<QBrush>(sfondo).style() != Qt::NoBrush)
            colore = qvariant_cast<QBrush>(sfondo).color();
        p->fillRect(r, colore);
        p->setPen(palette().color(QPalette::Dark));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const QVariant a = model()->headerData(logico, orientation(), Qt::TextAlignmentRole);
        const Qt::Alignment allineamento =
            a.isValid() ? Qt::Alignment(a.toInt()) : (Qt::AlignLeft | Qt::AlignVCenter);
        p->setPen(Qt::black);
        p->setFont(font());
        p->drawText(r.adjusted(3, 1, -3, -1), int(allineamento),
                    model()->headerData(logico, orientation(), Qt::DisplayRole).toString());
        p->restore();
    }
};

// An empty item, its text left aligned and vertically centred.
QTableWidgetItem* VoceVuota()
{
    auto* v = new QTableWidgetItem();
    v->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return v;
}

}  // namespace

GrigliaFlex::GrigliaFlex(QWidget* genitore, const char* nome, int righe, int colonne)
    : QTableWidget(righe - 1, colonne - 1, genitore)
{
    setObjectName(QString::fromLatin1(nome));
    setHorizontalHeader(new IntestazioneFlex(Qt::Horizontal, this));
    setVerticalHeader(new IntestazioneFlex(Qt::Vertical, this));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setCornerButtonEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is one stop in its window's Tab order, forward and back, as any
    // other control: Tab leaves it for the next control (the arrow keys move
    // inside it), so that the keyboard reaches what stands after it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a long text is clipped at its cell, as in the design
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    for (int c = 0; c < columnCount(); ++c) setHorizontalHeaderItem(c, VoceVuota());
    ImpostaRighe(righe);
    AdattaAltezze();
}

void GrigliaFlex::ImpostaRighe(int righe)
{
    setRowCount(righe - 1);
    // A row that is new has no items yet: its fixed cell and its cells, left
    // aligned, so that every cell in range can take a text and an alignment.
    for (int r = 0; r < rowCount(); ++r) {
        if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, VoceVuota());
        for (int c = 0; c < columnCount(); ++c)
            if (!item(r, c)) setItem(r, c, VoceVuota());
    }
}

QTableWidgetItem* GrigliaFlex::Voce(int riga, int colonna) const
{
    if (riga < 0 || colonna < 0 || riga >= Righe() || colonna >= Colonne() || (riga == 0 && colonna == 0))
        return nullptr;
    if (riga == 0)
        return horizontalHeaderItem(colonna - 1);
    if (colonna == 0)
        return verticalHeaderItem(riga - 1);
    return item(riga - 1, colonna - 1);
}

QString GrigliaFlex::Testo(int riga, int colonna) const
{
    const QTableWidgetItem* v = Voce(riga, colonna);
    return v ? v->text() : QString();
}

void GrigliaFlex::ImpostaTesto(int riga, int colonna, const QString& testo)
{
    if (QTableWidgetItem* v = Voce(riga, colonna); v && v->text() != testo)
        v->setText(testo);
}

std::optional<QColor> GrigliaFlex::Sfondo(int riga, int colonna) const
{
    const QTableWidgetItem* v = Voce(riga, colonna);
    if (!v || v->background().style() == Qt::NoBrush)
        return std::nullopt;
    return v->background().color();
}

void GrigliaFlex::ImpostaSfondo(int riga, int colonna, const QColor& colore)
{
    QTableWidgetItem* v = Voce(riga, colonna);
    if (!v)
        return;
    if (v->background().style() == Qt::SolidPattern && v->background().color() == colore)
        return;
    v->setBackground(QBrush(colore));
    if (riga == 0 || colonna == 0)  // the headers repaint themselves only when told
        (riga == 0 ? horizontalHeader() : verticalHeader())->viewport()->update();
}

void GrigliaFlex::ImpostaLarghezzaColonna(int colonna, int pixel)
{
    if (colonna == 0)
        verticalHeader()->setFixedWidth(pixel);
    else if (colonna < Colonne())
        setColumnWidth(colonna - 1, pixel);
}

int GrigliaFlex::LarghezzaColonna(int colonna) const
{
    return colonna == 0 ? verticalHeader()->width() : columnWidth(colonna - 1);
}

void GrigliaFlex::ImpostaAllineamentoColonna(int colonna, Qt::Alignment allineamento)
{
    for (int r = 1; r < Righe(); ++r)
        if (QTableWidgetItem* v = Voce(r, colonna))
            v->setTextAlignment(allineamento);
}

void GrigliaFlex::ImpostaAllineamentoFisso(int colonna, Qt::Alignment allineamento)
{
    ImpostaAllineamento(0, colonna, allineamento);
}

void GrigliaFlex::ImpostaAllineamento(int riga, int colonna, Qt::Alignment allineamento)
{
    if (QTableWidgetItem* v = Voce(riga, colonna))
        v->setTextAlignment(allineamento);
}

Qt::Alignment GrigliaFlex::Allineamento(int riga, int colonna) const
{
    const QTableWidgetItem* v = Voce(riga, colonna);
    return v ? Qt::Alignment(v->textAlignment()) : Qt::Alignment();
}

QRect GrigliaFlex::RettangoloCella(int riga, int colonna) const
{
    const int x = colonna == 0 ? 0 : verticalHeader()->width() + columnViewportPosition(colonna - 1);
    const int y = riga == 0 ? 0 : horizontalHeader()->height() + rowViewportPosition(riga - 1);
    const int w = LarghezzaColonna(colonna);
    const int h = riga == 0 ? horizontalHeader()->height() : rowHeight(riga - 1);
    if ((colonna > 0 && columnViewportPosition(colonna - 1) < 0) || (riga > 0 && rowViewportPosition(riga - 1) < 0))
        return {};
    return QRect(x + frameWidth(), y + frameWidth(), w, h);
}

void GrigliaFlex::focusInEvent(QFocusEvent* evento)
{
    QTableWidget::focusInEvent(evento);
    // Reached by the keyboard (Tab, Shift+Tab, an access key), the table shows at
    // once the cell the arrow keys move from, as they show it after a step: the
    // cell is selected, and brought into view. A click selects the cell it lands
    // on by itself; a window made active again keeps its table as it was.
    const Qt::FocusReason motivo = evento->reason();
    if ((motivo != Qt::TabFocusReason && motivo != Qt::BacktabFocusReason && motivo != Qt::ShortcutFocusReason) ||
        rowCount() == 0 || columnCount() == 0)
        return;
    QModelIndex corrente = currentIndex();
    if (!corrente.isValid())
        corrente = model()->index(0, 0);
    if (!selectionModel()->isSelected(corrente) || selectionModel()->selectedIndexes().size() != 1)
        selectionModel()->setCurrentIndex(corrente, QItemSelectionModel::ClearAndSelect);
    scrollTo(corrente);
}

void GrigliaFlex::changeEvent(QEvent* evento)
{
    QTableWidget::changeEvent(evento);
    if (evento->type() == QEvent::FontChange)
        AdattaAltezze();
}

void GrigliaFlex::AdattaAltezze()
{
    // One line of the grid's font with a little room, in the cells and in the
    // fixed row alike.
    const int h = fontMetrics().height() + 4;
    horizontalHeader()->setFont(font());
    verticalHeader()->setFont(font());
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(h);
    horizontalHeader()->setFixedHeight(h);
}
