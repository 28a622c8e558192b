#pragma once
// A child window that loads afresh each time the collector comes back to it.
#include <functional>

class QWidget;

// Runs `activated` each time `window` becomes the active child window of the
// main window, its first showing included. Only a change of the active child
// window counts: a message box or the wait window coming and going does not.
void onChildActivation(QWidget *window, std::function<void()> activated);
