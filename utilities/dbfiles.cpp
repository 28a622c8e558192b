/*
 * Copies, checks and replaces database files. Each copy first goes into a hidden part file made
 * beside its target. It is filled either by SQLite's online backup from the open connection
 * (copyOpenDatabase) or byte for byte from another file (replaceFile), then renamed over the
 * target only once whole. Part files left by earlier runs are removed before a new one is made.
 * checkFile opens a file on a separate read-only connection for the integrity check and, for
 * isCollectorDatabase, the collector's tables and rows. Failures become sentences naming the
 * folder or file, built from the system error number where one exists.
 */
#include "dbfiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QDir>
#include <QRegularExpression>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include "db.h"

namespace {
// A copy is written as ".<name>.<12 hex digits>.part" beside its target and
// renamed over it once whole.
QString temporaryBeside(const QString &target)
{
    // The digits are the first 12 of a random UUID, so two copies onto one target get different
    // part names; the leading dot hides the file on Unix-like systems.
    const QFileInfo fi(target);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".")
        + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

// Removes the part files in `folder` of every target whose name matches the
// pattern (a regular expression for the whole name), with the journal the
// database library keeps beside a part it writes into.
void removePartsMatching(const QString &folder, const QString &targetPattern)
{
    // The pattern is embedded as it stands, so callers pass an escaped name or a regular
    // expression; the optional suffixes also catch the journal, WAL and shared-memory files.
    const QRegularExpression part(
        QStringLiteral("^\\.(?:%1)\\.[0-9a-f]{12}\\.part(?:-journal|-wal|-shm)?$").arg(targetPattern));
    QDir dir(folder);
    // Hidden must be listed because every part name starts with a dot.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (part.match(name).hasMatch()) dir.remove(name);
}

QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// What a failed write of `target` means to the person who asked for it.
QString writeFailure(int err, const QString &target)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("The folder %1 does not exist.").arg(folderOf(target));
    case ENAMETOOLONG: return QStringLiteral("The file name %1 is too long.").arg(QFileInfo(target).fileName());
    case EACCES:
    case EPERM:
    case EROFS: return QStringLiteral("Writing in the folder %1 is not allowed.").arg(folderOf(target));
    case ENOSPC:
    case EDQUOT: return QStringLiteral("There is no room left on the disk for %1.").arg(target);
    default:
        return QStringLiteral("%1 could not be written: %2.").arg(target, QString::fromLocal8Bit(std::strerror(err)));
    }
}

// A target that names a folder (a name ending in "/", or an existing folder)
// is refused before anything is written, in those words.
bool namesAFolder(const QString &target, QString *error)
{
    const QFileInfo fi(target);
    // A path ending in "/" has an empty file name, and an existing folder has isDir(). For
    // "backups/" the message reads "backups is a folder", since cleanPath drops the slash.
    if (!fi.fileName().isEmpty() && !fi.isDir()) return false;
    if (error) *error = QStringLiteral("%1 is a folder, not a file name.").arg(QDir::cleanPath(target));
    return true;
}

// Creates the part file for a copy onto target, empty; its path, or an empty
// string and *error.
QString createPart(const QString &target, QString *error)
{
    if (namesAFolder(target, error)) return {};
    const QString part = temporaryBeside(target);
    // O_EXCL refuses a path that already exists, so the part is always a new file. It is closed
    // empty here, because backUpInto opens it without SQLITE_OPEN_CREATE and needs it to exist
    // already.
    const int fd = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (error) *error = writeFailure(errno, target);
        return {};
    }
    ::close(fd);
    return part;
}

// Copies source into the part file byte for byte, on disk before it returns;
// the copy takes the source's permissions.
bool copyBytes(const QString &source, const QString &part, const QString &target, QString *error)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        const int err = errno;
        if (error)
            *error = err == ENOENT ? QStringLiteral("The file %1 does not exist.").arg(source)
                                   : QStringLiteral("%1 could not be read: %2.")
                                         .arg(source, QString::fromLocal8Bit(std::strerror(err)));
        return false;
    }
    const int out = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    int failed = out < 0 ? errno : 0;
    bool readFailed = false;
    char buffer[1 << 16];
    // Reads in 64 KiB blocks. A read interrupted by EINTR is retried; any other read error ends
    // the copy and is reported against the source.
    while (!failed && !readFailed) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = errno;
            readFailed = true;
            break;
        }
        // A write may take fewer bytes than asked, so the loop resumes at done until the whole
        // block is out; EINTR is retried.
        for (ssize_t done = 0; done < n && !failed;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno != EINTR) failed = errno;
            if (w > 0) done += w;
        }
    }
    struct stat st{};
    // Masking with 07777 keeps the permission and set-id bits of the source and drops its file
    // type bits.
    if (!failed && ::fstat(in, &st) == 0) ::fchmod(out, st.st_mode & 07777);
    // fsync puts the bytes on disk before the rename, so the renamed target never holds data still
    // unwritten.
    if (!failed && ::fsync(out) != 0) failed = errno;
    // close can report a delayed write error, so its result counts unless an earlier error is
    // already recorded.
    if (out >= 0 && ::close(out) != 0 && !failed) failed = errno;
    ::close(in);
    if (!failed) return true;
    if (error)
        *error = readFailed ? QStringLiteral("%1 could not be read: %2.")
                                  .arg(source, QString::fromLocal8Bit(std::strerror(failed)))
                            : writeFailure(failed, target);
    return false;
}

// The tables every collector database holds, whatever its year or edition.
bool hasTables(QSqlQuery &q)
{
    // Names are compared in lower case, so a table created with other capitals still matches.
    static const QStringList kTables = {
        QStringLiteral("TCMaster"),       QStringLiteral("TCAdjust"),      QStringLiteral("TCAddress"),
        QStringLiteral("TCReceipt"),      QStringLiteral("TCVoidReceipt"), QStringLiteral("TCDistribution"),
        QStringLiteral("Millfile"),       QStringLiteral("tbl_Twpboro"),   QStringLiteral("tbl_District")};
    q.finish();
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) return false;
    QStringList present;
    while (q.next()) present << q.value(0).toString().toLower();
    q.finish();
    for (const QString &t : kTables)
        if (!present.contains(t.toLower())) return false;
    return true;
}

// Runs the check on its own connection, read-only, removed afterwards.
bool checkFile(const QString &path, bool needRows, QString *why)
{
    if (!QFileInfo(path).isFile()) {
        if (why) *why = QStringLiteral("The file %1 does not exist.").arg(path);
        return false;
    }
    // A unique connection name keeps this check apart from the main connection and from any other
    // check running at the same time.
    const QString name = QStringLiteral("orv-check-") + QUuid::createUuid().toString(QUuid::Id128);
    QString failure;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(path);
        d.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!d.open()) {
            failure = d.lastError().text();
        } else {
            QSqlQuery q(d);
            // integrity_check returns the single row "ok" for a sound file; anything else,
            // including a file that is not a database, fails here.
            if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next()
                || q.value(0).toString() != QLatin1String("ok")) {
                failure = QStringLiteral("The file is damaged or is not a database.");
            } else if (needRows && !hasTables(q)) {
                failure = QStringLiteral("The file holds no tax collector data.");
            } else if (needRows) {
                q.finish();
                // A collector database needs at least one municipality row and the county's
                // Millfile row, keyed District "00" and Ward "0".
                const bool town = q.exec(QStringLiteral("SELECT 1 FROM tbl_Twpboro LIMIT 1")) && q.next();
                q.finish();
                bool county = false;
                if (q.prepare(QStringLiteral("SELECT 1 FROM Millfile WHERE District = ? AND Ward = ? LIMIT 1"))) {
                    q.addBindValue(QStringLiteral("00"));
                    q.addBindValue(QStringLiteral("0"));
                    county = q.exec() && q.next();
                }
                if (!town || !county) failure = QStringLiteral("The file holds no tax collector data.");
            }
            q.finish();
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!failure.isEmpty() && why) *why = failure;
    return failure.isEmpty();
}
// SQLite's online backup from the open connection into the empty part file
// of target: a consistent copy page by page, whatever else holds the database.
bool backUpInto(const QString &path, const QString &target, QString *error)
{
    // The Qt driver gives its sqlite3 handle as a QVariant of type "sqlite3*"; any other type
    // yields null, and the copy is refused.
    const QVariant handle = DbConnection::db().driver()->handle();
    sqlite3 *source = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
        ? *static_cast<sqlite3 *const *>(handle.constData())
        : nullptr;
    if (!source) {
        *error = QStringLiteral("The database is not open.");
        return false;
    }
    sqlite3 *dest = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(dest, "main", source, "main");
        if (backup) {
            // A step of -1 copies every page in one call. The finish result counts only when the
            // step itself reached the end.
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE) rc = finished;
        } else {
            rc = sqlite3_errcode(dest);
        }
    }
    // The library's own words ("unable to open database file") say little
    // about a file: its error number does.
    const int err = dest ? sqlite3_system_errno(dest) : 0;
    QString failure;
    // A source held by another connection is no fault of the backup file.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) failure = heldFileText(DbConnection::filePath());
    else if (rc == SQLITE_FULL) failure = writeFailure(ENOSPC, target);
    else if (rc != SQLITE_OK && err != 0) failure = writeFailure(err, target);
    else if (rc != SQLITE_OK)
        failure = QStringLiteral("%1 could not be written: %2.")
                      .arg(target, QString::fromUtf8(dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc)));
    // sqlite3_close accepts a null handle, so this also covers a failed open. A close failure
    // after a good copy still fails the copy.
    if (sqlite3_close(dest) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        failure = QStringLiteral("%1 could not be written: it could not be closed.").arg(target);
    }
    if (rc != SQLITE_OK && error) *error = failure;
    return rc == SQLITE_OK;
}
} // namespace

DatabaseLocation locateDatabase(const QString &path)
{
    DatabaseLocation loc;
    // lastIndexOf gives -1 when there is no slash, so the folder is empty and the whole path is
    // the name. For "/data/tax.db": folder "/data/", file "tax.db", base "tax".
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    loc.folder = path.left(slash + 1);
    loc.fileName = path.mid(slash + 1);
    const int dot = int(loc.fileName.lastIndexOf(QLatin1Char('.')));
    // dot > 0 keeps a name whose only dot is its first character, such as ".db", whole as its own
    // base name.
    loc.baseName = dot > 0 ? loc.fileName.left(dot) : loc.fileName;
    return loc;
}

// A fixed prefix, then the date and the time with dashes in place of colons and AM or PM, then
// .tmp. This is the form removeStaleSafetyCopyParts matches.
QString safetyCopyName(const QDateTime &when)
{
    return QStringLiteral("Vellmor ") + when.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
        + when.time().toString(QStringLiteral("hh-mm-ss AP")) + QStringLiteral(".tmp");
}

bool isCollectorDatabase(const QString &path, QString *why) { return checkFile(path, true, why); }

// Probes with a connection of its own. BEGIN EXCLUSIVE comes back busy or locked when another
// connection holds the file, after retrying for up to waitMs. A success is rolled back at once, so
// nothing changes. A file that cannot be opened counts as not held.
bool heldByAnotherConnection(const QString &path, int waitMs)
{
    sqlite3 *db = nullptr;
    bool held = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, waitMs);
        const int rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        held = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
        if (rc == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    return held;
}

QString heldFileText(const QString &path)
{
    return QStringLiteral("The database file %1 is in use by another program. Close that program and try again.")
        .arg(path);
}

bool passesIntegrityCheck(const QString &path, QString *why) { return checkFile(path, false, why); }

// rename(2) replaces an existing target atomically.
bool renameInto(const QString &from, const QString &to, QString *error)
{
    // On failure the source is removed, so no part file is left behind.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
    const int err = errno;
    if (error) *error = writeFailure(err, to);
    QFile::remove(from);
    return false;
}

void removeStaleParts(const QString &target)
{
    // The target's name is escaped, so only part files of this exact name are removed.
    removePartsMatching(folderOf(target), QRegularExpression::escape(QFileInfo(target).fileName()));
}

void removeStaleSafetyCopyParts(const QString &folder)
{
    removePartsMatching(folder.isEmpty() ? QStringLiteral(".") : folder,
                        QStringLiteral("Vellmor \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d [AP]M\\.tmp"));
}

bool copyOpenDatabase(const QString &target, QString *error)
{
    removeStaleParts(target);
    QString failure;
    const QString temp = createPart(target, &failure);
    // The online backup writes the part, and integrity_check on a separate connection confirms it
    // before it may replace the target. On any failure the part is removed and the target stays as
    // it was.
    if (temp.isEmpty() || !backUpInto(temp, target, &failure) || !checkFile(temp, false, &failure)) {
        if (!temp.isEmpty()) QFile::remove(temp);
        if (error) *error = failure;
        return false;
    }
    return renameInto(temp, target, error);
}

bool replaceFile(const QString &source, const QString &target, QString *error)
{
    if (!QFileInfo(source).isFile()) {
        if (error) *error = QStringLiteral("The file %1 does not exist.").arg(source);
        return false;
    }
    removeStaleParts(target);
    const QString temp = createPart(target, error);
    if (temp.isEmpty()) return false;
    if (!copyBytes(source, temp, target, error)) {
        QFile::remove(temp);
        return false;
    }
    return renameInto(temp, target, error);
}
