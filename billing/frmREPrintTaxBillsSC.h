#pragma once
// The school bill window: prints the school real-estate tax bill of one
// parcel on the letter printer, with an address page when asked.
#include "taxbill_window.h"

class frmREPrintTaxBillsSC : public TaxBillWindow {
    Q_OBJECT
public:
    explicit frmREPrintTaxBillsSC(QWidget *parent = nullptr);

public slots:
    void cmdOK_Click() override;

private:
    void txtYear_Change();
    bool loading_ = true;
};
