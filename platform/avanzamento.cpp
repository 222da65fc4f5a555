#include "platform/avanzamento.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <thread>

Avanzamento& Avanzamento::Attuale() { return InUso<AvanzamentoQt>(); }

namespace {

// The window of the progress: its description, a bar and "Annulla". Rejected
// (the button, Esc, the window manager's close) it asks the work to stop.
class FinestraAvanzamento : public QDialog {
public:
    FinestraAvanzamento(QWidget* genitore, const QString& titolo, int totale) : QDialog(genitore)
    {
        setWindowTitle(titolo);
        // Every window of the application waits while the work runs: they
        // repaint, but take no input.
        setWindowModality(Qt::ApplicationModal);
        auto* colonna = new QVBoxLayout(this);
        testo_ = new QLabel(this);
        barra_ = new QProgressBar(this);
        barra_->setRange(0, totale);  // 0 to 0: a bar that only shows work going on
        barra_->setValue(0);
        auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
        pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
        connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
        colonna->addWidget(testo_);
        colonna->addWidget(barra_);
        colonna->addWidget(pulsanti);
        setMinimumWidth(320);
    }

    void Mostra(const QString& testo, int fatti)
    {
        testo_->setText(testo);
        if (barra_->maximum() > 0) barra_->setValue(fatti);
    }
    // A wait: the bar only shows that something is going on.
    void MostraAttesa(const QString& testo)
    {
        testo_->setText(testo);
        barra_->setRange(0, 0);
    }
    bool Annullata() const { return annullata_; }
    void reject() override
    {
        annullata_ = true;
        QDialog::reject();
    }

private:
    QLabel* testo_ = nullptr;
    QProgressBar* barra_ = nullptr;
    bool annullata_ = false;
};

}  // namespace

struct AvanzamentoQt::Dati {
    QString titolo, testo;
    int totale = 0;
    QWidget* genitore = nullptr;
    QElapsedTimer orologio;
    QPointer<FinestraAvanzamento> finestra;  // a child of the window that asked, while shown
    bool annullata = false;
};

AvanzamentoQt::AvanzamentoQt() : d_(std::make_unique<Dati>()) {}
AvanzamentoQt::~AvanzamentoQt() { Termina(); }

void AvanzamentoQt::Inizia(const QString& titolo, const QString& testo, int totale, QWidget* genitore)
{
    Termina();
    d_->titolo = titolo;
    d_->testo = testo;
    d_->totale = std::max(0, totale);
    d_->genitore = genitore;
    d_->annullata = false;
    d_->orologio.start();
}

void AvanzamentoQt::MostraFinestra()
{
    if (d_->finestra || !qApp) return;
    d_->finestra = new FinestraAvanzamento(d_->genitore, d_->titolo, d_->totale);
    d_->finestra->show();
    // Over the waiting windows the cursor shows that the application is
    // busy yet takes a click on "Annulla".
    if (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::changeOverrideCursor(Qt::BusyCursor);
}

bool AvanzamentoQt::Avanza(int passo)
{
    if (!d_->finestra && d_->orologio.isValid() && d_->orologio.elapsed() >= ritardo.count()) MostraFinestra();
    if (d_->finestra) {
        const QString totale = d_->totale > 0 ? QString::number(d_->totale) : QStringLiteral("?");
        d_->finestra->Mostra(d_->testo.arg(passo).arg(totale), passo - 1);
        QCoreApplication::processEvents();
        if (d_->finestra->Annullata()) d_->annullata = true;
    }
    return !d_->annullata;
}

bool AvanzamentoQt::Attendi(const QString& testo, std::chrono::milliseconds pausa)
{
    if (d_->annullata) return false;
    // A wait is shown at once: whatever it waits for may take long.
    MostraFinestra();
    if (!d_->finestra) {
        // No application to draw (a program without windows): a plain pause.
        std::this_thread::sleep_for(pausa);
        return true;
    }
    d_->finestra->MostraAttesa(testo);
    // The pause in an event loop of its own: every window repaints, timers
    // fire, and "Annulla" (or Esc, or the close) ends it at once.
    QEventLoop pausaAttiva;
    QTimer fine;
    fine.setSingleShot(true);
    QObject::connect(&fine, &QTimer::timeout, &pausaAttiva, &QEventLoop::quit);
    QObject::connect(d_->finestra.data(), &QDialog::rejected, &pausaAttiva, &QEventLoop::quit);
    QObject::connect(d_->finestra.data(), &QObject::destroyed, &pausaAttiva, &QEventLoop::quit);
    fine.start(pausa);
    if (!d_->finestra->Annullata()) pausaAttiva.exec();
    if (!d_->finestra || d_->finestra->Annullata()) d_->annullata = true;
    return !d_->annullata;
}

void AvanzamentoQt::Termina()
{
    delete d_->finestra.data();
    d_->orologio.invalidate();
}

QWidget* AvanzamentoQt::Finestra() const { return d_->finestra.data(); }
