// One of the application's windows on the offscreen platform, created through the
// real window manager, with recording doubles for messages, files, clock and
// screen; shared by the windows' widget tests.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QValidator>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "tests/windows/applicazione_di_prova.h"

namespace banco_finestra {

using ::Elabora;

// The text a control shows, whatever its kind.
inline QString TestoDi(QWidget* x)
{
    if (auto* e = qobject_cast<QLineEdit*>(x)) return e->text();
    if (auto* e = qobject_cast<QLabel*>(x)) return e->text();
    if (auto* e = qobject_cast<QAbstractButton*>(x)) return e->text();
    if (auto* e = qobject_cast<QGroupBox*>(x)) return e->title();
    if (auto* e = qobject_cast<QComboBox*>(x)) return e->currentText();
    return {};
}

template <class Finestra>
struct BancoFinestra : ApplicazioneDiProva {
    Finestra* w = nullptr;

    // The window `id`, its position file `nomeFile` holding `righe` when given,
    // the clock reading `ora` when given, laid out for 800 × 600 or at `fattoreScala`.
    BancoFinestra(IdFinestra id, const QString& nomeFile, std::optional<QStringList> righe,
                  std::optional<LetturaOrologio> ora = std::nullopt, double fattoreScala = 0)
        : ApplicazioneDiProva(ora.value_or(LetturaOrologio{2024, 3, 15, 10, 20, 30, -60}))
    {
        if (righe) file.file[nomeFile] = *righe;
        Installa();
        if (fattoreScala > 0) gestore->disposizione.FattoreScala = fattoreScala;
        w = static_cast<Finestra*>(gestore->Ottieni(id));
        w->show();
        QApplication::setActiveWindow(w);
        // Offscreen the window becomes active; on a bare X server (a screenshot
        // under Xvfb, no window manager) it may not, and focus checks then rest.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        else
            (void)QTest::qWaitForWindowExposed(w);
        Elabora();
    }
    ~BancoFinestra() { Rimuovi(); }
    BancoFinestra(const BancoFinestra&) = delete;
    BancoFinestra& operator=(const BancoFinestra&) = delete;

    template <class T> T* c(const char* nome) const { return Controllo<T>(w, nome); }
    QLineEdit* t(const char* nome) const { return c<QLineEdit>(nome); }
    QLabel* l(const char* nome) const { return c<QLabel>(nome); }
    QComboBox* cb(const char* nome) const { return c<QComboBox>(nome); }
    void Clic(const char* nome) const { QTest::mouseClick(c<QAbstractButton>(nome), Qt::LeftButton); }
};

// Whether a text shows a number that is none: "nan", "-nan", "inf". Words such as
// "inferiore" do not.
inline bool NonNumerico(const QString& testo)
{
    static const QRegularExpression nonNumero(QStringLiteral("(?<![A-Za-z])(nan|inf)(?![A-Za-z])"),
                                              QRegularExpression::CaseInsensitiveOption);
    return nonNumero.match(testo).hasMatch();
}

// The controls of `finestra` whose text shows a number that is none, as "name: text".
inline QStringList TestiNonNumerici(const QWidget* finestra)
{
    QStringList trovati;
    for (QWidget* w : finestra->findChildren<QWidget*>())
        if (NonNumerico(TestoDi(w))) trovati << w->objectName() + QStringLiteral(": ") + TestoDi(w);
    return trovati;
}

// `casella` given `valore` as an edit of the user's that no filter of the box
// judges (neither its key filter nor what it lets a paste put in): the windows'
// computations must hold whatever a box holds. `azione` then runs, and the box
// gets its text back.
inline void ConValoreIncollato(QLineEdit* casella, const QString& valore, const std::function<void()>& azione)
{
    SCOPED_TRACE(casella->objectName().toStdString() + " <- " + valore.left(21).toStdString());
    const QString prima = casella->text();
    const QValidator* filtro = casella->validator();
    casella->setValidator(nullptr);
    casella->selectAll();
    casella->insert(valore);  // an edit, as a paste is
    casella->setValidator(filtro);
    azione();
    casella->setText(prima);
}

// Every box the user types into (not read-only, not a list's own editor) given, in
// turn, past its filters: numbers of twenty and of 309
// digits, with or without a sign, a temperature a hair above absolute zero. For each,
// each of `pulsanti` is pressed, and no control of the window may then show "nan" or
// "inf"; `inoltre` checks what else holds. The box gets its text back after each press.
template <class Finestra>
void ValoriIncollatiInOgniCasella(BancoFinestra<Finestra>& b, int caselleAttese,
                                  std::initializer_list<const char*> pulsanti,
                                  const std::function<void()>& inoltre = {})
{
    const QString valori[] = {"99999999999999999999", QString(309, '9'), "-" + QString(309, '9'), "-272.9999999"};
    QList<QLineEdit*> caselle;
    for (QLineEdit* e : b.w->template findChildren<QLineEdit*>())
        if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())) caselle << e;
    ASSERT_EQ(caselle.size(), caselleAttese);
    for (QLineEdit* casella : caselle) {
        for (const QString& valore : valori) {
            for (const char* pulsante : pulsanti) {
                ConValoreIncollato(casella, valore, [&] {
                    SCOPED_TRACE(pulsante);
                    b.messaggi.Svuota();
                    b.Clic(pulsante);
                    EXPECT_EQ(TestiNonNumerici(b.w), QStringList());
                    if (inoltre) inoltre();
                });
            }
        }
    }
}

}  // namespace banco_finestra
