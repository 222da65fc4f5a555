// Names that lead where the user did not choose: another user's link in a
// folder others may write in, as the name itself or as a folder on the way;
// another user's file in a shared sticky folder; the program's own lock file of
// a folder; a name that cannot be looked at. What the writer refuses, what the
// print dialog says, and that nothing refused is touched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "platform/blocco_cartella.h"
#include "platform/file_di_stampa.h"
#include "platform/file_propri.h"
#include "platform/file_testo.h"
#include "platform/nomi_di_file.h"
#include "platform/sostituzione.h"
#include "platform/uscita_del_nome.h"
#include "tests/platform/cedi.h"
#include "tests/platform/con_messaggi.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/in_cartella_temporanea.h"
#include "tests/senza_privilegi.h"

namespace {

using Genere = UscitaDelNome::Genere;
using Guasto = EsitoSostituzione::Guasto;

QByteArray N(const QString& percorso) { return QFile::encodeName(percorso); }

QByteArray Bytes(const QString& nome)
{
    QFile f(nome);
    if (!QFileInfo(nome).isFile() || !f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll();
}

// The user the cases run as (nobody, when the suite runs as root), and a
// second user of the machine: daemon, where there is one.
struct Utenti {
    uid_t utente = 65534;
    gid_t gruppo = 65534;
    uid_t altro = 12345;
    gid_t gruppoAltro = 12345;
    QString nomeAltro = QStringLiteral("12345");
};
Utenti GliUtenti()
{
    Utenti u;
    if (const passwd* p = ::getpwnam("nobody")) {
        u.utente = p->pw_uid;
        u.gruppo = p->pw_gid;
    }
    if (const passwd* p = ::getpwnam("daemon")) {
        u.altro = p->pw_uid;
        u.gruppoAltro = p->pw_gid;
        u.nomeAltro = QString::fromLocal8Bit(p->pw_name);
    }
    return u;
}

// A file of `proprietario`'s holding `dati`, of mode `modo`.
void FileDi(const QString& nome, const QByteArray& dati, uid_t proprietario, gid_t gruppo, mode_t modo)
{
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
    ASSERT_EQ(f.write(dati), dati.size());
    f.close();
    ASSERT_EQ(::chown(N(nome).constData(), proprietario, gruppo), 0);
    ASSERT_EQ(::chmod(N(nome).constData(), modo), 0);
}

void CartellaDi(const QString& nome, uid_t proprietario, gid_t gruppo, mode_t modo)
{
    ASSERT_EQ(::mkdir(N(nome).constData(), 0700), 0) << nome.toStdString();
    ASSERT_EQ(::chown(N(nome).constData(), proprietario, gruppo), 0);
    ASSERT_EQ(::chmod(N(nome).constData(), modo), 0);
}

void CollegamentoDi(const QString& punta, const QString& nome, uid_t proprietario)
{
    ASSERT_EQ(::symlink(N(punta).constData(), N(nome).constData()), 0) << nome.toStdString();
    ASSERT_EQ(::lchown(N(nome).constData(), proprietario, gid_t(-1)), 0);
}

// A folder's access control list, as the kernel keeps it: the owner, the
// named users and groups granted reading, writing and searching, its group
// reading and searching, the mask given, everyone else reading and searching.
struct VoceAcl {
    uint16_t tag;
    uint16_t permessi;
    uint32_t id;
};
bool DaiAcl(const QString& cartella, const std::vector<uid_t>& utenti, const std::vector<gid_t>& gruppi,
            uint16_t maschera)
{
    constexpr uint32_t kNessuno = 0xFFFFFFFFu;
    std::vector<VoceAcl> voci = {{0x01, 7, kNessuno}};
    for (const uid_t u : utenti) voci.push_back({0x02, 7, u});
    voci.push_back({0x04, 5, kNessuno});
    for (const gid_t g : gruppi) voci.push_back({0x08, 7, g});
    voci.push_back({0x10, maschera, kNessuno});
    voci.push_back({0x20, 5, kNessuno});
    std::string valore;
    const auto aggiungi = [&](uint32_t n, int quanti) {
        for (int i = 0; i < quanti; ++i) valore.push_back(char((n >> (8 * i)) & 0xFF));
    };
    aggiungi(2, 4);
    for (const VoceAcl& v : voci) {
        aggiungi(v.tag, 2);
        aggiungi(v.permessi, 2);
        aggiungi(v.id, 4);
    }
    return ::setxattr(N(cartella).constData(), "system.posix_acl_access", valore.data(), valore.size(), 0) == 0;
}

class NomiAltrui : public InCartellaTemporanea {
protected:
    QString Percorso(const QString& nome) const { return cartella.path() + QLatin1Char('/') + nome; }
    StatoDiProva stato;  // the user's folder of the state, for the notes of rewrites in place
};

// --- another user's link where others may write ---

// A link is followed where others may write only when it is the user's own or
// root's, as the name itself and as a folder on the way: another user's there
// is refused, and the file it points to (the user's own, in a folder the other
// user cannot even enter) keeps its bytes, the link its place. Where only the
// user may write (a folder's mode, or an access control list whose mask keeps
// the others out) a link is followed whoever owns it. Run as a user: the
// rule does not lean on root's privileges.
TEST_F(NomiAltrui, UnCollegamentoAltruiDoveAltriScrivonoNonSiSegue)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes links of other users";
    const Utenti u = GliUtenti();
    struct Cartella {
        const char* nome;
        mode_t modo;
        uid_t proprietario;
        int acl;  // 0 none; 1 the other user writes; 2 the other user, masked out; 3 the other's group writes
        bool altriScrivono;
    } cartelle[] = {
        {"group's, set-group-ID (2775)", 02775, u.utente, 0, true},
        {"group's (0775)", 0775, u.utente, 0, true},
        {"anyone's, sticky (1777, root's)", 01777, 0, 0, true},
        {"the user's alone (0755)", 0755, u.utente, 0, false},
        {"the user's (0755), an ACL lets the other user write", 0755, u.utente, 1, true},
        {"the user's (0755), an ACL lets the other user write, masked out", 0755, u.utente, 2, false},
        {"the user's (0755), an ACL lets the other's group write", 0755, u.utente, 3, true},
        {"the other user's (0755)", 0755, u.altro, 0, true},
    };
    struct Proprietario {
        const char* nome;
        uid_t uid;
    } proprietari[] = {{"the user's", u.utente}, {"root's", 0}, {"the other user's", u.altro}};

    // The user's own files, in a folder no one else may enter.
    const QString privata = Percorso("privata");
    CartellaDi(privata, u.utente, u.gruppo, 0700);
    struct Riga {
        std::string descrizione;
        QString nome;          // saved into
        QString collegamento;  // the link met
        QString bersaglio;     // the file it leads to
        bool rifiutato;
    };
    std::vector<Riga> righe;
    for (size_t i = 0; i < std::size(cartelle); ++i) {
        const Cartella& c = cartelle[i];
        const QString condivisa = Percorso(QStringLiteral("condivisa-%1").arg(i));
        CartellaDi(condivisa, u.utente, u.gruppo, 0700);
        for (size_t j = 0; j < std::size(proprietari); ++j) {
            const Proprietario& p = proprietari[j];
            for (const bool sullaVia : {false, true}) {
                Riga r;
                r.descrizione = std::string("folder ") + c.nome + ", " + p.nome + " link" +
                                (sullaVia ? " as a folder on the way" : " as the name");
                r.rifiutato = c.altriScrivono && p.uid == u.altro;
                if (sullaVia) {
                    const QString sotto = privata + QStringLiteral("/sotto-%1-%2").arg(i).arg(j);
                    CartellaDi(sotto, u.utente, u.gruppo, 0700);
                    r.bersaglio = sotto + QStringLiteral("/CoordPla.txt");
                    r.collegamento = condivisa + QStringLiteral("/via-%1").arg(j);
                    CollegamentoDi(sotto, r.collegamento, p.uid);
                    r.nome = r.collegamento + QStringLiteral("/CoordPla.txt");
                } else {
                    r.bersaglio = privata + QStringLiteral("/documento-%1-%2.txt").arg(i).arg(j);
                    r.collegamento = condivisa + QStringLiteral("/CoordPla-%1.txt").arg(j);
                    CollegamentoDi(r.bersaglio, r.collegamento, p.uid);
                    r.nome = r.collegamento;
                }
                FileDi(r.bersaglio, "di prima\r\n", u.utente, u.gruppo, 0644);
                righe.push_back(r);
            }
        }
        ASSERT_EQ(::chown(N(condivisa).constData(), c.proprietario, u.gruppo), 0);
        ASSERT_EQ(::chmod(N(condivisa).constData(), c.modo), 0);
        if (c.acl) {
            const bool fatta = c.acl == 3 ? DaiAcl(condivisa, {}, {u.gruppoAltro}, 7)
                                          : DaiAcl(condivisa, {u.altro}, {}, c.acl == 1 ? 7 : 5);
            if (!fatta) GTEST_SKIP() << "this file system keeps no access control lists: " << std::strerror(errno);
        }
    }

    SenzaPrivilegi(cartella.path(), [&] {
        Sostituzione::Scelte scelte;
        scelte.marca = file_propri::kMarcaSalvataggio;
        for (const Riga& r : righe) {
            SCOPED_TRACE(r.descrizione + (r.rifiutato ? ": refused" : ": followed"));
            const UscitaDelNome uscita = EsaminaUscita(r.nome);
            const EsitoSostituzione esito = SostituisciFile(r.nome, "nuovo\r\n", scelte);
            if (r.rifiutato) {
                EXPECT_EQ(uscita.genere, Genere::Altrui);
                EXPECT_EQ(uscita.destinazione, r.collegamento);
                EXPECT_EQ(uscita.nomeProprietario, u.nomeAltro);
                EXPECT_EQ(esito.guasto, Guasto::CollegamentoAltrui);
                EXPECT_EQ(esito.rifiutato, r.collegamento);
                EXPECT_EQ(esito.proprietario, u.nomeAltro);
                EXPECT_EQ(Bytes(r.bersaglio), QByteArray("di prima\r\n"));
            } else {
                EXPECT_EQ(uscita.genere, Genere::File);
                EXPECT_EQ(uscita.destinazione, r.bersaglio);
                EXPECT_TRUE(esito) << esito.Motivo().toStdString();
                EXPECT_EQ(Bytes(r.bersaglio), QByteArray("nuovo\r\n"));
            }
            EXPECT_TRUE(QFileInfo(r.collegamento).isSymLink()) << "the link stays";
        }
    });
}

// As a group shares a voyage's folder (2775): the second user removes
// CoordPla.txt, which the folder lets them do, and puts in its place a link to
// a file of the first user's. The first user's next save fails, and its
// reason, which the failed-save rule shows, names the link and its owner; the
// file keeps its bytes. The first user's own link there still takes the
// latitude, where it points.
TEST_F(NomiAltrui, InUnaCartellaDiGruppoIlCollegamentoDiUnAltroNonPortaIlSalvataggio)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes links of other users";
    const Utenti u = GliUtenti();
    const QString privata = Percorso("privata"), atlantico = Percorso("atlantico"), pacifico = Percorso("pacifico");
    CartellaDi(privata, u.utente, u.gruppo, 0700);
    const QString documento = privata + QStringLiteral("/documento.txt");
    const QString proprio = privata + QStringLiteral("/CoordPla.txt");
    FileDi(documento, "il documento dell'utente\n", u.utente, u.gruppo, 0644);
    FileDi(proprio, "0\r\n", u.utente, u.gruppo, 0644);
    for (const QString& c : {atlantico, pacifico}) CartellaDi(c, u.utente, u.gruppo, 02775);
    CollegamentoDi(documento, atlantico + QStringLiteral("/CoordPla.txt"), u.altro);
    CollegamentoDi(proprio, pacifico + QStringLiteral("/CoordPla.txt"), u.utente);

    SenzaPrivilegi(cartella.path(), [&] {
        FileTestoDisco disco;
        ASSERT_TRUE(QDir::setCurrent(atlantico));
        const EsitoScrittura esito = disco.ScriviRighe(QStringLiteral("CoordPla.txt"), {"41", "N"});
        EXPECT_FALSE(esito.Riuscita);
        EsitoSostituzione atteso = EsitoSostituzione::Di(Guasto::CollegamentoAltrui);
        atteso.rifiutato = atlantico + QStringLiteral("/CoordPla.txt");
        atteso.proprietario = u.nomeAltro;
        EXPECT_EQ(esito.Motivo, atteso.Motivo());
        EXPECT_TRUE(esito.Motivo.contains(atteso.rifiutato)) << esito.Motivo.toStdString();
        EXPECT_TRUE(esito.Motivo.contains(u.nomeAltro)) << esito.Motivo.toStdString();
        EXPECT_EQ(Bytes(documento), QByteArray("il documento dell'utente\n"));
        EXPECT_EQ(QDir(atlantico).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"CoordPla.txt"});

        ASSERT_TRUE(QDir::setCurrent(pacifico));
        EXPECT_TRUE(disco.ScriviRighe(QStringLiteral("CoordPla.txt"), {"41", "N"}).Riuscita);
        EXPECT_EQ(Bytes(proprio), QByteArray("41\r\nN\r\n"));
        EXPECT_TRUE(QFileInfo(pacifico + QStringLiteral("/CoordPla.txt")).isSymLink());
    });
}

// --- another user's file in a sticky shared folder ---

// In a sticky folder its group or everyone may write in, a file that is
// neither the user's nor the folder owner's is not written over, not even a
// file anyone may write (0666): another user made it beforehand under the name
// the user was to print into, and would read the document. The user's own
// file there, the folder owner's, and any file where the folder is not sticky
// or only the user writes besides its owner, are written as ever.
TEST_F(NomiAltrui, UnFileAltruiInUnaCartellaStickyNonSiRiscrive)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser makes files of other users";
    const Utenti u = GliUtenti();
    struct Caso {
        const char* nome;
        mode_t modo;
        uid_t cartella;
        int acl;  // 0 none; 1 only the user is granted writing; 2 the user and the other user
        uid_t file;
        bool rifiutato;
    } casi[] = {
        {"1777, root's: another user's file", 01777, 0, 0, u.altro, true},
        {"1777, root's: the user's own file", 01777, 0, 0, u.utente, false},
        {"1777, root's: the folder owner's file", 01777, 0, 0, 0, false},
        {"1777, the other user's: the folder owner's file", 01777, u.altro, 0, u.altro, false},
        {"1770, the group writes: another user's file", 01770, 0, 0, u.altro, true},
        {"1755 and an ACL for the user alone: another user's file", 01755, 0, 1, u.altro, false},
        {"1755 and an ACL for the user and another: another user's file", 01755, 0, 2, u.altro, true},
        {"0777, not sticky: another user's file", 0777, 0, 0, u.altro, false},
    };
    std::vector<QString> nomi;
    for (size_t i = 0; i < std::size(casi); ++i) {
        const Caso& c = casi[i];
        const QString condivisa = Percorso(QStringLiteral("condivisa-%1").arg(i));
        CartellaDi(condivisa, c.cartella, u.gruppo, c.modo);
        if (c.acl && !DaiAcl(condivisa, c.acl == 1 ? std::vector<uid_t>{u.utente} : std::vector<uid_t>{u.utente, u.altro},
                             {}, 7))
            GTEST_SKIP() << "this file system keeps no access control lists: " << std::strerror(errno);
        nomi.push_back(condivisa + QStringLiteral("/rotta.pdf"));
        FileDi(nomi.back(), "la rotta di prima", c.file, u.gruppo, 0666);
    }
    // The files written over are rewritten in place (another owner's, in a
    // sticky folder): their notes go in a folder of the user's own.
    ASSERT_TRUE(Cedi(stato.path(), u.utente));

    SenzaPrivilegi(cartella.path(), [&] {
        for (size_t i = 0; i < std::size(casi); ++i) {
            const Caso& c = casi[i];
            SCOPED_TRACE(c.nome);
            const UscitaDelNome uscita = EsaminaUscita(nomi[i]);
            EsitoSostituzione rifiuto;
            auto f = FileDiStampa::Prepara(nomi[i], &rifiuto);
            if (c.rifiutato) {
                EXPECT_EQ(uscita.genere, Genere::FileAltrui);
                EXPECT_EQ(uscita.destinazione, nomi[i]);
                EXPECT_FALSE(f);
                EXPECT_EQ(rifiuto.guasto, Guasto::FileAltrui);
                EXPECT_EQ(rifiuto.rifiutato, nomi[i]);
                EXPECT_EQ(rifiuto.proprietario, u.nomeAltro);
                EXPECT_EQ(Bytes(nomi[i]), QByteArray("la rotta di prima"));
            } else {
                EXPECT_EQ(uscita.genere, Genere::File);
                ASSERT_TRUE(f) << rifiuto.Motivo().toStdString();
                {
                    QFile t(f->Temporaneo());
                    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
                    t.write(PdfDiQt());
                }
                EXPECT_TRUE(f->Conferma());
                EXPECT_EQ(Bytes(nomi[i]), PdfDiQt());
            }
        }
    });
}

// --- the program's own lock file ---

// The hidden file that marks a voyage's folder in use is the program's own:
// neither printed nor saved into, by its name or through a link, and made by
// no writer where it is not there. Refused at once, even while a running
// program holds it, and kept byte for byte.
TEST_F(NomiAltrui, IlFileDelBloccoDellaCartellaNonSiScrive)
{
    const QString blocco = Percorso(QString::fromLatin1(kNomeBloccoCartella));
    const QString sotto = Percorso("sotto");
    ASSERT_TRUE(QDir().mkdir(sotto));
    Scrivi(blocco, kSegnoBloccoCartella);
    ASSERT_EQ(::symlink(kNomeBloccoCartella, N(Percorso("al-blocco.pdf")).constData()), 0);
    // Held, as a program running in the folder holds it.
    const int fd = ::open(N(blocco).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    struct Caso {
        const char* nome;
        QString scelto;
        QString file;
    } casi[] = {
        {"the lock file", blocco, blocco},
        {"a link to it", Percorso("al-blocco.pdf"), blocco},
        {"where there is none", sotto + QLatin1Char('/') + QString::fromLatin1(kNomeBloccoCartella),
         sotto + QLatin1Char('/') + QString::fromLatin1(kNomeBloccoCartella)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const UscitaDelNome uscita = EsaminaUscita(c.scelto);
        EXPECT_EQ(uscita.genere, Genere::Blocco);
        EXPECT_EQ(uscita.destinazione, c.file);
        EsitoSostituzione rifiuto;
        EXPECT_FALSE(FileDiStampa::Prepara(c.scelto, &rifiuto));
        EXPECT_EQ(rifiuto.guasto, Guasto::FileDelBlocco);
        EXPECT_EQ(rifiuto.rifiutato, c.file);
        const EsitoSostituzione esito = SostituisciFile(c.scelto, "41\r\n", Sostituzione::Scelte{});
        EXPECT_EQ(esito.guasto, Guasto::FileDelBlocco);
    }
    ::close(fd);
    EXPECT_EQ(Bytes(blocco), QByteArray(kSegnoBloccoCartella));
    EXPECT_FALSE(QFileInfo::exists(sotto + QLatin1Char('/') + QString::fromLatin1(kNomeBloccoCartella)));
}

// --- a name that cannot be looked at ---

// A name that cannot be looked at is refused with the system's own reason,
// the one the walk met: a file where a folder should be, a part or a whole name
// too long for the system, a folder that cannot be searched (as a user).
TEST_F(NomiAltrui, UnNomeCheNonSiPuoGuardareDiceIlPercheDelSistema)
{
    Scrivi(Percorso("file.txt"), "un file");
    ASSERT_TRUE(QDir().mkdir(Percorso("chiusa")));
    ASSERT_EQ(::chmod(N(Percorso("chiusa")).constData(), 0), 0);
    QString lunghissimo = cartella.path();
    while (N(lunghissimo).size() < PATH_MAX) lunghissimo += QStringLiteral("/abcdefghij");
    struct Caso {
        const char* nome;
        QString scelto;
        int errore;
    } casi[] = {
        {"through a file", Percorso("file.txt/rotta.pdf"), ENOTDIR},
        {"through a file, a link to it", Percorso("al-file/rotta.pdf"), ENOTDIR},
        {"a part too long", Percorso(QString(300, QLatin1Char('r')) + QStringLiteral(".pdf")), ENAMETOOLONG},
        {"the whole too long", lunghissimo, ENAMETOOLONG},
        {"through a folder that cannot be searched", Percorso("chiusa/rotta.pdf"), EACCES},
    };
    ASSERT_EQ(::symlink("file.txt", N(Percorso("al-file")).constData()), 0);
    SenzaPrivilegi(cartella.path(), [&] {
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            const UscitaDelNome uscita = EsaminaUscita(c.scelto);
            EXPECT_EQ(uscita.genere, Genere::Ignoto);
            EXPECT_EQ(uscita.errore, c.errore) << std::strerror(uscita.errore);
            EsitoSostituzione rifiuto;
            EXPECT_FALSE(FileDiStampa::Prepara(c.scelto, &rifiuto));
            EXPECT_EQ(rifiuto.guasto, Guasto::NomeNonScrivibile);
            EXPECT_EQ(rifiuto.errore, c.errore);
            // The failed-save rule and the printout tell the system's words.
            EXPECT_EQ(rifiuto.Motivo(), QString::fromLocal8Bit(std::strerror(c.errore)));
        }
    });
    EXPECT_EQ(Bytes(Percorso("file.txt")), QByteArray("un file"));
}

// --- the print dialog ---

class NomiAltruiNelDialogo : public ConMessaggi {
protected:
    void SetUp() override
    {
        ConMessaggi::SetUp();
        ASSERT_TRUE(cartella.isValid());
    }
    QString Percorso(const QString& nome) const { return cartella.path() + QLatin1Char('/') + nome; }
    QTemporaryDir cartella;
};

// "Stampa" with the name typed in "File di output": whether the dialog stayed.
// A box of Qt's own shown meanwhile (its check of the name) is answered "No"
// and counts as a failure: the name should have been refused before it.
bool StampaRestaAperto(const QString& nome)
{
    QTimer risposte;
    QObject::connect(&risposte, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                ADD_FAILURE() << "a box of Qt's own: " << m->text().toStdString();
                m->reject();
            }
    });
    risposte.start(20);
    QPrinter stampante;
    QPrintDialog dialogo(&stampante);
    NomiDiFileSicuri(dialogo);
    dialogo.show();
    auto* stampanti = dialogo.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* casella = dialogo.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* pulsanti = dialogo.findChild<QDialogButtonBox*>();
    if (!stampanti || !casella || !pulsanti || !pulsanti->button(QDialogButtonBox::Ok)) {
        ADD_FAILURE() << "the print dialog holds no printer list, file box or \"Stampa\"";
        return false;
    }
    stampanti->setCurrentIndex(stampanti->count() - 1);
    casella->setText(nome);
    pulsanti->button(QDialogButtonBox::Ok)->click();
    QCoreApplication::processEvents();
    const bool rimasto = dialogo.isVisible() && dialogo.result() != QDialog::Accepted;
    dialogo.hide();
    return rimasto;
}

// The dialog refuses each of these names with its own reason, and stays:
// another user's link where others may write (the link and its owner named
// once, said to be the program's rule, whatever the kernel's protected links),
// as the name or as a folder on the way; another user's file in a sticky
// folder (its owner named); the program's own lock file; a name the system
// cannot look at (its reason). Nothing is drawn, nothing changes.
TEST_F(NomiAltruiNelDialogo, OgniNomeRifiutatoDiceIlSuoPerche)
{
    const Utenti u = GliUtenti();
    const bool root = ::geteuid() == 0;
    const QString altroNome = QStringLiteral("Scegliere un altro nome di file.");
    const QString condivisa = Percorso("condivisa");
    ASSERT_TRUE(QDir().mkdir(condivisa));
    ASSERT_EQ(::chmod(N(condivisa).constData(), 01777), 0);
    const QString documento = Percorso("documento.txt");
    FileDi(documento, "il documento", ::geteuid(), ::getegid(), 0644);
    const QString collegamento = condivisa + QStringLiteral("/stampa.pdf");
    const QString via = condivisa + QStringLiteral("/via");
    const QString rotta = condivisa + QStringLiteral("/rotta.pdf");
    const QString blocco = Percorso(QString::fromLatin1(kNomeBloccoCartella));
    FileDi(blocco, kSegnoBloccoCartella, ::geteuid(), ::getegid(), 0644);
    FileDi(Percorso("file.txt"), "un file", ::geteuid(), ::getegid(), 0644);
    if (root) {
        CollegamentoDi(documento, collegamento, u.altro);
        CollegamentoDi(cartella.path(), via, u.altro);
        FileDi(rotta, "la rotta di prima", u.altro, u.gruppoAltro, 0666);
    }
    const QString collegamentoAltrui =
        QStringLiteral("Il file di output passa per un collegamento simbolico di un altro utente (%1) in una cartella "
                       "in cui possono scrivere altri:\n%2\n\nStrova non segue un collegamento messo da un altro "
                       "utente in una cartella in cui altri possono scrivere: potrebbe portare la stampa in un "
                       "qualsiasi file dell'utente. ") +
        altroNome;
    struct Caso {
        const char* nome;
        QString scelto;
        QString testo;
        bool soloRoot;
    } casi[] = {
        {"another user's link", collegamento, collegamentoAltrui.arg(u.nomeAltro, collegamento), true},
        {"another user's link as a folder on the way", via + QStringLiteral("/documento.txt"),
         collegamentoAltrui.arg(u.nomeAltro, via), true},
        {"another user's file in a sticky folder", rotta,
         QStringLiteral("Il file di output è un file di un altro utente (%1) in una cartella condivisa con lo sticky "
                        "bit (come /tmp):\n%2\n\nStrova non riscrive lì un file di un altro utente: chi l'ha messo "
                        "leggerebbe il documento. ")
                 .arg(u.nomeAltro, rotta) +
             altroNome,
         true},
        {"the folder's lock file", blocco,
         QStringLiteral("Il file di output è il file con cui Strova segna una cartella in uso (.strova-in-uso):\n%1"
                        "\n\nÈ un file del programma, non un documento. ")
                 .arg(blocco) +
             altroNome,
         false},
        {"a name through a file", Percorso("file.txt/rotta.pdf"),
         QStringLiteral("Il file di output non si può usare:\n%1\n\n%2.\n\n")
                 .arg(Percorso("file.txt/rotta.pdf"), QString::fromLocal8Bit(std::strerror(ENOTDIR))) +
             altroNome,
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.soloRoot && !root) {
            std::cout << "[   NOTE   ] " << c.nome << ": only the superuser makes it; its row is not run\n";
            continue;
        }
        EXPECT_EQ(RifiutoDellUscita(c.scelto, EsaminaUscita(c.scelto)), c.testo);
        messaggi.Svuota();
        EXPECT_TRUE(StampaRestaAperto(c.scelto)) << "the dialog stays";
        UnAvviso(messaggi, TitoloUscitaRifiutata(), c.testo.toUtf8().constData());
    }
    EXPECT_EQ(Bytes(documento), QByteArray("il documento"));
    EXPECT_EQ(Bytes(blocco), QByteArray(kSegnoBloccoCartella));
    if (root) {
        EXPECT_EQ(Bytes(rotta), QByteArray("la rotta di prima"));
    }
}

}  // namespace
