/*
 * Tests the mail transport and the zip-and-email window. A FakeSendmail placed first on PATH
 * stands in for sendmail, recording its arguments and the piped message, and attachment() pulls a
 * base64 part back out so the tests can compare bytes. The first test drives sendMail and
 * mimeMessage directly through success, a nonzero exit and messages refused before sending. The
 * ZipAndEmail fixture puts a support address into temporary settings, swaps in scripted message
 * boxes, and presses the window's button, after which the tests check what was asked, what was
 * sent and what the zip holds.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <zip.h>
#include "db.h"
#include "filebytes.h"
#include "emaildatafile.h"
#include "mail.h"
#include "messages.h"
#include "scripted_messages.h"
#include "testdb.h"

namespace {
// A fake sendmail first on PATH: it keeps its arguments and the message it
// was given, and exits with $FAKE_SENDMAIL_EXIT (0 when unset).
class FakeSendmail {
public:
    // PATH is saved first so the destructor can restore it; the script also prints "relay refused"
    // to stderr on every run, which the failure tests look for in the error text.
    FakeSendmail() : oldPath_(qgetenv("PATH"))
    {
        QFile f(dir_.filePath(QStringLiteral("sendmail")));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n"
                "echo \"$@\" > \"$(dirname \"$0\")/args\"\n"
                "cat > \"$(dirname \"$0\")/message\"\n"
                "echo 'relay refused' >&2\n"
                "exit ${FAKE_SENDMAIL_EXIT:-0}\n");
        f.close();
        // Permissions are set after closing, once the script is fully written.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + oldPath_);
    }
    // Unsetting FAKE_SENDMAIL_EXIT here keeps a test's failure setting from leaking into the next
    // test.
    ~FakeSendmail()
    {
        qputenv("PATH", oldPath_);
        qunsetenv("FAKE_SENDMAIL_EXIT");
    }
    // Empty when sendmail never ran, since bytesOf gives empty bytes for a file it cannot read.
    QByteArray message() const { return bytesOf(dir_.filePath(QStringLiteral("message"))); }
    // Trimming drops the newline echo adds.
    QByteArray args() const { return bytesOf(dir_.filePath(QStringLiteral("args"))).trimmed(); }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
};

// The base64 body of the attachment named `name`, decoded.
QByteArray attachment(const QByteArray &message, const QByteArray &name)
{
    // The match requires the blank line right after the filename parameter, so the parameter must
    // end the part's headers; a missing name returns empty bytes.
    const qsizetype at = message.indexOf("filename=\"" + name + "\"\r\n\r\n");
    if (at < 0) return {};
    // This finds the same blank line matched above; adding 4 steps past it to the first base64
    // line.
    const qsizetype start = message.indexOf("\r\n\r\n", at) + 4;
    // Base64 never contains '-', so the first "--" after the start is the closing boundary.
    const qsizetype end = message.indexOf("--", start);
    return QByteArray::fromBase64(message.mid(start, end - start).replace("\r\n", ""));
}
} // namespace

TEST(Mail, TheTransportGetsTheMessageWithItsAttachmentAndOnlyExitZeroIsSent)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("RE13County201503.txt"));
    QByteArray content;
    // 300 lines make 2890 bytes, whose base64 is 3856 characters, far over 998, so the encoder
    // must wrap lines for the check below to pass.
    for (int i = 0; i < 300; ++i) content += "line " + QByteArray::number(i) + "\r\n";
    writeBytes(file, content);
    FakeSendmail sendmail;
    // The first field is the recipient (left empty in the first refused case) and the last lists
    // attachments as a file path and the name the mail gives it.
    const MailMessage msg{QStringLiteral("dist@example.org"), QStringLiteral("County R/E Distribution # 03"),
                          QStringLiteral("County R/E Distribution # 03"), {{file, QStringLiteral("RE13County201503.txt")}}};
    MailResult r = sendMail(msg);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Only "-t" is passed, so sendmail takes the recipients from the message's own To header.
    EXPECT_EQ(sendmail.args(), QByteArray("-t"));
    const QByteArray sent = sendmail.message();
    EXPECT_TRUE(sent.startsWith("To: dist@example.org\r\nSubject: County R/E Distribution # 03\r\nMIME-Version: 1.0\r\n"));
    EXPECT_TRUE(sent.contains("Content-Transfer-Encoding: base64"));
    EXPECT_EQ(attachment(sent, "RE13County201503.txt"), content);
    // Splitting on '\n' leaves each piece its '\r', so every line is checked with that byte
    // counted.
    for (const QByteArray &l : sent.split('\n')) EXPECT_LE(l.size(), 998); // the hard limit of a mail line

    // A nonzero exit must fail, with the exit code and the transport's stderr in the error.
    qputenv("FAKE_SENDMAIL_EXIT", "75");
    r = sendMail(msg);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("75")) && r.error.contains(QStringLiteral("relay refused")))
        << r.error.toStdString();

    // Each message is refused both when built and when sent; the second puts CR LF into the
    // recipient, which would otherwise start a new header line.
    struct Case {
        const char *what;
        MailMessage m;
    } refused[] = {
        {"no recipient", {QString(), QStringLiteral("s"), QString(), {}}},
        {"a header broken in two", {QStringLiteral("a@b.c\r\nBcc: x@y.z"), QStringLiteral("s"), QString(), {}}},
        {"an attachment that cannot be read", {QStringLiteral("a@b.c"), QStringLiteral("s"), QString(),
                                               {{dir.filePath(QStringLiteral("missing.txt")), QString()}}}},
    };
    // With the exit code unset the script succeeds, so any refusal below comes from checking the
    // message, not from the transport.
    qunsetenv("FAKE_SENDMAIL_EXIT");
    for (const Case &c : refused) {
        QByteArray out;
        EXPECT_FALSE(mimeMessage(c.m, &out).ok) << c.what;
        EXPECT_FALSE(sendMail(c.m).ok) << c.what;
    }
}

class ZipAndEmail : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto msgs = std::make_unique<testsupport::ScriptedMessages>();
        messages = msgs.get();
        Messages::setService(std::move(msgs));
        // User-scope INI settings go to the temporary folder, so the support address written next
        // never touches real settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvantis"), QStringLiteral("Orvantis"));
        s.setValue(QStringLiteral("Mail/SupportAddress"), QStringLiteral("support@example.org"));
    }
    void TearDown() override { Messages::setService(nullptr); }

    // A fresh window per press reads the settings anew; it is never shown, is clicked while hidden
    // and is destroyed on return.
    void press()
    {
        frmEmailDataFile w;
        w.findChild<QPushButton *>(QStringLiteral("cmdZipAndEmail"))->click();
    }

    QTemporaryDir settingsDir;
    testsupport::ScriptedMessages *messages = nullptr;
};

TEST_F(ZipAndEmail, MailsAFreshZipOfTheOpenDatabaseOnlyAfterTheCollectorAgrees)
{
    testdb::TestDatabase db(testdb::Sample{3});
    FakeSendmail sendmail;
    // The zip path sits in the same folder as the open database file.
    const QString zipPath = dataFileZipPath();
    EXPECT_EQ(zipPath, QFileInfo(db.path()).absoluteDir().filePath(QStringLiteral("Vellmor.zip")));

    // No: nothing is zipped or sent.
    messages->answers = {MsgResult::No};
    press();
    EXPECT_TRUE(sendmail.message().isEmpty());
    EXPECT_FALSE(QFile::exists(zipPath));

    // An earlier zip is replaced by a fresh one.
    writeBytes(zipPath, "stale");
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET Name = 'JUST CHANGED' WHERE BillNo = (SELECT MIN(BillNo) FROM TCMaster)"));
    messages->shown.clear();
    messages->answers = {MsgResult::Yes};
    press();
    // Two messages: the question naming the support address, then the report of the sending.
    ASSERT_EQ(messages->texts().size(), 2) << messages->texts().join('|').toStdString();
    EXPECT_TRUE(messages->texts()[0].contains(QStringLiteral("support@example.org")));
    EXPECT_EQ(messages->shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages->texts()[1], QStringLiteral("Ostervane County Tax Collector Data File has been E-Mailed"));
    EXPECT_EQ(messages->titles()[1], QStringLiteral("Zip And E-Mail Data File"));

    const QByteArray sent = sendmail.message();
    EXPECT_TRUE(sent.contains("To: support@example.org\r\n"));
    EXPECT_TRUE(sent.contains("Subject: Ostervane County Tax Collector Data File - District 13-1\r\n"));
    const QByteArray zipped = attachment(sent, "Vellmor.zip");
    // The mailed attachment equals the zip left on disk.
    EXPECT_EQ(zipped, bytesOf(zipPath));

    // The zip holds the database under its own name, with the change made
    // just before.
    int code = 0;
    // Reading the zip back with libzip checks it holds exactly one entry named as the database
    // file.
    zip_t *z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    ASSERT_TRUE(z);
    EXPECT_EQ(zip_get_num_entries(z, 0), 1);
    const QString entry = QString::fromUtf8(zip_get_name(z, 0, 0));
    EXPECT_EQ(entry, QFileInfo(db.path()).fileName());
    zip_stat_t st;
    zip_stat_index(z, 0, 0, &st);
    // The buffer is sized from the entry's uncompressed size so one read takes it all.
    QByteArray data(qsizetype(st.size), '\0');
    zip_file_t *f = zip_fopen_index(z, 0, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(zip_fread(f, data.data(), st.size), zip_int64_t(st.size));
    zip_fclose(f);
    zip_close(z);
    // The SQLite header and the changed name show the zipped file is the live database with the
    // update written.
    EXPECT_TRUE(data.startsWith("SQLite format 3"));
    EXPECT_TRUE(data.contains("JUST CHANGED"));
}

TEST_F(ZipAndEmail, ATransportFailureIsShownAndNeverReportedAsSent)
{
    testdb::TestDatabase db(testdb::Sample{1});
    FakeSendmail sendmail;
    // Exit 1 makes the transport fail after it has written its stderr.
    qputenv("FAKE_SENDMAIL_EXIT", "1");
    messages->answers = {MsgResult::Yes};
    press();
    ASSERT_EQ(messages->texts().size(), 2);
    EXPECT_TRUE(messages->texts()[1].startsWith(QStringLiteral("The data file was not E-Mailed.")));
    EXPECT_TRUE(messages->texts()[1].contains(QStringLiteral("relay refused")));
    // The failure is shown with a critical icon, never as the sent report.
    EXPECT_EQ(messages->shown[1].icon, MsgIcon::Critical);

    // Without a recipient set, nothing is asked or sent.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvantis"), QStringLiteral("Orvantis"));
    // Removing and syncing makes the next press's fresh QSettings see no address.
    s.remove(QStringLiteral("Mail/SupportAddress"));
    s.sync();
    messages->shown.clear();
    press();
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("No support e-mail address is set.")));
}
