#pragma once
// The ineligible Act 1 report window: Print draws the list of late
// installment payers on the letter printer, Preview on the print preview.
#include <QWidget>
#include "ineligible_engine.h"
#include "lfcreport_form.h"

class QPushButton;

class frmREPrintIneligibleAct1Report : public QWidget {
    Q_OBJECT
public:
    explicit frmREPrintIneligibleAct1Report(QWidget *parent = nullptr);

public slots:
    void cmdPrint_Click();
    void cmdPrintPreview_Click();
    void cmdExit_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::optional<ineligible::RunData> readRun();
    // Draws the report; false after an integrity stop (the window is closed).
    bool draw(PrintSurface &s, const ineligible::RunData &data, bool preview);

    QPushButton *cmdPrintPreview = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;
    lfcform::Progress progress_;
};
