#pragma once
// The upper part of a printed tax bill: heading band, taxpayer block, tax
// table, payable-to block and collection notice, bill number with its
// barcode, escrow line, payment schedule, office hours and copy label.
// One routine per region, drawn in that order from the bill's origin.
#include "format.h"
#include "taxbill_canvas.h"
#include "taxbill_engine.h"

// Shared texts of the face and the strips.
namespace billtext {
inline QString taxAmount(Money m) { return formatNumber(m, QStringLiteral("#########.00")); }
}

namespace taxbill {
// "Pay Tax Collector before" the last day to pay, and to whom and where taxes
// are payable after it, from the current line. With `keepEmptyAddressLine`
// the Tax Claim Bureau's address keeps the place of an empty address line;
// without, an empty line is left out.
void printCollectionNotice(BillCanvas &c, const TaxBill &bill, bool keepEmptyAddressLine);
}

class TaxBillFace {
public:
    TaxBillFace(BillCanvas &c, const TaxBill &bill, TaxBillKind kind) : c_(c), b_(bill), kind_(kind) {}

    // Draws the whole face from `pageTop`.
    void draw(double pageTop = 0);

    // Working values, kept as whole twips, for the tests.
    int headerRowBottom() const { return headerRowBottom_; }
    int noticeBoxTop() const { return noticeBoxTop_; }
    int officeHoursX() const { return officeHoursX_; }
    int copyLabelTop() const { return copyLabelTop_; }

    // Regions other bills share, drawn from the origin set here.
    void setOrigin(double pageTop) { top_ = pageTop; }
    void headingBand();
    void taxpayerBlock();
    void tableHeader();

private:
    bool school() const { return kind_ == TaxBillKind::School; }

    void schoolTaxTable();
    void municipalTaxTable();
    void assessedValue();
    void payableTo();
    void collectionNotice();
    void billNumber();
    void escrowLine();
    void paymentSchedule();
    void scheduleNotice();
    void placeOfficeHours();
    void officeHours();
    void copyLabel();

    void centredNotice(const QString &text, bool bold);
    double millsEdge();
    double faceTaxEdge();
    void figureAtAssessmentEdge(const QString &text);

    BillCanvas &c_;
    const TaxBill &b_;
    TaxBillKind kind_;
    double top_ = 0;
    int headerRowBottom_ = 0;
    int noticeBoxTop_ = 0;
    int officeHoursTop_ = 0;
    int officeHoursX_ = 0;
    int copyLabelTop_ = 0;
};
