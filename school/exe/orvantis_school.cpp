#include <QApplication>
#include <QStringList>
#include "startup.h"
#include "windowset.h"

int main(int argc, char **argv)
{
    QApplication a(argc, argv);
    // The whole text after the program's name is the one argument.
    const QString argument = QCoreApplication::arguments().mid(1).join(' ').trimmed();
    registerMainEditionWindows();
    if (!startProgram(Edition::School, argument)) return 1;
    return a.exec();
}
