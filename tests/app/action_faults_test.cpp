// The windows whose actions used to end the program on a locked or damaged
// database file, each met by the fault that reaches it: another program
// holding the file locked, and a file without its printers' table (the
// look-up every Print goes through). Each says so in one message, writes
// nothing, announces no completion and stays open for another try.
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>
#include "db.h"
#include "dbfaults.h"
#include "printjobs.h"
#include "recorded_printing.h"
#include "testdb.h"
#include "windows.h"
#include "windowset.h"

namespace {

enum class Fault { Lock, NoPrintersTable };

struct Case {
    const char *window;
    const char *button; // empty: the fault meets the window's opening
    Fault fault;
    const char *message; // the start of the one message shown
    const char *reason;  // what it says about the fault
};

const char *const kLocked = "The database is in use by another program and stayed locked";
const char *const kNoPrinters = "The assigned printers could not be read. The database file lacks a table the program "
                                "needs (no such table: tbl_Printers).";

const Case kCases[] = {
    {"frmVerifyData", "cmdVerify", Fault::Lock, "\"Verify Data\" could not be finished.", kLocked},
    {"frmVerifyData", "cmdVerify", Fault::NoPrintersTable, "\"Verify Data\" could not be finished.", kNoPrinters},
    {"frmREPrintSummaryReport", "cmdPrint", Fault::Lock, "\"Print\" could not be finished.", kLocked},
    {"frmREPrintSummaryReport", "cmdPrint", Fault::NoPrintersTable, "\"Print\" could not be finished.", kNoPrinters},
    {"frmREPrintIneligibleAct1Report", "cmdPrint", Fault::Lock, "\"Print\" could not be finished.", kLocked},
    {"frmREPrintIneligibleAct1Report", "cmdPrint", Fault::NoPrintersTable, "\"Print\" could not be finished.",
     kNoPrinters},
    {"frmREPrintReturnsProof", "cmdPrint", Fault::Lock, "\"Print\" could not be finished.", kLocked},
    {"frmREPrintReturnsProof", "cmdPrint", Fault::NoPrintersTable, "\"Print\" could not be finished.", kNoPrinters},
    {"frmREPrintLeftForCollectionReport", "cmdPrint", Fault::NoPrintersTable, "\"Print\" could not be finished.",
     kNoPrinters},
    {"frmAct169Report", "", Fault::Lock, "\"Act 169 Report\" could not be opened.", kLocked},
    {"frmAct169Report", "cmdPrint", Fault::NoPrintersTable, "\"Print\" could not be finished.", kNoPrinters},
    {"frmSelectPrinter", "", Fault::Lock, "\"Printers\" could not be opened.", kLocked},
    {"frmSelectPrinter", "", Fault::NoPrintersTable, "\"Printers\" could not be opened.", kNoPrinters},
};

class ActionFaults : public ::testing::TestWithParam<Case> {
protected:
    ActionFaults() { registerMainEditionWindows(); }
    ~ActionFaults() override
    {
        lock.reset();
        for (QWidget *w : loadedWindows()) closeWindow(w);
        QApplication::processEvents();
        clearWindowRegistrations();
    }
    void meet(Fault f)
    {
        if (f == Fault::Lock) lock = std::make_unique<testsupport::HeldLock>(db.path());
        else ExecuteSQL(QStringLiteral("DROP TABLE tbl_Printers"));
    }
    int changes() { return scalar(QStringLiteral("SELECT total_changes()")).toInt(); }

    testdb::TestDatabase db{testdb::Sample{20}};
    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 7, 9), QTime(10, 0))};
    testsupport::ScriptedMessages *messages = printing.messages;
    std::unique_ptr<testsupport::HeldLock> lock;
};

TEST_P(ActionFaults, SaysSoWritesNothingAndStaysOpen)
{
    const Case c = GetParam();
    const QString name = QString::fromLatin1(c.window);
    const bool opening = QString::fromLatin1(c.button).isEmpty();
    QPointer<QWidget> w;
    if (!opening) {
        w = openWindow(name);
        ASSERT_TRUE(w);
        // The Act 169 report asks for a month and a body first.
        if (auto *month = w->findChild<QComboBox *>(QStringLiteral("cboMonth"))) month->setCurrentIndex(5);
        if (auto *body = w->findChild<QComboBox *>(QStringLiteral("cboReportType"))) body->setCurrentIndex(0);
    }
    messages->shown.clear();
    meet(c.fault);
    const int changesBefore = changes();

    if (opening) {
        EXPECT_EQ(openWindow(name), nullptr);
    } else {
        auto *button = w->findChild<QPushButton *>(QLatin1String(c.button));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    ASSERT_EQ(messages->shown.size(), 1) << messages->texts().join(" | ").toStdString();
    const QString shown = messages->shown.first().text;
    EXPECT_TRUE(shown.startsWith(QLatin1String(c.message))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QLatin1String(c.reason))) << shown.toStdString();
    EXPECT_EQ(messages->shown.first().icon, MsgIcon::Critical);
    for (const auto &job : PrintJobs::all()) EXPECT_FALSE(job->ended && job->pageCount() > 0);
    EXPECT_EQ(changes(), changesBefore);
    lock.reset();

    if (opening) {
        EXPECT_EQ(findWindow(name), nullptr);
        // Once the other program lets go, the window opens.
        if (c.fault == Fault::Lock) EXPECT_TRUE(openWindow(name));
    } else {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(WindowsAndFaults, ActionFaults, ::testing::ValuesIn(kCases));

} // namespace
