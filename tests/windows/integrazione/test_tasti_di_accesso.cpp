// An access key is the keyboard's click: after typing into a box, a button
// pressed by its access key gives what a click on it gives, in every window;
// so does Enter on the button, reached by Tab. The box is left first (the
// focus is on the button afterwards, as after a click), its check and the
// computation it asks for run, and then the button's work; a check that speaks
// spends the press, the click's as the key's. Esc, the cancel button, presses
// "&Esci" the same way (its tests stand with the other ways out).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../comune/qt_gtest.h"
#include "utente_di_prova.h"
#include "engine/angoli.h"
#include "engine/motore.h"
#include "platform/stampante.h"
#include "windows/frmStrova1/frmstrova1.h"

namespace {

using Id = IdFinestra;

class TastiDiAccesso : public UtenteDiProva {
protected:
    // The control that has the focus in the window (or will have it when the
    // window is active again).
    static QString Fuoco(const QWidget* finestra)
    {
        const QWidget* w = finestra->focusWidget();
        return w ? w->objectName() : QStringLiteral("<none>");
    }
};

// The printout of the planetarium's table, recorded as its texts.
struct Stampa {
    QStringList testi;
    bool stampata = false;
};

void RegistraStampa(frmStrova1* w, Stampa& stampa)
{
    w->fabbricaStampante = [&stampa]() -> std::unique_ptr<StampanteCaratteri> {
        struct Copia : StampanteRegistrata {
            Stampa* fuori;
            ~Copia() override
            {
                fuori->stampata = finita;
                for (const Voce& v : voci) fuori->testi << v.testo;
            }
        };
        auto s = std::make_unique<Copia>();
        s->fuori = &stampa;
        return s;
    };
}

// Each case: what the user types, the button and its letter, and what the press
// gives; the access key must give what the click gives, and both what the case
// expects of them.
TEST_F(TastiDiAccesso, DannoQuelloCheDaIlClic)
{
    struct Caso {
        const char* nome;
        Id id;
        std::vector<std::pair<const char*, const char*>> digitati;  // box, text; the focus stays in the last
        const char* pulsante;
        Qt::Key lettera;
        // What the press gave, read after it; `prepara` runs before typing.
        std::function<QStringList(FinestraStrova*)> esito;
        std::function<void(const QStringList&)> attesi;
        std::function<void(FinestraStrova*)> prepara = {};
    };
    Stampa stampa;
    const auto registraStampa = [&stampa](FinestraStrova* f) {
        stampa = {};
        RegistraStampa(static_cast<frmStrova1*>(f), stampa);
    };
    const auto laStampa = [this, &stampa](FinestraStrova*) {
        return QStringList{stampa.stampata ? "printed" : "not printed"} + Detti() + stampa.testi;
    };
    const auto testo = [](FinestraStrova* f, const char* nome) { return Controllo<QLineEdit>(f, nome)->text(); };
    const Caso casi[] = {
        {"planetarium: a latitude typed, then Stampa la griglia",
         Id::Planetario, {{"txtLatgr", "45"}}, "Command5", Qt::Key_L, laStampa,
         [](const QStringList& e) {
             ASSERT_GE(e.size(), 3);
             EXPECT_EQ(e[0], "printed");
             EXPECT_TRUE(e[2].startsWith(QString::fromUtf8("Latit.= 45° 50' Nord"))) << e[2].toStdString();
         },
         registraStampa},
        {"planetarium: a latitude the check refuses, then Stampa la griglia",
         Id::Planetario, {{"txtLatgr", "95"}}, "Command5", Qt::Key_L, laStampa,
         [](const QStringList& e) {
             EXPECT_EQ(e, (QStringList{"not printed", "Inserire i dati corretti: Il valore deve essere compreso tra 0 e 90!"}));
         },
         registraStampa},
        {"planetarium: a latitude typed, then Rotta",
         Id::Planetario, {{"txtLatgr", "45"}}, "Command4", Qt::Key_T,
         [this](FinestraStrova*) {
             FinestraStrova* rotta = gestore->Esistente(Id::Interpolazioni);
             return QStringList{GradiPrimi(MotoreCondiviso().Osservatore.LatitudineOss),
                                rotta && rotta->isVisible() ? "route shown" : "no route"} + Detti();
         },
         [](const QStringList& e) { EXPECT_EQ(e, (QStringList{"45d50m", "route shown"})); }},
        {"lunar distances: a distance under 14 degrees, then Calcola le coordinate",
         Id::Distanze, {{"Text11", "13"}}, "cmdCalcol", Qt::Key_C,
         [this, testo](FinestraStrova* f) { return QStringList{testo(f, "Text25")} + Detti(); },
         [](const QStringList& e) {
             EXPECT_EQ(e, (QStringList{"", "Distanza lunare insufficiente.: La distanza lunare deve essere di almeno 14 gradi!"}));
         }},
        // The latitude box has no check and is saved at each key: what shows
        // that it was left is where the focus is.
        {"lunar distances: a latitude typed, then Calcola le coordinate",
         Id::Distanze, {{"Text11", "40"}, {"txtLatgr", "38"}}, "cmdCalcol", Qt::Key_C,
         [this, testo](FinestraStrova* f) {
             return QStringList{Fuoco(f), testo(f, "Text25"), file.file[QStringLiteral("CoordLun.txt")].value(0)} +
                    Detti();
         },
         [](const QStringList& e) {
             ASSERT_GE(e.size(), 3);
             EXPECT_EQ(e[0], "cmdCalcol") << "the latitude box left for the button";
             EXPECT_EQ(e[2], "38");
         }},
        {"sextant: the gnomon typed into the body list, then Calcola",
         Id::Sestante, {}, "Calcola", Qt::Key_C,
         [this, testo](FinestraStrova* f) {
             return QStringList{Controllo<QLabel>(f, "Label14")->text(), testo(f, "Text11"), testo(f, "Text45")} +
                    Detti();
         },
         [](const QStringList& e) {
             ASSERT_GE(e.size(), 2);
             EXPECT_EQ(e[0], "Lunghezza ombra gnomone:");
             EXPECT_EQ(e[1], "") << "the gnomon empties the shadow";
         },
         [](FinestraStrova* f) {
             QComboBox* corpo = Controllo<QComboBox>(f, "ComboI");
             corpo->setFocus(Qt::MouseFocusReason);
             Elabora();
             corpo->lineEdit()->selectAll();
             QTest::keyClicks(corpo->lineEdit(), "Lunghezza ombra gnomone");
         }},
        // The same for the sextant's DR latitude.
        {"sextant: the DR latitude typed, then Calcola",
         Id::Sestante, {{"Text13", "42"}}, "Calcola", Qt::Key_C,
         [this, testo](FinestraStrova* f) {
             return QStringList{Fuoco(f), testo(f, "Text45"), testo(f, "Text46"),
                                file.file[QStringLiteral("CoordSes.txt")].value(0)} +
                    Detti();
         },
         [](const QStringList& e) {
             ASSERT_GE(e.size(), 4);
             EXPECT_EQ(e[0], "Calcola") << "the DR latitude box left for the button";
             EXPECT_EQ(e[3], "42");
         }},
        {"route: a reading's minutes of arc typed, then Calcola media",
         Id::Interpolazioni, {{"Text5", "30"}}, "Command1", Qt::Key_M,
         [this, testo](FinestraStrova* f) {
             return QStringList{testo(f, "Text11"), testo(f, "Text40"), testo(f, "Text41")} + Detti();
         },
         [](const QStringList& e) {
             ASSERT_GE(e.size(), 1);
             EXPECT_EQ(e[0], "30") << "the reading copied down to the next row before the mean";
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QStringList esiti[3];
        for (Pressione come : {Pressione::Clic, Pressione::TastoDiAccesso, Pressione::TabEInvio}) {
            SCOPED_TRACE(NomePressione(come));
            FinestraStrova* f = Avvia(c.id);
            if (c.prepara) c.prepara(f);
            for (const auto& [casella, digitato] : c.digitati) Digita(Controllo<QLineEdit>(f, casella), digitato);
            messaggi.Svuota();
            Premi(Controllo<QAbstractButton>(f, c.pulsante), c.lettera, come);
            esiti[int(come)] = QStringList{"focus on " + Fuoco(f)} + c.esito(f);
            c.attesi(esiti[int(come)].mid(1));
        }
        EXPECT_EQ(esiti[1], esiti[0]) << "the access key gives what the click gives";
        EXPECT_EQ(esiti[2], esiti[0]) << "Enter on the button gives what the click gives";
    }
}

// A letter two controls of a window share (the planetarium's "Imposta &eclisse"
// and "&Esci") presses neither: it moves the focus between them. The box being
// edited is left all the same, and its check and computation run.
TEST_F(TastiDiAccesso, UnaLetteraCondivisaSpostaSoloIlFuoco)
{
    auto* f = static_cast<frmStrova1*>(Avvia(Id::Planetario));
    Digita(Controllo<QLineEdit>(f, "txtLatgr"), "45");
    terminazioni = 0;
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_E, Qt::AltModifier);
    // A click it gave would come on a timer: checked once that has run.
    EXPECT_TRUE(PulsantiRilasciati(f));
    EXPECT_EQ(terminazioni, 0);
    EXPECT_EQ(Controllo<QLineEdit>(f, "txtAnn")->text(), "2024") << "no preset";
    EXPECT_EQ(GradiPrimi(MotoreCondiviso().Osservatore.LatitudineOss), "45d50m");
    QWidget* fuoco = QApplication::focusWidget();
    ASSERT_NE(fuoco, nullptr);
    EXPECT_TRUE(fuoco->objectName() == "Command1" || fuoco->objectName() == "Command3") << fuoco->objectName().toStdString();
}

}  // namespace
