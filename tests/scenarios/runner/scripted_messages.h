#pragma once
// Message and input boxes for scripted runs: never shown, never blocking.
// Each one is kept in the order shown; replies come from the queued answers.
#include <QList>
#include <QString>
#include "messages.h"
#include "runner.h"

struct ShownMessage {
    QString text;
    QString title;
};

class ScriptedMessages : public MessageService {
public:
    explicit ScriptedMessages(Runner &runner) : runner_(runner) {}

    MsgResult message(QWidget *parent, const QString &text, const QString &title, MsgButtons buttons,
                      MsgIcon icon) override;
    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &defaultReply) override;
    void longText(QWidget *parent, const QString &text, const QString &title) override;
    QString chooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &startPath,
                       const QString &filter) override;

    void queueAnswer(const Token &answer) { answers_.append(answer); }
    // The path the next file choice gets; a choice with none queued is cancelled.
    void queueFile(const QString &path) { files_.append(path); }
    // The next message not yet taken, if any.
    const ShownMessage *takeNext();
    int untaken() const { return int(shown_.size()) - taken_; }
    int unusedAnswers() const { return int(answers_.size() + files_.size()); }

private:
    Runner &runner_;
    QList<ShownMessage> shown_;
    int taken_ = 0;
    QList<Token> answers_;
    QStringList files_;
};
