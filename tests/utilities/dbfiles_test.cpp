/*
 * Checks the database file operations and the windows that use them: splitting a path, naming
 * safety copies, backing up the open database, replacing a file from a closed copy, telling a
 * collector database from any other file, and the Restore and Backup windows. Each test builds a
 * sample database in its own folder through testdb::TestDatabase and compares file bytes to prove
 * whether the live file was touched. Window tests install a scripted message service, which
 * records each message and answers the confirmation question from a queue. Folder listings that
 * include hidden files catch any part file a copy leaves behind.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <unistd.h>
#include "appstate.h"
#include "datafilewindow.h"
#include "db.h"
#include "dbfaults.h"
#include "dbfiles.h"
#include "filebytes.h"
#include "scripted_messages.h"
#include "startup.h"
#include "testdb.h"

namespace {

// The first bill's name marks which version of the database is open; renameFirst changes it after
// a backup.
QString firstName() { return scalar(QStringLiteral("SELECT Name FROM TCMaster ORDER BY BillNo LIMIT 1")).toString(); }

void renameFirst(const QString &name)
{
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET Name = ? WHERE BillNo = (SELECT MIN(BillNo) FROM TCMaster)"),
               {name});
}

// The folder keeps its trailing slash and is empty for a bare name. The base name drops only what
// follows the last dot of the file name, so a dot in a folder or inside the name is handled, and a
// name with no dot stays whole.
TEST(DatabaseLocation, SplitsFolderAndName)
{
    struct Case {
        const char *path, *folder, *base, *file;
    } cases[] = {
        {"/data/tax/Vellmor.db", "/data/tax/", "Vellmor", "Vellmor.db"},
        {"/data/tax.2015/Vellmor", "/data/tax.2015/", "Vellmor", "Vellmor"},
        {"Vellmor.db", "", "Vellmor", "Vellmor.db"},
        {"/data/Vellmor.2015.db", "/data/", "Vellmor.2015", "Vellmor.2015.db"},
    };
    for (const Case &c : cases) {
        const DatabaseLocation loc = locateDatabase(QString::fromUtf8(c.path));
        EXPECT_EQ(loc.folder, QString::fromUtf8(c.folder)) << c.path;
        EXPECT_EQ(loc.baseName, QString::fromUtf8(c.base)) << c.path;
        EXPECT_EQ(loc.fileName, QString::fromUtf8(c.file)) << c.path;
    }
}

// Twelve-hour time with AM or PM: 13:05:09 gives 01-05-09 PM and 00:30:00 gives 12-30-00 AM, so
// the midnight hour shows as 12.
TEST(SafetyCopyName, TwelveHourClockWithMark)
{
    EXPECT_EQ(safetyCopyName(QDateTime(QDate(2015, 3, 7), QTime(13, 5, 9))),
              QStringLiteral("Vellmor 2015-03-07 01-05-09 PM.tmp"));
    EXPECT_EQ(safetyCopyName(QDateTime(QDate(2015, 12, 31), QTime(0, 30, 0))),
              QStringLiteral("Vellmor 2015-12-31 12-30-00 AM.tmp"));
}

TEST(DatabaseCopy, BackupIsConsistentAndReplacesAnOldOne)
{
    testdb::TestDatabase db(testdb::Sample{5});
    const QString backup = db.dir().filePath(QStringLiteral("Vellmor.bkp"));
    // An older file already at the backup path must be replaced.
    writeBytes(backup, "an older backup");
    const QString before = firstName();
    QString error;
    ASSERT_TRUE(copyOpenDatabase(backup, &error)) << error.toStdString();
    // The backup passes the same check that a restore applies.
    EXPECT_TRUE(isCollectorDatabase(backup));

    // Restoring the backup gives the database as it was when copied.
    renameFirst(QStringLiteral("CHANGED AFTER BACKUP"));
    // The connection is closed before its file is replaced, then reopened on the restored file.
    DbConnection::close();
    ASSERT_TRUE(replaceFile(backup, db.path(), &error)) << error.toStdString();
    ASSERT_TRUE(DbConnection::reopen());
    EXPECT_EQ(firstName(), before);
    // No temporary file stays behind.
    EXPECT_EQ(QDir(db.dir().path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(DatabaseCopy, FailedCopyLeavesNothing)
{
    testdb::TestDatabase db(testdb::Sample{2});
    QString error;
    // A target in a folder that does not exist fails with a message, and replacing from a missing
    // backup fails too; afterwards the folder holds only the live database, which is still valid.
    EXPECT_FALSE(copyOpenDatabase(db.dir().filePath(QStringLiteral("no-such-folder/x.bkp")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(replaceFile(db.dir().filePath(QStringLiteral("missing.bkp")), db.path(), &error));
    EXPECT_TRUE(isCollectorDatabase(db.path()));
    EXPECT_EQ(QDir(db.dir().path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A copy that cannot be written says why in words, for the open database
// (backup) and a closed file (restore) alike, and leaves no part file.
TEST(DatabaseCopy, FailuresSayWhatWasWrong)
{
    testdb::TestDatabase db(testdb::Sample{2});
    const QString dir = db.dir().path();
    // Permissions do not bind the superuser; /sys refuses everyone.
    QString readOnly = dir + QStringLiteral("/locked");
    if (::geteuid() == 0) {
        readOnly = QStringLiteral("/sys");
    } else {
        ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("locked")));
        // The owner may read and enter the folder but not write in it, so creating a file inside
        // fails.
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    // 250 letters plus .bkp, a file name the copy must report as too long.
    const QString longName = QString(250, QLatin1Char('a')) + QStringLiteral(".bkp");
    const QString closed = dir + QStringLiteral("/closed.bkp");
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("sub")));
    QString error;
    // A closed copy of the database, used as the source for every replaceFile case below.
    ASSERT_TRUE(copyOpenDatabase(closed, &error)) << error.toStdString();
    struct Case {
        QString target, message;
    };
    const Case cases[] = {
        {dir + QStringLiteral("/no-such-folder/x.bkp"),
         QStringLiteral("The folder %1/no-such-folder does not exist.").arg(dir)},
        {dir + QLatin1Char('/') + longName, QStringLiteral("The file name %1 is too long.").arg(longName)},
        {readOnly + QStringLiteral("/x.bkp"), QStringLiteral("Writing in the folder %1 is not allowed.").arg(readOnly)},
        // A backup named "/" in the database's folder, and a folder's name.
        {dir + QStringLiteral("//"), QStringLiteral("%1 is a folder, not a file name.").arg(dir)},
        {dir + QStringLiteral("/sub"), QStringLiteral("%1/sub is a folder, not a file name.").arg(dir)},
    };
    // Each bad target is tried as a backup of the open database and as a restore from the closed
    // copy, and both must give the same words.
    for (const Case &c : cases) {
        error.clear();
        EXPECT_FALSE(copyOpenDatabase(c.target, &error)) << c.message.toStdString();
        EXPECT_EQ(error.toStdString(), c.message.toStdString());
        error.clear();
        EXPECT_FALSE(replaceFile(closed, c.target, &error)) << c.message.toStdString();
        EXPECT_EQ(error.toStdString(), c.message.toStdString());
    }
    // A missing source is reported as a missing file, and the live database stays valid.
    const QString missing = dir + QStringLiteral("/missing.bkp");
    EXPECT_FALSE(replaceFile(missing, db.path(), &error));
    EXPECT_EQ(error, QStringLiteral("The file %1 does not exist.").arg(missing));
    EXPECT_TRUE(isCollectorDatabase(db.path()));
    // Hidden files are listed too, so this shows that no failed attempt left a part file; the sub
    // folder also stays empty.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("closed.bkp"), QStringLiteral("test.db")}));
    EXPECT_TRUE(QDir(dir + QStringLiteral("/sub")).isEmpty());
    if (readOnly.startsWith(dir)) // so the folder can be removed
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Another program holding the file: the copy fails in words about the
// database file, not about the backup it could not write.
TEST(DatabaseCopy, HeldDatabaseIsNamedAsTheCause)
{
    testdb::TestDatabase db(testdb::Sample{2});
    EXPECT_FALSE(heldByAnotherConnection(db.path(), 0));
    testsupport::HeldLock lock(db.path());
    // heldByAnotherConnection is false for a free file and true while the lock is held; the copy
    // then fails with the held-file text, checked here word for word.
    EXPECT_TRUE(heldByAnotherConnection(db.path(), 20));
    QString error;
    EXPECT_FALSE(copyOpenDatabase(db.dir().filePath(QStringLiteral("Vellmor.bkp")), &error));
    EXPECT_EQ(error, heldFileText(db.path()));
    EXPECT_EQ(error, QStringLiteral("The database file %1 is in use by another program. Close that program and try again.")
                         .arg(db.path()));
    // After release, the file is seen as free again.
    lock.release();
    EXPECT_FALSE(heldByAnotherConnection(db.path(), 0));
}

// Five files, each refused with a stated reason: plain text, another program's SQLite database,
// our database with damaged pages, ours without its county row, and a path where no file exists.
TEST(CollectorDatabaseCheck, RefusesWhatIsNotOurs)
{
    testdb::TestDatabase db(testdb::Sample{3});
    const QString dir = db.dir().path();
    EXPECT_TRUE(isCollectorDatabase(db.path()));

    writeBytes(dir + QStringLiteral("/text.bkp"), QByteArray("not a database at all\n").repeated(200));
    // A database of another program: valid SQLite, none of our tables.
    {
        // A separate named connection, so the program's own connection stays open on the test
        // database.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        d.setDatabaseName(dir + QStringLiteral("/foreign.bkp"));
        ASSERT_TRUE(d.open());
        QSqlQuery(d).exec(QStringLiteral("CREATE TABLE Songs (Title TEXT)"));
        d.close();
    }
    // Removed only after d has gone out of scope, because Qt warns when a connection is removed
    // while a handle to it is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    // Our database with its pages damaged in the middle.
    QString error;
    ASSERT_TRUE(copyOpenDatabase(dir + QStringLiteral("/broken.bkp"), &error));
    QByteArray pages = bytesOf(dir + QStringLiteral("/broken.bkp"));
    // Overwrites the middle third of the pages with one repeated byte.
    for (qsizetype i = pages.size() / 3; i < pages.size() * 2 / 3; ++i) pages[i] = char(0x5a);
    writeBytes(dir + QStringLiteral("/broken.bkp"), pages);
    // Ours, emptied of its county row.
    ExecuteSQL(QStringLiteral("DELETE FROM Millfile WHERE District = ? AND Ward = ?"),
               {QStringLiteral("00"), QStringLiteral("0")});
    ASSERT_TRUE(copyOpenDatabase(dir + QStringLiteral("/nocounty.bkp"), &error));

    for (const char *name : {"text.bkp", "foreign.bkp", "broken.bkp", "nocounty.bkp", "missing.bkp"}) {
        QString why;
        EXPECT_FALSE(isCollectorDatabase(dir + QLatin1Char('/') + QString::fromLatin1(name), &why)) << name;
        EXPECT_FALSE(why.isEmpty()) << name;
    }
}

class RestoreWindow : public ::testing::Test {
protected:
    // Each test gets a scripted message service, and TearDown removes it so later tests get the
    // default.
    void SetUp() override
    {
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
    }
    void TearDown() override { Messages::setService(nullptr); }
    // The window lives only for this call. The queued Yes answers its confirmation question, and
    // clicking cmdRestore runs the restore before click returns.
    void restoreFrom(const QString &fileName)
    {
        frmRestoreData w;
        w.findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(fileName);
        messages->answers = {MsgResult::Yes};
        w.findChild<QPushButton *>(QStringLiteral("cmdRestore"))->click();
    }
    testsupport::ScriptedMessages *messages = nullptr;
};

// A confirmed restore that cannot go through leaves the live file as it was
// and, as every restore past the question does, one safety copy of it; a
// backup that is missing is said to be missing.
TEST_F(RestoreWindow, RefusedFileLeavesTheLiveFileUntouchedAndASafetyCopy)
{
    // said may hold %1, which is filled with the backup's full path before comparing.
    struct Case {
        const char *backup;
        QByteArray contents; // empty: no such file
        QString said;
    };
    for (const Case &c : {Case{"Vellmor.bkp", "garbage", "This is not a valid tax collector database to restore!"},
                          Case{"missing.bkp", {}, "The restore failed: The backup file %1 does not exist."}}) {
        testdb::TestDatabase db(testdb::Sample{3});
        upgradeReceiptTables(Edition::Main); // as the program's start-up leaves the file
        const QString backup = db.dir().filePath(QString::fromLatin1(c.backup));
        // With empty contents no file is written, which gives the missing-backup case.
        if (!c.contents.isEmpty()) writeBytes(backup, c.contents);
        const QByteArray live = bytesOf(db.path());
        restoreFrom(QString::fromLatin1(c.backup));
        EXPECT_EQ(messages->texts().last(), c.said.contains("%1") ? c.said.arg(backup) : c.said) << c.backup;
        EXPECT_EQ(bytesOf(db.path()), live) << c.backup;
        EXPECT_TRUE(DbConnection::isOpen());
        EXPECT_FALSE(firstName().isEmpty());
        // The pattern matches the safety copy names made by safetyCopyName, which end in AM or PM
        // before .tmp.
        const QStringList safety =
            QDir(db.dir().path()).entryList({QStringLiteral("Vellmor * ?M.tmp")}, QDir::Files);
        ASSERT_EQ(safety.size(), 1) << c.backup;
        // The safety copy holds the live file as it was before the refused restore.
        EXPECT_EQ(bytesOf(db.dir().filePath(safety[0])), live) << c.backup;
    }
}

// Another program holding the file: one message, nothing copied or
// replaced, the program's connection still open.
TEST_F(RestoreWindow, RefusedWhileAnotherProgramHoldsTheFile)
{
    testdb::TestDatabase db(testdb::Sample{3});
    QString error;
    ASSERT_TRUE(copyOpenDatabase(db.dir().filePath(QStringLiteral("old.bkp")), &error));
    renameFirst(QStringLiteral("CHANGED AFTER BACKUP"));
    const QByteArray live = bytesOf(db.path());
    {
        // The lock is held only for the restore and is released at the end of the block, before
        // the checks.
        testsupport::HeldLock lock(db.path());
        restoreFrom(QStringLiteral("old.bkp"));
    }
    EXPECT_EQ(messages->texts().size(), 2); // the question, then the refusal
    EXPECT_EQ(messages->texts().last(), QStringLiteral("The restore failed: ") + heldFileText(db.path()));
    EXPECT_EQ(bytesOf(db.path()), live);
    // A held file is refused before any safety copy is made.
    EXPECT_TRUE(QDir(db.dir().path()).entryList({QStringLiteral("Vellmor * ?M.tmp")}, QDir::Files).isEmpty());
    ASSERT_TRUE(DbConnection::isOpen());
    // The change made after the backup is still there, so nothing was restored.
    EXPECT_EQ(firstName(), QStringLiteral("CHANGED AFTER BACKUP"));
}

TEST_F(RestoreWindow, ValidBackupReplacesTheFileAndKeepsASafetyCopy)
{
    testdb::TestDatabase db(testdb::Sample{3});
    const QString before = firstName();
    QString error;
    ASSERT_TRUE(copyOpenDatabase(db.dir().filePath(QStringLiteral("old.bkp")), &error));
    renameFirst(QStringLiteral("CHANGED AFTER BACKUP"));
    // Cleared so the check below shows the restore loaded it again.
    appState().CurrentTaxYear.clear();

    restoreFrom(QStringLiteral("old.bkp"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Your data has been restored successfully!"));
    ASSERT_TRUE(DbConnection::isOpen());
    EXPECT_EQ(firstName(), before);
    EXPECT_FALSE(appState().CurrentTaxYear.trimmed().isEmpty());
    const QStringList safety =
        QDir(db.dir().path()).entryList({QStringLiteral("Vellmor * ?M.tmp")}, QDir::Files);
    ASSERT_EQ(safety.size(), 1);
    // The safety copy is the database as it was before the restore.
    DbConnection::close();
    ASSERT_TRUE(DbConnection::openFile(db.dir().filePath(safety[0])));
    EXPECT_EQ(firstName(), QStringLiteral("CHANGED AFTER BACKUP"));
}

TEST_F(RestoreWindow, NoKeepsEverything)
{
    testdb::TestDatabase db(testdb::Sample{2});
    frmRestoreData w;
    // Answering No ends the restore with this message and leaves only the live file in the folder.
    messages->answers = {MsgResult::No};
    w.findChild<QPushButton *>(QStringLiteral("cmdRestore"))->click();
    EXPECT_EQ(messages->texts().last(), QStringLiteral("File Not Restored"));
    EXPECT_EQ(messages->shown.last().title, QStringLiteral("Restore Database"));
    EXPECT_EQ(QDir(db.dir().path()).entryList(QDir::Files).size(), 1);
}

// Part files of copies cut off (power cut, program killed) go at the next
// backup or restore of the same target; the live file, the last good backup
// and everything else in the folder stay as they are.
TEST_F(RestoreWindow, StalePartFilesGoAtTheNextBackupAndRestore)
{
    testdb::TestDatabase db(testdb::Sample{3});
    const QDir dir(db.dir().path());
    QString error;
    ASSERT_TRUE(copyOpenDatabase(dir.filePath(QStringLiteral("Vellmor.bkp")), &error)) << error.toStdString();
    // Stale parts have a dot, the target's file name, a dot, twelve hex digits and .part. There is
    // one for the backup, one for the live file and one for a safety copy, plus a journal beside a
    // part.
    const QStringList stale = {
        QStringLiteral(".Vellmor.bkp.0123456789ab.part"), QStringLiteral(".Vellmor.bkp.fedcba987654.part"),
        QStringLiteral(".test.db.00112233aabb.part"),
        QStringLiteral(".Vellmor 2015-03-07 01-05-09 PM.tmp.aabbccddeeff.part"),
        QStringLiteral(".Vellmor.bkp.0123456789ab.part-journal")}; // the journal of a backup killed mid-copy
    // Names close to that form which must stay: no leading dot, a middle that is not twelve hex
    // digits, another target, text after .part, and a suffix other than -journal.
    const QStringList kept = {QStringLiteral("Vellmor.bkp.0123456789ab.part"),
                              QStringLiteral(".Vellmor.bkp.notes.part"),
                              QStringLiteral(".Other.bkp.0123456789ab.part"),
                              QStringLiteral(".Vellmor.bkp.0123456789ab.part.keep"),
                              QStringLiteral(".Vellmor.bkp.0123456789ab.part-notes")};
    for (const QString &name : stale + kept) writeBytes(dir.filePath(name), QByteArray(4096, 'x'));
    // Hidden files are listed, because every stale part starts with a dot.
    const auto present = [&] { return dir.entryList(QDir::Files | QDir::Hidden); };

    // The backup onto Vellmor.bkp clears that target's parts only.
    const QByteArray live = bytesOf(db.path());
    ASSERT_TRUE(copyOpenDatabase(dir.filePath(QStringLiteral("Vellmor.bkp")), &error)) << error.toStdString();
    EXPECT_EQ(bytesOf(db.path()), live);
    EXPECT_TRUE(isCollectorDatabase(dir.filePath(QStringLiteral("Vellmor.bkp"))));
    EXPECT_FALSE(present().contains(stale[0]));
    EXPECT_FALSE(present().contains(stale[1]));
    // The live file's part belongs to another target, so the backup leaves it for the restore to
    // clear.
    EXPECT_TRUE(present().contains(stale[2]));
    // The journal beside a part of this target goes with that part.
    EXPECT_FALSE(present().contains(stale[4]));

    // The restore clears the live file's parts and the safety copies' parts.
    const QByteArray backup = bytesOf(dir.filePath(QStringLiteral("Vellmor.bkp")));
    restoreFrom(QStringLiteral("Vellmor.bkp"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Your data has been restored successfully!"));
    EXPECT_EQ(bytesOf(dir.filePath(QStringLiteral("Vellmor.bkp"))), backup);
    // After the restore every stale part is gone and every near miss remains.
    for (const QString &name : stale) EXPECT_FALSE(present().contains(name)) << name.toStdString();
    for (const QString &name : kept) EXPECT_TRUE(present().contains(name)) << name.toStdString();
    EXPECT_TRUE(present().contains(QStringLiteral("test.db")));
    EXPECT_TRUE(isCollectorDatabase(db.path()));
}

// The backup lies in the folder shown: a name that holds a folder part is
// refused before anything is closed, copied or written, by either window.
TEST_F(RestoreWindow, AFileNameWithAFolderPartIsRefused)
{
    testdb::TestDatabase db(testdb::Sample{2});
    const QDir dir(db.dir().path());
    // A file one folder above the database's folder, which a name climbing with .. would reach.
    const QString outside = QFileInfo(dir.path()).absolutePath() + QStringLiteral("/escape.bkp");
    ASSERT_FALSE(QFile::exists(outside));
    QString error;
    ASSERT_TRUE(copyOpenDatabase(dir.filePath(QStringLiteral("inner.bkp")), &error)) << error.toStdString();
    const QByteArray live = bytesOf(db.path());
    // The folder's full listing, compared after each name to show nothing was created, renamed or
    // removed.
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Names that hold a folder part or name a folder itself, each tried in the backup window and
    // then in the restore window.
    for (const char *name : {"../escape.bkp", "sub/inner.bkp", "..", "."}) {
        SCOPED_TRACE(name);
        messages->shown.clear();
        {
            frmBackupData w;
            w.findChild<QLineEdit *>(QStringLiteral("txtFileName"))->setText(QString::fromLatin1(name));
            w.findChild<QPushButton *>(QStringLiteral("cmdBackup"))->click();
        }
        restoreFrom(QString::fromLatin1(name));
        const QStringList texts = messages->texts();
        // Exactly one message per window, each naming the refused file name; since there is no
        // second restore message, the restore refuses before asking its question.
        ASSERT_EQ(texts.size(), 2);
        for (const QString &t : texts) EXPECT_TRUE(t.startsWith("The backup file name \"" + QString::fromLatin1(name) + "\""));
        EXPECT_EQ(messages->shown[0].title, "Backup Tax Collector Database");
        EXPECT_EQ(messages->shown[1].title, "Restore Tax Collector Database");
        EXPECT_FALSE(QFile::exists(outside));
        EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(bytesOf(db.path()), live);
        EXPECT_TRUE(DbConnection::isOpen());
    }
    // Cleanup of the outside path, so a run that wrote it leaves nothing above the test folder.
    QFile::remove(outside);
}

} // namespace
