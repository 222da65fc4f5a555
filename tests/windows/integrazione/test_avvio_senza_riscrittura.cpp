// A start that finds the four files holding what it would save writes none
// of them: the file's identity and time untouched, and a file another program
// holds locked (or that could not be written) tells nothing at the start.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "in_cartella_di_prova.h"
#include "platform/file_testo.h"
#include "windows/frmStrova1/splash.h"

namespace {

struct Impronta {
    ino_t inode = 0;
    long secondi = 0, nanosecondi = 0;
    bool operator==(const Impronta&) const = default;
};

Impronta ImprontaDi(const char* nome)
{
    struct stat st {};
    if (::stat(nome, &st) != 0) return {};
    return {st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

QByteArray Contenuto(const char* nome)
{
    QFile f(QString::fromLatin1(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class AvvioSenzaRiscrittura : public InCartellaDiProva {
protected:
    void SetUp() override
    {
        InCartellaDiProva::SetUp();
        Entra(cartella_, &disco_);
    }
    // A new run in the folder, started as the user starts it: the splash, then a key.
    void Avvia()
    {
        NuovoGestore();
        InCartellaDiProva::Avvia();
    }
    // The file's last change set long ago, so that any write would move it.
    static void Invecchia(const char* nome)
    {
        const timespec tempi[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, nome, tempi, 0), 0);
    }

    QTemporaryDir cartella_;
    FileTestoDisco disco_;
};

// The files a first start made, started again: DeltaT.txt (which every start
// saves) and the others keep their identity and time; nothing is said.
TEST_F(AvvioSenzaRiscrittura, IFileInvariatiNonSiRiscrivono)
{
    Avvia();
    ASSERT_NE(Contenuto("DeltaT.txt"), QByteArray("<missing>")) << "the start saves DeltaT.txt";
    const QStringList nomi = QDir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
    std::vector<std::pair<QString, Impronta>> prima;
    std::vector<QByteArray> byte;
    for (const QString& n : nomi) {
        const QByteArray nome = QFile::encodeName(n);
        if (n.startsWith(QLatin1Char('.'))) continue;  // the folder's lock, the program's own
        Invecchia(nome.constData());
        prima.emplace_back(n, ImprontaDi(nome.constData()));
        byte.push_back(Contenuto(nome.constData()));
    }
    messaggi.Svuota();
    Avvia();
    for (std::size_t i = 0; i < prima.size(); ++i) {
        const QByteArray nome = QFile::encodeName(prima[i].first);
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(ImprontaDi(nome.constData()), prima[i].second) << "not written again";
        EXPECT_EQ(Contenuto(nome.constData()), byte[i]);
    }
    EXPECT_EQ(Detti(), QStringList());
}

// A manual Delta T the start reads and would save as it stands: the file,
// held locked by another program meanwhile, is left alone and the start says
// nothing (no "Impossibile salvare DeltaT.txt" before anything was touched).
TEST_F(AvvioSenzaRiscrittura, UnDeltaTTenutoDaAltriNonSiDiceAllAvvio)
{
    {
        QFile f(QStringLiteral("DeltaT.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(" 2\r\n-3\r\n");
    }
    Invecchia("DeltaT.txt");
    const Impronta prima = ImprontaDi("DeltaT.txt");
    const int altro = ::open("DeltaT.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(altro, 0);
    ASSERT_EQ(::flock(altro, LOCK_SH | LOCK_NB), 0);
    Avvia();
    ::close(altro);
    EXPECT_EQ(Detti(), QStringList());
    EXPECT_EQ(ImprontaDi("DeltaT.txt"), prima);
    EXPECT_EQ(Contenuto("DeltaT.txt"), QByteArray(" 2\r\n-3\r\n"));
}

}  // namespace
