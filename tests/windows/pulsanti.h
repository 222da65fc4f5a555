// The buttons of a window under test.
#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>

// An access key presses its button at once and clicks it on a timer (Qt's
// animated click, a tenth of a second): waits until no button of `finestra` is
// down, so that whatever an access key clicked has been clicked, however late a
// loaded machine runs the timer, and then delivers the events it queued. The
// bound is a guard far beyond the click's time; false when it was reached.
inline bool PulsantiRilasciati(const QWidget* finestra)
{
    const bool rilasciati = QTest::qWaitFor(
        [finestra] {
            const auto pulsanti = finestra->findChildren<QAbstractButton*>();
            return std::none_of(pulsanti.begin(), pulsanti.end(), [](const QAbstractButton* b) { return b->isDown(); });
        },
        30000);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return rilasciati;
}
