// Builders of the controls the navigation windows lay out in design twips: any
// control created with its design name (Nuovo), a numeric box with its key
// filter and tooltip, a locked result box, an option button, a frame, an
// editable list. Each control gets its object name and
// records its design rectangle and font with Progetta(), so the layout rule
// scales it and tests find it by name. Also the passage of texts between the
// controls and the plain computations (Q, S, Voci, RigheDelFile).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "services/ingresso.h"
#include "windows/comune/filtri.h"
#include "windows/comune/lista_modificabile.h"
#include "windows/comune/progetto.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// A control of the window's design: created in its container with its design
// name; the arguments are those its constructor takes before the parent.
template <class Controllo, class... Argomenti>
Controllo* Nuovo(QWidget* contenitore, const char* nome, const Argomenti&... argomenti)
{
    auto* c = new Controllo(argomenti..., contenitore);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

// The tooltips the numeric boxes share.
QString TooltipIntero();  // "Inserire un valore intero"
QString TooltipPrimi();   // minutes 0 to 59.999, typed with a point
QString TooltipPunto();   // "Usare il punto e non la virgola per separare ..."

// A numeric box (design 495 x 285 twips unless told) with its key filter.
QLineEdit* Casella(QWidget* contenitore, const char* nome, const QString& testo, double sinistra, double alto,
                   const QString& tooltip, FamigliaFiltro famiglia, double larghezza = 495,
                   double altezza = 285, CarattereProgetto carattere = CarattereNormale());

// A locked box that shows a result.
QLineEdit* CasellaRisultato(QWidget* contenitore, const char* nome, double sinistra, double alto,
                            double larghezza, double altezza, CarattereProgetto carattere = CarattereNormale());

QRadioButton* Opzione(QWidget* contenitore, const char* nome, const QString& testo, double sinistra,
                      double alto, double larghezza, double altezza);

QGroupBox* Cornice(QWidget* contenitore, const char* nome, const QString& titolo, double sinistra,
                   double alto, double larghezza, double altezza);

// A combo box that takes typed text as well as a pick from its list, its text
// the first entry (ElencoModificabile: a text that names an entry but for its
// letter case is that entry, and a step moves from the entry shown). Typing adds
// no item; by default what is typed counts letter for letter, with no completion.
QComboBox* ListaModificabile(QWidget* contenitore, const char* nome, const QStringList& voci,
                             double sinistra, double alto, double larghezza, double altezza,
                             CarattereProgetto carattere = CarattereNormale(),
                             Completamento completamento = Completamento::Nessuno);

// After the layout: a control whose text is wider than the control (a label
// or option on one line, a word-wrapped label taller than its box, a frame's
// title, a box with the longest text it will show) keeps its place and size
// and draws with the narrow cut of its typeface, when it has one. The design
// texts were laid out for a typeface narrower than its metric substitute.
// True when the text now fits.
bool StringiSeNonEntra(QWidget* controllo, const QString& testoPiuLungo = QString());
// The same for every label, option button and frame inside a window.
void StringiTestiCheNonEntrano(QWidget* finestra);
// A one-line label whose text is written while the program runs (the Delta T
// captions): back to its design font at the scale factor, then, when the text
// is wider than the label, the narrow cut of the typeface, then smaller sizes
// until the whole text fits.
void AdattaTestoAllEtichetta(QLabel* etichetta, double fattoreScala);
// Whether the control's text (or the given one) fits it as it stands.
bool TestoEntra(const QWidget* controllo, const QString& testoPiuLungo = QString());
// The narrow cut of a typeface ("Liberation Sans Narrow"), or an empty text.
QString FamigliaStretta(const QString& famiglia);

// The items of a list, from the plain computations' texts.
QStringList Voci(const std::vector<std::string>& voci);
// The first `quante` lines of a text file of the current directory, through the
// platform's text files, for the plain computations' rules: nothing when the
// file cannot be read, nothing in the place of an unusable line.
RigheFile RigheDelFile(const char* nome, int quante);
