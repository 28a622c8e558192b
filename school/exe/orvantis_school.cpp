#include <QApplication>
#include "appstate.h"
#include "mainwindow.h"

int main(int argc, char **argv)
{
    QApplication a(argc, argv);
    appState().edition = Edition::School;
    frmVirUdovarizo w;
    w.showMaximized();
    return a.exec();
}
