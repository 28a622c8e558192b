#pragma once
// The balance summary report window: every tax's page printed on the letter
// printer or drawn on the preview, from figures read afresh on each run.
#include <optional>
#include "reportwindow.h"
#include "summary_figures.h"

class frmREPrintSummaryReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintSummaryReport(QWidget *parent = nullptr);

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    std::optional<summary::SummaryData> readFigures();
};
