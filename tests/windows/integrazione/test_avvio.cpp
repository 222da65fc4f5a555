// The start-up sequence: the splash measures the screen, warns before it shows,
// and a key or a click on its frame creates the planetarium window hidden (and
// with it the sextant and lunar-distances windows), shows the sextant window and
// closes the splash.
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QApplication>
#include <QSysInfo>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "../comune/ambiente.h"
#include "../comune/qt_gtest.h"
#include "app/avvio.h"
#include "windows/frmStrova1/splash.h"

namespace {

class Avvio : public AmbienteFinestre {};

TEST_F(Avvio, AvvisiPrimaCheLoSplashSiVeda)
{
    schermo.misura = MisuraSchermo{true, 800, 600, RettangoloPixel{0, 0, 60, 600}};
    std::vector<bool> splashVisibile;
    QPointer<QWidget> splash;
    messaggi.duranteIlMessaggio = [&] {
        splashVisibile.push_back(splash && splash->isVisible());
    };
    splash = new frmSplash(*gestore);
    ASSERT_EQ(messaggi.voci.size(), 2u);
    EXPECT_TRUE(messaggi.voci[0].testo.startsWith("Chiudere Strova ed aumentare"));
    EXPECT_TRUE(messaggi.voci[1].testo.startsWith("Per una migliore visualizzazione"));
    EXPECT_EQ(messaggi.voci[1].titolo, "Barra delle Applicazioni");
    for (const auto& v : messaggi.voci)
        EXPECT_EQ(v.icona, IconaMessaggio::Esclamazione) << v.testo.toStdString();
    EXPECT_EQ(splashVisibile, (std::vector<bool>{false, false}));
    EXPECT_DOUBLE_EQ(gestore->disposizione.FattoreScala, 0.925);
    EXPECT_EQ(gestore->disposizione.SinistraFinestra, 900);
    delete splash;
}

TEST_F(Avvio, TestiDelloSplash)
{
    auto* splash = new frmSplash(*gestore);
    EXPECT_EQ(splash->findChild<QLabel*>("lblVersion")->text(), "Versione 6.0.0");
    EXPECT_TRUE(splash->findChild<QLabel*>("lblVersion")->isHidden());
    EXPECT_EQ(splash->findChild<QLabel*>("lblProductName")->text(), "Strova");
    EXPECT_EQ(splash->findChild<QLabel*>("lblWarning")->text(),
              "Programma di Astronomia e Navigazione Astronomica");
    const QString piattaforma = splash->findChild<QLabel*>("lblPlatform")->text();
    EXPECT_EQ(piattaforma, "per " + QSysInfo::prettyProductName());
    EXPECT_FALSE(piattaforma.contains("Windows")) << "the system it runs on, not another one";
    EXPECT_EQ(splash->findChild<QLabel*>("Label1")->text(), "Premere un tasto ...");
    EXPECT_EQ(splash->findChild<QLabel*>("Label2")->text(),
              "...ed attendere qualche istante per continuare!");
    // A fixed size of 8760 x 6495 twips, not scaled.
    EXPECT_EQ(splash->size(), QSize(584, 433));
    EXPECT_TRUE(messaggi.voci.empty()) << "a desktop without a taskbar gives no warning";
    delete splash;
}

void VerificaFineAvvio(GestoreFinestre& g, QPointer<QWidget> splash)
{
    ASSERT_NE(g.Esistente(IdFinestra::Planetario), nullptr);
    ASSERT_NE(g.Esistente(IdFinestra::Sestante), nullptr);
    ASSERT_NE(g.Esistente(IdFinestra::Distanze), nullptr);
    EXPECT_EQ(g.Esistente(IdFinestra::Interpolazioni), nullptr) << "created on first show only";
    EXPECT_TRUE(g.Esistente(IdFinestra::Planetario)->isHidden());
    EXPECT_TRUE(g.Esistente(IdFinestra::Distanze)->isHidden());
    EXPECT_TRUE(g.Esistente(IdFinestra::Sestante)->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull()) << "the splash is closed and gone";
}

TEST_F(Avvio, UnTastoChiudeLaPresentazione)
{
    struct Caso {
        const char* nome;
        Qt::Key tasto;
    } casi[] = {{"space", Qt::Key_Space}, {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},
                {"Backspace", Qt::Key_Backspace}, {"Tab", Qt::Key_Tab}, {"a letter", Qt::Key_X}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovoGestore();
        QPointer<QWidget> splash = new frmSplash(*gestore);
        splash->show();
        QTest::keyClick(splash, Qt::Key_Shift);  // types no character: nothing happens
        EXPECT_EQ(gestore->Esistente(IdFinestra::Planetario), nullptr);
        QTest::keyClick(splash, c.tasto);
        VerificaFineAvvio(*gestore, splash);
        EXPECT_EQ(terminazioni, 0) << "Esc on the splash ends the splash, not the program";
    }
}

TEST_F(Avvio, UnClicSullaCorniceChiudeLaPresentazione)
{
    QPointer<QWidget> splash = new frmSplash(*gestore);
    splash->show();
    QTest::mouseClick(splash->findChild<QWidget*>("Label1"), Qt::LeftButton);
    EXPECT_EQ(gestore->Esistente(IdFinestra::Planetario), nullptr) << "Label1 is not on the frame";
    QTest::mouseClick(splash->findChild<QLabel*>("lblProductName"), Qt::LeftButton);
    VerificaFineAvvio(*gestore, splash);
}

// The window manager's close of the splash (Alt+F4, a taskbar's or a pager's
// close) reaches it as a close event of its window. Before a key or a click it
// ends the program, which has no other window to reach; while the start-up runs
// (a load's message open) it waits for the start-up, which then shows the main
// window and closes the splash itself.
void ChiusuraDalGestoreDelleFinestre(QWidget* w)
{
    QCloseEvent chiusura;
    QCoreApplication::sendEvent(w->windowHandle(), &chiusura);
}

TEST_F(Avvio, LoSplashChiusoDalGestoreDelleFinestreTerminaIlProgramma)
{
    QPointer<QWidget> splash = new frmSplash(*gestore);
    splash->show();
    ASSERT_NE(splash->windowHandle(), nullptr);
    ChiusuraDalGestoreDelleFinestre(splash);
    Elabora();
    EXPECT_EQ(terminazioni, 1) << "the program ends";
    EXPECT_TRUE(splash.isNull()) << "the splash is gone";
    for (IdFinestra id : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze, IdFinestra::Interpolazioni})
        EXPECT_EQ(gestore->Esistente(id), nullptr) << "no window was created: " << NomeFinestra(id).toStdString();
    EXPECT_TRUE(file.file.empty()) << "no file was written";
}

TEST_F(Avvio, LoSplashChiusoDuranteLAvvioAttendeLaFinestraPrincipale)
{
    file.scritturaFallisce = true;  // the planetarium's first computation tells it, once
    QPointer<QWidget> splash = new frmSplash(*gestore);
    splash->show();
    int chiusureDurante = 0;
    messaggi.duranteIlMessaggio = [&] {
        if (splash && chiusureDurante++ == 0)
            ChiusuraDalGestoreDelleFinestre(splash);
    };
    QTest::keyClick(splash, Qt::Key_Space);
    EXPECT_EQ(chiusureDurante, 1) << "a message was open during the start-up";
    EXPECT_EQ(terminazioni, 0);
    VerificaFineAvvio(*gestore, splash);
}

TEST_F(Avvio, LeFinestreAssumonoLaDisposizioneComune)
{
    schermo.misura = MisuraSchermo{true, 1920, 1080, RettangoloPixel{0, 1040, 1920, 1080}};
    QPointer<QWidget> splash = new frmSplash(*gestore);
    gestore->areaDisponibile = QRect(0, 0, 1920, 1040);
    splash->show();
    QTest::keyClick(splash, Qt::Key_Space);
    for (IdFinestra id : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze}) {
        QWidget* w = gestore->Esistente(id);
        EXPECT_EQ(w->pos(), QPoint(240, 0)) << NomeFinestra(id).toStdString();
        EXPECT_EQ(w->size(), QSize(1440, 1040)) << NomeFinestra(id).toStdString();
    }
    // The sextant's Labeldt, 9000, 7200, 2295 x 255 twips at 1.8.
    auto* l = gestore->Esistente(IdFinestra::Sestante)->findChild<QLabel*>("Labeldt");
    EXPECT_EQ(l->geometry(), QRect(1080, 864, 275, 31));
    EXPECT_DOUBLE_EQ(l->font().pointSizeF(), 8.25 * 1.8);
}

// The four files of the loads are all read while the sextant window is still hidden; each
// read is noted with the sextant's visibility at that moment.
TEST_F(Avvio, IFileSonoLettiPrimaCheLaFinestraPrincipaleSiVeda)
{
    struct Registro : FileTestoMemoria {
        GestoreFinestre* g = nullptr;
        mutable std::vector<std::pair<QString, bool>> letture;
        std::optional<RigheLette> LeggiRighe(const QString& nome, int quante) const override
        {
            FinestraStrova* s = g ? g->Esistente(IdFinestra::Sestante) : nullptr;
            letture.push_back({nome, s && s->isVisible()});
            return FileTestoMemoria::LeggiRighe(nome, quante);
        }
    } registro;
    registro.g = gestore.get();
    FileTesto::Installa(&registro);
    QPointer<QWidget> splash = new frmSplash(*gestore);
    splash->show();
    EXPECT_TRUE(registro.letture.empty()) << "the splash reads no file";
    QTest::keyClick(splash, Qt::Key_Space);
    VerificaFineAvvio(*gestore, splash);
    std::set<QString> letti;
    for (const auto& [nome, visibile] : registro.letture) {
        letti.insert(nome);
        EXPECT_FALSE(visibile) << nome.toStdString() << " read after the main window showed";
    }
    for (const char* nome : {"DeltaT.txt", "CoordPla.txt", "CoordSes.txt", "CoordLun.txt"})
        EXPECT_EQ(letti.count(QString::fromLatin1(nome)), 1u) << nome;
    // The planetarium's first computation (2024: 69 s by its table) wrote both
    // captions and the setting's file before the sextant window showed.
    EXPECT_EQ(gestore->Esistente(IdFinestra::Sestante)->findChild<QLabel*>("Labeldt")->text(),
              "Delta T automatico  69 sec.");
    EXPECT_EQ(gestore->Esistente(IdFinestra::Distanze)->findChild<QLabel*>("Labeldtdis")->text(),
              "Delta T automatico  69 sec.");
    EXPECT_EQ(registro.file["DeltaT.txt"], QStringList({" 1", " 69"}));
    FileTesto::Installa(&file);
}

// A reader that leaves a pipe or a socket does not end the program: once the
// start has prepared the application, a write into a pipe that no one reads
// fails (EPIPE), to be told by the code that writes. The preparation runs in
// a child whose SIGPIPE is the system's default again, as a program's is.
TEST(PreparaApplicazione, UnLettoreCheSeNeVaNonFermaIlProgramma)
{
    const pid_t figlio = fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        alarm(30);
        std::signal(SIGPIPE, SIG_DFL);
        PreparaApplicazione(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        int tubo[2];
        if (::pipe(tubo) != 0) _exit(2);
        ::close(tubo[0]);
        const bool rifiutata = ::write(tubo[1], "x", 1) < 0 && errno == EPIPE;
        _exit(rifiutata ? 0 : 1);
    }
    int stato = 0;
    ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0)
        << (WIFSIGNALED(stato) ? std::string("ended by ") + strsignal(WTERMSIG(stato))
                               : "exit status " + std::to_string(WEXITSTATUS(stato)));
}

}  // namespace
