// The school edition's municipal millage window: no installment dates to
// check or write, bill texts of 50 characters with a longer stored text kept
// whole, and what it does not show left as stored.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>
#include "db.h"
#include "messages.h"
#include "millage_engine.h"
#include "schoolmillagetownship.h"
#include "scripted_messages.h"
#include "testdb.h"

using testdb::insertRow;

namespace {
// Runs the query through scalar and returns its first value as text; several tests join columns
// with '|' so one comparison checks them all.
QString sql(const char *query) { return scalar(QLatin1String(query)).toString(); }

// Fifty-six characters, longer than the 50 the bill-text boxes accept, so the tests can show that
// a stored text over the limit is displayed and saved unchanged.
const QString kLong = QStringLiteral("PAY AT THE MUNICIPAL BUILDING, 100 MAIN STREET, SUITE 2"); // 56

class SchoolTownshipMillage : public ::testing::Test {
protected:
    // Installs the scripted message service before any window exists, then seeds district 13 ward
    // 1 with a row whose Payment1Date, PLine1, LatePLine2 and Tolerance the window does not show
    // but must leave as stored.
    SchoolTownshipMillage()
    {
        auto s = std::make_unique<testsupport::ScriptedMessages>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards;
        // Messages owns the object from here on.
        messages = s.get();
        Messages::setService(std::move(s));
        insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
        insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "VELLMOR TOWNSHIP"}});
        insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 2.925}});
        insertRow("Millfile", {{"District", "13"}, {"Ward", "1"}, {"TaxYear", "2015"}, {"TMR", 1.25},
                               {"BillCounty", "E"}, {"BillTwp", "L"}, {"BillSchool", "E"}, {"Line1", kLong},
                               {"Line2", "SHORT"}, {"PrintEscrow", 0}, {"PLine1", "DROP BOX"},
                               {"LatePLine2", "LATE BOX"}, {"Payment1Date", "2015-08-31"},
                               {"Tolerance", Money::fromDollars(1).toDb()}});
    }
    // Clears the service so no later test reaches this fixture's scripted messages.
    ~SchoolTownshipMillage() override { Messages::setService(nullptr); }

    template <class T>
    T *box(QWidget &w, const char *name)
    {
        // Uses EXPECT rather than ASSERT, so a missing widget records a failure that names it and
        // the function returns null.
        T *c = w.findChild<T *>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};
} // namespace

TEST_F(SchoolTownshipMillage, SavesWithoutInstallmentDatesAndKeepsWhatItDoesNotShow)
{
    SchoolMaintainMillagesTownship w;
    // Checked before Form_Activate: the window is built with no installment date box at all.
    EXPECT_EQ(w.findChild<QLineEdit *>(QStringLiteral("txtPayment1Date")), nullptr);
    w.Form_Activate();
    auto *line1 = box<QLineEdit>(w, "txtLine1");
    EXPECT_EQ(line1->text(), kLong);
    EXPECT_EQ(box<QLineEdit>(w, "txtLine2")->maxLength(), 50);
    EXPECT_EQ(box<QLineEdit>(w, "txtLateLine7")->maxLength(), 50);

    // A box ticked on screen but 0 in the row is unticked by Reset.
    box<QCheckBox>(w, "chkPrintEscrow")->setChecked(true);
    // Reset reloads the boxes from the row, so a tick with no backing in the row is undone.
    w.cmdReset_Click();
    EXPECT_FALSE(box<QCheckBox>(w, "chkPrintEscrow")->isChecked());

    box<QLineEdit>(w, "txtTMR")->setText("1.5");
    box<QLineEdit>(w, "txtLine2")->setText("O'NEIL'S OFFICE");
    // Accept must report exactly one message, and the queries below read the saved row directly.
    w.cmdAccept_Click();
    EXPECT_EQ(messages->texts(), QStringList{"Record Changed"});
    // Tolerance was seeded as Money::fromDollars(1).toDb(), which reads back as 10000. Its
    // surviving the save, like BillTwp 'L', shows the window left those columns as they were; the
    // apostrophes in Line2 are stored as typed.
    EXPECT_EQ(sql("SELECT TMR||'|'||Line2||'|'||BillTwp||'|'||Tolerance FROM Millfile WHERE District = '13'"),
              "1.5|O'NEIL'S OFFICE|L|10000");
    // Line1 was not edited, so all 56 characters must still be there after the save.
    EXPECT_EQ(sql("SELECT Line1 FROM Millfile WHERE District = '13'"), kLong);
    EXPECT_EQ(sql("SELECT Payment1Date||'|'||PLine1||'|'||LatePLine2 FROM Millfile WHERE District = '13'"),
              "2015-08-31|DROP BOX|LATE BOX");
}

TEST_F(SchoolTownshipMillage, ChecksNoInstallmentDateAndARefusedSaveWritesNothing)
{
    // The payment date "12/32/2015" is invalid. The no-dates check must pass it and write no
    // Payment column, while the full township check must still report it.
    millage::BoxTexts texts = {{"optBillTwpEarly", "1"}, {"optBillCountyLate", "1"}, {"txtPayment1Date", "12/32/2015"}};
    EXPECT_EQ(millage::checkTownshipNoInstallmentDates(texts), std::nullopt);
    for (const millage::Assignment &a : millage::townshipAssignmentsNoInstallmentDates(texts))
        EXPECT_FALSE(a.column.contains(QLatin1String("Payment"))) << a.column.toStdString();
    EXPECT_TRUE(millage::checkTownship(texts).has_value());

    SchoolMaintainMillagesTownship w;
    w.Form_Activate();
    // The trigger aborts every update of Millfile, so the save fails inside the database.
    ExecuteSQL("CREATE TRIGGER fail BEFORE UPDATE ON Millfile BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    box<QLineEdit>(w, "txtTMR")->setText("9");
    w.cmdAccept_Click();
    EXPECT_FALSE(messages->texts().contains(QStringLiteral("Record Changed")));
    // The failed save leaves TMR at its seeded 1.25, not the 9 typed into the box.
    EXPECT_EQ(sql("SELECT TMR FROM Millfile WHERE District = '13'"), "1.25");
}
