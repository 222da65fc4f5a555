// The progress of a long piece of work that the user may stop, such as a
// printout of many copies.
//
// The work runs inside its handler, as every computation of the application
// does: between its steps it tells the progress here, and the real form shows a
// modal window with a bar and "Annulla" once the work has lasted a moment,
// then lets the application handle its events at every step, so that every
// window repaints while the others take no input (no second printout, no
// computation can start meanwhile). A step answers whether to go on.
//
// Work may have to wait for something outside it (another program holding a
// file): it waits here, a pause at a time, saying what it waits for, the
// window shown at once, the application's events handled all through the
// pause, and "Annulla" ending the pause at once; never in a loop of its own
// that would hold every window.
#pragma once

#include "platform/sostituibile.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

class Avanzamento : public Sostituibile<Avanzamento> {
public:
    virtual ~Avanzamento() = default;

    // Work of `totale` steps begins (0: a number not known), described by
    // `titolo` and by `testo`, where "%1" is the step under way and "%2" the
    // total.
    virtual void Inizia(const QString& titolo, const QString& testo, int totale, QWidget* genitore) = 0;
    // Step `passo` (from 1) begins, the ones before it done; false when the
    // user has asked to stop.
    virtual bool Avanza(int passo) = 0;
    // The work waits `pausa` for what `testo` says, with the progress shown;
    // false when the user has asked to stop.
    virtual bool Attendi(const QString& testo, std::chrono::milliseconds pausa) = 0;
    // The work is over, whole or stopped: the progress goes away.
    virtual void Termina() = 0;

    // The progress of the whole application; a test installs its own double.
    static Avanzamento& Attuale();
};

// The real form: a modal window with the description, a bar and "Annulla",
// shown when the work has lasted `ritardo` (a short piece of work shows
// nothing), or at once when it waits; from then on each step lets the
// application handle its events, and a wait's pause is spent handling them.
// Esc, "Annulla" and the window manager's close stop the work.
class AvanzamentoQt : public Avanzamento {
public:
    AvanzamentoQt();
    ~AvanzamentoQt() override;

    std::chrono::milliseconds ritardo{400};

    void Inizia(const QString& titolo, const QString& testo, int totale, QWidget* genitore) override;
    bool Avanza(int passo) override;
    bool Attendi(const QString& testo, std::chrono::milliseconds pausa) override;
    void Termina() override;

    // The window while it is shown, else null (tests).
    QWidget* Finestra() const;

private:
    void MostraFinestra();
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// Test double: records the work and its steps; the user stops it at a step, and
// an action may run at each step (what the user could do meanwhile).
class AvanzamentoRegistrato : public Avanzamento {
public:
    QString titolo, testo;
    int totale = -1;
    std::vector<int> passi;
    bool iniziato = false, terminato = false;
    int annullaAlPasso = -1;  // Avanza answers false from this step on (-1 never)
    std::function<void(int passo)> duranteIlPasso;
    // The waits, each with what it said; no time passes, each pause is only
    // added to the time waited.
    std::vector<QString> attese;
    std::chrono::milliseconds atteso{0};
    int annullaAllAttesa = -1;  // Attendi answers false from this wait on, from 1 (-1 never)
    std::function<void(int attesa)> duranteLAttesa;

    void Inizia(const QString& t, const QString& descrizione, int n, QWidget*) override
    {
        titolo = t;
        testo = descrizione;
        totale = n;
        iniziato = true;
    }
    bool Avanza(int passo) override
    {
        passi.push_back(passo);
        if (duranteIlPasso) duranteIlPasso(passo);
        return annullaAlPasso < 0 || passo < annullaAlPasso;
    }
    bool Attendi(const QString& descrizione, std::chrono::milliseconds pausa) override
    {
        attese.push_back(descrizione);
        atteso += pausa;
        const int n = int(attese.size());
        if (duranteLAttesa) duranteLAttesa(n);
        return annullaAllAttesa < 0 || n < annullaAllAttesa;
    }
    void Termina() override { terminato = true; }
};
