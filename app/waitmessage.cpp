/*
 * Keeps one wait message window, registered under the name frmMessage, so all three static calls
 * reach the same one through the window registry. showMessage builds and centres it on the first
 * call; later calls only change the label's text and bring it forward. hideMessage leaves it
 * loaded for the next show. closeMessage lets it be deleted on close, so the next show builds it
 * afresh.
 */
#include "waitmessage.h"

#include <QLabel>
#include <QVBoxLayout>
#include "mainwindow.h"
#include "twips.h"
#include "windows.h"

QString frmMessage::designText() { return QStringLiteral("   ***  Searching  ***   ***  Please Wait  ***"); }

frmMessage::frmMessage(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), lblMessage_(new QLabel(this))
{
    setObjectName(QStringLiteral("frmMessage"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Searching"));
    lblMessage_->setObjectName(QStringLiteral("lblMessage"));
    lblMessage_->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblMessage_->setAlignment(Qt::AlignCenter);
    lblMessage_->setWordWrap(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(15);
    f.setBold(true);
    lblMessage_->setFont(f);
    lblMessage_->setText(designText());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage_);
    resize(Twips::toPixels(4740, 2475));
}

frmMessage *frmMessage::showMessage(const QString &text)
{
    auto *w = findWindowAs<frmMessage>(QStringLiteral("frmMessage"));
    if (!w) {
        w = new frmMessage(mainWindow());
        // Registering by object name is what lets the later find calls reach this window; without
        // it each show would build another one.
        adoptWindow(w->objectName(), w);
        centreOnMainWindow(w);
    }
    w->lblMessage_->setText(text);
    w->show();
    w->raise();
    w->repaint();
    return w;
}

void frmMessage::hideMessage()
{
    if (auto *w = findWindowAs<frmMessage>(QStringLiteral("frmMessage"))) {
        // The design text goes back before hiding, so a later showMessage() with no argument shows
        // it unchanged.
        w->lblMessage_->setText(designText());
        w->hide();
    }
}

void frmMessage::closeMessage()
{
    if (auto *w = findWindowAs<frmMessage>(QStringLiteral("frmMessage"))) {
        w->lblMessage_->setText(designText());
        w->close();
    }
}
