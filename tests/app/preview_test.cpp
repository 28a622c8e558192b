// The print preview window: its Print button, its picture and its scrolling.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>
#include "appstate.h"
#include "frmPrintPreview.h"
#include "print_testing.h"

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
