#include "windows/frmSestante/calcoli/fonte_motore.h"

#include <cmath>

#include "navigazione/effemeridi_motore.h"
#include "services/istante.h"

FonteEffemeridi FonteMotore(Motore& motore, const DatiStima& stima,
                            std::function<double(double)> applicaDeltaT)
{
    return [&motore, stima, applicaDeltaT](int, const OsservazioneLetta& o, const CorpoScelto& corpo,
                                           SchedaOsservazione& s, EffemeridiAstro& e) {
        StatoOsservatore& oss = motore.Osservatore;
        oss.LatitudineOss = stima.Latitudine;
        oss.LongitudineOss = stima.Longitudine;
        oss.RhoOss = RhoDaLatitudine(stima.Latitudine);

        const DataOraUT istante{o.Anno, o.Mese, o.Giorno, o.Ora, o.Minuti, o.Secondi};
        const double jd = GiornoGiuliano(istante).GiornoGiuliano;
        const double modello = DeltaTAnno(o.Anno, o.Mese, o.Giorno, jd, RegolaDeltaT::Navigazione);
        const double deltaT = applicaDeltaT ? applicaDeltaT(modello) : modello;
        motore.Istante.AnnoOss = o.Anno;
        motore.Istante.MeseOss = o.Mese;
        motore.Istante.GiornoOss = o.Giorno;
        motore.Istante.OraOss = o.Ora;
        motore.Istante.MinutoOss = o.Minuti;
        motore.Istante.SecondoOss = o.Secondi;
        CalcolaIstanteDaGiornoGiuliano(motore, jd, deltaT);

        s.GiornoGiulianoOsservazione = motore.Istante.GiornoGiulianoUT;
        s.DeltaTOsservazione = motore.Istante.DeltaT;
        s.GiornoGiulianoTTOsservazione = motore.Istante.GiornoGiulianoTT;
        s.OreTTOsservazione = s.GiornoGiulianoTTOsservazione * 24;
        s.SecoliGiulianiOsservazione = motore.Istante.SecoliGiuliani;
        s.MillenniGiulianiOsservazione = motore.Istante.MillenniGiuliani;
        e = EffemeridiOsservazione(motore, corpo);
    };
}
