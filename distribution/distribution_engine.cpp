/*
 * Distributes tax receipts and voids to the county, the municipality and the school. loadSetup
 * reads the district, rates and each body's last distribution for the window. checkBodyEntries
 * checks and rewrites what was typed for one body. runDistribution checks every ticked plan and
 * then opens one transaction. For each body it rereads the last number, selects the undistributed
 * receipts and voids, inserts one row each through distributionRowFor and bindRow, stamps each
 * source row with the id and records the dates. A DbError anywhere ends the run without a commit.
 * moneyColumns and distributionColumns fix the column order that readMoneyRow and bindRow walk by
 * position.
 */
#include "distribution_engine.h"

#include <QSqlQuery>
#include <QStringList>
#include <deque>
#include "bulkstatement.h"
#include "db.h"
#include "disbdates.h"
#include "format.h"
#include "millfile.h"

namespace distribution {

QChar bodyCode(Body b)
{
    // Indexed by the Body value, so County 0 gives 'C', Municipal 1 gives 'T' and School 2 gives
    // 'S'. The array must stay in step with the enum.
    static const char codes[] = {'C', 'T', 'S'};
    return QLatin1Char(codes[b]);
}

QString disbNumColumn(Body b) { return QString(bodyCode(b)) + QStringLiteral("DisbNum"); }
QString payFlagColumn(Body b) { return QString(bodyCode(b)) + QStringLiteral("PayFlag"); }
// Six blanks are as wide as an id from disbId: four tax-year characters and two number digits.
QString notDistributed() { return QString(6, QLatin1Char(' ')); }

QString disbId(const QString &taxYear, int number)
{
    // A four-character tax year with number 7 gives that year followed by "07". Numbers above 99
    // would widen the id, which kLastNumber keeps out.
    return taxYear + formatNumber(number, QStringLiteral("00"));
}

// A body counts as levied when any of its rates is nonzero. For the municipality, any of the three
// special mills counts. For the school, a named special tax counts even when the school mills are
// zero.
std::array<bool, kBodies> bodiesLevied(const Rates &r)
{
    const bool special = r.specialMills[0] != 0 || r.specialMills[1] != 0 || r.specialMills[2] != 0;
    return {r.countyMills != 0 || r.countySpecialMills != 0 || r.libraryMills != 0,
            r.twpMills != 0 || special,
            r.schoolMills != 0 || !r.schoolSpecialName.trimmed().isEmpty()};
}

namespace {
// A NULL Mill reads as zero, so a special tax with no rate levies nothing.
double mills(const QSqlQuery &q, const char *column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? 0.0 : v.toDouble();
}
} // namespace

// Each missing piece throws DbError before a Setup is returned. The county rates come from the
// county's row, and the other rates and the tax year come from the collector's own row. Only the
// first four characters of the tax year are kept.
Setup loadSetup()
{
    Setup s;
    const millfile::Rows rows = millfile::readRows();
    if (!rows.hasDistrict) throw DbError("tbl_District holds no district.");
    s.district = rows.district;
    s.ward = rows.ward;
    if (!rows.county) throw DbError("The county's Millfile row (000) is missing.");
    s.rates.countyMills = rows.county->smr;
    s.rates.countySpecialMills = rows.county->s1mr;
    if (!rows.collector)
        throw DbError(QStringLiteral("The Millfile row of district %1 ward %2 is missing.")
                          .arg(s.district, s.ward)
                          .toStdString());
    const MillfileRow &own = *rows.collector;
    s.taxYear = own.taxYear.left(4);
    s.rates.libraryMills = own.lmr;
    s.rates.twpMills = own.tmr;
    s.rates.schoolMills = own.smr;
    s.rates.schoolSpecialName = own.s1TaxName.trimmed();
    {
        // Only the first three special taxes are the municipality's.
        QSqlQuery q = runQuery(
            QStringLiteral("SELECT Mill FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey LIMIT 3"),
            {s.district, s.ward});
        // LIMIT 3 keeps i within the array. When fewer taxes are found, the remaining mills keep
        // their zero defaults.
        for (int i = 0; q.next(); ++i) s.rates.specialMills[static_cast<size_t>(i)] = mills(q, "Mill");
    }
    // A body with no tbl_DisbDates row keeps an empty Last. The window reads that as the body's
    // first distribution.
    for (Body b : kAllBodies) {
        if (const std::optional<DisbDatesRow> last = lastDisbDates(bodyCode(b))) {
            s.last[b] = Setup::Last{last->number, last->disbDate, last->depositDate};
        }
    }
    return s;
}

// ---- Checks ---------------------------------------------------------------

QString bodyWord(Body b)
{
    static const char *words[] = {"County", "Twp/Boro/City", "School"};
    return QString::fromLatin1(words[b]);
}

namespace {
// Packs a failure with the box that should take the focus.
CheckFailure failure(const QString &message, const char *title, Field focus)
{
    return CheckFailure{message, QString::fromLatin1(title), focus};
}
} // namespace

std::optional<CheckFailure> checkBodyEntries(Body b, BodyEntries &e)
{
    const QString word = bodyWord(b);
    const char *dateTitle = "Enter Distribution Date";
    const char *numberTitle = "Enter Distribution Number";

    // The checks run in the order the window shows them: the date, then the number, then the
    // deposit date. Each check returns at its first failure.
    const std::optional<QDate> date = parseTypedDate(e.disbDate);
    if (!date) return failure(word + QStringLiteral(" Distribution Date Must Be A Valid Date"), dateTitle, Field::DisbDate);
    e.disbDate = toScreenDate(*date);
    // An empty previous date skips this comparison, and so does one that does not parse. The same
    // day as the previous distribution is accepted, because only a later previous date is refused.
    if (!e.prevDisbDate.trimmed().isEmpty()) {
        const std::optional<QDate> previous = parseTypedDate(e.prevDisbDate);
        if (previous && *previous > *date)
            return failure(word + QStringLiteral(" Distribution Date Must Later Than Previous Distribution Date"), dateTitle,
                           Field::DisbDate);
    }

    const std::optional<qint64> number = parseTypedWhole(e.disbNum);
    if (!number) return failure(QStringLiteral("Invalid ") + word + QStringLiteral(" Distribution Number"), numberTitle,
                                Field::DisbNum);
    // The box is rewritten before the sequence checks, so "3" shows as "03" even when the number
    // is then refused.
    e.disbNum = formatNumber(*number, QStringLiteral("00"));
    // With a previous number of 5, only 5 (the same distribution again) or 6 passes. With no
    // previous number, only 1 passes.
    if (!e.prevDisbNum.trimmed().isEmpty()) {
        const std::optional<qint64> previous = parseTypedWhole(e.prevDisbNum);
        if (!previous || (*number != *previous && *number != *previous + 1))
            return failure(QStringLiteral("Invalid ") + word + QStringLiteral(" Distribution Number"), numberTitle,
                           Field::DisbNum);
    } else if (*number != 1) {
        return failure(QStringLiteral("First ") + word + QStringLiteral(" Distribution Number Must Be 1"), numberTitle,
                       Field::DisbNum);
    }
    // The id holds two digits of the number.
    if (*number > kLastNumber)
        return failure(word + QStringLiteral(" Distribution Number Cannot Be Greater Than 99"), numberTitle,
                       Field::DisbNum);

    const std::optional<QDate> deposit = parseTypedDate(e.depositDate);
    if (!deposit) return failure(word + QStringLiteral(" Deposit Date Must Be A Valid Date"), "Enter Deposit Date",
                                 Field::DepositDate);
    e.depositDate = toScreenDate(*deposit);
    return std::nullopt;
}

QString nothingToDistributeMessage(Body b, const QString &disbDate)
{
    static const char *words[] = {"COUNTY", "TOWNSHIP/BOROUGH/CITY", "SCHOOL"};
    return QStringLiteral("There are no %1 receipts available to be distributed up to %2. You may have already "
                          "distributed these receipts in a prior distribution or there simply may not be any "
                          "receipts to distribute.")
        .arg(QString::fromLatin1(words[b]), disbDate);
}

// ---- Rows -----------------------------------------------------------------

bool isBlankFlag(const QString &flag) { return flag.trimmed().isEmpty(); }

// The bodies are walked in run order. The result is true as soon as b is reached, whatever b's own
// flag holds. It is false at the first earlier body with a non-blank flag. Example: with the
// county flag blank and the township flag set, Municipal gets the overage and School does not.
bool carriesOverage(const MoneyRow &row, Body b)
{
    for (Body before : kAllBodies) {
        if (before == b) return true;
        if (!isBlankFlag(row.payFlag[before])) return false;
    }
    return true;
}

namespace {
// The amount columns of a body: county 0..8, municipality 9..20, school 21..26.
std::pair<int, int> amountRange(Body b)
{
    // The ranges are half-open, so {0, 9} covers columns 0 through 8.
    switch (b) {
    case County: return {0, 9};
    case Municipal: return {9, 21};
    case School: return {21, 27};
    }
    // Reached only for a value outside the enum. The empty range then copies no amounts.
    return {0, 0};
}

// An empty flag is stored as one blank. Any other text, including blanks, is kept as it is.
QString storedFlag(const QString &flag) { return flag.isEmpty() ? QStringLiteral(" ") : flag; }
} // namespace

// Builds the row that one body gets from one receipt or void. Only that body's amount columns, pay
// flag and id are filled. The other pay flags and the install flags start as one blank, and the
// other ids as six blanks. Installments go only to the school, and to the municipality when the
// rules allow it.
DistributionRow distributionRowFor(const MoneyRow &row, Body b, bool isVoid, const QString &id, const RowRules &rules)
{
    DistributionRow d;
    d.cts = bodyCode(b);
    d.control = row.control;
    d.billNo = row.billNo;
    d.adjNo = row.adjNo;
    d.recnum = row.recnum;
    d.name = row.name;
    d.map3 = row.map3;
    d.map4 = row.map4;
    d.map5 = row.map5;
    const auto [from, to] = amountRange(b);
    for (int i = from; i < to; ++i) d.amounts[i] = row.amounts[i];
    const QString blank = QStringLiteral(" ");
    d.payFlag = {blank, blank, blank};
    d.payFlag[b] = storedFlag(row.payFlag[b]);
    d.instFlag = {blank, blank, blank};
    // The county never carries installments. The school always does. The municipality carries them
    // only when rules.municipalInstallments is set.
    const bool installments = b == School || (b == Municipal && rules.municipalInstallments);
    if (installments) {
        d.installments = row.installments;
        // A municipal void row keeps the amounts but not the flags.
        if (b == School || !isVoid)
            for (int n = 0; n < 3; ++n) d.instFlag[static_cast<size_t>(n)] = storedFlag(row.instFlag[static_cast<size_t>(n)]);
    }
    d.disbNum = {notDistributed(), notDistributed(), notDistributed()};
    d.disbNum[b] = id;
    // The overage and refund land on one body's row per receipt, so they are not counted twice
    // across bodies.
    if (carriesOverage(row, b)) {
        d.overage = row.overage;
        d.refund = row.refund;
    }
    return d;
}

// ---- The run --------------------------------------------------------------

bool RunResult::anyDistributed() const
{
    for (const BodyOutcome &o : bodies)
        if (o.distributed()) return true;
    return false;
}

// For a given day, the bound is that day as yyyyMMdd followed by "9999". As text, every receipt
// number that starts with that day or an earlier one compares at or below it.
QString receiptBound(const QDate &upTo) { return upTo.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("9999"); }

namespace {
// Built once on first use. The order must match the positions that readMoneyRow reads.
const QStringList &moneyColumns()
{
    static const QStringList c = [] {
        QStringList l = {"Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5"};
        l << Funds::columns() << Funds::installmentColumns();
        l << QStringList{"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag", "Overage", "Refund"};
        return l;
    }();
    return c;
}

// Reads by position with one running index c. Any change to moneyColumns must be mirrored here in
// the same order.
MoneyRow readMoneyRow(const BulkStatement &q)
{
    MoneyRow r;
    int c = 0;
    const auto text = [&] { return q.text(c++); };
    r.control = text();
    r.billNo = text();
    r.adjNo = q.toInt(c++);
    r.recnum = text();
    r.name = text();
    r.map3 = text();
    r.map4 = text();
    r.map5 = text();
    // Reads the 27 amount columns, county 0..8, municipality 9..20 and school 21..26, that
    // amountRange later slices.
    for (int i = 0; i < 27; ++i) r.amounts[i] = q.money(c++);
    for (Money &m : r.installments) m = q.money(c++);
    for (QString &f : r.payFlag) f = text();
    for (QString &f : r.instFlag) f = text();
    r.overage = q.money(c++);
    r.refund = q.money(c++);
    return r;
}

// Receipts entered up to the date (their number starts with the day of entry)
// and voids entered up to it, that paid the body and are not distributed to it.
// A deque: a year's rows are never moved as they come in.
std::deque<MoneyRow> select(Body b, bool voids, const QDate &upTo)
{
    // Voids are bounded by the date part of SysDate, compared against an ISO date. Receipts are
    // bounded by the receipt number against receiptBound.
    const QString where = voids ? QStringLiteral("substr(SysDate, 1, 10) <= ?") : QStringLiteral("Recnum <= ?");
    // A row is taken when its pay flag for the body is non-blank and its id for the body is NULL
    // or blank. Once stamped, a row is never selected again for that body.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND trim(%4) <> '' AND trim(coalesce(%5, '')) = '' "
                                       "ORDER BY Recnum")
                            .arg(moneyColumns().join(QStringLiteral(", ")),
                                 voids ? QStringLiteral("TCVoidReceipt") : QStringLiteral("TCReceipt"), where,
                                 payFlagColumn(b), disbNumColumn(b));
    BulkStatement q(sql);
    q.bind(0, voids ? toIsoDate(upTo) : receiptBound(upTo));
    std::deque<MoneyRow> rows;
    while (q.next()) rows.push_back(readMoneyRow(q));
    return rows;
}

// The order must match the positions that bindRow fills.
const QStringList &distributionColumns()
{
    static const QStringList c = [] {
        QStringList l = {"CTS", "Control", "BillNo", "AdjNo", "Recnum", "Name", "Map3", "Map4", "Map5"};
        l << Funds::columns() << Funds::installmentColumns();
        l << QStringList{"CPayFlag", "TPayFlag", "SPayFlag", "Pay1Flag", "Pay2Flag", "Pay3Flag",
                         "CDisbNum", "TDisbNum", "SDisbNum", "Overage", "Refund"};
        return l;
    }();
    return c;
}

// Produces one "?" for each column in distributionColumns, so the insert always lines up with
// bindRow.
QString insertSql(const QString &table)
{
    QStringList marks;
    for (int i = 0; i < distributionColumns().size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, distributionColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// Binds by position in the order of distributionColumns.
void bindRow(BulkStatement &q, const DistributionRow &d)
{
    int c = 0;
    q.bind(c++, QString(d.cts));
    for (const QString *t : {&d.control, &d.billNo}) q.bind(c++, *t);
    q.bind(c++, d.adjNo);
    for (const QString *t : {&d.recnum, &d.name, &d.map3, &d.map4, &d.map5}) q.bind(c++, *t);
    for (const Money &m : d.amounts.values) q.bind(c++, m);
    for (const Money &m : d.installments) q.bind(c++, m);
    for (const QString &f : d.payFlag) q.bind(c++, f);
    for (const QString &f : d.instFlag) q.bind(c++, f);
    for (const QString &id : d.disbNum) q.bind(c++, id);
    q.bind(c++, d.overage);
    q.bind(c++, d.refund);
}

// The plan is sound on its own: the number follows the last one and fits the id.
void checkPlan(Body b, const BodyPlan &p)
{
    const QString what = bodyWord(b);
    // These throws happen before the transaction opens. runDistribution's catch turns them into
    // its "Nothing was distributed." error.
    if (!p.upTo.isValid() || !p.deposit.isValid())
        throw DbError(QStringLiteral("The %1 distribution has no valid dates.").arg(what).toStdString());
    // With a last number of 4, only 4 or 5 follows. With no last number, only 1 does. The range
    // check then caps the number at kLastNumber.
    const bool follows = p.shownLast ? (p.number == *p.shownLast || p.number == *p.shownLast + 1) : p.number == 1;
    if (!follows || p.number < 1 || p.number > kLastNumber)
        throw DbError(QStringLiteral("Distribution number %1 cannot follow the last %2 distribution.")
                          .arg(p.number)
                          .arg(what)
                          .toStdString());
}

} // namespace

// A stored 7 reads as "number 07", and no stored distribution reads as "none". The caller's
// nothingDone text follows.
QString lastChangedMessage(Body b, std::optional<int> stored, const QString &nothingDone)
{
    return QStringLiteral("The last %1 distribution is now %2, not the one this window shows. %3; close the "
                          "window and open it again.")
        .arg(bodyWord(b),
             stored ? QStringLiteral("number ") + formatNumber(*stored, QStringLiteral("00")) : QStringLiteral("none"),
             nothingDone);
}

RunResult runDistribution(const RunRequest &request, const Progress &progress)
{
    RunResult result;
    try {
        // Every ticked plan is checked first, so an unsound school plan refuses the run before the
        // county's rows are written.
        for (Body b : kAllBodies)
            if (request.bodies[b].ticked) checkPlan(b, request.bodies[b]);

        // Only the commit at the end keeps the writes. Both the early return and a thrown DbError
        // leave the scope without it.
        Transaction t;
        BulkStatement insertReceipt(insertSql(QStringLiteral("TCDistribution")));
        BulkStatement insertVoid(insertSql(QStringLiteral("TCVoidDistribution")));
        for (Body b : kAllBodies) {
            const BodyPlan &plan = request.bodies[b];
            BodyOutcome &outcome = result.bodies[b];
            outcome.ticked = plan.ticked;
            if (!plan.ticked) continue;

            // The last distribution is read again inside the transaction.
            const std::optional<int> stored = lastDisbNum(bodyCode(b));
            // Inside the transaction, a number stored since the window loaded no longer matches
            // the one shown. Two empty values compare equal, so a first distribution still passes.
            if (stored != plan.shownLast) {
                result.error = lastChangedMessage(b, stored, QStringLiteral("Nothing was distributed"));
                // Clearing the outcomes means no body reports counts for a run that wrote nothing.
                result.bodies = {};
                return result;
            }

            const std::deque<MoneyRow> receipts = select(b, false, plan.upTo);
            const std::deque<MoneyRow> voids = select(b, true, plan.upTo);
            // A body with nothing to distribute gets no rows, no stamps and no tbl_DisbDates row.
            // Its counts stay zero, and the window reports it as having nothing to distribute.
            if (receipts.empty() && voids.empty()) continue;

            const QString id = disbId(request.taxYear, plan.number);
            // The stamp statements are built per body because each body stamps its own id column.
            BulkStatement stampReceipt(
                QStringLiteral("UPDATE TCReceipt SET %1 = ? WHERE Recnum = ?").arg(disbNumColumn(b)));
            BulkStatement stampVoid(
                QStringLiteral("UPDATE TCVoidReceipt SET %1 = ? WHERE Recnum = ?").arg(disbNumColumn(b)));
            const auto distribute = [&](const std::deque<MoneyRow> &rows, bool isVoid, BulkStatement &insert,
                                        BulkStatement &stamp) {
                for (const MoneyRow &row : rows) {
                    // Progress is reported before the row is written, so the window shows the
                    // receipt being worked on.
                    if (progress) progress(row.recnum, isVoid);
                    bindRow(insert, distributionRowFor(row, b, isVoid, id, request.rules));
                    insert.execute();
                    // A stamp must update exactly one row. Zero or several rows throw, and the
                    // whole run is abandoned.
                    if (stamp.bind(0, id).bind(1, row.recnum).execute() != 1)
                        throw DbError(QStringLiteral("Receipt %1 could not be stamped.").arg(row.recnum).toStdString());
                }
            };
            distribute(receipts, false, insertReceipt, stampReceipt);
            distribute(voids, true, insertVoid, stampVoid);
            outcome.receipts = static_cast<int>(receipts.size());
            outcome.voids = static_cast<int>(voids.size());

            // The last argument is true when this run reuses the last number shown rather than
            // taking the next one.
            recordDisbDates(bodyCode(b), plan.number, plan.upTo, plan.deposit,
                            plan.shownLast && *plan.shownLast == plan.number);
        }
        t.commit();
    } catch (const DbError &e) {
        result.error = QStringLiteral("Nothing was distributed. ") + QString::fromUtf8(e.what());
        result.bodies = {};
    }
    return result;
}

} // namespace distribution
