#include <QStringList>
#include <optional>
#include "programicon.h"
#include "guard.h"
#include "mainwindow.h"
#include "schoolwindows.h"
#include "startcheck.h"
#include "startup.h"
#include "windowset.h"

int main(int argc, char **argv)
{
    // --help and --version print and end before any window is made.
    if (const std::optional<int> ended = answerCommandLine(Edition::School, argc, argv)) return *ended;
    GuardedApplication a(argc, argv);
    QGuiApplication::setDesktopFileName(programName(Edition::School));
    QApplication::setWindowIcon(programIcon());
    // The whole text after the program's name is the one argument.
    const QString argument = QCoreApplication::arguments().mid(1).join(' ').trimmed();
    registerMainEditionWindows();
    registerSchoolEditionWindows();
    armStartCheck();
    QWidget *main = startProgram(Edition::School, argument);
    if (!main) return 1;
    quitOnceShownWhenAsked(main);
    return a.exec();
}
