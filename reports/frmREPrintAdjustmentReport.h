#pragma once
// The adjustment report window: a range of adjustment dates and one of five
// orders, printed on the letter printer or previewed. The Act 169 report
// fills the two dates and calls cmdPrint_Click under Act169BatchPrint.
#include <QWidget>
#include "adjreport_engine.h"
#include "reportform.h"

class QLineEdit;
class QPushButton;

class frmREPrintAdjustmentReport : public QWidget {
    Q_OBJECT
public:
    explicit frmREPrintAdjustmentReport(QWidget *parent = nullptr);

    QLineEdit *txtStartDate = nullptr;
    QLineEdit *txtEndDate = nullptr;

public slots:
    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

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
    QPushButton *cmdPrintPreview = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;
    reportform::BillProgress progress_;
};
