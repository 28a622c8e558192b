#pragma once
// One bill as the returns read it: the flags and identity of its TCMaster
// row, the amounts of its current version (the latest adjustment, or the bill
// as first billed) and its current name and address. Both the proof and the
// workbook walk the duplicate through this reader.
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include "money.h"

namespace returns {

// The amounts of one version of a bill.
struct BillAmounts {
    Money county, pCounty, library, pLibrary, c1Face, pC1Face;
    Money twp, pTwp, s1Face, pS1Face, s2Face, pS2Face, s3Face, pS3Face;
    Money school, pSchool, sch1Face, pSch1Face;
    std::array<Money, 3> payment{}, penPayment{};
    qint64 land = 0, impr = 0, total = 0;

    Money countyFace() const { return county + library + c1Face; }
    Money municipalFace() const { return twp + s1Face + s2Face + s3Face; }
    Money schoolFace() const { return school + sch1Face; }
    Money installmentFace() const { return payment[0] + payment[1] + payment[2]; }
};

struct OwnerAddress {
    QString name, addr1, addr2, city, state, zipCode, zipCode2;
};

// Flags are kept trimmed: a blank, an empty and a null flag all read "".
struct ReturnBill {
    QString district, ward, control, billNo, map3, map4, map5, name, desc1, hfFlag;
    QString cPayFlag, tPayFlag, sPayFlag;
    std::array<QString, 3> payFlag;
    bool adjusted = false;    // AdjFlag 'A'
    bool addressChanged = false; // CAddrFlag 'A'
    int adjNo = 0;            // of the current version when adjusted
    QString versionBillNo;    // BillNo of the current version when adjusted
    // Empty when the bill is flagged but its version row is missing.
    std::optional<BillAmounts> amounts;
    // Empty when the bill is flagged but its address row is missing.
    std::optional<OwnerAddress> owner;

    static bool isBlank(const QString &flag) { return flag.isEmpty(); }
    // Installments are booked under either pay flag, by edition.
    bool paysByInstallments() const { return tPayFlag == QLatin1String("I") || sPayFlag == QLatin1String("I"); }
    bool anyInstallmentOpen() const { return payFlag[0].isEmpty() || payFlag[1].isEmpty() || payFlag[2].isEmpty(); }
};

// What a walk reads besides the bill itself.
enum class WithAddress { No, Yes };

// Walks the bills that may still owe something, in BillNo order: a blank
// county, municipal or school flag, or an open installment. `visit` returns
// false to stop the walk.
void forEachUnpaidBill(WithAddress withAddress, const std::function<bool(const ReturnBill &)> &visit);

} // namespace returns
