#pragma once
// The school edition's county/municipal notice: the municipal tax and its
// special taxes, drawn twice on one sheet with a tear line between the
// copies, and the window-envelope address page that may come first.
#include <array>
#include "taxbill_canvas.h"
#include "taxbill_engine.h"

namespace ctbill {

inline constexpr double kUpperCopyTop = 50;
inline constexpr double kLowerCopyTop = 7300;
inline constexpr double kTearLineY = 7620;

// One special tax of the collector's municipality, as the notice names it.
struct SpecialTax {
    QString name; // upper case, cut or filled to 10 characters; blank without a tax
    double mills = 0;
};
using SpecialTaxes = std::array<SpecialTax, 3>;

// The collector's special taxes, in TaxKey order.
SpecialTaxes readSpecialTaxes(const QString &district, const QString &ward);

// One copy of the notice. The working values are kept as whole twips so the
// tests can check them.
class Face {
public:
    Face(BillCanvas &c, const TaxBill &bill, const SpecialTaxes &specials) : c_(c), b_(bill), sp_(specials) {}

    void draw(double billTop);

    int scheduleColumnX() const { return periodX_; }
    int noticeBoxTop() const { return noticeBoxTop_; }
    int officeHoursX() const { return officeHoursX_; }
    int copyLabelTop() const { return copyLabelTop_; }

private:
    void mailDate();
    void billNumber();
    void escrowNotice();
    void installmentNotice();
    void taxRows(int firstRowY);
    void schedule();
    void scheduleNotice();
    void parcelBlock();
    void payableTo();
    void placeOfficeHours();
    void officeHours();
    void payBeforeSentences();
    void disabilitiesNotice();
    void copyLabel();

    QString districtKey() const { return b_.millfile.districtWard(); }

    BillCanvas &c_;
    const TaxBill &b_;
    const SpecialTaxes &sp_;
    double top_ = 0;
    int belowNotices_ = 0;
    int rowsBottom_ = 0;
    int periodX_ = 0;
    int belowPenaltyRow_ = 0;
    int noticeBoxTop_ = 0;
    int blockTop_ = 0;
    int officeHoursTop_ = 0;
    int officeHoursX_ = 0;
    int pLine2Y_ = 0;
    int copyLabelTop_ = 0;
};

// The tear line between the copies, centred on the notice's width.
void tearLine(BillCanvas &c);
// Address page, then (on a new page) both copies: what one press prints.
void printSheet(BillCanvas &c, const TaxBill &bill, const SpecialTaxes &specials, bool addressPage);
void printAddressPage(BillCanvas &c, const TaxBill &bill);

} // namespace ctbill
