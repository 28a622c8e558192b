#pragma once
// The county's and the collector's Millfile rows: rates, billing time frames,
// the two sets of billing dates, bill texts and the payment tolerance. Every
// window reads them through here, and the millage windows announce a save, so
// an open window picks up the new values before it next computes.
#include <QDate>
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include "money.h"

// One set of billing dates in the order of the billing-date boxes: mail date,
// last day of discount, first and last day of face, first day of penalty,
// last day to pay, tax claim date.
struct BillingDate {
    enum : int { Mail, Disc, Face1, Face2, Pen, Last, Tax, Count };
};
using BillingDates = std::array<std::optional<QDate>, BillingDate::Count>;
// The early set's column names in that order; the late set's carry "Late" in front.
inline constexpr std::array<const char *, BillingDate::Count> billingDateColumns = {
    "MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate"};

// One Millfile row. A null text reads as empty; a null or empty date as no
// date. Codes are trimmed; texts are as stored.
struct MillfileRow {
    QString district, ward, taxYear;

    // S-columns: the county's rates in the county row, the school's in the collector's.
    double smr = 0, s1mr = 0, sd = 0, sp = 0, smo = 0, spc = 0, pcsd = 0, pcsp = 0;
    QString s1TaxName;
    // The municipality's rates and the county library millage (collector's row).
    double tmr = 0, td = 0, tp = 0, tmo = 0, tpc = 0, pctd = 0, pctp = 0, lmr = 0;
    // The school formula and the Act 1 exclusions.
    QString schoolFormula, school1Formula;
    double schoolStebRatio = 0, schoolMarketRatio = 0, school1StebRatio = 0, school1MarketRatio = 0;
    // The same columns as stored, NULL kept apart from empty or 0: the
    // adjustment reads a NULL formula as the formula in use.
    std::optional<QString> storedSchoolFormula, storedSchool1Formula;
    std::optional<double> storedSchoolStebRatio, storedSchoolMarketRatio, storedSchool1StebRatio,
        storedSchool1MarketRatio;
    double hsExclusion = 0, fsExclusion = 0;
    Money tolerance;

    // BillingTimeFrame of each body: "E" the early set, "L" the late one.
    QString billCounty, billTwp, billSchool;
    BillingDates early, late;
    std::array<std::optional<QDate>, 3> payment, latePayment;

    // Bill texts of the early and the late set.
    std::array<QString, 7> line, lateLine;
    std::array<QString, 5> lineA; // Line1A..Line5A
    QString tcPhone, lateTcPhone;
    bool printEscrow = false, latePrintEscrow = false;
    QString pLine1, pLine2, latePLine1, latePLine2;
};

namespace millfile {

inline const QString CountyDistrict = QStringLiteral("00");
inline const QString CountyWard = QStringLiteral("0");

// The first row of that district and ward (a database holds one tax year);
// nullopt when there is none. Throws DbError when the read fails.
std::optional<MillfileRow> readRow(const QString &district, const QString &ward);
std::optional<MillfileRow> readCountyRow();
// The row of that tax year, or the one of the latest tax year when none is given.
std::optional<MillfileRow> readYearRow(const QString &district, const QString &ward,
                                       const std::optional<QString> &taxYear);

// The collector's District and Ward (the first row of tbl_District) and both rows.
struct Rows {
    QString district, ward;       // empty when tbl_District holds no row
    bool hasDistrict = false;
    std::optional<MillfileRow> county, collector;
};
// Throws DbError when a read fails; missing rows are left for the caller to judge.
Rows readRows();

} // namespace millfile

// Tells open windows that a Millfile row was saved.
class MillfileWatch : public QObject {
    Q_OBJECT
public:
    static MillfileWatch &instance();
    // Called by whatever writes a Millfile row, after the write is committed.
    static void announceSaved();

signals:
    void saved();
};
