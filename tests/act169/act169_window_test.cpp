// The report window: its refusals, the printed report with its support
// documentation, and the preview.
#include <QCheckBox>
#include <QComboBox>
#include "act169_testing.h"
#include "frmAct169Report.h"
#include "frmPrintPreview.h"
#include "windows.h"
#include "windowset.h"

using namespace act169test;

namespace {

// Joins the texts of pages 1 through pageCount in order, so contains() searches the whole document
// rather than one page.
QStringList textsOf(const RecordedDocument &doc)
{
    QStringList t;
    for (int p = 1; p <= doc.pageCount(); ++p) t << doc.texts(p);
    return t;
}

class Act169Window : public Act169Db {
protected:
    Act169Window()
    {
        registerMainEditionWindows();
        w = qobject_cast<frmAct169Report *>(openWindow(QStringLiteral("frmAct169Report")));
    }
    ~Act169Window() override
    {
        if (frmPrintPreview *p = frmPrintPreview::instance()) p->close();
        for (QWidget *x : loadedWindows()) closeWindow(x);
        // Lets pending close and delete events run before the window registrations are cleared.
        QApplication::processEvents();
        clearWindowRegistrations();
    }
    void choose(int month, int body)
    {
        // Month indexes start at 0 for month 1. Body indexes are 0 County, 1 Borough, 2 School, as
        // the first test checks.
        w->cboMonth->setCurrentIndex(month - 1);
        w->cboReportType->setCurrentIndex(body);
    }
    // A school month: distribution 4 with a void, distribution 5 netting to zero.
    static void schoolMonth()
    {
        // The paid row nets 500 − 10 + 50 = 540 and the void takes 100, leaving the $440 the print
        // tests look for. Distribution 5 gets a date but no rows. The version is dated between the
        // two distributions.
        addBill("    1", {{"School", 500}, {"Sch1Face", 50}});
        addDisb(4, "S", "2015-03-10", "2015-03-11");
        addPaid("S", 4, {{"School", 500}, {"DSchool", -10}, {"Sch1Face", 50}});
        addVoided("S", 4, {{"School", -100}});
        addDisb(5, "S", "2015-03-20", "2015-03-21");
        addVersion("    1", 1, "2015-03-12", {{"School", 450}, {"Sch1Face", 50}});
    }

    frmAct169Report *w = nullptr;
};

} // namespace

TEST_F(Act169Window, TheWindowOffersTheMonthsAndTheBodiesWithNothingChosen)
{
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Print Act 169 Report");
    EXPECT_EQ(w->cboMonth->count(), 12);
    // An index of -1 means the combo has no selection.
    EXPECT_EQ(w->cboMonth->currentIndex(), -1);
    QStringList bodies;
    for (int i = 0; i < w->cboReportType->count(); ++i) bodies << w->cboReportType->itemText(i);
    EXPECT_EQ(bodies, (QStringList{"County", "Borough", "School"}));
    EXPECT_EQ(w->cboReportType->currentIndex(), -1);
}

TEST_F(Act169Window, PrintRefusesWhatItCannotReportAndPrintsNothing)
{
    const struct {
        const char *name;
        int month, body;
        bool noPrinter;
        bool badDate;
        const char *message;
        bool closes;
    } cases[] = {
        {"no printer", 3, 0, true, false, "There is currently no LETTER size printer assigned.", true},
        {"no month", 0, 0, false, false, "Invalid Month Selected.", false},
        {"no body", 3, -1, false, false, "Reporting District Must Be Specified.", false},
        {"a distribution without its date", 3, 2, false, true,
         "The report cannot be made: Distribution 6 of S has no distribution date.", false},
    };
    for (const auto &c : cases) {
        messages->shown.clear();
        PrintJobs::clear();
        // The no-printer case closes the window and nulls w, so the next case reopens it here.
        if (!w) w = qobject_cast<frmAct169Report *>(openWindow(QStringLiteral("frmAct169Report")));
        // Distribution dates are cleared each round, so only the bad-date case sees its dateless
        // row.
        ExecuteSQL("DELETE FROM tbl_DisbDates");
        // The row for distribution 6 has no DisbDate, which is the fault that case expects to be
        // reported.
        if (c.badDate) insertRow("tbl_DisbDates", {{"DisbNum", 6}, {"CTS", "S"}, {"DisbType", "RE"}});
        if (c.noPrinter) ExecuteSQL("DELETE FROM tbl_Printers");
        w->cboMonth->setCurrentIndex(c.month - 1);
        w->cboReportType->setCurrentIndex(c.body);
        // The QPointer goes null if the window is deleted, so the closed check holds whether it
        // was deleted or only hidden.
        QPointer<QWidget> frame = w;
        w->cmdPrint_Click();
        QApplication::processEvents();
        EXPECT_EQ(messages->texts(), QStringList{QLatin1String(c.message)}) << c.name;
        EXPECT_TRUE(PrintJobs::all().isEmpty()) << c.name;
        EXPECT_EQ(!frame || !frame->isVisible(), c.closes) << c.name;
        // The printer row is restored for the cases that follow. This works because the no-printer
        // case runs first.
        if (c.noPrinter) {
            insertRow("tbl_Printers", {{"PrinterType", "Letter"}, {"DeviceName", "Office Laser"}});
            w = nullptr;
        }
    }
}

TEST_F(Act169Window, PrintSendsTheReportThenEachRemittancesDistributionReportAndTheMonthsAdjustments)
{
    schoolMonth();
    choose(3, 2);
    w->chkPrintDistributionReports->setChecked(true);
    w->chkPrintAdjustmentReports->setChecked(true);
    w->cmdPrint_Click();
    QApplication::processEvents();

    EXPECT_EQ(messages->texts(), QStringList{"Printing Complete."});
    EXPECT_FALSE(appState().Act169BatchPrint);
    const auto jobs = PrintJobs::all();
    ASSERT_EQ(jobs.size(), 3); // the report, distribution 4 (5 remits nothing), the adjustments
    const QStringList report = textsOf(*jobs[0]);
    EXPECT_TRUE(report.contains("School Report"));
    EXPECT_TRUE(report.contains("RE - 04"));
    EXPECT_TRUE(report.contains("RE VOID - 04"));
    EXPECT_TRUE(report.contains("$440.00")); // 500 - 10 + 50 - 100: line 13 and the totals of page 2
    EXPECT_TRUE(jobs[0]->color);
    EXPECT_TRUE(textsOf(*jobs[1]).join('\n').contains("04"));
    EXPECT_TRUE(textsOf(*jobs[2]).join('\n').contains("03/01/2015"));
    // The report job is printed in color, yet the printer's color flag must be off once printing
    // ends.
    EXPECT_FALSE(PrintJobs::currentPrinter().color);
}

TEST_F(Act169Window, PreviewDrawsTheSameFiguresAndLeavesTheWindowOpen)
{
    schoolMonth();
    choose(3, 2);
    w->chkPrintDistributionReports->setChecked(true);
    w->cmdPrintPreview_Click();
    QApplication::processEvents();
    EXPECT_TRUE(messages->texts().isEmpty());
    const auto jobs = PrintJobs::all();
    ASSERT_EQ(jobs.size(), 1); // the preview alone: no support documentation
    const QStringList preview = textsOf(*jobs[0]);
    EXPECT_TRUE(preview.contains("$440.00"));
    EXPECT_TRUE(preview.contains("RE VOID - 04"));
    EXPECT_TRUE(w->isVisible());
    // The preview must record the report window as its caller.
    EXPECT_EQ(appState().PreviewCallerForm.data(), w);
}
