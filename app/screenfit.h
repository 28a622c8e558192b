#pragma once
// Windows that fill the screen: the main window and the print preview.
class QWidget;

// Gives the window the screen's available area first and then maximizes it,
// so it has its final size at once, with or without a window manager, and
// whatever is placed on it at start-up is placed on that size.
void showFillingScreen(QWidget *window);
