// The Millfile rows as the millage windows show them and as Accept stores
// them: what is shown of stored values, what each window writes, and a save
// that finds no row or is refused.
#include <gtest/gtest.h>

#include "db.h"
#include "millage_engine.h"
#include "millfile.h"
#include "testdb.h"

using millage::BoxTexts;
using testdb::insertRow;
using testdb::TestDatabase;

// Lets gtest print a QString in a failed expectation as its quoted text.
static void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs the query through scalar and returns its first value as text, so the tests compare the
// stored columns exactly as the database holds them, for example a tolerance of 5 dollars read
// back as "50000".
QString sql(const char *query) { return scalar(QLatin1String(query)).toString(); }

// A county row, the collector's row (13-1) and a county row of another year.
void seedRows()
{
    // The district row 13-1 is what makes readRows report hasDistrict and find the collector's
    // Millfile row; deleting it later takes the collector row away but not the county row.
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    // The county row of 2015; its tax name is padded with spaces so the township window can show
    // it trimmed while the column keeps the spaces.
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 2.925}, {"S1MR", 0.25},
                           {"S1TaxName", " DEBT SVC "}, {"SD", 2.0}, {"SP", 10.0}, {"PCSD", 2.0}});
    // The collector's row: FaceDate1 is an empty string and TaxDate is never set, so both read as
    // no date; Line2 is a null string; BillTwp "X" is neither E nor L; Tolerance is stored through
    // Money::toDb as the column holds it.
    insertRow("Millfile", {{"District", "13"}, {"Ward", "1"}, {"TaxYear", "2015"}, {"SMR", 19.872}, {"S1MR", 0.5},
                           {"S1TaxName", "BLDG FUND"}, {"TMR", 1.25}, {"LMR", 0.3}, {"TD", 2.0}, {"TP", 10.0},
                           {"BillCounty", "E"}, {"BillTwp", "X"}, {"BillSchool", "E"},
                           {"MailDate", "2015-03-01"}, {"DiscDate", "2015-04-30"}, {"FaceDate1", ""},
                           {"LateMailDate", "2015-07-01"}, {"Payment1Date", "2015-04-30"},
                           {"LatePayment1Date", "2015-08-31"},
                           {"Line1", "  TAX COLLECTOR  "}, {"Line2", QVariant(QMetaType::fromType<QString>())},
                           {"TCPhone", "(717) 555-0142"}, {"PrintEscrow", 1}, {"PLine1", "DROP BOX"},
                           {"SchoolFormula", "Y"}, {"SchoolStebRatio", 0.5}, {"HSExclusion", 15000.0},
                           {"Tolerance", Money::fromDollars(1).toDb()}});
    // An older county year: readRows and readYearRow without a year must pass it over for 2015,
    // while readYearRow with "2014" must still find it.
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2014"}, {"SMR", 2.5}});
}

// Counts MillfileWatch::saved signals while it lives; the lambda captures this, so the destructor
// disconnects before the object goes away.
struct SavedCount {
    int count = 0;
    QMetaObject::Connection c = QObject::connect(&MillfileWatch::instance(), &MillfileWatch::saved, [this] { ++count; });
    ~SavedCount() { QObject::disconnect(c); }
};

TEST(MillfileRows, ReadsTheCollectorAndTheCountyRow)
{
    TestDatabase db;
    seedRows();
    const millfile::Rows rows = millfile::readRows();
    ASSERT_TRUE(rows.hasDistrict && rows.collector && rows.county);
    EXPECT_EQ(rows.county->taxYear, "2015");
    EXPECT_EQ(rows.collector->billTwp, "X");
    EXPECT_FALSE(rows.collector->early[BillingDate::Face1].has_value()); // an empty date is no date
    EXPECT_FALSE(rows.collector->early[BillingDate::Tax].has_value());   // nor a null one
    EXPECT_EQ(rows.collector->tolerance, Money::fromDollars(1));

    // With no district row, readRows still finds the county row 00-0, which does not depend on
    // tbl_District.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_District"));
    const millfile::Rows none = millfile::readRows();
    EXPECT_FALSE(none.hasDistrict);
    EXPECT_FALSE(none.collector.has_value());
    EXPECT_TRUE(none.county.has_value());
}

TEST(MillfileRows, ARowOfAGivenTaxYearOrOfTheLatestOne)
{
    TestDatabase db;
    seedRows();
    // SMR of the row found, or -1 when readYearRow finds none; no seeded row has a negative SMR.
    const auto smrOf = [](const std::optional<QString> &year) {
        const std::optional<MillfileRow> r = millfile::readYearRow("00", "0", year);
        return r ? r->smr : -1.0;
    };
    EXPECT_EQ(smrOf(std::nullopt), 2.925);
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2016"}, {"SMR", 3.5}});
    EXPECT_EQ(smrOf(std::nullopt), 3.5); // the latest year, wherever it stands
    EXPECT_EQ(smrOf(QStringLiteral("2014")), 2.5);
    // A year with no row gives no row rather than the nearest year.
    EXPECT_EQ(smrOf(QStringLiteral("2013")), -1.0);
    // District 13 has a row only for ward 1, so ward 2 finds nothing even without a year.
    EXPECT_FALSE(millfile::readYearRow("13", "2", std::nullopt).has_value());
}

TEST(MillfileRows, TheSchoolFormulaColumnsKeepNullApart)
{
    TestDatabase db;
    seedRows();
    // An empty School1Formula must read back as a present empty text, not as a missing value.
    ExecuteSQL(QStringLiteral("UPDATE Millfile SET School1Formula = '', Line2A = 'DROP BOX 2' WHERE District = '13'"));
    // A null SchoolFormula on the county row must read back as no stored value.
    ExecuteSQL(QStringLiteral("UPDATE Millfile SET SchoolFormula = NULL WHERE District = '00'"));
    const MillfileRow r = *millfile::readRow("13", "1");
    EXPECT_EQ(r.storedSchoolFormula, std::optional<QString>("Y"));
    EXPECT_EQ(r.storedSchool1Formula, std::optional<QString>(""));
    EXPECT_EQ(r.storedSchoolStebRatio, std::optional<double>(0.5));
    EXPECT_EQ(r.lineA[1], "DROP BOX 2");
    const MillfileRow county = *millfile::readCountyRow();
    EXPECT_FALSE(county.storedSchoolFormula.has_value());
    // The plain schoolFormula falls back to an empty text where the stored value is null.
    EXPECT_EQ(county.schoolFormula, "");
}

// Numbers lose their trailing zeros (PCSD 2.0 shows "2", a 1-dollar tolerance "1"), dates turn
// from ISO into MM/dd/yyyy, and a TMO with no stored value shows "0".
TEST(MillfileRows, TownshipShowsStoredValuesTrimmedAndInScreenForm)
{
    TestDatabase db;
    seedRows();
    const millfile::Rows rows = millfile::readRows();
    // The county row supplies the txtCMR, txtC1TaxName and txtPCCD boxes; the collector row
    // supplies the rest.
    const BoxTexts b = millage::townshipBoxes(*rows.collector, rows.county);
    const std::pair<const char *, const char *> expected[] = {
        {"txtLine1", "TAX COLLECTOR"}, {"txtLine2", ""}, {"chkPrintEscrow", "1"}, {"chkLatePrintEscrow", "0"},
        {"txtMailDate", "03/01/2015"}, {"txtFaceDate1", ""}, {"txtTaxDate", ""}, {"txtLateMailDate", "07/01/2015"},
        {"txtPayment1Date", "04/30/2015"}, {"txtTMR", "1.25"}, {"txtLMR", "0.3"}, {"txtTMO", "0"},
        {"txtSMR", "19.872"}, {"txtS1TaxName", "BLDG FUND"}, {"txtTolerance", "1"},
        {"txtCMR", "2.925"}, {"txtC1TaxName", "DEBT SVC"}, {"txtPCCD", "2"},
        {"optBillCountyEarly", "1"}, {"optBillCountyLate", "0"}, {"optBillSchoolEarly", "1"},
    };
    // The box name is streamed so a failure says which row of the table it was.
    for (const auto &[box, text] : expected) EXPECT_EQ(b.value(QLatin1String(box)), QLatin1String(text)) << box;
    // A code other than E or L names neither option: both stay as they were.
    EXPECT_FALSE(b.contains("optBillTwpEarly"));
    EXPECT_FALSE(b.contains("optBillTwpLate"));
}

// BillSchool "E" shows the early set; the code Q shows the late set, e.g. LateMailDate 2015-07-01
// as 07/01/2015 in txtMailDate.
TEST(MillfileRows, SchoolShowsTheSetItsTimeFrameNames)
{
    TestDatabase db;
    seedRows();
    MillfileRow row = *millfile::readRows().collector;
    EXPECT_EQ(millage::schoolBoxes(row).value("txtMailDate"), "03/01/2015");
    EXPECT_EQ(millage::schoolBoxes(row).value("txtPayment1Date"), "04/30/2015");
    // SchoolFormula "Y" ticks the formula box.
    EXPECT_EQ(millage::schoolBoxes(row).value("chkFormula"), "1");
    row.billSchool = QStringLiteral("Q");
    const BoxTexts late = millage::schoolBoxes(row);
    EXPECT_EQ(late.value("txtMailDate"), "07/01/2015");
    EXPECT_EQ(late.value("txtPayment1Date"), "08/31/2015");
    // As with the township options, an unknown code names no option box.
    EXPECT_FALSE(late.contains("optBillSchoolEarly"));
}

TEST(MillfileRows, TownshipAcceptStoresItsColumnsOnly)
{
    TestDatabase db;
    seedRows();
    const millfile::Rows rows = millfile::readRows();
    BoxTexts b = millage::townshipBoxes(*rows.collector, rows.county);
    b["txtTMR"] = "1.375";
    // A blank rate box is stored as 0.
    b["txtLMR"] = "";
    b["txtTolerance"] = "5.00";
    // Apostrophes must reach the column as typed.
    b["txtLine1"] = "O'NEIL'S OFFICE";
    b["chkPrintEscrow"] = "0";
    b["optBillTwpEarly"] = "0";
    b["optBillTwpLate"] = "1";
    // Every early date box gets a two-digit-year date, which must be stored as 2015, and every
    // late box is blanked.
    for (const char *d : billingDateColumns) {
        b[QStringLiteral("txtLate") + QLatin1String(d)] = "";
        b[QStringLiteral("txt") + QLatin1String(d)] = "5/1/15";
    }
    // Set after the loop, so these two boxes hold their own dates rather than the loop's.
    b["txtPayment2Date"] = "6/30/2015";
    b["txtPayment3Date"] = "8/31/2015";
    // Boxes shown for reference only: never written from this window.
    b["txtSMR"] = "99";
    b["txtCMR"] = "99";
    b["optBillSchoolEarly"] = "0";
    b["optBillSchoolLate"] = "1";
    // No failure means the boxes pass the township checks before saving.
    ASSERT_EQ(millage::checkTownship(b), std::nullopt);

    SavedCount saved;
    // The row is keyed by district, ward and tax year; a successful save signals saved exactly
    // once.
    ASSERT_TRUE(millage::saveRow({"13", "1", "2015"}, millage::townshipAssignments(b)).ok());
    EXPECT_EQ(saved.count, 1);

    const MillfileRow r = *millfile::readRow("13", "1");
    EXPECT_EQ(r.tmr, 1.375);
    EXPECT_EQ(r.lmr, 0.0);
    EXPECT_EQ(r.tolerance, Money::fromDollars(5));
    EXPECT_EQ(sql("SELECT Tolerance FROM Millfile WHERE District = '13'"), "50000");
    EXPECT_EQ(r.line[0], "O'NEIL'S OFFICE");
    EXPECT_FALSE(r.printEscrow);
    // The Late option stores the code L.
    EXPECT_EQ(r.billTwp, "L");
    EXPECT_EQ(r.billCounty, "E");
    // Stored dates are ISO texts.
    EXPECT_EQ(sql("SELECT MailDate || '|' || PenDate || '|' || Payment3Date FROM Millfile WHERE District = '13'"),
              "2015-05-01|2015-05-01|2015-08-31");
    // A blank set stores no date at all.
    EXPECT_EQ(sql("SELECT count(*) FROM Millfile WHERE District = '13' AND LateMailDate IS NULL AND LateTaxDate IS NULL"),
              "1");
    // What the window does not edit keeps its value.
    EXPECT_EQ(r.smr, 19.872);
    EXPECT_EQ(r.billSchool, "E");
    EXPECT_EQ(r.pLine1, "DROP BOX");
    EXPECT_EQ(r.latePayment[0], QDate(2015, 8, 31));
    EXPECT_EQ(millfile::readCountyRow()->smr, 2.925);
}

// figureDatesOnMailDate gives a whole set of dates from the shown mail date; the test dereferences
// it, so this mail date must yield one.
TEST(MillfileRows, SchoolAcceptWritesTheShownDatesIntoBothSets)
{
    TestDatabase db;
    seedRows();
    BoxTexts b = millage::schoolBoxes(*millfile::readRows().collector);
    const auto set = millage::figureDatesOnMailDate(b.value("txtMailDate"));
    for (int i = 0; i < BillingDate::Count; ++i)
        b[QStringLiteral("txt") + QLatin1String(billingDateColumns[i])] = (*set)[i];
    b["txtS1TaxName"] = "DEBT'S ";
    // An unticked formula box is stored as "N".
    b["chkFormula"] = "0";
    b["txtMarketRatio"] = "";
    // A thousands comma is accepted: 16,500 is stored as 16500.
    b["txtHSExclusion"] = "16,500";
    b["txtPayment2Date"] = "6/30/2015";
    b["txtPayment3Date"] = "8/31/2015";
    const auto failure = millage::checkSchool(b);
    // On failure the check's message is printed.
    ASSERT_FALSE(failure) << failure->message.toStdString();
    ASSERT_TRUE(millage::saveRow({"13", "1", "2015"}, millage::schoolAssignments(b)).ok());

    const MillfileRow r = *millfile::readRow("13", "1");
    EXPECT_EQ(r.s1TaxName, "DEBT'S "); // as typed, not trimmed
    EXPECT_EQ(r.schoolFormula, "N");
    EXPECT_EQ(r.schoolMarketRatio, 0.0);
    EXPECT_EQ(r.hsExclusion, 16500.0);
    EXPECT_EQ(r.billSchool, "E");
    // Both sets are written from the one shown set, so the late dates and late payments equal the
    // early ones.
    EXPECT_EQ(r.late, r.early);
    EXPECT_EQ(r.latePayment, r.payment);
    EXPECT_EQ(r.late[BillingDate::Mail], QDate(2015, 3, 1));
    EXPECT_EQ(r.late[BillingDate::Face2], QDate(2015, 6, 30));
    EXPECT_EQ(r.tmr, 1.25); // the municipal columns are not this window's
}

// A blank discount rate is stored as 0.0 and a blank tax name as an empty text; PCSD, which this
// window does not change, keeps 2.0.
TEST(MillfileRows, CountyAcceptChangesOnlyTheCountyRowOfItsYear)
{
    TestDatabase db;
    seedRows();
    BoxTexts b = millage::countyBoxes(*millfile::readCountyRow());
    b["txtCMR"] = "3.1";
    b["txtCD"] = "";
    b["txtC1TaxName"] = "";
    ASSERT_EQ(millage::checkCounty(b), std::nullopt);
    ASSERT_TRUE(millage::saveRow({"00", "0", "2015"}, millage::countyAssignments(b)).ok());

    EXPECT_EQ(sql("SELECT SMR || '|' || SD || '|' || S1TaxName || '|' || PCSD FROM Millfile "
                  "WHERE District = '00' AND TaxYear = '2015'"),
              "3.1|0.0||2.0");
    // Rows of another year or district keep their values.
    EXPECT_EQ(sql("SELECT SMR FROM Millfile WHERE District = '00' AND TaxYear = '2014'"), "2.5");
    EXPECT_EQ(sql("SELECT SMR FROM Millfile WHERE District = '13'"), "19.872");
}

TEST(MillfileRows, ASaveThatChangesNoRowOrIsRefusedWritesNothingAndSaysSo)
{
    TestDatabase db;
    seedRows();
    SavedCount saved;
    BoxTexts b = millage::countyBoxes(*millfile::readCountyRow());
    b["txtCMR"] = "7";
    ASSERT_EQ(millage::checkCounty(b), std::nullopt);

    // No county row for 2016, so the update changes no row and saveRow fails with a message
    // instead of reporting success.
    const millage::SaveResult missing = millage::saveRow({"00", "0", "2016"}, millage::countyAssignments(b));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error.startsWith("Nothing was saved")) << missing.error.toStdString();

    // Too long for its column: the database refuses it and the rates already set go back.
    b["txtC1TaxName"] = "MUCH TOO LONG A NAME";
    // Here the database refuses the tax name, and the SMR of 7 set in the same save is rolled back
    // with it.
    const millage::SaveResult refused = millage::saveRow({"00", "0", "2015"}, millage::countyAssignments(b));
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error.contains("UPDATE")) << "the statement is not shown";

    // Neither failed save emits the saved signal.
    EXPECT_EQ(saved.count, 0);
    // SMR still 2.925 and the name still padded: nothing of either save is in the row.
    EXPECT_EQ(sql("SELECT SMR || S1TaxName FROM Millfile WHERE District = '00' AND TaxYear = '2015'"), "2.925 DEBT SVC ");
    EXPECT_EQ(sql("SELECT SMR FROM Millfile WHERE District = '00' AND TaxYear = '2014'"), "2.5");
}

} // namespace
