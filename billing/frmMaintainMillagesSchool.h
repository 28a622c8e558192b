#pragma once
// The school millage window: the school district's rates, formula, ratios and
// exclusions, its billing dates and installment dates, in the collector's row.
#include "millagewindow.h"

class QLabel;

class frmMaintainMillagesSchool : public MillageWindow {
    Q_OBJECT
public:
    explicit frmMaintainMillagesSchool(QWidget *parent = nullptr);

public slots:
    void cmdCalcDates_Click();

protected:
    millage::RowKey loadBoxes() override;

private:
    void buildControls();
    QLabel *lblSchoolDist = nullptr;
};
