#pragma once
// The adjustment report window: a range of adjustment dates and one of five
// orders, printed on the letter printer or previewed. The Act 169 report
// fills the two dates and calls cmdPrint_Click under Act169BatchPrint.
#include "adjreport_engine.h"
#include "reportform.h"
#include "reportwindow.h"

class QLineEdit;

class frmREPrintAdjustmentReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintAdjustmentReport(QWidget *parent = nullptr);

    QLineEdit *txtStartDate = nullptr;
    QLineEdit *txtEndDate = nullptr;

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    struct Run {
        adjreport::HeadingData heading;
        std::vector<adjreport::Section> sections;
    };
    // The date check, then the captions and rows; nothing after a message.
    std::optional<Run> readRun();
    void readFailed(const std::exception &e);
    // Draws the run; totals past the range of Money abort a print job, are
    // told and give no end.
    std::optional<adjreport::RunEnd> draw(PrintSurface &s, const Run &run, bool preview);
    void progress(const adjreport::BillEntry &b);
    void integrityStop();

    reportform::OrderFrame order_;
    reportform::BillProgress progress_;
};
