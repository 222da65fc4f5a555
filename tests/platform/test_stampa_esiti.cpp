// How a printout ends when it cannot be made as asked: an output file that
// cannot be written whole, a sheet too small to read, a long printout stopped by
// the user, a second printout while one is written; the progress window; the
// file the dialog remembers; the dialog's file names, never read.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/avanzamento.h"
#include "platform/file_di_stampa.h"
#include "platform/nomi_di_file.h"
#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"

namespace {

// A document of three pages, one line on each.
void TrePagine(StampanteCaratteri& s)
{
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) s.NuovaPagina();
        s.Carattere(9, false);
        s.Posiziona(4, 4);
        s.StampaRiga(QString("pagina %1").arg(p));
    }
}

// A whole PDF document as Qt writes one.
// One document for the whole program: Qt stamps a PDF with the second it was
// made, so two made a second apart differ.
QByteArray PdfDiQt()
{
    static const QByteArray documento = [] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            QPainter painter(&pdf);
            painter.drawText(100, 100, QStringLiteral("Strova"));
        }
        return buffer.data();
    }();
    return documento;
}

QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// The names in a folder that a printout's temporary file would have.
QStringList Temporanei(const QString& cartella)
{
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QStringLiteral("strova-stampa"));
}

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

// A new file: the document is written beside it under a hidden name of the
// program's own, and renamed to the chosen name once whole.
TEST_F(FileDellaStampa, NuovoFileAttraversoUnTemporaneoAccanto)
{
    const QString scelto = Percorso("tabella.pdf");
    auto f = FileDiStampa::Prepara(scelto);
    ASSERT_TRUE(f);
    const QFileInfo temporaneo(f->Temporaneo());
    EXPECT_EQ(temporaneo.absolutePath(), QFileInfo(scelto).absolutePath()) << "beside the file chosen";
    EXPECT_TRUE(temporaneo.fileName().startsWith(".tabella.pdf.strova-stampa-")) << temporaneo.fileName().toStdString();
    EXPECT_TRUE(temporaneo.fileName().endsWith(".pdf"));
    EXPECT_FALSE(QFile::exists(scelto)) << "nothing under the chosen name while the document is written";
    Scrivi(f->Temporaneo(), PdfDiQt());
    EXPECT_TRUE(f->Conferma());
    EXPECT_EQ(Leggi(scelto), PdfDiQt());
    EXPECT_EQ(Temporanei(cartella.path()), QStringList());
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
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString scelto = Percorso("vecchio.pdf");
        Scrivi(scelto, "vecchio");
        ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0640), 0);
        {
            auto f = FileDiStampa::Prepara(scelto);
            ASSERT_TRUE(f);
            Scrivi(f->Temporaneo(), c.scritto);
            if (c.conferma) {
                EXPECT_EQ(f->Conferma(), c.riuscita);
            } else {
                f->Scarta();
            }
        }
        EXPECT_EQ(Leggi(scelto), c.riuscita ? PdfDiQt() : QByteArray("vecchio"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u) << "the old file's permissions";
        EXPECT_EQ(Temporanei(cartella.path()), QStringList());
    }
}

// Only the temporary file the printout made is ever removed: a user's file of
// a look-alike name beside it stays, and so does a file put under the
// temporary name itself once the printout had made it (another file now).
TEST_F(FileDellaStampa, IFileSimiliDellUtenteRestano)
{
    const QString simile = Percorso(".tabella.pdf.strova-stampa-Abc123.pdf");
    Scrivi(simile, "dell'utente");
    for (bool conferma : {false, true}) {
        SCOPED_TRACE(conferma ? "the document ends" : "the document is abandoned");
        auto f = FileDiStampa::Prepara(Percorso("tabella.pdf"));
        ASSERT_TRUE(f);
        ASSERT_NE(f->Temporaneo(), simile);
        const QString temporaneo = f->Temporaneo();
        // Under the temporary name, a file that is not the one made.
        ASSERT_TRUE(QFile::remove(temporaneo));
        Scrivi(temporaneo, "altro");
        if (conferma) {
            EXPECT_FALSE(f->Conferma()) << "not a whole document";
        } else {
            f->Scarta();
        }
        EXPECT_EQ(Leggi(temporaneo), QByteArray("altro"));
        ASSERT_TRUE(QFile::remove(temporaneo));
        EXPECT_EQ(Leggi(simile), QByteArray("dell'utente"));
    }
    EXPECT_EQ(Temporanei(cartella.path()), QStringList{QFileInfo(simile).fileName()});
}

// Through a link the file it names is replaced, and the link stays a link.
TEST_F(FileDellaStampa, AttraversoUnCollegamento)
{
    const QString vero = Percorso("vero.pdf"), collegamento = Percorso("collegamento.pdf");
    Scrivi(vero, "vecchio");
    ASSERT_TRUE(QFile::link(vero, collegamento));
    auto f = FileDiStampa::Prepara(collegamento);
    ASSERT_TRUE(f);
    Scrivi(f->Temporaneo(), PdfDiQt());
    EXPECT_TRUE(f->Conferma());
    EXPECT_TRUE(QFileInfo(collegamento).isSymLink());
    EXPECT_EQ(Leggi(vero), PdfDiQt());
}

// What cannot be written is known before anything is: a folder, a missing
// folder.
TEST_F(FileDellaStampa, NienteDaScrivere)
{
    EXPECT_FALSE(FileDiStampa::Prepara(cartella.path()));
    EXPECT_FALSE(FileDiStampa::Prepara(Percorso("manca/tabella.pdf")));
    EXPECT_FALSE(FileDiStampa::Prepara(QString()));
    EXPECT_EQ(Temporanei(cartella.path()), QStringList());
}

// A device or a pipe is never replaced: its bytes are written into it at the
// end, each write checked. /dev/full takes none (a full disk's stand-in); a
// pipe that no one reads fails at once, without waiting.
TEST_F(FileDellaStampa, UnDispositivoNonSiSostituisce)
{
    const QString tubo = Percorso("tubo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    for (const QString& dispositivo : {QStringLiteral("/dev/full"), tubo}) {
        SCOPED_TRACE(dispositivo.toStdString());
        if (!QFileInfo::exists(dispositivo)) continue;
        auto f = FileDiStampa::Prepara(dispositivo);
        ASSERT_TRUE(f);
        EXPECT_EQ(QFileInfo(f->Temporaneo()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath())
            << "not beside the device";
        const QString temporaneo = f->Temporaneo();
        Scrivi(temporaneo, PdfDiQt());
        EXPECT_FALSE(f->Conferma());
        EXPECT_FALSE(QFile::exists(temporaneo));
        EXPECT_FALSE(QFileInfo(dispositivo).isFile()) << "still the device";
    }
    // /dev/null takes every byte.
    auto nulla = FileDiStampa::Prepara(QStringLiteral("/dev/null"));
    ASSERT_TRUE(nulla);
    Scrivi(nulla->Temporaneo(), PdfDiQt());
    EXPECT_TRUE(nulla->Conferma());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/null")).isFile());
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

// A PDF file that cannot be written whole is a printer that is not ready:
// /dev/full (a full disk's stand-in) takes nothing, and Qt's engine does not
// tell; nor does a file in a folder that does not exist.
TEST_F(Esiti, UnFileCheNonSiScriveInteroDaIlMessaggio)
{
    for (const QString& percorso : {QStringLiteral("/dev/full"), cartella.filePath("manca/tabella.pdf")}) {
        SCOPED_TRACE(percorso.toStdString());
        if (percorso.startsWith("/dev/") && !QFileInfo::exists(percorso)) continue;
        messaggi.Svuota();
        auto s = StampanteQt::PerPdf(percorso);
        EXPECT_EQ(EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Fallita);
        UnAvviso(messaggi, TitoloStampanteNonPronta());
        EXPECT_EQ(messaggi.voci.at(0).testo, TestoStampanteNonPronta());
        EXPECT_EQ(s->Dispositivo().outputFileName(), percorso) << "the printer still names the file chosen";
    }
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
    QWidget finestra;
    finestra.show();
    avanzamento.Inizia("Stampa", "Stampa del foglio %1 di %2...", 10, &finestra);
    bool scattato = false;
    QTimer::singleShot(0, [&] { scattato = true; });
    EXPECT_TRUE(avanzamento.Avanza(1));
    ASSERT_NE(avanzamento.Finestra(), nullptr);
    EXPECT_TRUE(avanzamento.Finestra()->isVisible());
    EXPECT_EQ(avanzamento.Finestra()->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(avanzamento.Finestra()->windowTitle(), "Stampa");
    EXPECT_TRUE(scattato) << "the step let the events through";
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
    avanzamento.Inizia("Stampa", "%1 di %2", 0, &finestra);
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
    EXPECT_NE(icone.type(QFileInfo(percorso)), letto);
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

}  // namespace
