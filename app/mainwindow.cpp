#include "mainwindow.h"

#include <QMdiArea>

frmVirUdovarizo::frmVirUdovarizo(QWidget *parent) : QMainWindow(parent), mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmVirUdovarizo"));
    setWindowTitle(QStringLiteral("Ostervane County Tax Collector"));
    setCentralWidget(mdi_);
}
