// An old file printed over stays what it was: replaced by a rename only where
// the rename keeps it so, otherwise rewritten in place, on every disk a
// desktop meets; a rewrite that fails puts the old bytes back, and one that is
// killed leaves them whole in a copy beside the file, told at the next start;
// two writers at once never tear it. A name too long for the hidden name
// beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/magic.h>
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
#include "platform/avanzi_di_scrittura.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

using Via = Sostituzione::Via;
using Chiamata = DiscoDiProva::Chiamata;

QString MotivoDi(int errore) { return QString::fromLocal8Bit(std::strerror(errore)); }

// --- the rule, over what stat and listxattr tell ---

TEST(ComeSostituire, UnaRinominaSoloDoveLasciaIlFileComEra)
{
    // The user 1000 (group 100) prints over their own file, in their own
    // folder; each case changes one fact.
    Sostituzione::Fatti base;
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
        std::function<void(Sostituzione::Fatti&)> fatto;
        Via via;
    } casi[] = {
        {"the user's own file, one name", [](auto&) {}, Via::Accanto},
        {"no new file could be made beside it", [](auto& f) { f.nuovoFatto = false; }, Via::AlPosto},
        {"a second hard link", [](auto& f) { f.collegamenti = 2; }, Via::AlPosto},
        {"a mount point of its own (a bind mount)", [](auto& f) { f.montato = true; }, Via::AlPosto},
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
        Sostituzione::Fatti fatti = base;
        c.fatto(fatti);
        EXPECT_EQ(Sostituzione::ComeSostituire(fatti), c.via) << c.nome;
    }
}

// --- real files ---

ino_t Inode(const QString& percorso)
{
    struct stat st {};
    return ::stat(QFile::encodeName(percorso).constData(), &st) == 0 ? st.st_ino : 0;
}

bool Collega(const QString& da, const QString& a)
{
    return ::link(QFile::encodeName(da).constData(), QFile::encodeName(a).constData()) == 0;
}

// A second whole PDF, other than PdfDiQt.
QByteArray AltroPdf()
{
    static const QByteArray documento = [] {
        // The same length, one byte of the binary comment after the header
        // ("%PDF-1.4\n%\xE2...") changed.
        QByteArray d = PdfDiQt();
        d[d.indexOf('\n') + 2] = char(d[d.indexOf('\n') + 2] ^ 1);
        return d;
    }();
    return documento;
}

// `documento` printed over `scelto`: what Conferma said, and the way taken
// at the start (in `via`).
EsitoSostituzione Stampa(const QString& scelto, const QByteArray& documento, Via* via = nullptr)
{
    EsitoSostituzione rifiuto;
    auto f = FileDiStampa::Prepara(scelto, &rifiuto);
    if (!f) return rifiuto;
    if (via) *via = f->Come();
    QFile temporaneo(f->Temporaneo());
    if (!temporaneo.open(QIODevice::WriteOnly) || temporaneo.write(documento) != documento.size())
        return EsitoSostituzione::Di(EsitoSostituzione::Guasto::Sistema, EIO);  // the test's own write failed
    temporaneo.close();
    return f->Conferma();
}

class VecchioFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(temporanea.isValid());
        ASSERT_TRUE(stato.isValid());
    }
    QString Percorso(const char* nome) const { return cartella.filePath(QString::fromUtf8(nome)); }
    // The file printed over holds `vecchio`, under two names (a hard link):
    // it is rewritten in place.
    void DueNomi(const QByteArray& vecchio)
    {
        Scrivi(scelto, vecchio);
        ASSERT_TRUE(Collega(scelto, secondo));
    }
    // Both names gone, for the next case.
    void Togli()
    {
        QFile::remove(scelto);
        QFile::remove(secondo);
    }

    QTemporaryDir cartella;
    StatoDiProva stato;            // the user's folder of notes and copies
    TemporaneaDiProva temporanea;  // the system's temporary folder: a rewrite keeps nothing there
    const QString scelto = Percorso("tabella.pdf"), secondo = Percorso("secondo.pdf");
};

// In a child process: `documento` printed over the old file `scelto`, which is
// to be rewritten in place. Its exit status: 0 printed, 1 not, 2 not in place,
// 3 the document not written.
int StampaInPosto(const QString& scelto, const QByteArray& documento)
{
    Via via = Via::Accanto;
    const EsitoSostituzione esito = Stampa(scelto, documento, &via);
    if (via != Via::AlPosto) return 2;
    return esito ? 0 : 1;
}

// An old file of 3,000 bytes, or of 300,000 (longer than the document).
const QByteArray kVecchio = QByteArray("vecchio ").repeated(375);
const QByteArray kVecchioLungo = QByteArray("lungo e vecchio ").repeated(18750);

// Printed over, an old file stays what it was: its owner, group,
// permissions, links and extended attributes. With one name, the user's own,
// and nothing else to keep it is replaced by a rename (another file); else it
// is rewritten in place (the same file): every name of it then holds the new
// document, exactly, whatever the old file's length. Nothing of the
// printout's own is left anywhere.
TEST_F(VecchioFile, RestaQuelloCheEra)
{
    const auto collega = [&]() -> std::string {
        if (const std::string perche = SenzaDueNomiSulPosto(cartella.path()); !perche.empty()) return perche;
        return Collega(scelto, secondo) ? std::string() : std::string("no hard link: ") + std::strerror(errno);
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
            DiscoDiProva disco;
            disco.senzaFileSenzaNome = conNome;
            Scrivi(scelto, c.vecchio);
            ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0640), 0);
            if (const std::string perche = c.prepara(); !perche.empty()) {
                if (!conNome) saltati += std::string(c.nome) + ": " + perche + "; ";
            } else {
                struct stat prima {}, dopo {};
                ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &prima), 0);
                const auto attributiPrima = Attributi(scelto);
                const std::string nomiPrima = Nomi(cartella.path());
                Via via = Via::Accanto;
                const EsitoSostituzione esito = Stampa(scelto, PdfDiQt(), &via);
                EXPECT_TRUE(esito) << esito.Motivo().toStdString();
                EXPECT_EQ(via, c.via);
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
                EXPECT_EQ(Nomi(cartella.path()), nomiPrima) << "no temporary file, no copy";
                EXPECT_EQ(Nomi(temporanea.path()), "");
                EXPECT_EQ(stato.Note(), QStringList()) << "no note of a rewrite left";
            }
            Togli();
        }
    }
    if (!saltati.empty()) GTEST_SKIP() << "cases not made here: " << saltati;
}

// Every disk a desktop meets rewrites a file in place: ext4, XFS and tmpfs,
// and also btrfs (copy-on-write), overlayfs (containers, live systems), ext2
// and ext3 and ramfs (which reserve no space ahead), NFS (no exchange of two
// names, no file without a name). Played here on the test folder's disk. On
// overlayfs a file with a second hard link is refused before anything is
// written, saying why: writing it would split its names.
TEST_F(VecchioFile, OgniDiscoRiscriveSulPosto)
{
    struct Disco {
        const char* nome;
        long tipo;
        bool senzaRiserva, senzaFileSenzaNome, senzaScambio;
    } dischi[] = {
        {"the test folder's own", 0, false, false, false},
        {"btrfs", long(BTRFS_SUPER_MAGIC), false, false, false},
        {"overlayfs", long(OVERLAYFS_SUPER_MAGIC), false, false, false},
        {"ext2 or ext3", long(EXT4_SUPER_MAGIC), true, false, false},
        {"ramfs", long(RAMFS_MAGIC), true, true, false},
        {"NFS", long(NFS_SUPER_MAGIC), true, true, true},
    };
    for (const Disco& d : dischi) {
        for (const bool collegato : {false, true}) {
            SCOPED_TRACE(std::string(d.nome) + (collegato ? ", a second hard link" : ", a user's attribute"));
            DiscoDiProva disco;
            disco.tipo = d.tipo;
            disco.senzaRiserva = d.senzaRiserva;
            disco.senzaFileSenzaNome = d.senzaFileSenzaNome;
            disco.senzaScambio = d.senzaScambio;
            // On a real overlayfs a file of two names would be copied up, its
            // names split, whatever the disk played.
            if (collegato && !SenzaDueNomiSulPosto(cartella.path()).empty()) continue;
            Scrivi(scelto, kVecchioLungo);
            if (collegato) {
                ASSERT_TRUE(Collega(scelto, secondo));
            } else if (::setxattr(QFile::encodeName(scelto).constData(), "user.xdg.origin.url", "https://", 8, 0) !=
                       0) {
                QFile::remove(scelto);
                continue;  // the test folder keeps no user's attribute: the links show the rule
            }
            const ino_t prima = Inode(scelto);
            const bool rifiutato = collegato && d.tipo == long(OVERLAYFS_SUPER_MAGIC);
            // The print dialog asks before anything is drawn.
            const QString ostacolo = OstacoloAllaSostituzione(scelto).Motivo();
            EXPECT_EQ(ostacolo.isEmpty(), !rifiutato) << ostacolo.toStdString();
            Via via = Via::Accanto;
            const EsitoSostituzione esito = Stampa(scelto, PdfDiQt(), &via);
            if (rifiutato) {
                EXPECT_FALSE(esito);
                EXPECT_TRUE(esito.Motivo().contains(QStringLiteral("overlayfs"))) << esito.Motivo().toStdString();
                EXPECT_EQ(Leggi(scelto), kVecchioLungo) << "not touched";
            } else {
                EXPECT_TRUE(esito) << esito.Motivo().toStdString();
                EXPECT_EQ(via, Via::AlPosto);
                EXPECT_EQ(Leggi(scelto), PdfDiQt());
                if (collegato) {
                    EXPECT_EQ(Leggi(secondo), PdfDiQt()) << "one file of two names";
                }
            }
            EXPECT_EQ(Inode(scelto), prima);
            EXPECT_EQ(Copie(cartella.path()), QStringList());
            EXPECT_EQ(stato.Note(), QStringList());
            Togli();
        }
    }
}

// A failure in the middle of an in-place rewrite (a write on a full btrfs, an
// I/O error at the sync, the cut to the new size) puts the old bytes back,
// whether the old file is shorter or longer than the document: the same
// file, byte for byte, the copy of its bytes removed, and the system's reason
// told. A full disk found when the space is reserved fails before any old
// byte is touched. Where the old bytes cannot be put back, their copy stays
// beside the file, whole, and the failure names it.
TEST_F(VecchioFile, UnGuastoNellaRiscritturaRimetteIVecchiByte)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    struct Caso {
        const char* nome;
        long tipo;
        Chiamata chiamata;  // the call on the old file that fails
        int errore;
        bool sempre = false;  // every such call fails, writing the old bytes back too
        bool toccato = true;  // the old file was written before the failure
    } casi[] = {
        {"a write fails: a full btrfs", long(BTRFS_SUPER_MAGIC), Chiamata::Scrivi, ENOSPC},
        {"the sync fails: an I/O error", 0, Chiamata::SuDisco, EIO},
        {"the cut to the new size fails", 0, Chiamata::Accorcia, EIO},
        {"no space can be reserved: a full disk", 0, Chiamata::Riserva, ENOSPC, false, false},
        {"a write fails, and so does writing the old bytes back", 0, Chiamata::Scrivi, EIO, true},
    };
    for (const Caso& c : casi) {
        for (const QByteArray& vecchio : {kVecchio, kVecchioLungo}) {
            SCOPED_TRACE(std::string(c.nome) + (vecchio.size() > PdfDiQt().size() ? ", a longer old file" : ""));
            DueNomi(vecchio);
            const ino_t prima = Inode(scelto);
            DiscoDiProva disco;
            disco.tipo = c.tipo;
            disco.Osserva(scelto);
            int volte = 0;
            disco.prima = [&](Chiamata chiamata, int, bool osservato) {
                if (!osservato || chiamata != c.chiamata) return 0;
                return volte++ == 0 || c.sempre ? c.errore : 0;
            };
            const EsitoSostituzione esito = Stampa(scelto, PdfDiQt());
            EXPECT_FALSE(esito);
            EXPECT_EQ(esito.Motivo(), MotivoDi(c.errore)) << "the system's reason";
            EXPECT_EQ(Inode(scelto), prima);
            const bool scritto = std::any_of(disco.registro.begin(), disco.registro.end(),
                                             [](const auto& v) { return v.chiamata == Chiamata::Scrivi; });
            EXPECT_EQ(scritto, c.toccato);
            const QStringList copie = Copie(cartella.path());
            if (c.sempre) {
                ASSERT_EQ(copie.size(), 1);
                EXPECT_TRUE(NomeDelloSchema(copie[0], "tabella.pdf.strova-copia-")) << copie[0].toStdString();
                EXPECT_EQ(esito.copia, cartella.filePath(copie[0])) << "the failure names the copy";
                EXPECT_EQ(Leggi(cartella.filePath(copie[0])), vecchio) << "the copy holds the old bytes whole";
                QFile::remove(cartella.filePath(copie[0]));
            } else {
                EXPECT_EQ(Leggi(scelto), vecchio) << "the old bytes back, byte for byte";
                EXPECT_EQ(Leggi(secondo), vecchio);
                EXPECT_EQ(copie, QStringList()) << "the copy removed";
                EXPECT_TRUE(esito.copia.isEmpty());
            }
            EXPECT_EQ(stato.Note(), QStringList()) << "told now, not at the next start";
            Togli();
        }
    }
}

// The steps of a rewrite in place, in their order, as the file's size and
// bytes show them at each call: the copy of the old bytes whole under its
// name before any of them is overwritten; the space reserved first; the new
// bytes written over the old ones and on the disk before the file is cut to
// their size; the cut on the disk too.
TEST_F(VecchioFile, LaRiscritturaTagliaSoloDopoCheINuoviByteSonoSulDisco)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    DueNomi(kVecchioLungo);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    bool copiaIntera = false;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        if (osservato && chiamata == Chiamata::Scrivi && !copiaIntera) {
            const QStringList copie = Copie(cartella.path());
            copiaIntera = copie.size() == 1 && NomeDelloSchema(copie[0], "tabella.pdf.strova-copia-") &&
                          Leggi(cartella.filePath(copie[0])) == kVecchioLungo;
        }
        return 0;
    };
    ASSERT_TRUE(Stampa(scelto, PdfDiQt()));
    EXPECT_TRUE(copiaIntera) << "the copy, whole and named, before the first old byte is overwritten";
    const auto& r = disco.registro;
    const auto primo = [&](std::function<bool(const DiscoDiProva::Voce&)> cosa) {
        return std::find_if(r.begin(), r.end(), cosa) - r.begin();
    };
    const auto scritto = primo([](const auto& v) { return v.chiamata == Chiamata::Scrivi; });
    const auto riservato = primo([](const auto& v) { return v.chiamata == Chiamata::Riserva; });
    const auto taglio = primo([&](const auto& v) {
        return v.chiamata == Chiamata::Accorcia && v.argomento == long(PdfDiQt().size());
    });
    const auto nuoviSuDisco = primo([&](const auto& v) {
        return v.chiamata == Chiamata::SuDisco && v.contenuto.startsWith(PdfDiQt());
    });
    ASSERT_LT(taglio, std::ptrdiff_t(r.size())) << "the file was never cut to the document's size";
    EXPECT_LT(riservato, scritto) << "the space reserved before the first write";
    EXPECT_LT(nuoviSuDisco, taglio) << "the new bytes on the disk before the cut";
    EXPECT_EQ(r[std::size_t(nuoviSuDisco)].misura, off_t(kVecchioLungo.size())) << "not cut yet at that sync";
    const auto dopo = std::find_if(r.begin() + taglio, r.end(), [&](const auto& v) {
        return v.chiamata == Chiamata::SuDisco && v.misura == off_t(PdfDiQt().size());
    });
    EXPECT_NE(dopo, r.end()) << "the cut on the disk too";
}

// A printout killed at the worst moment of an in-place rewrite (the new bytes
// written over the old ones, not yet on the disk nor cut to their size)
// leaves the old bytes whole in a copy beside the file, readable by the user
// alone: "<name>.strova-copia-XXXXXX", the name cut to fit where it is long.
// The next start tells where it is, once.
TEST_F(VecchioFile, UnaRiscritturaUccisaLasciaLaCopiaEDiceDove)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QString lungo = QString(240, QLatin1Char('t')) + ".pdf";
    const QByteArray documento = PdfDiQt();  // made before the child, which only writes
    for (const QString& nome : {QStringLiteral("tabella.pdf"), lungo}) {
        SCOPED_TRACE(nome.size() > 100 ? "a long name" : "a short name");
        const QString lui = cartella.filePath(nome);
        Scrivi(lui, kVecchioLungo);
        ASSERT_TRUE(Collega(lui, secondo));
        const int stato_ = InUnFiglio([&] {
            DiscoDiProva disco;
            disco.Osserva(lui);
            disco.prima = [](Chiamata chiamata, int, bool osservato) {
                if (osservato && chiamata == Chiamata::SuDisco) ::raise(SIGKILL);
                return 0;
            };
            return StampaInPosto(lui, documento);
        });
        ASSERT_TRUE(WIFSIGNALED(stato_) && WTERMSIG(stato_) == SIGKILL)
            << "the child was not killed mid-rewrite (status " << stato_ << ")";
        const QByteArray ora = Leggi(lui);
        EXPECT_TRUE(ora != kVecchioLungo && ora != documento) << "the file was left part new, part old";
        const QStringList copie = Copie(cartella.path());
        ASSERT_EQ(copie.size(), 1) << copie.join(' ').toStdString();
        const QString copia = cartella.filePath(copie[0]);
        EXPECT_TRUE(copie[0].startsWith(nome.left(20))) << "its name tells whose it is: " << copie[0].toStdString();
        EXPECT_LE(QFile::encodeName(copie[0]).size(), 255);
        EXPECT_TRUE(copie[0].contains(".strova-copia-"));
        EXPECT_EQ(Leggi(copia), kVecchioLungo) << "the copy holds the old bytes whole";
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(copia).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "for the user's eyes only";
        EXPECT_EQ(Nomi(temporanea.path()), "") << "nothing in the system's temporary folder";

        // The next start.
        const std::vector<RiscritturaInterrotta> interrotte = RiscrittureInterrotte();
        ASSERT_EQ(interrotte.size(), 1u);
        EXPECT_EQ(interrotte[0].file, lui);
        EXPECT_EQ(interrotte[0].copia, copia);
        EXPECT_TRUE(RiscrittureInterrotte().empty()) << "told once";
        EXPECT_EQ(Leggi(copia), kVecchioLungo) << "the copy stays for the user";
        QFile::remove(copia);
        QFile::remove(lui);
        QFile::remove(secondo);
    }
}

// A printout killed while the copy of the old bytes is being made leaves no
// file under a copy's final name (an empty or partial file there would pass
// for the old bytes), and the old file as it was; the next start removes what
// was made and tells nothing. A user's files of look-alike names stay.
TEST_F(VecchioFile, UnaCopiaAMetaNonPortaIlNomeDiUnaCopia)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QByteArray documento = PdfDiQt();
    const QStringList simili{".strova-copia-in-corso-Abc123", "tabella.pdf.strova-copia-Abc123"};
    for (const bool conNome : {false, true}) {
        SCOPED_TRACE(conNome ? "a file system that makes no file without a name" : "a copy with no name");
        DueNomi(kVecchioLungo);
        for (const QString& n : simili) Scrivi(cartella.filePath(n), "dell'utente");
        const int stato_ = InUnFiglio([&] {
            DiscoDiProva disco;
            disco.senzaFileSenzaNome = conNome;
            disco.Osserva(scelto);
            int scritture = 0;
            disco.prima = [&](Chiamata chiamata, int, bool osservato) {
                // The copy's writes: killed at its second block.
                if (!osservato && chiamata == Chiamata::Scrivi && ++scritture == 2) ::raise(SIGKILL);
                return 0;
            };
            return StampaInPosto(scelto, documento);
        });
        ASSERT_TRUE(WIFSIGNALED(stato_) && WTERMSIG(stato_) == SIGKILL) << "status " << stato_;
        EXPECT_EQ(Leggi(scelto), kVecchioLungo);
        for (const QString& n : Copie(cartella.path())) {
            if (!simili.contains(n)) {
                EXPECT_FALSE(NomeDelloSchema(n, "tabella.pdf.strova-copia-")) << n.toStdString();
            }
        }
        EXPECT_TRUE(RiscrittureInterrotte().empty()) << "no copy to tell of";
        EXPECT_EQ(Copie(cartella.path()), simili) << "what was made of it removed, the user's files kept";
        for (const QString& n : simili) EXPECT_EQ(Leggi(cartella.filePath(n)), QByteArray("dell'utente"));
        EXPECT_EQ(stato.Note(), QStringList());
        for (const QString& n : simili) QFile::remove(cartella.filePath(n));
        Togli();
    }
}

// A copy whose note names the file it was made as: once the copy is whole it
// takes its final name from that one, which is then free. A rewrite killed
// after that, and a user's file put under the free name meanwhile: the next
// start tells of the copy and leaves the user's file alone.
TEST_F(VecchioFile, IlNomeLasciatoDaUnaCopiaFinitaNonSiTocca)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QByteArray documento = PdfDiQt();
    DueNomi(kVecchioLungo);
    const int stato_ = InUnFiglio([&] {
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = true;  // the copy is made under a name of its own
        disco.Osserva(scelto);
        disco.prima = [](Chiamata chiamata, int, bool osservato) {
            if (osservato && chiamata == Chiamata::SuDisco) ::raise(SIGKILL);
            return 0;
        };
        return StampaInPosto(scelto, documento);
    });
    ASSERT_TRUE(WIFSIGNALED(stato_) && WTERMSIG(stato_) == SIGKILL) << "status " << stato_;
    // The name the note gave the copy while it was made.
    const QStringList note = stato.Note();
    ASSERT_EQ(note.size(), 1);
    const QList<QByteArray> campi = Leggi(stato.path() + "/strova/riscritture/" + note[0]).split('\0');
    ASSERT_GE(campi.size(), 3);
    const QString parziale = QFile::decodeName(campi[2]);
    ASSERT_TRUE(QFileInfo(parziale).fileName().startsWith(".strova-copia-in-corso-")) << parziale.toStdString();
    ASSERT_FALSE(QFileInfo::exists(parziale)) << "the finished copy took its final name from it";
    Scrivi(parziale, "dell'utente");

    const std::vector<RiscritturaInterrotta> interrotte = RiscrittureInterrotte();
    ASSERT_EQ(interrotte.size(), 1u);
    EXPECT_EQ(Leggi(interrotte[0].copia), kVecchioLungo);
    EXPECT_EQ(Leggi(parziale), QByteArray("dell'utente")) << "the user's file under the free name stays";
    QFile::remove(parziale);
    QFile::remove(interrotte[0].copia);
    Togli();
}

// Where the file's folder cannot be written, the copy of its old bytes waits
// in the user's own folder of copies, on a disk a reboot keeps, not in the
// system's temporary folder; a rewrite that ends well leaves nothing there.
TEST_F(VecchioFile, DoveLaCartellaNonSiScriveLaCopiaStaNellaCartellaDellUtente)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QByteArray documento = PdfDiQt();
    const QString copie = stato.path() + QStringLiteral("/strova/copie");
    for (const bool uccisa : {false, true}) {
        SCOPED_TRACE(uccisa ? "killed mid-rewrite" : "ended well");
        DueNomi(kVecchioLungo);
        ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), 0755), 0);
        // The superuser may write in any folder: the child becomes nobody,
        // with a folder of state of its own to write in.
        if (::geteuid() == 0) {
            for (const QString& d : {stato.path(), temporanea.path()})
                ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 01777), 0);
        }
        const bool root = ::geteuid() == 0;
        const int stato_ = InUnFiglio([&] {
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) return 4;
            ::prctl(PR_SET_DUMPABLE, 1);  // its own descriptors' names (/proc/self/fd) stay its own
            if (!root && ::chmod(QFile::encodeName(cartella.path()).constData(), 0555) != 0) return 5;
            DiscoDiProva disco;
            disco.Osserva(scelto);
            disco.prima = [&](Chiamata chiamata, int, bool osservato) {
                if (uccisa && osservato && chiamata == Chiamata::SuDisco) ::raise(SIGKILL);
                return 0;
            };
            return StampaInPosto(scelto, documento);
        });
        ::chmod(QFile::encodeName(cartella.path()).constData(), 0755);
        if (uccisa) {
            ASSERT_TRUE(WIFSIGNALED(stato_) && WTERMSIG(stato_) == SIGKILL) << "status " << stato_;
            const QStringList fatte = Copie(copie);
            ASSERT_EQ(fatte.size(), 1);
            EXPECT_EQ(Leggi(QDir(copie).filePath(fatte[0])), kVecchioLungo);
            const std::vector<RiscritturaInterrotta> interrotte = RiscrittureInterrotte();
            ASSERT_EQ(interrotte.size(), 1u);
            EXPECT_EQ(interrotte[0].copia, QDir(copie).filePath(fatte[0]));
            QFile::remove(QDir(copie).filePath(fatte[0]));
        } else {
            ASSERT_TRUE(WIFEXITED(stato_)) << "status " << stato_;
            EXPECT_EQ(WEXITSTATUS(stato_), 0);
            EXPECT_EQ(Leggi(scelto), documento);
            EXPECT_EQ(Leggi(secondo), documento);
            EXPECT_EQ(Copie(copie), QStringList());
        }
        EXPECT_EQ(Copie(cartella.path()), QStringList());
        EXPECT_EQ(Nomi(temporanea.path()), "");
        Togli();
    }
}

// Two writers into one file that is rewritten in place. The second one,
// arriving while the first rewrites it, waits for it and, when the first
// holds on, fails saying so; the first ends with its whole document under
// both names.
TEST_F(VecchioFile, UnSecondoScrittoreNonStrappaIlFile)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    DueNomi(kVecchioLungo);
    Sostituzione::Scelte scelte;
    scelte.marca = QStringLiteral(".strova-stampa-");
    scelte.attesa = std::chrono::milliseconds(300);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    EsitoSostituzione dell_altro;
    bool arrivato = false;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        if (osservato && chiamata == Chiamata::Scrivi && !arrivato) {
            arrivato = true;
            dell_altro = SostituisciFile(scelto, AltroPdf(), scelte);
        }
        return 0;
    };
    const EsitoSostituzione primo = SostituisciFile(scelto, PdfDiQt(), scelte);
    ASSERT_TRUE(arrivato);
    EXPECT_TRUE(primo) << primo.Motivo().toStdString();
    EXPECT_FALSE(dell_altro);
    EXPECT_TRUE(dell_altro.Motivo().contains(QStringLiteral("in uso"))) << dell_altro.Motivo().toStdString();
    EXPECT_EQ(Leggi(scelto), PdfDiQt());
    EXPECT_EQ(Leggi(secondo), PdfDiQt());
    EXPECT_EQ(Copie(cartella.path()), QStringList());
}

// A program that takes no lock and writes into the file while it is
// rewritten (an editor, a copy): the rewrite is not told done, since the file
// does not hold exactly the new bytes; the old bytes go back.
TEST_F(VecchioFile, UnoScrittoreSenzaBloccoNonPassaPerRiuscita)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    DueNomi(kVecchio);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    bool scritto = false;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        // Once the file is cut to the document's size, before it is synced.
        if (osservato && chiamata == Chiamata::SuDisco && !scritto && !disco.registro.empty() &&
            std::any_of(disco.registro.begin(), disco.registro.end(),
                        [](const auto& v) { return v.chiamata == Chiamata::Accorcia; })) {
            scritto = true;
            const int fd = ::open(QFile::encodeName(secondo).constData(), O_WRONLY | O_CLOEXEC);
            EXPECT_EQ(::pwrite(fd, "altro", 5, 100), 5);
            ::close(fd);
        }
        return 0;
    };
    const EsitoSostituzione esito = Stampa(scelto, PdfDiQt());
    ASSERT_TRUE(scritto);
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.Motivo().contains(QStringLiteral("altro programma"))) << esito.Motivo().toStdString();
    EXPECT_EQ(Leggi(scelto), kVecchio) << "the old bytes back";
    EXPECT_EQ(Copie(cartella.path()), QStringList());
}

// Two printouts at once, in two processes, into one file of two names: each
// pair ends with one whole document under both names, never a mix of the
// two; a printout that says it is done left its document there, unless the
// other one ended after it.
TEST_F(VecchioFile, DueStampeInsiemeLascianoUnDocumentoIntero)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QByteArray documenti[2] = {PdfDiQtLungo(), AltroPdf()};
    for (int coppia = 0; coppia < 20; ++coppia) {
        SCOPED_TRACE("pair " + std::to_string(coppia));
        DueNomi(kVecchioLungo);
        int via[2];
        ASSERT_EQ(::pipe2(via, O_CLOEXEC), 0);
        pid_t figli[2];
        for (int i = 0; i < 2; ++i) {
            figli[i] = ::fork();
            ASSERT_NE(figli[i], -1);
            if (figli[i] == 0) {
                ::close(via[1]);
                char c;
                (void)!::read(via[0], &c, 1);  // both start when the pipe closes
                alarm(60);
                _exit(StampaInPosto(scelto, documenti[i]));
            }
        }
        ::close(via[0]);
        ::close(via[1]);
        int riuscite = 0;
        for (pid_t figlio : figli) {
            int s = 0;
            ASSERT_EQ(::waitpid(figlio, &s, 0), figlio);
            ASSERT_TRUE(WIFEXITED(s)) << "status " << s;
            ASSERT_TRUE(WEXITSTATUS(s) <= 1) << "status " << WEXITSTATUS(s);
            riuscite += WEXITSTATUS(s) == 0;
        }
        const QByteArray ora = Leggi(scelto);
        EXPECT_TRUE(ora == documenti[0] || ora == documenti[1]) << "a whole document, " << ora.size() << " bytes";
        EXPECT_EQ(Leggi(secondo), ora);
        EXPECT_GE(riuscite, 1);
        EXPECT_EQ(Copie(cartella.path()), QStringList());
        Togli();
    }
    EXPECT_EQ(stato.Note(), QStringList());
}

// While a printout is drawn the old file may change: a second name given to
// it counts at the end (it is rewritten in place, and both names hold the
// new document); another file moved over the chosen name is never written
// over, whether it comes while the document is drawn or in the instant before
// the names are exchanged: the printout fails saying so, and the file that
// has the name keeps its bytes.
TEST_F(VecchioFile, UnNomeDatoOUnFileSpostatoMentreSiStampa)
{
    const QString altro = Percorso("altro.pdf");
    enum class Cosa { SecondoNome, Spostato, SpostatoAlloScambio };
    struct Caso {
        const char* nome;
        Cosa cosa;
        bool collegatoPrima;  // a second name from the start: rewritten in place
    } casi[] = {
        {"a second name given meanwhile", Cosa::SecondoNome, false},
        {"another file moved over it, a file of one name", Cosa::Spostato, false},
        {"another file moved over it, a file of two names", Cosa::Spostato, true},
        {"another file moved over it in the instant before the exchange", Cosa::SpostatoAlloScambio, false},
    };
    const auto sposta = [&] {
        Scrivi(altro, "altro");
        return ::rename(QFile::encodeName(altro).constData(), QFile::encodeName(scelto).constData()) == 0;
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if ((c.collegatoPrima || c.cosa == Cosa::SecondoNome) && !SenzaDueNomiSulPosto(cartella.path()).empty())
            continue;  // a file of two names is refused there
        Scrivi(scelto, kVecchio);
        if (c.collegatoPrima) {
            ASSERT_TRUE(Collega(scelto, secondo));
        }
        DiscoDiProva disco;
        auto f = FileDiStampa::Prepara(scelto);
        ASSERT_TRUE(f);
        Scrivi(f->Temporaneo(), PdfDiQt());
        if (c.cosa == Cosa::SecondoNome) {
            ASSERT_TRUE(Collega(scelto, secondo));
        }
        if (c.cosa == Cosa::Spostato) {
            ASSERT_TRUE(sposta());
        }
        bool spostato = false;
        if (c.cosa == Cosa::SpostatoAlloScambio)
            disco.prima = [&](Chiamata chiamata, int, bool) {
                if (chiamata == Chiamata::Rinomina && !spostato) spostato = sposta();
                return 0;
            };
        const EsitoSostituzione esito = f->Conferma();
        f.reset();
        if (c.cosa == Cosa::SecondoNome) {
            EXPECT_TRUE(esito) << esito.Motivo().toStdString();
            EXPECT_EQ(Leggi(scelto), PdfDiQt());
            EXPECT_EQ(Leggi(secondo), PdfDiQt()) << "the second name holds the new document too";
        } else {
            if (c.cosa == Cosa::SpostatoAlloScambio) {
                EXPECT_TRUE(spostato);
            }
            EXPECT_FALSE(esito);
            EXPECT_FALSE(esito.Motivo().isEmpty());
            EXPECT_EQ(Leggi(scelto), QByteArray("altro")) << "the file moved there keeps its bytes";
            if (c.collegatoPrima) {
                EXPECT_EQ(Leggi(secondo), kVecchio) << "the old file as it was";
            }
        }
        EXPECT_EQ(Temporanei(cartella.path()), QStringList());
        EXPECT_EQ(Copie(cartella.path()), QStringList());
        Togli();
    }
}

// In a shared sticky folder (as /tmp) a user who may write another user's
// file, but not rename over it, prints over it in place: the file stays its
// owner's, the same file, holding the new document. Run as the user nobody by
// a child of the superuser; elsewhere ComeSostituire's table holds the rule.
TEST_F(VecchioFile, InUnaCartellaCondivisaIlFileDiUnAltroSiRiscrive)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes another user's file (ComeSostituire's table does)";
    for (const QString& d : {cartella.path(), temporanea.path(), stato.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 01777), 0);
    Scrivi(scelto, kVecchio);
    ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0666), 0);
    struct stat prima {}, dopo {};
    ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &prima), 0);
    const QByteArray documento = PdfDiQt();
    const int stato_ = InUnFiglio([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) return 4;
        // Its own descriptors' names (/proc/self/fd) stay its own.
        ::prctl(PR_SET_DUMPABLE, 1);
        return StampaInPosto(scelto, documento);
    });
    EXPECT_TRUE(WIFEXITED(stato_) && WEXITSTATUS(stato_) == 0) << "status " << stato_;
    EXPECT_EQ(Leggi(scelto), documento);
    ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &dopo), 0);
    EXPECT_EQ(dopo.st_ino, prima.st_ino);
    EXPECT_EQ(dopo.st_uid, prima.st_uid);
    EXPECT_EQ(dopo.st_gid, prima.st_gid);
    EXPECT_EQ(Nomi(cartella.path()), "tabella.pdf");
    EXPECT_EQ(Nomi(temporanea.path()), "");
}

// --- a name too long for the hidden name beside it ---

// A folder whose file system reports a longest name of 1530 bytes (vfat and
// exFAT do, and take 255 characters): the hidden name beside a chosen name of
// 240 bytes is refused as too long, and the short hidden name is taken, for a
// new file's temporary file and for the name that one with no name takes for
// an instant over an old file.
TEST_F(VecchioFile, UnNomeTroppoLungoPerIlNomeNascosto)
{
    const QString lungo = cartella.filePath(QString(240, QLatin1Char('n')) + ".pdf");
    struct Caso {
        const char* nome;
        bool conNome, vecchio;
    } casi[] = {
        {"a new file, a named temporary file", true, false},
        {"an old file, a temporary file with no name", false, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DiscoDiProva disco;
        disco.nomeMassimo = 1530;
        disco.senzaFileSenzaNome = c.conNome;
        if (c.vecchio) Scrivi(lungo, kVecchio);
        auto f = FileDiStampa::Prepara(lungo);
        ASSERT_TRUE(f) << "refused";
        if (c.conNome) {
            EXPECT_TRUE(QFileInfo(f->Temporaneo()).fileName().startsWith(".strova-stampa-"))
                << f->Temporaneo().toStdString();
        }
        Scrivi(f->Temporaneo(), PdfDiQt());
        EXPECT_TRUE(f->Conferma());
        f.reset();
        EXPECT_EQ(Leggi(lungo), PdfDiQt());
        EXPECT_EQ(Nomi(cartella.path()), QFileInfo(lungo).fileName().toStdString());
        QFile::remove(lungo);
    }
}

// --- names that lead elsewhere ---

// A name through a process's open files (/proc/<pid>/fd: /dev/stdout and
// /dev/fd lead there) means another file to every program that opens it: it
// is refused whatever it leads to, a regular file included.
TEST_F(VecchioFile, UnNomeAttraversoIFileApertiDiUnProgrammaSiRifiuta)
{
    const QString file = Percorso("uscita.txt");
    Scrivi(file, "dell'utente");
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const QString collegamento = Percorso("al-descrittore");
    const QString descrittore = QStringLiteral("/proc/self/fd/%1").arg(fd);
    ASSERT_EQ(::symlink(QFile::encodeName(descrittore).constData(), QFile::encodeName(collegamento).constData()), 0);
    for (const QString& nome : {descrittore, QStringLiteral("/dev/fd/%1").arg(fd), QStringLiteral("/dev/stdout"),
                                QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd), collegamento}) {
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(EsaminaUscita(nome).genere, UscitaDelNome::Genere::Descrittore);
        EXPECT_FALSE(FileDiStampa::Prepara(nome));
    }
    ::close(fd);
    EXPECT_EQ(Leggi(file), QByteArray("dell'utente"));
}

// In a sticky folder anyone may write in (/tmp), a link whose owner is
// neither the user nor the folder's owner is not followed, as the kernel
// would not follow it: another user could lead the output anywhere. The
// other three sides of the rule follow it.
TEST_F(VecchioFile, UnCollegamentoAltruiInUnaCartellaCondivisaSiRifiuta)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes another user's link";
    const QString condivisa = Percorso("condivisa"), bersaglio = Percorso("bersaglio.txt");
    ASSERT_TRUE(QDir().mkdir(condivisa));
    Scrivi(bersaglio, "di root");
    const QString collegamento = condivisa + QStringLiteral("/stampa.pdf");
    ASSERT_EQ(::symlink(QFile::encodeName(bersaglio).constData(), QFile::encodeName(collegamento).constData()), 0);
    struct Caso {
        const char* nome;
        mode_t modo;
        uid_t cartella, collegamento;
        bool rifiutato;
    } casi[] = {
        {"sticky, anyone writes: another user's link", 01777, 0, 65534, true},
        {"sticky, anyone writes: the user's own link", 01777, 0, 0, false},
        {"sticky, anyone writes: the folder owner's link", 01777, 65534, 65534, false},
        {"not sticky: another user's link", 0777, 0, 65534, false},
        {"sticky, only its owner writes: another user's link", 01755, 0, 65534, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(::chown(QFile::encodeName(condivisa).constData(), c.cartella, gid_t(-1)), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(condivisa).constData(), c.modo), 0);
        ASSERT_EQ(::lchown(QFile::encodeName(collegamento).constData(), c.collegamento, gid_t(-1)), 0);
        const UscitaDelNome uscita = EsaminaUscita(collegamento);
        EXPECT_EQ(uscita.genere == UscitaDelNome::Genere::Altrui, c.rifiutato);
        if (!c.rifiutato) {
            EXPECT_EQ(uscita.genere, UscitaDelNome::Genere::File);
            EXPECT_EQ(uscita.destinazione, bersaglio);
        }
        EXPECT_EQ(bool(FileDiStampa::Prepara(collegamento)), !c.rifiutato);
    }
    EXPECT_EQ(Leggi(bersaglio), QByteArray("di root"));
}

}  // namespace
