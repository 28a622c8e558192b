// Every printed form and report of both editions, printed and previewed
// through its own window, on two seasons of office data: realistic (a
// commercial parcel with a seven-figure tax, owner names and addresses of 29
// to 50 characters with a suite and a ZIP+4) and at the columns' full length
// (every text as long as its column holds, the collector's heading lines at
// 75 characters, a bill and a receipt near $999,999,999.99). No word may
// stand over another, be struck by a line or run off the paper.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <functional>
#include "appstate.h"
#include "collisions.h"
#include "db.h"
#include "distribution_engine.h"
#include "frmPrintPreview.h"
#include "money.h"
#include "printjobs.h"
#include "recorded_printing.h"
#include "refunddist_engine.h"
#include "schoolwindows.h"
#include "testdb.h"
#include "windows.h"
#include "windowset.h"

namespace {

// The one tax year used for the distribution run, the refund ids, the application's current year
// and the year box of the bill windows.
const QString kTaxYear = QStringLiteral("2015");

// One of the two data sets each test runs on. fullLength switches every text to its column's full
// length. The two totals are the targets that scaleRow brings the commercial receipt and the
// unpaid bill toward from below.
struct DataSet {
    const char *name;
    bool fullLength;
    Money receiptTotal; // the commercial parcel's receipt
    Money billTotal;    // an unpaid commercial bill, with penalty
};

// In cents: a receipt of $2,899,452.67 and a bill of $2,350,000.00.
const DataSet kRealistic{"realistic", false, Money::fromCents(289945267), Money::fromCents(235000000)};
// In cents: $999,999,999.99 for both the receipt and the bill.
const DataSet kFullLength{"full length", true, Money::fromCents(99999999999), Money::fromCents(99999999999)};

// A text of exactly `length` characters cut from words, never ending in a blank.
QString fullText(int length, const QString &words)
{
    // Repeats the words, each followed by a blank, until the text is at least length long, then
    // cuts it to length. Example: length 6 from "AB CD" builds "AB CD AB CD ", is cut to "AB CD ",
    // and the trailing blank becomes "AB CDX". A length of 0 gives an empty text.
    QString t;
    while (t.size() < length) t += words + QLatin1Char(' ');
    t.truncate(length);
    if (t.endsWith(QLatin1Char(' '))) t[length - 1] = QLatin1Char('X');
    return t;
}

const QString kOwnerWords = QStringLiteral("SUSQUEHANNA VALLEY FARMLAND HOLDINGS LIMITED PARTNERSHIP");
const QString kStreetWords = QStringLiteral("1400 CREEKSIDE CORPORATE CENTER DRIVE SUITE 1200-B");
const QString kCareOfWords = QStringLiteral("C/O PELLISFORD NATIONAL BANK TRUST DEPARTMENT");
const QString kCityWords = QStringLiteral("PELLISFORD CREEK VALLEY HEIGHTS ESTATES");
const QString kCollectorWords =
    QStringLiteral("MARGARET HOLLENBACH-MCALLISTER TAX COLLECTOR PELLISFORD TOWNSHIP OFFICE HOURS");

// Owner names of 29 to 50 characters, as an office's roll holds them.
const QStringList kNames = {
    QStringLiteral("PELLISFORD COMMERCE CENTER LP"),
    QStringLiteral("SUSQUEHANNA VALLEY FARMLAND HOLDINGS LIMITED PARTN"),
    QStringLiteral("HOLLENBACH-MCALLISTER KATHERINE R & JONATHAN T"),
    QStringLiteral("O'DONNELL-FITZGERALD MARGARET ANNE TRUSTEE"),
};

// Updates the column on every row of the table, or only on rows matching where, which must include
// the WHERE keyword. The value is bound as a parameter, while the table and column names are
// pasted into the SQL.
void set(const QString &table, const QString &column, const QVariant &value, const QString &where = QString())
{
    ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 = ? %3").arg(table, column, where), {value});
}

// Names and addresses on every table that holds them.
void dressTexts(bool fullLength)
{
    // A person column to fill: its name, its length in characters and the words fullText cuts
    // from.
    struct Column {
        const char *name;
        int length;
        const QString *words;
    };
    // The owner name and both address lines are 50 characters each.
    const Column person[] = {{"Name", 50, &kOwnerWords}, {"Addr1", 50, &kCareOfWords}, {"Addr2", 50, &kStreetWords}};
    for (const char *table : {"TCMaster", "TCAdjust", "TCAddress", "TCRefund", "TCRefundPaid"}) {
        const QString t = QLatin1String(table);
        // Tables whose name starts with TCRefund (the refunds and the paid refunds) get a
        // 25-character city; every other table gets 35.
        const int cityLength = t.startsWith(QLatin1String("TCRefund")) ? 25 : 35;
        if (fullLength) {
            for (const Column &c : person) set(t, QLatin1String(c.name), fullText(c.length, *c.words));
            set(t, QStringLiteral("City"), fullText(cityLength, kCityWords));
        } else {
            // The four realistic names go by rowid modulo 4, so every fourth row carries the same
            // name.
            for (int i = 0; i < kNames.size(); ++i)
                set(t, QStringLiteral("Name"), kNames[i], QStringLiteral("WHERE rowid % 4 = %1").arg(i));
            set(t, QStringLiteral("Addr1"), QStringLiteral("C/O PELLISFORD NATIONAL BANK TRUSTEE"));
            set(t, QStringLiteral("Addr2"), QStringLiteral("1400 CREEKSIDE CORPORATE CTR SUITE 1200-B"));
            set(t, QStringLiteral("City"), fullText(cityLength, QStringLiteral("MECHANICSBURG")).trimmed());
        }
        set(t, QStringLiteral("State"), QStringLiteral("PA"));
        set(t, QStringLiteral("ZipCode"), QStringLiteral("17055"));
        set(t, QStringLiteral("ZipCode2"), QStringLiteral("2210"));
    }
    // At full length the co-owner, the three descriptions and LDesc of bills and adjustments are
    // filled to 50 characters too, as is Desc1 of both refund tables.
    if (fullLength) {
        for (const char *column : {"CoOwner", "Desc1", "Desc2", "Desc3", "LDesc"})
            for (const char *table : {"TCMaster", "TCAdjust"})
                set(QLatin1String(table), QLatin1String(column), fullText(50, kCityWords));
        for (const char *table : {"TCRefund", "TCRefundPaid"}) set(QLatin1String(table), "Desc1", fullText(50, kOwnerWords));
    }
    // The receipts: payor, its address and the check text.
    for (const char *table : {"TCReceipt", "TCVoidReceipt"}) {
        // Receipts and voids both get a name, a payor and the payor's address. Check text goes
        // only on rows not marked CASH. At full length it is 80 characters.
        const QString t = QLatin1String(table);
        set(t, QStringLiteral("Name"), fullLength ? fullText(50, kOwnerWords) : kNames[1]);
        set(t, QStringLiteral("Payor"), fullLength ? fullText(50, kOwnerWords) : kNames[2]);
        set(t, QStringLiteral("PAddr1"), fullLength ? fullText(50, kCareOfWords) : QStringLiteral("C/O PELLISFORD NATIONAL BANK TRUSTEE"));
        set(t, QStringLiteral("PAddr2"), fullLength ? fullText(50, kStreetWords) : QStringLiteral("1400 CREEKSIDE CORPORATE CTR SUITE 1200-B"));
        set(t, QStringLiteral("PCity"), fullLength ? fullText(25, kCityWords) : QStringLiteral("MECHANICSBURG"));
        set(t, QStringLiteral("PZipCode2"), QStringLiteral("2210"));
        set(t, QStringLiteral("Checknum"),
            fullLength ? fullText(80, QStringLiteral("PELLISFORD NATIONAL BANK TRUST DEPARTMENT CASHIERS CHECK 0000099999"))
                       : QStringLiteral("CHECK # 10452 PELLISFORD NATIONAL BANK"),
            QStringLiteral("WHERE trim(Checknum) <> 'CASH'"));
    }
    // The collector's heading lines and the municipality.
    for (int i = 1; i <= 7; ++i) {
        // The same text goes into all seven heading lines and all seven late-notice lines, 75
        // characters at full length.
        const QString line = fullLength ? fullText(75, kCollectorWords) : QStringLiteral("PELLISFORD TOWNSHIP TAX OFFICE");
        set(QStringLiteral("Millfile"), QStringLiteral("Line%1").arg(i), line);
        set(QStringLiteral("Millfile"), QStringLiteral("LateLine%1").arg(i), line);
    }
    // At full length, a school tax name and a special tax description of ten characters each, and
    // a municipality name of 30.
    if (fullLength) {
        set(QStringLiteral("Millfile"), QStringLiteral("S1TaxName"), QStringLiteral("SCH LIBRRY"));
        set(QStringLiteral("Spectax"), QStringLiteral("Desc1"), QStringLiteral("FIRE PROTN"));
        set(QStringLiteral("tbl_Twpboro"), QStringLiteral("Twpboro"), fullText(30, kCityWords));
    }
}

QStringList fundAndInstallmentColumns(bool withAssessment)
{
    // The order matters to callers: nine funds as face, discount and penalty (27 columns), then
    // the three installments and their three penalties. mid(0, 27) takes the funds alone.
    QStringList c = {"County",   "DCounty",   "PCounty",   "Library", "DLibrary", "PLibrary", "C1Face",
                     "DC1Face",  "PC1Face",   "Twp",       "DTwp",    "PTwp",     "S1Face",   "DS1Face",
                     "PS1Face",  "S2Face",    "DS2Face",   "PS2Face", "S3Face",   "DS3Face",  "PS3Face",
                     "School",   "DSchool",   "PSchool",   "Sch1Face", "DSch1Face", "PSch1Face", "Payment1",
                     "Payment2", "Payment3",  "PenPayment1", "PenPayment2", "PenPayment3"};
    // The three assessment columns are added only on request, for scaling a bill row.
    if (withAssessment) c << QStringList{"Assland", "AssImpr", "AssTotal"};
    return c;
}

// Multiplies a row's amounts by the whole number that brings `total` (an
// SQL sum over the row) closest to `target` from below.
void scaleRow(const QString &table, const QString &key, const QString &value, const QString &total, Money target,
              const QStringList &columns)
{
    // The row's current total under the given SQL sum. It must be positive, because it divides the
    // target; on failure the assertion returns before any update.
    const Money now = Money::fromDb(scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(total, table, key), {value}));
    ASSERT_GT(now, Money()) << table.toStdString() << ' ' << value.toStdString();
    // The whole-number quotient rounds down. For example, a target of 2,899,452.67 over a row
    // total of 1,000.00 gives k = 2899, a new total of 2,899,000.00. Every listed column is
    // multiplied by the same k, so the row keeps its proportions.
    const qint64 k = target.raw() / now.raw();
    QStringList sets;
    for (const QString &c : columns) sets << QStringLiteral("%1 = %1 * %2").arg(c).arg(k);
    ExecuteSQL(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(QStringLiteral(", ")), key), {value});
}

// Joins column names with '+' into an SQL expression, for example "County+DCounty".
QString sumOf(const QStringList &columns) { return columns.join(QLatin1Char('+')); }

// The commercial parcels: the largest receipt not voided that paid all three
// bodies, with its bill, and an unpaid bill.
void commercialParcels(const DataSet &data, QString *paidRecnum, QString *unpaidBill)
{
    // Only the 27 fund columns, without installments, make up the receipt's total.
    const QStringList funds = fundAndInstallmentColumns(false).mid(0, 27);
    *paidRecnum = scalar(QStringLiteral("SELECT Recnum FROM TCReceipt WHERE coalesce(VDate, '') = '' AND AdjNo = 0 "
                                        "AND School > 0 ORDER BY trim(CPayFlag) <> '' AND trim(TPayFlag) <> '' "
                                        "AND trim(SPayFlag) <> '' DESC, School DESC, Recnum LIMIT 1"))
                      .toString();
    // The bill the chosen receipt paid. Its receipt is the first unvoided, unadjusted receipt with
    // school tax, ordered so that receipts with all three flags set come first, then by the
    // largest school amount.
    const QString paidBill =
        scalar(QStringLiteral("SELECT BillNo FROM TCReceipt WHERE Recnum = ?"), {*paidRecnum}).toString();
    // Every tax line a receipt can carry: a third municipal special tax on the
    // receipt and its bill, beside the county's and the school's.
    testdb::insertRow("Spectax", {{"District", "13"}, {"Ward", "1"}, {"TaxKey", "131003"}, {"Desc1", "HYDRANTS"},
                                  {"Mill", 0.25}});
    // The second special tax is copied into the third on both the receipt and its bill, so the new
    // special tax line carries money on both.
    ExecuteSQL(QStringLiteral("UPDATE TCReceipt SET S3Face = S2Face, DS3Face = DS2Face, PS3Face = PS2Face "
                              "WHERE Recnum = ?"),
               {*paidRecnum});
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET S3Face = S2Face, DS3Face = DS2Face, PS3Face = PS2Face "
                              "WHERE BillNo = ?"),
               {paidBill});
    // The receipt is scaled by its funds plus overage, and its installments, overage and refund
    // are multiplied along with them.
    scaleRow(QStringLiteral("TCReceipt"), QStringLiteral("Recnum"), *paidRecnum,
             sumOf(funds) + QStringLiteral("+Overage"), data.receiptTotal,
             fundAndInstallmentColumns(false) << QStringLiteral("Overage") << QStringLiteral("Refund"));
    // Both bills are scaled by the sum of their nine penalty columns. The assessment columns are
    // multiplied as well only in the realistic set.
    const QStringList penalties = {"PCounty", "PLibrary", "PC1Face", "PTwp", "PS1Face", "PS2Face", "PS3Face", "PSchool", "PSch1Face"};
    scaleRow(QStringLiteral("TCMaster"), QStringLiteral("BillNo"), paidBill, sumOf(penalties), data.receiptTotal,
             fundAndInstallmentColumns(!data.fullLength));
    *unpaidBill = scalar(QStringLiteral("SELECT BillNo FROM TCMaster WHERE trim(CPayFlag) = '' AND trim(TPayFlag) = '' "
                                        "AND trim(SPayFlag) = '' AND School > 0 AND trim(AdjFlag) = '' "
                                        "ORDER BY BillNo LIMIT 1"))
                      .toString();
    // The unpaid bill has no pay flag of any body, has school tax and no adjustment, and is the
    // lowest such bill number. It must have some penalty, or scaleRow's assertion stops the setup.
    scaleRow(QStringLiteral("TCMaster"), QStringLiteral("BillNo"), *unpaidBill, sumOf(penalties), data.billTotal,
             fundAndInstallmentColumns(!data.fullLength));
}

// Copies a bill's row into a table of versions with the columns both hold.
void copyBill(const QString &table, const QString &billNo, const testdb::Columns &extra)
{
    // Collects the columns the target table shares with TCMaster. Names given in extra are skipped
    // here and supplied below as bound values instead. Example: with extra {AdjNo, AdjDate,
    // Reason, AdjFlag} the statement is INSERT INTO TCAdjust (shared..., AdjNo, AdjDate, Reason,
    // AdjFlag) SELECT shared..., ?, ?, ?, ? FROM TCMaster WHERE BillNo = ?.
    QStringList common;
    QSqlQuery q = runQuery(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name IN "
                                          "(SELECT name FROM pragma_table_info('TCMaster'))"),
                           {table});
    QStringList overridden;
    for (const auto &[name, value] : extra) overridden << name;
    while (q.next())
        if (!overridden.contains(q.value(0).toString())) common << q.value(0).toString();
    QStringList names = common, marks;
    QVariantList values;
    for (const auto &[name, value] : extra) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    // The shared columns are selected as they are, followed by one placeholder for each extra
    // value.
    QStringList selects = common;
    for (const QString &m : marks) selects << m;
    // The bill number is bound last, to match the placeholder of the WHERE clause that follows the
    // extra values.
    values << billNo;
    ExecuteSQL(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM TCMaster WHERE BillNo = ?")
                   .arg(table, names.join(QLatin1Char(',')), selects.join(QLatin1Char(','))),
               values);
}

// Versions, address changes, a paid refund, comments and the distributions
// the reports of a season read.
void seasonRecords(bool fullLength, const QString &unpaidBill)
{
    // Bills without an adjustment or an address change, in bill-number order. Indexes 1 to 3 are
    // taken from this list.
    const QStringList bills = [] {
        QStringList out;
        QSqlQuery q = runQuery(QStringLiteral("SELECT BillNo FROM TCMaster WHERE trim(AdjFlag) = '' "
                                              "AND trim(CAddrFlag) = '' ORDER BY BillNo"));
        while (q.next()) out << q.value(0).toString();
        return out;
    }();
    ASSERT_GE(bills.size(), 6);
    // At full length, reason texts of exactly 30 and 50 characters.
    const QString reason30 = fullLength ? fullText(30, kOwnerWords) : QStringLiteral("ASSESSMENT APPEAL 2015");
    const QString reason50 = fullLength ? fullText(50, kCareOfWords) : QStringLiteral("NEW OWNER BY DEED");
    // The unpaid commercial bill is adjusted, one other bill too; two bills move.
    for (const QString &bill : {unpaidBill, bills[1]}) {
        copyBill(QStringLiteral("TCAdjust"), bill,
                 {{"AdjNo", 1}, {"AdjDate", "2015-06-10"}, {"Reason", reason30}, {"AdjFlag", "A"}});
        set(QStringLiteral("TCMaster"), QStringLiteral("AdjFlag"), QStringLiteral("A"),
            QStringLiteral("WHERE BillNo = '%1'").arg(bill));
    }
    // Each of these bills gets one address change with AddrID 1, and its TCMaster row is marked A.
    for (const QString &bill : {bills[2], bills[3]}) {
        copyBill(QStringLiteral("TCAddress"), bill,
                 {{"AddrID", 1}, {"ADate", "2015-06-12"}, {"Reason", reason50}, {"Reportable", "Y"}, {"USPS", "Y"}});
        set(QStringLiteral("TCMaster"), QStringLiteral("CAddrFlag"), QStringLiteral("A"),
            QStringLiteral("WHERE BillNo = '%1'").arg(bill));
    }
    // The texts are dressed after the copies, because dressTexts updates every row of TCAdjust and
    // TCAddress, so the new rows get the long texts too.
    dressTexts(fullLength);
}

void distributeEverything(Edition edition)
{
    distribution::RunRequest run;
    run.taxYear = kTaxYear;
    run.rules.municipalInstallments = edition == Edition::Main;
    // Every body is ticked as distribution 1 with a cutoff of 2015-12-31. Municipal installments
    // are used only by the Main edition.
    for (distribution::BodyPlan &plan : run.bodies) plan = {true, QDate(2015, 12, 31), 1, QDate(2015, 12, 31), std::nullopt};
    const distribution::RunResult r = distribution::runDistribution(run);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // One id is taken before the loop, so every offered refund gets the same refund distribution
    // number.
    const distribution::NextRefundId id = distribution::nextRefundDisbId(kTaxYear);
    ASSERT_TRUE(id.ok());
    for (const distribution::RefundToDistribute &r : distribution::undistributedRefunds(kTaxYear))
        distribution::distributeRefund(kTaxYear, r.recnum, r.recnumId, id.id);
}

// A paid refund for the paid-refund report, copied from a refund row.
void paidRefund()
{
    // Copies every refund row into TCRefundPaid with DFP 'F'. It runs after distributeEverything,
    // so DisbNum already holds the refund id.
    ExecuteSQL(QStringLiteral("INSERT INTO TCRefundPaid (Control, BillNo, RecNum, RecNumID, Map3, Map4, Map5, Name, "
                              "Addr1, Addr2, City, State, ZipCode, ZipCode2, Desc1, DisbNum, RDate, DFP) "
                              "SELECT Control, BillNo, RecNum, RecNumID, Map3, Map4, Map5, Name, Addr1, Addr2, City, "
                              "State, ZipCode, ZipCode2, Desc1, DisbNum, RDate, 'F' FROM TCRefund"));
}

void comments(bool fullLength, const QString &billNo)
{
    const QString contact = fullLength ? fullText(50, kOwnerWords) : QStringLiteral("JOSEPHINE & D'AMICO DALE");
    // A comment with a long run of characters that has no blank, beside ordinary words.
    const QString text = QStringLiteral("SECOND CALL. Asked for a duplicate bill; see "
                                        "HTTPS://WWW.PELLISFORDTOWNSHIPTAXCOLLECTOR.ORG/PAYMENTS/"
                                        "ONLINE-RECEIPTS?BILL=00123&YEAR=2015&COPY=DUPLICATE for the receipt.");
    // The comment is tied to the bill through that bill's Control value.
    testdb::insertRow("TCComments", {{"Control", scalar("SELECT Control FROM TCMaster WHERE BillNo = ?", {billNo})},
                                     {"BillNo", billNo}, {"DateCreated", "2015-07-14 10:30:00"}, {"Name", contact},
                                     {"Comments", text}});
}

// ---- driving the windows ----

template <class T>
T *child(QWidget *w, const char *name)
{
    // Finds a child by object name. A missing child records a test failure but still returns null,
    // so every caller must check the result.
    T *c = w->findChild<T *>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void type(QWidget *w, const char *box, const QString &text)
{
    // Sets the text only when the box exists; otherwise only child's recorded failure remains.
    if (QLineEdit *e = child<QLineEdit>(w, box)) e->setText(text);
}

// Invokes a slot by name and fails the test when the window has no such slot.
void call(QWidget *w, const char *slot) { EXPECT_TRUE(QMetaObject::invokeMethod(w, slot)) << slot; }

// One thing to do with one window. action labels the faults and the PDF file names. run drives the
// opened window. file, when it is not empty, is written out before the window opens.
struct Case {
    QString window;
    QString action;
    std::function<void(QWidget *)> run;
    QByteArray file = {}; // the file the window asks for as it opens
};

// Preview (where the window has it) and Print, after filling the boxes.
void previewAndPrint(QList<Case> &cases, const QString &window, const std::function<void(QWidget *)> &fill = {},
                     bool hasPreview = true)
{
    for (const char *action : {"preview", "print"}) {
        const bool preview = QLatin1String(action) == QLatin1String("preview");
        // Windows without a preview get only a print case.
        if (preview && !hasPreview) continue;
        // fill is captured by value, so the case keeps working after previewAndPrint returns.
        cases.append({window, QLatin1String(action), [fill, preview](QWidget *w) {
                          if (fill) fill(w);
                          // The button is found by name. If it is missing, the assertion ends the
                          // case before a click.
                          QPushButton *b = child<QPushButton>(w, preview ? "cmdPrintPreview" : "cmdPrint");
                          ASSERT_NE(b, nullptr);
                          b->click();
                      }});
    }
}

class AllForms : public ::testing::TestWithParam<std::tuple<Edition, bool>> {
protected:
    Edition edition() const { return std::get<0>(GetParam()); }
    const DataSet &data() const { return std::get<1>(GetParam()) ? kFullLength : kRealistic; }

    void SetUp() override
    {
        // The application state is set before the windows are registered and the data is built.
        // TearDown restores the Main edition and clears the year for the next instance.
        appState().edition = edition();
        appState().Act169BatchPrint = false;
        appState().ReceiptReportOrder = QStringLiteral("RECN");
        appState().CurrentTaxYear = kTaxYear;
        clearWindowRegistrations();
        registerMainEditionWindows();
        // Main windows are always registered, and the School edition adds its own windows on top
        // of them.
        if (edition() == Edition::School) registerSchoolEditionWindows();
        setModalWait([](QWidget *) {});
        // A Letter printer row is added only when the sample data has none.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_Printers WHERE PrinterType = 'Letter'")).toInt() == 0)
            testdb::insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
        // The order matters. The commercial parcels are chosen and scaled first. seasonRecords
        // then copies the scaled unpaid bill into TCAdjust and dresses every text. The
        // distribution gives the refunds their id, and paidRefund copies that id.
        commercialParcels(data(), &paidRecnum, &unpaidBill);
        seasonRecords(data().fullLength, unpaidBill);
        distributeEverything(edition());
        paidRefund();
        comments(data().fullLength, unpaidBill);
    }
    void TearDown() override
    {
        // Deletes every window still loaded, so no window carries over into the next parameter
        // set.
        for (QWidget *w : loadedWindows()) delete w;
        setModalWait(nullptr);
        clearWindowRegistrations();
        appState().edition = Edition::Main;
        appState().CurrentTaxYear.clear();
    }

    QList<Case> cases() const
    {
        QList<Case> out;
        // The whole of 2015 for the windows that ask for a date range.
        const auto range = [](QWidget *w) {
            type(w, "txtStartDate", QStringLiteral("01/01/2015"));
            type(w, "txtEndDate", QStringLiteral("12/31/2015"));
        };
        previewAndPrint(out, QStringLiteral("frmREPrintReceiptReport"), [](QWidget *w) {
            type(w, "txtStartDateEntered", QStringLiteral("01/01/2015"));
            type(w, "txtEndDateEntered", QStringLiteral("12/31/2015"));
        });
        for (const char *w : {"frmREPrintAdjustmentReport", "frmREPrintAddressReport"})
            previewAndPrint(out, QLatin1String(w), range);
        // The paid-refund window has no preview, so it gets a print case only.
        previewAndPrint(out, QStringLiteral("frmREPrintPaidRefunds"), range, false);
        for (const char *w : {"frmREPrintSummaryReport", "frmREPrintLeftForCollectionReport",
                              "frmREPrintIneligibleAct1Report", "frmREPrintReturnsProof"})
            previewAndPrint(out, QLatin1String(w));
        // Each body's distribution report prints distribution 01, the only one
        // distributeEverything wrote.
        for (const char *w : {"frmREPrintDistributionTwp", "frmREPrintDistributionSchool", "frmREPrintDistributionCounty"})
            previewAndPrint(out, QLatin1String(w), [](QWidget *win) { type(win, "txtPrintDisbNum", QStringLiteral("01")); });
        previewAndPrint(out, QStringLiteral("frmREPrintDistributionRefunds"),
                        [](QWidget *w) { type(w, "txtDisbNum", QStringLiteral("01")); });
        // One case per report type index 0 to 2, each at month index 5, both previewed and
        // printed. The checkboxes are ticked only where the window has them.
        for (int body = 0; body < 3; ++body)
            previewAndPrint(out, QStringLiteral("frmAct169Report"), [body](QWidget *w) {
                child<QComboBox>(w, "cboMonth")->setCurrentIndex(5);
                child<QComboBox>(w, "cboReportType")->setCurrentIndex(body);
                for (const char *c : {"chkPrintDistributionReports", "chkPrintAdjustmentReports"})
                    if (auto *box = w->findChild<QCheckBox *>(QLatin1String(c))) box->setChecked(true);
            });
        // The forms of one bill or receipt.
        const QString recnum = paidRecnum, unpaid = unpaidBill;
        const QString paidBill =
            scalar(QStringLiteral("SELECT BillNo FROM TCReceipt WHERE Recnum = ?"), {paidRecnum}).toString();
        // The receipt is loaded by firing the box's focus-lost slot before printing.
        out.append({QStringLiteral("frmREReprintReceipt"), QStringLiteral("print"), [recnum](QWidget *w) {
                        type(w, "txtRecnum", recnum);
                        call(w, "txtRecnum_LostFocus");
                        call(w, "cmdPrint_Click");
                    }});
        // Both bill windows print both the paid commercial bill and the unpaid one. The trimmed
        // bill number in the action keeps the four cases apart in the fault text and the PDF
        // names.
        for (const char *window : {"frmREPrintTaxBillsSC", "frmREPrintTaxBillsCT"})
            for (const QString &bill : {paidBill, unpaid})
                out.append({QLatin1String(window), QStringLiteral("print bill ") + bill.trimmed(), [bill](QWidget *w) {
                                if (auto *a = w->findChild<QCheckBox *>(QStringLiteral("chkPrintAddress")))
                                    a->setChecked(true);
                                type(w, "txtYear", kTaxYear);
                                type(w, "txtBillNo", bill);
                                call(w, "cmdOK_Click");
                            }});
        // Loads the unpaid bill, which carries the comment added in SetUp, then prints it.
        out.append({QStringLiteral("frmREComments"), QStringLiteral("print"), [unpaid](QWidget *w) {
                        type(w, "txtBillNo", unpaid);
                        call(w, "txtBillNo_LostFocus");
                        call(w, "cmdPrint_Click");
                    }});
        // The mortgage company's file: a line of a paid bill, one of a bill not
        // on file with the longest payor, and a line of 207 characters.
        QByteArray longLine = "9000010000100001XX00CHK004";
        while (longLine.size() < 207) longLine += "FIRST MORTGAGE CO ";
        // The second line is made exactly 207 characters long.
        longLine.truncate(207);
        // The file has two lines ending in CR LF. The first is a fixed run of digits followed by
        // 26 characters of the owner words, and the second is the 207-character line.
        const QByteArray mortgage = "000099000990000147001234567890" + fullText(30, kOwnerWords).toLatin1().mid(4)
                                    + "\r\n" + longLine + "\r\n";
        out.append({QStringLiteral("frmREMortgageCompanies"), QStringLiteral("import"), [](QWidget *w) {
                        // The import starts as the window opens. Events are processed at most 100
                        // times while the window is still shown.
                        for (int i = 0; i < 100 && w->isVisible(); ++i) QApplication::processEvents();
                    }, mortgage});
        return out;
    }

    // Runs a case; every job it printed or previewed, with what it found.
    QStringList faultsOf(const Case &c)
    {
        // Each case starts with no jobs and no recorded messages or files. Four replies of "1" are
        // queued for any questions the window asks.
        PrintJobs::clear();
        printing.messages->shown.clear();
        printing.messages->replies = std::deque<QString>(4, QStringLiteral("1"));
        printing.messages->files.clear();
        if (!c.file.isEmpty()) {
            // The file is written into the test database's folder, and its path is queued as the
            // file the window will ask for.
            const QString path = db.dir().filePath(QStringLiteral("mortgage.txt"));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)) return {path + QStringLiteral(": not written")};
            f.write(c.file);
            printing.messages->files.push_back(path);
        }
        // A QPointer, so a window that closes and deletes itself while running reads as null
        // afterwards.
        QPointer<QWidget> w = openWindow(c.window);
        if (!w) return {c.window + QStringLiteral(": not opened")};
        c.run(w);
        QStringList faults;
        const auto jobs = PrintJobs::all();
        // A case that drew nothing is itself a fault, and the fault shows the texts of the
        // messages shown.
        if (jobs.isEmpty())
            faults << QStringLiteral("%1 %2: nothing drawn (%3)")
                          .arg(c.window, c.action, printing.messages->texts().join(QStringLiteral(" | ")));
        // With ORV_FORMS_PDFS naming a folder, every job is kept there as a PDF to look at.
        const QString pdfs = qEnvironmentVariable("ORV_FORMS_PDFS");
        for (const auto &doc : jobs) {
            // Jobs with no pages are neither saved nor checked.
            if (doc->pageCount() == 0) continue;
            if (!pdfs.isEmpty()) {
                // The file is named from edition, data set, window, action and a running number,
                // with blanks turned into underscores.
                const QString file = QStringLiteral("%1/%2-%3-%4-%5-%6.pdf")
                                         .arg(pdfs, edition() == Edition::Main ? "main" : "school",
                                              data().fullLength ? "full" : "realistic", c.window, c.action)
                                         .arg(++pdfNumber);
                writePdf(*doc, QString(file).replace(QLatin1Char(' '), QLatin1Char('_')));
            }
            // Each overlap, struck word or text off the paper that collisions finds becomes a
            // fault, tagged with window, action and job title.
            for (const QString &f : testsupport::collisions(*doc))
                faults << QStringLiteral("%1 %2 [%3]: %4").arg(c.window, c.action, doc->title, f);
        }
        // The preview window is closed first, then the case's window if it still exists, with
        // events processed after each.
        if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
        QApplication::processEvents();
        if (w) closeWindow(w);
        QApplication::processEvents();
        return faults;
    }

    // A sample database of the parameter's edition. As a member, it is built before SetUp runs.
    testdb::TestDatabase db{testdb::Sample{40, std::get<0>(GetParam()), 0.7}};
    // Printing is recorded with a fixed date and time, 2016-01-15 at 09:00.
    testsupport::RecordedPrinting printing{QDateTime(QDate(2016, 1, 15), QTime(9, 0))};
    QString paidRecnum, unpaidBill;
    int pdfNumber = 0;
};

TEST_P(AllForms, EveryFormAndReportIsWholeOnThePaper)
{
    QStringList faults;
    // Every case runs even after faults, so a single failure lists the faults of all forms at
    // once.
    for (const Case &c : cases()) faults << faultsOf(c);
    EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "");
}

// Four instances, each edition with each data set, named like MainFullLength or SchoolRealistic.
INSTANTIATE_TEST_SUITE_P(BothEditionsBothDataSets, AllForms,
                         ::testing::Combine(::testing::Values(Edition::Main, Edition::School), ::testing::Bool()),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param) == Edition::Main ? "Main" : "School")
                                    + (std::get<1>(info.param) ? "FullLength" : "Realistic");
                         });

} // namespace
