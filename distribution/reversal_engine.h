#pragma once
// Undoing the last receipt distribution of taxing bodies: its rows go, the
// receipts and voids it stamped get six blanks back, its tbl_DisbDates row
// goes, so the next run takes them again.
#include <QString>
#include <array>
#include <optional>
#include "distribution_engine.h"

namespace distribution {

struct ReversalResult {
    QString error; // why nothing was reversed
    bool ok() const { return error.isEmpty(); }
};

// Reverses, for each body given a number (the last distribution the window
// shows), that distribution, in the order county, municipality, school, all
// in one transaction. A body whose last distribution is no longer that number
// refuses the whole reversal.
ReversalResult reverseLastDistributions(const QString &taxYear, const std::array<std::optional<int>, kBodies> &last);

} // namespace distribution
