#pragma once
// The taxpayer grid's search: every bill of the duplicate, listed under the
// name and map number it was billed with and once more under each name and
// map number an address change gave it, read into memory, put in the order
// of the chosen key and positioned on the first row at or after the key the
// collector typed. The window shows what this finds.
#include <QString>
#include <array>
#include <vector>
#include "money.h"

enum class TaxpayerSearchType { Name, Control, Map, Bill };

// One line of the grid. Amounts and flags are always the bill's TCMaster
// values as billed, also on the lines that carry an address version's name.
struct TaxpayerGridRow {
    QString control, billNo, name, map3, map4, map5;
    Money discount, face, penalty;  // sums of the nine discount, face and penalty columns
    // CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, AdjFlag,
    // CAddrFlag, HFFlag: one character each, 0 where the column is empty or null.
    std::array<char16_t, 9> flags{};
    QString map;    // Map3, Map4 and Map5 joined without separators
    QString uName;  // Name in upper case

    QString flag(int i) const { return flags[size_t(i)] ? QString(QChar(flags[size_t(i)])) : QString(); }
};

// What the collector typed; only the boxes of the search type are read.
struct TaxpayerCriteria {
    QString name, control, billNo;
    QString map3, map4, map5;
};

// The bill box as its lost-focus handler leaves it: a number right-justified
// in five places ("123" -> "  123"), any other text in upper case; a blank
// box stays as it is.
QString rewriteTaxpayerBillNo(const QString &text);

// The key a search compares for its type, from what was typed: the name in
// upper case, the bill or control number as typed, the map parts joined.
QString taxpayerSearchKey(TaxpayerSearchType type, const TaxpayerCriteria &typed);

class TaxpayerSearch {
public:
    static constexpr int kPageRows = 250;

    // Reads every row, orders it by the type's key and positions on the first
    // row at or after the typed key (past every key: on the last row). Keeps
    // the key for reQuery(). Throws DbError.
    void run(TaxpayerSearchType type, const TaxpayerCriteria &typed);

    // After another window changed bills: reads them again in the same order
    // and finds the last search's key from the first row, with no walk after
    // it; when no row is at or after the key the position is past the end.
    // Does nothing, and returns false, before the first search or while the
    // position is past the last row. Throws DbError.
    bool reQuery();

    bool isOpen() const { return open_; }
    TaxpayerSearchType type() const { return type_; }
    const QString &lastKey() const { return lastKey_; }

    int rowCount() const { return int(order_.size()); }
    // The row at that place of the current order.
    const TaxpayerGridRow &row(int at) const { return rows_[size_t(order_[size_t(at)])]; }

    // -1 before the first row, rowCount() past the last.
    int position() const { return pos_; }
    bool hasCurrent() const { return pos_ >= 0 && pos_ < rowCount(); }
    const TaxpayerGridRow *current() const { return hasCurrent() ? &row(pos_) : nullptr; }
    void setPosition(int at);

    // At most kPageRows rows; stops one row past either end, and does nothing
    // there or before the first search.
    void pageForward();
    void pageBackward();

    // How many times the rows were read from the database (tests, benchmark).
    int loads() const { return loads_; }

private:
    // What says whether the database changed since the rows were read.
    struct DataStamp {
        qint64 connection = 0, dataVersion = -1, changes = -1;
        bool operator==(const DataStamp &) const = default;
    };
    static DataStamp currentStamp();
    void refresh();
    void load();
    const std::vector<int> &orderFor(TaxpayerSearchType type);
    const QString &keyOf(const TaxpayerGridRow &row) const;
    // The first row, from the top, whose key is at or after `key`; rowCount() when none.
    int find(const QString &key) const;

    bool open_ = false;
    TaxpayerSearchType type_ = TaxpayerSearchType::Name;
    QString lastKey_;
    std::vector<TaxpayerGridRow> rows_;      // in the statement's order
    std::array<std::vector<int>, 4> sorted_; // per type, built when first asked for
    std::array<bool, 4> sortedValid_{};
    std::vector<int> order_;                 // the current order
    int pos_ = -1;
    DataStamp stamp_;
    bool loaded_ = false;
    int loads_ = 0;
};
