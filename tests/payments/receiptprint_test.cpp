// The printed receipt: its texts worked out from the receipt row and the
// rate tables, and where each one lands on the page.
#include <QFontMetricsF>
#include <cmath>
#include <gtest/gtest.h>
#include "../app/print_testing.h"
#include "clock.h"
#include "collisions.h"
#include "db.h"
#include "receiptprint.h"
#include "receiptprint_engine.h"
#include "testdb.h"

// Tests the receipt in two stages. The ReceiptTexts fixture seeds a test database with
// municipality and rate rows, inserts one receipt row and checks the strings that
// loadReceiptSource, receiptTaxLines, receiptCityLine and buildReceiptText return. The
// ReceiptPrinting fixture adds a fixed clock and a recording print backend, calls PrintREReceipt
// and checks the position, width and font of each recorded item. Layout expectations are rebuilt
// from font line heights rather than fixed numbers, so they follow whatever metrics the installed
// fonts give. The PrintTo overload lets GoogleTest show QString values as quoted text in failure
// messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using testdb::insertRow;

// Shared by the inserted row and sampleData. The first eight digits are read as a date and the
// last four as a sequence, coming back as "Receipt #: 2015-04-15-0007".
constexpr const char *kRecNum = "201504150007";

// Gives the stored column value for a whole-dollar amount, e.g. dollars(-200) is the default row's
// -$200.00 county discount.
QVariant dollars(qint64 d) { return Money::fromDollars(d).toDb(); }

// A township with two special taxes (stored out of key order), a county row
// with its special tax and a collector row with a library rate.
void insertSettings(const QString &btFlag = QStringLiteral("T"))
{
    // Only one district and one municipality exist, so every loaded source meets district 13, ward
    // 1.
    insertRow("tbl_District", {{"District", "13"}, {"Ward", "1"}});
    // BTFlag picks the body word in the credited sentence: T gives Township, B Borough and C City.
    // The trailing space of the name is kept in municipalityName and supplies the gap in "ELM
    // TOWNSHIP Tax Collector".
    insertRow("tbl_Twpboro", {{"District", "13"}, {"Ward", "1"}, {"Twpboro", "ELM TOWNSHIP "}, {"BTFlag", btFlag}});
    // District 00 is the county's row. Its SMR 4.25 plus the collector row's LMR 0.25 gives county
    // mills 4.500, and its S1TaxName and S1MR give the DEBT SVC line at .600, with the name's
    // trailing space gone.
    insertRow("Millfile", {{"District", "00"}, {"Ward", "0"}, {"TaxYear", "2015"}, {"SMR", 4.25}, {"S1MR", 0.6},
                           {"S1TaxName", "DEBT SVC "}});
    // The district 13 row supplies the SCHOOL rate 18.500, BLDG FUND .750, TOWNSHIP 1.500 and the
    // three heading lines. The padding around Line1 is trimmed in the line1 text.
    insertRow("Millfile", {{"District", "13"}, {"Ward", "1"}, {"TaxYear", "2015"}, {"SMR", 18.5}, {"S1MR", 0.75},
                           {"S1TaxName", "BLDG FUND"}, {"TMR", 1.5}, {"LMR", 0.25},
                           {"Line1", " MARGARET A. HOLLOWAY "}, {"Line2", "412 ORCHARD LANE"},
                           {"Line3", "PELLISFORD, PA 17055"}});
    // Stored ahead of key 131001, so the tests show that slot order follows TaxKey. 131001 FIRE
    // TAX takes S1Face and 131002 ST LIGHTS takes S2Face.
    insertRow("Spectax", {{"District", "13"}, {"Ward", "1"}, {"TaxKey", "131002"}, {"Desc1", "ST LIGHTS "}, {"Mill", 0.5}});
    insertRow("Spectax", {{"District", "13"}, {"Ward", "1"}, {"TaxKey", "131001"}, {"Desc1", "FIRE TAX"}, {"Mill", 1.0}});
}

// Without this row PrintREReceipt prints nothing and shows the printer error. Its DeviceName is
// checked on the recorded job.
void insertReceiptPrinter() { insertRow("tbl_Printers", {{"PrinterType", "Receipt"}, {"DeviceName", "Receipt Star"}}); }

// All three bodies paid at discount, county special and a school special.
void insertReceipt(const testdb::Columns &overrides = {})
{
    // Every discount is 2% of its face, e.g. County 10,000 with DCounty -200. The default line
    // totals come to 10,780 + 490 + 5,880 + 784 + 72,520 + 2,940 = $93,394.00.
    testdb::Columns cols = {
        {"Recnum", kRecNum}, {"BillNo", "    7"}, {"Control", "000123"}, {"RDate", "2015-04-15"},
        {"County", dollars(10000)}, {"DCounty", dollars(-200)}, {"Library", dollars(1000)}, {"DLibrary", dollars(-20)},
        {"C1Face", dollars(500)}, {"DC1Face", dollars(-10)},
        {"Twp", dollars(6000)}, {"DTwp", dollars(-120)}, {"S1Face", dollars(800)}, {"DS1Face", dollars(-16)},
        {"School", dollars(74000)}, {"DSchool", dollars(-1480)}, {"Sch1Face", dollars(3000)}, {"DSch1Face", dollars(-60)},
        {"CPayFlag", "D"}, {"TPayFlag", "D"}, {"SPayFlag", "D"}};
    // An override replaces the column of the same name or is appended when the defaults lack it
    // (PC1Face, VDate, Pay2Flag). Overrides apply in order, so a repeated key keeps its last
    // value; the with() helpers rely on this to put {"Twp", 2000} over a default or zeroed amount.
    for (const auto &o : overrides) {
        auto it = std::find_if(cols.begin(), cols.end(), [&](const auto &c) { return c.first == o.first; });
        if (it != cols.end()) it->second = o.second;
        else cols.push_back(o);
    }
    // Every row uses kRecNum, so tests that insert again delete TCReceipt first.
    insertRow("TCReceipt", cols);
}

// With this data the payor block takes three texts after one blank line and the owner block fills
// all five lines; payorAddr2 and payorZip2 stay empty, and so does desc2.
ReceiptPrintData sampleData()
{
    ReceiptPrintData d;
    d.recNum = kRecNum;
    d.payor = "JANE Q PAYOR";
    d.payorAddr1 = "PO BOX 9";
    d.payorCity = "PELLISFORD";
    d.payorState = "PA";
    d.payorZip = "17055";
    d.name = "JOHN OWNER";
    d.coOwner = "MARY OWNER";
    d.addr1 = "12 ELM ST";
    d.addr2 = "APT 3";
    d.city = "PELLISFORD";
    d.state = "PA";
    d.zip = "17055";
    d.zip2 = "1234";
    d.checkText = "CHECK # 1001";
    d.control = "000123";
    d.map3 = "13";
    d.map4 = "001";
    d.map5 = "00042";
    d.desc1 = "LOT 42";
    d.desc2 = "";
    d.desc3 = "ELM ST";
    d.assLand = "12500";
    d.assImpr = "87500";
    return d;
}

// ---- texts ----

class ReceiptTexts : public ::testing::Test {
protected:
    // A fresh database per test, built before SetUp seeds its settings.
    testdb::TestDatabase db;
    void SetUp() override { insertSettings(); }
};

TEST_F(ReceiptTexts, TaxLinesOfADiscountPaymentFollowTheRowAndTheRates)
{
    // Default row: every body paid at discount, no penalty amounts.
    insertReceipt();
    const ReceiptSource src = loadReceiptSource(kRecNum);
    // The three parts come from one loadReceiptSource call: the receipt row, the municipality row
    // and the rate rows.
    const QList<TaxLineText> lines = receiptTaxLines(src.receipt, src.municipality, src.rates);
    // COUNTY's face $11,000.00 is County 10,000 plus Library 1,000, and its discount -$220.00 is
    // -200 plus -20, so the LIBRARY line carries only year and description. Amounts are
    // right-aligned in 13 characters and mills in 7, with no zero before the point (".600").
    const QList<TaxLineText> expected = {
        // County mills add the library rate; the county special tax is
        // named and rated on the county's row, not the collector's.
        {"2015", "COUNTY", "  4.500", "   $11,000.00", "     -$220.00", "", "   $10,780.00"},
        {"2015", "LIBRARY", "", "", "", "", ""},
        {"2015", "DEBT SVC", "   .600", "      $500.00", "      -$10.00", "", "      $490.00"},
        {"2015", "TOWNSHIP", "  1.500", "    $6,000.00", "     -$120.00", "", "    $5,880.00"},
        // Special tax 1 is the first by key, whatever order the rows were stored in.
        {"2015", "FIRE TAX", "  1.000", "      $800.00", "      -$16.00", "", "      $784.00"},
        {"2015", "SCHOOL", " 18.500", "   $74,000.00", "   -$1,480.00", "", "   $72,520.00"},
        {"2015", "BLDG FUND", "   .750", "    $3,000.00", "      -$60.00", "", "    $2,940.00"},
    };
    // Checked first so the indexed loop below never runs past either list.
    ASSERT_EQ(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const TaxLineText &l = lines[i], &e = expected[i];
        // Comparing whole lines as QStringList shows every column of a mismatching line in the
        // failure.
        EXPECT_EQ(QStringList({l.year, l.description, l.mills, l.face, l.discount, l.penalty, l.total}),
                  QStringList({e.year, e.description, e.mills, e.face, e.discount, e.penalty, e.total}));
    }
}

TEST_F(ReceiptTexts, TaxLineRulesPerFlag)
{
    struct Case {
        const char *name;
        testdb::Columns row;
        QStringList descriptions;
        // description -> {discount, penalty, total} of that line
        QList<std::tuple<QString, QString, QString, QString>> figures;
    };
    // All flags blank and all discounts zero, so each case turns on only what it names and no
    // default discount leaks into its totals.
    const testdb::Columns none = {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"DCounty", 0},
                                  {"DLibrary", 0}, {"DTwp", 0}, {"DS1Face", 0}, {"DSchool", 0}, {"DSch1Face", 0},
                                  {"DC1Face", 0}};
    // Extras go after the zeros; because insertReceipt applies overrides in order, they replace
    // both the zeros and the default amounts.
    auto with = [&](testdb::Columns extra) {
        testdb::Columns c = none;
        for (auto &e : extra) c.push_back(e);
        return c;
    };
    // "nothing paid" keeps every amount yet gets no lines, so the flags alone decide which bodies
    // print. At penalty COUNTY shows 1,000 + 100 = 1,100 and totals 10,000 + 1,000 + 1,100 =
    // 12,100. At face the penalty column stays blank, yet the totals still take PCounty and
    // PC1Face: 12,000 and 550. BLDG FUND likewise shows no penalty but totals 300 + 30 = 330.
    const std::vector<Case> cases = {
        {"nothing paid", with({}), {}, {}},
        {"county at penalty",
         with({{"CPayFlag", "P"}, {"PCounty", dollars(1000)}, {"PLibrary", dollars(100)}, {"PC1Face", dollars(50)}}),
         {"COUNTY", "LIBRARY", "DEBT SVC"},
         {{"COUNTY", "", "    $1,100.00", "   $12,100.00"}, {"DEBT SVC", "", "       $50.00", "      $550.00"}}},
        {"county at face shows neither discount nor penalty",
         with({{"CPayFlag", "F"}, {"PCounty", dollars(1000)}, {"PC1Face", dollars(50)}}),
         {"COUNTY", "LIBRARY", "DEBT SVC"},
         {{"COUNTY", "", "", "   $12,000.00"}, {"DEBT SVC", "", "", "      $550.00"}}},
        {"county special tax of zero has no line",
         with({{"CPayFlag", "F"}, {"C1Face", 0}}),
         {"COUNTY", "LIBRARY"},
         {}},
        // Installments on the municipal flag: a late one shows its penalty.
        {"municipal installments, one late",
         with({{"TPayFlag", "I"}, {"Twp", dollars(2000)}, {"PTwp", dollars(200)}, {"S1Face", 0}, {"Pay1Flag", "F"},
               {"Pay2Flag", "P"}}),
         {"TOWNSHIP"},
         {{"TOWNSHIP", "", "      $200.00", "    $2,200.00"}}},
        {"municipal installments, on time",
         with({{"TPayFlag", "I"}, {"Twp", dollars(2000)}, {"S1Face", 0}, {"Pay1Flag", "F"}}),
         {"TOWNSHIP"},
         {{"TOWNSHIP", "", "", "    $2,000.00"}}},
        {"school installments, one late",
         with({{"SPayFlag", "I"}, {"School", dollars(20000)}, {"PSchool", dollars(2000)}, {"Sch1Face", dollars(300)},
               {"PSch1Face", dollars(30)}, {"Pay3Flag", "P"}}),
         {"SCHOOL", "BLDG FUND"},
         {{"SCHOOL", "", "    $2,000.00", "   $22,000.00"}, {"BLDG FUND", "", "", "      $330.00"}}},
        {"second special tax takes the second slot",
         with({{"TPayFlag", "F"}, {"S1Face", 0}, {"S2Face", dollars(700)}}),
         {"TOWNSHIP", "ST LIGHTS"},
         {{"ST LIGHTS", "", "", "      $700.00"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the same Recnum, so the previous case's row has to go.
        ExecuteSQL("DELETE FROM TCReceipt");
        insertReceipt(c.row);
        const ReceiptSource src = loadReceiptSource(kRecNum);
        const QList<TaxLineText> lines = receiptTaxLines(src.receipt, src.municipality, src.rates);
        QStringList descriptions;
        for (const TaxLineText &l : lines) descriptions << l.description;
        EXPECT_EQ(descriptions, c.descriptions);
        // Only the lines named in figures are searched; the descriptions check above has already
        // fixed the set and order of lines.
        for (const auto &[desc, discount, penalty, total] : c.figures) {
            auto it = std::find_if(lines.begin(), lines.end(), [&](const TaxLineText &l) { return l.description == desc; });
            // Stops this case before the iterator at end() is dereferenced.
            ASSERT_NE(it, lines.end()) << desc.toStdString();
            EXPECT_EQ(it->discount, discount) << desc.toStdString();
            EXPECT_EQ(it->penalty, penalty) << desc.toStdString();
            EXPECT_EQ(it->total, total) << desc.toStdString();
        }
    }
}

// Whatever a receipt took, the totals of its lines add up to its TOTAL PAYMENT.
TEST_F(ReceiptTexts, LinesAddUpToTheTotalPayment)
{
    // Turns a column text back into Money by dropping "$" and thousands commas; a blank column
    // counts as zero, e.g. "     -$220.00" parses as -220.00 and "" as 0.
    const auto money = [](QString text) {
        text.remove(u'$').remove(u',');
        return text.trimmed().isEmpty() ? Money() : Money::parse(text.trimmed()).value();
    };
    // Used only through with(). The empty first case inserts the default row, discounts included.
    const testdb::Columns noDiscount = {{"DCounty", 0}, {"DLibrary", 0}, {"DC1Face", 0}, {"DTwp", 0},
                                        {"DS1Face", 0}, {"DSchool", 0}, {"DSch1Face", 0}};
    const auto with = [&](testdb::Columns extra) {
        testdb::Columns c = noDiscount;
        for (auto &e : extra) c.push_back(e);
        return c;
    };
    struct Case {
        const char *name;
        testdb::Columns row;
    };
    // The sum is compared with TOTAL PAYMENT rather than a fixed figure, so each case only has to
    // name its columns. The penalty case also fills S2Face and S3Face to bring in further special
    // slots.
    const std::vector<Case> cases = {
        {"every body at discount", {}},
        {"every body at penalty, every special tax",
         with({{"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "P"}, {"PCounty", dollars(1000)},
               {"PLibrary", dollars(100)}, {"PC1Face", dollars(50)}, {"PTwp", dollars(600)}, {"PS1Face", dollars(80)},
               {"S2Face", dollars(300)}, {"PS2Face", dollars(30)}, {"S3Face", dollars(200)}, {"PS3Face", dollars(20)},
               {"PSchool", dollars(7400)}, {"PSch1Face", dollars(300)}})},
        {"county at face alone",
         with({{"CPayFlag", "F"}, {"TPayFlag", " "}, {"SPayFlag", " "}, {"Twp", 0}, {"S1Face", 0}, {"School", 0},
               {"Sch1Face", 0}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteSQL("DELETE FROM TCReceipt");
        insertReceipt(c.row);
        // The fourth argument is the duplicate flag; the print date here does not enter the sum.
        const ReceiptText t = buildReceiptText(sampleData(), loadReceiptSource(kRecNum), QDate(2015, 5, 2), false);
        Money lines;
        // Money() is zero, as the money helper also uses it for blank columns.
        for (const TaxLineText &l : t.taxLines) lines += money(l.total);
        EXPECT_EQ(lines, money(t.totalPayment)) << t.totalPayment.toStdString();
    }
}

// Each present part brings its own separator: ", " before the state, "." after it, two spaces
// before the ZIP and "-" before the extension. Parts are trimmed and whitespace-only ones count as
// absent, so "    " adds no dash and all-blank input gives "".
TEST(ReceiptCityLine, JoinsCityStateZipAndExtension)
{
    struct Case {
        QString city, state, zip, zip2, expected;
    } cases[] = {
        {"PELLISFORD  ", "PA", "17055", "", "PELLISFORD, PA.  17055"},
        {"PELLISFORD", "PA", "17055", "1234", "PELLISFORD, PA.  17055-1234"},
        {"PELLISFORD", "PA", "", "1234", "PELLISFORD, PA.-1234"},
        {"PELLISFORD", "PA", "17055", "    ", "PELLISFORD, PA.  17055"},
        // Only the parts that are there, each with its own separator.
        {"", "", "", "", ""},
        {"   ", "  ", " ", " ", ""},
        {"PELLISFORD ", "", "", "", "PELLISFORD"},
        {"PELLISFORD", "PA", "", "", "PELLISFORD, PA."},
        {"PELLISFORD", "", "17055", "", "PELLISFORD, 17055"},
        {"", "PA", "17055", "1234", "PA.  17055-1234"},
        {"", "", "17055", "", "17055"},
    };
    // receiptCityLine takes the four parts directly, with no database.
    for (const Case &c : cases) EXPECT_EQ(receiptCityLine(c.city, c.state, c.zip, c.zip2), c.expected);
}

TEST_F(ReceiptTexts, PayorAndOwnerAlwaysTakeFourAndFiveLines)
{
    // The receipt row only feeds the source; the cases vary the print data alone.
    insertReceipt();
    const ReceiptSource src = loadReceiptSource(kRecNum);
    struct Case {
        const char *name;
        std::function<void(ReceiptPrintData &)> change;
        std::array<QString, 4> payor;
        std::array<QString, 5> owner;
    };
    // The payor city has no extension because sampleData leaves payorZip2 empty.
    const QString payorCity = "PELLISFORD, PA.  17055", ownerCity = "PELLISFORD, PA.  17055-1234";
    // The cases expect a short block to start with one blank line and pad the rest at the end. In
    // the second case the payor is blank, name, city, blank. Only a full block starts with its
    // first text: the payor with both address lines, the owner with co-owner and both address
    // lines. The third case shows an empty city line giving no text at all.
    const std::vector<Case> cases = {
        {"one payor line, full owner", [](ReceiptPrintData &) {},
         {"", "JANE Q PAYOR", "PO BOX 9", payorCity},
         {"JOHN OWNER", "MARY OWNER", "12 ELM ST", "APT 3", ownerCity}},
        {"no address lines, a blank one counts as none",
         [](ReceiptPrintData &d) {
             d.payorAddr1 = "   ";
             d.coOwner = d.addr1 = d.addr2 = "";
         },
         {"", "JANE Q PAYOR", payorCity, ""},
         {"", "JOHN OWNER", ownerCity, "", ""}},
        {"payor typed without an address, owner without a city line",
         [](ReceiptPrintData &d) {
             d.payorAddr1 = d.payorCity = d.payorState = d.payorZip = "";
             d.coOwner = d.addr1 = d.addr2 = d.city = d.state = d.zip = d.zip2 = "";
         },
         {"", "JANE Q PAYOR", "", ""},
         {"", "JOHN OWNER", "", "", ""}},
        {"both payor lines, owner second line only",
         [](ReceiptPrintData &d) {
             d.payorAddr2 = "SUITE 4";
             d.addr1 = "";
         },
         {"JANE Q PAYOR", "PO BOX 9", "SUITE 4", payorCity},
         {"", "JOHN OWNER", "MARY OWNER", "APT 3", ownerCity}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptPrintData d = sampleData();
        c.change(d);
        // QDate(2015, 5, 2) is the print date; false leaves the duplicate line empty.
        const ReceiptText t = buildReceiptText(d, src, QDate(2015, 5, 2), false);
        EXPECT_EQ(t.payorLines, c.payor);
        EXPECT_EQ(t.ownerLines, c.owner);
    }
}

TEST_F(ReceiptTexts, BillBlockTotalAndFooter)
{
    // Adds a county special penalty that none of the other columns carry.
    insertReceipt({{"PC1Face", dollars(50)}});
    ReceiptPrintData d = sampleData();
    // Zero assessed land should print as blanks, checked below.
    d.assLand = "0";
    const ReceiptText t = buildReceiptText(d, loadReceiptSource(kRecNum), QDate(2015, 5, 2), false);
    // The municipality name with its trailing space, then "Tax Collector".
    EXPECT_EQ(t.collectorTitle, "ELM TOWNSHIP Tax Collector");
    EXPECT_EQ(t.line1, "MARGARET A. HOLLOWAY");
    EXPECT_EQ(t.receiptNumber, "Receipt #: 2015-04-15-0007");
    // District and ward from the settings, control number from the row, joined with dashes.
    EXPECT_EQ(t.controlLine, "Control #: 13-1-000123");
    // The bill number keeps the leading spaces it has in the row.
    EXPECT_EQ(t.billLine, "Bill #:     7");
    EXPECT_EQ(t.mapLine, "Map #: 13-001-00042");
    EXPECT_EQ(t.municipalityName, "ELM TOWNSHIP ");
    // The print date is the date argument in four-digit-year form, not the receipt's RDate.
    EXPECT_EQ(t.printDate, "05/02/2015");
    EXPECT_EQ(t.land, QString(15, ' ')); // zero prints as blanks
    // Assessed figures are right-aligned in 15 characters with thousands commas; the total is land
    // plus improvement, 0 + 87,500.
    EXPECT_EQ(t.impr, "         87,500");
    EXPECT_EQ(t.total, "         87,500");
    // Every amount column counts, the county special (with its penalty) included.
    EXPECT_EQ(t.totalPayment, "   $93,444.00");
    // The credit date is RDate with a two-digit year, unlike the four-digit print date. Each body
    // is named with the word for its pay flag, D giving Discount.
    EXPECT_EQ(t.credited, "Your payment was credited on 04/15/15. (County paid at Discount. Township paid at "
                          "Discount. School paid at Discount.)");
    // No VDate on the row and duplicate false, so both stay empty.
    EXPECT_TRUE(t.voided.isEmpty());
    EXPECT_TRUE(t.duplicate.isEmpty());
}

TEST_F(ReceiptTexts, CreditedSentenceNamesEachBodyPaid)
{
    struct Case {
        const char *btFlag;
        testdb::Columns flags;
        QString expected;
    } cases[] = {
        {"B", {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "F"}},
         "Your payment was credited on 04/15/15. (County paid at Face. Borough paid at Face. School paid at Face.)"},
        {"C", {{"CPayFlag", " "}, {"TPayFlag", "P"}, {"SPayFlag", "I"}},
         "Your payment was credited on 04/15/15. (City paid at Penalty.)"},
        // No paid-at words (an unknown municipal code, an installment): no parentheses.
        {"X", {{"CPayFlag", " "}, {"TPayFlag", "D"}, {"SPayFlag", " "}}, "Your payment was credited on 04/15/15."},
        {"T", {{"CPayFlag", " "}, {"TPayFlag", "I"}, {"SPayFlag", " "}}, "Your payment was credited on 04/15/15."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.btFlag);
        // Only one tbl_Twpboro row exists, so the unfiltered UPDATE changes exactly that one.
        ExecuteSQL("UPDATE tbl_Twpboro SET BTFlag = ?", {c.btFlag});
        ExecuteSQL("DELETE FROM TCReceipt");
        insertReceipt(c.flags);
        // Duplicate is true for every case, so each also expects "DUPLICATE RECEIPT".
        const ReceiptText t = buildReceiptText(sampleData(), loadReceiptSource(kRecNum), QDate(2015, 5, 2), true);
        EXPECT_EQ(t.credited, c.expected);
        EXPECT_EQ(t.duplicate, "DUPLICATE RECEIPT");
    }
}

TEST_F(ReceiptTexts, VoidedReceiptSaysSoAndAMissingReceiptIsAnError)
{
    insertReceipt({{"VDate", "2015-06-01"}});
    // VDate is printed with a four-digit year after "VOIDED".
    EXPECT_EQ(buildReceiptText(sampleData(), loadReceiptSource(kRecNum), QDate(2015, 6, 2), true).voided,
              "VOIDED 06/01/2015");
    // A receipt number with no row throws DbError instead of returning an empty source.
    EXPECT_THROW(loadReceiptSource("201501010001"), DbError);
}

// ---- the printed page ----

double lineHeight(double size, bool bold = false)
{
    FontSpec f;
    f.size = size;
    f.bold = bold;
    return QFontMetricsF(twipFont(f)).lineSpacing();
}

// Advance width of the item's text in its own font, used to turn a left x into a right edge or a
// centre.
double widthOf(const PrintItem &it) { return QFontMetricsF(twipFont(it.font)).horizontalAdvance(it.text); }

// Pages are numbered from 1. The first Text item whose text matches exactly is returned, or
// nullptr, so padded amounts must be looked up with their spaces.
const PrintItem *findItem(const RecordedDocument &doc, int page, const QString &text)
{
    for (const PrintItem &it : doc.pages[page - 1].items)
        if (it.kind == PrintItem::Kind::Text && it.text == text) return &it;
    return nullptr;
}

class ReceiptPrinting : public printtest::PrintingFixture {
protected:
    std::unique_ptr<testdb::TestDatabase> db;
    void SetUp() override
    {
        // The base fixture starts first so the print backend is recording before anything prints.
        PrintingFixture::SetUp();
        db = std::make_unique<testdb::TestDatabase>();
        insertSettings();
        // Fixes the clock at 2015-05-02 10:00, which the page shows as the date "05/02/2015".
        Clock::setNow(QDateTime(QDate(2015, 5, 2), QTime(10, 0)));
    }
    void TearDown() override
    {
        // The clock goes back to an empty QDateTime, and teardown runs in the reverse order of
        // SetUp.
        Clock::setNow(QDateTime());
        db.reset();
        PrintingFixture::TearDown();
    }
};

TEST_F(ReceiptPrinting, TextsStandWhereTheLayoutPutsThem)
{
    insertReceiptPrinter();
    insertReceipt();
    // Arguments are parent, data, number of copies and the duplicate flag.
    ASSERT_TRUE(PrintREReceipt(nullptr, sampleData(), 1, false));
    const auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->deviceName, "Receipt Star");
    ASSERT_EQ(doc->pageCount(), 1);

    const double h10 = lineHeight(10), h10b = lineHeight(10, true), h12 = lineHeight(12), h14 = lineHeight(14);
    // The heading box runs from y 250 through five 14-point lines plus 100, rounded. The band
    // below it is 250 high, and each following block adds its label lines, text lines and padding
    // the same way.
    const double headBottom = std::round(250 + 5 * h14 + 100);
    const double payorTop = headBottom + 250;
    const double ownerTop = std::round(payorTop + 100 + 2 * h10 + 4 * h12 + 650);
    const double taxTop = std::round(ownerTop + 100 + 2 * h10 + 9 * h12 + 100);
    // The first tax line sits below the title band (125), two 400-high header rows and 100 of
    // padding.
    const double firstTaxLine = taxTop + 125 + 400 + 400 + 100;
    // Seven 10-point lines: the default row yields seven tax lines.
    const double totalTop = std::round(firstTaxLine + 7 * h10 + 100);

    enum Align { Left, Right, Centre };
    struct Expect {
        QString text;
        Align align;
        // Which of the three the value is depends on align.
        double x; // left edge, right edge, or middle
        double y;
    };
    // Centre 5775 is the middle of the 500 to 11050 frame. The amount columns are 1440 wide with
    // right edges 6580, 8020, 9460 for penalty and 10900. DESCRIPTION centres on 1300 + 2550 / 2 =
    // 2575 and TOTAL on 9610 + 720 = 10330.
    const std::vector<Expect> expected = {
        {"MARGARET A. HOLLOWAY", Centre, 5775, 250 + h14},
        {"ELM TOWNSHIP Tax Collector", Centre, 5775, 250 + 2 * h14},
        {"PELLISFORD, PA 17055", Centre, 5775, 250 + 4 * h14},
        {"Payor:", Left, 600, payorTop + 100 + h10},
        {"JANE Q PAYOR", Left, 1200, payorTop + 100 + 2 * h10 + h12},
        {"PELLISFORD, PA.  17055", Left, 1200, payorTop + 100 + 2 * h10 + 3 * h12},
        {"Owner:", Left, 600, ownerTop + 100 + h10},
        {"JOHN OWNER", Left, 1200, ownerTop + 100 + 2 * h10},
        {"PELLISFORD, PA.  17055-1234", Left, 1200, ownerTop + 100 + 2 * h10 + 4 * h12},
        {"Check #/Cash: CHECK # 1001", Left, 1200, ownerTop + 100 + 2 * h10 + 7 * h12},
        {"Receipt #: 2015-04-15-0007", Left, 6150, payorTop + 125},
        {"Payment For Tax Year 2015", Left, 6150, payorTop + 125 + h12},
        {"DATE: ", Left, 6150, payorTop + 125 + 2 * h12 + 275 + h12},
        {"Control #: 13-1-000123", Left, 6250, ownerTop + 200},
        {"Bill #:     7", Right, 10550, ownerTop + 200},
        {"Map #: 13-001-00042", Left, 6250, ownerTop + 200 + h12},
        {"ELM TOWNSHIP ", Left, 6250, ownerTop + 200 + 2 * h12},
        {"ELM ST", Left, 6250, ownerTop + 200 + 5 * h12},
        {"Land:", Left, 6250, ownerTop + 200 + 7 * h12},
        {"12,500", Right, 10550, ownerTop + 200 + 7 * h12},
        {"100,000", Right, 10550, ownerTop + 200 + 9 * h12},
        {"REAL ESTATE TAX PAYMENT - TAX YEAR 2015", Centre, 5775, taxTop + 225},
        {"DESCRIPTION", Centre, 1300 + 2550 / 2.0, taxTop + 625},
        {"TOTAL", Centre, 9610 + 720, taxTop + 625},
        {"COUNTY", Left, 1550, firstTaxLine},
        {"  4.500", Right, 5140, firstTaxLine},
        {"   $11,000.00", Right, 6580, firstTaxLine},
        {"     -$220.00", Right, 8020, firstTaxLine},
        {"   $10,780.00", Right, 10900, firstTaxLine},
        {"LIBRARY", Left, 1550, firstTaxLine + h10},
        {"DEBT SVC", Left, 1550, firstTaxLine + 2 * h10},
        {"      $490.00", Right, 10900, firstTaxLine + 2 * h10},
        {"BLDG FUND", Left, 1550, firstTaxLine + 6 * h10},
        {"PAYMENT:", Centre, 8170 + 720, totalTop + 100 + h10b},
        {"   $93,394.00", Right, 10900, totalTop + 100 + h10b},
    };
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.text.toStdString());
        const PrintItem *it = findItem(*doc, 1, e.text);
        ASSERT_NE(it, nullptr);
        const double w = widthOf(*it);
        // Left keeps pos.x(), Right adds the full width and Centre half of it.
        const double x = e.align == Left ? it->pos.x() : e.align == Right ? it->pos.x() + w : it->pos.x() + w / 2;
        // A one-unit x tolerance absorbs rounding in text widths; y must match within half a unit.
        EXPECT_NEAR(x, e.x, 1.0);
        EXPECT_NEAR(it->pos.y(), e.y, 0.5);
    }
    // The date follows its label on the same line.
    const PrintItem *label = findItem(*doc, 1, "DATE: ");
    const PrintItem *date = findItem(*doc, 1, "05/02/2015");
    ASSERT_TRUE(label && date);
    // The date starts where the label's advance ends, on the same y.
    EXPECT_NEAR(date->pos.x(), label->pos.x() + widthOf(*label), 0.5);
    EXPECT_DOUBLE_EQ(date->pos.y(), label->pos.y());
    // A copy for the payment window keeps the duplicate line empty.
    EXPECT_FALSE(doc->containsText("DUPLICATE"));
    EXPECT_TRUE(doc->containsText("Thank you for your payment!"));

    // The boxes: heading, band, payor box and its divider, all 10 dots wide.
    QList<QRectF> boxes;
    // Box items are collected in drawing order. The first four must be the heading, the band, the
    // payor box and the divider.
    for (const PrintItem &it : doc->pages[0].items)
        if (it.kind == PrintItem::Kind::Box) {
            EXPECT_EQ(it.drawWidth, 10);
            boxes << QRectF(it.pos, it.end);
        }
    ASSERT_GE(boxes.size(), 4);
    EXPECT_EQ(boxes[0], QRectF(QPointF(500, 250), QPointF(11050, headBottom)));
    EXPECT_EQ(boxes[1], QRectF(QPointF(500, headBottom), QPointF(11050, payorTop)));
    EXPECT_EQ(boxes[2], QRectF(QPointF(500, payorTop), QPointF(11050, ownerTop)));
    // The divider runs 60 wide, from 5775 - 30 to 5775 + 30.
    EXPECT_EQ(boxes[3], QRectF(QPointF(5745, payorTop), QPointF(5805, ownerTop)));
    // The whole copy stays on the printable page.
    EXPECT_LE(boxes.last().bottom(), doc->geometry.printableHeight);
}

TEST_F(ReceiptPrinting, EveryTextStaysInsideItsColumn)
{
    insertReceiptPrinter();
    insertReceipt();
    ReceiptPrintData d = sampleData();
    // Boxes filled to their full length with the widest letters.
    d.payor = QString(50, QLatin1Char('W'));
    d.payorAddr1 = QString(50, QLatin1Char('M'));
    d.name = QString(50, QLatin1Char('W'));
    d.checkText = QString(80, QLatin1Char('W'));
    d.desc1 = QString(50, QLatin1Char('W'));
    // Twelve digits come back with commas as "999,999,999,999", found below.
    d.assLand = QStringLiteral("999999999999");
    ASSERT_TRUE(PrintREReceipt(nullptr, d, 1, false));
    const auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);

    const double h12 = lineHeight(12);
    // The payor and owner boxes: from "Payor:" down to the tax block's title.
    const PrintItem *payorLabel = findItem(*doc, 1, "Payor:");
    const PrintItem *taxTitle = findItem(*doc, 1, "REAL ESTATE TAX PAYMENT - TAX YEAR 2015");
    ASSERT_TRUE(payorLabel && taxTitle);
    int cut = 0;
    for (const PrintItem &it : doc->pages[0].items) {
        // Blank items are skipped, and only items from the payor label down to, not including, the
        // tax title are checked.
        if (it.kind != PrintItem::Kind::Text || it.text.trimmed().isEmpty()) continue;
        if (it.pos.y() < payorLabel->pos.y() || it.pos.y() >= taxTitle->pos.y()) continue;
        SCOPED_TRACE(it.text.toStdString());
        // The left column must end 100 short of the divider at 5745, i.e. by 5645. The right
        // column must end by 10550, the right edge of "Bill #" in the layout test.
        const double end = it.pos.x() + widthOf(it);
        if (it.pos.x() < 5745) EXPECT_LE(end, 5745 - 100 + 0.5); // short of the double rule
        else EXPECT_LE(end, 11050 - 500 + 0.5);                  // no further than "Bill #"
        // A text of Ws shorter than 50 characters was cut, since every W field here is at least 50
        // long.
        if (it.text.startsWith(QLatin1Char('W')) && it.text.size() < 50) ++cut;
        // Shrinking stops at 9 points.
        EXPECT_GE(it.font.size, 9);
    }
    EXPECT_GT(cut, 0); // the widest were cut, not only set smaller
    // A line set smaller keeps the line spacing of its size: the payor's
    // address still stands one 12-point line below the payor.
    const PrintItem *payor = nullptr, *addr = nullptr;
    for (const PrintItem &it : doc->pages[0].items) {
        if (it.kind != PrintItem::Kind::Text) continue;
        // The first W text at x 1200 in the page's item order is taken as the payor.
        if (!payor && it.text.startsWith(QLatin1Char('W')) && it.pos.x() == 1200) payor = &it;
        if (!addr && it.text.startsWith(QStringLiteral("MMMM"))) addr = &it;
    }
    ASSERT_TRUE(payor && addr);
    // One 12-point line apart even when the payor text is set smaller.
    EXPECT_NEAR(addr->pos.y() - payor->pos.y(), h12, 0.5);
    // The land figure ends at the edge whatever its width.
    const PrintItem *land = findItem(*doc, 1, "999,999,999,999");
    ASSERT_TRUE(land);
    // Right-aligned to 10550 like the other assessed figures, however wide the number.
    EXPECT_NEAR(land->pos.x() + widthOf(*land), 10550, 1.0);
}

// The footer's last box, drawn last on the page.
QRectF footerBox(const RecordedDocument &doc)
{
    // Stays an empty QRectF when the page has no box.
    QRectF last;
    for (const PrintItem &it : doc.pages[0].items)
        if (it.kind == PrintItem::Kind::Box) last = QRectF(it.pos, it.end);
    return last;
}

TEST_F(ReceiptPrinting, FooterKeepsItsHeightAndACrowdedCopyStaysOnTheSheet)
{
    insertReceiptPrinter();
    // Only the county body is paid, so the footer is measured on a short receipt.
    const testdb::Columns countyOnly = {{"TPayFlag", " "}, {"SPayFlag", " "}};
    insertReceipt(countyOnly);
    ASSERT_TRUE(PrintREReceipt(nullptr, sampleData(), 1, false));
    const QRectF plain = footerBox(*PrintJobs::last());

    // Voids the row already stored, without reinserting it.
    ExecuteSQL("UPDATE TCReceipt SET VDate = '2015-06-01'");
    ASSERT_TRUE(PrintREReceipt(nullptr, sampleData(), 1, true));
    const auto voided = PrintJobs::last();
    // The 48-point void stamp must not make the footer taller.
    EXPECT_DOUBLE_EQ(footerBox(*voided).height(), plain.height());
    const PrintItem *stamp = findItem(*voided, 1, "VOIDED 06/01/2015");
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->font.size, 48);

    // Every line the receipt can have, voided or not: the whole copy still
    // fits the printable area.
    for (const char *vDate : {"", "2015-06-01"}) {
        SCOPED_TRACE(vDate);
        ExecuteSQL("DELETE FROM TCReceipt");
        // Two more special amounts add lines beyond the default seven.
        insertReceipt({{"S2Face", dollars(300)}, {"S3Face", dollars(200)}, {"VDate", vDate}});
        ASSERT_TRUE(PrintREReceipt(nullptr, sampleData(), 1, true));
        const auto crowded = PrintJobs::last();
        for (const char *line : {"DEBT SVC", "ST LIGHTS", "BLDG FUND", "Thank you for your payment!"})
            EXPECT_TRUE(crowded->containsText(QLatin1String(line))) << line;
        EXPECT_EQ(crowded->containsText("VOIDED 06/01/2015"), *vDate != 0);
        EXPECT_LE(footerBox(*crowded).bottom(), crowded->geometry.printableHeight);
        // The overlaps are joined into one string so a failure lists every one; an empty string
        // means none were reported.
        EXPECT_EQ(testsupport::collisions(*crowded).join(QLatin1Char('\n')).toStdString(), "");
    }
}

TEST_F(ReceiptPrinting, CopiesArePagesAndADuplicateSaysSo)
{
    insertReceiptPrinter();
    insertReceipt();
    // Three copies with the duplicate flag set.
    ASSERT_TRUE(PrintREReceipt(nullptr, sampleData(), 3, true));
    const auto doc = PrintJobs::last();
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->title, QStringLiteral("Receipt ") + QLatin1String(kRecNum));
    EXPECT_TRUE(doc->ended);
    ASSERT_EQ(doc->pageCount(), 3);
    // Copies are full pages; pages 1 and 3 are expected to hold identical texts.
    EXPECT_EQ(doc->texts(1), doc->texts(3));
    const PrintItem *dup = findItem(*doc, 2, "DUPLICATE RECEIPT");
    ASSERT_NE(dup, nullptr);
    // The duplicate line is set in 16-point bold.
    EXPECT_EQ(dup->font.size, 16);
    EXPECT_TRUE(dup->font.bold);
    // A successful print shows no message.
    EXPECT_TRUE(messages->shown.isEmpty());
}

TEST_F(ReceiptPrinting, NothingToPrintOrNoReceiptPrinter)
{
    // No printer row is inserted in this test.
    insertReceipt();
    // No copies: no job and no message, even without a printer row.
    EXPECT_FALSE(PrintREReceipt(nullptr, sampleData(), 0, false));
    EXPECT_EQ(PrintJobs::last(), nullptr);
    EXPECT_TRUE(messages->shown.isEmpty());

    // With copies to print but no printer row it returns false and shows one critical message.
    EXPECT_FALSE(PrintREReceipt(nullptr, sampleData(), 2, false));
    EXPECT_EQ(PrintJobs::last(), nullptr);
    ASSERT_EQ(messages->shown.size(), 1);
    EXPECT_EQ(messages->shown[0].text, "There is currently no receipt printer assigned.");
    EXPECT_EQ(messages->shown[0].title, "Printer Error");
    EXPECT_EQ(messages->shown[0].icon, MsgIcon::Critical);
}

TEST_F(ReceiptPrinting, InstallmentReceiptUnderEitherFlag)
{
    insertReceiptPrinter();
    for (const char *flag : {"TPayFlag", "SPayFlag"}) {
        SCOPED_TRACE(flag);
        ExecuteSQL("DELETE FROM TCReceipt");
        // Runs the same receipt once under the municipal flag and once under the school flag.
        const bool municipal = QLatin1String(flag) == QLatin1String("TPayFlag");
        const char *face = municipal ? "Twp" : "School";
        const char *penalty = municipal ? "PTwp" : "PSchool";
        // Every amount is zeroed, then one body gets 24,000 face and 2,400 penalty; Pay2Flag P
        // marks a late installment so the penalty shows.
        insertReceipt({{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "}, {flag, "I"},
                       {"County", 0}, {"DCounty", 0}, {"Library", 0}, {"DLibrary", 0}, {"C1Face", 0}, {"DC1Face", 0},
                       {"Twp", 0}, {"DTwp", 0}, {"S1Face", 0}, {"DS1Face", 0}, {"School", 0}, {"DSchool", 0},
                       {"Sch1Face", 0}, {"DSch1Face", 0}, {face, dollars(24000)}, {penalty, dollars(2400)},
                       {"Pay2Flag", "P"}});
        // Cleared so last() cannot return the previous loop's job.
        PrintJobs::clear();
        ASSERT_TRUE(PrintREReceipt(nullptr, sampleData(), 1, false));
        const auto doc = PrintJobs::last();
        ASSERT_TRUE(doc);
        const PrintItem *desc = findItem(*doc, 1, municipal ? "TOWNSHIP" : "SCHOOL");
        const PrintItem *pen = findItem(*doc, 1, "    $2,400.00");
        ASSERT_TRUE(desc && pen);
        EXPECT_DOUBLE_EQ(pen->pos.y(), desc->pos.y());
        // The penalty column ends at 9460, between the discount column (8020) and the total column
        // (10900).
        EXPECT_NEAR(pen->pos.x() + widthOf(*pen), 9460, 0.5);
        // 24,000 + 2,400 = 26,400.
        EXPECT_TRUE(doc->containsText("   $26,400.00"));
        EXPECT_TRUE(doc->containsText("Your payment was credited on 04/15/15."));
        // An installment adds no paid-at word, so no empty parentheses appear.
        EXPECT_FALSE(doc->containsText("()"));
    }
}

// A commercial parcel's receipt as the office prints it: the collector's
// heading lines at their 75-character length, owner and payor at 50
// characters with a suite and ZIP+4, a 35-character city, and amounts from a
// seven-figure school tax up to $999,999,999.99 in every column.
TEST_F(ReceiptPrinting, CommercialReceiptsAreWholeUpToTheLargestAmount)
{
    insertReceiptPrinter();
    // The heading lines replace the district 13 row's defaults for every case below.
    ExecuteSQL("UPDATE Millfile SET Line1 = ?, Line2 = ?, Line3 = ? WHERE District = '13'",
               {"MARGARET A. HOLLOWAY-FITZGERALD, TAX COLLECTOR, 412 ORCHARD LANE, SUITE 12B",
                "NORTH PELLISFORD TOWNSHIP MUNICIPAL BUILDING, 1200 COMMERCE CENTER BLVD 2ND",
                "NORTH PELLISFORD, PA 17011-1234   PHONE (717) 555-0142   FAX (717) 555-0143"});
    ReceiptPrintData d = sampleData();
    d.payor = "FIRST KEYSTONE NATIONAL BANK TRUST DEPARTMENT 9999";
    d.payorAddr1 = "ATTN REAL ESTATE TAX DEPARTMENT MAIL STOP 4471-22";
    d.payorAddr2 = "4471 OLD HARRISBURG PIKE BUILDING 7 SUITE 1200-B";
    d.payorCity = "WEST PELLISFORD TOWNSHIP VILLAGE SQ";
    d.payorZip = "17055";
    d.payorZip2 = "9999";
    d.name = "SUSQUEHANNA VALLEY FARMLAND HOLDINGS LIMITED PARTN";
    d.coOwner = "PELLISFORD COMMERCE CENTER LP";
    d.addr1 = "1200 PELLISFORD COMMERCE CENTER BLVD SUITE 1200-B";
    d.addr2 = "";
    d.city = "NORTH PELLISFORD TOWNSHIP HEIGHTS";
    d.zip = "17011";
    d.zip2 = "1234";
    d.checkText = "FIRST KEYSTONE NATIONAL BANK TRUST DEPARTMENT 9999";
    d.desc1 = "COMMERCIAL BLDGS AND PARKING LOTS 14 THROUGH 22 RT";
    d.desc2 = "OFFICE TOWER WAREHOUSE AND LOADING DOCKS SE CORNER";
    d.desc3 = "PELLISFORD COMMERCE CENTER PHASE II LOTS 1 TO 9";
    d.assLand = "9999999999";
    d.assImpr = "9999999999";

    // Builds the column value from cents, so amounts up to 99,999,999,999 cents can be written
    // exactly.
    const auto cents = [](qint64 c) { return QVariant(Money::fromCents(c).toDb()); };
    testdb::Columns none;
    // Every amount column starts at zero, PCounty included; the flags keep their defaults unless a
    // case sets them.
    for (const char *c : {"County", "DCounty", "PCounty", "Library", "DLibrary", "C1Face", "DC1Face", "Twp", "DTwp",
                          "S1Face", "DS1Face", "School", "DSchool", "Sch1Face", "DSch1Face"})
        none.push_back({QLatin1String(c), 0});
    // Extras come after the zeros, and insertReceipt keeps the last value for a repeated key.
    const auto with = [&](testdb::Columns more) {
        testdb::Columns c = none;
        for (auto &m : more) c.push_back(std::move(m));
        return c;
    };
    struct Case {
        const char *name;
        testdb::Columns columns;
        const char *total;
    };
    // First case: 404,098.76 + 147,000.00 + 2,298,766.33 + 49,587.58 = 2,899,452.67. With the
    // discount, 999,999,999.99 - 19,999,999.99 = 980,000,000.00. At penalty, 909,090,909.08 +
    // 90,909,090.91 = 999,999,999.99.
    const std::vector<Case> cases = {
        {"$2.9 million at discount",
         with({{"County", cents(41234567)}, {"DCounty", cents(-824691)}, {"Twp", cents(15000000)},
               {"DTwp", cents(-300000)}, {"School", cents(234567993)}, {"DSchool", cents(-4691360)},
               {"Sch1Face", cents(5060059)}, {"DSch1Face", cents(-101301)}}),
         "$2,899,452.67"},
        {"largest at face",
         with({{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", "F"}, {"School", cents(99999999999)}}),
         "$999,999,999.99"},
        {"largest with a discount",
         with({{"CPayFlag", " "}, {"TPayFlag", " "}, {"School", cents(99999999999)}, {"DSchool", cents(-1999999999)}}),
         "$980,000,000.00"},
        {"largest at penalty",
         with({{"CPayFlag", "P"}, {"TPayFlag", "P"}, {"SPayFlag", "P"}, {"School", cents(90909090908)},
               {"PSchool", cents(9090909091)}}),
         "$999,999,999.99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExecuteSQL("DELETE FROM TCReceipt");
        insertReceipt(c.columns);
        // Cleared so each case reads its own job.
        PrintJobs::clear();
        // Printed as a duplicate so the duplicate line is on the page as well.
        ASSERT_TRUE(PrintREReceipt(nullptr, d, 1, true));
        const auto doc = PrintJobs::last();
        ASSERT_TRUE(doc);
        // The longest texts and amounts must not overlap any other item.
        EXPECT_EQ(testsupport::collisions(*doc).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_TRUE(doc->containsText(QLatin1String(c.total)));
        // The addresses keep their numbers and ZIP+4 whole.
        for (const char *whole : {"SUITE 1200-B", "17011-1234", "17055-9999", "4471", "1200 "})
            EXPECT_TRUE(doc->containsText(QLatin1String(whole))) << whole;
    }
}

} // namespace
