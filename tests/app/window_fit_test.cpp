// Every registered window of both editions, opened inside the main window
// at the size it gives itself, on a sample tax year: each label, check box,
// option, button and frame caption (hidden ones placed by position too)
// shows its whole text, each shown control lies inside the window or frame
// that holds it, and no two shown controls cover one another unless one
// holds the other. Every amount box shows the largest amount whole, every
// number box (an assessment, an exclusion, an acreage, a count, a margin) its
// largest value, and a window filled from a bill and a receipt whose texts are
// as long as their columns allow and whose assessments fill theirs shows
// every box from its first character and every number whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include "appstate.h"
#include "db.h"
#include "edition_windows.h"
#include "formkit.h"
#include "handoff.h"
#include "recorded_printing.h"
#include "testdb.h"
#include "windows.h"

namespace {

// Two controls that share at most one row or column of pixels: the windows'
// twips positions place options 240 twips apart at 255 twips high and a dash
// on the edge of the boxes either side of it; their texts stay apart.
bool edgesOnly(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.width() <= 1 || common.height() <= 1;
}

// Widgets that only hold other controls: looked into, and allowed to lie
// under the controls they hold.
bool isHolder(const QWidget *w)
{
    const QByteArray cls = w->metaObject()->className();
    return cls == "QWidget" || cls == "QGroupBox" || cls == "QFrame" || cls == "QScrollArea" ||
           cls == "QStackedWidget";
}

QString nameOf(const QWidget *w)
{
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) return w->objectName();
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w)) text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w)) text = b->text();
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), text);
}

QString shownText(const QString &text) { return QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// What a control's text needs against the room it has; empty when it fits.
QString textFault(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) return {};
        const QSize hint = l->sizeHint();
        if (l->wordWrap()) {
            const int need = l->heightForWidth(l->width());
            if (need > l->height()) return QStringLiteral("needs %1 px of height, has %2").arg(need).arg(l->height());
            return {};
        }
        if (hint.width() > l->width() || hint.height() > l->height())
            return QStringLiteral("needs %1x%2, has %3x%4")
                .arg(hint.width())
                .arg(hint.height())
                .arg(l->width())
                .arg(l->height());
        return {};
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.rect = g->rect();
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        const QRect room = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (!g->title().isEmpty() && room.right() >= g->width())
            return QStringLiteral("caption needs %1 px, has %2").arg(room.width()).arg(g->width() - room.left());
        return {};
    }
    auto *b = qobject_cast<const QAbstractButton *>(w);
    if (!b || b->text().trimmed().isEmpty()) return {};
    const QFontMetrics fm = b->fontMetrics();
    const QSize text = fm.size(Qt::TextShowMnemonic, b->text());
    const QRect room = formkit::textRoom(b);
    if (b->hasHeightForWidth()) {
        // A caption that wraps: no word wider than its room, no more lines than its height.
        for (const QString &word : shownText(b->text()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (fm.horizontalAdvance(word) > room.width())
                return QStringLiteral("\"%1\" needs %2 px, has %3").arg(word).arg(fm.horizontalAdvance(word)).arg(room.width());
        const int need = b->heightForWidth(b->width());
        if (need > b->height()) return QStringLiteral("needs %1 px of height, has %2").arg(need).arg(b->height());
        return {};
    }
    if (text.width() > room.width() || fm.height() > b->height())
        return QStringLiteral("text needs %1x%2, has %3x%4")
            .arg(text.width())
            .arg(fm.height())
            .arg(room.width())
            .arg(b->height());
    return {};
}

// Every control of the window: looked into through the widgets that only
// hold others. Hidden ones too: a window shows some of them later.
void collectControls(const QWidget *parent, QList<const QWidget *> &controls)
{
    const QWidget *inner = parent;
    if (auto *scroll = qobject_cast<const QScrollArea *>(parent)) inner = scroll->widget();
    if (!inner) return;
    for (const QWidget *w : inner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow()) continue;
        controls << w;
        if (isHolder(w)) collectControls(w, controls);
    }
}

void checkControls(const QString &win, const QWidget *window, QStringList &faults)
{
    QList<const QWidget *> all;
    collectControls(window, all);
    QList<const QWidget *> shown;
    for (const QWidget *w : all) {
        // A hidden control a layout places has no size of its own until shown.
        const bool sized = w->isVisibleTo(window) || w->testAttribute(Qt::WA_Resized);
        const QString fault = sized ? textFault(w) : QString();
        if (!fault.isEmpty()) faults << QStringLiteral("%1: %2 cut: %3").arg(win, nameOf(w), fault);
        if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0) continue;
        shown << w;
        const QWidget *parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1: %2 runs past the edge of %3")
                          .arg(win, nameOf(w), parent == window ? QStringLiteral("the window") : nameOf(parent));
    }
    const auto inWindow = [window](const QWidget *w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QWidget *a = shown[i], *b = shown[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
            const QRect ra = inWindow(a), rb = inWindow(b);
            if (!ra.intersects(rb)) continue;
            if ((isHolder(a) && ra.contains(rb)) || (isHolder(b) && rb.contains(ra))) continue;
            if (edgesOnly(ra, rb)) continue;
            faults << QStringLiteral("%1: %2 (%3,%4 %5x%6) overlaps %7 (%8,%9 %10x%11)")
                          .arg(win, nameOf(a))
                          .arg(ra.x()).arg(ra.y()).arg(ra.width()).arg(ra.height())
                          .arg(nameOf(b))
                          .arg(rb.x()).arg(rb.y()).arg(rb.width()).arg(rb.height());
        }
    }
}

// What the box shows, with its cursor where it stands.
QImage looks(QLineEdit *e) { return e->grab().toImage(); }

QImage looksWithCursorAt(QLineEdit *e, int position)
{
    const int was = e->cursorPosition();
    e->setCursorPosition(position);
    QImage shown = looks(e);
    e->setCursorPosition(was);
    return shown;
}

// A box shows all of its text when it looks the same with the cursor at
// either end; it shows its beginning when it looks as with the cursor at 0.
bool showsWhole(QLineEdit *e) { return looksWithCursorAt(e, 0) == looksWithCursorAt(e, int(e->text().size())); }
bool showsStart(QLineEdit *e) { return looks(e) == looksWithCursorAt(e, 0); }

bool isAmountBox(const QLineEdit *e) { return e->property(formkit::kAmountBox).toBool(); }
bool isNumberBox(const QLineEdit *e) { return e->property(formkit::kNumberBox).isValid(); }

// The boxes that show an assessment, an exclusion, an acreage, a count or a
// margin, by the names the windows give them.
bool namesANumber(const QLineEdit *e)
{
    static const QRegularExpression names(QStringLiteral(
        "^txt(Ass(Land|Impr|Total)|[HF]SExclusion|Acreage|\\w*Count\\d*|\\w*Margin|"
        "(RE|PC)(Bills|Receipts|Adjustments|Distributions|\\w+Corrected)\\d*)$"));
    return names.match(e->objectName()).hasMatch();
}

// The boxes the collector sees, other than the one being typed in.
QList<QLineEdit *> shownBoxes(QWidget *window)
{
    QList<QLineEdit *> boxes;
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (e->isVisibleTo(window) && e->width() > 0 && !e->hasFocus()) boxes << e;
    return boxes;
}

// Every amount box holding the largest amount a box shows.
void checkAmountBoxes(const QString &win, QWidget *window, QStringList &faults)
{
    const QString largest = QStringLiteral("$999,999,999.99");
    for (QLineEdit *e : shownBoxes(window)) {
        if (!isAmountBox(e)) continue;
        const QSignalBlocker quiet(e);
        const QString was = e->text();
        e->setText(largest);
        if (!showsWhole(e)) faults << QStringLiteral("%1: %2 cuts %3 (%4 px wide)").arg(win, e->objectName(), largest).arg(e->width());
        e->setText(was);
    }
}

// Every number box holding its largest value; a box named for a number is one.
void checkNumberBoxes(const QString &win, QWidget *window, QStringList &faults)
{
    for (QLineEdit *e : shownBoxes(window)) {
        if (!isNumberBox(e)) {
            if (namesANumber(e)) faults << QStringLiteral("%1: %2 shows a number but is no number box").arg(win, e->objectName());
            continue;
        }
        const QSignalBlocker quiet(e);
        const QString was = e->text();
        const QString largest = e->property(formkit::kNumberBox).toString();
        e->setText(largest);
        if (!showsWhole(e)) faults << QStringLiteral("%1: %2 cuts %3 (%4 px wide)").arg(win, e->objectName(), largest).arg(e->width());
        e->setText(was);
    }
}

// The assessments, exclusions and acreage of the filled bill, as the windows show them.
const QStringList kFilledNumbers = {QStringLiteral("1073741824"), QStringLiteral("1073741823"),
                                    QStringLiteral("2147483647"), QStringLiteral("1234567.89")};

// A box showing an amount shows it whole and is an amount box, one showing a
// number of the bill shows it whole and is a number box; any other filled box
// shows its first character.
void checkFilledBoxes(const QString &win, QWidget *window, QStringList &faults)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\$[0-9,]*\\.[0-9]{2}$"));
    for (QLineEdit *e : shownBoxes(window)) {
        if (e->text().isEmpty()) continue;
        if (amount.match(e->text()).hasMatch()) {
            if (!isAmountBox(e)) faults << QStringLiteral("%1: %2 shows \"%3\" but is no amount box").arg(win, e->objectName(), e->text());
            if (!showsWhole(e)) faults << QStringLiteral("%1: %2 cuts \"%3\"").arg(win, e->objectName(), e->text());
        } else if (isNumberBox(e) || kFilledNumbers.contains(QString(e->text()).remove(QLatin1Char(',')))) {
            if (!isNumberBox(e)) faults << QStringLiteral("%1: %2 shows \"%3\" but is no number box").arg(win, e->objectName(), e->text());
            if (!showsWhole(e)) faults << QStringLiteral("%1: %2 cuts \"%3\"").arg(win, e->objectName(), e->text());
        } else if (!showsStart(e)) {
            faults << QStringLiteral("%1: %2 does not show the start of \"%3\"").arg(win, e->objectName(), e->text());
        }
    }
}

class WindowFit : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override
    {
        // Inside the main window, as the program shows them.
        windows.main->resize(1280, 1024);
        windows.main->show();
    }

    static QWidget *opened(const QString &name) { return testsupport::EditionWindows::opened(name); }
    static void close(QWidget *w) { testsupport::EditionWindows::close(w); }

    testsupport::RecordedPrinting printing{QDateTime(QDate(2015, 6, 20), QTime(9, 0))};
    testdb::TestDatabase db{testdb::Sample{20}};
    testsupport::EditionWindows windows{GetParam()};
};

TEST_P(WindowFit, EveryWindowShowsItsControlsWholeAtItsDesignedSize)
{
    const QStringList names = registeredWindowNames();
    ASSERT_FALSE(names.isEmpty());
    QStringList faults;
    for (const QString &name : names) {
        QWidget *w = opened(name);
        if (!w) {
            faults << QStringLiteral("%1: did not open (%2)").arg(name, printing.messages->texts().join(QLatin1String(" | ")));
            continue;
        }
        checkControls(name, w, faults);
        checkAmountBoxes(name, w, faults);
        checkNumberBoxes(name, w, faults);
        // ORV_WINDOW_SHOTS=folder keeps a picture of each window to look at.
        if (const QString shots = qEnvironmentVariable("ORV_WINDOW_SHOTS"); !shots.isEmpty())
            w->grab().save(QStringLiteral("%1/%2-%3.png").arg(shots, GetParam() == Edition::Main ? "main" : "school", name));
        close(w);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// A commercial parcel whose owner, address and description fill their
// columns, and a receipt on it whose payor and check number fill theirs and
// whose parts add up to the largest amount a box shows.
void fillColumnsToTheirLength()
{
    const auto text = [](const char *start, int length) {
        QString t = QString::fromLatin1(start);
        for (int n = 1; t.size() < length; ++n) t += QStringLiteral(" %1").arg(n);
        return t.left(length);
    };
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET Name = ?, CoOwner = ?, Addr1 = ?, Addr2 = ?, City = ?, Desc1 = ?, "
                              "Desc2 = ?, Desc3 = ? WHERE BillNo = '    3'"),
               {text("PELLISFORD COMMERCE CENTER LP", 50), text("VALLEY FARMLAND HOLDINGS", 50),
                text("1200 INDUSTRIAL PARK BOULEVARD SUITE 1200-B", 50), text("ATTN PROPERTY TAX DEPARTMENT", 50),
                text("NORTH PELLISFORD TOWNSHIP HEIGHTS", 35), text("COMMERCIAL WAREHOUSE AND DISTRIBUTION", 50),
                text("LOT 14 PELLISFORD INDUSTRIAL PARK", 50), text("PHASE II SUBDIVISION PLAN", 50)});
    // Its assessments and exclusions as large as the bill keeps them, its
    // acreage as long as its column.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET Assland = 1073741824, AssImpr = 1073741823, AssTotal = 2147483647, "
                              "HFFlag = 'A', HomesteadFlag = 'H', FarmsteadFlag = 'F', HSExclusion = 1073741824, "
                              "FSExclusion = 1073741823, Acreage = '1234567.89' WHERE BillNo = '    3'"));
    // Its taxes in the millions, as a commercial parcel's are.
    ExecuteSQL(QStringLiteral("UPDATE TCMaster SET County = 4801234600, DCounty = 4705209900, PCounty = 5281358100, "
                              "Twp = 1203456700, DTwp = 1179387600, PTwp = 1323802400, School = 23456789100, "
                              "DSchool = 22987653300, PSchool = 25802468000, "
                              "Payment1 = CASE WHEN Payment1 <> 0 THEN 7818929700 ELSE 0 END, "
                              "Payment2 = CASE WHEN Payment2 <> 0 THEN 7818929700 ELSE 0 END, "
                              "Payment3 = CASE WHEN Payment3 <> 0 THEN 7818929700 ELSE 0 END WHERE BillNo = '    3'"));
    ExecuteSQL(QStringLiteral(
                   "INSERT INTO TCReceipt (Recnum, Control, BillNo, Name, Map3, Map4, Map5, RDate, County, Twp, Payor, "
                   "PAddr1, PAddr2, PCity, Checknum, CPayFlag, TPayFlag, SPayFlag, Pay1Flag, Pay2Flag, Pay3Flag, "
                   "CDisbNum, TDisbNum, SDisbNum) SELECT '201506150001', Control, BillNo, Name, Map3, Map4, "
                   "Map5, '2015-06-15', 5000000000000, 4999999999900, ?, ?, ?, ?, ?, 'F', 'F', ' ', ' ', ' ', ' ', "
                   "'      ', '      ', '      ' FROM TCMaster WHERE BillNo = '    3'"),
               {text("VALLEY FARMLAND HOLDINGS LIMITED PARTNERSHIP", 50), text("ONE FINANCIAL PLAZA", 50),
                text("TRUST OPERATIONS SUITE 4400", 50), text("PELLISFORD JUNCTION", 25),
                text("FIRST KEYSTONE NATIONAL BANK TRUST DEPARTMENT", 80)});
}

// Each window that shows a stored bill or receipt, brought to show it as the
// collector would: an option chosen, the key typed, the handler that looks it up.
struct Showing {
    const char *window, *option, *box, *key, *lookUp;
};

const Showing kShowings[] = {
    {"frmREReceivePayment", nullptr, "txtBillNo", "3", "txtBillNo_LostFocus"},
    {"frmREVoidReceipt", nullptr, "txtRecnum", "201506150001", "txtRecnum_LostFocus"},
    {"frmREReprintReceipt", nullptr, "txtRecnum", "201506150001", "txtRecnum_LostFocus"},
    {"frmREAdjustTaxBill", nullptr, "txtBillNo", "3", "txtBillNo_LostFocus"},
    {"frmREQueryIndividual", "optBill", "txtBillNo", "3", "cmdSearch_Click"},
    {"frmREAddressChange", nullptr, "txtBillNo", "3", "txtBillNo_LostFocus"},
    {"frmREComments", nullptr, "txtBillNo", "3", "txtBillNo_LostFocus"},
};

TEST_P(WindowFit, WindowsShowStoredTextsFromTheirStartAndAmountsWhole)
{
    fillColumnsToTheirLength();
    QStringList faults;
    for (const Showing &s : kShowings) {
        const QString name = QString::fromLatin1(s.window);
        QWidget *w = opened(name);
        ASSERT_TRUE(w) << s.window;
        if (s.option) w->findChild<QRadioButton *>(QLatin1String(s.option))->click();
        HandOff::setText(w, QLatin1String(s.box), QLatin1String(s.key));
        HandOff::call(w, s.lookUp);
        QApplication::processEvents();
        if (const QString shots = qEnvironmentVariable("ORV_WINDOW_SHOTS"); !shots.isEmpty())
            w->grab().save(QStringLiteral("%1/%2-%3-filled.png").arg(shots, GetParam() == Edition::Main ? "main" : "school", name));
        checkFilledBoxes(name, w, faults);
        // The window found the bill or receipt: its owner or payor is on show.
        bool found = false;
        for (QLineEdit *e : shownBoxes(w))
            found = found || e->text().startsWith(QLatin1String("PELLISFORD COMMERCE")) ||
                    e->text().startsWith(QLatin1String("VALLEY FARMLAND"));
        if (!found)
            faults << QStringLiteral("%1: shows neither owner nor payor (%2)")
                          .arg(name, printing.messages->texts().join(QLatin1String(" | ")));
        close(w);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The Tab key's round through a window: the controls it stops at, in order.
QStringList tabStops(QWidget *window)
{
    QStringList stops;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) && window->isAncestorOf(w))
            stops << w->objectName();
    return stops;
}

TEST_P(WindowFit, TabFollowsTheLayoutWhereTheWindowsSetNoOtherOrder)
{
    const struct {
        const char *window;
        QStringList order; // top to bottom and left to right, as the window shows them
    } cases[] = {
        {"frmREPrintTaxBillsSC", {"txtYear", "txtBillNo", "txtLeftMargin", "txtTopMargin", "chkPrintAddress", "cmdOK", "cmdCancel"}},
        {"frmREPrintTaxBillsCT", {"txtYear", "txtBillNo", "txtLeftMargin", "txtTopMargin", "chkPrintAddress", "cmdOK", "cmdCancel"}},
        {"frmREComments", {"txtBillNo", "txtName", "txtControl", "txtContact", "cmdExit"}},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.window);
        QWidget *w = opened(name);
        ASSERT_TRUE(w) << c.window;
        // The named controls the Tab key stops at, in the order it reaches them.
        QStringList reached;
        for (const QString &stop : tabStops(w))
            if (c.order.contains(stop) && !reached.contains(stop)) reached << stop;
        QStringList expected;
        for (const QString &stop : c.order)
            if (reached.contains(stop)) expected << stop;
        EXPECT_GE(reached.size(), 3) << c.window;
        EXPECT_EQ(reached.join(QLatin1String(", ")).toStdString(), expected.join(QLatin1String(", ")).toStdString())
            << c.window;
        close(w);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, WindowFit, ::testing::Values(Edition::Main, Edition::School),
                         [](const auto &info) { return info.param == Edition::Main ? "Main" : "School"; });

} // namespace
