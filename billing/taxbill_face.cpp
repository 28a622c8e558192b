// The face's heading band, taxpayer block and tax table.
#include "taxbill_face.h"

namespace {
const QString kArial = QStringLiteral("ARIAL");
const QString kArialBold = QStringLiteral("ARIAL BOLD");
constexpr double kLeft = 500;
constexpr double kRight = 11050;
constexpr double kAssessmentEdge = 3000;
// The left column's texts end short of the schedule's column.
constexpr double kTableEnd = taxbill::kRightColumnX - 100;
const QString kRule = QStringLiteral("________");

QString millage(double rate) { return formatNumber(rate, QStringLiteral("###.####")); }
QString assessment(double value) { return formatNumber(value, QStringLiteral("###########0")); }
} // namespace

// The order matters. payableTo sets officeHoursX_ and leftColumnY_, which collectionNotice reads,
// and collectionNotice also reads bottom_ as the earlier regions leave it.
void TaxBillFace::draw(double pageTop)
{
    top_ = pageTop;
    headingBand();
    taxpayerBlock();
    tableHeader();
    if (school()) schoolTaxTable();
    else municipalTaxTable();
    payableTo();
    billNumber();
    escrowLine();
    paymentSchedule();
    scheduleNotice();
    placeOfficeHours();
    officeHours();
    copyLabel();
    // Drawn last: where it stands depends on whether it fits beside the hours.
    collectionNotice();
}

void TaxBillFace::headingBand()
{
    c_.setDrawWidth(5);
    c_.setBold(false);
    c_.setX(kLeft);
    c_.setY(top_);
    // A black band runs 600 to 950 below the origin. The title is printed in white inside it at
    // 650 and fitted between the margins. The colour goes back to black afterwards so later
    // regions print in black.
    c_.fillBox(kLeft, top_ + 600, kRight, top_ + 950, bgr(0, 0, 0));
    c_.setY(top_ + 650);
    c_.setFont(kArial, 11, true);
    c_.setColor(bgr(255, 255, 255));
    const QString title = (school() ? QStringLiteral("School Real Estate Tax Notice For Tax Year ")
                                    : QStringLiteral("Real Estate Tax Notice For Tax Year "))
                          + b_.yearText + QStringLiteral(" - ")
                          + (school() ? b_.twpboro.schoolName : b_.twpboro.twpboro).trimmed();
    c_.printLineFittedCentred(kLeft + 100, kRight - 100, title);
    c_.setBold(false);
    c_.setColor(bgr(0, 0, 0));
    c_.setSize(9);
}

// The name is upper-cased. One trailing empty line always follows the city line, and a missing
// address line adds one more each.
void TaxBillFace::taxpayerBlock(double end)
{
    const TaxBillAddress &a = b_.address;
    c_.setY(top_ + 1075);
    c_.printLineAt(kLeft, QStringLiteral("Taxes are due and payable and"));
    c_.printLineAt(kLeft, QStringLiteral("payment is requested from:"));
    c_.setBold(true);
    c_.moveY(50);
    c_.printLineAddressAt(600, end, a.name.toUpper());
    const bool noAddr1 = a.addr1.trimmed().isEmpty(), noAddr2 = a.addr2.trimmed().isEmpty();
    if (!noAddr1) c_.printLineAddressAt(600, end, a.addr1);
    if (!noAddr2) c_.printLineAddressAt(600, end, a.addr2);
    c_.printLineAddressAt(600, end, taxbill::cityLine(a));
    // Missing address lines are made up below, so the block keeps its height.
    if (noAddr1) c_.emptyLine();
    if (noAddr2) c_.emptyLine();
    c_.emptyLine();
}

void TaxBillFace::tableHeader()
{
    c_.setBold(false);
    // Pulls the header up into the trailing blank line that taxpayerBlock leaves.
    c_.moveY(-100);
    c_.setBold(true);
    c_.setUnderline(true);
    c_.printAt(kLeft, QStringLiteral("DESC"));
    c_.printAt(3500, QStringLiteral("MILLS"));
    c_.printLineAt(4500, QStringLiteral("FACE-TAX"));
    // Table rows start 25 below this rounded value; schoolTaxTable and municipalTaxTable both
    // depend on it being set first.
    headerRowBottom_ = static_cast<int>(taxbill::roundEven(c_.y()));
    // Thick bars under the words, below the font's own underline.
    c_.setDrawWidth(8);
    // The bars' x positions repeat the printAt positions above. Their widths are measured while
    // bold and underline are still on, so each bar matches its word.
    for (auto [x, word] : {std::pair{500.0, "DESC"}, std::pair{3500.0, "MILLS"}, std::pair{4500.0, "FACE-TAX"}})
        c_.line(x, headerRowBottom_, x + c_.width(QLatin1String(word)), headerRowBottom_);
    c_.setDrawWidth(5);
    c_.setBold(false);
    c_.setUnderline(false);
}

// The right edge of the bold "MILLS" heading. Rates are right-aligned to it, and bold is switched
// on only to measure, then turned off again.
double TaxBillFace::millsEdge()
{
    c_.setBold(true);
    const double edge = 3500 + c_.width(QStringLiteral("MILLS"));
    c_.setBold(false);
    return edge;
}

double TaxBillFace::faceTaxEdge()
{
    c_.setBold(true);
    const double edge = 4500 + c_.width(QStringLiteral("FACE-TAX"));
    c_.setBold(false);
    return edge;
}

void taxbill::printAssessmentLine(BillCanvas &c, const QString &label, const QString &figure)
{
    // If the figure is 600 wide, it starts at 2400 and the label must end by 2350.
    const double figureX = kAssessmentEdge - c.roundedWidth(figure);
    c.printFittedAt(kLeft, figureX - 50, label);
    c.printLineAt(figureX, figure);
}

void TaxBillFace::assessedValue()
{
    taxbill::printAssessmentLine(c_, QStringLiteral("ASSESSED VALUE -"), assessment(static_cast<double>(b_.amounts.assTotal)));
}

// Three rows add up. The face is school plus excFace, the exclusion row shows minus excFace, and
// TAX DUE shows school. With school 900 and excFace 150, that gives 1050, -150 and 900.
void TaxBillFace::schoolTaxTable()
{
    const TaxBillAmounts &m = b_.amounts;
    const TaxBillTwpboro &t = b_.twpboro;
    c_.setY(headerRowBottom_ + 25);
    const QString mills = millage(b_.millfile.smr);
    // A long name is set smaller rather than run into its mills.
    c_.printFittedAt(kLeft, millsEdge() - c_.width(mills) - 100, t.schoolName.trimmed());
    c_.printRightAt(millsEdge(), mills);
    c_.printLineRightAt(faceTaxEdge(), billtext::taxAmount(m.school + m.excFace));

    // The district code joined to the ward; only "130" names its school here instead of the
    // municipality.
    const bool schoolDistrict = t.district + t.ward == QLatin1String("130");
    // The exclusion row prints only when hfFlag is "A". Otherwise an empty line holds its place.
    const bool exclusion = m.hfFlag == QLatin1String("A");
    const QString exclusionText = QStringLiteral("EXCLUSION");
    c_.printFittedAt(kLeft, exclusion ? millsEdge() - c_.width(exclusionText) - 100 : kTableEnd,
                     t.district + QStringLiteral(" - ") + (schoolDistrict ? t.schoolName : t.twpboro).trimmed());
    if (exclusion) {
        c_.printRightAt(millsEdge(), exclusionText);
        c_.printLineRightAt(faceTaxEdge(), billtext::taxAmount(-m.excFace));
    } else {
        c_.emptyLine();
    }
    // Raises the position back into the row just printed, so the rule sits above the TAX DUE row.
    c_.moveY(-175);
    const double ruleEnd = 4500 + c_.width(QStringLiteral("FACE-TAX"));
    c_.underscoreRule(ruleEnd - c_.width(kRule), ruleEnd);

    // "TAX DUE" is measured in the regular face, where it is printed. The PIN line is set bold and
    // fitted to end 100 short of where "TAX DUE" begins.
    c_.setFace(kArialBold);
    c_.setBold(true);
    const QString taxDue = QStringLiteral("TAX DUE");
    c_.setFace(kArial);
    c_.setBold(false);
    const double taxDueX = millsEdge() - c_.width(taxDue);
    c_.setFace(kArialBold);
    c_.setBold(true);
    c_.printFittedAt(kLeft, taxDueX - 100, QStringLiteral("PIN #: ") + taxbill::pinText(b_.parcel.map));
    c_.setFace(kArial);
    c_.setBold(false);
    c_.printRightAt(millsEdge(), taxDue);
    c_.printLineRightAt(faceTaxEdge(), billtext::taxAmount(m.school));

    c_.moveY(100);
    c_.printLineFittedAt(kLeft, kTableEnd, b_.parcel.desc1);
    c_.emptyLine();
    assessedValue();
    // The Act 1 lines appear only for a positive excFace; otherwise three empty lines stand in
    // their place.
    if (m.excFace > Money()) {
        const double exclusion = m.hsExclusion + m.fsExclusion;
        taxbill::printAssessmentLine(c_, QStringLiteral("ACT 1 EXCLUSION -"), assessment(-exclusion));
        c_.moveY(-150);
        c_.underscoreRule(kAssessmentEdge - c_.roundedWidth(kRule), kAssessmentEdge);
        // The adjusted total subtracts both exclusions from the assessment: 100000 - 15000 - 0
        // gives 85000.
        taxbill::printAssessmentLine(c_, QStringLiteral("ACT 1 ADJ. TOTAL -"),
                                     assessment(static_cast<double>(m.assTotal) - m.hsExclusion - m.fsExclusion));
        c_.moveY(150);
    } else {
        for (int i = 0; i < 3; ++i) c_.emptyLine();
    }
}

// A single tax row carries the municipal total, meaning Twp plus the three special faces. The bill
// and PIN lines then go in bold, followed by the description and the assessed value.
void TaxBillFace::municipalTaxTable()
{
    const TaxBillTwpboro &t = b_.twpboro;
    c_.setY(headerRowBottom_ + 25);
    const QString mills = millage(b_.millfile.tmr);
    c_.printFittedAt(kLeft, millsEdge() - c_.width(mills) - 100, t.district + QStringLiteral(" - ") + t.twpboro.trimmed());
    c_.printRightAt(millsEdge(), mills);
    c_.printLineRightAt(faceTaxEdge(), billtext::taxAmount(b_.amounts.municipal));
    c_.emptyLine();
    c_.emptyLine();
    c_.setFace(kArialBold);
    c_.setBold(true);
    c_.printLineFittedAt(kLeft, kTableEnd, QStringLiteral("BILL #: ") + b_.parcel.billNo);
    c_.printLineFittedAt(kLeft, kTableEnd, QStringLiteral("PIN #: ") + taxbill::pinText(b_.parcel.map));
    c_.setFace(kArial);
    c_.setBold(false);
    c_.moveY(50);
    c_.printLineFittedAt(kLeft, kTableEnd, b_.parcel.desc1);
    assessedValue();
    c_.emptyLine();
    c_.emptyLine();
}
