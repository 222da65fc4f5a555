#include "windows/comune/testi_del_file.h"

#include <QDropEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include "platform/testo_qt.h"
#include "services/ingresso.h"
#include "windows/comune/fuoco.h"

TestiDelFile::TestiDelFile(QObject* genitore) : QObject(genitore) {}

void TestiDelFile::Segui(const std::vector<QLineEdit*>& caselle, Ammissione ammessa)
{
    const int gruppo = static_cast<int>(gruppi_.size());
    gruppi_.push_back({{}, std::move(ammessa)});
    for (QLineEdit* casella : caselle) {
        gruppi_.back().caselle.push_back(static_cast<int>(caselle_.size()));
        caselle_.push_back({casella, gruppo, std::nullopt, std::nullopt});
        casella->installEventFilter(this);
        // The user's edit (typed, pasted, dropped, cut, undone) comes before the
        // change that every edit and every write from the program signals, on
        // which the windows save: the file then sees whose text the box holds.
        connect(casella, &QLineEdit::textEdited, this, [this, casella](const QString& testo) {
            if (Casella* c = Trova(casella))
                c->lasciato = testo;
        });
    }
}

const TestiDelFile::Casella* TestiDelFile::Trova(const QObject* casella) const
{
    for (const Casella& c : caselle_)
        if (c.casella == casella)
            return &c;
    return nullptr;
}

TestiDelFile::Casella* TestiDelFile::Trova(const QObject* casella)
{
    return const_cast<Casella*>(std::as_const(*this).Trova(casella));
}

bool TestiDelFile::Ammesso(int gruppo) const
{
    const Gruppo& g = gruppi_[static_cast<std::size_t>(gruppo)];
    std::vector<std::string> testi;
    for (int i : g.caselle)
        testi.push_back(S(caselle_[static_cast<std::size_t>(i)].casella->text()));
    return !g.ammessa || g.ammessa(testi);
}

void TestiDelFile::FineModifica(int gruppo)
{
    for (int i : gruppi_[static_cast<std::size_t>(gruppo)].caselle)
        caselle_[static_cast<std::size_t>(i)].inizio.reset();
}

void TestiDelFile::Controllata(const QLineEdit* casella)
{
    if (const Casella* c = Trova(casella); c && Ammesso(c->gruppo))
        FineModifica(c->gruppo);
}

bool TestiDelFile::DellUtente(const Casella& c)
{
    return c.lasciato && *c.lasciato == c.casella->text();
}

QString TestiDelFile::Testo(const QLineEdit* casella) const
{
    const Casella* c = Trova(casella);
    if (!c)
        return casella->text();
    if (c->inizio && DellUtente(*c) && !Ammesso(c->gruppo))
        return *c->inizio;
    return c->casella->text();
}

bool TestiDelFile::eventFilter(QObject* oggetto, QEvent* evento)
{
    Casella* c = Trova(oggetto);
    if (!c)
        return QObject::eventFilter(oggetto, evento);
    // Only the user enters or leaves a box: the focus going to a message box or
    // to another window, and coming back, neither ends an edit nor begins one.
    const bool fuocoDallUtente =
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
        PerditaFuoco::DaUtente(static_cast<QFocusEvent*>(evento)->reason());
    switch (evento->type()) {
    case QEvent::FocusIn:
        // The user enters the box: a new edit begins from what the box holds,
        // unless it still holds a text the check refuses, typed in an earlier
        // visit, whose edit goes on from where it began.
        if (fuocoDallUtente && (!c->inizio || !DellUtente(*c) || Ammesso(c->gruppo)))
            c->inizio = c->casella->text();
        break;
    case QEvent::Drop:
        // A text dropped into a box the focus is not in is an edit of its own.
        if (!c->casella->hasFocus() && (!c->inizio || !DellUtente(*c) || Ammesso(c->gruppo))) {
            c->inizio = c->casella->text();
            break;
        }
        [[fallthrough]];
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonPress:
        // What may edit the box (a key, an input method, a drop, the context
        // menu's paste or undo, the middle click's selection): an edit under
        // way goes on; after a write from the program, a new one begins.
        if (!c->inizio || !DellUtente(*c))
            c->inizio = c->casella->text();
        break;
    case QEvent::FocusOut:
        // The edit ends with the box left on a text the check takes.
        if (fuocoDallUtente && Ammesso(c->gruppo))
            FineModifica(c->gruppo);
        break;
    default:
        break;
    }
    return QObject::eventFilter(oggetto, evento);
}

void SeguiLuogoStimato(TestiDelFile& testi, QLineEdit* latGradi, QLineEdit* latMinuti, QLineEdit* lonGradi,
                       QLineEdit* lonMinuti)
{
    testi.Segui({latGradi, latMinuti},
                [](const std::vector<std::string>& t) { return AngoloDelLuogoAmmesso(t[0], t[1], 90); });
    testi.Segui({lonGradi, lonMinuti},
                [](const std::vector<std::string>& t) { return AngoloDelLuogoAmmesso(t[0], t[1], 180); });
}
