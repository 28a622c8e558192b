#pragma once
// Compaction of the database file in place, never leaving it half written.
#include <QString>
#include <functional>

// The compacted copy's path: the database file's name with ".tmp" for its
// extension, beside it.
QString compactCopyPath(const QString &databasePath);

// Writes a compacted copy of the open database (VACUUM INTO the copy path, a
// leftover there removed first), checks it with PRAGMA integrity_check,
// closes the connection and renames the copy over the file in one step. On
// any failure the file is as it was and the copy is removed. The connection
// is left closed either way: the caller opens it again. `afterCopy` runs once
// the copy is written (tests put a fault there).
bool compactDatabase(QString *error, const std::function<void(const QString &copy)> &afterCopy = {});
