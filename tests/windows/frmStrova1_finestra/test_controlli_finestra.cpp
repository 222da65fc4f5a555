// The planetarium window's input controls as the user meets them: each box's
// key filter, tooltip, text after the load, alignment and design place, the
// labels with their access keys, the hemisphere lists and the time scroll bars.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "ambiente_planetario.h"
#include "windows/comune/filtri.h"
#include "windows/comune/progetto.h"
#include "windows/comune/pulsante_a_capo.h"
#include "windows/frmStrova1/calcoli/ingressi_planetario.h"

namespace {

// The fixture adds nothing of its own, and every test below gets its window from Planetario().
class Controlli : public AmbientePlanetario {};

// The items of a list, in its order.
QStringList Voci(QComboBox* c)
{
    // Items are read by index from 0 to count() - 1, so the list keeps the combo's order and is
    // empty for an empty combo; the tests' comparisons depend on that order.
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

// Each row is one box of Frame2, and the loop checks all of them under a SCOPED_TRACE naming the
// box, so a failure reports which box it came from.
TEST_F(Controlli, CaselleDelLuogoEDellIstante)
{
    using F = FamigliaFiltro;
    // Both minutes boxes share this tooltip, so it is written once.
    const char* minuti =
        "Inserire un valore tra 0 e 59.999 usando il punto e non la virgola per separare le unità dai decimali";
    struct Caso {
        const char* nome;
        F famiglia;
        const char* suggerimento;  // "" when the box has none
        const char* testo;         // after the load (the clock stands at the design instant)
        QRectF posto;              // design twips inside Frame2
    } casi[] = {
        {"txtLatgr", F::FiltroDecimali, "Inserire un valore tra 0 e 90", "41", {1440, 240, 495, 285}},
        {"txtLatmn", F::FiltroDecimali, minuti, "50", {2520, 240, 495, 285}},
        {"txtLgtgr", F::FiltroDecimali, "Inserire un valore tra 0 e 180", "11", {1440, 600, 495, 285}},
        {"txtLgtmn", F::FiltroDecimali, minuti, "50", {2520, 600, 495, 285}},
        {"txtData", F::FiltroDecimali, "", "11", {4080, 600, 495, 285}},
        {"txtMes", F::FiltroInteri, "", "8", {4680, 600, 495, 285}},
        {"txtAnn", F::FiltroInteriSegno, "", "1999", {5280, 600, 495, 285}},
        {"txtOra", F::FiltroInteri, "Inserire il valore intero delle ore GMT compreso tra 0 e 23", "10",
         {5280, 1080, 495, 285}},
        {"txtMin", F::FiltroInteri, "Inserire un valore intero tra 0 e 59", "35", {5280, 1440, 495, 285}},
        {"txtSec", F::FiltroInteri, "Inserire un valore intero tra 0 e 59", "56", {2520, 1800, 375, 285}},
        {"txtAlt", F::FiltroDecimali,
         "Inserire l'altezza in metri sul proprio orizzonte. Lasciare 0 in caso di orizzonte artificiale.", "0",
         {3600, 1800, 495, 285}},
        {"txtTemp", F::FiltroDecimaliSegno,
         "Inserire la temperatura in gradi Celsius (centigradi). Lasciare 15 se è sconosciuta.", "15",
         {4440, 1800, 375, 285}},
        {"txtPress", F::FiltroInteri,
         "Inserire la pressione atmosferica in hectopascal (millibar). Lasciare 1013 se è sconosciuta.", "1013",
         {5280, 1800, 495, 285}},
    };
    frmStrova1* w = Planetario();
    QWidget* cornice = Controllo<QWidget>(w, "Frame2");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QLineEdit* casella = Controllo(w, c.nome);
        // The box must sit directly in Frame2, because the design rectangle checked at the end of
        // the loop is taken inside that frame.
        EXPECT_EQ(casella->parentWidget(), cornice);
        // The value starts zeroed and is filled only when a filter is found.
        F famiglia{};
        // ASSERT returns from the whole test body, so a box with no filter ends the loop and the
        // boxes after it go unchecked.
        ASSERT_TRUE(FamigliaInstallata(casella, &famiglia));
        EXPECT_EQ(famiglia, c.famiglia);
        EXPECT_EQ(casella->toolTip(), QString::fromUtf8(c.suggerimento));
        EXPECT_EQ(casella->text(), c.testo);
        // Only the AlignRight bit is tested, so the box may carry vertical alignment flags as
        // well.
        EXPECT_TRUE(casella->alignment() & Qt::AlignRight);
        EXPECT_EQ(RettangoloProgetto(casella), c.posto);
    }
}

// Each label keeps the & that marks its access key, and its buddy must be the box the key moves
// the focus to.
TEST_F(Controlli, DidascalieEChiaviDAccesso)
{
    struct Caso {
        const char* etichetta;
        const char* testo;
        const char* casella;  // the box its access key moves to
    } casi[] = {
        {"lblLatgr", "Latitudine   g&radi", "txtLatgr"}, {"lblLatmn", "  &minuti", "txtLatmn"},
        {"lblLgtgr", "Longitudine gra&di", "txtLgtgr"},  {"lblLgtmn", "  min&uti", "txtLgtmn"},
        {"Label5", "&Giorno", "txtData"},                {"Label6", "&Mese", "txtMes"},
        {"Label7", "&Anno", "txtAnn"},                   {"lblOra", "&Ora UT (GMT)", "txtOra"},
        {"lblMin", "m&inuti", "txtMin"},                 {"lblSec", "seco&ndi", "txtSec"},
        {"Label20", "ele&v. m.", "txtAlt"},              {"Label21", "&C°", "txtTemp"},
        {"Label22", "h&Pa.", "txtPress"},
    };
    frmStrova1* w = Planetario();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.etichetta);
        auto* l = Controllo<QLabel>(w, c.etichetta);
        EXPECT_EQ(l->text(), QString::fromUtf8(c.testo));
        // Both sides are looked up by name in the same window, so the test compares the two widget
        // pointers.
        EXPECT_EQ(l->buddy(), Controllo<QWidget>(w, c.casella));
    }
    // The caption is read through the property system by name, so the check does not depend on
    // Frame2's concrete class.
    EXPECT_EQ(Controllo<QWidget>(w, "Frame2")->property("title").toString(), "Luogo ed istante dell'osservazione");
    // The labels at the left of their rows stand at left 120 of the frame.
    for (const char* n : {"lblLatgr", "lblLgtgr", "lblOra", "lblMin", "lblSec"})
        EXPECT_EQ(RettangoloProgetto(Controllo<QLabel>(w, n)).left(), 120) << n;
    // The date's labels above their boxes, at top 240.
    for (const char* n : {"Label5", "Label6", "Label7"}) {
        // Worked example: Label5 must start at top 240 and end by 600, the top of txtData (4080,
        // 600). The label therefore stands above its box without running into it.
        const QRectF e = RettangoloProgetto(Controllo<QLabel>(w, n));
        EXPECT_EQ(e.top(), 240) << n;
        EXPECT_LE(e.bottom(), 600) << n;
    }
}

TEST_F(Controlli, EmisferiEBarreDelTempo)
{
    frmStrova1* w = Planetario();
    // The extra parentheses keep the commas inside the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(Voci(Controllo<QComboBox>(w, "cboNS")), (QStringList{"Nord", "Sud"}));
    EXPECT_EQ(Voci(Controllo<QComboBox>(w, "cboEO")), (QStringList{"Est", "Ovest"}));
    // Only the top-left corner is pinned, so the lists' widths and heights are left free.
    EXPECT_EQ(RettangoloProgetto(Controllo<QComboBox>(w, "cboNS")).topLeft(), QPointF(3120, 240));
    EXPECT_EQ(RettangoloProgetto(Controllo<QComboBox>(w, "cboEO")).topLeft(), QPointF(3120, 600));
    // The rows' values agree with the texts after the load in the first test: hour 10, minutes 35,
    // seconds 56. The maxima, 23 and 59, match the ranges given in those boxes' tooltips.
    struct Barra {
        const char* nome;
        int massimo, passoGrande, valore;
        QRectF posto;
    } barre[] = {
        {"scrOre", 23, 3, 10, {1200, 1080, 3855, 255}},
        {"scrMin", 59, 5, 35, {1200, 1440, 3855, 255}},
        {"scrSec", 59, 10, 56, {1200, 1800, 1215, 255}},
    };
    for (const Barra& b : barre) {
        SCOPED_TRACE(b.nome);
        auto* s = Controllo<QScrollBar>(w, b.nome);
        EXPECT_EQ(s->orientation(), Qt::Horizontal);
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), b.massimo);
        // The single step is 1 for every bar, while the page step differs: 3, 5 and 10.
        EXPECT_EQ(s->singleStep(), 1);
        EXPECT_EQ(s->pageStep(), b.passoGrande);
        EXPECT_EQ(s->value(), b.valore);
        EXPECT_EQ(RettangoloProgetto(s), b.posto);
    }
}

TEST_F(Controlli, DidascalieDeiDiagrammiDellaDistanzaEDelCielo)
{
    struct Caso {
        const char* nome;
        const char* testo;
        // Boldness is checked for every caption, so an empty caption such as Label12 still has to
        // be bold.
        bool grassetto;
    } casi[] = {
        {"Label13", "Astro da osservare:", true},
        {"lblAltezza", "Altezza", true},
        {"Label8", "di ", false},
        {"lbl90", "90° - Zenit", false},
        {"lbl0", "0° - Orizzonte", false},
        {"lblAzimuth", "Azimut", true},
        {"Label9", "di ", false},
        {"Label14", "0° - Nord", false},
        {"Label17", "90° - Est", false},
        {"Label15", "180° - Sud", false},
        {"Label16", "270° - Ovest", false},
        {"Label18", "Distanza angolare e angolo dallo zenit", false},
        {"Label2", "tra", false},
        {"Label3", "e", false},
        {"Label4", "dist. ang.", false},
        {"Label1", "angolo dallo zenit in senso orario", false},
        {"lblOcc", "Astri occultati dalla Luna:", false},
        {"Label12", "", true},
        {"lblSole", "Eclisse Parziale di Sole", true},  // the design instant, seen from Rome
    };
    frmStrova1* w = Planetario();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        auto* l = Controllo<QLabel>(w, c.nome);
        EXPECT_EQ(l->text(), QString::fromUtf8(c.testo));
        EXPECT_EQ(l->font().bold(), c.grassetto);
    }
    struct Pulsante {
        const char* nome;
        const char* testo;  // the caption, its line breaks taken as blanks
        bool visibile;
    } pulsanti[] = {
        {"Command1", "Imposta &eclisse solare o passaggio planetario del:", true},
        {"Command5", "Stampa &la griglia", true},
        {"cmdDist", "Distanza angolare e angolo dallo zenith", false},
        {"cmdCal", "&Aggiorna", false},
    };
    for (const Pulsante& p : pulsanti) {
        auto* b = Controllo<QPushButton>(w, p.nome);
        // text() returns a copy, so replace changes only that copy and leaves the button alone. A
        // caption broken over lines then compares equal to its one-line form.
        EXPECT_EQ(b->text().replace('\n', ' '), QString::fromUtf8(p.testo)) << p.nome;
        // isHidden reflects only an explicit hide, so the check holds even though the window has
        // not been shown, when isVisible would be false for every control.
        EXPECT_EQ(!b->isHidden(), p.visibile) << p.nome;
    }
    // The preset button is narrow and four lines high: its caption is the
    // unbroken text, wrapped only where it is drawn, and stays inside the button.
    auto* preset = qobject_cast<PulsanteACapo*>(Controllo<QPushButton>(w, "Command1"));
    // qobject_cast yields null when Command1 is a plain push button, and the ASSERT stops the test
    // before that null is used.
    ASSERT_NE(preset, nullptr);
    // The text is compared with no newline replacement, so the preset's stored caption must hold
    // no line breaks at all; wrapping happens only when it is drawn.
    EXPECT_EQ(preset->text(), QString::fromUtf8(pulsanti[0].testo));
    EXPECT_TRUE(preset->ACapo());
    // The wrapped caption has to fit within the caption rectangle in both width and height.
    EXPECT_LE(preset->IngombroDidascalia().width(), preset->RettangoloDidascalia().width());
    EXPECT_LE(preset->IngombroDidascalia().height(), preset->RettangoloDidascalia().height());
    EXPECT_TRUE(Controllo(w, "Text1")->isReadOnly());
    EXPECT_TRUE(Controllo(w, "Text2")->isReadOnly());
}

TEST_F(Controlli, ElenchiDegliAstriEDeiPreset)
{
    frmStrova1* w = Planetario();
    QStringList nomi;
    // The expected names come from the window's own view, converted one by one to QString.
    for (const std::string& n : w->Vista().NomiAstri) nomi << QString::fromStdString(n);
    // The count must hold before slicing with mid(2), and the ASSERT stops the test otherwise.
    ASSERT_EQ(nomi.size(), 76);
    // The dials: Mercury to the last star, neither the Sun nor the Moon.
    auto* diagrammi = Controllo<QComboBox>(w, "cboAltAzim");
    EXPECT_TRUE(diagrammi->isEditable());
    // mid(2) drops the first two names, leaving only what follows them.
    EXPECT_EQ(Voci(diagrammi), nomi.mid(2));
    EXPECT_EQ(diagrammi->currentText(), "Mercurio");
    // The distance: "Luna", "Sole", then Mercury on; and all 76 in order.
    auto* a1 = Controllo<QComboBox>(w, "Astri1");
    auto* a2 = Controllo<QComboBox>(w, "Astri2");
    // Astri1 starts with Luna and Sole, in that order, followed by the same tail as the dials.
    // Astri2 is the full list as given.
    EXPECT_EQ(Voci(a1), QStringList({"Luna", "Sole"}) + nomi.mid(2));
    EXPECT_EQ(Voci(a2), nomi);
    EXPECT_EQ(a1->currentText(), "Luna");
    EXPECT_EQ(a2->currentText(), "Sole");
    EXPECT_TRUE(a1->isEditable() && a2->isEditable());
    // The presets: the 126 entries and, item for item, their hidden records.
    auto* combo = Controllo<QComboBox>(w, "Combo1");
    auto* records = Controllo<QListWidget>(w, "List1");
    EXPECT_TRUE(combo->isEditable());
    EXPECT_TRUE(records->isHidden());
    // Both counts are asserted before the loop, so item(i) for i from 0 to 125 is never null.
    ASSERT_EQ(combo->count(), 126);
    ASSERT_EQ(records->count(), 126);
    for (int i = 0; i < 126; ++i) {
        // Entry i of the combo and row i of the hidden list are paired with the same preset, which
        // keeps the two lists aligned item for item.
        EXPECT_EQ(combo->itemText(i).toStdString(), ElencoPreset()[static_cast<std::size_t>(i)].Voce) << i;
        EXPECT_EQ(records->item(i)->text().toStdString(), ElencoPreset()[static_cast<std::size_t>(i)].Record) << i;
    }
    // The current entry is the design preset, which agrees with the 11/8/1999 date loaded into the
    // boxes in the first test.
    EXPECT_EQ(combo->currentText(), "11/08/1999 Tot.");
    // Row 0 is checked by its literal text, whatever entry the combo currently shows.
    EXPECT_EQ(records->item(0)->text(), "062021088.24E41.48S");
}

}  // namespace
