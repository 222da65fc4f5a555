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
#include <string>
#include <sys/resource.h>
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

// A whole PDF document of many pages (some hundred kilobytes), long to write.
inline QByteArray PdfDiQtLungo()
{
    static const QByteArray documento = [] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            QPainter painter(&pdf);
            for (int pagina = 0; pagina < 60; ++pagina) {
                if (pagina > 0) pdf.newPage();
                for (int riga = 0; riga < 60; ++riga)
                    painter.drawText(100, 200 + 200 * riga, QStringLiteral("Strova %1 %2").arg(pagina).arg(riga));
            }
        }
        return buffer.data();
    }();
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

// While it lives, the user's folder of the program's state (XDG_STATE_HOME:
// the notes of rewrites in place, the copies that cannot stay beside their
// file) is a folder of the test's own; the one before is given back at its end.
class StatoDiProva {
public:
    StatoDiProva() : prima_(qgetenv("XDG_STATE_HOME")), vuota_(!qEnvironmentVariableIsSet("XDG_STATE_HOME"))
    {
        if (cartella_.isValid()) qputenv("XDG_STATE_HOME", QFile::encodeName(cartella_.path()));
    }
    ~StatoDiProva()
    {
        if (vuota_)
            qunsetenv("XDG_STATE_HOME");
        else
            qputenv("XDG_STATE_HOME", prima_);
    }
    StatoDiProva(const StatoDiProva&) = delete;
    StatoDiProva& operator=(const StatoDiProva&) = delete;
    bool isValid() const { return cartella_.isValid(); }
    QString path() const { return cartella_.path(); }
    // The notes of rewrites in place left there.
    QStringList Note() const
    {
        QStringList nomi = QDir(cartella_.path() + QStringLiteral("/strova/riscritture"))
                               .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
        nomi.sort();
        return nomi;
    }

private:
    QTemporaryDir cartella_;
    QByteArray prima_;
    bool vuota_;
};

// The copies of old bytes in a folder ("<name>.strova-copia-XXXXXX", and those
// never finished), in the order of QStringList::sort.
inline QStringList Copie(const QString& cartella)
{
    QStringList nomi = QDir(cartella)
                           .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort)
                           .filter(QStringLiteral("strova-copia"));
    nomi.sort();
    return nomi;
}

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
