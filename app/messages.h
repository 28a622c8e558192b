#pragma once
// Message boxes and input boxes go through one service, so tests can script
// the answers and read what was shown.
#include <QString>
#include <memory>

class QWidget;

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No };
enum class FileChoice { Open, Save };

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgResult message(QWidget *parent, const QString &text, const QString &title,
                              MsgButtons buttons, MsgIcon icon) = 0;
    // Returns the reply, or the empty text on Cancel.
    virtual QString input(QWidget *parent, const QString &prompt, const QString &title,
                          const QString &defaultReply) = 0;
    // A long text in a scrollable dialog (payment history and the like).
    virtual void longText(QWidget *parent, const QString &text, const QString &title) = 0;
    // The file the user chose to open or to save to, or the empty text on
    // Cancel. `filter` as QFileDialog takes it. A service that cannot ask
    // answers Cancel.
    virtual QString chooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &startPath,
                               const QString &filter);
};

namespace Messages {
MessageService &service();
// Replaces the service (tests); null restores the dialogs.
void setService(std::unique_ptr<MessageService> s);

inline MsgResult show(QWidget *parent, const QString &text, const QString &title,
                      MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None)
{
    return service().message(parent, text, title, buttons, icon);
}
inline QString input(QWidget *parent, const QString &prompt, const QString &title,
                     const QString &defaultReply = QString())
{
    return service().input(parent, prompt, title, defaultReply);
}
inline QString chooseFile(QWidget *parent, FileChoice kind, const QString &title,
                          const QString &startPath = QString(), const QString &filter = QString())
{
    return service().chooseFile(parent, kind, title, startPath, filter);
}
}
