// The states in which the window manager can put a top-level window that move
// or size it: maximized vertically, horizontally, in both directions, full
// screen. On X11 they are the window's _NET_WM_STATE (EWMH), set by the window
// manager when it is asked (its title bar, its menu, a pager, wmctrl). Qt reports
// only two of them as window states (maximized in both directions, full screen):
// a maximize in one direction, which Openbox gives on the middle and right click
// of its maximize button, reaches the window as a plain move and resize, like
// one made by hand. Here they are all seen as the window manager has them.
// They are read through xcb, so only on X11 and only in a build that found the
// xcb headers (the configuration says so when it did not); elsewhere a window
// withdraws only the two states Qt reports.
//
// A window follows them through GestoreStati::Attuale(), so that a test can put
// a recording double in place of the window system; so does a message box that
// brings itself back with its window (a desktop, a click in a blocked window).
#pragma once

#include "platform/sostituibile.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

using StatiGestore = unsigned;  // a combination of the flags below
enum StatoGestore : StatiGestore {
    MassimizzataVerticale = 1,
    MassimizzataOrizzontale = 2,
    SchermoIntero = 4,
};

// The names of the three states in the window system (X11 atoms).
struct AtomiStati {
    std::uint32_t verticale = 0, orizzontale = 0, schermoIntero = 0;
};

// The states named among the atoms of a _NET_WM_STATE property; its other states
// (hidden, above, sticky...) are none of these.
StatiGestore StatiDaAtomi(const std::vector<std::uint32_t>& proprieta, const AtomiStati& atomi);

// The data of one _NET_WM_STATE client message to the root window (EWMH): the
// action, one or two states (atom 0: none), and who asks.
struct MessaggioStato {
    std::uint32_t azione = 0;  // _NET_WM_STATE_REMOVE (0) or _NET_WM_STATE_ADD (1)
    std::uint32_t primo = 0, secondo = 0;
    std::uint32_t fonte = 1;  // an application (1), not a pager
    bool operator==(const MessaggioStato&) const = default;
};

// The messages that ask the window manager to set (imposta) or to clear the
// states `stati`: the maximize of both directions in one message, as one
// request, the full screen in a message of its own. A state whose atom the
// server could not name (0) is not asked for.
std::vector<MessaggioStato> MessaggiStato(StatiGestore stati, bool imposta, const AtomiStati& atomi);

// The desktop to ask for a window that the window manager keeps on the desktop
// `dellaFinestra` while `visibile` is in view (_NET_WM_DESKTOP and
// _NET_CURRENT_DESKTOP): the one in view, when they differ; none when the window
// is there already, on every desktop (0xFFFFFFFF), or when either is not told.
std::optional<std::uint32_t> DesktopDaChiedere(std::optional<std::uint32_t> dellaFinestra,
                                               std::optional<std::uint32_t> visibile);

class GestoreStati : public Sostituibile<GestoreStati> {
public:
    using Osservatore = std::function<void(StatiGestore)>;
    virtual ~GestoreStati() = default;

    // From now on, each time the window manager changes the states of the
    // top-level window `finestra` (these or others), `osservatore` hears which of
    // these it has now; for as long as the window lives. Where the window system
    // tells no such states (not X11), it hears nothing.
    virtual void Osserva(QWidget* finestra, Osservatore osservatore) = 0;
    // Asks the window manager to set (imposta) or to clear the states `stati` of
    // `finestra`, as a pager does; cleared, a window manager puts the window back
    // where it was, at the size it had. False where there is no such request.
    virtual bool Chiedi(QWidget* finestra, StatiGestore stati, bool imposta) = 0;
    // Asks the window manager to bring the top-level window `finestra` onto the
    // desktop in view, when it keeps it on another one. Whether it asked.
    virtual bool PortaSulDesktopVisibile(QWidget* finestra) = 0;
    // For as long as `finche` lives, `azione` runs after each click of a mouse
    // button in any window of the application, a window that a modal box blocks
    // included (Qt gives such a window no mouse event). Where the window system
    // tells none (not X11), it never runs.
    virtual void AllaPressione(QObject* finche, std::function<void()> azione) = 0;

    // The window system's, unless a test has installed its double.
    static GestoreStati& Attuale();
};

// The window system's: on X11 the window manager's _NET_WM_STATE, elsewhere
// nothing.
class GestoreStatiSistema : public GestoreStati {
public:
    void Osserva(QWidget* finestra, Osservatore osservatore) override;
    bool Chiedi(QWidget* finestra, StatiGestore stati, bool imposta) override;
    bool PortaSulDesktopVisibile(QWidget* finestra) override;
    void AllaPressione(QObject* finche, std::function<void()> azione) override;
};

// Test double: keeps the observers, so that a test tells them states as the
// window manager would, and records every request.
class GestoreStatiRegistrato : public GestoreStati {
public:
    struct Richiesta {
        QWidget* finestra;
        StatiGestore stati;
        bool imposta;
        bool operator==(const Richiesta&) const = default;
    };
    std::vector<Richiesta> richieste;

    // The windows asked onto the desktop in view, in order; a window in
    // `altroDesktop` is on another one (the request is made), the others are in
    // view (nothing to ask).
    std::vector<QPointer<QWidget>> portateSulDesktop;
    std::vector<QPointer<QWidget>> altroDesktop;

    void Osserva(QWidget* finestra, Osservatore osservatore) override;
    bool Chiedi(QWidget* finestra, StatiGestore stati, bool imposta) override;
    bool PortaSulDesktopVisibile(QWidget* finestra) override;
    void AllaPressione(QObject* finche, std::function<void()> azione) override;
    // Tells the observers of `finestra` that it has `stati` now.
    void Annuncia(QWidget* finestra, StatiGestore stati);
    // A click in a window of the application, as the window system tells it.
    void Premi();

private:
    std::vector<std::pair<QPointer<QWidget>, Osservatore>> osservatori_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> pressioni_;
};
