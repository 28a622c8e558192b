#pragma once
// The change-of-address report window: a range of change dates, one of five
// orders and the reportable-only box; printed on the letter printer or previewed.
#include "addrreport_engine.h"
#include "reportform.h"
#include "reportwindow.h"

class QCheckBox;
class QLineEdit;

class frmREPrintAddressReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintAddressReport(QWidget *parent = nullptr);

    QLineEdit *txtStartDate = nullptr;
    QLineEdit *txtEndDate = nullptr;

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    struct Run {
        addrreport::HeadingData heading;
        std::vector<addrreport::Change> changes;
    };
    std::optional<std::pair<QDate, QDate>> checkedRange();
    // The heading texts and the changes; nothing after a read failure.
    std::optional<Run> readRun(const std::pair<QDate, QDate> &range);
    void noChanges();

    reportform::OrderFrame order_;
    QCheckBox *chkReportable = nullptr;
    reportform::BillProgress progress_;
};
