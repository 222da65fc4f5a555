// The character-cell printer shared by the printouts of the planetarium table and
// of the route table.
//
// The page is addressed in character cells of 120 twips across and 240 twips
// down, from the top-left corner of the printable area; positions are real
// numbers. The printer keeps a current position; a text printed "as a line" goes
// to that position and moves the position to the start of the next line (the
// line height of the current font). Only the size and the weight of the printer's
// own typeface are chosen. Right alignment measures the text in the printer's own
// font, so that a column of numbers ends where it should on paper.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;
class QPrinter;

// Any failure of a printing step after the dialog.
struct ErroreStampante : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class StampanteCaratteri {
public:
    static constexpr double TwipsColonna = 120;
    static constexpr double TwipsRiga = 240;

    virtual ~StampanteCaratteri() = default;

    // The print dialog; false when the user cancels it (nothing is printed).
    virtual bool Dialogo(QWidget* genitore) = 0;
    // The document begins; throws ErroreStampante when the printer cannot start.
    virtual void Inizia() = 0;
    virtual void Carattere(double punti, bool grassetto) = 0;
    virtual void NuovaPagina() = 0;
    // The end of the document, which sends it to the printer.
    virtual void Fine() = 0;
    // Width of a text and height of one line in the current font, in cells.
    virtual double LarghezzaCelle(const QString& testo) const = 0;
    virtual double AltezzaRigaCelle() const = 0;
    // Height of the current font above its baseline, in cells (texts of two
    // sizes on one line share the baseline by it).
    virtual double AscendenteCelle() const { return 0.8 * AltezzaRigaCelle(); }

    double X() const { return x_; }
    double Y() const { return y_; }
    void Posiziona(double x, double y) { x_ = x; y_ = y; }

    // Prints at the current position and moves to the start of the next line.
    void StampaRiga(const QString& testo);
    // Prints with its left end at column x of the current line; the position
    // stays on this line.
    void StampaA(double x, const QString& testo);
    // Prints so that the text ends at column c of the current line.
    void StampaDestra(double c, const QString& testo);
    // An empty line.
    void ACapo() { x_ = 0; y_ += AltezzaRigaCelle(); }

protected:
    virtual void Disegna(double x, double y, const QString& testo) = 0;

private:
    double x_ = 0, y_ = 0;
};

// The printer and dialog of the desktop, over QPrinter and QPrintDialog.
class StampanteQt : public StampanteCaratteri {
public:
    StampanteQt();
    ~StampanteQt() override;
    // A printer that writes a PDF file and shows no dialog (tests, previews).
    static std::unique_ptr<StampanteQt> PerPdf(const QString& percorso);

    bool Dialogo(QWidget* genitore) override;
    void Inizia() override;
    void Carattere(double punti, bool grassetto) override;
    void NuovaPagina() override;
    void Fine() override;
    double LarghezzaCelle(const QString& testo) const override;
    double AltezzaRigaCelle() const override;
    double AscendenteCelle() const override;

protected:
    void Disegna(double x, double y, const QString& testo) override;

private:
    struct Dati;
    std::unique_ptr<Dati> d_;
};

// Test double: records what would be printed, where, and in which font.
class StampanteRegistrata : public StampanteCaratteri {
public:
    struct Voce {
        int pagina;
        double x, y;
        QString testo;
        double punti;
        bool grassetto;
    };
    bool dialogoAccettato = true;
    int fallisceAlTesto = -1;  // the n-th text (from 0) fails, -1 never
    bool iniziata = false, finita = false;
    int pagina = 1;
    std::vector<Voce> voci;

    bool Dialogo(QWidget*) override { return dialogoAccettato; }
    void Inizia() override { iniziata = true; }
    void Carattere(double punti, bool grassetto) override { punti_ = punti; grassetto_ = grassetto; }
    void NuovaPagina() override { ++pagina; }
    void Fine() override { finita = true; }
    // A simple proportional model: a 10-point character is one cell wide.
    double LarghezzaCelle(const QString& testo) const override { return testo.size() * punti_ / 10.0; }
    double AltezzaRigaCelle() const override { return punti_ / 10.0; }

protected:
    void Disegna(double x, double y, const QString& testo) override;

private:
    double punti_ = 10;
    bool grassetto_ = false;
};

enum class EsitoStampa { Annullata, Stampata, Fallita };

// The printing convention: the dialog first (a cancel prints nothing and says
// nothing), then the content and the end of the document under one failure
// handler; a failure ends the printout and shows testoErrore under the title
// "La stampante non è pronta" with the exclamation icon.
EsitoStampa EseguiStampa(StampanteCaratteri& stampante, QWidget* genitore,
                         const QString& testoErrore,
                         const std::function<void(StampanteCaratteri&)>& contenuto);

// The message of a printer that is not ready (the route printout adds a full stop).
QString TestoStampanteNonPronta();
QString TitoloStampanteNonPronta();
