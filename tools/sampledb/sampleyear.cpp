/*
 * Writes the settings of the sample tax year: the district and municipality rows, the county, two
 * Millfile rows (county and collector), the special taxes, and the lookup tables for states, land
 * use, printers and the first receipt and bill numbers. Rates come from the single SampleRates
 * instance that sampleRates() hands out. They are turned from whole ten-thousandths into numbers
 * as they are written. The land-use table is both written here and served to callers through
 * landUseCodes() and landUseDescription().
 */
#include "sampleyear.h"

#include <cstring>
#include <QStringList>
#include <QVariantList>
#include "money.h"
#include "samplewriter.h"

namespace sampledb {

// One static instance, built on the first call, so every caller reads the same defaults.
const SampleRates &sampleRates()
{
    static const SampleRates rates;
    return rates;
}

namespace {

// Code and description pairs, written to tbl_LandUse in this order and searched by
// landUseDescription().
const LandUseCode kLandUse[] = {
    {"100", "RESIDENTIAL - SINGLE FAMILY"},
    {"101", "RESIDENTIAL - TWO FAMILY"},
    {"102", "RESIDENTIAL - MOBILE HOME"},
    {"103", "RESIDENTIAL - APARTMENTS"},
    {"110", "RESIDENTIAL - VACANT LAND"},
    {"200", "COMMERCIAL"},
    {"210", "COMMERCIAL - VACANT LAND"},
    {"300", "INDUSTRIAL"},
    {"400", "AGRICULTURAL - FARM WITH DWELLING"},
    {"410", "AGRICULTURAL - VACANT LAND"},
    {"500", "EXEMPT - CHURCH"},
    {"510", "EXEMPT - GOVERNMENT"},
    {"520", "EXEMPT - SCHOOL"},
    {"600", "UTILITY"},
};

// Each entry becomes one row of tbl_States, in this order.
const char *const kStates[] = {
    "AK", "AL", "AR", "AS", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "GU", "HI", "IA",
    "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MP", "MS", "MT",
    "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA", "PR", "RI", "SC",
    "SD", "TN", "TX", "UT", "VA", "VI", "VT", "WA", "WI", "WV", "WY", "AA", "AE", "AP",
};

// Mills and per cents are stored as numbers.
QVariant rate(qint64 tenThousandths) { return static_cast<double>(tenThousandths) / 10000.0; }

// Each RowWriter here is a temporary whose statement serves a single row. The two Millfile rows
// have different column lists, so each needs its own INSERT.
void writeMillfile(const QSqlDatabase &db, const SampleRates &r)
{
    // The county row is keyed District "00", Ward "0". The collector database check in dbfiles
    // looks for a Millfile row with exactly that key.
    const QStringList county = {"District", "Ward", "TaxYear", "SMR", "S1MR", "S1TaxName", "SD", "SP",
                                "SPC", "SMO", "PCSD", "PCSP"};
    // rate() divides by 10000, so countyMills 29250 is written as 2.925 and countyDiscount 20000
    // as 2.0.
    RowWriter(db, "Millfile", county)
        .write({"00", "0", kTaxYear, rate(r.countyMills), rate(r.countySpecialMills), "DEBT SVC",
                rate(r.countyDiscount), rate(r.countyPenalty), 0.0, 0.0, 2.0, 10.0});

    // The collector's row: school rates in the S-columns, municipal rates,
    // library, billing time frames, both date sets, bill texts, tolerance.
    const QStringList columns = {
        "District", "Ward", "TaxYear",
        "SMR", "S1MR", "S1TaxName", "SD", "SP", "SPC", "SMO", "PCSD", "PCSP",
        "TMR", "LMR", "TD", "TP", "TPC", "TMO", "PCTD", "PCTP",
        "BillCounty", "BillTwp", "BillSchool",
        "MailDate", "DiscDate", "FaceDate1", "FaceDate2", "PenDate", "LastDate", "TaxDate",
        "LateMailDate", "LateDiscDate", "LateFaceDate1", "LateFaceDate2", "LatePenDate", "LateLastDate", "LateTaxDate",
        "Payment1Date", "Payment2Date", "Payment3Date",
        "LatePayment1Date", "LatePayment2Date", "LatePayment3Date",
        "Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7",
        "LateLine1", "LateLine2", "LateLine3", "LateLine4", "LateLine5", "LateLine6", "LateLine7",
        "TCPhone", "LateTCPhone", "PrintEscrow", "LatePrintEscrow",
        "PLine1", "PLine2", "LatePLine1", "LatePLine2",
        "Line1A", "Line2A", "Line3A", "Line4A", "Line5A",
        "SchoolFormula", "SchoolStebRatio", "SchoolMarketRatio",
        "School1Formula", "School1StebRatio", "School1MarketRatio",
        "HSExclusion", "FSExclusion", "Tolerance"};
    // Values line up one for one with the column list above, and that order is the only link
    // between a value and its column; write() throws DbError if the counts differ. The last value,
    // the tolerance, is one dollar in Money's database form.
    RowWriter(db, "Millfile", columns).write({
        kDistrict, kWard, kTaxYear,
        rate(r.schoolMills), rate(r.schoolSpecialMills), "BLDG FUND", rate(r.schoolDiscount), rate(r.schoolPenalty),
        5.0, 0.0, 2.0, 10.0,
        rate(r.twpMills), rate(r.libraryMills), rate(r.twpDiscount), rate(r.twpPenalty), 5.0, 0.0, 2.0, 10.0,
        "E", "E", "L",
        "2015-03-01", "2015-04-30", "2015-05-01", "2015-06-30", "2015-07-01", "2015-12-31", "2016-01-01",
        "2015-07-01", "2015-08-31", "2015-09-01", "2015-10-31", "2015-11-01", "2015-12-31", "2016-01-01",
        "2015-04-30", "2015-06-30", "2015-08-31",
        "2015-08-31", "2015-10-31", "2015-12-31",
        // The collector's name and address lines, then her office hours.
        "MARGARET A. HOLLOWAY, TAX COLLECTOR",
        "412 ORCHARD LANE, SUITE 2",
        "PELLISFORD, PA 17055-1142",
        "TUESDAY AND THURSDAY 9:00 AM TO 4:00 PM",
        "FIRST SATURDAY OF EACH MONTH 9:00 AM TO 12:00 NOON",
        "EVENINGS BY APPOINTMENT, PHONE (717) 555-0142",
        "CLOSED ON HOLIDAYS AND THE DAY AFTER THANKSGIVING",
        "MARGARET A. HOLLOWAY, TAX COLLECTOR",
        "412 ORCHARD LANE, SUITE 2",
        "PELLISFORD, PA 17055-1142",
        "MONDAY THROUGH THURSDAY 9:00 AM TO 5:00 PM",
        "FIRST SATURDAY OF EACH MONTH 9:00 AM TO 12:00 NOON",
        "EVENINGS BY APPOINTMENT, PHONE (717) 555-0142",
        "CLOSED ON HOLIDAYS AND THE DAY AFTER THANKSGIVING",
        "(717) 555-0142", "(717) 555-0143", 1, 1,
        "PAYMENTS MAY BE LEFT IN THE DROP BOX AT THE TOWNSHIP BUILDING",
        "POSTMARK DETERMINES THE DATE OF PAYMENT",
        "PAYMENTS MAY BE LEFT IN THE DROP BOX AT THE TOWNSHIP BUILDING",
        "INSTALLMENT COUPONS MUST ACCOMPANY EACH PAYMENT",
        "", "", "", "", "",
        "N", 1.0, 1.0,
        "N", 1.0, 1.0,
        r.hsExclusion, r.fsExclusion, Money::fromDollars(1).toDb()});
}

} // namespace

// The count goes out through count, taken from the array's size, so callers never hard-code the
// length; count must not be null, since it is written unconditionally.
const LandUseCode *landUseCodes(int *count)
{
    *count = static_cast<int>(std::size(kLandUse));
    return kLandUse;
}

// Linear search by exact code text, so code must not be null. An unknown code gives the empty
// text, not null.
const char *landUseDescription(const char *code)
{
    for (const LandUseCode &l : kLandUse)
        if (std::strcmp(l.code, code) == 0) return l.description;
    return "";
}

// Tables are written in a fixed order, each through its own RowWriter. The first refused row
// throws DbError, and nothing after it is written.
void writeYearSettings(const QSqlDatabase &db)
{
    const SampleRates &r = sampleRates();
    RowWriter(db, "tbl_District", {"District", "Ward"}).write({kDistrict, kWard});
    RowWriter(db, "tbl_Twpboro", {"District", "Ward", "Twpboro", "BTFlag", "SchoolName", "SchoolID", "CollectionAgency"})
        .write({kDistrict, kWard, "ELM TOWNSHIP", "T", "PELLISFORD AREA SCHOOL DISTRICT", 130, "T"});
    RowWriter(db, "tbl_County",
              {"County", "Addr1", "Addr2", "City", "State", "ZipCode", "CollectionName", "CollectionAddr1",
               "CollectionCity", "CollectionState", "CollectionZipCode", "CollectionZipCode2", "CollectionPhone"})
        .write({"OSTERVANE", "COURTHOUSE ANNEX, ROOM 104", "200 MARKET STREET",
                "HALDERBURG", "PA", "17013", "OSTERVANE COUNTY DELINQUENT TAX OFFICE", "200 MARKET STREET, SUITE 104",
                "HALDERBURG", "PA", "17013", "3387", "(717) 555-0190"});
    writeMillfile(db, r);

    // Written in reverse key order on purpose: readers must ask for TaxKey order.
    RowWriter spectax(db, "Spectax", {"District", "Ward", "TaxKey", "Desc1", "Mill"});
    spectax.write({kDistrict, kWard, "131002", "ST LIGHTS", rate(r.spec2Mills)});
    spectax.write({kDistrict, kWard, "131001", "FIRE TAX", rate(r.spec1Mills)});

    RowWriter states(db, "tbl_States", {"State"});
    for (const char *s : kStates) states.write({s});
    RowWriter landUse(db, "tbl_LandUse", {"LandUse", "Desc1"});
    for (const LandUseCode &l : kLandUse) landUse.write({l.code, l.description});
    RowWriter printers(db, "tbl_Printers", {"PrinterType", "DeviceName"});
    printers.write({"Letter", "Letter-Printer"});
    printers.write({"Receipt", "Receipt-Printer"});
    printers.write({"TaxBill", "TaxBill-Printer"});
    // Each counter table gets a single row holding 1.
    RowWriter(db, "TCReceiptNum", {"ReceiptNum"}).write({1});
    RowWriter(db, "TCBillNum", {"BillNum"}).write({1});
}

} // namespace sampledb
