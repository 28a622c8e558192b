// The receipt search window: the refresh a void asks for by name, the
// cleared grid that stays empty, and Payment Info from the current receipt.
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>
#include "appstate.h"
#include "db.h"
#include "frmREQueryReceipts.h"
#include "messages.h"
#include "scripted_messages.h"
#include "testdb.h"

namespace {
class ReceiptWindowTest : public ::testing::Test {
protected:
    ReceiptWindowTest() : db(testdb::Sample{5})
    {
        // The raw pointer is kept before ownership moves into Messages, so the tests can still
        // read the recorded titles while the scripted service is installed.
        auto m = std::make_unique<testsupport::ScriptedMessages>();
        messages = m.get();
        Messages::setService(std::move(m));
        // Bill numbers are stored right-justified to five characters, so "    2" is how the grid
        // and the search see bill 2.
        const char *const rows[][3] = {{"201503010001", "ADAMS JOHN", "    1"},
                                       {"201503010002", "BAKER MARY", "    2"},
                                       {"201503010003", "COOK ANN", "    3"}};
        for (const auto &r : rows)
            testdb::insertRow("TCReceipt", {{"Recnum", r[0]}, {"RDate", "2015-03-01"}, {"Name", r[1]}, {"BillNo", r[2]},
                                            {"County", 1000000}, {"CPayFlag", "F"}});
    }
    // Uninstalls the scripted service so the next test does not see it, and the messages pointer
    // must not be used after this.
    ~ReceiptWindowTest() override { Messages::setService(nullptr); }

    // Finds the column by its header caption instead of by index. A missing caption returns "(no
    // column)", which makes EXPECT_EQ fail with a readable value instead of reading a wrong cell.
    QString cell(const frmREQueryReceipts &w, int row, const char *caption) const
    {
        const QAbstractItemModel *m = w.dtgMasterList->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String(caption))
                return m->index(row, c).data().toString();
        return QStringLiteral("(no column)");
    }
    // Returns the row of the selection model's current index, which is -1 when there is no current
    // index.
    int currentRow(const frmREQueryReceipts &w) const { return w.dtgMasterList->selectionModel()->currentIndex().row(); }

    testdb::TestDatabase db;
    testsupport::ScriptedMessages *messages = nullptr;
};
} // namespace

TEST_F(ReceiptWindowTest, ReQueryShowsTheVoidAndStandsOnTheLastKeyAgain)
{
    auto w = std::make_unique<frmREQueryReceipts>();
    EXPECT_TRUE(appState().QueryReceiptsLoaded);
    // The name option is clicked before the text is typed, so the search that follows is a name
    // search.
    w->optName->click();
    w->txtName->setText(QStringLiteral("b"));
    w->cmdSearch_Click();
    // Typing "b" lands on BAKER MARY, the first name at or after B, which is row 1.
    EXPECT_EQ(currentRow(*w), 1);
    // The collector clicks another receipt; a void then refreshes the grid.
    w->dtgMasterList->setCurrentIndex(w->dtgMasterList->model()->index(2, 0));
    ExecuteSQL(QStringLiteral("UPDATE TCReceipt SET VDate = '2015-03-20' WHERE Recnum = '201503010002'"));
    // invokeMethod returns true only if Query_ReQuery can be called through the meta-object by its
    // name, and that is what the void path relies on.
    ASSERT_TRUE(QMetaObject::invokeMethod(w.get(), "Query_ReQuery"));
    // VDate is stored as an ISO date, and the grid shows it as month/day/year.
    EXPECT_EQ(cell(*w, 1, "Voided"), QStringLiteral("03/20/2015"));
    // The refresh goes back to the row of the last search key, not to row 2, the row that was
    // clicked.
    EXPECT_EQ(currentRow(*w), 1);

    // A cleared grid stays empty after a refresh.
    w->cmdClearScreen_Click();
    // The return value is not checked here, because the outcome shows only in the grid and the
    // buttons.
    QMetaObject::invokeMethod(w.get(), "Query_ReQuery");
    EXPECT_EQ(w->dtgMasterList->model()->rowCount(), 0);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_FALSE(w->cmdVoidReceipt->isEnabled());

    w.reset();
    // Destroying the window clears the loaded flag that its construction set.
    EXPECT_FALSE(appState().QueryReceiptsLoaded);
}

TEST_F(ReceiptWindowTest, PaymentInfoTellsTheHistoryOfTheCurrentReceiptsBill)
{
    frmREQueryReceipts w;
    w.cmdSearch_Click();
    w.cmdPaymentInfo_Click();
    EXPECT_EQ(messages->titles(), QStringList{QStringLiteral("Payment Information")});

    // Paged past the last receipt there is no bill to tell about.
    w.cmdForward_Click();
    w.cmdPaymentInfo_Click();
    // The count stays at one, because the second click shows no message.
    EXPECT_EQ(messages->titles().size(), 1);
}

TEST_F(ReceiptWindowTest, ClearScreenRightAfterOpeningLeavesOnlyTheMapFrameEnabled)
{
    frmREQueryReceipts w;
    w.cmdClearScreen_Click();
    EXPECT_TRUE(w.fraMap->isEnabled());
    EXPECT_FALSE(w.fraRecNum->isEnabled());
    // So the next search is the map search the collector sees.
    w.txtMap3->setText(QStringLiteral("zz"));
    w.cmdSearch_Click();
    // The search type follows the frame that clear screen left enabled, so typing only in the map
    // box gives a map search.
    EXPECT_EQ(w.search().type(), ReceiptSearchType::Map);
}

TEST_F(ReceiptWindowTest, GridColumnsTakeTheirDesignedWidths)
{
    frmREQueryReceipts w;
    w.show();
    const struct {
        const char *caption;
        int twips;
    } columns[] = {{"Control", 788}, {"Name", 2756}, {"Receipt Number", 1499}, {"Payment", 1181}, {"P3", 303}};
    const QAbstractItemModel *m = w.dtgMasterList->model();
    for (const auto &c : columns)
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal).toString() == QLatin1String(c.caption))
                EXPECT_EQ(w.dtgMasterList->columnWidth(i), qRound(c.twips / 15.0)) << c.caption;
}
