#pragma once
// The distributed refunds report: the refunds of one refund distribution,
// one six-line block each, and their number and sum.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>
#include "money.h"

class PrintSurface;

namespace distreport {

struct RefundRow {
    QString recNum;
    int recNumId = 0;
    QString control, billNo;
    int adjNo = 0;
    QString map3, map4, map5, name, addr1, addr2, city, state, zipCode, zipCode2, reason;
    Money refund;
    QDate refundDate;
};

// The typed refund distribution number as two digits, or nothing when it is
// not a whole number from 0 to 99 (such a number names no distribution).
std::optional<QString> refundDistributionNumber(const QString &typed);
// The refunds whose DisbNum is the tax year followed by the number, in
// receipt and refund-number order.
std::vector<RefundRow> loadRefunds(const QString &taxYear, const QString &number2);

struct RefundHeading {
    QString district, ward, municipality, number2;
};

QStringList refundHeading(const RefundHeading &h, int page, const QDate &today);
QStringList refundBlock(const RefundRow &r);
QStringList refundTotals(int count, Money total);

// The whole report on a surface: Courier New 9 bold, a new page with its
// heading when a block would start past the page height less 1000. The page
// number is the surface's own page, or ReportPageNo on the preview. The
// caller ends the job.
using RefundProgress = std::function<void(const RefundRow &)>;
void drawRefundReport(PrintSurface &s, const RefundHeading &h, const std::vector<RefundRow> &refunds,
                      bool preview, const RefundProgress &progress = {});

} // namespace distreport
