#pragma once
// The township, borough or city distribution report window.
#include "distreport_window.h"

class frmREPrintDistributionTwp : public DistReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintDistributionTwp(QWidget *parent = nullptr);

protected:
    std::unique_ptr<distreport::DistributionReport> makeReport(distreport::Surface surface,
                                                               const RunData &data) const override;
};
