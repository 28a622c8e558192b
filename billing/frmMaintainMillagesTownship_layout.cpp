// The municipal millage window's controls and how they are laid out.
#include "frmMaintainMillagesTownship.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include "formkit.h"
#include "millage_form.h"

using namespace millageform;

namespace {

// Width given to every rate box on this window; the special tax name box in shownRates gets two
// more, 9.
constexpr int kRateChars = 7;

// "&Early Billing" or "&Late Billing": seven bill lines, the phone number and
// the escrow notice beside the seven dates and their button.
QGroupBox *billingFrame(QWidget *window, const char *name, const QString &caption, const QString &prefix,
                        const char *buttonName, int billTextLength)
{
    QGroupBox *f = formkit::frame(window, QLatin1String(name), caption);
    auto *g = new QGridLayout(f);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    for (int n = 1; n <= 7; ++n) {
        // Box names come from the prefix: "txt" gives txtLine1 to txtLine7 and txtTCPhone,
        // "txtLate" gives txtLateLine1 to txtLateLine7 and txtLateTCPhone.
        const QByteArray boxName = (prefix + QStringLiteral("Line%1").arg(n)).toLatin1();
        g->addWidget(formkit::label(f, QStringLiteral("Line %1:").arg(n)), n - 1, 0, Qt::AlignRight);
        // The longest bill text comes from the edition's Layout, 75 unless an edition sets
        // another.
        QLineEdit *line = box(f, boxName.constData(), 24, billTextLength);
        line->setMaximumWidth(QWIDGETSIZE_MAX); // takes what the dates leave
        g->addWidget(line, n - 1, 1);
    }
    const QByteArray phone = (prefix + QStringLiteral("TCPhone")).toLatin1();
    g->addWidget(formkit::label(f, QStringLiteral("Phone #:")), 7, 0, Qt::AlignRight);
    g->addWidget(box(f, phone.constData(), 14, 14), 7, 1, Qt::AlignLeft);
    // Only the prefix "txt" yields chkPrintEscrow; any other prefix, "txtLate" here, yields
    // chkLatePrintEscrow.
    const QString escrow = prefix == QLatin1String("txt") ? QStringLiteral("chkPrintEscrow") : QStringLiteral("chkLatePrintEscrow");
    g->addWidget(formkit::checkBox(f, escrow, QStringLiteral("Print: If taxes are escrowed, forward bill to mort. holder.")),
                 8, 0, 1, 2);
    // The dates start at row 0, column 2, to the right of the bill lines.
    dateRows(g, 0, 2, f, prefix);
    auto *calc = formkit::button(f, QLatin1String(buttonName), QStringLiteral("Figure Dates On Mail Date"));
    // The button sits below the dates, spanning rows 7 and 8 and columns 2 and 3, beside the phone
    // and escrow rows. buildControls finds it later by its object name.
    g->addWidget(calc, 7, 2, 2, 2, Qt::AlignCenter);
    // Only column 1 stretches, so widening the window widens the bill lines and leaves the labels
    // and dates as they are.
    g->setColumnStretch(1, 1);
    return f;
}

// A billing time frame: its two options, which exclude each other.
QGroupBox *timeFrame(QWidget *window, const QString &caption, const char *early, const QString &earlyCaption,
                     const char *late, const QString &lateCaption, bool editable)
{
    QGroupBox *f = formkit::frame(window, QString(), caption);
    auto *v = new QVBoxLayout(f);
    v->setSpacing(2);
    v->addWidget(formkit::option(f, QLatin1String(early), earlyCaption));
    v->addWidget(formkit::option(f, QLatin1String(late), lateCaption));
    // A frame built with editable false keeps its options visible but disabled; the school's is
    // the only one built so.
    f->setEnabled(editable);
    // The 16 pixels are added to the caption's width so the frame never clips its title.
    f->setMinimumWidth(f->fontMetrics().horizontalAdvance(caption) + 16); // the caption whole
    return f;
}

// The county's or the school's rates, shown for reference: boxes for R/E
// (millage, discount, penalty), the special tax (millage, tax name), P/C (rate,
// discount, penalty) and Occu.
QGroupBox *shownRates(QWidget *window, const char *name, const QString &body, const std::array<const char *, 9> &boxes)
{
    // The frame caption is the body plus " Millages", for example "County Millages".
    QGroupBox *f = rateFrame(window, name, body + QStringLiteral(" Millages"));
    // Index 4 is the tax name box. It gets nine characters and 10 as the further argument; every
    // other box gets kRateChars and 0.
    const auto shown = [&](int i) { return shownBox(f, boxes[i], i == 4 ? kRateChars + 2 : kRateChars, i == 4 ? 10 : 0); };
    rateRow(f, 1, body + QStringLiteral(" R/E:"), shown(0), shown(1), shown(2));
    specialRow(f, 2, body, shown(3), shown(4));
    rateRow(f, 3, body + QStringLiteral(" P/C:"), shown(5), shown(6), shown(7));
    rateRow(f, 4, body + QStringLiteral(" Occu:"), shown(8));
    return f;
}

} // namespace

// The left column puts lblTwpBoro above the rate frames and the button column. The right side
// holds the time frames, the two billing frames and, if the Layout keeps them, the installment
// dates. Only billTextLength and installmentDates are read here.
void frmMaintainMillagesTownship::buildControls(const Layout &layout)
{
    // Rate frames: the municipal one editable, the county and school ones shown only.
    QGroupBox *twp = rateFrame(this, "fraTwpMillages", QStringLiteral("Township/Borough/City Millages"));
    // The municipal boxes use box() and can be edited, unlike the shownBox() boxes of the county
    // and school frames.
    rateRow(twp, 1, QStringLiteral("Twp/Boro/City R/E:"), box(twp, "txtTMR", kRateChars), box(twp, "txtTD", kRateChars),
            box(twp, "txtTP", kRateChars));
    rateRow(twp, 2, QStringLiteral("County Library:"), box(twp, "txtLMR", kRateChars));
    rateRow(twp, 3, QStringLiteral("Twp/Boro/City P/C:"), box(twp, "txtTPC", kRateChars),
            box(twp, "txtPCTD", kRateChars), box(twp, "txtPCTP", kRateChars));
    rateRow(twp, 4, QStringLiteral("Twp/Boro/City Occu:"), box(twp, "txtTMO", kRateChars));

    // The nine names must follow shownRates' order: R/E millage, discount and penalty; special
    // millage and tax name; P/C rate, discount and penalty; Occu.
    QGroupBox *county = shownRates(this, "fraCountyMillages", QStringLiteral("County"),
                                   {"txtCMR", "txtCD", "txtCP", "txtC1MR", "txtC1TaxName", "txtCPC", "txtPCCD", "txtPCCP", "txtCMO"});
    QGroupBox *school = shownRates(this, "fraSchoolMillages", QStringLiteral("School"),
                                   {"txtSMR", "txtSD", "txtSP", "txtS1MR", "txtS1TaxName", "txtSPC", "txtPCSD", "txtPCSP", "txtSMO"});

    const Buttons b = buttons(this);
    auto *buttonColumn = new QVBoxLayout;
    // The buttons stack in this order from top to bottom. The stretch under them keeps them at the
    // top.
    for (QPushButton *p : {b.accept, b.reset, b.clearScreen, b.printScreen, b.exit}) buttonColumn->addWidget(p);
    buttonColumn->addStretch(1);

    auto *rates = new QVBoxLayout;
    for (QGroupBox *f : {twp, county, school}) rates->addWidget(f);
    auto *tolerance = new QHBoxLayout;
    tolerance->addWidget(formkit::label(this, QStringLiteral("Overage / Underage Tolerance:")));
    tolerance->addWidget(box(this, "txtTolerance", 6, 4));
    tolerance->addStretch(1);
    rates->addLayout(tolerance);
    rates->addStretch(1);

    // Right side: the time frames across the top, the two billing frames, the installment dates.
    auto *frames = new QHBoxLayout;
    // Each time frame's two options exclude each other only within their own frame, so each body's
    // early or late choice stands on its own.
    frames->addWidget(timeFrame(this, QStringLiteral("Twp/Boro/City Billing Time Frame"), "optBillTwpEarly",
                                QStringLiteral("Bill Twp/Boro/City Early"), "optBillTwpLate",
                                QStringLiteral("Bill Twp/Boro/City Late"), true));
    frames->addWidget(timeFrame(this, QStringLiteral("County Billing Time Frame"), "optBillCountyEarly",
                                QStringLiteral("Bill County Early"), "optBillCountyLate",
                                QStringLiteral("Bill County Late"), true));
    frames->addWidget(timeFrame(this, QStringLiteral("School Billing Time Frame"), "optBillSchoolEarly",
                                QStringLiteral("Bill School Early"), "optBillSchoolLate",
                                QStringLiteral("Bill School Late"), false));

    auto *right = new QVBoxLayout;
    right->addLayout(frames);
    right->addWidget(billingFrame(this, "fraEarly", QStringLiteral("&Early Billing"), QStringLiteral("txt"),
                                  "cmdCalcDatesEarly", layout.billTextLength));
    right->addWidget(billingFrame(this, "fraLate", QStringLiteral("&Late Billing"), QStringLiteral("txtLate"),
                                  "cmdCalcDatesLate", layout.billTextLength));
    // When kept, the three payment dates sit in one row, each label centred over its box
    // txtPayment1Date to txtPayment3Date.
    if (layout.installmentDates) {
        QGroupBox *payments =
            formkit::frame(this, QStringLiteral("fraInstallmentDates"), QStringLiteral("Installment Payment Dates"));
        auto *p = new QGridLayout(payments);
        p->setVerticalSpacing(2);
        for (int n = 1; n <= 3; ++n) {
            p->addWidget(formkit::label(payments, QStringLiteral("Payment %1 Date:").arg(n)), 0, n - 1, Qt::AlignCenter);
            p->addWidget(box(payments, QStringLiteral("txtPayment%1Date").arg(n).toLatin1().constData(), 10, 10), 1,
                         n - 1, Qt::AlignCenter);
        }
        right->addWidget(payments);
    }
    right->addStretch(1);

    // The label starts empty. The box frame and bold font mark it out above the rates.
    lblTwpBoro = formkit::label(this, QStringLiteral("lblTwpBoro"), QString());
    lblTwpBoro->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblTwpBoro->setAlignment(Qt::AlignCenter);
    QFont bold = lblTwpBoro->font();
    bold.setBold(true);
    lblTwpBoro->setFont(bold);

    auto *left = new QHBoxLayout;
    left->addLayout(rates);
    left->addLayout(buttonColumn);
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(lblTwpBoro);
    leftColumn->addLayout(left);

    auto *all = new QHBoxLayout(this);
    all->setContentsMargins(6, 6, 6, 6);
    all->addLayout(leftColumn);
    // The stretch factor of 1 gives any extra width to the right side, where the bill lines take
    // it.
    all->addLayout(right, 1);

    connectButtons(b);
    // These lookups depend on the object names passed to billingFrame above; renaming a button
    // there disconnects its slot.
    connect(findChild<QPushButton *>(QStringLiteral("cmdCalcDatesEarly")), &QPushButton::clicked, this,
            &frmMaintainMillagesTownship::cmdCalcDatesEarly_Click);
    connect(findChild<QPushButton *>(QStringLiteral("cmdCalcDatesLate")), &QPushButton::clicked, this,
            &frmMaintainMillagesTownship::cmdCalcDatesLate_Click);
}
