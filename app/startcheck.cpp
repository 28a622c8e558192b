#include "startcheck.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {
bool asked() { return qEnvironmentVariableIsSet("ORV_QUIT_WHEN_SHOWN"); }
} // namespace

void armStartCheck()
{
    if (!asked()) return;
    // Fires inside whatever event loop is running, a message box's too.
    QTimer::singleShot(60 * 1000, qApp, [] {
        std::fputs("main window not shown within a minute\n", stderr);
        QCoreApplication::exit(1);
    });
}

void quitOnceShownWhenAsked(QWidget *mainWindow)
{
    if (!asked()) return;
    QPointer<QWidget> w = mainWindow;
    // After the first pass of the event loop, so the windows opened at
    // start-up have been shown and laid out.
    QTimer::singleShot(0, qApp, [w] {
        if (!w || !w->isVisible()) {
            std::fputs("main window not shown\n", stderr);
            QCoreApplication::exit(1);
            return;
        }
        std::printf("main window shown: %s\n", qPrintable(w->windowTitle()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}
