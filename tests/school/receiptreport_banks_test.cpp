// The school edition's receipt report: taxpayer receipts and those of its two
// banks report apart, each named on the third heading line and on the
// deposit slip; a back-dated void is reported once; the preview shows what
// prints.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>
#include "../reports/receipt_fixture.h"
#include "clock.h"
#include "frmPrintPreview.h"
#include "frmREPrintReceiptReport.h"
#include "messages.h"
#include "printjobs.h"
#include "schooldistributionwindows.h"
#include "scripted_messages.h"
#include "windows.h"

using namespace receipttest;

// Lets googletest show a QString in a failure message as its text in double quotes, converted
// through toStdString.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// googletest makes a new fixture object for each test, so every test gets its own db member and a
// fresh run of SetUp. SetUp fixes the clock at 10:30 on 6 July 2015, offers the one printer
// "Office Laser", records print jobs instead of sending them, and scripts the message service.
class SchoolReceiptReport : public ::testing::Test {
protected:
    testdb::TestDatabase db;
    // Not owning: Messages holds the service from SetUp until TearDown passes it nullptr. Tests
    // read the texts it was asked to show.
    testsupport::ScriptedMessages *messages = nullptr;

    void SetUp() override
    {
        // Keep the raw pointer before the move, because sm is empty once ownership passes to
        // Messages.
        auto sm = std::make_unique<testsupport::ScriptedMessages>();
        messages = sm.get();
        Messages::setService(std::move(sm));
        PrintJobs::setSystemPrinters(QStringList{QStringLiteral("Office Laser")});
        // Recording must be on for PrintJobs::all() and last() to hold the jobs that print() and
        // the preview produce. clear() drops any jobs left from an earlier fixture.
        PrintJobs::setRecording(true);
        PrintJobs::clear();
        Clock::setNow(QDateTime(QDate(2015, 7, 6), QTime(10, 30, 0)));
        appState().ReceiptReportOrder = QStringLiteral("RECN");
        seedCollector();
        // Registrations are cleared before the school windows are added, so
        // openWindow("frmREPrintReceiptReport") in window() opens the school edition's window.
        clearWindowRegistrations();
        registerSchoolDistributionWindows();
    }
    // Undoes SetUp roughly in reverse. Windows close while the services they may call still exist,
    // and the printer list, recording and message service are reset last.
    void TearDown() override
    {
        if (QWidget *w = findWindow(QStringLiteral("frmREPrintReceiptReport"))) closeWindow(w);
        if (frmPrintPreview *w = frmPrintPreview::instance()) w->close();
        // Runs the events that the two closes posted before the registrations and services are
        // taken away.
        QApplication::processEvents();
        clearWindowRegistrations();
        Clock::setNow(QDateTime());
        PrintJobs::clear();
        PrintJobs::setRecording(false);
        PrintJobs::setSystemPrinters(std::nullopt);
        Messages::setService(nullptr);
    }

    // The school window, with dates entered or credited and a bank chosen.
    frmREPrintReceiptReport *window(const char *bank, bool credited, const char *from, const char *to)
    {
        // Closes any window from an earlier call and flushes its deferred deletion. Each case in a
        // loop then starts from a newly opened window with its default boxes, not the previous
        // case's.
        if (QWidget *old = findWindow(QStringLiteral("frmREPrintReceiptReport"))) closeWindow(old);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // a closed window goes
        auto *w = qobject_cast<frmREPrintReceiptReport *>(openWindow(QStringLiteral("frmREPrintReceiptReport")));
        // Null when the registered window is not this class. Every caller checks with ASSERT_TRUE.
        if (!w) return nullptr;
        // bank is the objectName of the radio button to click, for example "optBankRIVU".
        w->findChild<QRadioButton *>(QString::fromLatin1(bank))->click();
        // With credited true, the credited pair of date boxes is filled and optDateCredited is
        // clicked. Otherwise the entered pair is filled and the date option stays as the window
        // opened it.
        QLineEdit *start = credited ? w->txtStartDateCredited : w->txtStartDateEntered;
        QLineEdit *end = credited ? w->txtEndDateCredited : w->txtEndDateEntered;
        if (credited) w->optDateCredited->click();
        start->setText(QString::fromLatin1(from));
        end->setText(QString::fromLatin1(to));
        return w;
    }

    // Prints what the deposit-slip boxes say; each job's lines.
    QList<QStringList> print(frmREPrintReceiptReport *w)
    {
        // Clearing first means the loop below sees only the jobs made by this one click.
        PrintJobs::clear();
        w->cmdPrint_Click();
        QList<QStringList> jobs;
        for (const auto &doc : PrintJobs::all()) {
            QStringList lines;
            // Pages are numbered from 1. One job's lines across all its pages go into a single
            // list, and the lists follow the order in which the jobs printed.
            for (int p = 1; p <= doc->pageCount(); ++p) lines << doc->texts(p);
            jobs << lines;
        }
        return jobs;
    }
};

// Every receipt is credited on 10 June 2015 with a single County fund. The payor is "PAYOR " plus
// the bank letter, so 'B' gives "PAYOR B", which the RIVU slip expects.
Receipt receipt(const char *recNum, char bank, const char *check, const char *county)
{
    Receipt r;
    r.recNum = QString::fromLatin1(recNum);
    r.credited = d("2015-06-10");
    r.bank = bank;
    r.checkNum = QString::fromLatin1(check);
    r.payor = QStringLiteral("PAYOR ") + QChar::fromLatin1(bank);
    r.funds = {{"County", m(county)}};
    return r;
}

// Receipt numbers printed in the blocks of a report.
QStringList receiptNumbers(const QStringList &lines)
{
    // QString::mid counts from 0. A 156-character line with "2015" at positions 17 to 20 yields
    // the 12 characters from 17, such as "201506100002". Lines of any other length, or with
    // another year there, are skipped.
    QStringList out;
    for (const QString &l : lines)
        if (l.size() == 156 && l.mid(17, 4) == QLatin1String("2015")) out << l.mid(17, 12);
    return out;
}

// All four receipts fall on 10 June: T 100, B 200 and 50, F 300. RIVU's two B receipts add to 200
// + 50 = 250 on its slip.
TEST_F(SchoolReceiptReport, EachBankReportsItsOwnReceiptsUnderItsOwnHeading)
{
    insertReceipt(receipt("201506100001", 'T', "CHECK 1", "100"));
    insertReceipt(receipt("201506100002", 'B', "RIVU BATCH 7", "200"));
    insertReceipt(receipt("201506100003", 'F', "RV 88", "300"));
    insertReceipt(receipt("201506100004", 'B', "RIVU BATCH 7", "50"));

    // option is the radio button's objectName. line3 is the whole expected third heading line with
    // its leading spaces. slipLine is a line the slip must contain. label is whether
    // lblBankPayments shows.
    struct Case {
        const char *option;
        QString line3;
        QStringList receipts;
        QString slipTitle, slipLine;
        bool label;
    };
    const Case cases[] = {
        {"optTaxpayerPayment", QString(71, ' ') + "TaxPayer Receipts", {"201506100001"}, "Taxpayer Receipts",
         "$100.00", false},
        {"optBankRIVU", QString(73, ' ') + "RIVU Receipts", {"201506100002", "201506100004"}, "RIVU Receipts",
         "$250.00", true},
        {"optBankDedizozo", QString(69, ' ') + "Razavudu Vide Receipts", {"201506100003"}, "Razavudu Vide Receipts",
         "$300.00", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        frmREPrintReceiptReport *w = window(c.option, false, "06/10/2015", "06/10/2015");
        ASSERT_TRUE(w);
        // The bank label shows for the two banks, not for taxpayer receipts.
        EXPECT_EQ(w->lblBankPayments->isVisible(), c.label);
        const QList<QStringList> jobs = print(w);
        // With the default boxes a print makes two jobs: the report first, then the deposit slip.
        ASSERT_EQ(jobs.size(), 2); // the report, then the slip
        const QStringList &report = jobs[0];
        EXPECT_EQ(report.count(c.line3), 3) << "every page names the kind";
        EXPECT_EQ(receiptNumbers(report), c.receipts);
        const QStringList &slip = jobs[1];
        EXPECT_EQ(slip.value(0), c.slipTitle);
        EXPECT_TRUE(slip.contains(c.slipLine));
        // The message is checked after every case, so each of the three prints must end with it.
        EXPECT_EQ(messages->texts().last(), QStringLiteral("Printing Complete."));
    }
}

// Receipts: B 200, T 1000 and B 50, all under check "RIVU BATCH 7", then B 25 cash and F 999 cash.
// Only the B receipts count. The two checks share one number, so they are one deposit item of 250.
// Cash is 25, and the deposit total is 250 + 25 = 275.
TEST_F(SchoolReceiptReport, ASlipOfRivuReceiptsOnly)
{
    insertReceipt(receipt("201506100001", 'B', "RIVU BATCH 7", "200"));
    insertReceipt(receipt("201506100002", 'T', "RIVU BATCH 7", "1000"));
    insertReceipt(receipt("201506100003", 'B', "RIVU BATCH 7", "50"));
    insertReceipt(receipt("201506100004", 'B', "CASH", "25"));
    insertReceipt(receipt("201506100005", 'F', "CASH", "999"));
    frmREPrintReceiptReport *w = window("optBankRIVU", false, "06/10/2015", "06/10/2015");
    ASSERT_TRUE(w);
    w->chkPrintDepositSlipOnly->setChecked(true);
    const QList<QStringList> jobs = print(w);
    // With chkPrintDepositSlipOnly checked, only the slip prints. mid(9) compares it from its
    // tenth line on.
    ASSERT_EQ(jobs.size(), 1);
    // The taxpayer's receipt between them does not split the bank's run.
    EXPECT_EQ(jobs[0].mid(9), (QStringList{"RIVU BATCH 7", "$250.00", "PAYOR B", "Deposit Items:", "1", "Check Total:",
                                           "$250.00", "Cash Total:", "$25.00", "Deposit Total:", "$275.00"}));
}

TEST_F(SchoolReceiptReport, ABackDatedVoidIsReportedOnce)
{
    // Received in May; voided on July 2 with the void dated back to June 25.
    Receipt r = receipt("201505200001", 'B', "RIVU BATCH 7", "100");
    r.credited = d("2015-05-20");
    insertReceipt(r);
    // The second date is the one the void is dated, 25 June. The third is the day it was entered,
    // 2 July.
    insertVoid(r, d("2015-06-25"), d("2015-07-02"));
    // Both date modes run across May, June and July, and the void lines from the three reports are
    // summed.
    for (bool credited : {false, true}) {
        SCOPED_TRACE(credited ? "dates credited" : "dates entered");
        int voidLines = 0;
        for (const auto &[from, to] : {std::pair{"05/01/2015", "05/31/2015"}, std::pair{"06/01/2015", "06/30/2015"},
                                       std::pair{"07/01/2015", "07/31/2015"}}) {
            frmREPrintReceiptReport *w = window("optBankRIVU", credited, from, to);
            ASSERT_TRUE(w);
            // With the slip turned off, each print makes only the report job.
            w->chkPrintDepositSlip->setChecked(false);
            const QList<QStringList> jobs = print(w);
            ASSERT_EQ(jobs.size(), 1);
            voidLines += jobs[0].filter(QStringLiteral("Date Payment Voided:")).size();
        }
        // The three months run without a gap from May through July. A sum of 1 means the void
        // shows in exactly one of them, neither missed nor repeated.
        EXPECT_EQ(voidLines, 1);
    }
}

TEST_F(SchoolReceiptReport, ThePreviewShowsWhatPrints)
{
    insertReceipt(receipt("201506100001", 'F', "RV 88", "300"));
    const Receipt voided = receipt("201506100002", 'F', "RV 89", "40");
    insertReceipt(voided);
    // This void is dated and entered on the receipt's own day, so it falls inside the one-day
    // range.
    insertVoid(voided, d("2015-06-10"), d("2015-06-10"));
    insertReceipt(receipt("201506100003", 'B', "RIVU BATCH 7", "200"));

    frmREPrintReceiptReport *w = window("optBankDedizozo", false, "06/10/2015", "06/10/2015");
    ASSERT_TRUE(w);
    // The preview also records a document into PrintJobs, which lets it be compared with the
    // printed report.
    w->cmdPrintPreview_Click();
    ASSERT_EQ(PrintJobs::all().size(), 1);
    const auto preview = PrintJobs::last();
    // The texts and figures of every line; the title lines, the placement of
    // the totals and the preview's own Library row aside.
    const auto body = [](const std::shared_ptr<const RecordedDocument> &doc) {
        QStringList lines;
        for (int p = 1; p <= doc->pageCount(); ++p)
            for (const QString &l : doc->texts(p))
                if (!l.startsWith(QLatin1String("Date: ")) && !l.trimmed().startsWith(QLatin1String("Library:")))
                    lines << l.simplified();
        return lines;
    };
    const QStringList shown = body(preview);

    // The slip is turned off so the one printed job is the report the preview showed.
    w->chkPrintDepositSlip->setChecked(false);
    const QList<QStringList> jobs = print(w);
    ASSERT_EQ(jobs.size(), 1);
    const QStringList printed = body(PrintJobs::last());
    ASSERT_EQ(shown.size(), printed.size());
    // The index is printed on failure to point at the first line that differs.
    for (int i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], printed[i]) << i;
    // The bank's two receipts and the void; not RIVU's receipt.
    EXPECT_EQ(printed.filter(QStringLiteral(" 20150610000")).size(), 3);
    EXPECT_TRUE(printed.filter(QStringLiteral("201506100003")).isEmpty());
}

TEST_F(SchoolReceiptReport, AnEmptySlipAloneIsNotReportedAsPrinted)
{
    // The only receipt is a taxpayer one, so a RIVU slip has nothing to list.
    insertReceipt(receipt("201506100001", 'T', "CHECK 1", "100"));
    frmREPrintReceiptReport *w = window("optBankRIVU", false, "06/10/2015", "06/10/2015");
    ASSERT_TRUE(w);
    w->chkPrintDepositSlipOnly->setChecked(true);
    print(w);
    // No "Printing Complete." may follow a slip with nothing on it.
    EXPECT_FALSE(messages->texts().contains(QStringLiteral("Printing Complete.")));
}

} // namespace
