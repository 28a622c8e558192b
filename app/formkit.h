#pragma once
// Makers for the controls the windows build by hand, their places in twips,
// and a flag held for the length of a block. Every maker gives the control
// its object name: the name that hand-offs, printouts and scenario scripts
// find it by.
#include <QCheckBox>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>

class QAbstractButton;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace formkit {

// Sets one of a window's flags (busy, syncing) for the length of a block and
// then puts back what it was, so a handler run from inside another handler
// leaves the outer one's flag set.
class Holding {
public:
    explicit Holding(bool &flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Holding() { flag_ = was_; }
    Holding(const Holding &) = delete;
    Holding &operator=(const Holding &) = delete;

private:
    bool &flag_;
    bool was_;
};

// The busy cursor for the length of a block: a write that may wait for a
// database another program holds locked shows that it is waiting.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// A label nothing refers to by name (a caption, a dash between boxes).
QLabel *label(QWidget *parent, const QString &text);
QLabel *label(QWidget *parent, const QString &name, const QString &text);
QPushButton *button(QWidget *parent, const QString &name, const QString &caption);
QRadioButton *option(QWidget *parent, const QString &name, const QString &caption);
QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &caption);
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption);

// A frame with a bold caption (its controls take the frame's font).
QGroupBox *boldFrame(QWidget *parent, const QString &name, const QString &caption);

// The part of a button, check box or option its style gives the caption.
QRect textRoom(const QAbstractButton *button);

// Widens a label, check box, option or button placed by position until its
// whole text shows, into the free space beside it: a right-aligned label
// grows to the left so it stays by the box it names, anything else to the
// right. It reaches at most to `edge` (an x in its parent; by default the
// parent's edge); a text that still does not fit is set a little smaller,
// never below a readable floor. Call it once the control has its font, text
// and place.
void growToText(QWidget *control, std::optional<int> edge = std::nullopt);

// A box to type in; a maxLength of 0 leaves Qt's limit, an empty tool tip none.
// Its limit never leaves half a character in the box (keepWholeCharacters).
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLength = 0, const QString &toolTip = QString());

// A box's length limit counts UTF-16 halves: a character typed at the limit
// may be cut in two. The half left behind is dropped as soon as it appears.
void keepWholeCharacters(QLineEdit *box);

// A box that only shows what the program puts in it: read-only rather than
// disabled, so it reads black on white, and passed over by the Tab key.
void showOnly(QLineEdit *box);
QLineEdit *shownBox(QWidget *parent, const QString &name, int widthPixels);

// An amount box: wide enough, in its own font, to show every amount up to
// $999,999,999.99 whole with its "$" and cents. A box sized by a layout keeps
// at least that width, a box placed by position grows to the right. Marked
// with the property kAmountBox so a check finds every amount box. Call it
// once the box has its font.
inline constexpr char kAmountBox[] = "amountBox";
void fitAmounts(QLineEdit *box);
// A number box (an assessment, an exclusion, an acreage, a count, a margin): wide
// enough, in its own font, to show its largest value whole in its widest
// digits, grouped by "," in threes or plain as `largest` is written. Sized
// and marked as an amount box is; the property kNumberBox holds `largest`,
// so a check finds every number box and what it must show.
inline constexpr char kNumberBox[] = "numberBox";
void fitNumbers(QLineEdit *box, const QString &largest);
// The largest assessment or exclusion: a 32-bit whole number, as the boxes
// show it.
inline constexpr char kLargestWhole[] = "2147483647";
// The largest count of a year's bills, receipts or versions: a year's
// receipts number at most 10,000 a day, fewer than ten million.
inline constexpr char kLargestCount[] = "9999999";
// An acreage: its column's ten characters.
inline constexpr char kLargestAcreage[] = "9999999999";
// The width the box needs to show the whole text in its font and frame.
int widthToShow(const QLineEdit *box, const QString &text);

// A box filled from stored data shows the beginning of its text, as a box
// typed into from its start does; the one being typed in keeps its cursor.
void showStart(QLineEdit *box);
// The same for every box of the window.
void showStarts(QWidget *window);

// Letters typed into the box become capitals as they are typed; text the
// program puts there is left as it is.
void upperCaseAsTyped(QLineEdit *box);

// The search windows' paging: an arrow each way with the "Search" box between
// them (cmdBackward, cmdForward, txtSearch), made in that order.
struct PagingControls {
    QPushButton *backward = nullptr;
    QPushButton *forward = nullptr;
    QLineEdit *search = nullptr;
};
PagingControls pagingControls(QWidget *window);

// The hidden "***  SEARCHING  ***" notice (txtSearching) that the search
// windows lay over their results while a search runs.
QLabel *searchingNotice(QWidget *window);

// Once the window registry has centred a newly shown window, moves the
// window (or the sub-window holding it) up by the twips given, never above
// the top. A window of its own is left where it is.
void riseAboveCentre(QWidget *window, int twips);

// ---- windows laid out in twips, where the collector has always found their controls ----

// The report windows' font: MS Sans Serif 8.25, as the forms were drawn in.
void setFormFont(QWidget *window);
// The window's own font family at the size the layout was drawn for (8.25).
void layoutFont(QWidget *window);
// Places a control at left, top, width, height in twips.
void place(QWidget *w, int left, int top, int width, int height);
// The same, except that a label whose text would not fit on its line grows
// away from its aligned edge, so nothing is cut; a label that wraps keeps its width.
void at(QWidget *w, int left, int top, int width, int height);
QLabel *label(QWidget *parent, const QString &name, const QString &text, int alignment);
// A label nothing refers to by name, placed; right-aligned unless `align`
// says. It grows to show its whole text (growToText).
QLabel *label(QWidget *parent, const QString &text, int left, int top, int width, int height = 255,
              Qt::Alignment align = Qt::AlignRight);
// A box placed in twips; a short one (up to 12 characters) grows to show
// its whole value in this machine's font.
QLineEdit *box(QWidget *parent, const QString &name, int left, int top, int width, int maxLength, int height = 285);
// Puts a text into a box whole, even when it is longer than the box takes
// from the keyboard (a proposal of 100 is shown as 100, not cut to 10).
void setBoxText(QLineEdit *box, const QString &text);
// The window's normal font for a control inside a frame with a bold caption.
void plainFont(QWidget *w);

// A check box whose caption wraps onto further lines within its width.
class WrappingCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// ---- the progress display of a run and the default keys ----

// The progress boxes are disabled and in MS Sans Serif 8.25 bold; every
// progress control is hidden until a run shows it.
void setUpProgress(const QList<QLineEdit *> &boxes, const QList<QWidget *> &controls);
// Fills the boxes and repaints them, so the row shows while the run goes on.
void showRow(std::initializer_list<std::pair<QLineEdit *, QString>> boxes);
// Enter clicks the default button, Esc the cancel button; false for other keys.
bool defaultKeys(QKeyEvent *event, QPushButton *defaultButton, QPushButton *cancelButton);

} // namespace formkit
