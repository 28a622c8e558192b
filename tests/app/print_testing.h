#pragma once
// Helpers for the printing tests: scripted message boxes, and every printer
// job recorded on a fixed set of installed printers.
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include "messages.h"
#include "printjobs.h"
#include "scripted_messages.h"

namespace printtest {

using testsupport::ScriptedMessages;

// Installs scripted messages and recorded printing for one test.
class PrintingFixture : public ::testing::Test {
protected:
    ScriptedMessages *messages = nullptr;

    void SetUp() override
    {
        auto m = std::make_unique<ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Office Laser"), QStringLiteral("Receipt Star"),
                                                 QStringLiteral("Bill's Printer")});
        PrintJobs::setRecording(true);
        PrintJobs::clear();
    }
    void TearDown() override
    {
        PrintJobs::clear();
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }
};

} // namespace printtest
