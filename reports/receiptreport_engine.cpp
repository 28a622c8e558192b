/*
 * Computes and lays out the receipt report. MoneyRow and Totals derive discounts, penalties, total
 * due and received from the 27 fund amounts. Passes folds the receipts, and then the voids, into
 * the receipt, void and grand totals. The line builders turn the headings, receipt blocks and
 * totals into fixed-width text. fold must give every receipt to Passes::receipt before voidsPass
 * runs, because voidsPass skips the voids that a receipt has already shown. Fund positions are
 * looked up by name in Funds::columns, and every amount is formatted to a fixed width so the
 * figures line up under the captions.
 */
#include "receiptreport_engine.h"

#include <QHash>
#include <QSet>
#include "appstate.h"
#include "format.h"
#include "reportfields.h"

namespace receiptreport {

namespace {

const QString kAmount = QStringLiteral("###,###.00");    // a block's amount, 10 wide
const QString kTotal = QStringLiteral("#,###,###.00");   // a total, 12 wide
const QString kOverage = QStringLiteral("###.00");       // over/under, 6 wide
const QString kCount = QStringLiteral("###,##0");

using reportfields::blanks;
QString rule() { return QString(156, QLatin1Char('-')); }
QString amount(Money m) { return FormatRightJustified(m, kAmount); }
QString total(Money m) { return FormatRightJustified(m, kTotal); }

int columnIndex(const QString &column)
{
    // This is the same list columnList reads in order, so the index is the fund's position in a
    // row's funds.
    const int i = static_cast<int>(Funds::columns().indexOf(column));
    Q_ASSERT(i >= 0);
    return i;
}

// The discount columns are every third column from the second, the penalty
// columns every third from the third.
Money everyThird(const FundAmounts &f, int from)
{
    Money s;
    // With from set to 1 the loop adds funds 1, 4, …, 25, nine discounts; with from set to 2 it
    // adds funds 2, 5, …, 26.
    for (int i = from; i < 27; i += 3) s += f[i];
    return s;
}
Money allOf(const FundAmounts &f)
{
    Money s;
    // Adds every fund: the faces, discounts and penalties alike.
    for (const Money &m : f.values) s += m;
    return s;
}

} // namespace

Money MoneyRow::discounts() const { return everyThird(funds, 1); }
Money MoneyRow::penalties() const { return everyThird(funds, 2); }
Money MoneyRow::totalDue() const { return allOf(funds); }
// For example, a total due of 100.00 with an overage of 2.00 and no refund gives 102.00 received.
Money MoneyRow::received() const { return totalDue() + overage + refund; }

void Totals::add(const MoneyRow &r)
{
    // add leaves count untouched; Passes counts each transaction itself.
    for (int i = 0; i < 27; ++i) funds[i] += r.funds[i];
    overage += r.overage;
    refund += r.refund;
}
Money Totals::fund(const QString &column) const { return funds[columnIndex(column)]; }
Money Totals::discounts() const { return everyThird(funds, 1); }
Money Totals::penalties() const { return everyThird(funds, 2); }
Money Totals::totalDue() const { return allOf(funds); }
Money Totals::received() const { return totalDue() + overage + refund; }

Order orderFor(const QString &key)
{
    if (key == QLatin1String("BILL")) return Order::BillNumber;
    if (key == QLatin1String("DATE")) return Order::Date;
    // Any key other than BILL or DATE, RECN included, gives receipt number order, although
    // orderTitleFor returns no title for an unknown key.
    return Order::ReceiptNumber;
}

std::optional<QString> orderTitleFor(const QString &key)
{
    if (key == QLatin1String("BILL")) return fixedText(QStringLiteral("Bill Number Order"), 20);
    if (key == QLatin1String("DATE")) return fixedText(QStringLiteral("Date Credited Order"), 20);
    if (key == QLatin1String("RECN")) return fixedText(QStringLiteral("Receipt Number Order"), 20);
    return std::nullopt;
}

std::pair<QString, QString> receiptNumberRange(const Selection &s)
{
    // Both bounds are 12 characters long. Compared as text, a blank sorts below every digit and 9
    // above them all, so a date pair covers every number whose first eight characters lie between
    // the two dates.
    if (s.by == SelectBy::ReceiptNumber) return {fixedText(s.startRecNum, 12), fixedText(s.endRecNum, 12)};
    return {s.start.toString(QStringLiteral("yyyyMMdd")) + blanks(4),
            s.end.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("9999")};
}

Passes::Passes(QList<MoneyRow> voids) : voids_(std::move(voids))
{
    // The voids of the period by receipt number: the same rows decide both
    // whether a receipt shows with its void and which voids the voids pass
    // shows, so no void can be in both passes or in neither.
    for (const MoneyRow &v : voids_) voidOf_.insert(v.recNum, std::make_shared<const MoneyRow>(v));
}

ReceiptEntry Passes::receipt(const MoneyRow &r)
{
    ReceiptEntry e{r, {}};
    ++receiptTotals.count;
    ++grandTotals.count;
    const auto v = voidOf_.constFind(r.recNum);
    // A voided receipt counts twice, once for the receipt and once for its void, yet adds no
    // money: the pair nets to nothing in the totals.
    if (v != voidOf_.constEnd()) {
        e.voidRow = VoidOfReceipt(*v);
        ++receiptTotals.count;
        ++grandTotals.count;
        printedWithReceipt_.insert(r.recNum);
    } else {
        receiptTotals.add(r);
        grandTotals.add(r);
    }
    return e;
}

QList<VoidEntry> Passes::voidsPass(const std::function<bool(const QString &)> &receiptExists)
{
    QList<VoidEntry> out;
    for (const MoneyRow &v : voids_) {
        // Relies on receipt having already seen every receipt; run any earlier and a paired void
        // would show twice.
        if (printedWithReceipt_.contains(v.recNum)) continue;
        VoidEntry e{v, receiptExists(v.recNum)};
        // A void whose receipt is not on file is still listed but adds neither to the count nor to
        // the money.
        if (e.receiptFound) {
            ++voidTotals.count;
            ++grandTotals.count;
            voidTotals.add(v);
            grandTotals.add(v);
        }
        out.append(std::move(e));
    }
    return out;
}

namespace {

Report fold(const ReceiptRows &receipts, const QList<MoneyRow> &voids,
            const std::function<bool(const QString &)> &receiptExists, qsizetype expected)
{
    Report rep;
    Passes passes(voids);
    // buildReportAsRead passes 0 here because the number of receipts is not known before they are
    // read.
    rep.receipts.reserve(expected); // a season's entries are not copied again as the list grows
    receipts([&](const MoneyRow &r) {
        rep.receipts.append(passes.receipt(r));
        return true;
    });
    rep.voidsSelected = passes.voidsSelected();
    rep.voids = passes.voidsPass(receiptExists);
    rep.receiptTotals = passes.receiptTotals;
    rep.voidTotals = passes.voidTotals;
    rep.grandTotals = passes.grandTotals;
    return rep;
}

} // namespace

Report buildReport(const QList<MoneyRow> &receipts, const QList<MoneyRow> &voids,
                   const std::function<bool(const QString &)> &receiptExists)
{
    const ReceiptRows each = [&](const std::function<bool(const MoneyRow &)> &visit) {
        for (const MoneyRow &r : receipts)
            if (!visit(r)) return;
    };
    return fold(each, voids, receiptExists, receipts.size());
}

Report buildReportAsRead(const ReceiptRows &receipts, const QList<MoneyRow> &voids,
                         const std::function<bool(const QString &)> &receiptExists)
{
    return fold(receipts, voids, receiptExists, 0);
}

PaymentKind taxpayerPayments()
{
    return {QLatin1Char('T'), blanks(71) + QStringLiteral("TaxPayer Receipts"), QStringLiteral("Taxpayer Receipts")};
}

PaymentKind mainEditionBankPayments()
{
    return {QLatin1Char('B'), blanks(73) + QStringLiteral("Bank Receipts"), QStringLiteral("Bank Receipts")};
}

QString municipalWordFor(const QString &btFlag)
{
    const QString word = btFlag == QLatin1String("T")   ? QStringLiteral("Township")
                         : btFlag == QLatin1String("B") ? QStringLiteral("Borough")
                                                        : QStringLiteral("City");
    // Right-justified to 8, so Borough gets one leading blank, City gets four, and Township fills
    // the width.
    return word.rightJustified(8, QLatin1Char(' '));
}

void setSpecialTaxes(Captions &c, const QStringList &names)
{
    for (int i = 0; i < 3; ++i) {
        const bool has = i < names.size();
        // Each name is padded or cut to 10 characters. A missing tax gets blanks for both its name
        // and its Face word, so the caption rows keep their width.
        c.specialTax[i] = has ? names[i].rightJustified(10, QLatin1Char(' '), true) : blanks(10);
        c.faceWord[i] = has ? QStringLiteral("Face") : blanks(4);
    }
}

QStringList headingLines(Heading h, const Captions &c, int pageNo, const QDateTime &now, Surface surface)
{
    QString title = QStringLiteral("Date: ") + formatDate(now.date(), QStringLiteral("mm/dd/yyyy"));
    switch (h) {
    case Heading::Receipts:
        // The printed page also tells the time; the title keeps its columns.
        if (surface == Surface::Printer)
            title += blanks(2) + formatDate(now, QStringLiteral("hh:mm:ss")) + blanks(33);
        else
            title += blanks(43);
        title += QStringLiteral("Tax Collector Real Estate Receipt Report") + blanks(47);
        break;
    case Heading::Voids:
        title += blanks(39) + QStringLiteral("Tax Collector Real Estate Voided Receipt Report") + blanks(44);
        break;
    case Heading::GrandTotals:
        title += blanks(37) + QStringLiteral("Tax Collector Real Estate Receipt Report Grand Totals") + blanks(40);
        break;
    }
    title += QStringLiteral("Page: ") + FormatRightJustified(pageNo, QStringLiteral("###0"));

    QString selection = fixedText(c.district, 2) + '-' + fixedText(c.ward, 1) + ' ' + fixedText(c.municipalityName, 30);
    const bool byNumber = c.by == SelectBy::ReceiptNumber;
    selection += blanks(byNumber ? 21 : 23) + QStringLiteral("Transactions From ") + c.rangeStart.trimmed()
                 + QStringLiteral(" To ") + c.rangeEnd.trimmed() + blanks(byNumber ? 34 : 36)
                 + fixedText(c.orderTitle, 20);

    const QString &payment = c.payment.headingLine;
    const QString captions1 = QStringLiteral("Bill      Control    Receipt                County   ") + c.municipalWord
                              + ' ' + c.specialTax[0] + ' ' + c.specialTax[1]
                              + QStringLiteral("     School  Discounts  Penalties      Total  Over/     Refund      Total");
    const QString captions2 = QStringLiteral("Number    Number      Number                  Face       Face       ")
                              + c.faceWord[0] + blanks(7) + c.faceWord[1]
                              + QStringLiteral("       Face    Allowed    Applied        Due  Under     Amount   Received");
    // Eight lines: the title, the selection, the payment type, a rule, two caption rows, a rule
    // and a blank line.
    return {title, selection, payment, rule(), captions1, captions2, rule(), QString()};
}

QStringList blockLines(const MoneyRow &r, bool isVoid)
{
    const auto f = [&](int i) { return amount(r.funds[i]); };
    QString bill = r.billNo;
    // For example, bill 1234 with adjustment 3 shows as 1234-03.
    if (r.adjNo > 0) bill += '-' + FormatRightJustified(r.adjNo, QStringLiteral("00"));
    // Only the County, Twp, S1Face, S2Face and School faces get their own columns; the other funds
    // appear only in the discounts, penalties and total due.
    const QString line1 = fixedText(bill, 8) + blanks(2) + r.control + ' ' + r.recNum + blanks(11)
                          + f(columnIndex("County")) + ' ' + f(columnIndex("Twp")) + ' ' + f(columnIndex("S1Face"))
                          + ' ' + f(columnIndex("S2Face")) + ' ' + f(columnIndex("School")) + ' '
                          + amount(r.discounts()) + ' ' + amount(r.penalties()) + ' ' + amount(r.totalDue()) + ' '
                          + FormatRightJustified(r.overage, kOverage) + ' ' + amount(r.refund) + ' '
                          + amount(r.received());
    const QString map = fixedText(r.map3 + '-' + r.map4 + '-' + r.map5, 15);
    const QString line2 = blanks(10) + QStringLiteral("Computer #: ") + map + blanks(6) + r.name;
    const QString date = formatDate(r.date, QStringLiteral("mm/dd/yy"));
    // "Date Payment Voided: " is two characters shorter than the credited label, so it gets two
    // more blanks before Check/Cash and both lines place it in the same column.
    const QString line3 = isVoid ? blanks(10) + QStringLiteral("Date Payment Voided: ") + date
                                       + QStringLiteral("    Check/Cash: ") + r.checkNum
                                 : blanks(10) + QStringLiteral("Date Payment Credited: ") + date
                                       + QStringLiteral("  Check/Cash: ") + r.checkNum;
    return {line1, line2, line3, QString()};
}

QString noReceiptsLine() { return blanks(68) + QStringLiteral("***  NO RECEIPTS FOUND  ***"); }
QString noVoidsLine() { return blanks(58) + QStringLiteral("***  NO VOIDED RECEIPTS FOUND  ***"); }

namespace {

QString countLine(const Totals &t)
{
    // This first totals line holds the count, County, S1Face, School, penalties, overage and
    // received; the second line holds the remaining figures.
    return QStringLiteral("     Number Of Transactions ") + FormatRightJustified(t.count, kCount) + blanks(3)
           + total(t.fund("County")) + blanks(10) + total(t.fund("S1Face")) + blanks(10) + total(t.fund("School"))
           + blanks(10) + total(t.penalties()) + blanks(12) + FormatRightJustified(t.overage, kOverage) + blanks(10)
           + total(t.received());
}

// The second totals line from column 50 on. The preview sets the refund one
// column further left than the printed page does.
QString secondLineFigures(const Totals &t, Surface surface)
{
    return total(t.fund("Twp")) + blanks(10) + total(t.fund("S2Face")) + blanks(10) + total(t.discounts())
           + blanks(10) + total(t.totalDue()) + blanks(surface == Surface::Printer ? 6 : 5) + total(t.refund);
}

// One row of the per-fund table: discount, face, penalty and their total.
QString fundRow(const QString &caption, Money discount, Money face, Money penalty)
{
    return caption + total(discount) + ' ' + total(face) + ' ' + total(penalty) + ' '
           + total(discount + face + penalty);
}
QString fundRow(const QString &caption, const Totals &t, std::initializer_list<const char *> parts)
{
    Money d, f, p;
    for (const char *part : parts) {
        // The funds come in triples of face, discount and penalty: a face at index i has its
        // discount at i + 1 and its penalty at i + 2.
        const int i = columnIndex(QString::fromLatin1(part));
        f += t.funds[i];
        d += t.funds[i + 1];
        p += t.funds[i + 2];
    }
    return fundRow(caption, d, f, p);
}

} // namespace

QStringList sectionTotalsLines(const Totals &t, Surface surface)
{
    return {QString(),
            rule(),
            QString(),
            countLine(t),
            QStringLiteral("        ***  Totals  ***                         ") + secondLineFigures(t, surface),
            QString(),
            rule()};
}

QStringList grandTotalsLines(const Totals &t, const Captions &c, Surface surface)
{
    const QString tableRule = blanks(18) + QStringLiteral("------------ ------------ ------------ ------------");
    QStringList out = {QString(),
                       countLine(t),
                       QStringLiteral("     ***  Grand Totals  ***                      ") + secondLineFigures(t, surface),
                       QString(),
                       rule(),
                       QString(),
                       QString(),
                       QString(),
                       QStringLiteral("                      Discount         Face      Penalty        Total"),
                       QStringLiteral("                      ========         ====      =======        =====")};
    out << fundRow(blanks(10) + QStringLiteral("County: "), t, {"County"});
    // Library gets its own row only in the preview, but both surfaces include it in Total County.
    if (surface == Surface::Preview) out << fundRow(blanks(9) + QStringLiteral("Library: "), t, {"Library"});
    out << tableRule;
    // Every county tax, the county special included.
    out << fundRow(blanks(4) + QStringLiteral("Total County: "), t, {"County", "Library", "C1Face"});
    out << QString();
    out << fundRow(blanks(8) + c.municipalWord + QStringLiteral(": "), t, {"Twp"});
    for (int i = 0; i < 2; ++i) {
        // A special tax without a name gets no row. S3Face never gets a row of its own and appears
        // only in the municipal total.
        if (c.specialTax[i].trimmed().isEmpty()) continue;
        out << fundRow(blanks(6) + c.specialTax[i] + QStringLiteral(": "), t, {i == 0 ? "S1Face" : "S2Face"});
    }
    out << tableRule;
    // Every municipal tax, the third special tax included.
    const QString municipalTotal =
        (QStringLiteral("Total ") + c.municipalWord.trimmed()).rightJustified(14, QLatin1Char(' '), true);
    out << fundRow(blanks(2) + municipalTotal + QStringLiteral(": "), t, {"Twp", "S1Face", "S2Face", "S3Face"});
    out << QString();
    // The school's taxes, its special tax included, so the rows add up to TOTAL.
    out << fundRow(blanks(10) + QStringLiteral("School: "), t, {"School", "Sch1Face"});
    out << tableRule;
    // Every tax the report takes in: the same money as Total Due above.
    out << fundRow(blanks(11) + QStringLiteral("TOTAL: "), t, {"County", "Library", "C1Face", "Twp", "S1Face",
                                                                 "S2Face", "S3Face", "School", "Sch1Face"});
    return out;
}

} // namespace receiptreport
