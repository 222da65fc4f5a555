// One folder, one program: the lock on the current folder. Taken by one run at
// a time, let go by a run's end or its death, removed at a run's end; never
// stopping a start where it cannot be made, and never removing a file that is
// not the program's own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/blocco_cartella.h"
#include "tests/platform/cartella_tenuta.h"
#include "tests/platform/in_cartella_temporanea.h"
#include "tests/senza_privilegi.h"

namespace {

using Esito = EsitoPresaCartella;

class BloccoCartellaTest : public InCartellaTemporanea {
protected:
    QStringList Voci() const
    {
        return QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    }
};

const QString kNome = QString::fromLatin1(kNomeBloccoCartella);

// This process's open descriptor of the lock file in the current folder (found
// by the file's identity among its descriptors); -1 when none.
int DescrittoreDelBlocco()
{
    struct stat blocco {};
    if (::stat(kNomeBloccoCartella, &blocco) != 0)
        return -1;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d)
        return -1;
    int trovato = -1;
    while (const dirent* voce = ::readdir(d)) {
        const int fd = std::atoi(voce->d_name);
        struct stat st {};
        if (voce->d_name[0] != '.' && fd != ::dirfd(d) && ::fstat(fd, &st) == 0 && st.st_dev == blocco.st_dev &&
            st.st_ino == blocco.st_ino)
            trovato = fd;
    }
    ::closedir(d);
    return trovato;
}

// Whether an exclusive lock on the whole file can be taken through `fd` as a
// folder shared over NFS takes it (the kernel emulates flock there with such a
// lock, and grants it only to a file open for writing); let go at once.
bool BloccabileComeSuNfs(int fd)
{
    struct flock intero {};
    intero.l_type = F_WRLCK;
    intero.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &intero) != 0)
        return false;
    intero.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &intero);
    return true;
}

TEST_F(BloccoCartellaTest, UnaSolaCorsaPerVolta)
{
    {
        BloccoCartellaDisco primo;
        ASSERT_EQ(primo.Prendi(), Esito::Presa);
        EXPECT_EQ(primo.Cartella(), QDir::currentPath());
        EXPECT_EQ(Voci(), QStringList{kNome});
        EXPECT_EQ(Contenuto(kNome), QByteArray(kSegnoBloccoCartella)) << "the program's mark, nothing else";
        EXPECT_EQ(primo.Prendi(), Esito::Presa) << "taken once, held";

        // Another open of the file, in this process or another, finds it taken.
        BloccoCartellaDisco secondo;
        EXPECT_EQ(secondo.Prendi(), Esito::InUso);
        CartellaTenuta altroProgramma;
        EXPECT_EQ(altroProgramma.Esito(), Esito::InUso);
        EXPECT_TRUE(altroProgramma.Finisci());
        EXPECT_EQ(Voci(), QStringList{kNome}) << "the starts refused touched nothing";

        primo.Rilascia();
        EXPECT_EQ(Voci(), QStringList()) << "the run's end removes its lock file";
        EXPECT_EQ(secondo.Prendi(), Esito::Presa) << "the folder let go is taken again";
    }
    EXPECT_EQ(Voci(), QStringList()) << "the end of the object that held it lets it go";
    BloccoCartellaDisco terzo;
    EXPECT_EQ(terzo.Prendi(), Esito::Presa);
}

// A program that no longer runs holds no lock, however it ended: killed, crashed,
// or ended as a run ends. What a killed one left is reused and removed.
TEST_F(BloccoCartellaTest, UnProgrammaCheNonCorrePiuNonTieneLaCartella)
{
    struct Caso {
        const char* nome;
        int segnale;  // 0: the run's own end
        QStringList lasciato;
    } casi[] = {
        {"killed", SIGKILL, {kNome}},
        {"crashed", SIGSEGV, {kNome}},
        {"ended by a logout", SIGTERM, {kNome}},
        {"ended", 0, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CartellaTenuta altro;
        ASSERT_EQ(altro.Esito(), Esito::Presa);
        BloccoCartellaDisco questo;
        ASSERT_EQ(questo.Prendi(), Esito::InUso) << "while it runs";
        ASSERT_TRUE(c.segnale ? altro.Uccidi(c.segnale) : altro.Finisci());
        EXPECT_EQ(Voci(), c.lasciato);
        EXPECT_EQ(questo.Prendi(), Esito::Presa);
        questo.Rilascia();
        EXPECT_EQ(Voci(), QStringList());
    }
}

// The run that holds the folder ends, and removes its file, between another
// start's open of that file and its lock: that start holds a file no longer in
// the folder, and must start over with the file of that name, or a third start
// would take the folder beside it.
TEST_F(BloccoCartellaTest, IlFileTolteTraLAperturaEIlBloccoSiRiprende)
{
    struct BloccoConAttesa : BloccoCartellaDisco {
        std::function<void()> traAperturaEBlocco;
        void TraAperturaEBlocco() override
        {
            if (auto f = std::exchange(traAperturaEBlocco, nullptr))
                f();
        }
    };
    BloccoCartellaDisco primo;
    ASSERT_EQ(primo.Prendi(), Esito::Presa);
    BloccoConAttesa secondo;
    secondo.traAperturaEBlocco = [&] { primo.Rilascia(); };
    ASSERT_EQ(secondo.Prendi(), Esito::Presa);
    EXPECT_EQ(Voci(), QStringList{kNome}) << "a new lock file";
    BloccoCartellaDisco terzo;
    EXPECT_EQ(terzo.Prendi(), Esito::InUso) << "the second start holds the file of that name";
}

// Where no lock file can be made or used, nothing is taken and nothing changed,
// and the start goes on. A file of that name without the program's mark is a
// user's, whatever it holds (nothing, something else, the mark and more): it
// serves as the lock and stays.
TEST_F(BloccoCartellaTest, DoveNonSiPuoBloccareNonSiToccaNulla)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        Esito esito;
    } casi[] = {
        {"a folder of that name", [] { ASSERT_TRUE(QDir().mkdir(kNome)); }, Esito::Impossibile},
        {"a link to nowhere of that name", [] { ASSERT_EQ(::symlink("altrove", kNomeBloccoCartella), 0); },
         Esito::Impossibile},
        {"a link to a file of that name",
         [] {
             Scrivi("vero", "");
             ASSERT_EQ(::symlink("vero", kNomeBloccoCartella), 0);
         },
         Esito::Impossibile},
        {"a pipe of that name (no wait on it)", [] { ASSERT_EQ(::mkfifo(kNomeBloccoCartella, 0644), 0); },
         Esito::Impossibile},
        {"a user's file of that name, not empty", [] { Scrivi(kNome, "mio\n"); },
         Esito::Presa},
        {"a user's empty file of that name", [] { Scrivi(kNome, ""); }, Esito::Presa},
        {"a user's file holding the mark and more",
         [] { Scrivi(kNome, QByteArray(kSegnoBloccoCartella) + "mio\n"); }, Esito::Presa},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir propria;
        ASSERT_TRUE(propria.isValid());
        QDir::setCurrent(propria.path());
        c.prepara();
        const QStringList prima = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const QByteArray contenuto = Contenuto(kNome);
        {
            BloccoCartellaDisco b;
            EXPECT_EQ(b.Prendi(), c.esito);
        }
        EXPECT_EQ(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), prima);
        EXPECT_EQ(Contenuto(kNome), contenuto);
        QDir::setCurrent(cartella.path());
    }
}

// A folder shared over NFS locks through the server, which wants the lock file
// open for writing: a file of that name already there (left by a killed run, or
// a user's) is opened so, and nothing is written into it. A user's read-only
// file is opened for reading only, and still serves.
TEST_F(BloccoCartellaTest, UnFileGiaPresenteSiApreInScrittura)
{
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool rimosso;  // at the run's end
    } casi[] = {
        {"none: made by this run", [] {}, true},
        {"left by a killed run",
         [] {
             CartellaTenuta ucciso;
             ASSERT_EQ(ucciso.Esito(), Esito::Presa);
             ASSERT_TRUE(ucciso.Uccidi(SIGKILL));
         },
         true},
        {"a user's file", [] { Scrivi(kNome, "mio\n"); }, false},
        {"a user's empty file", [] { Scrivi(kNome, ""); }, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        const QByteArray contenuto = Contenuto(kNome);
        BloccoCartellaDisco b;
        ASSERT_EQ(b.Prendi(), Esito::Presa);
        const int fd = DescrittoreDelBlocco();
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_ACCMODE, O_RDWR);
        EXPECT_TRUE(BloccabileComeSuNfs(fd));
        if (contenuto != "<missing>") {
            EXPECT_EQ(Contenuto(kNome), contenuto) << "nothing written into a file already there";
        }
        BloccoCartellaDisco altro;
        EXPECT_EQ(altro.Prendi(), Esito::InUso);
        b.Rilascia();
        EXPECT_EQ(Voci(), c.rimosso ? QStringList() : QStringList{kNome});
        QFile::remove(kNome);
    }

    // A user's read-only file: opened for reading, never changed, kept.
    SenzaPrivilegi(cartella.path(), [] {
        Scrivi(kNome, "mio\n");
        ASSERT_TRUE(QFile::setPermissions(kNome, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        struct stat prima {};
        ASSERT_EQ(::stat(kNomeBloccoCartella, &prima), 0);
        {
            BloccoCartellaDisco b;
            ASSERT_EQ(b.Prendi(), Esito::Presa);
            const int fd = DescrittoreDelBlocco();
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_ACCMODE, O_RDONLY);
            BloccoCartellaDisco altro;
            EXPECT_EQ(altro.Prendi(), Esito::InUso);
        }
        struct stat dopo {};
        ASSERT_EQ(::stat(kNomeBloccoCartella, &dopo), 0);
        EXPECT_EQ(Contenuto(kNome), QByteArray("mio\n"));
        EXPECT_EQ(dopo.st_mode, prima.st_mode);
        EXPECT_EQ(dopo.st_mtim.tv_sec, prima.st_mtim.tv_sec);
        EXPECT_EQ(dopo.st_mtim.tv_nsec, prima.st_mtim.tv_nsec);
    });
}

// Whoever may write in the folder may take it: over NFS a run locks only a
// file it can open for reading and writing. So the lock file a run makes is
// readable and writable by the folder's group when the folder is writable by
// its group, and by everyone when the folder is writable by everyone (sticky
// or not), whatever the umask would take away; otherwise it is as the umask
// makes it.
TEST_F(BloccoCartellaTest, IlFileFattoSiApreAChiPuoScrivereNellaCartella)
{
    struct Caso {
        mode_t cartella;
        mode_t umask;
        mode_t file;
    } casi[] = {
        {0755, 022, 0644},  {0700, 077, 0600},  {0750, 027, 0640},  {0775, 022, 0664},
        {0775, 077, 0660},  {02775, 002, 0664}, {0770, 007, 0660},  {0777, 022, 0666},
        {0777, 077, 0666},  {01777, 022, 0666}, {01777, 077, 0666}, {0757, 022, 0646},
        {01733, 022, 0666}, {0730, 022, 0664},  {0707, 077, 0606},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "folder " << std::oct << c.cartella << ", umask " << c.umask);
        const QString nome = QString::number(c.cartella, 8) + "-" + QString::number(c.umask, 8);
        ASSERT_TRUE(QDir().mkdir(nome));
        const QByteArray percorso = QFile::encodeName(cartella.filePath(nome));
        ASSERT_EQ(::chmod(percorso.constData(), c.cartella), 0);
        ASSERT_TRUE(QDir::setCurrent(cartella.filePath(nome)));
        const mode_t umaskPrima = ::umask(c.umask);
        {
            BloccoCartellaDisco b;
            EXPECT_EQ(b.Prendi(), Esito::Presa);
            struct stat st {};
            ASSERT_EQ(::stat(kNomeBloccoCartella, &st), 0);
            EXPECT_EQ(st.st_mode & 07777, c.file) << std::oct << (st.st_mode & 07777);
        }
        ::umask(umaskPrima);
        QDir::setCurrent(cartella.path());
        ::chmod(percorso.constData(), 0700);
    }
}

// A folder writable by a group of the user's other than the user's own: a new
// file takes the user's own group (no set-group-ID bit on the folder), so the
// lock file is given the folder's group, then its writing.
TEST_F(BloccoCartellaTest, IlFileFattoPrendeIlGruppoDellaCartella)
{
    gid_t altro = 0;
    if (::geteuid() == 0) {
        altro = ::getegid() + 4242;  // any group: root may give a file any group
    } else {
        gid_t gruppi[256];
        const int n = ::getgroups(256, gruppi);
        for (int i = 0; i < n && altro == 0; ++i)
            if (gruppi[i] != ::getegid())
                altro = gruppi[i];
        if (altro == 0)
            GTEST_SKIP() << "the user running the suite belongs to no group besides their own";
    }
    ASSERT_EQ(::chown(".", static_cast<uid_t>(-1), altro), 0);
    ASSERT_EQ(::chmod(".", 0775), 0);
    const mode_t umaskPrima = ::umask(022);
    {
        BloccoCartellaDisco b;
        EXPECT_EQ(b.Prendi(), Esito::Presa);
        struct stat st {};
        ASSERT_EQ(::stat(kNomeBloccoCartella, &st), 0);
        EXPECT_EQ(st.st_gid, altro);
        EXPECT_EQ(st.st_mode & 07777, 0664u);
    }
    ::umask(umaskPrima);
}

// Another user who may write in the folder opens the file a run made for
// reading and writing, as its run over NFS must to take the lock.
TEST_F(BloccoCartellaTest, UnAltroUtenteApreIlFileInScrittura)
{
    ASSERT_EQ(::chmod(".", 0777), 0);
    const mode_t umaskPrima = ::umask(022);
    BloccoCartellaDisco b;
    ::umask(umaskPrima);
    ASSERT_EQ(b.Prendi(), Esito::Presa);
    SenzaPrivilegi(cartella.path(), [] {
        const int fd = ::open(kNomeBloccoCartella, O_RDWR | O_CLOEXEC);
        EXPECT_GE(fd, 0) << std::strerror(errno);
        if (fd >= 0)
            ::close(fd);
        BloccoCartellaDisco altro;
        EXPECT_EQ(altro.Prendi(), Esito::InUso);
    });
    b.Rilascia();
    EXPECT_EQ(Voci(), QStringList());
}

// On a full disk the lock file is made but takes no mark: it serves as the lock
// all the same, and the run that made it removes it at its end, as long as the
// name still leads to it. One left by a run killed meanwhile cannot be told
// from a user's empty file, and stays.
TEST_F(BloccoCartellaTest, UnDiscoPienoLasciaIlBloccoSenzaSegno)
{
    {
        CartellaTenuta pieno(CartellaTenuta::Disco::Pieno);
        ASSERT_EQ(pieno.Esito(), Esito::Presa);
        EXPECT_EQ(Voci(), QStringList{kNome});
        EXPECT_EQ(Contenuto(kNome), QByteArray()) << "no mark on a full disk";
        BloccoCartellaDisco altro;
        EXPECT_EQ(altro.Prendi(), Esito::InUso);
        ASSERT_TRUE(pieno.Finisci());
        EXPECT_EQ(Voci(), QStringList()) << "the run removed the file it made";
        EXPECT_EQ(altro.Prendi(), Esito::Presa);
    }
    EXPECT_EQ(Voci(), QStringList());

    // The name taken meanwhile by another file (a user's, moved over it): that
    // file is not the run's, and stays.
    {
        CartellaTenuta pieno(CartellaTenuta::Disco::Pieno);
        ASSERT_EQ(pieno.Esito(), Esito::Presa);
        Scrivi("mio", "");
        ASSERT_TRUE(QFile::exists(kNome));
        ASSERT_EQ(::rename("mio", kNomeBloccoCartella), 0);
        ASSERT_TRUE(pieno.Finisci());
        EXPECT_EQ(Voci(), QStringList{kNome});
        QFile::remove(kNome);
    }

    CartellaTenuta ucciso(CartellaTenuta::Disco::Pieno);
    ASSERT_EQ(ucciso.Esito(), Esito::Presa);
    ASSERT_TRUE(ucciso.Uccidi(SIGKILL));
    BloccoCartellaDisco dopo;
    EXPECT_EQ(dopo.Prendi(), Esito::Presa);
    dopo.Rilascia();
    EXPECT_EQ(Voci(), QStringList{kNome});
    EXPECT_EQ(Contenuto(kNome), QByteArray());
}

// A folder that takes no new file: nothing is taken, and a lock file a killed
// run left there serves, and stays.
TEST_F(BloccoCartellaTest, CartellaDiSolaLettura)
{
    SenzaPrivilegi(cartella.path(), [this] {
        const auto solaLettura = [this](bool si) {
            QFile::setPermissions(cartella.path(), si ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner);
        };
        solaLettura(true);
        BloccoCartellaDisco b;
        EXPECT_EQ(b.Prendi(), Esito::Impossibile);
        b.Rilascia();
        EXPECT_EQ(Voci(), QStringList());
        solaLettura(false);

        CartellaTenuta ucciso;
        ASSERT_EQ(ucciso.Esito(), Esito::Presa);
        ASSERT_TRUE(ucciso.Uccidi(SIGKILL));
        solaLettura(true);
        EXPECT_EQ(b.Prendi(), Esito::Presa);
        BloccoCartellaDisco altro;
        EXPECT_EQ(altro.Prendi(), Esito::InUso);
        b.Rilascia();
        solaLettura(false);
        EXPECT_EQ(Voci(), QStringList{kNome}) << "a folder that takes no change keeps it";
    });
}

}  // namespace
