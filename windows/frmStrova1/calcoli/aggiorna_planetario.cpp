// The planetarium's computation with the whole engine: kept apart from the
// state-building code so that the pieces that read the engine's results link
// without the theories.
#include "windows/frmStrova1/calcoli/stato_planetario.h"

#include "engine/catalogo_stelle.h"

const MagnitudiStelle& MagnitudiDalCatalogo()
{
    static const MagnitudiStelle m = [] {
        MagnitudiStelle r;
        for (int k = 1; k <= 66; ++k) r[static_cast<std::size_t>(k - 1)] = std::string(StellaNumero(k).Magnitudine);
        return r;
    }();
    return m;
}


void EseguiMotorePlanetario(Motore& motore)
{
    const double t = motore.Istante.MillenniGiuliani;
    const double T = motore.Istante.SecoliGiuliani;
    motore.PosizioneSole(t);
    motore.PosizioneMercurio(t);
    motore.PosizioneVenere(t);
    motore.PosizioneMarte(t);
    motore.PosizioneGiove(t);
    motore.PosizioneSaturno(t);
    motore.PosizioneUrano(t);
    motore.PosizioneNettuno(t);
    motore.PosizionePlutone(T);
    motore.PosizioneLuna(T);
    motore.PosizioniStelle(T);
    motore.PlutoneTopocentrico();
}

void AggiornaPlanetario(StatoPlanetario& stato, Motore& motore, VistaPlanetario& vista,
                        const IngressiPlanetario& ingressi, ImpostazioneDeltaT& impostazione,
                        const MagnitudiStelle& magnitudini, const FormatoNumeri& formato)
{
    stato.MessaggiData = ControlloData(ingressi.Ann, ingressi.Mes, ingressi.Data);
    // A date that does not exist (31 February, 10 October 1582) would be
    // carried into another day by the Julian Day: nothing is computed from it,
    // and the state keeps the last instant computed.
    if (!stato.MessaggiData.empty())
        return;
    stato.Ingressi = ingressi;
    motore.Osservatore = OsservatoreDaIngressi(ingressi);
    const RisultatoIstante istante =
        CalcolaIstante(motore, IstanteDaIngressi(ingressi), RegolaDeltaT::Planetario, impostazione);
    motore.ImpostaProgresso(1);
    motore.ImpostaProgresso(2);
    EseguiMotorePlanetario(motore);
    RiempiTabellePlanetario(motore, vista);  // progress 37
    motore.ImpostaProgresso(38);             // the distance step of the computation
    CompilaStatoPlanetario(stato, motore, vista, istante, magnitudini, formato);
}
