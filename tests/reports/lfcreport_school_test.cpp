// The school edition's left-for-collection report: sections keyed on the
// school pay flag, county, municipal and school lines, and totals that are
// the sum of the lines at every level.
#include "lfcreport_testing.h"
#include "money_literals.h"
#include "schoollfc.h"

using namespace lfctest;
using lfcreport::Section;

namespace {

using testsupport::d;

class SchoolLfcDb : public LfcDb {
protected:
    SchoolLfcDb() { profile = &schoollfc::profile(); }

    // County 100.00 (110.00), its special 5.00 (5.50), library 7.00,
    // municipal 50.00 (55.00), school 300.00 (330.00) with its special 30.00
    // (33.00), installments of 110.00 (121.00 late).
    static void addSchoolBill(int n, Columns flags, Cents amounts = {})
    {
        const QString bill = QString::number(n).rightJustified(5);
        Cents a = {{"County", 10000},   {"PCounty", 11000},  {"C1Face", 500},     {"PC1Face", 550},
                   {"Library", 700},    {"Twp", 5000},       {"PTwp", 5500},      {"School", 30000},
                   {"PSchool", 33000},  {"Sch1Face", 3000},  {"PSch1Face", 3300}, {"Payment1", 11000},
                   {"Payment2", 11000}, {"Payment3", 11000}, {"PenPayment2", 12100}, {"PenPayment3", 12100}};
        for (const auto &[column, cents] : amounts) {
            bool found = false;
            for (auto &[c, v] : a)
                if (c == column) v = cents, found = true;
            if (!found) a.push_back({column, cents});
        }
        Columns f = {{"CPayFlag", " "}, {"TPayFlag", " "}, {"SPayFlag", " "},
                     {"Pay1Flag", " "}, {"Pay2Flag", " "}, {"Pay3Flag", " "}};
        for (auto &[column, value] : flags)
            for (auto &[c, v] : f)
                if (c == column) v = value;
        addBill(bill, "1" + QString::number(n).rightJustified(5, '0'), "OWNER " + QString::number(n), 1000, 2000, a,
                f);
        ExecuteSQL("UPDATE TCMaster SET AssTotal = 3000, Desc1 = 'LOT 1', Desc2 = 'HOUSE' WHERE BillNo = ?", {bill});
    }
};

// The figures of a totals page's tax lines, added up.
std::pair<Money, Money> totalsOf(const RecordedDocument &doc, int page)
{
    Money face, penalty;
    for (const Line &l : linesOf(doc, page)) {
        if (l.endingAt(9000).isEmpty() || l.has("Unpaid") || l.has("Face")) continue;
        const auto [f, p] = figures(l);
        face += f;
        penalty += p;
    }
    return {face, penalty};
}

TEST(SchoolLfcRules, WhatEachBillShowsInEachSection)
{
    using lfcreport::Amounts;
    using lfcreport::Bill;
    const auto bill = [](const char *c, const char *t, const char *s, std::array<const char *, 3> pay) {
        Bill b;
        b.cPayFlag = c;
        b.tPayFlag = t;
        b.sPayFlag = s;
        for (int i = 0; i < 3; ++i) b.payFlag[i] = pay[i];
        Amounts a;
        a.county = d(100);
        a.pCounty = d(110);
        a.library = d(7);
        a.twp = d(50);
        a.pTwp = d(55);
        a.school = d(300);
        a.pSchool = d(330);
        a.sch1Face = d(30);
        a.pSch1Face = d(33);
        a.payment = {d(110), d(110), d(110)};
        a.penPayment = {d(115), d(121), d(121)};
        b.amounts = a;
        return b;
    };
    Bill countySpecialOnly = bill(" ", "F", "F", {"F", "F", "F"});
    countySpecialOnly.amounts->county = countySpecialOnly.amounts->pCounty = Money();
    countySpecialOnly.amounts->c1Face = d(25);
    countySpecialOnly.amounts->pC1Face = d(27.5);
    Bill schoolZeroInstallments = bill("F", "F", "I", {" ", " ", " "});
    schoolZeroInstallments.amounts->school = Money();
    Bill libraryOnly = bill(" ", "F", "F", {"F", "F", "F"});
    libraryOnly.amounts->county = Money();
    struct Case {
        const char *what;
        Bill b;
        Section section;
        QStringList labels;
        std::vector<double> faces, penalties;
    } cases[] = {
        {"all three unpaid", bill(" ", " ", " ", {" ", " ", " "}), Section::FullPayments,
         {"County R/E", "Twp R/E", "School R/E"}, {100, 50, 330}, {10, 5, 33}},
        {"school only", bill("F", "P", " ", {" ", " ", " "}), Section::FullPayments, {"School R/E"}, {330}, {33}},
        {"school paid, county unpaid", bill(" ", "F", "D", {" ", " ", " "}), Section::FullPayments,
         {"County R/E"}, {100}, {10}},
        // The county line and the totals both take the special.
        {"county special alone", countySpecialOnly, Section::FullPayments, {"County R/E"}, {25}, {2.5}},
        {"library alone", libraryOnly, Section::FullPayments, {}, {}, {}},
        // Installment 1 late at its own penalty, 2 paid, 3 open.
        {"installments 1 and 3 open", bill("F", "F", "I", {" ", "F", " "}), Section::Installments,
         {"School R/E"}, {220}, {5 + 11}},
        {"installments under the municipal flag", bill("F", "I", "F", {"F", " ", " "}), Section::Installments,
         {"School R/E"}, {220}, {22}},
        {"installments with the county unpaid", bill(" ", "F", "I", {"F", "F", " "}), Section::Installments,
         {"County R/E", "School R/E"}, {100, 110}, {10, 11}},
        {"school tax adjusted to zero", schoolZeroInstallments, Section::Installments, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const auto entries = schoollfc::taxEntries(c.b, c.section, "T");
        QStringList labels;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            labels << entries[i].label;
            if (i >= c.faces.size()) continue;
            EXPECT_EQ(entries[i].face, d(c.faces[i])) << c.what;
            EXPECT_EQ(entries[i].penalty, d(c.penalties[i])) << c.what;
        }
        EXPECT_EQ(labels, c.labels) << c.what;
        EXPECT_EQ(schoollfc::listed(c.b, c.section), !c.labels.isEmpty()) << c.what;
    }
}

TEST(SchoolLfcRules, MunicipalLabelByKindOfMunicipality)
{
    const char *cases[][2] = {{"C", "City R/E"}, {"B", "Boro R/E"}, {"T", "Twp R/E"}, {" ", "Twp R/E"},
                              {"", "Twp R/E"},   {"c", "Twp R/E"},  {"b", "Twp R/E"}};
    for (const auto &c : cases) EXPECT_EQ(schoollfc::municipalLabel(c[0]), QLatin1String(c[1])) << c[0];
}

TEST_F(SchoolLfcDb, SectionsLinesAndTotalsAgreeAtEveryLevel)
{
    addSchoolBill(1, {});                                              // all three unpaid
    addSchoolBill(2, {{"CPayFlag", "F"}, {"TPayFlag", "P"}});          // school only
    addSchoolBill(3, {{"SPayFlag", "D"}});                             // school paid: in neither section
    addSchoolBill(4, {{"CPayFlag", "F"}, {"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}});
    addSchoolBill(5, {{"TPayFlag", "F"}, {"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "F"}});
    addSchoolBill(6, {{"SPayFlag", "I"}, {"Pay1Flag", "F"}, {"Pay2Flag", "P"}, {"Pay3Flag", "F"}}); // all paid
    // Adjusted, with a changed address: the latest version and address.
    addSchoolBill(7, {{"CPayFlag", "F"}, {"TPayFlag", "F"}});
    addVersion("    7", "100007", 1, "2015-05-03", "A", 0, 0, {{"School", 40000}, {"PSchool", 44000}});
    addAddress("    7", "100007", 1, "NEW OWNER", "2015-05-05", true, {});

    const auto doc = print();
    ASSERT_TRUE(doc);
    EXPECT_EQ(messages->texts(), QStringList({"Printing Complete."}));
    ASSERT_EQ(doc->pageCount(), 5);
    const QStringList sections = {"FULL PAYMENTS", "FULL PAYMENTS", "INSTALLMENT PAYMENTS", "INSTALLMENT PAYMENTS",
                                  "ALL PAYMENTS - TOTALS"};
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(sumsOf(*doc, p).section, sections[p - 1]) << p;

    const std::vector<Line> full = linesOf(*doc, 1);
    std::size_t i = lineOf(full, 1);
    EXPECT_EQ(full[i].at(6250), "County R/E");
    EXPECT_EQ(full[i].endingAt(9000), "105.00");
    EXPECT_EQ(full[i + 1].at(6250), "Twp R/E");
    EXPECT_EQ(full[i + 2].at(6250), "School R/E");
    EXPECT_EQ(full[i + 2].endingAt(8000), "3000");
    EXPECT_EQ(full[i + 2].endingAt(9000), "330.00");
    EXPECT_EQ(full[i + 2].endingAt(10000), "33.00");
    EXPECT_EQ(full[i + 2].endingAt(11000), "363.00");
    i = lineOf(full, 2);
    EXPECT_EQ(full[i].at(6250), "School R/E");
    EXPECT_TRUE(full[i + 1].endingAt(9000).isEmpty());
    EXPECT_TRUE(full[i + 2].at(6250).isEmpty());
    i = lineOf(full, 7);
    EXPECT_EQ(full[i].endingAt(9000), "400.00");
    EXPECT_EQ(full[i + 1].at(500), "NEW OWNER");
    EXPECT_EQ(full[i + 2].at(500), "9 NEW RD");
    EXPECT_EQ(full[i + 3].at(500), "OAK, PA.  17111 ");
    EXPECT_FALSE(doc->containsText("12-3-100003"));
    EXPECT_FALSE(doc->containsText("12-3-100006"));

    const std::vector<Line> inst = linesOf(*doc, 3);
    i = lineOf(inst, 4);
    EXPECT_EQ(inst[i].at(6250), "School R/E");
    EXPECT_EQ(inst[i].endingAt(9000), "220.00");
    EXPECT_EQ(inst[i].endingAt(10000), "22.00");
    EXPECT_EQ(inst[i].endingAt(11000), "242.00");
    // Its county part is still owed, so it shows beside the installment.
    i = lineOf(inst, 5);
    EXPECT_EQ(inst[i].at(6250), "County R/E");
    EXPECT_EQ(inst[i + 1].at(6250), "School R/E");
    EXPECT_EQ(inst[i + 1].endingAt(9000), "110.00");

    // Page totals are the sum of the page's lines; district totals of a
    // section the sum of its page totals; the report's the sum of both.
    Money grandFace, grandPenalty;
    int grandBills = 0;
    for (const int p : {1, 3}) {
        const PageSums s = sumsOf(*doc, p);
        EXPECT_EQ(s.totalCount, s.billBlocks) << p;
        EXPECT_EQ(s.totalFace, s.billFace) << p;
        EXPECT_EQ(s.totalPenalty, s.billPenalty) << p;
        const QStringList district = doc->texts(p + 1);
        EXPECT_TRUE(district.contains(QStringLiteral("District Totals:  %1 ").arg(s.totalCount))) << p;
        const auto [face, penalty] = totalsOf(*doc, p + 1);
        EXPECT_EQ(face, s.totalFace) << p;
        EXPECT_EQ(penalty, s.totalPenalty) << p;
        grandFace += face;
        grandPenalty += penalty;
        grandBills += s.totalCount;
    }
    const auto [face, penalty] = totalsOf(*doc, 5);
    EXPECT_EQ(face, grandFace);
    EXPECT_EQ(penalty, grandPenalty);
    const QStringList grand = doc->texts(5);
    EXPECT_TRUE(grand.contains(QStringLiteral("District Totals:  %1 ").arg(grandBills)));
    // School returns: bills 1, 2 and 7 in full, 4 and 5 by installments.
    EXPECT_TRUE(grand.contains("School"));
    EXPECT_EQ(grand[grand.indexOf("Number Of Returns:") + 1], "5");
    EXPECT_EQ(grand[grand.indexOf("Face:") + 1], "1,390.00"); // 330 + 330 + 400 + 220 + 110
    EXPECT_EQ(grand[grand.indexOf("Penalty:") + 1], "139.00");
    EXPECT_EQ(grand[grand.indexOf("Totals:") + 1], "1,529.00");
}

TEST_F(SchoolLfcDb, NothingToListGivesThreePagesWithTheSchoolSummary)
{
    addSchoolBill(1, {{"SPayFlag", "F"}});
    for (const bool preview : {false, true}) {
        const auto doc = print(preview);
        ASSERT_TRUE(doc);
        ASSERT_EQ(doc->pageCount(), 3) << preview;
        for (int p = 1; p <= 3; ++p) {
            const QStringList t = doc->texts(p);
            EXPECT_TRUE(t.contains("District Totals:  0 ")) << p;
            EXPECT_TRUE(t.contains("School")) << p;
            EXPECT_EQ(t[t.indexOf("Number Of Returns:") + 1], "0");
            EXPECT_EQ(t[t.indexOf("Totals:") + 1], ".00");
        }
        EXPECT_FALSE(doc->containsText("Page Totals"));
    }
}

TEST_F(SchoolLfcDb, PreviewAndPrintCarryTheSameTotals)
{
    for (int n = 1; n <= 30; ++n)
        addSchoolBill(n, n % 4 ? Columns{} : Columns{{"SPayFlag", "I"}, {"Pay1Flag", "F"}},
                      {});
    const auto preview = print(true);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(window->isVisible());
    frmPrintPreview::instance()->cmdPrint_Click();
    const auto printed = PrintJobs::last();
    ASSERT_NE(printed, preview);
    EXPECT_GE(printed->pageCount(), 5);
    EXPECT_EQ(preview->texts(preview->pageCount()).mid(2), printed->texts(printed->pageCount()).mid(2));
}

} // namespace
