/*
 * Reads what the reprint window needs from the database and asks how many receipts to print.
 * loadReprintSettings takes the first tbl_District row, then uses its district and ward to pick
 * the matching Millfile, tbl_Twpboro and Spectax rows; the Millfile row under District "00", Ward
 * "0" fills the county fields. loadReprintReceipt reads one TCReceipt row, then the TCMaster row
 * with the same Control. askReceiptCopies loops on an input box until the reply parses or the
 * cancel is confirmed. Two local helpers turn NULL columns into "" or 0.
 */
#include "reprint.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include "appstate.h"
#include "db.h"
#include "fundamounts.h"
#include "messages.h"
#include "payment_engine.h"

namespace reprint {

namespace {
// A NULL column comes back as an empty QString, so callers can trim or compare it without a null
// check.
QString text(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}
// A NULL rate reads as 0.0, so a mill column left empty counts the same as a zero rate.
double number(const QSqlRecord &r, const char *column)
{
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? 0.0 : v.toDouble();
}
} // namespace

ReprintSettings loadReprintSettings()
{
    ReprintSettings s;
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District LIMIT 1"));
    // Every later query is keyed on this district and ward, so there is no fallback when the table
    // is empty.
    if (!d.next()) throw DbError("tbl_District holds no district");
    s.district = d.value(0).toString();
    s.ward = d.value(1).toString();
    // When no District "00" row exists, the three county fields keep their defaults of 0 and "".
    QSqlQuery county = runQuery(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"),
                                {QStringLiteral("00"), QStringLiteral("0")});
    if (county.next()) {
        const QSqlRecord r = county.record();
        s.countyMills = number(r, "SMR");
        s.countySpecialMills = number(r, "S1MR");
        s.countySpecialName = text(r, "S1TaxName").trimmed();
    }
    // SMR is read again here, but from the collector's own row, where it fills schoolMills rather
    // than countyMills.
    QSqlQuery own = runQuery(QStringLiteral("SELECT * FROM Millfile WHERE District = ? AND Ward = ?"), {s.district, s.ward});
    if (own.next()) {
        const QSqlRecord r = own.record();
        s.libraryMills = number(r, "LMR");
        s.twpMills = number(r, "TMR");
        s.schoolMills = number(r, "SMR");
        s.schoolSpecialName = text(r, "S1TaxName").trimmed();
    }
    // A missing tbl_Twpboro row leaves twpboro and btFlag empty.
    QSqlQuery twp = runQuery(QStringLiteral("SELECT Twpboro, BTFlag FROM tbl_Twpboro WHERE District = ? AND Ward = ?"),
                             {s.district, s.ward});
    if (twp.next()) {
        s.twpboro = twp.value(0).toString();
        s.btFlag = twp.value(1).toString().trimmed();
    }
    // Reading stops once three names are held, so any further TaxKey rows are never fetched.
    QSqlQuery specials = runQuery(QStringLiteral("SELECT Desc1 FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey"),
                              {s.district, s.ward});
    while (specials.next() && s.specialTaxNames.size() < 3) s.specialTaxNames << specials.value(0).toString().trimmed();
    return s;
}

// Returns none only when no TCReceipt row matches; a receipt whose bill has no TCMaster row still
// comes back, with the owner fields empty.
std::optional<ReprintReceipt> loadReprintReceipt(const QString &recnum)
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recnum});
    if (!q.next()) return std::nullopt;
    const QSqlRecord r = q.record();
    ReprintReceipt p;
    p.recnum = text(r, "Recnum");
    p.cPayFlag = text(r, "CPayFlag");
    p.tPayFlag = text(r, "TPayFlag");
    p.sPayFlag = text(r, "SPayFlag");
    p.control = text(r, "Control");
    p.map3 = text(r, "Map3");
    p.map4 = text(r, "Map4");
    p.map5 = text(r, "Map5");
    p.payor = text(r, "Payor");
    p.payorAddr1 = text(r, "PAddr1");
    p.payorAddr2 = text(r, "PAddr2");
    p.payorCity = text(r, "PCity");
    p.payorState = text(r, "PState");
    p.payorZip = text(r, "PZipCode");
    p.payorZip2 = text(r, "PZipCode2");
    p.checknum = text(r, "Checknum");
    p.cDisbNum = text(r, "CDisbNum");
    p.tDisbNum = text(r, "TDisbNum");
    p.sDisbNum = text(r, "SDisbNum");
    // Each part sums three adjacent fund columns: part 2, for example, adds columns 6, 7 and 8.
    for (int part = 0; part < 9; ++part)
        for (int k = 0; k < 3; ++k) p.part[part] += Money::fromDb(r.value(Funds::columns()[3 * part + k]));
    // Releases the receipt query before the bill query runs.
    q.finish();

    // The bill as first billed: its versions and address changes are not read.
    QSqlQuery b = runQuery(QStringLiteral("SELECT * FROM TCMaster WHERE Control = ?"), {p.control});
    // When Control matches no bill, the owner block stays empty instead of the whole receipt
    // failing.
    if (b.next()) {
        const QSqlRecord m = b.record();
        p.name = text(m, "Name");
        p.coOwner = text(m, "CoOwner");
        p.addr1 = text(m, "Addr1");
        p.addr2 = text(m, "Addr2");
        p.city = text(m, "City");
        p.state = text(m, "State");
        p.zip = text(m, "ZipCode");
        p.zip2 = text(m, "ZipCode2");
        p.desc1 = text(m, "Desc1");
        p.desc2 = text(m, "Desc2");
        p.desc3 = text(m, "Desc3");
        p.assLand = text(m, "Assland");
        p.assImpr = text(m, "AssImpr");
    }
    return p;
}

// Keeps asking until it gets a valid count or a confirmed cancel; every other reply shows its
// warning and asks again.
std::optional<int> askReceiptCopies(QWidget *parent)
{
    const QString title = QStringLiteral("Print Receipt");
    for (;;) {
        const QString reply =
            Messages::input(parent, QStringLiteral("Enter the number of receipts to print:"), title, QStringLiteral("1"));
        // The raw reply is stored before it is parsed, so an empty or invalid reply is kept too.
        appState().ReceiptCopiesInput = reply;
        const payment::CopiesReply c = payment::readReceiptCopies(reply);
        switch (c.kind) {
        case payment::CopiesReply::Empty:
            // Answering No returns to the prompt; answering Yes shows the "not printed" warning
            // and ends with none.
            if (Messages::show(parent, QStringLiteral("Are you sure you want to cancel the printing of this receipt?"),
                               QStringLiteral("Cancel Print Receipt"), MsgButtons::YesNo,
                               MsgIcon::Question) == MsgResult::Yes) {
                Messages::show(parent, QStringLiteral("Receipt NOT printed."), title, MsgButtons::Ok, MsgIcon::Warning);
                return std::nullopt;
            }
            continue;
        case payment::CopiesReply::NotNumeric:
            Messages::show(parent, QStringLiteral("Number Of Receipts Must Be Numeric."), title, MsgButtons::Ok,
                           MsgIcon::Warning);
            continue;
        case payment::CopiesReply::OutOfRange:
            Messages::show(parent, QStringLiteral("Invalid Number Of Receipts. Number must be between 0 and 9."), title,
                           MsgButtons::Ok, MsgIcon::Warning);
            continue;
        case payment::CopiesReply::Copies:
            // The count is stored only once it is valid, so a cancel leaves the earlier
            // ReceiptCopies value in place.
            appState().ReceiptCopies = c.copies;
            return c.copies;
        }
    }
}

} // namespace reprint
