/*
 * Builds the boxes, options, frames and lists through Nuovo and Progetta, and turns the plain
 * computations' strings into list items and file lines. After the layout it fits texts into their
 * controls. TestoEntra measures a control's visible text with its font metrics. StringiSeNonEntra
 * switches to the narrow family when the text does not fit, and AdattaTestoAllEtichetta then also
 * lowers the point size. Fitting must come after the scaling, because it measures the control's
 * size as it now stands.
 */
#include "windows/comune/controlli.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/file_testo.h"
#include "platform/testo_qt.h"

QString TooltipIntero() { return QStringLiteral("Inserire un valore intero"); }

QString TooltipPrimi()
{
    return QStringLiteral(
        "Inserire un valore tra 0 e 59.999 usando il punto e non la virgola per separare le unità dai decimali");
}

QString TooltipPunto()
{
    return QStringLiteral("Usare il punto e non la virgola per separare le unità dai decimali");
}

QLineEdit* Casella(QWidget* contenitore, const char* nome, const QString& testo, double sinistra, double alto,
                   const QString& tooltip, FamigliaFiltro famiglia, double larghezza, double altezza,
                   CarattereProgetto carattere)
{
    auto* c = Nuovo<QLineEdit>(contenitore, nome, testo);
    // An empty tooltip leaves the box with none set.
    if (!tooltip.isEmpty()) c->setToolTip(tooltip);
    Progetta(c, sinistra, alto, larghezza, altezza, carattere);
    InstallaFiltro(c, famiglia);
    return c;
}

QLineEdit* CasellaRisultato(QWidget* contenitore, const char* nome, double sinistra, double alto,
                            double larghezza, double altezza, CarattereProgetto carattere)
{
    auto* c = Nuovo<QLineEdit>(contenitore, nome);
    // Read-only and given no key filter, since the user does not type into it.
    c->setReadOnly(true);
    Progetta(c, sinistra, alto, larghezza, altezza, carattere);
    return c;
}

QRadioButton* Opzione(QWidget* contenitore, const char* nome, const QString& testo, double sinistra,
                      double alto, double larghezza, double altezza)
{
    auto* o = Nuovo<QRadioButton>(contenitore, nome, testo);
    Progetta(o, sinistra, alto, larghezza, altezza);
    return o;
}

QGroupBox* Cornice(QWidget* contenitore, const char* nome, const QString& titolo, double sinistra,
                   double alto, double larghezza, double altezza)
{
    auto* f = Nuovo<QGroupBox>(contenitore, nome, titolo);
    Progetta(f, sinistra, alto, larghezza, altezza);
    return f;
}

QComboBox* ListaModificabile(QWidget* contenitore, const char* nome, const QStringList& voci,
                             double sinistra, double alto, double larghezza, double altezza,
                             CarattereProgetto carattere, Completamento completamento)
{
    auto* c = Nuovo<ElencoModificabile>(contenitore, nome, voci, completamento);
    Progetta(c, sinistra, alto, larghezza, altezza, carattere);
    return c;
}

QStringList Voci(const std::vector<std::string>& voci)
{
    QStringList l;
    for (const std::string& v : voci) l << Q(v);
    return l;
}

RigheFile RigheDelFile(const char* nome, int quante)
{
    const auto lette = FileTesto::Attuale().LeggiRighe(QString::fromLatin1(nome), quante);
    if (!lette) return std::nullopt;
    std::vector<std::optional<std::string>> righe;
    // An unusable line stays empty in its own place, so later lines keep their positions: a bad
    // second line leaves righe[1] empty.
    for (const RigaLetta& r : *lette) righe.push_back(r ? std::optional<std::string>(S(*r)) : std::nullopt);
    return righe;
}

QString FamigliaStretta(const QString& famiglia)
{
    // Only this family has a narrow cut here; an empty result means no narrowing is possible.
    if (famiglia == QLatin1String("Liberation Sans")) return QStringLiteral("Liberation Sans Narrow");
    return {};
}

namespace {

// The text as drawn: without the "&" that marks an access key.
QString TestoVisibile(QString t)
{
    // "&&" is a literal ampersand. It is swapped for \x01 before single '&' marks are removed,
    // then restored, so "Salva && &Esci" becomes "Salva & Esci".
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t;
}

}  // namespace

bool TestoEntra(const QWidget* w, const QString& testoPiuLungo)
{
    const QFontMetrics fm(w->font());
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        // A word-wrapped label fits when the height it needs at its current width is within its
        // height.
        if (l->wordWrap()) return l->heightForWidth(l->width()) <= l->height();
        return fm.horizontalAdvance(TestoVisibile(l->text())) <= l->contentsRect().width();
    }
    // The size hint of an option button includes its indicator, so it is compared with the whole
    // width.
    if (const auto* r = qobject_cast<const QRadioButton*>(w)) return r->sizeHint().width() <= r->width();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return fm.horizontalAdvance(TestoVisibile(g->title())) + 16 <= g->width();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        // When given, the longer text stands for the longest the box will show.
        const QString t = testoPiuLungo.isEmpty() ? e->text() : testoPiuLungo;
        // The frame and the text margins of the box take about 3 pixels a side.
        return fm.horizontalAdvance(t) + 6 <= e->width();
    }
    // Controls of any other type count as fitting.
    return true;
}

bool StringiSeNonEntra(QWidget* w, const QString& testoPiuLungo)
{
    if (TestoEntra(w, testoPiuLungo)) return true;
    const QString stretta = FamigliaStretta(QFontInfo(w->font()).family());
    // With no narrow family the font stays as it was and the text still does not fit.
    if (stretta.isEmpty()) return false;
    QFont f = w->font();
    f.setFamily(stretta);
    f.setStretch(QFont::AnyStretch);  // the cut as drawn: a stretch would widen it back
    w->setFont(f);
    return TestoEntra(w, testoPiuLungo);
}

void AdattaTestoAllEtichetta(QLabel* l, double fattoreScala)
{
    // A factor of zero or below is taken as 1.
    ScalaControlli(l, fattoreScala > 0 ? fattoreScala : 1);
    if (StringiSeNonEntra(l)) return;
    QFont f = l->font();
    const int disponibile = l->contentsRect().width();
    const int larghezza = QFontMetrics(f).horizontalAdvance(TestoVisibile(l->text()));
    // An empty text or a control with no width is left as it is.
    if (disponibile <= 0 || larghezza <= 0) return;
    // The size in proportion, then down by steps for the rounding of the glyphs.
    double punti = f.pointSizeF() * disponibile / larghezza;
    // At most 40 steps of 3% each, stopping at 1 point: 0.97^40 is about 0.30 of the first size.
    // If the text never fits, the label keeps the last size tried.
    for (int passo = 0; passo < 40 && punti > 1; ++passo) {
        f.setPointSizeF(punti);
        l->setFont(f);
        if (TestoEntra(l)) return;
        punti *= 0.97;
    }
}

void StringiTestiCheNonEntrano(QWidget* finestra)
{
    // Boxes are not included: their fit depends on the longest text they will show, which only
    // their window knows.
    for (QLabel* l : finestra->findChildren<QLabel*>()) StringiSeNonEntra(l);
    for (QRadioButton* r : finestra->findChildren<QRadioButton*>()) StringiSeNonEntra(r);
    for (QGroupBox* g : finestra->findChildren<QGroupBox*>()) StringiSeNonEntra(g);
}
