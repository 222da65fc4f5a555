// A test that works in a temporary folder of its own, its current directory
// while it runs (the one before is given back at its end), with the bytes of
// its files at hand.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

class InCartellaTemporanea : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        precedente = QDir::currentPath();
        QDir::setCurrent(cartella.path());
    }
    void TearDown() override { QDir::setCurrent(precedente); }

    // A plain file's bytes; "<missing>" for no file, or a folder, a pipe (which
    // would wait for a writer) or a device of that name.
    static QByteArray Contenuto(const QString& nome)
    {
        QFile f(nome);
        if (!QFileInfo(nome).isFile() || !f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll();
    }
    static void Scrivi(const QString& nome, const QByteArray& b)
    {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    QTemporaryDir cartella;
    QString precedente;
};
