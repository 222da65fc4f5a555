#include "platform/cartella_dello_stato.h"

#include "platform/file_propri.h"

#include <QDir>
#include <sys/stat.h>

using namespace file_propri;

QString CartellaDelloStato()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/strova");
}

QString CartellaDelleNote() { return CartellaDelloStato() + QStringLiteral("/riscritture"); }
QString CartellaDelleCopie() { return CartellaDelloStato() + QStringLiteral("/copie"); }

bool FaiCartellaPrivata(const QString& percorso)
{
    if (QDir(percorso).exists()) return true;
    if (!QDir().mkpath(percorso)) return false;
    (void)::chmod(Nativo(percorso).constData(), 0700);
    return true;
}

bool SiPuoFare(QString percorso)
{
    while (!QDir(percorso).exists()) {
        const QString sopra = CartellaDi(percorso);
        if (sopra == percorso) return false;
        percorso = sopra;
    }
    return CartellaScrivibile(percorso);
}
