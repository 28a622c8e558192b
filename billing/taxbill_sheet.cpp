#include "taxbill_sheet.h"

#include "taxbill_coupons.h"
#include "taxbill_face.h"

namespace taxbill {

void printSchoolSheet(BillCanvas &c, const TaxBill &bill, bool addressPage)
{
    TaxBillFace(c, bill, TaxBillKind::School).draw(0);
    TaxBillCoupons(c, bill, CouponStrip::School).draw(kSchoolCouponsTop);
    if (!addressPage) return;
    c.surface().newPage();
    printAddressPage(c, bill, kAddressPageTop);
}

void printCountyMunicipalSheet(BillCanvas &c, const TaxBill &bill)
{
    TaxBillFace(c, bill, TaxBillKind::CountyMunicipal).draw(0);
    printInstallmentNotice(c, kInstallmentNoticeTop);
    TaxBillCoupons(c, bill, CouponStrip::Municipal).draw(kMunicipalCouponsTop);
}

void printInstallmentNotice(BillCanvas &c, double pageTop)
{
    c.setFont(QStringLiteral("ARIAL"), 12, false);
    c.setY(pageTop);
    const auto centred = [&c](const QString &text) { c.printLineAt(500 + (10550 - c.roundedWidth(text)) / 2.0, text); };
    centred(QStringLiteral("Persons with disabilities will be accommodated after reasonable notice has been given."));
    c.emptyLine();
    c.emptyLine();
    centred(QStringLiteral("If you choose the installment option, please use the coupons provided"));
    centred(QStringLiteral("and send only exact payments indicated on the coupon to your Tax Collector."));
}

} // namespace taxbill
