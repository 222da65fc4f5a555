// The interface's own texts in the four windows: captions, frame titles,
// tooltips, list items and window titles are spelled right.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <vector>

#include "../comune/ambiente.h"
#include "../comune/qt_gtest.h"

namespace {

// Every text a window shows or offers, with the control it belongs to.
struct TestoControllo {
    QString controllo;
    QString testo;
};

// Gathers the window's title first, then for each descendant widget its tooltip plus whatever text
// its type carries, one entry per combo item; empty texts are kept, so callers must skip or count
// them themselves.
std::vector<TestoControllo> TestiDellaFinestra(QWidget* finestra)
{
    std::vector<TestoControllo> t{{finestra->objectName(), finestra->windowTitle()}};
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        const QString nome = w->objectName();
        // The tooltip is pushed for every widget, even when empty, so a widget can give two
        // entries: its tooltip and its caption.
        t.push_back({nome, w->toolTip()});
        if (auto* x = qobject_cast<QLabel*>(w)) t.push_back({nome, x->text()});
        if (auto* x = qobject_cast<QAbstractButton*>(w)) t.push_back({nome, x->text()});
        if (auto* x = qobject_cast<QGroupBox*>(w)) t.push_back({nome, x->title()});
        if (auto* x = qobject_cast<QLineEdit*>(w)) t.push_back({nome, x->text()});
        if (auto* x = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < x->count(); ++i) t.push_back({nome, x->itemText(i)});
    }
    return t;
}

class Testi : public AmbienteFinestre {};

const IdFinestra kFinestre[] = {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze,
                                IdFinestra::Interpolazioni};

// Slips of doubled or dropped letters once found in the interface.
TEST_F(Testi, NessunRefuso)
{
    const char* refusi[] = {"prorio", "inserirere", "nserire", "passa a troppo"};
    // Only the four windows in kFinestre are scanned; any other window is never checked here.
    for (IdFinestra id : kFinestre) {
        QWidget* f = gestore->Ottieni(id);
        ASSERT_NE(f, nullptr);
        // Counts the non-empty texts so that a window that yielded almost nothing cannot pass the
        // scan with no matches.
        int testi = 0;
        for (const auto& [controllo, testo] : TestiDellaFinestra(f)) {
            if (!testo.isEmpty()) ++testi;
            for (const char* r : refusi) {
                // The word boundary is only at the start, so "nserire" matches a word starting
                // "Nserire" (case-insensitive) but not the "nserire" inside "inserire", where the
                // preceding "i" leaves no boundary.
                const QRegularExpression parola(QStringLiteral("\\b%1").arg(QString::fromLatin1(r)),
                                                QRegularExpression::CaseInsensitiveOption);
                EXPECT_FALSE(parola.match(testo).hasMatch())
                    << NomeFinestra(id).toStdString() << " " << controllo.toStdString() << ": "
                    << testo.toStdString();
            }
        }
        // With fewer than 51 non-empty texts, the absence of slips would prove little.
        EXPECT_GT(testi, 50) << NomeFinestra(id).toStdString();
    }
}

// The texts that carried a slip, as they now read.
TEST_F(Testi, TestiCorretti)
{
    struct Caso {
        IdFinestra finestra;
        const char* controllo;
        bool suggerimento;  // the tooltip, else the text or title
        const char* testo;
    } casi[] = {
        {IdFinestra::Planetario, "txtAlt", true,
         "Inserire l'altezza in metri sul proprio orizzonte. Lasciare 0 in caso di orizzonte artificiale."},
        {IdFinestra::Distanze, "Frame1", false, "Inserire le coordinate della propria posizione stimata e la data"},
        {IdFinestra::Interpolazioni, "Text64", true, "Inserire un numero intero tra 0 e 360"},
    };
    for (const auto& c : casi) {
        QWidget* w = gestore->Ottieni(c.finestra)->findChild<QWidget*>(QString::fromLatin1(c.controllo));
        ASSERT_NE(w, nullptr) << c.controllo;
        // The tooltip is the default; a group box's title or a label's text replaces it only when
        // suggerimento is false, and any other widget still compares its tooltip.
        QString testo = w->toolTip();
        if (!c.suggerimento) {
            if (auto* g = qobject_cast<QGroupBox*>(w)) testo = g->title();
            if (auto* l = qobject_cast<QLabel*>(w)) testo = l->text();
        }
        EXPECT_EQ(testo, QString::fromUtf8(c.testo)) << c.controllo;
    }
}

}  // namespace
