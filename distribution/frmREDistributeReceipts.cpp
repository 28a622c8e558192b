/*
 * The window where the collector ticks the taxing bodies to distribute and types each one's
 * distribute-to date, number and deposit date. buildControls makes one frame per body, and
 * Form_Load fills them with the last distribution and today's date. Form_Activate ticks a body
 * when it is the only one shown. cmdDistribute_Click checks the ticked frames and hands a
 * RunRequest to runDistribution, showing receipt numbers as it goes, then reports each body's
 * outcome. running_ refuses a second run or Cancel during a run. IgnoreDateChange keeps date boxes
 * rewritten in code from moving the focus.
 */
#include "frmREDistributeReceipts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include "bodyframes.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "twips.h"

using namespace distribution;

namespace {
const char *kTitle = "Distribute Receipts";
const char *kNothingTitle = "Distribute Receiepts";
// How often the progress boxes are repainted during a run: often enough to
// be seen moving, seldom enough not to slow the run.
constexpr int kProgressMs = 40;
} // namespace

// The controls are built before Form_Load, which fills them. rules_ is passed on unchanged to
// every run.
frmREDistributeReceipts::frmREDistributeReceipts(RowRules rules, QWidget *parent) : QWidget(parent), rules_(rules)
{
    setObjectName(QStringLiteral("frmREDistributeReceipts"));
    setWindowTitle(QString::fromLatin1(kTitle));
    resize(Twips::toPixels(6225, 7600));
    formkit::layoutFont(this);
    buildControls();
    Form_Load();
}

void frmREDistributeReceipts::buildControls()
{
    // Positions and sizes are in twips, turned into pixels by formkit::place.
    struct BodyLayout {
        const char *letter, *chkName, *chkCaption, *fraName, *fraCaption;
        int top, frameTop;
    };
    const BodyLayout specs[] = {
        {"C", "chkCounty", "Distribute  County", "fraCounty", "County Distribution", 240, 120},
        {"T", "chkTwp", "Distribute  Township", "fraTwp", "Twp/Boro/City Distribution", 2040, 2040},
        {"S", "chkSchool", "Distribute  School", "fraSchool", "School Distribution", 3960, 3960},
    };
    for (Body b : kAllBodies) {
        const BodyLayout &s = specs[b];
        BodyFrame &f = frames_[b];
        const QString l = QString::fromLatin1(s.letter);
        f.chk = new formkit::WrappingCheckBox(QString::fromLatin1(s.chkCaption), this);
        f.chk->setObjectName(QString::fromLatin1(s.chkName));
        formkit::place(f.chk, 240, s.top, 1215, 390); // "Distribute" on its line, two whole lines
        f.fra = formkit::boldFrame(this, QString::fromLatin1(s.fraName), QString::fromLatin1(s.fraCaption));
        formkit::place(f.fra, 1560, s.frameTop, 4335, 1815);
        QWidget *p = f.fra;
        f.disbDate = formkit::box(p, QStringLiteral("txt%1DisbDate").arg(l), 1560, 360, 975, 10);
        f.disbNum = formkit::box(p, QStringLiteral("txt%1DisbNum").arg(l), 3600, 360, 375, 2);
        f.prevDisbDate = formkit::box(p, QStringLiteral("txt%1PrevDisbDate").arg(l), 1560, 720, 975, 10);
        f.prevDisbNum = formkit::box(p, QStringLiteral("txt%1PrevDisbNum").arg(l), 3600, 720, 375, 2);
        f.depositDate = formkit::box(p, QStringLiteral("txt%1DepositDate").arg(l), 1560, 1080, 975, 10);
        f.prevDepositDate = formkit::box(p, QStringLiteral("txt%1PrevDepositDate").arg(l), 1560, 1440, 975, 10);
        // The "previous" boxes only show the last distribution, so they are never typed into.
        for (QLineEdit *e : {f.prevDisbDate, f.prevDisbNum, f.prevDepositDate}) e->setEnabled(false);
        formkit::label(p, QStringLiteral("Distribute To:"), 480, 360, 975);
        // "Dist. #:" ends at its box, clear of the date box before it.
        formkit::label(p, QStringLiteral("Dist. #:"), 2985, 360, 615);
        formkit::label(p, QStringLiteral("Last Distribution:"), 240, 720, 1215);
        formkit::label(p, QStringLiteral("Dist. #:"), 2985, 720, 615);
        formkit::label(p, QStringLiteral("Deposit Date:"), 240, 1080, 1215);
        formkit::label(p, QStringLiteral("Last Deposit Date:"), 120, 1440, 1335);
        for (QWidget *w : p->findChildren<QWidget *>()) formkit::plainFont(w);
        // A frame stays disabled until its check box is ticked; chk_Click follows the box.
        f.fra->setEnabled(false);

        // Each lambda captures its own body, so one handler serves all three frames.
        connect(f.chk, &QCheckBox::clicked, this, [this, b] { chk_Click(b); });
        connect(f.disbDate, &QLineEdit::textChanged, this, [this, b] { txtDisbDate_Change(b); });
    }

    cmdDistribute = formkit::button(this, QStringLiteral("cmdDistribute"), QStringLiteral("&Distribute"));
    formkit::place(cmdDistribute, 1680, 6000, 1140, 390);
    cmdCancel = formkit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    formkit::place(cmdCancel, 3360, 6000, 1140, 390);
    formkit::label(this, QStringLiteral("Receipt #:"), 1800, 6600, 855)->setObjectName(QStringLiteral("lblRecnum"));
    txtRecnum = formkit::box(this, QStringLiteral("txtRecnum"), 2760, 6600, 1335, 12);
    txtRecnum->setEnabled(false);
    // Holds "V" once the run reaches the voids.
    txtVoid = formkit::box(this, QStringLiteral("txtVoid"), 4200, 6600, 255, 1);
    txtVoid->setEnabled(false);
    QFont bold = txtVoid->font();
    bold.setBold(true);
    txtVoid->setFont(bold);

    connect(cmdDistribute, &QPushButton::clicked, this, [this] { cmdDistribute_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmREDistributeReceipts::Form_Load()
{
    // When no Setup comes back, the boxes are left empty and nothing more is loaded.
    const std::optional<Setup> loaded = loadBodyFrames(this, QString::fromLatin1(kTitle), frames_, cmdDistribute);
    if (!loaded) return;
    const Setup &setup = *loaded;
    taxYear_ = setup.taxYear;

    // While held, the setText calls on the date boxes below do not move the focus through
    // txtDisbDate_Change.
    formkit::Holding ignore(IgnoreDateChange);
    const QString today = toScreenDate(Clock::today());
    for (Body b : kAllBodies) {
        BodyFrame &f = frames_[b];
        if (const auto &last = setup.last[b]) {
            f.prevDisbDate->setText(toScreenDate(last->disbDate));
            f.prevDisbNum->setText(formatNumber(last->number, QStringLiteral("00")));
            // The next number is one past the last, so a last distribution of 4 offers "05".
            formkit::setBoxText(f.disbNum, formatNumber(last->number + 1, QStringLiteral("00")));
            f.prevDepositDate->setText(toScreenDate(last->depositDate));
        } else {
            f.prevDisbDate->clear();
            f.prevDisbNum->clear();
            f.prevDepositDate->clear();
            // A body with no distribution yet starts at "01", the only number checkBodyEntries
            // then accepts.
            f.disbNum->setText(QStringLiteral("01"));
        }
        f.disbDate->setText(today);
        f.depositDate->setText(today);
    }
}

void frmREDistributeReceipts::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The activation hookup is made once, on the first show.
    if (placed_) return;
    placed_ = true;
    // Inside the main window the sub-window's activation is the window's.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
                if (QMdiArea *area = sub->mdiArea()) {
                    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *now) {
                        if (now == sub) Form_Activate();
                    });
                    // A sub-window that is already active when the hookup is made gets its
                    // activation here, since no signal will come for it.
                    if (area->activeSubWindow() == sub) Form_Activate();
                }
            } else if (isActiveWindow()) {
                Form_Activate();
            }
        },
        Qt::QueuedConnection);
}

bool frmREDistributeReceipts::event(QEvent *event)
{
    // Covers the window when it is not inside an MDI area. placed_ keeps an activation that
    // arrives before the first show from ticking anything.
    if (event->type() == QEvent::WindowActivate && isWindow() && placed_) Form_Activate();
    return QWidget::event(event);
}

void frmREDistributeReceipts::keyPressEvent(QKeyEvent *event)
{
    // Keys that defaultAndCancelKeys does not take go on to QWidget.
    if (!defaultAndCancelKeys(event, cmdDistribute, [this] { cmdDistribute_Click(); }, [this] { cmdCancel_Click(); }))
        QWidget::keyPressEvent(event);
}

void frmREDistributeReceipts::Form_Activate()
{
    // A lone body is ticked for the collector.
    int shown = 0;
    Body lone = County;
    for (Body b : kAllBodies) {
        // Example: when only the school frame is shown, shown ends at 1 and lone is School. Which
        // frames are shown is settled by loadBodyFrames.
        if (frames_[b].fra->isVisibleTo(this)) {
            ++shown;
            lone = b;
        }
    }
    // Nothing happens with two or more bodies shown, or once the lone body is ticked. A box the
    // collector unticks is ticked again at the next activation.
    if (shown != 1 || frames_[lone].chk->isChecked()) return;
    frames_[lone].chk->setChecked(true);
    chk_Click(lone);
}

void frmREDistributeReceipts::chk_Click(Body b) { frames_[b].fra->setEnabled(frames_[b].chk->isChecked()); }

void frmREDistributeReceipts::txtDisbDate_Change(Body b)
{
    if (IgnoreDateChange) return;
    // Only a full ten-character date moves the focus to the number box; partial typing leaves it
    // in place.
    if (frames_[b].disbDate->text().size() == 10) frames_[b].disbNum->setFocus(Qt::OtherFocusReason);
}

void frmREDistributeReceipts::cmdCancel_Click()
{
    // Cancel is refused while a run is in progress.
    if (running_) return;
    // Set before close, so date changes during closing move no focus.
    IgnoreDateChange = true;
    close();
}

// Only ticked bodies are checked, in body order, and checking stops at the first body that fails.
bool frmREDistributeReceipts::checkEntries()
{
    for (Body b : kAllBodies) {
        BodyFrame &f = frames_[b];
        if (!f.chk->isChecked()) continue;
        BodyEntries e{f.disbDate->text(), f.disbNum->text(), f.prevDisbDate->text(), f.prevDisbNum->text(),
                      f.depositDate->text()};
        const std::optional<CheckFailure> failed = checkBodyEntries(b, e);
        // What the checks rewrote stays rewritten, also after a failure.
        f.disbDate->setText(e.disbDate);
        formkit::setBoxText(f.disbNum, e.disbNum);
        f.depositDate->setText(e.depositDate);
        if (failed) {
            Messages::show(this, failed->message, failed->title, MsgButtons::Ok, MsgIcon::Warning);
            QLineEdit *focus = failed->focus == Field::DisbDate  ? f.disbDate
                               : failed->focus == Field::DisbNum ? f.disbNum
                                                                 : f.depositDate;
            focus->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void frmREDistributeReceipts::showProgress(const QString &recnum, bool isVoid)
{
    // The first void always forces a repaint, so its "V" shows even when it comes within 40 ms of
    // the last update.
    const bool firstVoid = isVoid && txtVoid->text().isEmpty();
    // The first call of a run always shows, because shown_ is invalidated before the run starts.
    if (shown_.isValid() && shown_.elapsed() < kProgressMs && !firstVoid) return;
    txtRecnum->setText(recnum);
    if (isVoid) txtVoid->setText(QStringLiteral("V"));
    // repaint rather than update, because the run holds the thread and no paint event would be
    // handled until it ends.
    txtRecnum->repaint();
    if (firstVoid) txtVoid->repaint();
    shown_.restart();
}

void frmREDistributeReceipts::cmdDistribute_Click()
{
    if (running_) return;
    {
        formkit::Holding ignore(IgnoreDateChange); // rewriting a date box moves no focus
        if (!checkEntries()) return;
    }

    RunRequest request;
    request.taxYear = taxYear_;
    request.rules = rules_;
    for (Body b : kAllBodies) {
        const BodyFrame &f = frames_[b];
        BodyPlan &p = request.bodies[b];
        p.ticked = f.chk->isChecked();
        if (!p.ticked) continue;
        // The fallbacks are not expected to be used, since checkEntries has already accepted these
        // texts. An invalid date would still be refused by checkPlan.
        p.upTo = parseTypedDate(f.disbDate->text()).value_or(QDate());
        p.deposit = parseTypedDate(f.depositDate->text()).value_or(QDate());
        p.number = static_cast<int>(parseTypedWhole(f.disbNum->text()).value_or(0));
        // An empty previous number leaves shownLast empty. This marks the first distribution, both
        // for checkPlan and for the reread in the run.
        if (!f.prevDisbNum->text().trimmed().isEmpty())
            p.shownLast = static_cast<int>(parseTypedWhole(f.prevDisbNum->text()).value_or(0));
    }

    RunResult result;
    {
        // running_ is held for the run alone, so Distribute and Cancel are refused while rows are
        // written.
        formkit::Holding running(running_);
        shown_.invalidate();
        result = runDistribution(request, [this](const QString &recnum, bool isVoid) { showProgress(recnum, isVoid); });
    }
    // A refused or failed run leaves the window open with the entries as typed.
    if (!result.ok()) {
        Messages::show(this, result.error, QString::fromLatin1(kTitle),
                       MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    for (Body b : kAllBodies) {
        const BodyOutcome &o = result.bodies[b];
        // Each ticked body that had nothing up to its date gets its own message, with the date as
        // the box shows it.
        if (o.ticked && !o.distributed())
            Messages::show(this, nothingToDistributeMessage(b, frames_[b].disbDate->text()),
                           QString::fromLatin1(kNothingTitle), MsgButtons::Ok, MsgIcon::Information);
    }
    // Nothing distributed: no completion, and the window stays for another date.
    if (!result.anyDistributed()) return;
    // The completion message and the close come only when at least one body had rows.
    Messages::show(this, QStringLiteral("Distibution Complete."), QString::fromLatin1(kTitle));
    close();
}
