#include "platform/avanzi_di_scrittura.h"

#include "platform/cartella_dello_stato.h"
#include "platform/file_propri.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace file_propri;

std::vector<RiscritturaInterrotta> RiscrittureInterrotte()
{
    std::vector<RiscritturaInterrotta> interrotte;
    const QString cartella = CartellaDelleNote();
    DIR* elenco = ::opendir(Nativo(cartella).constData());
    if (!elenco) return interrotte;
    QStringList nomi;
    while (const dirent* voce = ::readdir(elenco)) nomi << QFile::decodeName(voce->d_name);
    ::closedir(elenco);
    nomi.sort();
    for (const QString& nome : nomi) {
        const bool nota = NomeDelloSchema(nome, QString(), kNota);
        if (!nota && !NomeDelloSchema(nome, kNotaInCorso, QString())) continue;
        const QString percorso = QDir(cartella).filePath(nome);
        const int fd = ApriFileRegolare(percorso, O_RDONLY);
        if (fd < 0) continue;
        // A note its writer still holds is a rewrite under way.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        if (nota) {
            QByteArray dati(3 * (PATH_MAX + 1), '\0');
            const ssize_t letti = ::pread(fd, dati.data(), size_t(dati.size()), 0);
            dati.truncate(std::max<ssize_t>(letti, 0));
            const QList<QByteArray> campi = dati.split('\0');
            if (campi.size() >= 3) {
                const QString file = QFile::decodeName(campi[0]), copia = QFile::decodeName(campi[1]),
                              parziale = QFile::decodeName(campi[2]);
                struct stat st {};
                if (!copia.isEmpty() && ::lstat(Nativo(copia).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
                    interrotte.push_back({file, copia});
                } else if (NomeDelloSchema(NomeDi(parziale), kCopiaInCorso, QString()) &&
                           ::lstat(Nativo(parziale).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
                           st.st_uid == ::geteuid()) {
                    // A copy never finished is no copy: the name the note
                    // gave it, of the program's own pattern, still the
                    // user's own file. A finished copy took its final name
                    // from that one, which is then free for anyone's file.
                    ::unlink(Nativo(parziale).constData());
                }
            }
        }
        TogliSeEQuello(percorso, fd);
        ::close(fd);
    }
    return interrotte;
}

QString TestoRiscritturaInterrotta(const RiscritturaInterrotta& r)
{
    return QStringLiteral("Strova si è interrotto mentre riscriveva il file\n%1\n\n"
                          "Il file potrebbe essere rimasto a metà. Il suo contenuto di prima è intero nella "
                          "copia\n%2\n\n"
                          "Se il file non è com'era atteso, lo si può rimettere com'era dalla copia; "
                          "altrimenti la copia si può cancellare.")
        .arg(r.file, r.copia);
}
