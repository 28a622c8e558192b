/*
 * Registers the school edition's distribution windows under their window names, each factory
 * building a new window set up for the school. The distribution run and the municipal report have
 * installments off, both distribution reports get the code "3", and the receipt report gets the
 * school's payment choice.
 */
#include "schooldistributionwindows.h"

#include "frmREDistributeReceipts.h"
#include "frmREPrintDistributionSchool.h"
#include "frmREPrintDistributionTwp.h"
#include "schoolreceiptreport.h"
#include "windows.h"

void registerSchoolDistributionWindows()
{
    // Installments are the school tax's only: municipal rows carry none.
    registerWindow(QStringLiteral("frmREDistributeReceipts"),
                   [] { return new frmREDistributeReceipts(distribution::RowRules{false}); });
    registerWindow(QStringLiteral("frmREPrintDistributionTwp"), [] {
        return new frmREPrintDistributionTwp(distreport::MunicipalRules{false}, QStringLiteral("3"));
    });
    registerWindow(QStringLiteral("frmREPrintDistributionSchool"),
                   [] { return new frmREPrintDistributionSchool(QStringLiteral("3")); });
    registerWindow(QStringLiteral("frmREPrintReceiptReport"),
                   [] { return new frmREPrintReceiptReport(schoolPaymentChoice()); });
}
