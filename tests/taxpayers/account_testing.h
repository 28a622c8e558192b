#pragma once
// Helpers for the comments and address-change tests: message boxes answered
// from a script and remembered, printing recorded, a sample year open.
#include <QDateTime>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include "clock.h"
#include "messages.h"
#include "printjobs.h"
#include "testdb.h"

namespace accounttest {

struct Shown {
    QString text, title;
    MsgIcon icon;
};

class RecordedMessages : public MessageService {
public:
    QList<Shown> shown;
    std::deque<MsgResult> answers; // Ok when none is queued

    MsgResult message(QWidget *, const QString &text, const QString &title, MsgButtons, MsgIcon icon) override
    {
        shown.append({text, title, icon});
        if (answers.empty()) return MsgResult::Ok;
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    QString input(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void longText(QWidget *, const QString &text, const QString &title) override
    {
        shown.append({text, title, MsgIcon::None});
    }
    QStringList texts() const
    {
        QStringList t;
        for (const Shown &s : shown) t << s.text;
        return t;
    }
};

// A sample year of 20 bills, scripted messages, recorded printing and a fixed clock.
class SampleYear : public ::testing::Test {
protected:
    SampleYear() : db(testdb::Sample{20})
    {
        auto m = std::make_unique<RecordedMessages>();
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
    RecordedMessages *messages = nullptr;
};

} // namespace accounttest
