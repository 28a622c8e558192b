#pragma once
// The taxpayer grid's search: every bill of the duplicate, listed under the
// name and map number it was billed with and once more under each name and
// map number an address change gave it, put in the order of the chosen key
// and positioned on the first row at or after the key the collector typed.
// The window shows what this finds.
//
// Only what ordering and finding need is read in bulk: each bill's number
// and the key its search orders by (name, control or map number, each read
// the first time a search orders by it), and the keys of the address
// versions, kept as compact UTF-8. The rest of a line, with its bill's
// amounts and flags, is read when the line is looked at, so a search costs
// little more than reading one or two texts a bill, and a refresh after a
// payment, which changes no key, reads only the lines shown.
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <vector>
#include "money.h"

enum class TaxpayerSearchType { Name, Control, Map, Bill };

// The statements a name search runs, so a benchmark can time the same SQL
// run raw beside the search.
namespace taxpayersql {
QString keys(TaxpayerSearchType type);  // every bill's number and the keys the type orders by
QString versionKeys();  // the keys of the address versions listed
QString line();         // one bill's line: its texts, sums and flags
QString stamp();        // whether the keys may have changed
}

// One line of the grid. Amounts and flags are always the bill's TCMaster
// values as billed, also on the lines that carry an address version's name.
struct TaxpayerGridRow {
    QString control, billNo, name, map3, map4, map5;
    Money discount, face, penalty;  // sums of the nine discount, face and penalty columns
    // CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, AdjFlag,
    // CAddrFlag, HFFlag: one character each, 0 where the column is empty or null.
    std::array<char16_t, 9> flags{};
    // False when the bill's TCMaster row was not there to read: the line
    // shows no amounts and no flags.
    bool billed = true;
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

    // Reads the keys, orders the lines by the type's key and positions on the
    // first row at or after the typed key (past every key: on the last row).
    // Keeps the key for reQuery(). Throws DbError.
    void run(TaxpayerSearchType type, const TaxpayerCriteria &typed);

    // After another window changed bills: the lines again in the same order,
    // their amounts and flags read anew, and the last search's key found from
    // the first row, with no walk after it; when no row is at or after the
    // key the position is past the end. Does nothing, and returns false,
    // before the first search or while the position is past the last row.
    // Throws DbError.
    bool reQuery();

    // Whether a search of that type has the duplicate to read or sort (the
    // first one, or the keys changed since), rather than finding its row in
    // what is held. Reads the stamp only. Throws DbError.
    bool mustRead(TaxpayerSearchType type);

    bool isOpen() const { return open_; }
    TaxpayerSearchType type() const { return type_; }
    const QString &lastKey() const { return lastKey_; }

    int rowCount() const { return open_ ? int(order_->size()) : 0; }
    // The line at that place of the current order. Its texts, amounts and
    // flags are read from the bill the first time since the last search or
    // refresh; throws DbError when that reading fails.
    TaxpayerGridRow row(int at) const;
    // The bill number of that line; reads nothing.
    QString billNoAt(int at) const;

    // -1 before the first row, rowCount() past the last.
    int position() const { return pos_; }
    bool hasCurrent() const { return pos_ >= 0 && pos_ < rowCount(); }
    std::optional<TaxpayerGridRow> current() const;
    void setPosition(int at);

    // At most kPageRows rows; stops one row past either end, and does nothing
    // there or before the first search.
    void pageForward();
    void pageBackward();

    // How many times the keys were read from the database, and how many bills
    // were read for their lines (tests, benchmark).
    int loads() const { return loads_; }
    int billReads() const { return billReads_; }

private:
    // One key of every line, bills first (in the order read) and address
    // versions after them, as UTF-8 one after another: the bill number, the
    // name in upper case, the control number, or the map number joined.
    enum class Key { BillNo, UName, Control, Map };
    struct KeyColumn {
        explicit KeyColumn(Key k) : key(k) {}
        const Key key;
        QByteArray bytes;
        std::vector<quint32> ends;
        bool ready = false;
        QByteArrayView at(int line) const;
        void append(QByteArrayView v);
        void clear();
    };
    // A bill's own line and its amounts and flags, as read when looked at.
    struct Bill {
        bool found = false;
        QString control, name, map3, map4, map5;
        Money discount, face, penalty;
        std::array<char16_t, 9> flags{};
    };
    // What says whether the keys read last are still what the statement gives.
    struct KeyStamp {
        qint64 connection = 0, dataVersion = -1, schemaVersion = -1;
        qint64 lastBill = -1, versions = -1, lastVersion = -1;
        bool operator==(const KeyStamp &) const = default;
    };
    static KeyStamp currentStamp();
    void refresh(TaxpayerSearchType type);
    void load(TaxpayerSearchType type, const KeyStamp &stamp);
    std::vector<KeyColumn *> columnsFor(TaxpayerSearchType type);
    int readBills(const std::vector<KeyColumn *> &columns, qint64 expected);
    void addVersionKeys(KeyColumn &column) const;
    void prepare(TaxpayerSearchType type);
    const std::vector<int> &orderFor(TaxpayerSearchType type);
    QByteArrayView keyOf(int line) const;
    int lineAt(int at) const { return (*order_)[size_t(at)]; }
    const Bill &bill(const QString &billNo) const;
    // The first row, from the top, whose key is at or after `key`; rowCount() when none.
    int find(const QString &key) const;

    bool open_ = false;
    TaxpayerSearchType type_ = TaxpayerSearchType::Name;
    QString lastKey_;

    int bills_ = 0;                                // lines of bills; the versions follow
    std::vector<std::array<QString, 6>> versions_; // Control, BillNo, Name, Map3, Map4, Map5
    KeyColumn billNo_{Key::BillNo}, uName_{Key::UName}, control_{Key::Control}, map_{Key::Map};
    std::array<std::vector<int>, 4> sorted_;       // per type, built when first asked for
    std::array<bool, 4> sortedValid_{};
    const std::vector<int> *order_ = nullptr;      // the current order
    int pos_ = -1;
    KeyStamp stamp_;
    bool loaded_ = false;
    int loads_ = 0;
    mutable QHash<QString, Bill> seen_;  // by bill number, since the last search or refresh
    mutable int billReads_ = 0;
};
