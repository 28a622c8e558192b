#pragma once
// The values windows leave for one another, in one place.
#include <QPointer>
#include <QString>
#include <QWidget>
#include "fundamounts.h"
#include "money.h"

enum class Edition { Main, School };

struct PayorAddress {
    QString payor, addr1, addr2, city, state, zip, zip2;
};

struct AppState {
    Edition edition = Edition::Main;
    QString commandLineArgument;

    // Hand-offs and the flags one window raises while it drives another.
    bool FilledByQuery = false;
    bool QueryTCLoaded = false;
    bool QueryReceiptsLoaded = false;
    bool Act169BatchPrint = false;
    QString CommentsControl;   // 6
    QString CommentsBillNo;    // 5
    QString CommentsName;
    QString ReceiptReportOrder; // "RECN", "BILL" or "DATE"
    QString RefundRecNum;      // 12
    Money RefundAmount;
    FundAmounts RefundPaidAmounts;
    QString RefundPaidPayFlag; // 1
    PayorAddress RefundPayorAddress;
    int ReceiptCopies = 0;
    QString PaymentInfoText;

    // The tax year of the county's millage row.
    QString CurrentTaxYear;    // 4

    // Report preview.
    QPointer<QWidget> PreviewCallerForm;
    int ReportPageNo = 0;
};

AppState &appState();

// A fixed text of n characters: padded with blanks on the right, or cut.
QString fixedText(const QString &value, int n);
