#pragma once
// The 27 amount columns every bill row and money row carries, and the
// installment group.
#include <array>
#include <QString>
#include <QStringList>
#include "money.h"

namespace Funds {
// FundAmounts in their column order: face, discount, penalty per part.
inline const QStringList &columns()
{
    static const QStringList c = {
        "County", "DCounty", "PCounty", "Library", "DLibrary", "PLibrary",
        "C1Face", "DC1Face", "PC1Face", "Twp", "DTwp", "PTwp",
        "S1Face", "DS1Face", "PS1Face", "S2Face", "DS2Face", "PS2Face",
        "S3Face", "DS3Face", "PS3Face", "School", "DSchool", "PSchool",
        "Sch1Face", "DSch1Face", "PSch1Face"};
    return c;
}
// The nine parts' face columns, in order; the county owns the first three,
// the municipality the next four, the school the last two.
inline const QStringList &parts()
{
    static const QStringList p = {"County", "Library", "C1Face", "Twp", "S1Face",
                                  "S2Face", "S3Face", "School", "Sch1Face"};
    return p;
}
inline const QStringList &installmentColumns()
{
    static const QStringList c = {"Payment1", "Payment2", "Payment3",
                                  "PenPayment1", "PenPayment2", "PenPayment3"};
    return c;
}
}

struct FundAmounts {
    std::array<Money, 27> values{};
    Money &operator[](int i) { return values[static_cast<size_t>(i)]; }
    Money operator[](int i) const { return values[static_cast<size_t>(i)]; }
};
