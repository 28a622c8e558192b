#pragma once
// The paid-refunds report window: a range of refund dates, printed on the
// letter printer (there is no preview).
#include "refundpaidreport_engine.h"
#include "reportwindow.h"

class QLabel;
class QLineEdit;

class frmREPrintPaidRefunds : public ReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintPaidRefunds(QWidget *parent = nullptr);

    QLineEdit *txtStartDate = nullptr;
    QLineEdit *txtEndDate = nullptr;

public slots:
    void cmdPrint_Click() override;

private:
    // The letter printer made current; false after its message.
    bool chooseReportPrinter();
    void progress(const refundpaid::RefundRow &r);

    QLineEdit *txtControl = nullptr, *txtMap3 = nullptr, *txtMap4 = nullptr, *txtMap5 = nullptr, *txtName = nullptr;
    QList<QWidget *> progressControls_;
};
