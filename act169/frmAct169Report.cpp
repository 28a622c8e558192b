/*
 * Window for the monthly report: the user picks a month and a taxing body, and Preview or Print
 * draws page 1, page 2 and, when needed, the addendum for that month. The constructor loads the
 * collector's district, tax year and municipality once and keeps them for every run. readRun
 * checks the choices and computes the figures, and drawOrTell draws them onto a preview or printer
 * surface. After a report has printed, the optional support reports are printed by opening other
 * report windows and driving their Print under a batch flag.
 */
#include "frmAct169Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include "act169_page2.h"
#include "appstate.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "frmPrintPreview.h"
#include "handoff.h"
#include "messages.h"
#include "money.h"
#include "millfile.h"
#include "printers.h"
#include "printjobs.h"
#include "windows.h"

using namespace act169;
using formkit::at;

namespace {

const QString kTitle = QStringLiteral("Print Act 169 Report");

// "T" and "B" name the kind; any other flag, including an empty one, gives City.
QString kindOf(const QString &btFlag)
{
    if (btFlag == QLatin1String("T")) return QStringLiteral("Township");
    if (btFlag == QLatin1String("B")) return QStringLiteral("Borough");
    return QStringLiteral("City");
}

// The collector's district and ward, tax year, municipality and special taxes.
struct Collector {
    QString taxYear;
    Page1Heading heading;
};

// Only the first district row is read; without one an empty Collector is returned.
Collector loadCollector()
{
    Collector c;
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District ORDER BY rowid LIMIT 1"));
    if (!d.next()) return c;
    const QVariantList key = {d.value(0).toString(), d.value(1).toString()};
    // The tax year is the first four characters of the millfile row's year; with no row it stays
    // empty.
    if (const std::optional<MillfileRow> m = millfile::readRow(d.value(0).toString(), d.value(1).toString()))
        c.taxYear = m->taxYear.left(4);
    QSqlQuery sp = runQuery(
        QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY District, TaxKey"), key);
    // Every special tax is counted, but only the first one's description is kept, passed through
    // fixedText with 10.
    while (sp.next()) {
        ++c.heading.specialTaxCount;
        if (c.heading.specialTaxCount == 1) c.heading.specialTaxDesc1 = fixedText(sp.value(0).toString(), 10);
    }
    QSqlQuery tb = runQuery(QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                            key);
    // City is the default for when no municipality row exists.
    c.heading.municipalityKind = kindOf(QString());
    if (tb.next()) {
        c.heading.municipalityName = fixedText(tb.value(0).toString(), 30);
        c.heading.municipalityKind = kindOf(tb.value(1).toString());
    }
    return c;
}

// Shows a report window, fills its boxes and runs its Print under the batch
// flag; true when it printed (a window that printed has closed itself).
bool driveReport(const QString &window, const QList<std::pair<const char *, QString>> &boxes)
{
    // The batch flag is set only while the driven window is opened and printed. It is cleared on
    // every path, including when the window fails to open.
    appState().Act169BatchPrint = true;
    QPointer<QWidget> w = openWindow(window);
    bool printed = false;
    if (w) {
        // Boxes are found by object name; a name with no matching line edit is skipped.
        for (const auto &[name, text] : boxes)
            if (auto *box = w->findChild<QLineEdit *>(QLatin1String(name))) box->setText(text);
        // The window closes after a refused job as well as after a printed one. Counting refused
        // jobs before and after is how the two are told apart.
        const int refusedBefore = PrintJobs::refusedJobs();
        HandOff::call(w.data(), "cmdPrint_Click");
        // The window closes after a refused job too, which it has told.
        printed = (!w || !w->isVisible()) && PrintJobs::refusedJobs() == refusedBefore;
    }
    appState().Act169BatchPrint = false;
    return printed;
}

} // namespace

frmAct169Report::frmAct169Report(QWidget *parent)
    : ReportWindow(parent, QStringLiteral("frmAct169Report"), kTitle, 4800, 3600)
{
    at(formkit::label(this, QStringLiteral("lblMonth"), QStringLiteral("Month:"), Qt::AlignRight), 720, 240, 855, 255);
    cboMonth = new QComboBox(this);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->addItems({"January", "February", "March", "April", "May", "June", "July", "August", "September",
                        "October", "November", "December"});
    // No month is preselected, so readRun makes the user choose one.
    cboMonth->setCurrentIndex(-1);
    at(cboMonth, 1680, 240, 2055, 315);
    at(formkit::label(this, QStringLiteral("lblReportType"), QStringLiteral("Report For:"), Qt::AlignRight), 720, 720,
       855, 255);
    cboReportType = new QComboBox(this);
    cboReportType->setObjectName(QStringLiteral("cboReportType"));
    at(cboReportType, 1680, 720, 2055, 315);
    QLabel *note = formkit::label(
        this, QStringLiteral("Label1"),
        QStringLiteral("The following support documentation will be printed to the printer only when checked:"),
        Qt::AlignHCenter);
    note->setWordWrap(true);
    at(note, 840, 1200, 3255, 495);
    chkPrintDistributionReports =
        formkit::checkBox(this, QStringLiteral("chkPrintDistributionReports"), QStringLiteral("Print Distribution Reports"));
    at(chkPrintDistributionReports, 1440, 1680, 2175, 255);
    chkPrintAdjustmentReports =
        formkit::checkBox(this, QStringLiteral("chkPrintAdjustmentReports"), QStringLiteral("Print Adjustment Reports"));
    at(chkPrintAdjustmentReports, 1440, 2040, 2175, 255);
    cmdPrintPreview = formkit::button(this, QStringLiteral("cmdPrintPreview"), QStringLiteral("Pre&view"));
    cmdPrintPreview->setToolTip(QStringLiteral("Print Report"));
    cmdPrintPreview->setDefault(true);
    at(cmdPrintPreview, 360, 2640, 1140, 390);
    cmdPrint = formkit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    at(cmdPrint, 1800, 2640, 1140, 390);
    cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    at(cmdExit, 3240, 2640, 1140, 390);

    connectButtons([this] { cmdPrintPreview_Click(); });

    const Collector c = loadCollector();
    taxYear_ = c.taxYear;
    heading_ = c.heading;
    // readRun casts the item index straight to Body, so these three items must stay in Body's
    // order, with the municipality's kind in the middle.
    cboReportType->addItems({QStringLiteral("County"), heading_.municipalityKind, QStringLiteral("School")});
    cboReportType->setCurrentIndex(-1);
}

std::optional<frmAct169Report::Run> frmAct169Report::readRun()
{
    if (cboMonth->currentIndex() < 0) {
        Messages::show(this, QStringLiteral("Invalid Month Selected."), QStringLiteral("Select Month"), MsgButtons::Ok,
                       MsgIcon::Warning);
        cboMonth->setFocus();
        return std::nullopt;
    }
    if (cboReportType->currentIndex() < 0) {
        Messages::show(this, QStringLiteral("Reporting District Must Be Specified."),
                       QStringLiteral("Select Reporting District"), MsgButtons::Ok, MsgIcon::Warning);
        cboReportType->setFocus();
        return std::nullopt;
    }
    Run run;
    // Index 0..11 becomes month 1..12 of the collector's tax year.
    run.month = reportMonth(cboMonth->currentIndex() + 1, taxYear_);
    run.body = static_cast<Body>(cboReportType->currentIndex());
    if (!run.month.firstDay.isValid()) {
        Messages::show(this, QStringLiteral("The tax year of the collector's millage row is missing."), kTitle,
                       MsgButtons::Ok, MsgIcon::Critical);
        return std::nullopt;
    }
    // Any standard exception from computing the figures is shown and stops the run.
    try {
        run.figures = computeFigures(run.month, taxYear_);
    } catch (const std::exception &e) {
        cannotBeMade(e);
        return std::nullopt;
    }
    return run;
}

void frmAct169Report::cannotBeMade(const std::exception &e)
{
    Messages::show(this, QStringLiteral("The report cannot be made: ") + QString::fromUtf8(e.what()), kTitle,
                   MsgButtons::Ok, MsgIcon::Critical);
}

bool frmAct169Report::drawOrTell(PrintSurface &s, const Run &run, bool preview)
{
    // Only MoneyOverflow is caught; any other exception leaves this method.
    try {
        drawReport(s, run, preview);
        return true;
    } catch (const MoneyOverflow &e) {
        // The lines are totalled as the pages are drawn: half a report is not sent.
        if (!preview) s.abort();
        cannotBeMade(e);
        return false;
    }
}

void frmAct169Report::drawReport(PrintSurface &s, const Run &run, bool preview) const
{
    // Works on a copy, so each run adds its own month and year without changing the stored
    // heading.
    Page1Heading h = heading_;
    h.monthName = cboMonth->currentText();
    h.reportYear = run.month.reportYear;
    drawPage1(s, h, run.body, page1Lines(run.figures, run.body, h.monthName.trimmed()),
              preview ? Page1Style::preview() : Page1Style::printer());
    const RemittanceList &list = run.figures.remittances[static_cast<size_t>(run.body)];
    const Money total = cashCollected(run.figures, run.body).total();
    const Page2Style style = preview ? Page2Style::previewFor(run.body) : Page2Style::printer();
    // Page 2 must come before the addendum: in the preview, the addendum starts from the y that
    // page 2 left.
    drawPage2(s, run.body, list, total, style);
    drawAddendum(s, list, total, style);
}

void frmAct169Report::cmdPrint_Click()
{
    // Cancelling the printer choice closes the window before the month and body are checked.
    if (!chooseLetterPrinter(this)) {
        closeWindow(this);
        return;
    }
    const std::optional<Run> run = readRun();
    if (!run) return;
    PrinterSettings &printer = PrintJobs::currentPrinter();
    // Landscape and colour are set on the shared current printer. Colour is put back to false on
    // every path after the job opens, but orientation stays landscape.
    printer.orientation = QPageLayout::Landscape;
    printer.color = true;
    std::unique_ptr<PrintSurface> job = PrintJobs::open(kTitle);
    // On an overflow the job has already been aborted, and the window stays open.
    if (!drawOrTell(*job, *run, false)) {
        printer.color = false;
        return;
    }
    job->endDoc();
    printer.color = false;
    // A job that stopped working or drew no pages counts as not printed.
    const bool reportPrinted = job->isWorking() && job->pagesDrawn() > 0;
    if (!reportPrinted)
        Messages::show(this, QStringLiteral("The printer did not accept the document."),
                       QString::fromLatin1(PrinterMessages::Title), MsgButtons::Ok, MsgIcon::Critical);
    // Support reports print only after the report itself has printed, and "Printing Complete"
    // needs both.
    const bool supportPrinted = reportPrinted && printSupportingReports(*run);
    if (reportPrinted && supportPrinted)
        Messages::show(this, QStringLiteral("Printing Complete."), kTitle, MsgButtons::Ok, MsgIcon::None);
    // The window closes after any run that reached the end of the document, whether or not it
    // printed.
    closeWindow(this);
}

bool frmAct169Report::printSupportingReports(const Run &run)
{
    // Indexed by Body, in the same order as the report type items.
    static const char *const windows[3] = {"frmREPrintDistributionCounty", "frmREPrintDistributionTwp",
                                           "frmREPrintDistributionSchool"};
    bool all = true;
    if (chkPrintDistributionReports->isChecked()) {
        const RemittanceList &list = run.figures.remittances[static_cast<size_t>(run.body)];
        for (const Remittance &e : list.entries) {
            // Entries with no amount are skipped, so an entry that only has a void part gets no
            // distribution report.
            if (e.amount == Money()) continue;
            // driveReport is called before `&& all` is evaluated, so one failure does not stop the
            // reports after it.
            all = driveReport(QLatin1String(windows[static_cast<int>(run.body)]),
                              {{"txtPrintDisbNum", QString::number(e.disbNum)}})
                  && all;
        }
    }
    if (chkPrintAdjustmentReports->isChecked())
        all = driveReport(QStringLiteral("frmREPrintAdjustmentReport"),
                          {{"txtStartDate", toScreenDate(run.month.firstDay)},
                           {"txtEndDate", toScreenDate(run.month.lastDay)}})
              && all;
    return all;
}

void frmAct169Report::cmdPrintPreview_Click()
{
    const std::optional<Run> run = readRun();
    if (!run) return;
    std::unique_ptr<PrintSurface> surface = frmPrintPreview::begin(this, windowTitle(), 1.0, CaptionMarks::Apart);
    // The result is not needed here, because on an overflow the message has already been shown.
    drawOrTell(*surface, *run, true);
}
