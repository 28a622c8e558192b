// Address changes: the look-up with earlier changes, the field checks, the
// atomic write of flag and row, and Accept's own re-check of every field.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include "account_testing.h"
#include "addresschange_engine.h"
#include "appstate.h"
#include "db.h"
#include "frmREAddressChange.h"
#include "handoff.h"
#include "testdb.h"
#include "windows.h"

using accounttest::ctl;
using accounttest::SampleYear;

namespace {
// The bill number is five characters with leading blanks. The lookup test finds that "   3 " does
// not match, so bill numbers are compared in exactly this padded form.
const QString kBill = QStringLiteral("    3");

// Reads the bill's CAddrFlag from TCMaster. The tests expect "A" once a change is written, and a
// blank value (compared after trimming) before one is.
QString flagOf(const QString &billNo)
{
    return scalar(QStringLiteral("SELECT CAddrFlag FROM TCMaster WHERE BillNo = ?"), {billNo}).toString();
}

// Counts the bill's TCAddress rows, so a refused or failed write can be shown to have added none.
int addressRows(const QString &billNo)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM TCAddress WHERE BillNo = ?"), {billNo}).toInt();
}

// Copies the control, bill number and three map parts from the looked-up bill, so the write
// targets the row that was found. The names hold apostrophes to show they are stored once. The
// date is the day SampleYear fixes the clock to.
AddressChange changeOf(const QString &billNo)
{
    const AddressLookup found = lookUpAddressBill(billNo, AddressBillKey::BillNo);
    EXPECT_EQ(found.status, AddressLookupStatus::Found);
    AddressChange c;
    c.control = found.bill.control;
    c.billNo = found.bill.billNo;
    c.map3 = found.bill.map3;
    c.map4 = found.bill.map4;
    c.map5 = found.bill.map5;
    c.address = MailingAddress{"O'BRIEN KATHLEEN", "", "12 D'AMICO CT", "", "CAMP HILL", "PA", "17011", ""};
    c.reason = QStringLiteral("SOLD");
    c.date = QDate(2015, 8, 3);
    return c;
}

// Writes an earlier change row straight into TCAddress. Its day is addrId % 9 + 1, so id 2 gives
// 2015-06-03 and id 10 gives 2015-06-02, always a single digit. Its reason is R followed by the
// id, e.g. R2.
void addVersion(const QString &billNo, int addrId, const QString &name)
{
    testdb::insertRow(QStringLiteral("TCAddress"), {{"BillNo", billNo}, {"AddrID", addrId}, {"Name", name},
                                                    {"City", "YORK"}, {"State", "PA"}, {"ZipCode", "17403"},
                                                    {"ADate", "2015-06-0" + QString::number(addrId % 9 + 1)},
                                                    {"Reason", "R" + QString::number(addrId)}});
}
} // namespace

using AddressEngine = SampleYear;

// Row 1 takes every typed field, with Reportable taken from c.reportable and USPS stored as 0.
// TCMaster's own Name is checked to still hold the billed name.
TEST_F(AddressEngine, FirstChangeFlagsTheBillAndAddsRowOneKeepingTheBilledAddress)
{
    const QString billedName = scalar("SELECT Name FROM TCMaster WHERE BillNo = ?", {kBill}).toString();
    AddressChange c = changeOf(kBill);
    c.reportable = true;
    EXPECT_EQ(writeAddressChange(c), 1);

    EXPECT_EQ(flagOf(kBill), "A");
    QSqlQuery q = runQuery("SELECT AddrID, Name, Addr1, City, ADate, Reason, Reportable, USPS, Control, Map3"
                           " FROM TCAddress WHERE BillNo = ?",
                           {kBill});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "O'BRIEN KATHLEEN") << "one apostrophe, as typed";
    EXPECT_EQ(q.value(2).toString(), "12 D'AMICO CT");
    EXPECT_EQ(q.value(3).toString(), "CAMP HILL");
    EXPECT_EQ(q.value(4).toString(), "2015-08-03");
    EXPECT_EQ(q.value(5).toString(), "SOLD");
    EXPECT_EQ(q.value(6).toString(), "1");
    EXPECT_EQ(q.value(7).toString(), "0");
    EXPECT_EQ(q.value(8).toString(), c.control);
    EXPECT_EQ(q.value(9).toString(), c.map3);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(scalar("SELECT Name FROM TCMaster WHERE BillNo = ?", {kBill}).toString(), billedName);
}

TEST_F(AddressEngine, AFailedInsertLeavesTheFlagAndTheRowsUnchanged)
{
    // The trigger aborts every insert into TCAddress, so the write fails at its row. The blank
    // flag afterwards shows the flag update is undone along with it.
    ExecuteSQL("CREATE TRIGGER refuse_address BEFORE INSERT ON TCAddress BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(writeAddressChange(changeOf(kBill)), DbError);
    EXPECT_EQ(flagOf(kBill).trimmed(), "");
    EXPECT_EQ(addressRows(kBill), 0);

    // A bill that is not there changes nothing either: the flag must change one row.
    AddressChange ghost = changeOf(kBill);
    ghost.billNo = QStringLiteral("88888");
    // The trigger is dropped first, so this case no longer depends on a refused insert.
    ExecuteSQL("DROP TRIGGER refuse_address");
    EXPECT_THROW(writeAddressChange(ghost), DbError);
    EXPECT_EQ(addressRows(QStringLiteral("88888")), 0);
}

TEST_F(AddressEngine, NextAddrIdCountsAsANumber)
{
    // The flag is set by hand because the rows below bypass writeAddressChange. Ten versions make
    // the numeric rule visible: compared as text, "9" sorts above "10", and the next id would come
    // out 10 rather than 11.
    ExecuteSQL("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = ?", {kBill});
    for (int id = 1; id <= 10; ++id) addVersion(kBill, id, QStringLiteral("OWNER %1").arg(id));
    EXPECT_EQ(nextAddrId(kBill), 11);

    const AddressLookup found = lookUpAddressBill(kBill, AddressBillKey::BillNo);
    ASSERT_EQ(found.status, AddressLookupStatus::Found);
    ASSERT_EQ(found.bill.changes.size(), 10);
    // The tenth version must come last, so the changes are ordered by AddrID as a number too.
    EXPECT_EQ(found.bill.changes.last().address.name, "OWNER 10") << "version 10 follows version 9";
    EXPECT_EQ(found.bill.nextAddrId, 11);
    EXPECT_EQ(writeAddressChange(changeOf(kBill)), 11);
}

TEST_F(AddressEngine, LookUpByEitherKeyAndTheInterruptedChange)
{
    // With no change rows, the lookup by control reports the bill as unchanged and its next id as
    // 1.
    const QString control = scalar("SELECT Control FROM TCMaster WHERE BillNo = ?", {kBill}).toString();
    const AddressLookup byControl = lookUpAddressBill(control, AddressBillKey::Control);
    ASSERT_EQ(byControl.status, AddressLookupStatus::Found);
    EXPECT_EQ(byControl.bill.billNo, kBill);
    EXPECT_FALSE(byControl.bill.changed);
    EXPECT_EQ(byControl.bill.nextAddrId, 1);

    EXPECT_EQ(lookUpAddressBill(QStringLiteral("   3 "), AddressBillKey::BillNo).status, AddressLookupStatus::NotFound);
    EXPECT_EQ(addressNotFoundText(AddressBillKey::Control), "Control Number Not On File");

    // A flag of A with no TCAddress row stands for a change left unfinished, and the lookup
    // reports it as IncompleteChange rather than Found.
    ExecuteSQL("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = ?", {kBill});
    EXPECT_EQ(lookUpAddressBill(kBill, AddressBillKey::BillNo).status, AddressLookupStatus::IncompleteChange);
}

// An empty state passes, and lowercase pa fails even though PA is listed. A zip of blanks counts
// as missing, and a short or dotted zip is invalid. A letter O in place of a zero makes the zip
// non-numeric. A reason of 50 characters passes where 51 fails.
TEST(AddressChecks, EachFieldAcceptsAndRefusesAsItsMessageSays)
{
    const QStringList states{"NJ", "PA"};
    struct Case {
        FieldCheck check;
        const char *message; // empty: accepted
    } const cases[] = {
        {checkNewName("  "), "Name Must Be Specified"},
        {checkNewName("X"), ""},
        {checkNewCity(""), "City Must Be Specified"},
        {checkNewState("", states), ""},
        {checkNewState("PA", states), ""},
        {checkNewState("pa", states), "Invalid State"},
        {checkNewState("P'", states), "Invalid State"},
        {checkNewZipCode("17055"), ""},
        {checkNewZipCode("     "), "Zip Code Must Be Specified"},
        {checkNewZipCode("1705"), "Invalid Zip Code"},
        {checkNewZipCode("17.05"), "Invalid Zip Code"},
        {checkNewZipCode("17O55"), "Zip Code Must Be Numeric"},
        {checkNewZipCode2(""), ""},
        {checkNewZipCode2("0042"), ""},
        {checkNewZipCode2("123"), "Invalid Zip Code Extension"},
        {checkNewZipCode2("12-4"), "Zip Code Extension Must Be Numeric"},
        {checkReason(" "), "Reason must be specified"},
        {checkReason(QString(51, 'r')), "Reason Must Be 50 Characters Or Less"},
        {checkReason(QString(50, 'r')), ""},
    };
    for (const Case &c : cases) {
        // An absent check reads as an empty text, matching the empty message that marks an
        // accepted case.
        const QString seen = c.check ? c.check->text : QString();
        EXPECT_EQ(seen, QString::fromLatin1(c.message));
    }
    // A refused state also asks for its text to be cleared, which the window test sees as an
    // emptied combo box. The zip refusal carries its own box title.
    EXPECT_TRUE(checkNewState("pa", states)->clearText);
    EXPECT_EQ(checkNewZipCode("1")->title, "Enter Zip Code");
}

TEST(AddressChecks, UspsWordsAreAddedOnlyWhileTheReasonStillFits)
{
    // The reason is trimmed, then " USPS Address Change" (20 characters with its blank) is
    // appended, or the 19-character words alone if the reason is empty. Thirty characters reach
    // exactly 50; thirty-one would make 51 and yield no value. Words already present are added
    // again.
    EXPECT_EQ(reasonWithUsps(""), "USPS Address Change");
    EXPECT_EQ(reasonWithUsps(" MOVED "), "MOVED USPS Address Change");
    EXPECT_EQ(reasonWithUsps("MOVED USPS Address Change"), "MOVED USPS Address Change USPS Address Change");
    EXPECT_EQ(reasonWithUsps(QString(30, 'r'))->size(), 50);
    EXPECT_FALSE(reasonWithUsps(QString(31, 'r')).has_value());
}

// Every field starts out wrong: no reason, name or city, state XX, and zips 1 and 1. Each fix
// moves the first problem to the next control, which pins the order as reason, name, city, state,
// zip, extension.
TEST(AddressChecks, AcceptChecksTheReasonFirstThenTheAddressInOrder)
{
    const QStringList states{"PA"};
    AddressChange c;
    c.address = MailingAddress{"", "", "", "", "", "XX", "1", "1"};
    const auto firstProblem = [&] { return checkAddressChange(c, states).value_or(AddressFieldProblem{}).control; };
    EXPECT_EQ(firstProblem(), "txtReason");
    c.reason = "MOVED";
    EXPECT_EQ(firstProblem(), "txtNewName");
    c.address.name = "SMITH";
    EXPECT_EQ(firstProblem(), "txtNewCity");
    c.address.city = "YORK";
    EXPECT_EQ(firstProblem(), "cboNewState");
    c.address.state = "PA";
    EXPECT_EQ(firstProblem(), "txtNewZipCode");
    c.address.zipCode = "17403";
    EXPECT_EQ(firstProblem(), "txtNewZipCode2");
    c.address.zipCode2 = "";
    EXPECT_FALSE(checkAddressChange(c, states).has_value());
}

// ---------------------------------------------------------------- window

namespace {
// Clears the window, types the bill number and fires the bill box's lost-focus handler, all while
// a FilledByQueryScope is alive.
void handOver(frmREAddressChange &w, const QString &billNo)
{
    FilledByQueryScope filling;
    w.cmdClearScreen_Click();
    ctl<QLineEdit>(w, "txtBillNo")->setText(billNo);
    w.txtBillNo_LostFocus();
}
} // namespace

using AddressWindow = SampleYear;

// Only the reason and zip are typed. Since the first Accept reports just the zip, the name, city
// and state must already be filled from the bill. Each refusal writes neither the row nor the
// flag.
TEST_F(AddressWindow, AcceptRechecksFieldsThatWereNeverLeft)
{
    frmREAddressChange w;
    handOver(w, kBill);
    ASSERT_TRUE(ctl<QLineEdit>(w, "txtNewName")->isEnabled());
    ctl<QLineEdit>(w, "txtReason")->setText(QStringLiteral("MOVED"));
    ctl<QLineEdit>(w, "txtNewZipCode")->setText(QStringLiteral("170"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts(), QStringList{"Invalid Zip Code"});
    EXPECT_EQ(addressRows(kBill), 0);
    EXPECT_EQ(flagOf(kBill).trimmed(), "");

    // The zip is corrected here too, so once PA is entered at the next step, Accept has nothing
    // left to refuse.
    ctl<QComboBox>(w, "cboNewState")->setEditText(QStringLiteral("ZZ"));
    ctl<QLineEdit>(w, "txtNewZipCode")->setText(QStringLiteral("17011"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts().last(), "Invalid State");
    EXPECT_EQ(ctl<QComboBox>(w, "cboNewState")->currentText(), "") << "a refused state is emptied";

    ctl<QComboBox>(w, "cboNewState")->setEditText(QStringLiteral("PA"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts().last(), "Address Changed.");
    EXPECT_EQ(addressRows(kBill), 1);
    EXPECT_EQ(flagOf(kBill), "A");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtBillNo")->text(), "") << "Accept clears the window";
}

// Ticking USPS appends the words and forces Reportable on and disabled; unticking frees Reportable
// but leaves the reason. With 31 characters the words would overflow 50, so the tick is refused
// with a message and undone, and the reason is left untouched.
TEST_F(AddressWindow, UspsTickRefusedWhenTheReasonWouldOverflow)
{
    frmREAddressChange w;
    handOver(w, kBill);
    auto *reason = ctl<QLineEdit>(w, "txtReason");
    auto *usps = ctl<QCheckBox>(w, "chkUSPS");
    auto *reportable = ctl<QCheckBox>(w, "chkReportable");

    reason->setText(QStringLiteral("MOVED"));
    usps->setChecked(true);
    EXPECT_EQ(reason->text(), "MOVED USPS Address Change");
    EXPECT_TRUE(reportable->isChecked());
    EXPECT_FALSE(reportable->isEnabled());
    usps->setChecked(false);
    EXPECT_FALSE(reportable->isChecked());
    EXPECT_TRUE(reportable->isEnabled());
    EXPECT_EQ(reason->text(), "MOVED USPS Address Change") << "unticking leaves the reason";

    reason->setText(QString(31, 'r'));
    usps->setChecked(true);
    EXPECT_EQ(messages->texts(), QStringList{uspsReasonTooLongText()});
    EXPECT_FALSE(usps->isChecked());
    EXPECT_EQ(reason->text(), QString(31, 'r'));
    EXPECT_FALSE(reportable->isChecked());
}

// Two earlier versions exist and the flag is already A, so the look-up shows the original bill and
// then each change in turn, giving three messages. The newest version fills both name boxes,
// control mode stays selected through handOver's clear, and the next Accept writes AddrID 3.
TEST_F(AddressWindow, EarlierChangesShowInTurnAndControlModeSurvivesAHandOff)
{
    ExecuteSQL("UPDATE TCMaster SET CAddrFlag = 'A' WHERE BillNo = ?", {kBill});
    addVersion(kBill, 1, QStringLiteral("FIRST BUYER"));
    addVersion(kBill, 2, QStringLiteral("SECOND BUYER"));

    frmREAddressChange w;
    w.optControl_Click();
    handOver(w, QStringLiteral("3"));
    EXPECT_EQ(messages->texts(), (QStringList{"Original Bill Before Address Change", "Address Change Encountered",
                                              "Address Change Encountered"}));
    EXPECT_EQ(ctl<QLineEdit>(w, "txtBillNo")->text(), kBill);
    EXPECT_EQ(ctl<QLineEdit>(w, "txtName")->text(), "SECOND BUYER");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtNewName")->text(), "SECOND BUYER");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtOldReason")->text(), "R2");
    EXPECT_EQ(ctl<QLineEdit>(w, "txtADate")->text(), "06/03/2015");
    EXPECT_TRUE(ctl<QRadioButton>(w, "optControl")->isChecked());
    EXPECT_TRUE(ctl<QLineEdit>(w, "txtControl")->isEnabled());

    ctl<QLineEdit>(w, "txtReason")->setText(QStringLiteral("NEW OWNER"));
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts().last(), "Address Changed.");
    EXPECT_EQ(scalar("SELECT MAX(AddrID) FROM TCAddress WHERE BillNo = ?", {kBill}).toInt(), 3);
}

namespace {
// A stand-in for a tax-bill window: its bill box and its OK button.
QWidget *fakeTaxBillWindow(const char *name)
{
    // Both children are parented to w, so the test can find txtBillNo by name and they are deleted
    // along with the window.
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    auto *bill = new QLineEdit(w);
    bill->setObjectName(QStringLiteral("txtBillNo"));
    auto *ok = new QPushButton(QStringLiteral("OK"), w);
    ok->setObjectName(QStringLiteral("cmdOK"));
    return w;
}
} // namespace

// The first Accept runs before either tax-bill window is registered and still writes the change.
// After registration, a second change opens both windows with the bill number filled in. The
// registrations are cleared at the end because SampleYear's destructor does not clear them.
TEST_F(AddressWindow, TickedTaxBillsOpenWithTheBillOnceTheirWindowsExist)
{
    frmREAddressChange w;
    handOver(w, kBill);
    ctl<QLineEdit>(w, "txtReason")->setText(QStringLiteral("MOVED"));
    ctl<QCheckBox>(w, "chkPrintBillCT")->setChecked(true);
    ctl<QCheckBox>(w, "chkPrintBillSC")->setChecked(true);
    w.cmdAccept_Click(); // neither window is there yet: the change is still made
    EXPECT_EQ(messages->texts(), QStringList{"Address Changed."});

    registerWindow("frmREPrintTaxBillsCT", [] { return fakeTaxBillWindow("frmREPrintTaxBillsCT"); },
                   WindowKind::TopLevel);
    registerWindow("frmREPrintTaxBillsSC", [] { return fakeTaxBillWindow("frmREPrintTaxBillsSC"); },
                   WindowKind::TopLevel);
    handOver(w, kBill);
    ctl<QLineEdit>(w, "txtReason")->setText(QStringLiteral("MOVED AGAIN"));
    ctl<QCheckBox>(w, "chkPrintBillCT")->setChecked(true);
    ctl<QCheckBox>(w, "chkPrintBillSC")->setChecked(true);
    w.cmdAccept_Click();
    for (const char *name : {"frmREPrintTaxBillsCT", "frmREPrintTaxBillsSC"}) {
        QWidget *bill = findWindow(QString::fromLatin1(name));
        ASSERT_NE(bill, nullptr) << name;
        EXPECT_EQ(ctl<QLineEdit>(*bill, "txtBillNo")->text(), kBill) << name;
        closeWindow(bill);
    }
    EXPECT_EQ(addressRows(kBill), 2);
    clearWindowRegistrations();
}
