#pragma once
// The receipts-for-deposit report worked out apart from any window or page:
// which receipts and voids it shows and in which order, its running totals,
// and every line it prints, as text. The drawing (receiptreport_print) lays
// these lines on a page; tests call this directly.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include "fundamounts.h"
#include "money.h"

namespace receiptreport {

// One TCReceipt or TCVoidReceipt row as the report reads it. `date` is the
// date credited (RDate) on a receipt, the void date typed (VDate) on a void.
struct MoneyRow {
    QString recNum, control, billNo;
    int adjNo = 0;
    QString name, map3, map4, map5;
    QDate date;
    QString checkNum, payor;
    FundAmounts funds;
    Money overage, refund;

    Money discounts() const; // the nine discount columns
    Money penalties() const; // the nine penalty columns
    Money totalDue() const;  // all 27 fund columns
    Money received() const;  // total due + overage + refund
};

// How the receipts are chosen.
enum class SelectBy { DateCredited, DateEntered, ReceiptNumber };
// The row order: "BILL", "DATE", anything else receipt-number order.
enum class Order { ReceiptNumber, BillNumber, Date };
Order orderFor(const QString &receiptReportOrder);
// "Bill Number Order", "Date Credited Order", "Receipt Number Order", or
// nullopt for a key that is none of the three.
std::optional<QString> orderTitleFor(const QString &receiptReportOrder);

// One kind of payment the report lists apart: the BankFlag of its receipts
// and voids and the texts that name it. The editions differ in their banks.
struct PaymentKind {
    QChar flag = QLatin1Char('T');
    QString headingLine; // the third line of every page heading
    QString slipTitle;   // the deposit slip's sub-title
};
// Taxpayer payments ('T') and the main edition's one bank ('B').
PaymentKind taxpayerPayments();
PaymentKind mainEditionBankPayments();

struct Selection {
    SelectBy by = SelectBy::DateEntered;
    QDate start, end;                   // dates credited or entered
    QString startRecNum, endRecNum;     // receipt numbers, 12 digits
    Order order = Order::ReceiptNumber;
    QChar bankFlag = QLatin1Char('T');  // the rows of this BankFlag only
};

// The receipt-number bounds a selection by entry date or by number covers:
// yyyymmdd and four blanks to yyyymmdd and "9999", or the typed numbers.
std::pair<QString, QString> receiptNumberRange(const Selection &s);

// ---- The passes ----

// A receipt's void, shared with the period's voids it came from: a season's
// entries carry a pointer each, not a second (mostly empty) row.
class VoidOfReceipt {
public:
    VoidOfReceipt() = default;
    explicit VoidOfReceipt(std::shared_ptr<const MoneyRow> row) : row_(std::move(row)) {}
    bool has_value() const { return row_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    const MoneyRow &operator*() const { return *row_; }
    const MoneyRow *operator->() const { return row_.get(); }

private:
    std::shared_ptr<const MoneyRow> row_;
};

struct ReceiptEntry {
    MoneyRow receipt;
    VoidOfReceipt voidRow; // its void, when the void falls in the period
};

struct VoidEntry {
    MoneyRow row;
    bool receiptFound = true; // a void whose receipt is gone prints nothing
};

// The accumulators: the blocks printed and the 29 amounts added.
struct Totals {
    int count = 0;
    FundAmounts funds;
    Money overage, refund;

    void add(const MoneyRow &r);
    Money fund(const QString &column) const;
    Money discounts() const;
    Money penalties() const;
    Money totalDue() const;
    Money received() const;
};

struct Report {
    QList<ReceiptEntry> receipts;
    bool voidsSelected = false;   // the voids selection found rows (printed or not)
    QList<VoidEntry> voids;       // the voids pass: the voids not printed with their receipt
    Totals receiptTotals, voidTotals, grandTotals;
};

// The passes worked out as the rows come: the voids of the period first
// (they decide which receipts print with their void), then each receipt in
// its order, then the voids pass. buildReport is this over whole lists.
class Passes {
public:
    explicit Passes(QList<MoneyRow> voids);
    // The next receipt's entry, counted in the totals.
    ReceiptEntry receipt(const MoneyRow &r);
    // The voids selection found rows (printed or not).
    bool voidsSelected() const { return !voids_.isEmpty(); }
    // The voids pass, once every receipt has been seen.
    QList<VoidEntry> voidsPass(const std::function<bool(const QString &recNum)> &receiptExists);

    Totals receiptTotals, voidTotals, grandTotals;

private:
    QList<MoneyRow> voids_;
    QHash<QString, std::shared_ptr<const MoneyRow>> voidOf_;
    QSet<QString> printedWithReceipt_;
};

// A report's rows as they are read: the voids at once (they are few), the
// receipts one at a time, so a long report is drawn while it is read.
struct ReportFeed {
    QList<MoneyRow> voids;
    // Each receipt in the selection's order, to `visit` until it returns false.
    std::function<void(const std::function<bool(const MoneyRow &)> &visit)> receipts;
    std::function<bool(const QString &recNum)> receiptExists;
};

// Builds both passes from the rows the selection found, in their order:
// each receipt takes its void when the void is in the period; a receipt
// printed with its void counts twice and adds nothing. `receiptExists` says
// whether a void's receipt is on file.
Report buildReport(const QList<MoneyRow> &receipts, const QList<MoneyRow> &voids,
                   const std::function<bool(const QString &recNum)> &receiptExists);
// The same over receipts handed in turn to the visitor `receipts` is given,
// so no list of rows is kept beside the entries.
using ReceiptRows = std::function<void(const std::function<bool(const MoneyRow &)> &visit)>;
Report buildReportAsRead(const ReceiptRows &receipts, const QList<MoneyRow> &voids,
                         const std::function<bool(const QString &recNum)> &receiptExists);

// ---- The lines ----

// What the headings and the per-fund table need to know.
struct Captions {
    QString district, ward;
    QString municipalityName;         // Twpboro, 30 characters
    QString municipalWord;            // "Township", "Borough" or "City", right-justified in 8
    std::array<QString, 3> specialTax; // Desc1 right-justified in 10, or blanks
    std::array<QString, 3> faceWord;   // "Face" or 4 blanks
    QString orderTitle;               // 20 characters
    SelectBy by = SelectBy::DateEntered;
    QString rangeStart, rangeEnd;     // the box texts as shown
    PaymentKind payment = taxpayerPayments();
};
// The municipal word of a BTFlag: 'T' township, 'B' borough, otherwise city.
QString municipalWordFor(const QString &btFlag);
// Special-tax captions from the district's Spectax names, in the order read.
void setSpecialTaxes(Captions &c, const QStringList &names);

// The printed pages and the preview differ in a few places only.
enum class Surface { Printer, Preview };

enum class Heading { Receipts, Voids, GrandTotals };
QStringList headingLines(Heading h, const Captions &c, int pageNo, const QDateTime &now, Surface surface);
// The four lines of a receipt block or of a void block.
QStringList blockLines(const MoneyRow &r, bool isVoid);
QString noReceiptsLine();
QString noVoidsLine();
QStringList sectionTotalsLines(const Totals &t, Surface surface);
QStringList grandTotalsLines(const Totals &t, const Captions &c, Surface surface);

} // namespace receiptreport

// Rows and entries hold nothing that points into themselves, so a season's
// list grows in place (realloc) instead of moving every entry at each growth.
Q_DECLARE_TYPEINFO(receiptreport::MoneyRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(receiptreport::ReceiptEntry, Q_RELOCATABLE_TYPE);
