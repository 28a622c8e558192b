/*
 * Builds and lays out the refund-entry group that refund windows share, and copies texts between
 * it and the window that opened it. buildRefundForm creates the bill boxes and the group's entry
 * boxes and buttons. layOutRefundForm comes after it and places those widgets, plus any rows the
 * caller passes, into the window's layout. boxText, ownerOf and copyBill read the opener's boxes
 * by object name, so a missing box, or one that is neither a line edit nor a combo box, reads as
 * empty.
 */
#include "refundform.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>
#include "db.h"
#include "amountsgroup.h"
#include "formkit.h"

namespace {
// Bill boxes are bold and disabled, since they only show what copyBill takes from the opener.
QLineEdit *topBox(QWidget *parent, const char *name, int width)
{
    QLineEdit *e = formkit::lineEdit(parent, QString::fromLatin1(name));
    QFont bold = e->font();
    bold.setBold(true);
    e->setFont(bold);
    e->setFixedWidth(width);
    e->setEnabled(false);
    return e;
}
} // namespace

// Searches the window's descendants for the object name and reads only line edits and combo boxes.
// No window, no match or any other widget type gives empty text.
QString boxText(QWidget *window, const QString &name)
{
    if (!window) return {};
    QWidget *w = window->findChild<QWidget *>(name);
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText();
    return {};
}

refunds::Payee ownerOf(QWidget *opener)
{
    return {boxText(opener, "txtName"), boxText(opener, "txtAddr1"), boxText(opener, "txtAddr2"),
            boxText(opener, "txtCity"), boxText(opener, "cboState"), boxText(opener, "txtZipCode"),
            boxText(opener, "txtZipCode2")};
}

// A failed query leaves the list empty instead of stopping the window from opening.
QStringList refundStates()
{
    QStringList states;
    try {
        QSqlQuery q = runQuery(QStringLiteral("SELECT State FROM tbl_States"));
        while (q.next()) states << q.value(0).toString();
    } catch (const DbError &) {
        // An empty list still lets any state be typed.
    }
    return states;
}

refunds::RefundBill RefundForm::bill() const
{
    return {txtControl->text(), txtBillNo->text(), txtAdjNo->text(), txtMap3->text(), txtMap4->text(), txtMap5->text()};
}

refunds::Payee RefundForm::payee() const
{
    return {txtName->text(), txtAddr1->text(), txtAddr2->text(), txtCity->text(), cboState->currentText(),
            txtZipCode->text(), txtZipCode2->text()};
}

// Every box, the state box's line edit included, goes through formkit::showStart after it is
// filled.
void RefundForm::setPayee(const refunds::Payee &p)
{
    txtName->setText(p.name);
    txtAddr1->setText(p.addr1);
    txtAddr2->setText(p.addr2);
    txtCity->setText(p.city);
    cboState->setEditText(p.state);
    txtZipCode->setText(p.zip);
    txtZipCode2->setText(p.zip2);
    for (QLineEdit *e : {txtName, txtAddr1, txtAddr2, txtCity, cboState->lineEdit(), txtZipCode, txtZipCode2})
        formkit::showStart(e);
}

void RefundForm::copyBill(QWidget *opener)
{
    txtControl->setText(boxText(opener, "txtControl"));
    txtMap3->setText(boxText(opener, "txtMap3"));
    txtMap4->setText(boxText(opener, "txtMap4"));
    txtMap5->setText(boxText(opener, "txtMap5"));
    txtBillNo->setText(boxText(opener, "txtBillNo"));
    const QString adj = boxText(opener, "txtAdjNo");
    // A blank adjustment number shows as 0, matching adjNumber's reading of blank text.
    txtAdjNo->setText(adj.trimmed().isEmpty() ? QStringLiteral("0") : adj);
    for (QLineEdit *e : {txtControl, txtMap3, txtMap4, txtMap5, txtBillNo, txtAdjNo}) formkit::showStart(e);
}

RefundForm buildRefundForm(QWidget *window, const QStringList &states)
{
    RefundForm f;
    readableShownBoxes(window);
    f.txtControl = topBox(window, "txtControl", 70);
    f.txtMap3 = topBox(window, "txtMap3", 60);
    f.txtMap4 = topBox(window, "txtMap4", 44);
    f.txtMap5 = topBox(window, "txtMap5", 60);
    f.txtBillNo = topBox(window, "txtBillNo", 60);
    f.txtAdjNo = topBox(window, "txtAdjNo", 34);
    f.fraRefundInfo = formkit::frame(window, QStringLiteral("fraRefundInfo"), QStringLiteral("&Refund Information"));
    QWidget *g = f.fraRefundInfo;
    f.txtRefund = formkit::lineEdit(g, QStringLiteral("txtRefund"));
    f.txtRefund->setFixedWidth(120);
    f.txtRefund->setAlignment(Qt::AlignRight);
    formkit::fitAmounts(f.txtRefund);
    f.txtName = formkit::lineEdit(g, QStringLiteral("txtName"), 50, QStringLiteral("Enter Name"));
    f.txtAddr1 = formkit::lineEdit(g, QStringLiteral("txtAddr1"), 50, QStringLiteral("Enter Address Line 1"));
    f.txtAddr2 = formkit::lineEdit(g, QStringLiteral("txtAddr2"), 50, QStringLiteral("Enter Address Line 2"));
    f.txtCity = formkit::lineEdit(g, QStringLiteral("txtCity"), 25, QStringLiteral("Enter City"));
    // The state box is editable with NoInsert, so a typed state is accepted but never added to the
    // list. Its length of 2 matches the State limit in the refund checks.
    f.cboState = new QComboBox(g);
    f.cboState->setObjectName(QStringLiteral("cboState"));
    f.cboState->setEditable(true);
    f.cboState->setInsertPolicy(QComboBox::NoInsert);
    f.cboState->addItems(states);
    // Starts empty instead of on the first state in the list.
    f.cboState->setEditText(QString());
    f.cboState->lineEdit()->setMaxLength(2);
    f.cboState->setToolTip(QStringLiteral("Enter State"));
    formkit::upperCaseAsTyped(f.cboState->lineEdit());
    f.txtZipCode = formkit::lineEdit(g, QStringLiteral("txtZipCode"), 5, QStringLiteral("Enter Zip Code"));
    f.txtZipCode2 = formkit::lineEdit(g, QStringLiteral("txtZipCode2"), 4, QStringLiteral("Enter Zip Code Extension"));
    // The reason box's tool tip says "Enter Name", as the collector has always seen it.
    f.txtDesc1 = formkit::lineEdit(g, QStringLiteral("txtDesc1"), 50, QStringLiteral("Enter Name"));
    f.cmdDisplayOwnersAddress =
        formkit::button(g, QStringLiteral("cmdDisplayOwnersAddress"), QStringLiteral("Display Owner's Address"));
    f.cmdApplyRefund = formkit::button(g, QStringLiteral("cmdApplyRefund"), QStringLiteral("APPLY REFUND"));
    f.txtZipCode->setFixedWidth(60);
    f.txtZipCode2->setFixedWidth(50);
    f.cboState->setFixedWidth(60);
    return f;
}

void layOutRefundForm(QWidget *window, RefundForm &f, QWidget *firstRow, QWidget *secondRow, QWidget *below)
{
    using formkit::label;
    // The bill row sits above the refund group, each box after its caption.
    auto *top = new QHBoxLayout;
    top->addWidget(label(window, QStringLiteral("Control #:")));
    top->addWidget(f.txtControl);
    top->addWidget(label(window, QStringLiteral("Map #:")));
    top->addWidget(f.txtMap3);
    top->addWidget(label(window, QStringLiteral("-")));
    top->addWidget(f.txtMap4);
    top->addWidget(label(window, QStringLiteral("-")));
    top->addWidget(f.txtMap5);
    top->addWidget(label(window, QStringLiteral("Bill #:")));
    top->addWidget(f.txtBillNo);
    top->addWidget(label(window, QStringLiteral("Adj #:")));
    top->addWidget(f.txtAdjNo);
    top->addStretch();

    QWidget *g = f.fraRefundInfo;
    auto *grid = new QGridLayout(g);
    int row = 0;
    grid->addWidget(label(g, QStringLiteral("Refund Amount:")), row, 0);
    grid->addWidget(f.txtRefund, row++, 1);
    // Caller rows, when given, go between the refund amount and the name, each spanning all four
    // columns.
    if (firstRow) grid->addWidget(firstRow, row++, 0, 1, 4);
    if (secondRow) grid->addWidget(secondRow, row++, 0, 1, 4);
    const auto add = [&](const char *caption, QWidget *box) {
        grid->addWidget(label(g, QString::fromLatin1(caption)), row, 0);
        grid->addWidget(box, row++, 1, 1, 3);
    };
    add("Name:", f.txtName);
    add("Address 1:", f.txtAddr1);
    add("Address 2:", f.txtAddr2);
    add("City:", f.txtCity);
    auto *place = new QHBoxLayout;
    place->addWidget(f.cboState);
    place->addWidget(label(g, QStringLiteral("Zipcode:")));
    place->addWidget(f.txtZipCode);
    place->addWidget(label(g, QStringLiteral("-")));
    place->addWidget(f.txtZipCode2);
    place->addStretch();
    grid->addWidget(label(g, QStringLiteral("State:")), row, 0);
    grid->addLayout(place, row++, 1, 1, 3);
    add("Reason for Refund:", f.txtDesc1);
    auto *buttons = new QHBoxLayout;
    // Any buttons the window itself put into the group are placed after the owner's-address
    // button.
    buttons->addWidget(f.cmdDisplayOwnersAddress);
    // A window's own buttons in the group (Display Payor's Address) stand beside it.
    for (QObject *o : g->children())
        if (auto *b = qobject_cast<QPushButton *>(o); b && b != f.cmdDisplayOwnersAddress && b != f.cmdApplyRefund)
            buttons->addWidget(b);
    // The stretch pushes APPLY REFUND to the far right of the button row.
    buttons->addStretch();
    buttons->addWidget(f.cmdApplyRefund);
    grid->addLayout(buttons, row++, 0, 1, 4);

    // This gives the window its top-level layout, so it is meant to run once per window. The order
    // is the bill row, then the group, then the optional widget below.
    auto *v = new QVBoxLayout(window);
    v->addLayout(top);
    v->addWidget(g);
    if (below) v->addWidget(below);
}
