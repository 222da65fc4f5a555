#include "windows/comune/finestra.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include "platform/messaggi.h"
#include "platform/stati_finestra.h"
#include "windows/comune/controlli.h"
#include "windows/comune/fuoco.h"

namespace {

// Esc belongs to an open drop-down list or menu (a combo box's list, a box's
// context menu, a completion list) before it is any window's cancel button: it
// closes that list and nothing else. A combo box's list closes itself on the
// shortcut check that precedes the key, without claiming the key, and a
// completion list lets the shortcuts of the box's window through: the window's
// Esc would then end the application. The filter, one for the application,
// claims Esc for the key itself while a list or menu is open, and the list
// closes as it always does.
class EscAlleTendine : public QObject {
public:
    explicit EscAlleTendine(QObject* applicazione) : QObject(applicazione)
    {
        setObjectName(QStringLiteral("EscAlleTendine"));
        applicazione->installEventFilter(this);
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Cancel) &&
            QApplication::activePopupWidget())
            evento->accept();
        return QObject::eventFilter(oggetto, evento);
    }
    static void Installa()
    {
        if (qApp && !qApp->findChild<QObject*>(QStringLiteral("EscAlleTendine"), Qt::FindDirectChildrenOnly))
            new EscAlleTendine(qApp);
    }
};

}  // namespace

FinestraStrova::FinestraStrova(IdFinestra id, GestoreFinestre& gestore, const QString& titolo,
                               double larghezzaProgetto, double altezzaProgetto,
                               bool nascondiAllaChiusura)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                  Qt::WindowCloseButtonHint),
      id_(id), gestore_(gestore), progetto_(larghezzaProgetto, altezzaProgetto)
{
    setObjectName(NomeFinestra(id));
    setWindowTitle(titolo);
    // Hidden windows keep their state; the route window is rebuilt from its design.
    setAttribute(Qt::WA_DeleteOnClose, !nascondiAllaChiusura);
    // The design client area at scale 1, until the load applies the layout.
    resize(qRound(PixelDaTwips(larghezzaProgetto, 1)), qRound(PixelDaTwips(altezzaProgetto, 1)));
    // A button pressed by the mouse, a key or an access key ends the edit in
    // progress first (the box's check and what it asks for).
    InstallaPrimaDelClic();
    // No window can be maximized, in one direction or both, or shown full screen.
    // A window manager that does it all the same (Openbox offers the maximize in
    // its title bar and menu, its middle and right click maximize in one
    // direction only) would move the window to the area's edge or corner, grow it
    // to its maximum size, or take its frame away: each such state is withdrawn
    // as soon as it is set, and the window manager puts the window back where it
    // was, at the size it had (a size made by hand included).
    GestoreStati::Attuale().Osserva(this, [this](StatiGestore stati) {
        if (stati)
            GestoreStati::Attuale().Chiedi(this, stati, false);
    });
}

void FinestraStrova::Carica()
{
    ApplicaDisposizione(this, gestore_.disposizione, gestore_.areaDisponibile);
}

QPushButton* FinestraStrova::PulsanteNavigazione(QWidget* contenitore, const char* nome,
                                                 const QString& testo, IdFinestra bersaglio,
                                                 double sinistra, double alto, double larghezza,
                                                 double altezza, CarattereProgetto carattere)
{
    auto* b = Nuovo<QPushButton>(contenitore ? contenitore : this, nome, testo);
    b->setAutoDefault(false);
    Progetta(b, sinistra, alto, larghezza, altezza, carattere);
    // The window that holds the button stays where it is.
    connect(b, &QPushButton::clicked, this, [this, bersaglio] { gestore_.Mostra(bersaglio); });
    return b;
}

QPushButton* FinestraStrova::PulsanteEsci(QWidget* contenitore, const char* nome, double sinistra,
                                          double alto, double larghezza, double altezza,
                                          CarattereProgetto carattere)
{
    auto* b = Nuovo<QPushButton>(contenitore ? contenitore : this, nome, QStringLiteral("&Esci"));
    b->setAutoDefault(false);
    Progetta(b, sinistra, alto, larghezza, altezza, carattere);
    connect(b, &QPushButton::clicked, this, [this] { gestore_.EsciProgramma(id_); });
    // A way out: what it checks first is only what was edited since its check.
    SegnaViaDUscita(b);
    // The cancel button: Esc wherever the focus is in this window, unless a
    // drop-down list or a menu is open, which Esc closes first.
    EscAlleTendine::Installa();
    auto* esc = Nuovo<QShortcut>(this, "TastoEsc", QKeySequence(Qt::Key_Escape));
    esc->setContext(Qt::WindowShortcut);
    // As a click: the box being edited is left first, and a check that speaks
    // spends the key.
    connect(esc, &QShortcut::activated, b, [b] { PremiComeUnClic(b); });
    return b;
}

QLabel* FinestraStrova::Etichetta(QWidget* contenitore, const char* nome, const QString& testo,
                                  double sinistra, double alto, double larghezza, double altezza,
                                  CarattereProgetto carattere)
{
    auto* l = Nuovo<QLabel>(contenitore ? contenitore : this, nome, testo);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(altezza >= 480);  // labels two lines high or more wrap their words
    Progetta(l, sinistra, alto, larghezza, altezza, carattere);
    return l;
}

void FinestraStrova::closeEvent(QCloseEvent* evento)
{
    // The window manager's close (Alt+F4, the title bar, a taskbar or a pager)
    // ends the edit in progress as leaving its box would: the box's check, the
    // computation and the file it asks for. It runs after this event, never
    // inside it; the window then closes, unless the check spoke, which spends
    // the close as it spends a press. The exit's own closes come from the
    // program and close at once.
    // A close asked for again before the first has had its turn (Alt+F4 held
    // down, a pager's close and the title bar's) is the same close: it waits
    // for it, and is spent with it.
    // A close with nothing edited since the last check closes at once.
    const auto daTerminare = [this] {
        return PerditaFuoco::ModificaInCorsoIn(this) || (gestore_.UltimaVisibile(this) && gestore_.ModificaInCorso());
    };
    if (evento->spontaneous() && (chiusuraInAttesa_ || daTerminare())) {
        evento->ignore();
        if (chiusuraInAttesa_)
            return;
        chiusuraInAttesa_ = true;
        QPointer<FinestraStrova> io(this);
        QMetaObject::invokeMethod(
            this,
            [io] {
                bool parlato = io && PerditaFuoco::TerminaModificaIn(io);
                // The last window shown ends the application as it closes: the
                // edit in progress in every other window ends first, as at an
                // exit, and a check that speaks spends the close.
                if (io && !parlato && !io->isHidden() && io->gestore_.UltimaVisibile(io))
                    parlato = io->gestore_.TerminaModifiche(io->id_);
                if (!io)
                    return;
                io->chiusuraInAttesa_ = false;
                // A message open elsewhere holds every window: no close meanwhile.
                if (!parlato && !io->isHidden() && Messaggi::Aperti() == 0)
                    io->close();
            },
            Qt::QueuedConnection);
        return;
    }
    // Accepted: a window that is kept is only hidden (no delete-on-close), the
    // route window is destroyed; Qt ends the application when no visible
    // window is left.
    evento->accept();
}

void FinestraStrova::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // The maximize of both directions and the full screen are also Qt's window
    // states, which every window system reports (the others only X11, above):
    // withdrawn the same way, after the change.
    static constexpr Qt::WindowStates kRifiutati = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (evento->type() == QEvent::WindowStateChange && (windowState() & kRifiutati))
        QTimer::singleShot(0, this, [this] {
            if (windowState() & kRifiutati)
                setWindowState(windowState() & ~kRifiutati);
        });
}

void FinestraStrova::AdattaAlTelaio(const QMargins& telaio)
{
    const QRect fuori = RettangoloComune(this);
    if (!fuori.isValid())
        return;  // not laid out yet
    PosizionaNelTelaio(this, fuori, gestore_.areaDisponibile, telaio);
}

bool FinestraStrova::event(QEvent* evento)
{
    // A deferred delete destroys the window inside QWidget::event: nothing of it
    // may be read afterwards.
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::DeferredDelete)
        return QWidget::event(evento);
    const bool gestito = QWidget::event(evento);
    // The window manager frames a window after it is shown, and tells the frame
    // with the move (or resize) that puts the client inside it. The first time
    // the frame is known, the window places itself again, after the event, so
    // that the whole frame lies inside the available area.
    if (!telaioAdattato_ && !isHidden() &&
        (tipo == QEvent::Move || tipo == QEvent::Resize || tipo == QEvent::Show)) {
        const QMargins telaio = MarginiTelaioAttuali(this);
        if (!telaio.isNull()) {
            telaioAdattato_ = true;
            QPointer<FinestraStrova> io(this);
            QTimer::singleShot(0, this, [io, telaio] {
                if (io)
                    io->AdattaAlTelaio(telaio);
            });
        }
    }
    return gestito;
}
