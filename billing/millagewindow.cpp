/*
 * Shared behaviour of the millage windows. The constructor sets the name, caption, an 8-point font
 * and the size, and hooks activation to Form_Activate. A subclass builds its boxes and buttons,
 * then hands the buttons to connectButtons. Accept always writes to the key that the last load
 * left in row_, while Clear Screen empties the boxes but keeps that key.
 */
#include "millagewindow.h"

#include <QPushButton>
#include "childactivation.h"
#include "reportoutput.h"
#include "twips.h"
#include "windows.h"

MillageWindow::MillageWindow(Setup setup, int widthTwips, int heightTwips, QWidget *parent)
    : QWidget(parent), setup_(std::move(setup))
{
    setObjectName(setup_.name);
    setWindowTitle(setup_.caption);
    // The sizes in twips were made for 8-point captions.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    resize(Twips::toPixels(widthTwips, heightTwips));
    onChildActivation(this, [this] { Form_Activate(); });
}

void MillageWindow::connectButtons(const millageform::Buttons &b)
{
    connect(b.accept, &QPushButton::clicked, this, &MillageWindow::cmdAccept_Click);
    connect(b.reset, &QPushButton::clicked, this, &MillageWindow::cmdReset_Click);
    connect(b.clearScreen, &QPushButton::clicked, this, &MillageWindow::cmdClearScreen_Click);
    connect(b.printScreen, &QPushButton::clicked, this, &MillageWindow::cmdPrintScreen_Click);
    connect(b.exit, &QPushButton::clicked, this, &MillageWindow::cmdExit_Click);
}

void MillageWindow::Form_Activate()
{
    // Each activation or Reset replaces row_ with this load's result, so Accept targets the row
    // loaded last.
    row_ = millageform::loadRow(this, setup_.firstBox, [this] { return loadBoxes(); });
}

void MillageWindow::cmdAccept_Click() { millageform::accept(this, setup_.check, setup_.columns, row_, setup_.done); }

void MillageWindow::cmdReset_Click() { Form_Activate(); }

void MillageWindow::cmdClearScreen_Click()
{
    millageform::clearBoxes(this);
    millageform::focusBox(this, setup_.firstBox);
}

void MillageWindow::cmdPrintScreen_Click() { printScreen(this); }

void MillageWindow::cmdExit_Click() { closeWindow(this); }
