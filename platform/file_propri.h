// The program's own files beside the user's, and the plain steps on bytes that
// every part of the writer (platform/sostituzione.h) takes.
//
// A file of the program's own is named by a pattern of its own: a mark no user
// chooses and six random letters or digits (NomeProprio, NomeDelloSchema). It
// is made only under a name that was free (O_EXCL, linkat, a rename that
// replaces nothing), and removed only while its name still leads to the very
// file the program made and holds open (TogliSeEQuello): a file of the user's
// or of another program put under such a name meanwhile stays. The patterns of
// every name the program leaves beside a file or in the user's state folder
// are here, so that the clean-ups at the next start read them from one place.
//
// Files are opened without following a link, without waiting (a pipe) and
// without becoming a terminal (ApriFileRegolare); bytes are written whole or
// the step fails (ScriviTuttoA), and read back to compare (Confronta, which
// tells a read that fails from bytes that differ). Every call whose answer
// differs from one disk to another goes through ChiamateDelDisco, and so do
// the links made and the names removed, so that a test can play a disk that
// refuses them.
#pragma once

#include "platform/chiamate_del_disco.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <map>
#include <string>
#include <sys/types.h>

namespace file_propri {

// --- the patterns of the program's own names ---
// A save's temporary file beside one of the four files: ".<name>" + this + six signs.
inline const QString kMarcaSalvataggio = QStringLiteral(".strova-salvataggio-");
// A printout's temporary file beside its file: ".<name>" + this + six signs (+ ".pdf").
inline const QString kMarcaStampa = QStringLiteral(".strova-stampa-");
// The copy of a file's old bytes: "<name>" + this + six signs; while it is
// made, this second one + six signs.
inline const QString kCopia = QStringLiteral(".strova-copia-");
inline const QString kCopiaInCorso = QStringLiteral(".strova-copia-in-corso-");
// A note of a rewrite under way: this + six signs; while it is written, this
// second one + six signs.
inline const QString kNota = QStringLiteral(".strova-riscrittura-");
inline const QString kNotaInCorso = QStringLiteral(".riscrittura-in-corso-");
// A note of an exchange of names under way (an old file under a hidden name
// for an instant): this + six signs.
inline const QString kNotaScambio = QStringLiteral(".strova-scambio-");
// The note of a rewrite as an earlier Strova named it: six signs + this. Six
// letters are a word too ("lunedi.riscrittura"): such a name is read, and
// removed only where what it holds is a note of the program's.
inline const QString kNotaDiPrima = QStringLiteral(".riscrittura");

ChiamateDelDisco& Disco();
QByteArray Nativo(const QString& percorso);
// The system's own words for an error number (in the user's language where
// the C library has it).
QString MotivoDi(int errore);
// The folder and the name of a path, as the system reads them (no "..", no
// link resolved).
QString CartellaDi(const QString& percorso);
QString NomeDi(const QString& percorso);

QString SuffissoCasuale();
// Whether a name is `inizio` followed by six random signs and `fine`.
bool NomeDelloSchema(const QString& nome, const QString& inizio, const QString& fine);
// Whether `percorso` leads to the very file open on `fd`, the name never followed.
bool NomeDelFile(const QString& percorso, int fd);
QString NomeDelDescrittore(int fd);
int CreaSenzaNome(const QString& cartella, mode_t modo, QString& nome);
QString NomeProprio(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                    bool breve);

// Makes a file of the program's own under a name of NomeProprio that was free:
// `fai` makes it under the name given and never over an existing file (O_EXCL,
// linkat, a rename that replaces nothing), false with errno set where it
// cannot. Where the file system answers that the name is too long, whatever it
// reported, the short name is tried. The path made, or empty (errno set).
template <class Fai>
QString FaiConNomeProprio(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                          const Fai& fai)
{
    bool breve = false;
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString percorso = NomeProprio(cartella, inizio, corto, fine, breve);
        if (fai(Nativo(percorso))) return percorso;
        if (errno == ENAMETOOLONG && !breve) {
            breve = true;
        } else if (errno != EEXIST) {
            return {};
        }
    }
    errno = EEXIST;
    return {};
}

// False only where the name still leads to that very file and it could not be
// removed (errno set).
bool TogliSeEQuello(const QString& percorso, int fd);
QString CreaConNome(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                    mode_t modo, int& fd);
QString CreaTemporaneo(const QString& cartella, const QString& inizio, const QString& corto, const QString& fine,
                       mode_t modo, int& fd, bool& conNome);
int ApriFileRegolare(const QString& percorso, int modo);
std::map<std::string, std::string> AttributiEstesi(int fd);
bool RinominaSenzaSostituire(const QByteArray& da, const QByteArray& a);
bool DaiNome(const QString& descrittore, const QByteArray& a);
bool ScriviTuttoA(int fd, const char* dati, qint64 quanti, off_t dove);
bool Copia(int da, int a, off_t quanti);
// A read-back: whether the file open on `fd` holds exactly the first `quanti`
// bytes of the one open on `modello`; where a read failed, its error number
// (the bytes then are not known to differ).
struct Confronto {
    bool uguali = false;
    int errore = 0;
};
Confronto Confronta(int fd, int modello, off_t quanti);
bool Uguali(int fd, int modello, off_t quanti);
void CartellaSuDisco(const QString& cartella);
bool CartellaScrivibile(const QString& cartella);

}  // namespace file_propri
