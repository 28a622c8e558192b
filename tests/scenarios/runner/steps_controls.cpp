// Steps that work the controls of a window with real key and mouse events.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTest>
#include "runner.h"

namespace {
// isVisible() is false when any ancestor is hidden, so a control on a hidden page is refused as
// well.
void requireUsable(Runner &r, QWidget *c, const QString &name)
{
    if (!c->isVisible()) r.error(QStringLiteral("%1 is not visible").arg(name));
    if (!c->isEnabled()) r.error(QStringLiteral("%1 is disabled").arg(name));
}

// The focus moves only when neither the control nor one of its children already holds it, as when
// a combo box's own line edit has the focus.
void focus(Runner &r, QWidget *c)
{
    r.activate(c);
    if (QApplication::focusWidget() != c && !c->isAncestorOf(QApplication::focusWidget()))
        c->setFocus(Qt::OtherFocusReason);
    r.settle();
}

// Existing text is selected so that the typed characters replace it. Other widgets keep their
// state.
void selectAll(QWidget *c)
{
    if (auto *e = qobject_cast<QLineEdit *>(c)) e->selectAll();
    else if (auto *t = qobject_cast<QTextEdit *>(c)) t->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(c)) p->selectAll();
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(c)) s->selectAll();
    else if (auto *cb = qobject_cast<QComboBox *>(c); cb && cb->lineEdit()) cb->lineEdit()->selectAll();
}

// Where a click lands on the button: check and option boxes take clicks only
// on their box and caption, not on the rest of their row.
QPoint clickPoint(QAbstractButton *b)
{
    const bool radio = qobject_cast<QRadioButton *>(b);
    if (!radio && !qobject_cast<QCheckBox *>(b)) return b->rect().center();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect r = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect,
                                               &opt, b);
    // Falls back to the button's centre when the style gives no click area.
    return r.isValid() ? r.center() : b->rect().center();
}

// One key per character, to whichever control holds the focus at that moment
// (a full box may move the focus on by itself).
void typeChar(QChar ch)
{
    // The key code is the upper-case character. An upper-case letter adds Shift. For example, 'a'
    // sends key A with text "a", 'A' sends key A with Shift, and '\n' sends Return with text "\r".
    Qt::KeyboardModifiers mods;
    int key = ch.toUpper().unicode();
    if (ch == '\n') key = Qt::Key_Return;
    else if (ch.isUpper()) mods = Qt::ShiftModifier;
    const QString text = ch == '\n' ? QStringLiteral("\r") : QString(ch);
    QWidget *target = QApplication::focusWidget();
    if (!target) return;
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key(key), text, mods);
    // The focus is read again after the press because the press may have moved it. The release
    // goes to the new holder, or is skipped when no widget has the focus.
    if ((target = QApplication::focusWidget())) QTest::sendKeyEvent(QTest::Release, target, Qt::Key(key), text, mods);
}

const StepRegistrar steps[] = {
    {"type",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 2, 2, "type frmName.ctlName \"text\"");
         QWidget *c = r.control(a[0].text);
         requireUsable(r, c, a[0].text);
         focus(r, c);
         selectAll(c);
         // The runner settles after each key, so focus moves and queued reactions finish before
         // the next character is typed.
         for (const QChar ch : a[1].text) {
             typeChar(ch);
             r.settle();
         }
     }},
    {"leave",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "leave frmName.ctlName");
         QWidget *c = r.control(a[0].text);
         requireUsable(r, c, a[0].text);
         focus(r, c);
         // The Tab goes to whichever widget holds the focus, possibly a child of the control, so
         // the focus moves on as it does when a user leaves the field.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
     }},
    {"click",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 1, 1, "click frmName.ctlName");
         auto *b = qobject_cast<QAbstractButton *>(r.control(a[0].text));
         if (!b) r.error(QStringLiteral("%1 is not a button, check box or option button").arg(a[0].text));
         requireUsable(r, b, a[0].text);
         r.activate(b);
         // A real mouse press and release at the click point, so a check or option box toggles
         // only where a user's click would.
         QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, clickPoint(b));
     }},
    {"choose",
     [](Runner &r, const Args &a) {
         r.expectArgs(a, 2, 2, "choose frmName.ctlName \"item\"");
         QWidget *c = r.control(a[0].text);
         requireUsable(r, c, a[0].text);
         if (auto *combo = qobject_cast<QComboBox *>(c)) {
             // Needs an exact text match. The item is then picked through the open popup: it is
             // made current in the view, and Return accepts it.
             const int index = combo->findText(a[1].text, Qt::MatchExactly);
             if (index < 0) r.error(QStringLiteral("%1 has no item \"%2\"").arg(a[0].text, a[1].text));
             focus(r, combo);
             // Through the drop-down list, as the user picks it.
             combo->showPopup();
             r.settle();
             QAbstractItemView *view = combo->view();
             view->setCurrentIndex(combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
             QTest::keyClick(view, Qt::Key_Return);
             return;
         }
         if (auto *list = qobject_cast<QAbstractItemView *>(c)) {
             // Searches from the first top-level row of column 0 and keeps only the first exact
             // hit.
             const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, a[1].text,
                                                               1, Qt::MatchExactly);
             if (hits.isEmpty()) r.error(QStringLiteral("%1 has no item \"%2\"").arg(a[0].text, a[1].text));
             r.activate(list);
             // Scrolled into view first, so the click point lies inside the viewport.
             list->scrollTo(hits.first());
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(hits.first()).center());
             return;
         }
         r.error(QStringLiteral("%1 is not a combo box or list").arg(a[0].text));
     }},
};
} // namespace
