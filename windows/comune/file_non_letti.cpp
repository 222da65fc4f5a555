/*
 * Keeps, for one run, the files that are there but whose reader gave no value, with the setting
 * each window showed at load. Letto records such a file; DaTenere, asked before each save, holds
 * it while the setting to write is unchanged and drops it at the first change, so every later save
 * writes. Dici tells the kept files in one message, each at most once.
 */
#include "windows/comune/file_non_letti.h"

#include <algorithm>

#include "platform/file_testo.h"
#include "platform/messaggi.h"

void FileNonLetti::Letto(const QString& nome, bool illeggibile, const QStringList& impostazione)
{
    // A missing file is no unreadable one: the first run writes it as it goes.
    if (!illeggibile || Tenuto(nome) || !FileTesto::Attuale().Presente(nome))
        return;
    // A name is taken once: a later Letto for a kept file is ignored, so the setting the first
    // load showed is the one every save is compared with.
    tenuti_.push_back({nome, impostazione});
}

bool FileNonLetti::DaTenere(const QString& nome, const QStringList& impostazione)
{
    const auto v = std::find_if(tenuti_.begin(), tenuti_.end(), [&](const Voce& x) { return x.nome == nome; });
    if (v == tenuti_.end())
        return false;
    if (v->impostazione == impostazione)
        return true;
    // The user changed the setting: this save writes the file, and so does
    // every one after it.
    tenuti_.erase(v);
    return false;
}

bool FileNonLetti::Tenuto(const QString& nome) const
{
    return std::any_of(tenuti_.begin(), tenuti_.end(), [&](const Voce& x) { return x.nome == nome; });
}

QString FileNonLetti::Testo(const QStringList& nomi)
{
    if (nomi.size() == 1)
        return QStringLiteral("Il file %1 non è stato letto: in tutto o in parte non contiene valori che il "
                              "programma sappia leggere (per esempio è stato salvato in UTF-16, ha caratteri di "
                              "controllo o non si può aprire). Al posto di ciò che manca valgono i valori "
                              "predefiniti.\n\n"
                              "Il file resta com'è e non sarà sovrascritto finché non si cambia un valore che "
                              "conserva.")
            .arg(nomi.front());
    // All names but the last joined by commas, then " e " and the last: {"A", "B", "C"} gives "A,
    // B e C".
    const QString elenco = QStringList(nomi.begin(), nomi.end() - 1).join(QStringLiteral(", ")) +
                           QStringLiteral(" e ") + nomi.back();
    return QStringLiteral("I file %1 non sono stati letti: in tutto o in parte non contengono valori che il "
                          "programma sappia leggere (per esempio sono stati salvati in UTF-16, hanno caratteri di "
                          "controllo o non si possono aprire). Al posto di ciò che manca valgono i valori "
                          "predefiniti.\n\n"
                          "Ogni file resta com'è e non sarà sovrascritto finché non si cambia un valore che "
                          "conserva.")
        .arg(elenco);
}

void FileNonLetti::Dici(QWidget* genitore)
{
    QStringList nomi;
    // insert(...).second is true only for a name not yet told in this run, so a second Dici names
    // only new files, and shows nothing when there are none.
    for (const Voce& v : tenuti_)
        if (detti_.insert(v.nome).second)
            nomi << v.nome;
    if (nomi.isEmpty())
        return;
    Messaggi::Attuali().Mostra(Testo(nomi), QStringLiteral("Strova"), IconaMessaggio::Esclamazione, genitore);
}
