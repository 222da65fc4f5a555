#include "windows/Distanze/calcoli/distanza_lunare.h"

#include <cmath>

#include "engine/angoli.h"
#include "navigazione/osservazione.h"
#include "navigazione/sfera.h"
#include "services/deltat.h"

namespace {

struct VoceRiferimento {
    const char* testo;
    GenereRiferimento genere;
    int colonna;
};

const VoceRiferimento kVociRiferimento[] = {
    {"Sole", GenereRiferimento::Sole, Sole},
    {"Mercurio", GenereRiferimento::Pianeta, Mercurio},
    {kVenereRiferimento, GenereRiferimento::Pianeta, Venere},
    {"Marte", GenereRiferimento::Pianeta, Marte},
    {"Giove", GenereRiferimento::Pianeta, Giove},
    {"Saturno", GenereRiferimento::Pianeta, Saturno},
};

}  // namespace

RiferimentoScelto RiconosciRiferimento(const std::string& testo,
                                       std::span<const std::string> nomiAstri)
{
    for (const auto& v : kVociRiferimento)
        if (testo == v.testo) return {v.genere, v.colonna};
    for (int k = 10; k <= 75 && k < static_cast<int>(nomiAstri.size()); ++k)
        if (!testo.empty() && testo == nomiAstri[static_cast<std::size_t>(k)])
            return {GenereRiferimento::Stella, k - 9};
    return {};
}

std::vector<std::string> ElencoRiferimenti(std::span<const std::string> nomiAstri)
{
    std::vector<std::string> elenco;
    for (const auto& v : kVociRiferimento) elenco.emplace_back(v.testo);
    for (int k = 10; k <= 75 && k < static_cast<int>(nomiAstri.size()); ++k)
        elenco.push_back(nomiAstri[static_cast<std::size_t>(k)]);
    return elenco;
}

std::vector<std::string> ElencoCorpiDistanze(std::span<const std::string> nomiAstri)
{
    std::vector<std::string> elenco = ElencoCorpiSestante(nomiAstri);
    if (!elenco.empty() && elenco.back() == kGnomone) elenco.pop_back();
    return elenco;
}

double AngoloDiPosizione(double alpha, double delta, double alphaLuna, double deltaLuna)
{
    const double n = std::cos(delta) * std::sin(alpha - alphaLuna);
    const double d = std::sin(delta) * std::cos(deltaLuna) -
                     std::cos(delta) * std::sin(deltaLuna) * std::cos(alpha - alphaLuna);
    return ArcoTangenteConSostituto(n, d, 1e-11);
}

PredizioneDistanza CalcolaDistanzaLunare(const LuoghiDistanza& l, GenereRiferimento genere,
                                         double erroreIndicePrimi)
{
    PredizioneDistanza p;
    p.AngoloLemboIlluminato = AngoloDiPosizione(l.AlfaSole, l.DeclinazioneSole, l.AlfaLuna, l.DeclinazioneLuna);
    p.AzimutRiferimento = l.AzimutRiferimento;
    p.AltezzaRiferimento = l.AltezzaRiferimento;
    if (genere == GenereRiferimento::Sole) {
        p.CorrezioneSemidiametri = l.SemidiametroLuna + l.SemidiametroSole;
    } else {
        p.AngoloAstroRiferimento =
            AngoloDiPosizione(l.AlfaRiferimento, l.DeclinazioneRiferimento, l.AlfaLuna, l.DeclinazioneLuna);
        // Bright side (a cosine of exactly 0 counts as bright): the near limb is the lit one.
        p.CorrezioneSemidiametri = std::cos(p.AngoloLemboIlluminato - p.AngoloAstroRiferimento) >= 0
                                       ? l.SemidiametroLuna
                                       : -l.SemidiametroLuna;
    }
    const double hR = l.AltezzaRiferimento, hM = l.AltezzaLuna;
    p.DistanzaCentri =
        ArcoPerCoseni(hR, l.AzimutRiferimento, hM, l.AzimutLuna, CosenoFuoriDominio::ComeArcoCoseno);
    p.DistanzaCalcolata = p.DistanzaCentri - p.CorrezioneSemidiametri + GradiInRad(erroreIndicePrimi / 60);
    return p;
}

ProvaDistanza DistanzaLunareApparente(Motore& m, const DataOraUT& istante, const RiferimentoScelto& rif,
                                      double erroreIndicePrimi, const CondizioniPredizione& c)
{
    if (c.Impostazione)
        CalcolaIstante(m, istante, RegolaDeltaT::Navigazione, *c.Impostazione);
    else
        CalcolaIstante(m, istante, RegolaDeltaT::Navigazione);
    m.Osservatore.Pressione = c.Pressione;
    m.Osservatore.Temperatura = c.Temperatura;

    const double t = m.Istante.MillenniGiuliani, T = m.Istante.SecoliGiuliani;
    m.PosizioneSole(t);
    m.PosizioneLuna(T);
    if (rif.Genere == GenereRiferimento::Pianeta) PosizionePianeta(m, static_cast<IndiceCorpo>(rif.Colonna), t);
    m.PosizioniStelle(T);

    LuoghiDistanza l;
    const TabellaCorpi& corpi = m.DatiCorpi;
    l.AlfaSole = corpi(RigaCorpi::AscensioneRettaTopocentrica, Sole);
    l.DeclinazioneSole = corpi(RigaCorpi::DeclinazioneTopocentrica, Sole);
    l.AlfaLuna = corpi(RigaCorpi::AscensioneRettaTopocentrica, Luna);
    l.DeclinazioneLuna = corpi(RigaCorpi::DeclinazioneTopocentrica, Luna);
    l.AzimutLuna = corpi(RigaCorpi::Azimut, Luna);
    l.AltezzaLuna = corpi(RigaCorpi::Altezza, Luna);
    l.SemidiametroLuna = m.SemidiametroLuna;
    l.SemidiametroSole = m.SemidiametroSole;
    if (rif.Genere == GenereRiferimento::Stella) {
        const TabellaStelle& stelle = m.DatiStelle;
        l.AlfaRiferimento = stelle(RigaStelle::AscensioneRetta, rif.Colonna);
        l.DeclinazioneRiferimento = stelle(RigaStelle::Declinazione, rif.Colonna);
        l.AzimutRiferimento = stelle(RigaStelle::Azimut, rif.Colonna);
        l.AltezzaRiferimento = stelle(RigaStelle::Altezza, rif.Colonna);
    } else if (rif.Genere != GenereRiferimento::Sconosciuto) {
        l.AlfaRiferimento = corpi(RigaCorpi::AscensioneRettaTopocentrica, rif.Colonna);
        l.DeclinazioneRiferimento = corpi(RigaCorpi::DeclinazioneTopocentrica, rif.Colonna);
        l.AzimutRiferimento = corpi(RigaCorpi::Azimut, rif.Colonna);
        l.AltezzaRiferimento = corpi(RigaCorpi::Altezza, rif.Colonna);
    }

    ProvaDistanza p;
    p.Predizione = CalcolaDistanzaLunare(l, rif.Genere, erroreIndicePrimi);
    p.GiornoGiulianoUT = m.Istante.GiornoGiulianoUT;
    p.DeltaT = m.Istante.DeltaT;
    return p;
}
