/*
 * Reverse-distribution window: the constructor shows a backup warning, builds one frame per taxing
 * body and fills each frame with that body's last distribution date and number from
 * loadBodyFrames. A body with no distribution has its tick box disabled, and ticking a box enables
 * its frame. The Reverse button asks a yes/no question for every ticked body. Only when every
 * ticked body is answered Yes does it pass their last distribution numbers to
 * reverseLastDistributions in one call, and it closes the window on success. taxYear_ is set by
 * Form_Load and is the year the reversal runs against.
 */
#include "frmREDistributeReceiptsReversal.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "bodyframes.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "reversal_engine.h"
#include "twips.h"

using namespace distribution;

namespace {
const char *kTitle = "Reverse Distribution";
} // namespace

frmREDistributeReceiptsReversal::frmREDistributeReceiptsReversal(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREDistributeReceiptsReversal"));
    setWindowTitle(QString::fromLatin1(kTitle));
    resize(Twips::toPixels(7000, 6180));
    formkit::layoutFont(this);
    // The palette's Window colour is painted only while auto-fill is on, so this line and the
    // colour set below must stay together.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 128, 128));
    setPalette(p);
    buildControls();
    // The warning comes from the constructor, ahead of Form_Load, so it appears before any data is
    // read.
    Messages::show(this, QStringLiteral("Make sure you have a good backup of your data before reversing any distributions!"),
                   QString::fromLatin1(kTitle), MsgButtons::Ok, MsgIcon::Warning);
    Form_Load();
}

void frmREDistributeReceiptsReversal::buildControls()
{
    struct BodyLayout {
        const char *letter, *chkName, *chkCaption, *fraName, *fraCaption;
        int chkTop, chkWidth, frameTop;
    };
    // Rows are picked with specs[b], so they must stay in the order of the Body values, which is
    // the row order shown here: County, then Twp/Boro/City, then School.
    const BodyLayout specs[] = {
        {"C", "chkCounty", "Reverse County Distribution", "fraCounty", "County Distribution", 480, 1455, 240},
        {"T", "chkTwp", "Reverse Twp/Boro/City Distribution", "fraTwp", "Twp/Boro/City Distribution", 1920, 1695, 1680},
        {"S", "chkSchool", "Reverse School Distribution", "fraSchool", "School Distribution", 3360, 1455, 3120},
    };
    QFont bold = font();
    bold.setBold(true);
    for (Body b : kAllBodies) {
        const BodyLayout &s = specs[b];
        BodyFrame &f = frames_[b];
        const QString l = QString::fromLatin1(s.letter);
        f.chk = new formkit::WrappingCheckBox(QString::fromLatin1(s.chkCaption), this);
        f.chk->setObjectName(QString::fromLatin1(s.chkName));
        f.chk->setFont(bold);
        formkit::place(f.chk, 360, s.chkTop, s.chkWidth, 615);
        f.fra = formkit::boldFrame(this, QString::fromLatin1(s.fraName), QString::fromLatin1(s.fraCaption));
        formkit::place(f.fra, 2160, s.frameTop, 4335, 1335);
        QWidget *p = f.fra;
        // Box names join the body letter, e.g. "txtCPrevDisbDate" for County. Both boxes are
        // display-only.
        f.prevDisbDate = formkit::box(p, QStringLiteral("txt%1PrevDisbDate").arg(l), 1560, 600, 975, 10);
        f.prevDisbNum = formkit::box(p, QStringLiteral("txt%1PrevDisbNum").arg(l), 3600, 600, 375, 2);
        f.prevDisbDate->setEnabled(false);
        f.prevDisbNum->setEnabled(false);
        formkit::label(p, QStringLiteral("Last Distribution:"), 240, 600, 1215);
        // "Dist. #:" ends at its box, clear of the date box before it.
        formkit::label(p, QStringLiteral("Dist. #:"), 2985, 600, 615);
        // Only the frame's children get the plain font, so the frame itself keeps the font
        // boldFrame gave it.
        for (QWidget *w : p->findChildren<QWidget *>()) formkit::plainFont(w);
        // A frame starts disabled and then follows its tick box on each click, so only ticked
        // bodies show an active frame.
        f.fra->setEnabled(false);
        connect(f.chk, &QCheckBox::clicked, this, [this, b] { frames_[b].fra->setEnabled(frames_[b].chk->isChecked()); });
    }
    cmdDistribute = formkit::button(this, QStringLiteral("cmdDistribute"), QStringLiteral("&Reverse"));
    formkit::place(cmdDistribute, 2760, 4560, 1140, 390);
    cmdCancel = formkit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    formkit::place(cmdCancel, 4440, 4560, 1140, 390);
    QLabel *lblRecnum = formkit::label(this, QStringLiteral("Receipt #:"), 2520, 5160, 1215);
    lblRecnum->setObjectName(QStringLiteral("lblRecnum"));
    lblRecnum->setFont(bold);
    txtRecnum = formkit::box(this, QStringLiteral("txtRecnum"), 3840, 5160, 1335, 12);
    txtRecnum->setEnabled(false);
    txtVoid = formkit::box(this, QStringLiteral("txtVoid"), 5280, 5160, 255, 1);
    txtVoid->setEnabled(false);
    txtVoid->setFont(bold);

    connect(cmdDistribute, &QPushButton::clicked, this, [this] { cmdDistribute_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmREDistributeReceiptsReversal::Form_Load()
{
    const std::optional<Setup> loaded = loadBodyFrames(this, QString::fromLatin1(kTitle), frames_, cmdDistribute);
    // When loadBodyFrames gives nothing, the boxes stay empty and taxYear_ stays empty.
    if (!loaded) return;
    const Setup &setup = *loaded;
    taxYear_ = setup.taxYear;
    for (Body b : kAllBodies) {
        BodyFrame &f = frames_[b];
        if (const auto &last = setup.last[b]) {
            f.prevDisbDate->setText(toScreenDate(last->disbDate));
            // The number is formatted with the pattern "00". cmdDistribute_Click later reads it
            // back from this box.
            f.prevDisbNum->setText(formatNumber(last->number, QStringLiteral("00")));
        } else {
            // A body without a distribution cannot be ticked.
            f.prevDisbDate->clear();
            f.prevDisbNum->clear();
            f.chk->setEnabled(false);
        }
    }
}

void frmREDistributeReceiptsReversal::keyPressEvent(QKeyEvent *event)
{
    // Keys that defaultAndCancelKeys reports as handled are kept from the base class; all other
    // keys go on to QWidget.
    if (!defaultAndCancelKeys(event, cmdDistribute, [this] { cmdDistribute_Click(); }, [this] { cmdCancel_Click(); }))
        QWidget::keyPressEvent(event);
}

void frmREDistributeReceiptsReversal::cmdCancel_Click() { close(); }

void frmREDistributeReceiptsReversal::cmdDistribute_Click()
{
    const QString title = QString::fromLatin1(kTitle);
    bool any = false;
    // At least one ticked body is required before any question is asked.
    for (const BodyFrame &f : frames_) any = any || f.chk->isChecked();
    if (!any) {
        Messages::show(this, QStringLiteral("There are no Distrtibutions selected."), QStringLiteral("Reverse Distibution"),
                       MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    static const char *questions[] = {
        "Are you sure that you want to REVERSE the last County Distribution?",
        "Are you sure that you want to REVERSE the last Twp/Borough/City Distribution?",
        "Are you sure that you want to REVERSE the last School Distribution?",
    };
    // Unticked bodies are left without a value in last; only ticked ones get a number below.
    std::array<std::optional<int>, kBodies> last;
    for (Body b : kAllBodies) {
        const BodyFrame &f = frames_[b];
        if (!f.chk->isChecked()) continue;
        // Questions go in body order. A No on any one returns before reverseLastDistributions is
        // called, so nothing is reversed, even for bodies already answered Yes.
        if (Messages::show(this, QString::fromLatin1(questions[b]), title, MsgButtons::YesNo, MsgIcon::Question) !=
            MsgResult::Yes) {
            Messages::show(this, QStringLiteral("Reverse Distribution has ben canceled!"), title, MsgButtons::Ok,
                           MsgIcon::Warning);
            return;
        }
        // The number is read back from the display box, e.g. "07" gives 7. Text that does not
        // parse gives 0.
        last[b] = static_cast<int>(parseTypedWhole(f.prevDisbNum->text()).value_or(0));
    }
    const ReversalResult result = reverseLastDistributions(taxYear_, last);
    // On failure the error is shown and the window stays open with its ticks intact.
    if (!result.ok()) {
        Messages::show(this, result.error, title, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    Messages::show(this, QStringLiteral("Distibution Reversal Complete."), title);
    close();
}
