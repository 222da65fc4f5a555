// The four windows of the application and the start-up, navigation and exit
// that tie them together.
//
// The planetarium, sextant and lunar-distances windows are created hidden at
// start-up and stay in being until the end (they hold the shared state, the
// progress bar and the one Delta T setting); closing one by its title bar only
// hides it. The route window is created the first time it is shown, and closing
// it by its title bar destroys it: the next show creates it again from its
// design. The application ends when the last visible window is closed, or at
// once by "&Esci" or the Esc key in any window.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "windows/comune/calcoli/disposizione_finestre.h"
#include "windows/comune/file_non_letti.h"

class FinestraStrova;
class CorniceDeltaT;
class ImpostazioneDeltaT;
class QWidget;

enum class IdFinestra { Planetario = 0, Sestante = 1, Distanze = 2, Interpolazioni = 3 };

// The object name of each window (frmStrova1, frmSestante, Distanze, Interpolazioni).
QString NomeFinestra(IdFinestra id);

class GestoreFinestre : public QObject {
    Q_OBJECT
public:
    using Fabbrica = std::function<FinestraStrova*(GestoreFinestre&)>;

    // The manager follows one Delta T setting (the application's shared one
    // unless given another): its captions go to the two caption labels.
    GestoreFinestre();
    explicit GestoreFinestre(ImpostazioneDeltaT& impostazioneDeltaT);
    ~GestoreFinestre() override;

    // Who builds each window (the application registers the four), and the
    // files of the current directory in which that window keeps its boxes.
    void Registra(IdFinestra id, Fabbrica fabbrica, QStringList fileDati = {});
    // The files of every registered window, in the order of the windows.
    QStringList FileDati() const;

    // The common layout, computed once by the splash; the desktop's available
    // area (pixels) into which every window's origin is moved.
    DisposizioneFinestre disposizione;
    QRect areaDisponibile;
    // The windows' files that their loads found and could not read, kept as
    // they are until the user changes what they keep.
    FileNonLetti fileNonLetti;

    // The window if it exists, else nullptr.
    FinestraStrova* Esistente(IdFinestra id) const;
    // The window, created hidden (its load run) if it does not exist yet.
    FinestraStrova* Ottieni(IdFinestra id);
    // Shows a window modeless and in front, creating it first if needed.
    void Mostra(IdFinestra id);

    // The splash while it exists (closed by the exit like any window).
    void ImpostaSplash(QWidget* splash);
    QWidget* Splash() const;

    // The exit from window "da": first the edit in progress in every window
    // ends (TerminaModifiche); then it closes the sextant, the splash, the
    // lunar-distances and the route window, in this order, with the planetarium
    // in the place of "da" (those not open are skipped), then "da" itself, and
    // ends the application. A check that speaks spends the exit: nothing is
    // closed, and the next exit, on what the check left, ends.
    void EsciProgramma(IdFinestra da);
    // The program is about to end (an exit, or the window manager closing the
    // last visible window): the edit in progress in every window, "da" first,
    // ends as leaving its box would (its check, the computation it asks for, its
    // file). No window moves for a check that stays silent, a hidden one stays
    // hidden and the end goes on; a check that speaks brings its window to the
    // front (shown again if hidden) just before its message, which opens over
    // it. The first that speaks ends the pass, and true is returned: the end
    // is spent. Once every edit has ended, a save that failed while the user
    // typed is told (its message does not spend the end).
    bool TerminaModifiche(IdFinestra da);
    // Whether some window holds an edit that the program's end must end first
    // (a failed save waiting for its edit's end counts).
    bool ModificaInCorso() const;
    // Whether the window is the last one shown (the splash counts): closing it
    // ends the application.
    bool UltimaVisibile(const QWidget* finestra) const;
    // How the application ends (QCoreApplication::exit by default; tests record it).
    std::function<void()> termina;

    // The Delta T caption, sent by every application of the setting: written to
    // Labeldt of the sextant window and to Labeldtdis of the lunar-distances
    // window, creating them (hidden) if they do not exist yet.
    void ScriviDidascaliaDeltaT(const QString& testo);
    // The one Delta T setting, which every window's time block applies.
    ImpostazioneDeltaT& ImpostazioneDT() const { return impostazioneDeltaT_; }
    // The Delta T frame of the planetarium window (creating that window hidden,
    // which reads DeltaT.txt into the setting).
    CorniceDeltaT* CorniceDT();
    // Before a window's computation reads the Delta T setting: checks what was
    // typed into the planetarium's Delta T box and never checked there (the
    // user came straight to this window, or the program's own button took no
    // focus from the box), as leaving the box would: a refused value is told
    // over `finestra`, emptied from the box and from DeltaT.txt. True when the
    // check spoke: the computation does not run, and the press that asked for it
    // is spent, the results and captions as they were.
    bool ControllaDeltaTDigitato(QWidget* finestra);
    // Applies the setting to a model value computed by any window, once the
    // planetarium window (and so the setting read from its file) exists: the
    // value to use, with the captions written.
    double ApplicaModoDeltaT(double valoreModello);

private:
    // Shows the window modeless, in front and active.
    static void PortaDavanti(FinestraStrova* f);

    std::array<Fabbrica, 4> fabbriche_;
    std::array<QStringList, 4> fileDati_;
    std::array<QPointer<FinestraStrova>, 4> finestre_;
    std::array<bool, 4> inCreazione_{};
    QPointer<QWidget> splash_;
    ImpostazioneDeltaT& impostazioneDeltaT_;
    int iscrizioneDidascalie_ = 0;
};
