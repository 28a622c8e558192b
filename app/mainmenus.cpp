/*
 * Builds the main menu as one flat list of MenuItemDef entries in display order. Each entry
 * carries its level (bar, item or sub-item), object name, caption, the window it opens, an order
 * string and two flags. A bar or item with no window only heads the entries under it; a bar with a
 * window opens that window itself. The School edition changes only the Receive Payment caption,
 * the separator after it and whether the county distribution can be chosen.
 */
#include "mainmenus.h"

namespace {
using L = MenuItemDef::Level;

// The helpers fill the fields in declaration order. Both flags start true, and only hidden() and
// the county entry change them below.
MenuItemDef bar(const char *name, const char *caption, const char *window = "")
{
    return {L::Bar, QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(window), {}, true, true};
}
MenuItemDef item(const char *name, const char *caption, const char *window = "")
{
    return {L::Item, QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(window), {}, true, true};
}
// Only sub-items carry an order string; the three receipt reports below use it.
MenuItemDef sub(const char *name, const char *caption, const char *window, const char *order = "")
{
    return {L::SubItem, QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(window),
            QString::fromLatin1(order), true, true};
}
// A separator is an item with an empty caption and no window. It still needs its own name, hence
// the numbered Dash names.
MenuItemDef separator(const char *name) { return item(name, ""); }
// Takes a copy, so the entry is built normally and only its visible flag is turned off.
MenuItemDef hidden(MenuItemDef d)
{
    d.visible = false;
    return d;
}
} // namespace

QList<MenuItemDef> mainMenuDefinition(Edition edition)
{
    const bool school = edition == Edition::School;
    QList<MenuItemDef> m;

    m << bar("mnuREPayments", "&Payments");
    // The School edition uses the singular caption and puts no separator before Adjust Tax Bill.
    m << item("mnuREPaymentsReceivePayments", school ? "&Receive Payment" : "&Receive Payments", "frmREReceivePayment");
    if (!school) m << separator("mnuREPaymentsDash1");
    m << item("mnuREPaymentsAdjustTaxBill", "&Adjust Tax Bill", "frmREAdjustTaxBill")
      << item("mnuREPaymentsChangeAddress", "&Change Address", "frmREAddressChange")
      << item("mnuREPaymentsVoidReceipt", "&Void Receipt", "frmREVoidReceipt")
      << separator("mnuREPaymentsDash2")
      << item("mnuREPaymentsReprintReceipt", "Re&print Receipt", "frmREReprintReceipt")
      // Kept in the definition, never shown.
      << hidden(separator("mnuREPaymentsDash3"))
      << hidden(item("mnuREPaymentsMortgageCompanies", "&Update From Mortgage Companies", "frmREMortgageCompanies"));

    m << bar("mnuREQuery", "&Query")
      << item("mnuREQueryTC", "&Query Taxpayers", "frmREQueryTC")
      << item("mnuREQueryIndividual", "Query &Individual Taxpayer", "frmREQueryIndividual")
      << item("mnuREQueryReceipts", "Query &Receipts", "frmREQueryReceipts")
      << separator("mnuREQueryDash1")
      << item("mnuREQueryComments", "&Comments", "frmREComments");

    // The entry is listed in both editions; only its enabled flag depends on the edition.
    MenuItemDef county = item("mnuREDistributionPrintCounty", "Print &County Distribution", "frmREPrintDistributionCounty");
    // The main edition prints the county distribution only through the Act 169 report.
    county.enabled = school;
    m << bar("mnuREDistribution", "&Distribution")
      << item("mnuREDistributionDistributeReceipts", "&Distribute Receipts", "frmREDistributeReceipts")
      << county
      << item("mnuREDistributionPrintTwp", "Print &Twp/Boro/City Distribution", "frmREPrintDistributionTwp")
      << item("mnuREDistributionPrintSchool", "Print &School Distribution", "frmREPrintDistributionSchool")
      << separator("mnuREDistributionDash1")
      << item("mnuREDistributionRefunds", "Distribute &Refunds", "frmREDistributeRefunds")
      << item("mnuREDistributionPrintRefunds", "Print Distributed Re&funds", "frmREPrintDistributionRefunds")
      << hidden(item("mnuREDistributionTransferEmail", "Transfer Distribution File - &Email",
                     "frmRETransferDistributionEMail"))
      << hidden(item("mnuREDistributionTransferDesktop", "Transfer Distribution File - Desk&top",
                     "frmRETransferDistributionDesktop"))
      << hidden(separator("mnuREDistributionDash2"))
      << separator("mnuREDistributionDash3")
      << item("mnuREDistributionReversal", "Re&verse Distribution", "frmREDistributeReceiptsReversal");

    // The three Receipts For Deposit sub-items open the same report window and differ only in
    // caption and order string. Their parent item opens nothing.
    m << bar("mnuREReports", "&Reports")
      << item("mnuREReportsPrintReciepts", "Print &Receipts For Deposit")
      << sub("mnuREReportsPrintReceiptsRecnum", "&Receipt Number Order", "frmREPrintReceiptReport", "RECN")
      << sub("mnuREReportsPrintReceiptsBill", "&Bill Number Order", "frmREPrintReceiptReport", "BILL")
      << sub("mnuREReportsPrintReceiptsDate", "&Date Credited Order", "frmREPrintReceiptReport", "DATE")
      << separator("mnuREReportsDash1")
      << item("mnuREReportsPrintPaidRefunds", "Print Refunds Of Paid Bills", "frmREPrintPaidRefunds")
      << separator("mnuREReportsDash2")
      << item("mnuREReportsPrintAddressChanges", "Print &Address Changes", "frmREPrintAddressReport")
      << item("mnuREReportsPrintAdjustments", "Print A&djustments", "frmREPrintAdjustmentReport")
      << separator("mnuREReportsDash3")
      << item("mnuREReportsPrintTaxBillsCT", "Print &C/T Tax Bill", "frmREPrintTaxBillsCT")
      << item("mnuREReportsPrintTaxBillsSC", "Print &SC Tax Bill", "frmREPrintTaxBillsSC")
      << item("mnuREReportsPrintSummaryReport", "Print &Summary Report", "frmREPrintSummaryReport")
      << separator("mnuREReportsDash4")
      << item("mnuREReportsPrintReturnsProof", "Print R&eturns Proof", "frmREPrintReturnsProof")
      << item("mnuREReportsPrintLeftForCollectionReport", "Print &Left For Collection Report",
              "frmREPrintLeftForCollectionReport")
      << item("mnuREReportsPrintIneligibleAct1Report", "Print &Ineligible Act 1 Report",
              "frmREPrintIneligibleAct1Report");

    // The Act 169 bar opens its report directly and has no items under it.
    m << bar("mnuAct169Report", "Act &169 Report", "frmAct169Report");

    // The trailing spaces are part of the caption as it is stored.
    m << bar("mnuUtilities", "&Utilities     ")
      << item("mnuUtilitiesMillages", "Maintain &Millages")
      << sub("mnuUtilitiesMillagesCounty", "&County", "frmMaintainMillagesCounty")
      << sub("mnuUtilitiesMillagesTwp", "&Twp/Boro/City", "frmMaintainMillagesTownship")
      << sub("mnuUtilitiesMillagesSchool", "&School", "frmMaintainMillagesSchool")
      << separator("mnuUtilitiesDash1")
      << item("mnuUtilitiesZipAndEmail", "Zip and Email Data File To &Zorb", "frmEmailDataFile")
      << separator("mnuUtilitiesDash2")
      << item("mnuUtilitiesCreateReturnsFile", "Create &Left For Collection File", "frmRECreateReturnsFile")
      << separator("mnuUtilitiesDash3")
      << item("mnuUtilitiesBackup", "&Backup Database", "frmBackupData")
      << item("mnuUtilitiesRestore", "&Restore Database", "frmRestoreData")
      << separator("mnuUtilitiesDash4")
      << item("mnuUtilitiesVerifyData", "&Verify Data Integrity", "frmVerifyData");

    // The Printers bar opens frmSelectPrinter, the window name registered by registerPrintWindows.
    m << bar("mnuPrinters", "Prin&ters     ", "frmSelectPrinter");
    return m;
}
