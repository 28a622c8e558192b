// A month of office work, distributed and reported, in both editions: for
// every taxing body the receipts less the voids, the distribution, the
// distribution report, the receipt report, the Act 169 month and the summary
// pages all hold the same money to the cent. Everything is written through the
// engines the windows use.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>
#include "act169_figures.h"
#include "adjust_engine.h"
#include "billrow.h"
#include "db.h"
#include "distreport_body.h"
#include "distreport_municipal.h"
#include "distribution_engine.h"
#include "fundamounts.h"
#include "payment_engine.h"
#include "printsurface.h"
#include "receiptreport_data.h"
#include "refund_engine.h"
#include "reprint.h"
#include "startup.h"
#include "summary_read.h"
#include "testdb.h"
#include "void_engine.h"

using testdb::insertRow;

namespace {

Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
QDate june(int day) { return QDate(2015, 6, day); }
const QString kTaxYear = QStringLiteral("2015");

enum Body { CountyBody, MunicipalBody, SchoolBody };
const char *const kBodyCode[] = {"C", "T", "S"};

// Discount, face and penalty of one body, as the reports total them.
struct Dfp {
    Money d, f, p;
    Money total() const { return d + f + p; }
    QString fields() const { return distreport::amounts({d, f, p, total()}); }
};

// What the month books for each body, worked by hand (see the fixture).
struct Expected {
    std::array<Dfp, 3> body;
    Money libraryFace;
    // Installments 1 and 2 of bill 4 as distributed: face, and face with penalty.
    Money installment1, installment2;
};

// Each bill: County 100, Library 10, county special 5, municipal 60 with a
// special tax of 30, School 900 with its special tax of 30; 2% off in the
// discount period and 10% more in the penalty period. Installments are thirds
// of the municipal total in the main edition, of the school total in the
// school edition.
//
// The month (every receipt entered on its date received):
//   1  06/05 everything at discount
//   2  06/15 everything at face, 0.50 over
//   3  06/25 everything at penalty, 0.40 under
//   4  06/08 county at discount with installment 1 on time; 06/25
//      installment 2 late with the remaining part at penalty (school in the
//      main edition, municipal in the school edition), voided 06/26 and
//      paid again the same way 06/27
//   5  06/12 everything at face, voided 06/16, paid again at face 06/18
//   6  06/14 county and municipal at face, 50.00 tendered over and refunded
//   7  06/03 everything at discount; 06/20 adjusted: county 100 -> 80, the
//      refund of the portion paid recorded
//   A0001 added 06/02 (county 50, municipal 30, school 300), 06/14 at face
// with a reprint of receipt 2 between.
Expected expectedFor(Edition edition)
{
    const bool mainEdition = edition == Edition::Main;
    Expected e;
    // County: bills 1-7 and A0001 at face 855.00; discount on 1, 4, 7; penalty on 3.
    e.body[CountyBody] = {m("-6.90"), m("855.00"), m("11.50")};
    e.libraryFace = m("70.00");
    if (mainEdition) {
        // Municipal: 1, 2, 3, 5, 6, 7 (540.00), installments 1 and 2 of bill 4
        // (60.00 and 3.00 penalty), A0001 (30.00).
        e.body[MunicipalBody] = {m("-3.60"), m("630.00"), m("12.00")};
        // School: 1, 2, 3, 4, 5, 7 (5,580.00) and A0001 (300.00).
        e.body[SchoolBody] = {m("-37.20"), m("5880.00"), m("186.00")};
    } else {
        // Municipal: 1-7 (630.00) and A0001; penalty on 3 and 4.
        e.body[MunicipalBody] = {m("-3.60"), m("660.00"), m("18.00")};
        // School: 1, 2, 3, 5, 7 (4,650.00), installments 1 and 2 of bill 4
        // (620.00 and 31.00 penalty), A0001 (300.00).
        e.body[SchoolBody] = {m("-37.20"), m("5570.00"), m("124.00")};
    }
    e.installment1 = mainEdition ? m("30.00") : m("310.00");
    e.installment2 = mainEdition ? m("33.00") : m("341.00");
    return e;
}

class MonthOfWork : public ::testing::TestWithParam<Edition> {
protected:
    MonthOfWork()
    {
        upgradeReceiptTables(edition());
        insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
        insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM TOWNSHIP"}, {"BTFlag", "T"}});
        insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", kTaxYear}, {"SMR", 2.925},
                               {"S1MR", 0.25}, {"S1TaxName", "DEBT SVC"}, {"SD", 2}, {"SP", 10}});
        // One set of dates for every body: discount to 06/10, penalty from
        // 06/21; installments due 06/10, 06/20, 08/31.
        Columns own = {{"District", "13"}, {"Ward", "1"}, {"TaxYear", kTaxYear}, {"SMR", 19.872}, {"S1MR", 1.0},
                       {"S1TaxName", "BLDG FUND"}, {"SD", 2}, {"SP", 10}, {"TMR", 1.25}, {"LMR", 0.3}, {"TD", 2},
                       {"TP", 10}, {"BillCounty", "E"}, {"BillTwp", "E"}, {"BillSchool", "E"},
                       {"DiscDate", "2015-06-10"}, {"PenDate", "2015-06-21"}, {"LateDiscDate", "2015-06-10"},
                       {"LatePenDate", "2015-06-21"}, {"Tolerance", m("1.00").toDb()}};
        for (const char *prefix : {"Payment", "LatePayment"}) {
            own.push_back({QStringLiteral("%1%2Date").arg(QLatin1String(prefix)).arg(1), "2015-06-10"});
            own.push_back({QStringLiteral("%1%2Date").arg(QLatin1String(prefix)).arg(2), "2015-06-20"});
            own.push_back({QStringLiteral("%1%2Date").arg(QLatin1String(prefix)).arg(3), "2015-08-31"});
        }
        insertRow("Millfile", own);
        insertRow("Spectax", {{"District", "13"}, {"Ward", "1"}, {"TaxKey", "131001"}, {"Desc1", "FIRE TAX"},
                              {"Mill", 0.6}});
        insertRow("TCReceiptNum", {{"ReceiptNum", 1}});
        insertRow("TCBillNum", {{"BillNum", 1}});
        for (int n = 1; n <= 7; ++n) addBill(n);
        settings = payment::loadPaymentSettings(edition());
    }

    Edition edition() const { return GetParam(); }
    using Columns = testdb::Columns;

    static QString billNo(int n) { return QString::number(n).rightJustified(5); }

    void addBill(int n)
    {
        Columns c = {{"District", "13"}, {"Ward", "1"}, {"Control", QStringLiteral("10000%1").arg(n)},
                     {"BillNo", billNo(n)}, {"Name", QStringLiteral("OWNER %1").arg(n)}, {"Map3", "13"},
                     {"Map4", "001"}, {"Map5", QStringLiteral("000%1").arg(n)}, {"Assland", 1000}, {"AssImpr", 2000},
                     {"AssTotal", 3000}};
        const struct {
            const char *part;
            const char *face;
        } faces[] = {{"County", "100"}, {"Library", "10"}, {"C1Face", "5"},     {"Twp", "60"},
                     {"S1Face", "30"},  {"School", "900"}, {"Sch1Face", "30"}};
        for (const auto &f : faces) {
            const Money face = m(f.face);
            c.push_back({QLatin1String(f.part), face.toDb()});
            c.push_back({QLatin1Char('D') + QLatin1String(f.part), adjust::discountTotal(face, 2).toDb()});
            c.push_back({QLatin1Char('P') + QLatin1String(f.part), adjust::penaltyTotal(face, 10).toDb()});
        }
        const adjust::Installments inst =
            adjust::withPenalties(adjust::thirds(edition() == Edition::Main ? m("90") : m("930")), 10);
        for (int k = 0; k < 3; ++k) {
            c.push_back({QStringLiteral("Payment%1").arg(k + 1), inst.amount[k].toDb()});
            c.push_back({QStringLiteral("PenPayment%1").arg(k + 1), inst.withPenalty[k].toDb()});
        }
        insertRow("TCMaster", c);
    }

    // One payment through the engine: the parts chosen on the day received,
    // the amount due tendered with `over` more (or less).
    QString pay(const QString &bill, const QDate &on, std::array<bool, 3> bodies, std::array<bool, 3> inst = {},
                Money over = Money(), bool refundTheExcess = false)
    {
        const BillLookupResult found = CurrentBillRow(bill);
        EXPECT_TRUE(found.found()) << bill.toStdString();
        const payment::BillForPayment b = payment::billForPayment(found.row);
        const payment::PayPeriods periods = payment::payPeriodsFor(on, settings);
        const payment::AmountsDue due = payment::amountsDue(b.amounts, periods);
        const payment::InstallmentsDue installments = payment::installmentsDue(on, b, settings);
        payment::Selection s;
        s.body = bodies;
        s.inst = inst;
        payment::PaymentRequest r = payment::requestForBill(b);
        r.edition = edition();
        r.received = on;
        r.entered = on;
        r.selection = s;
        r.lines = payment::receiptLinesFor(b, due, installments, periods, s, false);
        r.tendered = payment::totalDue(b, due, installments, periods, s) + over;
        (refundTheExcess ? r.refund : r.overage) = over;
        r.payor = b.name;
        r.checkText = QStringLiteral("CASH");
        const payment::AcceptResult a = payment::acceptPayment(r);
        EXPECT_TRUE(a.ok()) << a.error.toStdString();
        return a.recnum;
    }

    void voidOn(const QString &recnum, const QDate &on)
    {
        voiding::VoidRequest v;
        v.recnum = recnum;
        v.reason = QStringLiteral("WRONG BILL");
        v.voidDate = on;
        v.entered = on;
        v.currentTaxYear = kTaxYear;
        v.refunds = edition() == Edition::School ? voiding::UndistributedRefunds::Delete
                                                 : voiding::UndistributedRefunds::Stamp;
        const voiding::VoidResult r = voiding::voidReceipt(v);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
    }

    static refunds::RefundBill refundBill(const QString &bill, const QString &adjNo)
    {
        const BillLookupResult found = CurrentBillRow(bill);
        const payment::BillForPayment b = payment::billForPayment(found.row);
        return {b.control, b.billNo, adjNo, b.map3, b.map4, b.map5};
    }

    static refunds::Payee payee(const QString &name) { return {name, "1 MAIN ST", "", "ELM", "PA", "17000", ""}; }

    // Bill 7's county tax lowered to 80.00 on 06/20, and the refund of what
    // its discount payment brought in beyond the new amount.
    void adjustBillSevenDown()
    {
        const adjust::WindowSettings ws = adjust::loadWindowSettings();
        const adjust::BillVersions v = adjust::lookUpBill(billNo(7));
        ASSERT_EQ(v.status, adjust::Found::Bill);
        const FundAmounts old = adjust::amountsOf(v.current());
        std::array<Money, adjust::kParts> faces{};
        for (int part = 0; part < adjust::kParts; ++part) faces[part] = old[3 * part];
        faces[adjust::County] = m("80");
        adjust::InstallmentState state;
        state.addedBill = false;
        const adjust::FaceResult f = adjust::computeFromFaces(faces, ws.rates, state);

        adjust::SaveRequest r;
        r.billNo = billNo(7);
        r.control = v.current().value("Control").toString();
        r.name = v.current().value("Name").toString();
        r.map3 = "13";
        r.map4 = "001";
        r.map5 = "0007";
        r.reason = QStringLiteral("REASSESSED");
        r.land = 1000;
        r.impr = 1500;
        r.faces = faces;
        r.totals = f.totals;
        r.installments = f.installments;
        r.today = june(20);
        r.adjNo = v.nextAdjNo();
        const adjust::SaveResult saved = adjust::saveAdjustment(r);
        ASSERT_TRUE(saved.ok()) << saved.error.toStdString();

        adjust::RefundInput in;
        in.old = old;
        in.newFaces = faces;
        in.newTotals = f.totals;
        in.ticked = {true, false, false};
        in.receipts = adjust::paidReceipts(r.billNo, r.control);
        const adjust::RefundResult owed = adjust::computePaidRefunds(in);
        ASSERT_GE(owed.receipt, 0);
        EXPECT_EQ(owed.total(), m("19.60")); // 20.00 face less the 0.40 of discount it no longer earns

        refunds::PaidBillRefund pr;
        pr.recnum = in.receipts[owed.receipt].recNum;
        pr.bill = refundBill(r.billNo, QStringLiteral("1"));
        pr.payee = payee(r.name);
        pr.reason = QStringLiteral("REASSESSED");
        pr.refund = owed.total();
        pr.amounts = owed.inRefundPaidOrder();
        pr.payFlag = QString(owed.payFlag);
        pr.entered = june(20);
        pr.taxYear = kTaxYear;
        const refunds::Written w = refunds::writePaidRefund(pr);
        EXPECT_TRUE(w.ok()) << w.error.toStdString();
    }

    // The added bill A0001 on 06/02.
    QString addBill()
    {
        const adjust::WindowSettings ws = adjust::loadWindowSettings();
        std::array<Money, adjust::kParts> faces{};
        faces[adjust::County] = m("50");
        faces[adjust::Twp] = m("30");
        faces[adjust::School] = m("300");
        const adjust::FaceResult f = adjust::computeFromFaces(faces, ws.rates, adjust::InstallmentState{});
        adjust::SaveRequest r;
        r.addBill = true;
        r.billNumRead = adjust::readBillCounter().value_or(0);
        r.billNo = adjust::addedBillNumber(r.billNumRead);
        r.control = QStringLiteral("200001");
        r.name = QStringLiteral("NEW OWNER");
        r.map3 = "13";
        r.map4 = "002";
        r.map5 = "0001";
        r.reason = QStringLiteral("NEW HOUSE");
        r.faces = faces;
        r.totals = f.totals;
        r.installments = f.installments;
        r.today = june(2);
        r.district = "13";
        r.ward = "1";
        r.taxYear = kTaxYear;
        const adjust::SaveResult saved = adjust::saveAdjustment(r);
        EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
        return r.billNo;
    }

    void workTheMonth()
    {
        const bool mainEdition = edition() == Edition::Main;
        const std::array<bool, 3> all = {true, true, true};
        const QString added = addBill();
        EXPECT_EQ(added, "A0001");
        pay(billNo(7), june(3), all);
        pay(billNo(1), june(5), all);
        // Installment 1 on time with the county at discount; the installments'
        // part is the municipal one in the main edition, the school's else.
        pay(billNo(4), june(8), {true, mainEdition, !mainEdition}, {true, false, false});
        const QString five = pay(billNo(5), june(12), all);
        pay(added, june(14), all);
        const QString six = pay(billNo(6), june(14), {true, true, false}, {}, m("50"), true);
        refunds::OverpaymentRefund refund;
        refund.recnum = six;
        refund.bill = refundBill(billNo(6), QStringLiteral("0"));
        refund.payee = payee("OWNER 6");
        refund.reason = QStringLiteral("OVERPAYMENT");
        refund.amount = m("50");
        refund.entered = june(14);
        refund.taxYear = kTaxYear;
        EXPECT_TRUE(refunds::writeRefund(refund).ok());
        const QString two = pay(billNo(2), june(15), all, {}, m("0.50"));
        voidOn(five, june(16));
        pay(billNo(5), june(18), all);
        // A reprint reads the receipt again and writes nothing.
        const QString counter = QStringLiteral("SELECT ReceiptNum FROM TCReceiptNum");
        const qint64 before = scalar(counter).toLongLong();
        const std::optional<reprint::ReprintReceipt> reprinted = reprint::loadReprintReceipt(two);
        ASSERT_TRUE(reprinted);
        EXPECT_EQ(scalar(counter).toLongLong(), before);
        adjustBillSevenDown();
        pay(billNo(3), june(25), all, {}, m("-0.40"));
        // Installment 2 late with the remaining part at penalty.
        const QString late = pay(billNo(4), june(25), {false, true, true}, {false, true, false});
        voidOn(late, june(26));
        pay(billNo(4), june(27), {false, true, true}, {false, true, false});
    }

    // Every body's receipts and voids entered up to the day, as distribution `number`.
    void distributeTheMonth(const QDate &upTo = june(30), int number = 1)
    {
        distribution::RunRequest run;
        run.taxYear = kTaxYear;
        run.rules.municipalInstallments = edition() == Edition::Main;
        for (distribution::BodyPlan &plan : run.bodies) {
            plan.ticked = true;
            plan.upTo = upTo;
            plan.number = number;
            plan.deposit = upTo;
            if (number > 1) plan.shownLast = number - 1;
        }
        const distribution::RunResult r = distribution::runDistribution(run);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    }

    // The body's discount, face and penalty summed over a table's rows.
    static Dfp tableSums(const QString &table, Body body, const QString &where = QString())
    {
        static const int first[] = {0, 3, 7, 9};
        QStringList d, f, p;
        for (int part = first[body]; part < first[body + 1]; ++part) {
            const QString name = Funds::parts()[part];
            f << QStringLiteral("coalesce(sum(%1), 0)").arg(name);
            d << QStringLiteral("coalesce(sum(D%1), 0)").arg(name);
            p << QStringLiteral("coalesce(sum(P%1), 0)").arg(name);
        }
        QSqlQuery q = runQuery(QStringLiteral("SELECT %1, %2, %3 FROM %4 %5")
                                   .arg(d.join('+'), f.join('+'), p.join('+'), table, where));
        EXPECT_TRUE(q.next());
        return {Money::fromDb(q.value(0)), Money::fromDb(q.value(1)), Money::fromDb(q.value(2))};
    }
    static Dfp plus(const Dfp &a, const Dfp &b) { return {a.d + b.d, a.f + b.f, a.p + b.p}; }

    payment::PaymentSettings settings;
    testdb::TestDatabase db;
};

// The line of a list that starts with the caption.
QString lineOf(const QStringList &lines, const QString &caption)
{
    for (const QString &l : lines)
        if (l.startsWith(caption)) return l;
    ADD_FAILURE() << caption.toStdString();
    return QString();
}

TEST_P(MonthOfWork, EveryBodysMoneyReconcilesToTheCentAcrossTheReports)
{
    workTheMonth();
    distributeTheMonth();
    const Expected e = expectedFor(edition());
    const bool mainEdition = edition() == Edition::Main;

    // The receipt report for the month entered.
    receiptreport::Selection sel;
    sel.by = receiptreport::SelectBy::DateEntered;
    sel.start = june(1);
    sel.end = june(30);
    const receiptreport::Report receipts = receiptreport::readReport(sel);
    receiptreport::Captions captions;
    receiptreport::loadMunicipality(captions);
    const QStringList table =
        receiptreport::grandTotalsLines(receipts.grandTotals, captions, receiptreport::Surface::Printer);
    const QString receiptRow[] = {"    Total County: ", "  Total Township: ", "          School: "};
    // The rows of the table add up to its TOTAL.
    Dfp all;
    for (const Dfp &b : e.body) all = plus(all, b);
    EXPECT_EQ(lineOf(table, "           TOTAL: ").mid(18), all.fields());

    // The distribution reports of distribution 1.
    distreport::BodyHeading heading{distreport::loadCollector(), QStringLiteral("01"), {}};
    distreport::CountyReport county(heading);
    distreport::MunicipalReport municipal(distreport::Surface::Printer, {heading.collector, "01", {}},
                                          distreport::MunicipalRules{mainEdition});
    distreport::SchoolReport school(heading);
    distreport::DistributionReport *reports[] = {&county, &municipal, &school};
    const QString summaryTotal[] = {"    Total County: ", "  Total Township: ", "    Total School: "};

    // The Act 169 month and the summary report.
    const act169::ReportFigures act = act169::computeFigures(act169::reportMonth(6, kTaxYear), kTaxYear);
    const summary::SummaryData data = summary::readSummaryData();
    std::array<Money, 3> summaryReceived{}, summaryDisbursed{};
    for (const summary::SummaryPage &page : summary::pagesOf(data.labels)) {
        const summary::PageFigures p = summary::pageFigures(data, page);
        summaryReceived[page.body] += p.netReceipts.face;
        summaryDisbursed[page.body] += p.netDisbursed.face;
        // Everything is distributed: nothing is left to disburse on any page.
        EXPECT_EQ(p.undisbursedCount, 0) << page.label.toStdString();
        EXPECT_EQ(p.undisbursedFace, Money()) << page.label.toStdString();
    }

    for (int b = 0; b < 3; ++b) {
        const Body body = static_cast<Body>(b);
        SCOPED_TRACE(kBodyCode[b]);
        const Dfp &want = e.body[b];
        const QString code = QLatin1String(kBodyCode[b]);
        // Receipts less voids, and what the distribution wrote.
        const Dfp received = plus(tableSums("TCReceipt", body), tableSums("TCVoidReceipt", body));
        EXPECT_EQ(received.fields(), want.fields());
        const QString ofBody = QStringLiteral("WHERE CTS = '%1'").arg(code);
        const Dfp distributed =
            plus(tableSums("TCDistribution", body, ofBody), tableSums("TCVoidDistribution", body, ofBody));
        EXPECT_EQ(distributed.fields(), want.fields());

        // The receipt report's row.
        EXPECT_EQ(lineOf(table, receiptRow[b]).mid(18), want.fields());

        // The distribution report: Total Due and the summary's total line.
        distreport::DistributionReport &report = *reports[b];
        RecordingSurface surface(PageGeometry::letter(QPageLayout::Landscape));
        distreport::drawDistributionReport(surface, report,
                                           distreport::loadDistributionRows(code.at(0), kTaxYear + "01"));
        const distreport::TotalsPage page = report.grandTotals();
        EXPECT_EQ(page.top[3].right(12), distreport::amountField(want.total()));
        EXPECT_EQ(lineOf(page.left, summaryTotal[b]).mid(18), want.fields());

        // Act 169, line 8: the face collected in the month.
        EXPECT_EQ(act169::sumOver(act.faceCollectedInMonth, static_cast<act169::Body>(b)), want.f);

        // The summary's pages, which have none for the library.
        const Money face = body == CountyBody ? want.f - e.libraryFace : want.f;
        EXPECT_EQ(summaryReceived[b], face);
        EXPECT_EQ(summaryDisbursed[b], face);
    }

    // The installments are figures of their own body's report only.
    const QStringList instColumn = reports[mainEdition ? MunicipalBody : SchoolBody]->grandTotals().right;
    EXPECT_EQ(lineOf(instColumn, "Payment #1 Distributed ").right(12), distreport::amountField(e.installment1));
    EXPECT_EQ(lineOf(instColumn, "Payment #2 Distributed ").right(12), distreport::amountField(e.installment2));
    for (const QString &l : reports[mainEdition ? SchoolBody : MunicipalBody]->grandTotals().right)
        if (l.startsWith("Payment #")) EXPECT_EQ(l.right(12), distreport::amountField(Money())) << l.toStdString();
}

// A printed amount field ("1,234.50", "-3.00", ".00") as money.
Money printedAmount(const QString &field)
{
    QString t = field.trimmed().remove(QLatin1Char(','));
    t.replace(QRegularExpression(QStringLiteral("^(-?)\\.")), QStringLiteral("\\10."));
    const std::optional<Money> v = Money::parse(t);
    EXPECT_TRUE(v) << field.toStdString();
    return v.value_or(Money());
}

// Bill 4's late installment 2 is distributed on 06/25 and its void, with the
// installment paid again, on 06/30. The second distribution's installment
// body nets the void out of its installment figures: on its report the face,
// discount and penalty blocks add up to the grand total, and installment 2
// nets to nothing.
TEST_P(MonthOfWork, AnInstallmentVoidedInALaterDistributionNetsOutOfItsBodysBlocks)
{
    workTheMonth();
    distributeTheMonth(june(25), 1);
    distributeTheMonth(june(30), 2);
    const bool mainEdition = edition() == Edition::Main;
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCVoidDistribution WHERE Recnum IN "
                                    "(SELECT Recnum FROM TCDistribution WHERE TDisbNum = '201501' OR SDisbNum = '201501') "
                                    "AND (TDisbNum = '201502' OR SDisbNum = '201502')"))
                  .toInt(),
              2); // the municipal and the school row of the void

    const distreport::Collector collector = distreport::loadCollector();
    distreport::MunicipalReport municipal(distreport::Surface::Printer, {collector, "02", {}},
                                          distreport::MunicipalRules{mainEdition});
    distreport::SchoolReport school({collector, "02", {}});
    const std::pair<QChar, distreport::DistributionReport *> reports[] = {{QLatin1Char('T'), &municipal},
                                                                         {QLatin1Char('S'), &school}};
    for (const auto &[body, report] : reports) {
        SCOPED_TRACE(QString(body).toStdString());
        RecordingSurface surface(PageGeometry::letter(QPageLayout::Landscape));
        distreport::drawDistributionReport(surface, *report, distreport::loadDistributionRows(body, kTaxYear + "02"));
        const distreport::TotalsPage page = report->grandTotals();
        const Money grand = printedAmount(page.top[3].right(12));
        const Money blocks = printedAmount(lineOf(page.left, "      Total Face: ").right(12)) +
                             printedAmount(lineOf(page.left, "  Total Discount: ").right(12)) +
                             printedAmount(lineOf(page.left, "   Total Penalty: ").right(12));
        EXPECT_EQ(blocks.toPlain(), grand.toPlain());
        const bool owner = body == QLatin1Char(mainEdition ? 'T' : 'S');
        if (!owner) continue;
        EXPECT_EQ(lineOf(page.right, "Payment #2 Distributed ").right(12), distreport::amountField(Money()));
        EXPECT_EQ(lineOf(page.right, "   Total Penalty: ").right(12), distreport::amountField(Money()));
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, MonthOfWork, ::testing::Values(Edition::Main, Edition::School),
                         [](const ::testing::TestParamInfo<Edition> &i) {
                             return std::string(i.param == Edition::Main ? "Main" : "School");
                         });

} // namespace
