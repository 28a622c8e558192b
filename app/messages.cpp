/*
 * Supplies the default MessageService, which answers each request with a modal Qt dialog, and
 * holds the one service that every Messages call reaches. service() creates the dialog service on
 * first use when none is set. A service given to setService stays until the next setService call.
 * Setting null makes the following service() call create the dialogs again. The base chooseFile
 * returns the empty text, the Cancel answer, for services that do not override it.
 */
#include "messages.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
class DialogService : public MessageService {
public:
    MsgResult message(QWidget *parent, const QString &text, const QString &title,
                      MsgButtons buttons, MsgIcon icon) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setText(text);
        switch (icon) {
        case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
        }
        switch (buttons) {
        case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MsgButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        // Ok, and any result not listed, is reported as MsgResult::Ok.
        switch (box.exec()) {
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        default: return MsgResult::Ok;
        }
    }

    QString input(QWidget *parent, const QString &prompt, const QString &title,
                  const QString &defaultReply) override
    {
        bool ok = false;
        const QString reply = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultReply, &ok);
        // A cancelled dialog's reply is dropped, so Cancel gives the empty text even when a
        // default reply was shown.
        return ok ? reply : QString();
    }

    void longText(QWidget *parent, const QString &text, const QString &title) override
    {
        QDialog d(parent);
        d.setWindowTitle(title);
        // The layout, the view and the button box are children of d, so they are destroyed with
        // the dialog when it leaves scope.
        auto *layout = new QVBoxLayout(&d);
        auto *view = new QPlainTextEdit(text, &d);
        view->setReadOnly(true);
        view->setFont(QFont(QStringLiteral("Liberation Mono"), 9));
        layout->addWidget(view);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &d);
        // Only accept is connected; the dialog's result is never read, so closing the window ends
        // it just as Ok does.
        QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        layout->addWidget(buttons);
        d.resize(640, 480);
        d.exec();
    }

    QString chooseFile(QWidget *parent, FileChoice kind, const QString &title, const QString &startPath,
                       const QString &filter) override
    {
        return kind == FileChoice::Open ? QFileDialog::getOpenFileName(parent, title, startPath, filter)
                                        : QFileDialog::getSaveFileName(parent, title, startPath, filter);
    }
};

std::unique_ptr<MessageService> &slot()
{
    // A function-local static, created on the first call, so the slot exists before any caller
    // reaches it.
    static std::unique_ptr<MessageService> s;
    return s;
}
} // namespace

QString MessageService::chooseFile(QWidget *, FileChoice, const QString &, const QString &, const QString &)
{
    return {};
}

MessageService &Messages::service()
{
    auto &s = slot();
    // Created lazily, so a service set before the first use replaces the dialogs without one ever
    // being built.
    if (!s) s = std::make_unique<DialogService>();
    return *s;
}

void Messages::setService(std::unique_ptr<MessageService> s) { slot() = std::move(s); }
