/*
 * Tests the distribution-transfer code in two layers: the pure helpers that check a typed
 * distribution number, pad it to two digits and build the id, file name and mail subject from it,
 * and then the transfer window in its desktop and e-mail kinds. The window tests share a fixture
 * that swaps in scripted message boxes, points HOME and the XDG config folder at a temporary
 * directory, and seeds tbl_DisbDates so the number boxes start from known values. Each window test
 * ticks bodies, presses the transfer button, then reads back the recorded messages, the files
 * copied, or what a fake sendmail on PATH received.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include "db.h"
#include "filebytes.h"
#include "filetransfer.h"
#include "filetransferwindow.h"
#include "messages.h"
#include "scripted_messages.h"
#include "testdb.h"

using testdb::insertRow;

// Each case pairs a box's text with the problem reported, empty when it passes; passing cases also
// check the padded number and the id built with year 2015, e.g. " 7" passes, pads to "07" and
// gives "201507", while "2.5" rounds to "03".
TEST(DistributionTransfer, NumberChecksAndFileNames)
{
    // Index 0 is taken as the county body, as the messages name it; indexes 1 and 2 give the
    // "TwpBoroCity" and "School" parts checked at the end.
    const TransferBody &county = transferBodies()[0];
    struct Case {
        // A null twoDigits marks a refused case, so only its problem text is compared.
        const char *box, *problem, *twoDigits, *disbId;
    } cases[] = {
        {"", "County Distribution Number Must Be Specified", nullptr, nullptr},
        {"  ", "County Distribution Number Must Be Specified", nullptr, nullptr},
        {"x1", "County Distribution Number Must Be Numeric", nullptr, nullptr},
        {" 7", "", "07", "201507"},
        {"12", "", "12", "201512"},
        {"2.5", "", "03", "201503"},
        // A negative number passes and makes an id cut to six characters.
        {"-3", "", "-03", "2015-0"},
    };
    for (const Case &c : cases) {
        // Streaming the box text names the failing case in the test output.
        EXPECT_EQ(transferNumberProblem(county, QString::fromLatin1(c.box)), QString::fromLatin1(c.problem)) << c.box;
        if (!c.twoDigits) continue;
        const QString n = twoDigitNumber(QString::fromLatin1(c.box));
        EXPECT_EQ(n, QString::fromLatin1(c.twoDigits)) << c.box;
        EXPECT_EQ(transferDisbId(QStringLiteral("2015"), n), QString::fromLatin1(c.disbId)) << c.box;
    }
    // The file name is "RE", the district "13", the body's own part, the id and ".txt".
    EXPECT_EQ(distributionFileName(QStringLiteral("13"), transferBodies()[1], QStringLiteral("201504")),
              QStringLiteral("RE13TwpBoroCity201504.txt"));
    // The subject joins the body's name, the padded number and district-ward "13-1".
    EXPECT_EQ(transferSubject(transferBodies()[2], QStringLiteral("04"), QStringLiteral("13"), QStringLiteral("1")),
              QStringLiteral("School R/E Distribution # 04 - District 13-1"));
}

// Members are built before SetUp runs, so the test database exists when SetUp empties and reseeds
// tbl_DisbDates, and the temporary home exists when HOME is pointed at it.
class TransferWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service takes ownership; the raw pointer kept in messages stays valid only until
        // TearDown replaces the service.
        auto msgs = std::make_unique<testsupport::ScriptedMessages>();
        messages = msgs.get();
        Messages::setService(std::move(msgs));
        // HOME and XDG_CONFIG_HOME are saved before being changed so TearDown can put them back;
        // the desktop copies land under home/Desktop.
        oldHome_ = qgetenv("HOME");
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
        // Setting the INI user path too keeps settings written through QSettings inside the
        // temporary home, whatever the environment says.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.filePath(QStringLiteral(".config")));
        // County ("C") gets RE numbers 1 and 3 plus an SC number 9, school ("S") RE number 2, the
        // municipality nothing; the test then expects the county box to start at "03", the school
        // box at "02" and the township box empty.
        ExecuteSQL(QStringLiteral("DELETE FROM tbl_DisbDates"));
        insertRow("tbl_DisbDates", {{"DisbNum", 1}, {"CTS", "C"}, {"DisbType", "RE"}});
        insertRow("tbl_DisbDates", {{"DisbNum", 3}, {"CTS", "C"}, {"DisbType", "RE"}});
        insertRow("tbl_DisbDates", {{"DisbNum", 9}, {"CTS", "C"}, {"DisbType", "SC"}});
        insertRow("tbl_DisbDates", {{"DisbNum", 2}, {"CTS", "S"}, {"DisbType", "RE"}});
        // The folder is read after seeding; the tests write their source distribution files into
        // it.
        folder = distributionFolder();
    }
    // A variable that was unset before (qgetenv gives a null array) is unset again rather than set
    // to an empty value.
    void TearDown() override
    {
        Messages::setService(nullptr);
        qputenv("HOME", oldHome_);
        if (oldConfig_.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    // The names must match the window's object names; tick and press use the lookup without a null
    // check, so a renamed widget crashes the test.
    QLineEdit *box(QWidget &w, const char *name) { return w.findChild<QLineEdit *>(QString::fromLatin1(name)); }
    void tick(QWidget &w, const char *name) { w.findChild<QCheckBox *>(QString::fromLatin1(name))->setChecked(true); }
    void press(QWidget &w) { w.findChild<QPushButton *>(QStringLiteral("cmdTransfer"))->click(); }

    testdb::TestDatabase db{testdb::Sample{1}};
    QTemporaryDir home;
    QString folder;
    testsupport::ScriptedMessages *messages = nullptr;

private:
    QByteArray oldHome_, oldConfig_;
};

// The window checks the number of every ticked body before it copies any file, so a missing county
// file is not reported while another ticked box is empty.
TEST_F(TransferWindow, ChecksEveryNumberBeforeAnyFileAndCopiesToTheDesktop)
{
    TransferDistributionWindow w(TransferDistributionWindow::Kind::Desktop);
    w.show();
    // These starting values come from the tbl_DisbDates rows seeded in SetUp.
    EXPECT_EQ(box(w, "txtCDisbNum")->text(), QStringLiteral("03"));
    EXPECT_EQ(box(w, "txtTDisbNum")->text(), QString());
    EXPECT_EQ(box(w, "txtSDisbNum")->text(), QStringLiteral("02"));

    // The county's file is missing, the municipality's box empty: the empty
    // box is reported first.
    tick(w, "chkCounty");
    tick(w, "chkTownship");
    press(w);
    EXPECT_EQ(messages->texts(), QStringList{"Twp/Boro/City Distribution Number Must Be Specified"});
    EXPECT_EQ(messages->titles(), QStringList{"Enter Distribution Number"});

    // Unticking the township leaves the county as the only ticked body.
    w.findChild<QCheckBox *>(QStringLiteral("chkTownship"))->setChecked(false);
    box(w, "txtCDisbNum")->setText(QStringLiteral(" 7"));
    // Clearing the record makes texts() hold only this press's messages.
    messages->shown.clear();
    press(w);
    EXPECT_EQ(messages->texts(), QStringList{"County Distribution File #07 has not yet been created."});
    // After a missing file the box is cleared and the window stays open for another try.
    EXPECT_EQ(box(w, "txtCDisbNum")->text(), QString());
    EXPECT_TRUE(w.isVisible());

    // A negative number is written with its minus sign and two digits, longer
    // than the box lets a person type, and named so in the message.
    box(w, "txtCDisbNum")->setText(QStringLiteral("-1"));
    messages->shown.clear();
    press(w);
    EXPECT_EQ(messages->texts(), QStringList{"County Distribution File #-01 has not yet been created."});
    EXPECT_EQ(box(w, "txtCDisbNum")->maxLength(), 2);

    // The names match the ids built from year 2015 and the numbers "03" and "02" now in the boxes.
    writeBytes(folder + QStringLiteral("/RE13County201503.txt"), "county 03");
    writeBytes(folder + QStringLiteral("/RE13School201502.txt"), "school 02");
    const QString desktop = home.filePath(QStringLiteral("Desktop"));
    // The older desktop copy must be replaced, as the byte check below shows.
    writeBytes(desktop + QStringLiteral("/RE13County201503.txt"), "an older copy");
    box(w, "txtCDisbNum")->setText(QStringLiteral("3"));
    tick(w, "chkSchool");
    messages->shown.clear();
    press(w);
    // One message per body, county first.
    EXPECT_EQ(messages->texts(), (QStringList{"County R/E Distribution # 03 has been copied to your desktop.",
                                              "School R/E Distribution # 02 has been copied to your desktop."}));
    EXPECT_EQ(messages->titles().value(0), QStringLiteral("Transfer Distribution To Desktop"));
    EXPECT_EQ(bytesOf(desktop + QStringLiteral("/RE13County201503.txt")), QByteArray("county 03"));
    EXPECT_EQ(bytesOf(desktop + QStringLiteral("/RE13School201502.txt")), QByteArray("school 02"));
    // The window hides only after every ticked body has been copied.
    EXPECT_FALSE(w.isVisible());
}

// The fake sendmail appends each message it is given to a "sent" file beside itself, then exits
// with FAKE_SENDMAIL_EXIT, or 0 when unset.
TEST_F(TransferWindow, MailsOneMessagePerBodyAndReportsNothingSentWhenTheTransportFails)
{
    const QByteArray oldPath = qgetenv("PATH");
    QTemporaryDir bin;
    writeBytes(bin.filePath(QStringLiteral("sendmail")),
              "#!/bin/sh\ncat >> \"$(dirname \"$0\")/sent\"\nexit ${FAKE_SENDMAIL_EXIT:-0}\n");
    // Without the owner-execute bit the window could not run the script.
    QFile::setPermissions(bin.filePath(QStringLiteral("sendmail")),
                          QFile::permissions(bin.filePath(QStringLiteral("sendmail"))) | QFileDevice::ExeOwner);
    // Prepending the folder puts the fake ahead of any real sendmail on PATH.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
    {
        // The inner scope destroys this QSettings, which writes the address out before the window
        // reads it.
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvantis"), QStringLiteral("Orvantis"));
        s.setValue(QStringLiteral("Mail/DistributionAddress"), QStringLiteral("county@example.org"));
    }
    writeBytes(folder + QStringLiteral("/RE13County201503.txt"), "county 03");
    writeBytes(folder + QStringLiteral("/RE13School201502.txt"), "school 02");

    {
        qputenv("FAKE_SENDMAIL_EXIT", "1");
        TransferDistributionWindow w(TransferDistributionWindow::Kind::EMail);
        w.show();
        tick(w, "chkCounty");
        tick(w, "chkSchool");
        press(w);
        ASSERT_EQ(messages->texts().size(), 2);
        EXPECT_TRUE(messages->texts()[0].startsWith(QStringLiteral("Error Sending Email - Please make sure")));
        EXPECT_EQ(messages->titles()[0], QStringLiteral("Transfer Distribution By EMail"));
        EXPECT_TRUE(w.isVisible());
        // Unset inside the block so the second window's transport succeeds.
        qunsetenv("FAKE_SENDMAIL_EXIT");
    }
    // The failed run's script still appended its messages before exiting, so "sent" is removed to
    // count only the successful run.
    QFile::remove(bin.filePath(QStringLiteral("sent")));
    messages->shown.clear();
    TransferDistributionWindow w(TransferDistributionWindow::Kind::EMail);
    w.show();
    tick(w, "chkCounty");
    tick(w, "chkSchool");
    press(w);
    qputenv("PATH", oldPath);
    EXPECT_EQ(messages->texts(), (QStringList{"County R/E Distribution # 03 has been E-Mailed",
                                              "School R/E Distribution # 02 has been E-Mailed"}));
    const QByteArray sent = bytesOf(bin.filePath(QStringLiteral("sent")));
    // One mail per ticked body, both to the configured address, with CR LF header lines.
    EXPECT_EQ(sent.count("To: county@example.org\r\n"), 2);
    EXPECT_TRUE(sent.contains("Subject: County R/E Distribution # 03 - District 13-1\r\n"));
    EXPECT_TRUE(sent.contains("Subject: School R/E Distribution # 02 - District 13-1\r\n"));
    EXPECT_TRUE(sent.contains("filename=\"RE13School201502.txt\""));
    EXPECT_FALSE(w.isVisible());
}
