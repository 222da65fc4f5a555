#include "windows/comune/cornice_deltat.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <string>
#include <vector>

#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/testo_qt.h"
#include "services/deltat.h"
#include "windows/comune/filtri.h"
#include "windows/comune/fuoco.h"
#include "windows/comune/gestore.h"
#include "windows/comune/progetto.h"

CorniceDeltaT::CorniceDeltaT(QWidget* genitore, GestoreFinestre& gestore)
    : QGroupBox(QStringLiteral("Delta T"), genitore), impostazione_(gestore.ImpostazioneDT())
{
    setObjectName(QStringLiteral("Framedt"));
    opzioneAut_ = new QRadioButton(QStringLiteral("Aut."), this);
    opzioneAut_->setObjectName(QStringLiteral("Option1dt"));
    Progetta(opzioneAut_, 120, 240, 735, 255);
    opzioneMan_ = new QRadioButton(QStringLiteral("Man."), this);
    opzioneMan_->setObjectName(QStringLiteral("Option2dt"));
    Progetta(opzioneMan_, 960, 240, 735, 255);
    testo_ = new QLineEdit(this);
    testo_->setObjectName(QStringLiteral("Textdt"));
    Progetta(testo_, 120, 600, 1455, 285);
    InstallaFiltro(testo_, FamigliaFiltro::FiltroDecimaliSegno);

    impostazione_.Ripristina();
    iscrizione_ = impostazione_.Cambiamenti.Iscrivi([this] { Aggiorna(); });
    Aggiorna();

    // The user's choices and text go into the setting (toggled comes before
    // clicked, so the recompute below already sees the new mode).
    connect(opzioneAut_, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            impostazione_.ScegliAutomatico();
    });
    connect(opzioneMan_, &QRadioButton::toggled, this, [this](bool scelto) {
        if (scelto)
            impostazione_.ScegliManuale();
    });
    connect(testo_, &QLineEdit::textChanged, this,
            [this](const QString& testo) { impostazione_.ImpostaTesto(S(testo)); });
    connect(testo_, &QLineEdit::textEdited, this, [this] { modificato_ = true; });

    connect(opzioneAut_, &QRadioButton::clicked, this, [this] {
        emit Ricalcola();
        MostraUltimoDeltaT();
    });
    // The last automatic value stays in Textdt and becomes the manual value.
    connect(opzioneMan_, &QRadioButton::clicked, this, [this] { emit Ricalcola(); });
    AllaPerditaFuoco(opzioneAut_, [this] {
        emit Ricalcola();
        MostraUltimoDeltaT();
        emit Ricalcola();
    });
    AllaPerditaFuoco(opzioneMan_, [this] { emit Ricalcola(); });
    AllaPerditaFuoco(testo_, [this] {
        ControllaTesto(window());
        emit Ricalcola();
    });
}

CorniceDeltaT::~CorniceDeltaT() { impostazione_.Cambiamenti.Disiscrivi(iscrizione_); }

void CorniceDeltaT::Aggiorna()
{
    const QSignalBlocker bloccoAut(opzioneAut_), bloccoMan(opzioneMan_), bloccoTesto(testo_);
    const bool automatico = impostazione_.Modo() == ModoDeltaT::Automatico;
    opzioneAut_->setChecked(automatico);
    opzioneMan_->setChecked(!automatico);
    const QString testo = Q(impostazione_.Testo());
    if (testo_->text() != testo)  // keeps the cursor where the user types
        testo_->setText(testo);
    testo_->setEnabled(impostazione_.TestoModificabile());
}

void CorniceDeltaT::MostraUltimoDeltaT()
{
    impostazione_.ImpostaTesto(TestoDeltaT(impostazione_.UltimoDeltaT()));
}

bool CorniceDeltaT::Automatico() const { return impostazione_.Modo() == ModoDeltaT::Automatico; }

QString CorniceDeltaT::Testo() const { return Q(impostazione_.Testo()); }

double CorniceDeltaT::UltimoDeltaT() const { return impostazione_.UltimoDeltaT(); }

double CorniceDeltaT::ApplicaModoDeltaT(double valoreModello)
{
    return impostazione_.ApplicaModoDeltaT(valoreModello);
}

bool CorniceDeltaT::ControllaTesto(QWidget* genitore)
{
    modificato_ = false;
    const auto m = ControllaTestoDeltaT(S(testo_->text()));
    if (!m)
        return false;
    Messaggi::Attuali().Mostra(*m, genitore);
    testo_->clear();  // Delta T 0, as an empty box reads
    return true;
}

bool CorniceDeltaT::ControllaSeModificato(QWidget* genitore)
{
    return modificato_ && ControllaTesto(genitore);
}

void CorniceDeltaT::LeggiDeltaT()
{
    // The mode and the value: an unusable line counts as missing, and so does
    // the value after an unusable mode.
    const auto righe = FileTesto::Attuale().LeggiRighe(QString::fromLatin1(NomeFileDeltaT), 2);
    std::vector<std::string> testi;
    if (righe)
        for (const RigaLetta& r : *righe) {
            if (!r)
                break;
            testi.push_back(S(*r));
        }
    ApplicaRigheDeltaT(impostazione_, righe ? &testi : nullptr);
}

bool CorniceDeltaT::SalvaDeltaT() const
{
    QStringList righe;
    for (const std::string& r : RigheDeltaT(impostazione_))
        righe << Q(r);
    return FileTesto::Attuale().Salva(QString::fromLatin1(NomeFileDeltaT), righe);
}
