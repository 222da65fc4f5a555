// Strova: celestial navigation and astronomy for the desktop.
//
// Start-up: the splash measures the screen and the taskbar and waits; a key or
// a click on its frame creates the planetarium window hidden (its load reads the
// Delta T setting and computes, which creates the sextant and lunar-distances
// windows hidden), shows the sextant window and closes the splash. The route
// window is created the first time it is shown. No command line.
//
// One folder, one program: the current folder is taken before the splash, and a
// second start in a folder that a running Strova uses says so and ends.
#include <QApplication>
#include <cstdio>

#include "app/avvio.h"
#include "platform/blocco_cartella.h"
#include "windows/comune/gestore.h"

namespace {

// The exit status of a start refused because another Strova uses the folder:
// a temporary failure (EX_TEMPFAIL), to try again once that one has ended.
constexpr int kCartellaInUso = 75;

// Whether there is no display to open windows on (X11 or Wayland desktops):
// the toolkit would then stop with advice to reinstall it, which misleads.
bool SenzaDisplay(int argc, char* argv[])
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return false;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            return false;
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return false;
#endif
}

}  // namespace

int main(int argc, char* argv[])
{
    if (SenzaDisplay(argc, argv)) {
        std::fputs("Strova is a desktop application and found no display (DISPLAY and "
                   "WAYLAND_DISPLAY are not set).\nStart it from a graphical session, or "
                   "under a virtual one: xvfb-run ./build/app/strova\n",
                   stderr);
        return 1;
    }
    // The windows are laid out in twips at 15 to the pixel, that is 96 dots per
    // inch: font points follow the same scale whatever the X server reports.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    PreparaApplicazione(app);

    int esito = 0;
    {
        GestoreFinestre gestore;
        RegistraFinestre(gestore);
        // A folder that another Strova still uses: told, and nothing touched.
        if (!AvviaStrova(gestore))
            return kCartellaInUso;
        esito = app.exec();
    }
    // The windows are gone and their last saves written: the folder is let go.
    BloccoCartella::Attuale().Rilascia();
    return esito;
}
