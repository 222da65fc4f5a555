// An old file printed over stays what it was: replaced by a rename only where
// the rename keeps it so, otherwise rewritten in place; a rewrite that fails
// puts the old bytes back, and one that is killed leaves them whole in a copy
// of the program's own. A name too long for the hidden name beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "platform/file_di_stampa.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

using Via = FileDiStampa::Via;
using Passo = FileDiStampa::PassoAlPosto;

// --- the rule, over what stat and listxattr tell ---

TEST(ComeSostituire, UnaRinominaSoloDoveLasciaIlFileComEra)
{
    // The user 1000 (group 100) prints over their own file, in their own
    // folder; each case changes one fact.
    FileDiStampa::Sostituzione base;
    base.proprietario = 1000;
    base.gruppo = 100;
    base.collegamenti = 1;
    base.modo = 0640;
    base.proprietarioCartella = 1000;
    base.utente = 1000;
    base.nuovoFatto = true;
    base.nuovoProprietario = 1000;
    base.nuovoGruppo = 100;
    base.nuovoModo = 0640;
    const std::map<std::string, std::string> etichetta{{"security.selinux", "user_home_t"}};
    const std::map<std::string, std::string> acl{{"system.posix_acl_access", "\x02..."}};
    struct Caso {
        const char* nome;
        std::function<void(FileDiStampa::Sostituzione&)> fatto;
        Via via;
    } casi[] = {
        {"the user's own file, one name", [](auto&) {}, Via::Accanto},
        {"no new file could be made beside it", [](auto& f) { f.nuovoFatto = false; }, Via::AlPosto},
        {"a second hard link", [](auto& f) { f.collegamenti = 2; }, Via::AlPosto},
        {"another owner", [](auto& f) { f.proprietario = 1001; }, Via::AlPosto},
        {"another group", [](auto& f) { f.gruppo = 101; }, Via::AlPosto},
        {"the folder gives a new file another group (set-group-ID)", [](auto& f) { f.nuovoGruppo = 50; },
         Via::AlPosto},
        {"permissions the new file cannot take", [](auto& f) { f.nuovoModo = 0600; }, Via::AlPosto},
        {"an ACL", [&](auto& f) { f.attributi = acl; }, Via::AlPosto},
        {"an ACL the folder gives every new file, the old one without", [&](auto& f) { f.nuovoAttributi = acl; },
         Via::AlPosto},
        {"an extended attribute of the user's", [](auto& f) { f.attributi = {{"user.nota", "di bordo"}}; },
         Via::AlPosto},
        {"the same security label on both",
         [&](auto& f) {
             f.attributi = etichetta;
             f.nuovoAttributi = etichetta;
         },
         Via::Accanto},
        {"another security label",
         [&](auto& f) {
             f.attributi = etichetta;
             f.nuovoAttributi = {{"security.selinux", "tmp_t"}};
         },
         Via::AlPosto},
        {"a sticky folder, the user's own file", [](auto& f) { f.cartellaSticky = true; }, Via::Accanto},
        {"a sticky folder of the user's, a file the new one would match",
         [](auto& f) {
             f.cartellaSticky = true;
             f.utente = 1002;
             f.proprietarioCartella = 1002;
         },
         Via::Accanto},
        {"a sticky folder of another's, a file the new one would match, not the user's",
         [](auto& f) {
             f.cartellaSticky = true;
             f.utente = 1002;
             f.proprietarioCartella = 0;
         },
         Via::AlPosto},
        {"a sticky folder, the superuser",
         [](auto& f) {
             f.cartellaSticky = true;
             f.utente = 0;
             f.proprietarioCartella = 0;
         },
         Via::Accanto},
        {"a folder that is not sticky, not the user's file but one the new one would match",
         [](auto& f) { f.utente = 1002; }, Via::Accanto},
    };
    for (const Caso& c : casi) {
        FileDiStampa::Sostituzione fatti = base;
        c.fatto(fatti);
        EXPECT_EQ(FileDiStampa::ComeSostituire(fatti), c.via) << c.nome;
    }
}

// --- real files ---

// An ACL as the system keeps it (system.posix_acl_access): its owner, the
// user nobody and the mask may read and write, its group read, others nothing.
QByteArray AclPerNessuno()
{
    QByteArray acl;
    const auto numero = [&](auto n) {
        for (std::size_t i = 0; i < sizeof n; ++i) acl.append(char((std::uint64_t(n) >> (8 * i)) & 0xff));
    };
    const auto voce = [&](std::uint16_t tipo, std::uint16_t permessi, std::uint32_t chi) {
        numero(tipo);
        numero(permessi);
        numero(chi);
    };
    numero(std::uint32_t{2});
    voce(0x01, 6, 0xffffffffu);  // the owner
    voce(0x02, 6, 65534);        // nobody
    voce(0x04, 4, 0xffffffffu);  // the group
    voce(0x10, 6, 0xffffffffu);  // the mask
    voce(0x20, 0, 0xffffffffu);  // others
    return acl;
}

// A file's extended attributes, names and values, its link not followed.
std::map<std::string, std::string> Attributi(const QString& percorso)
{
    const QByteArray nome = QFile::encodeName(percorso);
    std::map<std::string, std::string> attributi;
    std::string nomi(65536, '\0');
    const ssize_t n = ::llistxattr(nome.constData(), nomi.data(), nomi.size());
    for (ssize_t da = 0; da < n;) {
        const std::string chiave = nomi.c_str() + da;
        da += ssize_t(chiave.size()) + 1;
        std::string valore(65536, '\0');
        const ssize_t v = ::lgetxattr(nome.constData(), chiave.c_str(), valore.data(), valore.size());
        valore.resize(std::size_t(std::max<ssize_t>(v, 0)));
        attributi[chiave] = valore;
    }
    return attributi;
}

class VecchioFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(temporanea.isValid());
    }
    void TearDown() override
    {
        FileDiStampa::SenzaFileSenzaNome(false);
        FileDiStampa::NomeMassimoRiferito(0);
        FileDiStampa::AlPassoAlPosto({});
    }
    QString Percorso(const char* nome) const { return cartella.filePath(QString::fromUtf8(nome)); }

    QTemporaryDir cartella;
    TemporaneaDiProva temporanea;  // where an in-place rewrite keeps its copy
};

// In a child process: `documento` printed over the old file `scelto`, which is
// to be rewritten in place. Its exit status: 0 printed, 1 not, 2 not in place,
// 3 the document not written.
int StampaInPosto(const QString& scelto, const QByteArray& documento)
{
    auto f = FileDiStampa::Prepara(scelto);
    if (!f || f->Come() != Via::AlPosto) return 2;
    QFile temporaneo(f->Temporaneo());
    if (!temporaneo.open(QIODevice::WriteOnly) || temporaneo.write(documento) != documento.size()) return 3;
    temporaneo.close();
    return f->Conferma() ? 0 : 1;
}

// An old file of 3,000 bytes, or of 300,000 (longer than the document).
const QByteArray kVecchio = QByteArray("vecchio ").repeated(375);
const QByteArray kVecchioLungo = QByteArray("lungo e vecchio ").repeated(18750);

// Printed over, an old file stays what it was: its owner, group,
// permissions, links and extended attributes. With one name, the user's own,
// and nothing else to keep it is replaced by a rename (another file); else it
// is rewritten in place (the same file): every name of it then holds the new
// document, exactly, whatever the old file's length.
TEST_F(VecchioFile, RestaQuelloCheEra)
{
    const QString scelto = Percorso("tabella.pdf"), secondo = Percorso("secondo.pdf");
    const auto collega = [&]() -> std::string {
        return ::link(QFile::encodeName(scelto).constData(), QFile::encodeName(secondo).constData()) == 0
                   ? std::string()
                   : std::string("no hard link: ") + std::strerror(errno);
    };
    const auto attributo = [&](const char* nome, const QByteArray& valore) -> std::string {
        return ::setxattr(QFile::encodeName(scelto).constData(), nome, valore.constData(), std::size_t(valore.size()),
                          0) == 0
                   ? std::string()
                   : std::string("the test folder's file system takes no ") + nome + ": " + std::strerror(errno);
    };
    // Only the superuser gives a file to another user: elsewhere those cases
    // are ComeSostituire's table's alone.
    const auto cedi = [&](uid_t proprietario, gid_t gruppo) -> std::string {
        return ::chown(QFile::encodeName(scelto).constData(), proprietario, gruppo) == 0
                   ? std::string()
                   : std::string("chown: ") + std::strerror(errno);
    };
    struct Caso {
        const char* nome;
        QByteArray vecchio;
        std::function<std::string()> prepara;  // why the case cannot be made here, or empty
        Via via;
        bool secondoNome;
        bool superutente = false;  // made by the superuser only
    } casi[] = {
        {"the user's own file, one name", kVecchio, [] { return std::string(); }, Via::Accanto, false},
        {"a second hard link", kVecchio, collega, Via::AlPosto, true},
        {"a second hard link, the old file longer than the document", kVecchioLungo, collega, Via::AlPosto, true},
        {"an extended attribute of the user's", kVecchio, [&] { return attributo("user.nota", "di bordo"); },
         Via::AlPosto, false},
        {"an ACL", kVecchio, [&] { return attributo("system.posix_acl_access", AclPerNessuno()); }, Via::AlPosto,
         false},
        {"another owner", kVecchio, [&] { return cedi(65534, gid_t(-1)); }, Via::AlPosto, false, true},
        {"another group", kVecchio, [&] { return cedi(uid_t(-1), 65534); }, Via::AlPosto, false, true},
    };
    std::string saltati;
    for (const Caso& c : casi) {
        if (c.superutente && ::geteuid() != 0) continue;
        SCOPED_TRACE(c.nome);
        for (const bool conNome : {false, true}) {
            SCOPED_TRACE(conNome ? "temporary files with names" : "a temporary file with no name");
            FileDiStampa::SenzaFileSenzaNome(conNome);
            Scrivi(scelto, c.vecchio);
            ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0640), 0);
            std::string perche = c.prepara();
            if (perche.empty() && c.via == Via::AlPosto) perche = SenzaRiscritturaSulPosto(cartella.path());
            if (!perche.empty()) {
                if (!conNome) saltati += std::string(c.nome) + ": " + perche + "; ";
            } else {
                struct stat prima {}, dopo {};
                ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &prima), 0);
                const auto attributiPrima = Attributi(scelto);
                auto f = FileDiStampa::Prepara(scelto);
                ASSERT_TRUE(f);
                EXPECT_EQ(f->Come(), c.via);
                Scrivi(f->Temporaneo(), PdfDiQt());
                EXPECT_TRUE(f->Conferma());
                f.reset();
                EXPECT_EQ(Leggi(scelto), PdfDiQt()) << "the new document, exactly";
                if (c.secondoNome) {
                    EXPECT_EQ(Leggi(secondo), PdfDiQt()) << "the second name too";
                }
                ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &dopo), 0);
                EXPECT_EQ(dopo.st_ino == prima.st_ino, c.via == Via::AlPosto) << "the same file only in place";
                EXPECT_EQ(dopo.st_nlink, prima.st_nlink);
                EXPECT_EQ(dopo.st_uid, prima.st_uid);
                EXPECT_EQ(dopo.st_gid, prima.st_gid);
                EXPECT_EQ(dopo.st_mode & 07777, prima.st_mode & 07777);
                EXPECT_TRUE(Attributi(scelto) == attributiPrima) << "its extended attributes";
                EXPECT_EQ(Temporanei(cartella.path()), QStringList());
                EXPECT_EQ(Temporanei(temporanea.path()), QStringList()) << "the old bytes' copy removed";
            }
            QFile::remove(scelto);
            QFile::remove(secondo);
        }
    }
    if (!saltati.empty()) GTEST_SKIP() << "cases not made here: " << saltati;
}

// A failure in the middle of an in-place rewrite (a write, a sync, the cut to
// the new size) puts the old bytes back, whether the old file is shorter or
// longer than the document: the same file, byte for byte, and the copy of its
// bytes removed. Where the old bytes cannot be put back, their copy stays in
// the system's temporary folder, whole.
TEST_F(VecchioFile, UnGuastoNellaRiscritturaRimetteIVecchiByte)
{
    if (const std::string perche = SenzaRiscritturaSulPosto(cartella.path()); !perche.empty()) GTEST_SKIP() << perche;
    const QString scelto = Percorso("tabella.pdf"), secondo = Percorso("secondo.pdf");
    struct Caso {
        const char* nome;
        Passo guasto;
        bool nonRimessi = false;  // writing the old bytes back fails too
    } casi[] = {
        {"the write fails", Passo::Scritto},
        {"the sync fails", Passo::SuDisco},
        {"the cut to the new size fails", Passo::Accorciato},
        {"the write fails, and so does writing the old bytes back", Passo::Scritto, true},
    };
    for (const Caso& c : casi) {
        for (const QByteArray& vecchio : {kVecchio, kVecchioLungo}) {
            SCOPED_TRACE(std::string(c.nome) + (vecchio.size() > PdfDiQt().size() ? ", a longer old file" : ""));
            Scrivi(scelto, vecchio);
            ASSERT_EQ(::link(QFile::encodeName(scelto).constData(), QFile::encodeName(secondo).constData()), 0);
            struct stat prima {}, dopo {};
            ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &prima), 0);
            std::vector<Passo> passi;
            FileDiStampa::AlPassoAlPosto([&](Passo p) {
                passi.push_back(p);
                return p != c.guasto && !(c.nonRimessi && p == Passo::Rimesso);
            });
            auto f = FileDiStampa::Prepara(scelto);
            ASSERT_TRUE(f);
            ASSERT_EQ(f->Come(), Via::AlPosto);
            Scrivi(f->Temporaneo(), PdfDiQt());
            EXPECT_FALSE(f->Conferma());
            f.reset();
            FileDiStampa::AlPassoAlPosto({});
            EXPECT_EQ(passi.back(), Passo::Rimesso) << "the old bytes were written back";
            ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &dopo), 0);
            EXPECT_EQ(dopo.st_ino, prima.st_ino);
            const QStringList copie = Temporanei(temporanea.path());
            if (c.nonRimessi) {
                ASSERT_EQ(copie.size(), 1);
                EXPECT_TRUE(copie[0].startsWith("strova-stampa-copia-tabella.pdf-")) << copie[0].toStdString();
                EXPECT_EQ(Leggi(temporanea.filePath(copie[0])), vecchio) << "the copy holds the old bytes whole";
                for (const QString& n : copie) QFile::remove(temporanea.filePath(n));
            } else {
                EXPECT_EQ(Leggi(scelto), vecchio) << "the old bytes back, byte for byte";
                EXPECT_EQ(Leggi(secondo), vecchio);
                EXPECT_EQ(copie, QStringList()) << "the copy removed";
            }
            EXPECT_EQ(Temporanei(cartella.path()), QStringList());
            QFile::remove(scelto);
            QFile::remove(secondo);
        }
    }
}

// A printout killed at the worst moment of an in-place rewrite (the new bytes
// written over the old ones, not yet on the disk nor cut to their size) leaves
// the old bytes whole in a copy of the program's own in the system's temporary
// folder: "strova-stampa-copia-<name>-XXXXXX", or "strova-stampa-copia-XXXXXX"
// where the name is too long for that.
TEST_F(VecchioFile, UnaRiscritturaUccisaLasciaLaCopia)
{
    if (const std::string perche = SenzaRiscritturaSulPosto(cartella.path()); !perche.empty()) GTEST_SKIP() << perche;
    const QString lungo = QString(240, QLatin1Char('t')) + ".pdf";
    struct Caso {
        QString nome;
        QString copia;  // how the copy's name begins
    } casi[] = {
        {QStringLiteral("tabella.pdf"), QStringLiteral("strova-stampa-copia-tabella.pdf-")},
        {lungo, QStringLiteral("strova-stampa-copia-")},
    };
    const QByteArray documento = PdfDiQt();  // made before the child, which only writes
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const QString scelto = cartella.filePath(c.nome), secondo = Percorso("secondo.pdf");
        Scrivi(scelto, kVecchioLungo);
        ASSERT_EQ(::link(QFile::encodeName(scelto).constData(), QFile::encodeName(secondo).constData()), 0);
        const int stato = InUnFiglio([&] {
            FileDiStampa::AlPassoAlPosto([](Passo p) {
                if (p == Passo::Scritto) ::raise(SIGKILL);
                return true;
            });
            return StampaInPosto(scelto, documento);
        });
        ASSERT_TRUE(WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL)
            << "the child was not killed mid-rewrite (status " << stato << ")";
        const QByteArray ora = Leggi(scelto);
        EXPECT_TRUE(ora != kVecchioLungo && ora != documento) << "the file was left part new, part old";
        const QStringList copie = Temporanei(temporanea.path());
        ASSERT_EQ(copie.size(), 1) << copie.join(' ').toStdString();
        EXPECT_TRUE(copie[0].startsWith(c.copia)) << copie[0].toStdString();
        EXPECT_EQ(copie[0].size(), c.copia.size() + 6) << "six random signs";
        EXPECT_EQ(Leggi(temporanea.filePath(copie[0])), kVecchioLungo) << "the copy holds the old bytes whole";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(temporanea.filePath(copie[0])).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "for the user's eyes only";
        for (const QString& n : copie) QFile::remove(temporanea.filePath(n));
        QFile::remove(scelto);
        QFile::remove(secondo);
    }
}

// In a shared sticky folder (as /tmp) a user who may write another user's
// file, but not rename over it, prints over it in place: the file stays its
// owner's, the same file, holding the new document. Run as the user nobody by
// a child of the superuser; elsewhere ComeSostituire's table holds the rule.
TEST_F(VecchioFile, InUnaCartellaCondivisaIlFileDiUnAltroSiRiscrive)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes another user's file (ComeSostituire's table does)";
    if (const std::string perche = SenzaRiscritturaSulPosto(cartella.path()); !perche.empty()) GTEST_SKIP() << perche;
    for (const QString& d : {cartella.path(), temporanea.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 01777), 0);
    const QString scelto = Percorso("tabella.pdf");
    Scrivi(scelto, kVecchio);
    ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0666), 0);
    struct stat prima {}, dopo {};
    ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &prima), 0);
    const QByteArray documento = PdfDiQt();
    const int stato = InUnFiglio([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) return 4;
        // Its own descriptors' names (/proc/self/fd) stay its own.
        ::prctl(PR_SET_DUMPABLE, 1);
        return StampaInPosto(scelto, documento);
    });
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "status " << stato;
    EXPECT_EQ(Leggi(scelto), documento);
    ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &dopo), 0);
    EXPECT_EQ(dopo.st_ino, prima.st_ino);
    EXPECT_EQ(dopo.st_uid, prima.st_uid);
    EXPECT_EQ(dopo.st_gid, prima.st_gid);
    EXPECT_EQ(Temporanei(cartella.path()), QStringList());
    EXPECT_EQ(Temporanei(temporanea.path()), QStringList());
}

// --- a name too long for the hidden name beside it ---

// A folder whose file system reports a longest name of 1530 bytes (vfat and
// exFAT do, and take 255 characters): the hidden name beside a chosen name of
// 240 bytes is refused as too long, and the short hidden name is taken, for a
// new file's temporary file and for the name that one with no name takes for
// an instant over an old file.
TEST_F(VecchioFile, UnNomeTroppoLungoPerIlNomeNascosto)
{
    const QString scelto = cartella.filePath(QString(240, QLatin1Char('n')) + ".pdf");
    struct Caso {
        const char* nome;
        bool conNome, vecchio;
    } casi[] = {
        {"a new file, a named temporary file", true, false},
        {"an old file, a temporary file with no name", false, true},
    };
    FileDiStampa::NomeMassimoRiferito(1530);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        FileDiStampa::SenzaFileSenzaNome(c.conNome);
        if (c.vecchio) Scrivi(scelto, kVecchio);
        auto f = FileDiStampa::Prepara(scelto);
        ASSERT_TRUE(f) << "refused";
        if (c.conNome) {
            EXPECT_TRUE(QFileInfo(f->Temporaneo()).fileName().startsWith(".strova-stampa-"))
                << f->Temporaneo().toStdString();
        }
        Scrivi(f->Temporaneo(), PdfDiQt());
        EXPECT_TRUE(f->Conferma());
        f.reset();
        EXPECT_EQ(Leggi(scelto), PdfDiQt());
        EXPECT_EQ(Nomi(cartella.path()), QFileInfo(scelto).fileName().toStdString());
        QFile::remove(scelto);
    }
}

}  // namespace
