#pragma once
// The coupon strip under a bill face: installment stubs # 3 and # 2 when the
// bill has installments and they are this strip's body's money, and the
// full-payment stub with its boxed table.
// The school strip prints the school tax; the municipal strip the municipal
// tax with its special taxes added in.
#include "appstate.h"
#include "taxbill_canvas.h"
#include "taxbill_engine.h"

enum class CouponStrip { School, Municipal };

class TaxBillCoupons {
public:
    TaxBillCoupons(BillCanvas &c, const TaxBill &bill, CouponStrip strip, Edition edition)
        : c_(c), b_(bill), strip_(strip), edition_(edition)
    {
    }

    void draw(double pageTop);

    // The tear line's text: the shortest run of "- " at least 10550 twips
    // wide in the current font.
    static QString tearLineText(const BillCanvas &c);

private:
    bool school() const { return strip_ == CouponStrip::School; }
    bool barcodeWanted() const { return !school() || taxbill::schoolBarcodeWanted(b_.twpboro); }
    // The installments are one body's money, the school's in the school
    // edition and the municipality's in the main: only that body's strip
    // offers them.
    bool offersInstallments() const
    {
        return school() == (edition_ == Edition::School) && !b_.amounts.payment[0].isZero();
    }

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
    Edition edition_;
    double payerBottom_ = 0; // the line below the last payer block
};
