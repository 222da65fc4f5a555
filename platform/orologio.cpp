#include "platform/orologio.h"

#include <QDateTime>

Orologio& Orologio::Attuale() { return InUso<OrologioSistema>(); }

LetturaOrologio OrologioSistema::Leggi() const
{
    // One reading: the offset belongs to the same instant as the local time, so
    // a daylight-saving change between two readings cannot mix them.
    const QDateTime ora = QDateTime::currentDateTime();
    const QDate d = ora.date();
    const QTime t = ora.time();
    LetturaOrologio l;
    l.Anno = d.year();
    l.Mese = d.month();
    l.Giorno = d.day();
    l.Ora = t.hour();
    l.Minuto = t.minute();
    l.Secondo = t.second();
    l.ScostamentoMinuti = -ora.offsetFromUtc() / 60;
    return l;
}

OrarioUT OrarioUTAttuale() { return OrologioInUT(Orologio::Attuale().Leggi()); }
