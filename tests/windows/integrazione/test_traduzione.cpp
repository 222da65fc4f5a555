// Qt's own dialogs and buttons (the print dialog, its page set-up and error
// texts, the standard buttons) speak Italian like the rest of the interface,
// whatever the system's locale (these tests run under C.UTF-8): the application's
// set-up loads Qt's Italian translation. Without that file it still starts.
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../comune/qt_gtest.h"
#include "app/avvio.h"

namespace {

bool TraduzioneInstallata()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_it.qm");
}

TEST(TraduzioneQt, IDialoghiDiQtSonoInItaliano)
{
    if (!TraduzioneInstallata())
        GTEST_SKIP() << "qtbase_it.qm is not installed (make deps installs qt6-translations-l10n)";
    QDialogButtonBox pulsanti(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Cancel)->text(), "Annulla");
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Close)->text(), "Chiudi");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Stampa");
}

TEST(TraduzioneQt, SenzaIlFileDiTraduzioneSiParteLoStesso)
{
    QTemporaryDir vuota;
    ASSERT_TRUE(vuota.isValid());
    EXPECT_FALSE(CaricaTraduzioneQt(*QCoreApplication::instance(), vuota.path()));
    EXPECT_FALSE(CaricaTraduzioneQt(*QCoreApplication::instance(), vuota.filePath("non_esiste")));
    // A failed load leaves what was loaded before in place.
    if (TraduzioneInstallata()) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annulla");
    }
}

}  // namespace
