/*
 * Reads and rewrites tbl_Printers, where each row pairs a printer type's stored name with a device
 * name. Every read goes through readPrinters, so a DbError comes back prefixed with one fixed
 * sentence. Before printing, a window calls chooseAssignedPrinter, which reads the assignment and
 * hands the device name to PrintJobs::makeCurrent.
 */
#include "printers.h"

#include "db.h"
#include "messages.h"
#include "printjobs.h"

QString printerTypeName(PrinterType type)
{
    switch (type) {
    case PrinterType::Letter: return QStringLiteral("Letter");
    case PrinterType::Receipt: return QStringLiteral("Receipt");
    case PrinterType::TaxBill: return QStringLiteral("TaxBill");
    }
    // A value outside the three named enumerators falls through to an empty name.
    return {};
}

namespace {
// The printers' table read as every Print reads it: a failure says what it was reading.
QSqlQuery readPrinters(const QString &sql, const QVariantList &params = {})
{
    try {
        return runQuery(sql, params);
    } catch (const DbError &e) {
        throw DbError("The assigned printers could not be read. " + std::string(e.what()), e.statement());
    }
}
} // namespace

std::optional<QVariant> assignedPrinter(PrinterType type)
{
    QSqlQuery q = readPrinters(QStringLiteral("SELECT DeviceName FROM tbl_Printers WHERE PrinterType=? ORDER BY rowid"),
                               {printerTypeName(type)});
    // When a type has several rows, ORDER BY rowid makes the earliest one the answer, whereas in
    // loadPrinterAssignment the latest one wins.
    if (!q.next()) return std::nullopt;
    return q.value(0);
}

bool chooseAssignedPrinter(QWidget *parent, PrinterType type, const QString &missingMessage)
{
    const std::optional<QVariant> device = assignedPrinter(type);
    if (!device) {
        Messages::show(parent, missingMessage, QString::fromLatin1(PrinterMessages::Title), MsgButtons::Ok,
                       MsgIcon::Critical);
        return false;
    }
    // The result of makeCurrent is not checked, so once a row exists the answer is true even when
    // no installed printer has that name.
    PrintJobs::makeCurrent(device->toString());
    return true;
}

bool chooseLetterPrinter(QWidget *parent)
{
    return chooseAssignedPrinter(parent, PrinterType::Letter, QString::fromLatin1(PrinterMessages::NoLetterSize));
}

PrinterAssignment loadPrinterAssignment()
{
    PrinterAssignment a;
    QSqlQuery q = readPrinters(QStringLiteral("SELECT PrinterType, DeviceName FROM tbl_Printers ORDER BY rowid"));
    while (q.next()) {
        // A null device leaves the field as it was, so an earlier row of the same type keeps its
        // value.
        if (q.value(1).isNull()) continue;
        const QString type = q.value(0).toString();
        const QString device = q.value(1).toString();
        if (type == printerTypeName(PrinterType::Letter)) a.letter = device;
        else if (type == printerTypeName(PrinterType::Receipt)) a.receipt = device;
        else if (type == printerTypeName(PrinterType::TaxBill)) a.taxBill = device;
    }
    return a;
}

void savePrinterAssignment(const PrinterAssignment &a)
{
    const QString insert = QStringLiteral("INSERT INTO tbl_Printers (PrinterType, DeviceName) VALUES (?, ?)");
    Transaction t;
    // Delete-then-insert leaves one row per type, and commit is reached only after all four
    // statements have run, so a throw leaves before it.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Printers"));
    ExecuteSQL(insert, {printerTypeName(PrinterType::Letter), a.letter});
    ExecuteSQL(insert, {printerTypeName(PrinterType::Receipt), a.receipt});
    ExecuteSQL(insert, {printerTypeName(PrinterType::TaxBill), a.taxBill});
    t.commit();
}
