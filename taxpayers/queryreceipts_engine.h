#pragma once
// The receipt search: every receipt of the year read into memory, put in the
// order of the chosen key and positioned on the first receipt at or after
// the key the collector typed. The window shows what this finds.
#include <QDate>
#include <QString>
#include <vector>
#include "money.h"

enum class ReceiptSearchType { RecNum, Date, Name, Control, Map };

// One line of the receipt grid.
struct ReceiptListRow {
    QString control, billNo, name, map3, map4, map5, recNum;
    QString rDate;  // as stored (yyyy-mm-dd)
    QString vDate;  // void date as stored; empty for a receipt in force
    Money total;    // all 27 amount columns: face paid, discount taken, penalty paid
    QString cPayFlag, tPayFlag, sPayFlag, pay1Flag, pay2Flag, pay3Flag;
};

// What the collector typed; only the boxes of the search type are read.
struct ReceiptCriteria {
    QString recNum;
    QDate date;
    QString name, control;
    QString map3, map4, map5;
};

// A typed map number as the receipt search compares it: the three parts each
// filled with blanks on the right to 5, 3 and 5 characters, then joined. The
// receipts' own parts are joined as stored, so a typed "12" matches a stored
// "12" followed by three blanks and not a stored "12" alone.
QString receiptMapKey(const QString &map3, const QString &map4, const QString &map5);

class ReceiptSearch {
public:
    static constexpr int kPageRows = 250;

    struct Outcome {
        bool empty = false;        // TCReceipt holds no receipt at all
        bool mapNotExact = false;  // a full map number landed on another receipt
    };

    // Reads every receipt, orders it by the type's key and positions on the
    // first receipt at or after the typed key; past every key, on the last.
    // Throws DbError.
    Outcome run(ReceiptSearchType type, const ReceiptCriteria &criteria);

    // After another window changed receipts: reads them again in the same
    // order and positions with the last search's key (past the end when none
    // is at or after it). Does nothing, and returns false, before the first
    // search or while the position is past the last row. Throws DbError.
    bool reQuery();

    bool isOpen() const { return open_; }
    ReceiptSearchType type() const { return type_; }
    const std::vector<ReceiptListRow> &rows() const { return rows_; }
    // -1 before the first row, rows().size() past the last.
    int position() const { return pos_; }
    bool hasCurrent() const { return pos_ >= 0 && pos_ < int(rows_.size()); }
    const ReceiptListRow *current() const { return hasCurrent() ? &rows_[size_t(pos_)] : nullptr; }
    void setPosition(int row);

    // At most kPageRows rows; stops one row past either end.
    void pageForward();
    void pageBackward();

private:
    void load();
    QString keyOf(const ReceiptListRow &row) const;
    // The first row whose key is at or after the last key; rows().size() when none.
    int find() const;

    bool open_ = false;
    ReceiptSearchType type_ = ReceiptSearchType::RecNum;
    QString lastKey_;
    std::vector<ReceiptListRow> rows_;
    int pos_ = -1;
};
