// The school edition's distribution reports: the municipal grand-totals page
// keeps no installment figures and totals the third special tax with the
// others, on paper and in the preview alike; the school report counts a late
// installment's own face once.
#include <gtest/gtest.h>
#include <memory>
#include "../distribution/distreport_testing.h"
#include "../reports/reports_testing.h"
#include "distreport_municipal.h"
#include "distreport_window.h"
#include "frmPrintPreview.h"
#include "schooldistributionwindows.h"
#include "windows.h"

using namespace distreport;
using namespace disttest;
using reptest::insertRow;

namespace {

const MunicipalRules kSchoolRules{false};

Collector township()
{
    Collector c;
    c.district = "12";
    c.ward = "3";
    c.taxYear = "2015";
    c.municipality = "ELM TOWNSHIP";
    c.btFlag = "T";
    c.specialTaxes = {"LIGHTS", "HYDRANT", "SEWER"};
    return c;
}

// A face-period row with a third special tax and installment columns, which
// the school edition's municipal rows never carry but older rows may.
DetailRow periodRow(const char *recNum, const char *flag, std::initializer_list<std::pair<const char *, qint64>> amounts)
{
    DetailRow r = row(QString::fromLatin1(recNum), amounts);
    r.tPayFlag = QString::fromLatin1(flag);
    r.payFlag = {"F", "P", " "};
    r.payment = {cents(5000), cents(7000), Money()};
    r.penPayment = {Money(), cents(700), Money()};
    return r;
}

DistributionRows threeRows()
{
    DistributionRows rows;
    rows.receiptsSelected = rows.voidsSelected = true;
    rows.receipts = {periodRow("201506010001", "F", {{"Twp", 10000}, {"S1Face", 1000}, {"S2Face", 500}, {"S3Face", 200}}),
                     periodRow("201506020002", "D", {{"Twp", 20000}, {"DTwp", -400}, {"S3Face", 300}, {"DS3Face", -6}}),
                     periodRow("201506030003", "P", {{"Twp", 30000}, {"PTwp", 3000}, {"S3Face", 400}, {"PS3Face", 40}})};
    return rows;
}

QString money(const char *text) { return QString::fromLatin1(text).rightJustified(12); }

QStringList grandTotalsPage(Surface surface, const MunicipalRules &rules)
{
    MunicipalReport report(surface, {township(), "02", {"04/15/2015", "06/30/2015"}}, rules);
    RecordingSurface s(PageGeometry::letter(QPageLayout::Landscape));
    drawDistributionReport(s, report, threeRows());
    const std::shared_ptr<RecordedDocument> doc = s.document();
    QStringList page = doc->texts(doc->pageCount());
    page.removeFirst(); // the title line, which the preview places apart
    return page;
}

TEST(SchoolMunicipalReport, GrandTotalsPageHasNoInstallmentsAndCountsTheThirdSpecialTax)
{
    const QStringList page = grandTotalsPage(Surface::Printer, kSchoolRules);
    const QString all = page.join('\n');
    for (const char *installment : {"Payment #", "Inst."}) EXPECT_FALSE(all.contains(installment)) << installment;
    EXPECT_EQ(page.last().trimmed(), QStringLiteral("Total Penalty:       304.00        30.40       334.40"));

    // Each block total counts special tax 3 as the Grand Totals line does:
    // 624.00 face, -4.06 discount and 30.40 penalty make 650.34.
    const QStringList totals = {
        "  Total Township: " + money("-4.06") + ' ' + money("624.00") + ' ' + money("30.40") + ' ' + money("650.34"),
        "      Total Face: " + money("117.00"),
        "  Total Discount: " + money("203.00") + ' ' + money("-4.06") + ' ' + money("198.94"),
        "   Total Penalty: " + money("304.00") + ' ' + money("30.40") + ' ' + money("334.40")};
    for (const QString &line : totals) EXPECT_TRUE(page.contains(line)) << line.toStdString();
    EXPECT_TRUE(all.contains(money("650.34") + '\n')) << "the Grand Totals line ends with the same total";
    // No row of its own for the third special tax.
    EXPECT_FALSE(all.contains("SEWER"));

    // The preview draws the same page.
    EXPECT_EQ(grandTotalsPage(Surface::Preview, kSchoolRules), page);
    // The main edition's page keeps its installment column.
    EXPECT_TRUE(grandTotalsPage(Surface::Printer, {}).join('\n').contains("Payment #2 Distributed "));
}

// The reports' small tax year, with one distribution of each of the two bodies.
class SchoolReportWindows : public reptest::ReportDb {
protected:
    SchoolReportWindows()
    {
        for (const char *body : {"T", "S"})
            insertRow("tbl_DisbDates", {{"DisbNum", 1}, {"DisbDate", "2015-06-30"}, {"CTS", body}, {"DisbType", "RE"}});
        clearWindowRegistrations();
        registerSchoolDistributionWindows();
    }
    ~SchoolReportWindows() override { clearWindowRegistrations(); }

    // Prints one copy from the window of that name; the lines of every page.
    QStringList printOneCopy(const char *window)
    {
        messages->replies.push_back(QStringLiteral("1"));
        auto *w = qobject_cast<DistReportWindow *>(openWindow(QString::fromLatin1(window)));
        if (!w) return {};
        w->cmdPrint_Click();
        QStringList lines;
        const auto jobs = PrintJobs::all();
        if (jobs.isEmpty()) return lines;
        for (int p = 1; p <= jobs.last()->pageCount(); ++p) lines << jobs.last()->texts(p);
        return lines;
    }
};

TEST_F(SchoolReportWindows, TheMunicipalWindowPrintsTheSchoolEditionsPage)
{
    insertRow("TCDistribution", {{"CTS", "T"}, {"Recnum", "201506010001"}, {"BillNo", "    1"}, {"Name", "SMITH JOHN"},
                                 {"Twp", 1000000}, {"TPayFlag", "F"}, {"Payment1", 500000}, {"Pay1Flag", "F"},
                                 {"TDisbNum", "201501"}});
    const QStringList lines = printOneCopy("frmREPrintDistributionTwp");
    EXPECT_TRUE(lines.contains("      Total Face: " + money("100.00")));
    EXPECT_FALSE(lines.join('\n').contains("Payment #1"));
    EXPECT_EQ(messages->texts().last(), QStringLiteral("Printing Complete."));
}

TEST_F(SchoolReportWindows, ALateInstallmentCountsItsOwnFaceOnce)
{
    // Two late installments of a 600.00 school tax, 300.00 each with 30.00 penalty.
    insertRow("TCDistribution",
              {{"CTS", "S"}, {"Recnum", "201506010001"}, {"BillNo", "    1"}, {"Name", "SMITH JOHN"},
               {"School", 6000000}, {"PSchool", 600000}, {"SPayFlag", "I"}, {"Payment1", 3000000},
               {"Payment2", 3000000}, {"PenPayment1", 300000}, {"PenPayment2", 300000}, {"Pay1Flag", "P"},
               {"Pay2Flag", "P"}, {"SDisbNum", "201501"}});
    const QStringList lines = printOneCopy("frmREPrintDistributionSchool");
    EXPECT_TRUE(lines.contains("          School: " + money("600.00") + ' ' + money("60.00") + ' ' + money("660.00")))
        << lines.join('\n').toStdString();
}

} // namespace
