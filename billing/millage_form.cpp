/*
 * Builds and drives the widgets of the millage windows: fixed-width boxes, rate frames laid out on
 * a grid, rows of billing dates and the row of buttons, all found again by object name. readBoxes
 * gathers every named line edit and checkable button into BoxTexts for the millage checks, and
 * showBoxes writes texts back into the same boxes. loadRow runs a window's load call under a wait
 * message and turns a DbError into a message and an empty key. accept checks, shows, builds the
 * column values and saves the loaded row, stopping at the first step that fails.
 */
#include "millage_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>
#include "db.h"
#include "formkit.h"
#include "messages.h"
#include "waitmessage.h"

using millage::BoxTexts;

namespace millageform {

namespace {
const QString kSaving = QStringLiteral("   ***  Saving Data  ***   ***  Please Wait  ***");
const QString kTitle = QStringLiteral("Maintain Millages");

// Width of the digit '0' times the count of characters, plus 12 pixels of margin; with an advance
// of 7 and 10 characters that is 82.
int widthFor(const QWidget *w, int chars) { return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12; }
} // namespace

// ---- Controls ----------------------------------------------------------

QLineEdit *box(QWidget *parent, const char *name, int chars, int maxLength, const QString &toolTip)
{
    QLineEdit *e = formkit::lineEdit(parent, QLatin1String(name), maxLength, toolTip);
    // Setting both the minimum and the maximum fixes the width, so the grid cannot stretch the
    // box.
    e->setMinimumWidth(widthFor(e, chars));
    e->setMaximumWidth(widthFor(e, chars));
    return e;
}

QLineEdit *shownBox(QWidget *parent, const char *name, int chars, int maxLength)
{
    QLineEdit *e = box(parent, name, chars, maxLength);
    // The disabled box only shows its value, but readBoxes still reads it because it looks at
    // names, not at whether a box is enabled.
    e->setEnabled(false);
    return e;
}

QGroupBox *rateFrame(QWidget *parent, const char *name, const QString &caption,
                     const std::array<const char *, 3> &headingNames)
{
    QGroupBox *f = formkit::frame(parent, QLatin1String(name), caption);
    // The grid becomes the frame's layout, which is what lets gridOf and the row helpers reach it
    // later.
    auto *g = new QGridLayout(f);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    const QString headings[3] = {QStringLiteral("Millage / Tax Amount"), QStringLiteral("Discount"),
                                 QStringLiteral("Penalty")};
    for (int c = 0; c < 3; ++c) {
        // A null heading name gives an unnamed label.
        QLabel *l = headingNames[c] ? formkit::label(f, QLatin1String(headingNames[c]), headings[c])
                                    : formkit::label(f, headings[c]);
        l->setWordWrap(true); // "Millage / Tax Amount" over a narrow box
        l->setAlignment(Qt::AlignCenter);
        g->addWidget(l, 0, c + 1, Qt::AlignHCenter | Qt::AlignBottom);
    }
    // The empty fifth column takes all the spare width, keeping the heading and box columns packed
    // to the left.
    g->setColumnStretch(4, 1);
    return f;
}

// The static_cast holds only for frames whose layout is a QGridLayout, as rateFrame sets.
QGridLayout *gridOf(QGroupBox *frame) { return static_cast<QGridLayout *>(frame->layout()); }

void rateRow(QGroupBox *frame, int row, const QString &caption, QWidget *mill, QWidget *discount, QWidget *penalty)
{
    QGridLayout *g = gridOf(frame);
    g->addWidget(formkit::label(frame, caption), row, 0, Qt::AlignRight);
    int column = 1;
    for (QWidget *w : {mill, discount, penalty}) {
        // A null widget leaves its cell empty but the column still advances, so a missing mill box
        // keeps discount in column 2.
        if (w) g->addWidget(w, row, column, Qt::AlignHCenter);
        ++column;
    }
}

void specialRow(QGroupBox *frame, int row, const QString &body, QWidget *mill, QWidget *taxName)
{
    // The body's name and "Special" shortened to its first four letters.
    rateRow(frame, row, body + QLatin1Char(' ') + QStringLiteral("Special").left(4) + QStringLiteral(".:"), mill);
    // Only the mill box is placed by rateRow, which leaves columns 2 and 3 free for the tax name
    // label and box.
    gridOf(frame)->addWidget(formkit::label(frame, QStringLiteral("Tax Name:")), row, 2, Qt::AlignRight);
    gridOf(frame)->addWidget(taxName, row, 3, Qt::AlignHCenter);
}

void ruleRow(QGroupBox *frame, int row)
{
    auto *line = new QFrame(frame);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The rule spans one row and four columns, from the captions through the penalty column.
    gridOf(frame)->addWidget(line, row, 0, 1, 4);
}

void dateRows(QGridLayout *grid, int firstRow, int column, QWidget *parent, const QString &prefix)
{
    // Seven rows from firstRow down, captions in `column` and boxes in the next column; each box
    // is named prefix plus the short name, so a prefix of "E" gives "EMailDate".
    const std::pair<const char *, const char *> rows[] = {
        {"MailDate", "Mail Date:"},           {"DiscDate", "Last Day Of Discount:"},
        {"FaceDate1", "First Day Of Face:"},  {"FaceDate2", "Last Day Of Face:"},
        {"PenDate", "First Day Of Penalty:"}, {"LastDate", "Last Day To Pay:"},
        {"TaxDate", "Tax Claim Date:"},
    };
    int row = firstRow;
    for (const auto &[name, caption] : rows) {
        // The byte array is kept in a local so that constData stays valid through the call to box.
        const QByteArray boxName = (prefix + QLatin1String(name)).toLatin1();
        grid->addWidget(formkit::label(parent, QLatin1String(caption)), row, column, Qt::AlignRight);
        grid->addWidget(box(parent, boxName.constData(), 10, 10), row, column + 1);
        ++row;
    }
}

Buttons buttons(QWidget *window)
{
    Buttons b;
    b.accept = formkit::button(window, QStringLiteral("cmdAccept"), QStringLiteral("&Accept"));
    QFont bold = b.accept->font();
    bold.setBold(true);
    b.accept->setFont(bold);
    b.reset = formkit::button(window, QStringLiteral("cmdReset"), QStringLiteral("&Reset"));
    b.clearScreen = formkit::button(window, QStringLiteral("cmdClearScreen"), QStringLiteral("&Clear Screen"));
    b.printScreen = formkit::button(window, QStringLiteral("cmdPrintScreen"), QStringLiteral("&Print Screen"));
    b.exit = formkit::button(window, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    return b;
}

// ---- Boxes by name -------------------------------------------------------

BoxTexts readBoxes(QWidget *window)
{
    BoxTexts texts;
    // A checkable button read later replaces a line edit of the same name.
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (!e->objectName().isEmpty()) texts[e->objectName()] = e->text();
    // Only checkable buttons are read, so push buttons such as Accept never appear in the texts.
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isCheckable() && !b->objectName().isEmpty())
            texts[b->objectName()] = b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return texts;
}

void showBoxes(QWidget *window, const BoxTexts &values)
{
    for (auto it = values.begin(); it != values.end(); ++it) {
        // A name with no widget gives null, which no cast below matches, so that entry is skipped.
        QWidget *w = window->findChild<QWidget *>(it.key());
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // An unchanged text is left alone, so its cursor is not moved back to the start.
            if (e->text() == it.value()) continue;
            e->setText(it.value());
            formkit::showStart(e);
        } else if (auto *o = qobject_cast<QRadioButton *>(w)) {
            // "0" does nothing to an option button; it goes off only when another button of its
            // group is turned on.
            if (it.value() == QLatin1String("1")) o->setChecked(true);
        } else if (auto *c = qobject_cast<QCheckBox *>(w)) {
            c->setChecked(it.value() == QLatin1String("1"));
        }
    }
}

void clearBoxes(QWidget *window)
{
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) e->clear();
    for (QCheckBox *c : window->findChildren<QCheckBox *>()) c->setChecked(false);
    for (QRadioButton *o : window->findChildren<QRadioButton *>()) {
        // An exclusive option cannot be turned off on its own.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void focusBox(QWidget *window, const QString &name)
{
    if (QWidget *w = window->findChild<QWidget *>(name)) w->setFocus(Qt::OtherFocusReason);
}

// ---- Handlers ----------------------------------------------------------

void figureDatesOnMailDate(QWidget *window, const QString &prefix, const QString &message)
{
    // Every box is read, but only the mail date box is used.
    const BoxTexts typed = readBoxes(window);
    const QString mailBox = prefix + QStringLiteral("MailDate");
    const std::optional<millage::DateSetTexts> dates = millage::figureDatesOnMailDate(typed.value(mailBox));
    if (!dates) {
        Messages::show(window, message, QLatin1String(millage::DatesTitle), MsgButtons::Ok, MsgIcon::Warning);
        focusBox(window, mailBox);
        return;
    }
    BoxTexts shown;
    // Each date goes to the box named prefix plus its column name, in BillingDate order.
    for (int i = 0; i < BillingDate::Count; ++i) shown[prefix + QLatin1String(billingDateColumns[i])] = (*dates)[i];
    showBoxes(window, shown);
}

std::optional<millage::RowKey> loadRow(QWidget *window, const QString &focus,
                                       const std::function<millage::RowKey()> &load)
{
    // Any DbError from load leaves the key empty, and accept then refuses to save until Reset
    // reads the row again.
    frmMessage::showMessage();
    std::optional<millage::RowKey> key;
    try {
        key = load();
    } catch (const DbError &e) {
        frmMessage::closeMessage();
        Messages::show(window, QStringLiteral("The millage rates could not be read.\n\n%1").arg(millage::reason(e)),
                       window->windowTitle(), MsgButtons::Ok, MsgIcon::Critical);
    }
    frmMessage::closeMessage();
    focusBox(window, focus);
    return key;
}

void rowNotOnFile(const QString &which)
{
    // Thrown as a DbError so that a missing row is reported by loadRow's catch, like any other
    // failed read.
    throw DbError(QStringLiteral("The millage row of %1 is not on file.").arg(which).toStdString());
}

void accept(QWidget *window, const Check &check, const Columns &columns, const std::optional<millage::RowKey> &row,
            const QString &done)
{
    BoxTexts texts = readBoxes(window);
    // The check may turn blank boxes into "0" in texts, which is why texts is written back before
    // the failure is looked at.
    const std::optional<millage::CheckFailure> failure = check(texts);
    showBoxes(window, texts); // blanks turned to "0" stay on screen
    if (failure) {
        Messages::show(window, failure->message, failure->title, MsgButtons::Ok, MsgIcon::Warning);
        if (!failure->box.isEmpty()) focusBox(window, failure->box);
        return;
    }
    // The texts passed their checks, but without the key of the loaded row there is no row to
    // update.
    if (!row) {
        Messages::show(window, QStringLiteral("Nothing was saved: the millage row could not be read. Press Reset to read it again."),
                       kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    QList<millage::Assignment> values;
    try {
        // A rate or amount that does not read throws here, before anything is written.
        values = columns(texts);
    } catch (const std::invalid_argument &e) {
        Messages::show(window, QStringLiteral("Nothing was saved: %1.").arg(QString::fromUtf8(e.what())), kTitle,
                       MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    frmMessage::showMessage(kSaving);
    const millage::SaveResult saved = millage::saveRow(*row, values);
    frmMessage::closeMessage();
    if (!saved.ok()) {
        Messages::show(window, saved.error, kTitle, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    Messages::show(window, done, kTitle);
}

} // namespace millageform
