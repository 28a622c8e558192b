/*
 * Builds the school millage window on the shared millage window: real estate, special, per capita
 * and occupation rates, the formula check box with its Steb and market ratios, billing dates, the
 * early or late billing choice, homestead and farmstead exclusions and three installment dates.
 * loadBoxes reads the Millfile rows for the collector's district and ward, names the school
 * district from tbl_Twpboro and fills the boxes from the collector row. cmdCalcDates_Click works
 * the billing dates out from the mail date box.
 */
#include "frmMaintainMillagesSchool.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include "db.h"
#include "formkit.h"
#include "millage_form.h"
#include "millfile.h"

using namespace millageform;

namespace {
// An exclusion is an assessed value: it shows whole up to the largest one a bill keeps.
QLineEdit *exclusionBox(QWidget *parent, const char *name)
{
    // Nine characters wide, then widened by fitNumbers so that formkit::kLargestWhole shows in
    // full.
    QLineEdit *e = box(parent, name, 9);
    formkit::fitNumbers(e, QLatin1String(formkit::kLargestWhole));
    return e;
}
} // namespace

// The last setting is the text Record Updated, where the county and township windows pass Record
// Changed; txtSMR is the first box.
frmMaintainMillagesSchool::frmMaintainMillagesSchool(QWidget *parent)
    : MillageWindow({QStringLiteral("frmMaintainMillagesSchool"), QStringLiteral("Maintain School Millages"),
                     QStringLiteral("txtSMR"), millage::checkSchool, millage::schoolAssignments,
                     QStringLiteral("Record Updated")},
                    8565, 8800, parent)
{
    buildControls();
}

void frmMaintainMillagesSchool::buildControls()
{
    constexpr int kChars = 8;
    QGroupBox *rates = rateFrame(this, "fraSchoolMillages", QStringLiteral("School Millages"));
    QGridLayout *g = gridOf(rates);
    // The rates grid: real estate in row 1, the special rate in 2, a rule in 3, the formula check
    // box across all four columns in 4, the ratios in 5, a rule in 6, then per capita and
    // occupation in 7 and 8.
    rateRow(rates, 1, QStringLiteral("School R/E:"), box(rates, "txtSMR", kChars), box(rates, "txtSD", kChars),
            box(rates, "txtSP", kChars));
    specialRow(rates, 2, QStringLiteral("School"), box(rates, "txtS1MR", kChars),
               box(rates, "txtS1TaxName", 10, 10));
    ruleRow(rates, 3);
    g->addWidget(formkit::checkBox(rates, QStringLiteral("chkFormula"),
                                   QStringLiteral("Use formula: (Assessment/Steb Ratio) x Market Ratio x Millage")),
                 4, 0, 1, 4);
    // Label and box pairs share row 5: the Steb ratio in columns 0 and 1, the market ratio in
    // columns 2 and 3.
    g->addWidget(formkit::label(rates, QStringLiteral("Steb Ratio:")), 5, 0, Qt::AlignRight);
    g->addWidget(box(rates, "txtStebRatio", kChars), 5, 1, Qt::AlignHCenter);
    g->addWidget(formkit::label(rates, QStringLiteral("Market Ratio:")), 5, 2, Qt::AlignRight);
    g->addWidget(box(rates, "txtMarketRatio", kChars), 5, 3, Qt::AlignHCenter);
    ruleRow(rates, 6);
    rateRow(rates, 7, QStringLiteral("School P/C:"), box(rates, "txtSPC", kChars), box(rates, "txtPCSD", kChars),
            box(rates, "txtPCSP", kChars));
    rateRow(rates, 8, QStringLiteral("School Occu:"), box(rates, "txtSMO", kChars));

    QGroupBox *dates = formkit::frame(this, QStringLiteral("fraBilling"), QStringLiteral("&Billing Dates"));
    auto *dg = new QGridLayout(dates);
    dg->setVerticalSpacing(3);
    // The date boxes take the prefix txt, the same prefix cmdCalcDates_Click hands to
    // figureDatesOnMailDate, so the two must change together.
    dateRows(dg, 0, 0, dates, QStringLiteral("txt"));

    QGroupBox *frame = formkit::frame(this, QStringLiteral("fraSchoolBilling"), QStringLiteral("School Billing Time Frame"));
    auto *fv = new QVBoxLayout(frame);
    for (QRadioButton *o : {formkit::option(frame, QStringLiteral("optBillSchoolEarly"), QStringLiteral("Bill School Early")),
                            formkit::option(frame, QStringLiteral("optBillSchoolLate"), QStringLiteral("Bill School Late"))}) {
        o->setEnabled(false); // shown only: no window but this one's loading sets it
        fv->addWidget(o);
    }

    QGroupBox *exclusion = formkit::frame(this, QStringLiteral("fraExclusion"), QStringLiteral("Exclusion Assessments"));
    auto *eg = new QGridLayout(exclusion);
    eg->addWidget(formkit::label(exclusion, QStringLiteral("Homestead Exclusion:")), 0, 0, Qt::AlignRight);
    eg->addWidget(exclusionBox(exclusion, "txtHSExclusion"), 0, 1);
    eg->addWidget(formkit::label(exclusion, QStringLiteral("Farmstead Exclusion:")), 1, 0, Qt::AlignRight);
    eg->addWidget(exclusionBox(exclusion, "txtFSExclusion"), 1, 1);

    auto *calc = formkit::button(this, QStringLiteral("cmdCalcDates"), QStringLiteral("Figure Dates On Mail Date"));

    auto *beside = new QVBoxLayout;
    beside->addWidget(frame);
    beside->addWidget(exclusion);
    beside->addWidget(calc);
    beside->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(dates);
    middle->addLayout(beside);

    QGroupBox *installments =
        formkit::frame(this, QStringLiteral("fraInstallmetDates"), QStringLiteral("Installment Payment Dates"));
    auto *ig = new QGridLayout(installments);
    // Makes txtPayment1Date to txtPayment3Date, each under its label in column n - 1; for example,
    // payment 2 has its label at row 0, column 1 and its box at row 1, column 1.
    for (int n = 1; n <= 3; ++n) {
        ig->addWidget(formkit::label(installments, QStringLiteral("Payment %1 Date:").arg(n)), 0, n - 1, Qt::AlignCenter);
        ig->addWidget(box(installments, QStringLiteral("txtPayment%1Date").arg(n).toLatin1().constData(), 10, 10), 1, n - 1,
                      Qt::AlignCenter);
    }

    const Buttons b = buttons(this);
    auto *buttonColumn = new QVBoxLayout;
    // All buttons share one column, and here Exit comes before Print Screen.
    for (QPushButton *p : {b.accept, b.reset, b.clearScreen, b.exit, b.printScreen}) buttonColumn->addWidget(p);
    buttonColumn->addStretch(1);

    auto *heading = new QHBoxLayout;
    heading->addWidget(formkit::label(this, QStringLiteral("School District:")));
    lblSchoolDist = formkit::label(this, QStringLiteral("lblSchoolDist"), QString());
    lblSchoolDist->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Stretch 1 lets the boxed school district name take the heading's spare width.
    heading->addWidget(lblSchoolDist, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(rates);
    left->addLayout(middle);
    left->addWidget(installments);
    left->addStretch(1);
    auto *body = new QHBoxLayout;
    // The left side takes all spare width, while the buttons keep their own.
    body->addLayout(left, 1);
    body->addLayout(buttonColumn);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(6, 6, 6, 6);
    all->addLayout(heading);
    all->addLayout(body);

    connectButtons(b);
    // Only the date button is wired here; the others go through connectButtons.
    connect(calc, &QPushButton::clicked, this, &frmMaintainMillagesSchool::cmdCalcDates_Click);
}

millage::RowKey frmMaintainMillagesSchool::loadBoxes()
{
    const millfile::Rows rows = millfile::readRows();
    // The school name is the first tbl_Twpboro row by rowid for the district and ward, looked up
    // before the collector row is checked.
    lblSchoolDist->setText(
        scalar(QStringLiteral("SELECT SchoolName FROM tbl_Twpboro WHERE District = ? AND Ward = ? ORDER BY rowid LIMIT 1"),
               {rows.district, rows.ward})
            .toString());
    // With no collector row, rowNotOnFile is told the district and ward that were read.
    if (!rows.collector) rowNotOnFile(QStringLiteral("district %1, ward %2").arg(rows.district, rows.ward));
    showBoxes(this, millage::schoolBoxes(*rows.collector));
    // The key is the district and ward that were read, plus the collector row's tax year.
    return {rows.district, rows.ward, rows.collector->taxYear};
}

void frmMaintainMillagesSchool::cmdCalcDates_Click()
{
    // Works from the boxes named with the txt prefix; an invalid mail date gives the message
    // shown.
    figureDatesOnMailDate(this, QStringLiteral("txt"), QStringLiteral("Mail Date Must Be A Valid Date"));
}
