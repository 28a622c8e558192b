// The windows on a 1024 x 768 office screen: the main window fills it, and
// every control of a window larger than the work area can be scrolled into
// view; a window larger than its room opens at the room's top left. Each test
// runs in a program of its own whose offscreen screen is that size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <optional>
#include "appstate.h"
#include "edition_windows.h"
#include "mainwindow.h"
#include "recorded_printing.h"
#include "screenfit.h"
#include "testdb.h"
#include "windows.h"

namespace {

const QSize kOfficeScreen(1024, 768);
const char *const kOnOfficeScreen = "ORV_TEST_ON_OFFICE_SCREEN";

bool onOfficeScreen() { return QGuiApplication::primaryScreen()->geometry().size() == kOfficeScreen; }

// Runs the current test again in this program on an offscreen screen of the
// office size; true when it did (the result is the other program's).
bool ranOnOfficeScreen()
{
    if (onOfficeScreen()) return false;
    if (qEnvironmentVariableIsSet(kOnOfficeScreen)) {
        ADD_FAILURE() << "the offscreen screen is " << QGuiApplication::primaryScreen()->geometry().width() << "x"
                      << QGuiApplication::primaryScreen()->geometry().height();
        return true;
    }
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << config.toStdString();
        return true;
    }
    file.write(QStringLiteral(R"({"screens": [{"name": "office", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                   .arg(kOfficeScreen.width())
                   .arg(kOfficeScreen.height())
                   .toUtf8());
    file.close();

    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    env.insert(QString::fromLatin1(kOnOfficeScreen), QStringLiteral("1"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
    const bool ended = run.waitForFinished(300000);
    const QString output = QString::fromLocal8Bit(run.readAll());
    const bool passed = ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
                        output.contains(QLatin1String("[  PASSED  ] 1 test"));
    EXPECT_TRUE(passed) << output.toStdString();
    return true;
}

QRect inViewport(const QMdiArea *area, const QWidget *w) { return QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size()); }

// What of a control must come into view: all of it, or as much as the work
// area holds from its top left (a frame wider than the area, with its caption).
QRect partToShow(const QMdiArea *area, const QWidget *w)
{
    const QRect r = inViewport(area, w);
    return QRect(r.topLeft(), r.size().boundedTo(area->viewport()->size()));
}

// Moves the scroll bar by as much as the control lies past either edge.
void scrollToward(QScrollBar *bar, int start, int end, int length)
{
    if (start < 0) bar->setValue(bar->value() + start);
    else if (end > length) bar->setValue(bar->value() + end - length);
}

// Scrolls the work area as the collector would, by its scroll bars, until
// the control is in view (as far as the scroll bars go).
void bringIntoView(QMdiArea *area, const QWidget *w)
{
    const QRect r = partToShow(area, w);
    scrollToward(area->horizontalScrollBar(), r.left(), r.right() + 1, area->viewport()->width());
    scrollToward(area->verticalScrollBar(), r.top(), r.bottom() + 1, area->viewport()->height());
    QApplication::processEvents();
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

class OfficeScreen : public ::testing::TestWithParam<Edition> {
protected:
    void SetUp() override
    {
        if (!onOfficeScreen()) return;
        printing.emplace(QDateTime(QDate(2015, 6, 20), QTime(9, 0)));
        db.emplace(testdb::Sample{5, GetParam()});
        windows.emplace(GetParam());
        main = windows->main;
        // As the program starts: filling the screen, the picture behind.
        showFillingScreen(main);
        main->showBackground();
        QApplication::processEvents();
    }

    static QWidget *opened(const QString &name) { return testsupport::EditionWindows::opened(name); }
    QMdiArea *area() const { return main->mdiArea(); }
    QRect backgroundFrame() const { return main->background()->parentWidget()->geometry(); }

    std::optional<testsupport::RecordedPrinting> printing;
    std::optional<testdb::TestDatabase> db;
    std::optional<testsupport::EditionWindows> windows;
    frmVirUdovarizo *main = nullptr;
};

TEST_P(OfficeScreen, EveryControlOfThePaymentWindowCanBeScrolledIntoView)
{
    if (ranOnOfficeScreen()) return;
    QWidget *w = opened(QStringLiteral("frmREReceivePayment"));
    ASSERT_NE(w, nullptr) << printing->messages->texts().join(QLatin1String(" | ")).toStdString();
    QWidget *frame = w->parentWidget();
    ASSERT_TRUE(qobject_cast<QMdiSubWindow *>(frame));
    // Larger than the work area both ways on this screen: it opens at its top left.
    ASSERT_GT(frame->width(), area()->viewport()->width());
    ASSERT_GT(frame->height(), area()->viewport()->height());
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    EXPECT_TRUE(area()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area()->verticalScrollBar()->isVisible());

    QStringList outOfReach;
    int controls = 0;
    for (const QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisibleTo(w) || c->width() <= 0 || c->height() <= 0) continue;
        ++controls;
        bringIntoView(area(), c);
        const QRect r = partToShow(area(), c);
        if (!area()->viewport()->rect().contains(r))
            outOfReach << QStringLiteral("%1 at %2,%3 %4x%5")
                              .arg(nameOf(c))
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height());
    }
    EXPECT_GT(controls, 0);
    EXPECT_TRUE(outOfReach.isEmpty()) << "in a work area of " << area()->viewport()->width() << "x"
                                      << area()->viewport()->height() << ":\n"
                                      << outOfReach.join(QLatin1Char('\n')).toStdString();
}

TEST_P(OfficeScreen, TheWorkAreaScrollsOnlyWhileAWindowReachesPastIt)
{
    if (ranOnOfficeScreen()) return;
    QScrollBar *h = area()->horizontalScrollBar(), *v = area()->verticalScrollBar();
    for (const bool scrolled : {false, true}) {
        SCOPED_TRACE(scrolled ? "scrolled to its far corner" : "not scrolled");
        EXPECT_FALSE(h->isVisible());
        EXPECT_FALSE(v->isVisible());
        QWidget *w = opened(QStringLiteral("frmREReceivePayment"));
        ASSERT_NE(w, nullptr);
        ASSERT_GT(h->maximum(), 0);
        ASSERT_GT(v->maximum(), 0);
        if (scrolled) {
            // The window's far corner shows; the picture behind still fills the work area.
            h->setValue(h->maximum());
            v->setValue(v->maximum());
            QApplication::processEvents();
            EXPECT_EQ(inViewport(area(), w->parentWidget()).bottomRight(), area()->viewport()->rect().bottomRight());
            EXPECT_EQ(backgroundFrame(), area()->viewport()->rect());
        }
        closeWindow(w);
        QApplication::processEvents();
        EXPECT_FALSE(h->isVisible());
        EXPECT_FALSE(v->isVisible());
        EXPECT_EQ(backgroundFrame(), area()->viewport()->rect());
    }
}

// A stand-in window of a size relative to the room it opens in.
struct Placing {
    const char *what;
    WindowKind kind;
    int extraWidth, extraHeight; // beyond the room; negative: short of it
};

const Placing kPlacings[] = {
    {"inside, larger both ways", WindowKind::Child, 120, 90},
    {"inside, wider", WindowKind::Child, 120, -300},
    {"inside, taller", WindowKind::Child, -400, 90},
    {"inside, fitting", WindowKind::Child, -400, -300},
    {"of its own, larger both ways", WindowKind::TopLevel, 120, 90},
    {"of its own, wider", WindowKind::TopLevel, 120, -300},
    {"of its own, taller", WindowKind::TopLevel, -400, 90},
    {"of its own, fitting", WindowKind::TopLevel, -400, -300},
    {"modal, larger both ways", WindowKind::TopLevelModal, 120, 90},
};

// A window larger than its room starts at the room's near edge; one that fits
// lies wholly inside it. The room is the work area for a window inside the
// main window, the screen's free area for one of its own.
TEST_P(OfficeScreen, AWindowLargerThanItsRoomOpensAtTheRoomsTopLeft)
{
    if (ranOnOfficeScreen()) return;
    for (const Placing &p : kPlacings) {
        SCOPED_TRACE(p.what);
        const bool inside = p.kind == WindowKind::Child;
        const QRect room = inside ? area()->viewport()->rect() : main->screen()->availableGeometry();
        const QSize size = room.size() + QSize(p.extraWidth, p.extraHeight);
        registerWindow(QStringLiteral("standIn"), [size] {
            auto *w = new QWidget;
            w->resize(size);
            return w;
        }, p.kind);
        QWidget *w = opened(QStringLiteral("standIn"));
        ASSERT_NE(w, nullptr);
        const QRect placed = inside ? w->parentWidget()->geometry() : w->frameGeometry();
        if (p.extraWidth > 0) EXPECT_EQ(placed.left(), room.left());
        else EXPECT_TRUE(placed.left() >= room.left() && placed.right() <= room.right()) << placed.left() << ".." << placed.right();
        if (p.extraHeight > 0) EXPECT_EQ(placed.top(), room.top());
        else EXPECT_TRUE(placed.top() >= room.top() && placed.bottom() <= room.bottom()) << placed.top() << ".." << placed.bottom();
        testsupport::EditionWindows::close(w);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, OfficeScreen, ::testing::Values(Edition::Main, Edition::School),
                         [](const ::testing::TestParamInfo<Edition> &info) {
                             return info.param == Edition::Main ? std::string("Main") : std::string("School");
                         });

} // namespace
