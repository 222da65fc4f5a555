// A file that is a mount point of its own (bind-mounted over its name) cannot
// be renamed over, and is rewritten in place; it is told by the system's own
// mark (statx's STATX_ATTR_MOUNT_ROOT), not by device numbers, which on
// overlayfs over layers on different disks differ for every file. Only a
// kernel without the mark is asked by device numbers.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"

namespace {

using Via = Sostituzione::Via;

// The way a save of the file `nome` would take its place.
Via ViaDi(const QString& nome)
{
    Sostituzione::Scelte scelte;
    scelte.marca = QStringLiteral(".strova-salvataggio-");
    EsitoSostituzione rifiuto;
    auto s = Sostituzione::Prepara(nome, scelte, &rifiuto);
    EXPECT_TRUE(s) << rifiuto.Motivo().toStdString();
    return s ? s->Come() : Via::Accanto;
}

TEST(PuntoDiMontaggio, SiRiconosceDalSegnoDelSistema)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString scelto = cartella.filePath("CoordSes.txt");
    Scrivi(scelto, "vecchio");
    struct Caso {
        const char* nome;
        int radice;             // DiscoDiProva::radiceDiMontaggio
        bool altroDispositivo;  // the file's device number is not its folder's
        Via via;
    } casi[] = {
        {"overlayfs over layers on different disks: devices differ, no mount root", 0, true, Via::Accanto},
        {"a file bind-mounted over its name: the mount root", 1, false, Via::AlPosto},
        {"the mount root, on a device of its own", 1, true, Via::AlPosto},
        {"a kernel without the mark: devices differ", 2, true, Via::AlPosto},
        {"a kernel without the mark: one device", 2, false, Via::Accanto},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DiscoDiProva disco;
        disco.radiceDiMontaggio = c.radice;
        disco.altroDispositivo = c.altroDispositivo;
        EXPECT_EQ(ViaDi(scelto), c.via);
    }
    EXPECT_EQ(Leggi(scelto), QByteArray("vecchio"));
}

// A real bind mount of a file over its own name, in a mount namespace of a
// child's own: the system marks it, and it is rewritten in place, its bytes
// those saved. Where no mount namespace can be made here, skipped.
TEST(PuntoDiMontaggio, UnFileMontatoSulSuoNomeSiRiscrive)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString scelto = cartella.filePath("CoordSes.txt"), sorgente = cartella.filePath("sorgente.txt");
    Scrivi(scelto, "vecchio");
    Scrivi(sorgente, "montato");
    int tubo[2];
    ASSERT_EQ(::pipe2(tubo, O_CLOEXEC), 0);
    const int stato = InUnFiglio([&] {
        ::close(tubo[0]);
        const auto dici = [&](const std::string& t, int esito) {
            (void)!::write(tubo[1], t.data(), t.size());
            return esito;
        };
        if (::unshare(CLONE_NEWNS) != 0) return dici(std::string("unshare: ") + std::strerror(errno), 77);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return dici(std::string("private mounts: ") + std::strerror(errno), 77);
        if (::mount(QFile::encodeName(sorgente).constData(), QFile::encodeName(scelto).constData(), nullptr, MS_BIND,
                    nullptr) != 0)
            return dici(std::string("bind mount: ") + std::strerror(errno), 77);
        if (ViaDi(scelto) != Via::AlPosto) return dici("not rewritten in place", 1);
        const EsitoSostituzione esito = SostituisciFile(scelto, "nuovo", Sostituzione::Scelte{});
        if (!esito) return dici("not saved: " + esito.Motivo().toStdString(), 1);
        return dici(Leggi(scelto).toStdString(), 0);
    });
    ::close(tubo[1]);
    std::string detto(4096, '\0');
    const ssize_t n = ::read(tubo[0], detto.data(), detto.size());
    ::close(tubo[0]);
    detto.resize(std::size_t(std::max<ssize_t>(n, 0)));
    ASSERT_TRUE(WIFEXITED(stato)) << "status " << stato;
    if (WEXITSTATUS(stato) == 77) GTEST_SKIP() << "no mount namespace of the test's own here: " << detto;
    EXPECT_EQ(WEXITSTATUS(stato), 0) << detto;
    EXPECT_EQ(detto, "nuovo");
    EXPECT_EQ(Leggi(sorgente), QByteArray("nuovo")) << "the file mounted there was rewritten in place";
    EXPECT_EQ(Leggi(scelto), QByteArray("vecchio")) << "outside the child's namespace, the file under it";
}

}  // namespace
