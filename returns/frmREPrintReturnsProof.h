#pragma once
// The returns proof window: the unpaid bills printed on the letter printer or
// previewed, with the bill being drawn shown as the run goes. Opening it
// turns empty and null pay flags into blanks.
#include "frmPrintPreview.h"
#include "reportwindow.h"
#include "returnsproof_engine.h"

class QLineEdit;

class frmREPrintReturnsProof : public ReportWindow {
    Q_OBJECT
public:
    explicit frmREPrintReturnsProof(QWidget *parent = nullptr)
        : frmREPrintReturnsProof(returnsproof::mainRules(), CaptionMarks::Near, parent) {}
    // `rules`: the edition's selection, lines, totals and summary blocks;
    // `previewMarks`: its form of the preview's caption label.
    explicit frmREPrintReturnsProof(const returnsproof::Rules &rules, CaptionMarks previewMarks = CaptionMarks::Near,
                                    QWidget *parent = nullptr);

    QLineEdit *txtControl = nullptr, *txtMap3 = nullptr, *txtMap4 = nullptr, *txtMap5 = nullptr,
              *txtName = nullptr;
    // The figures of the last run.
    const returnsproof::Totals &totals() const { return totals_; }

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    struct Run {
        returnsproof::Captions captions;
        returnsproof::Walk walk; // read as it is drawn
    };
    std::optional<Run> readRun();
    void readFailed(const std::exception &e);
    void normaliseFlags();
    void progress(const returnsproof::ReturnBill &b);
    // Shows the progress boxes and draws the run, adding up its totals.
    // Bills that could not be read or totalled abort a print job, are told
    // and give no end.
    std::optional<returnsproof::RunEnd> draw(PrintSurface &s, const Run &run, bool preview);
    void integrityStop();

    QList<QWidget *> progressControls_;
    const returnsproof::Rules &rules_;
    CaptionMarks previewMarks_;
    returnsproof::Totals totals_;
};
