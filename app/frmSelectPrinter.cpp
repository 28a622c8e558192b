/*
 * Builds the printer window: three read-only combo boxes, one per printer role, each listing the
 * installed printers, with OK and Cancel below them. The constructor lays out and connects the
 * controls and then calls load(). load() fills every box from the system printer list and shows
 * the name stored for that role. OK refuses to go on while any box is empty, saves the three names
 * in one call and closes the window. A refusal or a failed save leaves the window open.
 */
#include "frmSelectPrinter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "db.h"
#include "messages.h"
#include "printers.h"
#include "printjobs.h"
#include "twips.h"
#include "waitmessage.h"
#include "windows.h"

namespace {
// A box that takes a choice from its list and no typing, yet can show a
// stored name that is no longer installed.
QComboBox *printerBox(const QString &name, QWidget *parent)
{
    // The box is editable only so that setEditText can show any name, even one not in the list.
    // The read-only line edit stops typing, and NoInsert keeps the list to the installed printers.
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(20); // about a device name
    return box;
}

// Used as the title of this window's message boxes, which differs from the window title set in the
// constructor.
const QString kTitle = QStringLiteral("Select Printers");
} // namespace

frmSelectPrinter::frmSelectPrinter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelectPrinter"));
    setWindowTitle(QStringLiteral("Select Printer"));

    cboLetter = printerBox(QStringLiteral("cboLetter"), this);
    cboReceipt = printerBox(QStringLiteral("cboReceipt"), this);
    cboTaxBill = printerBox(QStringLiteral("cboTaxBill"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Letter Size Printer:"), this), 0, 0, Qt::AlignRight);
    grid->addWidget(cboLetter, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Receipt Printer:"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(cboReceipt, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tax Bill Printer:"), this), 2, 0, Qt::AlignRight);
    grid->addWidget(cboTaxBill, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelectPrinter::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectPrinter::cmdCancel_Click);

    // The starting size is given in twips and converted to screen pixels.
    resize(Twips::toPixels(4800, 3195));
    // load() needs the three boxes, so it runs only after they are built.
    load();
}

void frmSelectPrinter::load()
{
    const QStringList installed = PrintJobs::systemPrinters();
    const PrinterAssignment a = loadPrinterAssignment();
    // Pairs each box with its stored name, so the loop below treats the three roles alike.
    const std::pair<QComboBox *, QString> boxes[] = {
        {cboLetter, a.letter}, {cboReceipt, a.receipt}, {cboTaxBill, a.taxBill}};
    for (const auto &[box, stored] : boxes) {
        // Every box gets the same installed list. The stored name then replaces only the shown
        // text, so a stored name that is not installed shows as the text but is not added to the
        // list.
        box->addItems(installed);
        // The stored name stays the text even when it is not installed any more.
        box->setEditText(stored);
    }
}

void frmSelectPrinter::cmdOK_Click()
{
    // The wait message goes up before the checks, so every exit below hides it first.
    frmMessage::showMessage(QStringLiteral("   ***  Saving Data  ***   ***  Please Wait  ***"));
    const std::pair<QComboBox *, const char *> required[] = {
        {cboLetter, "Letter Printer Must Be Specified"},
        {cboReceipt, "Receipt Printer Must Be Specified"},
        {cboTaxBill, "Tax Bill Printer Must Be Specified"}};
    // The boxes are checked in the order letter, receipt, tax bill. Only the first empty one is
    // reported and given the focus.
    for (const auto &[box, message] : required) {
        if (box->currentText().isEmpty()) {
            frmMessage::hideMessage(); // no wait message left standing over a refusal
            Messages::show(this, QString::fromLatin1(message), kTitle, MsgButtons::Ok, MsgIcon::Warning);
            box->setFocus();
            return;
        }
    }
    // Only DbError is caught here. Any other exception passes out of the handler with the wait
    // message still up.
    try {
        savePrinterAssignment({cboLetter->currentText(), cboReceipt->currentText(), cboTaxBill->currentText()});
    } catch (const DbError &e) {
        frmMessage::hideMessage();
        Messages::show(this, QStringLiteral("The printers could not be saved; the assignment is unchanged.\n\n%1")
                                 .arg(QString::fromStdString(e.what())),
                       kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    frmMessage::hideMessage();
    // Closes only after a successful save.
    closeWindow(this);
}

// Closes without saving, so the stored assignment stays as it was.
void frmSelectPrinter::cmdCancel_Click() { closeWindow(this); }

void registerPrintWindows()
{
    // The registry's factory makes a new window with no parent each time it is called.
    registerWindow(QStringLiteral("frmSelectPrinter"), [] { return new frmSelectPrinter; });
}
