#pragma once
// The school edition's C/T bill window: for one bill number, the address
// page when ticked, then one sheet with the notice twice, on the tax-bill
// printer. The municipality, its Millfile row and special taxes are the
// collector's own, read when the window opens and again after a millage save.
#include <optional>
#include "ctbill_face.h"
#include "taxbill_window.h"

class SchoolTaxBillsCT : public TaxBillWindow {
    Q_OBJECT
public:
    explicit SchoolTaxBillsCT(QWidget *parent = nullptr);

public slots:
    void cmdOK_Click() override;

private:
    void loadCollectorRows();
    void txtBillNo_Change();

    TaxBillTwpboro twpboro_;
    std::optional<TaxBillMillfile> millfile_;
    ctbill::SpecialTaxes specials_;
};
