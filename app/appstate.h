#pragma once
// The values windows leave for one another, in one place. Every window reads
// and writes them directly through appState(); the one database connection is
// DbConnection (db.h).
//
// Fixed texts keep exactly their stated width: writers pass the value through
// fixedText(value, width), which pads with blanks on the right or cuts.
#include <QPointer>
#include <QString>
#include <QWidget>
#include "fundamounts.h"
#include "money.h"

enum class Edition { Main, School };

// The payor of a bill's last receipt, handed to the refund window for paid
// bills. Widths: payor 50, addr1 50, addr2 50, city 25, state 2, zip 5, zip2 4.
struct PayorAddress {
    QString payor, addr1, addr2, city, state, zip, zip2;
};

struct AppState {
    // Which program is running and what it was started with.
    Edition edition = Edition::Main;
    QString commandLineArgument;   // trimmed

    // Report preview.
    QPointer<QWidget> PreviewCallerForm;  // the report window whose cmdPrint_Click the preview's Print runs
    QPointer<QWidget> PreviewPicture;     // the preview's picPreview, drawn on by a report's preview path
    int ReportPageNo = 0;

    // Hand-offs between windows.
    bool FilledByQuery = false;        // a query window is filling another window
    bool QueryTCLoaded = false;        // the taxpayer grid is open
    bool QueryReceiptsLoaded = false;  // the receipt grid is open
    QString CommentsControl;           // fixed 6
    QString CommentsBillNo;            // fixed 5
    QString CommentsName;
    QString ReceiptReportOrder;        // fixed 4: "RECN", "BILL" or "DATE"
    QString RefundRecNum;              // fixed 12
    Money RefundAmount;
    FundAmounts RefundPaidAmounts;     // TCRefundPaid's 27 amount columns, in its order
    QString RefundPaidPayFlag;         // fixed 1: "D", "F" or "P"
    PayorAddress RefundPayorAddress;
    int ReceiptCopies = 0;             // 0 to 9

    // Set while the Act 169 window drives another report's print handler.
    bool Act169BatchPrint = false;

    // The tax year of the county's Millfile row.
    QString CurrentTaxYear;            // fixed 4

    // Scratch texts: each writer sets and uses them within one operation.
    QString SqlText;
    QString PaymentInfoText;
    QString ReceiptCopiesInput;
};

AppState &appState();

// A fixed text of n characters: padded with blanks on the right, or cut.
QString fixedText(const QString &value, int n);
