/*
 * Gives the taxpayer grid its eighteen captioned columns, with widths in twips, and turns each
 * search row into cell text. Rows come from the bound TaxpayerSearch: data() asks search_.row()
 * for a line as it is drawn, which may read that bill from the database, and a failed read shows
 * as a blank cell. bind() and detach() each reset the model, so the view either rereads every row
 * or drops them all.
 */
#include "querytc_model.h"

#include "db.h"
#include "format.h"

namespace {
// Indexes into kColumnList. The nine flag columns start at FirstFlag, so column 9 reads flags[0]
// and column 17 reads flags[8].
enum Col { Control, BillNo, Name, Map3, Map4, Map5, Discount, Face, Penalty, FirstFlag };

const TaxpayerGridModel::Column kColumnList[TaxpayerGridModel::kColumns] = {
    {"Control", 788}, {"Bill #", 636},   {"Name", 2559},     {"Map3", 742}, {"Map4", 621}, {"Map5", 621},
    {"Discount", 1121}, {"Face", 1121},  {"Penalty", 1121},  {"C Pd", 469}, {"M Pd", 469}, {"S Pd", 469},
    {"P1", 303},      {"P2", 303},       {"P3", 303},        {"Adj", 333},  {"Addr", 439}, {"H/F", 378},
};

QString amount(Money m) { return formatNumber(m, QStringLiteral("$#,##0.00")); }
} // namespace

const TaxpayerGridModel::Column &TaxpayerGridModel::column(int c) { return kColumnList[c]; }

int TaxpayerGridModel::columnOf(const QString &caption)
{
    for (int c = 0; c < kColumns; ++c)
        if (caption == QLatin1String(kColumnList[c].caption)) return c;
    return -1;
}

QString TaxpayerGridModel::cellText(const TaxpayerGridRow &row, int column)
{
    switch (column) {
    case Control: return row.control;
    case BillNo: return row.billNo;
    case Name: return row.name;
    case Map3: return row.map3;
    case Map4: return row.map4;
    case Map5: return row.map5;
    default: break;
    }
    // The six key columns have already returned above, so a line without a bill row still shows
    // them and only its amounts and flags go blank.
    if (!row.billed) return {};
    switch (column) {
    case Discount: return amount(row.discount);
    case Face: return amount(row.face);
    case Penalty: return amount(row.penalty);
    default: break;
    }
    // Column 12 (P1) reads flag(3), which is empty text where the stored character is 0.
    if (column >= FirstFlag && column < kColumns) return row.flag(column - FirstFlag);
    return {};
}

TaxpayerGridModel::TaxpayerGridModel(const TaxpayerSearch &search, QObject *parent)
    : QAbstractTableModel(parent), search_(search)
{
}

void TaxpayerGridModel::bind()
{
    beginResetModel();
    bound_ = true;
    endResetModel();
}

void TaxpayerGridModel::detach()
{
    beginResetModel();
    bound_ = false;
    endResetModel();
}

int TaxpayerGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !bound_ ? 0 : search_.rowCount();
}

int TaxpayerGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant TaxpayerGridModel::data(const QModelIndex &index, int role) const
{
    // The check uses rowCount(), which is 0 while detached, so a detached model returns nothing
    // for any index.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) {
        // The amounts and flags are read from the bill as the line is drawn;
        // a line whose bill cannot be read shows blank cells.
        try {
            return cellText(search_.row(index.row()), index.column());
        } catch (const DbError &) {
            return QString();
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() >= Discount && index.column() <= Penalty)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TaxpayerGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < kColumns ? QString::fromLatin1(kColumnList[section].caption) : QString();
    return QString();  // the row selector carries no number
}
