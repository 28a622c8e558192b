#pragma once
// Payments delivered by a mortgage company as a fixed-width text file: one
// line per bill (control, bill, amount in cents, check, payor). Each good
// line whose amount equals the bill's county and municipal total in one
// period is posted through the payment engine; every other line goes on the
// exception list. Apart from the window so tests run it directly.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include "billrow.h"
#include "money.h"

namespace payment {
struct PaymentSettings;
}

struct MortgageLine {
    int number = 0;    // in the file, from 1
    QString raw;       // the line as it came, without its line end
    bool readable = false;
    QString control;   // columns 1-6 as read
    QString billNo;    // columns 7-11, right-justified in five
    Money amount;      // columns 12-20, whole cents
    QString checkNum;  // columns 21-26, padded to 10
    QString payor;     // from column 27, at most 30, padded to 50
};

// Lines end with CR LF or with a line feed alone; a last line without its
// line end is still read. A line too short for its fields, one
// longer than the 30-character payor allows, one holding a control
// character, or one whose amount is not a whole number of cents is kept as
// unreadable, never dropped.
QList<MortgageLine> readMortgageFile(const QByteArray &data);

enum class MortgageOutcome {
    Posted,
    Listed,            // left for the exception list
    IncompleteAdjustment,
    IncompleteAddress, // listed too, after the integrity message
};
struct MortgageResult {
    MortgageOutcome outcome = MortgageOutcome::Listed;
    QString recnum; // the receipt written
    QChar period;   // 'D', 'F' or 'P' of a posted line
    QString error;  // why the engine refused a matching line
    std::optional<BillRow> bill; // the bill's current version, when it was found
};

// Finds the bill, checks its control number, chooses the period whose county
// and municipal total equals the amount (discount, then face, then penalty)
// and posts the two parts in it: one transaction per payment, which also
// checks that neither the county nor the municipal part is paid (nor an
// installment); a paid bill is listed, with no error.
MortgageResult importMortgageLine(const MortgageLine &line, const payment::PaymentSettings &settings,
                                  const QDate &received);

// The exception list's heading and one line of it.
QString mortgageExceptionHeading();
QString mortgageExceptionLine(const MortgageLine &line);
