// One version number, set once in the build, wherever the application shows a
// version: the splash (its large text and the hidden version label), the title
// line of the planetarium printout and that of the route printout.
#include <QLabel>
#include <QPushButton>

#include "../comune/ambiente.h"
#include "../comune/qt_gtest.h"
#include "platform/stampante.h"
#include "windows/Interpolazioni/stampa_suddivisione.h"
#include "windows/frmStrova1/frmstrova1.h"
#include "windows/frmStrova1/splash.h"

namespace {

class Versione : public AmbienteFinestre {};

// A recording printer whose texts outlive it (the window drops its printer).
struct StampanteCopiata : StampanteRegistrata {
    QStringList* testi = nullptr;
    ~StampanteCopiata() override
    {
        for (const auto& v : voci)
            testi->append(v.testo);
    }
};

TEST_F(Versione, LaStessaVersioneOvunque)
{
    auto* splash = new frmSplash(*gestore);
    EXPECT_EQ(splash->findChild<QLabel*>("lblCompany")->text(), "6.0");
    EXPECT_EQ(splash->findChild<QLabel*>("lblVersion")->text(), "Versione 6.0.0");
    delete splash;

    auto* planetario = static_cast<frmStrova1*>(gestore->Ottieni(IdFinestra::Planetario));
    QStringList stampati;
    planetario->fabbricaStampante = [&]() -> std::unique_ptr<StampanteCaratteri> {
        auto s = std::make_unique<StampanteCopiata>();
        s->testi = &stampati;
        return s;
    };
    planetario->findChild<QPushButton*>("Command5")->click();
    ASSERT_FALSE(stampati.isEmpty());
    EXPECT_TRUE(stampati.front().startsWith("Strova 6.0.0 ")) << stampati.front().toStdString();

    interpolazioni::DatiRotta d;
    d.latPartenza = {40, 0, false};
    d.lonPartenza = {140, 0, false};
    d.latArrivo = {40, 0, false};
    d.lonArrivo = {120, 0, true};
    d.lunghezzaSegmento = 600;
    StampanteRegistrata rotta;
    ASSERT_EQ(StampaTabellaRotta(rotta, nullptr, interpolazioni::CalcolaRottaOrtodromica(d, '.'), "600"),
              EsitoStampa::Stampata);
    ASSERT_FALSE(rotta.voci.empty());
    EXPECT_TRUE(rotta.voci.front().testo.startsWith("Strova 6.0.0 ")) << rotta.voci.front().testo.toStdString();
}

}  // namespace
