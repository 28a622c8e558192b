#pragma once
// The printed sheets of the two tax-bill windows, each block at its own
// origin. The caller owns the page: it ends the page after a sheet.
#include "appstate.h"
#include "taxbill_canvas.h"
#include "taxbill_engine.h"

namespace taxbill {
inline constexpr double kSchoolCouponsTop = 6400;
inline constexpr double kInstallmentNoticeTop = 7000;
inline constexpr double kMunicipalCouponsTop = 8400;
inline constexpr double kAddressPageTop = 1000;
// A block starts at its own origin, or this far below the block above
// when that one reaches further down.
inline constexpr double kBlockGap = 100;

// Face and school coupon strip (moved down below a face that reaches past
// its origin); with `addressPage`, a new page with the
// address page for a window envelope. The edition decides whether the
// strip offers the bill's installments.
void printSchoolSheet(BillCanvas &c, const TaxBill &bill, bool addressPage, Edition edition);
// Face, installment notice and municipal coupon strip.
void printCountyMunicipalSheet(BillCanvas &c, const TaxBill &bill);

// Returns the line below the notice.
double printInstallmentNotice(BillCanvas &c, double pageTop);
void printAddressPage(BillCanvas &c, const TaxBill &bill, double pageTop);
}
