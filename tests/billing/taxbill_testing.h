#pragma once
// Bills to print and ways to look at what was drawn, for the tax-bill tests.
#include <QFontMetricsF>
#include <gtest/gtest.h>
#include <memory>
#include "printsurface.h"
#include "taxbill_canvas.h"
#include "taxbill_engine.h"

namespace billtest {

// A school and C/T bill of district 13, ward 0, with both address lines,
// no exclusion, no installments.
inline TaxBill plainBill()
{
    TaxBill b;
    b.parcel = {QStringLiteral("  123"), QStringLiteral("13"), QStringLiteral("0"), QStringLiteral("012345"),
                QStringLiteral("1300100200003"), QStringLiteral("HOUSE AND LOT 12 ELM ST")};
    b.address = {QStringLiteral("Doe John & Mary"), QStringLiteral("12 ELM ST"), QStringLiteral("APT 4"),
                 QStringLiteral("PELLISFORD   "), QStringLiteral("PA"), QStringLiteral("17055"), QStringLiteral("1234")};
    b.billedAddress = b.address;
    TaxBillAmounts &a = b.amounts;
    a.school = Money::fromCents(123450);
    a.dSchool = Money::fromCents(120981);
    a.pSchool = Money::fromCents(135795);
    a.municipal = Money::fromCents(30000);
    a.dMunicipal = Money::fromCents(29400);
    a.pMunicipal = Money::fromCents(33000);
    a.assTotal = 45600;
    a.hfFlag = QStringLiteral(" ");
    TaxBillMillfile &m = b.millfile;
    m.district = QStringLiteral("13");
    m.ward = QStringLiteral("0");
    m.smr = 27.0722;
    m.tmr = 12;
    m.sd = 2;
    m.sp = 10;
    m.td = 2;
    m.tp = 10;
    m.mailDate = QDate(2015, 7, 1);
    m.discDate = QDate(2015, 8, 31);
    m.faceDate1 = QDate(2015, 9, 1);
    m.faceDate2 = QDate(2015, 10, 31);
    m.penDate = QDate(2015, 11, 1);
    m.lastDate = QDate(2015, 12, 31);
    m.taxDate = QDate(2016, 1, 15);
    m.paymentDate[0] = QDate(2015, 8, 31);
    m.paymentDate[1] = QDate(2015, 10, 31);
    m.paymentDate[2] = QDate(2015, 12, 31);
    m.line1 = QStringLiteral("MARGARET A. HOLLOWAY");
    m.line2 = QStringLiteral("412 ORCHARD LANE");
    m.line3 = QStringLiteral("PELLISFORD, PA 17055");
    m.line4 = QStringLiteral("TUESDAY AND THURSDAY 9 TO 4");
    m.line5 = QStringLiteral("PHONE (717) 555-0142");
    m.line6 = QString();
    m.line7 = QStringLiteral("CLOSED ON HOLIDAYS");
    m.pLine1 = QStringLiteral("DROP BOX AT THE TOWNSHIP BUILDING");
    m.pLine2 = QStringLiteral("POSTMARK DETERMINES THE DATE");
    b.twpboro = {QStringLiteral("13"), QStringLiteral("0"), QStringLiteral("ELM TOWNSHIP"),
                 QStringLiteral("PELLISFORD AREA SCHOOL DISTRICT"), QStringLiteral("T"), 8};
    b.county = {QStringLiteral("TAX CLAIM BUREAU"), QStringLiteral("200 MARKET ST"), QStringLiteral("HALDERBURG"),
                QStringLiteral("PA"), QStringLiteral("17013"), QStringLiteral("DELINQUENT TAX OFFICE"),
                QStringLiteral("200 MARKET ST SUITE 104"), QStringLiteral("HALDERBURG"), QStringLiteral("PA"),
                QStringLiteral("17013"), QStringLiteral("3387"), QStringLiteral("(717) 555-0190")};
    b.yearText = QStringLiteral("2015");
    return b;
}

// A bill paid by installments.
inline TaxBill installmentBill()
{
    TaxBill b = plainBill();
    b.amounts.payment[0] = Money::fromCents(41150);
    b.amounts.payment[1] = Money::fromCents(41150);
    b.amounts.payment[2] = Money::fromCents(41150);
    b.amounts.penPayment[0] = Money::fromCents(45265);
    b.amounts.penPayment[1] = Money::fromCents(45265);
    b.amounts.penPayment[2] = Money::fromCents(45265);
    return b;
}

// Draws on a fresh recording of a letter page with no blank edge.
template <class Draw>
std::shared_ptr<RecordedDocument> record(Draw draw, double left = 0, double top = 0)
{
    auto doc = std::make_shared<RecordedDocument>();
    RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, 0), doc);
    BillCanvas c(s, left, top);
    draw(c);
    s.endDoc();
    return doc;
}

// Draws on a printer's drawing area that leaves a blank edge on every side.
template <class Draw>
std::shared_ptr<RecordedDocument> recordWithEdge(Draw draw, double edge)
{
    auto doc = std::make_shared<RecordedDocument>();
    RecordingSurface s(PageGeometry::letter(QPageLayout::Portrait, edge), doc);
    BillCanvas c(s);
    draw(c);
    s.endDoc();
    return doc;
}

inline QList<PrintItem> textItems(const RecordedDocument &doc, int page = 1)
{
    QList<PrintItem> out;
    for (const PrintItem &it : doc.pages.value(page - 1).items)
        if (it.kind == PrintItem::Kind::Text) out << it;
    return out;
}

// The text items equal to `text`, in drawing order.
inline QList<PrintItem> itemsOf(const RecordedDocument &doc, const QString &text, int page = 1)
{
    QList<PrintItem> out;
    for (const PrintItem &it : textItems(doc, page))
        if (it.text == text) out << it;
    return out;
}

inline PrintItem itemOf(const RecordedDocument &doc, const QString &text, int page = 1)
{
    const QList<PrintItem> all = itemsOf(doc, text, page);
    EXPECT_EQ(all.size(), 1) << text.toStdString();
    return all.value(0);
}

inline bool hasText(const RecordedDocument &doc, const QString &text, int page = 1)
{
    return !itemsOf(doc, text, page).isEmpty();
}

inline double widthOf(const QString &text, const FontSpec &font)
{
    return QFontMetricsF(twipFont(font)).horizontalAdvance(text);
}
inline double widthOf(const PrintItem &it) { return widthOf(it.text, it.font); }
inline double rightEdge(const PrintItem &it) { return it.pos.x() + widthOf(it); }

inline FontSpec arial(double size, bool bold = false)
{
    FontSpec f;
    f.name = QStringLiteral("ARIAL");
    f.size = size;
    f.bold = bold;
    return f;
}
inline double lineOf(const FontSpec &f) { return QFontMetricsF(twipFont(f)).lineSpacing(); }
// Line heights of the bills' fonts.
inline double l9() { return lineOf(arial(9)); }
inline double l9b() { return lineOf(arial(9, true)); }
inline double l12b() { return lineOf(arial(12, true)); }

inline QList<PrintItem> itemsOfKind(const RecordedDocument &doc, PrintItem::Kind kind, int page = 1)
{
    QList<PrintItem> out;
    for (const PrintItem &it : doc.pages.value(page - 1).items)
        if (it.kind == kind) out << it;
    return out;
}

} // namespace billtest

namespace billtest {

// A text of `length` characters as wide as a text can be: words of capital
// W, as a field at its full column length would print at its widest.
inline QString widest(int length)
{
    QString out;
    while (out.size() < length) out += (out.size() % 10 == 9) ? QLatin1Char(' ') : QLatin1Char('W');
    return out;
}

struct BillVariant {
    const char *name;
    TaxBill bill;
};

// The bills every printed tax bill must hold without a text over another or
// off the paper: plain and by installments, with the Act 1 exclusion,
// adjusted and moved to an address of more and of fewer lines than first
// billed, an added bill, empty dates, zero amounts, and every text at its
// full column length (texts without a limit at twice a line's length).
inline QList<BillVariant> billVariants()
{
    QList<BillVariant> out;
    out << BillVariant{"plain", plainBill()} << BillVariant{"installments", installmentBill()};

    TaxBill exclusion = installmentBill();
    exclusion.amounts.hfFlag = QStringLiteral("A");
    exclusion.amounts.excFace = Money::fromCents(22000);
    exclusion.amounts.hsExclusion = 15000;
    exclusion.amounts.fsExclusion = 2500;
    out << BillVariant{"exclusion", exclusion};

    TaxBill moved = exclusion;
    moved.billedAddress.addr1.clear();
    moved.billedAddress.addr2.clear();
    moved.amounts.school = Money::fromCents(98765);
    out << BillVariant{"adjusted and moved to more address lines", moved};
    TaxBill fewer = installmentBill();
    fewer.address.addr1.clear();
    fewer.address.addr2 = QStringLiteral("  ");
    out << BillVariant{"moved to fewer address lines", fewer};

    TaxBill added = installmentBill();
    added.parcel.billNo = QStringLiteral("A0012");
    out << BillVariant{"added bill", added};

    TaxBill noDates = installmentBill();
    TaxBillMillfile &m = noDates.millfile;
    for (QDate *d : {&m.mailDate, &m.discDate, &m.faceDate1, &m.faceDate2, &m.penDate, &m.lastDate, &m.taxDate,
                     &m.paymentDate[0], &m.paymentDate[1], &m.paymentDate[2]})
        *d = QDate();
    out << BillVariant{"empty dates", noDates};

    TaxBill zero = plainBill();
    zero.amounts = TaxBillAmounts{};
    zero.millfile.smr = zero.millfile.tmr = 0;
    zero.millfile.sd = zero.millfile.sp = zero.millfile.td = zero.millfile.tp = 0;
    out << BillVariant{"zero amounts", zero};

    TaxBill full = exclusion;
    for (TaxBillAddress *a : {&full.address, &full.billedAddress}) {
        *a = {widest(50), widest(50), widest(50), widest(35), QStringLiteral("WW"), QStringLiteral("99999"),
              QStringLiteral("9999")};
    }
    full.parcel = {QStringLiteral("99999"), QStringLiteral("99"), QStringLiteral("9"), widest(6), widest(13),
                   widest(50)};
    TaxBillAmounts &a = full.amounts;
    for (Money *money : {&a.school, &a.dSchool, &a.pSchool, &a.municipal, &a.dMunicipal, &a.pMunicipal, &a.twp,
                         &a.specialFace[0], &a.specialFace[1], &a.specialFace[2], &a.payment[0], &a.payment[1],
                         &a.payment[2], &a.penPayment[0], &a.penPayment[1], &a.penPayment[2]})
        *money = Money::fromCents(-9999999999);
    a.excFace = Money::fromCents(9999999999);
    a.assTotal = 999999999;
    a.hsExclusion = 499999999;
    a.fsExclusion = 499999999;
    TaxBillMillfile &fm = full.millfile;
    fm.smr = fm.tmr = 999.9999;
    fm.sd = fm.sp = fm.td = fm.tp = 99.99;
    for (QString *t : {&fm.line1, &fm.line2, &fm.line3, &fm.line4, &fm.line5, &fm.line6, &fm.line7}) *t = widest(75);
    for (QString *t : {&fm.pLine1, &fm.pLine2, &fm.line1A, &fm.line2A, &fm.line3A, &fm.line4A, &fm.line5A})
        *t = widest(150);
    full.twpboro.twpboro = widest(150);
    full.twpboro.schoolName = widest(150);
    TaxBillCounty &k = full.county;
    for (QString *t : {&k.addr1, &k.addr2, &k.city, &k.collectionName, &k.collectionAddr1, &k.collectionCity,
                       &k.collectionPhone})
        *t = widest(150);
    k.state = k.collectionState = QStringLiteral("WW");
    k.zipCode = k.collectionZipCode = QStringLiteral("99999");
    k.collectionZipCode2 = QStringLiteral("9999");
    full.yearText = QStringLiteral("9999");
    out << BillVariant{"full length, Tax Claim Bureau", full};
    TaxBill agency = full;
    agency.twpboro.collectionAgency = QStringLiteral("C");
    out << BillVariant{"full length, collection agency", agency};
    // The district keys that add texts of their own.
    for (const char *key : {"250", "290", "130"}) {
        TaxBill keyed = full;
        keyed.millfile.district = keyed.twpboro.district = QString::fromLatin1(key, 2);
        keyed.millfile.ward = keyed.twpboro.ward = QString::fromLatin1(key + 2, 1);
        out << BillVariant{key, keyed};
    }
    return out;
}

// A commercial parcel as the office bills it: a 50-character owner, a street
// with its suite, a 35-character city and ZIP+4, a seven-figure school tax,
// installments, and the collector's lines at their 75-character length.
inline TaxBill commercialBill()
{
    TaxBill b = installmentBill();
    b.parcel.desc1 = QStringLiteral("COMMERCIAL BLDGS AND PARKING LOTS 14 THROUGH 22 RT");
    b.address = {QStringLiteral("SUSQUEHANNA VALLEY FARMLAND HOLDINGS LIMITED PARTN"),
                 QStringLiteral("1200 PELLISFORD COMMERCE CENTER BLVD SUITE 1200-B"),
                 QStringLiteral("ATTN REAL ESTATE TAX DEPARTMENT MAIL STOP 4471-22"),
                 QStringLiteral("SOUTH MIDDLETON TOWNSHIP HEIGHTS EA"), QStringLiteral("PA"), QStringLiteral("17011"),
                 QStringLiteral("1234")};
    b.billedAddress = b.address;
    TaxBillAmounts &a = b.amounts;
    a.school = Money::fromCents(235087654);
    a.dSchool = Money::fromCents(230385901);
    a.pSchool = Money::fromCents(258596419);
    a.municipal = Money::fromCents(41234567);
    a.dMunicipal = Money::fromCents(40409876);
    a.pMunicipal = Money::fromCents(45358023);
    for (int i = 0; i < 3; ++i) {
        a.payment[i] = Money::fromCents(78362551);
        a.penPayment[i] = Money::fromCents(86198806);
    }
    a.assTotal = 86840000;
    TaxBillMillfile &m = b.millfile;
    m.line1 = QStringLiteral("MARGARET A. HOLLOWAY-FITZGERALD, TAX COLLECTOR, 412 ORCHARD LANE, SUITE 12B");
    m.line2 = QStringLiteral("NORTH PELLISFORD TOWNSHIP MUNICIPAL BUILDING, 1200 COMMERCE CENTER BLVD 2ND");
    m.line3 = QStringLiteral("NORTH PELLISFORD, PA 17011-1234   PHONE (717) 555-0142   FAX (717) 555-0143");
    b.twpboro.twpboro = QStringLiteral("NORTH PELLISFORD TOWNSHIP");
    return b;
}

// The same parcel's owner moved after billing: the bill was mailed to a
// short address, the new one is at full length.
inline TaxBill movedCommercialBill()
{
    TaxBill b = commercialBill();
    b.billedAddress = plainBill().address;
    b.billedAddress.addr2.clear();
    return b;
}

// Every line of a printed owner's address keeps its numbers: each text that
// starts an address line of `a` holds the line's house or suite number, and
// each city line its ZIP and ZIP+4. The count of address lines checked.
inline int checkAddressWhole(const RecordedDocument &doc, const TaxBillAddress &a)
{
    int seen = 0;
    for (int page = 1; page <= doc.pageCount(); ++page)
        for (const PrintItem &it : doc.pages[page - 1].items) {
            if (it.kind != PrintItem::Kind::Text) continue;
            if (it.text.startsWith(a.addr1.left(10))) {
                ++seen;
                EXPECT_TRUE(it.text.startsWith(QStringLiteral("1200 ")) && it.text.endsWith(QStringLiteral("SUITE 1200-B")))
                    << it.text.toStdString();
            }
            if (it.text.startsWith(a.city.left(10))) {
                ++seen;
                EXPECT_TRUE(it.text.contains(a.zipCode) && it.text.trimmed().endsWith(a.zipCode2))
                    << it.text.toStdString();
            }
        }
    return seen;
}

} // namespace billtest
