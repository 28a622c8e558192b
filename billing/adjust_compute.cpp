/*
 * Works out a tax bill's money. Each part's face comes from the assessed value and its mills, or
 * from the school formula. Discount and penalty period totals are computed in exact 128-bit
 * decimal arithmetic. The code splits the three installments, keeping the paid ones on a partly
 * paid bill, and checks the four whole-number assessment boxes. It also works out the refund of
 * portions already paid when faces drop. computeFromAssessment rebuilds the faces of the ticked
 * bodies and reuses the period and installment steps of computeFromFaces; computePaidRefunds works
 * from the new faces and period totals those give.
 */
#include "adjust_compute.h"

#include <cmath>
#include <limits>
#include <QLocale>
#include "format.h"

namespace adjust {

Body bodyOf(int part)
{
    // Any part numbered below Twp belongs to the county, any below School to the township, and
    // every later part to the school.
    if (part < Twp) return CountyBody;
    if (part < School) return TwpBody;
    return SchoolBody;
}

bool Rates::schoolByFormula() const
{
    // An unset flag counts as by formula; once set, only exactly "Y" does.
    return !schoolFormula || *schoolFormula == QLatin1String("Y");
}

bool Rates::schoolSpecialByFormula() const
{
    // Unlike the school face, the school special uses the formula unless its flag is exactly "N".
    return !school1Formula || *school1Formula != QLatin1String("N");
}

double Rates::discountOf(int part) const
{
    switch (bodyOf(part)) {
    case CountyBody: return countyDiscount;
    case TwpBody: return twpDiscount;
    default: return schoolDiscount;
    }
}

double Rates::penaltyOf(int part) const
{
    switch (bodyOf(part)) {
    case CountyBody: return countyPenalty;
    case TwpBody: return twpPenalty;
    default: return schoolPenalty;
    }
}

// ---- Rounding and period totals -------------------------------------------

namespace {
using i128 = __int128;

// A rate as the exact decimal its shortest text shows: num / den.
struct Ratio {
    i128 num = 0;
    i128 den = 1;
};

Ratio ratioOf(double v)
{
    // Beyond this no period total of any face can be held; the digits would not fit either.
    if (!std::isfinite(v) || std::fabs(v) > 1e15) throw MoneyOverflow();
    // The rate is taken as its ten-decimal text, not its binary value: 1.5 gives "1.5000000000",
    // trimmed to "1.5", so num 15 and den 10.
    QString s = QString::number(v, 'f', 10);
    while (s.contains('.') && (s.endsWith('0') || s.endsWith('.'))) s.chop(1);
    Ratio r;
    bool negative = s.startsWith('-');
    if (negative) s.remove(0, 1);
    const qsizetype point = s.indexOf('.');
    const QString digits = point < 0 ? s : s.left(point) + s.mid(point + 1);
    for (QChar c : digits) r.num = r.num * 10 + (c.unicode() - '0');
    if (point >= 0)
        for (qsizetype i = point + 1; i < s.size(); ++i) r.den *= 10;
    if (negative) r.num = -r.num;
    return r;
}

i128 floorDiv(i128 a, i128 b)
{
    // C++ division truncates toward zero, so the quotient steps down when a remainder is left and
    // the signs differ: -7 / 2 gives -4, not -3.
    i128 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// n / d ten-thousandths rounded to whole cents, half toward plus infinity.
Money centsOf(i128 n, i128 d)
{
    if (d < 0) { n = -n; d = -d; }
    // floor((2n + 100d) / 200d) equals floor(n / 100d + 1/2). For n = 12350 and d = 1 (123.5
    // cents) this is 24800 / 200 = 124; for n = -12350 it is -24600 / 200 = -123.
    const i128 cents = floorDiv(2 * n + 100 * d, 200 * d);
    // A cent count beyond the 64-bit range divided by Money::Scale throws instead of being cut
    // down to 64 bits.
    if (cents > INT64_MAX / Money::Scale || cents < INT64_MIN / Money::Scale) throw MoneyOverflow();
    return Money::fromCents(static_cast<std::int64_t>(cents));
}

// face x (100 + sign x percent) / 100, rounded to cents.
Money periodTotal(Money face, double percent, int sign)
{
    const Ratio p = ratioOf(percent);
    // Computes face x (100 den + sign num) / (100 den) exactly. A $10.00 face with a 1.5 discount
    // is 100000 x 985 / 1000 = 98500 ten-thousandths, which is $9.85.
    return centsOf(i128(face.raw()) * (100 * p.den + sign * p.num), 100 * p.den);
}

// A tax too large to hold is never written as zero: it throws.
Money moneyOfRounded(double dollars)
{
    // Rounds in doubles first, then goes through the two-decimal text; any text Money::parse
    // cannot hold throws.
    const double r = RoundHalfUp(dollars, 2);
    if (!std::isfinite(r)) throw MoneyOverflow();
    const std::optional<Money> m = Money::parse(QString::number(r, 'f', 2));
    if (!m) throw MoneyOverflow();
    return *m;
}
} // namespace

Money discountTotal(Money face, double percent) { return periodTotal(face, percent, -1); }
Money penaltyTotal(Money face, double percent) { return periodTotal(face, percent, +1); }

Money faceFromMills(qint64 assessed, double mills)
{
    // Mills are thousandths: 12.5 mills on an assessment of 40000 is 12.5 / 1000 x 40000 =
    // $500.00.
    return moneyOfRounded(mills / 1000.0 * static_cast<double>(assessed));
}

Money faceFromFormula(qint64 assessed, std::optional<double> stebRatio, std::optional<double> marketRatio,
                      double mills)
{
    // A missing ratio, or one not above zero (NaN included, since the test is !(x > 0)), gives
    // $0.00 instead of a division.
    if (!stebRatio || !(*stebRatio > 0)) return Money();
    // A missing market ratio counts as 0 and so also gives $0.00. Example: 40000 / 0.5 x 1.0 x 20
    // / 1000 = $1600.00.
    return moneyOfRounded(static_cast<double>(assessed) / *stebRatio * marketRatio.value_or(0.0) * (mills / 1000.0));
}

std::optional<qint64> readWholeBox(const QString &text)
{
    const std::optional<qint64> n = parseTypedWhole(text);
    // The leading-minus test refuses "-0" too, though it parses to zero and passes the range test.
    if (!n || *n < 0 || *n > kLargestWhole || text.trimmed().startsWith(u'-')) return std::nullopt;
    return n;
}

namespace {
// Built once with English grouping, so the messages show the largest value with thousands commas.
const QString kLargestText = QLocale(QLocale::English).toString(kLargestWhole);

// How each box's message begins.
const char *const kBoxWords[kWholeBoxes] = {"Assessed land", "Assessed improvements", "Homestead Exclusion",
                                            "Farmstead Exclusion"};

QString outOfRange(int box)
{
    return QStringLiteral("%1 must be a whole number from 0 to %2").arg(QLatin1String(kBoxWords[box]), kLargestText);
}

// The boxes in the order they are looked at: the one being left first.
std::array<int, kWholeBoxes> checkOrder(int boxLeft)
{
    // boxLeft must name one of the boxes; the others follow in box order, so boxLeft 2 gives 2, 0,
    // 1, 3.
    std::array<int, kWholeBoxes> order{boxLeft};
    int n = 1;
    for (int box = 0; box < kWholeBoxes; ++box)
        if (box != boxLeft) order[n++] = box;
    return order;
}

AssessmentCheck refused(int box, const QString &message)
{
    AssessmentCheck c;
    c.box = box;
    c.message = message;
    return c;
}
} // namespace

AssessmentCheck checkAssessment(const std::array<qint64, kWholeBoxes> &values, int boxLeft)
{
    // Each box's own range is checked first and in this order, so a fault in the box being left is
    // the one reported.
    for (int box : checkOrder(boxLeft))
        if (values[box] < 0 || values[box] > kLargestWhole) return refused(box, outOfRange(box));
    // When a pair's sum is too large, the user goes back to the pair's second box only if that is
    // the box being left; otherwise to the first.
    const auto sendBackTo = [boxLeft](int first, int second) { return boxLeft == second ? second : first; };
    if (values[AssLandBox] + values[AssImprBox] > kLargestWhole)
        return refused(sendBackTo(AssLandBox, AssImprBox),
                       QStringLiteral("The assessed total (Assessed Land plus Assessed Impr.) must not be more than %1")
                           .arg(kLargestText));
    if (values[HSExclusionBox] + values[FSExclusionBox] > kLargestWhole)
        return refused(sendBackTo(HSExclusionBox, FSExclusionBox),
                       QStringLiteral("The assessed exclusions (HS Exclusion plus FS Exclusion) must not be more "
                                      "than %1")
                           .arg(kLargestText));
    AssessmentCheck c;
    c.value = values;
    return c;
}

AssessmentCheck checkAssessment(const std::array<QString, kWholeBoxes> &texts, int boxLeft)
{
    std::array<qint64, kWholeBoxes> values{};
    // Reading follows the same order, and the first unreadable box ends the check before any sum
    // is looked at.
    for (int box : checkOrder(boxLeft)) {
        const std::optional<qint64> n = readWholeBox(texts[box]);
        if (n) {
            values[box] = *n;
            continue;
        }
        // Not a number at all: the box's own word for it.
        if (!parseTypedNumber(texts[box]))
            return refused(box, QStringLiteral("%1 must be numeric").arg(QLatin1String(kBoxWords[box])));
        // A text that is a number but not an allowed whole one gets the range message.
        return refused(box, outOfRange(box));
    }
    return checkAssessment(values, boxLeft);
}

// ---- Installments ----------------------------------------------------------

namespace {
Money cutToCents(Money m, int parts)
{
    // Floors one share to whole cents: $100.00, raw 1000000, cut in 3 gives 1000000 / 300 = 3333
    // cents.
    return Money::fromCents(static_cast<std::int64_t>(floorDiv(m.raw(), 100 * parts)));
}

// The cents the cut left over, one each, to the installments allowed to take them.
void spreadLeftover(std::array<Money, 3> &p, Money total, const std::array<bool, 3> &paid)
{
    // When every installment is paid, none is skipped, so each may still take a cent.
    const bool anyUnpaid = !paid[0] || !paid[1] || !paid[2];
    for (int n = 0; n < 3; ++n) {
        if (anyUnpaid && paid[n]) continue;
        // Gives at most one cent each, first installment first, and only while the three add up to
        // less than the total.
        if (p[0] + p[1] + p[2] < total) p[n] += Money::fromCents(1);
    }
}
} // namespace

std::array<Money, 3> thirds(Money total)
{
    const Money t = cutToCents(total, 3);
    std::array<Money, 3> p = {t, t, t};
    // Thirds of $100.00 are 33.33 each, adding up to 99.99, so the first becomes 33.34 and the
    // others stay.
    spreadLeftover(p, total, {false, false, false});
    return p;
}

Installments withPenalties(const std::array<Money, 3> &amounts, double penalty)
{
    Installments r;
    r.amount = amounts;
    // Each installment's penalty is rounded on its own, so the three may not add up to the penalty
    // on the whole.
    for (int n = 0; n < 3; ++n) r.withPenalty[n] = penaltyTotal(r.amount[n], penalty);
    return r;
}

bool InstallmentState::partlyPaid() const
{
    const bool some = paid[0] || paid[1] || paid[2];
    // True only when some but not all installments are paid, and never on an added bill.
    return !addedBill && some && !(paid[0] && paid[1] && paid[2]);
}

Money InstallmentState::paidTotal() const
{
    // An unpaid installment's stored amount is ignored.
    const std::array<Money, 3> stored = {paid1, paid2, paid3};
    Money sum;
    for (int n = 0; n < 3; ++n)
        if (paid[n]) sum += stored[n];
    return sum;
}

Money installmentsOwed(Money total, const InstallmentState &s)
{
    if (!s.partlyPaid()) return total;
    // The installments never owe less than what was already paid, even when the total has dropped
    // below it.
    return std::max(total + s.refunded, s.paidTotal());
}

namespace {
// Each paid installment as it stands; what the total leaves (nothing when
// the paid ones exceed it) cut evenly to cents among the unpaid ones, the
// leftover cents one each in order.
std::array<Money, 3> keepPaid(Money total, const InstallmentState &s)
{
    const std::array<Money, 3> stored = {s.paid1, s.paid2, s.paid3};
    std::array<Money, 3> p{};
    // What the taxpayer still has paid is the paid installments less what
    // was refunded of them; the unpaid ones owe the rest of the total.
    Money rest = total + s.refunded - s.paidTotal();
    if (rest < Money()) rest = Money();
    int unpaid = 0;
    for (int n = 0; n < 3; ++n) {
        if (s.paid[n])
            p[n] = stored[n];
        else
            ++unpaid;
    }
    // unpaid is never zero here: keepPaid is reached only for a partly paid bill.
    const Money share = cutToCents(rest, unpaid);
    for (int n = 0; n < 3; ++n)
        if (!s.paid[n]) p[n] = share;
    // Example: total $100.01 with the first paid at $40.00 gives rest $60.01 and a share of 30.00.
    // That makes 100.00, so the second, unpaid, takes the cent and becomes 30.01.
    spreadLeftover(p, installmentsOwed(total, s), s.paid);
    return p;
}
} // namespace

Installments splitInstallments(Money total, const InstallmentState &s, double penalty)
{
    if (s.partlyPaid()) {
        Installments r = withPenalties(keepPaid(total, s), penalty);
        for (int n = 0; n < 3; ++n)
            if (s.paid[n] && s.paidWithPenalty[n] != Money()) r.withPenalty[n] = s.paidWithPenalty[n];
        return r;
    }
    return withPenalties(thirds(total), penalty);
}

// The school edition bills its installments on the school body; any other edition bills them on
// the township's.
Body installmentBody(Edition edition) { return edition == Edition::School ? SchoolBody : TwpBody; }

Money installmentTotal(const std::array<Money, kParts> &faces, Edition edition)
{
    const BodyTotals t = bodyTotals(faces);
    return installmentBody(edition) == SchoolBody ? t.school : t.twp;
}

// ---- Recomputation -----------------------------------------------------------

BodyTotals bodyTotals(const std::array<Money, kParts> &f)
{
    BodyTotals t;
    t.county = f[County] + f[Library] + f[C1Face];
    t.twp = f[Twp] + f[S1Face] + f[S2Face] + f[S3Face];
    t.school = f[School] + f[Sch1Face];
    t.grand = t.county + t.twp + t.school;
    return t;
}

void moveSpecialsOntoTwp(const std::array<Money, kParts> &faces, PeriodTotals &t)
{
    // Folds each special's saving and surcharge into Twp. S1 face $10.00, discount $9.80 and
    // penalty $11.00 take $0.20 off Twp's discount and add $1.00 to its penalty; S1's periods then
    // equal its face.
    for (int part = S1Face; part <= S3Face; ++part) {
        t.discount[Twp] -= faces[part] - t.discount[part];
        t.penalty[Twp] += t.penalty[part] - faces[part];
        t.discount[part] = faces[part];
        t.penalty[part] = faces[part];
    }
}

namespace {
// The school edition's boxes stay when they make the total; on a bill
// partly paid by installments the unpaid ones are shared afresh.
bool keepsShown(const InstallmentState &s, Money total)
{
    // The shown boxes stay only when they exist, the bill is not partly paid, and they add up to
    // the total exactly.
    if (!s.shown || s.partlyPaid()) return false;
    const std::array<Money, 3> &p = *s.shown;
    return p[0] + p[1] + p[2] == total;
}

void setPeriodTotals(int part, Money face, const Rates &r, PeriodTotals &t)
{
    t.discount[part] = discountTotal(face, r.discountOf(part));
    t.penalty[part] = penaltyTotal(face, r.penaltyOf(part));
}
} // namespace

FaceResult computeFromFaces(const std::array<Money, kParts> &faces, const Rates &rates, const InstallmentState &state)
{
    FaceResult r;
    // Every face has its periods, rate or none: no tax is owed at $0.00 in a period.
    for (int part = 0; part < kParts; ++part) setPeriodTotals(part, faces[part], rates, r.totals);
    r.schoolTotal = faces[School] + faces[Sch1Face];
    // Only the school edition keeps the shown boxes, and their penalties are still recomputed.
    if (rates.edition == Edition::School && keepsShown(state, r.schoolTotal))
        r.installments = withPenalties(*state.shown, rates.installmentPenalty());
    else
        r.installments = splitInstallments(installmentTotal(faces, rates.edition), state, rates.installmentPenalty());
    // Folding changes only period totals, after the installments and before the sums, which are
    // both built from faces.
    if (rates.movesSpecials()) moveSpecialsOntoTwp(faces, r.totals);
    r.sums = bodyTotals(faces);
    return r;
}

Money exclusionDiscount(Money excAmount, const Rates &rates) { return discountTotal(excAmount, rates.schoolDiscount); }
Money exclusionPenalty(Money excAmount, const Rates &rates) { return penaltyTotal(excAmount, rates.schoolPenalty); }

AssessmentResult computeFromAssessment(const AssessmentInput &in, const Rates &rates)
{
    AssessmentResult r;
    // Only ticked bodies are recomputed from this total; unticked ones keep the input faces,
    // periods and installments.
    r.total = in.land + in.impr;
    r.hsExclusion = in.hsExclusion;
    r.fsExclusion = in.fsExclusion;
    r.excAmount = in.excAmount;
    r.excDiscount = exclusionDiscount(in.excAmount, rates);
    r.excPenalty = exclusionPenalty(in.excAmount, rates);
    r.faces = in.faces;
    r.totals = in.totals;
    r.schoolTotal = in.schoolTotal;
    r.installments = in.installments;

    // A part whose rate is missing keeps its box, and the face its periods.
    const auto byMills = [&](int part, bool levied, double mills) {
        if (levied) r.faces[part] = faceFromMills(r.total, mills);
        setPeriodTotals(part, r.faces[part], rates, r.totals);
    };
    if (in.ticked[CountyBody]) {
        byMills(County, true, rates.countyMills);
        // County is always recomputed, even at zero mills; Library and the county special are
        // recomputed only with nonzero mills.
        byMills(Library, rates.libraryMills != 0, rates.libraryMills);
        byMills(C1Face, rates.countySpecialMills != 0, rates.countySpecialMills);
    }
    if (in.ticked[TwpBody]) {
        byMills(Twp, rates.twpMills != 0, rates.twpMills);
        for (int n = 0; n < 3; ++n)
            byMills(S1Face + n, !rates.specialName[n].trimmed().isEmpty(), rates.specialMills[n]);
    }
    if (in.ticked[SchoolBody]) {
        if (rates.schoolByFormula()) {
            r.faces[School] = faceFromFormula(r.total, rates.schoolStebRatio, rates.schoolMarketRatio, rates.schoolMills);
            setPeriodTotals(School, r.faces[School], rates, r.totals);
        } else {
            byMills(School, rates.schoolMills != 0, rates.schoolMills);
        }
        if (rates.schoolSpecialByFormula()) {
            r.faces[Sch1Face] = faceFromFormula(r.total, rates.school1StebRatio, rates.school1MarketRatio,
                                                rates.schoolSpecialMills);
            setPeriodTotals(Sch1Face, r.faces[Sch1Face], rates, r.totals);
        } else {
            byMills(Sch1Face, rates.schoolSpecialMills != 0, rates.schoolSpecialMills);
        }

        if (!in.homestead) {
            r.hsExclusion = r.fsExclusion = 0;
            r.excAmount = Money();
        } else {
            if (r.hsExclusion > r.total) r.hsExclusion = r.total;
            // Keeps the exclusions within the assessed total: total 30000 with HS 35000 and FS
            // 5000 gives HS 30000 and FS 0.
            if (r.hsExclusion + r.fsExclusion > r.total) r.fsExclusion = r.total - r.hsExclusion;
            const qint64 excluded = r.hsExclusion + r.fsExclusion;
            if (rates.schoolByFormula())
                r.excAmount = faceFromFormula(excluded, rates.schoolStebRatio, rates.schoolMarketRatio, rates.schoolMills);
            else
                r.excAmount = rates.schoolMills != 0 ? faceFromMills(excluded, rates.schoolMills) : Money();
        }
        // School's period totals were set on the face before the exclusion; the exclusion's own
        // discount and penalty are kept apart here.
        r.excDiscount = exclusionDiscount(r.excAmount, rates);
        r.excPenalty = exclusionPenalty(r.excAmount, rates);
        // The exclusion comes off the school face only, never the school special.
        r.faces[School] = r.faces[School] - r.excAmount;
        r.schoolTotal = r.faces[School] + r.faces[Sch1Face];
    }
    // The installments follow the faces of the body they belong to.
    if (in.ticked[installmentBody(rates.edition)])
        r.installments = splitInstallments(installmentTotal(r.faces, rates.edition), in.state, rates.installmentPenalty());
    r.sums = bodyTotals(r.faces);
    if (rates.movesSpecials()) moveSpecialsOntoTwp(r.faces, r.totals);
    return r;
}

// ---- Refund of portions already paid ----------------------------------------

Money RefundResult::total() const
{
    Money sum;
    // Adds every slot, face, discount and penalty alike, across all parts.
    for (const Money &m : amounts.values) sum += m;
    return sum;
}

FundAmounts RefundResult::inRefundPaidOrder() const
{
    // TCRefundPaid: County, C1Face, Library, then the rest as in FundAmounts.
    static const int order[kParts] = {County, C1Face, Library, Twp, S1Face, S2Face, S3Face, School, Sch1Face};
    FundAmounts out;
    for (int i = 0; i < kParts; ++i)
        for (int k = 0; k < 3; ++k) out[3 * i + k] = amounts[3 * order[i] + k];
    return out;
}

namespace {
// The first part of each body, on which installments are booked.
int firstPartOf(int body) { return body == CountyBody ? County : body == TwpBody ? Twp : School; }

// The penalty paid on the installment money above a level: paid
// installments stacked in order, each's penalty spread evenly over its money.
Money penaltyAbove(Money level, const std::array<Money, 3> &paid, const std::array<Money, 3> &penalty)
{
    Money start;
    Money sum;
    for (int n = 0; n < 3; ++n) {
        const Money end = start + paid[n];
        // Example: level $50.00, paid {40, 40, 0} with penalties {4, 4, 0}. The first installment
        // ends at 40 and adds nothing; the second ends at 80, 30 of it above, and adds 4 x 30 / 40
        // = $3.00.
        if (paid[n] > Money() && end > level) {
            const Money above = end - std::max(start, level);
            // penalty x above / paid, rounded to cents
            sum += centsOf(i128(penalty[n].raw()) * above.raw(), paid[n].raw());
        }
        start = end;
    }
    return sum;
}
} // namespace

RefundResult computePaidRefunds(const RefundInput &in)
{
    RefundResult r;
    const int instBody = in.installmentBody;
    const bool some = in.installmentsPaid[0] || in.installmentsPaid[1] || in.installmentsPaid[2];
    // The same test as partlyPaid, without the added-bill exception.
    const bool partly = some && !(in.installmentsPaid[0] && in.installmentsPaid[1] && in.installmentsPaid[2]);
    std::array<Money, kParts> received{};
    std::array<bool, kParts> paid{};
    std::array<Money, 3> instPaid{}, instPenalty{};
    bool byInstallments = false;
    for (int i = 0; i < in.receipts.size(); ++i) {
        const PaidReceipt &rc = in.receipts[i];
        for (int part = 0; part < kParts; ++part)
            received[part] += rc.amounts[3 * part] + rc.amounts[3 * part + 1] + rc.amounts[3 * part + 2];
        for (int body = 0; body < 3; ++body) {
            const QString &flag = rc.payFlag[body];
            // Only a ticked body with a pay flag counts, and r.receipt ends as the last such
            // receipt.
            if (!in.ticked[body] || flag.isEmpty()) continue;
            r.receipt = i;
            if (partly && body == instBody && flag == QLatin1String("I")) {
                // Worked out below, from what the paid installments carried.
                byInstallments = true;
                for (int n = 0; n < 3; ++n) {
                    if (!rc.installmentPaid[n]) continue;
                    instPaid[n] += rc.installment[n];
                    instPenalty[n] += rc.installmentPenalty[n];
                }
                continue;
            }
            for (int part = 0; part < kParts; ++part) {
                if (bodyOf(part) != body) continue;
                paid[part] = true;
                const Money oldFace = in.old[3 * part], newFace = in.newFaces[part];
                // With a D flag, the face and discount slots together return the drop in the
                // discount total. Old face 100 with discount 98, new face 80 with discount 78.40:
                // face 20 plus discount -0.40 gives 19.60, which is 98 - 78.40.
                r.amounts[3 * part] = oldFace - newFace;
                if (flag == QLatin1String("D"))
                    r.amounts[3 * part + 1] = (in.old[3 * part + 1] - oldFace) + (newFace - in.newTotals.discount[part]);
                else if (flag == QLatin1String("P"))
                    r.amounts[3 * part + 2] = (in.old[3 * part + 2] - oldFace) + (newFace - in.newTotals.penalty[part]);
            }
        }
    }
    // The reported flag is the county body's slot of that receipt, whichever body set r.receipt.
    if (r.receipt >= 0) r.payFlag = in.receipts[r.receipt].payFlag[CountyBody];
    // No more goes back for a part than its receipts brought in.
    for (int part = 0; part < kParts; ++part) {
        if (!paid[part]) continue;
        const Money owed = r.amounts[3 * part] + r.amounts[3 * part + 1] + r.amounts[3 * part + 2];
        // A part owed more than its receipts brought in gets exactly those receipts' face,
        // discount and penalty back.
        if (owed <= received[part]) continue;
        Money face, disc, pen;
        for (const PaidReceipt &rc : in.receipts) {
            face += rc.amounts[3 * part];
            disc += rc.amounts[3 * part + 1];
            pen += rc.amounts[3 * part + 2];
        }
        r.amounts[3 * part] = face;
        r.amounts[3 * part + 1] = disc;
        r.amounts[3 * part + 2] = pen;
    }
    if (byInstallments) {
        // Only what the paid installments exceed the new total by goes back,
        // once: refunds already recorded count against it.
        Money newTotal;
        for (int part = 0; part < kParts; ++part)
            if (bodyOf(part) == instBody) newTotal += in.newFaces[part];
        const Money paidSum = instPaid[0] + instPaid[1] + instPaid[2];
        // Example: $80.00 paid, new total $50.00 and $10.00 already refunded give a face refund of
        // $20.00.
        Money face = paidSum - newTotal - in.refundedFace;
        Money penalty = penaltyAbove(newTotal, instPaid, instPenalty) - in.refundedPenalty;
        if (face < Money()) face = Money();
        // With no face going back, no penalty goes back either.
        if (penalty < Money() || face.isZero()) penalty = Money();
        const int first = firstPartOf(instBody);
        r.amounts[3 * first] = face;
        // Booked on the body's first part; its discount slot keeps what was set above.
        r.amounts[3 * first + 2] = penalty;
    }
    return r;
}

} // namespace adjust
