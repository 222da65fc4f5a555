#include "platform/stati_finestra.h"

#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

#ifdef STROVA_XCB
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

GestoreStati& GestoreStati::Attuale() { return InUso<GestoreStatiSistema>(); }

StatiGestore StatiDaAtomi(const std::vector<std::uint32_t>& proprieta, const AtomiStati& atomi)
{
    StatiGestore stati = 0;
    for (const std::uint32_t a : proprieta) {
        if (a == 0)
            continue;  // an atom the server could not name
        if (a == atomi.verticale)
            stati |= MassimizzataVerticale;
        else if (a == atomi.orizzontale)
            stati |= MassimizzataOrizzontale;
        else if (a == atomi.schermoIntero)
            stati |= SchermoIntero;
    }
    return stati;
}

std::vector<MessaggioStato> MessaggiStato(StatiGestore stati, bool imposta, const AtomiStati& atomi)
{
    constexpr std::uint32_t kRimuovi = 0, kAggiungi = 1;  // _NET_WM_STATE_REMOVE, _NET_WM_STATE_ADD
    const std::uint32_t azione = imposta ? kAggiungi : kRimuovi;
    std::vector<MessaggioStato> messaggi;
    const std::uint32_t v = (stati & MassimizzataVerticale) ? atomi.verticale : 0;
    const std::uint32_t o = (stati & MassimizzataOrizzontale) ? atomi.orizzontale : 0;
    if (v || o)
        messaggi.push_back({azione, v ? v : o, v ? o : 0});
    if ((stati & SchermoIntero) && atomi.schermoIntero)
        messaggi.push_back({azione, atomi.schermoIntero, 0});
    return messaggi;
}

std::optional<std::uint32_t> DesktopDaChiedere(std::optional<std::uint32_t> dellaFinestra,
                                               std::optional<std::uint32_t> visibile)
{
    constexpr std::uint32_t kTutti = 0xFFFFFFFF;  // a window on every desktop
    if (!dellaFinestra || !visibile || *dellaFinestra == kTutti || *dellaFinestra == *visibile)
        return std::nullopt;
    return visibile;
}

#ifdef STROVA_XCB
namespace {

// The X11 side, one for the application (a child of it): it watches the
// property notifications of the windows observed and sends the window manager
// its requests.
class StatiX11 : public QObject, public QAbstractNativeEventFilter {
public:
    // The one of the running application, made at its first use; null where the
    // application does not run on X11.
    static StatiX11* DellApplicazione()
    {
        static QPointer<StatiX11> unico;
        if (!unico && qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")) {
            auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            if (x11 && x11->connection())
                unico = new StatiX11(x11->connection());
        }
        return unico;
    }

    void Osserva(QWidget* finestra, GestoreStati::Osservatore osservatore)
    {
        std::erase_if(osservati_, [](const auto& o) { return o.first.isNull(); });
        osservati_.emplace_back(finestra, std::move(osservatore));
    }

    bool Chiedi(QWidget* finestra, StatiGestore stati, bool imposta)
    {
        const auto w = static_cast<xcb_window_t>(finestra->internalWinId());
        if (!w || !stato_)
            return false;
        // EWMH: client messages to the root window, at most two states each.
        for (const MessaggioStato& dati : MessaggiStato(stati, imposta, atomi_)) {
            xcb_client_message_event_t m{};
            m.response_type = XCB_CLIENT_MESSAGE;
            m.format = 32;
            m.window = w;
            m.type = stato_;
            m.data.data32[0] = dati.azione;
            m.data.data32[1] = dati.primo;
            m.data.data32[2] = dati.secondo;
            m.data.data32[3] = dati.fonte;
            xcb_send_event(c_, 0, radice_,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&m));
        }
        xcb_flush(c_);
        return true;
    }

    bool PortaSulDesktopVisibile(QWidget* finestra)
    {
        const auto w = static_cast<xcb_window_t>(finestra->internalWinId());
        if (!w || !desktop_ || !desktopVisibile_)
            return false;
        const std::optional<std::uint32_t> nuovo =
            DesktopDaChiedere(Cardinale(w, desktop_), Cardinale(radice_, desktopVisibile_));
        if (!nuovo)
            return false;
        // EWMH: a client message to the root window, from an application (1).
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = w;
        m.type = desktop_;
        m.data.data32[0] = *nuovo;
        m.data.data32[1] = 1;
        xcb_send_event(c_, 0, radice_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(c_);
        return true;
    }

    void AllaPressione(QObject* finche, std::function<void()> azione)
    {
        std::erase_if(pressioni_, [](const auto& p) { return p.first.isNull(); });
        pressioni_.emplace_back(finche, std::move(azione));
    }

    bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(messaggio);
        if (Clic(e)) {
            // Told after the event: Qt goes on with it as always (and drops it,
            // for a window a modal box blocks).
            for (const auto& [finche, azione] : pressioni_)
                if (finche)
                    QTimer::singleShot(0, finche.data(), azione);
            return false;
        }
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || !stato_)
            return false;
        const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
        if (p->atom != stato_)
            return false;
        // The observers may open windows that observe in their turn: those of
        // this window are taken first.
        std::vector<std::pair<QPointer<QWidget>, GestoreStati::Osservatore>> questi;
        for (const auto& o : osservati_)
            if (o.first && o.first->internalWinId() == p->window)
                questi.push_back(o);
        if (questi.empty())
            return false;
        const StatiGestore stati = Leggi(p->window);
        for (const auto& [finestra, osservatore] : questi)
            if (finestra)
                osservatore(stati);
        return false;  // Qt reads the same change for its own window states
    }

private:
    explicit StatiX11(xcb_connection_t* c) : QObject(qGuiApp), c_(c)
    {
        const xcb_setup_t* impianto = xcb_get_setup(c_);
        if (impianto)
            radice_ = xcb_setup_roots_iterator(impianto).data->root;
        stato_ = Atomo("_NET_WM_STATE");
        atomi_.verticale = Atomo("_NET_WM_STATE_MAXIMIZED_VERT");
        atomi_.orizzontale = Atomo("_NET_WM_STATE_MAXIMIZED_HORZ");
        atomi_.schermoIntero = Atomo("_NET_WM_STATE_FULLSCREEN");
        desktop_ = Atomo("_NET_WM_DESKTOP");
        desktopVisibile_ = Atomo("_NET_CURRENT_DESKTOP");
        // Qt takes the mouse through the X Input extension when the server has
        // it: its button presses come as that extension's generic events.
        static constexpr char kInput[] = "XInputExtension";
        const auto richiesta = xcb_query_extension(c_, sizeof kInput - 1, kInput);
        std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> r(
            xcb_query_extension_reply(c_, richiesta, nullptr), &std::free);
        if (r && r->present)
            input_ = r->major_opcode;
        qGuiApp->installNativeEventFilter(this);
    }

    // Whether the event is the press of a mouse button (not a wheel's step),
    // by the core protocol or by the X Input extension (XI_ButtonPress).
    bool Clic(const xcb_generic_event_t* e) const
    {
        const auto tipo = e->response_type & 0x7f;
        const auto pulsante = [](std::uint32_t n) { return n >= 1 && n <= 3; };
        if (tipo == XCB_BUTTON_PRESS)
            return pulsante(reinterpret_cast<const xcb_button_press_event_t*>(e)->detail);
        if (tipo != XCB_GE_GENERIC || !input_)
            return false;
        const auto* g = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
        constexpr std::uint16_t kPressione = 4;  // XI_ButtonPress
        if (g->extension != input_ || g->event_type != kPressione)
            return false;
        // The button (its detail) follows the device and the time: offset 16.
        std::uint32_t n = 0;
        std::memcpy(&n, reinterpret_cast<const char*>(e) + 16, sizeof n);
        return pulsante(n);
    }

    // A window's CARDINAL property, when it has one.
    std::optional<std::uint32_t> Cardinale(xcb_window_t w, xcb_atom_t proprieta)
    {
        const auto richiesta = xcb_get_property(c_, 0, w, proprieta, XCB_ATOM_CARDINAL, 0, 1);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(c_, richiesta, nullptr), &std::free);
        if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 4)
            return std::nullopt;
        std::uint32_t valore = 0;
        std::memcpy(&valore, xcb_get_property_value(r.get()), sizeof valore);
        return valore;
    }

    xcb_atom_t Atomo(const char* nome)
    {
        const auto richiesta = xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(nome)), nome);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> r(
            xcb_intern_atom_reply(c_, richiesta, nullptr), &std::free);
        return r ? r->atom : 0;
    }

    // The states of the window as its property holds them now.
    StatiGestore Leggi(xcb_window_t w)
    {
        const auto richiesta = xcb_get_property(c_, 0, w, stato_, XCB_ATOM_ATOM, 0, 64);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> r(
            xcb_get_property_reply(c_, richiesta, nullptr), &std::free);
        if (!r || r->format != 32)
            return 0;
        const auto* valori = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
        const int quanti = xcb_get_property_value_length(r.get()) / 4;
        return StatiDaAtomi(std::vector<std::uint32_t>(valori, valori + quanti), atomi_);
    }

    xcb_connection_t* c_;
    xcb_window_t radice_ = 0;
    xcb_atom_t stato_ = 0;
    xcb_atom_t desktop_ = 0, desktopVisibile_ = 0;
    std::uint8_t input_ = 0;  // the X Input extension's major opcode, 0 without it
    AtomiStati atomi_;
    std::vector<std::pair<QPointer<QWidget>, GestoreStati::Osservatore>> osservati_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> pressioni_;
};

}  // namespace
#endif

namespace {

// What `azione` gives on the application's X11 side; false where the
// application does not run on X11 (or the build has no xcb).
template <class Azione>
bool SuX11(Azione&& azione)
{
#ifdef STROVA_XCB
    if (StatiX11* x11 = StatiX11::DellApplicazione())
        return azione(*x11);
#else
    (void)azione;
#endif
    return false;
}

}  // namespace

void GestoreStatiSistema::Osserva(QWidget* finestra, Osservatore osservatore)
{
    SuX11([&](auto& x11) {
        x11.Osserva(finestra, std::move(osservatore));
        return true;
    });
}

bool GestoreStatiSistema::Chiedi(QWidget* finestra, StatiGestore stati, bool imposta)
{
    return SuX11([&](auto& x11) { return x11.Chiedi(finestra, stati, imposta); });
}

bool GestoreStatiSistema::PortaSulDesktopVisibile(QWidget* finestra)
{
    return SuX11([&](auto& x11) { return x11.PortaSulDesktopVisibile(finestra); });
}

void GestoreStatiSistema::AllaPressione(QObject* finche, std::function<void()> azione)
{
    SuX11([&](auto& x11) {
        x11.AllaPressione(finche, std::move(azione));
        return true;
    });
}

void GestoreStatiRegistrato::Osserva(QWidget* finestra, Osservatore osservatore)
{
    osservatori_.emplace_back(finestra, std::move(osservatore));
}

bool GestoreStatiRegistrato::Chiedi(QWidget* finestra, StatiGestore stati, bool imposta)
{
    richieste.push_back({finestra, stati, imposta});
    return true;
}

void GestoreStatiRegistrato::Annuncia(QWidget* finestra, StatiGestore stati)
{
    const auto osservatori = osservatori_;
    for (const auto& [w, osservatore] : osservatori)
        if (w && w == finestra)
            osservatore(stati);
}

bool GestoreStatiRegistrato::PortaSulDesktopVisibile(QWidget* finestra)
{
    if (std::find(altroDesktop.begin(), altroDesktop.end(), finestra) == altroDesktop.end())
        return false;
    portateSulDesktop.emplace_back(finestra);
    return true;
}

void GestoreStatiRegistrato::AllaPressione(QObject* finche, std::function<void()> azione)
{
    pressioni_.emplace_back(finche, std::move(azione));
}

void GestoreStatiRegistrato::Premi()
{
    const auto pressioni = pressioni_;
    for (const auto& [finche, azione] : pressioni)
        if (finche)
            QTimer::singleShot(0, finche.data(), azione);
}
