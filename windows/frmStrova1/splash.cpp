#include "windows/frmStrova1/splash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSysInfo>
#include <cmath>

#include "platform/file_testo.h"
#include "platform/messaggi.h"
#include "platform/schermo.h"
#include "platform/avanzi_di_scrittura.h"
#include "services/versione.h"
#include "windows/comune/finestra.h"
#include "windows/comune/fuoco.h"
#include "windows/comune/gestore.h"
#include "windows/comune/progetto.h"
#include "windows/frmStrova1/calcoli/disposizione.h"

namespace {

// The logo: a compass rose under the stars, drawn rather than stored.
QPixmap Logo(int lato)
{
    QPixmap p(lato, lato);
    p.fill(QColor(0, 0, 64));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF c(lato / 2.0, lato / 2.0);
    const double r = lato * 0.42;
    g.setPen(QPen(QColor(200, 200, 255), lato / 60.0));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(c, r, r);
    QPainterPath rosa;
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4 - M_PI / 2;
        const double lungo = (k % 2 == 0) ? r : r * 0.55;
        const QPointF punta(c.x() + lungo * std::cos(a), c.y() + lungo * std::sin(a));
        const QPointF s1(c.x() + r * 0.12 * std::cos(a - M_PI / 2), c.y() + r * 0.12 * std::sin(a - M_PI / 2));
        const QPointF s2(c.x() + r * 0.12 * std::cos(a + M_PI / 2), c.y() + r * 0.12 * std::sin(a + M_PI / 2));
        rosa.moveTo(s1);
        rosa.lineTo(punta);
        rosa.lineTo(s2);
        rosa.closeSubpath();
    }
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(255, 215, 0));
    g.drawPath(rosa);
    g.setBrush(Qt::white);
    const double stelle[][2] = {{0.1, 0.1}, {0.85, 0.15}, {0.9, 0.85}, {0.12, 0.88}, {0.5, 0.05}};
    for (auto& s : stelle)
        g.drawEllipse(QPointF(s[0] * lato, s[1] * lato), lato / 80.0, lato / 80.0);
    return p;
}

}  // namespace

QString frmSplash::TestoPiattaforma(const QString& nomeSistema)
{
    return QStringLiteral("per ") + nomeSistema;
}

frmSplash::frmSplash(GestoreFinestre& gestore)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      gestore_(gestore)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    setAutoFillBackground(true);

    // A fixed dialog of 8760 x 6495 twips, not scaled.
    setFixedSize(qRound(PixelDaTwips(8760, 1)), qRound(PixelDaTwips(6495, 1)));

    cornice_ = new QFrame(this);
    cornice_->setObjectName(QStringLiteral("Frame1"));
    cornice_->setFrameShape(QFrame::Box);
    Progetta(cornice_, 90, 60, 8565, 3615, std::nullopt);
    cornice_->installEventFilter(this);

    auto etichetta = [this](QWidget* dove, const char* nome, const QString& testo, double l, double t,
                            double w, double h, CarattereProgetto c,
                            Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        auto* e = new QLabel(testo, dove);
        e->setObjectName(QString::fromLatin1(nome));
        e->setAlignment(a);
        e->setWordWrap(true);
        Progetta(e, l, t, w, h, c);
        e->installEventFilter(this);  // a click on the frame's labels is a click on the frame
        return e;
    };

    auto* logo = new QLabel(cornice_);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setScaledContents(true);
    logo->setPixmap(Logo(256));
    Progetta(logo, 240, 300, 2055, 2055, std::nullopt);
    logo->installEventFilter(this);

    etichetta(cornice_, "lblProductName", QString(), 2640, 240, 3000, 840, Carattere("Arial", 36, true));
    etichetta(cornice_, "lblCompany", QString::fromLatin1(kVersioneBreveStrova), 5880, 240, 2400, 840, Carattere("Arial", 36, true),
              Qt::AlignRight | Qt::AlignVCenter);
    etichetta(cornice_, "lblWarning", QStringLiteral("Programma di Astronomia e Navigazione Astronomica"),
              2640, 1140, 5800, 780, Carattere("Arial", 15.75, true));
    etichetta(cornice_, "lblPlatform", TestoPiattaforma(QSysInfo::prettyProductName()), 2640, 1980,
              5800, 330, Carattere("Arial", 12, true));
    etichetta(cornice_, "lblCopyright",
              QStringLiteral("Software libero: si può ridistribuire e modificare. Nessuna garanzia."),
              240, 3000, 8100, 255, Carattere("Arial", 8.25));
    etichetta(cornice_, "lblCompany2", QStringLiteral("Il progetto Strova"), 2640, 2400, 5800, 480,
              Carattere("Arial", 18, true));
    etichetta(cornice_, "lblVuota", QString(), 240, 3300, 8100, 255, Carattere("Arial", 8.25));
    auto* versione = etichetta(cornice_, "lblVersion", QString(), 6000, 3300, 2400, 255,
                               Carattere("Arial", 8.25), Qt::AlignRight | Qt::AlignVCenter);
    versione->hide();

    etichetta(this, "Label3",
              QStringLiteral("«Considerate la vostra semenza: fatti non foste a viver come bruti, "
                             "ma per seguir virtute e canoscenza.»"),
              240, 3840, 8280, 735, Carattere("Times New Roman", 12, false, true), Qt::AlignCenter);
    etichetta(this, "Label4", QStringLiteral("Dante Alighieri, Inferno, canto XXVI"), 240, 4620, 8280,
              300, Carattere("Times New Roman", 10, false, true), Qt::AlignRight | Qt::AlignVCenter);
    etichetta(this, "Label1", QStringLiteral("Premere un tasto ..."), 240, 5280, 8280, 330,
              Carattere("MS Sans Serif", 9.75, true), Qt::AlignCenter);
    etichetta(this, "Label2", QStringLiteral("...ed attendere qualche istante per continuare!"), 240,
              5640, 8280, 330, Carattere("MS Sans Serif", 9.75, true), Qt::AlignCenter);

    gestore_.ImpostaSplash(this);
    GeometriaSchermo();

    // Centred on the screen.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.x() + (g.width() - width()) / 2, g.y() + (g.height() - height()) / 2);
    }
}

void frmSplash::GeometriaSchermo()
{
    // 1. Version and title.
    findChild<QLabel*>(QStringLiteral("lblVersion"))
        ->setText(QStringLiteral("Versione ") + QString::fromLatin1(kVersioneStrova));
    findChild<QLabel*>(QStringLiteral("lblProductName"))->setText(QStringLiteral("Strova"));

    // 2-9. The screen, the taskbar, the common layout; each failure of the
    // measurement is absorbed by the computation's own fallbacks.
    const MisuraSchermo m = Schermo::Attuale().Misura();
    MisuraPerDisposizione misura;
    if (m.misurato) {
        misura.larghezzaPixel = m.larghezza;
        misura.altezzaPixel = m.altezza;
    }
    if (m.barra)
        misura.barra = BordiBarra{m.barra->sinistra, m.barra->alto, m.barra->destra, m.barra->basso};
    const RisultatoGeometria r = ::GeometriaSchermo(misura);
    gestore_.disposizione = r.disposizione;
    if (QScreen* s = QGuiApplication::primaryScreen())
        gestore_.areaDisponibile = s->availableGeometry();
    for (const auto& a : r.avvisi)
        Messaggi::Attuali().Mostra(a);
}

void frmSplash::ChiudiPresentazione()
{
    if (chiusa_)
        return;
    chiusa_ = true;
    // A save killed half-way left its temporary file beside the old one, which
    // is whole: before the loads read the windows' files, such leftovers go.
    for (const QString& nome : gestore_.FileDati())
        FileTesto::Attuale().RimuoviTemporanei(nome);
    // What the start-up has to say opens over the main window, as every
    // window's messages open over their window, once it shows and the splash
    // has gone: a save that fails in the loads waits for it.
    RimandaSalvataggiFalliti();
    gestore_.Ottieni(IdFinestra::Planetario);  // hidden; its load computes
    gestore_.Mostra(IdFinestra::Sestante);
    finita_ = true;
    GestoreFinestre& gestore = gestore_;
    QWidget* principale = gestore.Esistente(IdFinestra::Sestante);
    close();
    DiciSalvataggiRimandati(principale);
    // A rewrite in place that a death interrupted (a printout, a save) left
    // the old bytes of its file whole in a copy: the user learns where, once.
    // Its note goes only once the message is closed: a death before that
    // tells it again at the next start.
    for (RiscritturaInterrotta& r : RiscrittureInterrotte()) {
        Messaggi::Attuali().Mostra(TestoRiscritturaInterrotta(r), QStringLiteral("Strova"),
                                   IconaMessaggio::Esclamazione, principale);
        r.Dimentica();
    }
    // A file the loads could not read is told now, before the user types
    // anything.
    gestore.fileNonLetti.Dici(principale);
}

void frmSplash::closeEvent(QCloseEvent* evento)
{
    if (!chiusa_) {
        // Closed before a key or a click began the start-up: by the window
        // manager (Alt+F4, a taskbar's or a pager's close) or with the whole
        // application. No other window exists yet, and none would ever show:
        // the program ends rather than run on with no window to reach.
        chiusa_ = finita_ = true;
        evento->accept();
        if (gestore_.termina)
            gestore_.termina();
        return;
    }
    // While the start-up runs (a load may show a message meanwhile) the splash
    // stays: the start-up closes it once the main window shows.
    if (!finita_) {
        evento->ignore();
        return;
    }
    evento->accept();
}

void frmSplash::keyPressEvent(QKeyEvent* evento)
{
    // Any key that types a character (Enter, Esc, Backspace and space included).
    if (!evento->text().isEmpty())
        ChiudiPresentazione();
    else
        QWidget::keyPressEvent(evento);
}

bool frmSplash::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress) {
        auto* w = qobject_cast<QWidget*>(oggetto);
        if (w && (w == cornice_ || cornice_->isAncestorOf(w))) {
            ChiudiPresentazione();
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void frmSplash::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}
