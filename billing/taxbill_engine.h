#pragma once
// What a printed tax bill is made of, read from the database into plain
// values, and the checks of the two tax-bill windows. Drawing lives in
// taxbill_face, taxbill_coupons and taxbill_sheet.
#include <QDate>
#include <QString>
#include <optional>
#include "money.h"

enum class TaxBillKind { School, CountyMunicipal };

// The parcel as first billed: number, codes, map and description never
// follow an adjustment.
struct TaxBillParcel {
    QString billNo; // five characters as stored
    QString district, ward, control, map, desc1;
};

// The owner's name and mailing address the bill is sent to.
struct TaxBillAddress {
    QString name, addr1, addr2, city, state, zipCode, zipCode2;
};

// The bill's current amounts, installments and assessment.
struct TaxBillAmounts {
    Money school, dSchool, pSchool, excFace;
    // The municipal tax with its three special taxes added in, per period.
    Money municipal, dMunicipal, pMunicipal;
    // The municipal tax and its special taxes one by one, face amounts.
    Money twp, specialFace[3];
    Money payment[3], penPayment[3];
    qint64 assTotal = 0;
    double hsExclusion = 0, fsExclusion = 0;
    QString hfFlag;
};

// The rates, dates and bill texts of one Millfile row. Texts are as stored;
// a null text reads as empty. Missing dates are invalid QDates.
struct TaxBillMillfile {
    QString district, ward, taxYear;
    double smr = 0, tmr = 0, sd = 0, sp = 0, td = 0, tp = 0;
    QDate mailDate, discDate, faceDate1, faceDate2, penDate, lastDate, taxDate;
    QDate paymentDate[3];
    QString line1, line2, line3, line4, line5, line6, line7, pLine1, pLine2;
    QString line1A, line2A, line3A, line4A, line5A;
    QString districtWard() const { return district + ward; }
};

struct TaxBillTwpboro {
    QString district, ward, twpboro, schoolName, collectionAgency;
    int schoolId = 0;
};

struct TaxBillCounty {
    QString addr1, addr2, city, state, zipCode;
    QString collectionName, collectionAddr1, collectionCity, collectionState, collectionZipCode,
        collectionZipCode2, collectionPhone;
};

// Everything one printed bill reads.
struct TaxBill {
    TaxBillParcel parcel;
    TaxBillAddress address;       // the current address, printed
    TaxBillAddress billedAddress; // as first billed: the coupons' filler lines follow it
    TaxBillAmounts amounts;
    TaxBillMillfile millfile;
    TaxBillTwpboro twpboro;
    TaxBillCounty county;
    QString yearText; // the window's tax-year box, printed in the heading as typed
};

namespace taxbill {

// ---- checks of the window's boxes ----

enum class BillNumberCheck { Ok, Missing, NotNumeric };
// A bill number is digits (with blanks around them), or "A" and up to four
// digits; anything else is refused, so "12.6" never finds bill 13.
BillNumberCheck checkBillNumber(const QString &typed);
// The stored five-character form: "A" and four digits, or the number
// right-justified with blanks. Only for a number that passed the check.
QString normalisedBillNumber(const QString &typed);

// Letter paper, in twips.
inline constexpr int kPaperWidthTwips = 12240;
inline constexpr int kPaperHeightTwips = 15840;
// OffThePaper: a margin that moves the whole print off the sheet (its whole
// twips as far as `extent` or farther either way), the paper's width for the
// left margin and its height for the top one.
enum class MarginCheck { Ok, Missing, NotNumeric, OffThePaper };
MarginCheck checkMargin(const QString &typed, int extent);
// Whole twips, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int marginTwips(const QString &typed);

// Nearest whole number, halves to even: how the bills keep measured widths.
double roundEven(double value);

// ---- texts the bills share ----

// "*", the bill number as "00000" (a non-number unchanged), "*".
QString barcodeText(const QString &billNo);
// The bill number alone, as the Code 39 symbol encodes it (no "*").
QString barcodeData(const QString &billNo);
// Characters 1-5, 6-8 and 9-13 of the map joined by dashes.
QString pinText(const QString &map);
// Right-trimmed city, one blank, state, two blanks, zip, one blank, zip + 4.
QString cityLine(const TaxBillAddress &a);
// The municipality's name in proper case followed by " Tax Coll.".
QString taxCollectorLine(const QString &twpboro);
// Whether the school bill and strip print the barcode for this municipality.
bool schoolBarcodeWanted(const TaxBillTwpboro &t);

QString rightTrimmed(const QString &text);

// ---- reading a bill ----

enum class LoadStatus { Found, NoBill, IncompleteAdjustment, IncompleteAddress, NoMillfile };

// The municipality, county and Millfile rows of a district and ward; the
// Millfile row of the tax year given, or of any year when it is null.
std::optional<TaxBillMillfile> readMillfile(const QString &district, const QString &ward,
                                            const std::optional<QString> &taxYear);
TaxBillTwpboro readTwpboro(const QString &district, const QString &ward);
TaxBillCounty readCounty();
// The collector's own district and ward (first tbl_District row).
std::pair<QString, QString> collectorDistrict();

// The bill of that stored number: parcel as first billed, amounts of its
// current version, name and address of its current address. Throws DbError.
LoadStatus readBill(const QString &billNo, TaxBill &bill);

} // namespace taxbill
