#include "windows/comune/gestore.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include "platform/messaggi.h"
#include "platform/testo_qt.h"
#include "services/deltat.h"
#include "windows/comune/controlli.h"
#include "windows/comune/cornice_deltat.h"
#include "windows/comune/finestra.h"
#include "windows/comune/fuoco.h"

QString NomeFinestra(IdFinestra id)
{
    switch (id) {
    case IdFinestra::Planetario: return QStringLiteral("frmStrova1");
    case IdFinestra::Sestante: return QStringLiteral("frmSestante");
    case IdFinestra::Distanze: return QStringLiteral("Distanze");
    case IdFinestra::Interpolazioni: return QStringLiteral("Interpolazioni");
    }
    return {};
}

GestoreFinestre::GestoreFinestre() : GestoreFinestre(ImpostazioneDeltaTCondivisa()) {}

GestoreFinestre::GestoreFinestre(ImpostazioneDeltaT& impostazioneDeltaT)
    // Until the splash measures the screen, the layout of the design screen.
    : disposizione(DisposizioneDiProgetto()),
      termina([] { QCoreApplication::exit(0); }),
      impostazioneDeltaT_(impostazioneDeltaT)
{
    iscrizioneDidascalie_ = impostazioneDeltaT_.Didascalie.Iscrivi(
        [this](const std::string& testo) { ScriviDidascaliaDeltaT(Q(testo)); });
    // A new run: no failed save told yet.
    DimenticaSalvataggiFalliti();
}

GestoreFinestre::~GestoreFinestre()
{
    impostazioneDeltaT_.Didascalie.Disiscrivi(iscrizioneDidascalie_);
    for (auto& f : finestre_)
        delete f.data();
    delete splash_.data();
}

void GestoreFinestre::Registra(IdFinestra id, Fabbrica fabbrica, QStringList fileDati)
{
    fabbriche_[static_cast<int>(id)] = std::move(fabbrica);
    fileDati_[static_cast<int>(id)] = std::move(fileDati);
}

QStringList GestoreFinestre::FileDati() const
{
    QStringList tutti;
    for (const QStringList& f : fileDati_)
        tutti += f;
    return tutti;
}

void GestoreFinestre::ImpostaSplash(QWidget* splash) { splash_ = splash; }

QWidget* GestoreFinestre::Splash() const { return splash_; }

FinestraStrova* GestoreFinestre::Esistente(IdFinestra id) const
{
    return finestre_[static_cast<int>(id)].data();
}

FinestraStrova* GestoreFinestre::Ottieni(IdFinestra id)
{
    const int i = static_cast<int>(id);
    if (finestre_[i])
        return finestre_[i];
    // A window whose load refers back to itself (through the captions) while it
    // is being built gets nothing, rather than a second copy.
    if (!fabbriche_[i] || inCreazione_[i])
        return nullptr;
    inCreazione_[i] = true;
    FinestraStrova* f = fabbriche_[i](*this);
    finestre_[i] = f;
    f->Carica();
    inCreazione_[i] = false;
    return f;
}

void GestoreFinestre::Mostra(IdFinestra id)
{
    if (FinestraStrova* f = Ottieni(id))
        PortaDavanti(f);
}

void GestoreFinestre::PortaDavanti(FinestraStrova* f)
{
    f->show();
    if (f->isMinimized())
        f->showNormal();
    f->raise();
    f->activateWindow();
}

bool GestoreFinestre::TerminaModifiche(IdFinestra da)
{
    // A check that speaks does it over its own window: that window comes to the
    // front (shown again if hidden) as the message opens, not before, so that an
    // end whose checks are silent moves no window. Each window keeps its focus
    // in the box being ended.
    const PrimaDelMessaggio davanti([this](QWidget* genitore) {
        for (const auto& f : finestre_)
            if (f && genitore && genitore->window() == f)
                PortaDavanti(f);
    });
    IdFinestra ordine[] = {da, IdFinestra::Planetario, IdFinestra::Sestante, IdFinestra::Distanze,
                           IdFinestra::Interpolazioni};
    for (IdFinestra id : ordine) {
        FinestraStrova* f = Esistente(id);
        if (f && PerditaFuoco::ModificaInCorsoIn(f) && PerditaFuoco::TerminaModificaIn(f))
            return true;
    }
    // Every edit has ended: a save that failed while the user typed (in a
    // window gone since) is told now, before the program ends, and the end
    // goes on.
    DiciSalvataggiFalliti();
    return false;
}

bool GestoreFinestre::ModificaInCorso() const
{
    if (SalvataggiFallitiInAttesa())
        return true;  // the edit that made it has not ended
    for (const auto& f : finestre_)
        if (f && PerditaFuoco::ModificaInCorsoIn(f))
            return true;
    return false;
}

bool GestoreFinestre::UltimaVisibile(const QWidget* finestra) const
{
    for (const auto& f : finestre_)
        if (f && f != finestra && !f->isHidden())
            return false;
    return !(splash_ && splash_ != finestra && !splash_->isHidden());
}

void GestoreFinestre::EsciProgramma(IdFinestra da)
{
    // Nothing typed is lost, and nothing refused is kept: every window's edit
    // ends before the first window closes.
    if (TerminaModifiche(da))
        return;
    auto chiudi = [this](IdFinestra id) {
        if (FinestraStrova* f = Esistente(id))
            f->close();
    };
    IdFinestra ordine[] = {IdFinestra::Sestante, IdFinestra::Distanze, IdFinestra::Interpolazioni};
    for (auto& id : ordine)
        if (id == da)
            id = IdFinestra::Planetario;
    chiudi(ordine[0]);
    if (splash_)
        splash_->close();
    chiudi(ordine[1]);
    chiudi(ordine[2]);
    chiudi(da);
    if (termina)
        termina();
}

void GestoreFinestre::ScriviDidascaliaDeltaT(const QString& testo)
{
    // Each caption is drawn whole in its label, however long its number. Every
    // recompute of a window sends it again: a label that already shows it keeps
    // its fitted font.
    auto scrivi = [&](QLabel* l) {
        if (l->text() == testo)
            return;
        l->setText(testo);
        AdattaTestoAllEtichetta(l, disposizione.FattoreScala);
    };
    if (FinestraStrova* s = Ottieni(IdFinestra::Sestante))
        if (auto* l = s->findChild<QLabel*>(QStringLiteral("Labeldt")))
            scrivi(l);
    if (FinestraStrova* d = Ottieni(IdFinestra::Distanze))
        if (auto* l = d->findChild<QLabel*>(QStringLiteral("Labeldtdis")))
            scrivi(l);
}

CorniceDeltaT* GestoreFinestre::CorniceDT()
{
    FinestraStrova* p = Ottieni(IdFinestra::Planetario);
    return p ? p->findChild<CorniceDeltaT*>(QStringLiteral("Framedt")) : nullptr;
}

bool GestoreFinestre::ControllaDeltaTDigitato(QWidget* finestra)
{
    CorniceDeltaT* cornice = CorniceDT();
    return cornice && cornice->ControllaSeModificato(finestra);
}

double GestoreFinestre::ApplicaModoDeltaT(double valoreModello)
{
    CorniceDT();
    return impostazioneDeltaT_.ApplicaModoDeltaT(valoreModello);
}
