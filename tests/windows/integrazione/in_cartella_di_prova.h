// A run of the application in a folder of the test's own: that folder the
// current one (where the program keeps its files), the files on the real
// disk, no message said yet; the folder before given back at the end. And
// start-up as the user sees it: the splash, then a key.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include "utente_di_prova.h"
#include "platform/file_testo.h"
#include "windows/frmStrova1/splash.h"

class InCartellaDiProva : public UtenteDiProva {
protected:
    void SetUp() override
    {
        UtenteDiProva::SetUp();
        precedente_ = QDir::currentPath();
    }
    void TearDown() override
    {
        UtenteDiProva::TearDown();
        QDir::setCurrent(precedente_);
    }
    // `cartella` the current folder, `disco` the files' disk, no message said.
    void Entra(const QTemporaryDir& cartella, FileTesto* disco)
    {
        ASSERT_TRUE(cartella.isValid());
        QDir::setCurrent(cartella.path());
        FileTesto::Installa(disco);
        messaggi.Svuota();
    }
    using UtenteDiProva::Avvia;
    // Start-up as the user sees it: the splash, then a key; the sextant is open.
    void Avvia()
    {
        QPointer<QWidget> splash = new frmSplash(*gestore);
        splash->show();
        QTest::keyClick(splash, Qt::Key_Space);
        Elabora();
        ASSERT_NE(gestore->Esistente(IdFinestra::Sestante), nullptr);
    }

private:
    QString precedente_;
};
