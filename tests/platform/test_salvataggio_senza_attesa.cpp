// A save of the four files never waits for another program: a file another
// program holds locked, with a writer's lock or only a reader's shared one,
// fails the save at once (one try of the lock), untouched, and the next save
// once it is let go works. The lock is tried on the file itself, whichever
// way it is then replaced.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file_testo.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/in_cartella_temporanea.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;
using Guasto = EsitoSostituzione::Guasto;

// Another program holding the file `nome` with the lock `operazione`
// (LOCK_SH or LOCK_EX), while it lives: in an open file description of this
// process's own (as a second program's open does), or in a process of its own.
class AltroProgramma {
public:
    AltroProgramma(const QString& nome, int operazione, bool processo)
    {
        const QByteArray percorso = QFile::encodeName(nome);
        if (!processo) {
            fd_ = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC);
            tiene_ = fd_ >= 0 && ::flock(fd_, operazione | LOCK_NB) == 0;
            return;
        }
        int pronto[2], fine[2];
        if (::pipe2(pronto, O_CLOEXEC) != 0) return;
        if (::pipe2(fine, O_CLOEXEC) != 0) {
            ::close(pronto[0]);
            ::close(pronto[1]);
            return;
        }
        figlio_ = ::fork();
        if (figlio_ == 0) {
            ::alarm(60);
            ::close(pronto[0]);
            ::close(fine[1]);
            const int fd = ::open(percorso.constData(), O_RDONLY | O_CLOEXEC);
            const char esito = fd >= 0 && ::flock(fd, operazione | LOCK_NB) == 0 ? 'y' : 'n';
            (void)!::write(pronto[1], &esito, 1);
            char c;
            (void)!::read(fine[0], &c, 1);  // until the test lets go
            ::_exit(0);
        }
        ::close(pronto[1]);
        ::close(fine[0]);
        fine_ = fine[1];
        char esito = 'n';
        tiene_ = figlio_ > 0 && ::read(pronto[0], &esito, 1) == 1 && esito == 'y';
        ::close(pronto[0]);
    }
    ~AltroProgramma() { Lascia(); }
    AltroProgramma(const AltroProgramma&) = delete;
    AltroProgramma& operator=(const AltroProgramma&) = delete;

    bool Tiene() const { return tiene_; }
    void Lascia()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (fine_ >= 0) ::close(fine_);
        fine_ = -1;
        if (figlio_ > 0) {
            int stato = 0;
            ::waitpid(figlio_, &stato, 0);
        }
        figlio_ = -1;
        tiene_ = false;
    }

private:
    int fd_ = -1, fine_ = -1;
    pid_t figlio_ = -1;
    bool tiene_ = false;
};

class SalvataggioSenzaAttesa : public InCartellaTemporanea {
protected:
    FileTestoDisco file;
    StatoDiProva stato;  // where a rewrite in place would leave its note
};

// Held by another program: the save tries the lock once and fails at once,
// saying so (not calling a reader a writer), the file byte for byte and
// nothing of the save's own left; let go, the next save works. Both ways of
// replacing a file meet the lock first: a file of one name (renamed over) and
// a file of two names (rewritten in place, which would copy its old bytes and
// leave a note first).
TEST_F(SalvataggioSenzaAttesa, UnFileTenutoFallisceSubitoEIlProssimoRiprova)
{
    ASSERT_TRUE(stato.isValid());
    const QByteArray vecchio = "41\r\n50\r\n";
    const EsitoSostituzione inUso = EsitoSostituzione::Di(Guasto::InUso);
    struct Caso {
        const char* nome;
        int blocco;
        bool processo;
        bool dueNomi;
    } casi[] = {
        {"a reader's shared lock, in another open of the file", LOCK_SH, false, false},
        {"a reader's shared lock, in another process", LOCK_SH, true, false},
        {"a writer's lock, in another process", LOCK_EX, true, false},
        {"a reader's shared lock on a file of two names", LOCK_SH, false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.dueNomi && !SenzaDueNomiSulPosto(cartella.path()).empty()) continue;
        Scrivi("CoordPla.txt", vecchio);
        if (c.dueNomi) { ASSERT_EQ(::link("CoordPla.txt", "secondo.txt"), 0); }
        struct stat prima {};
        ASSERT_EQ(::stat("CoordPla.txt", &prima), 0);
        {
            AltroProgramma altro("CoordPla.txt", c.blocco, c.processo);
            ASSERT_TRUE(altro.Tiene());
            DiscoDiProva disco;
            disco.Osserva("CoordPla.txt");
            const EsitoScrittura esito = file.ScriviRighe("CoordPla.txt", {"12", "30", "Sud"});
            EXPECT_FALSE(esito.Riuscita);
            EXPECT_EQ(esito.Motivo, inUso.Motivo()) << esito.Motivo.toStdString();
            const long blocchi = std::count_if(disco.registro.begin(), disco.registro.end(),
                                               [](const auto& v) { return v.chiamata == Chiamata::Blocca; });
            EXPECT_EQ(blocchi, 1) << "one try of the lock, never a wait";
            EXPECT_TRUE(std::none_of(disco.registro.begin(), disco.registro.end(), [](const auto& v) {
                return v.chiamata == Chiamata::Scrivi || v.chiamata == Chiamata::Accorcia ||
                       v.chiamata == Chiamata::Riserva || v.chiamata == Chiamata::SuDisco;
            })) << "nothing written";
            EXPECT_EQ(Contenuto("CoordPla.txt"), vecchio);
            struct stat dopo {};
            ASSERT_EQ(::stat("CoordPla.txt", &dopo), 0);
            EXPECT_EQ(dopo.st_ino, prima.st_ino);
            EXPECT_EQ(QDir().entryList(QDir::Files | QDir::Hidden),
                      c.dueNomi ? QStringList({"CoordPla.txt", "secondo.txt"}) : QStringList{"CoordPla.txt"});
            EXPECT_EQ(stato.Note(), QStringList());
        }
        // Let go: the next save works.
        const EsitoScrittura dopo = file.ScriviRighe("CoordPla.txt", {"12", "30", "Sud"});
        EXPECT_TRUE(dopo.Riuscita) << dopo.Motivo.toStdString();
        EXPECT_EQ(Contenuto("CoordPla.txt"), QByteArray("12\r\n30\r\nSud\r\n"));
        if (c.dueNomi) { EXPECT_EQ(Contenuto("secondo.txt"), QByteArray("12\r\n30\r\nSud\r\n")); }
        QFile::remove("CoordPla.txt");
        QFile::remove("secondo.txt");
    }
}

// The words of a file held say what is known, and nothing of a writer: the
// other program may only be reading it.
TEST(ParoleDelFileTenuto, NonDiconoCheLAltroScrive)
{
    for (Guasto g : {Guasto::InUso, Guasto::InUsoOltreLAttesa}) {
        const QString motivo = EsitoSostituzione::Di(g).Motivo();
        EXPECT_FALSE(motivo.isEmpty());
        EXPECT_FALSE(motivo.contains(QStringLiteral("scriv"))) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QStringLiteral("altro programma"))) << motivo.toStdString();
    }
    EXPECT_NE(EsitoSostituzione::Di(Guasto::InUso).Motivo(), EsitoSostituzione::Di(Guasto::InUsoOltreLAttesa).Motivo());
}

// One try of the lock, for a caller that waits between tries: held by
// another, nothing is held yet and a later try can take it; taken, Conferma
// takes it no more; a new file has none to take.
TEST_F(SalvataggioSenzaAttesa, UnaProvaDelBloccoNonAttende)
{
    using Blocco = Sostituzione::Blocco;
    Scrivi("tabella.pdf", "vecchio");
    DiscoDiProva disco;
    disco.Osserva("tabella.pdf");
    std::unique_ptr<Sostituzione> s = Sostituzione::Prepara(QDir::current().filePath("tabella.pdf"), {});
    ASSERT_TRUE(s);
    ASSERT_EQ(::pwrite(s->Descrittore(), "nuovo", 5, 0), 5);
    {
        AltroProgramma altro("tabella.pdf", LOCK_SH, false);
        ASSERT_TRUE(altro.Tiene());
        EXPECT_EQ(s->ProvaBlocco(), Blocco::Tenuto);
        EXPECT_EQ(s->ProvaBlocco(), Blocco::Tenuto);
    }
    EXPECT_EQ(s->ProvaBlocco(), Blocco::Preso);
    EXPECT_TRUE(s->Conferma());
    EXPECT_EQ(std::count_if(disco.registro.begin(), disco.registro.end(),
                            [](const auto& v) { return v.chiamata == Chiamata::Blocca; }),
              3);
    EXPECT_EQ(Contenuto("tabella.pdf"), QByteArray("nuovo"));

    std::unique_ptr<Sostituzione> nuovo = Sostituzione::Prepara(QDir::current().filePath("nuova.pdf"), {});
    ASSERT_TRUE(nuovo);
    EXPECT_EQ(nuovo->ProvaBlocco(), Blocco::Preso);

    // A disk that keeps no locks says so once, and is not asked again.
    int blocchi = 0;
    disco.prima = [&](Chiamata chiamata, int, bool) {
        if (chiamata != Chiamata::Blocca) return 0;
        ++blocchi;
        return ENOLCK;
    };
    std::unique_ptr<Sostituzione> senza = Sostituzione::Prepara(QDir::current().filePath("tabella.pdf"), {});
    ASSERT_TRUE(senza);
    EXPECT_EQ(senza->ProvaBlocco(), Blocco::SenzaBlocchi);
    EXPECT_EQ(senza->ProvaBlocco(), Blocco::SenzaBlocchi);
    ASSERT_EQ(::pwrite(senza->Descrittore(), "altro", 5, 0), 5);
    EXPECT_TRUE(senza->Conferma());
    EXPECT_EQ(blocchi, 1);
    EXPECT_EQ(Contenuto("tabella.pdf"), QByteArray("altro"));
}

}  // namespace
