/*
 * Starts the program. The command line is checked first for help and version. Then the main window
 * is shown filling the screen, and the data source built from the argument is opened. Its first
 * municipality row and the county Millfile row supply the caption and the current tax year. If the
 * database cannot be opened or lacks those rows, a message is shown and the main window closes.
 * The receipt tables get a BankFlag column the first time, and the first query window opens.
 */
#include "startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <optional>
#include <QSqlRecord>
#include "db.h"
#include "mainwindow.h"
#include "messages.h"
#include "millfile.h"
#include "screenfit.h"
#include "version.h"
#include "windows.h"

namespace {
const QString kTitle = QStringLiteral("Ostervane County Tax Collector");

QString text(const QSqlQuery &q, const char *column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    // A null column reads as an empty string, not as the variant's text.
    return v.isNull() ? QString() : v.toString();
}

bool hasColumn(const QString &table, const QString &column)
{
    // Table names here are the program's own constants, never user input.
    QSqlQuery q = runQuery(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (q.next())
        if (q.value(QStringLiteral("name")).toString().compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void upgradeTable(Edition edition, const QString &table)
{
    // Having the column is what marks a table as upgraded, so a table that already has it is left
    // as it is.
    if (hasColumn(table, QStringLiteral("BankFlag"))) return;
    Transaction t;
    ExecuteSQL(QStringLiteral("ALTER TABLE %1 ADD COLUMN BankFlag TEXT CHECK (length(BankFlag) <= 1)").arg(table));
    // Every existing row gets T first, so the school edition's B update only changes the rows that
    // match.
    ExecuteSQL(QStringLiteral("UPDATE %1 SET BankFlag = ?").arg(table), {QStringLiteral("T")});
    if (edition == Edition::School) {
        // Receipts already taken through a depository bank; the bank's name was
        // typed by hand as the check number, so "Rivu" counts as "RIVU".
        ExecuteSQL(QStringLiteral("UPDATE %1 SET BankFlag = ? WHERE Checknum COLLATE NOCASE IN (?, ?, ?)").arg(table),
                   {QStringLiteral("B"), QStringLiteral("RIVU"), QStringLiteral("RAZAVUDU VIDE"),
                    QStringLiteral("DEDIZOZO")});
    }
    t.commit();
}
} // namespace

QString dataSourceText(Edition edition, const QString &argument)
{
    // Surrounding blanks are dropped first; an empty argument selects the edition's default
    // source.
    const QString a = argument.trimmed();
    if (a.isEmpty())
        return edition == Edition::School ? QStringLiteral("DSN=Ostv-Vellmor-SC-130-2015")
                                          : QStringLiteral("DSN=Ostv-Vellmor-2015");
    // The argument becomes part of a data-source name: nothing that could
    // reach another entry or another key of the connect text.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9-]+$"));
    // An empty result means no source: startProgram then skips the connect and shows the
    // not-available message.
    if (!safe.match(a).hasMatch()) return {};
    // Only an upper-case SC prefix gets a hyphen in front of it. Any other argument is appended as
    // typed: -080 brings its own hyphen, 080 runs straight on, and sc130 takes this second branch.
    if (a.startsWith(QStringLiteral("SC"), Qt::CaseSensitive))
        return QStringLiteral("DSN=Ostv-Vellmor-") + a + QStringLiteral("-2015");
    return QStringLiteral("DSN=Ostv-Vellmor") + a + QStringLiteral("-2015");
}

QString makersTrailer()
{
    return QString(10, ' ') + QStringLiteral("Vantrel, Inc.") + ' '
           + QStringLiteral("(717) 555-0142   www.vantrel.example");
}

QString firstCaption(Edition edition)
{
    // The first caption is shown before the database is read, so it has no municipality or year;
    // the school edition also leaves out the trailer.
    if (edition == Edition::School)
        return kTitle + QStringLiteral(" - Pellisford School     Version ") + versionText(edition);
    return kTitle + QStringLiteral("     Version ") + versionText(edition) + makersTrailer();
}

StartupRows readStartupRows()
{
    StartupRows r;
    // Only the first row by rowid is read; any later rows are ignored.
    QSqlQuery twp = runQuery(QStringLiteral(
        "SELECT Twpboro, District, Ward, SchoolName FROM tbl_Twpboro ORDER BY rowid LIMIT 1"));
    // A missing row throws DbError, which startProgram catches and treats like a database that
    // could not be opened.
    if (!twp.next()) throw DbError("tbl_Twpboro has no row");
    r.twpboro = text(twp, "Twpboro");
    r.district = text(twp, "District");
    r.ward = text(twp, "Ward");
    r.schoolName = text(twp, "SchoolName");

    const std::optional<MillfileRow> county = millfile::readCountyRow();
    if (!county) throw DbError("Millfile has no county row");
    r.taxYear = county->taxYear;
    return r;
}

QString municipalCaption(Edition edition, const StartupRows &rows, bool withMakersTrailer)
{
    // Only the municipality name is trimmed. District and ward are joined by a hyphen and go in as
    // stored, followed by five blanks and the tax year.
    QString c = rows.twpboro.trimmed() + ' ' + rows.district + '-' + rows.ward + QString(5, ' ') + rows.taxYear
                + ' ' + kTitle + QStringLiteral("     Version ") + versionText(edition);
    if (withMakersTrailer) c += makersTrailer();
    return c;
}

QString startupCaption(Edition edition, const StartupRows &rows)
{
    if (edition == Edition::School)
        return rows.schoolName.trimmed() + QString(5, ' ') + rows.taxYear + ' ' + kTitle
               + QStringLiteral("     Version ") + versionText(edition);
    // At start-up only the municipal caption has the trailer; the school caption uses the school's
    // name where the municipality would be.
    return municipalCaption(edition, rows, true);
}

void upgradeReceiptTables(Edition edition)
{
    for (const QString &table : {QStringLiteral("TCReceipt"), QStringLiteral("TCVoidReceipt")}) {
        try {
            upgradeTable(edition, table);
        } catch (const DbError &) {
            // Silent by design; the transaction has been rolled back, so the
            // next start tries this table again.
        }
    }
}

QString programName(Edition edition)
{
    return edition == Edition::School ? QStringLiteral("orvantis-school") : QStringLiteral("orvantis");
}

std::optional<CommandLineAnswer> commandLineAnswer(Edition edition, const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        edition == Edition::School
            ? QStringLiteral("Ostervane County Tax Collector, Pellisford School District edition.")
            : QStringLiteral("Ostervane County Tax Collector."));
    // Only the long forms and -h: a dash and a word may be a data source.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and end."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Print the version and end."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(
        QStringLiteral("argument"),
        edition == Edition::School
            ? QStringLiteral("Chooses the data source: none gives Ostv-Vellmor-SC-130-2015, SC130 gives "
                             "Ostv-Vellmor-SC130-2015, -080 gives Ostv-Vellmor-080-2015. Data sources are "
                             "looked up in $ODBCINI (else ~/.odbc.ini), then in odbc.ini of the folder "
                             "$ODBCSYSINI names (else /etc/odbc.ini).")
            : QStringLiteral("Chooses the data source: none gives Ostv-Vellmor-2015, SC130 gives "
                             "Ostv-Vellmor-SC130-2015, -080 gives Ostv-Vellmor-080-2015. Data sources are "
                             "looked up in $ODBCINI (else ~/.odbc.ini), then in odbc.ini of the folder "
                             "$ODBCSYSINI names (else /etc/odbc.ini)."),
        QStringLiteral("[argument]"));
    // A command line the parser does not take is the start-up argument.
    if (!parser.parse(arguments)) return std::nullopt;
    // Help and version give their text with exit code 0. Any other command line the parser accepts
    // returns nullopt, so the program goes on to start.
    if (parser.isSet(help)) return CommandLineAnswer{parser.helpText(), 0};
    if (parser.isSet(version))
        return CommandLineAnswer{programName(edition) + ' ' + versionText(edition) + '\n', 0};
    return std::nullopt;
}

std::optional<int> answerCommandLine(Edition edition, int argc, char **argv)
{
    std::optional<CommandLineAnswer> answer;
    {
        // The parser's help names the program from the application's own
        // arguments; a core application needs no display.
        QCoreApplication probe(argc, argv);
        answer = commandLineAnswer(edition, QCoreApplication::arguments());
    }
    if (!answer) return std::nullopt;
    // The text is written in the local 8-bit encoding and flushed so that it appears before the
    // process ends.
    std::fputs(answer->text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return answer->exitCode;
}

frmVirUdovarizo *startProgram(Edition edition, const QString &argument)
{
    AppState &s = appState();
    s.edition = edition;
    s.commandLineArgument = argument.trimmed();

    // The window is shown and titled before the database is tried, so the not-available message
    // has a visible parent.
    auto *w = new frmVirUdovarizo;
    showFillingScreen(w);
    w->setWindowTitle(firstCaption(edition));
    w->showBackground();

    // These flags are reset and the database is marked open before the connect; a failure below
    // marks it closed again.
    s.FilledByQuery = false;
    s.Act169BatchPrint = false;
    w->setDatabaseOpened(true);

    // A database without its municipality or county row is not a tax
    // collector database: it is treated like one that cannot be opened.
    std::optional<StartupRows> rows;
    const QString connect = dataSourceText(edition, argument);
    // open is never called with an empty connect text; a refused connection leaves rows empty.
    if (!connect.isEmpty() && DbConnection::open(connect)) {
        try {
            rows = readStartupRows();
        } catch (const DbError &) {
        }
    }
    if (!rows) {
        Messages::show(w, QStringLiteral("Tax Collector Database Not Available"),
                       QStringLiteral("Ostervane County Tax Collector System"), MsgButtons::Ok, MsgIcon::None);
        w->setDatabaseOpened(false);
        w->close();
        // nullptr tells the caller there is no main window; the window is closed here, not
        // deleted.
        return nullptr;
    }

    // The upgrade runs after the rows are read, so only on a database that was accepted.
    upgradeReceiptTables(edition);
    w->setWindowTitle(startupCaption(edition, *rows));
    s.CurrentTaxYear = fixedText(rows->taxYear, 4);

    openWindow(QStringLiteral("frmREQueryTC"));
    return w;
}
