#pragma once
// Message and input boxes for tests: never shown. Every box is remembered in
// the order shown; questions and input boxes are answered from queues the
// test fills.
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include "messages.h"

namespace testsupport {

struct Shown {
    QString text, title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    bool longText = false; // the scrollable long-text box
};

class ScriptedMessages : public MessageService {
public:
    QList<Shown> shown;
    QStringList prompts;
    std::deque<MsgResult> answers; // for message(); Ok when empty
    std::deque<QString> replies;   // for input(); empty (Cancel) when empty
    std::deque<QString> files;     // for chooseFile(); empty (Cancel) when empty
    QStringList fileTitles;        // the file choices asked for, in order

    MsgResult message(QWidget *, const QString &text, const QString &title, MsgButtons buttons,
                      MsgIcon icon) override
    {
        shown.append({text, title, buttons, icon, false});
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
        shown.append({text, title, MsgButtons::Ok, MsgIcon::None, true});
    }
    QString chooseFile(QWidget *, FileChoice, const QString &title, const QString &, const QString &) override
    {
        fileTitles << title;
        if (files.empty()) return {};
        const QString f = files.front();
        files.pop_front();
        return f;
    }

    QStringList texts() const
    {
        QStringList t;
        for (const Shown &s : shown) t << s.text;
        return t;
    }
    QStringList titles() const
    {
        QStringList t;
        for (const Shown &s : shown) t << s.title;
        return t;
    }
};

} // namespace testsupport
