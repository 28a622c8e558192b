// orv-scenario file.scn: runs one user story; exits non-zero when a step fails.
#include <cstdio>
#include "guard.h"
#include "runner.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    // The script decides when the program ends, not the last window.
    app.setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: orv-scenario file.scn\n");
        return 2;
    }
    Runner runner(args[1]);
    return runner.run();
}
