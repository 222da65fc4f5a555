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
//
// The printer knows the printable area of its sheet (the paper and orientation
// chosen in the dialog, less the margins). A printout lays itself out on it:
// where the sheet is narrower than the layout the whole page is drawn smaller by
// one scale, its columns in their places, and where it is shorter a new page
// begins before the line that would pass the printable bottom; on a sheet the
// layout fits, the pages are the layout's own.
//
// A printout writes its whole document, page after page; the printer sends to
// paper only what the print dialog asked for: the chosen pages, in the chosen
// order, as many copies as the print system does not make itself. A page left
// out costs no sheet, and the first page printed is the first sheet.
//
// Type smaller than PuntiMinimiLeggibili cannot be read: a sheet on which a
// printout would be that small, or on which a page's first lines do not fit
// the printable height, prints nothing and says so. A choice of pages that the
// document does not have on the sheet chosen says so too. While the sheets are
// written the user sees their progress and may stop the printout.
#pragma once

#include "platform/sostituzione.h"

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QWidget;
class QPrinter;
class QPrintDialog;

// Any failure of a printing step after the dialog.
struct ErroreStampante : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A failure of the output file, not of a printer: the file chosen and the
// outcome of its replacement (the kind of failure, the system's error, where
// its old bytes wait, whole, when they could not be put back), from which
// the message's words are chosen.
struct ErroreFileDiStampa : ErroreStampante {
    ErroreFileDiStampa(QString file_, EsitoSostituzione esito_)
        : ErroreStampante("the output file could not be written"), file(std::move(file_)), esito(std::move(esito_))
    {
    }
    QString file;
    EsitoSostituzione esito;
};

// What the print dialog asks for: which pages of the document (numbered from 1),
// whether the last page comes out first, and the copies the program makes itself
// (1 where the print system makes them), collated (1 2 1 2) or not (1 1 2 2).
struct SelezioneStampa {
    struct Intervallo {
        int da, a;
    };
    std::vector<Intervallo> intervalli;  // none: every page
    bool ultimaPerPrima = false;
    int copie = 1;
    bool fascicolate = true;

    bool Comprende(int pagina) const;
};

// The document pages in the order of the sheets sent, for a document of
// `pagine` pages.
std::vector<int> FogliDaStampare(const SelezioneStampa& selezione, int pagine);

// The dialog's choice over the document as it is printed. The dialog offered
// pages 1 to `offerte`, counted on the sheet it opened with; the sheet chosen in
// it may hold the document in more pages or in fewer. A range that reaches the
// last page offered reaches the document's last page, whatever its number (the
// dialog could offer no further); pages the document does not have are none.
// `offerte` 0 (not known): the choice as it stands.
SelezioneStampa SelezioneSulDocumento(SelezioneStampa selezione, int offerte);

// The printable area of a sheet, in character cells: columns of 120 twips
// across, lines of 240 twips down.
struct AreaStampabile {
    double colonne = 0, righe = 0;
};
// The printable area of a page layout: its paper and orientation less its margins.
AreaStampabile AreaDi(const QPageLayout& pagina);
// The printable area of a paper and orientation on the desktop printer writing
// a PDF file (Qt's margins for it).
AreaStampabile AreaDelFoglio(QPageSize::PageSizeId carta, QPageLayout::Orientation orientamento);
// A sheet no printout fills: nothing is scaled, and no page ends early.
AreaStampabile AreaSenzaLimiti();

// The smallest type a printout is printed in, in points. Four points is the
// smallest type printed to be read without a lens (dictionaries, timetables and
// tables of figures go down to 4.5 or 5): the letters of a sans-serif face are
// then about 0.7 mm high. On A6, the smallest usual paper, both printouts stay
// above it (4.6 and 4.7 points, landscape 6.6 and 6.8); on A7 portrait (3.1
// points) and below they would not.
inline constexpr double PuntiMinimiLeggibili = 4;

// A printout laid out on the printer's sheet, as the printing convention checks
// it before anything is written.
struct ImpaginazioneSulFoglio {
    int pagine = 0;      // the document's pages on the sheet (0: not known)
    double punti = 0;    // its smallest type as printed, in points (0: not known)
    bool entra = true;   // a page's first lines fit the sheet's printable height
};

class StampanteCaratteri {
public:
    static constexpr double TwipsColonna = 120;
    static constexpr double TwipsRiga = 240;

    // One text as it goes to paper: its document page, its place and its font.
    struct Testo {
        int pagina;
        double x, y;
        QString testo;
        double punti;
        bool grassetto;
    };

    virtual ~StampanteCaratteri() = default;

    // The printable area of the sheet the printer prints on, in the sheet's
    // cells (what the dialog chose, once it has been accepted).
    virtual AreaStampabile Area() const = 0;
    // The scale of the printout on the sheet: 1 as laid out; below 1 where the
    // sheet is narrower than the layout, which is then drawn smaller as a whole,
    // its columns in their places: positions, font sizes and line heights alike.
    // Every position, width and height the printer takes and gives is in the
    // layout's cells, at any scale. The document begins at scale 1.
    void ImpostaScala(double scala) { scala_ = scala; }
    double Scala() const { return scala_; }
    // The printable area in the layout's cells at the current scale.
    double ColonneUtili() const { return Area().colonne / scala_; }
    double RigheUtili() const { return Area().righe / scala_; }

    // The print dialog, told how many pages the document has (0: not known) so
    // that it offers only those; false when the user cancels it (nothing is
    // printed). Accepted, it leaves its choices in Selezione().
    virtual bool Dialogo(QWidget* genitore, int pagine) = 0;
    // The document begins at page 1; throws ErroreStampante when the printer
    // cannot start the first sheet.
    void Inizia();
    void Carattere(double punti, bool grassetto);
    // The next page of the document begins.
    void NuovaPagina();
    // The end of the document: the chosen pages go out (when they had to wait
    // for the end, last first or copied) and the document is sent to the printer.
    void Fine();
    // Width of a text and height of one line in the current font, in cells.
    double LarghezzaCelle(const QString& testo) const
    {
        return LarghezzaSulFoglio(testo, punti_ * scala_, grassetto_) / scala_;
    }
    double AltezzaRigaCelle() const { return AltezzaRigaSulFoglio(punti_ * scala_, grassetto_) / scala_; }
    // Height of the current font above its baseline, in cells (texts of two
    // sizes on one line share the baseline by it).
    double AscendenteCelle() const { return AscendenteSulFoglio(punti_ * scala_, grassetto_) / scala_; }

    double X() const { return x_; }
    double Y() const { return y_; }
    void Posiziona(double x, double y) { x_ = x; y_ = y; }
    double Punti() const { return punti_; }
    bool Grassetto() const { return grassetto_; }

    // Prints at the current position and moves to the start of the next line.
    void StampaRiga(const QString& testo);
    // Prints with its left end at column x of the current line; the position
    // stays on this line.
    void StampaA(double x, const QString& testo);
    // Prints so that the text ends at column c of the current line.
    void StampaDestra(double c, const QString& testo);
    // An empty line.
    void ACapo() { x_ = 0; y_ += AltezzaRigaCelle(); }

    // A printout stopped half-way (a failure, the user): what was begun is
    // abandoned rather than sent, as far as the print system allows.
    void Abbandona();
    // Runs before each sheet goes out, given its number from 1; it may throw
    // to stop the printout.
    void PrimaDiOgniFoglio(std::function<void(int foglio)> azione) { primaDelFoglio_ = std::move(azione); }

    // The page of the document being written, from 1.
    int Pagina() const { return pagina_; }
    // The sheets sent to the printer so far.
    int Fogli() const { return fogli_; }
    const SelezioneStampa& Selezione() const { return selezione_; }
    void ImpostaSelezione(SelezioneStampa selezione) { selezione_ = std::move(selezione); }

protected:
    // The type on the sheet, in the sheet's cells, at a size and weight as
    // printed: the width of a text, the height of a line, the height above the
    // baseline.
    virtual double LarghezzaSulFoglio(const QString& testo, double punti, bool grassetto) const = 0;
    virtual double AltezzaRigaSulFoglio(double punti, bool grassetto) const = 0;
    virtual double AscendenteSulFoglio(double punti, bool grassetto) const
    {
        return 0.8 * AltezzaRigaSulFoglio(punti, grassetto);
    }

    // The sheets that reach the printer: the first opens the document, each
    // next one follows a new page; texts go to the sheet last begun, in the
    // sheet's cells and size.
    virtual void ApriDocumento() = 0;
    virtual void NuovoFoglio() = 0;
    virtual void ScriviTesto(const Testo& testo) = 0;
    virtual void ChiudiDocumento() = 0;
    // The document opened is not to be sent.
    virtual void AbbandonaDocumento() = 0;

private:
    void Disegna(double x, double y, const QString& testo);
    void IniziaPagina();
    void ApriFoglio();
    // Pages are held until the end when the sheets do not follow the document.
    bool Trattiene() const { return selezione_.ultimaPerPrima || selezione_.copie > 1; }

    double x_ = 0, y_ = 0;
    double scala_ = 1;
    double punti_ = 10;
    bool grassetto_ = false;
    SelezioneStampa selezione_;
    int pagina_ = 1;
    int fogli_ = 0;
    bool paginaInStampa_ = false;
    bool documentoAperto_ = false;
    std::vector<std::vector<Testo>> trattenute_;  // by page, when held
    std::function<void(int)> primaDelFoglio_;
};

// The printer and dialog of the desktop, over QPrinter and QPrintDialog.
//
// Of the dialog's choices, the print system (CUPS) makes the copies and their
// collation, double-sided printing and several pages on a sheet for a printer;
// Qt writes the paper size, orientation and colour mode. The page range, the
// reverse order and, for a PDF file, the copies are the program's, done above.
// The dialog offers neither "selection" nor "current page", nor the page list
// and the odd/even page set, which CUPS applies to the sheets as sent rather
// than to the document's pages (and Qt 6.4 refuses a page list on a printer
// that had none before).
//
// An output file is a regular file, new or old: written through a temporary
// file (FileDiStampa), checked whole and only then put in the chosen file's
// place, an old file kept what it was. A file that cannot be written or a full
// disk is a failure of the printout, and a printout stopped half-way leaves no
// file of its own. An old file another program holds locked is waited for
// inside the progress window (TestoAttesaDelFile), where "Annulla" abandons
// the printout as at any sheet; held still after AttesaDelFileDiStampa, the
// printout fails saying so. A printer's job is handed to the print system (CUPS) when
// the document ends; Qt can neither withdraw the sheets already written when a
// printout stops half-way nor tell whether CUPS took the job.
//
// The dialog's file names are completed and browsed without opening any file,
// and a name that is not a file is refused there (NomiDiFileSicuri).
class StampanteQt : public StampanteCaratteri {
public:
    StampanteQt();
    ~StampanteQt() override;
    // A printer that writes a PDF file and shows no dialog (tests, previews): its
    // QPrinter (Dispositivo) holds the choices as a dialog would leave them. It
    // starts from Qt's defaults, not from the choices of the run.
    static std::unique_ptr<StampanteQt> PerPdf(const QString& percorso);

    // Within a run each printout offers the printer, the output file, the
    // paper and the orientation of the last printout whose dialog was accepted:
    // a new desktop printer starts from them. They are kept in memory only.
    static void RicordaScelte(const QPrinter& printer);
    static void ApplicaScelteRicordate(QPrinter& printer);
    static void DimenticaScelte();

    bool Dialogo(QWidget* genitore, int pagine) override;
    // The paint rectangle of the printer's page layout: its paper and
    // orientation less the margins of the printer (or of the PDF file).
    AreaStampabile Area() const override;

    QPrinter& Dispositivo();
    // The dialog as this printer shows it, for a document of `pagine` pages;
    // `file`, the output file its printer wrote to before the dialog was built
    // (empty: a print queue), is where it opens.
    static void PreparaDialogo(QPrintDialog& dialogo, int pagine, const QString& file = QString());
    // What a printer left by the dialog asks the program to do.
    static SelezioneStampa SelezioneDi(const QPrinter& printer);

protected:
    double LarghezzaSulFoglio(const QString& testo, double punti, bool grassetto) const override;
    double AltezzaRigaSulFoglio(double punti, bool grassetto) const override;
    double AscendenteSulFoglio(double punti, bool grassetto) const override;
    void ApriDocumento() override;
    void NuovoFoglio() override;
    void ScriviTesto(const Testo& testo) override;
    void ChiudiDocumento() override;
    void AbbandonaDocumento() override;

private:
    friend class StampanteRegistrata;  // measures in this printer's type
    struct Dati;
    struct SenzaScelteRicordate {};
    explicit StampanteQt(SenzaScelteRicordate);
    std::unique_ptr<Dati> d_;
};

// Test double: records what would be printed, where on the sheet, in which font
// and on which sheet; its dialog leaves the choices of `sceltaDelDialogo` (and,
// when set, the sheet of `areaDopoIlDialogo`).
class StampanteRegistrata : public StampanteCaratteri {
public:
    struct Voce {
        int pagina;  // the page of the document
        double x, y;  // on the sheet, in its cells
        QString testo;
        double punti;  // as printed
        bool grassetto;
        int foglio;  // the sheet it went out on, from 1
    };
    StampanteRegistrata();
    ~StampanteRegistrata() override;

    bool dialogoAccettato = true;
    SelezioneStampa sceltaDelDialogo;
    int pagineNelDialogo = -1;  // the page count the dialog was told
    int fallisceAlTesto = -1;   // the n-th text (from 0) fails, -1 never
    bool iniziata = false, finita = false;  // the document was opened, was sent
    bool abbandonata = false;               // the document opened was abandoned
    std::vector<Voce> voci;
    // The sheet's printable area: by default one that no printout fills.
    AreaStampabile area = AreaSenzaLimiti();
    // Another sheet chosen in the dialog.
    std::optional<AreaStampabile> areaDopoIlDialogo;

    bool Dialogo(QWidget*, int pagine) override;
    AreaStampabile Area() const override { return area; }
    // Measures as the desktop printer does, in its own type, instead of the
    // simple model.
    void MisuraComeIlDesktop();

protected:
    // The simple model: a 10-point character is one cell wide, a 10-point line
    // one cell high.
    double LarghezzaSulFoglio(const QString& testo, double punti, bool grassetto) const override;
    double AltezzaRigaSulFoglio(double punti, bool grassetto) const override;
    double AscendenteSulFoglio(double punti, bool grassetto) const override;
    void ApriDocumento() override { iniziata = true; }
    void NuovoFoglio() override {}
    void ScriviTesto(const Testo& testo) override;
    void ChiudiDocumento() override { finita = true; }
    void AbbandonaDocumento() override { abbandonata = true; }

private:
    std::unique_ptr<StampanteQt> tipo_;  // the desktop type it measures in, when asked
};

enum class EsitoStampa {
    Annullata,      // the dialog was cancelled (or a printout is already being written)
    Stampata,
    Fallita,        // the printer failed: "La stampante non è pronta"; or the output file did
                    // not take the document: its own message, with the reason
    NessunaPagina,  // the pages chosen are not in the document on the sheet chosen
    FoglioInadatto, // type too small to read, or a page taller than the sheet
    Interrotta,     // the user stopped it while its sheets were written
};

// The printing convention: the dialog first (a cancel prints nothing and says
// nothing), then the content and the end of the document under one failure
// handler; a failure ends the printout and shows testoErrore under the title
// "La stampante non è pronta" with the exclamation icon, or, where the output
// file failed, what failed and why (TestoFileNonScritto): no printer is to
// blame for a file. A printout into a file that went well, but whose copy of
// the file's old bytes could not be removed, says where the copy stayed
// (TestoCopiaRimasta). While the content is
// written and the document sent, the busy cursor stands over every window (not
// over the dialog, nor over the message) and the progress of the sheets is
// shown (Avanzamento), where the user may stop the printout: it is abandoned,
// and nothing is said. `pagine` is the document's page count, which bounds the
// range the dialog offers (0: not known). A choice that holds no page of the
// document sends nothing to the printer, and says so: NessunaPagina. While one
// printout is written no other begins.
EsitoStampa EseguiStampa(StampanteCaratteri& stampante, QWidget* genitore,
                         const QString& testoErrore,
                         const std::function<void(StampanteCaratteri&)>& contenuto, int pagine = 0);
// The same for a printout laid out on the printer's sheet: `impagina` lays it
// out on the printer's sheet (leaving its scale set) and tells its pages and
// type. Its pages on the sheet the dialog opens with bound the range offered;
// after the dialog, on the sheet chosen, type smaller than
// PuntiMinimiLeggibili, or a page's first lines taller than the printable
// area, print nothing and say so (FoglioInadatto); else the content lays
// itself out and is written, and the choice of pages is read over the document
// as printed (SelezioneSulDocumento).
EsitoStampa EseguiStampa(StampanteCaratteri& stampante, QWidget* genitore,
                         const QString& testoErrore,
                         const std::function<void(StampanteCaratteri&)>& contenuto,
                         const std::function<ImpaginazioneSulFoglio(StampanteCaratteri&)>& impagina);
// True while a printout is being written.
bool StampaInCorso();

// The largest scale, 1 at most, at which a printout fits the printable width of
// the printer's sheet, left set on the printer. `larghezza` gives the printout's
// width in the layout's cells with the printer at the scale it is set to (type
// is not exactly proportional to its size, so the width is measured again at the
// scale found).
double AdattaAllaLarghezza(StampanteCaratteri& stampante, const std::function<double()>& larghezza);

// The message of a printer that is not ready (the route printout adds a full stop).
QString TestoStampanteNonPronta();
QString TitoloStampanteNonPronta();
// The message of an output file that did not take the document: the file,
// the reason, and either the copy that holds its old bytes, when they could
// not be put back, or what the user may do, by the kind of failure (a full
// disk: room to be made; a file another program writes: a wait).
QString TestoFileNonScritto(const QString& file, const EsitoSostituzione& esito);
QString TitoloFileNonScritto();
// What the progress window says while the output file waits for another
// program that holds it locked.
QString TestoAttesaDelFile(const QString& file);
// The message of an output file that took the document whole, but where the
// copy of its old bytes, made while it was rewritten, could not be removed.
QString TestoCopiaRimasta(const QString& file, const QString& copia);
QString TitoloCopiaRimasta();
// The message of a sheet a printout cannot be printed on: its type would be
// `punti` points, or (0) a page does not fit its printable height.
QString TestoFoglioInadatto(double punti);
QString TitoloFoglioInadatto();
// The message of a choice of pages the document does not have on the sheet
// chosen: the pages as chosen in the dialog, and the document's `pagine` pages
// there.
QString TestoNessunaPagina(const SelezioneStampa& selezione, int pagine);
QString TitoloNessunaPagina();

// The printer or file the print dialog opens on. Within a run it is the one
// of the last printout whose dialog was accepted: an output file is offered
// again; a printer is offered again while the system still has it (matched
// as CUPS matches queue names, whatever their case, and named as the system
// names it now); a printer that has gone is not asked for, and the system's
// default printer stands.
struct SceltaStampante {
    enum class Tipo { Predefinita, File, Stampante };
    Tipo tipo = Tipo::Predefinita;
    QString nome;  // the file or the printer
    bool operator==(const SceltaStampante&) const = default;
};
SceltaStampante StampanteDaOffrire(const std::optional<SceltaStampante>& ricordata, const QStringList& stampantiPresenti);
