// Qt's own dialogs and buttons (the print dialog, its page set-up and error
// texts, the standard buttons) speak Italian like the rest of the interface,
// whatever the system's locale (these tests run under C.UTF-8): the application's
// set-up loads Qt's Italian translation, and gives an Italian text to the print
// dialog's strings that file leaves in English. Without that file it still starts.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include "../comune/qt_gtest.h"
#include "app/avvio.h"

namespace {

bool TraduzioneInstallata()
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_it.qm");
}

TEST(TraduzioneQt, IDialoghiDiQtSonoInItaliano)
{
    if (!TraduzioneInstallata())
        GTEST_SKIP() << "qtbase_it.qm is not installed (make deps installs qt6-translations-l10n)";
    QDialogButtonBox pulsanti(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Cancel)->text(), "Annulla");
    EXPECT_EQ(pulsanti.button(QDialogButtonBox::Close)->text(), "Chiudi");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Stampa");
}

// The print dialog's texts that Debian's qtbase_it.qm (Qt 6.4) has no Italian for:
// on its options page, in the printer properties, and in the messages about the
// pages typed and conflicting settings.
TEST(TraduzioneQt, ITestiCheMancanoAlFileDiQt)
{
    if (!TraduzioneInstallata())
        GTEST_SKIP() << "qtbase_it.qm is not installed (make deps installs qt6-translations-l10n)";
    struct Caso {
        const char* contesto;
        const char* originale;
    } casi[] = {
        {"QPrintSettingsOutput", "Pages"},
        {"QPrintSettingsOutput", "Double Sided Printing"},
        {"QPrintSettingsOutput", "Off"},
        {"QPrintSettingsOutput", "Long side binding"},
        {"QPrintSettingsOutput", "Short side binding"},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
         "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9."},
        {"QPrintPropertiesWidget", "Advanced"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them."},
        {"QPrintDialog", "Invalid Pages Definition"},
        {"QPrintDialog",
         "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
         "define ranges and make sure ranges do not intersect with each other."},
        {"QPrintDialog", "Duplex Settings Conflicts"},
        {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?"},
        {"QPrintPropertiesDialog", "Page Setup Conflicts"},
        {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?"},
        {"QPrintPropertiesDialog", "Advanced Option Conflicts"},
        {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?"},
    };
    for (const Caso& c : casi) {
        const QString t = QCoreApplication::translate(c.contesto, c.originale);
        EXPECT_NE(t, QString::fromUtf8(c.originale)) << c.contesto << ": " << c.originale;
        EXPECT_FALSE(t.isEmpty()) << c.originale;
    }
    // The page-range message keeps its place for the text typed.
    EXPECT_TRUE(QCoreApplication::translate("QPrintDialog", casi[9].originale).contains("%1"));
}

// Every text Qt's English source gives, as its own translation: installed last,
// it is asked first, and the dialogs built meanwhile are in English.
class InInglese : public QTranslator {
public:
    QString translate(const char*, const char* originale, const char*, int) const override
    {
        return QString::fromUtf8(originale);
    }
    bool isEmpty() const override { return false; }
};

// One text of a dialog: which control, which of its texts, and the text.
struct Testo {
    std::string dove;
    QString testo;
};

// A text that is the print system's, not Qt's, so that no program translates
// it: the make and model and the location of the queue the dialog stands on,
// and the options of the queue's driver (its PPD's own names and choices) that
// the printer properties list under "Advanced".
bool TestoDelSistema(QWidget* w)
{
    const QWidget* genitore = w->parentWidget();
    if (genitore && genitore->objectName() == "printerGroup" &&
        (w->objectName() == "type" || w->objectName() == "location")) {
        const auto* stampanti = genitore->findChild<QComboBox*>("printers");
        return stampanti && stampanti->currentIndex() != stampanti->count() - 1;  // a queue, not the file
    }
    for (const QWidget* a = genitore; a; a = a->parentWidget())
        if (a->objectName() == "scrollArea" && a->parentWidget() && a->parentWidget()->objectName() == "cupsPropertiesPage")
            return true;
    return false;
}

void TestiDi(QWidget* radice, std::vector<Testo>& r)
{
    QList<QWidget*> controlli = radice->findChildren<QWidget*>();
    controlli.prepend(radice);
    for (QWidget* w : controlli) {
        if (TestoDelSistema(w)) continue;
        const std::string nome = std::string(w->metaObject()->className()) + " " + w->objectName().toStdString();
        const auto aggiungi = [&](const char* quale, const QString& t) {
            if (!t.isEmpty()) r.push_back({nome + " " + quale, t});
        };
        if (w->isWindow()) aggiungi("title", w->windowTitle());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) aggiungi("text", b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) aggiungi("text", l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) aggiungi("title", g->title());
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) aggiungi("tab", t->tabText(i));
        // The printers' names are the system's, not Qt's texts.
        if (auto* c = qobject_cast<QComboBox*>(w); c && w->objectName() != "printers")
            for (int i = 0; i < c->count(); ++i) aggiungi("item", c->itemText(i));
        aggiungi("tooltip", w->toolTip());
    }
}

// The texts of the print dialog with its options shown, then of the printer
// properties it opens (a modal dialog: read from inside its own event loop).
std::vector<Testo> TestiDelDialogoDiStampa()
{
    std::vector<Testo> r;
    QPrinter stampante;
    QPrintDialog dialogo(&stampante);
    dialogo.show();
    QCoreApplication::processEvents();
    for (QPushButton* b : dialogo.findChildren<QPushButton*>())
        if (b->text().endsWith(">>")) b->click();  // the options page
    TestiDi(&dialogo, r);
    auto* proprieta = dialogo.findChild<QPushButton*>("properties");
    EXPECT_NE(proprieta, nullptr);
    if (!proprieta) return r;
    bool letta = false;
    QTimer::singleShot(0, &dialogo, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d != &dialogo && d->isVisible()) {
                TestiDi(d, r);
                letta = true;
                d->reject();
            }
    });
    proprieta->click();
    EXPECT_TRUE(letta) << "the printer properties were not shown";
    return r;
}

// Texts that are the same in Italian: paper and unit names, page grids, "OK".
bool UgualeInItaliano(const Testo& t)
{
    static const QRegularExpression griglia(QStringLiteral(R"(^\d+ \(\d+x\d+\)$)"));
    return t.dove.find("pageSizeCombo") != std::string::npos || griglia.match(t.testo).hasMatch() ||
           QStringList{"...", "OK", "Standard", "Pica (P̸)", "Didot (DD)", "Cicero (CC)"}.contains(t.testo);
}

// On a machine with print queues too: the queue's description and its
// driver's options are the print system's texts, not Qt's.
TEST(TraduzioneQt, NessunTestoDelDialogoDiStampaRestaInInglese)
{
    if (!TraduzioneInstallata())
        GTEST_SKIP() << "qtbase_it.qm is not installed (make deps installs qt6-translations-l10n)";
    InInglese inglese;
    QCoreApplication::installTranslator(&inglese);
    const std::vector<Testo> originali = TestiDelDialogoDiStampa();
    QCoreApplication::removeTranslator(&inglese);
    const std::vector<Testo> tradotti = TestiDelDialogoDiStampa();
    ASSERT_EQ(tradotti.size(), originali.size());
    EXPECT_GT(tradotti.size(), 100u);
    for (std::size_t i = 0; i < tradotti.size(); ++i) {
        ASSERT_EQ(tradotti[i].dove, originali[i].dove) << i;
        if (!UgualeInItaliano(tradotti[i])) {
            EXPECT_NE(tradotti[i].testo, originali[i].testo)
                << tradotti[i].dove << " stays in English: " << tradotti[i].testo.toStdString();
        }
    }
}

TEST(TraduzioneQt, SenzaIlFileDiTraduzioneSiParteLoStesso)
{
    QTemporaryDir vuota;
    ASSERT_TRUE(vuota.isValid());
    EXPECT_FALSE(CaricaTraduzioneQt(*QCoreApplication::instance(), vuota.path()));
    EXPECT_FALSE(CaricaTraduzioneQt(*QCoreApplication::instance(), vuota.filePath("non_esiste")));
    // A failed load leaves what was loaded before in place.
    if (TraduzioneInstallata()) {
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annulla");
    }
}

}  // namespace
