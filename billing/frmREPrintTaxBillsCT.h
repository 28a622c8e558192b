#pragma once
// The county/municipal (C/T) bill window: prints the municipal tax bill of
// one parcel on the tax-bill printer, both sides, with the installment notice
// and the municipal coupon strip. The municipality and its Millfile row are
// the collector's own, read when the window opens and again after a millage save.
#include <optional>
#include "taxbill_window.h"

class frmREPrintTaxBillsCT : public TaxBillWindow {
    Q_OBJECT
public:
    explicit frmREPrintTaxBillsCT(QWidget *parent = nullptr);

public slots:
    void cmdOK_Click() override;

private:
    void txtBillNo_Change();
    void loadCollectorRows();

    TaxBillTwpboro twpboro_;
    std::optional<TaxBillMillfile> millfile_;
};
