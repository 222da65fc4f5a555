// The files of values that are there but that their windows could not read.
//
// A file is not read when it is a plain file (or a link to one) that could not
// be opened or read, or when a line its reader takes is there and gives no
// value for its box, so that the design value stands in for it: an editor's
// UTF-16, a NUL, a doubled byte order mark, random bytes, a number its box
// refuses (each reader says which of its lines it takes). Such a file is the
// user's, not the program's: it stays byte for byte until the user changes
// the setting it keeps. A missing file, or lines missing at the end of one (an
// empty or short file), holds nothing to lose: it is written as the program
// goes, as at the first run.
//
// A change is measured on the setting a save would write, not on what led to
// the save (a computation, a box left, a check that empties a box, another
// window's computation, the program's end): the load gives the setting the
// window shows in place of the file's; every save of the file gives the one
// it would write, and while that is the same the save does nothing. The first
// save that differs writes the file, and so does every save after it in the
// run. DeltaT.txt's setting is its mode, and in the manual mode its value too:
// the automatic value every computation writes is no change of the user's.
//
// The user is told once in the run, in one message naming every such file,
// when the main window has shown after the splash (before any key reaches a
// box): "Strova", exclamation icon.
#pragma once

#include <QString>
#include <QStringList>
#include <set>
#include <vector>

class QWidget;

class FileNonLetti {
public:
    // At a window's load, its reader's verdict on the lines of `nome`
    // (`illeggibile`: a line that is there gave no value, or no lines could be
    // read) and the setting the window shows: a file that is there and was not
    // read is kept from then on.
    void Letto(const QString& nome, bool illeggibile, const QStringList& impostazione);
    // Before a save of `nome` that would write `impostazione`: true while the
    // file, not read, must stay as it is (the setting is still the one the
    // load showed); the save then does nothing.
    bool DaTenere(const QString& nome, const QStringList& impostazione);
    // Whether the file was not read and stays as it is.
    bool Tenuto(const QString& nome) const;
    // Tells the files not read that have not been told in this run, in one
    // message over `genitore`.
    void Dici(QWidget* genitore);
    // The message for the files named (in order).
    static QString Testo(const QStringList& nomi);

private:
    struct Voce {
        QString nome;
        QStringList impostazione;
    };
    std::vector<Voce> tenuti_;
    std::set<QString> detti_;
};
