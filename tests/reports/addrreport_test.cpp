// The change-of-address report: its blocks, and its window from stored rows to pages.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include "addrreport_engine.h"
#include "frmPrintPreview.h"
#include "frmREPrintAddressReport.h"
#include "reports_testing.h"

using namespace addrreport;
using namespace reptest;

namespace {

// Checks the change-of-address report in two ways: first its text blocks and heading, built by
// changeBlock and pageHeading, and then a full run of the report window over stored bills and
// address rows, reading back the recorded print job. changeBlock takes a running control string by
// reference. The tests expect the first-billed side on the left only when the bill's control
// differs from that string, and they expect the string to hold the control afterwards. As a
// result, later changes of the same bill leave the left column blank. The fixture's run picks an
// order button, the reportable box and a date range, then presses Print or Preview. blocks reduces
// the recorded lines to "change:old>new" strings so that order and pairing compare in one step.
Change change(int addrId, const QString &name)
{
    Change c;
    c.control = "100200";
    c.billNo = "  123";
    c.addrId = addrId;
    // The last field is appended to the zip code after a dash, giving "OAK, PA.  17111-22" in the
    // block.
    c.address = {name, "", "9 NEW RD", "", "OAK", "PA", "17111", "22"};
    c.date = QDate(2015, 4, 2);
    c.reason = "MOVED";
    // The bill's city " ELM " prints trimmed, and its blank last field adds no dash, so the left
    // side reads "ELM, PA.  17000".
    c.bill = Bill{"100200", "01", "002", "200", "R-9", {"SMITH JOHN", "SMITH MARY", "1 MAIN ST", "", " ELM ", "PA", "17000", " "}};
    return c;
}

// Builds a four-blank margin, a 50-wide old-address field and a two-blank gutter, so the new
// address starts at index 56.
QString left(const QString &t) { return "    " + t.leftJustified(50) + "  "; }

} // namespace

TEST(AddressLines, BlocksOfTwoChangesOfOneBill)
{
    // Six blanks match no control, so the first block prints its full left side, and changeBlock
    // then writes "100200" back into this string.
    QString last(6, ' ');
    const QStringList first = changeBlock(change(1, "JONES AL"), last);
    EXPECT_EQ(last, "100200");
    // The block has eleven lines: three key lines, four address lines, date and reason, a blank, a
    // 103-dash rule and a blank. The map number joins the three map parts with dashes.
    EXPECT_EQ(first,
              QStringList({"    " + QString("Control #: 100200").leftJustified(30) + QString(22, ' ') + "Change #: 1",
                           "    " + QString("Map #: 01-002-200").leftJustified(30),
                           "    " + QString("Map Ref #: R-9").leftJustified(50),
                           left("SMITH JOHN") + "JONES AL",
                           left("SMITH MARY"), // a co-owner on one side only still prints
                           left("1 MAIN ST") + "9 NEW RD",
                           left("ELM, PA.  17000") + QString("OAK, PA.  17111-22").leftJustified(50),
                           "    Change Date: 04/02/2015" + QString(29, ' ') + "Reason: MOVED", "",
                           QString(103, '-'), ""}));
    // The next change of the same bill: nothing on the left.
    const QStringList second = changeBlock(change(2, "KING BO"), last);
    // When the control repeats, 34 blanks stand in for the margin and the 30-wide control field.
    EXPECT_EQ(second[0], QString(34, ' ') + QString(22, ' ') + "Change #: 2");
    EXPECT_EQ(second[3], left("") + "KING BO");
    EXPECT_EQ(second[4], left("") + "9 NEW RD"); // no co-owner on either side
    // The first change of a bill added this year keeps its keys, not an address.
    Change added = change(1, "JONES AL");
    // A bill added this year gets a blank left address even with a fresh control string, but its
    // keys still print.
    added.billAdded = true;
    QString fresh(6, ' ');
    const QStringList a = changeBlock(added, fresh);
    EXPECT_TRUE(a[0].contains("Control #: 100200"));
    EXPECT_EQ(a[3], left("") + "JONES AL");
    EXPECT_EQ(a[5], left("") + QString("OAK, PA.  17111-22").leftJustified(50));
}

TEST(AddressLines, HeadingOfTheReport)
{
    // The arguments are district, ward, municipality, range start and end, and order, followed by
    // the page number and the print date.
    const QStringList h = pageHeading({"12", "3", "ELM TOWNSHIP", "01/05/2015", "06/30/2015", Order::Bill}, 1,
                                      QDate(2015, 7, 9));
    ASSERT_EQ(h.size(), 6);
    EXPECT_EQ(h[0].size(), 103);
    EXPECT_TRUE(h[0].endsWith("Page:    1"));
    EXPECT_EQ(h[1], "12-3 " + QString("ELM TOWNSHIP").leftJustified(30)
                        + " Transactions From 01/05/2015 To 06/30/2015    " + QString("Bill Nummber Order").rightJustified(21));
    // Index 56 lines the "after" heading up with the new-address column of the blocks.
    EXPECT_EQ(h[3].indexOf("A F T E R"), 56);
}

namespace {
class AddrReportDb : public ReportDb {
protected:
    AddrReportDb()
    {
        // The bill "  123" has two changes, the first not reportable and the second reportable.
        // The bill "   99" has one reportable change, dated between them.
        addBill("  123", "100200", "SMITH JOHN", 1000, 0, {});
        addAddress("  123", "100200", 1, "JONES AL", "2015-04-01", false);
        addAddress("  123", "100200", 2, "KING BO", "2015-04-20", true);
        addBill("   99", "100099", "ADAMS ZOE", 1000, 0, {});
        addAddress("   99", "100099", 1, "BAKER CY", "2015-04-10", true);
    }
    QStringList run(const QString &from, const QString &to, const char *option, bool reportable, bool preview = false)
    {
        // Both are cleared so that lastTexts and the message list reflect this run alone.
        PrintJobs::clear();
        messages->shown.clear();
        frmREPrintAddressReport w;
        show(w);
        // The option must be the object name of a radio button in the window.
        w.findChild<QRadioButton *>(QLatin1String(option))->setChecked(true);
        w.findChild<QCheckBox *>("chkReportable")->setChecked(reportable);
        w.txtStartDate->setText(from);
        w.txtEndDate->setText(to);
        if (preview) w.cmdPrintPreview_Click();
        else w.cmdPrint_Click();
        // Read here because w is destroyed when run returns.
        stillOpen = w.isVisible();
        return lastTexts();
    }
    // The change numbers and new names in printed order, with the first-billed name beside each.
    static QStringList blocks(const QStringList &texts)
    {
        QStringList out;
        // The bound keeps texts[i + 3] inside the list.
        for (int i = 0; i + 3 < texts.size(); ++i)
            if (texts[i].contains("Change #: "))
                out << texts[i].section("Change #: ", 1) + ":" + texts[i + 3].mid(4, 50).trimmed() + ">"
                           + texts[i + 3].mid(56);
        return out;
    }
    bool stillOpen = false;
};
} // namespace

TEST_F(AddrReportDb, ChangesInOrderBesideTheNameAsFirstBilled)
{
    const struct {
        const char *from, *option;
        bool reportable;
        QStringList blocks;
    } cases[] = {
        {"04/01/2015", "optControl", false, {"1:ADAMS ZOE>BAKER CY", "1:SMITH JOHN>JONES AL", "2:>KING BO"}},
        {"04/01/2015", "optName", false, {"1:ADAMS ZOE>BAKER CY", "1:SMITH JOHN>JONES AL", "2:>KING BO"}},
        // Reportable only: the bill's first change is left out, its second shows the first-billed name.
        {"04/01/2015", "optBill", true, {"1:ADAMS ZOE>BAKER CY", "2:SMITH JOHN>KING BO"}},
        {"04/15/2015", "optMapRef", false, {"2:SMITH JOHN>KING BO"}},
    };
    for (const auto &c : cases) {
        const QStringList texts = run(QLatin1String(c.from), "04/30/2015", c.option, c.reportable);
        EXPECT_EQ(blocks(texts), c.blocks) << c.option;
        // Each successful run shows exactly this one message.
        EXPECT_EQ(messages->texts(), QStringList({"Printing complete."}));
        EXPECT_FALSE(stillOpen);
    }
}

TEST_F(AddrReportDb, NoChangeInTheRange)
{
    for (const bool preview : {false, true}) {
        run("05/01/2015", "05/31/2015", "optMapRef", false, preview);
        EXPECT_EQ(messages->texts(), QStringList({"There are no address changes made in this date range."}));
        EXPECT_EQ(messages->titles(), QStringList({"Print Change Of Address Report"}));
        // The print run closes its window; the preview leaves both open.
        EXPECT_EQ(stillOpen, preview);
        // After an empty range there is either no job or one that never ended.
        if (!preview) EXPECT_FALSE(PrintJobs::last() && PrintJobs::last()->ended);
    }
    // The preview window outlives the loop, so it is closed here to keep it out of later tests.
    if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
}
