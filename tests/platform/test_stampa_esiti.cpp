// How a printout ends when it cannot be made as asked: an output file that
// cannot be written whole, a sheet too small to read, a long printout stopped by
// the user, a second printout while one is written; the progress window; the
// file the dialog remembers; the dialog's file names, never read.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QBuffer>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <string>
#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/sysmacros.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/avanzamento.h"
#include "platform/file_di_stampa.h"
#include "platform/nomi_di_file.h"
#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/disco_piccolo.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/stampa_su_finestra.h"
#include "tests/platform/lettore_di_riserva.h"
#include "tests/platform/tre_pagine.h"

namespace {

// --- a PDF written whole ---

TEST(PdfIntero, SoloUnDocumentoFinito)
{
    const QByteArray intero = PdfDiQt();
    const qsizetype xref = intero.lastIndexOf("\nxref") + 1;
    ASSERT_GT(xref, 0);
    struct Caso {
        const char* nome;
        QByteArray dati;
        bool intero;
    } casi[] = {
        {"as Qt writes it", intero, true},
        {"cut short", intero.left(intero.size() / 2), false},
        {"without its last bytes", intero.left(intero.size() - 7), false},
        {"a block lost in the middle (a full disk)", intero.left(200) + intero.mid(400), false},
        {"a cross-reference moved", intero.left(xref) + " " + intero.mid(xref), false},
        {"not a PDF", QByteArray("ciao\n%%EOF\n"), false},
        {"empty", QByteArray(), false},
    };
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    for (const Caso& c : casi) {
        const QString percorso = cartella.filePath("prova.pdf");
        Scrivi(percorso, c.dati);
        EXPECT_EQ(PdfIntero(percorso), c.intero) << c.nome;
    }
    EXPECT_FALSE(PdfIntero(cartella.filePath("nessuno.pdf")));
}

// --- the file of a printout ---

class FileDellaStampa : public ::testing::Test {
protected:
    QTemporaryDir cartella;
    QString Percorso(const char* nome) const { return cartella.filePath(QString::fromUtf8(nome)); }
};

// A new file: while the document is written the folder holds no new name at
// all (a file with no name, where the file system makes one; else a hidden
// name of the program's own beside it); once whole it takes the chosen name.
TEST_F(FileDellaStampa, NuovoFileAttraversoUnTemporaneoAccanto)
{
    for (bool senzaNome : {true, false}) {
        SCOPED_TRACE(senzaNome ? "a file with no name" : "a file system that makes no file without a name");
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = !senzaNome;
        const QString scelto = Percorso(senzaNome ? "tabella.pdf" : "altra.pdf");
        auto f = FileDiStampa::Prepara(scelto);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Come(), Sostituzione::Via::Accanto);
        EXPECT_EQ(f->HaNome(), !senzaNome);
        const std::string prima = Nomi(cartella.path());
        if (senzaNome) {
            EXPECT_EQ(prima, "") << "no name while the document is written";
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(f->Temporaneo()).constData(), &st), 0);
            struct stat cartellaSt {};
            ASSERT_EQ(::stat(QFile::encodeName(cartella.path()).constData(), &cartellaSt), 0);
            EXPECT_EQ(st.st_dev, cartellaSt.st_dev) << "on the chosen file's own file system";
        } else {
            const QFileInfo temporaneo(f->Temporaneo());
            EXPECT_EQ(temporaneo.absolutePath(), QFileInfo(scelto).absolutePath()) << "beside the file chosen";
            EXPECT_TRUE(temporaneo.fileName().startsWith(".altra.pdf.strova-stampa-")) << temporaneo.fileName().toStdString();
            EXPECT_TRUE(temporaneo.fileName().endsWith(".pdf"));
        }
        EXPECT_FALSE(QFile::exists(scelto)) << "nothing under the chosen name while the document is written";
        Scrivi(f->Temporaneo(), PdfDiQt());
        EXPECT_TRUE(f->Conferma());
        EXPECT_EQ(Leggi(scelto), PdfDiQt());
        EXPECT_EQ(Temporanei(cartella.path()), QStringList());
    }
    EXPECT_EQ(Nomi(cartella.path()), "altra.pdf tabella.pdf");
}

// An old file stays whole until the new document is whole: abandoned, or not
// whole, the old one is left byte for byte; whole, it takes its place and its
// permissions.
TEST_F(FileDellaStampa, IlVecchioFileRestaFinoAllaFine)
{
    struct Caso {
        const char* nome;
        QByteArray scritto;  // into the temporary file
        bool conferma;       // the document ends, or is abandoned
        bool riuscita;
    } casi[] = {
        {"abandoned half-way (stopped by the user, a failure)", PdfDiQt().left(300), false, false},
        {"ended but not whole", PdfDiQt().left(300), true, false},
        {"ended whole", PdfDiQt(), true, true},
    };
    for (bool senzaNome : {true, false}) {
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = !senzaNome;
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (senzaNome ? "" : ", through a named file"));
            const QString scelto = Percorso("vecchio.pdf");
            Scrivi(scelto, "vecchio");
            ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0640), 0);
            {
                auto f = FileDiStampa::Prepara(scelto);
                ASSERT_TRUE(f);
                Scrivi(f->Temporaneo(), c.scritto);
                if (c.conferma) {
                    EXPECT_EQ(bool(f->Conferma()), c.riuscita);
                } else {
                    f->Scarta();
                }
            }
            EXPECT_EQ(Leggi(scelto), c.riuscita ? PdfDiQt() : QByteArray("vecchio"));
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old file's permissions";
            EXPECT_EQ(Nomi(cartella.path()), "vecchio.pdf");
        }
    }
}

// A printout killed half-way (a kill, a crash, a lost display) leaves nothing
// of its own beside the chosen file, which is as it was: the child is killed
// while the second of its sheets is written.
TEST_F(FileDellaStampa, UnaStampaUccisaNonLasciaNulla)
{
    for (bool vecchio : {false, true}) {
        SCOPED_TRACE(vecchio ? "over an old file" : "a new file");
        const QString scelto = Percorso("tabella.pdf");
        if (vecchio) Scrivi(scelto, "vecchio");
        const int stato = InUnFiglio([&] {
            AvanzamentoRegistrato avanzamento;
            Avanzamento::Installa(&avanzamento);
            avanzamento.duranteIlPasso = [](int passo) {
                if (passo == 2) ::raise(SIGKILL);
            };
            auto s = StampanteQt::PerPdf(scelto);
            s->Dispositivo().setCopyCount(3);
            EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3);
            return 0;
        });
        ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL) << "the child was not killed half-way";
        EXPECT_EQ(Nomi(cartella.path()), vecchio ? "tabella.pdf" : "");
        if (vecchio) { EXPECT_EQ(Leggi(scelto), QByteArray("vecchio")); }
        QFile::remove(scelto);
    }
}

// --- an old file where no file can be made beside it ---

// Fills the rest of a file system with a file of its own (no space, no inode left).
void Riempi(const QString& cartella)
{
    const int fd = ::open(QFile::encodeName(QDir(cartella).filePath("riempitivo")).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const QByteArray blocco(4096, 'r');
    while (::write(fd, blocco.constData(), size_t(blocco.size())) > 0) {}
    ::close(fd);
}

// Where no file can be made beside an old file (no inode left, a folder that
// cannot be written), the old file is rewritten in place: with room on the disk
// it takes the new document, keeping its identity and permissions; on a full
// disk the printout fails with the file's own message (not the printer's) and
// the old file is whole, byte for byte (3,000 bytes here; rewritten at once it
// would be left as the first 4 KiB of the new document). The copy of its old
// bytes, which cannot be made beside it, is made in the user's folder of
// copies, and removed.
TEST(FileDellaStampaAlPosto, IlVecchioFileRestaIntero)
{
    const QByteArray vecchio = QByteArray("vecchio ").repeated(375);  // 3,000 bytes
    struct Caso {
        const char* nome;
        int pagine, inode;
        bool riempi;
        bool conNome;  // the temporary files have names (the old bytes' copy too)
        const char* esito;
    } casi[] = {
        {"no inode left, room for the document", 64, 2, false, false,
         "printed; via in place; the new document; the same file; mode 640; names tabella.pdf; "
         "temporary folder strova-stampa-Abc123 strova-stampa-Abc123.pdf; copies none"},
        {"no inode left, no room", 2, 3, true, false,
         "file not written: one message; via in place; the old file whole; the same file; mode 640; names riempitivo tabella.pdf; "
         "temporary folder strova-stampa-Abc123 strova-stampa-Abc123.pdf; copies none"},
        {"no inode left, room, temporary files with names", 64, 2, false, true,
         "printed; via in place; the new document; the same file; mode 640; names tabella.pdf; "
         "temporary folder strova-stampa-Abc123 strova-stampa-Abc123.pdf; copies none"},
        {"no inode left, no room, temporary files with names", 2, 3, true, true,
         "file not written: one message; via in place; the old file whole; the same file; mode 640; names riempitivo tabella.pdf; "
         "temporary folder strova-stampa-Abc123 strova-stampa-Abc123.pdf; copies none"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::string impossibile;
        const std::string esito = SuUnDiscoPiccolo(c.pagine, c.inode, [&](const QString& cartella) {
            // The system's temporary folder, where the document and the old
            // bytes wait, holds a user's files of look-alike names: they stay.
            DiscoDiProva disco;
            disco.senzaFileSenzaNome = c.conNome;
            StatoDiProva stato;
            TemporaneaDiProva temporanea;
            if (!temporanea.isValid() || !stato.isValid()) return std::string("no temporary folder");
            for (const char* n : {"strova-stampa-Abc123", "strova-stampa-Abc123.pdf"})
                Scrivi(temporanea.filePath(n), "dell'utente");
            const QString scelto = QDir(cartella).filePath("tabella.pdf");
            Scrivi(scelto, vecchio);
            ::chmod(QFile::encodeName(scelto).constData(), 0640);
            struct stat prima {};
            ::stat(QFile::encodeName(scelto).constData(), &prima);
            // One page for the old file, the rest for the filler: only the
            // old file's own page would be free once it was cut.
            if (c.riempi) Riempi(cartella);
            std::string r;
            {
                auto f = FileDiStampa::Prepara(scelto);
                r = f && f->Come() == Sostituzione::Via::AlPosto ? "via in place" : "not in place";
            }
            MessaggiRegistrati messaggi;
            Messaggi::Installa(&messaggi);
            AvanzamentoRegistrato avanzamento;
            Avanzamento::Installa(&avanzamento);
            auto s = StampanteQt::PerPdf(scelto);
            const EsitoStampa e = EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3);
            const bool detto = messaggi.voci.size() == 1 && messaggi.voci[0].titolo == TitoloFileNonScritto();
            r = (e == EsitoStampa::Stampata ? std::string("printed")
                 : e == EsitoStampa::Fallita ? std::string("file not written: ") + (detto ? "one message" : "no message")
                                             : std::string("another outcome")) + "; " + r;
            const QByteArray ora = Leggi(scelto);
            r += ora == vecchio ? "; the old file whole" : PdfIntero(scelto) ? "; the new document"
                                                                              : "; " + std::to_string(ora.size()) + " bytes of neither";
            struct stat dopo {};
            ::stat(QFile::encodeName(scelto).constData(), &dopo);
            r += dopo.st_ino == prima.st_ino ? "; the same file" : "; another file";
            r += "; mode " + QString::number(dopo.st_mode & 0777, 8).toStdString();
            r += "; names " + Nomi(cartella);
            r += "; temporary folder " + Nomi(temporanea.path());
            const std::string copie = Nomi(stato.path() + QStringLiteral("/strova/copie"));
            r += "; copies " + (copie.empty() ? std::string("none") : copie);
            for (const char* n : {"strova-stampa-Abc123", "strova-stampa-Abc123.pdf"})
                if (Leggi(temporanea.filePath(n)) != "dell'utente") r += "; the user's " + std::string(n) + " changed";
            return r;
        }, impossibile);
        if (!impossibile.empty()) GTEST_SKIP() << "no small file system of the test's own can be made here: " << impossibile;
        EXPECT_EQ(esito, c.esito);
    }
}

// A new file on a full disk: Qt's engine does not tell the bytes it could not
// write, the document is found not whole, the file's own message says the
// disk is full (no printer is to blame), and no file is left.
TEST(FileDellaStampaSuDiscoPieno, UnNuovoFileNonRestaAMeta)
{
    std::string impossibile;
    const std::string esito = SuUnDiscoPiccolo(4, 16, [](const QString& cartella) {
        Riempi(cartella);
        MessaggiRegistrati messaggi;
        Messaggi::Installa(&messaggi);
        AvanzamentoRegistrato avanzamento;
        Avanzamento::Installa(&avanzamento);
        auto s = StampanteQt::PerPdf(QDir(cartella).filePath("tabella.pdf"));
        const EsitoStampa e = EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3);
        const QString file = QDir(cartella).filePath("tabella.pdf");
        const bool detto = messaggi.voci.size() == 1 && messaggi.voci[0].titolo == TitoloFileNonScritto() &&
                           messaggi.voci[0].testo ==
                               TestoFileNonScritto(file, EsitoSostituzione::Di(EsitoSostituzione::Guasto::Sistema, ENOSPC));
        return std::string(e == EsitoStampa::Fallita ? "file not written" : "another outcome") +
               (detto ? ", told: the disk is full" : ", not told so") + "; names " + Nomi(cartella);
    }, impossibile);
    if (!impossibile.empty()) GTEST_SKIP() << "no small file system of the test's own can be made here: " << impossibile;
    EXPECT_EQ(esito, "file not written, told: the disk is full; names riempitivo");
}

// --- the printout that cannot be written whole ---

class Esiti : public ConMessaggi {
protected:
    void SetUp() override
    {
        ConMessaggi::SetUp();
        Avanzamento::Installa(&avanzamento);
    }
    void TearDown() override
    {
        Avanzamento::Installa(nullptr);
        ConMessaggi::TearDown();
    }
    AvanzamentoRegistrato avanzamento;
    QTemporaryDir cartella;
};

// A PDF file that cannot be written is told as what it is, a file that
// cannot be written, with the system's reason, never as a printer that is not
// ready: a file in a folder that does not exist, a device (a name that became
// one after the dialog: never written into), a file made read-only. A full
// disk, which Qt's engine does not tell, is FileDellaStampaSuDiscoPieno's.
TEST_F(Esiti, UnFileCheNonSiScriveInteroDaIlMessaggio)
{
    const QString solaLettura = cartella.filePath("sola-lettura.pdf");
    Scrivi(solaLettura, "vecchio");
    ASSERT_EQ(::chmod(QFile::encodeName(solaLettura).constData(), 0444), 0);
    using Guasto = EsitoSostituzione::Guasto;
    EsitoSostituzione dispositivo = EsitoSostituzione::Di(Guasto::NomeNonScrivibile);
    dispositivo.genere = UscitaDelNome::Genere::Dispositivo;
    struct Caso {
        QString percorso;
        EsitoSostituzione esito;
        bool daUtente = false;  // only a user without privileges meets it
    } casi[] = {
        {QStringLiteral("/dev/full"), dispositivo},
        {cartella.filePath("manca/tabella.pdf"), EsitoSostituzione::Di(Guasto::Sistema, ENOENT)},
        {solaLettura, EsitoSostituzione::Di(Guasto::Sistema, EACCES), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        if (c.percorso.startsWith("/dev/") && !QFileInfo::exists(c.percorso)) continue;
        if (c.daUtente && ::geteuid() == 0) continue;
        messaggi.Svuota();
        auto s = StampanteQt::PerPdf(c.percorso);
        EXPECT_EQ(EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Fallita);
        UnAvviso(messaggi, TitoloFileNonScritto());
        EXPECT_EQ(messaggi.voci.at(0).testo, TestoFileNonScritto(c.percorso, c.esito));
        EXPECT_EQ(s->Dispositivo().outputFileName(), c.percorso) << "the printer still names the file chosen";
    }
    EXPECT_EQ(Leggi(solaLettura), QByteArray("vecchio"));
}

// A long printout shows the progress of its sheets, one step per sheet sent,
// and the user may stop it: what was begun is abandoned, nothing more goes out,
// nothing is said; a PDF file chosen is left as it was, and no file of the
// printout's own is left.
TEST_F(Esiti, UnaStampaLungaSiVedeESiPuoFermare)
{
    struct Caso {
        const char* nome;
        int annullaAlPasso;
        EsitoStampa esito;
        int fogli;
    } casi[] = {
        {"written whole", -1, EsitoStampa::Stampata, 6},
        {"stopped at the first sheet", 1, EsitoStampa::Interrotta, 0},
        {"stopped at the fourth sheet", 4, EsitoStampa::Interrotta, 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.Svuota();
        avanzamento = AvanzamentoRegistrato{};
        avanzamento.annullaAlPasso = c.annullaAlPasso;
        StampanteRegistrata s;
        s.sceltaDelDialogo.copie = 2;
        EXPECT_EQ(EseguiStampa(s, nullptr, TestoStampanteNonPronta(), TrePagine, 3), c.esito);
        EXPECT_EQ(avanzamento.totale, 6) << "two copies of three pages";
        EXPECT_EQ(avanzamento.titolo, "Stampa");
        EXPECT_TRUE(avanzamento.iniziato);
        EXPECT_TRUE(avanzamento.terminato);
        std::vector<int> passi;
        for (int p = 1; p <= (c.annullaAlPasso < 0 ? 6 : c.annullaAlPasso); ++p) passi.push_back(p);
        EXPECT_EQ(avanzamento.passi, passi);
        EXPECT_EQ(s.Fogli(), c.fogli);
        EXPECT_EQ(s.finita, c.esito == EsitoStampa::Stampata);
        EXPECT_EQ(s.abbandonata, c.esito == EsitoStampa::Interrotta && c.fogli > 0);
        EXPECT_TRUE(messaggi.voci.empty());
    }

    // A PDF file of 999 copies, stopped: the old file is left byte for byte.
    const QString percorso = cartella.filePath("tabella.pdf");
    Scrivi(percorso, "vecchio");
    avanzamento = AvanzamentoRegistrato{};
    avanzamento.annullaAlPasso = 50;
    auto pdf = StampanteQt::PerPdf(percorso);
    pdf->Dispositivo().setCopyCount(999);
    EXPECT_EQ(EseguiStampa(*pdf, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Interrotta);
    EXPECT_EQ(avanzamento.totale, 2997);
    EXPECT_EQ(avanzamento.passi.size(), 50u);
    pdf.reset();
    EXPECT_EQ(Leggi(percorso), QByteArray("vecchio"));
    EXPECT_EQ(Temporanei(cartella.path()), QStringList());
    EXPECT_TRUE(messaggi.voci.empty());
}

// While one printout is written (its progress lets events through) no other
// begins: no dialog, nothing printed; the first goes on.
TEST_F(Esiti, UnaSecondaStampaNonIniziaMentreLaPrimaSiScrive)
{
    StampanteRegistrata prima, seconda;
    EsitoStampa esitoSeconda = EsitoStampa::Stampata;
    bool inCorso = false;
    avanzamento.duranteIlPasso = [&](int passo) {
        if (passo != 2) return;
        inCorso = StampaInCorso();
        esitoSeconda = EseguiStampa(seconda, nullptr, TestoStampanteNonPronta(), TrePagine, 3);
    };
    EXPECT_EQ(EseguiStampa(prima, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Stampata);
    EXPECT_TRUE(inCorso);
    EXPECT_FALSE(StampaInCorso());
    EXPECT_EQ(esitoSeconda, EsitoStampa::Annullata);
    EXPECT_EQ(seconda.pagineNelDialogo, -1) << "no dialog";
    EXPECT_FALSE(seconda.iniziata);
    EXPECT_EQ(prima.Fogli(), 3);
    EXPECT_TRUE(messaggi.voci.empty());
}

// On the sheet chosen, type smaller than four points, or a page's first lines
// taller than the printable area, print nothing and say so; four points print.
TEST_F(Esiti, UnFoglioTroppoPiccoloNonStampaNulla)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    struct Caso {
        const char* nome;
        ImpaginazioneSulFoglio foglio;
        EsitoStampa esito;
        const char* testo;
    } casi[] = {
        {"type of 3.9 points", {3, 3.9, true}, EsitoStampa::FoglioInadatto,
         "Sul foglio scelto i caratteri della stampa sarebbero di 3,9 punti, troppo piccoli per essere letti (ne "
         "servono almeno 4). Scegliere un foglio più grande, l'orientamento orizzontale o margini più stretti. Non è "
         "stato stampato nulla."},
        {"type of 0.6 points", {2158, 0.6, true}, EsitoStampa::FoglioInadatto, nullptr},
        {"a page taller than the sheet", {3, 9, false}, EsitoStampa::FoglioInadatto,
         "Sul foglio scelto l'inizio di una pagina della stampa non entra nell'altezza stampabile. Scegliere un foglio "
         "più grande, l'orientamento orizzontale o margini più stretti. Non è stato stampato nulla."},
        {"type of 4 points", {3, 4, true}, EsitoStampa::Stampata, nullptr},
        {"type not known", {3, 0, true}, EsitoStampa::Stampata, nullptr},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.Svuota();
        StampanteRegistrata s;
        const auto esito = EseguiStampa(s, nullptr, TestoStampanteNonPronta(), TrePagine,
                                        [&](StampanteCaratteri&) { return c.foglio; });
        EXPECT_EQ(esito, c.esito);
        if (c.esito == EsitoStampa::FoglioInadatto) {
            EXPECT_FALSE(s.iniziata) << "nothing begun";
            EXPECT_TRUE(s.voci.empty());
            UnAvviso(messaggi, "Foglio troppo piccolo", c.testo);
        } else {
            EXPECT_EQ(s.Fogli(), 3);
            EXPECT_TRUE(messaggi.voci.empty());
        }
    }
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(TestoFoglioInadatto(3.9).contains("3.9 punti")) << "the locale's decimal separator";
}

// --- the progress window ---

// Shown once the work has lasted its delay, over every window and modal: each
// step then lets the application handle its events (a timer fires, windows
// repaint); "Annulla" stops the work.
TEST(AvanzamentoQt, FinestraModaleCheLasciaPassareGliEventiESiAnnulla)
{
    AvanzamentoQt avanzamento;
    avanzamento.ritardo = std::chrono::milliseconds(0);
    StampaSuFinestra stampa(avanzamento, 10);
    EXPECT_TRUE(avanzamento.Avanza(1));
    ASSERT_NE(avanzamento.Finestra(), nullptr);
    EXPECT_TRUE(avanzamento.Finestra()->isVisible());
    EXPECT_EQ(avanzamento.Finestra()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(avanzamento.Finestra()->windowTitle(), "Stampa");
    EXPECT_TRUE(stampa.scattato) << "the step let the events through";
    EXPECT_EQ(QApplication::activeModalWidget(), avanzamento.Finestra());
    auto* annulla = avanzamento.Finestra()->findChild<QPushButton*>();
    ASSERT_NE(annulla, nullptr);
    EXPECT_EQ(annulla->text(), "Annulla");
    QTimer::singleShot(0, annulla, &QPushButton::click);
    EXPECT_FALSE(avanzamento.Avanza(2)) << "stopped by the user";
    EXPECT_FALSE(avanzamento.Avanza(3));
    avanzamento.Termina();
    EXPECT_EQ(avanzamento.Finestra(), nullptr);

    // A new piece of work starts afresh.
    avanzamento.Inizia("Stampa", "%1 di %2", 0, &stampa.finestra);
    EXPECT_TRUE(avanzamento.Avanza(1));
    avanzamento.Termina();
}

// A short piece of work shows nothing and handles no event before its delay.
TEST(AvanzamentoQt, UnLavoroBreveNonMostraNiente)
{
    AvanzamentoQt avanzamento;
    avanzamento.ritardo = std::chrono::hours(1);
    avanzamento.Inizia("Stampa", "%1 di %2", 3, nullptr);
    bool scattato = false;
    QTimer::singleShot(0, [&] { scattato = true; });
    for (int passo = 1; passo <= 3; ++passo) EXPECT_TRUE(avanzamento.Avanza(passo));
    EXPECT_EQ(avanzamento.Finestra(), nullptr);
    EXPECT_FALSE(scattato);
    avanzamento.Termina();
    QCoreApplication::processEvents();
}

// --- the printer the dialog offers ---

TEST(StampanteDaOffrire, LaStampanteRicordataSeCeAncora)
{
    using Tipo = SceltaStampante::Tipo;
    const QStringList presenti = {"Ufficio", "laser/fronte-retro", "PDF"};
    struct Caso {
        const char* nome;
        std::optional<SceltaStampante> ricordata;
        SceltaStampante offerta;
    } casi[] = {
        {"nothing remembered", std::nullopt, {}},
        {"a printer still there", SceltaStampante{Tipo::Stampante, "Ufficio"}, {Tipo::Stampante, "Ufficio"}},
        {"a printer that has gone", SceltaStampante{Tipo::Stampante, "Casa"}, {}},
        {"a printer named in another case (CUPS)", SceltaStampante{Tipo::Stampante, "ufficio"},
         {Tipo::Stampante, "Ufficio"}},
        {"an instance still there", SceltaStampante{Tipo::Stampante, "laser/fronte-retro"},
         {Tipo::Stampante, "laser/fronte-retro"}},
        {"an instance that has gone, its printer there", SceltaStampante{Tipo::Stampante, "laser/bozza"}, {}},
        {"a printer without a name", SceltaStampante{Tipo::Stampante, ""}, {}},
        {"a file", SceltaStampante{Tipo::File, "/tmp/tabella.pdf"}, {Tipo::File, "/tmp/tabella.pdf"}},
        {"a file, no printer at all", SceltaStampante{Tipo::File, "tabella.pdf"}, {Tipo::File, "tabella.pdf"}},
    };
    for (const Caso& c : casi) {
        const QStringList stampanti = std::string(c.nome) == "a file, no printer at all" ? QStringList() : presenti;
        const SceltaStampante offerta = StampanteDaOffrire(c.ricordata, stampanti);
        EXPECT_TRUE(offerta == c.offerta) << c.nome << ": " << offerta.nome.toStdString();
    }
    EXPECT_TRUE(StampanteDaOffrire(SceltaStampante{Tipo::Stampante, "Ufficio"}, {}) == SceltaStampante{})
        << "no printer left";
}

// --- the dialog's file names ---

// A file whose name tells nothing and whose first bytes are a PDF's: Qt's own
// description reads it ("PDF document"); the dialog's does not.
class NomiDiFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        percorso = cartella.filePath("senza_estensione");
        Scrivi(percorso, PdfDiQt());
        letto = QMimeDatabase().mimeTypeForFile(percorso).comment();
        ASSERT_EQ(QMimeDatabase().mimeTypeForFile(percorso).name(), "application/pdf");
    }
    QTemporaryDir cartella;
    QString percorso, letto;
};

TEST_F(NomiDiFile, IconeSenzaLetturaNonApronoIFile)
{
    const IconeSenzaLettura icone;
    // The type of a name is never looked for in a file, wherever one of that
    // name stands: the program's own folder (the tests' working folder) may
    // hold one, a pipe even.
    const QString nome = QFileInfo(percorso).fileName();
    struct Caso {
        const char* nome;
        QFileInfo informazioni;
        bool nellaCartellaDelProgramma;  // a PDF of that name in the working folder
    } casi[] = {
        {"by its whole path", QFileInfo(percorso), false},
        {"by its whole path, the program's folder holding one of that name", QFileInfo(percorso), true},
        {"by a name in the program's folder, which holds it", QFileInfo(nome), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.nellaCartellaDelProgramma) Scrivi(QDir::current().filePath(nome), PdfDiQt());
        EXPECT_NE(icone.type(c.informazioni), letto);
        QFile::remove(QDir::current().filePath(nome));
    }
    Scrivi(cartella.filePath("testo.pdf"), "solo testo");
    EXPECT_EQ(icone.type(QFileInfo(cartella.filePath("testo.pdf"))),
              QMimeDatabase().mimeTypeForName("application/pdf").comment())
        << "a name's extension is enough";
    EXPECT_EQ(icone.type(QFileInfo(cartella.path())), QAbstractFileIconProvider().type(QFileInfo(cartella.path())));
}

// The completion of "File di output" and the "..." button's file dialog
// describe files without reading them: typing /proc/ lists /proc/kmsg, whose
// reading would wait for the kernel's next message.
TEST_F(NomiDiFile, IlDialogoDiStampaNonLeggeIFile)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(cartella.filePath("tabella.pdf"));
    QPrintDialog dialogo(&printer);
    StampanteQt::PreparaDialogo(dialogo, 2);
    auto* casella = dialogo.findChild<QLineEdit*>("filename");
    ASSERT_NE(casella, nullptr) << "the print dialog holds no file name box of this name";
    ASSERT_NE(casella->completer(), nullptr);
    auto* modello = qobject_cast<QFileSystemModel*>(casella->completer()->model());
    ASSERT_NE(modello, nullptr) << "the completion is no longer over a file system model";
    ASSERT_NE(modello->iconProvider(), nullptr);
    EXPECT_NE(modello->iconProvider()->type(QFileInfo(percorso)), letto);

    auto* sfoglia = dialogo.findChild<QAbstractButton*>("fileBrowser");
    ASSERT_NE(sfoglia, nullptr) << "the print dialog holds no \"...\" button of this name";
    dialogo.show();
    QString tipoNelDialogo, cartellaDelDialogo;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                if (d->iconProvider()) tipoNelDialogo = d->iconProvider()->type(QFileInfo(percorso));
                cartellaDelDialogo = d->directory().absolutePath();
                d->selectFile(cartella.filePath("scelto.pdf"));
                static_cast<QDialog*>(d)->accept();
                return;
            }
        ADD_FAILURE() << "no file dialog on screen";
    });
    sfoglia->click();
    EXPECT_FALSE(tipoNelDialogo.isEmpty());
    EXPECT_NE(tipoNelDialogo, letto);
    EXPECT_EQ(cartellaDelDialogo, QDir(cartella.path()).absolutePath()) << "it opens where the name points";
    EXPECT_EQ(casella->text(), cartella.filePath("scelto.pdf")) << "the file chosen is in the box";
    dialogo.hide();
}

// How "Stampa" is pressed: a click, Enter in "File di output", or its access
// key (Alt and the letter), which Qt clicks on a timer.
enum class Pressione { Clic, Invio, TastoDiAccesso };

const char* Come(Pressione come)
{
    switch (come) {
    case Pressione::Clic: return "by a click";
    case Pressione::Invio: return "by Enter in the file's box";
    case Pressione::TastoDiAccesso: return "by the access key";
    }
    return "";
}

// While it lives: once the print dialog is on screen, `nome` is typed in its
// "File di output" (the list on the file) and "Stampa" is pressed (`come`); a
// dialog that stays is closed. The boxes of Qt's own shown meanwhile are
// answered `risposta` ("No" unless told) and their texts kept.
class StampaSulFile {
public:
    explicit StampaSulFile(const QString& nome, QMessageBox::StandardButton risposta = QMessageBox::No,
                           Pressione come = Pressione::Clic)
    {
        QObject::connect(&risposte_, &QTimer::timeout, [this, risposta] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                    avvisiDiQt << m->text();
                    if (QAbstractButton* pulsante = m->button(risposta)) {
                        pulsante->click();
                    } else {
                        m->reject();
                    }
                }
        });
        risposte_.start(20);
        QTimer::singleShot(0, &risposte_, [this, nome, come] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) {
                    auto* stampanti = d->findChild<QComboBox*>("printers");
                    auto* casella = d->findChild<QLineEdit*>("filename");
                    auto* pulsanti = d->findChild<QDialogButtonBox*>();
                    if (!stampanti || !casella || !pulsanti || !pulsanti->button(QDialogButtonBox::Ok)) {
                        ADD_FAILURE() << "the print dialog holds no printer list, file box or \"Stampa\"";
                        d->reject();
                        return;
                    }
                    stampanti->setCurrentIndex(stampanti->count() - 1);
                    casella->setText(nome);
                    QPushButton* stampa = pulsanti->button(QDialogButtonBox::Ok);
                    if (come == Pressione::Clic) {
                        stampa->click();
                    } else if (come == Pressione::Invio) {
                        casella->setFocus();
                        QTest::keyClick(casella, Qt::Key_Return);
                    } else {
                        QApplication::setActiveWindow(d);
                        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
                        const QKeySequence lettera = QKeySequence::mnemonic(stampa->text());
                        EXPECT_FALSE(lettera.isEmpty()) << "\"Stampa\" has no access key";
                        if (!lettera.isEmpty())
                            QTest::keyClick(d->windowHandle(), lettera[0].key(), Qt::AltModifier);
                        EXPECT_TRUE(QTest::qWaitFor([stampa] { return !stampa->isDown(); }, 30000))
                            << "the button came up";
                        QCoreApplication::processEvents();
                    }
                    nellaCasella = casella->text();
                    rimasto = d->isVisible();
                    if (rimasto) d->reject();
                    return;
                }
            ADD_FAILURE() << "no print dialog on screen";
        });
    }

    QStringList avvisiDiQt;
    bool rimasto = false;  // the dialog stayed after "Stampa"
    QString nellaCasella;  // the name in "File di output" after "Stampa"

private:
    QTimer risposte_;
};

class FileNelDialogo : public ConMessaggi {
protected:
    void SetUp() override
    {
        ConMessaggi::SetUp();
        Avanzamento::Installa(&avanzamento);
        StampanteQt::DimenticaScelte();
        ASSERT_TRUE(cartella.isValid());
    }
    void TearDown() override
    {
        StampanteQt::DimenticaScelte();
        Avanzamento::Installa(nullptr);
        ConMessaggi::TearDown();
    }
    AvanzamentoRegistrato avanzamento;
    QTemporaryDir cartella;
};

// A name that is not a file, typed or chosen as the output file, is refused in
// the dialog when "Stampa" is pressed (a click, Enter, its access key), with a
// message that says why, and the dialog stays: nothing is drawn, no box of
// Qt's own is shown, nothing is opened (a pipe would make Qt's own check wait
// for a reader) and nothing changes. A folder among them, which Qt's own check would refuse in its own
// box; a character or a block device; a link to any of them; a loop of links;
// a link to a file that cannot be made (its folder is not there); a name
// through the program's open files (/dev/stdout, a link to /proc/self/fd/N);
// an old file that cannot be written over keeping it what it was (two names
// on overlayfs).
TEST_F(FileNelDialogo, UnNomeCheNonEUnFileSiRifiutaNelDialogo)
{
    const QString tubo = cartella.filePath("tubo.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(cartella.path()).mkdir("cartella.pdf"));
    int tuboSenzaNome[2];
    ASSERT_EQ(::pipe2(tuboSenzaNome, O_CLOEXEC), 0);
    const QByteArray descrittore = QByteArray("/proc/self/fd/") + QByteArray::number(tuboSenzaNome[1]);
    for (const auto& [collegamento, punta] :
         {std::pair{"alla-cartella.pdf", "cartella.pdf"}, std::pair{"al-tubo.pdf", "tubo.pdf"},
          std::pair{"anello.pdf", "anello.pdf"}, std::pair{"nel-vuoto.pdf", "manca/tabella.pdf"},
          std::pair{"uscita-del-programma.pdf", descrittore.constData()}}) {
        ASSERT_EQ(::symlink(punta, QFile::encodeName(cartella.filePath(collegamento)).constData()), 0);
    }
    const QString perLaCarta = QStringLiteral(
        "Si può stampare solo in un file, nuovo o già esistente; per stampare su carta scegliere una "
        "stampante nell'elenco. Scegliere un altro nome di file.");
    const auto dove = [&](const char* nome, const char* punta) {
        return cartella.filePath(nome) + QStringLiteral(" \u2192 ") + cartella.filePath(punta);
    };
    // A file of two names, and a block device (one of the machine's, else one
    // made here; none where neither can be had).
    const QString dueNomi = cartella.filePath("due-nomi.pdf");
    Scrivi(dueNomi, "vecchio");
    ASSERT_EQ(::link(QFile::encodeName(dueNomi).constData(), QFile::encodeName(cartella.filePath("altro-nome.pdf")).constData()), 0);
    QString blocchi;
    for (const QFileInfo& voce : QDir(QStringLiteral("/dev")).entryInfoList(QDir::System | QDir::NoSymLinks, QDir::Name)) {
        struct stat st {};
        if (::lstat(QFile::encodeName(voce.filePath()).constData(), &st) == 0 && S_ISBLK(st.st_mode)) {
            blocchi = voce.filePath();
            break;
        }
    }
    if (blocchi.isEmpty() && ::mknod(QFile::encodeName(cartella.filePath("disco")).constData(), S_IFBLK | 0600,
                                     makedev(7, 200)) == 0)
        blocchi = cartella.filePath("disco");
    struct Caso {
        QString nome;
        QString testo;
        bool overlay = false;  // played on overlayfs
    } casi[] = {
        {cartella.filePath("cartella.pdf"),
         "Il file di output è una cartella, non un file:\n" + cartella.filePath("cartella.pdf") + "\n\n" + perLaCarta},
        {tubo, "Il file di output è una pipe, non un file:\n" + tubo + "\n\n" + perLaCarta},
        {QStringLiteral("/dev/null"), "Il file di output è un dispositivo, non un file:\n/dev/null\n\n" + perLaCarta},
        {cartella.filePath("alla-cartella.pdf"), "Il file di output è un collegamento a una cartella, non un file:\n" +
                                                     dove("alla-cartella.pdf", "cartella.pdf") + "\n\n" + perLaCarta},
        {cartella.filePath("al-tubo.pdf"), "Il file di output è un collegamento a una pipe, non un file:\n" +
                                               dove("al-tubo.pdf", "tubo.pdf") + "\n\n" + perLaCarta},
        {cartella.filePath("anello.pdf"),
         "Il file di output è un collegamento simbolico che non porta a nessun file (i collegamenti formano un "
         "anello):\n" + cartella.filePath("anello.pdf") + "\n\nScegliere un altro nome di file."},
        {cartella.filePath("nel-vuoto.pdf"),
         "Il file di output è un collegamento a un file che non c'è, in una cartella che non c'è o in cui non si "
         "può scrivere:\n" + dove("nel-vuoto.pdf", "manca/tabella.pdf") + "\n\nScegliere un altro nome di file."},
        {cartella.filePath("uscita-del-programma.pdf"),
         "Il file di output passa per i file aperti di un programma (/proc/…/fd, come /dev/stdout): quel nome "
         "porta a un file diverso per ogni programma che lo apre.\n" +
             cartella.filePath("uscita-del-programma.pdf") + " \u2192 " + QString::fromLatin1(descrittore) +
             "\n\nScegliere un altro nome di file."},
        {QStringLiteral("/dev/stdout"),
         "Il file di output passa per i file aperti di un programma (/proc/…/fd, come /dev/stdout): quel nome "
         "porta a un file diverso per ogni programma che lo apre.\n/dev/stdout \u2192 /proc/self/fd/1\n\n"
         "Scegliere un altro nome di file."},
        {blocchi, "Il file di output è un dispositivo, non un file:\n" + blocchi + "\n\n" + perLaCarta},
        {dueNomi,
         "Il file di output non si può riscrivere lasciandolo com'era:\n" + dueNomi +
             "\n\nIl file ha più nomi (collegamenti fisici) e sta su un disco overlayfs, dove riscriverlo ne "
             "farebbe due file distinti: si può togliere l'altro nome del file, o copiare la cartella e lavorare "
             "nella copia.\n\nScegliere un altro nome: un file nuovo si può scrivere.",
         true},
    };
    const std::string prima = Nomi(cartella.path());
    for (const Caso& c : casi) {
        if (c.nome.isEmpty()) {
            std::cout << "[   NOTE   ] no block device here, nor can one be made: its row is not run\n";
            continue;
        }
        for (const Pressione come : {Pressione::Clic, Pressione::Invio, Pressione::TastoDiAccesso}) {
            SCOPED_TRACE(c.nome.toStdString() + ", \"Stampa\" pressed " + Come(come));
            DiscoDiProva disco;
            if (c.overlay) disco.tipo = long(OVERLAYFS_SUPER_MAGIC);
            messaggi.Svuota();
            LettoreDiRiserva riserva(tubo);
            StampanteQt stampante;
            StampaSulFile sulFile(c.nome, QMessageBox::No, come);
            bool disegnato = false;
            EXPECT_EQ(EseguiStampa(stampante, nullptr, TestoStampanteNonPronta(),
                                   [&](StampanteCaratteri& s) {
                                       disegnato = true;
                                       TrePagine(s);
                                   },
                                   3),
                      EsitoStampa::Annullata);
            EXPECT_FALSE(disegnato);
            EXPECT_FALSE(riserva.Servito()) << "the program waited on the pipe";
            EXPECT_TRUE(sulFile.rimasto) << "the dialog stays";
            EXPECT_EQ(sulFile.avvisiDiQt.join(" | ").toStdString(), "") << "Qt's own boxes";
            UnAvviso(messaggi, TitoloUscitaRifiutata(), c.testo.toUtf8().constData());
        }
    }
    EXPECT_EQ(Nomi(cartella.path()), prima);
    EXPECT_EQ(Leggi(dueNomi), QByteArray("vecchio"));
    EXPECT_TRUE(Nomi(cartella.path() + "/cartella.pdf").empty());
    for (const int fd : tuboSenzaNome) ::close(fd);
}

// A link in "File di output" is printed where it points, and stays a link:
// where no file is yet the printout makes it there, without Qt's own check
// (which would make it empty there, then remove the link itself); an old file
// there is replaced once the user says so in Qt's own question. A relative
// name is the home folder's, as Qt's dialog writes it, and the box shows it so.
TEST_F(FileNelDialogo, UnCollegamentoSiStampaDovePorta)
{
    const QByteArray casa = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(cartella.path()));
    const QString vero = cartella.filePath("vero.pdf");
    Scrivi(vero, "vecchio");
    ASSERT_EQ(::symlink("vero.pdf", QFile::encodeName(cartella.filePath("al-vero.pdf")).constData()), 0);
    ASSERT_EQ(::symlink("nuovo.pdf", QFile::encodeName(cartella.filePath("al-nuovo.pdf")).constData()), 0);
    struct Caso {
        const char* nome;
        QString scritto;     // typed in the box
        QString bersaglio;   // the file printed
        int domandeDiQt;     // Qt's own question
    } casi[] = {
        {"a link to no file yet", cartella.filePath("al-nuovo.pdf"), cartella.filePath("nuovo.pdf"), 0},
        {"a link to an old file", cartella.filePath("al-vero.pdf"), vero, 1},
        {"a relative name", QStringLiteral("relativo.pdf"), cartella.filePath("relativo.pdf"), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.Svuota();
        StampanteQt stampante;
        StampaSulFile sulFile(c.scritto, QMessageBox::Yes);
        EXPECT_EQ(EseguiStampa(stampante, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Stampata);
        EXPECT_FALSE(sulFile.rimasto);
        EXPECT_EQ(sulFile.avvisiDiQt.size(), c.domandeDiQt) << sulFile.avvisiDiQt.join(" | ").toStdString();
        EXPECT_TRUE(messaggi.voci.empty());
        EXPECT_TRUE(PdfIntero(c.bersaglio));
        if (!c.scritto.startsWith(QLatin1Char('/'))) {
            EXPECT_EQ(sulFile.nellaCasella, c.bersaglio);
        }
    }
    EXPECT_TRUE(QFileInfo(cartella.filePath("al-nuovo.pdf")).isSymLink());
    EXPECT_TRUE(QFileInfo(cartella.filePath("al-vero.pdf")).isSymLink());
    EXPECT_EQ(Nomi(cartella.path()), "al-nuovo.pdf al-vero.pdf nuovo.pdf relativo.pdf vero.pdf");
    if (casa.isNull())
        qunsetenv("HOME");
    else
        qputenv("HOME", casa);
}

// Any other name still meets Qt's own check in the dialog: a folder that does
// not exist is refused there, and an old file is replaced only once the user
// says so.
TEST_F(FileNelDialogo, GliAltriNomiPassanoIlControlloDiQt)
{
    const QString vecchio = cartella.filePath("vecchio.pdf");
    Scrivi(vecchio, "vecchio");
    for (const QString& nome : {cartella.filePath("manca/tabella.pdf"), vecchio}) {
        SCOPED_TRACE(nome.toStdString());
        StampanteQt stampante;
        StampaSulFile sulFile(nome);
        EXPECT_EQ(EseguiStampa(stampante, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Annullata);
        EXPECT_TRUE(sulFile.rimasto);
        EXPECT_EQ(sulFile.avvisiDiQt.size(), 1) << "Qt's own question or warning";
        EXPECT_TRUE(messaggi.voci.empty());
    }
    EXPECT_EQ(Leggi(vecchio), QByteArray("vecchio"));
}

// In a sticky folder anyone may write in (/tmp), the user's own link in
// "File di output" is followed, and the file it leads to printed; another
// user's link there is refused by the dialog itself, with a reason of its own
// (not that the name is no file), and the dialog stays: the file it leads to
// is not touched. Made by the superuser only.
TEST_F(FileNelDialogo, UnCollegamentoAltruiInUnaCartellaCondivisaSiRifiutaNelDialogo)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes another user's link (the writer's tests hold the rule)";
    const QString condivisa = cartella.filePath("condivisa");
    ASSERT_TRUE(QDir().mkdir(condivisa));
    // Another user's folder, as /tmp is root's: the user's own link is
    // followed as the user's, not as the folder owner's.
    ASSERT_EQ(::chown(QFile::encodeName(condivisa).constData(), 65534, gid_t(-1)), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(condivisa).constData(), 01777), 0);
    const QString bersaglio = cartella.filePath("bersaglio.pdf");
    const QString collegamento = condivisa + QStringLiteral("/stampa.pdf");
    ASSERT_EQ(::symlink(QFile::encodeName(bersaglio).constData(), QFile::encodeName(collegamento).constData()), 0);
    // The text the dialog gives a name that is no file, for comparison.
    UscitaDelNome cartellaComeUscita;
    cartellaComeUscita.genere = UscitaDelNome::Genere::Cartella;
    const QString nonUnFile = RifiutoDellUscita(condivisa, cartellaComeUscita);
    for (const bool altrui : {true, false}) {
        SCOPED_TRACE(altrui ? "another user's link" : "the user's own link");
        ASSERT_EQ(::lchown(QFile::encodeName(collegamento).constData(), altrui ? 65533 : 0, gid_t(-1)), 0);
        Scrivi(bersaglio, "vecchio");
        messaggi.Svuota();
        StampanteQt stampante;
        StampaSulFile sulFile(collegamento, QMessageBox::Yes);
        const EsitoStampa esito = EseguiStampa(stampante, nullptr, TestoStampanteNonPronta(), TrePagine, 3);
        if (altrui) {
            EXPECT_EQ(esito, EsitoStampa::Annullata);
            EXPECT_TRUE(sulFile.rimasto) << "the dialog stays";
            EXPECT_EQ(sulFile.avvisiDiQt.join(" | ").toStdString(), "") << "Qt's own boxes";
            ASSERT_EQ(messaggi.voci.size(), 1u);
            EXPECT_EQ(messaggi.voci[0].titolo, TitoloUscitaRifiutata());
            const QString testo = messaggi.voci[0].testo;
            EXPECT_TRUE(testo.contains(collegamento)) << testo.toStdString();
            EXPECT_NE(testo.section(QLatin1Char('\n'), 0, 0), nonUnFile.section(QLatin1Char('\n'), 0, 0))
                << "a reason of its own: " << testo.toStdString();
            EXPECT_FALSE(testo.contains(QStringLiteral("non un file"))) << testo.toStdString();
            EXPECT_EQ(Leggi(bersaglio), QByteArray("vecchio"));
        } else {
            EXPECT_EQ(esito, EsitoStampa::Stampata);
            EXPECT_FALSE(sulFile.rimasto);
            EXPECT_TRUE(messaggi.voci.empty());
            EXPECT_TRUE(PdfIntero(bersaglio));
        }
        EXPECT_TRUE(QFileInfo(collegamento).isSymLink()) << "the link stays a link";
    }
}

}  // namespace
