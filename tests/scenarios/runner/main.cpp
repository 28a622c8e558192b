// orv-scenario file.scn: runs one user story; exits non-zero when a step fails.
#include <cstdio>
#include <cstring>
#include "guard.h"
#include "runner.h"

namespace {
// Prints the usage text. The step list comes from registeredSteps(), so it shows whatever keys the
// StepRegistrar objects have registered by then, sorted.
void printUsage(std::FILE *to)
{
    std::fprintf(to,
                 "usage: orv-scenario file.scn\n"
                 "Runs one user story against the program's windows on a fresh database.\n"
                 "Exits 0 when every step saw what it expected, 1 when a step saw something else,\n"
                 "2 when the script cannot run (a bad step, an unknown window or control).\n"
                 "Steps: %s\n"
                 "Each step with its arguments: tests/scenarios/STEPS.md\n",
                 qPrintable(registeredSteps().join(QStringLiteral(", "))));
}
} // namespace

int main(int argc, char **argv)
{
    // Help is checked on the raw argv before any application object exists, so it prints to stdout
    // and exits 0 without starting Qt.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    // When no platform is chosen, windows are created offscreen, so a run needs no display. A
    // value that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    // The script decides when the program ends, not the last window.
    app.setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    // Only one argument is accepted, the script path. Anything else prints the usage to stderr and
    // exits 2, the same code as a script that cannot run.
    if (args.size() != 2) {
        printUsage(stderr);
        return 2;
    }
    // run() returns 0, 1 or 2, and that value becomes the process exit code.
    Runner runner(args[1]);
    return runner.run();
}
