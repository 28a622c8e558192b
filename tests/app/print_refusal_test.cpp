// A printer that does not accept the document as the job ends: the program
// says so, shows no completion message, and for a receipt of a payment just
// taken says that the payment itself stands.
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>
#include "db.h"
#include "printjobs.h"
#include "receiptprint.h"
#include "recorded_printing.h"
#include "testdb.h"
#include "windows.h"
#include "windowset.h"

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kRefused = QStringLiteral("The printer did not accept the document.");
const QString kRecnum = QStringLiteral("201506150001");

class PrinterRefusal : public ::testing::Test {
protected:
    PrinterRefusal()
    {
        registerMainEditionWindows();
        ExecuteSQL(QStringLiteral(
                       "INSERT INTO TCReceipt (Recnum, Control, BillNo, Name, RDate, County, Twp, Payor, Checknum, "
                       "CPayFlag, TPayFlag, SPayFlag) SELECT ?, Control, BillNo, Name, '2015-06-15', "
                       "1000000, 500000, 'ROBERTS MARY', 'CHECK # 1201', 'F', 'F', ' ' FROM TCMaster "
                       "WHERE BillNo = '    3'"),
                   {kRecnum});
    }
    ~PrinterRefusal() override
    {
        for (QWidget *w : loadedWindows()) delete w;
        clearWindowRegistrations();
    }

    // Opens the window, fills its boxes and runs its handler.
    static void run(const char *window, const QList<std::pair<const char *, QString>> &boxes, const char *handler)
    {
        QPointer<QWidget> w = openWindow(QLatin1String(window));
        ASSERT_TRUE(w) << window;
        for (const auto &[name, text] : boxes) {
            auto *box = w->findChild<QLineEdit *>(QLatin1String(name));
            ASSERT_TRUE(box) << name;
            box->setText(text);
        }
        QMetaObject::invokeMethod(w.data(), handler, Qt::DirectConnection);
        if (w) closeWindow(w);
    }

    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 6, 20), QTime(9, 0))};
    testdb::TestDatabase db{testdb::Sample{20}};
};

TEST_F(PrinterRefusal, RefusedJobIsToldAndNotCompleted)
{
    struct Case {
        const char *what;
        std::function<void()> print;
        QStringList accepted; // the messages when the printer takes the job
        QString refused;      // the one message when it does not
    };
    const Case cases[] = {
        {"summary report", [] { run("frmREPrintSummaryReport", {}, "cmdPrint_Click"); },
         {QStringLiteral("Printing Complete.")}, kRefused},
        {"C/T tax bill", [] { run("frmREPrintTaxBillsCT", {{"txtBillNo", QStringLiteral("3")}}, "cmdOK_Click"); },
         {QStringLiteral("Printing Complete.")}, kRefused},
        {"receipt of a payment just taken",
         [] {
             ReceiptPrintData data;
             data.recNum = kRecnum;
             PrintREReceipt(nullptr, data, 1);
         },
         {},
         kRefused
             + QStringLiteral("\n\nThe payment itself was recorded; its receipt can be printed again with Reprint "
                              "Receipt in the Payments menu.")},
        {"reprinted receipt",
         [this] {
             printing.messages->replies = {QStringLiteral("1")};
             run("frmREReprintReceipt", {{"txtRecnum", kRecnum}}, "cmdPrint_Click");
         },
         {QStringLiteral("Receipt Printed")}, kRefused},
    };
    for (const bool refusing : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (refusing ? ", refused" : ", accepted"));
            PrintJobs::setRefusingAtEnd(refusing);
            PrintJobs::clear();
            printing.messages->shown.clear();
            c.print();
            ASSERT_FALSE(PrintJobs::all().isEmpty());
            const auto doc = PrintJobs::last();
            EXPECT_GT(doc->pageCount(), 0);
            EXPECT_EQ(doc->refused, refusing);
            EXPECT_EQ(printing.messages->texts(), refusing ? QStringList{c.refused} : c.accepted);
            if (refusing) EXPECT_EQ(printing.messages->titles(), QStringList{QStringLiteral("Printer Error")});
        }
    }
}

} // namespace
