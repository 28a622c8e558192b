#pragma once
// tbl_DisbDates: the number, date and deposit date of each receipt
// distribution of a taxing body ('C', 'T', 'S'; DisbType 'RE').
#include <QChar>
#include <QDate>
#include <optional>

namespace distribution {

struct DisbDatesRow {
    int number = 0;
    QDate disbDate, depositDate;
};

// The body's last distribution: the row with the highest number.
std::optional<DisbDatesRow> lastDisbDates(QChar cts);
std::optional<int> lastDisbNum(QChar cts);

// Gives an existing distribution its new dates (update) or records a new
// one. The update must change exactly one row; throws DbError otherwise.
void recordDisbDates(QChar cts, int number, const QDate &disbDate, const QDate &depositDate, bool update);
// Removes one distribution's row; throws DbError unless exactly one went.
void deleteDisbDates(QChar cts, int number);

} // namespace distribution
