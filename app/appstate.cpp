#include "appstate.h"

AppState &appState()
{
    static AppState s;
    return s;
}

QString fixedText(const QString &value, int n)
{
    return value.left(n).leftJustified(n, ' ');
}
