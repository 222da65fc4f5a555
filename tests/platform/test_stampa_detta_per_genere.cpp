// A printout into a file says what happened by the kind of it: a document cut
// short on a full disk is the full disk's failure, as the disk itself answers,
// for a user as for the superuser; the advice of a file not written fits its
// kind (no other name helps on a full disk); a copy of the old bytes that could
// not be removed after a printout that went well is told.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <string>
#include <unistd.h>

#include "platform/avanzamento.h"
#include "platform/file_di_stampa.h"
#include "platform/stampante.h"
#include "tests/platform/con_messaggi.h"
#include "tests/platform/disco_di_prova.h"
#include "tests/platform/file_di_prova_stampa.h"
#include "tests/platform/tre_pagine.h"
#include "tests/senza_privilegi.h"

namespace {

using Chiamata = DiscoDiProva::Chiamata;
using Guasto = EsitoSostituzione::Guasto;

// A document Qt could not write whole (its writes failed, which it does not
// tell) is checked against the disk: a block reserved past its end, or
// written where the disk reserves nothing ahead, that the disk refuses for
// want of room (or of quota) makes the failure the full disk's; a disk with
// room makes it a document not whole. Whoever prints, the superuser or a
// user: the disk's counts of free blocks are not asked. No file is left.
TEST(StampaSuDiscoPieno, SiChiedeAlDisco)
{
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const auto prova = [&] {
        struct Caso {
            const char* nome;
            bool senzaRiserva;  // the disk reserves nothing ahead (ext2, ramfs)
            Chiamata chiamata;  // the call refused
            int errore;
            Guasto guasto;
            int errato;
        } casi[] = {
            {"a block reserved is refused: a full disk", false, Chiamata::Riserva, ENOSPC, Guasto::Sistema, ENOSPC},
            {"a quota used up", false, Chiamata::Riserva, EDQUOT, Guasto::Sistema, EDQUOT},
            {"nothing reserved ahead, a block written refused", true, Chiamata::Scrivi, ENOSPC, Guasto::Sistema,
             ENOSPC},
            {"room on the disk: a document cut short", false, Chiamata::Tipo, 0, Guasto::DocumentoNonIntero, 0},
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + (::geteuid() == 0 ? ", as the superuser" : ", as a user"));
            const QString scelto = cartella.filePath("tabella.pdf");
            auto f = FileDiStampa::Prepara(scelto);
            ASSERT_TRUE(f);
            Scrivi(f->Temporaneo(), PdfDiQt().left(PdfDiQt().size() / 2));
            DiscoDiProva disco;
            disco.senzaRiserva = c.senzaRiserva;
            disco.prima = [&](Chiamata chiamata, int, bool) { return chiamata == c.chiamata ? c.errore : 0; };
            const EsitoSostituzione esito = f->Conferma();
            f.reset();
            EXPECT_EQ(esito.guasto, c.guasto);
            EXPECT_EQ(esito.errore, c.errato);
            EXPECT_EQ(Nomi(cartella.path()), "") << "no file made, nothing of the printout's own left";
        }
    };
    prova();
    SenzaPrivilegi(cartella.path(), prova);
}

// What follows the reason in the message of a file not written: what happened
// to the file, and what the user may do.
QString DopoIlMotivo(const EsitoSostituzione& esito)
{
    const QString testo = TestoFileNonScritto(QStringLiteral("/cartella/tabella.pdf"), esito);
    return testo.mid(testo.indexOf(QStringLiteral("\n\n"), testo.indexOf(QStringLiteral("\n\n")) + 2));
}

// The advice of a file not written is chosen by the kind of failure: on a full
// disk (or a quota used up) no other name, no new file, can help; a file
// another program is writing is waited for; a name another program changed
// meanwhile is looked at; elsewhere another name, a new file, will do. A copy
// that holds the old bytes is named instead.
TEST(ConsiglioDelFileNonScritto, SecondoIlGenere)
{
    const auto di = [](Guasto g, int errore = 0) { return EsitoSostituzione::Di(g, errore); };
    const QString altroNome = DopoIlMotivo(di(Guasto::Sistema, ENOENT));
    for (const EsitoSostituzione& e : {di(Guasto::Sistema, EACCES), di(Guasto::Sistema, EROFS),
                                       di(Guasto::DueNomiSuOverlayfs), di(Guasto::DocumentoNonIntero)}) {
        SCOPED_TRACE(e.Motivo().toStdString());
        EXPECT_EQ(DopoIlMotivo(e), altroNome) << "another name will do";
    }
    const QString pieno = DopoIlMotivo(di(Guasto::Sistema, ENOSPC)), quota = DopoIlMotivo(di(Guasto::Sistema, EDQUOT));
    const QString inUso = DopoIlMotivo(di(Guasto::InUso));
    const QString cambiato = DopoIlMotivo(di(Guasto::Cambiato));
    for (const QString& consiglio : {pieno, quota, inUso, cambiato}) {
        SCOPED_TRACE(consiglio.toStdString());
        EXPECT_NE(consiglio, altroNome);
    }
    for (const QString& consiglio : {pieno, quota}) {
        SCOPED_TRACE(consiglio.toStdString());
        EXPECT_FALSE(consiglio.contains(QStringLiteral("altro nome")) || consiglio.contains(QStringLiteral("nuovo")))
            << "no other name helps on a full disk";
    }
    EXPECT_NE(pieno, inUso);
    EXPECT_NE(pieno, cambiato);
    EXPECT_NE(inUso, cambiato);
    for (Guasto g : {Guasto::SostituitoPrima, Guasto::NomePreso, Guasto::SostituitoDurante}) {
        EXPECT_EQ(DopoIlMotivo(di(g)), cambiato) << "another program and the name, as for " << int(g);
    }
    // The old bytes in a copy: the copy is named, and no advice of another name.
    EsitoSostituzione conCopia = di(Guasto::Sistema, ENOSPC);
    conCopia.copia = QStringLiteral("/cartella/tabella.pdf.strova-copia-Abc123");
    EXPECT_TRUE(DopoIlMotivo(conCopia).contains(conCopia.copia));
    EXPECT_FALSE(DopoIlMotivo(conCopia).contains(QStringLiteral("altro nome")));
}

class CopiaRimastaDellaStampa : public ConMessaggi {
protected:
    void SetUp() override
    {
        ConMessaggi::SetUp();
        Avanzamento::Installa(&avanzamento);
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(stato.isValid());
    }
    void TearDown() override
    {
        Avanzamento::Installa(nullptr);
        ConMessaggi::TearDown();
    }
    AvanzamentoRegistrato avanzamento;
    QTemporaryDir cartella;
    StatoDiProva stato;
};

// A printout over a file of two names (rewritten in place) whose copy of the
// old bytes cannot be removed at the end: the printout is done, and says where
// the copy stayed. The next printout, whose copy goes, says nothing.
TEST_F(CopiaRimastaDellaStampa, SiDiceDopoLaStampa)
{
    SALTA_SENZA_DUE_NOMI(cartella.path());
    const QString scelto = cartella.filePath("tabella.pdf"), secondo = cartella.filePath("secondo.pdf");
    Scrivi(scelto, "vecchio");
    ASSERT_EQ(::link(QFile::encodeName(scelto).constData(), QFile::encodeName(secondo).constData()), 0);
    {
        DiscoDiProva disco;
        disco.primaDelNome = [](Chiamata chiamata, const QString& nome) {
            return chiamata == Chiamata::Scollega && nome.contains(QStringLiteral(".strova-copia-")) ? EBUSY : 0;
        };
        auto s = StampanteQt::PerPdf(scelto);
        EXPECT_EQ(EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Stampata);
    }
    const QStringList copie = Copie(cartella.path());
    ASSERT_EQ(copie.size(), 1);
    const QString copia = cartella.filePath(copie[0]);
    EXPECT_EQ(Leggi(copia), QByteArray("vecchio"));
    EXPECT_TRUE(Leggi(scelto).startsWith("%PDF-")) << "the document printed";
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, TitoloCopiaRimasta());
    EXPECT_EQ(messaggi.voci[0].testo, TestoCopiaRimasta(scelto, copia));
    QFile::remove(copia);

    messaggi.Svuota();
    auto s = StampanteQt::PerPdf(scelto);
    EXPECT_EQ(EseguiStampa(*s, nullptr, TestoStampanteNonPronta(), TrePagine, 3), EsitoStampa::Stampata);
    EXPECT_EQ(messaggi.voci.size(), 0u) << "nothing to tell";
    EXPECT_EQ(Copie(cartella.path()), QStringList());
    EXPECT_EQ(stato.Note(), QStringList());
}

}  // namespace
