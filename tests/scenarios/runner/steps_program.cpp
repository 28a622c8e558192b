// Steps that set up and drive the program as a whole.
#include <QAction>
#include <QDate>
#include <QFile>
#include <QMenu>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include "clock.h"
#include "db.h"
#include "mainwindow.h"
#include "runner.h"
#include "sampledb.h"
#include "scripted_messages.h"
#include "windows.h"

namespace {
// Statements of a setup file, split at semicolons outside quotes; "--" comments dropped.
QStringList splitStatements(const QString &sql)
{
    // Walks the text one character at a time, remembering the quote character that is open, if
    // any.
    QStringList out;
    QString cur;
    QChar quote;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // "--" outside quotes drops everything up to the newline. The newline itself is skipped by
        // the loop's ++i after continue, and one newline is put in its place. Inside quotes, "--"
        // is kept as text.
        if (quote.isNull() && c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            while (i < sql.size() && sql[i] != '\n') ++i;
            cur += '\n';
            continue;
        }
        if (!quote.isNull()) {
            // Only the same character that opened the quote closes it, so a ' inside "..." is
            // plain text.
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            // A semicolon outside quotes ends a statement and is not kept. Blank statements are
            // dropped, so ";;" adds nothing. Example: "a 'x;y'; -- c\nb" gives "a 'x;y'" and "b".
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

// Runs the file's statements in order on a connection of its own, stopping at the first failure.
// The error names the file, the database error and the failing statement in brackets.
void runSetupFile(Runner &r, const QString &dbPath, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) r.error(QStringLiteral("cannot read %1").arg(file));
    const QStringList statements = splitStatements(QString::fromUtf8(f.readAll()));
    QString failure;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("scenario-setup"));
        d.setDatabaseName(dbPath);
        // If the open fails, failure is already set, so the loop below runs no statement.
        if (!d.open()) failure = d.lastError().text();
        QSqlQuery q(d);
        for (const QString &s : statements) {
            if (!failure.isEmpty()) break;
            if (!q.exec(s)) failure = q.lastError().text() + QStringLiteral(" [") + s + ']';
        }
        q.finish();
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("scenario-setup"));
    if (!failure.isEmpty()) r.error(QStringLiteral("%1: %2").arg(file, failure));
}

void requireRunning(Runner &r)
{
    if (!r.programRunning()) r.error(QStringLiteral("the program is not running"));
}

const StepRegistrar steps[] = {
    {"edition",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "edition main|school");
         // Edition and argument must come before the database step, because that step starts the
         // program; r.started is what is checked.
         if (r.started) r.error(QStringLiteral("edition comes before database"));
         if (Runner::isWord(a[0], "main")) r.edition = Edition::Main;
         else if (Runner::isWord(a[0], "school")) r.edition = Edition::School;
         else r.error(QStringLiteral("usage: edition main|school"));
     }},
    {"argument",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "argument \"text\"");
         if (r.started) r.error(QStringLiteral("argument comes before database"));
         r.argument = a[0].text;
     }},
    {"database",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 2, "database sample [N] | database \"file.sql\" | database missing");
         if (r.started) r.error(QStringLiteral("the script has already started the program"));
         QString error;
         if (Runner::isWord(a[0], "sample")) {
             bool ok = true;
             // Defaults to 500 bills. N must parse as an integer of zero or more, so "sample 0" is
             // accepted.
             const int bills = a.size() > 1 ? a[1].text.toInt(&ok) : 500;
             if (!ok || bills < 0) r.error(QStringLiteral("sample size must be a number"));
             r.databasePath = r.tempPath(QStringLiteral("Vellmor.db"));
             // The sample's installments are those of the scenario's edition.
             if (!sampledb::generate(r.databasePath, sampledb::SampleOptions{bills, 0.0, r.edition}, &error))
                 r.error(error);
         } else if (Runner::isWord(a[0], "missing")) {
             // Points the program at a path where no file is created.
             if (a.size() > 1) r.error(QStringLiteral("usage: database missing"));
             // The data source is there, its database file is not.
             r.databasePath = r.tempPath(QStringLiteral("no-such-file.db"));
         } else if (a[0].quoted) {
             if (a.size() > 1) r.error(QStringLiteral("usage: database \"file.sql\""));
             // A quoted name creates a fresh schema first. The setup file is then found through
             // resolvePath, not expandPath, and its statements are run into that database.
             r.databasePath = r.tempPath(QStringLiteral("Vellmor.db"));
             if (!sampledb::createSchema(r.databasePath, &error)) r.error(error);
             runSetupFile(r, r.databasePath, r.resolvePath(a[0].text));
         } else {
             r.error(QStringLiteral("usage: database sample [N] | database \"file.sql\" | database missing"));
         }
         // Every accepted form ends by starting the program on r.databasePath.
         r.startProgramOnDatabase();
     }},
    {"restart",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 0, 0, "restart");
         // Restart starts the program again on r.databasePath as the database step left it, and
         // only after a close or an ended program.
         if (!r.started) r.error(QStringLiteral("restart needs a database step first"));
         if (r.programRunning()) r.error(QStringLiteral("close the program before restarting it"));
         r.startProgramOnDatabase();
     }},
    {"close",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 0, 0, "close");
         requireRunning(r);
         r.mainWindow->close();
     }},
    {"sql",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "sql \"statement\"");
         if (!DbConnection::isOpen()) r.error(QStringLiteral("no database is open"));
         // Runs on the program's own connection, unlike the setup file, which uses a separate one.
         ExecuteSQL(a[0].text);
     }},
    {"today",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "today \"mm/dd/yyyy\"");
         const QDate d = QDate::fromString(a[0].text, QStringLiteral("MM/dd/yyyy"));
         if (!d.isValid()) r.error(QStringLiteral("not a date: %1").arg(a[0].text));
         // The clock is set to 9:00 on the given day.
         Clock::setNow(QDateTime(d, QTime(9, 0)));
     }},
    {"open",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "open frmName");
         requireRunning(r);
         if (!isWindowRegistered(a[0].text)) r.error(QStringLiteral("window %1 is not registered").arg(a[0].text));
         openWindow(a[0].text);
     }},
    {"menu",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "menu mnuName");
         requireRunning(r);
         // The item must exist, be visible and be enabled before it is triggered, so a step cannot
         // pick an item a user could not.
         QAction *item = r.mainWindow->menuItem(a[0].text);
         if (!item) r.error(QStringLiteral("no menu item %1").arg(a[0].text));
         if (!item->isVisible()) r.error(QStringLiteral("menu item %1 is hidden").arg(a[0].text));
         if (!item->isEnabled()) r.error(QStringLiteral("menu item %1 is disabled").arg(a[0].text));
         item->trigger();
     }},
    {"answer",
     [](Runner &r, const Args &a) {
         // The file form is checked before the argument count, because it takes two arguments
         // while the other forms take one.
         if (a.size() == 2 && Runner::isWord(a[0], "file") && a[1].quoted) {
             // The next open-file or save-file choice gets this path.
             r.messages->queueFile(r.expandPath(a[1].text));
             return;
         }
         r.expectArgs(a, 1, 1, "answer Yes|No|OK|Cancel | answer \"text\" | answer file \"path\"");
         // A bare word must name one of the four buttons; any quoted text is allowed. The whole
         // token is queued, so quoted and bare answers stay distinct.
         if (!a[0].quoted && !QStringList{"Yes", "No", "OK", "Cancel"}.contains(a[0].text))
             r.error(QStringLiteral("usage: answer Yes|No|OK|Cancel | answer \"text\""));
         r.messages->queueAnswer(a[0]);
     }},
    {"screenshot",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 2, "screenshot [frmName|mnuName] \"file.png\"");
         QWidget *w = nullptr;
         // The last argument is always the image file, whether or not a window or menu is named.
         const QString file = r.expandPath(a.last().text);
         // The menu form applies only while the program runs. Otherwise a name starting with mnu
         // falls through to r.window below.
         if (a.size() == 2 && r.programRunning() && a[0].text.startsWith(QLatin1String("mnu"))) {
             // A menu of the main window, dropped down.
             auto *menu = r.mainWindow->findChild<QMenu *>(a[0].text);
             if (!menu) r.error(QStringLiteral("no menu %1").arg(a[0].text));
             menu->popup(r.mainWindow->mapToGlobal(QPoint(0, 0)));
             // Lets the popup lay out and paint before it is grabbed. The menu is hidden whether
             // or not the save succeeded.
             r.settle();
             const bool saved = menu->grab().save(file);
             menu->hide();
             if (!saved) r.error(QStringLiteral("cannot save %1").arg(file));
             return;
         }
         // With a name, the named window is captured; without one, the main window is, which
         // requires the program to be running.
         if (a.size() == 2) {
             w = r.window(a[0].text);
         } else {
             requireRunning(r);
             w = r.mainWindow;
         }
         if (!w->grab().save(file)) r.error(QStringLiteral("cannot save %1").arg(file));
     }},
};
} // namespace
