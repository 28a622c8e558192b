/*
 * Tests the cZip wrapper by building files under a temporary folder, setting a cZip up through its
 * setters and callbacks, running Zip or Delete, and reading the result back with libzip directly
 * through readArchive instead of through the wrapper. The first test compares defaults and setters
 * against the raw option words that optionAt returns. The others cover a round trip with and
 * without folder names, line-end conversion with freed memory overwritten, encryption with one
 * password prompt, and runs that must fail without touching the archive.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <stdexcept>
#include <zip.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include "filebytes.h"
#include "zipwrapper.h"

namespace {
// Every entry of an archive and its contents, read back through libzip.
std::map<QString, QByteArray> readArchive(const QString &path, const char *password = nullptr)
{
    // Entries are keyed by name in a sorted map. An archive libzip cannot open yields an empty
    // map, which looks the same as an archive with no entries.
    std::map<QString, QByteArray> out;
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) return out;
    // The default password applies to every encrypted entry opened afterwards. With a wrong one,
    // zip_fopen_index fails, and the entry is recorded as "<cannot open>".
    if (password) zip_set_default_password(z, password);
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        // The buffer is sized from the stat's uncompressed size, so a complete read fills it
        // exactly.
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f) {
            // Marker strings stand in for the data, so a failure shows up as a mismatched value
            // and the loop goes on to the next entry.
            out[QString::fromUtf8(st.name)] = "<cannot open>";
            continue;
        }
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        out[QString::fromUtf8(st.name)] = got == zip_int64_t(st.size) ? data : QByteArray("<short read>");
    }
    zip_close(z);
    return out;
}

// The explicit length of 20 keeps the embedded NUL and the bytes after it, which a plain char
// pointer constructor would cut off. Repeated 500 times, this gives 10000 bytes.
const QByteArray kBinary = QByteArray("SQLite format 3\0\x01\x02\xff", 20).repeated(500);
} // namespace

TEST(ZipWrapper, NewObjectHoldsOnlyTheNoFolderFieldsAndPropertiesReadBack)
{
    cZip z;
    // Reads the first 128 bytes as 32 four-byte words. A fresh object has only the words at
    // offsets 36 and 64 set to 1, and the two folder setters below clear them.
    for (int offset = 0; offset < 128; offset += 4)
        EXPECT_EQ(z.optionAt(offset), (offset == 36 || offset == 64) ? 1 : 0) << "offset " << offset;
    EXPECT_EQ(z.MessageLevel(), 2);
    EXPECT_FALSE(z.StoreDirectories());
    EXPECT_FALSE(z.StoreFolderNames());

    z.setStoreDirectories(true);
    z.setStoreFolderNames(true);
    EXPECT_TRUE(z.StoreDirectories());
    EXPECT_TRUE(z.StoreFolderNames());
    EXPECT_EQ(z.optionAt(36), 0);
    EXPECT_EQ(z.optionAt(64), 0);

    z.setRecurseSubDirs(true);
    EXPECT_EQ(z.optionAt(116), 2);
    // The level shows as two words. Level 1 sets offset 52, level 0 sets offset 48, and the
    // out-of-range 5 leaves the level at 1.
    z.setMessageLevel(1);
    EXPECT_EQ(z.optionAt(48), 0);
    EXPECT_EQ(z.optionAt(52), 1);
    z.setMessageLevel(5);
    EXPECT_EQ(z.MessageLevel(), 1);
    z.setMessageLevel(0);
    EXPECT_EQ(z.optionAt(48), 1);
    EXPECT_EQ(z.optionAt(52), 0);

    z.AddFileSpec(QStringLiteral("a"));
    z.AddFileSpec(QStringLiteral("b"));
    EXPECT_EQ(z.FileSpecCount(), 2);
    // FileSpec counts from 1. Index 2 is the second spec, and 0 or one past the count throws
    // std::out_of_range.
    EXPECT_EQ(z.FileSpec(2), QStringLiteral("b"));
    EXPECT_THROW(z.FileSpec(0), std::out_of_range);
    EXPECT_THROW(z.FileSpec(3), std::out_of_range);
    z.ClearFileSpecs();
    EXPECT_EQ(z.FileSpecCount(), 0);
}

TEST(ZipWrapper, FilesRoundTripWithOrWithoutTheirFolderNames)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("data/OV-Vellmor-130.db"), kBinary);
    writeBytes(dir.filePath("data/sub/notes.txt"), "line 1\r\nline 2\r\n");

    cZip z;
    z.setZipFile(dir.filePath("Vellmor.zip"));
    z.AddFileSpec(dir.filePath("data/OV-Vellmor-130.db"));
    QStringList progress;
    // Progress is expected once per added file, with n equal to 1. Because folder names are not
    // stored by default, the message carries only the bare file name.
    z.onProgress = [&](int n, const QString &m) {
        EXPECT_EQ(n, 1);
        progress << m;
    };
    ZipResult r = z.Zip();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(progress, QStringList{"adding: OV-Vellmor-130.db"});
    auto entries = readArchive(z.ZipFile());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries["OV-Vellmor-130.db"], kBinary);

    // A second run over a folder, recursing, with folder names from the base
    // and the line ends turned: the earlier entry stays.
    z.ClearFileSpecs();
    // With a base path set, the relative spec below is resolved against it. Stored names then keep
    // the folder part under the base, such as data/sub/notes.txt.
    z.setBasePath(dir.path());
    z.setStoreFolderNames(true);
    z.setStoreDirectories(true);
    z.setRecurseSubDirs(true);
    z.setConvertCRLFToLF(true);
    z.AddFileSpec(QStringLiteral("data/sub/*.txt"));
    r = z.Zip();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The first run's entry is still present, so Zip adds to an existing archive rather than
    // replacing it.
    entries = readArchive(z.ZipFile());
    EXPECT_EQ(entries["OV-Vellmor-130.db"], kBinary);
    EXPECT_EQ(entries["data/sub/notes.txt"], QByteArray("line 1\nline 2\n"));
    // With StoreDirectories set, each folder gets its own entry, named with a trailing slash.
    EXPECT_TRUE(entries.count("data/") && entries.count("data/sub/"));

    // Delete removes the listed entries and leaves no deletion behind.
    z.ClearFileSpecs();
    // For Delete, the pattern is matched against entry names inside the archive.
    z.AddFileSpec(QStringLiteral("*.db"));
    r = z.Delete();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(z.optionAt(80), 0);
    entries = readArchive(z.ZipFile());
    EXPECT_EQ(entries.count("OV-Vellmor-130.db"), 0u);
    EXPECT_EQ(entries.count("data/sub/notes.txt"), 1u);
}

// Converted contents are handed to libzip as buffers it reads only when the
// archive is written. Freed memory is overwritten here (glibc's perturb
// setting), so a buffer let go before then shows in the entries instead of
// passing by luck.
TEST(ZipWrapper, ConvertedContentsStayWholeUntilTheArchiveIsWritten)
{
#if defined(__GLIBC__)
    // Sets M_PERTURB on construction and resets it to 0 in the destructor. The reset also runs
    // when an ASSERT returns early, so later tests get the normal allocator.
    struct Perturb {
        Perturb() { mallopt(M_PERTURB, 0xa5); }
        ~Perturb() { mallopt(M_PERTURB, 0); }
    } perturb;
#endif
    QTemporaryDir dir;
    // Large enough to pass by the allocator's small-block caches, small
    // enough to stay on its heap.
    const QByteArray lines = QByteArray("owner paid in full\r\n").repeated(3000);
    const QStringList names = {"a.txt", "b.txt", "c.txt"};
    // Each file starts with its own name, so contents that end up swapped or reused between files
    // show as a mismatch. 3000 lines of 20 bytes make 60000 bytes per file.
    for (const QString &n : names) writeBytes(dir.filePath(n), n.toLatin1() + "\r\n" + lines);

    cZip z;
    z.setZipFile(dir.filePath("lines.zip"));
    z.setConvertCRLFToLF(true);
    z.AddFileSpec(dir.filePath("*.txt"));
    const ZipResult r = z.Zip();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto entries = readArchive(z.ZipFile());
    QByteArray expected = lines;
    expected.replace("\r\n", "\n");
    for (const QString &n : names) {
        ASSERT_EQ(entries.count(n), 1u) << n.toStdString();
        EXPECT_TRUE(entries.at(n) == n.toLatin1() + "\n" + expected) << n.toStdString();
    }
}

TEST(ZipWrapper, EncryptedRunAsksThePasswordOnceAndReadsBackWithIt)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("a.db"), kBinary);
    writeBytes(dir.filePath("b.db"), "second");
    cZip z;
    z.setZipFile(dir.filePath("x.zip"));
    z.setEncrypt(true);
    z.AddFileSpec(dir.filePath("*.db"));
    int asked = 0;
    // The callback fills the password through its first parameter; the bool is left untouched.
    z.onPasswordRequest = [&](QString &pw, bool &) {
        ++asked;
        // The padding spaces are part of the check. Reading back with "s3cret" succeeds only if
        // the wrapper trims the surrounding whitespace.
        pw = QStringLiteral("  s3cret  ");
    };
    const ZipResult r = z.Zip();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Two files but one prompt: the password is asked once per run, not once per entry.
    EXPECT_EQ(asked, 1);
    auto entries = readArchive(z.ZipFile(), "s3cret");
    EXPECT_EQ(entries["a.db"], kBinary);
    EXPECT_EQ(entries["b.db"], QByteArray("second"));
    EXPECT_EQ(readArchive(z.ZipFile(), "wrong")["a.db"], QByteArray("<cannot open>"));
}

TEST(ZipWrapper, FailedOrCancelledRunsSayWhyAndLeaveTheArchiveAsItWas)
{
    QTemporaryDir dir;
    writeBytes(dir.filePath("a.db"), "first");
    const QString archive = dir.filePath("x.zip");

    struct Case {
        const char *what;
        std::function<void(cZip &)> setUp;
    };
    // The archive path does not exist before any case runs. Each case builds a fresh cZip, must
    // fail with a message, and must not create the file.
    const Case cases[] = {
        {"a file that is not there", [&](cZip &z) { z.AddFileSpec(dir.filePath("missing.db")); }},
        {"cancelled at its entry",
         [&](cZip &z) {
             z.AddFileSpec(dir.filePath("a.db"));
             z.onCancel = [](const QString &, bool &cancel) { cancel = true; };
         }},
        {"a password refused",
         [&](cZip &z) {
             z.AddFileSpec(dir.filePath("a.db"));
             z.setEncrypt(true);
             // A password of spaces alone trims to nothing and is expected to be refused.
             z.onPasswordRequest = [](QString &pw, bool &) { pw = QStringLiteral("   "); };
         }},
        {"too many patterns",
         [&](cZip &z) {
             // 1024 copies of the same spec are expected to exceed the wrapper's pattern limit.
             for (int i = 0; i < 1024; ++i) z.AddFileSpec(dir.filePath("a.db"));
         }},
    };
    for (const Case &c : cases) {
        cZip z;
        z.setZipFile(archive);
        c.setUp(z);
        const ZipResult r = z.Zip();
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(archive)) << c.what;
    }

    // An archive that is not a zip file is reported, not overwritten.
    writeBytes(archive, "not a zip");
    cZip z;
    z.setZipFile(archive);
    z.AddFileSpec(dir.filePath("a.db"));
    EXPECT_FALSE(z.Zip().ok);
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file must be unchanged byte for byte, not just still present.
    EXPECT_EQ(f.readAll(), QByteArray("not a zip"));
}
