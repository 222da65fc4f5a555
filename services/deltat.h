// The one Delta T setting of the application: Delta T (TT − UT, seconds) either
// from the year model of the time block (automatic) or typed by the user (manual),
// kept from one run to the next in DeltaT.txt.
//
// The planetarium's Delta T frame shows and edits the setting; every time block
// of the planetarium, sextant and lunar-distances windows applies it, and each
// application sends the caption "Delta T automatico  64 sec." (or "Delta T manuale
// ...") to the subscribers, the caption labels of the sextant and lunar-distances
// windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ingresso.h"
#include "services/notificatore.h"

enum class ModoDeltaT { Automatico = 1, Manuale = 2 };

// Delta T as the user sees it, in the captions and in the planetarium's box: the
// plain number text (TestoNumeroSemplice) of the value rounded to a tenth of a second, halves away
// from zero (9868.8030587 → " 9868.8", 70 → " 70", −2.25 → "-2.3"). The
// computations keep the value unrounded.
std::string TestoDeltaT(double deltaT);

// The caption of the Delta T a time block used. Automatic: "Delta T automatico "
// + TestoDeltaT (the model value to a tenth of a second) + " sec.". Manual:
// "Delta T manuale " + the plain number text of the value exactly as it is used
// (63.25 → "Delta T manuale  63.25 sec."): the navigator sees the correction
// the computation applies, not a rounding of it.
std::string DidascaliaDeltaT(ModoDeltaT modo, double deltaT);

// ---- the range of a manual value ---------------------------------------------
//
// Seconds. The year model reaches about 167,000 s (46 hours) at −4713, the
// earliest year the windows compute; a manual value beyond ±200,000 s is a slip
// of the keyboard, not a clock correction, and is never handed to a time block.
inline constexpr double DeltaTMinimo = -200000;
inline constexpr double DeltaTMassimo = 200000;

// Whether the number of a Delta T text (LeggiNumero: 0 when it holds none) lies
// in that range, bounds included.
bool DeltaTAmmesso(std::string_view testo);

// The check of the Delta T box, run when the user leaves it and before any
// computation reads what the user typed there: nothing when the box's number is
// in range, else the message to show ("Il valore deve essere compreso tra
// -200000 e 200000!" under "Inserire i dati corretti", exclamation icon), after
// which the box is emptied, as the planetarium's other checks empty theirs.
std::optional<Messaggio> ControllaTestoDeltaT(std::string_view testo);

class ImpostazioneDeltaT {
public:
    // At creation: automatic, the value text empty.
    ImpostazioneDeltaT() = default;

    // Back to the state at creation (automatic, empty text, no Delta T applied
    // yet): the planetarium's frame starts from it before reading DeltaT.txt.
    void Ripristina();

    ModoDeltaT Modo() const { return modo_; }
    // Choosing the mode. Choosing manual keeps the text the automatic mode last
    // showed, which thereby becomes the manual value.
    void ScegliAutomatico();
    void ScegliManuale();

    // The value text (the planetarium's Delta T box). It is edited by the user
    // only in manual mode; in automatic mode each application overwrites it.
    const std::string& Testo() const { return testo_; }
    void ImpostaTesto(const std::string& testo);
    bool TestoModificabile() const { return modo_ == ModoDeltaT::Manuale; }

    // Applies the setting to the model value of a time block and gives the Delta T
    // to use. Automatic: the model value, and the text becomes its TestoDeltaT.
    // Manual: LeggiNumero of the text (0 when it holds no number, and 0 when the
    // number is out of range: the box's check would have emptied it). Either way
    // the caption goes to the subscribers of Didascalie.
    double ApplicaModoDeltaT(double modello);
    // The Delta T (seconds) the last application gave; 0 before the first.
    double UltimoDeltaT() const { return ultimo_; }

    // The caption after each application (sextant's and lunar-distances' labels).
    Notificatore<const std::string&> Didascalie;
    // Any change of mode or text, by the user's choice or by an application (the
    // planetarium's frame refreshes its controls from it).
    Notificatore<> Cambiamenti;

private:
    ModoDeltaT modo_ = ModoDeltaT::Automatico;
    std::string testo_;
    double ultimo_ = 0;
};

// The setting the windows share, living as long as the application.
ImpostazioneDeltaT& ImpostazioneDeltaTCondivisa();

// ---- DeltaT.txt -------------------------------------------------------------
//
// Two lines ending in CR LF: the mode " 1" (automatic) or " 2" (manual), then the
// value text (in automatic mode the TestoDeltaT of the last model value, in
// manual mode the user's text, with any line break dropped: the text still reads
// as the same number, since line breaks count as blanks).

inline constexpr const char* NomeFileDeltaT = "DeltaT.txt";

// The two lines as they stand in the file.
struct ContenutoDeltaT {
    std::string ModoDeltaT;
    std::string ValoreDeltaT;
};

// The file's content for the setting as it stands.
ContenutoDeltaT ContenutoDaImpostazione(const ImpostazioneDeltaT& impostazione);

// The two lines to write: the content with any line break of the value text
// dropped, so that the file keeps two lines. The window writes them through the
// platform's text files.
std::vector<std::string> RigheDeltaT(const ImpostazioneDeltaT& impostazione);

// Whether the Delta T box could hold the text: what its key filter (the signed
// decimals, FiltroDecimaliSegno) lets a user type, around at most one blank.
// The box is given the plain number text of the model value in automatic mode,
// whose blank stands in the sign's place of a value that is not negative
// (" 63.5"); "Man." keeps that text, and the user types before, after and
// around its blank and deletes about it, but no key puts in a second one. So
// " 63.5", " -", "- 69" (Home, then "-"), "6 3" and "63 " are the box's texts,
// and so is "". A text that neither a key nor a paste puts into the box ("nan",
// "1e5", "63,5", "65°", two blanks, a tab) is not.
bool TestoDellaCasellaDeltaT(std::string_view testo);

// Puts the lines read from the file into the setting (nullptr: a missing or
// unreadable file): mode 2 → the value text, then manual; mode 1 → automatic;
// another number → the setting stays as it is. A missing, short or unreadable
// file, a first line without a number, or in mode 2 a value the box could not
// hold as typed (TestoDellaCasellaDeltaT) or one out of range (an unusable
// line, as a missing one) gives the automatic mode: start-up goes on without
// a message. Gives false in those cases.
bool ApplicaRigheDeltaT(ImpostazioneDeltaT& impostazione, const std::vector<std::string>* righe);
// The same for the lines as the window's file reader gives them: an unusable line
// (binary, over-long) ends the reading, and it and the lines after it count as
// missing.
bool ApplicaRigheDeltaT(ImpostazioneDeltaT& impostazione, const RigheFile& righe);

// Whether the lines of a DeltaT.txt that is there (nullopt: it could not be
// read at all) hold something the reader above could not take, so that the
// setting it gives stands in for one it lost: a first line that is unusable
// (binary, over-long) or names no mode (no number, or a number other than 1
// and 2), or in the manual mode a value line that is unusable, that the box
// could not hold as typed or that its range refuses. Lines that are not there
// (an empty file, " 2" alone) lose nothing, as a missing file does not. In the
// automatic mode the value line is not looked at: every computation writes it
// anew.
bool DeltaTIlleggibile(const RigheFile& righe);
