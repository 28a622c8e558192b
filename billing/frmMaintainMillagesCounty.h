#pragma once
// The county millage window: the county's rates in the county row of Millfile.
#include "millagewindow.h"

class QLabel;

class frmMaintainMillagesCounty : public MillageWindow {
    Q_OBJECT
public:
    explicit frmMaintainMillagesCounty(QWidget *parent = nullptr);

protected:
    // The county row; its TaxYear is CountyRowTaxYear, the year Accept writes.
    millage::RowKey loadBoxes() override;

private:
    void buildControls();
    QLabel *lblCountyName = nullptr;
};
