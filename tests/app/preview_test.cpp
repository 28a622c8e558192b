// The print preview window: its Print button, its picture and its scrolling.
#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>
#include "appstate.h"
#include "frmPrintPreview.h"
#include "print_testing.h"
#include "reportoutput.h"
#include "recorded_printing.h"

namespace {

// A report window as the preview sees it: a public cmdPrint_Click.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    int printed = 0;
public slots:
    void cmdPrint_Click() { ++printed; }
};

class Preview : public printtest::PrintingFixture {
protected:
    void TearDown() override
    {
        if (frmPrintPreview *w = frmPrintPreview::instance()) w->close();
        QApplication::processEvents();
        PrintingFixture::TearDown();
    }
};

TEST_F(Preview, PrintRunsTheCallersPrintPathThenCloses)
{
    ReportWindow report;
    PrintJobs::currentPrinter().orientation = QPageLayout::Portrait;
    auto s = frmPrintPreview::begin(&report, QStringLiteral("Print Adjustment Report"), 1.4);
    frmPrintPreview *w = frmPrintPreview::instance();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_EQ(w->lblCallerCaption->text(), QStringLiteral("  *** Print Adjustment Report ***  "));
    EXPECT_EQ(appState().PreviewCallerForm.data(), &report);
    EXPECT_EQ(appState().ReportPageNo, 1);
    // Every preview turns the current printer to landscape; the picture is a
    // landscape page 1.4 times as wide.
    EXPECT_EQ(PrintJobs::currentPrinter().orientation, QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(s->pageWidth(), 15840 * 1.4);
    EXPECT_DOUBLE_EQ(s->pageHeight(), 12240);

    // Print waits until the report has drawn its last page.
    s->writeLine(QStringLiteral("first line"));
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    w->cmdPrint_Click();
    EXPECT_EQ(report.printed, 0);
    s->endDoc();
    EXPECT_TRUE(w->cmdPrint->isEnabled());

    QPointer<frmPrintPreview> alive(w);
    w->cmdPrint->click();
    EXPECT_EQ(report.printed, 1);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull()); // closed and gone
}

TEST_F(Preview, NoCallWhenTheCallerHasClosed)
{
    auto report = std::make_unique<ReportWindow>();
    auto s = frmPrintPreview::begin(report.get(), QStringLiteral("Print Receipt Report"));
    s.reset(); // the report is laid out
    frmPrintPreview *w = frmPrintPreview::instance();
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    report.reset();
    QApplication::processEvents();
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    w->cmdPrint_Click();
    EXPECT_EQ(frmPrintPreview::instance(), w); // stays open; only Close is left

    // A caller shown and then closed (not deleted) counts as gone too.
    ReportWindow other;
    other.show();
    s = frmPrintPreview::begin(&other, QStringLiteral("Print Summary"));
    s->endDoc();
    EXPECT_TRUE(w->cmdPrint->isEnabled());
    other.close();
    QApplication::processEvents();
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    w->cmdPrint_Click();
    EXPECT_EQ(other.printed, 0);
}

TEST_F(Preview, ABigPreviewPaintsEachPageInItsBandAndScrollsToTheEnd)
{
    QWidget caller;
    auto s = frmPrintPreview::begin(&caller, QStringLiteral("Returns Proof"));
    frmPrintPreview *w = frmPrintPreview::instance();
    PreviewPicture *pic = w->picPreview;
    const double k = pic->scale();
    EXPECT_NEAR(pic->height(), 12240 * k, 1); // one page before anything is drawn

    for (int page = 1; page <= 100; ++page) {
        if (page > 1) s->newPage();
        s->writeLine(QStringLiteral("Page %1").arg(page));
        if (page == 57) s->fillBox(2000, 3000, 6000, 6000, 0);
    }
    EXPECT_NEAR(pic->height(), 100 * 12240 * k, 1);
    EXPECT_EQ(PrintJobs::last()->pageCount(), 100);

    // The box shows in page 57's band and nowhere in page 56's.
    const QRect band57 = pic->pageRect(57);
    const QPoint inBox = band57.topLeft() + QPoint(qRound(4000 * k), qRound(4500 * k));
    QImage img57 = pic->grab(QRect(inBox, QSize(4, 4))).toImage();
    EXPECT_EQ(QColor(img57.pixel(1, 1)), QColor(Qt::black));
    const QRect band56 = pic->pageRect(56);
    QImage img56 = pic->grab(QRect(band56.topLeft() + QPoint(qRound(4000 * k), qRound(4500 * k)), QSize(4, 4))).toImage();
    EXPECT_EQ(QColor(img56.pixel(1, 1)), QColor(Qt::white));

    // The scroll bars reach the bottom and right edges of the picture.
    w->resize(800, 600);
    QApplication::processEvents();
    QScrollArea *frame = w->picMain;
    QScrollBar *v = frame->verticalScrollBar();
    v->setValue(v->maximum());
    QApplication::processEvents();
    const QPoint bottom = pic->mapTo(frame->viewport(), QPoint(0, pic->height()));
    EXPECT_LE(bottom.y(), frame->viewport()->height());
    EXPECT_GE(bottom.y(), 0);
    QScrollBar *h = frame->horizontalScrollBar();
    h->setValue(h->maximum());
    QApplication::processEvents();
    const QPoint right = pic->mapTo(frame->viewport(), QPoint(pic->width(), 0));
    EXPECT_LE(right.x(), frame->viewport()->width());
}

TEST_F(Preview, ASecondPreviewReplacesTheFirst)
{
    QWidget a, b;
    auto s1 = frmPrintPreview::begin(&a, QStringLiteral("First"));
    s1->writeLine(QStringLiteral("one"));
    s1->newPage();
    s1->writeLine(QStringLiteral("two"));
    frmPrintPreview *w = frmPrintPreview::instance();
    auto s2 = frmPrintPreview::begin(&b, QStringLiteral("Second"));
    EXPECT_EQ(frmPrintPreview::instance(), w);
    EXPECT_EQ(appState().PreviewCallerForm.data(), &b);
    EXPECT_NEAR(w->picPreview->height(), 12240 * w->picPreview->scale(), 1);
    EXPECT_EQ(PrintJobs::last()->pageCount(), 0);
    // The first report's surface no longer reaches the picture.
    s1->writeLine(QStringLiteral("late"));
    EXPECT_FALSE(w->picPreview->document()->containsText(QStringLiteral("late")));
}

// The picture keeps finished pages compact; what it paints is exactly what
// the report drew: positions to the last bit, texts in any script, every kind
// of item.
TEST_F(Preview, CompactPagesGiveBackTheVeryItemsDrawn)
{
    QWidget caller;
    auto s = frmPrintPreview::begin(&caller, QStringLiteral("Items"), 1.4);
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) s->newPage();
        setReportFont(*s, QStringLiteral("Courier New"), 8, true);
        s->writeLine(QStringLiteral("Page %1").arg(page));
        s->setCurrentX(1234.56789);
        s->setCurrentY(-0.1);
        s->write(QStringLiteral("Ünïcödé — € 𝄞"));
        s->write(QStringLiteral("after a measured width"));
        s->setForeColor(bgr(200, 10, 30));
        s->setUnderline(true);
        s->setFontSize(9.75);
        s->writeLine(QStringLiteral("coloured, underlined"));
        s->setDrawWidth(3);
        s->line(0, 100.25, 15840 * 1.4, 100.25);
        s->box(10, 20, 3000.5, 4000);
        s->fillBox(500, 500, 700, 700, bgr(0, 0, 255));
        s->image(100, 200, 1440.3, 720, logo);
    }
    s->endDoc();
    PreviewPicture *pic = frmPrintPreview::instance()->picPreview;
    const auto recorded = PrintJobs::last();
    ASSERT_EQ(pic->pageCount(), 3);
    ASSERT_EQ(recorded->pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        ASSERT_EQ(recorded->pages[page - 1].items.size(), 8);
        EXPECT_EQ(testsupport::firstDifference(pic->pageItems(page), recorded->pages[page - 1].items), QString())
            << "page " << page;
    }
}

// While the report is laid out the preview gives the screen a turn: the
// collector pages through what is drawn, the window that is printing takes
// no input, and closing the preview stops the report without harm.
TEST_F(Preview, WhileLaidOutOnlyThePreviewTakesInputAndClosingStopsTheReport)
{
    QWidget caller;
    auto *button = new QPushButton(QStringLiteral("Again"), &caller);
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    caller.show();
    auto s = frmPrintPreview::begin(&caller, QStringLiteral("Long Report"));
    frmPrintPreview *w = frmPrintPreview::instance();
    w->resize(800, 600);
    QApplication::processEvents();
    QScrollBar *v = w->picMain->verticalScrollBar();
    s->writeLine(QStringLiteral("page one"));
    EXPECT_FALSE(w->cmdPrint->isEnabled());

    // Input waiting when the first page is done: the page-down reaches the
    // preview, the key on the other window does not.
    QApplication::postEvent(w->picMain, new QKeyEvent(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier));
    QApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    QApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier));
    s->newPage();
    s->writeLine(QStringLiteral("page two"));
    EXPECT_GT(v->value(), 0);
    EXPECT_EQ(pressed, 0);
    EXPECT_FALSE(w->cmdPrint->isEnabled());
    // Once the report is done, the other window answers again.
    button->click();
    EXPECT_EQ(pressed, 1);

    // Closed at the next turn: the surface stops and the rest goes nowhere.
    QPointer<frmPrintPreview> alive(w);
    QTimer::singleShot(0, w, [w] { w->cmdClose->click(); });
    QThread::msleep(50); // the next page break gives the screen its turn
    s->newPage();
    s->writeLine(QStringLiteral("page three"));
    EXPECT_TRUE(s->isAborted());
    s->writeLine(QStringLiteral("late"));
    s->endDoc();
    s.reset();
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(PrintJobs::last()->containsText(QStringLiteral("late")));
}

// With or without a window manager, the preview takes the whole screen at
// once: a usable size from its first drawing on.
TEST_F(Preview, OpensFillingTheScreen)
{
    QWidget caller;
    auto s = frmPrintPreview::begin(&caller, QStringLiteral("Screen"));
    frmPrintPreview *w = frmPrintPreview::instance();
    ASSERT_TRUE(w && w->screen());
    EXPECT_EQ(w->geometry().size(), w->screen()->availableGeometry().size());
}

} // namespace

#include "preview_test.moc"
