// The contents of the route and interpolation window: its controls, built from
// the design inventory and scaled by the common factor, and every handler
// (mean of readings, current, heading to steer, great-circle route with its
// table and printout, mixed navigation, flight-level pressure, altitude for an
// exact time, key filters, copy-down of readings, clearing of stale results).
//
// The computations are the plain functions of calcoli/; this class only reads
// the boxes, calls them and shows what they return. A typed position off the
// sphere (a latitude beyond 90 degrees, a longitude beyond 180, degrees and
// minutes taken together) shows the data message and changes nothing else
// (results, table, other boxes), in every calculator that reads a position:
// the route, its printout, mixed navigation with its limiting parallel, the
// current and the heading to steer.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "services/ingresso.h"
#include "windows/Interpolazioni/calcoli/comune.h"
#include "windows/Interpolazioni/calcoli/progetto.h"
#include "windows/Interpolazioni/calcoli/rotta.h"

class QWidget;
class QLineEdit;
class QComboBox;
class GrigliaFlex;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class PannelloInterpolazioni : public QObject {
    Q_OBJECT
public:
    // How the route table reaches the printer: the window's own printer and
    // print dialog unless a test puts another in its place.
    using Stampa = std::function<void(const interpolazioni::RisultatoRotta&, const QString& testoSegmento)>;

    // Builds every control inside `finestra` (its client area) at its design place
    // (Progetta), except the navigation and exit buttons, which the window makes.
    explicit PannelloInterpolazioni(QWidget* finestra);
    ~PannelloInterpolazioni() override;

    QWidget* Controllo(const QString& nome) const { return controlli_.value(nome); }
    QLineEdit* Casella(const QString& nome) const;
    QComboBox* Combo(const QString& nome) const;
    GrigliaFlex* Griglia() const;
    QPlainTextEdit* NavigazioneMista() const;  // Text90

    // The handlers of the buttons.
    void CalcolaMediaMisure();
    void CalcolaCorrente();
    void CalcolaPruaDaMantenere();
    // Computes the route and shows it; returns the result (the table the grid shows).
    interpolazioni::RisultatoRotta CalcolaRottaOrtodromica();
    void CalcolaNavigazioneMista();
    void StampaSuddivisione();
    void CalcolaPressioneFL();
    void CalcolaAltezzaOraEsatta();

    // The number-of-readings box: rows enabled by its text; on an edit "2" also
    // empties the mean.
    void AbilitaRigheMisure(bool modifica);

    // After the window's layout: the grid's column widths at the scale factor and
    // the order of tabs (the navigation buttons exist by then).
    void DopoDisposizione(double fattoreScala);
    void ImpostaStampa(Stampa stampa) { stampa_ = std::move(stampa); }

private:
    void Costruisci(QWidget* finestra);
    void Collega();
    // A calculator's messages, in their order.
    void Mostra(const std::vector<Messaggio>& messaggi);
    double Numero(const QString& nome) const;
    interpolazioni::AngoloDigitato Angolo(const char* gradi, const char* primi, const char* combo) const;
    void Svuota(std::initializer_list<const char*> nomi);
    void PerditaFuoco(QWidget* w);
    void RicopiaLettura(int riga, int colonna);
    void AzzeraRottaOrtodromica();
    void NascondiSuddivisione();
    void MostraTabella(const interpolazioni::TabellaRotta& tabella);
    void SceltaMetodo();
    interpolazioni::MetodoLossodromia Metodo() const;
    interpolazioni::DatiRotta DatiRotta() const;

    QWidget* finestra_;
    Stampa stampa_;
    QHash<QString, QWidget*> controlli_;
};
