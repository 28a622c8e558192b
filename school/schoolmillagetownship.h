#pragma once
// The school edition's municipal millage window: no installment dates (the
// school keeps its own), bill texts of 50 characters, a shorter window.
#include "billing/frmMaintainMillagesTownship.h"

class SchoolMaintainMillagesTownship : public frmMaintainMillagesTownship {
    Q_OBJECT
public:
    explicit SchoolMaintainMillagesTownship(QWidget *parent = nullptr);

protected:
    millage::RowKey loadBoxes() override;
};
