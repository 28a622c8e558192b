#pragma once
// The municipal millage window: the collector's municipal and library rates,
// both sets of billing dates with their bill texts, the installment dates, the
// municipal and county billing time frames and the payment tolerance; the
// county's and the school's rates beside them for reference.
#include "millagewindow.h"

class QLabel;

class frmMaintainMillagesTownship : public MillageWindow {
    Q_OBJECT
public:
    explicit frmMaintainMillagesTownship(QWidget *parent = nullptr);

public slots:
    void cmdCalcDatesEarly_Click();
    void cmdCalcDatesLate_Click();

protected:
    // What sets an edition's window apart: the longest bill text, whether it
    // keeps installment dates, its height.
    struct Layout {
        int billTextLength = 75;
        bool installmentDates = true;
        int heightTwips = 10740;
    };
    frmMaintainMillagesTownship(const Layout &layout, QWidget *parent);
    millage::RowKey loadBoxes() override;

private:
    void buildControls(const Layout &layout);
    QLabel *lblTwpBoro = nullptr;
};
