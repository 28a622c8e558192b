// The returns workbook: what each bill owes, and the written file read back.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include "frmRECreateReturnsFile.h"
#include "returns_testing.h"
#include "returnsworkbook_engine.h"

using namespace reptest;
using namespace rettest;
using returns::WorkbookOption;
using returns::WorkbookResult;

namespace {

// Seven bills, each covering a case named in its comment. Amounts are given in hundredths: County
// 9000 shows as 90 and PC1Face 550 as 5.5.
class WorkbookDb : public ReportDb {
protected:
    WorkbookDb()
    {
        // Leading blanks and zeros, and an unpaid county part.
        addBill("  101", "000123", "FIRST OWNER", 1000, 2000,
                {{"County", 9000}, {"PCounty", 9900}, {"Library", 500}, {"C1Face", 500}, {"PC1Face", 550},
                 {"Twp", 4000}},
                {{"TPayFlag", "F"}, {"SPayFlag", "F"}, {"ZipCode", "01234"}, {"Desc1", "LOT 4"}, {"HFFlag", "Y"}});
        // Municipal tax owed, county paid.
        addBill("  102", "000124", "SECOND", 10, 20, {{"Twp", 5000}, {"PTwp", 5500}, {"S1Face", 500}, {"County", 100}},
                {{"CPayFlag", "F"}, {"SPayFlag", "F"}});
        // School by installments, the first paid.
        addBill("  103", "000125", "THIRD", 10, 20,
                {{"School", 30000}, {"Sch1Face", 3000}, {"Payment1", 11000}, {"Payment2", 11000}, {"Payment3", 11000},
                 {"PenPayment2", 12100}, {"PenPayment3", 12100}},
                {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}});
        // Paid in full.
        addBill("  104", "000126", "PAID", 10, 20, {{"County", 100}, {"Twp", 100}, {"School", 100}},
                {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}});
        // Null flag and null parts.
        addBill("  105", "000127", "X", 10, 20, {{"County", 1000}},
                {{"TPayFlag", "D"}, {"SPayFlag", "D"}, {"CPayFlag", QVariant()}, {"Map4", QVariant()},
                 {"Addr1", QVariant()}});
        // Adjusted and moved: the latest version and address.
        addBill("  106", "000128", "OLD NAME", 10, 20, {{"County", 10000}}, {{"TPayFlag", "F"}, {"SPayFlag", "F"}});
        addVersion("  106", "000128", 1, "2015-04-01", "A", 5, 5, {{"County", 5000}});
        // Version 2 is the latest, so bill 106 shows its 2 in column N and its 4050 as 40.5, not
        // the master's figures.
        addVersion("  106", "000128", 2, "2015-05-01", "A", 2, 3, {{"County", 4050}});
        addAddress("  106", "000128", 1, "NEW OWNER", "2015-05-02", true);
        // Only the library tax open.
        addBill("  107", "000129", "LIBRARY", 10, 20, {{"Library", 700}}, {{"TPayFlag", "F"}, {"SPayFlag", "F"}});
        // The zip and the two nulls are written directly, so the table holds them whatever addBill
        // did with these overrides. Bill 105's map then shows an empty middle part, and its
        // address is empty.
        ExecuteSQL("UPDATE TCMaster SET ZipCode='01234' WHERE BillNo='  101'");
        ExecuteSQL("UPDATE TCMaster SET Map4=NULL, Addr1=NULL WHERE BillNo='  105'");
    }

    // Writes one option's workbook into the temporary folder, expects it to be created, and reads
    // it back. Six bills are selected for every option, even those whose sheet lists fewer bills.
    Sheet write(WorkbookOption option)
    {
        const QString path = dir.filePath("book.xls");
        const WorkbookResult r = returns::createReturnsWorkbook(option, path);
        EXPECT_EQ(r.end, WorkbookResult::End::Created) << r.error.toStdString();
        EXPECT_EQ(r.selected, 6); // every bill but the paid one
        return readSheet(path);
    }

    // The folder and every file written into it go away with the fixture.
    QTemporaryDir dir;
};

// Returns the bill number in column D of each row after the heading row, in row order, since the
// map is keyed by row.
QStringList billColumn(const Sheet &s)
{
    QStringList out;
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it.key() > 1) out << it.value().value("D").value;
    return out;
}

// Each option is checked for which bills it lists and for as many cells per row as it has
// headings, none past them. Row 1 holds the headings as text. County leaves out bill 102 because
// its county part is paid.
TEST_F(WorkbookDb, EachOptionHoldsEveryBillOwedUnderItWithAsManyCellsAsHeadings)
{
    const struct {
        WorkbookOption option;
        int columns;
        QStringList bills;
    } cases[] = {
        {WorkbookOption::AllTaxes, 39, {"  101", "  102", "  103", "  105", "  106", "  107"}},
        {WorkbookOption::CountyMunicipal, 28, {"  101", "  102", "  105", "  106", "  107"}},
        {WorkbookOption::County, 20, {"  101", "  105", "  106", "  107"}},
        {WorkbookOption::Municipal, 24, {"  102"}},
        {WorkbookOption::School, 27, {"  103"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(returns::optionPrefix(c.option).toStdString());
        const Sheet s = write(c.option);
        EXPECT_EQ(billColumn(s), c.bills);
        const QStringList heads = returns::headings(c.option);
        ASSERT_EQ(heads.size(), c.columns);
        for (auto it = s.begin(); it != s.end(); ++it) {
            EXPECT_EQ(it.value().size(), c.columns) << "row " << it.key();
            EXPECT_FALSE(it.value().contains(columnName(c.columns + 1)));
        }
        for (int col = 1; col <= c.columns; ++col) {
            EXPECT_EQ(s[1][columnName(col)].value, heads[col - 1]);
            EXPECT_EQ(s[1][columnName(col)].format, "@");
        }
    }
}

// Text cells use the "@" format, so leading zeros and blanks survive. Counts use "0" and amounts
// "$0.00", stored as numbers. A paid part shows 0 rather than a blank.
TEST_F(WorkbookDb, CellsKeepTheirTextAndCarryAmountsAsNumbers)
{
    const Sheet all = write(WorkbookOption::AllTaxes);
    // A bill not found gives an empty row, so the checks fail on the values instead of reading
    // past the sheet.
    const auto row = [&](const QString &bill) {
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.value().value("D").value == bill) return it.value();
        return QMap<QString, SheetCell>();
    };
    const struct {
        const char *bill, *column, *value, *format;
        bool number;
    } cells[] = {
        {"  101", "A", "12", "@", false},       {"  101", "C", "000123", "@", false},
        {"  101", "E", "01-002-123", "@", false}, {"  101", "K", "01234", "@", false},
        {"  101", "M", "LOT 4", "@", false},     {"  101", "N", "1000", "0", true},
        {"  101", "P", "0", "0", true},          {"  101", "Q", "90", "$0.00", true},
        {"  101", "R", "99", "$0.00", true},     {"  101", "S", "5", "$0.00", true},
        {"  101", "T", "5.5", "$0.00", true},    {"  101", "U", "0", "$0.00", true}, // municipal paid
        {"  101", "AM", "Y", "@", false},        {"  102", "U", "50", "$0.00", true},
        {"  102", "V", "55", "$0.00", true},     {"  102", "W", "5", "$0.00", true},
        {"  102", "Q", "0", "$0.00", true},      // county paid
        // Installments 2 and 3 open: the school group holds them.
        {"  103", "AC", "220", "$0.00", true},   {"  103", "AD", "242", "$0.00", true},
        {"  103", "AE", "0", "$0.00", true},     {"  103", "AG", "0", "$0.00", true},
        {"  103", "AI", "110", "$0.00", true},   {"  103", "AJ", "121", "$0.00", true},
        {"  103", "AK", "110", "$0.00", true},   {"  103", "AL", "121", "$0.00", true},
        {"  105", "E", "01--127", "@", false},   {"  105", "G", "", "@", false},
        {"  105", "Q", "10", "$0.00", true},
        // The latest version and address.
        {"  106", "F", "NEW OWNER", "@", false}, {"  106", "G", "9 NEW RD", "@", false},
        {"  106", "N", "2", "0", true},          {"  106", "Q", "40.5", "$0.00", true},
        {"  107", "Q", "0", "$0.00", true},      {"  107", "S", "0", "$0.00", true},
    };
    for (const auto &c : cells) {
        SCOPED_TRACE(std::string(c.bill) + " " + c.column);
        const SheetCell cell = row(c.bill).value(c.column);
        EXPECT_EQ(cell.value, c.value);
        EXPECT_EQ(cell.format, c.format);
        EXPECT_EQ(cell.isNumber, c.number);
    }
}

TEST_F(WorkbookDb, InstallmentsStandForTheirOwnBodyAndAssessmentsRoundHalvesToEven)
{
    // Main edition: the municipal tax by installments, the first paid, the
    // school tax still owed at face. Assessments stored with halves.
    addBill("  108", "000130", "MUNI INST", 0, 0,
            {{"Twp", 6000}, {"S1Face", 3000}, {"School", 30000}, {"PSchool", 33000}, {"Payment1", 3000},
             {"Payment2", 3000}, {"Payment3", 3000}, {"PenPayment2", 3300}, {"PenPayment3", 3300}},
            {{"CPayFlag", "F"}, {"TPayFlag", "I"}, {"Pay1Flag", "F"}});
    // Assessments with halves round to the even neighbour: 2.5 to 2, 3.5 to 4 and 6.5 to 6.
    ExecuteSQL("UPDATE TCMaster SET Assland = 2.5, AssImpr = 3.5, AssTotal = 6.5 WHERE BillNo = '  108'");
    const QString path = dir.filePath("book.xls");
    ASSERT_EQ(returns::createReturnsWorkbook(WorkbookOption::AllTaxes, path).end, WorkbookResult::End::Created);
    const Sheet all = readSheet(path);
    QMap<QString, SheetCell> row;
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it.value().value("D").value == "  108") row = it.value();
    const struct {
        const char *column, *value;
    } cells[] = {
        {"N", "2"},    {"O", "4"},    {"P", "6"},   // 2.5, 3.5 and 6.5 go to the even neighbour
        {"U", "60"},   {"V", "66"},   {"W", "0"},   // installments 2 and 3 under the municipal columns
        {"AC", "300"}, {"AD", "330"},                // the school's own tax, owed at face
        // Each open municipal installment in the installment columns: the
        // first is paid, the second and third open with their late amounts.
        {"AG", "0"},   {"AH", "0"},   {"AI", "30"}, {"AJ", "33"}, {"AK", "30"}, {"AL", "33"},
    };
    // The municipal columns take installments 2 and 3: 30 + 30 = 60, and late 33 + 33 = 66. The
    // school tax is owed at face, 300 and late 330.
    for (const auto &c : cells) EXPECT_EQ(row.value(c.column).value, c.value) << c.column;
}

// A version flag with no version row ends in AdjustmentStop. After clearing it, an address flag
// with no address row ends in AddressStop. Neither run leaves a file in the folder, hidden ones
// included.
TEST_F(WorkbookDb, ABillWithoutItsVersionOrAddressRowStopsAndLeavesNoFile)
{
    addBill("  108", "000130", "BROKEN", 1, 1, {{"County", 100}}, {{"AdjFlag", "A"}});
    const QString path = dir.filePath("book.xls");
    EXPECT_EQ(returns::createReturnsWorkbook(WorkbookOption::AllTaxes, path).end, WorkbookResult::End::AdjustmentStop);
    ExecuteSQL("UPDATE TCMaster SET AdjFlag=' ', CAddrFlag='A' WHERE BillNo='  108'");
    EXPECT_EQ(returns::createReturnsWorkbook(WorkbookOption::AllTaxes, path).end, WorkbookResult::End::AddressStop);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(WorkbookDb, AFolderThatCannotTakeTheFileFailsWithoutAPartialFile)
{
    // The path lies inside a folder that does not exist. The run fails, gives an error text and
    // leaves nothing behind.
    const WorkbookResult r = returns::createReturnsWorkbook(WorkbookOption::County, dir.filePath("none/book.xls"));
    EXPECT_EQ(r.end, WorkbookResult::End::Failed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// The window: its choice, the desktop, an existing file and the messages.
class WorkbookWindow : public WorkbookDb {
protected:
    // HOME and the config home point at a temporary folder, so the window's desktop and home paths
    // fall inside it. Only the tests that create a Desktop folder there get one.
    WorkbookWindow()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    }
    QTemporaryDir home;
};

// Create stays disabled until an option is chosen. The file is named from the option and district
// and written to the desktop. The count box shows all six selected bills, though the county sheet
// lists four.
TEST_F(WorkbookWindow, CreateWaitsForAChoiceAndWritesOnTheDesktop)
{
    QDir(home.path()).mkpath("Desktop");
    const QString path = home.filePath("Desktop/RETURNS-COUNTY-12-2015.xls");
    auto *w = new frmRECreateReturnsFile;
    show(*w);
    EXPECT_FALSE(w->cmdCreate->isEnabled());
    w->optCounty->setChecked(true);
    EXPECT_TRUE(w->cmdCreate->isEnabled());
    w->cmdCreate->click();
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].text, "Left For Collections File is created and on your desktop.");
    EXPECT_EQ(messages->shown[0].title, "Create Left For Collections File");
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::Information);
    EXPECT_EQ(billColumn(readSheet(path)), QStringList({"  101", "  105", "  106", "  107"}));
    EXPECT_EQ(w->txtCount->text(), "6");
}

// An existing file first raises a Yes/No question, and the queued answer replies to it. No keeps
// the old content with no further message, and Yes replaces it with the municipal bills.
TEST_F(WorkbookWindow, AnExistingFileIsReplacedOnlyWhenTheCollectorSaysSo)
{
    QDir(home.path()).mkpath("Desktop");
    const QString path = home.filePath("Desktop/RETURNS-MUNI-12-2015.xls");
    for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        messages->shown.clear();
        messages->answers = {answer};
        auto *w = new frmRECreateReturnsFile;
        show(*w);
        w->optTwp->setChecked(true);
        w->cmdCreate_Click();
        ASSERT_GE(messages->shown.size(), 1);
        EXPECT_EQ(messages->shown[0].buttons, MsgButtons::YesNo);
        if (answer == MsgResult::No) {
            EXPECT_EQ(messages->shown.size(), 1);
            QFile kept(path);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "old");
            delete w;
        } else {
            EXPECT_EQ(billColumn(readSheet(path)), QStringList({"  102"}));
        }
    }
}

TEST_F(WorkbookWindow, WithoutADesktopTheFileGoesHomeAndTheMessageSaysWhere)
{
    // With no Desktop folder, the file goes into the home folder, and the message gives its native
    // path.
    auto *w = new frmRECreateReturnsFile;
    show(*w);
    w->optSchool->setChecked(true);
    w->cmdCreate_Click();
    const QString path = home.filePath("RETURNS-SCHOOL-12-2015.xls");
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_TRUE(messages->shown[0].text.contains(QDir::toNativeSeparators(path)));
    EXPECT_EQ(billColumn(readSheet(path)), QStringList({"  103"}));
}

} // namespace
