#pragma once
// The sample tax year: one municipality of Ostervane County, its rates,
// billing dates, bill texts and lookup tables.
#include <QSqlDatabase>
#include <QtGlobal>

namespace sampledb {

inline constexpr const char *kDistrict = "13";
inline constexpr const char *kWard = "1";
inline constexpr const char *kTaxYear = "2015";
// The first part of every map number: the district and its section.
inline constexpr const char *kMap3 = "13001";

// Rates as whole ten-thousandths, so every amount is worked exactly:
// mills per 1,000 of assessed value, discount and penalty in per cent.
struct SampleRates {
    qint64 countyMills = 29250;         // 2.925 (county row SMR)
    qint64 countySpecialMills = 2500;   // 0.25  (county row S1MR)
    qint64 libraryMills = 3000;         // 0.30  (LMR)
    qint64 twpMills = 12500;            // 1.25  (TMR)
    qint64 spec1Mills = 5000;           // 0.50  fire tax, first in TaxKey order
    qint64 spec2Mills = 2500;           // 0.25  street light tax
    qint64 schoolMills = 198720;        // 19.872 (collector's SMR)
    qint64 schoolSpecialMills = 4500;   // 0.45  (collector's S1MR)
    qint64 countyDiscount = 20000, countyPenalty = 100000;
    qint64 twpDiscount = 20000, twpPenalty = 100000;
    qint64 schoolDiscount = 20000, schoolPenalty = 100000;
    int hsExclusion = 15000;            // assessed dollars taken off the school tax
    int fsExclusion = 7500;
};
const SampleRates &sampleRates();

struct LandUseCode {
    const char *code;
    const char *description;
};
// The land-use codes of tbl_LandUse.
const LandUseCode *landUseCodes(int *count);
const char *landUseDescription(const char *code);

// Every table of the year except the bills; throws DbError.
void writeYearSettings(const QSqlDatabase &db);

} // namespace sampledb
