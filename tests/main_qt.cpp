// The main of the tests that need a Qt application object. They run on the
// offscreen platform unless another one is asked for (screenshots under Xvfb):
// test discovery runs them at build time too, without a display.
//
// The windows' tests (built with STROVA_FINESTRE) prepare the application as its
// start-up does, lay out fonts at the design's 96 dpi on any platform, and read
// their texts under the C locale whatever the system's; the Italian separators are
// checked where a test sets them.
#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#ifdef STROVA_FINESTRE
#include "app/avvio.h"
#endif

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef STROVA_FINESTRE
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
#endif
    QApplication app(argc, argv);
#ifdef STROVA_FINESTRE
    PreparaApplicazione(app);
    QLocale::setDefault(QLocale::c());
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
