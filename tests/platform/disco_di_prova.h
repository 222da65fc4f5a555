// A disk as a test wants it, while it lives: the system's own calls, some of
// whose answers the test changes, to play a disk it cannot mount here (btrfs,
// overlayfs, ext2, ramfs, NFS, a full disk, an I/O error, a second writer),
// a record of the calls made on one file the test watches, each with the
// file's size and first bytes at that moment, and a record of every call on
// any file, each with the file it touched (its device, inode and number of
// names at that moment), so that the order of steps on the writer's other
// files (the new file, the copy of the old bytes, a folder) can be told.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/chiamate_del_disco.h"

class DiscoDiProva : public ChiamateDelDiscoReali {
public:
    enum class Chiamata { Tipo, Riserva, SuDisco, Rinomina, Blocca, Scrivi, Accorcia, Collega, Scollega, Leggi, Esamina };

    // One call on the watched file: which, its argument (Riserva: the mode;
    // Accorcia: the size asked for) and the file as it was just before.
    struct Voce {
        Chiamata chiamata;
        long argomento;
        off_t misura;
        QByteArray contenuto;
    };

    // One call on any file: which, the file it touched as it was just before
    // (Rinomina: the file `nome` named), its argument as in Voce, and
    // Riserva's range or Rinomina's two names.
    struct Passo {
        Chiamata chiamata = Chiamata::Tipo;
        dev_t dev = 0;
        ino_t ino = 0;
        nlink_t collegamenti = 0;  // 0: a file with no name (yet)
        long argomento = 0;
        off_t da = 0, quanti = 0;
        QByteArray nome, altroNome;
        bool Di(dev_t d, ino_t i) const { return ino != 0 && dev == d && ino == i; }
    };
    std::vector<Passo> passi;

    DiscoDiProva() { ChiamateDelDisco::Installa(this); }
    ~DiscoDiProva() override { ChiamateDelDisco::Installa(nullptr); }
    DiscoDiProva(const DiscoDiProva&) = delete;
    DiscoDiProva& operator=(const DiscoDiProva&) = delete;

    // --- what the test changes ---
    long tipo = 0;                    // not 0: every file's file system is of this type (statfs's f_type)
    bool senzaFileSenzaNome = false;  // no file with no name (O_TMPFILE), as ramfs, vfat, NFS
    long nomeMassimo = 0;             // not 0: the longest name every folder reports
    bool senzaScambio = false;        // no rename that exchanges two files (NFS)
    bool senzaEsclusiva = false;      // no rename that refuses to replace a file (NFS)
    bool senzaRiserva = false;        // no space reserved ahead (ext2, ext3, ramfs)
    // Runs before each call on a file descriptor: an error number makes the
    // call fail with it; 0 lets it be made. `osservato` tells whether the call
    // is on the watched file.
    std::function<int(Chiamata, int fd, bool osservato)> prima;

    // --- the watched file ---
    // The file `percorso` names now is the one watched (its device and inode).
    void Osserva(const QString& percorso)
    {
        struct stat st {};
        if (::stat(QFile::encodeName(percorso).constData(), &st) == 0) {
            dev_ = st.st_dev;
            ino_ = st.st_ino;
        }
    }
    bool Osservato(int fd) const
    {
        struct stat st {};
        return ino_ != 0 && fd >= 0 && ::fstat(fd, &st) == 0 && st.st_dev == dev_ && st.st_ino == ino_;
    }
    std::vector<Voce> registro;

    // --- the calls ---
    long TipoDelDisco(int fd) override
    {
        if (int e = Prima(Chiamata::Tipo, fd, 0)) return Fallisci(e);
        return tipo ? tipo : ChiamateDelDiscoReali::TipoDelDisco(fd);
    }
    int Riserva(int fd, int modo, off_t da, off_t quanti) override
    {
        if (int e = Prima(Chiamata::Riserva, fd, modo, nullptr, nullptr, da, quanti)) return Fallisci(e);
        if (senzaRiserva) return Fallisci(EOPNOTSUPP);
        return ChiamateDelDiscoReali::Riserva(fd, modo, da, quanti);
    }
    int SuDisco(int fd) override
    {
        if (int e = Prima(Chiamata::SuDisco, fd, 0)) return Fallisci(e);
        return ChiamateDelDiscoReali::SuDisco(fd);
    }
    int ApriSenzaNome(const char* cartella, int flag, mode_t modo) override
    {
        if (senzaFileSenzaNome) return Fallisci(EOPNOTSUPP);
        return ChiamateDelDiscoReali::ApriSenzaNome(cartella, flag, modo);
    }
    int Rinomina(const char* da, const char* a, unsigned flag) override
    {
        if (int e = Prima(Chiamata::Rinomina, -1, long(flag), da, a)) return Fallisci(e);
        if (senzaScambio && (flag & RENAME_EXCHANGE)) return Fallisci(EINVAL);
        if (senzaEsclusiva && (flag & RENAME_NOREPLACE)) return Fallisci(EINVAL);
        return ChiamateDelDiscoReali::Rinomina(da, a, flag);
    }
    int Blocca(int fd, int operazione) override
    {
        if (int e = Prima(Chiamata::Blocca, fd, operazione)) return Fallisci(e);
        return ChiamateDelDiscoReali::Blocca(fd, operazione);
    }
    ssize_t Scrivi(int fd, const void* dati, size_t quanti, off_t dove) override
    {
        if (int e = Prima(Chiamata::Scrivi, fd, long(dove))) return Fallisci(e);
        return ChiamateDelDiscoReali::Scrivi(fd, dati, quanti, dove);
    }
    int Accorcia(int fd, off_t misura) override
    {
        if (int e = Prima(Chiamata::Accorcia, fd, long(misura))) return Fallisci(e);
        return ChiamateDelDiscoReali::Accorcia(fd, misura);
    }
    long NomeMassimo(const char* cartella) override
    {
        return nomeMassimo ? nomeMassimo : ChiamateDelDiscoReali::NomeMassimo(cartella);
    }

    // Runs before each call on a name (Collega: the name given; Scollega):
    // an error number makes the call fail with it; 0 lets it be made.
    std::function<int(Chiamata, const QString& nome)> primaDelNome;
    // What statx tells of every file: -1 as the system tells it; 0 or 1
    // whether it is the root of a mount, as a kernel that knows it tells;
    // 2 a kernel that does not know it (before Linux 5.8).
    int radiceDiMontaggio = -1;
    // Every file on a device of its own, not its folder's (overlayfs over
    // layers on different disks).
    bool altroDispositivo = false;

    // Collega is recorded among the steps too (the file `da` leads to, a
    // descriptor's name followed where AT_SYMLINK_FOLLOW asks; its two
    // names), but not shown to `prima`.
    int Collega(const char* da, const char* a, int flag) override
    {
        Passo passo;
        passo.chiamata = Chiamata::Collega;
        passo.argomento = flag;
        passo.nome = da;
        passo.altroNome = a;
        struct stat toccato {};
        if (((flag & AT_SYMLINK_FOLLOW) ? ::stat(da, &toccato) : ::lstat(da, &toccato)) == 0) {
            passo.dev = toccato.st_dev;
            passo.ino = toccato.st_ino;
            passo.collegamenti = toccato.st_nlink;
        }
        passi.push_back(passo);
        if (int e = primaDelNome ? primaDelNome(Chiamata::Collega, QFile::decodeName(a)) : 0) return Fallisci(e);
        return ChiamateDelDiscoReali::Collega(da, a, flag);
    }
    int Scollega(const char* nome) override
    {
        if (int e = primaDelNome ? primaDelNome(Chiamata::Scollega, QFile::decodeName(nome)) : 0) return Fallisci(e);
        return ChiamateDelDiscoReali::Scollega(nome);
    }
    // Reads and statx go to `prima` without a record: the record is of the
    // calls that change the file.
    ssize_t Leggi(int fd, void* dati, size_t quanti, off_t dove) override
    {
        if (int e = prima ? prima(Chiamata::Leggi, fd, Osservato(fd)) : 0) return Fallisci(e);
        return ChiamateDelDiscoReali::Leggi(fd, dati, quanti, dove);
    }
    int Esamina(int fd, unsigned maschera, struct statx* st) override
    {
        if (int e = prima ? prima(Chiamata::Esamina, fd, Osservato(fd)) : 0) return Fallisci(e);
        if (ChiamateDelDiscoReali::Esamina(fd, maschera, st) != 0) return -1;
        if (radiceDiMontaggio == 2) {
            st->stx_attributes_mask &= ~__u64(STATX_ATTR_MOUNT_ROOT);
            st->stx_attributes &= ~__u64(STATX_ATTR_MOUNT_ROOT);
        } else if (radiceDiMontaggio >= 0) {
            st->stx_attributes_mask |= STATX_ATTR_MOUNT_ROOT;
            if (radiceDiMontaggio == 1)
                st->stx_attributes |= STATX_ATTR_MOUNT_ROOT;
            else
                st->stx_attributes &= ~__u64(STATX_ATTR_MOUNT_ROOT);
        }
        if (altroDispositivo) st->stx_dev_minor ^= 0x5a5;
        return 0;
    }

private:
    int Prima(Chiamata chiamata, int fd, long argomento, const char* nome = nullptr, const char* altro = nullptr,
              off_t da = 0, off_t quanti = 0)
    {
        Passo passo;
        passo.chiamata = chiamata;
        passo.argomento = argomento;
        passo.da = da;
        passo.quanti = quanti;
        passo.nome = nome;
        passo.altroNome = altro;
        struct stat toccato {};
        if (fd >= 0 ? ::fstat(fd, &toccato) == 0 : nome && ::lstat(nome, &toccato) == 0) {
            passo.dev = toccato.st_dev;
            passo.ino = toccato.st_ino;
            passo.collegamenti = toccato.st_nlink;
        }
        passi.push_back(passo);
        const bool osservato = Osservato(fd);
        if (osservato) {
            Voce voce{chiamata, argomento, 0, {}};
            struct stat st {};
            if (::fstat(fd, &st) == 0) voce.misura = st.st_size;
            voce.contenuto.resize(qsizetype(voce.misura));
            const ssize_t letti = ::pread(fd, voce.contenuto.data(), size_t(voce.misura), 0);
            voce.contenuto.resize(qsizetype(letti > 0 ? letti : 0));
            registro.push_back(voce);
        }
        return prima ? prima(chiamata, fd, osservato) : 0;
    }
    static int Fallisci(int errore)
    {
        errno = errore;
        return -1;
    }

    dev_t dev_ = 0;
    ino_t ino_ = 0;
};
