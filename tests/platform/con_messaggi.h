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
