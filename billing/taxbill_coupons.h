#pragma once
// The coupon strip under a bill face: installment stubs # 3 and # 2 when the
// bill has installments, and the full-payment stub with its boxed table.
// The school strip prints the school tax; the municipal strip the municipal
// tax with its special taxes added in.
#include "taxbill_canvas.h"
#include "taxbill_engine.h"

enum class CouponStrip { School, Municipal };

class TaxBillCoupons {
public:
    TaxBillCoupons(BillCanvas &c, const TaxBill &bill, CouponStrip strip) : c_(c), b_(bill), strip_(strip) {}

    void draw(double pageTop);

    // The tear line's text: the shortest run of "- " at least 10550 twips
    // wide in the current font.
    static QString tearLineText(const BillCanvas &c);

private:
    bool school() const { return strip_ == CouponStrip::School; }
    bool barcodeWanted() const { return !school() || taxbill::schoolBarcodeWanted(b_.twpboro); }

    void tearLine();
    void stubHeader();
    void payerBlock(double y);
    void installmentStub(int k);
    void fullPaymentStub(double y);
    void fullPaymentTable();
    void tableRow(const QString &c1, const QString &c2, const QString &c3, const QString &c4, const QString &amount);
    void stepHalfLine(bool up);
    void barcodeAt(double x, double y);
    void centredLine(double centre, const QString &text);
    QString identification() const;

    BillCanvas &c_;
    const TaxBill &b_;
    CouponStrip strip_;
    double payerBottom_ = 0; // the line below the last payer block
};
