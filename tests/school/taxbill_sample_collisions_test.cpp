// Every bill of the sample year, printed through the tax-bill windows of
// both editions, is whole: no word over another, none crossed by a rule or
// box, none off the paper.
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "collisions.h"
#include "db.h"
#include "money.h"
#include "printjobs.h"
#include "recorded_printing.h"
#include "schooltaxbillwindows.h"
#include "taxbill_engine.h"
#include "taxbillwindows.h"
#include "testdb.h"
#include "windows.h"

namespace {

class SampleTaxBills : public ::testing::Test {
protected:
    SampleTaxBills() : db(testdb::Sample{30}), printing(QDateTime(QDate(2015, 6, 15), QTime(9, 0)))
    {
        // One bill adjusted and moved to an address of more lines than it
        // was first billed with.
        runQuery(QStringLiteral("UPDATE TCMaster SET Addr1 = '', Addr2 = '', AdjFlag = 'A', CAddrFlag = 'A' "
                                "WHERE BillNo = '    7'"));
        testdb::insertRow("TCAdjust", {{"BillNo", "    7"}, {"AdjNo", 1}, {"AssTotal", 81000},
                                       {"School", Money::fromCents(190000).toDb()},
                                       {"Twp", Money::fromCents(10125).toDb()}});
        testdb::insertRow("TCAddress", {{"BillNo", "    7"}, {"AddrID", 1}, {"Name", "HOLLENBACH-MCALLISTER KATHERINE R"},
                                        {"Addr1", "C/O PELLISFORD NATIONAL BANK TRUSTEE"},
                                        {"Addr2", "1400 CREEKSIDE CORPORATE CENTER DR"},
                                        {"City", "PELLISFORD CREEK VALLEY HEIGHTS EST"}, {"State", "PA"},
                                        {"ZipCode", "17057"}, {"ZipCode2", "2210"}});
        clearWindowRegistrations();
    }
    ~SampleTaxBills() override
    {
        for (QWidget *w : loadedWindows()) delete w;
        clearWindowRegistrations();
    }

    static QStringList billNumbers()
    {
        QStringList out;
        QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo FROM TCMaster ORDER BY BillNo"));
        // Only the numbers the windows take (not the sample's other kinds of key).
        while (q.next())
            if (taxbill::checkBillNumber(q.value(0).toString()) == taxbill::BillNumberCheck::Ok)
                out << q.value(0).toString();
        return out;
    }

    // Prints every bill through the window, with its address page where it has one.
    void printEach(const char *window, const char *edition)
    {
        QWidget *w = openWindow(QLatin1String(window));
        ASSERT_NE(w, nullptr);
        if (auto *address = w->findChild<QCheckBox *>(QStringLiteral("chkPrintAddress"))) address->setChecked(true);
        for (const QString &billNo : billNumbers()) {
            PrintJobs::clear();
            w->findChild<QLineEdit *>(QStringLiteral("txtBillNo"))->setText(billNo);
            QMetaObject::invokeMethod(w, "cmdOK_Click");
            const auto doc = PrintJobs::last();
            ASSERT_NE(doc, nullptr) << edition << " " << window << " bill " << billNo.toStdString();
            EXPECT_EQ(testsupport::collisions(*doc).join(QLatin1Char('\n')).toStdString(), "")
                << edition << " " << window << " bill " << billNo.toStdString();
        }
    }

    testdb::TestDatabase db;
    testsupport::RecordedPrinting printing;
};

} // namespace

TEST_F(SampleTaxBills, MainEdition)
{
    registerTaxBillWindows();
    printEach("frmREPrintTaxBillsSC", "main");
    printEach("frmREPrintTaxBillsCT", "main");
}

TEST_F(SampleTaxBills, SchoolEdition)
{
    registerTaxBillWindows();
    registerSchoolTaxBillWindows();
    printEach("frmREPrintTaxBillsSC", "school");
    printEach("frmREPrintTaxBillsCT", "school");
}
