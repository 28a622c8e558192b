#pragma once
// The one-bill view's working parts: what it reads once when it opens, which
// parts it shows, the period it starts in, the amounts of a bill for a
// period, and the bills of a search stepped one at a time.
#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>
#include "billrow.h"
#include "money.h"

// The nine parts of a bill as the view lays them out.
enum BillPart { PartCounty, PartLibrary, PartC1Face, PartTwp, PartSpec1, PartSpec2, PartSpec3,
                PartSchool, PartSch1Face, PartCount };

enum class PayPeriod { Discount, Face, Penalty };
QChar periodLetter(PayPeriod p);   // "D", "F", "P"

// The view's own period rule, one period for all three taxing bodies from the
// collector's early dates only: on or before DiscDate discount, on or before
// FaceDate2 face, any later day penalty. A missing date fails its test.
PayPeriod periodForDay(const QDate &today, const std::optional<QDate> &discDate,
                       const std::optional<QDate> &faceDate2);

// What the view reads when it opens: rates, special-tax names, early dates and
// the kind of municipality. Missing rows read as empty values and zero rates.
struct IndividualSettings {
    QString district, ward;
    double countyRate = 0, countySpecialRate = 0;   // county row SMR, S1MR
    QString countySpecialName;                      // county row S1TaxName
    double libraryRate = 0, twpRate = 0, schoolRate = 0;  // collector's LMR, TMR, SMR
    QString schoolSpecialName;                      // collector's S1TaxName
    std::optional<QDate> discDate, faceDate2;       // collector's early dates
    QString btFlag;
    std::array<QString, 3> specialName;             // first three Spectax rows in TaxKey order
    std::array<double, 3> specialRate{};
};
// Throws DbError.
IndividualSettings loadIndividualSettings();

// Which parts the view shows and their captions.
struct AmountsLayout {
    std::array<bool, PartCount> shown{};
    std::array<QString, PartCount> caption;
    bool countyTotal = false, twpTotal = false, schoolTotal = false;
};
AmountsLayout amountsLayout(const IndividualSettings &s);

// A bill's amounts for one period, each part as shown (to the cent) and the
// totals of what is shown; hidden parts count too.
struct PeriodAmounts {
    std::array<Money, PartCount> part{};
    Money countyTotal, twpTotal, schoolTotal, grandTotal;
};
PeriodAmounts periodAmounts(const QSqlRecord &version, PayPeriod period);

enum class BillSearchBy { Name, Control, Map, Bill };

// The bills of one search in the order of its key, stepped one at a time.
// Only the bill numbers are held, read a chunk at a time as the steps reach
// the end of what is read; each bill is read when it is shown, so neither a
// search nor a step costs more with the size of the duplicate.
class BillStepper {
public:
    explicit BillStepper(int chunk = 500) : chunk_(chunk > 0 ? chunk : 1) {}

    // The bills at or after the key, positioned on the first. For a map
    // search `key` is the three typed parts joined. Throws DbError.
    void search(BillSearchBy by, const QString &key);

    bool isOpen() const { return open_; }
    int position() const { return pos_; }
    // An empty selection is before its first row and past its last.
    bool beforeFirst() const { return bills_.empty() || pos_ < 0; }
    bool pastLast() const { return bills_.empty() || pos_ >= int(bills_.size()); }
    // Throws DbError when the next chunk cannot be read.
    void next();
    void previous() { if (open_ && !beforeFirst()) --pos_; }

    QString currentBillNo() const;
    // The bill at the position as it stands now. Throws DbError.
    BillLookupResult current() const;

private:
    // One seek of the selection, in the order of the search; the selection
    // is its pieces one after another.
    struct Piece {
        QStringList conditions;
        QVariantList params;
    };
    static std::vector<Piece> mapPiecesFrom(const QString &key);
    // Reads on from the last bill read; false once nothing is left.
    bool readMore();

    int chunk_;
    bool open_ = false;
    BillSearchBy by_ = BillSearchBy::Name;
    std::vector<Piece> pieces_;   // what is left to read
    std::vector<QString> bills_;
    int pos_ = -1;
};
