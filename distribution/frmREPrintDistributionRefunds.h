#pragma once
// The distributed refunds report window: the refunds of one refund distribution.
#include "distreport_refunds.h"
#include "reportwindow.h"

class QLineEdit;

class frmREPrintDistributionRefunds : public ReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintDistributionRefunds(QWidget *parent = nullptr);

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    // The heading texts and the refunds of the typed number; false after
    // "There are no refunds to print.", which closes the window.
    bool readRun(distreport::RefundHeading &heading, std::vector<distreport::RefundRow> &refunds);
    // The message of refunds that could not be read or totalled; the window closes.
    void readFailed(const std::exception &e);
    // Draws the report; totals past the range of Money abort a print job and are told.
    bool draw(PrintSurface &s, const distreport::RefundHeading &heading,
              const std::vector<distreport::RefundRow> &refunds, bool preview);
    void showProgress();
    void progress(const distreport::RefundRow &row);

    QLineEdit *txtDisbNum = nullptr;
    QLineEdit *txtRecnum = nullptr;
    QLineEdit *txtRecNumID = nullptr;
    QLineEdit *txtControl = nullptr;
    QLineEdit *txtMap3 = nullptr;
    QLineEdit *txtMap4 = nullptr;
    QLineEdit *txtMap5 = nullptr;
    QLineEdit *txtName = nullptr;
    QList<QWidget *> progressControls_;
};
