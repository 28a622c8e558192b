/*
 * Holds the data and text rules shared by the two distribution transfer windows. transferBodies
 * gives the three bodies in a fixed order, each with its control names, file word and messages. A
 * number box is first checked by transferNumberProblem, then rewritten by twoDigitNumber, joined
 * to the tax year by transferDisbId and turned into a file name that is looked for in
 * distributionFolder.
 */
#include "filetransfer.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include "db.h"
#include "disbdates.h"

const std::array<TransferBody, 3> &transferBodies()
{
    // Built once, on the first call. The windows use this order (county, township, school) as the
    // index into their own arrays of ticks and boxes.
    static const std::array<TransferBody, 3> bodies = {{
        {'C', QStringLiteral("chkCounty"), QStringLiteral("txtCDisbNum"), QStringLiteral("County"),
         QStringLiteral("County Distribution Number Must Be Specified"),
         QStringLiteral("County Distribution Number Must Be Numeric"), QStringLiteral("County Distribution File #"),
         QStringLiteral("County R/E Distribution # ")},
        {'T', QStringLiteral("chkTownship"), QStringLiteral("txtTDisbNum"), QStringLiteral("TwpBoroCity"),
         QStringLiteral("Twp/Boro/City Distribution Number Must Be Specified"),
         QStringLiteral("Twp/Boro/City Distribution Number Must Be Numeric"),
         QStringLiteral("Twp/Boro/City Distribution File #"), QStringLiteral("Twp/Boro/City R/E Distribution # ")},
        {'S', QStringLiteral("chkSchool"), QStringLiteral("txtSDisbNum"), QStringLiteral("School"),
         QStringLiteral("School Distribution Number Must Be Specified"),
         QStringLiteral("School Distribution Number Must Be Numeric"), QStringLiteral("School Distribution File #"),
         QStringLiteral("School R/E Distribution # ")},
    }};
    return bodies;
}

namespace {
// The text passes only when QString reads it as a double and the value is finite, so an infinite
// or NaN reading fails the check.
bool readsAsNumber(const QString &box, double *value)
{
    bool ok = false;
    const double v = box.trimmed().toDouble(&ok);
    if (ok && value) *value = v;
    return ok && std::isfinite(v);
}
} // namespace

QString transferNumberProblem(const TransferBody &body, const QString &box)
{
    // Blank or whitespace-only text counts as not specified. Anything else that is not a finite
    // number counts as not numeric.
    if (box.trimmed().isEmpty()) return body.notSpecified;
    if (!readsAsNumber(box, nullptr)) return body.notNumeric;
    return {};
}

QString twoDigitNumber(const QString &box)
{
    double v = 0;
    readsAsNumber(box, &v);
    // llround rounds halves away from zero: "2.5" gives 3 and then "03", and "-0.4" gives 0 and
    // then "00". "123" stays "123" because rightJustified never cuts.
    const long long whole = std::llround(v);
    const QString digits = QString::number(std::llabs(whole)).rightJustified(2, '0');
    return whole < 0 ? QStringLiteral("-") + digits : digits;
}

// Year "2024" and "07" give "202407". Year "2024" and "-03" are cut to "2024-0".
QString transferDisbId(const QString &taxYear, const QString &number) { return (taxYear + number).left(6); }

QString distributionFileName(const QString &district, const TransferBody &body, const QString &disbId)
{
    // District "13", the county body and id "202407" give "RE13County202407.txt".
    return QStringLiteral("RE") + district + body.fileWord + disbId + QStringLiteral(".txt");
}

QString distributionFolder()
{
    return QFileInfo(DbConnection::filePath()).absoluteDir().filePath(QStringLiteral("Distributions"));
}

QString highestDistributionNumber(QChar cts)
{
    // A body with no last number gets the empty text, so its box opens blank.
    const std::optional<int> n = distribution::lastDisbNum(cts);
    if (!n) return {};
    return QString::number(*n).rightJustified(2, '0');
}

QString transferSubject(const TransferBody &body, const QString &number, const QString &district,
                        const QString &ward)
{
    // The subject already ends in "# ", so the number follows it directly: "County R/E
    // Distribution # 07 - District 13-0".
    return body.subject + number + QStringLiteral(" - District ") + district + '-' + ward;
}
