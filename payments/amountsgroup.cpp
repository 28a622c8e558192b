/*
 * Builds the shared amount group and fills it. buildAmountsGroup creates a label and a show-only
 * amount box for each of the nine parts and the four totals inside one frame. It lays them out in
 * a grid of three label/box column pairs and hides six parts. fill then writes the parts, and the
 * totals that partTotals works out from the cent-rounded parts.
 */
#include "amountsgroup.h"

#include <QGridLayout>
#include <QPalette>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include "format.h"
#include "formkit.h"

namespace {
QLineEdit *amountBox(QWidget *parent, const QString &name)
{
    QLineEdit *e = formkit::lineEdit(parent, name);
    // Each amount box is 96 pixels wide, right-aligned and bold, whatever the window's font.
    e->setFixedWidth(96);
    e->setAlignment(Qt::AlignRight);
    QFont bold = e->font();
    bold.setBold(true);
    e->setFont(bold);
    formkit::showOnly(e);
    formkit::fitAmounts(e);
    return e;
}
} // namespace

void readableShownBoxes(QWidget *window)
{
    QPalette p = window->palette();
    // Only the Disabled colour group changes, so boxes the program fills and leaves disabled keep
    // these colours instead of the style's faded ones.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xEE, 0xEE, 0xEE));
    window->setPalette(p);
}

std::array<Money, 4> partTotals(const std::array<Money, 9> &p)
{
    // Indices 0 to 2 are county, 3 to 6 municipal, and 7 and 8 school. For example, nine parts of
    // 10.00 each give 30.00, 40.00 and 20.00, with a grand total of 90.00.
    const Money county = p[0] + p[1] + p[2];
    const Money municipal = p[3] + p[4] + p[5] + p[6];
    const Money school = p[7] + p[8];
    return {county, municipal, school, county + municipal + school};
}

AmountsGroup buildAmountsGroup(QWidget *parent)
{
    AmountsGroup g;
    g.frame = formkit::frame(parent, QStringLiteral("fraAmounts"), QString());
    static const char *const names[] = {"County", "Library", "C1Face", "Twp", "SpecFace(1)",
                                        "SpecFace(2)", "SpecFace(3)", "School", "Sch1Face"};
    static const char *const captions[] = {"County:", "Library:", "County Debt:", "Twp/Boro:", "Special 1:",
                                           "Special 2:", "Special 3:", "School:", "School Debt:"};
    for (int p = 0; p < 9; ++p) {
        g.partLabel[p] = formkit::label(g.frame, QStringLiteral("lbl") + QString::fromLatin1(names[p]),
                                        QString::fromLatin1(captions[p]));
        g.partBox[p] = amountBox(g.frame, QStringLiteral("txt") + QString::fromLatin1(names[p]));
    }
    g.lblCTotal = formkit::label(g.frame, QStringLiteral("lblCTotal"), QStringLiteral("Tot County:"));
    g.lblTTotal = formkit::label(g.frame, QStringLiteral("lblTTotal"), QStringLiteral("Tot Twp:"));
    g.lblSTotal = formkit::label(g.frame, QStringLiteral("lblSTotal"), QStringLiteral("Tot School:"));
    g.lblTotal = formkit::label(g.frame, QStringLiteral("lblTotal"), QStringLiteral("Grand Total:"));
    g.txtCTotal = amountBox(g.frame, QStringLiteral("txtCTotal"));
    g.txtTTotal = amountBox(g.frame, QStringLiteral("txtTTotal"));
    g.txtSTotal = amountBox(g.frame, QStringLiteral("txtSTotal"));
    g.txtTotal = amountBox(g.frame, QStringLiteral("txtTotal"));

    auto *grid = new QGridLayout(g.frame);
    // Group column c uses grid column 2c for the label and 2c+1 for the box, so the three bodies
    // sit side by side. Their totals share row 4, and the grand total sits under the municipal
    // column in row 5.
    const auto place = [grid](QLabel *l, QLineEdit *e, int row, int column) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(l, row, 2 * column);
        grid->addWidget(e, row, 2 * column + 1);
    };
    for (int p = 0; p < 3; ++p) place(g.partLabel[p], g.partBox[p], p, 0);
    place(g.lblCTotal, g.txtCTotal, 4, 0);
    for (int p = 3; p < 7; ++p) place(g.partLabel[p], g.partBox[p], p - 3, 1);
    place(g.lblTTotal, g.txtTTotal, 4, 1);
    for (int p = 7; p < 9; ++p) place(g.partLabel[p], g.partBox[p], p - 7, 2);
    place(g.lblSTotal, g.txtSTotal, 4, 2);
    place(g.lblTotal, g.txtTotal, 5, 1);
    // The indices follow the nine names above. A window calls showPart to bring any of them back.
    for (int p : {1, 2, 4, 5, 6, 8}) g.showPart(p, false);
    return g;
}

void AmountsGroup::showPart(int part, bool shown)
{
    partLabel[part]->setVisible(shown);
    partBox[part]->setVisible(shown);
}

void AmountsGroup::fill(const std::array<Money, 9> &parts, const QString &pattern)
{
    // The totals add the figures as shown: each part rounded to cents first.
    std::array<Money, 9> shown{};
    for (int p = 0; p < 9; ++p) {
        // Each box shows the unrounded part through the pattern, while the totals add the rounded
        // values. For example, two parts of 1.004 each show as 1.00 and total 2.00, not 2.01.
        shown[p] = parts[p].roundedToCents();
        partBox[p]->setText(formatNumber(parts[p], pattern));
    }
    const std::array<Money, 4> t = partTotals(shown);
    txtCTotal->setText(formatNumber(t[0], pattern));
    txtTTotal->setText(formatNumber(t[1], pattern));
    txtSTotal->setText(formatNumber(t[2], pattern));
    txtTotal->setText(formatNumber(t[3], pattern));
}

void AmountsGroup::clear()
{
    // Only the text is cleared; hidden boxes stay hidden.
    for (QLineEdit *e : partBox) e->clear();
    for (QLineEdit *e : {txtCTotal, txtTTotal, txtSTotal, txtTotal}) e->clear();
}
