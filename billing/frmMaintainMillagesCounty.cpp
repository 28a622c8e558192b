/*
 * Builds the county millage window on the shared millage window: the county's real estate,
 * special, per capita and occupation rates with their discounts and penalties, beside two columns
 * of buttons. The base class gets the form name, the title, the first box, the county check and
 * column assignments, and the text Record Changed. loadBoxes fills the boxes from the county row
 * of Millfile and returns that row's key.
 */
#include "frmMaintainMillagesCounty.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "db.h"
#include "formkit.h"
#include "millage_form.h"
#include "millfile.h"

using namespace millageform;

frmMaintainMillagesCounty::frmMaintainMillagesCounty(QWidget *parent)
    : MillageWindow({QStringLiteral("frmMaintainMillagesCounty"), QStringLiteral("Maintain County Millages"),
                     QStringLiteral("txtCMR"), millage::checkCounty, millage::countyAssignments,
                     QStringLiteral("Record Changed")},
                    8265, 3675, parent)
{
    // The controls must exist before the name is read, because lblCountyName is created in
    // buildControls and is null until then.
    buildControls();
    try {
        // The first tbl_County row by rowid names the county; on a database error the label stays
        // empty.
        lblCountyName->setText(scalar(QStringLiteral("SELECT County FROM tbl_County ORDER BY rowid LIMIT 1")).toString());
    } catch (const DbError &) {
        // The name is shown only; the rates below still load and save.
    }
}

void frmMaintainMillagesCounty::buildControls()
{
    QGroupBox *f = rateFrame(this, "fraCountyMillages", QStringLiteral("County Millages"),
                             {"lblCountyMillage", "lblCountyDiscount", "lblCountyPenalty"});
    QLineEdit *cmr = box(f, "txtCMR", 8, 0, QStringLiteral("Enter County Real Estate Millage"));
    QLineEdit *cd = box(f, "txtCD", 8, 0, QStringLiteral("Enter County Discount"));
    QLineEdit *cp = box(f, "txtCP", 8, 0, QStringLiteral("Enter County Penalty"));
    QLineEdit *c1mr = box(f, "txtC1MR", 8, 0, QStringLiteral("Enter County Special Rela Estate Millage"));
    QLineEdit *name = box(f, "txtC1TaxName", 10, 10, QStringLiteral("Enter County Special Tax Name"));
    QLineEdit *cpc = box(f, "txtCPC", 8, 0, QStringLiteral("Enter County Per Capita Millage"));
    QLineEdit *cmo = box(f, "txtCMO", 8, 0, QStringLiteral("Enter County Occupation Millage"));
    QLineEdit *pccd = box(f, "txtPCCD", 8, 0, QStringLiteral("Enter County Discount"));
    QLineEdit *pccp = box(f, "txtPCCP", 8, 0, QStringLiteral("Enter County Penalty"));

    QGridLayout *g = gridOf(f);
    // Rows 1 and 4 hold rules, setting the real estate rates apart from the special rate above and
    // the per capita and occupation rates below.
    ruleRow(f, 1);
    rateRow(f, 2, QStringLiteral("County R/E:"), cmr, cd, cp);
    specialRow(f, 3, QStringLiteral("County"), c1mr, name);
    ruleRow(f, 4);
    rateRow(f, 5, QStringLiteral("County P/C:"), cpc);
    rateRow(f, 6, QStringLiteral("County Occu:"), cmo);
    // The per-capita discount and penalty stand between the P/C and Occu rows.
    g->addWidget(pccd, 5, 2, 2, 1, Qt::AlignCenter);
    g->addWidget(pccp, 5, 3, 2, 1, Qt::AlignCenter);
    // Stretching the row after the last one keeps rows 1 to 6 packed at the top when the frame
    // grows.
    g->setRowStretch(7, 1);

    // Accept and Reset make the first button column; Clear Screen, Print Screen and Exit make the
    // second, each column pushed to the top.
    const Buttons b = buttons(this);
    auto *first = new QVBoxLayout;
    first->addWidget(b.accept);
    first->addWidget(b.reset);
    first->addStretch(1);
    auto *second = new QVBoxLayout;
    second->addWidget(b.clearScreen);
    second->addWidget(b.printScreen);
    second->addWidget(b.exit);
    second->addStretch(1);

    lblCountyName = formkit::label(this, QStringLiteral("lblCountyName"), QString());
    lblCountyName->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblCountyName->setAlignment(Qt::AlignCenter);

    auto *row = new QHBoxLayout;
    row->addWidget(f);
    row->addLayout(first);
    row->addLayout(second);
    auto *all = new QVBoxLayout(this);
    all->setContentsMargins(6, 6, 6, 6);
    all->addWidget(lblCountyName);
    all->addLayout(row);

    QWidget *order[] = {cmr, cd, cp, c1mr, name, cpc, cmo, pccd, pccp, b.accept, b.reset, b.clearScreen, b.printScreen, b.exit};
    // Chains each widget to the next, so Tab runs through the rate boxes top to bottom and then
    // the buttons column by column.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connectButtons(b);
}

millage::RowKey frmMaintainMillagesCounty::loadBoxes()
{
    const std::optional<MillfileRow> county = millfile::readCountyRow();
    if (!county) rowNotOnFile(QStringLiteral("the county"));
    showBoxes(this, millage::countyBoxes(*county));
    // The key is the county row's own district, ward and tax year, which the header ties to the
    // year Accept writes.
    return {county->district, county->ward, county->taxYear};
}
