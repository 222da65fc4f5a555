// The planetarium, sextant and lunar-distances windows started as the
// application starts them, all working on the one engine state: each
// computation overwrites the observer, the instant and the columns it computes
// and nothing else, the engine advances the planetarium's bar whoever asks,
// and the Delta T captions follow the last computation's rule.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../comune/ambiente.h"
#include "../comune/qt_gtest.h"
#include "engine/angoli.h"
#include "engine/motore.h"
#include "windows/frmStrova1/frmstrova1.h"

namespace {

// A place in degrees and minutes with its hemispheres, as the windows take it.
struct Luogo {
    int latGradi, latPrimi;
    const char* ns;
    int lonGradi, lonPrimi;
    const char* eo;
    double Latitudine() const
    {
        const double v = GradiInRad(latGradi + latPrimi / 60.0);
        return std::string(ns) == "Sud" ? -v : v;
    }
    double Longitudine() const
    {
        const double v = GradiInRad(lonGradi + lonPrimi / 60.0);
        return std::string(eo) == "Ovest" ? -v : v;
    }
};

// The planetarium south of the equator and west, the sextant north and east.
const Luogo kPlanetario{45, 30, "Sud", 70, 15, "Ovest"};
const Luogo kSestante{41, 50, "Nord", 11, 50, "Est"};

class StatoCondiviso : public AmbienteFinestre {
protected:
    void SetUp() override
    {
        AmbienteFinestre::SetUp();
        // The sextant's dead reckoning comes from its position file.
        file.file["CoordSes.txt"] = QStringList{QString::number(kSestante.latGradi), QString::number(kSestante.latPrimi),
                                                kSestante.ns, QString::number(kSestante.lonGradi),
                                                QString::number(kSestante.lonPrimi), kSestante.eo,
                                                "0", "0", "0", "0"};
        // Start-up as the splash does it: the planetarium created hidden (its
        // load computes once), the sextant shown.
        gestore->Ottieni(IdFinestra::Planetario);
        gestore->Mostra(IdFinestra::Sestante);
        Elabora();
        messaggi.Svuota();
    }
    QWidget* Finestra(IdFinestra id) { return gestore->Esistente(id); }
    template <class T> T* Controllo(IdFinestra id, const char* nome) { return ::Controllo<T>(Finestra(id), nome); }
    QLineEdit* Casella(IdFinestra id, const char* nome) { return Controllo<QLineEdit>(id, nome); }
    void Scegli(IdFinestra id, const char* nome, const QString& testo)
    {
        Controllo<QComboBox>(id, nome)->setCurrentText(testo);
    }
    void Premi(IdFinestra id, const char* nome)
    {
        Controllo<QAbstractButton>(id, nome)->click();
        Elabora();
    }

    // One planetarium computation for kPlanetario at the clock's instant,
    // 1000 hPa and 25 °C.
    void CalcolaPlanetario()
    {
        const auto P = IdFinestra::Planetario;
        Casella(P, "txtLatgr")->setText(QString::number(kPlanetario.latGradi));
        Casella(P, "txtLatmn")->setText(QString::number(kPlanetario.latPrimi));
        Scegli(P, "cboNS", kPlanetario.ns);
        Casella(P, "txtLgtgr")->setText(QString::number(kPlanetario.lonGradi));
        Casella(P, "txtLgtmn")->setText(QString::number(kPlanetario.lonPrimi));
        Scegli(P, "cboEO", kPlanetario.eo);
        Casella(P, "txtPress")->setText("1000");
        Casella(P, "txtTemp")->setText("25");
        static_cast<frmStrova1*>(Finestra(P))->RicalcolaPlanetario();
        Elabora();
    }
    // One Sun sight on 15 March 2024 at 11:00 UT from the sextant's dead
    // reckoning, at 990 hPa and 5 °C, reduced by "&Calcola".
    void CalcolaSestante()
    {
        const auto S = IdFinestra::Sestante;
        Premi(S, "Option12");  // one sight
        Scegli(S, "ComboI", "Sole (lembo inferiore)");
        const char* data[6] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
        const char* valori[6] = {"2024", "3", "15", "11", "0", "0"};
        for (int i = 0; i < 6; ++i) Casella(S, data[i])->setText(valori[i]);
        Casella(S, "Text7")->setText("40");
        Casella(S, "Text8")->setText("0");
        Casella(S, "Text9")->setText("990");
        Casella(S, "Text10")->setText("5");
        Premi(S, "Calcola");
    }
    // "Calcola l'ora" of the lunar-distances window: the distance of the Sun
    // from the Moon predicted over 15 March 2024 from its dead reckoning.
    void CalcolaOraDistanza()
    {
        const auto D = IdFinestra::Distanze;
        gestore->Mostra(D);
        Elabora();
        Scegli(D, "cboRif", "Sole");
        Casella(D, "Text11")->setText("90");
        Casella(D, "Text12")->setText("0");
        Casella(D, "txtData")->setText("15");
        Casella(D, "txtMes")->setText("3");
        Casella(D, "txtAnn")->setText("2024");
        Premi(D, "Command1");
    }
    static std::vector<double> Colonna(int colonna)
    {
        std::vector<double> v;
        for (int r = 0; r < TabellaCorpi::Righe; ++r) v.push_back(MotoreCondiviso().DatiCorpi(r, colonna));
        return v;
    }
};

// The sextant's computation moves the observer to its dead reckoning and
// rewrites the Sun's column; Uranus, Neptune and Pluto, which a sight of the
// Sun does not ask for, keep the planetarium's values.
TEST_F(StatoCondiviso, IlSestanteRiscriveSoloCioCheCalcola)
{
    CalcolaPlanetario();
    const Motore& m = MotoreCondiviso();
    ASSERT_NEAR(m.Osservatore.LatitudineOss, kPlanetario.Latitudine(), 1e-12);
    ASSERT_NEAR(m.Osservatore.LongitudineOss, kPlanetario.Longitudine(), 1e-12);
    struct Corpo { const char* nome; int colonna; } esterni[] = {
        {"Urano", Urano}, {"Nettuno", Nettuno}, {"Plutone", Plutone}};
    std::vector<double> prima[3];
    for (int i = 0; i < 3; ++i) {
        prima[i] = Colonna(esterni[i].colonna);
        EXPECT_NE(prima[i][0], 0) << esterni[i].nome << ": the planetarium computed it";
    }
    const std::vector<double> solePrima = Colonna(Sole);

    CalcolaSestante();
    EXPECT_TRUE(messaggi.voci.empty()) << messaggi.voci[0].testo.toStdString();
    EXPECT_FALSE(Casella(IdFinestra::Sestante, "Text45")->text().isEmpty()) << "the sight was reduced";
    EXPECT_NEAR(m.Osservatore.LatitudineOss, kSestante.Latitudine(), 1e-12);
    EXPECT_NEAR(m.Osservatore.LongitudineOss, kSestante.Longitudine(), 1e-12);
    EXPECT_NEAR(m.Osservatore.RhoOss, RhoDaLatitudine(kSestante.Latitudine()), 1e-15);
    EXPECT_EQ(m.Istante.GiornoOss, 15);
    EXPECT_EQ(m.Istante.OraOss, 11);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Colonna(esterni[i].colonna), prima[i]) << esterni[i].nome;
    EXPECT_NE(Colonna(Sole), solePrima) << "the Sun's column follows the sight";
}

// The engine steps the planetarium's bar during the sextant's computation
// too, but only the planetarium's own computation shows it.
TEST_F(StatoCondiviso, IlSestanteMuoveLaBarraNascostaDelPlanetario)
{
    auto* barra = Controllo<QProgressBar>(IdFinestra::Planetario, "ProgressBar1");
    ASSERT_NE(barra, nullptr);
    ASSERT_TRUE(barra->isHidden());
    ASSERT_EQ(barra->value(), 40) << "the planetarium's load ended at the last step";
    std::vector<int> valori;
    std::vector<bool> nascosta;
    QObject::connect(barra, &QProgressBar::valueChanged, [&](int v) {
        valori.push_back(v);
        nascosta.push_back(barra->isHidden());
    });
    CalcolaSestante();
    // The Sun's three steps and the stars' three.
    EXPECT_EQ(valori, (std::vector<int>{3, 4, 5, 34, 35, 36}));
    EXPECT_EQ(std::count(nascosta.begin(), nascosta.end(), false), 0) << "never shown while stepping";
    EXPECT_TRUE(barra->isHidden());
    EXPECT_TRUE(Finestra(IdFinestra::Planetario)->isHidden()) << "the planetarium stays hidden";
}

// Each computation applies its own Delta T rule and both captions show it:
// 70 s for a sight in 2024, 69 s for the planetarium's table in 2024, with a
// point under Italian settings too.
TEST_F(StatoCondiviso, DidascalieDeltaTDellUltimoCalcolo)
{
    auto didascalie = [this] {
        return QStringList{Controllo<QLabel>(IdFinestra::Sestante, "Labeldt")->text(),
                           Controllo<QLabel>(IdFinestra::Distanze, "Labeldtdis")->text()};
    };
    const QStringList sestante{"Delta T automatico  70 sec.", "Delta T automatico  70 sec."};
    const QStringList planetario{"Delta T automatico  69 sec.", "Delta T automatico  69 sec."};
    struct Caso { const char* nome; QLocale locale; } casi[] = {
        {"C", QLocale::c()}, {"it_IT", QLocale(QLocale::Italian, QLocale::Italy)}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QLocale::setDefault(c.locale);
        CalcolaSestante();
        EXPECT_EQ(MotoreCondiviso().Istante.DeltaT, 70);
        EXPECT_EQ(didascalie(), sestante);
        CalcolaPlanetario();
        EXPECT_EQ(MotoreCondiviso().Istante.DeltaT, 69);
        EXPECT_EQ(didascalie(), planetario);
        CalcolaSestante();
        EXPECT_EQ(didascalie(), sestante);
    }
    QLocale::setDefault(QLocale::c());
}

// The air of the engine refraction: the planetarium writes its own, the
// lunar-distance prediction the standard atmosphere, and the sextant (whose
// sights carry their own air) leaves whatever the last writer left.
TEST_F(StatoCondiviso, PressioneETemperaturaDelMotore)
{
    const Motore& m = MotoreCondiviso();
    struct Passo { const char* calcolo; double pressione, temperatura; } passi[] = {
        {"planetario", 1000, 25},
        {"sestante", 1000, 25},
        {"distanze", 1013, 15},
        {"sestante", 1013, 15},
        {"planetario", 1000, 25},
    };
    for (const Passo& p : passi) {
        const std::string c = p.calcolo;
        if (c == "planetario") CalcolaPlanetario();
        else if (c == "sestante") CalcolaSestante();
        else CalcolaOraDistanza();
        EXPECT_EQ(m.Osservatore.Pressione, p.pressione) << c;
        EXPECT_EQ(m.Osservatore.Temperatura, p.temperatura) << c;
    }
}

}  // namespace
