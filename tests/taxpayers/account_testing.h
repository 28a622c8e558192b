#pragma once
// Helpers for the comments and address-change tests: message boxes answered
// from a script and remembered, printing recorded, a sample year open, the
// window's controls by name.
#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include "clock.h"
#include "messages.h"
#include "printjobs.h"
#include "scripted_messages.h"
#include "testdb.h"

namespace accounttest {

// A control of the window by name; a missing one fails the test.
template <class T>
T *ctl(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// A sample year of 20 bills, scripted messages, recorded printing and a fixed clock.
class SampleYear : public ::testing::Test {
protected:
    SampleYear() : db(testdb::Sample{20})
    {
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Office Laser")});
        PrintJobs::setRecording(true);
        PrintJobs::clear();
        Clock::setNow(QDateTime(QDate(2015, 8, 3), QTime(14, 5, 9)));
    }
    ~SampleYear() override
    {
        Clock::setNow(QDateTime());
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }

    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};

} // namespace accounttest
