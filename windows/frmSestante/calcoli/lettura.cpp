#include "windows/frmSestante/calcoli/lettura.h"

#include "services/ingresso.h"

DatiStima LeggiStima(const TestiStima& t)
{
    const TestiLuogo luogo{t.LatGradi, t.LatMinuti, t.NordSud, t.LonGradi, t.LonMinuti, t.EstOvest};
    const PosizioneOsservatore p = ImpostaOsservatore(luogo);
    DatiStima s;
    s.PosizioneAmmessa = LuogoAmmesso(luogo);
    s.Latitudine = p.LatitudineOss;
    s.Longitudine = p.LongitudineOss;
    s.Prua = LeggiNumero(t.Prua);
    s.Velocita = LeggiNumero(t.Velocita);
    s.DirezioneCorrente = LeggiNumero(t.DirezioneCorrente);
    s.VelocitaCorrente = LeggiNumero(t.VelocitaCorrente);
    return s;
}
