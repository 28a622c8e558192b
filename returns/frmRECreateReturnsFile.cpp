/*
 * A window where the collector picks one of five groupings of taxes and writes the returns
 * workbook. The constructor lays out the controls and groups the radio buttons, so that Create is
 * enabled only once option() has a choice. cmdCreate_Click takes the choice and gets a path from
 * targetPath, which reads the Millfile rows and may ask whether to replace an existing file. It
 * then calls createReturnsWorkbook, showing the count of selected bills through its callback, and
 * reports how the run ended. The window closes on every end except a failed write.
 */
#include "frmRECreateReturnsFile.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "billrow.h"
#include "db.h"
#include "desktop.h"
#include "formkit.h"
#include "messages.h"
#include "millfile.h"
#include "twips.h"
#include "windows.h"

using namespace returns;
using formkit::at;

namespace {
// The caption of every message box this window shows, which differs from the window title.
const QString kTitle = QStringLiteral("Create Left For Collections File");
}

frmRECreateReturnsFile::frmRECreateReturnsFile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRECreateReturnsFile"));
    setWindowTitle(QStringLiteral("Create Tax Returns File"));
    // The size is given in twips and converted to pixels.
    resize(Twips::toPixels(6375, 4575));
    formkit::setFormFont(this);

    QLabel *lblCreate = formkit::label(this, QStringLiteral("lblCreate"),
                                        QStringLiteral("***  The Data File will be created on your DeskTop  ***"),
                                        Qt::AlignCenter);
    QFont bold = lblCreate->font();
    bold.setBold(true);
    lblCreate->setFont(bold);
    at(lblCreate, 240, 240, 5775, 255);

    QGroupBox *fraType = formkit::frame(this, QStringLiteral("fraType"), QStringLiteral("Type"));
    at(fraType, 1920, 1080, 2415, 1695);
    optAllTaxes = formkit::option(fraType, QStringLiteral("optAllTaxes"), QStringLiteral("All Taxes"));
    optCountyTwp = formkit::option(fraType, QStringLiteral("optCountyTwp"), QStringLiteral("County/Municipality"));
    optCounty = formkit::option(fraType, QStringLiteral("optCounty"), QStringLiteral("County"));
    optTwp = formkit::option(fraType, QStringLiteral("optTwp"), QStringLiteral("Municipality"));
    optSchool = formkit::option(fraType, QStringLiteral("optSchool"), QStringLiteral("School"));
    // The group makes the five options exclusive and gives one toggled signal for them all.
    auto *group = new QButtonGroup(this);
    int top = 360;
    for (QRadioButton *o : {optAllTaxes, optCountyTwp, optCounty, optTwp, optSchool}) {
        at(o, 240, top, 1935, 255);
        top += 240;
        group->addButton(o);
        // All start unchecked, so option() is empty and Create stays disabled until a choice is
        // made.
        o->setChecked(false);
    }

    txtCount = formkit::lineEdit(this, QStringLiteral("txtCount"));
    txtCount->setText(QStringLiteral("0"));
    // The count box only shows progress, so it is not editable.
    txtCount->setEnabled(false);
    at(txtCount, 4920, 1800, 855, 285);
    // Sized so that the largest count fits.
    formkit::fitNumbers(txtCount, QLatin1String(formkit::kLargestCount));

    cmdCreate = formkit::button(this, QStringLiteral("cmdCreate"), QStringLiteral("&Create"));
    at(cmdCreate, 2640, 3240, 1215, 375);
    // Nothing to create until a choice is made.
    cmdCreate->setEnabled(false);
    // buttonToggled fires for both the button being unchecked and the one being checked; reading
    // option() gives the right state in either order.
    connect(group, &QButtonGroup::buttonToggled, this, [this] { cmdCreate->setEnabled(option().has_value()); });
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });

    setTabOrder(optAllTaxes, optCountyTwp);
    setTabOrder(optCountyTwp, optCounty);
    setTabOrder(optCounty, optTwp);
    setTabOrder(optTwp, optSchool);
    setTabOrder(optSchool, cmdCreate);
}

// The first checked option wins; with the exclusive group at most one is checked.
std::optional<WorkbookOption> frmRECreateReturnsFile::option() const
{
    if (optAllTaxes->isChecked()) return WorkbookOption::AllTaxes;
    if (optCountyTwp->isChecked()) return WorkbookOption::CountyMunicipal;
    if (optCounty->isChecked()) return WorkbookOption::County;
    if (optTwp->isChecked()) return WorkbookOption::Municipal;
    if (optSchool->isChecked()) return WorkbookOption::School;
    return std::nullopt;
}

// Throws DbError when the district row or the collector's Millfile row is missing. Returns empty
// only when the collector declines to replace an existing file.
std::optional<QString> frmRECreateReturnsFile::targetPath(WorkbookOption option, bool &onDesktop)
{
    const millfile::Rows rows = millfile::readRows();
    if (!rows.hasDistrict) throw DbError("tbl_District has no row");
    if (!rows.collector) throw DbError("the collector's Millfile row is missing");
    QString folder = GetDesktopPath();
    // An empty or missing desktop folder falls back to the home folder, and onDesktop records
    // which one was used for the final message.
    onDesktop = !folder.isEmpty() && QDir(folder).exists();
    if (!onDesktop) folder = QDir::homePath();
    // The file name is built from the option, the district and the tax year of the collector's
    // row.
    const QString path = QDir(folder).filePath(workbookFileName(option, rows.district, rows.collector->taxYear));
    // Any answer other than Yes keeps the existing file and cancels the run.
    if (QFile::exists(path)
        && Messages::show(this,
                          QStringLiteral("The file %1 already exists. Do you want to replace it?")
                              .arg(QDir::toNativeSeparators(path)),
                          kTitle, MsgButtons::YesNo, MsgIcon::Question)
               != MsgResult::Yes)
        return std::nullopt;
    return path;
}

void frmRECreateReturnsFile::cmdCreate_Click()
{
    const std::optional<WorkbookOption> chosen = option();
    // Guards a call made with nothing chosen.
    if (!chosen) return;
    // targetPath sets this before it is ever read.
    bool onDesktop = true;
    std::optional<QString> path;
    try {
        path = targetPath(*chosen, onDesktop);
    } catch (const DbError &e) {
        Messages::show(this, QStringLiteral("The returns file was not created: ") + QString::fromUtf8(e.what()), kTitle,
                       MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (!path) return;
    // Reset so that a previous run's count does not show during this one.
    txtCount->setText(QStringLiteral("0"));
    const WorkbookResult r = createReturnsWorkbook(*chosen, *path, [this](int selected) {
        txtCount->setText(QString::number(selected));
        // repaint draws the count at once, while the workbook is still being written, rather than
        // waiting for the event loop.
        txtCount->repaint();
    });
    switch (r.end) {
    case WorkbookResult::End::Created:
        Messages::show(this,
                       onDesktop ? QStringLiteral("Left For Collections File is created and on your desktop.")
                                 : QStringLiteral("Left For Collections File is created in %1.")
                                       .arg(QDir::toNativeSeparators(*path)),
                       kTitle, MsgButtons::Ok, MsgIcon::Information);
        break;
    // The address and adjustment stops show their notice and then close the window, as a created
    // file does.
    case WorkbookResult::End::AddressStop:
        showIntegrityStop(this, BillLookup::IncompleteAddress);
        break;
    case WorkbookResult::End::AdjustmentStop:
        showIntegrityStop(this, BillLookup::IncompleteAdjustment);
        break;
    case WorkbookResult::End::Failed:
        Messages::show(this, QStringLiteral("The returns file was not created: %1.").arg(r.error), kTitle,
                       MsgButtons::Ok, MsgIcon::Critical);
        return; // the window stays, so the collector can try again
    }
    // Reached on every end except Failed.
    closeWindow(this);
}
