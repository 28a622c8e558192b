/*
 * Drives the main window through its menu actions and a shared window registry. Each test
 * registers factories under window names, builds the window in an edition with makeMain, triggers
 * menu items by object name, and then checks which windows were loaded, where they sit, which has
 * the focus and what was asked. The registry, the modal-wait hook, the message service and the
 * edition are shared global state, so TearDown resets all of them between tests. QueuedMessages
 * answers questions from a queue. OrderWindow counts its constructions and captures the receipt
 * order at the moment it is built.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include "appstate.h"
#include "mainwindow.h"
#include "messages.h"
#include "twips.h"
#include "waitmessage.h"
#include "windows.h"

namespace {

// Replies to message boxes from a queue and keeps what was asked.
class QueuedMessages : public MessageService {
public:
    // Text of each question, in the order asked; tests count these to see whether a question came
    // up.
    QStringList asked;
    QList<MsgResult> replies;
    MsgResult message(QWidget *, const QString &text, const QString &, MsgButtons, MsgIcon) override
    {
        asked << text;
        // Replies are used front first, and once the queue is empty every question gets Ok. With
        // replies {No}, the first question returns No and the second returns Ok.
        return replies.isEmpty() ? MsgResult::Ok : replies.takeFirst();
    }
    // Any input prompt accepts its default at once.
    QString input(QWidget *, const QString &, const QString &, const QString &d) override { return d; }
    void longText(QWidget *, const QString &, const QString &) override {}
};

// A stand-in window that remembers the receipt order it was loaded with.
class OrderWindow : public QLabel {
public:
    // Shared by all instances and kept between tests, so a test must set it to 0 before counting.
    static int loads;
    // The text is read once, in the constructor. The label therefore shows the order as it stood
    // when the window loaded, and later changes to the order do not reach it.
    OrderWindow() : QLabel(appState().ReceiptReportOrder) { ++loads; }
};
int OrderWindow::loads = 0;

class MainWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // main is a QPointer, so it is null when the test already destroyed the window, for
        // example by closing it or by deleting it in a loop.
        if (main) {
            // Clears the database flag before deleting, the state in which the closing test shows
            // no backup question is asked.
            main->setDatabaseOpened(false);
            delete main.data();
        }
        // These settings are process-wide; without the reset, the next test would still see this
        // test's factories, hook and service.
        clearWindowRegistrations();
        setModalWait(nullptr);
        Messages::setService(nullptr);
        appState().edition = Edition::Main;
    }
    frmVirUdovarizo *makeMain(Edition edition)
    {
        // Set before construction, so the menus the window builds follow this edition.
        appState().edition = edition;
        main = new frmVirUdovarizo;
        // Shown at a fixed size so that visibility, geometry and focus checks work on a real
        // window.
        main->resize(1024, 768);
        main->show();
        return main;
    }
    // Hidden actions are skipped and separators become "-", so the list matches what a user sees.
    // For example, actions {Payments, separator, hidden X} give {"&Payments", "-"}.
    QStringList captions(const QList<QAction *> &actions)
    {
        QStringList out;
        for (QAction *a : actions)
            if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    QPointer<frmVirUdovarizo> main;
};

TEST_F(MainWindowTest, MenuBarInOrder)
{
    makeMain(Edition::Main);
    // Captions are compared exactly, trailing spaces included.
    EXPECT_EQ(captions(main->menuBar()->actions()),
              (QStringList{"&Payments", "&Query", "&Distribution", "&Reports", "Act &169 Report", "&Utilities     ",
                           "Prin&ters     "}));
    EXPECT_EQ(main->menuItem("mnuAct169Report")->menu(), nullptr);  // a command on the bar itself
    EXPECT_EQ(main->menuItem("mnuPrinters")->menu(), nullptr);
}

TEST_F(MainWindowTest, SubmenusHoldTheirItems)
{
    makeMain(Edition::Main);
    QMenu *receipts = main->menuItem("mnuREReportsPrintReciepts")->menu();
    ASSERT_NE(receipts, nullptr);
    EXPECT_EQ(captions(receipts->actions()),
              (QStringList{"&Receipt Number Order", "&Bill Number Order", "&Date Credited Order"}));
    QMenu *millages = main->menuItem("mnuUtilitiesMillages")->menu();
    ASSERT_NE(millages, nullptr);
    EXPECT_EQ(captions(millages->actions()), (QStringList{"&County", "&Twp/Boro/City", "&School"}));
    // Separators appear as "-" and hidden items are left out, as captions builds the list.
    EXPECT_EQ(captions(main->menuItem("mnuREDistribution")->menu()->actions()),
              (QStringList{"&Distribute Receipts", "Print &County Distribution", "Print &Twp/Boro/City Distribution",
                           "Print &School Distribution", "-", "Distribute &Refunds", "Print Distributed Re&funds", "-",
                           "Re&verse Distribution"}));
}

TEST_F(MainWindowTest, EditionsDifferInThePaymentsMenuAndTheCountyDistribution)
{
    struct Case {
        Edition edition;
        QStringList payments;
        bool countyEnabled;
    };
    // In Main, Receive Payments is followed by a separator and the county print item is disabled.
    // School has "&Receive Payment", no separator there, and the county item enabled.
    const Case cases[] = {
        {Edition::Main,
         {"&Receive Payments", "-", "&Adjust Tax Bill", "&Change Address", "&Void Receipt", "-", "Re&print Receipt"},
         false},
        {Edition::School,
         {"&Receive Payment", "&Adjust Tax Bill", "&Change Address", "&Void Receipt", "-", "Re&print Receipt"},
         true},
    };
    for (const Case &c : cases) {
        // Each pass builds a new window. The delete at the end of the loop body removes the
        // previous one first, so only one main window exists at a time.
        makeMain(c.edition);
        EXPECT_EQ(captions(main->menuItem("mnuREPayments")->menu()->actions()), c.payments);
        EXPECT_EQ(main->menuItem("mnuREDistributionPrintCounty")->isEnabled(), c.countyEnabled);
        // Defined but never shown, in both editions.
        for (const char *name : {"mnuREPaymentsMortgageCompanies", "mnuREPaymentsDash3",
                                 "mnuREDistributionTransferEmail", "mnuREDistributionTransferDesktop",
                                 "mnuREDistributionDash2"}) {
            // ASSERT stops here, before the next line would dereference a null item.
            ASSERT_NE(main->menuItem(name), nullptr) << name;
            EXPECT_FALSE(main->menuItem(name)->isVisible()) << name;
        }
        delete main.data();
    }
}

TEST_F(MainWindowTest, DisabledCountyItemOpensNothing)
{
    int loads = 0;
    registerWindow("frmREPrintDistributionCounty", [&loads] {
        ++loads;
        return new QLabel;
    });
    makeMain(Edition::Main);
    // QAction::trigger does nothing on a disabled action, so the factory is never called.
    main->menuItem("mnuREDistributionPrintCounty")->trigger();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(findWindow("frmREPrintDistributionCounty"), nullptr);
}

TEST_F(MainWindowTest, ReceiptOrderIsWrittenBeforeTheWindowLoadsAndTheWindowIsLoadedOnce)
{
    // The static counter carries over from earlier tests.
    OrderWindow::loads = 0;
    registerWindow("frmREPrintReceiptReport", [] { return new OrderWindow; });
    makeMain(Edition::Main);

    // The label reads "BILL" only if the item stored the order before the registry built the
    // window.
    main->menuItem("mnuREReportsPrintReceiptsBill")->trigger();
    auto *report = findWindowAs<QLabel>("frmREPrintReceiptReport");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->text(), "BILL");
    // A child window is placed in an MDI subwindow of the main window.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(report->parentWidget())) << "a child of the main window";

    // With the report already open, the order is updated to "DATE" but the same window is reused:
    // the load count stays 1, and the label still reads "BILL".
    main->menuItem("mnuREReportsPrintReceiptsDate")->trigger();
    EXPECT_EQ(appState().ReceiptReportOrder, "DATE");
    EXPECT_EQ(findWindow("frmREPrintReceiptReport"), report);
    EXPECT_EQ(OrderWindow::loads, 1);

    // Closed, it loads afresh with the order of the item chosen.
    closeWindow(report);
    // closeWindow defers the deletion; flushing deferred deletes makes the registry forget the
    // window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(findWindow("frmREPrintReceiptReport"), nullptr);
    // Loaded afresh, the window reads "RECN", and the count becomes 2.
    main->menuItem("mnuREReportsPrintReceiptsRecnum")->trigger();
    EXPECT_EQ(findWindowAs<QLabel>("frmREPrintReceiptReport")->text(), "RECN");
    EXPECT_EQ(OrderWindow::loads, 2);
}

TEST_F(MainWindowTest, TopLevelWindowsAreNotInsideTheMainWindow)
{
    registerWindow("frmREPrintIneligibleAct1Report", [] { return new QLabel; });
    makeMain(Edition::Main);
    main->menuItem("mnuREReportsPrintIneligibleAct1Report")->trigger();
    QWidget *w = findWindow("frmREPrintIneligibleAct1Report");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    // As a Qt child of main, the window is deleted along with main.
    EXPECT_EQ(w->parentWidget(), main.data()) << "owned by the main window, so it ends with it";
}

TEST_F(MainWindowTest, ModalWindowHoldsTheOpenerUntilItCloses)
{
    QStringList seen;
    registerWindow("frmBackupData", [] { return new QLabel; });
    // The hook runs while the opener waits. It records whether the window is modal, then closes it
    // so the wait ends.
    setModalWait([&seen](QWidget *w) {
        seen << (w->isModal() ? QStringLiteral("waiting, modal") : QStringLiteral("waiting, not modal"));
        w->close();
    });
    makeMain(Edition::Main);
    main->menuItem("mnuUtilitiesBackup")->trigger();
    seen << QStringLiteral("menu returned");
    // "menu returned" comes second, which proves trigger did not return until the hook had closed
    // the window.
    EXPECT_EQ(seen, (QStringList{"waiting, modal", "menu returned"}));
}

TEST_F(MainWindowTest, ClosingAsksAboutTheBackupOnlyWhenTheDatabaseWasOpened)
{
    struct Case {
        bool opened;
        MsgResult reply;
        int backups;
    };
    // Opened with Yes gives one backup, opened with No gives none. Not opened, no question is
    // asked, so the queued Yes goes unused and no backup is made.
    const Case cases[] = {{true, MsgResult::Yes, 1}, {true, MsgResult::No, 0}, {false, MsgResult::Yes, 0}};
    for (const Case &c : cases) {
        int backups = 0;
        registerWindow("frmBackupData", [&backups] {
            ++backups;
            return new QLabel;
        });
        setModalWait([](QWidget *w) { w->close(); });
        auto service = std::make_unique<QueuedMessages>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        QueuedMessages *messages = service.get();
        messages->replies << c.reply;
        Messages::setService(std::move(service));

        makeMain(Edition::Main);
        main->showBackground();
        main->setDatabaseOpened(c.opened);
        main->close();
        // Closing the window ends in a deferred delete; flushing it destroys the window and turns
        // main null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(main.isNull()) << "the main window is gone";
        EXPECT_EQ(findWindow("frmZorb"), nullptr);
        EXPECT_EQ(messages->asked.size(), c.opened ? 1 : 0);
        EXPECT_EQ(backups, c.backups);
    }
}

TEST_F(MainWindowTest, UnregisteredItemsOpenNothing)
{
    makeMain(Edition::Main);
    // No factories are registered, so these items open nothing and fail quietly.
    main->menuItem("mnuREPaymentsReceivePayments")->trigger();
    main->menuItem("mnuPrinters")->trigger();
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 0);
}

TEST_F(MainWindowTest, WaitMessageIsSizedInTwipsAndKeepsItsDesignText)
{
    makeMain(Edition::Main);
    frmMessage *m = frmMessage::showMessage(QStringLiteral("   ***  Saving Data  ***   ***  Please Wait  ***"));
    // At 15 twips per pixel, 4740 / 15 = 316 and 2475 / 15 = 165.
    EXPECT_EQ(m->size(), QSize(316, 165));  // 4740 x 2475 twips
    EXPECT_EQ(m->windowTitle(), "Searching");
    EXPECT_EQ(m->lblMessage()->text(), "   ***  Saving Data  ***   ***  Please Wait  ***");
    EXPECT_EQ(m->lblMessage()->objectName(), "lblMessage");
    // Hiding keeps the form loaded and puts the label back to its design text.
    frmMessage::hideMessage();
    EXPECT_EQ(findWindow("frmMessage"), m) << "hidden, still loaded";
    EXPECT_EQ(m->lblMessage()->text(), frmMessage::designText());
    EXPECT_FALSE(m->isVisible());
}

} // namespace

namespace {
TEST_F(MainWindowTest, ShowOnlyWindowsLeaveTheFocusWhereItWas)
{
    registerWindow("frmREReceivePayment", [] {
        auto *w = new QLineEdit;
        w->setObjectName("frmREReceivePayment");
        return w;
    });
    registerWindow("frmREPrintLeftForCollectionReport", [] { return new QLineEdit; });
    makeMain(Edition::Main);
    main->showBackground();
    // Qt tracks a focus widget only inside the active window, so without this, focusWidget would
    // stay null.
    QApplication::setActiveWindow(main);
    main->menuItem("mnuREPaymentsReceivePayments")->trigger();
    QWidget *payment = findWindow("frmREReceivePayment");
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), payment);
    main->menuItem("mnuREReportsPrintLeftForCollectionReport")->trigger();
    ASSERT_NE(findWindow("frmREPrintLeftForCollectionReport"), nullptr);
    EXPECT_TRUE(findWindow("frmREPrintLeftForCollectionReport")->isVisible());
    // The report is shown without taking the focus: the focus and the active subwindow stay with
    // the payment window.
    EXPECT_EQ(QApplication::focusWidget(), payment);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), payment->parentWidget());
    // The background stays behind everything.
    const auto stack = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    // Three frames: background, payment window and report, from back to front.
    ASSERT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.first()->widget(), main->background());
    EXPECT_EQ(stack.last()->widget(), findWindow("frmREPrintLeftForCollectionReport")) << "shown in front";
}
}

namespace {
TEST_F(MainWindowTest, BackgroundStaysBehindWhenWindowsClose)
{
    registerWindow("frmREQueryTC", [] { return new QLineEdit; });
    registerWindow("frmREComments", [] { return new QLineEdit; });
    makeMain(Edition::Main);
    main->showBackground();
    QApplication::setActiveWindow(main);
    openWindow("frmREQueryTC");
    closeWindow(openWindow("frmREComments"));
    // Flushes the deferred delete so that the closed frame leaves the stacking list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto stack = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 2);
    EXPECT_EQ(stack.first()->widget(), main->background());
    EXPECT_EQ(stack.last()->widget(), findWindow("frmREQueryTC"));
}
}

namespace {
TEST_F(MainWindowTest, OpeningGivesTheFocusToTheWindowsFirstControl)
{
    registerWindow("frmREAddressChange", [] {
        auto *w = new QWidget;
        auto *label = new QLabel("Bill:", w);
        auto *bill = new QLineEdit(w);
        bill->setObjectName("txtBillNo");
        // The label cannot take the focus, so the line edit, placed to its right, is the first
        // control that can.
        bill->move(label->width(), 0);
        return w;
    });
    makeMain(Edition::Main);
    QApplication::setActiveWindow(main);
    main->menuItem("mnuREPaymentsChangeAddress")->trigger();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "txtBillNo");
}
}
