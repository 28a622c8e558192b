#pragma once
// What the millage windows compute, apart from the widgets: the billing dates
// that follow from a mail date, how stored values are shown, the checks of
// Accept in their order, and the one-row update of a Millfile row.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <span>
#include "millfile.h"

class DbError;

namespace millage {

// ---- Showing stored values ------------------------------------------------

// A rate as plain decimal text: 7.5, 19.872, 0.
QString numberText(double value);
// A stored date as mm/dd/yyyy; no date gives the empty text.
QString dateText(const std::optional<QDate> &date);

// What each window shows of its rows, by the name of the box: texts trimmed,
// check boxes "1" or "0". A time frame's options are named only when the
// stored code is "E" or "L"; any other code leaves them as they are.
using BoxTexts = QHash<QString, QString>;
BoxTexts townshipBoxes(const MillfileRow &collector, const std::optional<MillfileRow> &county);
// The early set of dates when BillSchool is "E", else the late set.
BoxTexts schoolBoxes(const MillfileRow &collector);
BoxTexts countyBoxes(const MillfileRow &county);

// ---- Billing dates from the mail date --------------------------------------

// The seven texts of one set, in BillingDate order, each m/d/yyyy.
using DateSetTexts = std::array<QString, BillingDate::Count>;

// From the mail date M: face starts two calendar months after M, discount
// ends the day before; penalty starts two calendar months after the first
// day of face, face ends the day before; the last day to pay is 12/31 of M's
// year and the tax claim date 1/1 of the next. A month too short for the day
// gives its last day. nullopt when the text is not a date.
std::optional<DateSetTexts> figureDatesOnMailDate(const QString &mailDateText);

// ---- Checks -----------------------------------------------------------------

// What the collector typed, by the name of the box; a check box or option
// button reads "1" when it is on and "0" when it is off.

// One box of a check and its message.
struct BoxMessage {
    const char *box;
    const char *message;
};

// Why Accept stops: the message, its title, and the box that takes the focus
// (empty: the focus stays where it is).
struct CheckFailure {
    QString message, title, box;
    bool operator==(const CheckFailure &) const = default;
};

inline constexpr const char *DatesTitle = "Enter Millage Dates";
inline constexpr const char *RatesTitle = "Enter Millage Rates";
inline constexpr const char *TimeFrameTitle = "Enter Billing Time Frame";

// A group of dates is checked only when one of its boxes holds more than
// blanks; then each must be a date, in the group's order.
std::optional<CheckFailure> checkDateGroup(const BoxTexts &texts, std::span<const BoxMessage> group);

// Each of the boxes that holds only blanks becomes "0"; returns those boxes.
QStringList zeroBlanks(BoxTexts &texts, std::span<const BoxMessage> boxes);

// Each box must hold a number (sign, digits, "," grouping, point); the box
// named `moneyBox`, if any, must hold an amount of at most four decimals.
std::optional<CheckFailure> checkNumbers(const BoxTexts &texts, std::span<const BoxMessage> boxes,
                                         const char *moneyBox = nullptr);

// ---- The three windows' checks and rows ----------------------------------------

// One column set by Accept: its name and the value bound for it.
struct Assignment {
    QString column;
    QVariant value;
};

// Accept's checks in their order. The boxes that the zero-for-blanks step
// changes are changed in `texts` too, also when a later check fails.
std::optional<CheckFailure> checkTownship(BoxTexts &texts);
// The school edition's municipal window has no installment dates to check.
std::optional<CheckFailure> checkTownshipNoInstallmentDates(BoxTexts &texts);
std::optional<CheckFailure> checkSchool(BoxTexts &texts);
std::optional<CheckFailure> checkCounty(BoxTexts &texts);

// The columns each window writes, from texts that passed its checks; a rate
// or amount that does not read throws std::invalid_argument.
QList<Assignment> townshipAssignments(const BoxTexts &texts);
// The same without the installment dates, which stay as stored.
QList<Assignment> townshipAssignmentsNoInstallmentDates(const BoxTexts &texts);
QList<Assignment> schoolAssignments(const BoxTexts &texts);
QList<Assignment> countyAssignments(const BoxTexts &texts);

// ---- Saving -------------------------------------------------------------

// The row a window loaded: its District, Ward and TaxYear as stored.
struct RowKey {
    QString district, ward, taxYear;
};

struct SaveResult {
    QString error; // empty when the row was saved
    bool ok() const { return error.isEmpty(); }
};

// Sets the columns of exactly that one row in one transaction; anything else
// (no such row, a refused value) changes nothing and says why. Announces the
// save to the open windows.
SaveResult saveRow(const RowKey &key, const QList<Assignment> &values);

// The driver's words of a failed database call, without the statement.
QString reason(const DbError &e);

} // namespace millage
