#pragma once
// Helpers for the printing tests: scripted message boxes, and every printer
// job recorded on a fixed set of installed printers.
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>
#include "messages.h"
#include "printjobs.h"

namespace printtest {

struct Shown {
    QString text, title;
    MsgButtons buttons;
    MsgIcon icon;
};

class ScriptedMessages : public MessageService {
public:
    QList<Shown> shown;
    QStringList prompts;
    std::deque<MsgResult> answers; // for message(); Ok when empty
    std::deque<QString> replies;   // for input(); empty (Cancel) when empty

    MsgResult message(QWidget *, const QString &text, const QString &title, MsgButtons buttons,
                      MsgIcon icon) override
    {
        shown.append({text, title, buttons, icon});
        if (answers.empty()) return MsgResult::Ok;
        const MsgResult r = answers.front();
        answers.pop_front();
        return r;
    }
    QString input(QWidget *, const QString &prompt, const QString &, const QString &) override
    {
        prompts << prompt;
        if (replies.empty()) return {};
        const QString r = replies.front();
        replies.pop_front();
        return r;
    }
    void longText(QWidget *, const QString &text, const QString &title) override
    {
        shown.append({text, title, MsgButtons::Ok, MsgIcon::None});
    }
    QStringList texts() const
    {
        QStringList t;
        for (const Shown &s : shown) t << s.text;
        return t;
    }
};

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
