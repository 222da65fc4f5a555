// The user's folder of the program's state: used only where it is the user's
// alone; what another user put there is never read, told, removed or acted
// on; the folders made for it are the user's alone whatever the umask; and
// without it a rewrite in place is refused, saying why.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "platform/avanzi_di_scrittura.h"
#include "platform/cartella_dello_stato.h"
#include "platform/copia_dei_vecchi.h"
#include "platform/sostituzione.h"
#include "tests/platform/cedi.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

using Guasto = EsitoSostituzione::Guasto;
constexpr uid_t kNessuno = 65534;  // the user nobody, and the group nogroup

// An environment variable set to `valore` (unset for a null one) while it
// lives; the value before is given back at its end.
class Variabile {
public:
    Variabile(const char* nome, const QString& valore)
        : nome_(nome), prima_(qgetenv(nome)), cera_(qEnvironmentVariableIsSet(nome))
    {
        if (valore.isNull())
            qunsetenv(nome_);
        else
            qputenv(nome_, QFile::encodeName(valore));
    }
    ~Variabile()
    {
        if (cera_)
            qputenv(nome_, prima_);
        else
            qunsetenv(nome_);
    }
    Variabile(const Variabile&) = delete;
    Variabile& operator=(const Variabile&) = delete;

private:
    const char* nome_;
    QByteArray prima_;
    bool cera_;
};

QByteArray N(const QString& p) { return QFile::encodeName(p); }

mode_t Modo(const QString& p)
{
    struct stat st {};
    return ::lstat(N(p).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool Esiste(const QString& p)
{
    struct stat st {};
    return ::lstat(N(p).constData(), &st) == 0;
}

// A folder made with exactly `modo`, whatever the umask.
void Cartella(const QString& p, mode_t modo = 0700)
{
    ASSERT_TRUE(QDir().mkpath(p)) << p.toStdString();
    ASSERT_EQ(::chmod(N(p).constData(), modo), 0);
}

void Dai(const QString& p, uid_t utente, gid_t gruppo)
{
    ASSERT_EQ(::lchown(N(p).constData(), utente, gruppo), 0) << p.toStdString() << ": " << std::strerror(errno);
}

// A note of a rewrite in place as the program writes one.
void Annota(const QString& nota, const QString& file, const QString& copia, const QString& parziale)
{
    Scrivi(nota, N(file) + '\0' + N(copia) + '\0' + N(parziale) + '\0');
    ASSERT_EQ(::chmod(N(nota).constData(), 0600), 0);
}

// A folder's ACL as the system keeps it (system.posix_acl_access): its owner
// all, the user `altro` and the mask all too, its group reading and
// searching, others nothing.
QByteArray AclDiCartellaPer(uid_t altro) { return AclPosix(7, altro, 7, 5, 7, 0); }

class CartellaDelloStato_ : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(radice.isValid());
        ASSERT_EQ(::chmod(N(radice.path()).constData(), 0755), 0);
    }
    QString P(const QString& nome) const { return radice.filePath(nome); }

    // A file of two names in `cartella`, which a replacement rewrites in place.
    QString DueNomi(const QString& cartella)
    {
        const QString file = QDir(cartella).filePath("tabella.pdf");
        Scrivi(file, "il vecchio documento");
        EXPECT_EQ(::link(N(file).constData(), N(QDir(cartella).filePath("secondo.pdf")).constData()), 0);
        return file;
    }

    QTemporaryDir radice;
};

// --- the folder of another user's, or of anyone's ---

// Where the folder of the state is not the user's alone, nothing in it is
// used: the notes another user could have put there (of a rewrite of
// "passwd" torn, its copy a file of theirs, and a user's own file named as an
// unfinished copy) are neither read nor told nor removed, nor is anything
// they name; a rewrite in place, which could keep no note, is refused before
// it begins, saying why, and asking makes nothing.
TEST_F(CartellaDelloStato_, UnaCartellaNonSoloDellUtenteNonSiUsa)
{
    SALTA_SENZA_DUE_NOMI(radice.path());
    const bool root = ::geteuid() == 0;
    // Each case lays out its folder under `dove` and gives the environment's
    // XDG_STATE_HOME and HOME, and the folder of notes where the planted note
    // goes; a reason where the case cannot be made here.
    struct Disposizione {
        QString xdg, casa, note;
    };
    struct Caso {
        const char* nome;
        bool superutente;  // another user's files: made by the superuser only
        bool usata;        // the control case: the user's own folder
        std::function<std::string(const QString& dove, Disposizione&)> prepara;
    };
    // The folders of the note under `base`, given to another user where the
    // suite may (as root), else left to the user who plays both.
    const auto altrui = [root](const QString& base, const QString& sotto) {
        Cartella(base + "/" + sotto);
        if (root) {
            QString p = base;
            for (const QString& parte : sotto.split('/')) {
                p += "/" + parte;
                Dai(p, kNessuno, kNessuno);
            }
        }
    };
    const std::vector<Caso> casi = {
        {"the user's own folder (the control)", false, true,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg + "/strova/riscritture");
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"XDG_STATE_HOME open to its group (0775), the user's own group of no one else", true, true,
         [&](const QString& dove, Disposizione& d) {
             // The superuser's group is root, of no other member listed:
             // the group of the user's own a umask of 002 leaves writable.
             const group* g = ::getgrgid(0);
             if (!g || std::string(g->gr_name) != "root" || (g->gr_mem && g->gr_mem[0]))
                 return std::string("the group root has members here");
             d.xdg = dove + "/stato";
             Cartella(d.xdg, 0775);
             Dai(d.xdg, 0, 0);
             Cartella(d.xdg + "/strova/riscritture");
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"XDG_STATE_HOME open to everyone (0777)", false, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg, 0777);
             altrui(d.xdg, "strova/riscritture");
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"XDG_STATE_HOME shared with the sticky bit (1777)", false, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg, 01777);
             altrui(d.xdg, "strova/riscritture");
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"XDG_STATE_HOME open to its group (0775), a group of others", true, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg, 0775);
             Dai(d.xdg, 0, kNessuno);
             Cartella(d.xdg + "/strova/riscritture");
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"XDG_STATE_HOME another user's", true, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg);
             Dai(d.xdg, kNessuno, kNessuno);
             altrui(d.xdg, "strova/riscritture");
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"XDG_STATE_HOME a link to another user's folder", false, false,
         [&](const QString& dove, Disposizione& d) {
             Cartella(dove + "/altrui");
             if (root) Dai(dove + "/altrui", kNessuno, kNessuno);
             altrui(dove + "/altrui", "strova/riscritture");
             d.xdg = dove + "/legame";
             if (::symlink(N(dove + "/altrui").constData(), N(d.xdg).constData()) != 0)
                 return std::string("symlink: ") + std::strerror(errno);
             d.note = dove + "/altrui/strova/riscritture";
             return std::string();
         }},
        {"~/.local/state/strova a link into another user's folder", false, false,
         [&](const QString& dove, Disposizione& d) {
             d.casa = dove + "/casa";
             Cartella(d.casa + "/.local/state");
             Cartella(dove + "/altrui");
             if (root) Dai(dove + "/altrui", kNessuno, kNessuno);
             altrui(dove + "/altrui", "strova/riscritture");
             if (::symlink(N(dove + "/altrui/strova").constData(), N(d.casa + "/.local/state/strova").constData()) !=
                 0)
                 return std::string("symlink: ") + std::strerror(errno);
             d.note = dove + "/altrui/strova/riscritture";
             return std::string();
         }},
        {"strova a link, even to a folder of the user's alone", false, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg);
             Cartella(dove + "/altrove/riscritture");
             if (::symlink(N(dove + "/altrove").constData(), N(d.xdg + "/strova").constData()) != 0)
                 return std::string("symlink: ") + std::strerror(errno);
             d.note = dove + "/altrove/riscritture";
             return std::string();
         }},
        {"strova another user's", true, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg);
             altrui(d.xdg, "strova/riscritture");
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"the folder of notes open to everyone", false, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg + "/strova");
             Cartella(d.xdg + "/strova/riscritture", 0777);
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
        {"an ACL that lets another user write in strova", false, false,
         [&](const QString& dove, Disposizione& d) {
             d.xdg = dove + "/stato";
             Cartella(d.xdg + "/strova/riscritture");
             const QByteArray acl = AclDiCartellaPer(::geteuid() == kNessuno ? 1 : kNessuno);
             if (::setxattr(N(d.xdg + "/strova").constData(), "system.posix_acl_access", acl.constData(),
                            std::size_t(acl.size()), 0) != 0)
                 return std::string("the test folder's file system takes no ACL: ") + std::strerror(errno);
             d.note = d.xdg + "/strova/riscritture";
             return std::string();
         }},
    };
    std::string saltati;
    int numero = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.superutente && !root) {
            saltati += std::string(c.nome) + ": only the superuser makes another user's files; ";
            continue;
        }
        const QString dove = P(QString::number(++numero));
        Cartella(dove, 0755);
        Disposizione d;
        if (const std::string perche = c.prepara(dove, d); !perche.empty()) {
            saltati += std::string(c.nome) + ": " + perche + "; ";
            continue;
        }
        if (d.casa.isEmpty()) d.casa = dove + "/casa-vuota";
        Variabile xdg("XDG_STATE_HOME", d.xdg.isEmpty() ? QString() : d.xdg);
        Variabile casa("HOME", d.casa);

        // What another user put there: a note that "passwd" was half
        // rewritten, its old bytes in a file of theirs, and the user's own
        // file named as an unfinished copy to be removed.
        const QString vittima = dove + "/passwd", copia = dove + "/passwd.strova-copia-Abc123",
                      proprio = dove + "/.strova-copia-in-corso-abc123", nota = d.note + "/Abc123.riscrittura";
        Scrivi(vittima, "root:x:0:0");
        Scrivi(copia, "di un altro");
        Scrivi(proprio, "dell'utente");
        Annota(nota, vittima, copia, proprio);
        if (root && !c.usata) {
            Dai(nota, kNessuno, kNessuno);
            Dai(copia, kNessuno, kNessuno);
        }
        const std::string prima = Nomi(d.note);
        const QString file = DueNomi(dove);
        const QString base = d.xdg.isEmpty() ? d.casa + "/.local/state" : d.xdg;
        const std::string nellaBase = Nomi(base);

        int errore = -1;
        EXPECT_EQ(CartellaDelloStatoUsabile(ParteDelloStato::Note, &errore), c.usata);
        EXPECT_EQ(bool(ApriCartellaDelloStato(ParteDelloStato::Note, false)), c.usata);
        const EsitoSostituzione chiesto = OstacoloAllaSostituzione(file);
        EXPECT_EQ(chiesto.guasto, c.usata ? Guasto::Nessuno : Guasto::SenzaNota) << chiesto.Motivo().toStdString();

        const std::vector<RiscritturaInterrotta> dette = RiscrittureInterrotte();
        if (c.usata) {
            // The very notes the other cases hold would be told, were the
            // folder used.
            ASSERT_EQ(dette.size(), 1u);
            EXPECT_EQ(dette[0].copia, copia);
        } else {
            EXPECT_TRUE(dette.empty()) << "told: " << (dette.empty() ? "" : dette[0].file.toStdString());
            EXPECT_EQ(Nomi(d.note), prima) << "the notes there stay as they were";
        }
        EXPECT_EQ(Leggi(proprio), QByteArray("dell'utente")) << "the user's own file stays";
        EXPECT_EQ(Leggi(copia), QByteArray("di un altro"));
        EXPECT_EQ(Leggi(vittima), QByteArray("root:x:0:0"));

        const EsitoSostituzione esito = SostituisciFile(file, "il nuovo documento", Sostituzione::Scelte());
        if (c.usata) {
            EXPECT_TRUE(esito) << esito.Motivo().toStdString();
            EXPECT_EQ(Leggi(dove + "/secondo.pdf"), QByteArray("il nuovo documento"));
        } else {
            EXPECT_EQ(esito.guasto, Guasto::SenzaNota) << esito.Motivo().toStdString();
            EXPECT_EQ(esito.errore, 0) << "the folder is no one else's to tell why";
            EXPECT_TRUE(esito.Motivo().contains(CartellaDelleNote())) << esito.Motivo().toStdString();
            EXPECT_EQ(Leggi(file), QByteArray("il vecchio documento")) << "not touched";
            EXPECT_EQ(Nomi(d.note), prima);
        }
        // A file replaced by a rename needs no note: it is saved all the same.
        const QString solo = dove + "/solo.pdf";
        Scrivi(solo, "il vecchio documento");
        const EsitoSostituzione chiestoSolo = OstacoloAllaSostituzione(solo);
        EXPECT_TRUE(chiestoSolo) << chiestoSolo.Motivo().toStdString();
        const EsitoSostituzione esitoSolo = SostituisciFile(solo, "il nuovo documento", Sostituzione::Scelte());
        EXPECT_TRUE(esitoSolo) << esitoSolo.Motivo().toStdString();
        EXPECT_EQ(Leggi(solo), QByteArray("il nuovo documento"));
        EXPECT_EQ(Copie(dove).join(' ').toStdString(), ".strova-copia-in-corso-abc123 passwd.strova-copia-Abc123")
            << "no copy left beside the file";
        if (!c.usata) {
            EXPECT_EQ(Nomi(base), nellaBase) << "nothing made there";
        }
    }
    if (!saltati.empty()) GTEST_SKIP() << "cases not made here: " << saltati;
}

// The copy of the old bytes made with nowhere to keep its note: no copy, no
// rewrite; it says so, and the old file is not touched. (A folder of notes
// that another user took between the question and the copy.)
TEST_F(CartellaDelloStato_, SenzaNotaNonSiCopiaNiente)
{
    const QString base = P("stato");
    Cartella(base, 0777);
    Variabile xdg("XDG_STATE_HOME", base);
    Scrivi(P("tabella.pdf"), "il vecchio documento");
    const int fd = ::open(N(P("tabella.pdf")).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        CopiaDeiVecchi copia;
        int errore = -1;
        EXPECT_FALSE(copia.Fai(P("tabella.pdf"), fd, 20, errore));
        EXPECT_TRUE(copia.senzaNota);
        EXPECT_EQ(errore, 0);
    }
    ::close(fd);
    EXPECT_EQ(Copie(radice.path()).join(' ').toStdString(), "");
    EXPECT_EQ(Leggi(P("tabella.pdf")), QByteArray("il vecchio documento"));
    EXPECT_EQ(Nomi(base), "") << "nothing made in a folder open to everyone";
}

// A note that cannot be written (here its rename fails, on a file system
// that makes no file without a name) stops the rewrite before any old byte is
// touched: no copy, no note, the reason given.
TEST_F(CartellaDelloStato_, UnaNotaCheNonSiScriveFermaLaRiscrittura)
{
    SALTA_SENZA_DUE_NOMI(radice.path());
    const QString base = P("stato");
    Cartella(base);
    Variabile xdg("XDG_STATE_HOME", base);
    const QString file = DueNomi(radice.path());
    EsitoSostituzione esito;
    {
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = true;
        int rinomine = 0;
        disco.prima = [&](DiscoDiProva::Chiamata chiamata, int, bool) {
            return chiamata == DiscoDiProva::Chiamata::Rinomina && ++rinomine == 1 ? EIO : 0;
        };
        esito = SostituisciFile(file, "il nuovo documento", Sostituzione::Scelte());
    }
    EXPECT_EQ(esito.guasto, Guasto::SenzaNota) << esito.Motivo().toStdString();
    EXPECT_EQ(esito.errore, EIO);
    EXPECT_EQ(Leggi(file), QByteArray("il vecchio documento"));
    EXPECT_EQ(Copie(radice.path()).join(' ').toStdString(), "");
    EXPECT_EQ(Nomi(base + "/strova/riscritture"), "");
}

// --- the folders made ---

// The folders made for the state, the ones above it in the home too, are the
// user's alone whatever the umask; asking whether they can be used makes
// none of them.
TEST_F(CartellaDelloStato_, LeCartelleFatteSonoSoloDellUtente)
{
    SALTA_SENZA_DUE_NOMI(radice.path());
    for (const mode_t maschera : {mode_t(0), mode_t(022), mode_t(077)}) {
        SCOPED_TRACE("umask " + QString::number(maschera, 8).toStdString());
        const QString dove = P("umask-" + QString::number(maschera, 8)), casa = dove + "/casa";
        Cartella(casa, 0755);
        Variabile xdg("XDG_STATE_HOME", QString());
        Variabile home("HOME", casa);
        const QString file = DueNomi(dove);
        const mode_t prima = ::umask(maschera);
        const EsitoSostituzione chiesto = OstacoloAllaSostituzione(file);
        const bool usabile = CartellaDelloStatoUsabile(ParteDelloStato::Copie);
        const bool fatti = Esiste(casa + "/.local");
        const EsitoSostituzione esito = SostituisciFile(file, "il nuovo documento", Sostituzione::Scelte());
        const bool copie = bool(ApriCartellaDelloStato(ParteDelloStato::Copie, true));
        ::umask(prima);
        EXPECT_TRUE(chiesto) << chiesto.Motivo().toStdString();
        EXPECT_TRUE(usabile);
        EXPECT_FALSE(fatti) << "asking made a folder";
        EXPECT_TRUE(esito) << esito.Motivo().toStdString();
        EXPECT_TRUE(copie);
        for (const char* cartella :
             {"/.local", "/.local/state", "/.local/state/strova", "/.local/state/strova/riscritture",
              "/.local/state/strova/copie"}) {
            EXPECT_EQ(Modo(casa + cartella), 0700u) << cartella;
        }
    }
}

// Without HOME the account's own home is the one, never "/".
TEST_F(CartellaDelloStato_, SenzaHomeLaCasaDellAccount)
{
    const passwd* utente = ::getpwuid(::geteuid());
    ASSERT_TRUE(utente && utente->pw_dir);
    {
        Variabile xdg("XDG_STATE_HOME", QString());
        Variabile home("HOME", QString());
        EXPECT_EQ(CartellaDelloStato(), QDir::cleanPath(QFile::decodeName(utente->pw_dir)) + "/.local/state/strova");
        EXPECT_FALSE(CartellaDelloStato().startsWith("//"));
    }
    if (::geteuid() != 0) return;
    // As the user nobody, whose home (/nonexistent) is no folder: no folder
    // of the state, and a rewrite in place refused, nothing made at "/".
    const passwd* nessuno = ::getpwnam("nobody");
    if (!nessuno || Esiste(QFile::decodeName(nessuno->pw_dir))) GTEST_SKIP() << "nobody's home is a folder here";
    SALTA_SENZA_DUE_NOMI(radice.path());
    const QString dove = P("di-nessuno");
    const QString file = DueNomi(radice.path());
    Cartella(dove);
    ASSERT_TRUE(Cedi(radice.path(), kNessuno));
    const int stato = InUnFiglio([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNessuno) != 0 || ::setuid(kNessuno) != 0) return 4;
        ::prctl(PR_SET_DUMPABLE, 1);
        ::unsetenv("HOME");
        ::unsetenv("XDG_STATE_HOME");
        if (CartellaDelloStato() != QFile::decodeName(nessuno->pw_dir) + "/.local/state/strova") return 5;
        const EsitoSostituzione esito = SostituisciFile(file, "il nuovo documento", Sostituzione::Scelte());
        return esito.guasto == Guasto::SenzaNota ? 0 : 6;
    });
    ASSERT_TRUE(Cedi(radice.path(), 0));
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "status " << stato;
    EXPECT_EQ(Leggi(file), QByteArray("il vecchio documento"));
    EXPECT_FALSE(Esiste("/.local"));
}

// --- the notes and copies in the user's own folder ---

// In the user's own folder, a note is read only where it is the user's alone
// (a regular file, the user's, one name, written by no one else), and told
// only where the copy it names is the user's alone, of the program's
// pattern; an unfinished copy is removed only where it is the user's own.
// What fails stays as it was.
TEST_F(CartellaDelloStato_, SoloNoteECopieDellUtente)
{
    const bool root = ::geteuid() == 0;
    struct Caso {
        const char* nome;
        bool superutente;
        std::function<void(const QString& nota, const QString& copia, const QString& parziale)> prepara;
        bool detta;
        bool parzialeTolta;  // the note names no copy there: its unfinished copy is removed
        bool notaResta = false;  // not the user's alone: not even removed
    } casi[] = {
        {"all the user's alone (the control)", false, [](auto&&...) {}, true, false},
        {"the user's unfinished copy, no copy (the control)", false,
         [](const QString&, const QString& copia, const QString&) { QFile::remove(copia); }, false, true},
        {"a note of another user's", true, [](const QString& nota, auto&&...) { Dai(nota, kNessuno, kNessuno); },
         false, false, true},
        {"a note others may write", false,
         [](const QString& nota, auto&&...) { ASSERT_EQ(::chmod(N(nota).constData(), 0622), 0); }, false, false,
         true},
        {"a note of two names", false,
         [](const QString& nota, auto&&...) {
             ASSERT_EQ(::link(N(nota).constData(), N(QFileInfo(nota).dir().filePath("../secondo")).constData()), 0);
         },
         false, false, true},
        {"a copy of another user's", true,
         [](const QString&, const QString& copia, const QString&) { Dai(copia, kNessuno, kNessuno); }, false, false},
        {"a copy others may write", false,
         [](const QString&, const QString& copia, const QString&) {
             ASSERT_EQ(::chmod(N(copia).constData(), 0666), 0);
         },
         false, false},
        {"a copy of two names", false,
         [](const QString&, const QString& copia, const QString&) {
             ASSERT_EQ(::link(N(copia).constData(), N(copia + ".bis").constData()), 0);
         },
         false, false},
        {"a copy not of the program's pattern", false,
         [](const QString& nota, const QString& copia, const QString& parziale) {
             const QString altra = QFileInfo(copia).dir().filePath("tabella.pdf.bak");
             ASSERT_TRUE(QFile::rename(copia, altra));
             Annota(nota, QFileInfo(copia).dir().filePath("tabella.pdf"), altra, parziale);
         },
         false, false},
        {"an unfinished copy of another user's", true,
         [](const QString&, const QString& copia, const QString& parziale) {
             QFile::remove(copia);
             Dai(parziale, kNessuno, kNessuno);
         },
         false, false},
    };
    std::string saltati;
    int numero = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.superutente && !root) {
            saltati += std::string(c.nome) + "; ";
            continue;
        }
        const QString dove = P("note-" + QString::number(++numero));
        const QString base = dove + "/stato", note = base + "/strova/riscritture";
        Cartella(note);
        Variabile xdg("XDG_STATE_HOME", base);
        const QString file = dove + "/tabella.pdf", copia = dove + "/tabella.pdf.strova-copia-Abc123",
                      parziale = dove + "/.strova-copia-in-corso-abc123", nota = note + "/Abc123.riscrittura";
        Scrivi(file, "a metà");
        Scrivi(copia, "il vecchio documento");
        ASSERT_EQ(::chmod(N(copia).constData(), 0600), 0);
        Scrivi(parziale, "a metà della copia");
        Annota(nota, file, copia, parziale);
        c.prepara(nota, copia, parziale);
        const std::vector<RiscritturaInterrotta> dette = RiscrittureInterrotte();
        EXPECT_EQ(dette.size(), c.detta ? 1u : 0u);
        EXPECT_EQ(Esiste(parziale), !c.parzialeTolta);
        if (!c.parzialeTolta) {
            EXPECT_EQ(Leggi(parziale), QByteArray("a metà della copia"));
        }
        if (Esiste(copia)) {
            EXPECT_EQ(Leggi(copia), QByteArray("il vecchio documento"));
        }
        EXPECT_EQ(Leggi(file), QByteArray("a metà"));
        if (c.notaResta) {
            EXPECT_TRUE(Esiste(nota)) << "another's note, or one another could have written, stays";
        }
    }
    if (!saltati.empty()) GTEST_SKIP() << "cases of another user's files, made by the superuser only: " << saltati;
}

}  // namespace
