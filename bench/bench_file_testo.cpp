// Cost of reading a position file through the platform's text files, as the
// windows' loads read them at start-up: a CoordSes.txt of its ten lines, and
// corrupt ones of 50 MB, in many short lines or in one. Only the lines used are
// read, so a huge file must cost no more than a normal one plus 10 ms:
// "differenza_ms" = huge − normal, per reading (target: at most 10).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdlib>

#include "bench/misura.h"
#include "platform/file_testo.h"

namespace {

constexpr qsizetype kDimensioneEnorme = 50'000'000;

// One folder for the run with the three files: the normal one, 50 MB of short
// lines, 50 MB in one line after the first.
class CartellaDiProva {
public:
    CartellaDiProva()
    {
        if (!cartella_.isValid()) std::abort();
        Scrivi("CoordSes.txt", "41\r\n50\r\nNord\r\n11\r\n50\r\nEst\r\n0\r\n0\r\n0\r\n0\r\n");
        Scrivi("CoordLun.txt", "41\r\n50\r\nNord\r\n" + QByteArray("4\r\n").repeated(kDimensioneEnorme / 3));
        Scrivi("CoordPla.txt", "41\r\n" + QByteArray(kDimensioneEnorme, '5') + "\r\nNord\r\n");
    }
    // The folder becomes the current directory, where the files are read.
    void Entra() const { QDir::setCurrent(cartella_.path()); }

private:
    void Scrivi(const char* nome, const QByteArray& contenuto)
    {
        QFile f(QDir(cartella_.path()).filePath(QString::fromLatin1(nome)));
        if (!f.open(QIODevice::WriteOnly) || f.write(contenuto) != contenuto.size()) std::abort();
    }
    QTemporaryDir cartella_;
};

const CartellaDiProva& Cartella()
{
    static const CartellaDiProva c;
    return c;
}

// One reading of a file's ten lines, as a window's load reads them.
auto Lettura(const FileTestoDisco& disco, const char* nome)
{
    return [&disco, n = QString::fromLatin1(nome)] {
        auto righe = disco.LeggiRighe(n, 10);
        benchmark::DoNotOptimize(righe);
    };
}

void Leggi(benchmark::State& stato, const char* nome)
{
    Cartella().Entra();
    FileTestoDisco disco;
    MisuraCalcolo(stato, Lettura(disco, nome));
}

void BM_LetturaFileNormale(benchmark::State& stato) { Leggi(stato, "CoordSes.txt"); }
BENCHMARK(BM_LetturaFileNormale)->Unit(benchmark::kMicrosecond);

void BM_LetturaFile50MBRigheCorte(benchmark::State& stato) { Leggi(stato, "CoordLun.txt"); }
BENCHMARK(BM_LetturaFile50MBRigheCorte)->Unit(benchmark::kMicrosecond);

void BM_LetturaFile50MBUnaRiga(benchmark::State& stato) { Leggi(stato, "CoordPla.txt"); }
BENCHMARK(BM_LetturaFile50MBUnaRiga)->Unit(benchmark::kMicrosecond);

// The normal file and the one of many short lines in one run, read in turn.
void BM_DifferenzaFileEnormeSuNormale(benchmark::State& stato)
{
    Cartella().Entra();
    FileTestoDisco disco;
    const TempiAlternati t = MisuraAlternata(stato, Lettura(disco, "CoordSes.txt"), Lettura(disco, "CoordLun.txt"));
    Contatori c;
    c.differenza_ms = 1000.0 * (t.secondo - t.primo) / static_cast<double>(stato.iterations());
    ScriviContatori(stato, c);
}
BENCHMARK(BM_DifferenzaFileEnormeSuNormale)->Unit(benchmark::kMicrosecond);

}  // namespace
