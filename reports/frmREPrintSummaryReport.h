#pragma once
// The balance summary report window: every tax's page printed on the letter
// printer or drawn on the preview, from figures read afresh on each run.
#include <QWidget>
#include <optional>
#include "summary_figures.h"

class QPushButton;

class frmREPrintSummaryReport : public QWidget {
    Q_OBJECT
public:
    explicit frmREPrintSummaryReport(QWidget *parent = nullptr);

    QPushButton *cmdPrintPreview = nullptr, *cmdPrint = nullptr, *cmdExit = nullptr;

public slots:
    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<summary::SummaryData> readFigures();
};
