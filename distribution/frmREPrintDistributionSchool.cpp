/*
 * Configures the school district distribution report window and builds its report. The settings go
 * to DistReportWindow at construction, and makeReport later turns a run's collector, second number
 * and period into a SchoolReport.
 */
#include "frmREPrintDistributionSchool.h"

#include "distreport_body.h"

namespace {
DistWindowSpec settings(const QString &copiesDefault)
{
    DistWindowSpec s;
    s.name = QStringLiteral("frmREPrintDistributionSchool");
    s.caption = QStringLiteral("Print School Distribution Report");
    // Unlike the Twp window, this one asks for the school map boxes and an upper-cased number.
    s.body = QLatin1Char('S');
    s.schoolMapBoxes = true;
    s.upperCaseNumber = true;
    s.copiesDefault = copiesDefault;
    return s;
}
} // namespace

frmREPrintDistributionSchool::frmREPrintDistributionSchool(const QString &copiesDefault, QWidget *parent)
    : DistReportWindow(settings(copiesDefault), parent)
{
}

std::unique_ptr<distreport::DistributionReport> frmREPrintDistributionSchool::makeReport(distreport::Surface,
                                                                                       const RunData &data) const
{
    // The preview shows the same summary as the printed page.
    return std::make_unique<distreport::SchoolReport>(
        distreport::BodyHeading{data.collector, data.number2, data.period});
}
