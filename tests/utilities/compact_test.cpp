// Compaction in place, and the verification window's whole run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include "appstate.h"
#include "clock.h"
#include "compact.h"
#include "db.h"
#include "filebytes.h"
#include "printjobs.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "verifywindow.h"

namespace {

// All bill names in BillNo order, joined with commas; equal strings before and after show no row
// was lost, changed or reordered. group_concat skips NULL names.
QString billNames() { return scalar("SELECT group_concat(Name, ',') FROM (SELECT Name FROM TCMaster ORDER BY BillNo)").toString(); }

TEST(Compaction, RewritesTheFileInPlaceAndReplacesALeftoverCopy)
{
    testdb::TestDatabase db(testdb::Sample{5});
    const QString names = billNames();
    // Free pages for the compaction to drop.
    ExecuteSQL("CREATE TABLE Scratch (Text TEXT)");
    // Inserts two hundred rows of 500 hex characters each, made from 250 random bytes, then drops
    // them. The freed pages keep the file large until compaction removes them.
    ExecuteSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
               "INSERT INTO Scratch SELECT hex(randomblob(250)) FROM n");
    ExecuteSQL("DROP TABLE Scratch");
    // Measured after the drop, so the size includes the free pages.
    const qint64 before = QFileInfo(db.path()).size();
    const QString leftover = compactCopyPath(db.path());
    // The copy's path is the database path with the text after its last dot replaced by tmp:
    // /d/test.db gives /d/test.tmp.
    EXPECT_EQ(leftover, db.path().left(db.path().lastIndexOf('.')) + QStringLiteral(".tmp"));
    // A stale file at that path must not block the compaction, and it must be gone afterwards.
    writeBytes(leftover, "left from an earlier run");

    QString error;
    ASSERT_TRUE(compactDatabase(&error)) << error.toStdString();
    // Compaction ends with the connection closed, so the test reopens it before reading.
    EXPECT_FALSE(DbConnection::isOpen());
    EXPECT_FALSE(QFile::exists(leftover));
    EXPECT_LT(QFileInfo(db.path()).size(), before);
    ASSERT_TRUE(DbConnection::reopen());
    EXPECT_EQ(billNames(), names);
}

TEST(Compaction, AFailureMidwayLeavesTheOriginalFile)
{
    testdb::TestDatabase db(testdb::Sample{3});
    const QString names = billNames();
    // compactDatabase passes the copy's path to each case's callback, which damages or removes
    // that copy. The call must then fail with a message, and the original must stay the same byte
    // for byte.
    const struct {
        const char *fault;
        std::function<void(const QString &)> inject;
    } cases[] = {
        {"copy damaged", [](const QString &copy) {
             QByteArray b = bytesOf(copy);
             // Overwrites the middle third of the copy with one repeated byte.
             for (qsizetype i = b.size() / 3; i < b.size() * 2 / 3; ++i) b[i] = char(0x5a);
             writeBytes(copy, b);
         }},
        {"copy gone", [](const QString &copy) { QFile::remove(copy); }},
    };
    for (const auto &c : cases) {
        // A failed compaction can leave the connection closed, so every case after the first
        // reopens it before reading the original bytes.
        ASSERT_TRUE(DbConnection::isOpen() || DbConnection::reopen());
        const QByteArray original = bytesOf(db.path());
        QString error;
        EXPECT_FALSE(compactDatabase(&error, c.inject)) << c.fault;
        EXPECT_FALSE(error.isEmpty()) << c.fault;
        EXPECT_EQ(bytesOf(db.path()), original) << c.fault;
        ASSERT_TRUE(DbConnection::reopen()) << c.fault;
        EXPECT_EQ(billNames(), names) << c.fault;
        // A failed run removes its copy too.
        EXPECT_FALSE(QFile::exists(compactCopyPath(db.path()))) << c.fault;
    }
}

// The fixture installs the scripted message service and a recording print service with only a
// letter printer. The destructor undoes each of these, so later tests get the defaults back.
class VerifyWindow : public ::testing::Test {
protected:
    VerifyWindow()
    {
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Letter-Printer")});
        PrintJobs::setRecording(true);
        PrintJobs::clear();
    }
    ~VerifyWindow() override
    {
        PrintJobs::clear();
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }
    // The window is created on the heap, shown and not deleted here. The checks read its results
    // right after the click, so the whole run completes inside click().
    void verify()
    {
        auto *w = new frmVerifyData;
        w->show();
        w->findChild<QPushButton *>(QStringLiteral("cmdVerify"))->click();
    }
    testsupport::ScriptedMessages *messages = nullptr;
};

TEST_F(VerifyWindow, RepairsPrintsCompactsAndReconnects)
{
    testdb::TestDatabase db(testdb::Sample{4});
    const QString bill = scalar("SELECT BillNo FROM TCMaster WHERE BillNo NOT IN (SELECT BillNo FROM TCReceipt) "
                                "ORDER BY BillNo LIMIT 1").toString();
    ASSERT_FALSE(bill.isEmpty());
    // A bill with no county receipt row, marked 'F', is what the run repairs; the NULL Name is
    // what the column pass fills.
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F', Name = NULL WHERE BillNo = ?", {bill});
    // Cleared so the check below shows the run loaded it again after reconnecting.
    appState().CurrentTaxYear.clear();
    verify();

    EXPECT_EQ(messages->texts().last(), "Data Integrity Check Completed Succesfully!");
    EXPECT_EQ(messages->shown.last().title, "Verify Data Integrity");
    ASSERT_TRUE(DbConnection::isOpen());
    // A NULL Name would make the whole concatenation NULL, so " |" proves CPayFlag became one
    // space and Name an empty string.
    EXPECT_EQ(scalar("SELECT CPayFlag || '|' || Name FROM TCMaster WHERE BillNo = ?", {bill}).toString(), " |");
    EXPECT_FALSE(appState().CurrentTaxYear.trimmed().isEmpty());
    EXPECT_FALSE(QFile::exists(compactCopyPath(db.path())));
    // Printed, the log is not kept beside the database as well.
    EXPECT_TRUE(QFileInfo(db.path()).absoluteDir().entryList({"Verify Data Log*"}).isEmpty());
    const auto log = PrintJobs::last();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->geometry.orientation, QPageLayout::Landscape);
    // The first three printed lines of the log are the entry for the repaired bill.
    EXPECT_EQ(log->texts(1).mid(0, 3),
              QStringList({"Real Estate Bill # " + bill + " has an incomplete COUNTY RECEIPT.", "Status: REPAIRED",
                           "Action required by user: Re-enter the county receipt."}));
}

// The log is the only record of which receipt to enter again: when the
// printer refuses it, it is kept beside the database and the collector is told
// where; when it cannot be kept either, its entries are shown and the run does
// not end "Succesfully".
TEST_F(VerifyWindow, ALogThePrinterRefusesIsKeptBesideTheDatabaseOrShown)
{
    // A disk that fills as the log is written: the write fails, or the commit
    // says nothing of it and an empty file is left.
    const VerifyLogWriter diskFull = [](const QString &, const QByteArray &, QString *error) {
        *error = QStringLiteral("No space left on device");
        return false;
    };
    // Opening WriteOnly truncates the file and returns true, so this writer reports success and
    // leaves the file empty.
    const VerifyLogWriter emptyCommitted = [](const QString &path, const QByteArray &, QString *) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly);
    };
    // kept says whether the log must end up in the file beside the database. {} as the writer is
    // the same value the loop sets back after each run.
    const struct {
        const char *what;
        bool fileBlocked;
        VerifyLogWriter writer;
        bool kept;
    } cases[] = {
        {"kept in a file", false, {}, true},
        {"the file cannot be written", true, {}, false},
        {"the disk fills as it is written", false, diskFull, false},
        {"the commit leaves an empty file", false, emptyCommitted, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from its own sample database, so one case's log or repair cannot reach
        // the next.
        testdb::TestDatabase db(testdb::Sample{4});
        const QString bill = scalar("SELECT BillNo FROM TCMaster WHERE BillNo NOT IN (SELECT BillNo FROM TCReceipt) "
                                    "ORDER BY BillNo LIMIT 1").toString();
        ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F' WHERE BillNo = ?", {bill});
        const QDateTime now(QDate(2015, 7, 9), QTime(10, 15, 0));
        // With the clock fixed, the log's file name is known beforehand: the expected name below
        // is built from this time.
        Clock::setNow(now);
        const QString kept = QFileInfo(db.path()).absoluteDir().filePath(verifyLogFileName(now));
        EXPECT_TRUE(kept.endsWith("/Verify Data Log 2015-07-09 101500.txt"));
        if (c.fileBlocked) QDir().mkpath(kept); // a folder where the file would go
        messages->shown.clear();
        // The printer refuses the document, as the first expected message below reports.
        PrintJobs::setRefusingAtEnd(true);
        setVerifyLogWriter(c.writer);
        verify();
        // The writer, the refusal and the clock go back to their defaults straight after the run,
        // before any assertion could end the case.
        setVerifyLogWriter({});
        PrintJobs::setRefusingAtEnd(false);
        Clock::setNow(QDateTime());

        const QString entry = "Real Estate Bill # " + bill + " has an incomplete COUNTY RECEIPT.";
        const QStringList texts = messages->texts();
        ASSERT_FALSE(texts.isEmpty());
        const QString refused = texts.first();
        EXPECT_TRUE(refused.startsWith("The printer did not accept the document.\n\n")) << refused.toStdString();
        // The repair stands either way.
        EXPECT_EQ(scalar("SELECT CPayFlag FROM TCMaster WHERE BillNo = ?", {bill}).toString(), " ");
        if (c.kept) {
            EXPECT_TRUE(refused.endsWith("The verification log was not printed. It is kept beside the database in "
                                         + QDir::toNativeSeparators(kept) + "."))
                << refused.toStdString();
            EXPECT_EQ(QString::fromUtf8(bytesOf(kept)),
                      entry + "\nStatus: REPAIRED\nAction required by user: Re-enter the county receipt.\n\n");
            EXPECT_EQ(texts.last(), "Data Integrity Check Completed Succesfully!");
        } else {
            EXPECT_TRUE(refused.contains("could not be kept beside the database")) << refused.toStdString();
            EXPECT_TRUE(refused.endsWith(entry + "\nStatus: REPAIRED\nAction required by user: Re-enter the county receipt."))
                << refused.toStdString();
            EXPECT_FALSE(texts.contains("Data Integrity Check Completed Succesfully!"));
            EXPECT_EQ(texts.last(), "Data Integrity Check DID NOT Complete Succesfully!");
            // When the path is blocked, a folder stands there, so the no-file check applies only
            // to the other failures.
            if (!c.fileBlocked) EXPECT_FALSE(QFile::exists(kept));
        }
        EXPECT_TRUE(DbConnection::isOpen());
    }
}

// Comparing the file's bytes proves the missing printer stops the run before any repair is
// written.
TEST_F(VerifyWindow, NoLetterPrinterChangesNothing)
{
    testdb::TestDatabase db(testdb::Sample{2});
    ExecuteSQL("DELETE FROM tbl_Printers WHERE PrinterType = 'Letter'");
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F'");
    const QByteArray before = bytesOf(db.path());
    verify();
    EXPECT_EQ(messages->texts(), QStringList{"There is currently no LETTER size printer assigned."});
    EXPECT_EQ(bytesOf(db.path()), before);
    EXPECT_TRUE(DbConnection::isOpen());
}

} // namespace
