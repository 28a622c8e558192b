// Saving adjustments and added bills: what is written, all or nothing, and
// what the window hands to the paid-refund window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include "adjust_engine.h"
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "frmREAdjustTaxBill.h"
#include "handoff.h"
#include "messages.h"
#include "millfile.h"
#include "scripted_messages.h"
#include "testdb.h"
#include "windows.h"

using namespace adjust;

namespace {
// The bill number exactly as stored, padded with leading spaces to five characters; every lookup
// and SQL filter below uses it untrimmed, so a trimmed "4" would find no row.
const QString kBill = QStringLiteral("    4");
// Parses a money literal and takes the result without a check, so only literals that parse may be
// passed here.
Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }

// Each test gets a freshly built sample database, a scripted message service and a frozen clock;
// the destructor puts the shared global state back so no test sees another's hooks.
class Adjusting : public ::testing::Test {
protected:
    Adjusting() : db(testdb::Sample{10})
    {
        // The raw pointer is kept before ownership moves into Messages, so tests can queue answers
        // and read shown texts; it stays usable only until the destructor replaces the service.
        auto s = std::make_unique<testsupport::ScriptedMessages>();
        messages = s.get();
        Messages::setService(std::move(s));
        // A fixed "now" makes Clock::today, and so AdjDate, the same on every run; the first test
        // reads that day back from TCAdjust.
        Clock::setNow(QDateTime(QDate(2015, 8, 3), QTime(10, 0)));
    }
    // Undoes the constructor and anything a test installed: the clock goes back to real time, the
    // scripted service is dropped, and the modal-wait hook and window factories some tests
    // register are removed.
    ~Adjusting() override
    {
        Clock::setNow(QDateTime());
        Messages::setService(nullptr);
        setModalWait(nullptr);
        clearWindowRegistrations();
    }

    // An adjustment of the bill as it stands, with new faces.
    SaveRequest adjustmentOf(const QString &billNo)
    {
        // Builds a request from the bill as it currently stands: control from the master row, name
        // from the latest version, then fixed faces. adjNo comes from nextAdjNo, so calling this
        // again after a save numbers on (1, 2, 3, ...).
        const BillVersions b = lookUpBill(billNo);
        SaveRequest r;
        r.billNo = billNo;
        r.control = b.master.value("Control").toString();
        r.name = b.current().value("Name").toString();
        r.map3 = QStringLiteral("13");
        // Left empty on purpose: the first test checks that it is stored as empty text and that
        // the map joins map3 and map5 with nothing between, giving "130007".
        r.map4 = QString();
        r.map5 = QStringLiteral("0007");
        r.reason = QStringLiteral("APPEAL");
        // Land 1000 plus improvements 2000 is read back as an AssTotal of 3000.
        r.land = 1000;
        r.impr = 2000;
        // A county face of 100 discounting to 98 is the 2% county discount that the refund test
        // later works through.
        r.faces[County] = m("100");
        r.totals.discount[County] = m("98");
        // Three installments of 1, 2 and 3; the first test reads Payment3 back as 3.
        r.installments.amount = {m("1"), m("2"), m("3")};
        r.landUseDesc = QStringLiteral("RESIDENTIAL");
        r.today = Clock::today();
        r.adjNo = b.nextAdjNo();
        return r;
    }

    // Declared before the messages pointer and built in the initializer list, so the sample data
    // exists before the constructor body installs the services.
    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};

// Runs a one-value query and converts it to int; used both for COUNT(*) and for reading the
// bill-number counter.
int count(const char *sql) { return scalar(QString::fromLatin1(sql)).toInt(); }
} // namespace

TEST_F(Adjusting, VersionsNumberOnAndTheBillKeepsItsFirstAmounts)
{
    // Read before any save, to show that adjusting never overwrites the master row's own amounts.
    const QString billed = scalar("SELECT County FROM TCMaster WHERE BillNo = ?", {kBill}).toString();
    for (int n = 1; n <= 4; ++n) {
        // The bill is re-read each pass, so adjNo follows what has been saved: 1 on the first pass
        // and 4 on the last.
        const SaveRequest r = adjustmentOf(kBill);
        EXPECT_EQ(r.adjNo, n);
        ASSERT_TRUE(saveAdjustment(r).ok());
    }
    EXPECT_EQ(scalar("SELECT AdjFlag FROM TCMaster WHERE BillNo = ?", {kBill}).toString(), "A");
    EXPECT_EQ(scalar("SELECT County FROM TCMaster WHERE BillNo = ?", {kBill}).toString(), billed);
    // Newest version first, so the first row read is adjustment 4.
    QSqlQuery q = runQuery("SELECT AdjNo, Map, Map4, LDesc, AssTotal, County, DCounty, Payment3, AdjDate, AdjFlag, Reason"
                           " FROM TCAdjust WHERE BillNo = ? ORDER BY AdjNo DESC",
                           {kBill});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toString(), "130007") << "an empty part joins with nothing between";
    EXPECT_EQ(q.value(2).toString(), "") << "an empty box is written as empty text, not NULL";
    // The land-use description is stored padded with spaces to 50 characters.
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("RESIDENTIAL").leftJustified(50));
    EXPECT_EQ(q.value(4).toInt(), 3000);
    EXPECT_EQ(Money::fromDb(q.value(5)), m("100"));
    EXPECT_EQ(Money::fromDb(q.value(6)), m("98"));
    EXPECT_EQ(Money::fromDb(q.value(7)), m("3"));
    // AdjDate is the frozen clock's day, written in ISO form.
    EXPECT_EQ(q.value(8).toString(), "2015-08-03");
    EXPECT_EQ(q.value(9).toString(), "A");
    EXPECT_EQ(q.value(10).toString(), "APPEAL");
    // After four saves there are four versions, and the next number is one past the highest.
    const BillVersions again = lookUpBill(kBill);
    EXPECT_EQ(again.versions.size(), 4);
    EXPECT_EQ(again.nextAdjNo(), 5);
}

TEST_F(Adjusting, AFailureBetweenTheFlagAndTheVersionLeavesTheDatabaseAsBefore)
{
    // The trigger aborts every insert into TCAdjust. The master flag is set before the version is
    // inserted, so a leftover 'A' would show the save was not undone as one unit.
    ExecuteSQL("CREATE TRIGGER refuse_version BEFORE INSERT ON TCAdjust BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const SaveResult r = saveAdjustment(adjustmentOf(kBill));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.error.contains("disk full")) << r.error.toStdString();
    // The flag is back to the single space it held before the save.
    EXPECT_EQ(scalar("SELECT AdjFlag FROM TCMaster WHERE BillNo = ?", {kBill}).toString(), " ");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdjust"), 0);
    // A flag of 'A' with no versions would report IncompleteAdjustment (see the look-up test), so
    // Bill here confirms the rollback.
    EXPECT_EQ(lookUpBill(kBill).status, Found::Bill);
}

TEST_F(Adjusting, AnAddedBillTakesTheNumberItWasGivenOnce)
{
    // Fixes the counter so the added bill's number is known in advance.
    ExecuteSQL("UPDATE TCBillNum SET BillNum = 57");
    SaveRequest r = adjustmentOf(kBill);
    r.addBill = true;
    // The number read is kept in the request; addedBillNumber prefixes "A" and pads to four
    // digits, so 57 becomes "A0057".
    r.billNumRead = *readBillCounter();
    r.billNo = addedBillNumber(r.billNumRead);
    r.control = QStringLiteral("990001");
    r.district = QStringLiteral("13");
    r.ward = QStringLiteral("1");
    r.taxYear = QStringLiteral("2015");
    EXPECT_EQ(r.billNo, "A0057");
    ASSERT_TRUE(saveAdjustment(r).ok());
    // A successful add moves the counter from the number read, 57, to 58.
    EXPECT_EQ(count("SELECT BillNum FROM TCBillNum"), 58);
    // A new master row gets the district, ward and tax year from the request, and all four flag
    // columns come out as single spaces.
    EXPECT_EQ(scalar("SELECT District || Ward || TaxYear || '|' || AdjFlag || CPayFlag || Pay3Flag || Exempt"
                     " FROM TCMaster WHERE BillNo = 'A0057'")
                  .toString(),
              "1312015|    ");
    // One TCAdds row records control, bill number, day and reason.
    EXPECT_EQ(scalar("SELECT Control || BillNo || AdjDate || Reason FROM TCAdds").toString(), "990001A00572015-08-03APPEAL");

    // A second save with the same number read (two windows, or a stale
    // choice) is refused before anything is written.
    r.control = QStringLiteral("990002");
    // The request still carries 57 while the counter now holds 58, so the save is refused before
    // any row or the counter changes.
    const SaveResult again = saveAdjustment(r);
    EXPECT_FALSE(again.ok());
    EXPECT_EQ(count("SELECT BillNum FROM TCBillNum"), 58);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdds"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCMaster WHERE Control = '990002'"), 0);

    // A failure after the counter moved takes the counter back with it.
    ExecuteSQL("CREATE TRIGGER refuse_log BEFORE INSERT ON TCAdds BEGIN SELECT RAISE(ABORT, 'no room'); END");
    // Now the number read matches the counter, so that check passes and the TCAdds trigger fails
    // the save instead. The counter stays at 58 and no master row A0058 is left behind.
    r.billNumRead = 58;
    r.billNo = addedBillNumber(58);
    EXPECT_FALSE(saveAdjustment(r).ok());
    EXPECT_EQ(count("SELECT BillNum FROM TCBillNum"), 58);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCMaster WHERE BillNo = 'A0058'"), 0);
}

TEST_F(Adjusting, LookUpWalksVersionsAndAddressesAndNoticesMissingRows)
{
    // The flag says adjusted but TCAdjust has no rows, and the look-up reports that rather than a
    // bill.
    ExecuteSQL("UPDATE TCMaster SET AdjFlag = 'A' WHERE BillNo = ?", {kBill});
    EXPECT_EQ(lookUpBill(kBill).status, Found::IncompleteAdjustment);
    // Versions are inserted out of order (2, 1, 3). current() still gives V3 and nextAdjNo gives
    // 4, so both follow AdjNo and not insertion order.
    for (int n : {2, 1, 3})
        testdb::insertRow("TCAdjust", {{"BillNo", kBill}, {"AdjNo", n}, {"Name", QStringLiteral("V%1").arg(n)}});
    // Same check for addresses: a changed-address flag with no TCAddress row is IncompleteAddress.
    ExecuteSQL("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = ?", {kBill});
    EXPECT_EQ(lookUpBill(kBill).status, Found::IncompleteAddress);
    testdb::insertRow("TCAddress", {{"BillNo", kBill}, {"AddrID", 1}, {"Name", "NEW OWNER"}});
    const BillVersions b = lookUpBill(kBill);
    ASSERT_EQ(b.status, Found::Bill);
    EXPECT_EQ(b.current().value("Name").toString(), "V3");
    EXPECT_EQ(b.nextAdjNo(), 4);
    EXPECT_EQ(b.addresses.size(), 1);
    // A number with no master row is NotOnFile.
    EXPECT_EQ(lookUpBill(QStringLiteral("99999")).status, Found::NotOnFile);
}

// ---- the window ----------------------------------------------------------

namespace {
// Finds a child widget by object name. A missing one is recorded as a failure naming it, and
// whatever findChild gave is returned.
template <class T>
T *ctl(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Clears first so nothing from a previous look-up remains. Setting the bill number's text is what
// runs the look-up, as the following checks on ticked boxes rely on.
void lookUp(frmREAdjustTaxBill &w, const QString &billNo)
{
    w.cmdClearScreen_Click();
    ctl<QLineEdit>(w, "txtBillNo")->setText(billNo);
}

// Bill 4's county paid in the discount period by one receipt, its school on
// a later receipt at face; a voided receipt stands between them.
void payBill4()
{
    // The receipts copy their control and faces from the bill's master row, so they match whatever
    // the sample data holds.
    const QSqlRecord bill = lookUpBill(kBill).master;
    // Builds one TCReceipt row. c and s are the county and school pay flags; "D" copies the
    // county-side faces, and "F" copies the school faces.
    const auto receipt = [&](const char *recnum, const char *c, const char *s, const char *payor) {
        testdb::Columns cols = {{"Recnum", recnum}, {"BillNo", kBill}, {"Control", bill.value("Control")},
                                {"CPayFlag", c}, {"TPayFlag", " "}, {"SPayFlag", s}, {"Payor", payor},
                                {"PCity", "PELLISFORD"}};
        if (QString::fromLatin1(c) == "D")
            for (const char *col : {"County", "Library", "C1Face"})
            {
                const QString d = QStringLiteral("D") + col;
                cols.push_back({col, bill.value(col)});
                // The receipt's D-columns hold the discounted amount minus the face. For example,
                // a face of 100 with D of 98 stores -2.
                cols.push_back({d, (Money::fromDb(bill.value(d)) - Money::fromDb(bill.value(col))).toDb()});
            }
        if (QString::fromLatin1(s) == "F")
            for (const char *col : {"School", "Sch1Face"}) cols.push_back({col, bill.value(col)});
        testdb::insertRow("TCReceipt", cols);
    };
    receipt("201504200001", "D", " ", "FIRST PAYOR");
    receipt("201505010002", " ", "F", "VOIDED PAYOR");
    // Voids the middle receipt, so the refund must pass over it and take the one that actually
    // paid the county.
    testdb::insertRow("TCVoidReceipt", {{"Recnum", "201505010002"}, {"BillNo", kBill}});
    receipt("201506010003", " ", "F", "SCHOOL PAYOR");
    // The master flags agree with the receipts: county paid at discount, school paid at face.
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'D', SPayFlag = 'F' WHERE BillNo = ?", {kBill});
}

// A snapshot of what the refund window would see, taken while that window is open.
struct Handed {
    bool opened = false;
    QString recNum, payFlag, payor, control, billNo;
    Money amount;
    FundAmounts amounts;
};
} // namespace

TEST_F(Adjusting, APaidBillLoweredHandsItsRefundOver)
{
    payBill4();
    Handed handed;
    frmREAdjustTaxBill w;
    // The refund window is a plain widget. The modal-wait hook takes the place of blocking on it:
    // it copies app state and the window's boxes, then closes and deletes it.
    registerWindow("frmRERefundPaid", [] { return new QWidget; }, WindowKind::TopLevelModal);
    setModalWait([&](QWidget *refund) {
        const AppState &s = appState();
        handed = {true, s.RefundRecNum, s.RefundPaidPayFlag, s.RefundPayorAddress.payor.trimmed(),
                  ctl<QLineEdit>(w, "txtControl")->text(), ctl<QLineEdit>(w, "txtBillNo")->text(), s.RefundAmount,
                  s.RefundPaidAmounts};
        refund->close();
        refund->deleteLater();
    });
    // Not all portions paid: the county box asks, and Yes makes the refund.
    messages->answers = {MsgResult::Yes};
    lookUp(w, kBill);
    EXPECT_FALSE(ctl<QCheckBox>(w, "chkCounty")->isChecked()) << "a paid portion is unticked by the look-up";
    EXPECT_FALSE(ctl<QCheckBox>(w, "chkSchool")->isChecked());
    ctl<QCheckBox>(w, "chkCounty")->setChecked(true);
    EXPECT_EQ(messages->texts().last(),
              "The COUNTY portion of this account has already been paid in full. Do you want to continue and create a "
              "COUNTY refund?");
    ASSERT_TRUE(ctl<QLineEdit>(w, "txtCounty")->isEnabled());

    // The old face and old discounted amount are read before Accept, to check the handed amounts
    // against them.
    const Money county = Money::fromDb(lookUpBill(kBill).master.value("County"));
    const Money discounted = Money::fromDb(lookUpBill(kBill).master.value("DCounty"));
    ctl<QLineEdit>(w, "txtCounty")->setText("1");
    ctl<QLineEdit>(w, "txtReason")->setText("APPEAL");
    w.cmdAccept_Click();
    ASSERT_TRUE(handed.opened) << messages->texts().join(" | ").toStdString();
    // County 2% discount: refund = old face - 1.00, discount column = (old D - old face) + (1.00 - 0.98).
    EXPECT_EQ(handed.amounts[0], county - m("1"));
    EXPECT_EQ(handed.amounts[1], (discounted - county) + m("0.02"));
    EXPECT_EQ(handed.amount, discounted - m("0.98"));
    // The voided receipt in between is passed over.
    EXPECT_EQ(handed.recNum, "201504200001") << "the receipt that paid the county";
    EXPECT_EQ(handed.payFlag, "D");
    EXPECT_EQ(handed.payor, "FIRST PAYOR");
    // The bill number is still on screen while the refund window is open, and is cleared once it
    // closes.
    EXPECT_EQ(handed.billNo, kBill) << "the saved bill still shows while the refund window reads it";
    EXPECT_FALSE(handed.control.isEmpty());
    EXPECT_EQ(messages->texts().last(), "Adjustment Recorded");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtBillNo")->text(), "");
}

TEST_F(Adjusting, NoRefundForAnAddedBillNorWithoutAReceipt)
{
    bool opened = false;
    registerWindow("frmRERefundPaid", [] { return new QWidget; }, WindowKind::TopLevelModal);
    setModalWait([&](QWidget *refund) {
        opened = true;
        refund->close();
        refund->deleteLater();
    });
    // Paid in full on the flags alone: Yes to the refund question, but no receipt paid it.
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'F', TPayFlag = 'F', SPayFlag = 'F' WHERE BillNo = ?", {kBill});
    frmREAdjustTaxBill w;
    messages->answers = {MsgResult::Yes};
    lookUp(w, kBill);
    // With every portion paid, the look-up asks the whole-bill refund question and takes the
    // queued Yes.
    ASSERT_EQ(messages->texts().value(0), "This account has already been paid in full. Do you want to continue and create a refund?");
    ctl<QLineEdit>(w, "txtCounty")->setText("1");
    ctl<QLineEdit>(w, "txtReason")->setText("APPEAL");
    w.cmdAccept_Click();
    EXPECT_FALSE(opened);
    EXPECT_TRUE(messages->texts().contains(
        "No refund was created: no receipt of this bill that is not voided paid the portions that were adjusted."));
    // The adjustment is still saved even though no refund is made.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdjust"), 1);

    // The same refund choice, then the add action: the new bill owes nothing back.
    messages->shown.clear();
    messages->answers = {MsgResult::Yes};
    lookUp(w, kBill);
    auto *action = ctl<QComboBox>(w, "cboAction");
    // setCurrentIndex does not emit activated, so it is emitted by hand to run the action handler
    // as a user choice would.
    action->setCurrentIndex(1);
    emit action->activated(1);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtName")->text(), "") << "nothing of the bill looked up carries over";
    ctl<QLineEdit>(w, "txtControl")->setText("990001");
    ctl<QLineEdit>(w, "txtName")->setText("NEW OWNER");
    ctl<QLineEdit>(w, "txtCounty")->setText("10");
    ctl<QLineEdit>(w, "txtReason")->setText("NEW");
    w.cmdAccept_Click();
    EXPECT_FALSE(opened);
    EXPECT_EQ(messages->texts().last(), "Adjustment Recorded");
    // The added bill is logged once and opens no refund window.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdds"), 1);
}

TEST_F(Adjusting, AcceptRechecksAndRecomputesBeforeItWrites)
{
    frmREAdjustTaxBill w;
    lookUp(w, kBill);
    // Each case is one bad box with the first message it must produce; none may write a version.
    struct Case {
        const char *box, *text, *message;
    } cases[] = {
        {"txtCounty", "12x", "Amounts must be numeric"},
        {"txtPayment2", "-", "Installment Amounts must be numeric"},
        {"txtAssImpr", "lots", "Assessed improvements must be numeric"},
        {"txtReason", "   ", "Reason must be specified"},
        // No box takes an amount the payment window would refuse.
        {"txtCounty", "1000000000000",
         "The amount is too large for the County box. The largest amount it takes is $999,999,999,999.99."},
        {"txtPayment2", "$1,000,000,000,000.00",
         "The amount is too large for the Payment #2 box. The largest amount it takes is $999,999,999,999.99."},
        {"txtSchool", "-1000000000000",
         "The amount is too large for the School box. The largest amount it takes is $999,999,999,999.99."},
    };
    for (const Case &c : cases) {
        // A fresh look-up per case, so a bad value from the previous case cannot linger in another
        // box.
        lookUp(w, kBill);
        ctl<QLineEdit>(w, "txtReason")->setText("APPEAL");
        ctl<QLineEdit>(w, c.box)->setText(QString::fromLatin1(c.text));
        messages->shown.clear();
        w.cmdAccept_Click();
        // Only the first message is compared, since it is the one that stops Accept.
        EXPECT_EQ(messages->texts().value(0), QString::fromLatin1(c.message)) << c.box;
        EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdjust"), 0) << c.box;
    }
    // A typed installment is replaced by the split before anything is checked
    // or written: thirds of the municipal total (90.00 + 7.45 + 3.73), as
    // Calculate makes them, whatever the school total.
    lookUp(w, kBill);
    // A negative first installment is typed; Accept must replace it with the split and never
    // reject it.
    ctl<QLineEdit>(w, "txtPayment1")->setText("-1");
    ctl<QLineEdit>(w, "txtTwp")->setText("$90.00");
    ctl<QLineEdit>(w, "txtSchool")->setText("$1,000.00");
    ctl<QLineEdit>(w, "txtSch1Face")->setText("0.01");
    ctl<QLineEdit>(w, "txtReason")->setText("APPEAL");
    messages->shown.clear();
    w.cmdAccept_Click();
    // The split is 101.18, which is 10118 cents: a third is 3372 remainder 2, and the remainder
    // cents go one each to the first installments, giving 33.73, 33.73 and 33.72 as the columns
    // hold them.
    EXPECT_EQ(messages->texts(), QStringList{"Adjustment Recorded"});
    EXPECT_EQ(scalar("SELECT Payment1 || ',' || Payment2 || ',' || Payment3 || ',' || PenPayment1 FROM TCAdjust").toString(),
              "337300,337300,337200,371000");
}

// A tax the rates make too large to hold or to show stops the recomputation
// with a message; the boxes keep what they showed and Accept writes that,
// never a zero.
TEST_F(Adjusting, ATaxTooLargeToHoldIsToldAndNeverWrittenAsZero)
{
    // The first mill rate makes the arithmetic itself overflow; the second computes a county tax
    // past what the box takes.
    const struct {
        const char *countyMills;
        const char *message;
    } cases[] = {
        {"1000000000000000", "The amounts could not be computed: An amount is too large to be computed exactly."},
        {"100000000000",
         "The amount is too large for the County box. The largest amount it takes is $999,999,999,999.99."},
    };
    for (const auto &c : cases) {
        // The rate is set on the county's row of the mill file before the window is opened.
        ExecuteSQL("UPDATE Millfile SET SMR = ? WHERE District = ? AND Ward = ?",
                   {QString::fromLatin1(c.countyMills).toDouble(), millfile::CountyDistrict, millfile::CountyWard});
        frmREAdjustTaxBill w;
        lookUp(w, kBill);
        // The county amount shown before the failed recompute, which must still show afterwards
        // and be what is saved.
        const QString county = ctl<QLineEdit>(w, "txtCounty")->text();
        ASSERT_FALSE(county.isEmpty());
        ctl<QLineEdit>(w, "txtAssLand")->setText("60000");
        messages->shown.clear();
        // One message is expected, and the county box must keep its earlier text.
        ctl<QCheckBox>(w, "chkHFFlag")->click(); // recomputes from the assessment
        EXPECT_EQ(messages->texts(), QStringList{QString::fromLatin1(c.message)}) << c.countyMills;
        EXPECT_EQ(ctl<QLineEdit>(w, "txtCounty")->text(), county) << c.countyMills;

        ctl<QLineEdit>(w, "txtReason")->setText("APPEAL");
        messages->shown.clear();
        w.cmdAccept_Click();
        EXPECT_EQ(messages->texts().value(0), "Adjustment Recorded") << c.countyMills;
        // Plain text is compared, so a zero written in place of the shown amount would fail.
        EXPECT_EQ(Money::fromDb(scalar("SELECT County FROM TCAdjust ORDER BY AdjNo DESC LIMIT 1")).toPlain(),
                  (*Money::parse(county)).toPlain())
            << c.countyMills;
    }
}

TEST_F(Adjusting, PortionQuestionsAndCalculate)
{
    // County paid at discount, so the look-up leaves its box unticked and its amounts closed.
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'D' WHERE BillNo = ?", {kBill});
    frmREAdjustTaxBill w;
    lookUp(w, kBill);
    auto *county = ctl<QCheckBox>(w, "chkCounty");
    ASSERT_FALSE(county->isChecked());
    EXPECT_FALSE(ctl<QLineEdit>(w, "txtCounty")->isEnabled());
    // No: the box is unticked again and its amounts stay closed.
    messages->answers = {MsgResult::No};
    county->setChecked(true);
    EXPECT_EQ(messages->titles().last(), "Adjust A Tax Bill");
    EXPECT_FALSE(county->isChecked());
    EXPECT_FALSE(ctl<QLineEdit>(w, "txtCounty")->isEnabled());
    // An unpaid portion asks nothing and only opens or closes its boxes.
    const int asked = int(messages->shown.size());
    ctl<QCheckBox>(w, "chkTwp")->setChecked(false);
    EXPECT_FALSE(ctl<QLineEdit>(w, "txtTwp")->isEnabled());
    EXPECT_EQ(int(messages->shown.size()), asked);

    // Calculate splits the municipal total while School Payment is ticked.
    ctl<QLineEdit>(w, "txtTTotal")->setText("$150.01");
    w.cmdCalculate_Click();
    EXPECT_EQ(ctl<QLineEdit>(w, "txtPayment1")->text(), "$50.01");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtPayment3")->text(), "$50.00");
    // With School Payment unticked, Calculate leaves the installments as they were, even for a new
    // total of 300.00.
    ctl<QCheckBox>(w, "chkSchool")->setChecked(false);
    ctl<QLineEdit>(w, "txtTTotal")->setText("$300.00");
    w.cmdCalculate_Click();
    EXPECT_EQ(ctl<QLineEdit>(w, "txtPayment1")->text(), "$50.01");
}

namespace {
// Bill 4's first installment paid on time by its own receipt: the
// installments are the municipal part's, booked on the municipal tax.
Money payFirstInstallmentOfBill4()
{
    // The first installment's amount is taken from the master row and booked on the receipt as Twp
    // with TPayFlag "I".
    const QSqlRecord bill = lookUpBill(kBill).master;
    const Money first = Money::fromDb(bill.value("Payment1"));
    testdb::insertRow("TCReceipt", {{"Recnum", "201504200001"}, {"BillNo", kBill}, {"Control", bill.value("Control")},
                                    {"CPayFlag", " "}, {"TPayFlag", "I"}, {"SPayFlag", " "}, {"Pay1Flag", "F"},
                                    {"Payment1", first.toDb()}, {"Twp", first.toDb()}, {"Payor", "FIRST PAYOR"}});
    // Master flags: municipal part paid by installment, first installment paid.
    ExecuteSQL("UPDATE TCMaster SET TPayFlag = 'I', Pay1Flag = 'F' WHERE BillNo = ?", {kBill});
    return first;
}
} // namespace

// A municipal part with its first installment paid is not paid in full: no
// question; the paid installment keeps its amount, the unpaid ones share
// what the new total leaves, and only what the paid one exceeds that total
// by goes back to the payer.
TEST_F(Adjusting, APartlyPaidInstallmentBodyIsAdjustedWithoutTheQuestion)
{
    const Money first = payFirstInstallmentOfBill4();
    bool opened = false;
    Handed handed;
    registerWindow("frmRERefundPaid", [] { return new QWidget; }, WindowKind::TopLevelModal);
    setModalWait([&](QWidget *refund) {
        const AppState &s = appState();
        handed = {true, s.RefundRecNum, s.RefundPaidPayFlag, s.RefundPayorAddress.payor.trimmed(), {}, {},
                  s.RefundAmount, s.RefundPaidAmounts};
        opened = true;
        refund->close();
        refund->deleteLater();
    });
    // A new municipal total above the paid installment, then one below it.
    const struct {
        Money total;
        bool refund;
    } cases[] = {{first + m("200.01"), false}, {first - m("20"), true}};
    for (const auto &c : cases) {
        const QString twpText = c.total.toPlain();
        opened = false;
        messages->shown.clear();
        frmREAdjustTaxBill w;
        lookUp(w, kBill);
        auto *twp = ctl<QCheckBox>(w, "chkTwp");
        EXPECT_TRUE(twp->isChecked()) << "not paid in full: the look-up leaves the municipal part ticked";
        // Unticking and ticking again runs the tick handler; none of its messages may be the
        // paid-in-full question.
        twp->setChecked(false);
        twp->setChecked(true);
        for (const QString &t : messages->texts()) EXPECT_FALSE(t.contains("already been paid in full")) << t.toStdString();
        ctl<QLineEdit>(w, "txtTwp")->setText(twpText);
        // Special faces are zeroed where they exist, so the Twp text alone makes the total summed
        // in column 3.
        for (const char *special : {"txtSpecFace(1)", "txtSpecFace(2)", "txtSpecFace(3)"})
            if (auto *e = w.findChild<QLineEdit *>(QString::fromLatin1(special))) e->setText("0");
        ctl<QLineEdit>(w, "txtReason")->setText("APPEAL");
        w.cmdAccept_Click();
        EXPECT_EQ(messages->texts().last(), "Adjustment Recorded") << twpText.toStdString();
        QSqlQuery q = runQuery("SELECT Payment1, Payment2, Payment3, Twp + S1Face + S2Face + S3Face FROM TCAdjust "
                               "WHERE BillNo = ? ORDER BY AdjNo DESC",
                               {kBill});
        ASSERT_TRUE(q.next());
        const Money total = c.total;
        ASSERT_EQ(Money::fromDb(q.value(3)), total);
        EXPECT_EQ(Money::fromDb(q.value(0)), first) << "the paid installment keeps its amount";
        // For total = first + 200.01, rest is 200.01 and may split as 100.01 and 100.00. For total
        // = first - 20, rest is zero.
        const Money rest = total > first ? total - first : Money();
        EXPECT_EQ(Money::fromDb(q.value(1)) + Money::fromDb(q.value(2)), rest) << twpText.toStdString();
        EXPECT_LE(Money::fromDb(q.value(1)) - Money::fromDb(q.value(2)), Money::fromCents(1)) << twpText.toStdString();
        EXPECT_EQ(opened, c.refund) << twpText.toStdString();
        if (c.refund) {
            // Only the amount the paid installment exceeds the new total by, here 20, goes back;
            // the slot is taken as 3 * Twp.
            EXPECT_EQ(handed.amounts[3 * Twp], first - total);
            EXPECT_EQ(handed.amount, first - total);
            EXPECT_EQ(handed.recNum, "201504200001");
            EXPECT_EQ(handed.payFlag, " ") << "the receipt's county flag";
        }
    }
    // The master flags are unchanged by either adjustment: still "I", "F" and a space.
    EXPECT_EQ(scalar("SELECT TPayFlag||Pay1Flag||Pay2Flag FROM TCMaster WHERE BillNo = ?", {kBill}).toString(), "IF ");
}

// Leaving an assessment box the collector did not change keeps a face typed
// in an earlier version; changing it recomputes, and a number past what the
// box takes says what the box takes.
TEST_F(Adjusting, AnAssessmentBoxLeftUnchangedRecomputesNothing)
{
    frmREAdjustTaxBill w;
    // The window is shown and activated so focus changes really happen and fire the box-leaving
    // handlers.
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    lookUp(w, kBill);
    auto *land = ctl<QLineEdit>(w, "txtAssLand");
    auto *reason = ctl<QLineEdit>(w, "txtReason");
    ctl<QLineEdit>(w, "txtTwp")->setText("$500.00");
    const QString landShown = land->text();
    // Leaving a box means focusing it and then moving focus to the reason box.
    const auto leave = [&](QLineEdit *from) {
        from->setFocus(Qt::TabFocusReason);
        reason->setFocus(Qt::TabFocusReason);
    };
    // Land is left unchanged, so the typed municipal face survives.
    leave(land);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtTwp")->text(), "$500.00");
    // Land is raised by 1000, so leaving recomputes and overwrites the typed face.
    land->setText(QString::number(landShown.toLongLong() + 1000));
    leave(land);
    EXPECT_NE(ctl<QLineEdit>(w, "txtTwp")->text(), "$500.00");
    messages->shown.clear();
    // 3000000000 is past the 32-bit limit of 2,147,483,647.
    land->setText("3000000000");
    leave(land);
    EXPECT_EQ(messages->texts(), QStringList{"Assessed land must be a whole number from 0 to 2,147,483,647"});
    // Set again so that Accept is tested on the same value through its own check.
    land->setText("3000000000");
    messages->shown.clear();
    reason->setText("APPEAL");
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts().value(0), "Assessed land must be a whole number from 0 to 2,147,483,647");
}

// The bill keeps each assessment and exclusion, and the assessed total, in a
// 32-bit column: a fraction, a negative number or a sum past the range is
// refused on leaving the box and again by ACCEPT, adjusting or adding, before
// anything is written.
TEST_F(Adjusting, AssessmentsPastTheBillsColumnsAreRefusedBeforeAnythingIsWritten)
{
    const QString total =
        QStringLiteral("The assessed total (Assessed Land plus Assessed Impr.) must not be more than 2,147,483,647");
    const struct {
        const char *land, *impr, *hs, *fs;
        QString message;
    } cases[] = {
        {"2147483647", "2147483647", "0", "0", total},
        {"12.5", "0", "0", "0", QStringLiteral("Assessed land must be a whole number from 0 to 2,147,483,647")},
        {"-5", "0", "0", "0", QStringLiteral("Assessed land must be a whole number from 0 to 2,147,483,647")},
        {"1000", "-1", "0", "0", QStringLiteral("Assessed improvements must be a whole number from 0 to 2,147,483,647")},
        {"1000", "0", "2.5", "0", QStringLiteral("Homestead Exclusion must be a whole number from 0 to 2,147,483,647")},
        {"1000", "0", "2147483647", "2147483647",
         QStringLiteral("The assessed exclusions (HS Exclusion plus FS Exclusion) must not be more than 2,147,483,647")},
    };
    // The row count and counter before the loop; no refused case may change either.
    const int bills = count("SELECT COUNT(*) FROM TCMaster");
    const int counter = count("SELECT BillNum FROM TCBillNum");
    frmREAdjustTaxBill w;
    // Runs every case once as an adjustment and once as an added bill, the latter with a new
    // control and name.
    for (const bool adding : {false, true}) {
        for (const auto &c : cases) {
            const std::string what = std::string(adding ? "add " : "adjust ") + c.land + " " + c.impr + " " + c.hs + " " + c.fs;
            lookUp(w, kBill);
            if (adding) {
                w.cmdClearScreen_Click();
                auto *action = ctl<QComboBox>(w, "cboAction");
                action->setCurrentIndex(1);
                emit action->activated(1);
                ctl<QLineEdit>(w, "txtControl")->setText("990001");
                ctl<QLineEdit>(w, "txtName")->setText("NEW OWNER");
            }
            ctl<QLineEdit>(w, "txtReason")->setText("APPEAL");
            ctl<QLineEdit>(w, "txtAssLand")->setText(QString::fromLatin1(c.land));
            ctl<QLineEdit>(w, "txtAssImpr")->setText(QString::fromLatin1(c.impr));
            ctl<QLineEdit>(w, "txtHSExclusion")->setText(QString::fromLatin1(c.hs));
            ctl<QLineEdit>(w, "txtFSExclusion")->setText(QString::fromLatin1(c.fs));
            messages->shown.clear();
            // A Yes is queued in case the window asks a question; the checks still require nothing
            // to be written.
            messages->answers = {MsgResult::Yes};
            w.cmdAccept_Click();
            EXPECT_EQ(messages->texts().value(0), c.message) << what;
            EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdjust"), 0) << what;
            EXPECT_EQ(count("SELECT COUNT(*) FROM TCMaster"), bills) << what;
            EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdds"), 0) << what;
            EXPECT_EQ(count("SELECT COUNT(*) FROM TCMaster WHERE AdjFlag = 'A'"), 0) << what;
            EXPECT_EQ(count("SELECT BillNum FROM TCBillNum"), counter) << what;
        }
    }

    // Leaving the box says so at once and works nothing out from the sum.
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    lookUp(w, kBill);
    auto *land = ctl<QLineEdit>(w, "txtAssLand");
    // The total and county shown before leaving, which must stay as they were after the refusal.
    const QString totalShown = ctl<QLineEdit>(w, "txtAssTotal")->text();
    const QString countyShown = ctl<QLineEdit>(w, "txtCounty")->text();
    land->setFocus(Qt::TabFocusReason);
    land->setText("2147483647");
    ctl<QLineEdit>(w, "txtAssImpr")->setText("2147483647");
    messages->shown.clear();
    ctl<QLineEdit>(w, "txtReason")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages->texts(), QStringList{total});
    // Focus returns to the box that was left.
    EXPECT_EQ(QApplication::focusWidget(), land) << "back to the box left";
    EXPECT_EQ(ctl<QLineEdit>(w, "txtAssTotal")->text(), totalShown);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtCounty")->text(), countyShown);

    // The save itself refuses such values, whoever asks it.
    SaveRequest r = adjustmentOf(kBill);
    r.land = r.impr = 2147483647;
    EXPECT_EQ(saveAdjustment(r).error, total);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TCAdjust"), 0);
}

// An exclusion amount longer than the box takes from the keyboard is shown
// and stored whole, never cut to the box's length.
TEST_F(Adjusting, ALargeExclusionAmountIsShownAndStoredWhole)
{
    frmREAdjustTaxBill w;
    lookUp(w, kBill);
    ctl<QLineEdit>(w, "txtAssLand")->setText("2000000000");
    ctl<QLineEdit>(w, "txtAssImpr")->setText("0");
    // A ten-digit exclusion, longer than the box takes from the keyboard.
    ctl<QLineEdit>(w, "txtHSExclusion")->setText("1234567891");
    ctl<QLineEdit>(w, "txtFSExclusion")->setText("0");
    auto *homestead = ctl<QCheckBox>(w, "chkHFFlag");
    if (!homestead->isChecked()) homestead->click(); // recomputes from the assessment
    const QString shown = ctl<QLineEdit>(w, "txtExcFace")->text();
    ASSERT_GT(shown.size(), 10) << shown.toStdString();
    ctl<QLineEdit>(w, "txtReason")->setText("HOMESTEAD");
    messages->shown.clear();
    w.cmdAccept_Click();
    ASSERT_EQ(messages->texts().value(0), "Adjustment Recorded");
    // The stored face equals the full shown text, so nothing was cut to the box's length.
    EXPECT_EQ(Money::fromDb(scalar("SELECT ExcFace FROM TCAdjust WHERE BillNo = ?", {kBill})), *Money::parse(shown));
}
