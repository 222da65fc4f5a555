// The writer of every file the program replaces, tested directly: an old
// file stays what it was (its links, owner, group, permissions, ACL and
// attributes; in a sticky folder, on a mount point, on every disk a desktop
// meets), replaced by a rename only where the rename keeps it so, otherwise
// rewritten in place; a rewrite that fails puts the old bytes back, and one
// that is killed leaves them whole in a copy, told at the next start; two
// writers at once never tear it; a name leads where it leads, and only a
// regular file is written. Each caller's own choices (the hidden names' mark
// and end, a new file opened to whoever writes in its folder) are a column of
// the tables where they make a difference.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <linux/falloc.h>
#include <linux/magic.h>
#include <map>
#include <string>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "platform/avanzi_di_scrittura.h"
#include "platform/sostituzione.h"
#include "tests/platform/cedi.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/disco_piccolo.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/lettore_di_riserva.h"
#include "tests/senza_privilegi.h"

namespace {

using Via = Sostituzione::Via;
using Chiamata = DiscoDiProva::Chiamata;

using Guasto = EsitoSostituzione::Guasto;

// --- the callers' choices ---

// A printout's: hidden names ".<name>.strova-stampa-XXXXXX", ".pdf" at their
// end for a PDF file (as platform/file_di_stampa.cpp asks).
Sostituzione::Scelte PerLaStampa()
{
    Sostituzione::Scelte scelte;
    scelte.marca = QStringLiteral(".strova-stampa-");
    scelte.estensione = QStringLiteral(".pdf");
    return scelte;
}

// One of the four files': ".<name>.strova-salvataggio-XXXXXX", a new file
// opened to whoever writes in its folder (as platform/file_testo.cpp asks).
Sostituzione::Scelte PerIQuattroFile()
{
    Sostituzione::Scelte scelte;
    scelte.marca = QStringLiteral(".strova-salvataggio-");
    scelte.perChiScriveNellaCartella = true;
    return scelte;
}

struct Chiamante {
    const char* nome;
    Sostituzione::Scelte scelte;
};
const Chiamante kChiamanti[] = {
    {"a printout", PerLaStampa()},
    {"one of the four files", PerIQuattroFile()},
};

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
    // A sticky folder owned by `cartella`, the writer run by `utente`.
    const auto sticky = [](uid_t utente, uid_t cartella) {
        return [=](Sostituzione::Fatti& f) {
            f.cartellaSticky = true;
            f.utente = utente;
            f.proprietarioCartella = cartella;
        };
    };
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
        {"a sticky folder of the user's, a file the new one would match", sticky(1002, 1002), Via::Accanto},
        {"a sticky folder of another's, a file the new one would match, not the user's", sticky(1002, 0),
         Via::AlPosto},
        {"a sticky folder, the superuser", sticky(0, 0), Via::Accanto},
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

// The file `scelto` leads to replaced by `dati` with a caller's choices
// (a printout's unless told): what Conferma said, and the way the writer
// would take at the start (in `via`). The test writes the temporary file
// through its descriptor, by the system's own call: no call of the seam is
// the test's.
EsitoSostituzione Sostituisci(const QString& scelto, const QByteArray& dati,
                              const Sostituzione::Scelte& scelte = PerLaStampa(), Via* via = nullptr)
{
    EsitoSostituzione rifiuto;
    auto s = Sostituzione::Prepara(scelto, scelte, &rifiuto);
    if (!s) return rifiuto;
    if (via) *via = s->Come();
    for (qsizetype fatti = 0; fatti < dati.size();) {
        const ssize_t n = ::pwrite(s->Descrittore(), dati.constData() + fatti, size_t(dati.size() - fatti), fatti);
        if (n <= 0) return EsitoSostituzione::Di(Guasto::Sistema, EIO);  // the test's own write failed
        fatti += n;
    }
    return s->Conferma();
}

// `dati` into the temporary file of `s`, through its descriptor.
void ScriviNelTemporaneo(Sostituzione& s, const QByteArray& dati)
{
    ASSERT_EQ(::ftruncate(s.Descrittore(), 0), 0);
    ASSERT_EQ(::pwrite(s.Descrittore(), dati.constData(), size_t(dati.size()), 0), ssize_t(dati.size()));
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

// In a child process: the old file `scelto`, which is to be rewritten in
// place, replaced by `documento`. Its exit status: 0 replaced, 1 not, 2 not
// in place.
int SostituisciInPosto(const QString& scelto, const QByteArray& documento)
{
    Via via = Via::Accanto;
    const EsitoSostituzione esito = Sostituisci(scelto, documento, PerLaStampa(), &via);
    if (via != Via::AlPosto) return 2;
    return esito ? 0 : 1;
}

// In a child process: the old file `scelto` rewritten in place by
// `documento`, the child killed at the second write of the copy of its old
// bytes (`conNome`: on a file system that makes no file without a name).
int UccisoMentreSiCopia(const QString& scelto, const QByteArray& documento, bool conNome)
{
    DiscoDiProva disco;
    disco.senzaFileSenzaNome = conNome;
    disco.Osserva(scelto);
    int scritture = 0;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        if (!osservato && chiamata == Chiamata::Scrivi && ++scritture == 2) ::raise(SIGKILL);
        return 0;
    };
    return SostituisciInPosto(scelto, documento);
}

// An old file of 3,000 bytes, or of 300,000 (longer than the document).
const QByteArray kVecchio = QByteArray("vecchio ").repeated(375);
const QByteArray kVecchioLungo = QByteArray("lungo e vecchio ").repeated(18750);

// Replaced, an old file stays what it was: its owner, group, permissions,
// links and extended attributes. With one name, the user's own, and nothing
// else to keep it is replaced by a rename (another file); else it is
// rewritten in place (the same file): every name of it then holds the new
// bytes, exactly, whatever the old file's length. A link stays a link, and
// the file it leads to takes the bytes (one to no file yet makes the file
// where it points). Nothing of the writer's own is left anywhere, whichever
// caller's choices it runs with.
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
    // The chosen name made a link to `punta` (a file, or no file yet).
    const auto collegamento = [&](const char* punta, bool file) -> std::string {
        const QByteArray a = QFile::encodeName(scelto), b = QFile::encodeName(Percorso(punta));
        const bool fatto = file ? ::rename(a.constData(), b.constData()) == 0 : ::unlink(a.constData()) == 0;
        return fatto && ::symlink(punta, a.constData()) == 0 ? std::string() : std::string("no link");
    };
    struct Caso {
        const char* nome;
        QByteArray vecchio;
        std::function<std::string()> prepara;  // why the case cannot be made here, or empty
        Via via;
        bool secondoNome;
        bool superutente = false;  // made by the superuser only
        const char* scritto = nullptr;  // the file that takes the bytes, where not the chosen name
    } casi[] = {
        {"the user's own file, one name", kVecchio, [] { return std::string(); }, Via::Accanto, false},
        {"a second hard link", kVecchio, collega, Via::AlPosto, true},
        {"a second hard link, the old file longer than the new bytes", kVecchioLungo, collega, Via::AlPosto, true},
        {"an extended attribute of the user's", kVecchio, [&] { return attributo("user.nota", "di bordo"); },
         Via::AlPosto, false},
        {"an ACL", kVecchio, [&] { return attributo("system.posix_acl_access", AclPerNessuno()); }, Via::AlPosto,
         false},
        {"another owner", kVecchio, [&] { return cedi(65534, gid_t(-1)); }, Via::AlPosto, false, true},
        {"another group", kVecchio, [&] { return cedi(uid_t(-1), 65534); }, Via::AlPosto, false, true},
        {"another owner and group", kVecchio, [&] { return cedi(65534, 65534); }, Via::AlPosto, false, true},
        {"a link to the file", kVecchio, [&] { return collegamento("vero.pdf", true); }, Via::Accanto, false, false,
         "vero.pdf"},
        {"a link to no file yet", kVecchio, [&] { return collegamento("nuovo.pdf", false); }, Via::Accanto, false,
         false, "nuovo.pdf"},
    };
    std::string saltati;
    for (const Chiamante& chi : kChiamanti) {
        SCOPED_TRACE(chi.nome);
        for (const Caso& c : casi) {
            if (c.superutente && ::geteuid() != 0) continue;
            SCOPED_TRACE(c.nome);
            const QString scritto = c.scritto ? Percorso(c.scritto) : scelto;
            for (const bool conNome : {false, true}) {
                SCOPED_TRACE(conNome ? "temporary files with names" : "a temporary file with no name");
                DiscoDiProva disco;
                disco.senzaFileSenzaNome = conNome;
                Scrivi(scelto, c.vecchio);
                ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0640), 0);
                if (const std::string perche = c.prepara(); !perche.empty()) {
                    if (!conNome && &chi == &kChiamanti[0]) saltati += std::string(c.nome) + ": " + perche + "; ";
                } else {
                    struct stat prima {}, dopo {};
                    const bool cera = ::stat(QFile::encodeName(scritto).constData(), &prima) == 0;
                    const auto attributiPrima = Attributi(scritto);
                    QStringList nomiAttesi = QDir(cartella.path())
                                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                            QDir::NoDotAndDotDot);
                    if (!cera) nomiAttesi << QFileInfo(scritto).fileName();
                    nomiAttesi.sort();
                    Via via = Via::Accanto;
                    const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt(), chi.scelte, &via);
                    EXPECT_TRUE(esito) << esito.Motivo().toStdString();
                    if (cera) {
                        EXPECT_EQ(via, c.via);
                    }
                    EXPECT_EQ(Leggi(scritto), PdfDiQt()) << "the new bytes, exactly";
                    if (c.secondoNome) {
                        EXPECT_EQ(Leggi(secondo), PdfDiQt()) << "the second name too";
                    }
                    if (c.scritto) {
                        EXPECT_TRUE(QFileInfo(scelto).isSymLink()) << "the link stays a link";
                    }
                    ASSERT_EQ(::stat(QFile::encodeName(scritto).constData(), &dopo), 0);
                    if (cera) {
                        EXPECT_EQ(dopo.st_ino == prima.st_ino, c.via == Via::AlPosto) << "the same file only in place";
                        EXPECT_EQ(dopo.st_nlink, prima.st_nlink);
                        EXPECT_EQ(dopo.st_uid, prima.st_uid);
                        EXPECT_EQ(dopo.st_gid, prima.st_gid);
                        EXPECT_EQ(dopo.st_mode & 07777, prima.st_mode & 07777);
                        EXPECT_TRUE(Attributi(scritto) == attributiPrima) << "its extended attributes";
                    }
                    QStringList nomi = QDir(cartella.path())
                                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                      QDir::NoDotAndDotDot);
                    nomi.sort();
                    EXPECT_EQ(nomi, nomiAttesi) << "no temporary file, no copy";
                    EXPECT_EQ(Nomi(temporanea.path()), "");
                    EXPECT_EQ(stato.Note(), QStringList()) << "no note of a rewrite left";
                }
                for (const QString& n :
                     QDir(cartella.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
                    QFile::remove(cartella.filePath(n));
            }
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
            // Asked before anything is written (the print dialog asks so).
            const EsitoSostituzione ostacolo = OstacoloAllaSostituzione(scelto);
            EXPECT_EQ(ostacolo.guasto, rifiutato ? Guasto::DueNomiSuOverlayfs : Guasto::Nessuno);
            Via via = Via::Accanto;
            const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt(), PerLaStampa(), &via);
            if (rifiutato) {
                EXPECT_EQ(esito.guasto, Guasto::DueNomiSuOverlayfs) << esito.Motivo().toStdString();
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
// byte is touched. Where the old bytes cannot be put back on the disk, their copy stays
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
        {"the sync fails, and so does every sync of the old bytes back", 0, Chiamata::SuDisco, EIO, true},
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
            const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt());
            EXPECT_EQ(esito.guasto, Guasto::Sistema) << esito.Motivo().toStdString();
            EXPECT_EQ(esito.errore, c.errore) << "the system's reason";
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
    ASSERT_TRUE(Sostituisci(scelto, PdfDiQt()));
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
            return SostituisciInPosto(lui, documento);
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
        const int stato_ = InUnFiglio([&] { return UccisoMentreSiCopia(scelto, documento, conNome); });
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
        return SostituisciInPosto(scelto, documento);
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
        // with a folder of state of its own to write in (nobody's own: the
        // program uses no folder of state another user owns).
        if (::geteuid() == 0) {
            ASSERT_EQ(::chmod(QFile::encodeName(temporanea.path()).constData(), 01777), 0);
            ASSERT_TRUE(Cedi(stato.path(), 65534));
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
            return SostituisciInPosto(scelto, documento);
        });
        ::chmod(QFile::encodeName(cartella.path()).constData(), 0755);
        // The next start is the superuser's again, with its folder of state.
        if (root) {
            ASSERT_TRUE(Cedi(stato.path(), 0));
        }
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
    EXPECT_EQ(dell_altro.guasto, Guasto::InUso) << dell_altro.Motivo().toStdString();
    EXPECT_EQ(Leggi(scelto), PdfDiQt());
    EXPECT_EQ(Leggi(secondo), PdfDiQt());
    EXPECT_EQ(Copie(cartella.path()), QStringList());
}

// A program that takes no lock and writes into the file while it is
// rewritten (an editor, a copy), over the new bytes or past their end: the
// rewrite is not told done, since the file does not hold exactly the new
// bytes; the old bytes go back.
TEST_F(VecchioFile, UnoScrittoreSenzaBloccoNonPassaPerRiuscita)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    for (const off_t dove : {off_t(100), off_t(PdfDiQt().size())}) {
        SCOPED_TRACE(dove == 100 ? "over the new bytes" : "past their end");
        DueNomi(kVecchio);
        DiscoDiProva disco;
        disco.Osserva(scelto);
        bool scritto = false;
        disco.prima = [&](Chiamata chiamata, int, bool osservato) {
            // Once the file is cut to the new bytes' size, before it is synced.
            if (osservato && chiamata == Chiamata::SuDisco && !scritto && !disco.registro.empty() &&
                std::any_of(disco.registro.begin(), disco.registro.end(),
                            [](const auto& v) { return v.chiamata == Chiamata::Accorcia; })) {
                scritto = true;
                const int fd = ::open(QFile::encodeName(secondo).constData(), O_WRONLY | O_CLOEXEC);
                EXPECT_EQ(::pwrite(fd, "altro", 5, dove), 5);
                ::close(fd);
            }
            return 0;
        };
        const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt());
        ASSERT_TRUE(scritto);
        EXPECT_EQ(esito.guasto, Guasto::Cambiato) << esito.Motivo().toStdString();
        EXPECT_EQ(Leggi(scelto), kVecchio) << "the old bytes back";
        EXPECT_EQ(Copie(cartella.path()), QStringList());
        Togli();
    }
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
                _exit(SostituisciInPosto(scelto, documenti[i]));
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
        auto f = Sostituzione::Prepara(scelto, PerLaStampa());
        ASSERT_TRUE(f);
        ScriviNelTemporaneo(*f, PdfDiQt());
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
    for (const QString& d : {cartella.path(), temporanea.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 01777), 0);
    ASSERT_TRUE(Cedi(stato.path(), 65534));  // nobody's own folder of state
    Scrivi(scelto, kVecchio);
    ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0666), 0);
    struct stat prima {}, dopo {};
    ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &prima), 0);
    const QByteArray documento = PdfDiQt();
    const int stato_ = InUnFiglio([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) return 4;
        // Its own descriptors' names (/proc/self/fd) stay its own.
        ::prctl(PR_SET_DUMPABLE, 1);
        return SostituisciInPosto(scelto, documento);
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

// --- a new file ---

// A new file is opened to whoever may write in its folder where its caller
// asks it (the four files, as the folder's lock is), whatever the umask:
// reading and writing for the folder's group (and the folder's group for the
// file) where the group may write there, for everyone where anyone may; a file
// of the folder's one user stays the umask's. Where the caller does not ask it
// (a printout), every new file is the umask's.
TEST_F(VecchioFile, UnFileNuovoSiApreAChiScriveNellaCartellaSeIlChiamanteLoChiede)
{
    const bool root = ::geteuid() == 0;
    struct Caso {
        mode_t cartella, umask, file;
    } casi[] = {
        {02775, 022, 0664}, {0775, 022, 0664}, {01777, 022, 0666}, {0777, 077, 0666},
        {0755, 022, 0644},  {0700, 077, 0600}, {02770, 077, 0660},
    };
    const QString dentro = Percorso("viaggio");
    ASSERT_TRUE(QDir().mkdir(dentro));
    // As the superuser, a folder of another group: the file takes the folder's.
    const gid_t gruppo = root ? 65534 : ::getegid();
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(dentro).constData(), uid_t(-1), gruppo), 0);
    }
    const QString nuovo = dentro + QStringLiteral("/CoordSes.txt");
    for (const Chiamante& chi : kChiamanti) {
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(chi.nome) + ", folder " + QString::number(c.cartella, 8).toStdString() +
                         ", umask " + QString::number(c.umask, 8).toStdString());
            ASSERT_EQ(::chmod(QFile::encodeName(dentro).constData(), c.cartella), 0);
            const mode_t prima = ::umask(c.umask);
            const EsitoSostituzione esito = SostituisciFile(nuovo, "41\r\n", chi.scelte);
            ::umask(prima);
            ASSERT_TRUE(esito) << esito.Motivo().toStdString();
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(nuovo).constData(), &st), 0);
            const mode_t atteso = chi.scelte.perChiScriveNellaCartella ? c.file : 0666 & ~c.umask;
            EXPECT_EQ(st.st_mode & 07777, atteso) << std::oct << (st.st_mode & 07777);
            if (chi.scelte.perChiScriveNellaCartella && (c.cartella & S_IWGRP)) {
                EXPECT_EQ(st.st_gid, gruppo);
            }
            ASSERT_TRUE(QFile::remove(nuovo));
        }
    }
}

// In a folder of mode 2775 shared by a group, with the usual umask 022, a
// second user of the group writes into a file the first one's run made (one
// of the four files): the bytes reach the file, which stays the first
// user's. Run as the user nobody by a child of the superuser.
TEST_F(VecchioFile, IlSecondoUtenteDiUnaCartellaCondivisaScrive)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes a second user (the modes' table holds the rule)";
    // The second user's own folder of state (another user's is not used).
    ASSERT_TRUE(Cedi(stato.path(), 65534));
    ASSERT_EQ(::chmod(QFile::encodeName(temporanea.path()).constData(), 01777), 0);
    ASSERT_EQ(::chown(QFile::encodeName(cartella.path()).constData(), 0, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), 02775), 0);
    const QString file = Percorso("CoordPla.txt");
    const mode_t prima = ::umask(022);
    ASSERT_TRUE(SostituisciFile(file, "41\r\n50\r\nNord\r\n", PerIQuattroFile()));
    const int s = InUnFiglio([&] {
        const gid_t gruppo = 65534;
        if (::setgroups(1, &gruppo) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) return 4;
        ::prctl(PR_SET_DUMPABLE, 1);  // its own descriptors' names (/proc/self/fd)
        return SostituisciFile(file, "12\r\n30\r\nSud\r\n", PerIQuattroFile()) ? 0 : 1;
    });
    ::umask(prima);
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "status " << s;
    EXPECT_EQ(Leggi(file), QByteArray("12\r\n30\r\nSud\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "still the first user's";
    EXPECT_EQ(Nomi(cartella.path()), "CoordPla.txt");
}

// A write that fails once the temporary file exists: the disk fills up (here
// the process may not make a file longer than 16 bytes, and the signal for it
// is ignored, so write() fails with EFBIG as with ENOSPC). The replacement
// says it failed and leaves the old file byte for byte, with nothing of the
// writer's own beside it.
TEST_F(VecchioFile, UnDiscoPienoDuranteLaScritturaLasciaIlVecchioFile)
{
    const QByteArray vecchio = "41\r\n50\r\nNord\r\n";
    const QByteArray nuovo = "12\r\n3.5\r\nSud\r\n170\r\n59.9\r\nOvest\r\n45\r\n12.5\r\n200\r\n1.5\r\n";
    const QString file = Percorso("CoordSes.txt");
    for (const Chiamante& chi : kChiamanti) {
        SCOPED_TRACE(chi.nome);
        Scrivi(file, vecchio);
        const int stato_ = InUnFiglio([&] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limite{16, 16};
            if (setrlimit(RLIMIT_FSIZE, &limite) != 0) return 3;
            return SostituisciFile(file, nuovo, chi.scelte) ? 0 : 1;
        });
        ASSERT_TRUE(WIFEXITED(stato_));
        EXPECT_EQ(WEXITSTATUS(stato_), 1) << "the replacement must say that it failed";
        EXPECT_EQ(Leggi(file), vecchio);
        EXPECT_EQ(Nomi(cartella.path()), "CoordSes.txt");
    }
}

// --- what a name leads to, and the writer's own names beside it ---

class NomeScelto : public ::testing::Test {
protected:
    QTemporaryDir cartella;
    QString Percorso(const char* nome) const { return cartella.filePath(QString::fromUtf8(nome)); }
};

// The writer removes only the files it made itself, under names no user
// chooses (the caller's mark and six random signs), made only where the name
// was free: a user's file of a look-alike name stays, and so does a file put
// under the temporary name, or under the old bytes' copy's name, meanwhile;
// a temporary file whose name another file took meanwhile gives that file no
// other name. Each place a file of the writer's own is removed: the temporary file beside the
// chosen one, its short name where the chosen name is long, the hidden name
// that a file with no name takes for an instant over an old file, and the copy
// of the old bytes that an in-place rewrite keeps beside the file.
TEST_F(NomeScelto, IFileSimiliDellUtenteRestano)
{
    StatoDiProva stato;
    TemporaneaDiProva temporanea;
    ASSERT_TRUE(temporanea.isValid());
    ASSERT_TRUE(stato.isValid());
    const QString lunga = QString(240, QLatin1Char('t')) + ".pdf";
    const QString secondo = Percorso("secondo.pdf");
    // The files of the program's own in the chosen file's folder, in the
    // order of QStringList::sort.
    const auto propri = [&] { return FileCon(cartella.path(), QStringLiteral("strova-")); };
    struct Caso {
        const char* nome;
        QString scelto;
        bool conNome;            // the file system makes files with a name only
        bool vecchio;            // an old file to replace
        bool alPosto;            // the old file has a second name: it is rewritten in place
        QStringList simili;      // the user's look-alikes, beside the chosen file
    };
    // The look-alikes of the names a caller's mark gives.
    const auto casi = [&](const QString& marca) -> std::vector<Caso> {
        return {
            {"beside the chosen file", Percorso("tabella.pdf"), true, false, false,
             {".tabella.pdf" + marca + "Abc123.pdf", ".tabella.pdf" + marca + "Abc123"}},
            {"its short name, beside a long one", cartella.filePath(lunga), true, false, false,
             {marca + "Abc123.pdf", marca + "Abc123"}},
            {"a file with no name over an old file", Percorso("tabella.pdf"), false, true, false,
             {".tabella.pdf" + marca + "Abc123.pdf", marca + "Abc123.pdf"}},
            {"the old bytes' copy, beside the file", Percorso("tabella.pdf"), true, true, true,
             {"tabella.pdf.strova-copia-Abc123", ".strova-copia-in-corso-Abc123"}},
        };
    };
    for (const Chiamante& chi : kChiamanti)
    for (const Caso& c : casi(chi.scelte.marca)) {
        SCOPED_TRACE(chi.nome);
        if (c.alPosto && !SenzaDueNomiSulPosto(cartella.path()).empty()) continue;  // refused there
        // NFS takes no rename that refuses to replace a file: a second name,
        // and the first one removed.
        for (const bool nfs : {false, true}) {
            for (const bool conferma : {false, true}) {
                for (const bool sostituito : {false, true}) {
                    // A file put under the name of the writer's own file: the
                    // temporary file's where it has one, the copy's while the old
                    // file is rewritten (there is a copy only once the new bytes are all there).
                    if (sostituito && (c.alPosto ? !conferma : !c.conNome)) continue;
                    SCOPED_TRACE(std::string(c.nome) + (conferma ? ", the document ends" : ", the document is abandoned") +
                                 (sostituito ? ", a file put under its name meanwhile" : "") + (nfs ? ", on NFS" : ""));
                    DiscoDiProva disco;
                    disco.senzaFileSenzaNome = c.conNome || nfs;
                    disco.senzaEsclusiva = disco.senzaScambio = nfs;
                    for (const QString& n : c.simili) Scrivi(cartella.filePath(n), "dell'utente");
                    if (c.vecchio) Scrivi(c.scelto, "vecchio");
                    if (c.alPosto) {
                        ASSERT_EQ(
                            ::link(QFile::encodeName(c.scelto).constData(), QFile::encodeName(secondo).constData()), 0);
                    }
                    auto f = Sostituzione::Prepara(c.scelto, chi.scelte);
                    ASSERT_TRUE(f);
                    ASSERT_EQ(f->HaNome(), c.conNome || nfs);
                    ASSERT_EQ(f->Come(), c.alPosto ? Sostituzione::Via::AlPosto : Sostituzione::Via::Accanto);
                    const QString temporaneo = f->Temporaneo();
                    if (f->HaNome()) {
                        ASSERT_EQ(QFileInfo(temporaneo).absolutePath(), cartella.path());
                        ASSERT_FALSE(c.simili.contains(QFileInfo(temporaneo).fileName()));
                        ASSERT_TRUE(QFileInfo(temporaneo).fileName().contains(chi.scelte.marca.mid(1))) << temporaneo.toStdString();
                    }
                    QString altro;  // the file put under the name meanwhile
                    if (sostituito && !c.alPosto) {
                        ASSERT_TRUE(QFile::remove(temporaneo));
                        Scrivi(temporaneo, "altro");
                        altro = temporaneo;
                    } else {
                        ScriviNelTemporaneo(*f, PdfDiQt());
                    }
                    if (sostituito && c.alPosto) {
                        // Once the new bytes begin to go over the old ones, the
                        // copy's name is given to another file.
                        disco.Osserva(c.scelto);
                        disco.prima = [&](DiscoDiProva::Chiamata chiamata, int, bool osservato) {
                            if (!osservato || chiamata != DiscoDiProva::Chiamata::Scrivi || !altro.isEmpty()) return 0;
                            for (const QString& n : propri()) {
                                if (c.simili.contains(n) || !n.contains("strova-copia-")) continue;
                                altro = cartella.filePath(n);
                                EXPECT_TRUE(QFile::remove(altro));
                                Scrivi(altro, "altro");
                            }
                            return 0;
                        };
                    }
                    if (conferma) {
                        EXPECT_EQ(bool(f->Conferma()), !sostituito || c.alPosto)
                            << "done, unless another file took the temporary file's name";
                    } else {
                        f->Scarta();
                    }
                    disco.prima = {};
                    f.reset();
                    QStringList attesi = c.simili;
                    if (sostituito) {
                        ASSERT_FALSE(altro.isEmpty());
                        EXPECT_EQ(Leggi(altro), QByteArray("altro"));
                        attesi << QFileInfo(altro).fileName();
                    }
                    for (const QString& n : c.simili)
                        EXPECT_EQ(Leggi(cartella.filePath(n)), QByteArray("dell'utente")) << n.toStdString();
                    attesi.sort();
                    EXPECT_EQ(propri(), attesi);
                    if (c.vecchio) {
                        EXPECT_EQ(Leggi(c.scelto), conferma ? PdfDiQt() : QByteArray("vecchio"));
                    }
                    EXPECT_EQ(Nomi(temporanea.path()), "");
                    for (const QString& n : propri()) QFile::remove(cartella.filePath(n));
                    QFile::remove(c.scelto);
                    QFile::remove(secondo);
                }
            }
        }
    }
}

// Through a symbolic link the file it leads to is written, made there where it
// is not yet (a link that points nowhere, its target named relative to the
// link's folder, a link to a link), and the link stays the link it was.
TEST_F(NomeScelto, AttraversoUnCollegamento)
{
    ASSERT_TRUE(QDir(cartella.path()).mkdir("sotto"));
    struct Caso {
        const char* nome;
        QByteArray punta;    // where the link points, as it is written
        QString bersaglio;   // the file printed
        bool esiste;         // that file is there before
        const char* secondo = nullptr;  // a second link, from the name printed to the first
    } casi[] = {
        {"to a file", "vero.pdf", Percorso("vero.pdf"), true},
        {"to no file yet", "nuovo.pdf", Percorso("nuovo.pdf"), false},
        {"to no file yet, in a folder of its own", "sotto/nuovo.pdf", Percorso("sotto/nuovo.pdf"), false},
        {"to no file yet, by its whole path", QFile::encodeName(Percorso("sotto/intero.pdf")),
         Percorso("sotto/intero.pdf"), false},
        {"to a link to no file yet", "sotto/nuovo.pdf", Percorso("sotto/nuovo.pdf"), false, "catena.pdf"},
    };
    for (const Chiamante& chi : kChiamanti)
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(chi.nome) + ", " + c.nome);
        const QString collegamento = Percorso("collegamento.pdf");
        if (c.esiste) Scrivi(c.bersaglio, "vecchio");
        ASSERT_EQ(::symlink(c.punta.constData(), QFile::encodeName(collegamento).constData()), 0);
        QString scelto = collegamento;
        if (c.secondo) {
            scelto = Percorso(c.secondo);
            ASSERT_EQ(::symlink("collegamento.pdf", QFile::encodeName(scelto).constData()), 0);
        }
        const UscitaDelNome uscita = EsaminaUscita(scelto);
        EXPECT_TRUE(uscita.collegamento);
        EXPECT_EQ(QFileInfo(uscita.destinazione).absoluteFilePath(), c.bersaglio);
        auto f = Sostituzione::Prepara(scelto, chi.scelte);
        ASSERT_TRUE(f);
        ScriviNelTemporaneo(*f, PdfDiQt());
        EXPECT_TRUE(f->Conferma());
        f.reset();
        for (const QString& nome : {collegamento, scelto}) {
            EXPECT_TRUE(QFileInfo(nome).isSymLink()) << nome.toStdString() << " is still a link";
        }
        char punta[PATH_MAX] = {};
        const ssize_t lunga = ::readlink(QFile::encodeName(collegamento).constData(), punta, sizeof punta - 1);
        EXPECT_EQ(QByteArray(punta, int(lunga)), c.punta);
        EXPECT_EQ(Leggi(c.bersaglio), PdfDiQt());
        EXPECT_EQ(FileCon(cartella.path(), QStringLiteral("strova-")), QStringList());
        EXPECT_EQ(FileCon(Percorso("sotto"), QStringLiteral("strova-")), QStringList());
        for (const QString& n : {collegamento, scelto, c.bersaglio}) QFile::remove(n);
    }
}

// What a name leads to is known without opening anything, and only a regular
// file, new or old, is written: a folder, a pipe (which no one may be
// reading: nothing waits on it), a device, a socket, a link to one of them or a
// loop of links is refused before anything is written, and so is a name where
// no file can be made (a missing folder). A name through the program's open
// files (/proc/self/fd, where /dev/stdout leads) is refused whatever it leads
// to: a pipe or a socket with no name of its own, a file.
TEST_F(NomeScelto, NienteDaScrivere)
{
    using Genere = UscitaDelNome::Genere;
    const QString tubo = Percorso("tubo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
    const QString presa = Percorso("presa");
    const int fdPresa = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fdPresa, 0);
    sockaddr_un indirizzo{};
    indirizzo.sun_family = AF_UNIX;
    const QByteArray nomePresa = QFile::encodeName(presa);
    ASSERT_LT(nomePresa.size(), qsizetype(sizeof indirizzo.sun_path));
    std::memcpy(indirizzo.sun_path, nomePresa.constData(), nomePresa.size());
    ASSERT_EQ(::bind(fdPresa, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo), 0);
    for (const auto& [collegamento, punta] : {std::pair{"alla-cartella", "."}, std::pair{"al-tubo", "tubo"},
                                              std::pair{"anello-a", "anello-b"}, std::pair{"anello-b", "anello-a"},
                                              std::pair{"a-se-stesso", "a-se-stesso"}}) {
        ASSERT_EQ(::symlink(punta, QFile::encodeName(Percorso(collegamento)).constData()), 0);
    }
    // A pipe and a socket of the program's own, with no name.
    int tuboSenzaNome[2], preseSenzaNome[2];
    ASSERT_EQ(::pipe2(tuboSenzaNome, O_CLOEXEC), 0);
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, preseSenzaNome), 0);
    const QString descrittoreTubo = QStringLiteral("/proc/self/fd/%1").arg(tuboSenzaNome[1]);
    const QString descrittorePresa = QStringLiteral("/proc/self/fd/%1").arg(preseSenzaNome[0]);
    ASSERT_EQ(::symlink(QFile::encodeName(descrittoreTubo).constData(),
                        QFile::encodeName(Percorso("uscita-del-programma")).constData()),
              0);
    struct Caso {
        QString nome;
        Genere genere;
        bool collegamento;
    } casi[] = {
        {cartella.path(), Genere::Cartella, false},
        {Percorso("manca/tabella.pdf"), Genere::Nuovo, false},
        {QString(), Genere::Ignoto, false},
        {tubo, Genere::Tubo, false},
        {presa, Genere::Presa, false},
        {QStringLiteral("/dev/null"), Genere::Dispositivo, false},
        {Percorso("alla-cartella"), Genere::Cartella, true},
        {Percorso("al-tubo"), Genere::Tubo, true},
        {Percorso("anello-a"), Genere::Anello, true},
        {Percorso("a-se-stesso"), Genere::Anello, true},
        {Percorso("anello-a/tabella.pdf"), Genere::Anello, false},
        {descrittoreTubo, Genere::Descrittore, false},
        {descrittorePresa, Genere::Descrittore, false},
        {Percorso("uscita-del-programma"), Genere::Descrittore, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const UscitaDelNome uscita = EsaminaUscita(c.nome);
        EXPECT_EQ(uscita.genere, c.genere);
        EXPECT_EQ(uscita.collegamento, c.collegamento);
        for (const Chiamante& chi : kChiamanti) EXPECT_FALSE(Sostituzione::Prepara(c.nome, chi.scelte)) << chi.nome;
    }
    ::close(fdPresa);
    for (const int fd : {tuboSenzaNome[0], tuboSenzaNome[1], preseSenzaNome[0], preseSenzaNome[1]}) ::close(fd);
    EXPECT_EQ(Nomi(cartella.path()),
              "a-se-stesso al-tubo alla-cartella anello-a anello-b presa tubo uscita-del-programma");
    EXPECT_FALSE(QFileInfo(tubo).isFile()) << "still a pipe";
}

// A name that becomes a pipe while the document is written (an old file's, or
// a new one's) is neither written into nor replaced, and nothing waits on it:
// the replacement fails at once, the pipe's reader gets no byte.
TEST_F(NomeScelto, UnNomeCheDiventaUnaPipeNonSiScrive)
{
    for (const bool vecchio : {true, false}) {
        for (const bool conNome : {false, true}) {
            SCOPED_TRACE(std::string(vecchio ? "an old file's name" : "a new file's name") +
                         (conNome ? ", a named temporary file" : ""));
            DiscoDiProva disco;
            disco.senzaFileSenzaNome = conNome;
            const QString scelto = Percorso("tabella.pdf");
            if (vecchio) Scrivi(scelto, "vecchio");
            auto f = Sostituzione::Prepara(scelto, PerLaStampa());
            ASSERT_TRUE(f);
            ScriviNelTemporaneo(*f, PdfDiQt());
            QFile::remove(scelto);
            ASSERT_EQ(::mkfifo(QFile::encodeName(scelto).constData(), 0600), 0);
            // A reader, so that a writer could open the pipe; should the
            // writer open it and wait all the same, a second reader comes.
            const int lettore = ::open(QFile::encodeName(scelto).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(lettore, 0);
            {
                LettoreDiRiserva riserva(scelto);
                EXPECT_FALSE(f->Conferma());
                EXPECT_FALSE(riserva.Servito()) << "the writer waited on the pipe";
            }
            char byte;
            EXPECT_LE(::read(lettore, &byte, 1), 0) << "a byte written into the pipe";
            ::close(lettore);
            f.reset();
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(scelto).constData(), &st), 0);
            EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "still the pipe";
            EXPECT_EQ(Nomi(cartella.path()), "tabella.pdf");
            QFile::remove(scelto);
        }
    }
}

// --- names long and short ---

// Any name the folder takes can be written, up to its longest (255 bytes
// here): a temporary file's name never stands in the way. Where the hidden
// name beside it would be too long, the short one is taken (the caller's mark,
// six signs, its end), for a new file's temporary file and for the name that
// one with no name takes for an instant over an old file; so too where the
// file system reports a longest name of 1530 bytes (vfat and exFAT do, and
// take 255 characters) and refuses the long hidden name itself.
TEST_F(VecchioFile, OgniNomeCheLaCartellaPrende)
{
    struct Caso {
        const char* nome;
        QString file;
        bool vecchio;          // an old file of that name is there
        long nomeMassimo = 0;  // the longest name the folder reports, where not its own
    } casi[] = {
        {"a new file, 230 bytes", QString(226, QLatin1Char('a')) + ".pdf", false},
        {"a new file, 255 bytes", QString(251, QLatin1Char('b')) + ".pdf", false},
        {"an old file, 255 bytes", QString(251, QLatin1Char('c')) + ".pdf", true},
        {"a new file, 254 bytes in 127 letters", QString(127, QChar(0xE8)), false},
        {"a new file, 255 bytes, no extension", QString(255, QLatin1Char('d')), false},
        {"an old file, 250 bytes", QString(246, QLatin1Char('c')) + ".txt", true},
        {"a new file of 244 bytes, the folder reporting 1530", QString(240, QLatin1Char('n')) + ".pdf", false, 1530},
        {"an old file of 244 bytes, the folder reporting 1530", QString(240, QLatin1Char('n')) + ".pdf", true, 1530},
    };
    for (const Chiamante& chi : kChiamanti) {
        for (const bool conNome : {false, true}) {
            for (const Caso& c : casi) {
                SCOPED_TRACE(std::string(chi.nome) + ", " + c.nome +
                             (conNome ? ", a file system that makes no file without a name" : ""));
                DiscoDiProva disco;
                disco.senzaFileSenzaNome = conNome;
                disco.nomeMassimo = c.nomeMassimo;
                const QString scelto = cartella.filePath(c.file);
                if (c.vecchio) Scrivi(scelto, kVecchio);
                auto f = Sostituzione::Prepara(scelto, chi.scelte);
                ASSERT_TRUE(f) << "refused";
                if (conNome) {
                    const QString temporaneo = QFileInfo(f->Temporaneo()).fileName();
                    EXPECT_TRUE(temporaneo.startsWith(chi.scelte.marca)) << "the short hidden name: "
                                                                         << temporaneo.toStdString();
                    const bool estensione =
                        !chi.scelte.estensione.isEmpty() && c.file.endsWith(chi.scelte.estensione);
                    EXPECT_EQ(temporaneo.endsWith(chi.scelte.estensione) && estensione, estensione)
                        << temporaneo.toStdString();
                }
                ScriviNelTemporaneo(*f, PdfDiQt());
                const EsitoSostituzione esito = f->Conferma();
                EXPECT_TRUE(esito) << esito.Motivo().toStdString();
                f.reset();
                EXPECT_EQ(Leggi(scelto), PdfDiQt());
                EXPECT_EQ(Nomi(cartella.path()), c.file.toStdString());
                QFile::remove(scelto);
            }
        }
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
        for (const Chiamante& chi : kChiamanti) EXPECT_FALSE(Sostituzione::Prepara(nome, chi.scelte)) << chi.nome;
    }
    ::close(fd);
    EXPECT_EQ(Leggi(file), QByteArray("dell'utente"));
}

// In a folder others may write in (/tmp, a folder anyone writes in), a link whose owner is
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
        {"sticky, anyone writes: the folder owner's link", 01777, 65534, 65534, true},
        {"sticky, anyone writes, another's folder: the user's own link", 01777, 65534, 0, false},
        {"not sticky, anyone writes: another user's link", 0777, 0, 65534, true},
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
        for (const Chiamante& chi : kChiamanti)
            EXPECT_EQ(bool(Sostituzione::Prepara(collegamento, chi.scelte)), !c.rifiutato) << chi.nome;
    }
    EXPECT_EQ(Leggi(bersaglio), QByteArray("di root"));
}

// --- the order of the writer's steps on its other files ---

// A file's device and inode, its name not followed (none: zeros).
struct Identita {
    dev_t dev = 0;
    ino_t ino = 0;
};
Identita IdentitaDi(const QString& percorso)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(percorso).constData(), &st) != 0) return {};
    return {st.st_dev, st.st_ino};
}

// The first of the record's calls from `da` on that is `chiamata` on the
// file `chi`; the record's size where there is none.
std::size_t PrimoPasso(const std::vector<DiscoDiProva::Passo>& passi, DiscoDiProva::Chiamata chiamata,
                       const Identita& chi, std::size_t da = 0)
{
    for (std::size_t i = da; i < passi.size(); ++i)
        if (passi[i].chiamata == chiamata && passi[i].Di(chi.dev, chi.ino)) return i;
    return passi.size();
}

// A new file, and the new file that takes an old one's place by a rename,
// take their name only once their bytes are on the disk: a crash right after
// the rename would otherwise leave an empty or torn file under the name. A
// file with no name is synced while it has none; a named temporary file
// before the rename that moves it (the exchange, for an old file). The
// folder's names are then put on the disk too.
TEST_F(VecchioFile, UnFileNuovoPrendeIlNomeSoloDopoCheESulDisco)
{
    for (const bool vecchio : {false, true}) {
        for (const bool conNome : {false, true}) {
            SCOPED_TRACE(std::string(vecchio ? "over an old file of one name" : "a new file") +
                         (conNome ? ", a named temporary file" : ", a temporary file with no name"));
            if (vecchio) Scrivi(scelto, kVecchio);
            DiscoDiProva disco;
            disco.senzaFileSenzaNome = conNome;
            Via via = Via::AlPosto;
            const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt(), PerLaStampa(), &via);
            ASSERT_TRUE(esito) << esito.Motivo().toStdString();
            ASSERT_EQ(via, Via::Accanto);
            const Identita nuovo = IdentitaDi(scelto), cartellaDelFile = IdentitaDi(cartella.path());
            const auto& p = disco.passi;
            const std::size_t sync = PrimoPasso(p, Chiamata::SuDisco, nuovo);
            ASSERT_LT(sync, p.size()) << "the new file was never synced";
            // The rename that moves the new file: its named temporary file's,
            // or the hidden name a file with no name took over an old one.
            const std::size_t nome = PrimoPasso(p, Chiamata::Rinomina, nuovo);
            if (conNome || vecchio) {
                ASSERT_LT(nome, p.size()) << "no rename of the new file recorded";
                EXPECT_LT(sync, nome) << "synced before it takes the name";
            }
            if (!conNome) {
                EXPECT_EQ(p[sync].collegamenti, 0u) << "synced while it had no name";
            }
            EXPECT_LT(PrimoPasso(p, Chiamata::SuDisco, cartellaDelFile, std::max(sync, nome == p.size() ? 0 : nome)),
                      p.size())
                << "the folder's new name on the disk";
            EXPECT_EQ(Leggi(scelto), PdfDiQt());
            QFile::remove(scelto);
        }
    }
}

// The copy of the old bytes of a file rewritten in place takes its name (the
// name a note and the next start trust) only once it is whole on the disk: a
// crash before would leave a copy of a name that promises old bytes it does
// not hold.
TEST_F(VecchioFile, LaCopiaPrendeIlNomeSoloDopoCheESulDisco)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    for (const bool conNome : {false, true}) {
        SCOPED_TRACE(conNome ? "a named copy while it is made" : "a copy with no name while it is made");
        DueNomi(kVecchioLungo);
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = conNome;
        disco.Osserva(scelto);
        Identita copia;
        disco.prima = [&](Chiamata chiamata, int, bool osservato) {
            // At the first write over the old bytes, the copy has its name.
            if (osservato && chiamata == Chiamata::Scrivi && copia.ino == 0)
                for (const QString& n : Copie(cartella.path()))
                    if (NomeDelloSchema(n, "tabella.pdf.strova-copia-")) copia = IdentitaDi(cartella.filePath(n));
            return 0;
        };
        const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt());
        ASSERT_TRUE(esito) << esito.Motivo().toStdString();
        ASSERT_NE(copia.ino, 0u) << "no copy under its name before the old bytes were overwritten";
        const auto& p = disco.passi;
        std::size_t scritto = p.size();  // the copy's last write
        for (std::size_t i = 0; i < p.size(); ++i)
            if (p[i].chiamata == Chiamata::Scrivi && p[i].Di(copia.dev, copia.ino)) scritto = i;
        ASSERT_LT(scritto, p.size()) << "the copy's bytes were not written through the disk's calls";
        const std::size_t sync = PrimoPasso(p, Chiamata::SuDisco, copia, scritto);
        ASSERT_LT(sync, p.size()) << "the copy was never synced once whole";
        if (conNome) {
            const std::size_t nome = PrimoPasso(p, Chiamata::Rinomina, copia);
            ASSERT_LT(nome, p.size());
            EXPECT_LT(sync, nome) << "synced before it takes its name";
            EXPECT_TRUE(NomeDelloSchema(QFileInfo(QFile::decodeName(p[nome].altroNome)).fileName(),
                                        "tabella.pdf.strova-copia-"));
        } else {
            EXPECT_EQ(p[sync].collegamenti, 0u) << "synced while it had no name";
        }
        EXPECT_EQ(Copie(cartella.path()), QStringList());
        Togli();
    }
}

// While the old bytes are put back after a failure, the file is cut to their
// size only once they are on the disk: cut first, a crash would leave a file
// shorter than either. Here the old file is shorter than the new bytes, and
// the cut to the new bytes' size fails.
TEST_F(VecchioFile, RimettendoIVecchiByteSiTagliaSoloDopoCheSonoSulDisco)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QByteArray nuovo = PdfDiQtLungo();
    ASSERT_GT(nuovo.size(), kVecchio.size());
    DueNomi(kVecchio);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    bool fallito = false;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        if (osservato && chiamata == Chiamata::Accorcia && !fallito && !disco.registro.empty() &&
            disco.registro.back().argomento == long(nuovo.size())) {
            fallito = true;
            return EIO;
        }
        return 0;
    };
    const EsitoSostituzione esito = Sostituisci(scelto, nuovo);
    ASSERT_TRUE(fallito);
    EXPECT_EQ(esito.guasto, Guasto::Sistema);
    EXPECT_EQ(esito.errore, EIO);
    EXPECT_EQ(Leggi(scelto), kVecchio) << "the old bytes back";
    const auto& r = disco.registro;
    std::size_t taglio = r.size();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (r[i].chiamata == Chiamata::Accorcia && r[i].argomento == long(kVecchio.size())) taglio = i;
    ASSERT_LT(taglio, r.size()) << "the file was never cut back to the old bytes' size";
    std::size_t sync = r.size();  // the last sync before the cut
    for (std::size_t i = 0; i < taglio; ++i)
        if (r[i].chiamata == Chiamata::SuDisco) sync = i;
    ASSERT_LT(sync, r.size());
    EXPECT_TRUE(r[sync].contenuto.startsWith(kVecchio)) << "the old bytes on the disk before the cut";
    EXPECT_GT(r[sync].misura, off_t(kVecchio.size())) << "not cut yet at that sync";
    EXPECT_TRUE(std::any_of(r.begin() + std::ptrdiff_t(taglio), r.end(), [&](const DiscoDiProva::Voce& v) {
        return v.chiamata == Chiamata::SuDisco && v.misura == off_t(kVecchio.size());
    })) << "the cut on the disk too";
    EXPECT_EQ(Copie(cartella.path()), QStringList());
}

// The space reserved ahead of a rewrite in place is the new bytes' size,
// whether the old file is shorter or longer; a full disk found there lets go
// of what was reserved past the old end. On XFS, and only there, the blocks
// the file shares with a reflinked copy are made its own first, over the
// whole of the old and the new bytes.
TEST_F(VecchioFile, SiRiservaLaMisuraDeiNuoviByte)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QByteArray corto = PdfDiQt(), lungo = PdfDiQtLungo();
    struct Caso {
        const char* nome;
        long tipo;
        QByteArray vecchio, nuovo;
        bool pieno = false;  // the reservation fails: the disk is full
    } casi[] = {
        {"ext4, a longer old file", long(EXT4_SUPER_MAGIC), kVecchioLungo, corto},
        {"ext4, a shorter old file", long(EXT4_SUPER_MAGIC), kVecchio, lungo},
        {"XFS, a longer old file", long(XFS_SUPER_MAGIC), kVecchioLungo, corto},
        {"XFS, a shorter old file", long(XFS_SUPER_MAGIC), kVecchio, lungo},
        {"btrfs", long(BTRFS_SUPER_MAGIC), kVecchio, lungo},
        {"ext4, full", long(EXT4_SUPER_MAGIC), kVecchio, lungo, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DueNomi(c.vecchio);
        DiscoDiProva disco;
        disco.tipo = c.tipo;
        disco.Osserva(scelto);
        const Identita file = IdentitaDi(scelto);
        if (c.pieno)
            disco.prima = [](Chiamata chiamata, int, bool osservato) {
                return osservato && chiamata == Chiamata::Riserva ? ENOSPC : 0;
            };
        const EsitoSostituzione esito = Sostituisci(scelto, c.nuovo);
        EXPECT_EQ(bool(esito), !c.pieno) << esito.Motivo().toStdString();
        std::vector<DiscoDiProva::Passo> riserve;
        for (const auto& p : disco.passi)
            if (p.chiamata == Chiamata::Riserva && p.Di(file.dev, file.ino)) riserve.push_back(p);
        ASSERT_FALSE(riserve.empty());
        EXPECT_EQ(riserve[0].argomento, long(FALLOC_FL_KEEP_SIZE));
        EXPECT_EQ(riserve[0].da, 0);
        EXPECT_EQ(riserve[0].quanti, off_t(c.nuovo.size())) << "the new bytes' size";
        const bool condivisi = std::any_of(riserve.begin(), riserve.end(), [](const DiscoDiProva::Passo& p) {
            return (p.argomento & FALLOC_FL_UNSHARE_RANGE) != 0;
        });
        EXPECT_EQ(condivisi, c.tipo == long(XFS_SUPER_MAGIC) && !c.pieno) << "shared blocks made its own";
        for (const auto& p : riserve)
            if (p.argomento & FALLOC_FL_UNSHARE_RANGE) {
                EXPECT_EQ(p.argomento, long(FALLOC_FL_UNSHARE_RANGE | FALLOC_FL_KEEP_SIZE));
                EXPECT_EQ(p.da, 0);
                EXPECT_EQ(p.quanti, off_t(std::max(c.vecchio.size(), c.nuovo.size())));
            }
        if (c.pieno) {
            const auto& r = disco.registro;
            const auto riserva = std::find_if(r.begin(), r.end(), [](const auto& v) { return v.chiamata == Chiamata::Riserva; });
            ASSERT_NE(riserva, r.end());
            EXPECT_TRUE(std::any_of(riserva, r.end(), [&](const DiscoDiProva::Voce& v) {
                return v.chiamata == Chiamata::Accorcia && v.argomento == long(c.vecchio.size());
            })) << "what was reserved past the old end let go";
            EXPECT_EQ(Leggi(scelto), c.vecchio);
        } else {
            EXPECT_EQ(Leggi(scelto), c.nuovo);
        }
        Togli();
    }
}

// --- the user's state folder ---

// The folders of notes and of copies are the user's alone (0700), whatever
// the umask: a copy holds the bytes of a file the user may have kept from
// others' eyes, and a note names the user's files. Here a rewrite in place in
// a folder the user may not write in, its copy in the folder of copies,
// killed so that both stay.
TEST_F(VecchioFile, LeCartelleDelleCopieEDelleNoteSonoDellUtente)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QByteArray documento = PdfDiQt();
    DueNomi(kVecchioLungo);
    ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), 0755), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chmod(QFile::encodeName(temporanea.path()).constData(), 01777), 0);
        ASSERT_TRUE(Cedi(stato.path(), 65534));  // nobody's own folder of state
    }
    const int stato_ = InUnFiglio([&] {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) return 4;
        ::prctl(PR_SET_DUMPABLE, 1);  // its own descriptors' names (/proc/self/fd) stay its own
        if (!root && ::chmod(QFile::encodeName(cartella.path()).constData(), 0555) != 0) return 5;
        ::umask(0);  // whatever the umask would give
        DiscoDiProva disco;
        disco.Osserva(scelto);
        disco.prima = [&](Chiamata chiamata, int, bool osservato) {
            if (osservato && chiamata == Chiamata::SuDisco) ::raise(SIGKILL);
            return 0;
        };
        return SostituisciInPosto(scelto, documento);
    });
    ::chmod(QFile::encodeName(cartella.path()).constData(), 0755);
    ASSERT_TRUE(WIFSIGNALED(stato_) && WTERMSIG(stato_) == SIGKILL) << "status " << stato_;
    // The next start is the superuser's again, with its folder of state.
    if (root) ASSERT_TRUE(Cedi(stato.path(), 0));
    for (const char* nome : {"/strova/riscritture", "/strova/copie"}) {
        SCOPED_TRACE(nome);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(stato.path() + QString::fromLatin1(nome)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0700u) << std::oct << (st.st_mode & 07777);
    }
    const QStringList note = stato.Note();
    ASSERT_EQ(note.size(), 1);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(stato.path() + "/strova/riscritture/" + note[0]).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the note for the user's eyes only";
    const std::vector<RiscritturaInterrotta> interrotte = RiscrittureInterrotte();
    ASSERT_EQ(interrotte.size(), 1u);
    ASSERT_EQ(::stat(QFile::encodeName(interrotte[0].copia).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the copy for the user's eyes only";
    QFile::remove(interrotte[0].copia);
    Togli();
}

// A note is locked by its writer for as long as the rewrite lasts: a second
// start of the program meanwhile does not take a rewrite still under way for
// one a death interrupted, tells nothing and leaves its note.
TEST_F(VecchioFile, UnaRiscritturaInCorsoNonSiDiceInterrotta)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    DueNomi(kVecchioLungo);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    bool chiesto = false;
    std::size_t dette = 0;
    QStringList note;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        if (osservato && chiamata == Chiamata::Scrivi && !chiesto) {
            chiesto = true;
            dette = RiscrittureInterrotte().size();
            note = stato.Note();
        }
        return 0;
    };
    const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt());
    ASSERT_TRUE(chiesto);
    EXPECT_TRUE(esito) << esito.Motivo().toStdString();
    EXPECT_EQ(dette, 0u) << "a rewrite under way told as interrupted";
    EXPECT_EQ(note.size(), 1) << "its note left while it lasts";
    EXPECT_EQ(stato.Note(), QStringList()) << "and removed at its end";
    EXPECT_EQ(Leggi(secondo), PdfDiQt());
}

// A note's copy never finished is removed at the next start only where it is
// still the user's own file: a file of another user's under that name (in a
// folder others may write in) stays. Made by the superuser only.
TEST_F(VecchioFile, UnaCopiaAMetaDiUnAltroUtenteResta)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser gives a file to another user";
    const QByteArray documento = PdfDiQt();
    DueNomi(kVecchioLungo);
    // The copy made under a name of its own.
    const int stato_ = InUnFiglio([&] { return UccisoMentreSiCopia(scelto, documento, true); });
    ASSERT_TRUE(WIFSIGNALED(stato_) && WTERMSIG(stato_) == SIGKILL) << "status " << stato_;
    const QStringList fatte = Copie(cartella.path());
    ASSERT_EQ(fatte.size(), 1);
    ASSERT_TRUE(NomeDelloSchema(fatte[0], ".strova-copia-in-corso-")) << fatte[0].toStdString();
    const QString parziale = cartella.filePath(fatte[0]);
    ASSERT_EQ(::chown(QFile::encodeName(parziale).constData(), 65534, 65534), 0);
    EXPECT_TRUE(RiscrittureInterrotte().empty());
    EXPECT_TRUE(QFileInfo::exists(parziale)) << "another user's file stays";
    EXPECT_EQ(stato.Note(), QStringList()) << "the note is gone all the same";
    QFile::remove(parziale);
    Togli();
}

// Asking whether a rewrite in place could keep its copy (the print dialog
// asks before anything is drawn) makes no folder: where the file's folder
// cannot be written, the user's folder of copies is made only when a copy is.
// Where that folder cannot be made either, the rewrite is refused before
// anything is written.
TEST_F(VecchioFile, ChiedereDoveStaLaCopiaNonFaCartelle)
{
    // The user without privileges makes its state folder in this one, its
    // own (the program uses no folder of state another user owns), and its
    // process's temporary folder is made in the other.
    if (::geteuid() == 0) ASSERT_TRUE(Cedi(stato.path(), 65534));
    ASSERT_EQ(::chmod(QFile::encodeName(temporanea.path()).constData(), 0755), 0);
    SenzaPrivilegi(cartella.path(), [this] {
        const QString dentro = Percorso("sola-lettura");
        ASSERT_TRUE(QDir().mkdir(dentro));
        const QString file = dentro + QStringLiteral("/tabella.pdf");
        Scrivi(file, kVecchio);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(dentro).constData(), 0555), 0);
        const EsitoSostituzione ostacolo = OstacoloAllaSostituzione(file);
        EXPECT_EQ(ostacolo.guasto, Guasto::Nessuno) << ostacolo.Motivo().toStdString();
        EXPECT_EQ(Nomi(stato.path()), "") << "no folder made in the user's state folder";
        // A state folder that cannot be made either: nowhere to keep the
        // rewrite's note (the first thing a rewrite in place keeps there),
        // told before anything is written.
        qputenv("XDG_STATE_HOME", QFile::encodeName(dentro + QStringLiteral("/stato")));
        EXPECT_EQ(OstacoloAllaSostituzione(file).guasto, Guasto::SenzaNota);
        EXPECT_EQ(Sostituisci(file, PdfDiQt()).guasto, Guasto::SenzaNota);
        qputenv("XDG_STATE_HOME", QFile::encodeName(stato.path()));
        ::chmod(QFile::encodeName(dentro).constData(), 0755);
        EXPECT_EQ(Leggi(file), kVecchio);
        EXPECT_EQ(Nomi(dentro), "tabella.pdf");
    });
}

// --- what others do meanwhile ---

// A new file takes its name only where no file has it: a file another
// program made under the chosen name while the new bytes were written stays,
// and the replacement fails saying so, leaving nothing of its own; with a
// file with no name (a link never replaces a file), with a named temporary
// file (a rename that replaces nothing), and on NFS (a link, then the first
// name removed).
TEST_F(VecchioFile, UnFileNuovoNonPrendeUnNomeGiaPreso)
{
    for (const bool conNome : {false, true}) {
        for (const bool nfs : {false, true}) {
            if (nfs && !conNome) continue;  // NFS makes no file with no name
            SCOPED_TRACE(std::string(conNome ? "a named temporary file" : "a temporary file with no name") +
                         (nfs ? ", on NFS" : ""));
            DiscoDiProva disco;
            disco.senzaFileSenzaNome = conNome;
            disco.senzaEsclusiva = disco.senzaScambio = nfs;
            auto f = Sostituzione::Prepara(scelto, PerLaStampa());
            ASSERT_TRUE(f);
            ScriviNelTemporaneo(*f, PdfDiQt());
            Scrivi(scelto, "altro");
            const EsitoSostituzione esito = f->Conferma();
            f.reset();
            EXPECT_EQ(esito.guasto, Guasto::NomePreso) << esito.Motivo().toStdString();
            EXPECT_EQ(Leggi(scelto), QByteArray("altro")) << "the other program's file stays";
            EXPECT_EQ(Nomi(cartella.path()), "tabella.pdf");
            QFile::remove(scelto);
        }
    }
}

// Another file moved over the chosen name right after the new file took it
// (while the folder's names go to the disk): the replacement is not told
// done, since the name no longer leads to the bytes written.
TEST_F(VecchioFile, UnFileSpostatoSulNomeSubitoDopoSiDice)
{
    const QString altro = Percorso("altro.pdf");
    for (const bool conNome : {false, true}) {
        SCOPED_TRACE(conNome ? "a named temporary file" : "a temporary file with no name");
        Scrivi(scelto, kVecchio);
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = conNome;
        const Identita laCartella = IdentitaDi(cartella.path());
        bool spostato = false;
        disco.prima = [&](Chiamata chiamata, int fd, bool) {
            struct stat st {};
            const bool scambiato = std::any_of(disco.passi.begin(), disco.passi.end(), [](const auto& p) {
                return p.chiamata == Chiamata::Rinomina && p.argomento == long(RENAME_EXCHANGE);
            });
            if (chiamata == Chiamata::SuDisco && scambiato && !spostato && ::fstat(fd, &st) == 0 &&
                st.st_dev == laCartella.dev && st.st_ino == laCartella.ino) {
                Scrivi(altro, "altro");
                spostato = ::rename(QFile::encodeName(altro).constData(), QFile::encodeName(scelto).constData()) == 0;
            }
            return 0;
        };
        Via via = Via::AlPosto;
        const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt(), PerLaStampa(), &via);
        ASSERT_EQ(via, Via::Accanto);
        ASSERT_TRUE(spostato);
        EXPECT_EQ(esito.guasto, Guasto::SostituitoDopo) << esito.Motivo().toStdString();
        EXPECT_EQ(Leggi(scelto), QByteArray("altro"));
        QFile::remove(scelto);
    }
}

// A second name given to the old file while the new bytes are written, on
// overlayfs: asked again at the end, the rewrite is refused as at the start
// (writing would split the file's names), and both names keep the old bytes.
TEST_F(VecchioFile, UnSecondoNomeDatoMentreSiScriveSuOverlayfsSiRifiuta)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    Scrivi(scelto, kVecchio);
    DiscoDiProva disco;
    disco.tipo = long(OVERLAYFS_SUPER_MAGIC);
    auto f = Sostituzione::Prepara(scelto, PerLaStampa());
    ASSERT_TRUE(f) << "a file of one name is written on overlayfs";
    ScriviNelTemporaneo(*f, PdfDiQt());
    ASSERT_TRUE(Collega(scelto, secondo));
    const EsitoSostituzione esito = f->Conferma();
    f.reset();
    EXPECT_EQ(esito.guasto, Guasto::DueNomiSuOverlayfs) << esito.Motivo().toStdString();
    EXPECT_EQ(Leggi(scelto), kVecchio);
    EXPECT_EQ(Leggi(secondo), kVecchio);
    EXPECT_EQ(Copie(cartella.path()), QStringList());
    Togli();
}

// The old bytes put back after a failure are read back too: a program that
// writes into the file meanwhile leaves it holding neither, and the failure
// then names the copy, which stays, whole.
TEST_F(VecchioFile, IVecchiByteRimessiSiRileggono)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    DueNomi(kVecchio);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    bool fallito = false, scritto = false;
    int sync = 0;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        if (!osservato) return 0;
        if (chiamata == Chiamata::Accorcia && !fallito) {
            fallito = true;
            return EIO;  // the rewrite's cut, the new bytes over the old ones
        }
        // The old bytes back, cut and synced: the last sync before they are
        // read back.
        if (fallito && chiamata == Chiamata::SuDisco && ++sync == 2) {
            const int fd = ::open(QFile::encodeName(secondo).constData(), O_WRONLY | O_CLOEXEC);
            scritto = ::pwrite(fd, "altro", 5, 100) == 5;
            ::close(fd);
        }
        return 0;
    };
    const EsitoSostituzione esito = Sostituisci(scelto, PdfDiQt());
    ASSERT_TRUE(scritto);
    EXPECT_EQ(esito.guasto, Guasto::Sistema);
    EXPECT_EQ(esito.errore, EIO);
    const QStringList copie = Copie(cartella.path());
    ASSERT_EQ(copie.size(), 1) << "the copy stays";
    EXPECT_EQ(esito.copia, cartella.filePath(copie[0])) << "the failure names it";
    EXPECT_EQ(Leggi(esito.copia), kVecchio);
    QFile::remove(esito.copia);
    Togli();
}

// A file bind-mounted over its name cannot be renamed over: it is rewritten
// where it is, the file mounted there taking the new bytes and the mount
// staying; the file the mount hides is never written. A file mounted from
// another disk is known for one at the start; one of the same disk only when
// the rename is refused. Run in a mount namespace of a child's own.
TEST_F(VecchioFile, UnFileMontatoSulSuoNomeSiRiscriveDovE)
{
    const QByteArray documento = PdfDiQt();
    for (const bool altroDisco : {false, true}) {
        SCOPED_TRACE(altroDisco ? "mounted from another disk" : "mounted from the same disk");
        Scrivi(scelto, "sotto");
        QTemporaryDir altrove;
        ASSERT_TRUE(altrove.isValid());
        const QString sorgente = altroDisco ? altrove.filePath("montato.pdf") : Percorso("montato.pdf");
        const uid_t utente = ::getuid();
        const gid_t gruppo = ::getgid();
        // 0 done as told; 77 no mount can be made here; else which check failed.
        const int stato_ = InUnFiglio([&]() -> int {
            if (!SpazioDiMontaggioProprio(utente, gruppo).empty()) return 77;
            if (altroDisco && ::mount("strova", QFile::encodeName(altrove.path()).constData(), "tmpfs", 0, nullptr) != 0)
                return 77;
            {
                QFile f(sorgente);
                if (!f.open(QIODevice::WriteOnly) || f.write(kVecchio) != kVecchio.size()) return 10;
            }
            if (::mount(QFile::encodeName(sorgente).constData(), QFile::encodeName(scelto).constData(), nullptr,
                        MS_BIND, nullptr) != 0)
                return 77;
            const Identita montato = IdentitaDi(sorgente);
            Via via = Via::Accanto;
            const EsitoSostituzione esito = Sostituisci(scelto, documento, PerLaStampa(), &via);
            if (!esito) return 11;
            if (altroDisco && via != Via::AlPosto) return 12;
            if (Leggi(sorgente) != documento) return 13;
            const Identita ora = IdentitaDi(scelto);
            if (ora.dev != montato.dev || ora.ino != montato.ino) return 14;  // the mount stays
            if (::umount(QFile::encodeName(scelto).constData()) != 0) return 15;
            if (Leggi(scelto) != QByteArray("sotto")) return 16;  // the hidden file untouched
            return 0;
        });
        ASSERT_TRUE(WIFEXITED(stato_)) << "status " << stato_;
        if (WEXITSTATUS(stato_) == 77) GTEST_SKIP() << "no mount namespace of the test's own here";
        EXPECT_EQ(WEXITSTATUS(stato_), 0) << "the check that failed (see the child)";
        EXPECT_EQ(Leggi(scelto), QByteArray("sotto"));
        EXPECT_EQ(FileCon(cartella.path(), QStringLiteral("strova-")), QStringList());
        QFile::remove(sorgente);
        QFile::remove(scelto);
    }
}

// Another program's file, "altro", put under the named temporary file
// `temporaneo` (the one there removed) just before the first rename:
// `sostituito` tells that it was.
void AltroSulTemporaneoAllaRinomina(DiscoDiProva& disco, const QString& temporaneo, bool& sostituito)
{
    disco.prima = [temporaneo, &sostituito](Chiamata chiamata, int, bool) {
        if (chiamata == Chiamata::Rinomina && !sostituito) {
            sostituito = QFile::remove(temporaneo);
            Scrivi(temporaneo, "altro");
        }
        return 0;
    };
}

// A file put under a new file's named temporary file in the very instant of
// the rename that gives it the chosen name (after it was last looked at)
// takes that name instead: the replacement is not told done.
TEST_F(VecchioFile, UnTemporaneoSostituitoAllUltimoNonSiDiceFatto)
{
    for (const bool nfs : {false, true}) {
        SCOPED_TRACE(nfs ? "on NFS" : "a rename that replaces nothing");
        DiscoDiProva disco;
        disco.senzaFileSenzaNome = true;
        disco.senzaEsclusiva = disco.senzaScambio = nfs;
        auto f = Sostituzione::Prepara(scelto, PerLaStampa());
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->HaNome());
        ScriviNelTemporaneo(*f, PdfDiQt());
        const QString temporaneo = f->Temporaneo();
        bool sostituito = false;
        AltroSulTemporaneoAllaRinomina(disco, temporaneo, sostituito);
        const EsitoSostituzione esito = f->Conferma();
        f.reset();
        ASSERT_TRUE(sostituito);
        EXPECT_FALSE(esito) << "told done, the name leading to another program's file";
        EXPECT_NE(Leggi(scelto), PdfDiQt());
        for (const QString& n : QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(cartella.filePath(n));
    }
}

// The same over an old file: a file put under the named temporary file in the
// instant of the exchange of names would take the chosen name, and the old
// file, under the hidden name, would be removed. The two are given their
// names back: the old file keeps its name and bytes, and the other
// program's file is left where it was put.
TEST_F(VecchioFile, UnTemporaneoSostituitoAlloScambioLasciaIlVecchioFile)
{
    Scrivi(scelto, kVecchio);
    struct stat prima {}, dopo {};
    ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &prima), 0);
    DiscoDiProva disco;
    disco.senzaFileSenzaNome = true;
    auto f = Sostituzione::Prepara(scelto, PerLaStampa());
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->HaNome());
    ASSERT_EQ(f->Come(), Sostituzione::Via::Accanto);
    ScriviNelTemporaneo(*f, PdfDiQt());
    const QString temporaneo = f->Temporaneo();
    bool sostituito = false;
    AltroSulTemporaneoAllaRinomina(disco, temporaneo, sostituito);
    const EsitoSostituzione esito = f->Conferma();
    f.reset();
    ASSERT_TRUE(sostituito);
    EXPECT_EQ(esito.guasto, Guasto::SostituitoDurante) << esito.Motivo().toStdString();
    EXPECT_EQ(Leggi(scelto), kVecchio) << "the old file keeps its name";
    ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &dopo), 0);
    EXPECT_EQ(dopo.st_ino, prima.st_ino);
    EXPECT_EQ(Leggi(temporaneo), QByteArray("altro")) << "the other program's file stays where it was put";
    QFile::remove(temporaneo);
}

// The facts the rule reads are the disk's own: the old file's owner, group,
// mode and number of names, its folder's sticky bit and owner, the user, a
// file that is no mount point, and the new file beside it given the old
// one's permissions.
TEST_F(VecchioFile, IFattiSonoQuelliDelDisco)
{
    for (const mode_t modoCartella : {mode_t(0755), mode_t(01777)}) {
        SCOPED_TRACE(modoCartella == 0755 ? "a folder of the user's" : "a sticky folder anyone writes in");
        ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), modoCartella), 0);
        Scrivi(scelto, kVecchio);
        ASSERT_EQ(::chmod(QFile::encodeName(scelto).constData(), 0640), 0);
        const bool collegato = SenzaDueNomiSulPosto(cartella.path()).empty() && Collega(scelto, secondo);
        const int vecchio = ::open(QFile::encodeName(scelto).constData(), O_RDONLY | O_CLOEXEC);
        const int nuovo = ::open(QFile::encodeName(Percorso("nuovo.pdf")).constData(),
                                 O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(vecchio, 0);
        ASSERT_GE(nuovo, 0);
        Sostituzione::Fatti fatti;
        EXPECT_TRUE(RaccogliFatti(vecchio, scelto, nuovo, fatti));
        struct stat file {}, dellaCartella {};
        ASSERT_EQ(::stat(QFile::encodeName(scelto).constData(), &file), 0);
        ASSERT_EQ(::stat(QFile::encodeName(cartella.path()).constData(), &dellaCartella), 0);
        EXPECT_EQ(fatti.proprietario, file.st_uid);
        EXPECT_EQ(fatti.gruppo, file.st_gid);
        EXPECT_EQ(fatti.collegamenti, collegato ? 2u : 1u);
        EXPECT_EQ(fatti.modo, 0640u);
        EXPECT_FALSE(fatti.montato);
        EXPECT_EQ(fatti.cartellaSticky, modoCartella == 01777);
        EXPECT_EQ(fatti.proprietarioCartella, dellaCartella.st_uid);
        EXPECT_EQ(fatti.utente, ::geteuid());
        EXPECT_TRUE(fatti.nuovoFatto);
        EXPECT_EQ(fatti.nuovoModo, 0640u) << "the new file given the old one's permissions";
        EXPECT_EQ(fatti.nuovoProprietario, ::geteuid());
        ::close(vecchio);
        ::close(nuovo);
        QFile::remove(Percorso("nuovo.pdf"));
        Togli();
    }
    ::chmod(QFile::encodeName(cartella.path()).constData(), 0700);
}

}  // namespace
