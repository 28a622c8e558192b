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
// without, an empty line is left out. The first line ends short of
// `firstEnd`, the others short of `end`.
struct CollectionNoticeLines {
    QString payBefore, payableAfter, address; // an empty address is not printed
};
CollectionNoticeLines collectionNoticeLines(const TaxBill &bill, bool keepEmptyAddressLine);
void printCollectionNotice(BillCanvas &c, const TaxBill &bill, bool keepEmptyAddressLine, double firstEnd,
                           double end);

// Where the office hours stand: 1000 right of the widest of the collector's
// lines (measured regular), at least 5000, and 6000 when every line of the
// column fits there whole; never right of the column the schedule stands
// in, so long collector's lines are set smaller rather than the hours
// pushed off the sheet.
int officeHoursColumn(BillCanvas &c, const TaxBill &bill, bool line1AInPayableTo);
inline constexpr int kRightColumnX = 6000;

// An assessment line: the label at 500 and the figure right-aligned at 3000
// on its rounded width; a long figure sets the label smaller, never over it.
void printAssessmentLine(BillCanvas &c, const QString &label, const QString &figure);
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
    // The lowest point the face reaches: what follows on the sheet starts below it.
    int bottom() const { return bottom_; }

    // Regions other bills share, drawn from the origin set here.
    void setOrigin(double pageTop) { top_ = pageTop; }
    void headingBand();
    // The taxpayer's lines end short of `end`, the nearest thing on their right.
    void taxpayerBlock(double end = taxbill::kRightColumnX - 100);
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

    BillCanvas &c_;
    const TaxBill &b_;
    TaxBillKind kind_;
    double top_ = 0;
    int headerRowBottom_ = 0;
    int noticeBoxTop_ = 0;
    int officeHoursTop_ = 0;
    int officeHoursX_ = 0;
    int copyLabelTop_ = 0;
    double leftColumnY_ = 0;
    int bottom_ = 0;
};
