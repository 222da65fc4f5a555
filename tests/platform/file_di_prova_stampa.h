// What the tests of a printout's file share: a whole PDF document, the bytes
// and names of files, and the system's temporary folder of a test's own.
#pragma once

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <linux/magic.h>
#include <string>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

// A whole PDF document as Qt writes one. One document for the whole program:
// Qt stamps a PDF with the second it was made, so two made a second apart
// differ.
inline QByteArray PdfDiQt()
{
    static const QByteArray documento = [] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            QPainter painter(&pdf);
            painter.drawText(100, 100, QStringLiteral("Strova"));
        }
        return buffer.data();
    }();
    return documento;
}

inline QByteArray Leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void Scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

// The names in a folder, hidden ones too, in the order of QStringList::sort
// (a listing's own order ignores case, and a random name may fall anywhere in
// it), one blank between two.
inline std::string Nomi(const QString& cartella)
{
    QStringList nomi =
        QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    nomi.sort();
    return nomi.join(QLatin1Char(' ')).toStdString();
}

// The names in a folder that a printout's own file would have, in the order
// of QStringList::sort.
inline QStringList Temporanei(const QString& cartella)
{
    QStringList nomi = QDir(cartella)
                           .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)
                           .filter(QStringLiteral("strova-stampa"));
    nomi.sort();
    return nomi;
}

// Why a folder's file system rewrites no file in place for a printout (empty
// where it does: ext2/3/4, XFS and tmpfs).
inline std::string SenzaRiscritturaSulPosto(const QString& cartella)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(cartella).constData(), &fs) != 0) return "its file system cannot be asked";
    if (fs.f_type == EXT4_SUPER_MAGIC || fs.f_type == XFS_SUPER_MAGIC || fs.f_type == TMPFS_MAGIC) return {};
    return "the test folder's file system (type 0x" + QString::number(ulong(fs.f_type), 16).toStdString() +
           ") rewrites no file in place";
}

// While it lives, the system's temporary folder (TMPDIR) is a folder of the
// test's own; the one before is given back at its end.
class TemporaneaDiProva {
public:
    TemporaneaDiProva() : prima_(qgetenv("TMPDIR")), vuota_(!qEnvironmentVariableIsSet("TMPDIR"))
    {
        if (cartella_.isValid()) qputenv("TMPDIR", QFile::encodeName(cartella_.path()));
    }
    ~TemporaneaDiProva()
    {
        if (vuota_)
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", prima_);
    }
    TemporaneaDiProva(const TemporaneaDiProva&) = delete;
    TemporaneaDiProva& operator=(const TemporaneaDiProva&) = delete;
    bool isValid() const { return cartella_.isValid(); }
    QString path() const { return cartella_.path(); }
    QString filePath(const QString& nome) const { return cartella_.filePath(nome); }

private:
    QTemporaryDir cartella_;  // made in the folder before, removed with what it holds
    QByteArray prima_;
    bool vuota_;
};

// Runs `azione` in a child process, with no core dump, ended by SIGALRM
// should it last a minute; the child's wait status (its exit status is what
// `azione` returns), -1 where no child could be made.
inline int InUnFiglio(const std::function<int()>& azione)
{
    const pid_t figlio = fork();
    if (figlio == -1) return -1;
    if (figlio == 0) {
        const rlimit nessunCore{0, 0};
        setrlimit(RLIMIT_CORE, &nessunCore);
        alarm(60);
        _exit(azione());
    }
    int stato = 0;
    return waitpid(figlio, &stato, 0) == figlio ? stato : -1;
}
