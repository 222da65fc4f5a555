// A rewrite in place that fails tells what it left: a file that still holds
// its old bytes whole is as it was, and no copy of them is kept anywhere; a
// read-back whose read fails is the disk's error, not another program's
// change; a copy that cannot be removed, after a success or a failure, is
// named, never left untold.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <linux/magic.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_testo.h"
#include "platform/sostituzione.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/senza_privilegi.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;
using Guasto = EsitoSostituzione::Guasto;

// An old file of 3,000 bytes, or of 300,000 (longer than the new bytes).
const QByteArray kVecchio = QByteArray("vecchio ").repeated(375);
const QByteArray kVecchioLungo = QByteArray("lungo e vecchio ").repeated(18750);
const QByteArray kNuovo = QByteArray("nuovo\r\n").repeated(2000);

class RiscritturaCheFallisce : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(stato.isValid());
    }
    // The file holds `vecchio` under two names (a hard link): it is rewritten in place.
    void DueNomi(const QByteArray& vecchio)
    {
        Scrivi(scelto, vecchio);
        ASSERT_EQ(::link(QFile::encodeName(scelto).constData(), QFile::encodeName(secondo).constData()), 0);
    }
    void Togli()
    {
        QFile::remove(scelto);
        QFile::remove(secondo);
    }
    // Every copy of old bytes left: beside the file and in the user's folder of copies.
    QStringList CopieOvunque() const
    {
        QStringList copie = Copie(cartella.path());
        for (const QString& c : Copie(stato.path() + QStringLiteral("/strova/copie"))) copie << "copie/" + c;
        return copie;
    }
    static Sostituzione::Scelte Salvataggio()
    {
        Sostituzione::Scelte scelte;
        scelte.marca = QStringLiteral(".strova-salvataggio-");
        return scelte;
    }

    QTemporaryDir cartella;
    StatoDiProva stato;
    const QString scelto = cartella.filePath("CoordSes.txt"), secondo = cartella.filePath("secondo.txt");
};

// A full btrfs refuses a write over an old file (copy-on-write needs room to
// overwrite): the very first write fails, the file untouched. The failure is
// the full disk's; the file is as it was, byte for byte, and no copy of it
// stays beside it or in the user's folder of copies, however many times it
// is tried again. Likewise where only the first write fails.
TEST_F(RiscritturaCheFallisce, UnFileRimastoComEraNonTieneCopia)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    struct Caso {
        const char* nome;
        bool sempre;  // every write over the file fails, putting the old bytes back too
    } casi[] = {
        {"every write over the file refused: a full btrfs", true},
        {"only the first write refused", false},
    };
    for (const Caso& c : casi) {
        for (const QByteArray& vecchio : {kVecchio, kVecchioLungo}) {
            SCOPED_TRACE(std::string(c.nome) + (vecchio.size() > kNuovo.size() ? ", a longer old file" : ""));
            DueNomi(vecchio);
            DiscoDiProva disco;
            disco.tipo = long(BTRFS_SUPER_MAGIC);
            disco.Osserva(scelto);
            int volte = 0;
            disco.prima = [&](Chiamata chiamata, int, bool osservato) {
                if (!osservato || chiamata != Chiamata::Scrivi) return 0;
                return volte++ == 0 || c.sempre ? ENOSPC : 0;
            };
            for (int prova = 1; prova <= 3; ++prova) {
                SCOPED_TRACE("try " + std::to_string(prova));
                volte = 0;
                disco.registro.clear();
                const EsitoSostituzione esito = SostituisciFile(scelto, kNuovo, Salvataggio());
                EXPECT_EQ(std::count_if(disco.registro.begin(), disco.registro.end(),
                                        [](const auto& v) { return v.chiamata == Chiamata::Scrivi; }),
                          1)
                    << "nothing written back over a file never touched";
                EXPECT_EQ(esito.guasto, Guasto::Sistema);
                EXPECT_EQ(esito.errore, ENOSPC);
                EXPECT_TRUE(esito.copia.isEmpty()) << esito.copia.toStdString();
                EXPECT_TRUE(esito.copiaRimasta.isEmpty());
                EXPECT_EQ(Leggi(scelto), vecchio) << "the file as it was, byte for byte";
                EXPECT_EQ(Leggi(secondo), vecchio);
                EXPECT_EQ(CopieOvunque(), QStringList()) << "no copy kept anywhere";
                EXPECT_EQ(stato.Note(), QStringList());
            }
            EXPECT_EQ(FileCon(cartella.path(), QStringLiteral("strova-salvataggio")), QStringList());
            Togli();
        }
    }
}

// The same where the copy goes to the user's folder of copies (the file's
// folder takes no new file): none is left there either. Run as a user
// without privileges, who may not write in a folder made read-only.
TEST_F(RiscritturaCheFallisce, NessunaCopiaRestaNellaCartellaDelleCopie)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    SenzaPrivilegi(cartella.path(), [this] {
        StatoDiProva proprio;  // the user's own state folder
        ASSERT_TRUE(proprio.isValid());
        DueNomi(kVecchio);
        ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), 0555), 0);
        DiscoDiProva disco;
        disco.tipo = long(BTRFS_SUPER_MAGIC);
        disco.Osserva(scelto);
        bool copiaFatta = false;
        disco.prima = [&](Chiamata chiamata, int, bool osservato) {
            if (!osservato || chiamata != Chiamata::Scrivi) return 0;
            copiaFatta = copiaFatta || !Copie(proprio.path() + QStringLiteral("/strova/copie")).isEmpty();
            return ENOSPC;
        };
        const EsitoSostituzione esito = SostituisciFile(scelto, kNuovo, Salvataggio());
        ASSERT_EQ(::chmod(QFile::encodeName(cartella.path()).constData(), 0755), 0);
        EXPECT_TRUE(copiaFatta) << "the copy was made in the user's folder of copies";
        EXPECT_EQ(esito.guasto, Guasto::Sistema);
        EXPECT_EQ(esito.errore, ENOSPC);
        EXPECT_TRUE(esito.copia.isEmpty()) << esito.copia.toStdString();
        EXPECT_EQ(Leggi(scelto), kVecchio);
        EXPECT_EQ(Copie(proprio.path() + QStringLiteral("/strova/copie")), QStringList());
        EXPECT_EQ(Copie(cartella.path()), QStringList());
        EXPECT_EQ(proprio.Note(), QStringList());
    });
}

// Where putting the old bytes back is refused half-way but leaves them whole
// (the old file longer: written back whole, only the cut to its size failing),
// the file is looked at again: as it was, no copy kept. Where they are not
// whole (the old file shorter than the new bytes), the copy stays and the
// failure names it.
TEST_F(RiscritturaCheFallisce, DopoUnaRimessaFallitaSiGuardaDiNuovo)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    for (const QByteArray& vecchio : {kVecchioLungo, kVecchio}) {
        const bool lungo = vecchio.size() > kNuovo.size();
        SCOPED_TRACE(lungo ? "a longer old file" : "a shorter old file");
        DueNomi(vecchio);
        DiscoDiProva disco;
        disco.Osserva(scelto);
        // Every cut of the file fails: the rewrite's, and the one putting back
        // the old size.
        disco.prima = [&](Chiamata chiamata, int, bool osservato) {
            return osservato && chiamata == Chiamata::Accorcia ? EIO : 0;
        };
        const EsitoSostituzione esito = SostituisciFile(scelto, kNuovo, Salvataggio());
        disco.prima = {};
        EXPECT_EQ(esito.guasto, Guasto::Sistema);
        EXPECT_EQ(esito.errore, EIO);
        const QStringList copie = Copie(cartella.path());
        if (lungo) {
            EXPECT_EQ(Leggi(scelto), vecchio) << "the old bytes back whole";
            EXPECT_TRUE(esito.copia.isEmpty()) << esito.copia.toStdString();
            EXPECT_EQ(copie, QStringList());
        } else {
            ASSERT_EQ(copie.size(), 1);
            EXPECT_EQ(esito.copia, cartella.filePath(copie[0]));
            EXPECT_EQ(Leggi(esito.copia), vecchio);
            QFile::remove(esito.copia);
        }
        EXPECT_EQ(stato.Note(), QStringList());
        Togli();
    }
}

// Once a sync of the file has failed, the system's buffers may hold bytes the
// disk lost: a file that reads back as the old bytes (here the new bytes are
// the old ones) is not taken for as it was, and the old bytes are written
// back and synced.
TEST_F(RiscritturaCheFallisce, DopoUnaSincronizzazioneFallitaIVecchiByteSiRiscrivono)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    DueNomi(kVecchio);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    int sincronizzazioni = 0;
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        return osservato && chiamata == Chiamata::SuDisco && sincronizzazioni++ == 0 ? EIO : 0;
    };
    EsitoSostituzione rifiuto;
    auto s = Sostituzione::Prepara(scelto, Salvataggio(), &rifiuto);
    ASSERT_TRUE(s) << rifiuto.Motivo().toStdString();
    ASSERT_EQ(::pwrite(s->Descrittore(), kVecchio.constData(), size_t(kVecchio.size()), 0), kVecchio.size());
    const EsitoSostituzione esito = s->Conferma();
    s.reset();
    disco.prima = {};
    EXPECT_EQ(esito.guasto, Guasto::Sistema);
    EXPECT_EQ(esito.errore, EIO);
    const auto sincronizzazione = std::find_if(disco.registro.begin(), disco.registro.end(),
                                               [](const auto& v) { return v.chiamata == Chiamata::SuDisco; });
    const auto riscrittura = std::find_if(sincronizzazione, disco.registro.end(),
                                          [](const auto& v) { return v.chiamata == Chiamata::Scrivi; });
    EXPECT_NE(riscrittura, disco.registro.end()) << "the old bytes written back after the failed sync";
    EXPECT_EQ(Leggi(scelto), kVecchio);
    EXPECT_EQ(Copie(cartella.path()), QStringList());
    EXPECT_EQ(stato.Note(), QStringList());
}

// A read-back whose read fails (an I/O error) is the disk's failure, told
// with its error number, never as bytes another program changed. The old
// bytes, which cannot be read back either, stay in their copy.
TEST_F(RiscritturaCheFallisce, UnaRiletturaCheNonLeggeEUnErroreDelDisco)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    DueNomi(kVecchio);
    DiscoDiProva disco;
    disco.Osserva(scelto);
    disco.prima = [&](Chiamata chiamata, int, bool osservato) {
        return osservato && chiamata == Chiamata::Leggi ? EIO : 0;
    };
    const EsitoSostituzione esito = SostituisciFile(scelto, kNuovo, Salvataggio());
    disco.prima = {};
    EXPECT_EQ(esito.guasto, Guasto::Sistema);
    EXPECT_EQ(esito.errore, EIO);
    const QStringList copie = Copie(cartella.path());
    ASSERT_EQ(copie.size(), 1);
    EXPECT_EQ(esito.copia, cartella.filePath(copie[0]));
    EXPECT_EQ(Leggi(esito.copia), kVecchio);
    QFile::remove(esito.copia);
    EXPECT_EQ(stato.Note(), QStringList());
}

// A copy of the old bytes whose removal fails stays, and is named: after a
// rewrite that succeeded (the replacement done all the same, and a save says
// where the copy is in its reason), and after one that failed leaving the
// file as it was (a save's reason names it too).
TEST_F(RiscritturaCheFallisce, UnaCopiaCheNonSiTogliESiNomina)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    enum class Come { Sostituzione, Salvataggio, Fallita, SalvataggioFallito };
    struct Caso {
        const char* nome;
        Come come;
    } casi[] = {
        {"a rewrite that succeeds", Come::Sostituzione},
        {"a save of the four files that succeeds", Come::Salvataggio},
        {"a rewrite refused at its first write, the file as it was", Come::Fallita},
        {"a save of the four files refused at its first write", Come::SalvataggioFallito},
    };
    const QString precedente = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cartella.path()));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DueNomi(kVecchio);
        DiscoDiProva disco;
        disco.Osserva(scelto);
        disco.primaDelNome = [](Chiamata chiamata, const QString& nome) {
            return chiamata == Chiamata::Scollega && nome.contains(QStringLiteral(".strova-copia-")) ? EBUSY : 0;
        };
        if (c.come == Come::Fallita || c.come == Come::SalvataggioFallito)
            disco.prima = [](Chiamata chiamata, int, bool osservato) {
                return osservato && chiamata == Chiamata::Scrivi ? ENOSPC : 0;
            };
        EsitoSostituzione esito;
        EsitoScrittura salvato;
        if (c.come == Come::Salvataggio || c.come == Come::SalvataggioFallito)
            salvato = FileTestoDisco().ScriviRighe(QStringLiteral("CoordSes.txt"), {"nuovo"});
        else
            esito = SostituisciFile(scelto, kNuovo, Salvataggio());
        disco.primaDelNome = {};
        disco.prima = {};
        const QStringList copie = Copie(cartella.path());
        ASSERT_EQ(copie.size(), 1) << "the copy stayed";
        const QString copia = cartella.filePath(copie[0]);
        EXPECT_EQ(Leggi(copia), kVecchio);
        switch (c.come) {
        case Come::Sostituzione:
            EXPECT_TRUE(esito) << esito.Motivo().toStdString();
            EXPECT_EQ(esito.copiaRimasta, copia);
            EXPECT_EQ(Leggi(scelto), kNuovo);
            break;
        case Come::Salvataggio:
            EXPECT_TRUE(salvato.Riuscita);
            EXPECT_TRUE(salvato.Motivo.contains(copia)) << salvato.Motivo.toStdString();
            EXPECT_EQ(Leggi(scelto), QByteArray("nuovo\r\n"));
            break;
        case Come::Fallita:
            EXPECT_EQ(esito.guasto, Guasto::Sistema);
            EXPECT_EQ(esito.errore, ENOSPC);
            EXPECT_TRUE(esito.copia.isEmpty()) << "the old bytes are in the file, not only in the copy";
            EXPECT_EQ(esito.copiaRimasta, copia);
            EXPECT_EQ(Leggi(scelto), kVecchio);
            break;
        case Come::SalvataggioFallito:
            EXPECT_FALSE(salvato.Riuscita);
            EXPECT_TRUE(salvato.Motivo.contains(copia)) << salvato.Motivo.toStdString();
            EXPECT_EQ(Leggi(scelto), kVecchio);
            break;
        }
        EXPECT_EQ(stato.Note(), QStringList()) << "told now, not at the next start";
        QFile::remove(copia);
        Togli();
    }
    QDir::setCurrent(precedente);
}

}  // namespace
