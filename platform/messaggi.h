// Modal message boxes: a prompt, a title, an icon (exclamation or information)
// and one OK button, whose answer is never used.
//
// Every window shows its messages through Messaggi::Attuali(), so that tests can
// put a recording double in place of the real boxes.
//
// A box blocks every other window of the application while it is open. When the
// user has minimised its window or sent it to another desktop, a click in any
// window of the application brings the box back, with its window, onto the
// desktop in view (asked of the window manager through GestoreStati); a box in
// sight is left as it is.
#pragma once

#include "platform/sostituibile.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

// Messaggio and IconaMessaggio, the services' messages: the plain computations
// give their messages with their icon, and a window shows them here.
#include "services/ingresso.h"

class QWidget;

class Messaggi : public Sostituibile<Messaggi> {
public:
    virtual ~Messaggi() = default;

    // Shows one message and returns when the user has dismissed it.
    void Mostra(const QString& testo, const QString& titolo, IconaMessaggio icona,
                QWidget* genitore = nullptr);
    // The same for a message of the plain computations.
    void Mostra(const Messaggio& messaggio, QWidget* genitore = nullptr);

    // How many message boxes are open right now (nested): while one is open,
    // the focus moves because of the box, not because of the user.
    static int Aperti();
    // How many message boxes have been shown since the start: a caller that
    // compares it before and after some work knows whether the work spoke.
    static int Mostrati();

    // The messages of the whole application; a test installs its own double.
    static Messaggi& Attuali();

protected:
    virtual void MostraRealmente(const QString& testo, const QString& titolo,
                                 IconaMessaggio icona, QWidget* genitore) = 0;
};

// What must happen just before the next message box opens, if one opens while
// this object lives: at most once, given the box's parent, the box already
// counted open (Aperti), so that a focus the action moves is the box's doing,
// not the user's. A window brought to the front only if its work speaks, and
// then before its message, so that the message opens over it, in front. The
// one made last holds; the one before it holds again once it goes.
class PrimaDelMessaggio {
public:
    using Azione = std::function<void(QWidget* genitore)>;
    explicit PrimaDelMessaggio(Azione azione);
    ~PrimaDelMessaggio();
    PrimaDelMessaggio(const PrimaDelMessaggio&) = delete;
    PrimaDelMessaggio& operator=(const PrimaDelMessaggio&) = delete;

private:
    friend class Messaggi;
    Azione azione_;  // empty once run
    PrimaDelMessaggio* precedente_;
};

// Real modal boxes (QMessageBox with one OK button), modal for the whole
// application. While one is open, a click in any window of the application
// brings the box back with its window when the user has minimised that window
// or sent it to another desktop (GestoreStati: the click, the desktop).
class MessaggiQt : public Messaggi {
protected:
    void MostraRealmente(const QString& testo, const QString& titolo, IconaMessaggio icona,
                         QWidget* genitore) override;
};

// Test double: records every message instead of showing it, with the window
// it was given to open over (none: the window the user is in). An optional
// action runs while the "box" is open, to reproduce what can happen inside its
// loop.
class MessaggiRegistrati : public Messaggi {
public:
    struct Voce {
        QString testo, titolo;
        IconaMessaggio icona;
        QPointer<QWidget> genitore;
    };
    std::vector<Voce> voci;
    std::function<void()> duranteIlMessaggio;

    void Svuota() { voci.clear(); }

protected:
    void MostraRealmente(const QString& testo, const QString& titolo, IconaMessaggio icona,
                         QWidget* genitore) override;
};
