#pragma once
// The paid-refunds report: each refund of a paid bill recorded in a range of
// dates, as a block with the refund split by taxing body, then their number
// and sum. Drawn in Arial on a portrait letter page, texts placed by position.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>
#include "fundamounts.h"
#include "money.h"

class PrintSurface;

namespace refundpaid {

struct RefundRow {
    QString control, billNo, recNum, map3, map4, map5;
    int adjNo = 0;
    QString name, addr1, addr2, city, state, zipCode, zipCode2, reason;
    Money refund;
    QDate refundDate;
    FundAmounts funds; // Funds::columns() order
};

// The refunds whose RDate lies in the range (both days), by bill number.
std::vector<RefundRow> loadRefunds(const QDate &from, const QDate &to);

// The refund split by taxing body: county (county, library, county special),
// municipal (township and its three special taxes), school, and all 27 columns.
struct BodySums {
    Money county, municipal, school, total;
};
BodySums bodySums(const FundAmounts &f);

// The bill number right-justified in six places, "-" and the version when adjusted.
QString billText(const QString &billNo, int adjNo);
// "$###,###,###.00".
QString amountText(Money value);
// "Borough" for "B", "Township" for anything else.
QString municipalWordFor(const QString &btFlag);

struct HeadingData {
    QString municipality, municipalWord;
    QString startText, endText;
};

using Progress = std::function<void(const RefundRow &)>;
// The whole report; a new page with its heading when a block would start
// past the printable height less 1000. The caller ends the job.
void drawPaidRefunds(PrintSurface &s, const HeadingData &h, const std::vector<RefundRow> &rows,
                     const Progress &progress = {});

} // namespace refundpaid
