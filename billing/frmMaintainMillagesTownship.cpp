/*
 * Builds the township, borough or city millage window, whose Layout decides whether installment
 * dates are kept and how tall the window is. loadBoxes names the township from tbl_Twpboro and
 * fills the boxes from the collector and county rows. Two handlers work out the early and late
 * billing dates from their own mail dates.
 */
#include "frmMaintainMillagesTownship.h"

#include <QLabel>
#include "db.h"
#include "formkit.h"
#include "millfile.h"

frmMaintainMillagesTownship::frmMaintainMillagesTownship(QWidget *parent) : frmMaintainMillagesTownship(Layout{}, parent) {}

// Without installment dates, both the check and the column assignments switch to their
// NoInstallmentDates forms, so the two always match; the width stays fixed and only the height
// comes from the layout.
frmMaintainMillagesTownship::frmMaintainMillagesTownship(const Layout &layout, QWidget *parent)
    : MillageWindow({QStringLiteral("frmMaintainMillagesTownship"), QStringLiteral("Maintain Township/Borough/City Millages"),
                     QStringLiteral("txtTMR"),
                     layout.installmentDates ? millageform::Check(millage::checkTownship)
                                             : millageform::Check(millage::checkTownshipNoInstallmentDates),
                     layout.installmentDates ? millageform::Columns(millage::townshipAssignments)
                                             : millageform::Columns(millage::townshipAssignmentsNoInstallmentDates),
                     QStringLiteral("Record Changed")},
                    14505, layout.heightTwips, parent)
{
    buildControls(layout);
    formkit::riseAboveCentre(this, 250);
}

millage::RowKey frmMaintainMillagesTownship::loadBoxes()
{
    const millfile::Rows rows = millfile::readRows();
    lblTwpBoro->setText(
        scalar(QStringLiteral("SELECT Twpboro FROM tbl_Twpboro WHERE District = ? AND Ward = ? ORDER BY rowid LIMIT 1"),
               {rows.district, rows.ward})
            .toString());
    if (!rows.collector) millageform::rowNotOnFile(QStringLiteral("district %1, ward %2").arg(rows.district, rows.ward));
    // townshipBoxes also gets the county row, which readRows returns beside the collector row.
    millageform::showBoxes(this, millage::townshipBoxes(*rows.collector, rows.county));
    return {rows.district, rows.ward, rows.collector->taxYear};
}

void frmMaintainMillagesTownship::cmdCalcDatesEarly_Click()
{
    millageform::figureDatesOnMailDate(this, QStringLiteral("txt"), QStringLiteral("Early Billing Mail Date Must Be A Valid Date"));
}

// Late billing dates use the txtLate prefix, which keeps them apart from the early txt boxes.
void frmMaintainMillagesTownship::cmdCalcDatesLate_Click()
{
    millageform::figureDatesOnMailDate(this, QStringLiteral("txtLate"), QStringLiteral("Late Billing Mail Date Must Be A Valid Date"));
}
