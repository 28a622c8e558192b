/*
 * Draws a coupon strip top to bottom along the canvas's one running y: a bare tear line or
 * installment stubs # 3 and # 2, then the full-payment stub. Each stub starts with stubHeader and
 * records its content top. The payer block and the right-column texts both print from that top.
 * payerBlock leaves its bottom in payerBottom_ so installmentStub can end below whichever is
 * lower.
 */
#include "taxbill_coupons.h"

#include <cmath>
#include "format.h"

namespace {
constexpr double kStripLeft = 500;
constexpr double kStripWidth = 10550;
constexpr double kRight = kStripLeft + kStripWidth;
constexpr double kRightColumn = 0.75 * (kStripLeft + kStripWidth); // 8287.5
constexpr double kFullPaymentTop = 3440;
// The payer's lines end short of the barcode (4500) and of the full-payment
// table (4644.6) beside them; "Payable to:", below the table, short of the
// installment # 1 text centred on 8087.5.
constexpr double kPayerEnd = 4400;
constexpr double kPayableToEnd = 4950;
const QString kArial = QStringLiteral("ARIAL");

QString dollars(Money m) { return formatNumber(m, QStringLiteral("$###,###,###.00")); }
QString shortDate(const QDate &d) { return formatDate(d, QStringLiteral("mm/dd/yyyy")); }
QString percent(double rate) { return formatNumber(rate, QStringLiteral("0.00")) + QLatin1Char('%'); }
} // namespace

QString TaxBillCoupons::tearLineText(const BillCanvas &c)
{
    const QString unit = QStringLiteral("- ");
    // Starts from the count that the width ratio gives, then corrects it in both directions
    // against measured widths. For example, a unit 100 twips wide gives floor(10550 / 100) = 105
    // copies, which measure only 10500, so n steps up to 106.
    int n = qMax(1, static_cast<int>(std::floor(kStripWidth / c.width(unit))));
    while (n > 1 && c.width(unit.repeated(n - 1)) >= kStripWidth) --n;
    while (c.width(unit.repeated(n)) < kStripWidth) ++n;
    return unit.repeated(n);
}

void TaxBillCoupons::draw(double pageTop)
{
    c_.setFace(kArial);
    c_.setSize(9);
    c_.setY(pageTop);
    // Without installments, a bare tear line divides the face from the full-payment stub; each
    // installment stub brings its own tear line through stubHeader.
    if (!offersInstallments()) {
        tearLine();
    } else {
        installmentStub(3);
        installmentStub(2);
    }
    // A stub whose payer block reaches past its fixed place pushes the next one down.
    fullPaymentStub(qMax(pageTop + kFullPaymentTop, c_.y()));
}

void TaxBillCoupons::tearLine() { c_.printLineAt(kStripLeft, tearLineText(c_)); }

void TaxBillCoupons::stubHeader()
{
    tearLine();
    c_.setSize(10);
    c_.setBold(true);
    // printAt keeps the notice on the line, so the bill number, at 12 points, ends the same line
    // right-aligned at the strip's edge.
    c_.printAt(kStripLeft, QStringLiteral("TAX COLLECTOR COPY - MUST RETURN WITH PAYMENT FOR PROPER CREDIT"));
    c_.setSize(12);
    c_.printLineRightAt(kRight, QStringLiteral("BILL # ") + b_.parcel.billNo);
    c_.setSize(9);
    c_.setBold(false);
}

void TaxBillCoupons::stepHalfLine(bool up) { c_.moveY((up ? -0.5 : 0.5) * c_.lineHeight()); }

QString TaxBillCoupons::identification() const
{
    return QStringLiteral("District: ") + b_.parcel.district + QStringLiteral("     PIN #: ")
           + taxbill::pinText(b_.parcel.map);
}

void TaxBillCoupons::centredLine(double centre, const QString &text)
{
    c_.printLineAt(centre - c_.width(text) / 2, text);
}

void TaxBillCoupons::barcodeAt(double x, double y)
{
    // Municipal strips always get bars; school strips only when schoolBarcodeWanted allows. The
    // font goes back to Arial 9 after the bars are drawn at size 12.
    if (!barcodeWanted()) return;
    c_.setSize(12);
    c_.barcode(x, y, taxbill::barcodeData(b_.parcel.billNo));
    c_.setFace(kArial);
    c_.setSize(9);
}

void TaxBillCoupons::payerBlock(double y)
{
    const TaxBillAddress &a = b_.address;
    c_.setY(y);
    c_.printLineAddressAt(kStripLeft, kPayerEnd, a.name.toUpper());
    const bool noAddr1 = a.addr1.trimmed().isEmpty(), noAddr2 = a.addr2.trimmed().isEmpty();
    if (!noAddr1) c_.printLineAddressAt(kStripLeft, kPayerEnd, a.addr1);
    if (!noAddr2) c_.printLineAddressAt(kStripLeft, kPayerEnd, a.addr2);
    // A ZIP+4 kept in its own column prints where one stored with the ZIP would.
    const QString plus4 = a.zipCode.size() > 5 ? a.zipCode.mid(5, 4) : a.zipCode2;
    c_.printLineAddressAt(kStripLeft, kPayerEnd,
                          taxbill::rightTrimmed(a.city) + QLatin1Char(' ') + a.state + QStringLiteral("  ")
                              + a.zipCode.mid(0, 5) + QLatin1Char(' ') + plus4);
    // Empty lines stand in for lines missing from the billed address, so the Payable-to line's
    // place follows the billed address. A gap in the printed address raises it half a line.
    if (b_.billedAddress.addr1.trimmed().isEmpty()) c_.emptyLine();
    if (b_.billedAddress.addr2.trimmed().isEmpty()) c_.emptyLine();
    c_.emptyLine();
    if (noAddr1 || noAddr2) stepHalfLine(true);
    // An address of more lines than first billed would push the line past
    // the block's height, over the next stub's tear line: it stays where a
    // full address puts it.
    c_.setY(qMin(c_.y(), y + 5 * c_.lineHeight()));
    c_.printLineFittedAt(kStripLeft, kPayableToEnd, QStringLiteral("Payable to: ") + b_.millfile.line1);
    // installmentStub reads this to drop below whichever of the payer block and the right-hand
    // texts reaches lower.
    payerBottom_ = c_.y();
}

void TaxBillCoupons::installmentStub(int k)
{
    const int i = k - 1;
    // Installment k reads index k - 1 of paymentDate, payment and penPayment. draw passes 3 and
    // then 2; the full-payment stub prints # 1 from index 0.
    const QDate due = b_.millfile.paymentDate[i];
    stubHeader();
    stepHalfLine(false);
    // m is the content top shared by the payer block, the identification line and the barcode,
    // which starts 75 twips above it.
    const double m = c_.y();
    payerBlock(m);
    c_.setY(m);
    centredLine(kRightColumn, identification());
    barcodeAt(4500, m - 75);
    c_.setY(m);
    c_.emptyLine();
    stepHalfLine(false);
    c_.setBold(true);
    centredLine(kRightColumn, QStringLiteral("If using payment plan return this stub with"));
    centredLine(kRightColumn, QStringLiteral("Installment Payment # %1").arg(k));
    centredLine(kRightColumn, QStringLiteral("Due ") + shortDate(due) + QStringLiteral(" Pay Face Amount of ")
                                  + dollars(b_.amounts.payment[i]));
    centredLine(kRightColumn, QStringLiteral("After ") + shortDate(due) + QStringLiteral(" Pay Penalty Amount of ")
                                  + dollars(b_.amounts.penPayment[i]));
    c_.setBold(false);
    // The payer block is a line taller than the texts beside it; the next
    // stub's tear line comes below it.
    c_.setY(qMax(c_.y(), payerBottom_));
}

void TaxBillCoupons::fullPaymentStub(double y)
{
    const TaxBillAmounts &a = b_.amounts;
    const bool installments = offersInstallments();
    c_.setY(y);
    stubHeader();
    stepHalfLine(false);
    const double f = c_.y();
    // With a barcode the identification stops at 3900, short of the bars drawn from 4000; without
    // one it may run to kPayerEnd.
    c_.printLineFittedAt(kStripLeft, barcodeWanted() ? 3900 : kPayerEnd, identification());
    barcodeAt(4000, f - 75);
    c_.setY(f);
    c_.emptyLine();
    stepHalfLine(false);
    payerBlock(c_.y());
    c_.setY(f);
    c_.setBold(true);
    if (installments) {
        centredLine(kRightColumn, QStringLiteral("If you are paying your bill in full please return this portion"));
        centredLine(kRightColumn, QStringLiteral("of the bill with the payment as listed in the box below."));
    } else {
        // Two empty lines hold the table at the height that the two notice lines would give it.
        c_.emptyLine();
        c_.emptyLine();
    }
    stepHalfLine(false);
    c_.setBold(false);
    fullPaymentTable();
    if (!installments) return;

    c_.setBold(true);
    stepHalfLine(false);
    const QDate due = b_.millfile.paymentDate[0];
    centredLine(kRightColumn - 200, QStringLiteral("If using payment plan return this stub with Installment Payment # 1"));
    centredLine(kRightColumn, QStringLiteral("Due ") + shortDate(due) + QStringLiteral(" Pay Face Amount of ")
                                  + dollars(a.payment[0]));
    // Only district 51 lets a late first installment stand on the school bill.
    if (school() && b_.parcel.district != QLatin1String("51"))
        centredLine(kRightColumn, QStringLiteral("After ") + shortDate(due)
                                      + QStringLiteral(" no installment payments allowed by resolution"));
    else
        centredLine(kRightColumn, QStringLiteral("After ") + shortDate(due) + QStringLiteral(" Pay Penalty Amount of ")
                                      + dollars(a.penPayment[0]));
    c_.setBold(false);
}

void TaxBillCoupons::fullPaymentTable()
{
    const TaxBillMillfile &m = b_.millfile;
    const TaxBillAmounts &a = b_.amounts;
    const double h = c_.lineHeight();
    // The box is 40 twips taller than three lines, with 20 twips of padding above and inside its
    // top rule. Its left edge is 11050 − 10550 × 4.25 / 7 ≈ 4644.6.
    c_.moveY(20);
    const double top = c_.y();
    const double bottom = top + 3 * h + 40;
    const double left = kRight - kStripWidth * 4.25 / 7;
    c_.setDrawWidth(5);
    c_.line(left, top, kRight, top);
    c_.line(left, bottom, kRight, bottom);
    c_.line(left, top, left, bottom);
    c_.line(kRight, top, kRight, bottom);
    c_.setDrawWidth(3);
    c_.setY(top + 20);
    tableRow(QStringLiteral("Before"), shortDate(m.discDate), percent(school() ? m.sd : m.td),
             QStringLiteral("Discount"), dollars(school() ? a.dSchool : a.dMunicipal));
    tableRow(QStringLiteral("Between"), shortDate(m.faceDate1), QStringLiteral("And"), shortDate(m.faceDate2),
             dollars(school() ? a.school : a.municipal));
    tableRow(QStringLiteral("Beginning"), shortDate(m.penDate), percent(school() ? m.sp : m.tp),
             QStringLiteral("Penalty"), dollars(school() ? a.pSchool : a.pMunicipal));
    c_.setY(bottom);
    c_.moveY(20);
    c_.moveY(20);
}

void TaxBillCoupons::tableRow(const QString &c1, const QString &c2, const QString &c3, const QString &c4,
                              const QString &amount)
{
    constexpr double inset = 20;
    const double cells[] = {2.75, 3.625, 4.375, 5.25};
    const QString texts[] = {c1, c2, c3, c4};
    // Label columns sit at 2.75, 3.625, 4.375 and 5.25 sevenths of the strip width past the inset
    // left edge. For example, the first is at 520 + 10550 × 2.75 / 7 ≈ 4664.6. The amount ends at
    // 11030 and ends the line.
    for (int i = 0; i < 4; ++i) c_.printAt(kStripLeft + inset + kStripWidth * cells[i] / 7, texts[i]);
    c_.printLineRightAt(kStripLeft + kStripWidth - inset, amount);
}
