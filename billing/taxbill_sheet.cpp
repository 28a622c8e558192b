/*
 * Lays out one printed tax-bill sheet for each window kind. The face goes at the top. The school
 * sheet follows it with its coupon strip, and the county and municipal sheet with the installment
 * notice and then its coupon strip. Each block starts at its fixed origin, or kBlockGap below the
 * block above when that block reaches further down. The school sheet may add a second page
 * carrying the address page.
 */
#include "taxbill_sheet.h"

#include "taxbill_coupons.h"
#include "taxbill_face.h"

namespace taxbill {

// Example: a face ending at 6450 pushes school coupons meant for 6400 down to 6550; a face ending
// at 6000 leaves them at 6400.
static double belowFace(int faceBottom, double top) { return qMax(top, faceBottom + kBlockGap); }

void printSchoolSheet(BillCanvas &c, const TaxBill &bill, bool addressPage, Edition edition)
{
    TaxBillFace face(c, bill, TaxBillKind::School);
    face.draw(0);
    TaxBillCoupons(c, bill, CouponStrip::School, edition).draw(belowFace(face.bottom(), kSchoolCouponsTop));
    if (!addressPage) return;
    c.surface().newPage();
    printAddressPage(c, bill, kAddressPageTop);
}

void printCountyMunicipalSheet(BillCanvas &c, const TaxBill &bill)
{
    TaxBillFace face(c, bill, TaxBillKind::CountyMunicipal);
    face.draw(0);
    // The notice's returned bottom feeds the coupon origin below, so the notice must be drawn
    // before the strip.
    const double noticeBottom = printInstallmentNotice(c, belowFace(face.bottom(), kInstallmentNoticeTop));
    TaxBillCoupons(c, bill, CouponStrip::Municipal, Edition::Main)
        .draw(qMax(kMunicipalCouponsTop, noticeBottom + kBlockGap));
}

double printInstallmentNotice(BillCanvas &c, double pageTop)
{
    c.setFont(QStringLiteral("ARIAL"), 12, false);
    c.setY(pageTop);
    // Centres each line across the 10550-wide span that starts at 500, so the right edge is 11050.
    const auto centred = [&c](const QString &text) { c.printLineAt(500 + (10550 - c.roundedWidth(text)) / 2.0, text); };
    centred(QStringLiteral("Persons with disabilities will be accommodated after reasonable notice has been given."));
    c.emptyLine();
    c.emptyLine();
    centred(QStringLiteral("If you choose the installment option, please use the coupons provided"));
    centred(QStringLiteral("and send only exact payments indicated on the coupon to your Tax Collector."));
    return c.y();
}

} // namespace taxbill
