// One folder, one program, through the real start-up on disk: a second start
// in a folder that a running Strova uses says so and ends, touching no file; a
// lock left by a program that no longer runs stops nothing; a folder where no
// lock can be made starts as it always has.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "../comune/ambiente.h"
#include "../comune/qt_gtest.h"
#include "platform/blocco_cartella.h"
#include "tests/platform/cartella_tenuta.h"
#include "tests/senza_privilegi.h"
#include "tests/windows/banco_finestra.h"

namespace {

// What a folder holds: every name (hidden ones included) with its bytes, and
// the time of the folder's last change (a file made or removed changes it).
struct Istantanea {
    std::map<QString, QByteArray> voci;
    timespec modificata{};

    bool operator==(const Istantanea& a) const
    {
        return voci == a.voci && modificata.tv_sec == a.modificata.tv_sec && modificata.tv_nsec == a.modificata.tv_nsec;
    }
};

void PrintTo(const Istantanea& i, std::ostream* os)
{
    for (const auto& [nome, byte] : i.voci)
        *os << "\n  " << nome.toStdString() << ": " << byte.toHex().toStdString();
    *os << "\n  changed at " << i.modificata.tv_sec << "." << i.modificata.tv_nsec;
}

Istantanea Fotografa(const QString& percorso)
{
    Istantanea i;
    const QDir cartella(percorso);
    for (const QString& nome :
         cartella.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile f(cartella.filePath(nome));
        i.voci[nome] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<not a file>");
    }
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) == 0)
        i.modificata = st.st_mtim;
    return i;
}

class UnaCartellaUnProgramma : public AmbienteFinestre {
protected:
    void SetUp() override
    {
        AmbienteFinestre::SetUp();
        precedente_ = QDir::currentPath();
        NuovaCartella();
    }
    void TearDown() override
    {
        AmbienteFinestre::TearDown();
        blocco_.Rilascia();
        QDir::setCurrent(precedente_);
    }
    // A fresh folder as the current directory, the lock and the files on disk,
    // a fresh run.
    void NuovaCartella()
    {
        gestore.reset();
        blocco_.Rilascia();
        BloccoCartella::Installa(&blocco_);
        disco_ = std::make_unique<FileTestoDisco>();
        FileTesto::Installa(disco_.get());
        cartella_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(cartella_->isValid());
        QDir::setCurrent(cartella_->path());
        messaggi.Svuota();
        NuovoGestore();
    }
    // The files of a folder used before: the four, what a killed save left, a
    // copy of the user's.
    static void FileDiUnViaggio()
    {
        for (const auto& [nome, byte] :
             {std::pair{"DeltaT.txt", " 2\r\n-3\r\n"}, {"CoordPla.txt", "14\r\n30\r\nSud\r\n"},
              {"CoordSes.txt", "12\r\n"}, {"CoordLun.txt", "13\r\n"},
              {".CoordSes.txt.strova-salvataggio-a1B2c3", "12\r\n5"}, {"CoordSes.txt.backup", "41\r\n"}}) {
            QFile f(QString::fromLatin1(nome));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(byte);
        }
    }
    // The real start-up, then a key on the splash when it shows.
    bool Avvia(GestoreFinestre& g)
    {
        if (!AvviaStrova(g))
            return false;
        QPointer<QWidget> splash = g.Splash();
        EXPECT_TRUE(splash && splash->isVisible());
        if (splash)
            QTest::keyClick(splash, Qt::Key_Space);
        Elabora();
        EXPECT_NE(g.Esistente(IdFinestra::Sestante), nullptr);
        return true;
    }
    void VerificaRifiutato(const QString& percorso)
    {
        ASSERT_EQ(messaggi.voci.size(), 1u);
        const auto& m = messaggi.voci[0];
        EXPECT_EQ(m.titolo, "Cartella già in uso");
        EXPECT_EQ(m.icona, IconaMessaggio::Esclamazione);
        EXPECT_TRUE(m.testo.startsWith("Strova è già aperto in questa cartella:\n" + percorso + "\n"))
            << m.testo.toStdString();
        messaggi.Svuota();
    }

    std::unique_ptr<FileTestoDisco> disco_;
    BloccoCartellaDisco blocco_;
    std::unique_ptr<QTemporaryDir> cartella_;
    QString precedente_;
};

// A second start while another program holds the folder: one message, no
// splash, no window, and the folder as it was, byte for byte: the temporary
// file of the other's save stays, nothing is read and written back, nothing is
// made.
TEST_F(UnaCartellaUnProgramma, UnSecondoAvvioLoDiceENonToccaNulla)
{
    struct Caso {
        const char* nome;
        std::function<std::shared_ptr<void>()> primo;  // holds the folder while it lives
    } casi[] = {
        {"another program",
         [] {
             auto altro = std::make_shared<CartellaTenuta>();
             EXPECT_EQ(altro->Esito(), EsitoPresaCartella::Presa);
             return altro;
         }},
        {"another open of the lock in this process",
         [] {
             auto altro = std::make_shared<BloccoCartellaDisco>();
             EXPECT_EQ(altro->Prendi(), EsitoPresaCartella::Presa);
             return altro;
         }},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        NuovaCartella();
        FileDiUnViaggio();
        const std::shared_ptr<void> primo = c.primo();
        const Istantanea prima = Fotografa(cartella_->path());
        ASSERT_EQ(prima.voci.count(QString::fromLatin1(kNomeBloccoCartella)), 1u);

        EXPECT_FALSE(AvviaStrova(*gestore));
        Elabora();
        VerificaRifiutato(QDir::currentPath());
        EXPECT_EQ(gestore->Splash(), nullptr) << "no splash";
        for (IdFinestra id : {IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze})
            EXPECT_EQ(gestore->Esistente(id), nullptr) << NomeFinestra(id).toStdString();
        EXPECT_EQ(terminazioni, 0) << "main ends the program: no window to close";
        EXPECT_EQ(Fotografa(cartella_->path()), prima);
    }
}

// A program that held the folder and died (killed, crashed) left its lock file
// and no lock: the next start runs as always, reads the folder's files, holds
// the folder while it runs, and at its end removes the lock file.
TEST_F(UnaCartellaUnProgramma, UnBloccoLasciatoDaUnProgrammaMortoNonFermaLAvvio)
{
    for (int segnale : {SIGKILL, SIGSEGV}) {
        SCOPED_TRACE(segnale);
        NuovaCartella();
        FileDiUnViaggio();
        {
            CartellaTenuta morto;
            ASSERT_EQ(morto.Esito(), EsitoPresaCartella::Presa);
            ASSERT_TRUE(morto.Uccidi(segnale));
        }
        ASSERT_TRUE(QFile::exists(QString::fromLatin1(kNomeBloccoCartella)));

        ASSERT_TRUE(Avvia(*gestore));
        EXPECT_TRUE(messaggi.voci.empty());
        FinestraStrova* p = gestore->Esistente(IdFinestra::Planetario);
        EXPECT_EQ(Controllo(p, "Textdt")->text(), "-3") << "the folder's Delta T was read";
        EXPECT_EQ(Controllo(p, "txtLatgr")->text(), "14") << "the folder's place was read";
        EXPECT_FALSE(QFile::exists(".CoordSes.txt.strova-salvataggio-a1B2c3")) << "the killed save's leftover went";

        // Held while it runs: a second program's start is refused.
        {
            BloccoCartellaDisco secondoProgramma;
            BloccoCartella::Installa(&secondoProgramma);
            GestoreFinestre altro;
            RegistraFinestre(altro);
            EXPECT_FALSE(AvviaStrova(altro));
            VerificaRifiutato(QDir::currentPath());
            BloccoCartella::Installa(&blocco_);
        }

        // The run ends.
        gestore.reset();
        Elabora();
        blocco_.Rilascia();
        const Istantanea dopo = Fotografa(cartella_->path());
        EXPECT_EQ(dopo.voci.count(QString::fromLatin1(kNomeBloccoCartella)), 0u) << "the lock file went with the run";
        EXPECT_EQ(dopo.voci.at("DeltaT.txt"), " 2\r\n-3\r\n");
        EXPECT_EQ(dopo.voci.at("CoordSes.txt.backup"), "41\r\n") << "the user's copy stays";
    }
}

// A folder where no lock can be made starts as a start without any lock does:
// the same messages (a read-only folder's save failure, told once), the same
// files after the run. Run as a user without privileges, for whom a read-only
// folder is one.
TEST_F(UnaCartellaUnProgramma, DoveNonSiPuoBloccareSiAvviaComeSempre)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::size_t detti;  // the messages of the run
    } casi[] = {
        // Its DeltaT.txt with LF line ends, which the start saves with CR LF
        // (a file that holds what is saved is not written at all).
        {"a read-only folder",
         [] {
             QFile f(QStringLiteral("DeltaT.txt"));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(" 2\n-3\n");
             f.close();
             QFile::setPermissions(".", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         1},
        {"a folder with the lock's name",
         [] { ASSERT_TRUE(QDir().mkdir(QString::fromLatin1(kNomeBloccoCartella))); }, 0},
    };
    SenzaPrivilegi(cartella_->path(), [&] {
        BloccoCartellaRegistrato nessunBlocco;
        nessunBlocco.esito = EsitoPresaCartella::Impossibile;
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            struct Corsa {
                std::vector<MessaggiRegistrati::Voce> messaggi;
                std::map<QString, QByteArray> voci;
            };
            const auto corsa = [&](BloccoCartella* b) {
                NuovaCartella();
                BloccoCartella::Installa(b);
                FileDiUnViaggio();
                c.prepara();
                Corsa r;
                // The planetarium's first computation saves the Delta T setting: in a
                // read-only folder that fails and is told.
                EXPECT_TRUE(Avvia(*gestore));
                r.messaggi = messaggi.voci;
                gestore.reset();
                Elabora();
                if (b == &blocco_)
                    blocco_.Rilascia();
                QFile::setPermissions(".", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
                r.voci = Fotografa(cartella_->path()).voci;
                return r;
            };
            const Corsa senza = corsa(&nessunBlocco);
            const Corsa con = corsa(&blocco_);
            EXPECT_EQ(nessunBlocco.prese, 1);
            nessunBlocco.prese = 0;
            EXPECT_EQ(senza.messaggi.size(), c.detti);
            ASSERT_EQ(con.messaggi.size(), senza.messaggi.size());
            for (std::size_t i = 0; i < con.messaggi.size(); ++i) {
                EXPECT_EQ(con.messaggi[i].testo, senza.messaggi[i].testo);
                EXPECT_EQ(con.messaggi[i].titolo, senza.messaggi[i].titolo);
            }
            EXPECT_EQ(con.voci, senza.voci);
        }
        // The child's folders go with it.
        QDir::setCurrent(precedente_);
        cartella_.reset();
    });
}

}  // namespace
