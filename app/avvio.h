// Start-up wiring: which class builds each of the four windows.
#pragma once

class GestoreFinestre;
class QApplication;
class QCoreApplication;
class QString;

// Registers the four windows with the window manager, each with the files it
// keeps its boxes in.
void RegistraFinestre(GestoreFinestre& gestore);

// The start of one run, in the current folder: the folder taken for this run,
// then the splash shown (it measures the screen, may warn, and waits). A folder
// that a Strova still running uses is not shared: the user is told so and the
// start ends there, false, with no file of the folder touched; the program then
// ends. A folder where no lock can be taken starts all the same.
bool AvviaStrova(GestoreFinestre& gestore);

// Application-wide settings before any window exists: SIGPIPE ignored, the
// design typefaces and their substitutes, the name, and Qt's own texts in
// Italian.
void PreparaApplicazione(QApplication& app);

// Installs Qt's Italian translation (qtbase_it.qm) from the given folder, so that
// Qt's own dialogs and buttons speak Italian whatever the system's locale; the
// print dialog's few texts the file has no Italian for are completed from a table
// of the application's. False, and nothing changed, when the file is missing or
// unreadable.
bool CaricaTraduzioneQt(QCoreApplication& app, const QString& cartella);
