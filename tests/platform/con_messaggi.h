// A test with the recording message double installed: what the code under test
// would show in a message box is kept in `messaggi`.
#pragma once

#include <gtest/gtest.h>

#include "platform/messaggi.h"

class ConMessaggi : public ::testing::Test {
protected:
    void SetUp() override { Messaggi::Installa(&messaggi); }
    void TearDown() override { Messaggi::Installa(nullptr); }
    MessaggiRegistrati messaggi;
};

// The one message recorded: its title, its text (when given) and the
// exclamation icon of a warning.
inline void UnAvviso(const MessaggiRegistrati& messaggi, const QString& titolo, const char* testo = nullptr)
{
    ASSERT_EQ(messaggi.voci.size(), 1u);
    EXPECT_EQ(messaggi.voci[0].titolo, titolo);
    if (testo) { EXPECT_EQ(messaggi.voci[0].testo, QString::fromUtf8(testo)); }
    EXPECT_EQ(messaggi.voci[0].icona, IconaMessaggio::Esclamazione);
}
