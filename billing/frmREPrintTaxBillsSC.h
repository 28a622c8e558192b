#pragma once
// The school bill window: prints the school real-estate tax bill of one
// parcel on the letter printer, with an address page when asked.
#include "appstate.h"
#include "printers.h"
#include "taxbill_window.h"

class frmREPrintTaxBillsSC : public TaxBillWindow {
    Q_OBJECT
public:
    // What the editions set apart: the printer the bill goes to, where
    // the tax year comes from (the calendar, or the collector's Millfile row),
    // and whose money the installments are (the coupon strip's stubs).
    struct Options {
        PrinterType printer = PrinterType::Letter;
        const char *noPrinter = PrinterMessages::NoLetter;
        bool yearOfCollectorMillfile = false;
        Edition edition = Edition::Main;
    };
    explicit frmREPrintTaxBillsSC(QWidget *parent = nullptr) : frmREPrintTaxBillsSC(Options{}, parent) {}
    explicit frmREPrintTaxBillsSC(const Options &options, QWidget *parent = nullptr);

public slots:
    void cmdOK_Click() override;

private:
    void txtYear_Change();
    Options options_;
    bool loading_ = true;
};
