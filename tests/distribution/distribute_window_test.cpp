// The Distribute Receipts window: the date box hands the focus on at its
// tenth character but not while the window fills it or the checks rewrite it,
// and a failed check leaves the focus on the box to correct.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>
#include "clock.h"
#include "distribution_fixture.h"
#include "frmREDistributeReceipts.h"
#include "messages.h"
#include "scripted_messages.h"
#include "testdb.h"

namespace {

TEST(DistributeWindow, TheDateBoxHandsTheFocusOnOnlyWhenTyped)
{
    testdb::TestDatabase db;
    distfixture::seedCollector();
    Clock::setNow(QDateTime(QDate(2015, 3, 31), QTime(9, 0)));
    auto scripted = std::make_unique<testsupport::ScriptedMessages>();
    testsupport::ScriptedMessages *messages = scripted.get();
    Messages::setService(std::move(scripted));

    {
        frmREDistributeReceipts w;
        w.show();
        QApplication::setActiveWindow(&w);
        auto *date = w.findChild<QLineEdit *>("txtCDisbDate");
        auto *number = w.findChild<QLineEdit *>("txtCDisbNum");
        ASSERT_TRUE(date && number);
        EXPECT_EQ(date->text(), "03/31/2015");
        // Filling the boxes at load moved nothing.
        for (const char *box : {"txtCDisbNum", "txtTDisbNum", "txtSDisbNum"})
            EXPECT_NE(w.focusWidget(), w.findChild<QLineEdit *>(box)) << box;

        date->setFocus();
        date->setText("03/31/201");
        EXPECT_TRUE(date->hasFocus());
        date->setText("04/01/2015");
        EXPECT_TRUE(number->hasFocus());

        // The checks rewrite 4/1/15 to ten characters and keep the focus where
        // the failure puts it: the number box, for a first number other than 1.
        w.findChild<QCheckBox *>("chkCounty")->setChecked(true);
        date->setFocus();
        date->setText("4/1/15");
        number->setText("2");
        w.cmdDistribute_Click();
        EXPECT_EQ(date->text(), "04/01/2015");
        EXPECT_EQ(messages->texts(), QStringList{"First County Distribution Number Must Be 1"});
        EXPECT_TRUE(number->hasFocus());
    }
    Messages::setService(nullptr);
    Clock::setNow(QDateTime());
}

} // namespace
