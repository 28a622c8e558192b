#pragma once
// The printed receipt: one page per copy on the receipt printer, drawn from
// the stored TCReceipt row. The payor, owner, check and property texts are
// the calling window's box texts, handed over as they stand (untrimmed).
#include <QString>

class QWidget;

struct ReceiptPrintData {
    QString recNum; // TCReceipt.RecNum (yyyymmddnnnn); the printout reads the row itself

    // Payor (txtPayor, txtPAddr1, txtPAddr2, txtPCity, cboPState, txtPZipCode, txtPZipCode2)
    QString payor, payorAddr1, payorAddr2, payorCity, payorState, payorZip, payorZip2;
    // Owner (txtName, txtCoOwner, txtAddr1, txtAddr2, txtCity, cboState, txtZipCode, txtZipCode2)
    QString name, coOwner, addr1, addr2, city, state, zip, zip2;

    QString checkText; // txtChecknum
    QString control;   // txtControl
    QString map3, map4, map5;     // txtMap3, txtMap4, txtMap5
    QString desc1, desc2, desc3;  // txtDesc1, txtDesc2, txtDesc3
    QString assLand, assImpr;     // txtAssLand, txtAssImpr: whole numbers as digits
};

// The payor, owner, check and property texts of a window that carries the
// receipt's boxes under their usual names (the payment and reprint windows).
ReceiptPrintData receiptPrintDataFrom(const QWidget *window, const QString &recNum);

// The copies prompt's reply and the number accepted are kept in appState()
// (ReceiptCopiesInput, ReceiptCopies); the caller passes the number here.
//
// Prints `copies` (0 to 9) copies of the receipt; `duplicate` marks each copy
// "DUPLICATE RECEIPT" (the reprint window). Without a receipt printer row it
// shows "There is currently no receipt printer assigned." and prints nothing.
// True when a job was sent. Throws DbError when the receipt or its rows fail.
bool PrintREReceipt(QWidget *parent, const ReceiptPrintData &data, int copies, bool duplicate = false);
