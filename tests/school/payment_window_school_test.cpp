// The school edition's payment window: its bank choice with the colours and
// the label of each bank, the installment frame under the school rate, and the
// name of the county special box it shares with the adjustment window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <memory>
#include "db.h"
#include "frmREAdjustTaxBill.h"
#include "messages.h"
#include "schoolreceivepayment.h"
#include "scripted_messages.h"
#include "startup.h"
#include "testdb.h"

namespace {

QColor windowColour(const QWidget *w) { return w->palette().color(QPalette::Window); }

} // namespace

TEST(SchoolPaymentWindow, BankChoiceSetsTheCodeLabelAndColours)
{
    testdb::TestDatabase db(testdb::Sample{5, Edition::School});
    Messages::setService(std::make_unique<testsupport::ScriptedMessages>());
    upgradeReceiptTables(Edition::School);
    SchoolReceivePayment w;
    EXPECT_EQ(w.findChild<QRadioButton *>(QStringLiteral("optBankPayment")), nullptr);
    auto *taxpayer = w.findChild<QRadioButton *>(QStringLiteral("optTaxpayerPayment"));
    auto *rivu = w.findChild<QRadioButton *>(QStringLiteral("optBankRIVU"));
    auto *dedizozo = w.findChild<QRadioButton *>(QStringLiteral("optBankDedizozo"));
    auto *label = w.findChild<QLabel *>(QStringLiteral("lblBankPayments"));
    auto *lblBill = w.findChild<QLabel *>(QStringLiteral("lblBill"));
    ASSERT_TRUE(taxpayer && rivu && dedizozo && label && lblBill);
    EXPECT_EQ(rivu->text(), QStringLiteral("RIVU"));
    EXPECT_EQ(dedizozo->text(), QStringLiteral("Razavudu Vide"));
    EXPECT_TRUE(taxpayer->isChecked());
    EXPECT_TRUE(w.findChild<QGroupBox *>(QStringLiteral("fraInstallments"))->isVisibleTo(&w));

    const QColor buttonFace = QApplication::palette().color(QPalette::Window);
    struct Case {
        QRadioButton *option;
        bool labelShown;
        QColor colour;
    } cases[] = {{rivu, true, QColor(0, 255, 255)},
                 {dedizozo, true, QColor(255, 255, 0)},
                 {taxpayer, false, buttonFace},
                 {dedizozo, true, QColor(255, 255, 0)},
                 {rivu, true, QColor(0, 255, 255)}};
    for (const Case &c : cases) {
        c.option->click();
        EXPECT_TRUE(c.option->isChecked()) << c.option->objectName().toStdString();
        EXPECT_EQ(label->isVisibleTo(&w), c.labelShown) << c.option->objectName().toStdString();
        EXPECT_EQ(windowColour(&w), c.colour) << c.option->objectName().toStdString();
        EXPECT_EQ(windowColour(lblBill), c.colour) << c.option->objectName().toStdString();
    }
    Messages::setService(nullptr);
}

// The county special box holds the county's tax, so both school windows that
// show it name it from the county's row ("DEBT SVC"), not from the
// collector's row, whose special tax is the school's ("BLDG FUND").
TEST(SchoolPaymentWindow, CountySpecialBoxTakesTheCountyRowsName)
{
    testdb::TestDatabase db(testdb::Sample{5, Edition::School});
    Messages::setService(std::make_unique<testsupport::ScriptedMessages>());
    upgradeReceiptTables(Edition::School);
    ASSERT_EQ(scalar(QStringLiteral("SELECT S1TaxName FROM Millfile WHERE District = '13'")).toString(),
              QStringLiteral("BLDG FUND"));
    {
        SchoolReceivePayment payment;
        frmREAdjustTaxBill adjustment{Edition::School};
        for (QWidget *w : {static_cast<QWidget *>(&payment), static_cast<QWidget *>(&adjustment)}) {
            auto *caption = w->findChild<QLabel *>(QStringLiteral("lblC1Face"));
            ASSERT_NE(caption, nullptr) << w->objectName().toStdString();
            EXPECT_EQ(caption->text(), QStringLiteral("DEBT SVC:")) << w->objectName().toStdString();
        }
    }
    Messages::setService(nullptr);
}
