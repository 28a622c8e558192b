/*
 * Builds the hand-made controls of the windows and sizes them so that their text shows whole. Each
 * maker creates a control with its parent and its object name. place and at turn twips into pixel
 * geometry. growToText, fitAmounts, fitNumbers and box then widen a placed control by measuring
 * text in the control's own font and style metrics, so they must run after its font, text and
 * place are set. The line-edit helpers attach lambdas that rewrite the text and put the cursor
 * back. WrappingCheckBox paints its own indicator and wrapped caption, and showRow throttles
 * repaints with one timer that all its calls share.
 */
#include "formkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include "format.h"
#include "printsurface.h"
#include "twips.h"

namespace formkit {

// Qt keeps override cursors on a stack, so nested BusyCursors each push one and each destructor
// pops only its own.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

QLabel *label(QWidget *parent, const QString &text) { return new QLabel(text, parent); }

QLabel *label(QWidget *parent, const QString &name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &caption)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    return f;
}

QGroupBox *boldFrame(QWidget *parent, const QString &name, const QString &caption)
{
    QGroupBox *f = frame(parent, name, caption);
    QFont bold = f->font();
    bold.setBold(true);
    f->setFont(bold);
    return f;
}

// Builds the style option the button would paint with, then picks the contents sub-element by
// type. Check boxes and options get the area beside their indicator; anything else is measured as
// a push button. The rectangle is in the button's own coordinates.
QRect textRoom(const QAbstractButton *button)
{
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.rect = button->rect();
    opt.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button)) contents = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(contents, &opt, button);
}

namespace {
// The width a control needs to show its whole text on one line.
int widthForWholeText(const QWidget *control)
{
    // A label's size hint already covers its whole text on one line.
    if (auto *l = qobject_cast<const QLabel *>(control)) return l->sizeHint().width();
    auto *b = qobject_cast<const QAbstractButton *>(control);
    // Other widgets carry no measured text, so their present width counts as enough and growToText
    // leaves them alone.
    if (!b) return control->width();
    // The button's width minus its text room is the fixed part (indicator, margins); adding the
    // caption as drawn, with its & mnemonic, gives the need. For example, a 100-pixel check box
    // with 80 pixels of text room has 20 fixed, so a 95-pixel caption needs 115.
    return b->width() - textRoom(b).width() + b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
}
} // namespace

void growToText(QWidget *control, std::optional<int> edge)
{
    // The smallest a text is set to fit its place: still easily read.
    constexpr double kSmallestPointSize = 7.5;
    const int need = widthForWholeText(control);
    // A control that already fits is never changed, neither moved nor shrunk.
    if (need <= control->width()) return;
    QRect r = control->geometry();
    auto *l = qobject_cast<QLabel *>(control);
    const QWidget *parent = control->parentWidget();
    // A right-aligned label keeps its right edge, and its left edge moves left to right+1-need but
    // not past edge (0 by default), and never to the right. For example, with right 199 and need
    // 150, left becomes at most 50.
    if (l && (l->alignment() & Qt::AlignRight))
        r.setLeft(qMin(r.left(), qMax(edge.value_or(0), r.right() + 1 - need)));
    else
        r.setRight(qMax(r.right(), qMin(edge.value_or(parent && parent->testAttribute(Qt::WA_Resized) ? parent->width()
                                                                                                        : r.left() + need) -
                                             1,
                                         r.left() + need - 1)));
    control->setGeometry(r);
    QFont f = control->font();
    // Steps the font down a quarter point at a time while the text is still too wide, stopping at
    // the floor even if it still does not fit.
    while (widthForWholeText(control) > control->width() && f.pointSizeF() > kSmallestPointSize) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        control->setFont(f);
    }
}

QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength, const QString &toolTip)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // A zero or negative maxLength keeps Qt's own limit.
    if (maxLength > 0) e->setMaxLength(maxLength);
    if (!toolTip.isEmpty()) e->setToolTip(toolTip);
    keepWholeCharacters(e);
    return e;
}

void keepWholeCharacters(QLineEdit *box)
{
    // textChanged fires for program text as well as typed text, so both are checked. Repairing
    // calls setText, which runs this handler again with the repaired text.
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString &text) {
        if (!hasBrokenCharacter(text)) return;
        const int cursor = box->cursorPosition();
        box->setText(withoutBrokenCharacters(text));
        // The repaired text can be shorter, so the old cursor is clamped to the new length.
        box->setCursorPosition(qMin(cursor, int(box->text().size())));
    });
}

void showOnly(QLineEdit *box)
{
    box->setReadOnly(true);
    // With no focus, Tab passes the box by and a click does not put a cursor in it.
    box->setFocusPolicy(Qt::NoFocus);
}

QLineEdit *shownBox(QWidget *parent, const QString &name, int widthPixels)
{
    QLineEdit *e = lineEdit(parent, name);
    showOnly(e);
    e->setFixedWidth(widthPixels);
    return e;
}

namespace {
// The text with the widest digit of the box's font in place of every digit.
QString inWidestDigits(const QLineEdit *box, const QString &text)
{
    // In a proportional font the digits differ in width, so sizing on the widest digit covers any
    // value of that length. The scan starts at '0', and a tie keeps the earlier digit.
    const QFontMetrics fm = box->fontMetrics();
    QChar widest = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (fm.horizontalAdvance(QLatin1Char(c)) > fm.horizontalAdvance(widest)) widest = QLatin1Char(c);
    QString t = text;
    for (QChar &c : t)
        if (c.isDigit()) c = widest;
    return t;
}

// Widens the box to show the text whole: a box sized by a layout keeps at
// least that width, a box placed by position grows to the right.
void fitToShow(QLineEdit *box, const QString &text)
{
    const int need = widthToShow(box, inWidestDigits(box, text));
    // Equal, non-zero minimum and maximum widths mean the box has a fixed width, which is raised
    // as a fixed width. Otherwise only the minimum is raised, so a layout may still widen it.
    if (box->minimumWidth() == box->maximumWidth() && box->minimumWidth() > 0) {
        if (need > box->minimumWidth()) box->setFixedWidth(need);
    } else {
        if (need > box->minimumWidth()) box->setMinimumWidth(need);
    }
    // The resize covers a box not in a layout, which would otherwise keep its old width until
    // something resizes it.
    if (need > box->width()) box->resize(need, box->height());
}
} // namespace

int widthToShow(const QLineEdit *box, const QString &text)
{
    // QLineEdit keeps two pixels each side within its contents and a pixel
    // for the cursor; the rest is the style's frame and the text margins.
    constexpr int kInnerMargin = 2;
    // The frame option mirrors how QLineEdit paints itself, so the style reports the same contents
    // rectangle the box will use.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    // The frame is whatever the box's width leaves outside the contents. For example, a 100-pixel
    // box with 96-pixel contents has a 4-pixel frame, and a 60-pixel text with no margins then
    // needs 4+4+60+1 = 69 pixels, plus any bearing overhang.
    const int frame = box->width() - box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).width();
    const QFontMetrics fm = box->fontMetrics();
    const QMargins tm = box->textMargins();
    return frame + tm.left() + tm.right() + 2 * kInnerMargin + fm.horizontalAdvance(text) + 1 +
           qMax(0, -fm.minLeftBearing()) + qMax(0, -fm.minRightBearing());
}

void fitAmounts(QLineEdit *box)
{
    // The property is set before sizing; fitToShow swaps the sample's digits for the font's widest
    // digit.
    box->setProperty(kAmountBox, true);
    fitToShow(box, QStringLiteral("$999,999,999.99"));
}

void fitNumbers(QLineEdit *box, const QString &largest)
{
    // The property keeps the exact largest text, so it can be compared later with what the box
    // shows.
    box->setProperty(kNumberBox, largest);
    fitToShow(box, largest);
}

void showStart(QLineEdit *box)
{
    // The box being typed in is skipped so the user's cursor does not jump. Position 0 scrolls the
    // text back to its start.
    if (!box->hasFocus()) box->setCursorPosition(0);
}

void showStarts(QWidget *window)
{
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) showStart(e);
}

void upperCaseAsTyped(QLineEdit *box)
{
    // textEdited fires only for user edits, never for setText, so program text stays as it is and
    // this setText does not re-enter the handler.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &t) {
        const QString upper = t.toUpper();
        if (upper == t) return;
        const int at = box->cursorPosition();
        box->setText(upper);
        // setText moves the cursor to the end, so the typing position is put back.
        box->setCursorPosition(at);
    });
}

PagingControls pagingControls(QWidget *window)
{
    PagingControls p;
    p.backward = button(window, QStringLiteral("cmdBackward"), QString());
    // The arrows carry only a standard style icon and a tool tip, with no caption.
    p.backward->setIcon(window->style()->standardIcon(QStyle::SP_ArrowLeft));
    p.backward->setToolTip(QStringLiteral("Search Backward"));
    p.forward = button(window, QStringLiteral("cmdForward"), QString());
    p.forward->setIcon(window->style()->standardIcon(QStyle::SP_ArrowRight));
    p.forward->setToolTip(QStringLiteral("Search Forward"));
    p.search = new QLineEdit(QStringLiteral("Search"), window);
    p.search->setObjectName(QStringLiteral("txtSearch"));
    p.search->setAlignment(Qt::AlignCenter);
    // The box in the middle is a label-like display: read-only, centred and passed over by Tab.
    showOnly(p.search);
    return p;
}

QLabel *searchingNotice(QWidget *window)
{
    // The notice is created hidden; the search window shows it while a search runs.
    QLabel *l = label(window, QStringLiteral("txtSearching"), QStringLiteral("***  SEARCHING  ***\nPlease Wait"));
    QFont big = l->font();
    big.setPointSize(24);
    l->setFont(big);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    // The auto-filled white background hides the results beneath while the notice is shown.
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: white;"));
    l->hide();
    return l;
}

void riseAboveCentre(QWidget *window, int twips)
{
    // The move is queued so that it runs after the event that showed and centred the window has
    // finished.
    QMetaObject::invokeMethod(window, [window, twips] {
        // Inside an MDI area, the sub-window frame is what moves; a widget that is its own window
        // is left where it is.
        QWidget *frame = qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
        if (frame == window && window->isWindow()) return;
        // The upward move is clamped at 0. For example, a frame at y 40 moved up 100 pixels ends
        // at 0.
        frame->move(frame->x(), qMax(0, frame->y() - Twips::toPixels(twips)));
    }, Qt::QueuedConnection);
}

// ---- windows laid out in twips ----

void setFormFont(QWidget *window)
{
    // The family is the one mappedFontFamily returns for the name; only the size is fixed here.
    QFont font(mappedFontFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSizeF(8.25);
    window->setFont(font);
}

void layoutFont(QWidget *window)
{
    // Keeps the window's family and sets only the size.
    QFont f = window->font();
    f.setPointSizeF(8.25);
    window->setFont(f);
}

namespace {
QRect twipsRect(int left, int top, int width, int height)
{
    // The top-left corner and the size are converted separately through Twips.
    return QRect(Twips::pointToPixels(left, top), Twips::toPixels(width, height));
}
} // namespace

void place(QWidget *w, int left, int top, int width, int height) { w->setGeometry(twipsRect(left, top, width, height)); }

void at(QWidget *w, int left, int top, int width, int height)
{
    QRect r = twipsRect(left, top, width, height);
    if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap()) {
        // Only labels that do not wrap are measured; the 2 pixels leave room around the text.
        const int need = l->fontMetrics().horizontalAdvance(l->text()) + 2;
        if (need > r.width()) {
            // Right-aligned labels keep their right edge and grow left, never past x 0. Centred
            // labels split the excess, with the odd pixel going right: for width 50 and need 57,
            // the left moves 3 and the right 4. Others widen to the right.
            if (l->alignment() & Qt::AlignRight) r.setLeft(qMax(0, r.right() - need));
            else if (l->alignment() & Qt::AlignHCenter) r.adjust(-(need - r.width()) / 2, 0, (need - r.width() + 1) / 2, 0);
            else r.setWidth(need);
        }
    }
    w->setGeometry(r);
}

QLabel *label(QWidget *parent, const QString &name, const QString &text, int alignment)
{
    QLabel *l = label(parent, name, text);
    // Vertical centring is always added to whatever horizontal alignment is given.
    l->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
    return l;
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height, Qt::Alignment align)
{
    QLabel *l = label(parent, text);
    plainFont(l); // measured as drawn: a bold frame's caption font is not its controls'
    l->setAlignment(align | Qt::AlignVCenter);
    place(l, left, top, width, height);
    // Growing comes after placing and the plain font, because it measures the final font and
    // geometry.
    growToText(l);
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, int left, int top, int width, int maxLength, int height)
{
    QLineEdit *e = lineEdit(parent, name, maxLength);
    plainFont(e);
    place(e, left, top, width, height);
    // Only short boxes are widened: room for maxLength zeros plus 10 pixels. For example, a
    // maxLength of 5 with 7-pixel zeros needs 45 pixels. The box only grows.
    if (maxLength > 0 && maxLength <= 12) {
        const int need = e->fontMetrics().horizontalAdvance(QString(maxLength, QLatin1Char('0'))) + 10;
        if (need > e->width()) e->resize(need, e->height());
    }
    return e;
}

void setBoxText(QLineEdit *box, const QString &text)
{
    // QLineEdit cuts setText to maxLength, so the limit is raised first. It is never lowered
    // again.
    if (text.size() > box->maxLength()) box->setMaxLength(text.size());
    box->setText(text);
}

void plainFont(QWidget *w)
{
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

namespace {
// Painting and heightForWidth share these flags, so the measured height matches the drawn
// wrapping.
constexpr int kCaptionFlags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap | Qt::TextShowMnemonic;

QRect indicatorRect(const QCheckBox *box, QStyleOptionButton &opt)
{
    // Clearing the text makes the style return the bare indicator. The caller's option loses its
    // text, which is drawn separately.
    opt.text.clear();
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
}
} // namespace

int WrappingCheckBox::heightForWidth(int width) const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect indicator = indicatorRect(this, opt);
    // The caption's room is the width less the indicator and a 4-pixel gap. The tall height lets
    // the width alone decide the line breaks.
    const QRect room(0, 0, width - indicator.width() - 4, 10000);
    return qMax(indicator.height(), fontMetrics().boundingRect(room, kCaptionFlags, text()).height());
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QRect indicator = indicatorRect(this, opt);
    // Moves the indicator from where the style put it to the vertical centre of the box.
    opt.rect = indicator.translated(0, (height() - indicator.height()) / 2 - indicator.top());
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
    // The same 4-pixel gap as heightForWidth, so the text wraps where the measured height expects.
    const QRect textRect = rect().adjusted(indicator.width() + 4, 0, 0, 0);
    // The caption takes the disabled colour group when the box is disabled, since this paint
    // replaces the style's own.
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(textRect, kCaptionFlags, text());
}

// ---- the progress display of a run and the default keys ----

void setUpProgress(const QList<QLineEdit *> &boxes, const QList<QWidget *> &controls)
{
    QFont font(mappedFontFamily(QStringLiteral("MS Sans Serif")));
    font.setPointSizeF(8.25);
    font.setBold(true);
    for (QLineEdit *e : boxes) {
        // The boxes are disabled, yet their bold font keeps the running values easy to read.
        e->setEnabled(false);
        e->setFont(font);
    }
    for (QWidget *w : controls) w->hide();
}

void showRow(std::initializer_list<std::pair<QLineEdit *, QString>> boxes)
{
    // Painting seven boxes for each of thousands of rows would cost more than
    // the report: the boxes are painted at most 25 times a second.
    static QElapsedTimer lastPaint;
    // The first call ever always paints. Later calls repaint only once 40 ms have passed since the
    // last painted row, across every caller.
    const bool paint = !lastPaint.isValid() || lastPaint.elapsed() >= 40;
    for (const auto &[box, value] : boxes) {
        // The text is set on every call, so the last row is right even when its repaint is
        // skipped.
        box->setText(value);
        showStart(box);
        if (paint) box->repaint();
    }
    // The timer restarts only when a paint was done.
    if (paint) lastPaint.start();
}

bool defaultKeys(QKeyEvent *event, QPushButton *defaultButton, QPushButton *cancelButton)
{
    // Both the main Return key and the keypad Enter count. Returning true tells the caller the key
    // was handled.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        defaultButton->click();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelButton->click();
        return true;
    }
    return false;
}

} // namespace formkit
