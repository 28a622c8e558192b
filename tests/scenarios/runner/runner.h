#pragma once
// The scenario runner: runs a text script of user steps against a fresh copy
// of a database, with the program's windows driven by real Qt events.
//
// Steps live in a table keyed by their first word ("sql", "click") or, for
// expectations, by "expect" and the next word ("expect caption"). A new step
// is one registerStep() call in any file of this folder, e.g.
//   static const StepRegistrar printed("expect printed", [](Runner &r, const Args &a) { ... });
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include "appstate.h"

class QWidget;
class frmVirUdovarizo;
class ScriptedMessages;

struct Token {
    QString text;
    bool quoted = false;
};
using Args = QList<Token>;

class Runner;
using StepHandler = std::function<void(Runner &, const Args &)>;

void registerStep(const QString &key, StepHandler handler);
// Every step's key ("answer", "expect sql", ...), sorted.
QStringList registeredSteps();
struct StepRegistrar {
    StepRegistrar(const char *key, StepHandler handler) { registerStep(QString::fromLatin1(key), std::move(handler)); }
};

// A step that did not see what it expected.
struct StepFailure {
    QString expected;
    QString seen;
};
// A step that cannot run: bad syntax, an unknown window or control.
struct ScriptError {
    QString message;
};

class Runner {
public:
    explicit Runner(const QString &scriptPath);
    ~Runner();

    // Reads, checks and runs the script; prints what failed. Returns the exit code.
    int run();

    // --- for step handlers ---
    [[noreturn]] void fail(const QString &expected, const QString &seen);
    [[noreturn]] void error(const QString &message);
    // A failure noticed outside a step (inside a message box callback); it is
    // reported after the current step.
    void deferError(const QString &message);

    // Lets queued events run and deletes closed windows.
    void settle();

    // Arguments: checks the count and shapes.
    void expectArgs(const Args &a, int min, int max, const char *usage);
    static bool isWord(const Token &t, const char *word) { return !t.quoted && t.text == QLatin1String(word); }

    // A loaded window by name (the main window too), or a script error.
    QWidget *window(const QString &name);
    // "frmName.ctlName" -> the control, or a script error.
    QWidget *control(const QString &dotted);
    // Makes the control's window the active one, so focus and keys reach it.
    void activate(QWidget *control);

    QString resolvePath(const QString &path) const;   // relative to the script's folder
    QString tempPath(const QString &name) const;
    // A script's path or value: {tmp} is the run's temporary folder,
    // {scripts} the script's folder, {NAME} the environment variable NAME;
    // a relative path is taken from the script's folder.
    QString expandText(const QString &text) const;
    QString expandPath(const QString &path) const { return resolvePath(expandText(path)); }

    // The program.
    Edition edition = Edition::Main;
    QString argument;
    QString databasePath;       // the file the data source names
    QPointer<frmVirUdovarizo> mainWindow;
    bool started = false;
    bool programRunning() const { return !mainWindow.isNull(); }
    // Writes the data-source file and starts the program on databasePath.
    void startProgramOnDatabase();

    ScriptedMessages *messages = nullptr;

private:
    struct Line {
        int number = 0;
        QString text;
        QString key;
        Args args;
    };
    Args tokenize(const QString &text, int number);
    void runLine(const Line &line);
    void runUntilClosed(QWidget *modal);
    void report(const Line &line, const QString &body);

    QString scriptPath_;
    QString scriptDir_;
    QList<Line> lines_;
    int next_ = 0;
    bool stopped_ = false;
    int exitCode_ = 0;
    QStringList deferred_;
    QTemporaryDir tmp_;
};
