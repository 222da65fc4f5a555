#include "windows/Interpolazioni/calcoli/comune.h"

#include "engine/angoli.h"
#include "navigazione/punto_osservato.h"  // kDatiIncorretti, kTitoloInserire
#include "services/ingresso.h"
#include "services/testi.h"

namespace interpolazioni {

double LeggiNumeroTesto(const std::string& testo) { return LeggiNumero(testo); }

double InRadianti(const AngoloDigitato& a)
{
    const double r = GradiInRad(a.gradi + a.primi / 60);
    return a.negativo ? -r : r;
}

bool EmisferoNegativo(const std::string& testoCombo)
{
    return testoCombo == "Sud" || testoCombo == "Ovest";
}

namespace {

// degrees + minutes/60 a number from 0 to `massimo`: false for a sum that is
// not a number.
bool EntroIlLimite(const AngoloDigitato& a, double massimo)
{
    const double gradi = a.gradi + a.primi / 60;
    return gradi >= 0 && gradi <= massimo;
}

}  // namespace

bool PosizioneSullaSfera(const PosizioneDigitata& p)
{
    return EntroIlLimite(p.lat, 90) && EntroIlLimite(p.lon, 180);
}

Messaggio MessaggioDati() { return {kDatiIncorretti, kTitoloInserire, IconaMessaggio::Esclamazione}; }

namespace {

// Whole degrees and minutes with one decimal: 45°30.0'.
constexpr SchemaAngolo SchemaPosizione{.Primi = "0.0"};

}  // namespace

std::string TestoLatitudine(double lat, char separatore, bool conSpazio)
{
    return TestoCoordinata(lat, "NS", SchemaPosizione, conSpazio ? " " : "", separatore,
                           Arrotondamento::DelProdotto);
}

std::string TestoLongitudine(double lon, char separatore, bool conSpazio)
{
    return TestoCoordinata(lon, "EW", SchemaPosizione, conSpazio ? " " : "", separatore,
                           Arrotondamento::DelProdotto);
}

std::string TestoRotta(double rotta, const std::string& schema, char separatore)
{
    return TestoDirezione(RadInGradi(rotta), schema, separatore);
}

}  // namespace interpolazioni
