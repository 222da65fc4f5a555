// The splash window frmSplash: measures the screen and the taskbar once for the
// whole run (GeometriaSchermo), may warn about them, and waits. Any key that
// types a character, or a click on the frame with the logo and the titles, ends
// it (ChiudiPresentazione): the planetarium window is created hidden (creating
// the sextant and lunar-distances windows hidden with it), the sextant window is
// shown, and the splash closes; then what the start-up has to say is told over
// the sextant window, as every window's messages open over their window: a save
// the loads made that failed (fuoco.h), a rewrite in place a death interrupted,
// the files the loads found and could not read (FileNonLetti). Closed any other way
// before that (the window manager's close: Alt+F4, a taskbar's or a pager's), it
// ends the program, which has no other window yet. Closed while the start-up runs (a load may show a
// message meanwhile), it stays until the main window shows, and then closes.
#pragma once

#include <QWidget>

class GestoreFinestre;
class QFrame;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(GestoreFinestre& gestore);

    // The splash's load: the common layout into the window manager's record,
    // the version and title labels, the warnings (before the splash shows).
    void GeometriaSchermo();
    // The end of start-up (runs once): first the temporary files that a save
    // killed half-way left beside the four files are removed.
    void ChiudiPresentazione();

    // "per " and the name of the operating system the application runs on.
    static QString TestoPiattaforma(const QString& nomeSistema);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    GestoreFinestre& gestore_;
    QFrame* cornice_;
    bool chiusa_ = false;  // the start-up has begun
    bool finita_ = false;  // the start-up has shown the main window
};
