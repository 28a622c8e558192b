#pragma once
// Work on the database file itself: consistent copies, a checked restore and
// the location texts the backup and restore windows show. Nothing here
// touches a window; the windows close the others and reconnect around it.
#include <QString>

struct DatabaseLocation {
    QString folder;    // with its trailing "/"; empty when the path has none
    QString baseName;  // the file name without its last extension
    QString fileName;  // the file name as it is on disk
};
DatabaseLocation locateDatabase(const QString &path);

// "Vellmor yyyy-mm-dd hh-mm-ss AMPM.tmp" for the moment given.
QString safetyCopyName(const class QDateTime &when);

// Whether the file opens as a database of this program: SQLite, integrity
// check ok, its municipality row and the county Millfile row present.
// Never changes the file. On refusal *why says what was wrong.
bool isCollectorDatabase(const QString &path, QString *why = nullptr);

// Copies are written into a hidden part file beside the target
// (".<name>.<hex>.part") and renamed over it once whole. On failure *error
// says in words what was wrong: no such folder, a name too long, writing not
// allowed, no room left on the disk, a source that does not exist.

// A consistent copy of the open database (SQLite's online backup into the
// part file, checked, then renamed over the target in one step).
// The live file is never written.
bool copyOpenDatabase(const QString &target, QString *error);

// Copies a closed file onto target through the part file renamed into place,
// so target is either the old file or the whole new one.
bool replaceFile(const QString &source, const QString &target, QString *error);

// Removes the part files a copy onto target left when it was cut off (power
// cut, program killed). Only one copy of the program works on a file, so no
// such part is still being written. Both copies above do this first.
void removeStaleParts(const QString &target);
// The same for the restore's safety copies in the folder, each of which has
// a name of its own.
void removeStaleSafetyCopyParts(const QString &folder);

// Whether another connection (another copy of the program, an sqlite3 shell)
// holds the database file: a transaction of its own that keeps this one from
// taking the whole file, waited for up to waitMs. The file is not changed.
bool heldByAnotherConnection(const QString &path, int waitMs);
// What a backup or restore says when the file is held.
QString heldFileText(const QString &path);

// Whether the file opens as SQLite and passes PRAGMA integrity_check.
bool passesIntegrityCheck(const QString &path, QString *why = nullptr);

// Renames from over to in one step (an existing file of that name is
// replaced); on failure from is removed and to is untouched.
bool renameInto(const QString &from, const QString &to, QString *error);
