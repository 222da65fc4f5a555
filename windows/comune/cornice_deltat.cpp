#include "windows/comune/cornice_deltat.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/messaggi.h"
#include "platform/testo_qt.h"
#include "services/deltat.h"
#include "windows/comune/controlli.h"
#include "windows/comune/fuoco.h"
#include "windows/comune/gestore.h"
#include "windows/comune/testi_del_file.h"

CorniceDeltaT::CorniceDeltaT(QWidget* genitore, GestoreFinestre& gestore)
    : QGroupBox(QStringLiteral("Delta T"), genitore), impostazione_(gestore.ImpostazioneDT()),
      nonLetti_(gestore.fileNonLetti)
{
    setObjectName(QStringLiteral("Framedt"));
    opzioneAut_ = Opzione(this, "Option1dt", QStringLiteral("Aut."), 120, 240, 735, 255);
    opzioneMan_ = Opzione(this, "Option2dt", QStringLiteral("Man."), 960, 240, 735, 255);
    testo_ = Casella(this, "Textdt", QString(), 120, 600, QString(), FamigliaFiltro::FiltroDecimaliSegno, 1455, 285);
    // What DeltaT.txt keeps of the box while a value is typed: before any
    // other reaction to the box's edits.
    testiFile_ = new TestiDelFile(this);
    testiFile_->Segui({testo_}, [](const std::vector<std::string>& t) { return !ControllaTestoDeltaT(t[0]); });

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
    // DeltaT.txt follows the box as the position files follow theirs: a value
    // the box's check takes is kept as soon as it is typed (pasted, dropped,
    // undone), so that no way of ending the program (Esc, a window manager's
    // close, a logout, the display going away) loses the Delta T the other
    // windows may already have computed with. While the box holds a value the
    // check refuses (or a part of one typed on its way, 99999 of 9999999 that
    // the check refuses), the file keeps the value the edit began from.
    connect(testo_, &QLineEdit::textEdited, this, [this](const QString& testo) {
        impostazione_.ImpostaTesto(S(testo));  // textChanged, which also sets it, comes after
        SalvaDeltaT();
    });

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

bool CorniceDeltaT::ControllaTesto(QWidget* genitore)
{
    PerditaFuoco::SegnaControllato(testo_);
    const auto m = ControllaTestoDeltaT(S(testo_->text()));
    if (!m) {
        // Taken, from whichever window the check ran: the value the next
        // computation uses is the file's, should the typing go on to one the
        // check refuses.
        testiFile_->Controllata(testo_);
        return false;
    }
    Messaggi::Attuali().Mostra(*m, genitore);
    testo_->clear();  // Delta T 0, as an empty box reads
    SalvaDeltaT();    // the file follows the box, whichever window ran the check
    return true;
}

bool CorniceDeltaT::ControllaSeModificato(QWidget* genitore)
{
    return PerditaFuoco::Modificato(testo_) && ControllaTesto(genitore);
}

void CorniceDeltaT::LeggiDeltaT()
{
    // The mode and the value.
    const RigheFile righe = RigheDelFile(NomeFileDeltaT, 2);
    ApplicaRigheDeltaT(impostazione_, righe);
    nonLetti_.Letto(QString::fromLatin1(NomeFileDeltaT), DeltaTIlleggibile(righe), Impostazione(RigheDaSalvare()));
}

QStringList CorniceDeltaT::RigheDaSalvare() const
{
    std::vector<std::string> righe = RigheDeltaT(impostazione_);
    // The box's text as the file keeps it while a value is typed (a one-line
    // box: no line break to take out).
    if (const QString tenuto = testiFile_->Testo(testo_); tenuto != testo_->text())
        righe.back() = S(tenuto);
    return Voci(righe);
}

QStringList CorniceDeltaT::Impostazione(const QStringList& righe)
{
    // The automatic mode's value is the model's, which every computation
    // writes anew: no part of what the user set.
    return righe.value(0) == QLatin1String(" 1") ? righe.mid(0, 1) : righe;
}

bool CorniceDeltaT::SalvaDeltaT() const
{
    const QStringList righe = RigheDaSalvare();
    const QString nome = QString::fromLatin1(NomeFileDeltaT);
    // A file that could not be read stays as it is until the user changes
    // the setting (FileNonLetti).
    if (nonLetti_.DaTenere(nome, Impostazione(righe)))
        return true;
    return SalvaFile(nome, righe);
}
