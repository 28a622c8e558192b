#pragma once
// The window that prints or previews one numbered distribution of one taxing
// body. The municipal, school and county windows are this one design with
// their own name, caption, body and report; both runs draw through the same
// report routines, on the printer or on the preview.
#include <memory>
#include <optional>
#include <vector>
#include "distreport_engine.h"
#include "frmPrintPreview.h"
#include "reportwindow.h"

class QLabel;
class QLineEdit;

struct DistWindowSpec {
    QString name, caption;
    QChar body;                       // 'T', 'S' or 'C'
    QString copiesDefault = QStringLiteral("1");
    bool jobPerCopy = true;           // false: every copy in one print job
    bool schoolMapBoxes = false;      // the school window's narrower map boxes
    bool upperCaseNumber = false;     // typed letters become capitals
    CaptionMarks previewMarks = CaptionMarks::Near;
};

class DistReportWindow : public ReportWindow {
    Q_OBJECT
public:
    // The Act 169 batch puts the distribution number here and calls cmdPrint_Click.
    QLineEdit *txtPrintDisbNum = nullptr;

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

protected:
    DistReportWindow(DistWindowSpec settings, QWidget *parent);

    // What one run reads before it draws.
    struct RunData {
        distreport::Collector collector;
        QString number2;
        distreport::Period period;
        distreport::DistributionRows rows;
    };
    virtual std::unique_ptr<distreport::DistributionReport> makeReport(distreport::Surface surface,
                                                                       const RunData &data) const = 0;

    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    // The number check; rewrites the box in two digits. Nothing when refused.
    std::optional<int> checkedNumber();
    RunData readRun(int number) const;
    // The collector, number and period alone (the preview reads its rows as it draws).
    RunData readHeading(int number) const;
    void showProgress();
    void progress(const distreport::DetailRow &row, bool voided);
    void showReadError(const QString &what);

    DistWindowSpec spec_;
    bool activated_ = false;
    std::vector<distreport::DistributionDate> dates_;
    int lastNumber_ = 0;
    QString taxYear_;

    QLineEdit *txtDisbDate = nullptr;
    QLineEdit *txtDisbNum = nullptr;
    QLineEdit *txtRecnum = nullptr;
    QLineEdit *txtVoid = nullptr;
    QLineEdit *txtControl = nullptr;
    QLineEdit *txtMap3 = nullptr;
    QLineEdit *txtMap4 = nullptr;
    QLineEdit *txtMap5 = nullptr;
    QLineEdit *txtName = nullptr;
    QList<QWidget *> progressControls_;
};
