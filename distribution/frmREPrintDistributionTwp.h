#pragma once
// The township, borough or city distribution report window.
#include "distreport_municipal.h"
#include "distreport_window.h"

class frmREPrintDistributionTwp : public DistReportWindow {
    Q_OBJECT
public:
    // The edition's totals and its copies prompt's default reply.
    explicit frmREPrintDistributionTwp(distreport::MunicipalRules rules = {},
                                       const QString &copiesDefault = QStringLiteral("1"), QWidget *parent = nullptr);

protected:
    std::unique_ptr<distreport::DistributionReport> makeReport(distreport::Surface surface,
                                                               const RunData &data) const override;

private:
    distreport::MunicipalRules rules_;
};
