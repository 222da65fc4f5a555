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
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <sys/resource.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

// A whole PDF document as Qt writes it, drawn by `disegna`.
inline QByteArray PdfDisegnato(const std::function<void(QPdfWriter&, QPainter&)>& disegna)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        QPainter painter(&pdf);
        disegna(pdf, painter);
    }
    return buffer.data();
}

// A whole PDF document as Qt writes one. One document for the whole program:
// Qt stamps a PDF with the second it was made, so two made a second apart
// differ.
inline QByteArray PdfDiQt()
{
    static const QByteArray documento =
        PdfDisegnato([](QPdfWriter&, QPainter& painter) { painter.drawText(100, 100, QStringLiteral("Strova")); });
    return documento;
}

// A whole PDF document of many pages (some hundred kilobytes), long to write.
inline QByteArray PdfDiQtLungo()
{
    static const QByteArray documento = PdfDisegnato([](QPdfWriter& pdf, QPainter& painter) {
        for (int pagina = 0; pagina < 60; ++pagina) {
            if (pagina > 0) pdf.newPage();
            for (int riga = 0; riga < 60; ++riga)
                painter.drawText(100, 200 + 200 * riga, QStringLiteral("Strova %1 %2").arg(pagina).arg(riga));
        }
    });
    return documento;
}

// Whether `nome` is `inizio` and six random letters or digits.
inline bool NomeDelloSchema(const QString& nome, const QString& inizio)
{
    if (nome.size() != inizio.size() + 6 || !nome.startsWith(inizio)) return false;
    for (qsizetype i = inizio.size(); i < nome.size(); ++i)
        if (!nome[i].isLetterOrNumber() || nome[i].unicode() > 0x7f) return false;
    return true;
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

// The files in a folder whose names hold `segno`, in the order of
// QStringList::sort.
inline QStringList FileCon(const QString& cartella, const QString& segno)
{
    QStringList nomi =
        QDir(cartella).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort).filter(segno);
    nomi.sort();
    return nomi;
}

// The names in a folder that a printout's own file would have.
inline QStringList Temporanei(const QString& cartella) { return FileCon(cartella, QStringLiteral("strova-stampa")); }

// Why a file of two names (a hard link) cannot be rewritten in place in the
// folder `cartella`: on overlayfs such a file is refused, since writing a file
// of a lower layer splits its names, and the tests that rewrite one are not
// run there (OgniDiscoRiscriveSulPosto plays the refusal); empty elsewhere.
inline std::string SenzaDueNomiSulPosto(const QString& cartella)
{
    struct statfs fs {};
    if (::statfs(QFile::encodeName(cartella).constData(), &fs) == 0 && fs.f_type == OVERLAYFS_SUPER_MAGIC)
        return "the test folder is on overlayfs, where a file of two names is refused";
    return {};
}

// Skips the test where the folder cannot hold a file of two names to rewrite.
#define SALTA_SENZA_DUE_NOMI(cartella)                                                      \
    if (const std::string senzaDueNomi = SenzaDueNomiSulPosto(cartella); !senzaDueNomi.empty()) \
    GTEST_SKIP() << senzaDueNomi

// While it lives, the environment variable `nome` names a folder of the
// test's own, made in the system's temporary folder as it was; the value
// before is given back at its end.
class CartellaNellAmbiente {
public:
    explicit CartellaNellAmbiente(const char* nome)
        : nome_(nome), prima_(qgetenv(nome)), vuota_(!qEnvironmentVariableIsSet(nome))
    {
        if (cartella_.isValid()) qputenv(nome_, QFile::encodeName(cartella_.path()));
    }
    ~CartellaNellAmbiente()
    {
        if (vuota_)
            qunsetenv(nome_);
        else
            qputenv(nome_, prima_);
    }
    CartellaNellAmbiente(const CartellaNellAmbiente&) = delete;
    CartellaNellAmbiente& operator=(const CartellaNellAmbiente&) = delete;
    bool isValid() const { return cartella_.isValid(); }
    QString path() const { return cartella_.path(); }
    QString filePath(const QString& nome) const { return cartella_.filePath(nome); }

private:
    QTemporaryDir cartella_;  // removed with what it holds
    const char* nome_;
    QByteArray prima_;
    bool vuota_;
};

// The system's temporary folder (TMPDIR).
class TemporaneaDiProva : public CartellaNellAmbiente {
public:
    TemporaneaDiProva() : CartellaNellAmbiente("TMPDIR") {}
};

// The user's folder of the program's state (XDG_STATE_HOME: the notes of
// rewrites in place, the copies that cannot stay beside their file).
class StatoDiProva : public CartellaNellAmbiente {
public:
    StatoDiProva() : CartellaNellAmbiente("XDG_STATE_HOME") {}
    // The notes of rewrites in place left there.
    QStringList Note() const
    {
        QStringList nomi = QDir(path() + QStringLiteral("/strova/riscritture"))
                               .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
        nomi.sort();
        return nomi;
    }
};

// An ACL as the system keeps it (system.posix_acl_access, version 2): its
// owner, the one other user `altro`, its group, the mask and others, each
// with its permissions (4 read, 2 write, 1 execute or search).
inline QByteArray AclPosix(int proprietario, uid_t altro, int perAltro, int gruppo, int maschera, int altri)
{
    QByteArray acl;
    const auto numero = [&](auto n) {
        for (std::size_t i = 0; i < sizeof n; ++i) acl.append(char((std::uint64_t(n) >> (8 * i)) & 0xff));
    };
    const auto voce = [&](std::uint16_t tipo, int permessi, std::uint32_t chi) {
        numero(tipo);
        numero(std::uint16_t(permessi));
        numero(chi);
    };
    numero(std::uint32_t{2});
    voce(0x01, proprietario, 0xffffffffu);     // the owner
    voce(0x02, perAltro, std::uint32_t(altro));  // the other user
    voce(0x04, gruppo, 0xffffffffu);           // the group
    voce(0x10, maschera, 0xffffffffu);         // the mask
    voce(0x20, altri, 0xffffffffu);            // others
    return acl;
}

// An ACL whose owner, the user nobody and the mask may read and write, its
// group read, others nothing.
inline QByteArray AclPerNessuno() { return AclPosix(6, 65534, 6, 4, 6, 0); }

// A file's extended attributes, names and values, its link not followed.
inline std::map<std::string, std::string> Attributi(const QString& percorso)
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

// The copies of old bytes in a folder ("<name>.strova-copia-XXXXXX", and those
// never finished), in the order of QStringList::sort.
inline QStringList Copie(const QString& cartella) { return FileCon(cartella, QStringLiteral("strova-copia")); }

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
