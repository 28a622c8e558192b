#pragma once
// Starting the program: the data source, the captions, the one-time upgrade
// of the receipt tables and the main window's load.
#include <QString>
#include <QStringList>
#include <optional>
#include "appstate.h"

class frmVirUdovarizo;

// The connect text ("DSN=...") that the command-line argument selects. The
// argument is trimmed first; an argument holding anything but ASCII letters,
// digits and dashes is refused and gives an empty text (the connection fails).
QString dataSourceText(Edition edition, const QString &argument);

// The caption shown while the database is being opened.
QString firstCaption(Edition edition);
// Ten blanks, the maker's name and contact line; ends the main edition's captions.
QString makersTrailer();

// What the caption and the tax year are built from: the first tbl_Twpboro row
// and the county's Millfile row. Null columns read as empty texts.
struct StartupRows {
    QString twpboro, district, ward, schoolName;
    QString taxYear;
};
// Throws DbError when either row is missing.
StartupRows readStartupRows();

// "ELM TOWNSHIP 13-1     2015 Ostervane County Tax Collector     Version 15.0.8",
// followed by the maker's trailer when asked. Reconnections use it without.
QString municipalCaption(Edition edition, const StartupRows &rows, bool withMakersTrailer);
// The caption after start-up: the municipal form with the trailer (main
// edition) or the school district's form (school edition).
QString startupCaption(Edition edition, const StartupRows &rows);

// Adds BankFlag to whichever of TCReceipt and TCVoidReceipt lacks it and marks
// its rows; each table in one transaction. A failure is silent and rolled back.
void upgradeReceiptTables(Edition edition);

// The program's name and version as --version prints them ("orvantis 15.0.8").
QString programName(Edition edition);

// --help and --version: the text printed and the program's exit code. Any
// other command line gives nothing: its whole text stays the start-up
// argument of the data source, "-080" and "SC130" included. `arguments` are
// the program's, its own name first.
struct CommandLineAnswer {
    QString text;
    int exitCode = 0;
};
std::optional<CommandLineAnswer> commandLineAnswer(Edition edition, const QStringList &arguments);
// The same from main()'s own arguments, before any window system is asked
// for: prints the answer on standard output and gives the exit code.
std::optional<int> answerCommandLine(Edition edition, int argc, char **argv);

// The main window's load: shows it, opens the database named by the argument,
// upgrades it, sets the caption and the tax year, then opens the start-up
// window. Returns null when the program must end (the database could not be
// opened; the user has been told).
frmVirUdovarizo *startProgram(Edition edition, const QString &argument);
