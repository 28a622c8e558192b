#include "schoolmillagetownship.h"
#include "formkit.h"

#include <QLineEdit>
#include <QList>
#include <algorithm>

namespace {
constexpr int kBillTextLength = 50;

QList<QLineEdit *> billTextBoxes(QWidget *window)
{
    QList<QLineEdit *> boxes;
    for (const QString &prefix : {QStringLiteral("txtLine"), QStringLiteral("txtLateLine")})
        for (int n = 1; n <= 7; ++n)
            if (auto *e = window->findChild<QLineEdit *>(prefix + QString::number(n))) boxes << e;
    return boxes;
}
} // namespace

SchoolMaintainMillagesTownship::SchoolMaintainMillagesTownship(QWidget *parent)
    : frmMaintainMillagesTownship(Layout{kBillTextLength, false, 9550}, parent)
{
}

millage::RowKey SchoolMaintainMillagesTownship::loadBoxes()
{
    // A bill text stored longer than the box takes (the main edition's boxes
    // take 75) is shown whole, so Accept writes it back whole, never cut.
    const QList<QLineEdit *> boxes = billTextBoxes(this);
    for (QLineEdit *e : boxes) e->setMaxLength(32767);
    struct Restore {
        const QList<QLineEdit *> &boxes;
        ~Restore()
        {
            for (QLineEdit *e : boxes) {
                e->setMaxLength(std::max<int>(kBillTextLength, e->text().size()));
                formkit::showStart(e);
            }
        }
    } restore{boxes};
    return frmMaintainMillagesTownship::loadBoxes();
}
