// The taxpayer grid window: its states, the grid following the row set, and
// the hand-offs of the current bill to the other windows.
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTextEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>
#include "appstate.h"
#include "db.h"
#include "frmREQueryTC.h"
#include "messages.h"
#include "testdb.h"
#include "windows.h"

namespace {

class SilentMessages : public MessageService {
public:
    QStringList shown;
    // Records the text of every message and answers Ok, so no dialog waits for a click during a
    // test.
    MsgResult message(QWidget *, const QString &text, const QString &, MsgButtons, MsgIcon) override
    {
        shown << text;
        return MsgResult::Ok;
    }
    // Every input prompt gets an empty answer.
    QString input(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void longText(QWidget *, const QString &text, const QString &) override { shown << text; }
};

// A window that hands-offs reach: records each handler called by name and
// each key written, with the state of FilledByQuery at that moment.
class Target : public QWidget {
    Q_OBJECT
public:
    // The children carry the object names of the real windows' controls, so the hand-off code can
    // find them by name. Each text change is logged as a key written.
    explicit Target(QStringList *log, bool addressModes = false) : log_(log)
    {
        txtBillNo = new QLineEdit(this);
        txtBillNo->setObjectName(QStringLiteral("txtBillNo"));
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("cmdOK"));
        connect(txtBillNo, &QLineEdit::textChanged, this,
                [this](const QString &t) { note(QStringLiteral("txtBillNo=[%1]").arg(t)); });
        // The radio buttons exist only when addressModes is set; otherwise both pointers stay
        // null.
        if (addressModes) {
            optBillNo = new QRadioButton(QStringLiteral("Bill #:"), this);
            optBillNo->setObjectName(QStringLiteral("optBillNo"));
            optControl = new QRadioButton(QStringLiteral("Control #:"), this);
            optControl->setObjectName(QStringLiteral("optControl"));
        }
    }
    QLineEdit *txtBillNo;
    QRadioButton *optBillNo = nullptr, *optControl = nullptr;

public slots:
    void cmdClearScreen_Click()
    {
        note(QStringLiteral("cmdClearScreen_Click"));
        // Signals are blocked while the box is cleared, so the clear is logged only as the handler
        // and not as a write of an empty key.
        txtBillNo->blockSignals(true);
        txtBillNo->clear();
        txtBillNo->blockSignals(false);
    }
    void txtBillNo_LostFocus() { note(QStringLiteral("txtBillNo_LostFocus")); }
    void optBillNo_Click()
    {
        note(QStringLiteral("optBillNo_Click"));
        optBillNo->setChecked(true);
    }
    void InitiateComments()
    {
        const AppState &s = appState();
        note(QStringLiteral("InitiateComments [%1][%2][%3]").arg(s.CommentsName, s.CommentsControl, s.CommentsBillNo));
    }

private:
    // Each log entry ends in " (filled)" when FilledByQuery is set at the moment of that call.
    void note(const QString &what) { *log_ << what + (appState().FilledByQuery ? " (filled)" : ""); }
    QStringList *log_;
};

class TaxpayerGridWindow : public ::testing::Test {
protected:
    // The fixture uses 600 sample bills, so paging can run past the end.
    testdb::TestDatabase db{testdb::Sample{600}};
    SilentMessages *messages = nullptr;
    QPointer<frmREQueryTC> grid;
    QStringList log;

    void SetUp() override
    {
        auto m = std::make_unique<SilentMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        // Registrations are cleared first, so factories left from an earlier test cannot answer an
        // open.
        clearWindowRegistrations();
        registerWindow("frmREQueryTC", [] { return new frmREQueryTC; });
        // The QPointer becomes null if the window is deleted, so a test that closes the grid
        // leaves later uses detectable.
        grid = qobject_cast<frmREQueryTC *>(openWindow("frmREQueryTC"));
        ASSERT_TRUE(grid);
    }
    void TearDown() override
    {
        // Closes every loaded window, then delivers deferred deletes so they are destroyed before
        // the next test's database and message service go away.
        for (QWidget *w : loadedWindows()) closeWindow(w);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        clearWindowRegistrations();
        Messages::setService(nullptr);
        // Resets the flag so that a hand-off that failed midway cannot leak into the next test.
        appState().FilledByQuery = false;
    }

    void registerTarget(const char *name, bool addressModes = false)
    {
        // Registers a Target under a real window's name, logging into this fixture's log.
        registerWindow(QLatin1String(name), [this, addressModes] { return new Target(&log, addressModes); });
    }

    void searchByBill(const QString &bill)
    {
        // The bill option is clicked before the key is typed, so the search is a bill search.
        grid->optBill_Click();
        grid->txtBillNo->setText(bill);
        grid->cmdSearch->click();
    }

    bool billButtonsEnabled() const
    {
        // True only if every one of the seven bill buttons is enabled.
        for (QPushButton *b : {grid->cmdPayment, grid->cmdAdjust, grid->cmdAddress, grid->cmdPrintTaxBillCT,
                               grid->cmdPrintTaxBillSC, grid->cmdPaymentInfo, grid->cmdComments})
            if (!b->isEnabled()) return false;
        return true;
    }
    QString gridCurrentBill() const
    {
        const QModelIndex at = grid->dtgMasterList->currentIndex();
        return at.isValid() ? at.sibling(at.row(), 1).data().toString() : QStringLiteral("<none>");
    }
};

TEST_F(TaxpayerGridWindow, OpensReadyForANameSearchAndMarksItselfLoaded)
{
    EXPECT_TRUE(appState().QueryTCLoaded);
    EXPECT_EQ(grid->windowTitle(), "Query Tax Collector Master File");
    EXPECT_TRUE(grid->optName->isChecked());
    EXPECT_TRUE(grid->fraName->isEnabled());
    EXPECT_FALSE(grid->fraBill->isEnabled());
    EXPECT_FALSE(grid->fraControl->isEnabled());
    EXPECT_FALSE(grid->fraMap->isEnabled());
    EXPECT_FALSE(grid->cmdPayment->isEnabled());
    EXPECT_TRUE(grid->cmdSearch->isEnabled());
    EXPECT_EQ(grid->dtgMasterList->model()->rowCount(), 0);
    // All 18 columns are present even while the grid holds no rows.
    EXPECT_EQ(grid->dtgMasterList->model()->columnCount(), 18);
    closeWindow(grid);
    EXPECT_FALSE(appState().QueryTCLoaded);
}

TEST_F(TaxpayerGridWindow, SearchShowsTheFoundRowAndClearScreenEmptiesTheGrid)
{
    searchByBill("123");
    // The bill box shows its key rewritten, right-justified to five characters.
    EXPECT_EQ(grid->txtBillNo->text(), "  123");
    EXPECT_EQ(gridCurrentBill(), "  123");
    EXPECT_TRUE(billButtonsEnabled());
    EXPECT_FALSE(grid->cmdSearch->isEnabled());
    EXPECT_FALSE(grid->optName->isEnabled());
    EXPECT_FALSE(grid->fraBill->isEnabled());
    EXPECT_FALSE(grid->txtSearching->isVisible());

    // The collector clicks another row: it becomes the row set's current row.
    const QModelIndex other = grid->dtgMasterList->model()->index(grid->search().position() + 3, 2);
    grid->dtgMasterList->setCurrentIndex(other);
    EXPECT_EQ(grid->search().current()->billNo, "  126");

    grid->cmdClearScreen->click();
    EXPECT_EQ(grid->dtgMasterList->model()->rowCount(), 0);
    EXPECT_EQ(grid->dtgMasterList->model()->columnCount(), 18);
    EXPECT_FALSE(grid->cmdPayment->isEnabled());
    EXPECT_TRUE(grid->fraBill->isEnabled());
    EXPECT_TRUE(grid->optBill->isEnabled());
    EXPECT_TRUE(grid->txtBillNo->text().isEmpty());
    // Clearing empties the grid but leaves the row set open.
    EXPECT_TRUE(grid->search().isOpen());
}

TEST_F(TaxpayerGridWindow, EnterInACriteriaBoxPressesSearch)
{
    grid->txtName->setText(QStringLiteral("o'neil"));
    // A Return key press with "\r" as its text, sent straight to the name box.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(grid->txtName, &press);
    ASSERT_TRUE(grid->search().hasCurrent());
    EXPECT_TRUE(grid->search().current()->name.startsWith("O'NEIL")) << grid->search().current()->name.toStdString();
    EXPECT_FALSE(grid->cmdSearch->isEnabled());
}

TEST_F(TaxpayerGridWindow, PagingPastTheEndLeavesNoBillToHandOff)
{
    searchByBill("500");
    grid->cmdForward->click();
    // One forward page from bill 500 passes the end of the 600 rows, so no row is current.
    EXPECT_EQ(gridCurrentBill(), "<none>");
    EXPECT_FALSE(grid->cmdPayment->isEnabled());
    EXPECT_FALSE(grid->cmdComments->isEnabled());
    grid->cmdForward->click();
    grid->cmdBackward->click();
    // The second forward click stays past the end, and the backward click then lands on a row that
    // the grid shows.
    EXPECT_EQ(gridCurrentBill(), grid->search().current()->billNo);
    EXPECT_TRUE(billButtonsEnabled());
}

TEST_F(TaxpayerGridWindow, QueryReQueryIsCalledByNameAndShowsTheSavedChange)
{
    searchByBill("7");
    ExecuteSQL("UPDATE TCMaster SET CPayFlag = 'P' WHERE BillNo = '    7'");
    ASSERT_TRUE(QMetaObject::invokeMethod(grid, "Query_ReQuery"));
    EXPECT_EQ(gridCurrentBill(), "    7");
    const QModelIndex at = grid->dtgMasterList->currentIndex();
    // Column 9 of the current row shows the CPayFlag value written just before.
    EXPECT_EQ(at.sibling(at.row(), 9).data().toString(), "P");
}

TEST_F(TaxpayerGridWindow, PaymentAndAddressHandOffsRunUnderFilledByQuery)
{
    registerTarget("frmREReceivePayment");
    registerTarget("frmREAddressChange", true);
    searchByBill("42");
    grid->cmdPayment->click();
    // The payment window is cleared, given the bill and left by focus, all while FilledByQuery is
    // set.
    EXPECT_EQ(log, (QStringList{"cmdClearScreen_Click (filled)", "txtBillNo=[   42] (filled)",
                                "txtBillNo_LostFocus (filled)"}));
    // The flag is cleared again once the hand-off returns.
    EXPECT_FALSE(appState().FilledByQuery);

    // The address window in neither mode is put in bill mode first; a window
    // in control mode is left in it.
    log.clear();
    grid->cmdAddress->click();
    EXPECT_EQ(log, (QStringList{"cmdClearScreen_Click (filled)", "optBillNo_Click (filled)",
                                "txtBillNo=[   42] (filled)", "txtBillNo_LostFocus (filled)"}));
    auto *address = qobject_cast<Target *>(findWindow("frmREAddressChange"));
    address->optControl->setChecked(true);
    log.clear();
    grid->cmdAddress->click();
    EXPECT_EQ(log, (QStringList{"cmdClearScreen_Click (filled)", "txtBillNo=[   42] (filled)",
                                "txtBillNo_LostFocus (filled)"}));
    // The control option that the test checked is left as it was.
    EXPECT_TRUE(address->optControl->isChecked());
    EXPECT_FALSE(appState().FilledByQuery);
}

TEST_F(TaxpayerGridWindow, AdjustmentAndTaxBillHandOffsLeaveTheLookUpToTheTarget)
{
    registerTarget("frmREAdjustTaxBill");
    registerTarget("frmREPrintTaxBillsCT");
    searchByBill("42");
    grid->cmdAdjust->click();
    // The adjustment hand-off clears and writes the bill but calls no lost-focus handler.
    EXPECT_EQ(log, (QStringList{"cmdClearScreen_Click (filled)", "txtBillNo=[   42] (filled)"}));

    log.clear();
    grid->cmdPrintTaxBillCT->click();
    // The tax-bill hand-off only writes the bill, without clearing, and the target's focus ends on
    // its OK button.
    EXPECT_EQ(log, (QStringList{"txtBillNo=[   42] (filled)"}));
    QWidget *bill = findWindow("frmREPrintTaxBillsCT");
    EXPECT_EQ(bill->focusWidget(), bill->findChild<QWidget *>("cmdOK"));
    EXPECT_FALSE(appState().FilledByQuery);
}

TEST_F(TaxpayerGridWindow, CommentsHandOffPassesTheRowWithoutFilledByQuery)
{
    registerTarget("frmREComments");
    ExecuteSQL("UPDATE TCMaster SET Name = 'O''NEIL PATRICK JAMES AND MAUREEN THERESE' WHERE BillNo = '   42'");
    const QString control = scalar("SELECT Control FROM TCMaster WHERE BillNo = '   42'").toString();
    searchByBill("42");
    grid->cmdComments->click();
    // The name, control and bill are placed in the app state before InitiateComments runs. The
    // whole name with its apostrophe comes through, and the lost-focus call runs without
    // FilledByQuery.
    EXPECT_EQ(log, (QStringList{QStringLiteral("InitiateComments [O'NEIL PATRICK JAMES AND MAUREEN THERESE][%1][   42]")
                                    .arg(control),
                                "txtBillNo_LostFocus"}));
}

TEST_F(TaxpayerGridWindow, HandOffsToWindowsNotYetBuiltDoNothing)
{
    searchByBill("42");
    // None of these windows is registered, so each click opens nothing and leaves the flag
    // cleared.
    for (QPushButton *b : {grid->cmdPayment, grid->cmdAdjust, grid->cmdAddress, grid->cmdPrintTaxBillSC,
                           grid->cmdComments}) {
        b->click();
        EXPECT_FALSE(appState().FilledByQuery);
    }
    // Only the grid itself is loaded.
    EXPECT_EQ(loadedWindows().size(), 1);
}

} // namespace

#include "querytc_window_test.moc"
