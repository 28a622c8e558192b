#include "desktop.h"

#include <QStandardPaths>

QString GetDesktopPath()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Keep a bare root ("/") as it is: chopping it would leave a relative path.
    while (path.size() > 1 && (path.endsWith('/') || path.endsWith('\\'))) path.chop(1);
    return path;
}
