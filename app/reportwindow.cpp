/*
 * Gives each report window its object name, caption and size (set in twips) in the form font. It
 * connects the buttons to their handlers and passes Enter and Esc through the form kit's default
 * keys.
 */
#include "reportwindow.h"

#include <QKeyEvent>
#include <QPushButton>
#include "twips.h"
#include "formkit.h"
#include "windows.h"

ReportWindow::ReportWindow(QWidget *parent, const QString &name, const QString &caption, int widthTwips,
                           int heightTwips)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(Twips::toPixels(widthTwips, heightTwips));
    formkit::setFormFont(this);
}

void ReportWindow::connectButtons(const std::function<void()> &preview)
{
    // Preview is connected only when both the button and the handler exist. Print and Exit are
    // connected in every case, so a window makes them before it calls this.
    if (cmdPrintPreview && preview) connect(cmdPrintPreview, &QPushButton::clicked, this, preview);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void ReportWindow::keyPressEvent(QKeyEvent *event)
{
    if (!formkit::defaultKeys(event, cmdPrintPreview ? cmdPrintPreview : cmdPrint, cmdExit)) QWidget::keyPressEvent(event);
}

void ReportWindow::cmdExit_Click() { closeWindow(this); }
