#pragma once
// The monthly report to the taxing districts: a month of the tax year and a
// taxing body, previewed or printed with its support documentation.
#include <optional>
#include "act169_figures.h"
#include "act169_page1.h"
#include "reportwindow.h"

class QCheckBox;
class QComboBox;
class PrintSurface;

class frmAct169Report : public ReportWindow {
    Q_OBJECT
public:
    explicit frmAct169Report(QWidget *parent = nullptr);

    QComboBox *cboMonth = nullptr;
    QComboBox *cboReportType = nullptr;
    QCheckBox *chkPrintDistributionReports = nullptr;
    QCheckBox *chkPrintAdjustmentReports = nullptr;

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    struct Run {
        act169::ReportMonth month;
        act169::Body body;
        act169::ReportFigures figures;
    };
    // The month and body checks and the figures; nothing after a message.
    std::optional<Run> readRun();
    void cannotBeMade(const std::exception &e);
    void drawReport(PrintSurface &s, const Run &run, bool preview) const;
    // Draws the report; lines past the range of Money abort a print job and
    // are told (false).
    bool drawOrTell(PrintSurface &s, const Run &run, bool preview);
    // The support documentation; false when a driven report did not print.
    bool printSupportingReports(const Run &run);

    QString taxYear_;
    act169::Page1Heading heading_;
};
