#include "windows/comune/lista_modificabile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QValidator>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Where the name in a text begins: after the blanks before it.
qsizetype InizioDelNome(const QString& testo)
{
    qsizetype i = 0;
    while (i < testo.size() && testo.at(i).isSpace()) ++i;
    return i;
}

// The list's editor asks this after every change of its text, typed or written,
// and before it counts the text as finished (the box left, Enter): a text that
// is not finished yet is Intermediate, and the editor then asks fixup() for the
// finished text. A text that names no entry is finished as it stands.
// - Finished, a text that names an entry, blanks around and letter case aside,
//   is that entry before anyone sees it changed; the caret stays on the letter
//   it was after.
// - While a key is typed, the blanks around the name stay and only its letters
//   become the entry's.
// - The rest of an entry offered to what was typed, and a text the user has
//   gone to another window from, stand as they are until the typing ends.
class VoceDellaLista : public QValidator {
public:
    explicit VoceDellaLista(ElencoModificabile* lista) : QValidator(lista), lista_(lista) {}

    State validate(QString& testo, int& cursore) const override
    {
        const int i = lista_->VoceNominata(testo);
        if (i < 0) return Acceptable;  // any text may be typed: the list is no key filter
        const QString voce = lista_->itemText(i);
        if (testo == voce) return Acceptable;
        const qsizetype inizio = InizioDelNome(testo);
        switch (lista_->Digitazione()) {
        case ElencoModificabile::StatoDigitazione::Sospesa:
            return Intermediate;
        case ElencoModificabile::StatoDigitazione::InCorso:
            // The name and its entry differ at most in letter case, so they are
            // as long as each other, and the caret keeps its place.
            testo.replace(inizio, testo.trimmed().size(), voce.trimmed());
            return testo == voce ? Acceptable : Intermediate;
        case ElencoModificabile::StatoDigitazione::Finita:
            break;
        }
        cursore = static_cast<int>(std::clamp<qsizetype>(cursore - inizio, 0, voce.size()));
        testo = voce;
        // Given back as the entry; the editor asks again, and the entry is finished.
        return Intermediate;
    }

    void fixup(QString& testo) const override
    {
        if (lista_->Digitazione() != ElencoModificabile::StatoDigitazione::Finita) return;  // not yet
        if (const int i = lista_->VoceNominata(testo); i >= 0) testo = lista_->itemText(i);
    }

private:
    const ElencoModificabile* lista_;
};

// A key that types into the text where the caret is, a blank among them (not a
// paste, a cut, an undo or Enter, which finish the text they leave).
bool TastoCheDigita(const QKeyEvent* tasto)
{
    if (tasto->matches(QKeySequence::Paste) || tasto->matches(QKeySequence::Cut) ||
        tasto->matches(QKeySequence::Undo) || tasto->matches(QKeySequence::Redo))
        return false;
    if (tasto->key() == Qt::Key_Backspace || tasto->key() == Qt::Key_Delete) return true;
    return !tasto->text().isEmpty() && std::ranges::all_of(tasto->text(), [](QChar c) { return c.isPrint(); });
}

// Of those, a key that puts a character in (not Backspace or Delete).
bool TastoCheInserisce(const QKeyEvent* tasto)
{
    return TastoCheDigita(tasto) && tasto->key() != Qt::Key_Backspace && tasto->key() != Qt::Key_Delete;
}

// The list with the focus, or whose part has it.
ElencoModificabile* ListaDi(QWidget* w)
{
    if (!w) return nullptr;
    if (auto* l = qobject_cast<ElencoModificabile*>(w)) return l;
    return qobject_cast<ElencoModificabile*>(w->parentWidget());
}

// The typing in a list ends as soon as the user does anything else in its
// window: a press of the mouse or a turn of the wheel outside the list (on a
// scroll bar that takes no focus and starts a computation too), or the close of
// the window (the window manager's ends the edit in progress without moving the
// focus). Watched before the event reaches anyone.
class FineDellaDigitazione : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        const QEvent::Type tipo = evento->type();
        if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick && tipo != QEvent::Wheel &&
            tipo != QEvent::Close)
            return false;
        if (!oggetto->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(oggetto);
        if (tipo == QEvent::Close) {
            if (ElencoModificabile* l = w->isWindow() ? ListaDi(w->focusWidget()) : nullptr) l->ConcludiDigitazione();
            return false;
        }
        ElencoModificabile* l = ListaDi(QApplication::focusWidget());
        if (l && w != l && !l->isAncestorOf(w) && w->window() == l->window()) l->ConcludiDigitazione();
        return false;
    }
};

void InstallaFineDellaDigitazione()
{
    static QPointer<FineDellaDigitazione> filtro;
    QCoreApplication* app = QCoreApplication::instance();
    if (filtro || !app) return;
    filtro = new FineDellaDigitazione(app);
    app->installEventFilter(filtro);
}

}  // namespace

// While a key typed into the list, or something else that leaves the text
// unfinished, is being taken: the state it sets, and the one before it after.
class ElencoModificabile::Durante {
public:
    Durante(ElencoModificabile& lista, StatoDigitazione stato) : lista_(lista), prima_(lista.digitazione_)
    {
        // The stronger hold wins: a text left as it stands over one typed.
        lista_.digitazione_ = std::max(prima_, stato);
    }
    ~Durante() { lista_.digitazione_ = prima_; }
    Durante(const Durante&) = delete;
    Durante& operator=(const Durante&) = delete;

private:
    ElencoModificabile& lista_;
    StatoDigitazione prima_;
};

ElencoModificabile::ElencoModificabile(const QStringList& voci, Completamento completamento, QWidget* genitore)
    : QComboBox(genitore), completamento_(completamento)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);  // typing adds no entry
    setCompleter(nullptr);                 // the list offers the rest itself (OffriIlResto)
    addItems(voci);
    setCurrentIndex(0);
    setValidator(new VoceDellaLista(this));
    // A key sent to the editor itself, not through the list, is typing too.
    lineEdit()->installEventFilter(this);
    InstallaFineDellaDigitazione();
}

int ElencoModificabile::VoceNominata(const QString& testo) const
{
    const QString nome = testo.trimmed();
    if (nome.isEmpty()) return -1;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).trimmed() == nome) return i;
    for (int i = 0; i < count(); ++i)
        if (itemText(i).trimmed().compare(nome, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void ElencoModificabile::ConcludiDigitazione()
{
    const QString testo = currentText();
    if (const int i = VoceNominata(testo); i >= 0 && testo != itemText(i)) setEditText(itemText(i));
}

bool ElencoModificabile::VoceAbilitata(int i) const
{
    return model()->flags(model()->index(i, modelColumn(), rootModelIndex())) & Qt::ItemIsEnabled;
}

void ElencoModificabile::OffriIlResto()
{
    // As Qt's inline completion offered it: the first entry that begins with
    // the text typed, letter case aside, its rest after the caret and selected,
    // the letters typed as typed. Typing on replaces the rest; the typing's end
    // (Tab, Enter, a click) takes the entry.
    QLineEdit* editor = lineEdit();
    const QString digitato = editor->text();
    if (completamento_ != Completamento::InLinea || digitato.isEmpty() || editor->hasSelectedText() ||
        editor->cursorPosition() != digitato.size() || VoceNominata(digitato) >= 0)
        return;
    for (int i = 0; i < count(); ++i) {
        const QString voce = itemText(i);
        if (voce.size() <= digitato.size() || !voce.startsWith(digitato, Qt::CaseInsensitive) || !VoceAbilitata(i))
            continue;
        const qsizetype resto = voce.size() - digitato.size();
        const Durante offerta(*this, StatoDigitazione::Sospesa);
        editor->setText(digitato + voce.right(resto));
        editor->cursorBackward(true, static_cast<int>(resto));
        return;
    }
}

void ElencoModificabile::keyPressEvent(QKeyEvent* evento)
{
    // The keys that step a combo box's list, with the modifiers Qt leaves them:
    // Ctrl with an arrow goes to the editor, Alt+Down opens the list.
    const Qt::KeyboardModifiers m = evento->modifiers();
    int verso = 0;
    switch (evento->key()) {
    case Qt::Key_Up:
        if (!(m & Qt::ControlModifier)) verso = -1;
        break;
    case Qt::Key_PageUp:
        verso = -1;
        break;
    case Qt::Key_Down:
        if (!(m & (Qt::ControlModifier | Qt::AltModifier))) verso = 1;
        break;
    case Qt::Key_PageDown:
        verso = 1;
        break;
    default:
        break;
    }
    if (verso != 0) {
        Passo(verso);
        evento->accept();
        return;
    }
    {
        const Durante d(*this, TastoCheDigita(evento) ? StatoDigitazione::InCorso : StatoDigitazione::Finita);
        QComboBox::keyPressEvent(evento);
    }
    if (TastoCheInserisce(evento)) OffriIlResto();
}

bool ElencoModificabile::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == lineEdit() && evento->type() == QEvent::KeyPress &&
        TastoCheDigita(static_cast<QKeyEvent*>(evento))) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        {
            const Durante d(*this, StatoDigitazione::InCorso);
            static_cast<QObject*>(lineEdit())->event(tasto);
        }
        if (TastoCheInserisce(tasto)) OffriIlResto();
        return true;
    }
    return QComboBox::eventFilter(oggetto, evento);
}

void ElencoModificabile::inputMethodEvent(QInputMethodEvent* evento)
{
    // An input method's text is typed as keys are.
    {
        const Durante d(*this, StatoDigitazione::InCorso);
        QComboBox::inputMethodEvent(evento);
    }
    if (!evento->commitString().isEmpty()) OffriIlResto();
}

void ElencoModificabile::focusOutEvent(QFocusEvent* evento)
{
    // Another window made active (or this one going away) is no end of the
    // typing: the text stays as it stands, and the focus comes back to it with
    // the window. Any other loss of focus leaves the box, and the editor
    // finishes its text.
    const Durante d(*this, evento->reason() == Qt::ActiveWindowFocusReason ? StatoDigitazione::Sospesa
                                                                          : StatoDigitazione::Finita);
    QComboBox::focusOutEvent(evento);
}

void ElencoModificabile::wheelEvent(QWheelEvent* evento)
{
    // One step per turn of the wheel, as a combo box takes it where the style
    // lets the wheel step it and the list is closed.
    QStyleOptionComboBox opzioni;
    initStyleOption(&opzioni);
    const int delta = evento->angleDelta().y();
    if (delta == 0 || view()->isVisible() ||
        !style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, &opzioni, this))
        return QComboBox::wheelEvent(evento);
    Passo(delta > 0 ? -1 : 1);
    evento->accept();
}

void ElencoModificabile::showPopup()
{
    // Opening the list ends the typing; the list then opens on the entry the
    // text names, which the text is already, so nothing the list shows or
    // reports changes with the opening.
    ConcludiDigitazione();
    if (const int i = VoceNominata(currentText()); i >= 0 && i != currentIndex()) {
        const QSignalBlocker blocco(this);
        setCurrentIndex(i);
    }
    QComboBox::showPopup();
}

void ElencoModificabile::Passo(int verso)
{
    ConcludiDigitazione();  // a step ends the typing, even one past the ends of the list
    const int n = count();
    const int mostrata = VoceNominata(currentText());
    int i = mostrata >= 0 ? mostrata + verso : (verso > 0 ? 0 : n - 1);
    // A disabled entry is passed over, as the list passes it.
    while (i >= 0 && i < n && !VoceAbilitata(i)) i += verso;
    if (i < 0 || i >= n) return;
    if (i != currentIndex())
        setCurrentIndex(i);
    else
        setEditText(itemText(i));  // picked before and typed over since: the entry comes back
    // A step is a pick, as the list reports its own.
    emit activated(i);
    emit textActivated(itemText(i));
}
