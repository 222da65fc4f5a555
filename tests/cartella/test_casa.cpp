// Every test program runs with a home of its own (tests/cartella_di_lavoro.cpp),
// made for its run under the system's temporary folder: what Qt keeps for the
// user, a file dialog's settings among it, is written there and nowhere else.
// tests/tools/test_casa_delle_prove.py runs this program with a home given to
// it, and sees that home left as it was and the program's own removed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>

namespace {

TEST(CasaDelleProve, QtScriveNellaCasaDelProgramma)
{
    const QString casa = QDir::homePath();
    EXPECT_EQ(QFileInfo(casa).canonicalPath(), QFileInfo(QDir::tempPath()).canonicalFilePath()) << casa.toStdString();
    EXPECT_TRUE(QFileInfo(casa).fileName().startsWith(QStringLiteral("strova-casa-"))) << casa.toStdString();
    const struct {
        const char* variabile;
        QString percorso;
    } cartelle[] = {
        {"HOME", casa},
        {"XDG_CONFIG_HOME", casa + "/.config"},
        {"XDG_DATA_HOME", casa + "/.local/share"},
        {"XDG_STATE_HOME", casa + "/.local/state"},
        {"XDG_CACHE_HOME", casa + "/.cache"},
    };
    for (const auto& c : cartelle) EXPECT_EQ(qEnvironmentVariable(c.variabile), c.percorso) << c.variabile;
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), casa + "/.config");
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), casa + "/.local/share");
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), casa + "/.cache");

    // Qt's file dialog keeps its last folder and its layout for the user when it goes.
    {
        QFileDialog dialogo(nullptr, QStringLiteral("Prova"), casa);
        dialogo.setOption(QFileDialog::DontUseNativeDialog);
        dialogo.show();
        dialogo.hide();
    }
    EXPECT_TRUE(QFile::exists(casa + "/.config/QtProject.conf"));
}

}  // namespace
