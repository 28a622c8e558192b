/*
 * Builds the payment history text for a bill. Each TCReceipt row, in receipt-number order, adds
 * one paragraph per paid part, then its refund and overage lines and any void notice; a closing
 * TOTAL PAID line follows. A per-capita variant builds the same kind of text from PCReceipt,
 * steered by the bill row's own flags. The helpers append to one shared QString and add into one
 * Money total passed by reference, so the call order inside appendReceipt is the order of the
 * text. showPaymentInfo builds the history for the collector's municipality into the application
 * state, reports a read error or an empty history, and otherwise shows the text with its line ends
 * turned into plain line feeds.
 */
#include "paymentinfo.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <initializer_list>
#include <optional>
#include <vector>
#include "appstate.h"
#include "db.h"
#include "format.h"
#include "fundamounts.h"
#include "messages.h"
#include "money.h"

namespace {

// Line feed first, then carriage return: the history's own line end.
const QString kLineEnd = QStringLiteral("\n\r");
// Ten spaces start every detail line under a paragraph heading.
const QString kIndent = QStringLiteral("          ");
const QString kAmountPattern = QStringLiteral("$###,###,###.00");
// Renders exactly as kAmountPattern; kept as the municipal lines have it.
const QString kMunicipalPattern = QStringLiteral("$###,###,#.00");

// A null column reads as an empty string, so flag comparisons and concatenation need no null
// check.
QString text(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Any other BTFlag, blank included, gives an empty word, and headings then read "The  portion"
// with two spaces.
QString municipalWord(const QString &btFlag)
{
    if (btFlag == QLatin1String("T")) return QStringLiteral("TOWNSHIP");
    if (btFlag == QLatin1String("B")) return QStringLiteral("BOROUGH");
    if (btFlag == QLatin1String("C")) return QStringLiteral("CITY");
    return {};
}

// Only D, F and P name a period. Any other flag (blank, "I", "X") gives none, which callers take
// as "no paragraph for this part".
std::optional<QString> periodWord(const QString &flag)
{
    if (flag == QLatin1String("D")) return QStringLiteral("DISCOUNT");
    if (flag == QLatin1String("F")) return QStringLiteral("FACE");
    if (flag == QLatin1String("P")) return QStringLiteral("PENALTY");
    return std::nullopt;
}

// ISO in the database, mm/dd/yyyy on screen; no date prints nothing. A value
// that is not a date (the schema lets a few through) shows as stored.
QString screenDate(const QVariant &v)
{
    const QString stored = text(v);
    if (stored.trimmed().isEmpty()) return {};
    // Only the first ten characters are parsed, so a stored value with a time after the date still
    // shows as its date.
    if (auto d = fromIsoDate(stored.left(10))) return toScreenDate(*d);
    return stored;
}

// Every listed column goes through Money::fromDb, and the columns are added in the order given.
Money sum(const QSqlRecord &row, std::initializer_list<const char *> columns)
{
    Money total;
    for (const char *c : columns) total += Money::fromDb(row.value(QLatin1String(c)));
    return total;
}

// Sums every column Funds::columns() lists; used only to take a voided receipt's own amounts back
// out of the total.
Money allFunds(const QSqlRecord &row)
{
    Money total;
    for (const QString &c : Funds::columns()) total += Money::fromDb(row.value(c));
    return total;
}

// The paragraph is a heading, payor, receipt and check line, date and amount line, then an empty
// line. The check label is a parameter so that a caller can pass a label without its trailing
// space.
void appendPaymentParagraph(QString &out, const QString &heading, const QString &payor,
                            const QString &recnum, const QString &checknum, const QVariant &rdate,
                            Money amount, const QString &pattern,
                            const QString &checkLabel = QStringLiteral(" - Check #: "))
{
    out += heading + kLineEnd;
    out += kIndent + QStringLiteral("Paid By: ") + payor + kLineEnd;
    out += kIndent + QStringLiteral("Receipt #: ") + recnum + checkLabel + checknum + kLineEnd;
    out += kIndent + QStringLiteral("Date Credited: ") + screenDate(rdate) + QStringLiteral(" - Amount Paid: ") +
           formatNumber(amount, pattern) + kLineEnd;
    out += kLineEnd;
}

// Reads Payor, Recnum, Checknum and RDate from a TCReceipt record.
void appendReceiptParagraph(QString &out, const QString &heading, const QSqlRecord &receipt, Money amount,
                            const QString &pattern = kAmountPattern)
{
    appendPaymentParagraph(out, heading, text(receipt.value(QStringLiteral("Payor"))),
                           text(receipt.value(QStringLiteral("Recnum"))),
                           text(receipt.value(QStringLiteral("Checknum"))), receipt.value(QStringLiteral("RDate")),
                           amount, pattern);
}

// Who received the refund of a receipt: the first of its refund rows. When the
// refund row is missing, only the paragraph's empty line stands.
void appendPayee(QString &out, const QString &recnum)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT Name, Addr1, Addr2, City, State, ZipCode, Desc1 FROM TCRefund "
                                          "WHERE RecNum = ? ORDER BY RecNumID"),
                           {recnum});
    // Only the first refund row by RecNumID is printed. Blank address lines are skipped, and the
    // city line appears only with a city. State and zip follow the city unchecked, and Desc1
    // always gets a line.
    if (q.next()) {
        const QSqlRecord r = q.record();
        out += kIndent + text(r.value(QStringLiteral("Name"))) + kLineEnd;
        for (const char *column : {"Addr1", "Addr2"}) {
            const QString line = text(r.value(QLatin1String(column)));
            if (!line.trimmed().isEmpty()) out += kIndent + line + kLineEnd;
        }
        const QString city = text(r.value(QStringLiteral("City"))).trimmed();
        if (!city.isEmpty())
            out += kIndent + city + QStringLiteral(", ") + text(r.value(QStringLiteral("State"))) +
                   QStringLiteral(".  ") + text(r.value(QStringLiteral("ZipCode"))) + kLineEnd;
        out += kIndent + text(r.value(QStringLiteral("Desc1"))) + kLineEnd;
    }
    out += kLineEnd;
}

// Installments 1 to 3 of one receipt, each by its own flag; `prefix` names the
// taxing body ("The TOWNSHIP" or "The SCHOOL").
void appendInstallments(QString &out, Money &total, const QSqlRecord &receipt, const QString &prefix)
{
    // Flag F pays the face and P pays face plus PenPayment; any other flag means this receipt did
    // not pay installment n. For example, Payment2 of 100.00 and PenPayment2 of 10.00 under flag P
    // print and add 110.00. The dereferenced periodWord below cannot be empty, because only F and
    // P reach it.
    for (int n = 1; n <= 3; ++n) {
        const QString flag = text(receipt.value(QStringLiteral("Pay%1Flag").arg(n)));
        const Money face = Money::fromDb(receipt.value(QStringLiteral("Payment%1").arg(n)));
        Money amount;
        if (flag == QLatin1String("F"))
            amount = face;
        else if (flag == QLatin1String("P"))
            amount = face + Money::fromDb(receipt.value(QStringLiteral("PenPayment%1").arg(n)));
        else
            continue;
        appendReceiptParagraph(out,
                               QStringLiteral("%1 PAYMENT #%2 portion of this bill has been paid at %3.")
                                   .arg(prefix)
                                   .arg(n)
                                   .arg(*periodWord(flag)),
                               receipt, amount);
        total += amount;
    }
}

// Parts are told in the order county, municipal, main-edition installments, school, school
// installments, then refund, overage and void.
void appendReceipt(QString &out, Money &total, const QSqlRecord &receipt, const QString &word, Edition edition)
{
    const QString recnum = text(receipt.value(QStringLiteral("Recnum")));
    const QString municipal = QStringLiteral("The ") + word;

    // County: its nine columns count whatever the flag says.
    const Money county = sum(receipt, {"County", "DCounty", "PCounty", "Library", "DLibrary", "PLibrary",
                                       "C1Face", "DC1Face", "PC1Face"});
    if (auto period = periodWord(text(receipt.value(QStringLiteral("CPayFlag")))))
        appendReceiptParagraph(out, QStringLiteral("The COUNTY portion of this bill has been paid in full at %1.")
                                        .arg(*period),
                               receipt, county);
    total += county;

    // The municipal columns count when told; in the school edition, whose
    // municipal part is always paid whole, whatever the flag says.
    const QString tFlag = text(receipt.value(QStringLiteral("TPayFlag")));
    // The municipal sum takes the special-tax face columns along with Twp.
    const Money municipalAmount = sum(receipt, {"Twp", "DTwp", "PTwp", "S1Face", "DS1Face", "PS1Face", "S2Face",
                                                "DS2Face", "PS2Face", "S3Face", "DS3Face", "PS3Face"});
    const std::optional<QString> municipalPeriod = periodWord(tFlag);
    if (municipalPeriod)
        appendReceiptParagraph(out, municipal + QStringLiteral(" portion of this bill has been paid in full at %1.")
                                                    .arg(*municipalPeriod),
                               receipt, municipalAmount, kMunicipalPattern);
    if (municipalPeriod || edition == Edition::School) total += municipalAmount;
    // The main edition books installments under the municipal flag, the school
    // edition under the school flag; the main edition tells both.
    if (tFlag == QLatin1String("I") && edition == Edition::Main) appendInstallments(out, total, receipt, municipal);

    const QString sFlag = text(receipt.value(QStringLiteral("SPayFlag")));
    if (auto period = periodWord(sFlag)) {
        const Money amount = sum(receipt, {"School", "DSchool", "PSchool", "Sch1Face", "DSch1Face", "PSch1Face"});
        appendReceiptParagraph(out, QStringLiteral("The SCHOOL portion of this bill has been paid in full at %1.")
                                        .arg(*period),
                               receipt, amount);
        total += amount;
    }
    // School installments are told in both editions whenever the school flag is 'I'.
    if (sFlag == QLatin1String("I")) appendInstallments(out, total, receipt, QStringLiteral("The SCHOOL"));

    const Money refund = Money::fromDb(receipt.value(QStringLiteral("Refund")));
    // Only a positive refund is told; it is added to the total alongside the parts paid.
    if (refund > Money()) {
        out += QStringLiteral("There was a refund of ") + formatNumber(refund, kAmountPattern) +
               QStringLiteral(" issued to:") + kLineEnd;
        appendPayee(out, recnum);
        total += refund;
    }

    const Money overage = Money::fromDb(receipt.value(QStringLiteral("Overage")));
    // The overage may be negative (an underage); any nonzero value prints and adds with its sign.
    if (!overage.isZero()) {
        out += QStringLiteral("There was an overage/underage of ") + formatNumber(overage, kAmountPattern) +
               kLineEnd + kLineEnd;
        total += overage;
    }

    QSqlQuery voided = runQuery(
        QStringLiteral("SELECT Recnum, VDate, Reason, Refund FROM TCVoidReceipt WHERE Recnum = ?"), {recnum});
    // A void takes the receipt's fund columns, refund and overage back out. For example, a receipt
    // with 500.00 in its funds and a 20.00 refund removes 520.00; that leaves its net at zero when
    // all its columns were counted above.
    if (voided.next()) {
        const QSqlRecord v = voided.record();
        const QString voidRecnum = text(v.value(QStringLiteral("Recnum")));
        out += QStringLiteral("RECEIPT # ") + voidRecnum + QStringLiteral(" WAS VOIDED ON ") +
               screenDate(v.value(QStringLiteral("VDate"))) + QStringLiteral(".") + kLineEnd;
        out += QStringLiteral("REASON: ") + text(v.value(QStringLiteral("Reason"))) + kLineEnd + kLineEnd;
        // The receipt's own amounts; its installment columns are already
        // inside Twp / School.
        total -= allFunds(receipt) + refund + overage;
        // In the school edition the voided refund is not told.
        if (edition == Edition::School) return;
        // The void row's own Refund decides whether a voided refund is told, and its payee is
        // looked up under the void row's receipt number.
        const Money voidRefund = Money::fromDb(v.value(QStringLiteral("Refund")));
        if (!voidRefund.isZero()) {
            out += QStringLiteral("Voided refund of ") + formatNumber(voidRefund, kAmountPattern) +
                   QStringLiteral(" issued to:") + kLineEnd;
            appendPayee(out, voidRecnum);
            total += refund;
        }
    }
}

// The TOTAL PAID line is written only after some text, so a bill without receipts yields an empty
// string that callers read as "no history".
QString closeWithTotal(QString out, Money total)
{
    if (!out.isEmpty()) out += QStringLiteral("TOTAL PAID: ") + formatNumber(total, kAmountPattern);
    return out;
}

} // namespace

// Every receipt of the bill appends to one text and one running total.
QString BuildPaymentInfo(const QString &billNo, const QString &btFlag, Edition edition)
{
    const QString word = municipalWord(btFlag);
    QString out;
    Money total;
    QSqlQuery receipts =
        runQuery(QStringLiteral("SELECT * FROM TCReceipt WHERE BillNo = ? ORDER BY Recnum"), {billNo});
    while (receipts.next()) appendReceipt(out, total, receipts.record(), word, edition);
    return closeWithTotal(out, total);
}

// Takes the bill number from the bill row and the municipal word's flag from the municipality row.
QString BuildPaymentInfo(const QSqlRecord &billRow, const QSqlRecord &municipalityRow, Edition edition)
{
    return BuildPaymentInfo(text(billRow.value(QStringLiteral("BillNo"))),
                            text(municipalityRow.value(QStringLiteral("BTFlag"))), edition);
}

// The bill row's CPayFlag, TPayFlag and SPayFlag drive the text here, not the receipts. "X" reads
// as exonerated, a blank flag is skipped, and any other flag uses the last receipt with a
// non-blank flag for that body.
QString BuildPerCapitaPaymentInfo(const QSqlRecord &billRow, const QSqlRecord &municipalityRow)
{
    struct Body {
        QString flagColumn;
        QString letter;
        QString name;  // as it stands after "The "
        QString pattern;
    };
    const QString word = municipalWord(text(municipalityRow.value(QStringLiteral("BTFlag"))));
    const Body bodies[] = {
        {QStringLiteral("CPayFlag"), QStringLiteral("C"), QStringLiteral("COUNTY"), kAmountPattern},
        {QStringLiteral("TPayFlag"), QStringLiteral("T"), word, kMunicipalPattern},
        {QStringLiteral("SPayFlag"), QStringLiteral("S"), QStringLiteral("SCHOOL"), kAmountPattern},
    };

    // The receipts are read only when some body's flag asks for them.
    bool needReceipts = false;
    // When every flag is blank or "X", no query runs and the receipt list stays empty.
    for (const Body &b : bodies) {
        const QString flag = text(billRow.value(b.flagColumn));
        needReceipts = needReceipts || (!flag.trimmed().isEmpty() && flag != QLatin1String("X"));
    }
    std::vector<QSqlRecord> receipts;
    if (needReceipts) {
        QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM PCReceipt WHERE BillNo = ? ORDER BY BillNo, RecNum"),
                               {text(billRow.value(QStringLiteral("BillNo")))});
        while (q.next()) receipts.push_back(q.record());
    }

    QString out;
    Money total;
    for (const Body &b : bodies) {
        const QString flag = text(billRow.value(b.flagColumn));
        const QString heading = QStringLiteral("The ") + b.name + QStringLiteral(" portion of this bill has been ");
        // An exonerated part adds nothing to the total.
        if (flag == QLatin1String("X")) {
            out += heading + QStringLiteral("exonerated.") + kLineEnd + kLineEnd;
            continue;
        }
        if (flag.trimmed().isEmpty()) continue;

        // The body's receipt is its last one (highest RecNum) that paid
        // something of it; a blank receipt flag paid nothing.
        const QSqlRecord *chosen = nullptr;
        for (const QSqlRecord &r : receipts)
            if (!text(r.value(b.flagColumn)).trimmed().isEmpty()) chosen = &r;
        // A flagged part with no receipt that paid it prints nothing and adds nothing.
        if (!chosen) continue;

        // Per-capita and occupation tax, each with its discount and penalty.
        Money amount;
        // Column names join the period prefix, body letter and tax. For the school body these are
        // SPerCapita, DSPerCapita, PSPerCapita, SOccupation, DSOccupation and PSOccupation.
        for (const char *tax : {"PerCapita", "Occupation"})
            for (const char *period : {"", "D", "P"})
                amount += Money::fromDb(chosen->value(QLatin1String(period) + b.letter + QLatin1String(tax)));
        // A flag that names no period (for example "I") prints no paragraph, but its amount is
        // still added below.
        if (auto period = periodWord(flag)) {
            // The school's FACE line has always run the check number into its label.
            const QString checkLabel = (b.letter == QLatin1String("S") && flag == QLatin1String("F"))
                                           ? QStringLiteral(" - Check #:")
                                           : QStringLiteral(" - Check #: ");
            appendPaymentParagraph(out, heading + QStringLiteral("paid in full at %1.").arg(*period),
                                   text(chosen->value(QStringLiteral("Payor"))),
                                   text(chosen->value(QStringLiteral("RecNum"))),
                                   text(chosen->value(QStringLiteral("CheckNum"))),
                                   chosen->value(QStringLiteral("RDate")), amount, b.pattern, checkLabel);
        }
        total += amount;
    }
    return closeWithTotal(out, total);
}

// The first tbl_District row by rowid gives District and Ward, and the first matching tbl_Twpboro
// row is returned. With no match the record is empty, its BTFlag reads empty, and municipal
// headings get no word.
QSqlRecord collectorMunicipalityRow()
{
    QSqlQuery q = runQuery(QStringLiteral(
        "SELECT t.* FROM tbl_Twpboro t JOIN (SELECT District, Ward FROM tbl_District ORDER BY rowid LIMIT 1) d "
        "ON t.District = d.District AND t.Ward = d.Ward ORDER BY t.rowid LIMIT 1"));
    return q.next() ? q.record() : QSqlRecord();
}

// Returns true only when the history was shown. The built text stays in
// appState().PaymentInfoText, and a read error clears it first. An empty history is told only when
// whenEmpty asks for it.
bool showPaymentInfo(QWidget *parent, const QString &billNo, NoHistory whenEmpty)
{
    QString &history = appState().PaymentInfoText;
    try {
        history = BuildPaymentInfo(billNo, text(collectorMunicipalityRow().value(QStringLiteral("BTFlag"))),
                                   appState().edition);
    } catch (const DbError &e) {
        history.clear();
        Messages::show(parent,
                       QStringLiteral("The payment history could not be read.\n\n%1").arg(QString::fromUtf8(e.what())),
                       QStringLiteral("Payment Information"), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    if (history.trimmed().isEmpty()) {
        if (whenEmpty == NoHistory::Tell)
            Messages::show(parent, QStringLiteral("There have been no payments made on this account"),
                           QStringLiteral("Receive Payments"), MsgButtons::Ok, MsgIcon::Information);
        return false;
    }
    // A text view would take the carriage return for a second line end.
    QString shown = history;
    shown.replace(kLineEnd, QStringLiteral("\n"));
    Messages::service().longText(parent, shown, QStringLiteral("Payment Information"));
    return true;
}
