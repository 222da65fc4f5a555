#include "services/deltat.h"

#include <cmath>
#include <string>
#include <vector>

#include "services/famiglia_filtro.h"
#include "services/ingresso.h"
#include "services/testi.h"

std::string TestoDeltaT(double deltaT)
{
    if (!std::isfinite(deltaT)) return TestoNumeroSemplice(deltaT);
    return TestoNumeroSemplice(std::round(deltaT * 10) / 10);
}

std::string DidascaliaDeltaT(ModoDeltaT modo, double deltaT)
{
    if (modo == ModoDeltaT::Automatico)
        return "Delta T automatico " + TestoDeltaT(deltaT) + " sec.";
    return "Delta T manuale " + TestoNumeroSemplice(deltaT) + " sec.";
}

void ImpostazioneDeltaT::Ripristina()
{
    ultimo_ = 0;
    const bool cambia = modo_ != ModoDeltaT::Automatico || !testo_.empty();
    modo_ = ModoDeltaT::Automatico;
    testo_.clear();
    if (cambia) Cambiamenti.Notifica();
}

void ImpostazioneDeltaT::ScegliAutomatico()
{
    if (modo_ == ModoDeltaT::Automatico) return;
    modo_ = ModoDeltaT::Automatico;
    Cambiamenti.Notifica();
}

void ImpostazioneDeltaT::ScegliManuale()
{
    if (modo_ == ModoDeltaT::Manuale) return;
    modo_ = ModoDeltaT::Manuale;
    Cambiamenti.Notifica();
}

void ImpostazioneDeltaT::ImpostaTesto(const std::string& testo)
{
    if (testo_ == testo) return;
    testo_ = testo;
    Cambiamenti.Notifica();
}

bool DeltaTAmmesso(std::string_view testo)
{
    const double valore = LeggiNumero(testo);
    return valore >= DeltaTMinimo && valore <= DeltaTMassimo;
}

std::optional<Messaggio> ControllaTestoDeltaT(std::string_view testo)
{
    if (DeltaTAmmesso(testo)) return std::nullopt;
    return Messaggio{"Il valore deve essere compreso tra -200000 e 200000!", "Inserire i dati corretti",
                     IconaMessaggio::Esclamazione};
}

double ImpostazioneDeltaT::ApplicaModoDeltaT(double modello)
{
    double deltaT = modello;
    if (modo_ == ModoDeltaT::Automatico) {
        ImpostaTesto(TestoDeltaT(deltaT));
    } else {
        // The windows check the box before they compute; a value that slipped
        // past them still never reaches the time block.
        deltaT = DeltaTAmmesso(testo_) ? LeggiNumero(testo_) : 0;
    }
    ultimo_ = deltaT;
    Didascalie.Notifica(DidascaliaDeltaT(modo_, deltaT));
    return deltaT;
}

ImpostazioneDeltaT& ImpostazioneDeltaTCondivisa()
{
    static ImpostazioneDeltaT impostazione;
    return impostazione;
}

ContenutoDeltaT ContenutoDaImpostazione(const ImpostazioneDeltaT& impostazione)
{
    ContenutoDeltaT c;
    c.ModoDeltaT = impostazione.Modo() == ModoDeltaT::Automatico ? " 1" : " 2";
    c.ValoreDeltaT = impostazione.Testo();
    return c;
}

std::vector<std::string> RigheDeltaT(const ImpostazioneDeltaT& impostazione)
{
    const ContenutoDeltaT c = ContenutoDaImpostazione(impostazione);
    std::string valore;
    for (char ch : c.ValoreDeltaT) {
        if (ch != '\r' && ch != '\n') valore.push_back(ch);
    }
    return {c.ModoDeltaT, valore};
}

bool TestoDellaCasellaDeltaT(std::string_view testo)
{
    // The one blank of the plain number text, wherever typing left it.
    std::string senzaSpazio(testo);
    if (const auto spazio = senzaSpazio.find(' '); spazio != std::string::npos) senzaSpazio.erase(spazio, 1);
    return TestoDellaFamiglia(FamigliaFiltro::FiltroDecimaliSegno, senzaSpazio);
}

bool ApplicaRigheDeltaT(ImpostazioneDeltaT& impostazione, const std::vector<std::string>* righe)
{
    if (!righe || righe->size() < 2 || !IniziaConNumero((*righe)[0])) {
        impostazione.ScegliAutomatico();
        return false;
    }
    const ContenutoDeltaT c{(*righe)[0], (*righe)[1]};
    const double modo = LeggiNumero(c.ModoDeltaT);
    if (modo == 2 && !(TestoDellaCasellaDeltaT(c.ValoreDeltaT) && DeltaTAmmesso(c.ValoreDeltaT))) {
        impostazione.ScegliAutomatico();
        return false;
    }
    if (modo == 2) {
        impostazione.ImpostaTesto(c.ValoreDeltaT);
        impostazione.ScegliManuale();
    } else if (modo == 1) {
        impostazione.ScegliAutomatico();
    }
    return true;
}

bool ApplicaRigheDeltaT(ImpostazioneDeltaT& impostazione, const RigheFile& righe)
{
    if (!righe) return ApplicaRigheDeltaT(impostazione, nullptr);
    std::vector<std::string> usabili;
    for (const std::optional<std::string>& r : *righe) {
        if (!r) break;
        usabili.push_back(*r);
    }
    return ApplicaRigheDeltaT(impostazione, &usabili);
}

bool DeltaTIlleggibile(const RigheFile& righe)
{
    if (!righe) return true;
    if (righe->empty()) return false;
    const std::optional<std::string>& modo = (*righe)[0];
    if (!modo || !IniziaConNumero(*modo)) return true;
    const double numero = LeggiNumero(*modo);
    if (numero == 1) return false;
    if (numero != 2) return true;
    if (righe->size() < 2) return false;
    const std::optional<std::string>& valore = (*righe)[1];
    return !valore || !(TestoDellaCasellaDeltaT(*valore) && DeltaTAmmesso(*valore));
}
