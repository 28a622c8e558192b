#pragma once
// The returns workbook for the Tax Claim Bureau: which bills it holds for
// each choice, what each bill owes by group, the columns and cells of its
// rows, and the run that writes the file. The owed amounts and the cells are
// computed apart from the file, so tests call them directly.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>
#include "money.h"
#include "returnbill.h"

namespace returns {

enum class WorkbookOption { AllTaxes, CountyMunicipal, County, Municipal, School };

// "RETURNS-ALL-", "RETURNS-CMS-", "RETURNS-COUNTY-", "RETURNS-MUNI-", "RETURNS-SCHOOL-".
QString optionPrefix(WorkbookOption option);
// The file's name without its folder: prefix, district, "-", tax year, ".xls".
QString workbookFileName(WorkbookOption option, const QString &district, const QString &taxYear);

// What a bill still owes, named after the bill columns. Groups not owed are zero.
struct ReturnAmounts {
    Money county, pCounty, library, pLibrary, c1Face, pC1Face;
    Money twp, pTwp, s1Face, pS1Face, s2Face, pS2Face, s3Face, pS3Face;
    Money school, pSchool, sch1Face, pSch1Face;
    std::array<Money, 3> payment{}, penPayment{};
};
// Needs the bill's current version.
ReturnAmounts owedAmounts(const ReturnBill &bill);
// The face owed under the option is above zero.
bool getsRow(WorkbookOption option, const ReturnAmounts &a);

// One cell: its format code and its value.
struct Cell {
    enum class Kind { Text, Whole, Amount };
    Kind kind = Kind::Text;
    QString text;
    qint64 whole = 0;
    Money amount;
    QString format() const; // "@", "0" or "$0.00"
};
QStringList headings(WorkbookOption option);
// Needs the bill's current version and owner.
std::vector<Cell> billCells(WorkbookOption option, const ReturnBill &bill, const ReturnAmounts &a);

// The run. Writes every bill owed under the option to a file beside `path`,
// then puts it in place of `path` in one rename; on any failure nothing is
// left behind.
struct WorkbookResult {
    enum class End { Created, AddressStop, AdjustmentStop, Failed };
    End end = End::Failed;
    QString error; // what failed, for End::Failed
    int selected = 0, written = 0;
};
using CountProgress = std::function<void(int selected)>;
WorkbookResult createReturnsWorkbook(WorkbookOption option, const QString &path, const CountProgress &progress = {});

} // namespace returns
