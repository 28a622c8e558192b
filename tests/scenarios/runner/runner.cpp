/*
 * Loads a scenario script and runs its steps in order against the program. run() works in two
 * passes. The first pass tokenizes every line, derives its step key and looks the key up in the
 * table that registerStep() fills. If any line is bad, nothing runs. The second pass sends each
 * line to runLine(), which calls the handler, settles the event loop and turns a thrown
 * StepFailure, ScriptError or DbError into a report and an exit code. next_ is shared with
 * runUntilClosed(), so a modal window opened by one step consumes the following lines until it
 * closes, and run() then resumes after them.
 */
#include "runner.h"
#include "windowset.h"
#include "windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include "db.h"
#include "mainwindow.h"
#include "schoolwindows.h"
#include "scripted_messages.h"
#include "startup.h"
#include "windows.h"

namespace {
// A function-local static, so the table exists on first use even when StepRegistrar objects in
// other files register during static initialization, in any order.
QHash<QString, StepHandler> &steps()
{
    static QHash<QString, StepHandler> s;
    return s;
}

// For example, the tokens expect, caption, "Main" give "expect caption", and click, frm.btn gives
// "click". A quoted first token gives an empty key.
QString keyOf(const Args &tokens)
{
    if (tokens.isEmpty() || tokens[0].quoted) return {};
    if (tokens[0].text == QLatin1String("expect") && tokens.size() > 1 && !tokens[1].quoted)
        return QStringLiteral("expect ") + tokens[1].text;
    return tokens[0].text;
}

void printErr(const QString &s)
{
    std::fputs(qPrintable(s), stderr);
    std::fflush(stderr);
}
} // namespace

// Registering a key that already exists replaces the earlier handler.
void registerStep(const QString &key, StepHandler handler) { steps().insert(key, std::move(handler)); }

QStringList registeredSteps()
{
    QStringList keys = steps().keys();
    keys.sort();
    return keys;
}

// scriptDir_ holds the absolute folder of the script. It is the base for resolvePath() and for
// {scripts}.
Runner::Runner(const QString &scriptPath)
    : scriptPath_(scriptPath), scriptDir_(QFileInfo(scriptPath).absolutePath())
{
    // Messages takes ownership of the service, while the runner keeps a raw pointer to it. That
    // pointer stays usable until the destructor removes the service.
    auto service = std::make_unique<ScriptedMessages>(*this);
    messages = service.get();
    Messages::setService(std::move(service));
    // A modal window's wait runs the script's own lines instead, so the steps that follow can
    // drive the modal window.
    setModalWait([this](QWidget *w) { runUntilClosed(w); });
}

Runner::~Runner()
{
    // The hook captures this runner, so it is cleared before windows are deleted or the database
    // closes.
    setModalWait(nullptr);
    // The QPointer is null if the main window has already been deleted, so it is never deleted
    // twice.
    if (mainWindow) delete mainWindow.data();
    DbConnection::close();
    Messages::setService(nullptr);
}

// Splits one line into tokens. A bare word ends at white space or a quote, and quoted text keeps
// its spaces and escapes. For example, type f.c "a\"b" # note gives type, f.c and a quoted a"b,
// and the rest of the line is ignored.
Args Runner::tokenize(const QString &text, int number)
{
    Args out;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A # is a comment only where a token would start. Inside a word such as a#b it is kept.
        if (c == '#') break;
        if (c == '"') {
            QString s;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar d = text[i++];
                if (d == '\\' && i < n) {
                    // \n is a line break (a message of two paragraphs), \r a carriage return; any
                    // other character after a backslash stands for itself.
                    const QChar e = text[i++];
                    s += e == QLatin1Char('n') ? QChar('\n') : e == QLatin1Char('r') ? QChar('\r') : e;
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    s += d;
                }
            }
            if (!closed) throw ScriptError{QStringLiteral("line %1: unclosed quote").arg(number)};
            out.append({s, true});
            continue;
        }
        QString word;
        while (i < n && !text[i].isSpace() && text[i] != '"') word += text[i++];
        out.append({word, false});
    }
    return out;
}

int Runner::run()
{
    QFile f(scriptPath_);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        printErr(QStringLiteral("%1: cannot read the script\n").arg(scriptPath_));
        return 2;
    }
    QTextStream in(&f);
    int number = 0;
    bool bad = false;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++number;
        // The trimmed text is kept only for reports. Tokens come from the full line, whose white
        // space the tokenizer skips anyway.
        Line line{number, text.trimmed(), {}, {}};
        try {
            line.args = tokenize(text, number);
        } catch (const ScriptError &e) {
            report(line, QStringLiteral("  error: %1\n").arg(e.message));
            bad = true;
            continue;
        }
        // Blank and comment-only lines are dropped and never reach lines_.
        if (line.args.isEmpty()) continue;
        line.key = keyOf(line.args);
        // Every line is checked before any step runs, so a bad line near the end stops the script
        // before the program is touched.
        if (!steps().contains(line.key)) {
            report(line, QStringLiteral("  error: unknown step\n"));
            bad = true;
            continue;
        }
        // The handler sees only what follows the step's own words.
        line.args.remove(0, line.key.startsWith(QLatin1String("expect ")) ? 2 : 1);
        lines_.append(line);
    }
    // Every bad line has already been reported. Exit 2 without running a single step.
    if (bad) return 2;

    while (next_ < lines_.size() && !stopped_) runLine(lines_[next_++]);
    // exitCode_ is the 1 or 2 that runLine() set.
    if (stopped_) return exitCode_;

    // Boxes that were shown but never checked only earn a note, and the run can still exit 0.
    // Queued answers or files that were never used fail the run with 1.
    if (messages->untaken() > 0)
        printErr(QStringLiteral("%1: note: %2 message(s) shown but not checked\n")
                     .arg(QFileInfo(scriptPath_).fileName())
                     .arg(messages->untaken()));
    if (messages->unusedAnswers() > 0) {
        printErr(QStringLiteral("%1: %2 queued answer(s) were never used\n")
                     .arg(QFileInfo(scriptPath_).fileName())
                     .arg(messages->unusedAnswers()));
        return 1;
    }
    return 0;
}

// Runs one step, then settles. Any error deferred during the step is thrown as a ScriptError, so
// it is reported against this line with exit code 2.
void Runner::runLine(const Line &line)
{
    try {
        // The key was checked in run(), so value() always finds a handler here.
        steps().value(line.key)(*this, line.args);
        settle();
        if (!deferred_.isEmpty()) error(deferred_.join(QStringLiteral("; ")));
    } catch (const StepFailure &f) {
        report(line, QStringLiteral("  expected: %1\n  seen:     %2\n").arg(f.expected, f.seen));
        // Any failure stops the whole run, including the lines an outer runUntilClosed() was still
        // waiting to run.
        stopped_ = true;
        exitCode_ = 1;
    } catch (const ScriptError &e) {
        report(line, QStringLiteral("  error: %1\n").arg(e.message));
        stopped_ = true;
        exitCode_ = 2;
    } catch (const DbError &e) {
        report(line, QStringLiteral("  error: database: %1\n").arg(QString::fromUtf8(e.what())));
        stopped_ = true;
        exitCode_ = 2;
    }
    // Cleared on every path, so one line's deferred errors never reach the next line.
    deferred_.clear();
}

void Runner::runUntilClosed(QWidget *modal)
{
    // The opener waits here as it would in the window's own event loop; the
    // script's next steps drive the modal window until it closes.
    QPointer<QWidget> w(modal);
    // Lets the new window show and its queued events run before the loop tests isVisible(). The
    // loop ends when the window closes or is deleted, when the lines run out, or when a step
    // fails.
    settle();
    while (w && w->isVisible() && next_ < lines_.size() && !stopped_) runLine(lines_[next_++]);
}

// The report reads as file.scn:12: followed by the trimmed line and then the body.
void Runner::report(const Line &line, const QString &body)
{
    printErr(QStringLiteral("%1:%2: %3\n%4").arg(QFileInfo(scriptPath_).fileName()).arg(line.number).arg(line.text, body));
}

// fail() and error() always throw, and runLine() catches what they throw. Handlers therefore need
// no code after calling them.
void Runner::fail(const QString &expected, const QString &seen) { throw StepFailure{expected, seen}; }
void Runner::error(const QString &message) { throw ScriptError{message}; }
void Runner::deferError(const QString &message) { deferred_.append(message); }

// Runs three rounds because one round's events may post more events or deletions. Deferred deletes
// are sent explicitly because processEvents() alone does not run deleteLater() requests.
void Runner::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// min and max are inclusive. On a mismatch the script error carries the step's usage text.
void Runner::expectArgs(const Args &a, int min, int max, const char *usage)
{
    if (a.size() < min || a.size() > max) error(QStringLiteral("usage: %1").arg(QString::fromLatin1(usage)));
}

QWidget *Runner::window(const QString &name)
{
    QWidget *w = findWindow(name);
    if (!w) error(QStringLiteral("window %1 is not open").arg(name));
    return w;
}

QWidget *Runner::control(const QString &dotted)
{
    // A dot that is missing (-1) or comes first (0) is refused. Only the first dot splits, so
    // frm.a.b looks for a child named a.b.
    const int dot = int(dotted.indexOf('.'));
    if (dot <= 0) error(QStringLiteral("expected frmName.ctlName, got %1").arg(dotted));
    QWidget *w = window(dotted.left(dot));
    const QString name = dotted.mid(dot + 1);
    // findChild searches all descendants and returns the first widget with that name.
    auto *c = w->findChild<QWidget *>(name);
    if (!c) error(QStringLiteral("window %1 has no control %2").arg(dotted.left(dot), name));
    return c;
}

void Runner::activate(QWidget *control)
{
    // The active window is set both through the window and through QApplication, so focus and key
    // events reach that window offscreen as well.
    QWidget *top = control->window();
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    // Walks up to the nearest MDI subwindow and makes it the active one in its area. A control
    // outside any subwindow skips this.
    for (QWidget *p = control; p; p = p->parentWidget()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
            if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub) sub->mdiArea()->setActiveSubWindow(sub);
            break;
        }
    }
    settle();
}

QString Runner::resolvePath(const QString &path) const
{
    // An absolute path is returned unchanged.
    return QFileInfo(path).isAbsolute() ? path : QDir(scriptDir_).absoluteFilePath(path);
}

QString Runner::tempPath(const QString &name) const { return tmp_.filePath(name); }

// For example, {tmp}/x.db becomes the temporary folder followed by /x.db. An unset variable
// expands to nothing, and braces that do not match the name pattern, such as {1x}, are kept as
// written.
QString Runner::expandText(const QString &text) const
{
    static const QRegularExpression field(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QString out;
    qsizetype from = 0;
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        if (name == QLatin1String("tmp")) out += tmp_.path();
        else if (name == QLatin1String("scripts")) out += scriptDir_;
        else out += qEnvironmentVariable(name.toLocal8Bit().constData());
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

void Runner::startProgramOnDatabase()
{
    // The data source the program will ask for: the one the argument names,
    // or the edition's default when the argument is refused.
    QString dsn = odbc::dsnName(dataSourceText(edition, argument));
    // If the argument yields no data source name, the edition's default is used instead.
    if (dsn.isEmpty()) dsn = odbc::dsnName(dataSourceText(edition, QString()));
    const QString ini = tempPath(QStringLiteral("odbc.ini"));
    QFile f(ini);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        error(QStringLiteral("cannot write %1").arg(ini));
    QTextStream out(&f);
    // Writes a single section that names the SQLite3 driver and databasePath, and points ODBCINI
    // at this file.
    out << '[' << dsn << "]\nDriver=SQLite3\nDatabase=" << databasePath << '\n';
    f.close();
    qputenv("ODBCINI", QFile::encodeName(ini));

    started = true;
    // Registrations are cleared first, so each start registers the windows afresh for the chosen
    // edition.
    clearWindowRegistrations();
    registerMainEditionWindows();
    if (edition == Edition::School) registerSchoolEditionWindows();
    mainWindow = startProgram(edition, argument);
    settle();
}
