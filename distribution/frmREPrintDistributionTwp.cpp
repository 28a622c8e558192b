/*
 * Configures the township, borough or city distribution report window. The settings go to
 * DistReportWindow at construction, and the municipal rules given then are kept in rules_ for each
 * report built later.
 */
#include "frmREPrintDistributionTwp.h"

namespace {
DistWindowSpec settings(const QString &copiesDefault)
{
    DistWindowSpec s;
    s.name = QStringLiteral("frmREPrintDistributionTwp");
    s.caption = QStringLiteral("Print Twp/Boro/City Distribution Report");
    s.body = QLatin1Char('T');
    s.copiesDefault = copiesDefault;
    s.previewMarks = CaptionMarks::Apart;
    return s;
}
} // namespace

frmREPrintDistributionTwp::frmREPrintDistributionTwp(distreport::MunicipalRules rules, const QString &copiesDefault,
                                                     QWidget *parent)
    : DistReportWindow(settings(copiesDefault), parent), rules_(rules)
{
}

std::unique_ptr<distreport::DistributionReport> frmREPrintDistributionTwp::makeReport(distreport::Surface surface,
                                                                                    const RunData &data) const
{
    // Unlike the school window, this one passes the surface on, together with the stored rules and
    // the run's collector, second number and period.
    return std::make_unique<distreport::MunicipalReport>(
        surface, distreport::MunicipalHeading{data.collector, data.number2, data.period}, rules_);
}
