#pragma once
// What backup, restore and compaction share around their file work: every
// other window closed, then the connection opened again and the main window's
// caption and the tax year read from the database now in place.
#include <QString>

class QWidget;

// Closes every loaded window but the main window, the background window and
// own, each with its own close handling; then repaints own.
void closeOtherWindows(QWidget *own);

// Opens the connection again on the same file, reads the municipality and
// county rows, gives the file the start-up's one-time upgrade of the receipt
// tables, sets the main window's caption (municipal form, no maker's line)
// and CurrentTaxYear. False with *error when any step fails.
bool reconnectDatabase(QString *error = nullptr);
