#include "appstate.h"

#include "format.h"

AppState &appState()
{
    static AppState s;
    return s;
}

QString fixedText(const QString &value, int n)
{
    // A character cut in half would be no character at all: it goes whole.
    return leftWhole(value, n).leftJustified(n, ' ');
}
