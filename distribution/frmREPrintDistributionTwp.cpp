#include "frmREPrintDistributionTwp.h"

#include "distreport_municipal.h"

namespace {
DistWindowSpec settings()
{
    DistWindowSpec s;
    s.name = QStringLiteral("frmREPrintDistributionTwp");
    s.caption = QStringLiteral("Print Twp/Boro/City Distribution Report");
    s.body = QLatin1Char('T');
    s.previewOpen = QStringLiteral(" ***  ");
    s.previewClose = QStringLiteral("  *** ");
    return s;
}
} // namespace

frmREPrintDistributionTwp::frmREPrintDistributionTwp(QWidget *parent) : DistReportWindow(settings(), parent) {}

std::unique_ptr<distreport::DistributionReport> frmREPrintDistributionTwp::makeReport(distreport::Surface surface,
                                                                                    const RunData &data) const
{
    return std::make_unique<distreport::MunicipalReport>(
        surface, distreport::MunicipalHeading{data.collector, data.number2, data.period});
}
