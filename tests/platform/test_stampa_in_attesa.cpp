// A printout into a file another program holds locked waits for it inside
// its progress window, saying what it waits for, a pause at a time with the
// windows drawn, and "Annulla" abandons it; held through the whole wait it
// fails saying so. The pauses here are the recording double's, which lets no
// time pass: the wait is counted in pauses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/avanzamento.h"
#include "platform/file_di_stampa.h"
#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/stampa_su_finestra.h"
#include "tests/platform/tre_pagine.h"

namespace {

using Guasto = EsitoSostituzione::Guasto;

class StampaInAttesa : public ConMessaggi {
protected:
    void SetUp() override
    {
        ConMessaggi::SetUp();
        Avanzamento::Installa(&avanzamento);
        ASSERT_TRUE(cartella.isValid());
        scelto = cartella.filePath("tabella.pdf");
        Scrivi(scelto, "vecchio");
    }
    void TearDown() override
    {
        if (altro >= 0) ::close(altro);
        Avanzamento::Installa(nullptr);
        ConMessaggi::TearDown();
    }
    // Another program's open of the chosen file with a reader's shared lock.
    void TieniIlFile()
    {
        altro = ::open(QFile::encodeName(scelto).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(altro, 0);
        ASSERT_EQ(::flock(altro, LOCK_SH | LOCK_NB), 0);
    }
    void LasciaIlFile()
    {
        ::close(altro);
        altro = -1;
    }
    EsitoStampa Stampa()
    {
        auto s = StampanteQt::PerPdf(scelto);
        return EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3);
    }

    AvanzamentoRegistrato avanzamento;
    StatoDiProva stato;  // the notes of a rewrite in place
    QTemporaryDir cartella;
    QString scelto;
    int altro = -1;
};

// Each pause of the wait says what it waits for, in the printout's progress.
void OgniAttesaLoDice(const AvanzamentoRegistrato& avanzamento, const QString& scelto)
{
    for (const QString& testo : avanzamento.attese) EXPECT_EQ(testo, TestoAttesaDelFile(scelto));
    EXPECT_EQ(avanzamento.titolo, "Stampa");
    EXPECT_TRUE(avanzamento.terminato);
}

// Let go during the wait: the document then takes the file's place, nothing said.
TEST_F(StampaInAttesa, LasciatoIlFileLaStampaSiCompie)
{
    TieniIlFile();
    avanzamento.duranteLAttesa = [this](int n) {
        if (n == 3) LasciaIlFile();
    };
    EXPECT_EQ(Stampa(), EsitoStampa::Stampata);
    EXPECT_EQ(avanzamento.attese.size(), 3u);
    OgniAttesaLoDice(avanzamento, scelto);
    EXPECT_TRUE(PdfIntero(scelto));
    EXPECT_EQ(Temporanei(cartella.path()), QStringList());
    EXPECT_TRUE(messaggi.voci.empty());
}

// "Annulla" during the wait: the printout is abandoned as at any sheet,
// nothing said, the file as it was and nothing of the printout's own left.
TEST_F(StampaInAttesa, AnnullaDuranteLAttesaAbbandonaLaStampa)
{
    TieniIlFile();
    avanzamento.annullaAllAttesa = 2;
    EXPECT_EQ(Stampa(), EsitoStampa::Interrotta);
    EXPECT_EQ(avanzamento.attese.size(), 2u);
    OgniAttesaLoDice(avanzamento, scelto);
    EXPECT_EQ(Leggi(scelto), QByteArray("vecchio"));
    EXPECT_EQ(Nomi(cartella.path()), "tabella.pdf");
    EXPECT_TRUE(messaggi.voci.empty());
}

// Held through the whole wait (as long as it was before a wait showed
// anything): the printout fails as a file not written, saying the other
// program held it, the file as it was.
TEST_F(StampaInAttesa, TenutoPerTuttaLAttesaFallisceEDiceIlPerche)
{
    TieniIlFile();
    EXPECT_EQ(Stampa(), EsitoStampa::Fallita);
    EXPECT_EQ(avanzamento.atteso, AttesaDelFileDiStampa);
    EXPECT_EQ(avanzamento.attese.size(), std::size_t(AttesaDelFileDiStampa / PausaDelFileDiStampa));
    OgniAttesaLoDice(avanzamento, scelto);
    UnAvviso(messaggi, TitoloFileNonScritto());
    EXPECT_EQ(messaggi.voci.at(0).testo,
              TestoFileNonScritto(scelto, EsitoSostituzione::Di(Guasto::InUsoOltreLAttesa)));
    EXPECT_EQ(Leggi(scelto), QByteArray("vecchio"));
    EXPECT_EQ(Nomi(cartella.path()), "tabella.pdf");
}

// Two printouts into one file (the other a second Strova's, holding the
// file while it puts its document in place): this one waits, then replaces
// the other's document whole where that was rewritten where it lies (a file
// of two names); where the other put a new file under the name, that file is
// left alone and the printout says so.
TEST_F(StampaInAttesa, DueStampeInUnFileNonSiMescolano)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QString secondo = cartella.filePath("secondo.pdf");
    const QByteArray dellAltro = PdfDiQt();
    for (bool alPosto : {true, false}) {
        SCOPED_TRACE(alPosto ? "the other rewrote it where it lies" : "the other put a new file under the name");
        messaggi.Svuota();
        avanzamento = AvanzamentoRegistrato{};
        Scrivi(scelto, "vecchio");
        QFile::remove(secondo);
        if (alPosto) { ASSERT_EQ(::link(QFile::encodeName(scelto).constData(), QFile::encodeName(secondo).constData()), 0); }
        altro = ::open(QFile::encodeName(scelto).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(altro, 0);
        ASSERT_EQ(::flock(altro, LOCK_EX | LOCK_NB), 0);
        avanzamento.duranteLAttesa = [&](int n) {
            if (n != 2) return;
            // The other's document in place, then its lock let go.
            if (alPosto) {
                ASSERT_EQ(::pwrite(altro, dellAltro.constData(), size_t(dellAltro.size()), 0), dellAltro.size());
                ASSERT_EQ(::ftruncate(altro, dellAltro.size()), 0);
            } else {
                const QString nuovo = cartella.filePath(".nuovo");
                Scrivi(nuovo, dellAltro);
                ASSERT_EQ(::rename(QFile::encodeName(nuovo).constData(), QFile::encodeName(scelto).constData()), 0);
            }
            LasciaIlFile();
        };
        if (alPosto) {
            EXPECT_EQ(Stampa(), EsitoStampa::Stampata);
            EXPECT_TRUE(messaggi.voci.empty());
            EXPECT_TRUE(PdfIntero(scelto));
            EXPECT_NE(Leggi(scelto), dellAltro) << "this printout's document, whole";
            EXPECT_EQ(Leggi(secondo), Leggi(scelto));
        } else {
            EXPECT_EQ(Stampa(), EsitoStampa::Fallita);
            UnAvviso(messaggi, TitoloFileNonScritto());
            EXPECT_EQ(messaggi.voci.at(0).testo,
                      TestoFileNonScritto(scelto, EsitoSostituzione::Di(Guasto::SostituitoPrima)));
            EXPECT_EQ(Leggi(scelto), dellAltro) << "the other's document left alone";
        }
        EXPECT_EQ(avanzamento.attese.size(), 2u);
        EXPECT_EQ(Temporanei(cartella.path()), QStringList());
        EXPECT_EQ(Copie(cartella.path()), QStringList());
        EXPECT_EQ(stato.Note(), QStringList());
    }
}

// A file no other program holds: no wait at all.
TEST_F(StampaInAttesa, UnFileLiberoNonAttende)
{
    EXPECT_EQ(Stampa(), EsitoStampa::Stampata);
    EXPECT_TRUE(avanzamento.attese.empty());
    EXPECT_TRUE(PdfIntero(scelto));
}

// The file's own step, without a window to wait in: one try.
TEST_F(StampaInAttesa, SenzaAttesaUnaProvaSola)
{
    TieniIlFile();
    auto f = FileDiStampa::Prepara(scelto);
    ASSERT_TRUE(f);
    Scrivi(f->Temporaneo(), PdfDiQt());
    EXPECT_EQ(f->Conferma().guasto, Guasto::InUso);
    EXPECT_EQ(Leggi(scelto), QByteArray("vecchio"));
    EXPECT_EQ(Nomi(cartella.path()), "tabella.pdf");
}

// --- the progress window while it waits ---

// A wait shows the window at once, whatever the delay of a step, with what
// it waits for; the events go through during the pause; "Annulla" ends the
// pause at once, and every later wait answers stop.
TEST(AvanzamentoQtInAttesa, SiVedeSubitoESiAnnulla)
{
    AvanzamentoQt avanzamento;
    avanzamento.ritardo = std::chrono::hours(1);
    StampaSuFinestra stampa(avanzamento, 3);
    EXPECT_TRUE(avanzamento.Attendi(QStringLiteral("In attesa di prova"), std::chrono::milliseconds(20)));
    ASSERT_NE(avanzamento.Finestra(), nullptr) << "shown at once";
    EXPECT_TRUE(avanzamento.Finestra()->isVisible());
    EXPECT_TRUE(stampa.scattato) << "the events went through during the pause";
    bool detto = false;
    for (QLabel* etichetta : avanzamento.Finestra()->findChildren<QLabel*>())
        detto = detto || etichetta->text() == QStringLiteral("In attesa di prova");
    EXPECT_TRUE(detto) << "the window says what it waits for";

    auto* annulla = avanzamento.Finestra()->findChild<QPushButton*>();
    ASSERT_NE(annulla, nullptr);
    EXPECT_EQ(annulla->text(), "Annulla");
    QTimer::singleShot(0, annulla, &QPushButton::click);
    // Should "Annulla" not end the pause, the test ends it after a minute and says so.
    bool guardia = false;
    QTimer::singleShot(std::chrono::minutes(1), avanzamento.Finestra(), [&] {
        guardia = true;
        delete avanzamento.Finestra();
    });
    EXPECT_FALSE(avanzamento.Attendi(QStringLiteral("In attesa di prova"), std::chrono::hours(1)));
    EXPECT_FALSE(guardia) << "the pause was ended by Annulla, not by the test";
    EXPECT_FALSE(avanzamento.Attendi(QStringLiteral("In attesa di prova"), std::chrono::milliseconds(1)));
    EXPECT_FALSE(avanzamento.Avanza(3));
    avanzamento.Termina();
    EXPECT_EQ(avanzamento.Finestra(), nullptr);
}

}  // namespace
