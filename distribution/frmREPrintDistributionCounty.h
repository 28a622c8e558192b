/*
 * Declares a DistReportWindow subclass that adds a constructor and a makeReport override returning
 * the county report.
 */
#pragma once
// The county distribution report window.
#include "distreport_window.h"

class frmREPrintDistributionCounty : public DistReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintDistributionCounty(QWidget *parent = nullptr);

protected:
    std::unique_ptr<distreport::DistributionReport> makeReport(distreport::Surface surface,
                                                               const RunData &data) const override;
};
