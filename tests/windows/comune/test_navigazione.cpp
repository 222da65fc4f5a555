// The window frames, the navigation buttons, the "&Esci" buttons and the Esc key
// of every window, and what closing a window by its title bar does.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ambiente.h"
#include "qt_gtest.h"

namespace {

using Id = IdFinestra;

class Navigazione : public AmbienteFinestre {
protected:
    // Start-up without the splash: the planetarium hidden, the sextant shown.
    void Avvia()
    {
        gestore->Ottieni(Id::Planetario);
        gestore->Mostra(Id::Sestante);
    }
    QPushButton* Pulsante(Id finestra, const char* nome)
    {
        return gestore->Ottieni(finestra)->findChild<QPushButton*>(nome);
    }
};

TEST_F(Navigazione, CornicetteDelleQuattroFinestre)
{
    struct Caso {
        Id id;
        const char* nome;
        const char* titolo;
        double larghezza, altezza;
    } casi[] = {
        {Id::Planetario, "frmStrova1", "Planetario", 11880, 8475},
        {Id::Sestante, "frmSestante", "Sestante", 11880, 8475},
        {Id::Distanze, "Distanze", "Distanze lunari", 11880, 8355},
        {Id::Interpolazioni, "Interpolazioni", "Interpolazioni e Calcoli di Rotta", 11880, 8205},
    };
    for (const auto& c : casi) {
        FinestraStrova* f = gestore->Ottieni(c.id);
        ASSERT_NE(f, nullptr) << c.nome;
        EXPECT_EQ(f->objectName(), c.nome);
        EXPECT_TRUE(f->windowTitle().startsWith(c.titolo)) << c.nome;
        EXPECT_EQ(f->DimensioneProgetto(), QSizeF(c.larghezza, c.altezza)) << c.nome;
        EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint) << c.nome;
        EXPECT_TRUE(f->windowFlags() & Qt::WindowMinimizeButtonHint) << c.nome;
        EXPECT_TRUE(f->isWindow()) << c.nome;
    }
}

TEST_F(Navigazione, OgniPulsanteMostraLaSuaFinestra)
{
    struct Caso {
        Id da;
        const char* pulsante;
        const char* testo;
        Id mostra;
    } casi[] = {
        {Id::Planetario, "Command2", "Distan&ze lunari", Id::Distanze},
        {Id::Planetario, "cmdFine", "&Sestante", Id::Sestante},
        {Id::Planetario, "Command4", "Ro&tta", Id::Interpolazioni},
        {Id::Sestante, "Command1", "&Distanze lunari", Id::Distanze},
        {Id::Sestante, "Command3", "&Rotta", Id::Interpolazioni},
        {Id::Sestante, "Command4", "&Planetario", Id::Planetario},
        {Id::Distanze, "Command2", "&Sestante", Id::Sestante},
        {Id::Distanze, "Command5", "&Rotta", Id::Interpolazioni},
        {Id::Distanze, "Command3", "&Planetario", Id::Planetario},
        {Id::Interpolazioni, "Command8", "&Planetario", Id::Planetario},
        {Id::Interpolazioni, "Command5", "&Sestante", Id::Sestante},
        {Id::Interpolazioni, "Command9", "&Dist. Lunari", Id::Distanze},
    };
    for (const auto& c : casi) {
        const std::string nome = NomeFinestra(c.da).toStdString() + "." + c.pulsante;
        NuovoGestore();
        Avvia();
        gestore->Mostra(c.da);
        QPushButton* b = Pulsante(c.da, c.pulsante);
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_EQ(b->text(), c.testo) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_NE(gestore->Esistente(c.mostra), nullptr) << nome;
        EXPECT_TRUE(gestore->Esistente(c.mostra)->isVisible()) << nome;
        EXPECT_TRUE(gestore->Esistente(c.da)->isVisible()) << nome << ": the window stays open";
    }
}

TEST_F(Navigazione, PulsantiDelPlanetarioAlloroPosto)
{
    Avvia();
    struct Caso {
        const char* nome;
        double sinistra, alto;
    } casi[] = {{"Command4", 9360, 4200}, {"Command2", 10680, 4200}, {"cmdFine", 9360, 4680}, {"Command3", 10680, 4680}};
    for (const auto& c : casi) {
        const QRectF r = RettangoloProgetto(Pulsante(Id::Planetario, c.nome));
        EXPECT_EQ(r, QRectF(c.sinistra, c.alto, 1155, 375)) << c.nome;
    }
}

// The close order of EsciProgramma, recorded from the close events.
class RegistraChiusure : public QObject {
public:
    std::vector<QString> ordine;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            ordine.push_back(o->objectName());
        return false;
    }
};

TEST_F(Navigazione, EsciEdEscDaOgniFinestra)
{
    struct Caso {
        Id da;
        const char* esci;
        std::vector<QString> ordine;
    } casi[] = {
        {Id::Planetario, "Command3", {"frmSestante", "Distanze", "Interpolazioni", "frmStrova1"}},
        {Id::Sestante, "Esci", {"frmStrova1", "Distanze", "Interpolazioni", "frmSestante"}},
        {Id::Distanze, "Command4", {"frmSestante", "frmStrova1", "Interpolazioni", "Distanze"}},
        {Id::Interpolazioni, "Command4", {"frmSestante", "Distanze", "frmStrova1", "Interpolazioni"}},
    };
    for (bool conEsc : {false, true}) {
        for (const auto& c : casi) {
            const std::string nome = NomeFinestra(c.da).toStdString() + (conEsc ? " Esc" : " &Esci");
            NuovoGestore();
            terminazioni = 0;
            Avvia();
            gestore->Mostra(Id::Interpolazioni);
            gestore->Mostra(c.da);
            RegistraChiusure chiusure;
            for (Id id : {Id::Planetario, Id::Sestante, Id::Distanze, Id::Interpolazioni})
                gestore->Esistente(id)->installEventFilter(&chiusure);
            QPushButton* esci = Pulsante(c.da, c.esci);
            ASSERT_NE(esci, nullptr) << nome;
            EXPECT_EQ(esci->text(), "&Esci") << nome;
            if (conEsc) {
                // Esc reaches the window that has the keyboard, wherever its focus is.
                QApplication::setActiveWindow(gestore->Esistente(c.da));
                QTest::keyClick(gestore->Esistente(c.da), Qt::Key_Escape);
            }
            else
                QTest::mouseClick(esci, Qt::LeftButton);
            EXPECT_EQ(terminazioni, 1) << nome;
            EXPECT_EQ(chiusure.ordine, c.ordine) << nome;
            for (Id id : {Id::Planetario, Id::Sestante, Id::Distanze, Id::Interpolazioni})
                if (gestore->Esistente(id))
                    gestore->Esistente(id)->removeEventFilter(&chiusure);
        }
    }
}

TEST_F(Navigazione, EscConIlFuocoInUnaCasella)
{
    Avvia();
    gestore->Mostra(Id::Planetario);
    QWidget* p = gestore->Esistente(Id::Planetario);
    p->findChild<QRadioButton*>("Option2dt")->click();
    auto* textdt = p->findChild<QLineEdit*>("Textdt");
    ASSERT_TRUE(textdt->isEnabled());
    QApplication::setActiveWindow(p);
    textdt->setFocus();
    QTest::keyClick(textdt, Qt::Key_Escape);
    EXPECT_EQ(terminazioni, 1);
}

// While a drop-down list or a menu is open, Esc closes it and nothing else: the
// window stays, the application goes on; the next Esc is the window's cancel
// button again. The key comes through the window system, to the window that has
// the keyboard, as a typed key does.
TEST_F(Navigazione, EscChiudePrimaLaTendinaAperta)
{
    enum class Apri { Lista, MenuContestuale, Completamento };
    struct Caso {
        Id id;
        const char* controllo;
        Apri apri;
    } casi[] = {
        {Id::Sestante, "ComboI", Apri::Lista},             // "Astro osservato", editable
        {Id::Sestante, "ComboII", Apri::Lista},
        {Id::Sestante, "Combo1", Apri::Lista},             // Nord / Sud, not editable
        {Id::Planetario, "Combo1", Apri::Lista},           // the eclipse and transit presets
        {Id::Planetario, "cboAltAzim", Apri::Lista},
        {Id::Distanze, "ComboI", Apri::Lista},
        {Id::Sestante, "Text7", Apri::MenuContestuale},    // the first sight's altitude
        {Id::Planetario, "txtAnn", Apri::MenuContestuale},
        {Id::Interpolazioni, "Text1", Apri::MenuContestuale},
        {Id::Planetario, "Combo1", Apri::MenuContestuale}, // the list's own editor
        {Id::Planetario, "Combo1", Apri::Completamento},   // a completion list under the editor
    };
    // The key goes to the window that has the keyboard: the open list's or menu's
    // own, or else the window's.
    const auto esc = [](FinestraStrova* f) {
        QWindow* tastiera = QGuiApplication::focusWindow();
        QTest::keyClick(tastiera ? tastiera : f->windowHandle(), Qt::Key_Escape);
        Elabora();
    };
    for (const auto& c : casi) {
        const std::string nome = NomeFinestra(c.id).toStdString() + "." + c.controllo + " " +
                                 (c.apri == Apri::Lista ? "list" : c.apri == Apri::MenuContestuale ? "menu" : "completion");
        NuovoGestore();
        terminazioni = 0;
        Avvia();
        gestore->Mostra(c.id);
        FinestraStrova* f = gestore->Esistente(c.id);
        QApplication::setActiveWindow(f);
        QWidget* w = f->findChild<QWidget*>(c.controllo);
        ASSERT_NE(w, nullptr) << nome;
        ASSERT_TRUE(w->isEnabled()) << nome;
        auto* lista = qobject_cast<QComboBox*>(w);
        QWidget* casella = lista && lista->lineEdit() ? lista->lineEdit() : w;
        casella->setFocus();
        Elabora();
        switch (c.apri) {
        case Apri::Lista:
            ASSERT_NE(lista, nullptr) << nome;
            lista->showPopup();  // a click on the arrow, or Alt+Down
            break;
        case Apri::MenuContestuale: {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(4, 4), casella->mapToGlobal(QPoint(4, 4)));
            QApplication::sendEvent(casella, &menu);
            break;
        }
        case Apri::Completamento: {
            auto* completamento = new QCompleter(lista->model(), lista);
            completamento->setCompletionMode(QCompleter::PopupCompletion);
            lista->setCompleter(completamento);
            completamento->complete();
            break;
        }
        }
        Elabora();
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << nome << ": open";
        const auto testoDi = [&] { return lista ? lista->currentText() : static_cast<QLineEdit*>(w)->text(); };
        const QString testo = testoDi();

        esc(f);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << nome << ": closed";
        if (lista) {
            EXPECT_FALSE(lista->view()->isVisible()) << nome;
        }
        EXPECT_EQ(terminazioni, 0) << nome << ": the application goes on";
        EXPECT_TRUE(f->isVisible()) << nome << ": the window stays";
        EXPECT_EQ(testoDi(), testo) << nome;

        esc(f);
        EXPECT_EQ(terminazioni, 1) << nome << ": the next Esc ends the application";
    }
}

TEST_F(Navigazione, LaChiusuraDaTitoloNascondeLeFinestreCheTengonoLoStato)
{
    Avvia();
    for (Id id : {Id::Planetario, Id::Sestante, Id::Distanze}) {
        gestore->Mostra(id);
        FinestraStrova* prima = gestore->Esistente(id);
        prima->close();
        Elabora();
        ASSERT_EQ(gestore->Esistente(id), prima) << NomeFinestra(id).toStdString() << " is kept";
        EXPECT_TRUE(prima->isHidden());
        gestore->Mostra(id);
        EXPECT_EQ(gestore->Esistente(id), prima);
        EXPECT_TRUE(prima->isVisible());
    }
    EXPECT_EQ(terminazioni, 0);
}

TEST_F(Navigazione, LaFinestraDiRottaSiRicreaDopoLaChiusura)
{
    Avvia();
    gestore->Mostra(Id::Interpolazioni);
    QPointer<FinestraStrova> prima = gestore->Esistente(Id::Interpolazioni);
    ASSERT_TRUE(prima);
    gestore->Mostra(Id::Interpolazioni);
    EXPECT_EQ(gestore->Esistente(Id::Interpolazioni), prima) << "a show of an existing window keeps it";
    prima->close();
    Elabora();
    EXPECT_TRUE(prima.isNull()) << "closed by its title bar, the route window is destroyed";
    EXPECT_EQ(gestore->Esistente(Id::Interpolazioni), nullptr);
    gestore->Mostra(Id::Interpolazioni);
    ASSERT_NE(gestore->Esistente(Id::Interpolazioni), nullptr);
    EXPECT_TRUE(gestore->Esistente(Id::Interpolazioni)->isVisible());
}

TEST_F(Navigazione, LApplicazioneFinisceConLUltimaFinestraVisibile)
{
    Avvia();
    gestore->Mostra(Id::Distanze);
    bool ancoraAperta = false;
    int ultime = 0;
    auto conn = QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [&] { ++ultime; });
    // Inside the event loop: the lunar-distances window closes (the sextant is
    // still visible), then the sextant window; the hidden planetarium does not
    // keep the application alive.
    QTimer::singleShot(0, [&] {
        gestore->Esistente(Id::Distanze)->close();
        QCoreApplication::processEvents();
        ancoraAperta = ultime == 0;
        gestore->Esistente(Id::Sestante)->close();
    });
    // A guard against a loop that would never end (the test then fails).
    QTimer guardia;
    guardia.setSingleShot(true);
    QObject::connect(&guardia, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    guardia.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ancoraAperta) << "the first close did not end the application";
    EXPECT_EQ(ultime, 1);
    EXPECT_NE(gestore->Esistente(Id::Planetario), nullptr);
    QObject::disconnect(conn);
}

}  // namespace

namespace {

// Esc presses the window's "&Esci" wherever the focus stands: in every control
// that can take the focus, of each of the four windows (editable combo boxes,
// scroll bars, the grid and the option buttons included). As a click on it, it
// leaves the control first: where the control's check speaks for what the
// control holds (the lunar distance's empty degrees), that Esc is spent on the
// check's one message, and the next ends the application.
TEST_F(Navigazione, EscDaOgniControlloDiOgniFinestra)
{
    for (Id id : {Id::Planetario, Id::Sestante, Id::Distanze, Id::Interpolazioni}) {
        NuovoGestore();
        Avvia();
        gestore->Mostra(id);
        FinestraStrova* f = gestore->Esistente(id);
        QApplication::setActiveWindow(f);
        int provati = 0;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || !w->isVisibleTo(f) ||
                w->focusProxy())
                continue;
            // The exit before hid the window: show it again.
            gestore->Mostra(id);
            QApplication::setActiveWindow(f);
            const std::string nome = NomeFinestra(id).toStdString() + "." +
                                     w->objectName().toStdString() + " (" +
                                     w->metaObject()->className() + ")";
            w->setFocus(Qt::OtherFocusReason);
            if (QApplication::focusWidget() != w)
                continue;
            terminazioni = 0;
            messaggi.Svuota();
            QTest::keyClick(w, Qt::Key_Escape);
            if (terminazioni == 0) {
                EXPECT_EQ(messaggi.voci.size(), 1u) << nome << ": spent only on its check's message";
                gestore->Mostra(id);
                QApplication::setActiveWindow(f);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            EXPECT_EQ(terminazioni, 1) << nome;
            ++provati;
        }
        EXPECT_GT(provati, 3) << NomeFinestra(id).toStdString();
    }
}

}  // namespace
