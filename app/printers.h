#pragma once
// The three assigned printers (tbl_Printers) and how a printing window makes
// its printer current.
#include <QString>
#include <QVariant>
#include <optional>

class QWidget;

enum class PrinterType { Letter, Receipt, TaxBill };

// "Letter", "Receipt" or "TaxBill", as stored.
QString printerTypeName(PrinterType type);

namespace PrinterMessages {
inline constexpr const char *Title = "Printer Error";
inline constexpr const char *NoLetterSize = "There is currently no LETTER size printer assigned.";
inline constexpr const char *NoLetter = "There is currently no Letter printer assigned.";
inline constexpr const char *NoReport = "There is currently no report printer assigned.";
inline constexpr const char *NoReceipt = "There is currently no receipt printer assigned.";
inline constexpr const char *NoTaxBillSize = "There is currently no Tax Bill size printer assigned.";
inline constexpr const char *NoTaxBill = "There is currently no Tax Bill printer assigned.";
}

// The device name stored for the type: nullopt without a row; a null QVariant
// when the row holds none.
std::optional<QVariant> assignedPrinter(PrinterType type);

// The printer choice of a printing window: with a row, the installed printer
// of that device name becomes current (when none has the name, the current
// printer stays) and the result is true; without a row, `missingMessage` is
// shown (title "Printer Error", critical icon) and the result is false.
bool chooseAssignedPrinter(QWidget *parent, PrinterType type, const QString &missingMessage);
// The letter printer with "There is currently no LETTER size printer assigned.".
bool chooseLetterPrinter(QWidget *parent);

struct PrinterAssignment {
    QString letter, receipt, taxBill;
};

// What the table holds; a later row of a type wins, a null device name is skipped.
PrinterAssignment loadPrinterAssignment();
// Replaces the table by one row per type, all or nothing. Throws DbError.
void savePrinterAssignment(const PrinterAssignment &a);
