/*
 * Runs one libzip pass for cZip, either adding the files its patterns name or deleting the archive
 * entries whose names match them. run() checks the pattern count and archive name, opens the
 * archive, and hands it to Archive, so that every early return discards the pending changes; the
 * archive on disk changes only when the final close succeeds. Options are read from the option
 * record by byte offset, and Delete() sets offset 80 for a single run. filesFor turns each pattern
 * into files and archive names, converted rewrites line endings, and the caller's callbacks get
 * progress, cancel and password requests.
 */
#include "zipwrapper.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <list>
#include <stdexcept>
#include <zip.h>

namespace {
// More patterns than this fail the run before the archive is opened.
constexpr int kMaxPatterns = 1023;
// Option field that Delete sets to 1 for one run; run reads it to choose deleting over adding.
constexpr int kDeleteOffset = 80;
// The password is cut to this many bytes of its local 8-bit form before libzip gets it.
constexpr int kPasswordBytes = 254;

struct Entry {
    QString path; // the file on disk
    QString name; // its name in the archive
};

// Turns a zip_open error code into text; the init/fini pair releases whatever the error struct
// holds.
QString libzipError(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// filesFor applies this only to the last part of a path.
bool hasWildcard(const QString &s) { return s.contains('*') || s.contains('?') || s.contains('['); }

// Closes or discards the archive whatever way the run leaves.
class Archive {
public:
    explicit Archive(zip_t *z) : z_(z) {}
    ~Archive()
    {
        // Still set only when close was never reached or failed, so the changes are dropped
        // unwritten.
        if (z_) zip_discard(z_);
    }
    zip_t *get() const { return z_; }
    QString lastError() const { return QString::fromLocal8Bit(zip_strerror(z_)); }
    // On success libzip frees the handle, so it is cleared to stop the destructor discarding it;
    // on failure the handle stays for the destructor.
    bool close(QString *error)
    {
        if (zip_close(z_) == 0) {
            z_ = nullptr;
            return true;
        }
        *error = lastError();
        return false;
    }

private:
    zip_t *z_;
};
} // namespace

// Default run: files stored flat, with no folder entries or folder names, no recursion, and normal
// messages.
cZip::cZip()
{
    setStoreDirectories(false);
    setStoreFolderNames(false);
    setRecurseSubDirs(false);
    setMessageLevel(2);
}

int cZip::MessageLevel() const
{
    // Quiet and verbose each have a field; quiet wins if both are set, and neither means normal
    // (2).
    if (field(48) != 0) return 0;
    if (field(52) != 0) return 1;
    return 2;
}

void cZip::setMessageLevel(int level)
{
    // An out-of-range level returns before either field changes; setMessageLevel(1) leaves 48 at 0
    // and 52 at 1.
    if (level < 0 || level > 2) return;
    field(48) = level == 0 ? 1 : 0;
    field(52) = level == 1 ? 1 : 0;
}

QString cZip::FileSpec(int index) const
{
    if (index < 1 || index > patterns_.size()) throw std::out_of_range("file pattern number out of range");
    return patterns_.at(index - 1);
}

ZipResult cZip::Zip() { return run(); }

ZipResult cZip::Delete()
{
    // Set for this run only: a later Zip never runs as a deletion.
    struct Reset {
        std::int32_t &f;
        ~Reset() { f = 0; }
    } reset{field(kDeleteOffset)};
    // The Reset destructor clears the field after run() returns or throws.
    field(kDeleteOffset) = 1;
    return run();
}

namespace {
// The files a pattern names: a file, a folder's files, or a wildcard
// in its last part; subfolders too when recursing.
QList<Entry> filesFor(const QString &pattern, const QDir &base, bool recurse, bool hidden, bool folderNames)
{
    // Relative patterns are resolved against base; cleanPath collapses ".." parts.
    const QString full = QDir::cleanPath(base.absoluteFilePath(pattern));
    QList<Entry> out;
    // With base /data: without folder names /data/a/b.txt is "b.txt", with them "a/b.txt"; a file
    // outside base, /etc/x, becomes "etc/x".
    const auto nameOf = [&](const QString &path) {
        if (!folderNames) return QFileInfo(path).fileName();
        const QString rel = base.relativeFilePath(path);
        if (!rel.startsWith(QLatin1String("../"))) return rel;
        QString abs = path;
        while (abs.startsWith('/')) abs.remove(0, 1);
        return abs;
    };
    const QFileInfo info(full);
    // An existing plain file yields a single entry, with no listing or sorting.
    if (!hasWildcard(info.fileName()) && info.isFile()) {
        out.append({full, nameOf(full)});
        return out;
    }
    QString folder = full, names = QStringLiteral("*");
    if (!info.isDir()) {
        folder = info.absolutePath();
        names = info.fileName();
    }
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (hidden) filters |= QDir::Hidden | QDir::System;
    QDirIterator it(folder, {names}, filters, recurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        out.append({path, nameOf(path)});
    }
    // Sorting by archive name fixes the order of additions whatever order the folder listing
    // gives.
    std::sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) { return a.name < b.name; });
    return out;
}

QByteArray converted(QByteArray data, bool crlfToLf, bool lfToCrlf)
{
    if (crlfToLf) data.replace("\r\n", "\n");
    if (lfToCrlf) {
        // CRLF is collapsed first so existing pairs do not become CR CR LF: "a\r\nb\n" becomes
        // "a\r\nb\r\n". With both options set the result is CRLF.
        data.replace("\r\n", "\n");
        data.replace("\n", "\r\n");
    }
    return data;
}
} // namespace

ZipResult cZip::run()
{
    ZipResult r;
    if (patterns_.size() > kMaxPatterns) {
        r.error = QStringLiteral("More than %1 file patterns.").arg(kMaxPatterns);
        return r;
    }
    if (zipFile_.trimmed().isEmpty()) {
        r.error = QStringLiteral("No zip file is named.");
        return r;
    }
    const bool deleting = field(kDeleteOffset) == 1;
    const QDir base(basePath_.trimmed().isEmpty() ? QDir::currentPath() : basePath_.trimmed());

    // Converted contents handed to libzip, which reads them only when the
    // archive is written: declared before the archive, so they outlive it.
    std::list<QByteArray> buffers;
    int code = 0;
    // Deleting opens only an existing archive, so a missing one fails; adding creates it.
    zip_t *opened = zip_open(QFile::encodeName(zipFile_).constData(), deleting ? 0 : ZIP_CREATE, &code);
    if (!opened) {
        r.error = zipFile_ + QStringLiteral(": ") + libzipError(code);
        return r;
    }
    Archive archive(opened);
    zip_t *z = archive.get();
    // Only the quiet level suppresses progress; verbose and normal both give one line per entry,
    // numbered 1.
    const bool quiet = MessageLevel() == 0;
    const auto progress = [&](const QString &m) {
        if (!quiet && onProgress) onProgress(1, m);
    };
    // Without a handler nothing is ever cancelled.
    const auto cancelled = [&](const QString &name) {
        bool cancel = false;
        if (onCancel) onCancel(name, cancel);
        return cancel;
    };

    if (deleting) {
        for (const QString &pattern : patterns_) {
            const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(
                pattern, QRegularExpression::UnanchoredWildcardConversion));
            // Anchored, so the whole entry name must match: "*.txt" matches "a.txt" but not
            // "a.txt.bak".
            const QRegularExpression whole(QRegularExpression::anchoredPattern(re.pattern()));
            // The count is read once per pattern; deleted entries keep their index slots.
            const zip_int64_t n = zip_get_num_entries(z, 0);
            for (zip_int64_t i = 0; i < n; ++i) {
                const char *name = zip_get_name(z, zip_uint64_t(i), 0);
                if (!name) continue; // already deleted in this run
                const QString entry = QString::fromUtf8(name);
                if (!whole.match(entry).hasMatch()) continue;
                if (cancelled(entry)) {
                    r.error = QStringLiteral("Cancelled.");
                    return r;
                }
                if (zip_delete(z, zip_uint64_t(i)) != 0) {
                    r.error = entry + QStringLiteral(": ") + archive.lastError();
                    return r;
                }
                progress(QStringLiteral("deleting: ") + entry);
            }
        }
    } else {
        QString password;
        bool passwordRefused = false;
        for (const QString &pattern : patterns_) {
            const QList<Entry> files =
                filesFor(pattern, base, RecurseSubDirs(), IncludeSystemAndHiddenFiles(), StoreFolderNames());
            // A pattern matching nothing fails the whole run, which also discards this run's
            // earlier additions.
            if (files.isEmpty()) {
                r.error = QStringLiteral("No file matches ") + pattern;
                return r;
            }
            for (const Entry &f : files) {
                const QFileInfo info(f.path);
                const QByteArray name = f.name.toUtf8();
                const zip_int64_t existing = zip_name_locate(z, name.constData(), 0);
                // Freshen only replaces entries already in the archive; new files are skipped.
                if (FreshenFiles() && existing < 0) continue;
                // Skipped only when the archived time is known and not older than the file; a
                // failed stat adds the file.
                if (UpdateOnlyIfNewer() && existing >= 0) {
                    zip_stat_t st;
                    if (zip_stat_index(z, zip_uint64_t(existing), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)
                        && st.mtime >= info.lastModified().toSecsSinceEpoch())
                        continue;
                }
                if (cancelled(f.name)) {
                    r.error = QStringLiteral("Cancelled.");
                    return r;
                }
                if (StoreDirectories() && StoreFolderNames()) {
                    // The entry's folders, each once.
                    QString folder = f.name.section('/', 0, -2);
                    QStringList parents;
                    // "a/b/c.txt" gives "a/" then "a/b/", each added only when absent.
                    for (; !folder.isEmpty(); folder = folder.section('/', 0, -2)) parents.prepend(folder + '/');
                    for (const QString &p : parents) {
                        const QByteArray d = p.toUtf8();
                        if (zip_name_locate(z, d.constData(), 0) < 0 && zip_dir_add(z, d.constData(), ZIP_FL_ENC_UTF_8) < 0) {
                            r.error = p + QStringLiteral(": ") + archive.lastError();
                            return r;
                        }
                    }
                }
                zip_source_t *src = nullptr;
                zip_error_t err;
                zip_error_init(&err);
                if (ConvertCRLFToLF() || ConvertLFToCRLF()) {
                    QFile in(f.path);
                    if (!in.open(QIODevice::ReadOnly)) {
                        r.error = f.path + QStringLiteral(": ") + in.errorString();
                        return r;
                    }
                    // libzip reads the buffer only at close; std::list keeps each element's
                    // address unchanged as more are pushed.
                    buffers.push_back(converted(in.readAll(), ConvertCRLFToLF(), ConvertLFToCRLF()));
                    src = zip_source_buffer_create(buffers.back().constData(), zip_uint64_t(buffers.back().size()), 0,
                                                   &err);
                } else {
                    // Length -1 means the file is read to its end when the archive is written.
                    src = zip_source_file_create(QFile::encodeName(f.path).constData(), 0, -1, &err);
                }
                if (!src) {
                    r.error = f.path + QStringLiteral(": ") + QString::fromLocal8Bit(zip_error_strerror(&err));
                    zip_error_fini(&err);
                    return r;
                }
                zip_error_fini(&err);
                const zip_int64_t index = zip_file_add(z, name.constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
                if (index < 0) {
                    // A source whose add failed is still the caller's to free.
                    zip_source_free(src);
                    r.error = f.name + QStringLiteral(": ") + archive.lastError();
                    return r;
                }
                if (zip_file_set_mtime(z, zip_uint64_t(index), time_t(info.lastModified().toSecsSinceEpoch()), 0) != 0) {
                    r.error = f.name + QStringLiteral(": ") + archive.lastError();
                    return r;
                }
                if (Encrypt()) {
                    // The password is asked for at most once per run, at the first encrypted
                    // entry, and later entries reuse it; a cancel or a blank answer fails the run.
                    if (password.isEmpty() && !passwordRefused) {
                        bool cancel = false;
                        if (onPasswordRequest) onPasswordRequest(password, cancel);
                        password = password.trimmed();
                        if (cancel || password.isEmpty()) passwordRefused = true;
                    }
                    if (passwordRefused) {
                        r.error = QStringLiteral("No password was given for the encrypted zip file.");
                        return r;
                    }
                    const QByteArray pw = password.toLocal8Bit().left(kPasswordBytes);
                    if (zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_AES_256, pw.constData()) != 0) {
                        r.error = f.name + QStringLiteral(": ") + archive.lastError();
                        return r;
                    }
                }
                progress((existing >= 0 ? QStringLiteral("updating: ") : QStringLiteral("adding: ")) + f.name);
            }
        }
    }
    // All changes are written here; a failed close leaves the archive to the destructor's discard.
    if (!archive.close(&r.error)) {
        r.error = zipFile_ + QStringLiteral(": ") + r.error;
        return r;
    }
    r.ok = true;
    return r;
}
