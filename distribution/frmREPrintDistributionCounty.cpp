/*
 * County variant of the distribution report window. settings() fills the window spec for the
 * county body, and makeReport builds a CountyReport for each run.
 */
#include "frmREPrintDistributionCounty.h"

#include "distreport_body.h"

namespace {
DistWindowSpec settings()
{
    DistWindowSpec s;
    s.name = QStringLiteral("frmREPrintDistributionCounty");
    s.caption = QStringLiteral("Print County Distribution Report");
    s.body = QLatin1Char('C');
    s.copiesDefault = QStringLiteral("3");
    s.jobPerCopy = false; // all copies in one print job
    return s;
}
} // namespace

frmREPrintDistributionCounty::frmREPrintDistributionCounty(QWidget *parent) : DistReportWindow(settings(), parent) {}

// Only the run data shapes the report: its heading takes the collector, number2 and period.
std::unique_ptr<distreport::DistributionReport> frmREPrintDistributionCounty::makeReport(distreport::Surface,
                                                                                       const RunData &data) const
{
    return std::make_unique<distreport::CountyReport>(
        distreport::BodyHeading{data.collector, data.number2, data.period});
}
