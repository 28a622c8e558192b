/*
 * Moves Millfile rows between the database and the texts of the millage windows' boxes, held in
 * BoxTexts maps keyed by box name. townshipBoxes, schoolBoxes and countyBoxes turn a stored row
 * into box texts; the check functions validate a window's texts in a fixed order and return the
 * first failure, turning blank rate boxes into "0" in place as they go. The assignment functions
 * then turn checked texts into column and value pairs, and saveRow writes them into the single row
 * keyed by district, ward and tax year and announces the save. figureDatesOnMailDate derives a
 * full billing date set from a typed mail date.
 */
#include "millage_engine.h"

#include <QLocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include "db.h"
#include "adjust_compute.h"
#include "format.h"
#include "payments/payment_engine.h"

namespace millage {

// ---- Showing stored values ------------------------------------------------

QString numberText(double value)
{
    // The zero test also catches -0.0, which compares equal to 0; other values get the fewest
    // digits that read back to the same double, e.g. 12.5 gives "12.5" and 3 gives "3".
    if (value == 0) return QStringLiteral("0"); // no "-0"
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// No stored date gives an empty box.
QString dateText(const std::optional<QDate> &date) { return date ? toScreenDate(*date) : QString(); }

namespace {

// The same "1" that isOn reads back as a ticked box.
QString onOff(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

void putDates(BoxTexts &b, const QString &prefix, const BillingDates &dates)
{
    // One box per billing date, named prefix plus the date's column name, so prefix "txtLate"
    // gives txtLateMailDate.
    for (int i = 0; i < BillingDate::Count; ++i) b[prefix + QLatin1String(billingDateColumns[i])] = dateText(dates[i]);
}

void putPaymentDates(BoxTexts &b, const std::array<std::optional<QDate>, 3> &dates)
{
    // Boxes txtPayment1Date to txtPayment3Date take array entries 0 to 2.
    for (int n = 0; n < 3; ++n) b[QStringLiteral("txtPayment%1Date").arg(n + 1)] = dateText(dates[n]);
}

// A time frame's two options, when the code names one of them.
void putTimeFrame(BoxTexts &b, const QString &code, const char *early, const char *late)
{
    // Any other code, blank included, leaves both options unset, and checkTimeFrame fails unless
    // one is then chosen.
    if (code != QLatin1String("E") && code != QLatin1String("L")) return;
    b[QLatin1String(early)] = onOff(code == QLatin1String("E"));
    b[QLatin1String(late)] = onOff(code == QLatin1String("L"));
}

// The S-columns of a row into the boxes named by `names`: SMR, S1MR, S1TaxName,
// SD, SP, SMO, SPC, PCSD, PCSP.
void putSColumns(BoxTexts &b, const MillfileRow &r, const std::array<const char *, 9> &names)
{
    // The values follow the order of the names in the comment above, so the nine names passed in
    // must follow it too.
    const QString values[9] = {numberText(r.smr), numberText(r.s1mr), r.s1TaxName.trimmed(),
                               numberText(r.sd),  numberText(r.sp),   numberText(r.smo),
                               numberText(r.spc), numberText(r.pcsd), numberText(r.pcsp)};
    for (int i = 0; i < 9; ++i) b[QLatin1String(names[i])] = values[i];
}

} // namespace

BoxTexts townshipBoxes(const MillfileRow &c, const std::optional<MillfileRow> &county)
{
    BoxTexts b;
    // Seven early and seven late text lines, boxes numbered from 1.
    for (int n = 0; n < 7; ++n) {
        b[QStringLiteral("txtLine%1").arg(n + 1)] = c.line[n].trimmed();
        b[QStringLiteral("txtLateLine%1").arg(n + 1)] = c.lateLine[n].trimmed();
    }
    b[QStringLiteral("txtTCPhone")] = c.tcPhone.trimmed();
    b[QStringLiteral("txtLateTCPhone")] = c.lateTcPhone.trimmed();
    b[QStringLiteral("chkPrintEscrow")] = onOff(c.printEscrow);
    b[QStringLiteral("chkLatePrintEscrow")] = onOff(c.latePrintEscrow);
    putDates(b, QStringLiteral("txt"), c.early);
    putDates(b, QStringLiteral("txtLate"), c.late);
    putPaymentDates(b, c.payment);
    // Each township rate goes through numberText into its box.
    const std::pair<const char *, double> rates[] = {{"txtTMR", c.tmr}, {"txtLMR", c.lmr},   {"txtTD", c.td},
                                                     {"txtTP", c.tp},   {"txtTMO", c.tmo},   {"txtTPC", c.tpc},
                                                     {"txtPCTD", c.pctd}, {"txtPCTP", c.pctp}};
    for (const auto &[box, rate] : rates) b[QLatin1String(box)] = numberText(rate);
    putSColumns(b, c, {"txtSMR", "txtS1MR", "txtS1TaxName", "txtSD", "txtSP", "txtSMO", "txtSPC", "txtPCSD", "txtPCSP"});
    // The tolerance is stored money, shown as plain amount text.
    b[QStringLiteral("txtTolerance")] = c.tolerance.toPlain();
    putTimeFrame(b, c.billTwp, "optBillTwpEarly", "optBillTwpLate");
    putTimeFrame(b, c.billSchool, "optBillSchoolEarly", "optBillSchoolLate");
    putTimeFrame(b, c.billCounty, "optBillCountyEarly", "optBillCountyLate");
    // The county row's boxes all begin txtC or txtPCC, so they add to the township boxes without
    // replacing any.
    if (county) b.insert(countyBoxes(*county));
    return b;
}

BoxTexts schoolBoxes(const MillfileRow &c)
{
    BoxTexts b;
    // The school window shows one date set: the early set and early installments when BillSchool
    // is "E", otherwise, blank included, the late set and late installments.
    const bool early = c.billSchool == QLatin1String("E");
    putDates(b, QStringLiteral("txt"), early ? c.early : c.late);
    putPaymentDates(b, early ? c.payment : c.latePayment);
    putSColumns(b, c, {"txtSMR", "txtS1MR", "txtS1TaxName", "txtSD", "txtSP", "txtSMO", "txtSPC", "txtPCSD", "txtPCSP"});
    // Ticked only for "Y"; any other value leaves it off.
    b[QStringLiteral("chkFormula")] = onOff(c.schoolFormula == QLatin1String("Y"));
    b[QStringLiteral("txtStebRatio")] = numberText(c.schoolStebRatio);
    b[QStringLiteral("txtMarketRatio")] = numberText(c.schoolMarketRatio);
    b[QStringLiteral("txtHSExclusion")] = numberText(c.hsExclusion);
    b[QStringLiteral("txtFSExclusion")] = numberText(c.fsExclusion);
    putTimeFrame(b, c.billSchool, "optBillSchoolEarly", "optBillSchoolLate");
    return b;
}

BoxTexts countyBoxes(const MillfileRow &county)
{
    BoxTexts b;
    // The county row's S-columns go into the C boxes; countyAssignments writes those boxes back
    // into the same S-columns.
    putSColumns(b, county, {"txtCMR", "txtC1MR", "txtC1TaxName", "txtCD", "txtCP", "txtCMO", "txtCPC", "txtPCCD", "txtPCCP"});
    return b;
}

// ---- Billing dates from the mail date --------------------------------------

std::optional<DateSetTexts> figureDatesOnMailDate(const QString &mailDateText)
{
    // An unreadable mail date gives no dates at all.
    const std::optional<QDate> mail = parseTypedDate(mailDateText);
    if (!mail) return std::nullopt;
    const QString form = QStringLiteral("m/d/yyyy");
    // QDate::addMonths keeps the day, or takes the last day of a shorter month.
    const QDate faceStarts = mail->addMonths(2);
    const QDate penaltyStarts = faceStarts.addMonths(2);
    DateSetTexts t;
    t[BillingDate::Mail] = formatDate(*mail, form);
    t[BillingDate::Disc] = formatDate(faceStarts.addDays(-1), form);
    t[BillingDate::Face1] = formatDate(faceStarts, form);
    t[BillingDate::Face2] = formatDate(penaltyStarts.addDays(-1), form);
    t[BillingDate::Pen] = formatDate(penaltyStarts, form);
    t[BillingDate::Last] = QStringLiteral("12/31/%1").arg(mail->year());
    t[BillingDate::Tax] = QStringLiteral("1/1/%1").arg(mail->year() + 1);
    return t;
}

// ---- Checks -----------------------------------------------------------------

namespace {

// Only the text "1" counts as on; a box missing from the map reads as blank and so off.
bool isOn(const BoxTexts &texts, const char *box) { return texts.value(QLatin1String(box)) == QLatin1String("1"); }

std::optional<double> readNumber(const QString &text)
{
    const std::optional<double> v = parseTypedNumber(text);
    // Infinite and not-a-number values are refused, so they never reach the range checks or the
    // database.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

CheckFailure failure(const char *message, const char *title, const char *box = "")
{
    return {QString::fromLatin1(message), QString::fromLatin1(title), QString::fromLatin1(box)};
}

// One time frame: one of its two options must be on.
std::optional<CheckFailure> checkTimeFrame(const BoxTexts &texts, const char *early, const char *late,
                                           const char *message)
{
    // Either option on, or both, passes.
    if (isOn(texts, early) || isOn(texts, late)) return std::nullopt;
    return failure(message, TimeFrameTitle);
}

} // namespace

std::optional<CheckFailure> checkDateGroup(const BoxTexts &texts, std::span<const BoxMessage> group)
{
    // A group is all or nothing: with every box blank it passes; once any box is typed, each box
    // must parse, blanks included, and the first failing box in the group's order is reported.
    bool anyTyped = false;
    for (const BoxMessage &b : group) anyTyped = anyTyped || !texts.value(QLatin1String(b.box)).trimmed().isEmpty();
    if (!anyTyped) return std::nullopt;
    for (const BoxMessage &b : group)
        if (!parseTypedDate(texts.value(QLatin1String(b.box)))) return failure(b.message, DatesTitle, b.box);
    return std::nullopt;
}

// Blanks, including all-space texts, become "0" in the map itself; the checks here do not use the
// returned box names.
QStringList zeroBlanks(BoxTexts &texts, std::span<const BoxMessage> boxes)
{
    QStringList changed;
    for (const BoxMessage &b : boxes) {
        QString &text = texts[QLatin1String(b.box)];
        if (!text.trimmed().isEmpty()) continue;
        text = QStringLiteral("0");
        changed << QLatin1String(b.box);
    }
    return changed;
}

std::optional<CheckFailure> checkNumbers(const BoxTexts &texts, std::span<const BoxMessage> boxes, const char *moneyBox)
{
    for (const BoxMessage &b : boxes) {
        const QString text = texts.value(QLatin1String(b.box));
        // Only the one named box parses as money; a null moneyBox parses every box as a number.
        const bool money = moneyBox && qstrcmp(b.box, moneyBox) == 0;
        const bool ok = money ? parseTypedAmount(text).has_value() : readNumber(text).has_value();
        if (!ok) return failure(b.message, RatesTitle, b.box);
    }
    return std::nullopt;
}

namespace {

// What a rate box may hold once it reads as a number. Within these every tax
// and period total of the largest assessment a bill carries can be computed.
enum class Range {
    Mills,   // a millage: 0 to 1,000 mills
    Percent, // a discount or penalty: 0 to 100 per cent
    Flat,    // an occupation or per capita rate: 0 to 1,000
    Ratio,   // an equalization or market ratio: 0 to 100
};
struct BoxRange {
    const char *box;
    Range range;
};

// Percent and Ratio allow up to 100, Mills and Flat up to 1000.
double upperOf(Range r) { return r == Range::Percent || r == Range::Ratio ? 100 : 1000; }

// "County Real Estate Millage Rate must be numeric." gives "County Real Estate Millage Rate".
QString captionOf(std::span<const BoxMessage> boxes, const char *box)
{
    for (const BoxMessage &b : boxes) {
        if (qstrcmp(b.box, box) != 0) continue;
        QString m = QString::fromLatin1(b.message);
        // A message without " must be numeric" is kept whole, since left of a negative index
        // returns the full string; a box not in the list gives its own name.
        return m.left(m.indexOf(QLatin1String(" must be numeric")));
    }
    return QString::fromLatin1(box);
}

// Boxes that passed checkNumbers, in the order of `boxes`: each within its range.
std::optional<CheckFailure> checkRanges(const BoxTexts &texts, std::span<const BoxMessage> boxes,
                                        std::span<const BoxRange> ranges)
{
    // Failures follow the order of `boxes`; a box with no range entry, such as the tolerance or
    // the exclusions, is not range-checked. Bounds are inclusive: a discount of 100 passes, 100.5
    // fails with "... must be from 0 to 100.", and a millage over 1000 shows "1,000".
    for (const BoxMessage &b : boxes) {
        for (const BoxRange &r : ranges) {
            if (qstrcmp(r.box, b.box) != 0) continue;
            const std::optional<double> v = readNumber(texts.value(QLatin1String(r.box)));
            if (v && *v >= 0 && *v <= upperOf(r.range)) break;
            return CheckFailure{QStringLiteral("%1 must be from 0 to %2.")
                                    .arg(captionOf(boxes, r.box), QLocale(QLocale::English).toString(upperOf(r.range), 'f', 0)),
                                QString::fromLatin1(RatesTitle), QString::fromLatin1(r.box)};
        }
    }
    return std::nullopt;
}

} // namespace

// ---- The three windows' checks and rows ----------------------------------------

namespace {

// The seven early date boxes in the order their failures are reported; the late and school sets
// follow the same order.
const BoxMessage kEarlyDates[] = {
    {"txtMailDate", "Early Billing Mail Date Must Be A Valid Date"},
    {"txtDiscDate", "Early Billing Discount Date Must Be A Valid Date"},
    {"txtFaceDate1", "Early Billing First Face Date Must Be A Valid Date"},
    {"txtFaceDate2", "Early Billing Last Face Date Must Be A Valid Date"},
    {"txtPenDate", "Early Billing Penalty Date Must Be A Valid Date"},
    {"txtLastDate", "Early Billing Last Tax Date Must Be A Valid Date"},
    {"txtTaxDate", "Early Billing Tax Claim Date Must Be A Valid Date"},
};
const BoxMessage kLateDates[] = {
    {"txtLateMailDate", "Late Billing Mail Date Must Be A Valid Date"},
    {"txtLateDiscDate", "Late Billing Discount Date Must Be A Valid Date"},
    {"txtLateFaceDate1", "Late Billing First Face Date Must Be A Valid Date"},
    {"txtLateFaceDate2", "Late Billing Last Face Date Must Be A Valid Date"},
    {"txtLatePenDate", "Late Billing Penalty Date Must Be A Valid Date"},
    {"txtLateLastDate", "Late Billing Last Tax Date Must Be A Valid Date"},
    {"txtLateTaxDate", "Late Billing Tax Claim Date Must Be A Valid Date"},
};
const BoxMessage kTownshipPaymentDates[] = {
    {"txtPayment1Date", "Payment1 Date Must Be A Valid Date"},
    {"txtPayment2Date", "Payment2 Date Must Be A Valid Date"},
    {"txtPayment3Date", "Payment3 Date Must Be A Valid Date"},
};
// The tolerance is the only money box here; checkNumbers parses it as an amount and checkRanges
// skips it.
const BoxMessage kTownshipNumbers[] = {
    {"txtTMR", "Twp/Boro/City Real Estate Millage Rate must be numeric."},
    {"txtLMR", "Library Millage Rate must be numeric."},
    {"txtTD", "Twp/Boro/City Real Estate Discount Rate must be numeric."},
    {"txtTP", "Twp/Boro/City Real Estate Penalty Rate must be numeric."},
    {"txtTMO", "Twp/Boro/City Occupation Rate must be numeric."},
    {"txtTPC", "Twp/Boro/City Per Capita Rate must be numeric"},
    {"txtPCTD", "Twp/Boro/City Per Capita Discount Rate must be numeric"},
    {"txtPCTP", "Twp/Boro/City Per Capita Penalty Rate must be numeric"},
    {"txtTolerance", "Overage/Underage Tolerance must be numeric"},
};

const BoxMessage kSchoolDates[] = {
    {"txtMailDate", "Mail Date Must Be A Valid Date"},
    {"txtDiscDate", "Discount Date Must Be A Valid Date"},
    {"txtFaceDate1", "First Face Date Must Be A Valid Date"},
    {"txtFaceDate2", "Last Face Date Must Be A Valid Date"},
    {"txtPenDate", "Penalty Date Must Be A Valid Date"},
    {"txtLastDate", "Last Tax Date Must Be A Valid Date"},
    {"txtTaxDate", "Tax Claim Date Must Be A Valid Date"},
};
const BoxMessage kSchoolPaymentDates[] = {
    {"txtPayment1Date", "Payment 1 Date Must Be A Valid Date"},
    {"txtPayment2Date", "Payment 2 Date Must Be A Valid Date"},
    {"txtPayment3Date", "Payment # Date Must Be A Valid Date"},
};
// The zero-for-blanks order of the school window; its checks run in kSchoolNumbers order.
const BoxMessage kSchoolZeroed[] = {
    {"txtSMR", ""}, {"txtS1MR", ""}, {"txtSD", ""}, {"txtSP", ""}, {"txtStebRatio", ""}, {"txtMarketRatio", ""},
    {"txtSMO", ""}, {"txtSPC", ""}, {"txtPCSD", ""}, {"txtPCSP", ""}, {"txtHSExclusion", ""}, {"txtFSExclusion", ""},
};
const BoxMessage kSchoolNumbers[] = {
    {"txtSMR", "School Real Estate Millage Rate must be numeric."},
    {"txtS1MR", "School Special Millage Rate must be numeric."},
    {"txtSD", "School Real Estate Discount Rate must be numeric."},
    {"txtSP", "School Real Estate Penalty Rate must be numeric."},
    {"txtSMO", "School Occupation Rate must be numeric."},
    {"txtSPC", "School Per Capita Rate must be numeric"},
    {"txtPCSD", "School Per Capita Discount Rate must be numeric"},
    {"txtPCSP", "School Per Capita Penalty Rate must be numeric"},
    {"txtStebRatio", "Steb Ratio must be numeric"},
    {"txtMarketRatio", "Market Ratio must be numeric"},
    {"txtHSExclusion", "Homestead Exclusion must be numeric"},
    {"txtFSExclusion", "Farmstead Exclusion must be numeric"},
};

const BoxMessage kCountyNumbers[] = {
    {"txtCMR", "County Real Estate Millage Rate must be numeric."},
    {"txtC1MR", "County Special Millage Rate must be numeric."},
    {"txtCD", "County Real Estate Discount Rate must be numeric."},
    {"txtCP", "County Real Estate Penalty Rate must be numeric."},
    {"txtCMO", "County Occupation Rate must be numeric."},
    {"txtCPC", "County Per Capita Rate must be numeric"},
    {"txtPCCD", "County Per Capita Discount Rate must be numeric"},
    {"txtPCCP", "County Per Capita Penalty Rate must be numeric"},
};

// Boxes absent from these range tables pass checkRanges unchecked.
const BoxRange kTownshipRanges[] = {
    {"txtTMR", Range::Mills},   {"txtLMR", Range::Mills},   {"txtTD", Range::Percent}, {"txtTP", Range::Percent},
    {"txtTMO", Range::Flat},    {"txtTPC", Range::Flat},    {"txtPCTD", Range::Percent}, {"txtPCTP", Range::Percent},
};
const BoxRange kSchoolRanges[] = {
    {"txtSMR", Range::Mills},   {"txtS1MR", Range::Mills},  {"txtSD", Range::Percent}, {"txtSP", Range::Percent},
    {"txtSMO", Range::Flat},    {"txtSPC", Range::Flat},    {"txtPCSD", Range::Percent}, {"txtPCSP", Range::Percent},
    {"txtStebRatio", Range::Ratio}, {"txtMarketRatio", Range::Ratio},
};
const BoxRange kCountyRanges[] = {
    {"txtCMR", Range::Mills},   {"txtC1MR", Range::Mills},  {"txtCD", Range::Percent}, {"txtCP", Range::Percent},
    {"txtCMO", Range::Flat},    {"txtCPC", Range::Flat},    {"txtPCCD", Range::Percent}, {"txtPCCP", Range::Percent},
};

// The tolerance is money the payment window compares with what is tendered.
std::optional<CheckFailure> checkTolerance(const BoxTexts &texts)
{
    // The tolerance must read as an amount, be zero or more and fit what the payment window
    // accepts; the message quotes that largest amount.
    const std::optional<Money> t = parseTypedAmount(texts.value(QStringLiteral("txtTolerance")));
    if (t && *t >= Money() && payment::typedAmountFits(*t)) return std::nullopt;
    return CheckFailure{QStringLiteral("Overage/Underage Tolerance must be from $0.00 to %1.")
                            .arg(formatNumber(payment::largestTypedAmount(), QStringLiteral("$###,###,##0.00"))),
                        QString::fromLatin1(RatesTitle), QStringLiteral("txtTolerance")};
}

// Under the ratio formula a small Steb Ratio makes the school tax large: the
// tax on the largest assessment a bill carries must still fit an amount box.
std::optional<CheckFailure> checkSchoolFormula(const BoxTexts &texts)
{
    // Runs only with the formula ticked. Unreadable ratios and rates count as 0. Each of the two
    // millage rates is tried against the largest 32-bit assessment, 2,147,483,647; a face that
    // overflows Money or exceeds what the payment window accepts fails.
    if (!isOn(texts, "chkFormula")) return std::nullopt;
    const double steb = readNumber(texts.value(QStringLiteral("txtStebRatio"))).value_or(0);
    const double market = readNumber(texts.value(QStringLiteral("txtMarketRatio"))).value_or(0);
    bool fits = true;
    for (const char *mills : {"txtSMR", "txtS1MR"}) {
        try {
            const double rate = readNumber(texts.value(QLatin1String(mills))).value_or(0);
            fits = fits && payment::typedAmountFits(adjust::faceFromFormula(std::numeric_limits<qint32>::max(), steb, market, rate));
        } catch (const MoneyOverflow &) {
            fits = false;
        }
    }
    if (fits) return std::nullopt;
    return CheckFailure{QStringLiteral("Steb Ratio is too small: with this Market Ratio and these millage rates the "
                                       "school taxes could not be computed. A tax must stay below %1.")
                            .arg(formatNumber(Money::fromDollars(1000000000000), QStringLiteral("$###,###,##0.00"))),
                        QString::fromLatin1(RatesTitle), QStringLiteral("txtStebRatio")};
}

// How a column's value is taken from its box.
enum class Kind {
    Number,    // a rate: the number the text reads as
    Amount,    // money: ten-thousandths
    Text,      // as typed
    Date,      // ISO date; a blank box stores no date
    Flag,      // 1 when the check box is on, else 0
    EarlyLate, // "E" when the (early) option is on, else "L"
    YesNo,     // "Y" when the check box is on, else "N"
};
struct ColumnSource {
    const char *column;
    const char *box;
    Kind kind;
};

QVariant valueOf(const BoxTexts &texts, const ColumnSource &c)
{
    // Every kind reads the box by name; a box missing from the map reads as blank.
    const QString text = texts.value(QLatin1String(c.box));
    switch (c.kind) {
    // The checks have read every rate and amount; one that does not read is never stored as zero.
    case Kind::Number: {
        const std::optional<double> n = readNumber(text);
        if (!n) throw std::invalid_argument("the " + std::string(c.box) + " box does not hold a number");
        return *n;
    }
    case Kind::Amount: {
        const std::optional<Money> m = parseTypedAmount(text);
        if (!m) throw std::invalid_argument("the " + std::string(c.box) + " box does not hold an amount");
        return m->toDb();
    }
    case Kind::Text: return text;
    case Kind::Date: {
        const std::optional<QDate> d = parseTypedDate(text);
        // A blank or unreadable date stores a null string value rather than an empty one.
        return d ? QVariant(toIsoDate(*d)) : QVariant(QMetaType::fromType<QString>());
    }
    // Flag stores an integer; the code kinds store a one-letter string.
    case Kind::Flag: return isOn(texts, c.box) ? 1 : 0;
    case Kind::EarlyLate: return isOn(texts, c.box) ? QStringLiteral("E") : QStringLiteral("L");
    case Kind::YesNo: return isOn(texts, c.box) ? QStringLiteral("Y") : QStringLiteral("N");
    }
    // Reached only for a Kind value outside the listed ones.
    return {};
}

QList<Assignment> assignments(const BoxTexts &texts, std::span<const ColumnSource> columns)
{
    QList<Assignment> list;
    // Pairs are kept in table order, which becomes the SET order of saveRow's UPDATE.
    for (const ColumnSource &c : columns) list.append({QLatin1String(c.column), valueOf(texts, c)});
    return list;
}

// One set of billing dates: columns prefix + MailDate ... from boxes boxPrefix + MailDate ...
void addDateSet(QList<Assignment> &list, const BoxTexts &texts, const QString &columnPrefix, const QString &boxPrefix)
{
    for (const char *name : billingDateColumns) {
        // The byte arrays keep the names alive while valueOf reads them through the temporary
        // ColumnSource.
        const QByteArray column = (columnPrefix + QLatin1String(name)).toLatin1();
        const QByteArray box = (boxPrefix + QLatin1String(name)).toLatin1();
        list.append({QLatin1String(column), valueOf(texts, {column.constData(), box.constData(), Kind::Date})});
    }
}

// The three installment dates: columns prefix + Payment1Date ... from txtPayment1Date ...
void addPaymentDates(QList<Assignment> &list, const BoxTexts &texts, const QString &columnPrefix)
{
    for (int n = 1; n <= 3; ++n) {
        // Column prefix "Late" gives LatePayment1Date; the box name is the same for both sets.
        const QByteArray column = (columnPrefix + QStringLiteral("Payment%1Date").arg(n)).toLatin1();
        const QByteArray box = QStringLiteral("txtPayment%1Date").arg(n).toLatin1();
        list.append({QLatin1String(column), valueOf(texts, {column.constData(), box.constData(), Kind::Date})});
    }
}

const ColumnSource kTownshipRatesAndTexts[] = {
    {"TMR", "txtTMR", Kind::Number}, {"LMR", "txtLMR", Kind::Number}, {"TMO", "txtTMO", Kind::Number},
    {"TPC", "txtTPC", Kind::Number}, {"TD", "txtTD", Kind::Number}, {"TP", "txtTP", Kind::Number},
    {"PCTD", "txtPCTD", Kind::Number}, {"PCTP", "txtPCTP", Kind::Number},
    {"Line1", "txtLine1", Kind::Text}, {"Line2", "txtLine2", Kind::Text}, {"Line3", "txtLine3", Kind::Text},
    {"Line4", "txtLine4", Kind::Text}, {"Line5", "txtLine5", Kind::Text}, {"Line6", "txtLine6", Kind::Text},
    {"Line7", "txtLine7", Kind::Text}, {"TCPhone", "txtTCPhone", Kind::Text},
    {"PrintEscrow", "chkPrintEscrow", Kind::Flag},
    {"LateLine1", "txtLateLine1", Kind::Text}, {"LateLine2", "txtLateLine2", Kind::Text},
    {"LateLine3", "txtLateLine3", Kind::Text}, {"LateLine4", "txtLateLine4", Kind::Text},
    {"LateLine5", "txtLateLine5", Kind::Text}, {"LateLine6", "txtLateLine6", Kind::Text},
    {"LateLine7", "txtLateLine7", Kind::Text}, {"LateTCPhone", "txtLateTCPhone", Kind::Text},
    {"LatePrintEscrow", "chkLatePrintEscrow", Kind::Flag},
};
// The time frames are stored from the Early option alone: "E" when it is on, otherwise "L".
const ColumnSource kTownshipCodes[] = {
    {"BillCounty", "optBillCountyEarly", Kind::EarlyLate}, {"BillTwp", "optBillTwpEarly", Kind::EarlyLate},
    {"Tolerance", "txtTolerance", Kind::Amount},
};

const ColumnSource kSchoolRates[] = {
    {"SMR", "txtSMR", Kind::Number}, {"SMO", "txtSMO", Kind::Number}, {"SPC", "txtSPC", Kind::Number},
    {"SD", "txtSD", Kind::Number}, {"SP", "txtSP", Kind::Number}, {"PCSD", "txtPCSD", Kind::Number},
    {"PCSP", "txtPCSP", Kind::Number}, {"S1MR", "txtS1MR", Kind::Number},
    {"S1TaxName", "txtS1TaxName", Kind::Text},
};
// BillSchool likewise stores "E" or "L" from the Early option; the formula tick stores "Y" or "N".
const ColumnSource kSchoolCodes[] = {
    {"BillSchool", "optBillSchoolEarly", Kind::EarlyLate}, {"SchoolFormula", "chkFormula", Kind::YesNo},
    {"SchoolStebRatio", "txtStebRatio", Kind::Number}, {"SchoolMarketRatio", "txtMarketRatio", Kind::Number},
    {"HSExclusion", "txtHSExclusion", Kind::Number}, {"FSExclusion", "txtFSExclusion", Kind::Number},
};

// The special tax name goes into S1TaxName from txtC1TaxName; no date or code columns are written
// for the county row.
const ColumnSource kCountyColumns[] = {
    {"SMR", "txtCMR", Kind::Number}, {"SMO", "txtCMO", Kind::Number}, {"SPC", "txtCPC", Kind::Number},
    {"SD", "txtCD", Kind::Number}, {"SP", "txtCP", Kind::Number}, {"PCSD", "txtPCCD", Kind::Number},
    {"PCSP", "txtPCCP", Kind::Number}, {"S1MR", "txtC1MR", Kind::Number},
    {"S1TaxName", "txtC1TaxName", Kind::Text},
};

} // namespace

namespace {
std::optional<CheckFailure> checkTownshipBoxes(BoxTexts &texts, bool installmentDates)
{
    // Checks stop at the first failure in this order: time frames, early then late dates,
    // installment dates when wanted, blanks to zero, numbers, ranges, tolerance. Blanks are zeroed
    // even when a later check fails.
    if (auto f = checkTimeFrame(texts, "optBillTwpEarly", "optBillTwpLate",
                                "Twp/Boro/City Billing Time Frame must be selected."))
        return f;
    if (auto f = checkTimeFrame(texts, "optBillCountyEarly", "optBillCountyLate",
                                "County Billing Time Frame must be selected."))
        return f;
    for (std::span<const BoxMessage> group : {std::span<const BoxMessage>(kEarlyDates), std::span<const BoxMessage>(kLateDates)})
        if (auto f = checkDateGroup(texts, group)) return f;
    if (installmentDates)
        if (auto f = checkDateGroup(texts, kTownshipPaymentDates)) return f;
    zeroBlanks(texts, kTownshipNumbers);
    if (auto f = checkNumbers(texts, kTownshipNumbers, "txtTolerance")) return f;
    if (auto f = checkRanges(texts, kTownshipNumbers, kTownshipRanges)) return f;
    return checkTolerance(texts);
}

QList<Assignment> townshipColumns(const BoxTexts &texts, bool installmentDates)
{
    QList<Assignment> list = assignments(texts, kTownshipRatesAndTexts);
    // The early set has no column prefix and reads the unprefixed txt boxes.
    addDateSet(list, texts, QString(), QStringLiteral("txt"));
    if (installmentDates) addPaymentDates(list, texts, QString());
    addDateSet(list, texts, QStringLiteral("Late"), QStringLiteral("txtLate"));
    list += assignments(texts, kTownshipCodes);
    return list;
}
} // namespace

// The two variants differ only in whether installment dates are checked; the matching assignment
// variants also leave out those columns.
std::optional<CheckFailure> checkTownship(BoxTexts &texts) { return checkTownshipBoxes(texts, true); }
std::optional<CheckFailure> checkTownshipNoInstallmentDates(BoxTexts &texts) { return checkTownshipBoxes(texts, false); }

std::optional<CheckFailure> checkSchool(BoxTexts &texts)
{
    if (auto f = checkTimeFrame(texts, "optBillSchoolEarly", "optBillSchoolLate",
                                "School Billing Time Frame must be selected."))
        return f;
    if (auto f = checkDateGroup(texts, kSchoolDates)) return f;
    if (auto f = checkDateGroup(texts, kSchoolPaymentDates)) return f;
    // The zero list adds the ratios and exclusions but not S1TaxName, so a blank special tax name
    // stays blank.
    zeroBlanks(texts, kSchoolZeroed);
    if (auto f = checkNumbers(texts, kSchoolNumbers)) return f;
    if (auto f = checkRanges(texts, kSchoolNumbers, kSchoolRanges)) return f;
    return checkSchoolFormula(texts);
}

std::optional<CheckFailure> checkCounty(BoxTexts &texts)
{
    // The county window has no time frame or dates, only its eight rates.
    zeroBlanks(texts, kCountyNumbers);
    if (auto f = checkNumbers(texts, kCountyNumbers)) return f;
    return checkRanges(texts, kCountyNumbers, kCountyRanges);
}

QList<Assignment> townshipAssignments(const BoxTexts &texts) { return townshipColumns(texts, true); }
QList<Assignment> townshipAssignmentsNoInstallmentDates(const BoxTexts &texts) { return townshipColumns(texts, false); }

// The school window shows one set of dates and writes it into both sets.
QList<Assignment> schoolAssignments(const BoxTexts &texts)
{
    QList<Assignment> list = assignments(texts, kSchoolRates);
    // The same txt boxes fill both the unprefixed and the "Late" columns, so the early and late
    // sets are stored alike.
    for (const QString &set : {QString(), QStringLiteral("Late")}) {
        addDateSet(list, texts, set, QStringLiteral("txt"));
        addPaymentDates(list, texts, set);
    }
    list += assignments(texts, kSchoolCodes);
    return list;
}
QList<Assignment> countyAssignments(const BoxTexts &texts) { return assignments(texts, kCountyColumns); }

// ---- Saving -------------------------------------------------------------

QString reason(const DbError &e)
{
    QString text = QString::fromUtf8(e.what());
    // A trailing " [ ... ]" suffix is cut, e.g. "table locked [5]" becomes "table locked"; a
    // message that starts with " [" is kept whole.
    const qsizetype bracket = text.lastIndexOf(QLatin1String(" ["));
    if (bracket > 0 && text.endsWith(u']')) text.truncate(bracket);
    return text.trimmed();
}

SaveResult saveRow(const RowKey &key, const QList<Assignment> &values)
{
    QStringList sets;
    QVariantList params;
    for (const Assignment &a : values) {
        sets << a.column + QStringLiteral(" = ?");
        params << a.value;
    }
    // Parameters follow the SET placeholders in the order of `values`, then the key placeholders,
    // which must stay in this order.
    params << key.district << key.ward << key.taxYear;
    const QString sql = QStringLiteral("UPDATE Millfile SET ") + sets.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE District = ? AND Ward = ? AND TaxYear = ?");
    try {
        Transaction t;
        const int changed = ExecuteSQL(sql, params);
        // Any count other than one returns before commit.
        if (changed != 1) {
            return {QStringLiteral("Nothing was saved: the millage row of district %1, ward %2 and tax year %3 "
                                   "is no longer on file.")
                        .arg(key.district, key.ward, key.taxYear)};
        }
        t.commit();
    } catch (const DbError &e) {
        // The database's text is shown with its bracketed suffix cut by reason.
        return {QStringLiteral("Nothing was saved: the database refused the millage row.\n\n%1").arg(reason(e))};
    }
    // Announced only after a commit; the C/T bill window reloads its collector rows on it. An
    // empty SaveResult means success.
    MillfileWatch::announceSaved();
    return {};
}

} // namespace millage
