// A folder given, with all it holds, to another user: as the superuser, a
// folder of the program's state that is another user's own.
#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <system_error>
#include <unistd.h>

// The folder `percorso` and what it holds given to `utente` (and to its group,
// the same number), links not followed; whether every one was.
inline bool Cedi(const QString& percorso, uid_t utente)
{
    const std::filesystem::path radice(QFile::encodeName(percorso).toStdString());
    const auto cedi = [&](const std::filesystem::path& p) {
        return ::lchown(p.c_str(), utente, static_cast<gid_t>(utente)) == 0;
    };
    bool tutti = cedi(radice);
    std::error_code errore;
    for (auto i = std::filesystem::recursive_directory_iterator(radice, errore);
         !errore && i != std::filesystem::recursive_directory_iterator(); i.increment(errore))
        tutti = cedi(i->path()) && tutti;
    return tutti && !errore;
}
