#pragma once
// A smoke run of the program: with ORV_QUIT_WHEN_SHOWN set, the program says
// on standard output that its main window is up, with the caption it shows,
// and ends with code 0. A start that shows no main window within a minute
// (a message box nobody can answer, a hang) ends with code 1. Scripts use it
// to prove that the start command works with nobody at the screen.
// Without the variable both calls do nothing.
class QWidget;

// Before the start-up: arms the one-minute limit.
void armStartCheck();
// Once the start-up has returned the main window.
void quitOnceShownWhenAsked(QWidget *mainWindow);
