#include "windows/Interpolazioni/pannello_interpolazioni.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimer>

#include "platform/messaggi.h"
#include "platform/stampante.h"
#include "platform/testo_qt.h"
#include "windows/Interpolazioni/calcoli/calcolatori.h"
#include "windows/Interpolazioni/calcoli/media_misure.h"
#include "windows/Interpolazioni/calcoli/navigazione_mista.h"
#include "windows/Interpolazioni/stampa_suddivisione.h"
#include "windows/comune/filtri.h"
#include "windows/comune/fuoco.h"
#include "windows/comune/griglia_flex.h"
#include "windows/comune/lista_modificabile.h"
#include "windows/comune/progetto.h"
#include "windows/comune/pulsante_a_capo.h"

using namespace interpolazioni;

namespace {

bool Navigazione(const std::string& nome)
{
    return nome == "Command8" || nome == "Command5" || nome == "Command9" || nome == "Command4";
}

}  // namespace

PannelloInterpolazioni::PannelloInterpolazioni(QWidget* finestra) : QObject(finestra), finestra_(finestra)
{
    stampa_ = [this](const RisultatoRotta& r, const QString& segmento) {
        StampanteQt stampante;
        StampaTabellaRotta(stampante, finestra_, r, segmento);
    };
    Costruisci(finestra);
    Collega();
}

PannelloInterpolazioni::~PannelloInterpolazioni() = default;

QLineEdit* PannelloInterpolazioni::Casella(const QString& nome) const
{
    return qobject_cast<QLineEdit*>(Controllo(nome));
}
QComboBox* PannelloInterpolazioni::Combo(const QString& nome) const { return qobject_cast<QComboBox*>(Controllo(nome)); }
GrigliaFlex* PannelloInterpolazioni::Griglia() const { return qobject_cast<GrigliaFlex*>(Controllo("grdOrto")); }
QPlainTextEdit* PannelloInterpolazioni::NavigazioneMista() const
{
    return qobject_cast<QPlainTextEdit*>(Controllo("Text90"));
}

// ---- building ------------------------------------------------------------------

void PannelloInterpolazioni::Costruisci(QWidget* finestra)
{
    for (const ControlloProgetto& c : ControlliInterpolazioni()) {
        if (Navigazione(c.nome)) continue;
        QWidget* genitore = c.contenitore.empty() ? finestra : controlli_.value(Q(c.contenitore));
        QWidget* w = nullptr;
        switch (c.tipo) {
        case TipoControllo::Etichetta: {
            auto* e = new QLabel(Q(c.testo), genitore);
            e->setWordWrap(c.altezza > 300);  // a label designed two lines high
            w = e;
            break;
        }
        case TipoControllo::Casella:
            if (c.multilinea) {
                auto* t = new QPlainTextEdit(genitore);
                t->setReadOnly(true);
                t->setTabChangesFocus(true);
                t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                t->document()->setDocumentMargin(1);
                w = t;
            } else {
                auto* t = new QLineEdit(Q(c.testo), genitore);
                t->setReadOnly(c.solaLettura);
                t->setCursorPosition(0);
                w = t;
            }
            break;
        case TipoControllo::Combo: {
            // Each list offers the rest of an entry as it is typed.
            QStringList voci;
            for (const auto& v : c.voci) voci << Q(v);
            auto* k = new ElencoModificabile(voci, Completamento::InLinea, genitore);
            k->setEditText(Q(c.testo));
            w = k;
            break;
        }
        case TipoControllo::Pulsante:
            w = new PulsanteACapo(Q(c.testo), genitore);
            break;
        case TipoControllo::Opzione:
            w = new QRadioButton(Q(c.testo), genitore);
            break;
        case TipoControllo::Cornice:
            w = new QGroupBox(Q(c.testo), genitore);
            break;
        case TipoControllo::Griglia: {
            // One fixed row and one fixed column that stay in view while a long
            // route's legs scroll beneath the headings.
            auto* g = new GrigliaFlex(genitore, c.nome.c_str(), 4, 6);
            g->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 1px; }"));
            g->setVisible(false);
            w = g;
            break;
        }
        }
        w->setObjectName(Q(c.nome));
        if (!c.suggerimento.empty()) w->setToolTip(Q(c.suggerimento));
        w->setEnabled(c.abilitato);
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setAutoDefault(false);
        // Every control, the grid included, in MS Sans Serif 8.25 pt at design.
        Progetta(w, c.sinistra, c.alto, c.larghezza, c.altezza,
                 CarattereProgetto{QStringLiteral("MS Sans Serif"), PUNTI_CARATTERE_PROGETTO, false, false});
        if (c.tipo != TipoControllo::Griglia) w->show();
        controlli_.insert(Q(c.nome), w);
        if (c.tipo == TipoControllo::Casella && !c.solaLettura && c.filtro)
            InstallaFiltro(Casella(Q(c.nome)), *c.filtro);
    }
    qobject_cast<QRadioButton*>(controlli_.value("Option1"))->setChecked(true);

    // Labels with an access key lead to the control after them in the order of tabs.
    const std::pair<const char*, const char*> compagni[] = {
        {"Label1", "Combo1"}, {"Label44", "Text43"}, {"Label73", "Text72"},
        {"Label87", "Text83"}, {"Label77", "Text73"}, {"Label2", "Text37"},
    };
    for (const auto& [etichetta, controllo] : compagni)
        qobject_cast<QLabel*>(controlli_.value(etichetta))->setBuddy(controlli_.value(controllo));

}

void PannelloInterpolazioni::DopoDisposizione(double fattoreScala)
{
    // The grid's columns: the design widths times the factor, whole twips.
    GrigliaFlex* g = Griglia();
    const auto larghezze = LarghezzeColonneGriglia(fattoreScala);
    for (int i = 0; i < 6; ++i) g->ImpostaLarghezzaColonna(i, qRound(larghezze[i] / 15.0));

    for (const char* n : {"Command8", "Command5", "Command9", "Command4"})
        if (QWidget* w = finestra_->findChild<QWidget*>(n)) controlli_.insert(n, w);
    const auto& ordine = OrdineTabulazione();
    for (std::size_t i = 0; i + 1 < ordine.size(); ++i) {
        QWidget* a = controlli_.value(Q(ordine[i]));
        QWidget* b = controlli_.value(Q(ordine[i + 1]));
        if (a && b) QWidget::setTabOrder(a, b);
    }
}

// ---- wiring --------------------------------------------------------------------

void PannelloInterpolazioni::Collega()
{
    // A computation started while another shows a message box is refused. The
    // box that the click took the focus from has finished its own focus-loss
    // work (a copied-down reading, cleared results) before the click: the
    // waiting focus-loss checks run before a button is pressed.
    auto clic = [this](const char* nome, std::function<void(PannelloInterpolazioni*)> f) {
        connect(qobject_cast<QPushButton*>(Controllo(nome)), &QPushButton::clicked, this, [this, f] {
            GuardiaCalcolo guardia;
            if (guardia) f(this);
        });
    };
    clic("Command1", &PannelloInterpolazioni::CalcolaMediaMisure);
    clic("Command2", &PannelloInterpolazioni::CalcolaCorrente);
    clic("Command3", &PannelloInterpolazioni::CalcolaPruaDaMantenere);
    clic("Command6", &PannelloInterpolazioni::CalcolaRottaOrtodromica);
    clic("Command12", &PannelloInterpolazioni::CalcolaNavigazioneMista);
    clic("Command11", &PannelloInterpolazioni::StampaSuddivisione);
    clic("Command7", &PannelloInterpolazioni::CalcolaPressioneFL);
    clic("Command10", &PannelloInterpolazioni::CalcolaAltezzaOraEsatta);

    auto cambio = [this](const QString& nome, std::function<void()> azione) {
        if (QLineEdit* e = Casella(nome)) connect(e, &QLineEdit::textChanged, this, [azione] { azione(); });
        else if (QComboBox* k = Combo(nome)) connect(k, &QComboBox::editTextChanged, this, [azione] { azione(); });
    };
    const auto& righe = CaselleLetture();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c)
            cambio(Q(righe[r][c]), c < 3 ? std::function<void()>([this] { Svuota({"Text37", "Text38", "Text39"}); })
                                         : std::function<void()>([this] { Svuota({"Text40", "Text41"}); }));
    for (int i = 43; i <= 54; ++i) cambio(QString("Text%1").arg(i), [this] { Svuota({"Text55", "Text56", "Text57"}); });
    for (int i = 2; i <= 5; ++i) cambio(QString("Combo%1").arg(i), [this] { Svuota({"Text55", "Text56", "Text57"}); });
    for (int i = 62; i <= 72; ++i)
        cambio(QString("Text%1").arg(i), [this] { Svuota({"Text58", "Text59", "Text60", "Text61"}); });
    for (int i = 6; i <= 9; ++i)
        cambio(QString("Combo%1").arg(i), [this] { Svuota({"Text58", "Text59", "Text60", "Text61"}); });
    for (int i = 73; i <= 80; ++i) cambio(QString("Text%1").arg(i), [this] { AzzeraRottaOrtodromica(); });
    for (int i = 10; i <= 13; ++i) cambio(QString("Combo%1").arg(i), [this] { AzzeraRottaOrtodromica(); });
    cambio("Text85", [this] { NascondiSuddivisione(); });
    cambio("Text88", [this] { NavigazioneMista()->clear(); });
    cambio("Text89", [this] { NavigazioneMista()->clear(); });
    cambio("Text83", [this] { Svuota({"Text84"}); });
    for (const char* n : {"Text6", "Text42", "Text12", "Text18", "Text24", "Combo14"})
        cambio(n, [this] { Svuota({"Text30", "Text36"}); });
    cambio("Combo1", [this] { AbilitaRigheMisure(true); });
    for (const char* n : {"Option1", "Option2", "Option3"})
        connect(qobject_cast<QRadioButton*>(Controllo(n)), &QRadioButton::clicked, this, [this] { SceltaMetodo(); });

    // Focus losses: the reading rows 1 to 5 (copy-down), Combo1 (rows), the route's
    // hemisphere boxes, the limb box and the method options.
    QStringList fuoco;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) fuoco << Q(righe[r][c]);
    fuoco << "Combo1" << "Combo10" << "Combo11" << "Combo12" << "Combo13" << "Combo14" << "Option1" << "Option2"
          << "Option3";
    // Only a loss of focus by the user counts (Tab, click, access key), and the
    // action runs after the focus event.
    for (const QString& n : fuoco) {
        QWidget* w = Controllo(n);
        AllaPerditaFuoco(w, [this, w] { PerditaFuoco(w); });
    }
}

void PannelloInterpolazioni::PerditaFuoco(QWidget* w)
{
    const QString nome = w->objectName();
    const auto& righe = CaselleLetture();
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (nome == Q(righe[r][c])) return RicopiaLettura(r, c);
    if (nome == "Combo1") return AbilitaRigheMisure(false);
    if (nome == "Combo10" || nome == "Combo11" || nome == "Combo12" || nome == "Combo13")
        return AzzeraRottaOrtodromica();
    if (nome == "Combo14") return Svuota({"Text30", "Text36"});
    if (nome.startsWith("Option")) return SceltaMetodo();
}

// ---- helpers --------------------------------------------------------------------

void PannelloInterpolazioni::Mostra(const std::vector<Messaggio>& messaggi)
{
    for (const Messaggio& m : messaggi) Messaggi::Attuali().Mostra(m, finestra_);
}

double PannelloInterpolazioni::Numero(const QString& nome) const
{
    if (QLineEdit* e = Casella(nome)) return LeggiNumeroTesto(S(e->text()));
    if (QComboBox* k = Combo(nome)) return LeggiNumeroTesto(S(k->currentText()));
    return 0;
}

AngoloDigitato PannelloInterpolazioni::Angolo(const char* gradi, const char* primi, const char* combo) const
{
    return {Numero(gradi), Numero(primi), EmisferoNegativo(S(Combo(combo)->currentText()))};
}

void PannelloInterpolazioni::Svuota(std::initializer_list<const char*> nomi)
{
    for (const char* n : nomi) {
        if (QLineEdit* e = Casella(n)) e->clear();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(Controllo(n))) t->clear();
    }
}

// ---- readings ---------------------------------------------------------------------

void PannelloInterpolazioni::RicopiaLettura(int riga, int colonna)
{
    const auto& righe = CaselleLetture();
    const QString testo = Casella(Q(righe[riga][colonna]))->text();
    for (int r = riga + 1; r < 6; ++r) Casella(Q(righe[r][colonna]))->setText(testo);
}

void PannelloInterpolazioni::AbilitaRigheMisure(bool modifica)
{
    const std::string testo = S(Combo("Combo1")->currentText());
    const int n = RigheAbilitate(testo);
    if (n == 0) return;
    const auto& righe = CaselleLetture();
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) Casella(Q(righe[r][c]))->setEnabled(r < n);
    if (modifica && n == 2) Svuota({"Text37", "Text38", "Text39", "Text40", "Text41"});
}

void PannelloInterpolazioni::CalcolaMediaMisure()
{
    const auto& righe = CaselleLetture();
    std::array<LetturaSestante, 6> letture;
    for (int r = 0; r < 6; ++r)
        letture[r] = {Numero(Q(righe[r][0])), Numero(Q(righe[r][1])), Numero(Q(righe[r][2])), Numero(Q(righe[r][3])),
                      Numero(Q(righe[r][4]))};
    const RisultatoMedia m = interpolazioni::CalcolaMediaMisure(letture, Numero("Combo1"), FormatoRegionale().Decimale);
    Casella("Text37")->setText(Q(m.ore));
    Casella("Text38")->setText(Q(m.minuti));
    Casella("Text39")->setText(Q(m.secondi));
    Casella("Text40")->setText(Q(m.gradi));
    Casella("Text41")->setText(Q(m.primi));
}

// ---- current and heading --------------------------------------------------------------

void PannelloInterpolazioni::CalcolaCorrente()
{
    DatiCorrente d;
    d.partenza = {Angolo("Text43", "Text44", "Combo2"), Angolo("Text45", "Text46", "Combo3")};
    d.arrivoOsservato = {Angolo("Text47", "Text48", "Combo4"), Angolo("Text49", "Text50", "Combo5")};
    d.prua = Numero("Text51");
    d.velocita = Numero("Text52");
    d.ore = Numero("Text53");
    d.minuti = Numero("Text54");
    const RisultatoCorrente r = interpolazioni::CalcolaCorrente(d, FormatoRegionale().Decimale);
    if (r.rifiutata) return Mostra(r.messaggi);  // a position off the sphere: nothing else changes
    Casella("Text55")->setText(Q(r.intensita));
    Casella("Text56")->setText(Q(r.direzione));
    Casella("Text57")->setText(Q(r.distanza));
    Mostra(r.messaggi);

    // Into the heading calculator: own speed, the current as numbers written with a
    // point, and the observed arrival as the new departure.
    const CopiaVersoPrua copia = TestiPerPrua(r);
    Casella("Text62")->setText(Casella("Text52")->text());
    Casella("Text63")->setText(Q(copia.intensita));
    Casella("Text64")->setText(Q(copia.direzione));
    Casella("Text72")->setText(Casella("Text47")->text());
    Casella("Text71")->setText(Casella("Text48")->text());
    Combo("Combo9")->setEditText(Combo("Combo4")->currentText());
    Casella("Text70")->setText(Casella("Text49")->text());
    Casella("Text69")->setText(Casella("Text50")->text());
    Combo("Combo8")->setEditText(Combo("Combo5")->currentText());
}

void PannelloInterpolazioni::CalcolaPruaDaMantenere()
{
    DatiPrua d;
    d.partenza = {Angolo("Text72", "Text71", "Combo9"), Angolo("Text70", "Text69", "Combo8")};
    d.arrivo = {Angolo("Text68", "Text67", "Combo7"), Angolo("Text66", "Text65", "Combo6")};
    d.direzioneCorrente = Numero("Text64");
    d.intensitaCorrente = Numero("Text63");
    d.velocita = Numero("Text62");
    const RisultatoPrua r = interpolazioni::CalcolaPruaDaMantenere(d, FormatoRegionale().Decimale);
    if (r.rifiutata) return Mostra(r.messaggi);  // a position off the sphere: nothing else changes
    Casella("Text61")->setText(Q(r.distanza));
    Casella("Text58")->setText(Q(r.rotta));
    Casella("Text60")->setText(Q(r.prua));
    Casella("Text59")->setText(Q(r.tempo));
    Mostra(r.messaggi);
}

// ---- route --------------------------------------------------------------------------

MetodoLossodromia PannelloInterpolazioni::Metodo() const
{
    if (qobject_cast<QRadioButton*>(Controllo("Option2"))->isChecked()) return MetodoLossodromia::Sfera;
    if (qobject_cast<QRadioButton*>(Controllo("Option3"))->isChecked()) return MetodoLossodromia::Classica;
    return MetodoLossodromia::Ellissoide;
}

DatiRotta PannelloInterpolazioni::DatiRotta() const
{
    interpolazioni::DatiRotta d;
    d.latPartenza = Angolo("Text73", "Text74", "Combo10");
    d.lonPartenza = Angolo("Text75", "Text76", "Combo11");
    d.latArrivo = Angolo("Text77", "Text78", "Combo12");
    d.lonArrivo = Angolo("Text79", "Text80", "Combo13");
    d.lunghezzaSegmento = Numero("Text85");
    d.metodo = Metodo();
    return d;
}

RisultatoRotta PannelloInterpolazioni::CalcolaRottaOrtodromica()
{
    // The grid shows only a table computed from the boxes as they now stand: it
    // is hidden here and shown again only once this route has rebuilt it. It is
    // not left to the emptying of Text85, which changes nothing (and so hides
    // nothing) when the box is already empty.
    RisultatoRotta r = interpolazioni::CalcolaRottaOrtodromica(DatiRotta(), FormatoRegionale().Decimale);
    if (r.esito == EsitoRotta::FuoriSfera) {
        // A point off the sphere: the data message, and nothing else changes.
        Mostra(r.messaggi);
        return r;
    }
    QTableWidget* g = Griglia();
    g->setVisible(false);
    NavigazioneMista()->clear();
    if (r.esito == EsitoRotta::Antipodi || r.esito == EsitoRotta::Nulla) {
        Mostra(r.messaggi);
        return r;
    }
    Casella("Text82")->setText(Q(r.distanza));
    Casella("Text81")->setText(Q(r.rottaIniziale));
    Casella("Text86")->setText(Q(r.rottaFinale));
    Casella("Text87")->setText(Q(r.vertice));
    Casella("Text87")->setCursorPosition(0);
    for (const char* n : {"Text88", "Text89", "Text90", "Command12"}) Controllo(n)->setEnabled(r.verticeSullaRotta);

    if (r.esito == EsitoRotta::Completa) {
        MostraTabella(r.tabella);
        g->setVisible(true);
    }
    Mostra(r.messaggi);
    // After the short-leg or pole message the leg length is emptied: the table no
    // longer matches the boxes.
    if (r.svuotaLunghezzaSegmento) {
        Casella("Text85")->clear();
        g->setVisible(false);
    }
    return r;
}

void PannelloInterpolazioni::MostraTabella(const TabellaRotta& t)
{
    GrigliaFlex* g = Griglia();
    g->ImpostaRighe(t.Righe());
    for (int i = 0; i < t.Righe(); ++i)
        for (int c = 0; c < TabellaRotta::Colonne; ++c) {
            const QString testo = Q(t.celle[i][c]);
            g->ImpostaTesto(i, c, testo);
            // As a grid aligns by content: headings centred, numbers to the right,
            // other texts to the left.
            bool numero = false;
            QString(testo).replace(',', '.').toDouble(&numero);
            const Qt::Alignment a = Qt::AlignVCenter | (i == 0    ? Qt::AlignHCenter
                                                        : numero ? Qt::AlignRight
                                                                 : Qt::AlignLeft);
            g->ImpostaAllineamento(i, c, a);
        }
    g->scrollToTop();
}

void PannelloInterpolazioni::AzzeraRottaOrtodromica()
{
    Griglia()->setVisible(false);
    Svuota({"Text81", "Text82", "Text86", "Text87", "Text88", "Text89", "Text90"});
}

void PannelloInterpolazioni::NascondiSuddivisione() { Griglia()->setVisible(false); }

void PannelloInterpolazioni::SceltaMetodo()
{
    NascondiSuddivisione();
    NavigazioneMista()->clear();
}

void PannelloInterpolazioni::CalcolaNavigazioneMista()
{
    // A limiting parallel that is none (beyond 90°) is refused by the
    // calculator's own rule before the route is computed again: its message,
    // and nothing else changes.
    const double gradi = Numero("Text88"), primi = Numero("Text89");
    if (const auto rifiuto = RifiutoParalleloLimite(gradi, primi)) return Mostra({*rifiuto});
    const RisultatoRotta rotta = CalcolaRottaOrtodromica();
    const RisultatoNavigazioneMista m =
        interpolazioni::CalcolaNavigazioneMista(rotta, gradi, primi, Metodo(), FormatoRegionale().Decimale);
    Mostra(m.messaggi);
    if (m.svuotaParallelo) Svuota({"Text88", "Text89"});
    if (m.calcolata) NavigazioneMista()->setPlainText(Q(m.testo).replace("\r\n", "\n"));
}

void PannelloInterpolazioni::StampaSuddivisione()
{
    // Only a table the route computation has just completed is printed.
    const RisultatoRotta r = CalcolaRottaOrtodromica();
    if (r.esito != EsitoRotta::Completa) return;
    if (stampa_) stampa_(r, Casella("Text85")->text());
}

// ---- pressure and altitude ----------------------------------------------------------

void PannelloInterpolazioni::CalcolaPressioneFL()
{
    Casella("Text84")->setText(Q(TestoPressioneFL(Numero("Text83"), FormatoRegionale().Decimale)));
}

void PannelloInterpolazioni::CalcolaAltezzaOraEsatta()
{
    DatiAltezza d;
    d.gradi = Numero("Text6");
    d.primi = Numero("Text42");
    d.secondi = Numero("Text12");
    d.semidiametro = Numero("Text18");
    d.lemboSuperiore = Combo("Combo14")->currentText() == "sup.";
    d.erroreIndice = Numero("Text24");
    const RisultatoAltezza r = interpolazioni::CalcolaAltezzaOraEsatta(d, FormatoRegionale().Decimale);
    Casella("Text30")->setText(Q(r.altezza));
    Casella("Text36")->setText(Q(r.doppia));
}
