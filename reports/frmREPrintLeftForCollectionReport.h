#pragma once
// The left-for-collection report window. Opening it gives every empty or
// null pay flag of the duplicate a blank; Print draws the report on the
// letter printer, Preview on the print preview. The school edition opens it
// with its own profile.
#include "lfcreport_engine.h"
#include "lfcreport_form.h"
#include "reportwindow.h"

class frmREPrintLeftForCollectionReport : public ReportWindow {
    Q_OBJECT
public:
    // `previewMarks`: the edition's form of the preview's caption label.
    explicit frmREPrintLeftForCollectionReport(QWidget *parent = nullptr,
                                               const lfcreport::Profile &profile = lfcreport::mainProfile(),
                                               CaptionMarks previewMarks = CaptionMarks::Near);

public slots:
    void cmdPrint_Click() override;
    void cmdPrintPreview_Click();

private:
    void Form_Load();
    std::optional<lfcreport::RunData> readRun();
    // Draws the report; false after an integrity stop (the window is closed).
    bool draw(PrintSurface &s, const lfcreport::RunData &data, bool preview);

    lfcform::Progress progress_;
    const lfcreport::Profile &profile_;
    CaptionMarks previewMarks_;
};
