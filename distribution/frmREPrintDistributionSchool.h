#pragma once
// The school district distribution report window.
#include "distreport_window.h"

class frmREPrintDistributionSchool : public DistReportWindow {
    Q_OBJECT
public:
    // The edition's copies prompt's default reply.
    explicit frmREPrintDistributionSchool(const QString &copiesDefault = QStringLiteral("1"), QWidget *parent = nullptr);

protected:
    std::unique_ptr<distreport::DistributionReport> makeReport(distreport::Surface surface,
                                                               const RunData &data) const override;
};
