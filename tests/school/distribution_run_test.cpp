// The school edition's Distribute Receipts, opened as the school program
// opens it: installments ride on the school rows only, a reversal undoes a
// run completely, and a run that fails writes nothing.
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include "../distribution/distribution_fixture.h"
#include "clock.h"
#include "db.h"
#include "frmREDistributeReceipts.h"
#include "messages.h"
#include "reversal_engine.h"
#include "schooldistributionwindows.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "windows.h"

using namespace distfixture;

static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QString text(const QString &sql) { return scalar(sql).toString(); }

class SchoolDistribution : public ::testing::Test {
protected:
    void SetUp() override
    {
        seedCollector();
        Clock::setNow(QDateTime(QDate(2015, 3, 31), QTime(9, 0)));
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        clearWindowRegistrations();
        registerSchoolDistributionWindows();
    }
    void TearDown() override
    {
        if (QWidget *w = findWindow(QStringLiteral("frmREDistributeReceipts"))) closeWindow(w);
        clearWindowRegistrations();
        Messages::setService(nullptr);
        Clock::setNow(QDateTime());
    }

    // Opens the window, ticks the municipal and school bodies and distributes.
    void distribute()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the last run's window goes
        QWidget *w = openWindow(QStringLiteral("frmREDistributeReceipts"));
        ASSERT_TRUE(w);
        for (const char *box : {"chkTwp", "chkSchool"}) w->findChild<QCheckBox *>(box)->setChecked(true);
        qobject_cast<frmREDistributeReceipts *>(w)->cmdDistribute_Click();
    }

    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};

TEST_F(SchoolDistribution, InstallmentsRideOnTheSchoolRowsOnly)
{
    // Municipal tax in full, school tax by installments (the first late);
    // the same receipt voided the same day.
    insertReceipt({"201503100001", " FI", "PF "});
    insertVoid({"201503100001", " FI", "PF "}, "2015-03-20");
    distribute();
    EXPECT_EQ(messages->texts(), QStringList{"Distibution Complete."});

    const QString columns = "Payment1||'|'||Payment2||'|'||Payment3||'|'||PenPayment1||'|'||PenPayment2||'|'||"
                            "PenPayment3||'|'||Pay1Flag||Pay2Flag||Pay3Flag";
    for (const char *table : {"TCDistribution", "TCVoidDistribution"}) {
        const bool isVoid = QString::fromLatin1(table) == "TCVoidDistribution";
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE CTS = 'T'").arg(columns, table)), "0|0|0|0|0|0|   ")
            << table;
        QStringList school;
        for (int n = 0; n < 6; ++n) school << QString::number((isVoid ? -1 : 1) * (1000000 + n * 10000));
        EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM %2 WHERE CTS = 'S'").arg(columns, table)),
                  school.join('|') + "|PF ")
            << table;
    }
    // The municipal row still carries the municipal tax.
    EXPECT_EQ(text("SELECT Twp FROM TCDistribution WHERE CTS = 'T'"), "100000");
}

TEST_F(SchoolDistribution, DistributeReverseDistributeEndsAsOneRun)
{
    insertReceipt({"201503100001", "FFI", "FF "});
    insertReceipt({"201503110002", " F ", "   "}, 7);
    insertVoid({"201503110002", " F ", "   "}, "2015-03-25", 7);
    distribute();
    const QStringList once = distributionState();

    const distribution::ReversalResult undone =
        distribution::reverseLastDistributions("2015", {std::nullopt, 1, 1});
    ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
    EXPECT_EQ(text("SELECT COUNT(*) FROM TCDistribution") + text("SELECT COUNT(*) FROM tbl_DisbDates"), "00");

    distribute();
    EXPECT_EQ(distributionState(), once);
}

TEST_F(SchoolDistribution, AFailingRowLeavesNothingDistributed)
{
    insertReceipt({"201503100001", " FI", "F  "});
    insertReceipt({"201503120002", " FF", "   "});
    // The school row of the second receipt is refused after the municipal
    // body and the first school row are written.
    ExecuteSQL("CREATE TRIGGER refuse BEFORE INSERT ON TCDistribution WHEN NEW.CTS = 'S' AND NEW.Recnum = "
               "'201503120002' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QStringList before = distributionState();
    distribute();
    EXPECT_EQ(distributionState(), before);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown[0].text.startsWith("Nothing was distributed.")) << messages->shown[0].text.toStdString();
    // The window stays open for another try.
    EXPECT_TRUE(findWindow(QStringLiteral("frmREDistributeReceipts")));
}

} // namespace
