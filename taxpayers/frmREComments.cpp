/*
 * Keeps one window for the caller comments of a bill: a bill number typed in or handed in is
 * looked up, its comments fill the Date/Time/Contact grid, the selected row's text shows in the
 * comment box, and a new comment can be saved or all of them printed. Until a bill is found, the
 * bill box is the only working input. A found bill locks the bill box and opens the comment box,
 * grid, Save and Print, and Clear Screen returns to the start. BusyFlag is shared by the handlers:
 * buttons raise it on mouse-down and while they run, so the bill box's change and lost-focus
 * look-ups stay quiet meanwhile.
 */
#include "frmREComments.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include "appstate.h"
#include "clock.h"
#include "db.h"
#include "format.h"
#include "formkit.h"
#include "messages.h"
#include "printjobs.h"
#include "printsurface.h"
#include "twips.h"
#include "windows.h"

namespace {
// The title names the step that failed, so each caller passes its own. The database's message text
// follows the fixed prefix.
void showDbError(QWidget *parent, const DbError &e, const QString &title)
{
    Messages::show(parent, QStringLiteral("The database refused the comment: ") + QString::fromUtf8(e.what()), title,
                   MsgButtons::Ok, MsgIcon::Critical);
}
} // namespace

frmREComments::frmREComments(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmREComments"));
    setWindowTitle(QStringLiteral("Comments"));
    // The starting size is given in twips and turned into pixels. The layouts below may still
    // stretch the window.
    resize(Twips::toPixels(12300, 6990));

    txtBillNo = formkit::lineEdit(this, "txtBillNo", 5, "Enter Bill #");
    txtName = formkit::lineEdit(this, "txtName", 50, "Enter Name");
    txtControl = formkit::lineEdit(this, "txtControl", 6, "Enter Control #");
    txtContact = formkit::lineEdit(this, "txtContact", 50, "Enter Name");
    // Name and control are only filled by the look-up or a hand-off, never typed, so they are
    // locked and shown bold.
    for (QLineEdit *e : {txtName, txtControl}) {
        e->setReadOnly(true);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    txtBillNo->setMaximumWidth(Twips::toPixels(900));
    txtControl->setMaximumWidth(Twips::toPixels(1100));

    txtComment = new QPlainTextEdit(this);
    txtComment->setObjectName(QStringLiteral("txtComment"));
    // With tab-changes-focus set, Tab moves on to the grid instead of typing a tab character into
    // the comment.
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComment->setTabChangesFocus(true);

    // Starts with no rows; LoadComments sets the row count per bill. Rows are read-only and picked
    // whole, one at a time, so a selection maps by row number to one entry of comments_.
    dtgComments = new QTableWidget(0, 3, this);
    dtgComments->setObjectName(QStringLiteral("dtgComments"));
    dtgComments->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Contact")});
    dtgComments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dtgComments->setSelectionBehavior(QAbstractItemView::SelectRows);
    dtgComments->setSelectionMode(QAbstractItemView::SingleSelection);
    dtgComments->verticalHeader()->setVisible(false);
    // Row height is the font height plus 6 pixels of padding.
    dtgComments->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    dtgComments->horizontalHeader()->setStretchLastSection(true);
    dtgComments->setColumnWidth(0, Twips::toPixels(1300));
    dtgComments->setColumnWidth(1, Twips::toPixels(1100));

    cmdClearScreen = formkit::button(this, "cmdClearScreen", "&Clear Screen");
    cmdSave = formkit::button(this, "cmdSave", "&Save Comment");
    cmdPrint = formkit::button(this, "cmdPrint", "Print Comments");
    cmdExit = formkit::button(this, "cmdExit", "&Exit");

    // Layout: the bill on top, the contact below it, then the list beside the comment.
    auto *keys = new QGridLayout;
    QLabel *lblBillNo = formkit::label(this, "Bill #:");
    QLabel *lblName = formkit::label(this, "Name:");
    QLabel *lblControl = formkit::label(this, "Control #:");
    QLabel *lblContact = formkit::label(this, "Contact:");
    lblBillNo->setBuddy(txtBillNo);
    lblContact->setBuddy(txtContact);
    keys->addWidget(lblBillNo, 0, 0);
    keys->addWidget(txtBillNo, 0, 1);
    keys->addWidget(lblName, 0, 2);
    keys->addWidget(txtName, 0, 3);
    keys->addWidget(lblControl, 0, 4);
    keys->addWidget(txtControl, 0, 5);
    keys->addWidget(lblContact, 1, 2);
    keys->addWidget(txtContact, 1, 3);
    keys->setColumnStretch(3, 1);

    auto *grid = new QGroupBox(QStringLiteral("Caller Information"), this);
    auto *gridLayout = new QVBoxLayout(grid);
    gridLayout->addWidget(dtgComments);
    grid->setFixedWidth(Twips::toPixels(4800));

    auto *commentBox = new QGroupBox(QStringLiteral("Comment"), this);
    auto *commentLayout = new QVBoxLayout(commentBox);
    commentLayout->addWidget(txtComment);

    auto *middle = new QHBoxLayout;
    middle->addWidget(grid);
    middle->addWidget(commentBox, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cmdClearScreen, cmdSave, cmdPrint, cmdExit}) {
        b->setMinimumWidth(Twips::toPixels(1700));
        buttons->addWidget(b);
    }
    buttons->addStretch();

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(keys);
    outer->addLayout(middle, 1);
    outer->addLayout(buttons);

    // The top row left to right, then the contact below it.
    setTabOrder(txtBillNo, txtName);
    setTabOrder(txtName, txtControl);
    setTabOrder(txtControl, txtContact);
    setTabOrder(txtContact, txtComment);
    setTabOrder(txtComment, dtgComments);
    setTabOrder(dtgComments, cmdClearScreen);
    setTabOrder(cmdClearScreen, cmdSave);
    setTabOrder(cmdSave, cmdPrint);
    setTabOrder(cmdPrint, cmdExit);

    // The two text boxes are watched for losing focus. The buttons are watched for mouse-down,
    // which raises BusyFlag before their clicked handler runs.
    txtBillNo->installEventFilter(this);
    txtContact->installEventFilter(this);
    for (QPushButton *b : {cmdClearScreen, cmdSave, cmdPrint, cmdExit}) b->installEventFilter(this);

    // Each change to the bill box may start the look-up early; see txtBillNo_Change.
    connect(txtBillNo, &QLineEdit::textChanged, this, [this] { txtBillNo_Change(); });
    // Picking a grid row puts that comment's text in the comment box.
    connect(dtgComments, &QTableWidget::itemSelectionChanged, this, [this] { showSelectedComment(); });
    connect(cmdClearScreen, &QPushButton::clicked, this, [this] { cmdClearScreen_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // Load: waiting for a bill.
    txtComment->setReadOnly(true);
    dtgComments->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    BusyFlag = false;
    // Focus given to the window passes on to the bill box.
    setFocusProxy(txtBillNo);
}

// Returns true when the widget now holding the focus is a push button inside this window that got
// it by mouse or shortcut. By the time FocusOut arrives, focusWidget already names the widget that
// receives the focus.
bool frmREComments::leavingForButton(QEvent *focusOut) const
{
    // A button takes the focus before its own mouse-down is seen: the field
    // being left must not run its check for it.
    const auto reason = static_cast<QFocusEvent *>(focusOut)->reason();
    auto *to = qobject_cast<QPushButton *>(QApplication::focusWidget());
    return to && to->window() == window() && isAncestorOf(to)
        && (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason);
}

bool frmREComments::eventFilter(QObject *watched, QEvent *event)
{
    // Only buttons and the two text boxes are watched, so the cast is what separates a button's
    // mouse-down from the boxes.
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QPushButton *>(watched)) {
        BusyFlag = true;
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *to = QApplication::focusWidget();
        // Another window taking the focus (a message, another child) is no leaving of the field.
        const bool elsewhere = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
                            || (to && !isAncestorOf(to));
        // BusyFlag is raised before the handlers below run, so a bill look-up started by leaving
        // for a button returns at once. The contact expansion does not read BusyFlag and still
        // runs.
        if (leavingForButton(event)) BusyFlag = true;
        if (!elsewhere) {
            // A locked bill box was not changed by the collector: nothing to look up.
            if (watched == txtBillNo && !txtBillNo->isReadOnly()) txtBillNo_LostFocus();
            else if (watched == txtContact) txtContact_LostFocus();
        }
    }
    // The event is never swallowed, so the box still gets its normal focus handling.
    return QWidget::eventFilter(watched, event);
}

// Name and control are filled first. The bill number's setText can then start the look-up through
// txtBillNo_Change, and a found bill overwrites them with the bill's own values. OwnerName feeds
// the contact shortcut in txtContact_LostFocus.
void frmREComments::InitiateComments()
{
    const AppState &st = appState();
    txtName->setText(st.CommentsName);
    txtControl->setText(st.CommentsControl);
    formkit::showStart(txtName);
    txtBillNo->setText(st.CommentsBillNo); // its change handler may look the bill up at once
    OwnerName = st.CommentsName;
    BusyFlag = false;
}

// A lone '*' empties the bill box. Five characters after trimming start the look-up without
// waiting for the focus to leave; for example, typing '00123' looks up on its fifth key. BusyFlag
// keeps Clear Screen's own clear() from starting anything here.
void frmREComments::txtBillNo_Change()
{
    if (BusyFlag) return;
    const QString t = txtBillNo->text().trimmed();
    if (t == QLatin1String("*")) {
        txtBillNo->clear();
        return;
    }
    if (t.size() == 5) txtBillNo_LostFocus();
}

void frmREComments::txtBillNo_LostFocus()
{
    if (BusyFlag) return;
    {
        // Signals are blocked while the formatted number is written back; otherwise textChanged
        // would call txtBillNo_Change and run this look-up a second time.
        const QSignalBlocker quiet(txtBillNo);
        txtBillNo->setText(FormatRightJustified(txtBillNo->text(), QStringLiteral("####0")));
    }
    // On a database error bill_ keeps its old value and the bill box stays open for another try.
    try {
        bill_ = findCommentsBill(txtBillNo->text());
    } catch (const DbError &e) {
        showDbError(this, e, QStringLiteral("Enter Account"));
        return;
    }
    // For a bill that is not found, the warning is followed by a full clear, so the bill box is
    // empty and editable again.
    if (!bill_) {
        Messages::show(this, QStringLiteral("Account Not On File"), QStringLiteral("Enter Account"), MsgButtons::Ok,
                       MsgIcon::Warning);
        cmdClearScreen_Click();
        return;
    }
    txtName->setText(bill_->name);
    txtControl->setText(bill_->control);
    formkit::showStart(txtName);
    LoadComments();
    // The bill box locks, so leaving it no longer triggers a look-up; the comment inputs then
    // open.
    txtBillNo->setReadOnly(true);
    txtComment->setReadOnly(false);
    dtgComments->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdPrint->setEnabled(true);
    txtContact->setFocus(Qt::OtherFocusReason);
}

// Reads the comments for the number in the bill box and rebuilds the grid with one row per
// comment, in the order they are returned. Row i is comments_[i], and showSelectedComment relies
// on that. A database error empties the list and the grid.
void frmREComments::LoadComments()
{
    try {
        comments_ = loadCallerComments(txtBillNo->text());
    } catch (const DbError &e) {
        comments_.clear();
        showDbError(this, e, QStringLiteral("Enter Comments"));
    }
    {
        // Blocked so that showSelectedComment is not fired while the rows are only half rebuilt.
        const QSignalBlocker quiet(dtgComments);
        dtgComments->clearContents();
        dtgComments->setRowCount(int(comments_.size()));
        for (int i = 0; i < comments_.size(); ++i) {
            const CallerComment &c = comments_[i];
            dtgComments->setItem(i, 0, new QTableWidgetItem(commentGridDate(c)));
            dtgComments->setItem(i, 1, new QTableWidgetItem(commentGridTime(c)));
            dtgComments->setItem(i, 2, new QTableWidgetItem(c.contact));
        }
    }
    if (comments_.isEmpty()) return; // the comment box keeps its text
    // The newest comment is the current one.
    dtgComments->selectRow(int(comments_.size()) - 1);
    dtgComments->scrollToBottom();
    // The text is marked as saved, so Exit does not offer to save a comment that is already
    // stored.
    setCommentText(comments_.last().text, true);
}

void frmREComments::showSelectedComment()
{
    const QList<QTableWidgetItem *> picked = dtgComments->selectedItems();
    if (picked.isEmpty()) return;
    const int row = picked.first()->row();
    // A row past the end of comments_ is ignored rather than indexed.
    if (row < comments_.size()) setCommentText(comments_[row].text, true);
}

void frmREComments::setCommentText(const QString &text, bool saved)
{
    txtComment->setPlainText(text);
    // What is kept is the text as the box reads it back, not the argument, so unchanged text
    // compares equal to a later toPlainText. Unsaved text clears the record.
    shownSaved_ = saved ? std::optional<QString>(txtComment->toPlainText()) : std::nullopt;
}

void frmREComments::txtContact_LostFocus()
{
    // The typed contact is replaced by expandContactShortcut's result for the owner's name. It is
    // written back only when it differs.
    const QString expanded = expandContactShortcut(txtContact->text(), OwnerName);
    if (expanded != txtContact->text()) txtContact->setText(expanded);
}

// A refused comment shows its message and sends the focus back to the contact. A stored comment
// reloads the grid, so the new comment becomes the selected saved text. The contact is then
// emptied and CommentSaved is set, which cmdExit_Click reads to learn whether its save went
// through.
void frmREComments::cmdSave_Click()
{
    BusyFlag = true;
    const CommentRefusal refusal = checkNewComment(txtContact->text(), txtComment->toPlainText());
    if (refusal != CommentRefusal::None) {
        Messages::show(this, refusalText(refusal), refusalTitle(refusal), MsgButtons::Ok, MsgIcon::Warning);
        txtContact->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!bill_) return; // Save is enabled only while a bill is shown
    try {
        const formkit::BusyCursor waiting; // a locked database is waited for
        // One reading of the clock: the date and the time of one moment.
        saveCallerComment(*bill_, txtContact->text(), txtComment->toPlainText(), Clock::now());
    } catch (const DbError &e) {
        showDbError(this, e, QStringLiteral("Enter Comments"));
        txtContact->setFocus(Qt::OtherFocusReason);
        return;
    }
    LoadComments();
    txtContact->clear();
    CommentSaved = true;
    Messages::show(this, QStringLiteral("Comment saved."), QStringLiteral("Enter Comments"), MsgButtons::Ok,
                   MsgIcon::Information);
    txtContact->setFocus(Qt::OtherFocusReason);
    BusyFlag = false;
}

// BusyFlag is held for the whole clear, so emptying the bill box does not start a look-up through
// txtBillNo_Change. The comment is set as unsaved, which resets shownSaved_.
void frmREComments::cmdClearScreen_Click()
{
    BusyFlag = true;
    for (QLineEdit *e : {txtBillNo, txtContact, txtName, txtControl}) e->clear();
    setCommentText(QString(), false);
    comments_.clear();
    bill_.reset();
    {
        const QSignalBlocker quiet(dtgComments);
        dtgComments->clearContents();
        dtgComments->setRowCount(0);
    }
    txtBillNo->setReadOnly(false);
    txtComment->setReadOnly(true);
    dtgComments->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    txtBillNo->setFocus(Qt::OtherFocusReason);
    BusyFlag = false;
}

// The comments are read afresh from the database rather than taken from comments_, so the print
// shows what is stored now. If there are none, a warning is shown and nothing is printed.
void frmREComments::cmdPrint_Click()
{
    BusyFlag = true;
    QList<CallerComment> rows;
    try {
        rows = loadCallerComments(txtBillNo->text());
    } catch (const DbError &e) {
        showDbError(this, e, QStringLiteral("Print Comments"));
        BusyFlag = false;
        return;
    }
    if (rows.isEmpty()) {
        Messages::show(this, QStringLiteral("No Comments"), QStringLiteral("No Comments Found To Print!"),
                       MsgButtons::Ok, MsgIcon::Warning);
        BusyFlag = false;
        return;
    }
    // The current printer as the last print left it.
    std::unique_ptr<PrintSurface> job = PrintJobs::open(windowTitle());
    // Today's date from Clock is passed to the printout.
    printCallerComments(*job, rows, Clock::today());
    job->endDoc();
    // isWorking, checked after endDoc, tells whether the job failed.
    if (!job->isWorking())
        Messages::show(this, QStringLiteral("The printer did not accept the document."),
                       QStringLiteral("Print Comments"), MsgButtons::Ok, MsgIcon::Critical);
    BusyFlag = false;
}

// CommentSaved is cleared before saving and checked after. A refused or failed save leaves it
// false, and the window then stays open with the text still in it.
void frmREComments::cmdExit_Click()
{
    BusyFlag = true;
    // A comment already saved is not offered again: only new text is.
    if (commentNeedsSaving(txtComment->toPlainText(), shownSaved_)) {
        if (Messages::show(this, QStringLiteral("Do you want to save this comment before exiting?"),
                           QStringLiteral("Save Comment"), MsgButtons::YesNo, MsgIcon::Question)
            == MsgResult::Yes) {
            CommentSaved = false;
            cmdSave_Click();
            if (!CommentSaved) return;
        }
    }
    closeWindow(this);
}
