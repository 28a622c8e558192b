#include "screenfit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

void showFillingScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    // The layout takes the size now, not at the next pass of the event loop.
    if (QLayout *l = window->layout()) l->activate();
}
