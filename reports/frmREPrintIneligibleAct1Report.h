#pragma once
// The ineligible Act 1 report window: Print draws the list of late
// installment payers on the letter printer, Preview on the print preview.
#include "ineligible_engine.h"
#include "lfcreport_form.h"
#include "reportwindow.h"

class frmREPrintIneligibleAct1Report : public ReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintIneligibleAct1Report(QWidget *parent = nullptr);

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    std::optional<ineligible::RunData> readRun();
    // Draws the report; false after an integrity stop (the window is closed).
    bool draw(PrintSurface &s, const ineligible::RunData &data, bool preview);

    lfcform::Progress progress_;
};
