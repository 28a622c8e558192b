#pragma once
// Reads what the balance summary report needs, in one scan of each table:
// the labels, the duplicate, the money rows grouped by their flags and the
// bill versions with their bills as billed. Throws DbError when a read fails.
#include "summary_figures.h"

namespace summary {

Labels readLabels();
DuplicateFigures readDuplicate();
MoneyTables readMoneyTables();
AdjustmentFigures readAdjustments();
// All of the above, folded into the report's figures.
SummaryData readSummaryData();

} // namespace summary
