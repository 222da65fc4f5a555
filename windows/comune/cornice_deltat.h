// The frame "Delta T" of the planetarium window: the controls of the one Delta T
// setting of the whole application (ImpostazioneDeltaT, shared by every window's
// time block).
//
//   Option1dt "Aut."  automatic: Delta T from the year model, shown in Textdt
//   Option2dt "Man."  manual: Delta T typed in Textdt (signed decimals)
//   Textdt            disabled in automatic mode
//
// The frame is a view of the setting: the controls follow its notices of change
// (so after every time block in automatic mode Textdt shows the model value),
// and the user's choices and typing go into it. The captions "Delta T
// automatico ..." / "Delta T manuale ..." that every application of the setting
// sends reach the sextant's Labeldt and the lunar-distances window's Labeldtdis
// through the window manager. The setting is kept in DeltaT.txt (two lines: " 1"
// or " 2", then the text of Textdt), read and written by the setting's own rules
// over the platform's text files: after every planetarium computation, and at
// every edit of a manual value; while the box holds a value its check refuses,
// the file keeps the value the edit began from, or the one its check last took
// (from any window: a value a fix was computed with stays the file's).
//
// The planetarium window places the frame, but every window reaches it: the
// window manager finds it for the captions, and the sextant and lunar-distances
// windows run its check of what was typed before they compute.
#pragma once

#include <QGroupBox>
#include <QStringList>

class FileNonLetti;
class GestoreFinestre;
class ImpostazioneDeltaT;
class QLineEdit;
class QRadioButton;
class TestiDelFile;

class CorniceDeltaT : public QGroupBox {
    Q_OBJECT
public:
    // Puts the setting back to its state at creation (automatic, Textdt empty
    // and disabled) and follows it from then on.
    CorniceDeltaT(QWidget* genitore, GestoreFinestre& gestore);
    ~CorniceDeltaT() override;

    bool Automatico() const;
    QString Testo() const;

    // Reads DeltaT.txt into the setting: " 2" restores the manual mode with
    // line 2 in Textdt, " 1" the automatic mode, another number leaves the
    // setting as it is; a missing, short or unreadable file, a first line
    // without a number, or an unusable line (binary, over-long) gives the
    // automatic mode. A file that is there and was not read
    // (DeltaTIlleggibile) is kept as it is until the user changes the mode or
    // the manual value, and is told once at the end of the start-up
    // (FileNonLetti).
    void LeggiDeltaT();
    // Rewrites DeltaT.txt from the setting (platform/sostituzione.h: the file
    // kept what it was); false when the write failed, which the user is told
    // as a failed save is (fuoco.h). A file not read and not changed since is
    // left alone (true).
    bool SalvaDeltaT() const;

    // The range check of Textdt (ControllaTestoDeltaT), run when the user leaves
    // the box; a failure shows its message over `genitore`, empties the box and
    // gives true.
    bool ControllaTesto(QWidget* genitore);
    // The same check, when the user has typed into Textdt since its last check:
    // every computation that reads the setting runs it first, however it starts
    // (a scroll bar or an access key takes no focus from the box, and another
    // window's button takes none at all). True when it showed its message: the
    // computation then does not run, and the press that asked for it is spent.
    bool ControllaSeModificato(QWidget* genitore);

signals:
    // The window recomputes: an option chosen, or one of the three controls left.
    void Ricalcola();

private:
    // The controls from the setting (signals blocked: no notice comes back).
    void Aggiorna();
    // "Aut." chosen or left: Textdt shows the last Delta T to a tenth of a second.
    void MostraUltimoDeltaT();
    // The two lines a save writes.
    QStringList RigheDaSalvare() const;
    // What of those lines the user sets: the mode, and in the manual mode the value.
    static QStringList Impostazione(const QStringList& righe);

    ImpostazioneDeltaT& impostazione_;
    FileNonLetti& nonLetti_;
    int iscrizione_ = 0;
    QRadioButton* opzioneAut_;
    QRadioButton* opzioneMan_;
    QLineEdit* testo_;
    TestiDelFile* testiFile_;
};
