// The four files on disk, as the application meets them at start-up and while
// it runs: corrupt or hostile contents give the design value of each unusable
// line, are told once and are never written back until the user changes them, a save that fails keeps the old file and is
// told once per file, and the temporary files a killed save left behind go.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "in_cartella_di_prova.h"
#include "../comune/qt_gtest.h"
#include "services/deltat.h"
#include "services/ingresso.h"
#include "platform/avanzi_di_scrittura.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/salvataggio_ucciso.h"
#include "tests/windows/banco_finestra.h"
#include "windows/comune/cornice_deltat.h"
#include "windows/comune/file_non_letti.h"
#include "windows/frmStrova1/splash.h"

namespace {

class FileSuDisco : public InCartellaDiProva {
protected:
    void SetUp() override
    {
        InCartellaDiProva::SetUp();
        NuovaCartella();
    }
    // A fresh empty folder as the current directory, with fresh files and a
    // fresh window manager (a new run of the application).
    void NuovaCartella()
    {
        gestore.reset();
        cartella_ = std::make_unique<QTemporaryDir>();
        disco_ = std::make_unique<FileTestoDisco>();
        Entra(*cartella_, disco_.get());
        NuovoGestore();
    }
    static void Scrivi(const QString& nome, const QByteArray& contenuto)
    {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(contenuto), contenuto.size());
    }
    static QByteArray Contenuto(const QString& nome)
    {
        QFile f(nome);
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll();
    }
    // What a control shows: a box's or a list's text, an option's choice.
    QString Mostrato(IdFinestra id, const char* nome) const
    {
        QWidget* x = Controllo<QWidget>(gestore->Esistente(id), nome);
        if (auto* e = qobject_cast<QLineEdit*>(x)) return e->text();
        if (auto* e = qobject_cast<QComboBox*>(x)) return e->currentText();
        if (auto* e = qobject_cast<QAbstractButton*>(x)) return e->isChecked() ? "scelto" : "non scelto";
        return "<?>";
    }
    // What the start says of the files it could not read, as Detti() gives
    // it: one message naming them all, or nothing.
    static QStringList NonLetti(const QStringList& nomi)
    {
        return nomi.isEmpty() ? QStringList() : QStringList{"Strova: " + FileNonLetti::Testo(nomi)};
    }
    QStringList FileDellaCartella() const { return QDir(cartella_->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // A fresh folder holding the four files, each with values of its own.
    void ScriviIQuattroFile()
    {
        NuovaCartella();
        Scrivi("DeltaT.txt", " 2\r\n-3\r\n");
        Scrivi("CoordPla.txt", "14\r\n30\r\nNord\r\n12\r\n30\r\nEst\r\n");
        Scrivi("CoordSes.txt", "12\r\n40\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n");
        Scrivi("CoordLun.txt", "13\r\n40\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n");
    }
    // The run that a logout ends: a process of its own, which types the text
    // over the box's, key by key (each key delivered at once, nothing else
    // handled), and is killed by the signal while the box holds it.
    void DigitaFinoAlSIGTERM(QLineEdit* casella, const char* testo)
    {
        const pid_t figlio = fork();
        ASSERT_NE(figlio, -1);
        if (figlio == 0) {
            std::signal(SIGTERM, SIG_DFL);
            casella->selectAll();
            QTest::keyClicks(casella, QString::fromLatin1(testo));
            if (casella->text() != QString::fromLatin1(testo) || !messaggi.voci.empty()) _exit(3);
            std::raise(SIGTERM);
            _exit(4);
        }
        int stato = 0;
        ASSERT_EQ(waitpid(figlio, &stato, 0), figlio);
        ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGTERM) << "the run ended otherwise: " << stato;
    }

    std::unique_ptr<QTemporaryDir> cartella_;
    std::unique_ptr<FileTestoDisco> disco_;
};

using Attesi = std::vector<std::pair<const char*, QString>>;

// The bytes of a literal, NULs included.
template <std::size_t N>
QByteArray Byte(const char (&s)[N])
{
    return QByteArray(s, N - 1);
}

TEST_F(FileSuDisco, ContenutiOstiliDannoIValoriDiProgetto)
{
    const QByteArray lunga(40000, '7');  // longer than any box's text
    struct Caso {
        const char* nome;
        const char* file;
        QByteArray contenuto;
        IdFinestra finestra;
        Attesi attesi;
        QByteArray dopo;  // the file after start-up; empty: unchanged
        bool nonLetto;    // a line there gave no value: told so, and the file kept
    } casi[] = {
        {"sextant: binary bytes, a NUL, letters in a number", "CoordSes.txt",
         Byte("\x01\x02\x7F\r\n3\x00" "5\r\nSud\r\n170\r\n59.9\r\nOvest\r\n45\r\nabc\r\n200\r\n1.5\r\n"),
         IdFinestra::Sestante,
         {{"Text13", "41"}, {"Text14", "50"}, {"Combo1", "Sud"}, {"Text17", "170"}, {"Text18", "59.9"},
          {"Combo2", "Ovest"}, {"Text15", "45"}, {"Text16", "0"}, {"Text19", "200"}, {"Text20", "1.5"}}, {}, true},
        {"sextant: UTF-8 text in the 8-bit file, a number with a tail", "CoordSes.txt",
         "41\xC3\xA0\r\n12 5\r\nSud\r\n", IdFinestra::Sestante,
         {{"Text13", "41"}, {"Text14", "50"}, {"Combo1", "Sud"}, {"Text17", "11"}}, {}, true},
        {"sextant: an over-long line and what follows it", "CoordSes.txt",
         "12\r\n" + lunga + "\r\nSud\r\n170\r\n", IdFinestra::Sestante,
         {{"Text13", "12"}, {"Text14", "50"}, {"Combo1", "Nord"}, {"Text17", "11"}}, {}, true},
        {"sextant: CR-only line ends", "CoordSes.txt", "12\r3.5\rSud\r170\r59.9\rOvest\r45\r12.5\r200\r1.5\r",
         IdFinestra::Sestante,
         {{"Text13", "12"}, {"Text14", "3.5"}, {"Combo1", "Sud"}, {"Text17", "170"}, {"Text18", "59.9"},
          {"Combo2", "Ovest"}, {"Text15", "45"}, {"Text16", "12.5"}, {"Text19", "200"}, {"Text20", "1.5"}}, {}, false},
        {"lunar distances: binary, two points (typed so, kept), a NUL in a hemisphere, a sign", "CoordLun.txt",
         Byte("\xFF\xFE\r\n12.5.3\r\nSud\x00\r\n170\r\n\r\nOvest\r\n45\r\n-3\r\n200\r\n1.5\r\n"),
         IdFinestra::Distanze,
         {{"txtLatgr", "41"}, {"txtLatmn", "12.5.3"}, {"cboNS", "Nord"}, {"txtLgtgr", "170"}, {"txtLgtmn", ""},
          {"cboEO", "Ovest"}, {"Text36", "45"}, {"Text37", "0"}, {"Text38", "200"}, {"Text39", "1.5"}}, {}, true},
        {"lunar distances: an over-long hemisphere", "CoordLun.txt", "12\r\n30\r\nSud" + lunga + "\r\n",
         IdFinestra::Distanze, {{"txtLatgr", "12"}, {"txtLatmn", "30"}, {"cboNS", "Nord"}}, {}, true},
        // After an unusable line each line keeps its own box's family: a point
        // passes in a decimal box, not in a whole-number one.
        {"sextant: a decimal line after a binary line, a whole-number line after a NUL", "CoordSes.txt",
         Byte("\x01\xFF\r\n3.5\r\nSud\r\n170\r\n\x00\r\nOvest\r\n4.5\r\n2.5\r\n200\r\n1.5\r\n"),
         IdFinestra::Sestante,
         {{"Text13", "41"}, {"Text14", "3.5"}, {"Combo1", "Sud"}, {"Text17", "170"}, {"Text18", "50"},
          {"Combo2", "Ovest"}, {"Text15", "0"}, {"Text16", "2.5"}, {"Text19", "200"}, {"Text20", "1.5"}}, {}, true},
        {"sextant: a point in a whole-number line after a NUL", "CoordSes.txt",
         Byte("12\r\n\x00\r\nSud\r\n17.5\r\n59.9\r\nOvest\r\n\x01\r\n2.5\r\n20.5\r\n1.5\r\n"),
         IdFinestra::Sestante,
         {{"Text13", "12"}, {"Text14", "50"}, {"Combo1", "Sud"}, {"Text17", "11"}, {"Text18", "59.9"},
          {"Combo2", "Ovest"}, {"Text15", "0"}, {"Text16", "2.5"}, {"Text19", "0"}, {"Text20", "1.5"}}, {}, true},
        {"lunar distances: decimal and whole-number lines after a NUL", "CoordLun.txt",
         Byte("12.5\r\n3.5\r\nNord\r\n170.5\r\n59.9\r\nEst\r\n6\x00\r\n2.5\r\n4.5\r\n1.5\r\n"),
         IdFinestra::Distanze,
         {{"txtLatgr", "12.5"}, {"txtLatmn", "3.5"}, {"cboNS", "Nord"}, {"txtLgtgr", "170.5"}, {"txtLgtmn", "59.9"},
          {"cboEO", "Est"}, {"Text36", "0"}, {"Text37", "2.5"}, {"Text38", "0"}, {"Text39", "1.5"}}, {}, true},
        {"planetarium: minutes after a binary line keep their own range", "CoordPla.txt",
         Byte("\x01\xFF\r\n75\r\nSud\r\n\x00\r\n75\r\nOvest\r\n"), IdFinestra::Planetario,
         {{"txtLatgr", "41"}, {"txtLatmn", "50"}, {"cboNS", "Sud"}, {"txtLgtgr", "11"}, {"txtLgtmn", "50"},
          {"cboEO", "Ovest"}}, {}, true},
        {"planetarium: values after unusable lines in their own ranges", "CoordPla.txt",
         Byte("\x01\xFF\r\n59.5\r\n\x00\r\n120\r\n\x02\r\nOvest\r\n"), IdFinestra::Planetario,
         {{"txtLatgr", "41"}, {"txtLatmn", "59.5"}, {"cboNS", "Nord"}, {"txtLgtgr", "120"}, {"txtLgtmn", "50"},
          {"cboEO", "Ovest"}}, {}, true},
        {"planetarium: beyond the boxes' own ranges, a control byte", "CoordPla.txt",
         "95\r\n75\r\nSud\r\n181\r\n12\x01\r\nOvest\r\n", IdFinestra::Planetario,
         {{"txtLatgr", "41"}, {"txtLatmn", "50"}, {"cboNS", "Sud"}, {"txtLgtgr", "11"}, {"txtLgtmn", "50"},
          {"cboEO", "Ovest"}}, {}, true},
        {"planetarium: the ranges' own bounds", "CoordPla.txt", "90\r\n59.999\r\nSud\r\n180\r\n0\r\nOvest\r\n",
         IdFinestra::Planetario,
         {{"txtLatgr", "90"}, {"txtLatmn", "59.999"}, {"cboNS", "Sud"}, {"txtLgtgr", "180"}, {"txtLgtmn", "0"},
          {"cboEO", "Ovest"}}, {}, false},
        // The blanks around a hemisphere word (spaces, tabs, no-break spaces)
        // are no part of it, as around its list's text.
        {"sextant: hemispheres with blanks around", "CoordSes.txt", "12\r\n30\r\n sud\t\r\n170\r\n5\r\nOvest \r\n",
         IdFinestra::Sestante, {{"Combo1", "Sud"}, {"Combo2", "Ovest"}}, {}, false},
        {"lunar distances: hemispheres with blanks around", "CoordLun.txt",
         "12\r\n30\r\nSud \r\n170\r\n5\r\n\xA0ovest\t\r\n", IdFinestra::Distanze,
         {{"cboNS", "Sud"}, {"cboEO", "Ovest"}}, {}, false},
        {"planetarium: hemispheres with blanks around", "CoordPla.txt", "12\r\n30\r\n\tSUD\r\n170\r\n5\r\novest \r\n",
         IdFinestra::Planetario, {{"cboNS", "Sud"}, {"cboEO", "Ovest"}}, {}, false},
        // A file an editor saved as UTF-8 (its usual default): the byte order
        // mark is no part of the first line, and a no-break space is a blank as
        // the Latin-1 one is.
        {"sextant: saved as UTF-8, a byte order mark and no-break spaces", "CoordSes.txt",
         "\xEF\xBB\xBF" "12\r\n30\r\nSud\xC2\xA0\r\n170\r\n5\r\n\xC2\xA0Ovest\r\n", IdFinestra::Sestante,
         {{"Text13", "12"}, {"Text14", "30"}, {"Combo1", "Sud"}, {"Text17", "170"}, {"Combo2", "Ovest"}}, {}, false},
        {"lunar distances: saved as UTF-8, a byte order mark and no-break spaces", "CoordLun.txt",
         "\xEF\xBB\xBF" "12\r\n30\r\n\xC2\xA0sud\xC2\xA0\r\n170\r\n5\r\nOvest\xC2\xA0\r\n", IdFinestra::Distanze,
         {{"txtLatgr", "12"}, {"txtLatmn", "30"}, {"cboNS", "Sud"}, {"txtLgtgr", "170"}, {"cboEO", "Ovest"}}, {}, false},
        {"planetarium: saved as UTF-8, a byte order mark and no-break spaces", "CoordPla.txt",
         "\xEF\xBB\xBF" "12\r\n30\r\nSud\xC2\xA0\r\n120\r\n5\r\n\xC2\xA0Ovest\r\n", IdFinestra::Planetario,
         {{"txtLatgr", "12"}, {"txtLatmn", "30"}, {"cboNS", "Sud"}, {"txtLgtgr", "120"}, {"txtLgtmn", "5"},
          {"cboEO", "Ovest"}}, {}, false},
        {"Delta T: saved as UTF-8 with a byte order mark", "DeltaT.txt", "\xEF\xBB\xBF 2\r\n-3\r\n",
         IdFinestra::Planetario, {{"Option2dt", "scelto"}, {"Textdt", "-3"}}, " 2\r\n-3\r\n", false},
        {"planetarium: a number of 400 digits", "CoordPla.txt", QByteArray(400, '9') + "\r\n10\r\n",
         IdFinestra::Planetario, {{"txtLatgr", "41"}, {"txtLatmn", "10"}}, {}, true},
        {"Delta T: CR-only line ends keep the manual mode", "DeltaT.txt", " 2\r-3\r", IdFinestra::Planetario,
         {{"Option2dt", "scelto"}, {"Textdt", "-3"}}, " 2\r\n-3\r\n", false},
        {"Delta T: LF line ends keep the manual mode", "DeltaT.txt", " 2\n 61.5\n", IdFinestra::Planetario,
         {{"Option2dt", "scelto"}, {"Textdt", " 61.5"}}, " 2\r\n 61.5\r\n", false},
        {"Delta T: the automatic mode", "DeltaT.txt", " 1\r\n 50\r\n", IdFinestra::Planetario,
         {{"Option1dt", "scelto"}, {"Textdt", " 69"}}, " 1\r\n 69\r\n", false},
        {"Delta T: only the mode, without a line end", "DeltaT.txt", " 2", IdFinestra::Planetario,
         {{"Option1dt", "scelto"}, {"Textdt", " 69"}}, " 1\r\n 69\r\n", false},
        {"Delta T: binary garbage gives the automatic mode", "DeltaT.txt", Byte("\x01\xff\xfe\x00\x02"),
         IdFinestra::Planetario, {{"Option1dt", "scelto"}, {"Textdt", " 69"}}, {}, true},
        {"Delta T: an over-long value gives the automatic mode", "DeltaT.txt", " 2\r\n" + lunga + "\r\n",
         IdFinestra::Planetario, {{"Option1dt", "scelto"}, {"Textdt", " 69"}}, {}, true},
        {"Delta T: a NUL in the value gives the automatic mode", "DeltaT.txt", Byte(" 2\r\n-3\x00\r\n"),
         IdFinestra::Planetario, {{"Option1dt", "scelto"}, {"Textdt", " 69"}}, {}, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovaCartella();
        Scrivi(c.file, c.contenuto);
        Avvia();
        for (const auto& [controllo, testo] : c.attesi)
            EXPECT_EQ(Mostrato(c.finestra, controllo), testo) << controllo;
        EXPECT_EQ(Contenuto(c.file), c.dopo.isEmpty() ? c.contenuto : c.dopo) << "the file after start-up";
        EXPECT_EQ(Detti(), NonLetti(c.nonLetto ? QStringList{c.file} : QStringList()));
    }
}

// What a box holds comes back from its file at the next start as it was typed:
// a text its key filter lets through (any number of points in a decimal box,
// any length) is given back unchanged, and only a text no typing could give
// (a point in a whole-number box, a NUL, binary bytes) or, in the planetarium,
// one its range check refuses takes the design value. Each text is put into
// every number box of a window, which saves it; the next start reads it back.
TEST_F(FileSuDisco, CioCheUnaCasellaTieneTornaDalSuoFile)
{
    const QString cifre400(400, QChar('9'));
    const QString nul(QChar(0));
    const QString binaria = QString::fromLatin1("\x01\xFF\x7F");
    struct Casella {
        const char* nome;
        const char* progetto;
        bool decimale;      // digits and points; otherwise digits only
        double massimo;     // the planetarium's range (0 to it); 0: no range
    };
    struct File {
        const char* nome;
        IdFinestra finestra;
        std::vector<Casella> caselle;  // the number boxes, in the order of their lines
        std::vector<int> righe;        // their lines (0-based) among the file's
        int numeroRighe;
        std::vector<std::pair<const char*, const char*>> emisferi;
    } files[] = {
        {"CoordSes.txt", IdFinestra::Sestante,
         {{"Text13", "41", false, 0}, {"Text14", "50", true, 0}, {"Text17", "11", false, 0},
          {"Text18", "50", true, 0}, {"Text15", "0", false, 0}, {"Text16", "0", true, 0},
          {"Text19", "0", false, 0}, {"Text20", "0", true, 0}},
         {0, 1, 3, 4, 6, 7, 8, 9}, 10, {{"Combo1", "Nord"}, {"Combo2", "Est"}}},
        {"CoordLun.txt", IdFinestra::Distanze,
         {{"txtLatgr", "41", true, 0}, {"txtLatmn", "50", true, 0}, {"txtLgtgr", "11", true, 0},
          {"txtLgtmn", "50", true, 0}, {"Text36", "0", false, 0}, {"Text37", "0", true, 0},
          {"Text38", "0", false, 0}, {"Text39", "0", true, 0}},
         {0, 1, 3, 4, 6, 7, 8, 9}, 10, {{"cboNS", "Nord"}, {"cboEO", "Est"}}},
        {"CoordPla.txt", IdFinestra::Planetario,
         {{"txtLatgr", "41", true, 90}, {"txtLatmn", "50", true, 59.999}, {"txtLgtgr", "11", true, 180},
          {"txtLgtmn", "50", true, 59.999}},
         {0, 1, 3, 4}, 6, {{"cboNS", "Nord"}, {"cboEO", "Est"}}},
    };
    const QString testi[] = {"", "41", "59.", ".5", "12.5.3", cifre400, nul, binaria};
    for (const File& f : files) {
        for (const QString& testo : testi) {
            SCOPED_TRACE(std::string(f.nome) + " <- \"" + testo.toLatin1().toHex().toStdString() + "\" (hex)");
            NuovaCartella();
            Avvia();
            FinestraStrova* w = gestore->Esistente(f.finestra);
            for (const Casella& c : f.caselle) Controllo(w, c.nome)->setText(testo);
            Elabora();

            QStringList righe;
            for (int i = 0; i < f.numeroRighe; ++i) righe << QString();
            for (std::size_t k = 0; k < f.caselle.size(); ++k) righe[f.righe[k]] = testo;
            righe[2] = QString::fromLatin1(f.emisferi[0].second);
            righe[5] = QString::fromLatin1(f.emisferi[1].second);
            const QByteArray scritto = righe.join("\r\n").toLatin1() + "\r\n";
            ASSERT_EQ(Contenuto(f.nome), scritto) << "the file as the window saved it";

            NuovoGestore();  // the next start, in the same folder
            Avvia();
            bool nonLetto = false;
            for (const Casella& c : f.caselle) {
                const bool cifre = !testo.isEmpty() &&
                                   std::all_of(testo.begin(), testo.end(), [&](QChar x) {
                                       return x.isDigit() || (c.decimale && x == QChar('.'));
                                   });
                bool tenuto = testo.isEmpty() || cifre;
                if (tenuto && c.massimo > 0) tenuto = LeggiNumero(testo.toStdString()) <= c.massimo;
                EXPECT_EQ(Mostrato(f.finestra, c.nome), tenuto ? testo : QString::fromLatin1(c.progetto))
                    << c.nome;
                nonLetto = nonLetto || !tenuto;
            }
            for (const auto& [nome, testoEmisfero] : f.emisferi)
                EXPECT_EQ(Mostrato(f.finestra, nome), QString::fromLatin1(testoEmisfero));
            EXPECT_EQ(Contenuto(f.nome), scritto) << "the start never rewrites the file";
            // A line its box could not take is told, as a file an editor spoiled.
            EXPECT_EQ(Detti(), NonLetti(nonLetto ? QStringList{f.nome} : QStringList()));
        }
    }
}

// A save that fails (here: a folder has taken the file's name, which binds
// even where file permissions do not) keeps what was there, and the box what
// was typed. Typed key by key, every key reaches its box: nothing is said while
// the user types (a message box opened at the first key would take the next
// ones), and the failure is told once when the edit ends: the box left (Tab,
// an access key), its window closed by the window manager, or the program's
// end (Esci, Esc, the window manager closing the last window shown), before
// the window goes or the program ends: a message left for later would never
// be read. Once per file while its saves keep failing, however many keys and
// edits rewrite it. A save that no typing makes (the Delta T mode chosen) is
// told at once.
TEST_F(FileSuDisco, UnSalvataggioFallitoSiDiceUnaVoltaAllaFineDellaModifica)
{
    struct Casella {
        const char* file;
        IdFinestra finestra;
        const char* nome;
    } caselle[] = {
        {"CoordSes.txt", IdFinestra::Sestante, "Text13"},
        {"CoordLun.txt", IdFinestra::Distanze, "txtLgtmn"},
        {"CoordPla.txt", IdFinestra::Planetario, "txtLatgr"},
        {"DeltaT.txt", IdFinestra::Planetario, "Textdt"},
    };
    // How many messages had been shown when the program's exit was called,
    // once it was.
    std::optional<std::size_t> dettiAllUscita;
    struct Fine {
        const char* nome;
        std::function<void(IdFinestra, QLineEdit*)> fai;
    } fini[] = {
        {"the box left by Tab", [](IdFinestra, QLineEdit* c) { QTest::keyClick(c, Qt::Key_Tab); }},
        {"the program's end by Esci",
         [&](IdFinestra id, QLineEdit*) {
             gestore->EsciProgramma(id);
             EXPECT_TRUE(dettiAllUscita) << "the program ended";
         }},
        {"the program's end by Esc",
         [&](IdFinestra, QLineEdit* c) {
             QTest::keyClick(c->window()->windowHandle(), Qt::Key_Escape);
             Elabora();
             EXPECT_TRUE(dettiAllUscita) << "the program ended";
         }},
        // Qt clicks a button by its access key on a timer: the message comes
        // before the button's work, not in the middle of it, and spends the
        // key as a check's message does (as it spends a click, whose release
        // the message box takes).
        {"an access key of a button of the window",
         [this](IdFinestra id, QLineEdit*) {
             const bool planetario = id == IdFinestra::Planetario;
             auto* pulsante = Controllo<QAbstractButton>(
                 gestore->Esistente(id),
                 planetario ? "cmdCal" : id == IdFinestra::Sestante ? "Calcola" : "cmdCalcol");
             int clic = 0;
             const auto conta = QObject::connect(pulsante, &QAbstractButton::clicked, [&clic] { ++clic; });
             Premi(pulsante, planetario ? Qt::Key_A : Qt::Key_C, Pressione::TastoDiAccesso);
             Elabora();
             QObject::disconnect(conta);
             EXPECT_EQ(clic, 0) << "the button's work waits for the next press";
         }},
        // Another window closed first is no end of this edit, and tells nothing.
        {"the window manager's close of the window, another one still shown",
         [this](IdFinestra id, QLineEdit*) {
             const auto chiudi = [this](IdFinestra f) {
                 ASSERT_FALSE(gestore->UltimaVisibile(gestore->Esistente(f)));
                 QCloseEvent chiusura;
                 QCoreApplication::sendEvent(gestore->Esistente(f)->windowHandle(), &chiusura);
                 Elabora();
                 EXPECT_TRUE(gestore->Esistente(f)->isHidden()) << "the window closed";
             };
             const IdFinestra altra = id == IdFinestra::Sestante ? IdFinestra::Distanze : IdFinestra::Sestante;
             gestore->Mostra(IdFinestra::Interpolazioni);
             gestore->Mostra(altra);
             Elabora();
             chiudi(altra);
             EXPECT_TRUE(messaggi.voci.empty()) << "nothing said at another window's close";
             chiudi(id);
         }},
        {"the window manager's close of the last window shown",
         [this](IdFinestra id, QLineEdit*) {
             for (IdFinestra altra : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze})
                 if (altra != id) gestore->Esistente(altra)->hide();
             ASSERT_TRUE(gestore->UltimaVisibile(gestore->Esistente(id)));
             QCloseEvent chiusura;
             QCoreApplication::sendEvent(gestore->Esistente(id)->windowHandle(), &chiusura);
             Elabora();
             EXPECT_TRUE(gestore->Esistente(id)->isHidden()) << "the window closed";
         }},
    };
    const auto detto = [](const char* file) {
        return QStringLiteral("Impossibile salvare %1: %2")
            .arg(QString::fromLatin1(file), QString::fromLocal8Bit(std::strerror(EISDIR)));
    };
    for (const Casella& c : caselle) {
        for (const Fine& fine : fini) {
            SCOPED_TRACE(std::string(c.nome) + ", " + fine.nome);
            ScriviIQuattroFile();
            Avvia();
            dettiAllUscita.reset();
            gestore->termina = [&] { dettiAllUscita = messaggi.voci.size(); };
            auto* casella = Controllo<QLineEdit>(Attiva(c.finestra), c.nome);
            // Whether the window was still shown when the message opened.
            bool mostrataAlMessaggio = false;
            messaggi.duranteIlMessaggio = [&] { mostrataAlMessaggio = !casella->window()->isHidden(); };
            QTest::mouseClick(casella, Qt::LeftButton);
            Elabora();
            // The file cannot be written from now on.
            ASSERT_TRUE(QFile::remove(c.file));
            ASSERT_TRUE(QDir().mkdir(c.file));
            Scrivi(QString::fromLatin1(c.file) + "/dentro", "resta");
            casella->selectAll();
            for (char tasto : {'3', '0'}) {
                QTest::keyClick(casella, tasto);
                Elabora();  // what the key queued has its turn before the next key
            }
            EXPECT_EQ(casella->text(), "30") << "every key reached the box";
            EXPECT_TRUE(messaggi.voci.empty()) << "nothing said while the user types";

            fine.fai(c.finestra, casella);
            Elabora();
            messaggi.duranteIlMessaggio = nullptr;
            ASSERT_EQ(messaggi.voci.size(), 1u);
            EXPECT_EQ(messaggi.voci[0].testo, detto(c.file));
            EXPECT_EQ(messaggi.voci[0].titolo, "Strova");
            EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
            EXPECT_EQ(casella->text(), "30");
            EXPECT_TRUE(mostrataAlMessaggio) << "told over its window, before the window goes";
            if (dettiAllUscita) {
                EXPECT_EQ(*dettiAllUscita, 1u) << "told before the program ends";
            }

            if (!casella->window()->isHidden()) {
                // Another edit of the same file, in the same run: nothing more.
                QTest::mouseClick(casella, Qt::LeftButton);
                casella->selectAll();
                QTest::keyClicks(casella, "1");
                QTest::keyClick(casella, Qt::Key_Tab);
                Elabora();
                EXPECT_EQ(messaggi.voci.size(), 1u);
            }
            EXPECT_TRUE(QFileInfo(c.file).isDir());
            EXPECT_EQ(Contenuto(QString::fromLatin1(c.file) + "/dentro"), "resta");
            for (const QString& f : FileDellaCartella())
                EXPECT_FALSE(f.contains(QString::fromLatin1(c.file))) << "a temporary file stayed: " << f.toStdString();
        }
    }

    // The Delta T mode chosen: the planetarium's computation saves the
    // setting, and its failure is told at once.
    ScriviIQuattroFile();
    Avvia();
    FinestraStrova* p = Attiva(IdFinestra::Planetario);
    ASSERT_TRUE(QFile::remove("DeltaT.txt"));
    ASSERT_TRUE(QDir().mkdir("DeltaT.txt"));
    QTest::mouseClick(Controllo<QAbstractButton>(p, "Option1dt"), Qt::LeftButton);
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].testo, detto("DeltaT.txt"));
}

// Between a failed save and its edit's end. A save of that file that works
// again drops the failure: the file holds what was typed, and the edit's end
// says nothing; a failure after it is a new one, told again. The user going to
// another window, clicking from box to box and typing there, is no end of the
// edit: nothing is said until its box is left.
TEST_F(FileSuDisco, UnSalvataggioFallitoSiDiceSeIlFileNonTieneIlValore)
{
    struct Casella {
        const char* file;
        IdFinestra finestra;
        const char* nome;
        IdFinestra altra;             // another window
        const char* altreCaselle[2];  // two of its boxes, whose checks take what is typed
    } caselle[] = {
        {"CoordSes.txt", IdFinestra::Sestante, "Text13", IdFinestra::Distanze, {"txtLgtgr", "txtLgtmn"}},
        {"CoordLun.txt", IdFinestra::Distanze, "txtLgtmn", IdFinestra::Sestante, {"Text15", "Text16"}},
        {"CoordPla.txt", IdFinestra::Planetario, "txtLatgr", IdFinestra::Sestante, {"Text15", "Text16"}},
        {"DeltaT.txt", IdFinestra::Planetario, "Textdt", IdFinestra::Distanze, {"txtLgtgr", "txtLgtmn"}},
    };
    // The file made unwritable (a folder in its place), or given back.
    const auto blocca = [](const char* file) {
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkdir(file));
    };
    const auto sblocca = [](const char* file) { ASSERT_TRUE(QDir(file).removeRecursively()); };
    const auto digita = [](QLineEdit* casella, const char* tasti) {
        for (const char* t = tasti; *t; ++t) {
            QTest::keyClick(casella, *t);
            Elabora();
        }
    };
    const auto lascia = [](QLineEdit* casella) {
        QTest::keyClick(casella, Qt::Key_Tab);
        Elabora();
    };
    struct Caso {
        const char* nome;
        std::function<void(const Casella&, QLineEdit*)> fai;
    } casi[] = {
        {"the next key's save works, then a later one fails",
         [&](const Casella& c, QLineEdit* casella) {
             blocca(c.file);
             digita(casella, "3");
             sblocca(c.file);
             digita(casella, "0");
             lascia(casella);
             EXPECT_TRUE(messaggi.voci.empty()) << "the file holds the value: " << Detti().join("; ").toStdString();
             EXPECT_TRUE(Contenuto(c.file).split('\n').contains("30\r")) << Contenuto(c.file).toStdString();
             // A new failure, in a new edit of the box: told.
             blocca(c.file);
             QTest::mouseClick(casella, Qt::LeftButton);
             casella->selectAll();
             digita(casella, "1");
             lascia(casella);
             EXPECT_EQ(messaggi.voci.size(), 1u);
         }},
        // The failure told, then a save of that file that works: the failure
        // after it is a new one, told again when its edit ends.
        {"told, then a save that works, then a new failure",
         [&](const Casella& c, QLineEdit* casella) {
             const auto riprendi = [&](const char* tasti) {
                 QTest::mouseClick(casella, Qt::LeftButton);
                 Elabora();
                 casella->selectAll();
                 digita(casella, tasti);
                 lascia(casella);
             };
             blocca(c.file);
             digita(casella, "3");
             lascia(casella);
             ASSERT_EQ(messaggi.voci.size(), 1u) << "the first failure told";
             sblocca(c.file);
             riprendi("30");
             EXPECT_EQ(messaggi.voci.size(), 1u) << "the save worked: " << Detti().join("; ").toStdString();
             EXPECT_TRUE(Contenuto(c.file).split('\n').contains("30\r")) << Contenuto(c.file).toStdString();
             blocca(c.file);
             riprendi("1");
             EXPECT_EQ(messaggi.voci.size(), 2u) << "the new failure told";
             // And once more only: a further edit of the file still failing says nothing.
             riprendi("2");
             EXPECT_EQ(messaggi.voci.size(), 2u);
         }},
        {"the user goes to another window and back",
         [&](const Casella& c, QLineEdit* casella) {
             blocca(c.file);
             digita(casella, "30");
             FinestraStrova* altra = Attiva(c.altra);
             for (const char* nome : c.altreCaselle) {
                 auto* box = Controllo<QLineEdit>(altra, nome);
                 QTest::mouseClick(box, Qt::LeftButton);
                 Elabora();
                 box->selectAll();
                 digita(box, "1");
             }
             lascia(Controllo<QLineEdit>(altra, c.altreCaselle[1]));
             EXPECT_TRUE(messaggi.voci.empty()) << "the edit goes on: " << Detti().join("; ").toStdString();
             Attiva(c.finestra);
             ASSERT_TRUE(casella->hasFocus());
             lascia(casella);
             EXPECT_EQ(messaggi.voci.size(), 1u) << "told when its box is left";
         }},
    };
    for (const Casella& c : caselle) {
        for (const Caso& caso : casi) {
            SCOPED_TRACE(std::string(c.nome) + ", " + caso.nome);
            ScriviIQuattroFile();
            Avvia();
            auto* casella = Controllo<QLineEdit>(Attiva(c.finestra), c.nome);
            QTest::mouseClick(casella, Qt::LeftButton);
            Elabora();
            casella->selectAll();
            caso.fai(c, casella);
            for (const auto& v : messaggi.voci)
                EXPECT_EQ(v.testo, QStringLiteral("Impossibile salvare %1: %2")
                                       .arg(QString::fromLatin1(c.file), QString::fromLocal8Bit(std::strerror(EISDIR))));
        }
    }
}

// A box whose check speaks when it is left (a value out of its range), typed
// into while its file cannot be saved: leaving it, however the user leaves it,
// shows the check's message first, and then the failed save, once. Both speak:
// the failure is neither told before the check nor lost to it.
TEST_F(FileSuDisco, UnSalvataggioFallitoSiDiceDopoIlControlloDellaCasella)
{
    struct Casella {
        const char* file;
        const char* nome;
        const char* testo;  // typed over the box's text; its check refuses it
        const char* detto;  // the check's message
    } caselle[] = {
        {"CoordPla.txt", "txtLatgr", "95", "Il valore deve essere compreso tra 0 e 90!"},
        {"DeltaT.txt", "Textdt", "300000", "Il valore deve essere compreso tra -200000 e 200000!"},
    };
    struct Uscita {
        const char* nome;
        std::function<void(FinestraStrova*, QLineEdit*)> fai;
    } uscite[] = {
        {"Tab", [](FinestraStrova*, QLineEdit* c) { QTest::keyClick(c, Qt::Key_Tab); }},
        {"a click into another box",
         [](FinestraStrova* w, QLineEdit*) { QTest::mouseClick(Controllo<QLineEdit>(w, "txtLgtgr"), Qt::LeftButton); }},
        // "&Anno": the label's access key takes the focus to the year's box.
        {"a label's access key",
         [](FinestraStrova*, QLineEdit*) {
             QWindow* tastiera = QGuiApplication::focusWindow();
             ASSERT_NE(tastiera, nullptr);
             QTest::keyClick(tastiera, Qt::Key_A, Qt::AltModifier);
         }},
    };
    for (const Casella& c : caselle) {
        for (const Uscita& u : uscite) {
            SCOPED_TRACE(std::string(c.nome) + ", " + u.nome);
            ScriviIQuattroFile();
            Avvia();
            FinestraStrova* p = Attiva(IdFinestra::Planetario);
            auto* casella = Controllo<QLineEdit>(p, c.nome);
            QTest::mouseClick(casella, Qt::LeftButton);
            Elabora();
            ASSERT_TRUE(QFile::remove(c.file));
            ASSERT_TRUE(QDir().mkdir(c.file));
            casella->selectAll();
            for (const char* t = c.testo; *t; ++t) {
                QTest::keyClick(casella, *t);
                Elabora();
            }
            ASSERT_TRUE(messaggi.voci.empty()) << "nothing said while the user types";
            u.fai(p, casella);
            Elabora();
            EXPECT_FALSE(casella->hasFocus()) << "the box was left";
            EXPECT_EQ(Detti(), (QStringList{
                                   "Inserire i dati corretti: " + QString::fromUtf8(c.detto),
                                   QStringLiteral("Strova: Impossibile salvare %1: %2")
                                       .arg(QString::fromLatin1(c.file), QString::fromLocal8Bit(std::strerror(EISDIR))),
                               }));
            ASSERT_TRUE(QDir(c.file).removeRecursively());
        }
    }
}

// What a window saves the next start reads back: the Delta T setting (a value
// with a character beyond ASCII, one with line breaks or a comma) and the
// planetarium's place, each file in 8-bit text with CR LF line ends.
TEST_F(FileSuDisco, SalvatoERilettoAlProssimoAvvio)
{
    const auto manuale = [this](const char* testo) {
        return [this, testo] {
            ImpostazioneDeltaT& i = gestore->ImpostazioneDT();
            i.ImpostaTesto(testo);
            i.ScegliManuale();
            ASSERT_TRUE(gestore->CorniceDT()->SalvaDeltaT());
        };
    };
    const auto luogo = [this] {
        FinestraStrova* p = gestore->Esistente(IdFinestra::Planetario);
        for (const auto& [nome, testo] : {std::pair{"txtLatgr", "30"}, {"txtLatmn", "54"}, {"txtLgtgr", "60"},
                                          {"txtLgtmn", "29"}})
            Controllo(p, nome)->setText(QString::fromLatin1(testo));
        for (const auto& [nome, testo] : {std::pair{"cboNS", "Sud"}, {"cboEO", "Ovest"}}) {
            auto* c = Controllo<QComboBox>(p, nome);
            c->setCurrentIndex(c->findText(QString::fromLatin1(testo)));
        }
    };
    struct Caso {
        const char* nome;
        const char* file;
        std::function<void()> salva;
        QByteArray byte;
        Attesi attesi;  // in the planetarium window at the next start
        bool nonLetto = false;  // the next start tells it was not read
    } casi[] = {
        {"Delta T, manual", "DeltaT.txt", manuale("-3"), " 2\r\n-3\r\n",
         {{"Option2dt", "scelto"}, {"Textdt", "-3"}}},
        // Texts no key types into the box are written as they stand; the
        // next start takes no such value, chooses the automatic mode and
        // tells it.
        {"Delta T, a character beyond ASCII", "DeltaT.txt", manuale("65°"), " 2\r\n65\xB0\r\n",
         {{"Option1dt", "scelto"}, {"Textdt", " 69"}}, true},
        {"Delta T, a blank before the number", "DeltaT.txt", manuale(" 63.5"), " 2\r\n 63.5\r\n",
         {{"Option2dt", "scelto"}, {"Textdt", " 63.5"}}},
        {"Delta T, with line breaks", "DeltaT.txt", manuale("7\r\n5"), " 2\r\n75\r\n",
         {{"Option2dt", "scelto"}, {"Textdt", "75"}}},
        {"Delta T, a comma", "DeltaT.txt", manuale("12,5"), " 2\r\n12,5\r\n",
         {{"Option1dt", "scelto"}, {"Textdt", " 69"}}, true},
        {"the planetarium's place", "CoordPla.txt", luogo, "30\r\n54\r\nSud\r\n60\r\n29\r\nOvest\r\n",
         {{"txtLatgr", "30"}, {"txtLatmn", "54"}, {"cboNS", "Sud"}, {"txtLgtgr", "60"}, {"txtLgtmn", "29"},
          {"cboEO", "Ovest"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovaCartella();
        Avvia();
        c.salva();
        EXPECT_EQ(Contenuto(c.file), c.byte);
        EXPECT_EQ(FileDellaCartella().filter(QString::fromLatin1(c.file)), QStringList{c.file})
            << "no temporary file is left beside it";
        NuovoGestore();  // the next start, in the same folder
        Avvia();
        for (const auto& [controllo, testo] : c.attesi)
            EXPECT_EQ(Mostrato(IdFinestra::Planetario, controllo), testo) << controllo;
        EXPECT_EQ(Detti(), NonLetti(c.nonLetto ? QStringList{c.file} : QStringList()));
    }
}

// A manual Delta T typed into the box as a user types it, about the blank of the
// automatic value that "Man." keeps (" 69"): the window computes with it and
// saves it, and the next start gives the box back the same text, in manual
// mode, and computes with the same Delta T.
TEST_F(FileSuDisco, IlDeltaTDigitatoTornaAlProssimoAvvio)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<Qt::Key, const char*>> tasti;  // a key, or the text typed
        const char* testo;
        double deltaT;
    } casi[] = {
        {"Home, then a minus", {{Qt::Key_Home, nullptr}, {Qt::Key_unknown, "-"}}, "- 69", -69},
        {"Home, then a digit", {{Qt::Key_Home, nullptr}, {Qt::Key_unknown, "1"}}, "1 69", 169},
        {"a minus after the blank", {{Qt::Key_Home, nullptr}, {Qt::Key_Right, nullptr}, {Qt::Key_unknown, "-"}},
         " -69", -69},
        {"70 before the blank, the old digits deleted",
         {{Qt::Key_Home, nullptr}, {Qt::Key_unknown, "70.5"}, {Qt::Key_End, nullptr}, {Qt::Key_Backspace, nullptr},
          {Qt::Key_Backspace, nullptr}},
         "70.5 ", 70.5},
        {"digits added at the end", {{Qt::Key_End, nullptr}, {Qt::Key_unknown, ".25"}}, " 69.25", 69.25},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovaCartella();
        Avvia();
        gestore->Mostra(IdFinestra::Planetario);
        FinestraStrova* p = gestore->Esistente(IdFinestra::Planetario);
        QApplication::setActiveWindow(p);
        ASSERT_TRUE(QTest::qWaitForWindowActive(p));
        auto* testo = Controllo<QLineEdit>(p, "Textdt");
        ASSERT_EQ(testo->text(), " 69");
        QTest::mouseClick(Controllo<QAbstractButton>(p, "Option2dt"), Qt::LeftButton);
        Elabora();
        QTest::mouseClick(testo, Qt::LeftButton);
        Elabora();
        for (const auto& [tasto, digitato] : c.tasti) {
            if (digitato)
                QTest::keyClicks(testo, QString::fromLatin1(digitato));
            else
                QTest::keyClick(testo, tasto);
        }
        ASSERT_EQ(testo->text(), QString::fromLatin1(c.testo)) << "what the keys typed";
        QTest::keyClick(testo, Qt::Key_Tab);  // the box left: its check, the computation, the save
        Elabora();
        const QString didascalia = Controllo<QLabel>(gestore->Esistente(IdFinestra::Sestante), "Labeldt")->text();
        EXPECT_EQ(gestore->ImpostazioneDT().UltimoDeltaT(), c.deltaT);
        EXPECT_EQ(didascalia, QString::fromStdString(DidascaliaDeltaT(ModoDeltaT::Manuale, c.deltaT)));
        const QByteArray salvato = " 2\r\n" + QByteArray(c.testo) + "\r\n";
        EXPECT_EQ(Contenuto("DeltaT.txt"), salvato);

        NuovoGestore();  // the next start, in the same folder
        Avvia();
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Option2dt"), "scelto");
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Textdt"), QString::fromLatin1(c.testo));
        EXPECT_EQ(gestore->ImpostazioneDT().UltimoDeltaT(), c.deltaT) << "the same Delta T as before the restart";
        EXPECT_EQ(Controllo<QLabel>(gestore->Esistente(IdFinestra::Sestante), "Labeldt")->text(), didascalia);
        EXPECT_EQ(Contenuto("DeltaT.txt"), salvato) << "the start-up's computation wrote the same";
        EXPECT_TRUE(messaggi.voci.empty()) << messaggi.voci.size();
    }
}

// A logout (SIGTERM) while a box holds a value typed key by key and not left:
// the program ends at once. A value the box's check takes is in its file as
// soon as it is typed (a longitude of 120°, beyond the latitude's 90°, in the
// dead reckoning too; the run's boxes, which no check refuses). A value the check
// refuses leaves the file as the edit began: not the refused value, nor the
// part of it the check would take (99999 of 9999999, 9 of 95). The next start
// computes with what the file holds. Every box of the four files has its row.
TEST_F(FileSuDisco, UnSIGTERMLasciaNelFileIlValorePresoOQuelloDInizio)
{
    struct Caso {
        IdFinestra finestra;
        const char* casella;
        const char* testo;  // typed over the box's text, key by key
        bool preso;         // whether the box's check takes it
        const char* file;
    } casi[] = {
        {IdFinestra::Planetario, "Textdt", "9999999", false, "DeltaT.txt"},
        {IdFinestra::Planetario, "Textdt", "-250000", false, "DeltaT.txt"},
        {IdFinestra::Planetario, "Textdt", "-75.5", true, "DeltaT.txt"},
        {IdFinestra::Planetario, "txtLatgr", "95", false, "CoordPla.txt"},
        {IdFinestra::Planetario, "txtLatmn", "60", false, "CoordPla.txt"},
        {IdFinestra::Planetario, "txtLgtgr", "181", false, "CoordPla.txt"},
        {IdFinestra::Planetario, "txtLgtgr", "120", true, "CoordPla.txt"},
        {IdFinestra::Planetario, "txtLgtmn", "60", false, "CoordPla.txt"},
        {IdFinestra::Sestante, "Text13", "95", false, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text14", "60", false, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text17", "181", false, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text17", "120", true, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text18", "60", false, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text15", "45", true, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text16", "12.5", true, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text19", "200", true, "CoordSes.txt"},
        {IdFinestra::Sestante, "Text20", "1.5", true, "CoordSes.txt"},
        {IdFinestra::Distanze, "txtLatgr", "90.5", false, "CoordLun.txt"},
        {IdFinestra::Distanze, "txtLatmn", "60", false, "CoordLun.txt"},
        {IdFinestra::Distanze, "txtLgtgr", "181", false, "CoordLun.txt"},
        {IdFinestra::Distanze, "txtLgtgr", "120", true, "CoordLun.txt"},
        {IdFinestra::Distanze, "txtLgtmn", "60", false, "CoordLun.txt"},
        {IdFinestra::Distanze, "Text36", "45", true, "CoordLun.txt"},
        {IdFinestra::Distanze, "Text37", "12.5", true, "CoordLun.txt"},
        {IdFinestra::Distanze, "Text38", "200", true, "CoordLun.txt"},
        {IdFinestra::Distanze, "Text39", "1.5", true, "CoordLun.txt"},
        // The lunar window's hemispheres are lists one may type into.
        {IdFinestra::Distanze, "cboNS", "Sud", true, "CoordLun.txt"},
        {IdFinestra::Distanze, "cboEO", "Ovest", true, "CoordLun.txt"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.casella) + " " + c.testo);
        ScriviIQuattroFile();
        Avvia();
        const QByteArray prima = Contenuto(QString::fromLatin1(c.file));
        const QString inizio = Mostrato(c.finestra, c.casella);

        // The user clicks into the box (a list's own box) and types over its text.
        QWidget* controllo = Controllo<QWidget>(Attiva(c.finestra), c.casella);
        auto* lista = qobject_cast<QComboBox*>(controllo);
        auto* casella = lista ? lista->lineEdit() : qobject_cast<QLineEdit*>(controllo);
        ASSERT_NE(casella, nullptr);
        QTest::mouseClick(casella, Qt::LeftButton);
        Elabora();
        DigitaFinoAlSIGTERM(casella, c.testo);

        if (!c.preso) {
            EXPECT_EQ(Contenuto(QString::fromLatin1(c.file)), prima) << "the file as the edit began";
        }
        NuovoGestore();  // the next start
        Avvia();
        EXPECT_EQ(Mostrato(c.finestra, c.casella), c.preso ? QString::fromLatin1(c.testo) : inizio);
        EXPECT_TRUE(messaggi.voci.empty());
    }
}

// A value a check took, and a computation used, is the file's from then on,
// whichever way the check ran: another window's "Calcola" (the sextant's fix
// reads the planetarium's Delta T), the planetarium's own computation on a time
// scroll bar (which takes no focus from the box), the window manager's close of
// the window. The user comes back to the box (the window active again, the
// focus where it was), types over it a value the check refuses, and a logout
// ends the run: the file holds the value the check took, and the next start
// computes with it, not with the value before it. The dead reckoning's only
// check is its window's computation, whose press takes the focus from the box
// and ends the edit there.
TEST_F(FileSuDisco, UnValorePresoDaUnControlloRestaNelFile)
{
    const auto premi = [this](IdFinestra id, const char* pulsante) {
        return [this, id, pulsante] {
            QTest::mouseClick(Controllo<QAbstractButton>(Attiva(id), pulsante), Qt::LeftButton);
            Elabora();
        };
    };
    const auto barraDelleOre = [this] {
        auto* barra = Controllo<QWidget>(gestore->Esistente(IdFinestra::Planetario), "scrOre");
        QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 3, barra->height() / 2));
        Elabora();
    };
    const auto chiusuraDelGestore = [this](IdFinestra id) {
        return [this, id] {
            // Alt+F4: the close comes to the native window, as the window system brings it.
            QCloseEvent chiusura;
            QCoreApplication::sendEvent(gestore->Esistente(id)->windowHandle(), &chiusura);
            Elabora();
            ASSERT_TRUE(gestore->Esistente(id)->isHidden()) << "the window closed";
        };
    };
    const QString deltaT75 = QString::fromStdString(DidascaliaDeltaT(ModoDeltaT::Manuale, 75));
    struct Caso {
        const char* nome;
        IdFinestra finestra;
        const char* casella;
        const char* preso;     // typed over the box's text, then taken by the check
        std::function<void()> controlla;
        const char* rifiutato;  // typed over it back in the box, until the logout
        QString didascalia;     // the sextant's Delta T caption after the check; empty: not looked at
    } casi[] = {
        {"Delta T, the sextant's fix", IdFinestra::Planetario, "Textdt", "75", [this] { PuntoNaveDalSole(); }, "300000",
         deltaT75},
        {"Delta T, the lunar distances' computation", IdFinestra::Planetario, "Textdt", "75",
         premi(IdFinestra::Distanze, "cmdCalcol"), "300000", {}},
        {"Delta T, a time scroll bar", IdFinestra::Planetario, "Textdt", "75", barraDelleOre, "300000", deltaT75},
        {"Delta T, the window manager's close", IdFinestra::Planetario, "Textdt", "75",
         chiusuraDelGestore(IdFinestra::Planetario), "300000", deltaT75},
        {"the latitude, a time scroll bar", IdFinestra::Planetario, "txtLatgr", "30", barraDelleOre, "95", {}},
        {"the longitude's minutes, the window manager's close", IdFinestra::Planetario, "txtLgtmn", "20",
         chiusuraDelGestore(IdFinestra::Planetario), "60", {}},
        {"the sextant's dead reckoning, its Calcola", IdFinestra::Sestante, "Text13", "30",
         premi(IdFinestra::Sestante, "Calcola"), "95", {}},
        {"the lunar distances' dead reckoning, its computation", IdFinestra::Distanze, "txtLgtgr", "120",
         premi(IdFinestra::Distanze, "cmdCalcol"), "181", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ScriviIQuattroFile();
        Avvia();
        auto* casella = Controllo<QLineEdit>(Attiva(c.finestra), c.casella);
        Digita(casella, c.preso);
        Elabora();
        c.controlla();
        if (!c.didascalia.isEmpty()) {
            EXPECT_EQ(Controllo<QLabel>(gestore->Esistente(IdFinestra::Sestante), "Labeldt")->text(), c.didascalia)
                << "the fix used the value typed";
        }
        ASSERT_EQ(casella->text(), QString::fromLatin1(c.preso)) << "the check took it";

        // Back in the window, the focus where it was.
        Attiva(c.finestra);
        if (c.finestra == IdFinestra::Planetario)
            ASSERT_TRUE(casella->hasFocus());
        else
            casella->setFocus(Qt::MouseFocusReason);
        messaggi.Svuota();
        DigitaFinoAlSIGTERM(casella, c.rifiutato);

        NuovoGestore();  // the next start
        Avvia();
        EXPECT_EQ(Mostrato(c.finestra, c.casella), QString::fromLatin1(c.preso));
        if (c.casella == std::string("Textdt")) {
            EXPECT_EQ(gestore->ImpostazioneDT().UltimoDeltaT(), 75);
            EXPECT_EQ(Controllo<QLabel>(gestore->Esistente(IdFinestra::Sestante), "Labeldt")->text(), deltaT75);
        }
    }
}

// The Delta T box's check run from another window refuses what was typed over
// the value shown: it empties the box, and DeltaT.txt follows the emptied box
// at once (a logout then finds it so), not the value the edit began from. The
// next start reads the empty manual value as 0.
TEST_F(FileSuDisco, IlDeltaTSvuotatoDaUnAltraFinestraArrivaAlFile)
{
    for (const auto& [finestra, pulsante] :
         {std::pair{IdFinestra::Sestante, "Calcola"}, std::pair{IdFinestra::Distanze, "cmdCalcol"}}) {
        SCOPED_TRACE(pulsante);
        ScriviIQuattroFile();
        Avvia();
        auto* casella = Controllo<QLineEdit>(Attiva(IdFinestra::Planetario), "Textdt");
        Digita(casella, "300000");
        ASSERT_EQ(Contenuto("DeltaT.txt"), " 2\r\n-3\r\n") << "refused while typed: the value the edit began from";

        QTest::mouseClick(Controllo<QAbstractButton>(Attiva(finestra), pulsante), Qt::LeftButton);
        Elabora();
        ASSERT_EQ(messaggi.voci.size(), 1u);
        EXPECT_EQ(messaggi.voci[0].testo, "Il valore deve essere compreso tra -200000 e 200000!");
        EXPECT_EQ(casella->text(), "");
        EXPECT_EQ(Contenuto("DeltaT.txt"), " 2\r\n\r\n");

        messaggi.Svuota();
        NuovoGestore();  // the next start
        Avvia();
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Option2dt"), "scelto");
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Textdt"), "");
        EXPECT_EQ(gestore->ImpostazioneDT().UltimoDeltaT(), 0);
        EXPECT_TRUE(messaggi.voci.empty());
    }
}

// A save killed while it writes (the process may not make a file longer than
// a few bytes and dies of it, as when it is killed mid-write) leaves its
// temporary file, whichever of the four files it was saving; the next start
// removes that one, and no file of the user's: copies named after the four
// files stay, byte for byte, and the old file gives its values.
TEST_F(FileSuDisco, AllAvvioSparisceSoloIlTemporaneoDiUnSalvataggioUcciso)
{
    const std::vector<std::pair<QString, QByteArray>> deiQuattro{
        {"CoordSes.txt", "12\r\n"}, {"CoordLun.txt", "13\r\n"},
        {"CoordPla.txt", "14\r\n"}, {"DeltaT.txt", " 2\r\n-3\r\n"}};
    const std::vector<std::pair<QString, QByteArray>> dellUtente{
        {"CoordSes.txt.backup", "41\r\n50\r\n"}, {"DeltaT.txt.copia1", " 2\r\n-3\r\n"},
        {"DeltaT.txt.orig01", " 1\r\n"}, {"CoordLun.txt.2024ok", "40\r\n"},
        {"CoordPla.txt.README", "le mie coordinate\n"}, {".CoordPla.txt.strova-salvataggio-abc", "corto\n"}};
    struct Caso {
        const char* file;
        QStringList righe;  // what the killed save was writing
        rlim_t limite;      // the bytes it wrote before it died
    } casi[] = {
        {"CoordSes.txt", {"12", "3.5", "Sud", "170", "59.9", "Ovest", "45", "12.5", "200", "1.5"}, 16},
        {"CoordLun.txt", {"22", "3.5", "Sud", "170", "59.9", "Ovest", "45", "12.5", "200", "1.5"}, 16},
        {"CoordPla.txt", {"33", "3.5", "Sud", "170", "59.9", "Ovest"}, 16},
        {"DeltaT.txt", {" 2", "-123.25"}, 6},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        NuovaCartella();
        for (const auto& [nome, byte] : deiQuattro) Scrivi(nome, byte);
        for (const auto& [nome, byte] : dellUtente) Scrivi(nome, byte);
        const QStringList primaDelSalvataggio = FileDellaCartella();

        // On a file system that makes no file without a name (elsewhere a
        // killed save leaves nothing at all).
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = true;
        ASSERT_TRUE(SalvataggioUcciso(QString::fromLatin1(c.file), c.righe, c.limite)) << "the save was not killed";
        QStringList lasciati = FileDellaCartella();
        for (const QString& n : primaDelSalvataggio) lasciati.removeOne(n);
        ASSERT_EQ(lasciati.size(), 1) << "the killed save left no temporary file";
        EXPECT_TRUE(lasciati[0].startsWith("." + QString::fromLatin1(c.file) + ".strova-salvataggio-"))
            << lasciati[0].toStdString();
        EXPECT_EQ(Contenuto(lasciati[0]).size(), static_cast<qsizetype>(c.limite));

        Avvia();
        EXPECT_EQ(FileDellaCartella(), primaDelSalvataggio);
        for (const auto& [nome, byte] : dellUtente) EXPECT_EQ(Contenuto(nome), byte) << nome.toStdString();
        // The old files, whole, gave their values.
        EXPECT_EQ(Mostrato(IdFinestra::Sestante, "Text13"), "12");
        EXPECT_EQ(Mostrato(IdFinestra::Distanze, "txtLatgr"), "13");
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "txtLatgr"), "14");
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Textdt"), "-3");
        EXPECT_TRUE(messaggi.voci.empty());
    }
}

// A save killed in the middle of a rewrite in place (a file of two names)
// leaves the old bytes whole in a copy beside the file: the next start tells
// where, with the file's and the copy's full paths, once; the start after says
// nothing more, and the copy stays for the user.
TEST_F(FileSuDisco, UnaRiscritturaUccisaSiDiceAllAvvioSuccessivo)
{
    StatoDiProva stato;
    ASSERT_TRUE(stato.isValid());
    const QByteArray vecchio = "12\r\n3.5\r\nSud\r\n170\r\n59.9\r\nOvest\r\n45\r\n12.5\r\n200\r\n1.5\r\n";
    Scrivi("CoordSes.txt", vecchio);
    ASSERT_EQ(::link("CoordSes.txt", "rotta-di-ieri.txt"), 0);
    const pid_t figlio = ::fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        DiscoDiProva disco;
        disco.Osserva(QStringLiteral("CoordSes.txt"));
        disco.prima = [](DiscoDiProva::Chiamata chiamata, int, bool osservato) {
            if (osservato && chiamata == DiscoDiProva::Chiamata::SuDisco) ::raise(SIGKILL);
            return 0;
        };
        FileTestoDisco().ScriviRighe(QStringLiteral("CoordSes.txt"), {"40", "0", "Nord"});
        ::_exit(0);
    }
    int esito = 0;
    ASSERT_EQ(::waitpid(figlio, &esito, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(esito)) << "the save was not killed";
    const QStringList copie = QDir().entryList({QStringLiteral("CoordSes.txt.strova-copia-*")}, QDir::Files);
    ASSERT_EQ(copie.size(), 1);
    const QString copia = QDir::current().absoluteFilePath(copie[0]);
    EXPECT_EQ(Contenuto(copia), vecchio);

    // The file, part new and part old, may also be one the start cannot read,
    // and say so: that is another message.
    const QString detto = TestoRiscritturaInterrotta({QDir::current().absoluteFilePath("CoordSes.txt"), copia});
    const auto volte = [&] {
        return std::count_if(messaggi.voci.begin(), messaggi.voci.end(),
                             [&](const auto& v) { return v.testo == detto; });
    };
    Avvia();
    EXPECT_EQ(volte(), 1);
    EXPECT_TRUE(detto.contains(copia));

    gestore.reset();
    messaggi.Svuota();
    NuovoGestore();
    Avvia();
    EXPECT_EQ(volte(), 0) << "told once";
    EXPECT_EQ(Contenuto(copia), vecchio);
}

// What the start says (a save of its loads that failed, a rewrite in place a
// death interrupted, a file it could not read) opens over the main window, as
// every window's messages open over their window: the sextant window shown,
// the splash gone, each message given that window, in that order.
TEST_F(FileSuDisco, CioCheDiceLAvvioSiApreSullaFinestraPrincipale)
{
    StatoDiProva stato;
    ASSERT_TRUE(stato.isValid());
    // A rewrite of the lunar distances' file killed half-way: its old bytes in a copy.
    Scrivi("CoordLun.txt", "12\r\n3.5\r\nSud\r\n170\r\n59.9\r\nOvest\r\n45\r\n12.5\r\n200\r\n1.5\r\n");
    ASSERT_EQ(::link("CoordLun.txt", "rotta-di-ieri.txt"), 0);
    const pid_t figlio = ::fork();
    ASSERT_NE(figlio, -1);
    if (figlio == 0) {
        DiscoDiProva disco;
        disco.Osserva(QStringLiteral("CoordLun.txt"));
        disco.prima = [](DiscoDiProva::Chiamata chiamata, int, bool osservato) {
            if (osservato && chiamata == DiscoDiProva::Chiamata::SuDisco) ::raise(SIGKILL);
            return 0;
        };
        FileTestoDisco().ScriviRighe(QStringLiteral("CoordLun.txt"), {"40", "0", "Nord"});
        ::_exit(0);
    }
    int esito = 0;
    ASSERT_EQ(::waitpid(figlio, &esito, 0), figlio);
    ASSERT_TRUE(WIFSIGNALED(esito)) << "the save was not killed";
    const QStringList copie = QDir().entryList({QStringLiteral("CoordLun.txt.strova-copia-*")}, QDir::Files);
    ASSERT_EQ(copie.size(), 1);
    const QString copia = QDir::current().absoluteFilePath(copie[0]);
    // A file the start cannot read, and one it cannot save: its computation
    // saves the Delta T setting.
    Scrivi("CoordSes.txt", Byte("\xFF\xFE" "1\x00" "2\x00\r\x00\n\x00"));  // UTF-16
    ASSERT_TRUE(QDir().mkdir("DeltaT.txt"));

    // Where each message opens, and what the user sees then.
    struct Visto {
        QString testo;
        bool principaleMostrata, splashMostrata;
    };
    std::vector<Visto> visti;
    messaggi.duranteIlMessaggio = [&] {
        const QWidget* principale = gestore->Esistente(IdFinestra::Sestante);
        const QWidget* splash = gestore->Splash();
        visti.push_back({messaggi.voci.back().testo, principale && principale->isVisible(),
                         splash && splash->isVisible()});
    };
    Avvia();
    messaggi.duranteIlMessaggio = nullptr;
    const QString fallito = QStringLiteral("Impossibile salvare DeltaT.txt: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(EISDIR)));
    const auto primo = [&](const std::function<bool(const QString&)>& e) {
        const auto v = std::find_if(visti.begin(), visti.end(), [&](const Visto& x) { return e(x.testo); });
        return v == visti.end() ? -1 : int(v - visti.begin());
    };
    const int salvataggio = primo([&](const QString& t) { return t == fallito; });
    const int riscrittura = primo([&](const QString& t) { return t.contains(copia); });
    const int nonLetti = primo([](const QString& t) { return t.contains("CoordSes.txt"); });
    EXPECT_EQ(visti.size(), 3u) << Detti().join("\n").toStdString();
    EXPECT_EQ(salvataggio, 0) << "the failed save, once";
    EXPECT_EQ(riscrittura, 1) << "the rewrite interrupted";
    EXPECT_EQ(nonLetti, 2) << "the files not read";
    QWidget* principale = gestore->Esistente(IdFinestra::Sestante);
    ASSERT_EQ(messaggi.voci.size(), visti.size());
    for (std::size_t i = 0; i < visti.size(); ++i) {
        SCOPED_TRACE(visti[i].testo.toStdString());
        EXPECT_EQ(messaggi.voci[i].genitore.data(), principale) << "over the main window";
        EXPECT_TRUE(visti[i].principaleMostrata) << "the main window shown";
        EXPECT_FALSE(visti[i].splashMostrata) << "the splash gone";
    }
    ASSERT_TRUE(QDir("DeltaT.txt").removeRecursively());
}

// The value line of DeltaT.txt read at start-up, in manual mode: a text the
// Delta T box's key filter could give (digits, points, minus signs, around the
// one blank the program writes before a number that is not negative, wherever
// typing left it) comes back as it was, and the captions show the number it
// reads; any other line gives the automatic mode, as an unusable one does,
// and is told, the file kept as it was. No window ever shows "nan".
TEST_F(FileSuDisco, IlValoreDiDeltaTTornaSeLaCasellaLoTiene)
{
    const QByteArray lunga(40000, '7');
    struct Caso {
        const char* nome;
        QByteArray riga;
        const char* testo;  // Textdt after start-up; nullptr: the automatic mode
        const char* didascalia;
    } casi[] = {
        {"the program's own text", " 63.25", " 63.25", "Delta T manuale  63.25 sec."},
        {"a negative value", "-3", "-3", "Delta T manuale -3 sec."},
        {"an empty line", "", "", "Delta T manuale  0 sec."},
        {"two points, as typed", "12.5.3", "12.5.3", "Delta T manuale  12.5 sec."},
        {"a minus in the middle, as typed", "5-3", "5-3", "Delta T manuale  5 sec."},
        {"the range's bound", "-200000", "-200000", "Delta T manuale -200000 sec."},
        {"nan", "nan", nullptr, "Delta T automatico  69 sec."},
        {"a blank and nan", " nan", nullptr, "Delta T automatico  69 sec."},
        {"inf", "inf", nullptr, "Delta T automatico  69 sec."},
        {"an exponent", "1e5", nullptr, "Delta T automatico  69 sec."},
        {"the minus typed before the blank", "- 69", "- 69", "Delta T manuale -69 sec."},
        {"the minus typed after the blank", " -69", " -69", "Delta T manuale -69 sec."},
        {"a digit typed before the blank", "6 3", "6 3", "Delta T manuale  63 sec."},
        {"the digits after the blank deleted", "63 ", "63 ", "Delta T manuale  63 sec."},
        {"two blanks before the number", "  63", nullptr, "Delta T automatico  69 sec."},
        {"two blanks between digits", "6 3 ", nullptr, "Delta T automatico  69 sec."},
        {"a tab", "-\t69", nullptr, "Delta T automatico  69 sec."},
        {"a comma", "63,5", nullptr, "Delta T automatico  69 sec."},
        {"a plus sign", "+5", nullptr, "Delta T automatico  69 sec."},
        {"letters", "abc", nullptr, "Delta T automatico  69 sec."},
        {"a NUL", Byte("6\x00" "3"), nullptr, "Delta T automatico  69 sec."},
        {"binary bytes", Byte("\x01\xFF\x7F"), nullptr, "Delta T automatico  69 sec."},
        {"a character beyond ASCII", "65\xB0", nullptr, "Delta T automatico  69 sec."},
        // No key or paste puts a no-break space into the box, in either encoding.
        {"a no-break space", "\xA0" "63", nullptr, "Delta T automatico  69 sec."},
        {"a no-break space in UTF-8", "\xC2\xA0" "63", nullptr, "Delta T automatico  69 sec."},
        {"over-long", lunga, nullptr, "Delta T automatico  69 sec."},
        {"beyond the range", "200001", nullptr, "Delta T automatico  69 sec."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovaCartella();
        Scrivi("DeltaT.txt", " 2\r\n" + c.riga + "\r\n");
        Avvia();
        const bool manuale = c.testo != nullptr;
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Option2dt"), manuale ? "scelto" : "non scelto");
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Option1dt"), manuale ? "non scelto" : "scelto");
        EXPECT_EQ(Mostrato(IdFinestra::Planetario, "Textdt"), QString::fromLatin1(manuale ? c.testo : " 69"));
        EXPECT_EQ(Controllo<QLineEdit>(gestore->Esistente(IdFinestra::Planetario), "Textdt")->isEnabled(), manuale);
        EXPECT_EQ(Controllo<QLabel>(gestore->Esistente(IdFinestra::Sestante), "Labeldt")->text(), c.didascalia);
        EXPECT_EQ(Controllo<QLabel>(gestore->Esistente(IdFinestra::Distanze), "Labeldtdis")->text(), c.didascalia);
        for (IdFinestra id : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze})
            EXPECT_EQ(banco_finestra::TestiNonNumerici(gestore->Esistente(id)), QStringList()) << NomeFinestra(id).toStdString();
        // A value not taken is told, and the file stays as it was.
        EXPECT_EQ(Contenuto("DeltaT.txt"), " 2\r\n" + c.riga + "\r\n");
        EXPECT_EQ(Detti(), NonLetti(manuale ? QStringList() : QStringList{"DeltaT.txt"}));
    }
}

// The bytes an editor or a damaged disk may leave of a file the program wrote.
QByteArray Utf16(const QByteArray& testo, bool grandeIndiano)
{
    QByteArray b = grandeIndiano ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (char c : testo) {
        const char coppia[2] = {grandeIndiano ? '\0' : c, grandeIndiano ? c : '\0'};
        b.append(coppia, 2);
    }
    return b;
}

// Bytes of no encoding, the same at every run: the standard fixes every number
// mt19937 gives for a seed.
QByteArray ByteCasuali()
{
    std::mt19937 generatore(37);
    QByteArray b;
    for (int i = 0; i < 96; ++i) b.append(char(generatore() & 0xFF));
    return b;
}

// A file the program could not read (an editor's UTF-16, a NUL, a doubled byte
// order mark, random bytes) stays byte for byte through a start and an end
// with nothing changed, whatever writes that file meanwhile: the start's
// computation, a computation of its window and of another one, a choice made
// again, a hemisphere list left, the program's end. The start says so once.
// The next run says so again; a change of what the file keeps then writes it.
TEST_F(FileSuDisco, UnFileNonLettoRestaFinoAUnCambiamento)
{
    struct File {
        const char* nome;
        IdFinestra finestra;
        QByteArray testo;  // what the program itself would have written
        const char* cambiato;  // the change: "Man." clicked, or "12" typed into the box
        QByteArray dopo;       // how the file starts once changed
    } files[] = {
        {"DeltaT.txt", IdFinestra::Planetario, " 2\r\n70\r\n", "Option2dt", " 2\r\n 69\r\n"},
        {"CoordPla.txt", IdFinestra::Planetario, "14\r\n30\r\nNord\r\n12\r\n30\r\nEst\r\n", "txtLatgr", "12\r\n"},
        {"CoordSes.txt", IdFinestra::Sestante, "13\r\n40\r\nSud\r\n11\r\n50\r\nEst\r\n5\r\n6\r\n7\r\n8\r\n", "Text13",
         "12\r\n"},
        {"CoordLun.txt", IdFinestra::Distanze, "13\r\n40\r\nSud\r\n11\r\n50\r\nEst\r\n5\r\n6\r\n7\r\n8\r\n", "txtLatgr",
         "12\r\n"},
    };
    struct Guasto {
        const char* nome;
        std::function<QByteArray(const QByteArray&)> guasta;
    } guasti[] = {
        {"UTF-16 with its byte order mark", [](const QByteArray& t) { return Utf16(t, false); }},
        {"UTF-16, big-endian", [](const QByteArray& t) { return Utf16(t, true); }},
        {"a NUL in the first line", [](const QByteArray& t) { return QByteArray(t).insert(1, '\0'); }},
        {"a doubled UTF-8 byte order mark", [](const QByteArray& t) { return "\xEF\xBB\xBF\xEF\xBB\xBF" + t; }},
        {"random bytes", [](const QByteArray&) { return ByteCasuali(); }},
    };
    const auto liste = [](IdFinestra id) -> std::vector<const char*> {
        if (id == IdFinestra::Sestante) return {"Combo1", "Combo2"};
        return {"cboNS", "cboEO"};
    };
    for (const File& f : files) {
        for (const Guasto& g : guasti) {
            SCOPED_TRACE(std::string(f.nome) + ", " + g.nome);
            const QByteArray guasto = g.guasta(f.testo);
            NuovaCartella();
            Scrivi(f.nome, guasto);
            Avvia();
            EXPECT_EQ(Contenuto(f.nome), guasto) << "after the start";
            EXPECT_EQ(Detti(), NonLetti({f.nome})) << "told once, at the start";

            // What writes the file without changing it.
            FinestraStrova* p = Attiva(IdFinestra::Planetario);
            QTest::mouseClick(Controllo<QAbstractButton>(p, "cmdCal"), Qt::LeftButton);
            QTest::mouseClick(Controllo<QAbstractButton>(p, "Option1dt"), Qt::LeftButton);
            QTest::keyClick(Controllo<QWidget>(p, "Option1dt"), Qt::Key_Tab);
            for (IdFinestra id : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze}) {
                FinestraStrova* w = Attiva(id);
                for (const char* lista : liste(id)) {
                    Controllo<QWidget>(w, lista)->setFocus(Qt::TabFocusReason);
                    Elabora();
                    QTest::keyClick(Controllo<QWidget>(w, lista), Qt::Key_Tab);
                    Elabora();
                }
                // A latitude its check refuses pasted over the one shown, then
                // that one pasted back: meanwhile the file keeps the value the
                // edit began from.
                QLineEdit* latitudine = Controllo(w, id == IdFinestra::Sestante ? "Text13" : "txtLatgr");
                const QString mostrata = latitudine->text();
                latitudine->setFocus(Qt::MouseFocusReason);
                for (const QString& incollata : {QStringLiteral("95"), mostrata}) {
                    latitudine->selectAll();
                    QGuiApplication::clipboard()->setText(incollata);
                    QTest::keyClick(latitudine, Qt::Key_V, Qt::ControlModifier);
                    EXPECT_EQ(latitudine->text(), incollata);
                }
                Elabora();
            }
            PuntoNaveDalSole();
            gestore->EsciProgramma(IdFinestra::Sestante);
            Elabora();
            EXPECT_EQ(Contenuto(f.nome), guasto) << "after the program's end";
            EXPECT_EQ(Detti().count(NonLetti({f.nome}).front()), 1) << Detti().join("\n").toStdString();

            NuovoGestore();  // the next run, in the same folder
            messaggi.Svuota();
            Avvia();
            EXPECT_EQ(Detti(), NonLetti({f.nome})) << "told again in the next run";
            QWidget* cambiato = Controllo<QWidget>(Attiva(f.finestra), f.cambiato);
            if (auto* opzione = qobject_cast<QAbstractButton*>(cambiato))
                QTest::mouseClick(opzione, Qt::LeftButton);
            else
                Digita(cambiato, "12");
            Elabora();
            EXPECT_TRUE(Contenuto(f.nome).startsWith(f.dopo)) << "a change writes it: " << Contenuto(f.nome).toStdString();
            EXPECT_EQ(Detti(), NonLetti({f.nome})) << "nothing more said";
        }
    }
}

// A file the start could not read, its setting changed by the user and then
// changed back to what the start showed: the change wrote the file, and so
// does the change back. The file holds the last value, not the one between,
// and the next start reads it and says nothing.
TEST_F(FileSuDisco, UnFileNonLettoCambiatoEPoiRiportatoTieneLUltimoValore)
{
    const auto scegli = [this](IdFinestra id, const char* opzione) {
        return [this, id, opzione] {
            QTest::mouseClick(Controllo<QAbstractButton>(Attiva(id), opzione), Qt::LeftButton);
            Elabora();
        };
    };
    const auto digita = [this](IdFinestra id, const char* casella, const char* testo) {
        return [this, id, casella, testo] {
            QLineEdit* c = Controllo(Attiva(id), casella);
            Digita(c, testo);
            QTest::keyClick(c, Qt::Key_Tab);
            Elabora();
        };
    };
    struct Caso {
        const char* nome;
        IdFinestra finestra;
        std::function<void()> cambia, riporta;
        QByteArray cambiato, riportato;  // the file after each
        Attesi attesi;                   // at the next start
    } casi[] = {
        {"DeltaT.txt", IdFinestra::Planetario, scegli(IdFinestra::Planetario, "Option2dt"),
         scegli(IdFinestra::Planetario, "Option1dt"), " 2\r\n 69\r\n", " 1\r\n 69\r\n",
         {{"Option1dt", "scelto"}, {"Textdt", " 69"}}},
        {"CoordPla.txt", IdFinestra::Planetario, digita(IdFinestra::Planetario, "txtLatgr", "12"),
         digita(IdFinestra::Planetario, "txtLatgr", "41"), "12\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n",
         "41\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n", {{"txtLatgr", "41"}, {"txtLatmn", "50"}}},
        {"CoordSes.txt", IdFinestra::Sestante, digita(IdFinestra::Sestante, "Text13", "12"),
         digita(IdFinestra::Sestante, "Text13", "41"), "12\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n",
         "41\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n", {{"Text13", "41"}, {"Text14", "50"}}},
        {"CoordLun.txt", IdFinestra::Distanze, digita(IdFinestra::Distanze, "txtLatgr", "12"),
         digita(IdFinestra::Distanze, "txtLatgr", "41"), "12\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n",
         "41\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n", {{"txtLatgr", "41"}, {"txtLatmn", "50"}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovaCartella();
        const QByteArray guasto = Utf16("12\r\n30\r\n", false);
        Scrivi(c.nome, guasto);
        Avvia();
        ASSERT_EQ(Detti(), NonLetti({c.nome}));
        ASSERT_EQ(Contenuto(c.nome), guasto);
        c.cambia();
        EXPECT_EQ(Contenuto(c.nome), c.cambiato) << "the change writes it";
        c.riporta();
        EXPECT_EQ(Contenuto(c.nome), c.riportato) << "the change back writes it too";
        gestore->EsciProgramma(IdFinestra::Sestante);
        Elabora();
        EXPECT_EQ(Contenuto(c.nome), c.riportato) << "after the program's end";

        NuovoGestore();  // the next run, in the same folder
        messaggi.Svuota();
        Avvia();
        for (const auto& [controllo, testo] : c.attesi)
            EXPECT_EQ(Mostrato(c.finestra, controllo), testo) << controllo;
        EXPECT_TRUE(messaggi.voci.empty()) << Detti().join("\n").toStdString();
    }
}

// One message names every file the start could not read, once; a missing,
// empty or short file holds nothing to lose: it is written as at the first
// run, and nothing is said.
TEST_F(FileSuDisco, UnSoloMessaggioPerIFileNonLetti)
{
    Scrivi("DeltaT.txt", Utf16(" 2\r\n70\r\n", false));
    Scrivi("CoordLun.txt", "\xEF\xBB\xBF\xEF\xBB\xBF" "13\r\n40\r\n");
    Scrivi("CoordSes.txt", "");
    Scrivi("CoordPla.txt", "12\r\n30\r\n");
    Avvia();
    EXPECT_EQ(Detti(), NonLetti({"DeltaT.txt", "CoordLun.txt"}));
    for (IdFinestra id : {IdFinestra::Distanze, IdFinestra::Planetario, IdFinestra::Sestante}) Attiva(id);
    QTest::mouseClick(Controllo<QAbstractButton>(gestore->Esistente(IdFinestra::Planetario), "cmdCal"),
                      Qt::LeftButton);
    EXPECT_EQ(Detti(), NonLetti({"DeltaT.txt", "CoordLun.txt"})) << "said once in the run";
    Digita(Controllo(gestore->Esistente(IdFinestra::Sestante), "Text13"), "12");
    EXPECT_EQ(Contenuto("CoordSes.txt"), "12\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n");

    NuovaCartella();
    Avvia();
    EXPECT_EQ(Contenuto("DeltaT.txt"), " 1\r\n 69\r\n") << "the first run writes it";
    EXPECT_TRUE(messaggi.voci.empty());
}

}  // namespace
