/*
 * Works out every text of one printed receipt copy without drawing anything. loadReceiptSource
 * gathers the data into one ReceiptSource: the TCReceipt row, the first tbl_District row, the
 * collector's municipality row, the county and municipal Millfile rows, and up to three special
 * taxes. buildReceiptText combines that source with the calling window's box texts and the print
 * date to make a ReceiptText. It uses receiptCityLine for the address lines and receiptTaxLines
 * for the tax block. Mills and money go through FormatRightJustified with the fixed patterns
 * below, so the printed columns line up.
 */
#include "receiptprint_engine.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include "db.h"
#include "format.h"
#include "millfile.h"
#include "paymentinfo.h"

namespace {

const QString kMillsPattern = QStringLiteral("###.000");
const QString kAmountPattern = QStringLiteral("$#,###,###.##");
const QString kAssessmentPattern = QStringLiteral("###,###,###,###");

bool isBlank(const QString &s) { return s.trimmed().isEmpty(); }

QString flagOf(const QSqlQuery &q, const char *column) { return q.value(QLatin1String(column)).toString(); }

// Null or blank stored text gives nullopt, which callers turn into an invalid QDate; other text is
// trimmed before it is read as an ISO date.
std::optional<QDate> storedDate(const QVariant &v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return fromIsoDate(v.toString().trimmed());
}

// Mills print with three decimals; amounts print with a dollar sign, grouping and two decimals,
// each right-justified to its pattern.
QString mills(double rate) { return FormatRightJustified(rate, kMillsPattern); }
QString amount(Money m) { return FormatRightJustified(m, kAmountPattern); }

// The municipality's word on the receipt; none for a code other than T, B, C.
QString municipalWord(const QString &btFlag)
{
    const QString f = btFlag.trimmed();
    if (f == QLatin1String("T")) return QStringLiteral("Township");
    if (f == QLatin1String("B")) return QStringLiteral("Borough");
    if (f == QLatin1String("C")) return QStringLiteral("City");
    return {};
}

// Maps a pay flag to the footer's period word: D, F or P; any other flag, blank included, gives an
// empty word.
QString periodWord(const QString &flag)
{
    const QString f = flag.trimmed();
    if (f == QLatin1String("D")) return QStringLiteral("Discount");
    if (f == QLatin1String("F")) return QStringLiteral("Face");
    if (f == QLatin1String("P")) return QStringLiteral("Penalty");
    return {};
}

// For body School and flag F this gives "School paid at Face. ". An empty body (unknown municipal
// code) or an unknown flag gives nothing, so that part drops out of the footer. The trailing space
// separates parts and the caller trims the last one.
QString paidAt(const QString &body, const QString &flag)
{
    const QString period = periodWord(flag);
    if (body.isEmpty() || period.isEmpty()) return {};
    return body + QStringLiteral(" paid at ") + period + QStringLiteral(". ");
}

// Splits the stored yyyymmddnnnn number into groups, so 202403150007 prints as 2024-03-15-0007. A
// shorter number gives short or empty groups, because mid stops at the string's end.
QString receiptNumberText(const QString &recNum)
{
    return recNum.mid(0, 4) + u'-' + recNum.mid(4, 2) + u'-' + recNum.mid(6, 2) + u'-' + recNum.mid(8, 4);
}

// Blank assessment text counts as zero, and so does any text parseTypedWhole rejects.
qint64 wholeNumber(const QString &text) { return parseTypedWhole(text, Blank::IsZero).value_or(0); }

} // namespace

// The steps run in this order because the Millfile and special-tax lookups are keyed on the
// district and ward read from tbl_District. If there is no district row, those lookups run with
// empty keys.
ReceiptSource loadReceiptSource(const QString &recNum)
{
    ReceiptSource src;

    QSqlQuery r = runQuery(QStringLiteral("SELECT * FROM TCReceipt WHERE Recnum = ?"), {recNum});
    // Only a missing receipt throws. Every later lookup that finds nothing leaves its fields at
    // their defaults.
    if (!r.next()) throw DbError(QStringLiteral("Receipt %1 is not on file.").arg(recNum).toStdString());
    ReceiptRow &row = src.receipt;
    row.recNum = r.value(QStringLiteral("Recnum")).toString();
    row.billNo = r.value(QStringLiteral("BillNo")).toString();
    // An empty VDate leaves an invalid date, which buildReceiptText reads as not voided.
    row.rDate = storedDate(r.value(QStringLiteral("RDate"))).value_or(QDate());
    row.vDate = storedDate(r.value(QStringLiteral("VDate"))).value_or(QDate());
    row.cPayFlag = flagOf(r, "CPayFlag");
    row.tPayFlag = flagOf(r, "TPayFlag");
    row.sPayFlag = flagOf(r, "SPayFlag");
    row.pay1Flag = flagOf(r, "Pay1Flag");
    row.pay2Flag = flagOf(r, "Pay2Flag");
    row.pay3Flag = flagOf(r, "Pay3Flag");
    const QStringList &cols = Funds::columns();
    // Amounts are stored by index in Funds::columns() order, which is the order receiptTaxLines
    // relies on when it looks them up by name.
    for (int i = 0; i < cols.size(); ++i) row.amounts[i] = Money::fromDb(r.value(cols[i]));

    ReceiptMunicipality &m = src.municipality;
    // Only the first district row by rowid is used. An empty table leaves district and ward blank.
    QSqlQuery d = runQuery(QStringLiteral("SELECT District, Ward FROM tbl_District ORDER BY rowid LIMIT 1"));
    if (d.next()) {
        m.district = d.value(0).toString();
        m.ward = d.value(1).toString();
    }
    const QSqlRecord t = collectorMunicipalityRow();
    m.twpboro = t.value(QStringLiteral("Twpboro")).toString();
    m.btFlag = t.value(QStringLiteral("BTFlag")).toString();

    ReceiptRates &rates = src.rates;
    // The county's own Millfile row supplies the county mills (its SMR) and the name and rate of
    // the C1Face special-tax line.
    if (const std::optional<MillfileRow> county = millfile::readCountyRow()) {
        rates.countyMills = county->smr;
        rates.countySpecialName = county->s1TaxName.trimmed();
        rates.countySpecialMills = county->s1mr;
    }
    // The municipality's row supplies the tax year, the three heading lines and the library,
    // municipal, school and school special rates.
    if (const std::optional<MillfileRow> c = millfile::readRow(m.district, m.ward)) {
        rates.taxYear = c->taxYear;
        rates.line1 = c->line[0];
        rates.line2 = c->line[1];
        rates.line3 = c->line[2];
        rates.lmr = c->lmr;
        rates.tmr = c->tmr;
        rates.smr = c->smr;
        rates.s1mr = c->s1mr;
        rates.s1TaxName = c->s1TaxName;
    }
    // The fund columns S1Face to S3Face follow the special taxes in key order.
    QSqlQuery s = runQuery(
        QStringLiteral("SELECT Desc1, Mill FROM Spectax WHERE District = ? AND Ward = ? ORDER BY TaxKey LIMIT 3"),
        {m.district, m.ward});
    // LIMIT 3 keeps slot within the three-element arrays. Fewer rows leave the later names empty
    // and their mills zero.
    for (int slot = 0; s.next(); ++slot) {
        rates.specialTaxNames[slot] = s.value(0).toString().trimmed();
        rates.specialTaxMills[slot] = s.value(1).toDouble();
    }
    return src;
}

// Example: city "Newtown  ", state "PA", zip "18940" and zip2 "1234" give "Newtown, PA.
// 18940-1234". With no state the result is "Newtown, 18940".
QString receiptCityLine(const QString &city, const QString &state, const QString &zip, const QString &zip2)
{
    QString line = city;
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
    // add skips the separator when nothing comes before the part, so an empty city leaves no
    // leading comma.
    const auto add = [&line](const QString &separator, const QString &part) {
        line = line.isEmpty() ? part : line + separator + part;
    };
    if (!isBlank(state)) add(QStringLiteral(", "), state + u'.');
    if (!isBlank(zip)) add(isBlank(state) ? QStringLiteral(", ") : QStringLiteral("  "), zip);
    // The line is trimmed before the hyphen, so no blank sits between the zip and its extension.
    if (!isBlank(zip2)) line = line.trimmed() + u'-' + zip2;
    return line;
}

// Builds the county, municipal and school parts in that order; a part is built only when its pay
// flag is non-blank.
QList<TaxLineText> receiptTaxLines(const ReceiptRow &r, const ReceiptMunicipality &m, const ReceiptRates &rates)
{
    // Looks up each fund amount by column name. The name must appear in Funds::columns() for the
    // index to be valid.
    auto a = [&r](const char *column) { return r.amounts[Funds::columns().indexOf(QLatin1String(column))]; };
    // True when any of the three installment flags is P.
    const auto installmentAtPenalty = [&r] {
        return r.pay1Flag.trimmed() == QLatin1String("P") || r.pay2Flag.trimmed() == QLatin1String("P")
            || r.pay3Flag.trimmed() == QLatin1String("P");
    };
    const auto is = [](const QString &flag, const char *value) { return flag.trimmed() == QLatin1String(value); };

    // One line of a part: the discount shows only for a discount payment,
    // the penalty only where `showPenalty` says; the total always adds all three.
    const auto line = [&](const QString &description, double rate, Money face, Money disc, Money pen,
                          const QString &flag, bool showPenalty) {
        TaxLineText t;
        t.year = rates.taxYear;
        t.description = description;
        t.mills = mills(rate);
        t.face = amount(face);
        // The total still adds the stored discount and penalty, even when their columns are left
        // empty.
        if (is(flag, "D")) t.discount = amount(disc);
        if (showPenalty) t.penalty = amount(pen);
        t.total = amount(face + disc + pen);
        return t;
    };

    QList<TaxLineText> lines;
    const QString &cf = r.cPayFlag, &tf = r.tPayFlag, &sf = r.sPayFlag;
    if (!isBlank(cf)) {
        // The county line's mills combine the library rate with the county rate, and its figures
        // add the County and Library funds.
        lines << line(QStringLiteral("COUNTY"), rates.lmr + rates.countyMills, a("County") + a("Library"),
                      a("DCounty") + a("DLibrary"), a("PCounty") + a("PLibrary"), cf, is(cf, "P"));
        // A nonzero library rate adds a caption-only LIBRARY line, which has a year and
        // description but no figures.
        if (rates.lmr != 0) {
            TaxLineText caption;
            caption.year = rates.taxYear;
            caption.description = QStringLiteral("LIBRARY");
            lines << caption;
        }
        // The county special-tax line prints only when its C1Face amount is nonzero.
        if (!a("C1Face").isZero())
            lines << line(rates.countySpecialName, rates.countySpecialMills, a("C1Face"), a("DC1Face"), a("PC1Face"),
                          cf, is(cf, "P"));
    }
    // The municipal line is titled with the upper-cased word, so code T gives TOWNSHIP. An unknown
    // code gives an empty description.
    if (!isBlank(tf)) {
        // Installments may be booked under either part's flag; an installment
        // paid late shows its penalty on the part that carries them.
        lines << line(municipalWord(m.btFlag).toUpper(), rates.tmr, a("Twp"), a("DTwp"), a("PTwp"), tf,
                      is(tf, "P") || (is(tf, "I") && installmentAtPenalty()));
        const char *faces[3] = {"S1Face", "S2Face", "S3Face"};
        const char *discounts[3] = {"DS1Face", "DS2Face", "DS3Face"};
        const char *penalties[3] = {"PS1Face", "PS2Face", "PS3Face"};
        // Special taxes 1 to 3 use slots 0 to 2 of the names and mills loaded in TaxKey order. A
        // zero face skips the line.
        for (int i = 0; i < 3; ++i) {
            if (a(faces[i]).isZero()) continue;
            lines << line(rates.specialTaxNames[i], rates.specialTaxMills[i], a(faces[i]), a(discounts[i]),
                          a(penalties[i]), tf, is(tf, "P"));
        }
    }
    if (!isBlank(sf)) {
        lines << line(QStringLiteral("SCHOOL"), rates.smr, a("School"), a("DSchool"), a("PSchool"), sf,
                      is(sf, "P") || (is(sf, "I") && installmentAtPenalty()));
        if (!a("Sch1Face").isZero())
            lines << line(rates.s1TaxName, rates.s1mr, a("Sch1Face"), a("DSch1Face"), a("PSch1Face"), sf,
                          is(sf, "P"));
    }
    return lines;
}

ReceiptText buildReceiptText(const ReceiptPrintData &d, const ReceiptSource &src, const QDate &printDate,
                             bool duplicate)
{
    const ReceiptRow &r = src.receipt;
    const ReceiptMunicipality &m = src.municipality;
    const ReceiptRates &rates = src.rates;
    ReceiptText t;

    t.line1 = rates.line1.trimmed();
    t.collectorTitle = m.twpboro.trimmed() + QStringLiteral(" Tax Collector");
    t.line2 = rates.line2.trimmed();
    t.line3 = rates.line3.trimmed();

    // Always four payor lines: an empty line stands in for each missing address line.
    {
        // Payor lines always come to four. With both addresses: payor, addr1, addr2, city. With
        // one address: blank, payor, address, city. With none: blank, payor, city, blank.
        const bool a1 = !isBlank(d.payorAddr1), a2 = !isBlank(d.payorAddr2);
        QStringList lines;
        if (!a1 || !a2) lines << QString();
        lines << d.payor;
        if (a1) lines << d.payorAddr1;
        if (a2) lines << d.payorAddr2;
        lines << receiptCityLine(d.payorCity, d.payorState, d.payorZip, d.payorZip2);
        if (!a1 && !a2) lines << QString();
        for (int i = 0; i < 4; ++i) t.payorLines[i] = lines.value(i);
    }
    // Always five owner lines.
    {
        // Owner lines always come to five. For example, with no co-owner and no addresses the
        // lines are blank, name, city, blank, blank. With a co-owner and one address they are
        // blank, name, co-owner, address, city.
        const bool co = !isBlank(d.coOwner), a1 = !isBlank(d.addr1), a2 = !isBlank(d.addr2);
        QStringList lines;
        if (!a1 || !a2) lines << QString();
        lines << d.name;
        if (co) lines << d.coOwner;
        if (a1) lines << d.addr1;
        if (a2) lines << d.addr2;
        lines << receiptCityLine(d.city, d.state, d.zip, d.zip2);
        if (!co) lines << QString();
        if (!a1 && !a2) lines << QString();
        for (int i = 0; i < 5; ++i) t.ownerLines[i] = lines.value(i);
    }
    t.checkLine = QStringLiteral("Check #/Cash: ") + d.checkText;

    t.receiptNumber = QStringLiteral("Receipt #: ") + receiptNumberText(r.recNum);
    t.paymentFor = QStringLiteral("Payment For Tax Year ") + rates.taxYear;
    t.dateLabel = QStringLiteral("DATE: ");
    t.printDate = formatDate(printDate, QStringLiteral("mm/dd/yyyy"));

    t.controlLine = QStringLiteral("Control #: ") + m.district + u'-' + m.ward + u'-' + d.control;
    t.billLine = QStringLiteral("Bill #: ") + r.billNo;
    t.mapLine = QStringLiteral("Map #: ") + d.map3 + u'-' + d.map4 + u'-' + d.map5;
    t.municipalityName = m.twpboro;
    t.description = {d.desc1, d.desc2, d.desc3};
    // The total is land plus improvements, so 12000 and 48500 print 60,500.
    const qint64 land = wholeNumber(d.assLand), impr = wholeNumber(d.assImpr);
    t.land = FormatRightJustified(land, kAssessmentPattern);
    t.impr = FormatRightJustified(impr, kAssessmentPattern);
    t.total = FormatRightJustified(impr + land, kAssessmentPattern);

    t.taxTitle = QStringLiteral("REAL ESTATE TAX PAYMENT - TAX YEAR ") + rates.taxYear;
    t.taxLines = receiptTaxLines(r, m, rates);
    // The total payment sums every fund amount on the row, not only the amounts on the printed
    // lines.
    Money sum;
    for (Money v : r.amounts.values) sum += v;
    t.totalPayment = amount(sum);

    if (duplicate) t.duplicate = QStringLiteral("DUPLICATE RECEIPT");
    // With County at F and School at D, this yields "County paid at Face. School paid at
    // Discount." once trimmed.
    const QString words = (paidAt(QStringLiteral("County"), r.cPayFlag) + paidAt(municipalWord(m.btFlag), r.tPayFlag)
                           + paidAt(QStringLiteral("School"), r.sPayFlag))
                              .trimmed();
    t.credited = QStringLiteral("Your payment was credited on ") + formatDate(r.rDate, QStringLiteral("mm/dd/yy"))
        + u'.';
    if (!words.isEmpty()) t.credited += QStringLiteral(" (") + words + u')';
    // The copy is marked voided only when the void date is valid.
    if (r.vDate.isValid()) t.voided = QStringLiteral("VOIDED ") + formatDate(r.vDate, QStringLiteral("mm/dd/yyyy"));
    return t;
}
