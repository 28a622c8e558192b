// The action guard every window action passes through: a database failure,
// an amount past the range of Money or any other error ends the action, not
// the program. A transaction left open rolls back, a print job left open is
// dropped unsent, a wait message is taken down, one message says what could
// not be done, and the window goes on working.
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include "db.h"
#include "frmPrintPreview.h"
#include "guard.h"
#include "handoff.h"
#include "money.h"
#include "printjobs.h"
#include "recorded_printing.h"
#include "testdb.h"
#include "waitmessage.h"
#include "windows.h"

namespace {

enum class Fault { None, Database, Overflow, Other, NotAnException };

void meet(Fault f)
{
    switch (f) {
    case Fault::None: return;
    case Fault::Database: ExecuteSQL(QStringLiteral("SELECT * FROM tbl_NoSuchTable")); return;
    case Fault::Overflow: (void)(Money::fromRaw(std::numeric_limits<std::int64_t>::max()) + Money::fromRaw(1)); return;
    case Fault::Other: throw std::out_of_range("index 7 past the end");
    case Fault::NotAnException: throw 42;
    }
}

// A report window whose Print begins its writes by hand (so only the guard
// can roll them back), keeps its job past the step that fails and announces
// its completion last.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    ReportWindow()
    {
        setObjectName(QStringLiteral("frmGuardedReport"));
        setWindowTitle(QStringLiteral("Print Test Report"));
        cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
        cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
        cmdPrint->resize(100, 30);
        connect(cmdPrint, &QPushButton::clicked, this, &ReportWindow::cmdPrint_Click);
    }
    QPushButton *cmdPrint;
    Fault fault = Fault::None;
    std::unique_ptr<PrintSurface> job;

public slots:
    void cmdPrint_Click()
    {
        frmMessage::showMessage(QStringLiteral("   ***  Printing  ***   ***  Please Wait  ***"));
        ExecuteSQL(QStringLiteral("BEGIN"));
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_Printers (PrinterType, DeviceName) VALUES ('Letter', 'Office Laser')"));
        job = PrintJobs::open(windowTitle());
        job->writeLine(QStringLiteral("half a report"));
        meet(fault);
        ExecuteSQL(QStringLiteral("COMMIT"));
        job->endDoc();
        frmMessage::hideMessage();
        Messages::show(this, QStringLiteral("Printing Complete."), QStringLiteral("Print Receipt Report"));
    }
};

struct FaultCase {
    Fault fault;
    const char *reason;
};

const FaultCase kFaults[] = {
    {Fault::Database, "The database file lacks a table the program needs (no such table: tbl_NoSuchTable)."},
    {Fault::Overflow, "An amount is too large to be computed exactly."},
    {Fault::Other, "The program met an error it did not expect (index 7 past the end)."},
    {Fault::NotAnException, "The program met an error it did not expect."},
};

class Guard : public ::testing::TestWithParam<FaultCase> {
protected:
    ~Guard() override
    {
        if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
        QApplication::processEvents();
    }
    int printerRows() { return scalar(QStringLiteral("SELECT count(*) FROM tbl_Printers")).toInt(); }

    testdb::TestDatabase db;
    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 7, 9), QTime(10, 0))};
    testsupport::ScriptedMessages *messages = printing.messages;
};

TEST_P(Guard, EveryWayIntoAnActionEndsItWithOneMessageAndTheWindowWorksOn)
{
    const FaultCase c = GetParam();
    const QString failed = QStringLiteral("\"Print\" could not be finished.\n\n") + QLatin1String(c.reason);
    ReportWindow w;
    w.show();
    struct Way {
        const char *name;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"a click", [&] { QTest::mouseClick(w.cmdPrint, Qt::LeftButton); }},
        {"a hand-off by name", [&] { HandOff::call(&w, "cmdPrint_Click"); }},
        {"the preview's Print",
         [&] {
             frmPrintPreview::begin(&w, w.windowTitle())->endDoc();
             QTest::mouseClick(frmPrintPreview::instance()->cmdPrint, Qt::LeftButton);
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        messages->shown.clear();
        PrintJobs::clear();
        w.fault = c.fault;
        way.act();
        ASSERT_EQ(messages->texts(), QStringList{failed});
        EXPECT_EQ(messages->shown.first().title, QStringLiteral("Print Test Report"));
        EXPECT_EQ(messages->shown.first().icon, MsgIcon::Critical);
        EXPECT_EQ(printerRows(), 0); // rolled back
        ASSERT_TRUE(w.job);
        EXPECT_TRUE(w.job->isAborted()); // dropped unsent, though the window still holds it
        EXPECT_FALSE(w.job->isEnded());
        EXPECT_FALSE(findWindow(QStringLiteral("frmMessage"))->isVisible()); // no "Please Wait" left standing

        // The window goes on: the same action, without the fault, does its work.
        messages->shown.clear();
        w.fault = Fault::None;
        way.act();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Printing Complete.")});
        EXPECT_EQ(printerRows(), 1);
        EXPECT_TRUE(w.job->isEnded());
        ExecuteSQL(QStringLiteral("DELETE FROM tbl_Printers"));
    }
}

TEST_P(Guard, AWindowThatFailsToOpenIsNotOpenedAndSaysSo)
{
    const FaultCase c = GetParam();
    const QString name = QStringLiteral("frmGuardedReport");
    registerWindow(name, [fault = c.fault] {
        meet(fault);
        return new ReportWindow;
    }, WindowKind::TopLevel);
    EXPECT_EQ(openWindow(name), nullptr);
    EXPECT_EQ(findWindow(name), nullptr);
    EXPECT_EQ(messages->texts(),
              QStringList{QStringLiteral("The window could not be opened.\n\n") + QLatin1String(c.reason)});
    clearWindowRegistrations();
}

INSTANTIATE_TEST_SUITE_P(Faults, Guard, ::testing::ValuesIn(kFaults));

} // namespace

#include "guard_test.moc"
