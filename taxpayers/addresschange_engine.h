#pragma once
// Mailing-address changes of a bill: the look-up of the bill with its
// earlier changes, the checks of the new address and the write of a change.
// The address window reads its boxes, calls these and shows the result.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A name and mailing address, as a bill or one of its changes holds it.
struct MailingAddress {
    QString name, coOwner, addr1, addr2, city, state, zipCode, zipCode2;
};

// One TCAddress row of a bill.
struct AddressVersion {
    int addrId = 0;
    MailingAddress address;  // trimmed
    QString reason;          // trimmed
    QString aDate;           // ADate as stored
};

enum class AddressBillKey { BillNo, Control };
enum class AddressLookupStatus { Found, NotFound, IncompleteChange };

struct AddressBill {
    QString control, billNo;      // as stored
    QString map3, map4, map5;     // trimmed
    MailingAddress billed;        // TCMaster's, trimmed
    bool changed = false;         // CAddrFlag is "A"
    QList<AddressVersion> changes; // in AddrID order
    int nextAddrId = 1;
};

struct AddressLookup {
    AddressLookupStatus status = AddressLookupStatus::NotFound;
    AddressBill bill;
};

// The bill whose BillNo (or Control) is exactly `key`, with its changes.
// A bill flagged as changed without any change row is an interrupted change.
AddressLookup lookUpAddressBill(const QString &key, AddressBillKey kind);

// The not-found message of a look-up by that key.
QString addressNotFoundText(AddressBillKey kind);

// The next AddrID of a bill: its highest plus 1, 1 when it has none.
int nextAddrId(const QString &billNo);

// One refused field: the control to go back to, the message and its title,
// and whether the box is emptied.
struct AddressFieldProblem {
    QString control;
    QString text;
    QString title;
    bool clearText = false;
};
using FieldCheck = std::optional<AddressFieldProblem>;

FieldCheck checkNewName(const QString &text);
FieldCheck checkNewCity(const QString &text);
// Empty, or one of the listed codes exactly as listed.
FieldCheck checkNewState(const QString &text, const QStringList &states);
FieldCheck checkNewZipCode(const QString &text);
FieldCheck checkNewZipCode2(const QString &text);
FieldCheck checkReason(const QString &text);

// What ticking "USPS Address Change" makes of the reason, or nothing when the
// result would not fit the reason's 50 characters.
std::optional<QString> reasonWithUsps(const QString &reason);
extern const int kReasonLength;
QString uspsReasonTooLongText();

// What Accept writes: the new address as typed, and the bill it belongs to.
struct AddressChange {
    QString control, billNo;  // as stored on the bill
    QString map3, map4, map5;
    MailingAddress address;
    QString reason;
    bool reportable = false;
    bool usps = false;
    QDate date;
};

// Every check Accept relies on, in the order Accept makes them: the reason,
// then the new address as the window lists it, then the lengths of the columns.
FieldCheck checkAddressChange(const AddressChange &change, const QStringList &states);

// Marks the bill as re-addressed and adds its next TCAddress row, all or
// nothing. Returns the AddrID written; throws DbError and changes nothing
// when either statement fails.
int writeAddressChange(const AddressChange &change);

// The state codes of tbl_States, in the order the table gives them.
QStringList stateCodes();
