/*
 * Presents a receipt search's rows as a sixteen-column read-only table. Each cell is read from the
 * search's row vector when drawn, so the grid shows whatever the search holds at that moment. bind
 * and detach reset the model so views drop what they cached. Captions and designed widths come
 * from one table indexed by the column enum.
 */
#include "queryreceipts_model.h"

#include "format.h"
#include "queryreceipts_engine.h"

namespace {
// The order here must match kColumns, which is indexed by these values; ColumnCount sizes that
// table.
enum Column { Control, BillNo, Name, Map3, Map4, Map5, RecNum, Payment, Date, Voided,
              CPd, MPd, SPd, P1, P2, P3, ColumnCount };

struct Design {
    const char *caption;
    int widthTwips;
};
const Design kColumns[ColumnCount] = {
    {"Control", 788}, {"Bill #", 651}, {"Name", 2756}, {"Map3", 742}, {"Map4", 621}, {"Map5", 969},
    {"Receipt Number", 1499}, {"Payment", 1181}, {"Date", 954}, {"Voided", 954}, {"C Pd", 469},
    {"M Pd", 469}, {"S Pd", 469}, {"P1", 303}, {"P2", 303}, {"P3", 303},
};

// Stored yyyy-mm-dd text is shown in screen form; text that fromIsoDate does not parse is shown
// unchanged.
QString screenDate(const QString &stored)
{
    const auto d = fromIsoDate(stored);
    return d ? toScreenDate(*d) : stored;
}
} // namespace

ReceiptGridModel::ReceiptGridModel(const ReceiptSearch &search, QObject *parent)
    : QAbstractTableModel(parent), search_(search)
{
}

void ReceiptGridModel::bind()
{
    // A reset rather than row insertions makes views ask rowCount again, so rows the search gained
    // or lost since the last bind appear.
    beginResetModel();
    bound_ = true;
    endResetModel();
}

void ReceiptGridModel::detach()
{
    beginResetModel();
    bound_ = false;
    endResetModel();
}

int ReceiptGridModel::columnWidthTwips(int column)
{
    return column >= 0 && column < ColumnCount ? kColumns[column].widthTwips : 0;
}

int ReceiptGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !bound_) return 0;
    return int(search_.rows().size());
}

int ReceiptGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ReceiptGridModel::data(const QModelIndex &index, int role) const
{
    // Checking against rowCount means a detached model answers no cell, though the search still
    // holds rows.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::TextAlignmentRole && index.column() == Payment)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    const ReceiptListRow &r = search_.rows()[size_t(index.row())];
    switch (index.column()) {
    case Control: return r.control;
    case BillNo: return r.billNo;
    case Name: return r.name;
    case Map3: return r.map3;
    case Map4: return r.map4;
    case Map5: return r.map5;
    case RecNum: return r.recNum;
    // A total of 1234.5 shows as "$1,234.50".
    case Payment: return QStringLiteral("$") + formatNumber(r.total, QStringLiteral("#,##0.00"));
    case Date: return screenDate(r.rDate);
    case Voided: return screenDate(r.vDate);
    case CPd: return r.cPayFlag;
    case MPd: return r.tPayFlag;
    case SPd: return r.sPayFlag;
    case P1: return r.pay1Flag;
    case P2: return r.pay2Flag;
    case P3: return r.pay3Flag;
    }
    return {};
}

QVariant ReceiptGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the column captions are given; rows get no header text.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return QString::fromLatin1(kColumns[section].caption);
}
