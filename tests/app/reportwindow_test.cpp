// The report windows' shared frame: Enter and Esc reach the right button in
// a window with a preview and in one that only prints, and Exit closes.
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include "formkit.h"
#include "reportwindow.h"

namespace {

// Stands in for a real report window, with handlers that only count, so a test can see which
// button a key or click reached.
class OneReport : public ReportWindow {
public:
    explicit OneReport(bool withPreview)
        : ReportWindow(nullptr, QStringLiteral("frmOneReport"), QStringLiteral("Print One Report"), 4800, 3600)
    {
        // The preview button is made only when asked for; the cases without it expect Enter to
        // reach Print instead.
        if (withPreview)
            cmdPrintPreview = formkit::button(this, QStringLiteral("cmdPrintPreview"), QStringLiteral("Pre&view"));
        cmdPrint = formkit::button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
        cmdExit = formkit::button(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
        // Called once all three buttons exist; the lambda passed here is what the preview path
        // runs in this window, counted in previewed.
        connectButtons([this] { ++previewed; });
    }
    // Print is counted through the override rather than through the lambda given to
    // connectButtons.
    void cmdPrint_Click() override { ++printed; }
    int previewed = 0, printed = 0;
};

// One row of the key table: which key goes to which kind of window, the counts it must leave and
// whether the window must end up hidden.
struct KeyCase {
    const char *what;
    bool withPreview;
    Qt::Key key;
    int previewed, printed;
    bool closed;
};

class ReportWindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ReportWindowKeys, ReachTheirButton)
{
    const KeyCase &c = GetParam();
    OneReport w(c.withPreview);
    w.show();
    // The key is sent to the window itself rather than to a button, so the window's own routing of
    // Enter and Esc decides which handler runs.
    QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
    QApplication::sendEvent(&w, &press);
    // Lets queued work, such as a close started by Esc, finish before the window's state is read.
    QApplication::processEvents();
    EXPECT_EQ(w.previewed, c.previewed);
    EXPECT_EQ(w.printed, c.printed);
    EXPECT_EQ(!w.isVisible(), c.closed);
}

// Return and the keypad's Enter both preview; without a preview Return prints; Esc hides the
// window either way; any other key leaves all counts at zero.
INSTANTIATE_TEST_SUITE_P(
    All, ReportWindowKeys,
    ::testing::Values(KeyCase{"EnterPreviews", true, Qt::Key_Return, 1, 0, false},
                      KeyCase{"KeypadEnterPreviews", true, Qt::Key_Enter, 1, 0, false},
                      KeyCase{"EnterPrintsWithoutAPreview", false, Qt::Key_Return, 0, 1, false},
                      KeyCase{"EscExits", true, Qt::Key_Escape, 0, 0, true},
                      KeyCase{"EscExitsWithoutAPreview", false, Qt::Key_Escape, 0, 0, true},
                      KeyCase{"OtherKeysDoNothing", true, Qt::Key_A, 0, 0, false}),
    [](const ::testing::TestParamInfo<KeyCase> &i) { return std::string(i.param.what); });

// Clicking each button directly must run the same handlers the keys reach, and Exit must hide the
// window.
TEST(ReportWindow, ButtonsRunTheirHandlers)
{
    OneReport w(true);
    w.show();
    w.cmdPrintPreview->click();
    w.cmdPrint->click();
    EXPECT_EQ(w.previewed, 1);
    EXPECT_EQ(w.printed, 1);
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
