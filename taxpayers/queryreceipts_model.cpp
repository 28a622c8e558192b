#include "queryreceipts_model.h"

#include "format.h"
#include "queryreceipts_engine.h"

namespace {
enum Column { Control, BillNo, Name, Map3, Map4, Map5, RecNum, Payment, Date, Voided,
              CPd, MPd, SPd, P1, P2, P3, ColumnCount };

struct Design {
    const char *caption;
    int widthTwips;
    const char *widest;   // the widest text the column shows
};
const Design kColumns[ColumnCount] = {
    {"Control", 788, "000000"}, {"Bill #", 651, "00000"}, {"Name", 2756, ""}, {"Map3", 742, "00000"},
    {"Map4", 621, "000"}, {"Map5", 969, "00000"}, {"Receipt Number", 1499, "000000000000"},
    {"Payment", 1181, "$00,000.00"}, {"Date", 954, "00/00/0000"}, {"Voided", 954, "00/00/0000"},
    {"C Pd", 469, "W"}, {"M Pd", 469, "W"}, {"S Pd", 469, "W"}, {"P1", 303, "W"}, {"P2", 303, "W"}, {"P3", 303, "W"},
};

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

QString ReceiptGridModel::widestText(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromLatin1(kColumns[column].widest) : QString();
}

int ReceiptGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !bound_) return 0;
    return int(search_.rows().size());
}

int ReceiptGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ReceiptGridModel::data(const QModelIndex &index, int role) const
{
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
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount) return {};
    return QString::fromLatin1(kColumns[section].caption);
}
