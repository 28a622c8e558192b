/*
 * Supplies the address change window with its database access and field checks. lookUpAddressBill
 * reads a TCMaster row by bill or control number and, when CAddrFlag is A, its TCAddress rows in
 * AddrID order. checkAddressChange runs the field checks in a fixed order and returns the first
 * refusal, naming the control, message and title. writeAddressChange then sets the flag and
 * inserts the next TCAddress row in one transaction.
 */
#include "addresschange_engine.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include "db.h"
#include "format.h"

// The stored reason's limit, shared by checkReason and reasonWithUsps.
const int kReasonLength = 50;

namespace {
QString trimmedField(const QSqlRecord &r, const char *column) { return r.value(column).toString().trimmed(); }

MailingAddress addressOf(const QSqlRecord &r)
{
    return MailingAddress{trimmedField(r, "Name"),  trimmedField(r, "CoOwner"), trimmedField(r, "Addr1"),
                          trimmedField(r, "Addr2"), trimmedField(r, "City"),    trimmedField(r, "State"),
                          trimmedField(r, "ZipCode"), trimmedField(r, "ZipCode2")};
}

AddressFieldProblem problem(const char *control, const char *text, const char *title, bool clear = false)
{
    return AddressFieldProblem{QString::fromLatin1(control), QString::fromLatin1(text), QString::fromLatin1(title),
                               clear};
}

bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// A ZIP box holds exactly `digits` digits. Any other text that reads as a
// number is told it is the wrong size; anything else that it is no number.
FieldCheck checkDigits(const QString &text, int digits, const AddressFieldProblem &notNumeric,
                       const AddressFieldProblem &wrongSize)
{
    if (text.size() == digits && allDigits(text)) return std::nullopt;
    // Text parseTypedNumber rejects is not numeric; text it accepts that is not exactly `digits`
    // ASCII digits is the wrong size.
    if (!parseTypedNumber(text)) return notNumeric;
    return wrongSize;
}
} // namespace

AddressLookup lookUpAddressBill(const QString &key, AddressBillKey kind)
{
    AddressLookup out;
    QSqlQuery q = runQuery(kind == AddressBillKey::BillNo ? QStringLiteral("SELECT * FROM TCMaster WHERE BillNo = ?")
                                                          : QStringLiteral("SELECT * FROM TCMaster WHERE Control = ?"),
                           {key});
    // No matching row leaves status NotFound and the bill empty.
    if (!q.next()) return out;
    const QSqlRecord master = q.record();
    q.finish();

    AddressBill &b = out.bill;
    b.control = master.value("Control").toString();
    b.billNo = master.value("BillNo").toString();
    b.map3 = trimmedField(master, "Map3");
    b.map4 = trimmedField(master, "Map4");
    b.map5 = trimmedField(master, "Map5");
    b.billed = addressOf(master);
    b.changed = trimmedField(master, "CAddrFlag") == QLatin1String("A");
    if (b.changed) {
        QSqlQuery a = runQuery(QStringLiteral("SELECT * FROM TCAddress WHERE BillNo = ? ORDER BY AddrID"), {b.billNo});
        while (a.next()) {
            const QSqlRecord r = a.record();
            b.changes.append(AddressVersion{r.value("AddrID").toInt(), addressOf(r), trimmedField(r, "Reason"),
                                            r.value("ADate").toString()});
        }
        // Flag A without change rows marks an interrupted change: IncompleteChange, with
        // nextAddrId left at 1.
        if (b.changes.isEmpty()) {
            out.status = AddressLookupStatus::IncompleteChange;
            return out;
        }
        // Rows come in AddrID order, so the last is highest: rows 1, 2, 4 give 5.
        b.nextAddrId = b.changes.last().addrId + 1;
    }
    out.status = AddressLookupStatus::Found;
    return out;
}

QString addressNotFoundText(AddressBillKey kind)
{
    return kind == AddressBillKey::BillNo ? QStringLiteral("Bill Number Not On File")
                                          : QStringLiteral("Control Number Not On File");
}

int nextAddrId(const QString &billNo)
{
    const QVariant top = scalar(QStringLiteral("SELECT MAX(AddrID) FROM TCAddress WHERE BillNo = ?"), {billNo});
    // MAX over no rows is NULL, so a bill's first change gets 1.
    return top.isNull() ? 1 : top.toInt() + 1;
}

FieldCheck checkNewName(const QString &text)
{
    if (text.trimmed().isEmpty()) return problem("txtNewName", "Name Must Be Specified", "Enter Name");
    return std::nullopt;
}

FieldCheck checkNewCity(const QString &text)
{
    if (text.trimmed().isEmpty()) return problem("txtNewCity", "City Must Be Specified", "Enter City");
    return std::nullopt;
}

FieldCheck checkNewState(const QString &text, const QStringList &states)
{
    // An empty state passes; otherwise the match is case-sensitive, so "pa" fails against "PA",
    // and the box is cleared.
    if (text.isEmpty() || states.contains(text, Qt::CaseSensitive)) return std::nullopt;
    return problem("cboNewState", "Invalid State", "Enter State", true);
}

FieldCheck checkNewZipCode(const QString &text)
{
    const char *title = "Enter Zip Code";
    // Blank is refused first; the digit test then sees the untrimmed text, so surrounding spaces
    // fail it.
    if (text.trimmed().isEmpty()) return problem("txtNewZipCode", "Zip Code Must Be Specified", title);
    return checkDigits(text, 5, problem("txtNewZipCode", "Zip Code Must Be Numeric", title),
                       problem("txtNewZipCode", "Invalid Zip Code", title));
}

FieldCheck checkNewZipCode2(const QString &text)
{
    // The extension is optional: blank passes, anything else must be four digits.
    if (text.trimmed().isEmpty()) return std::nullopt;
    const char *title = "Enter Zip Code Extension";
    return checkDigits(text, 4, problem("txtNewZipCode2", "Zip Code Extension Must Be Numeric", title),
                       problem("txtNewZipCode2", "Invalid Zip Code Extension", title));
}

FieldCheck checkReason(const QString &text)
{
    if (text.trimmed().isEmpty()) return problem("txtReason", "Reason must be specified", "Enter Reason");
    // The untrimmed length counts, so trailing spaces count toward 50.
    if (text.size() > kReasonLength)
        return problem("txtReason", "Reason Must Be 50 Characters Or Less", "Enter Reason");
    return std::nullopt;
}

std::optional<QString> reasonWithUsps(const QString &reason)
{
    // The suffix adds 20 characters: a 30-character reason makes 50 and fits, 31 does not.
    const QString r = (reason.trimmed() + QStringLiteral(" USPS Address Change")).trimmed();
    if (r.size() > kReasonLength) return std::nullopt;
    return r;
}

QString uspsReasonTooLongText()
{
    return QStringLiteral("The Reason Is Too Long To Add USPS Address Change. "
                          "Shorten The Reason To 30 Characters Or Less First.");
}

FieldCheck checkAddressChange(const AddressChange &c, const QStringList &states)
{
    // All six checks run when the list is built; only the first refusal in list order is returned.
    for (const FieldCheck &check : {checkReason(c.reason), checkNewName(c.address.name), checkNewCity(c.address.city),
                                    checkNewState(c.address.state, states), checkNewZipCode(c.address.zipCode),
                                    checkNewZipCode2(c.address.zipCode2)})
        if (check) return check;
    return std::nullopt;
}

int writeAddressChange(const AddressChange &c)
{
    // Nothing is committed unless both statements run; a throw leaves t uncommitted.
    Transaction t;
    // The flag first, then the row: the order every reader of the bill expects.
    executeOneRow(QStringLiteral("UPDATE TCMaster SET CAddrFlag = ? WHERE BillNo = ?"), {QStringLiteral("A"), c.billNo});
    // Read inside the transaction, so the id follows the bill's stored rows.
    const int addrId = nextAddrId(c.billNo);
    const MailingAddress &a = c.address;
    ExecuteSQL(QStringLiteral("INSERT INTO TCAddress (Control, BillNo, AddrID, Name, Map3, Map4, Map5, CoOwner,"
                              " Addr1, Addr2, City, State, ZipCode, ZipCode2, ADate, Reason, Reportable, USPS)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {c.control, c.billNo, addrId, a.name, c.map3, c.map4, c.map5, a.coOwner, a.addr1, a.addr2, a.city,
                a.state, a.zipCode, a.zipCode2, toIsoDate(c.date), c.reason,
                c.reportable ? QStringLiteral("1") : QStringLiteral("0"),
                c.usps ? QStringLiteral("1") : QStringLiteral("0")});
    t.commit();
    return addrId;
}

QStringList stateCodes()
{
    QSqlQuery q = runQuery(QStringLiteral("SELECT State FROM tbl_States"));
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}
