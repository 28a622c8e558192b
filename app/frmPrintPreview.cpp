/*
 * Shows a report in a scrolling preview while the report is still being laid out. begin reuses or
 * creates the single window, gives its PreviewPicture a new RecordedDocument and a fresh
 * PreviewPages, and returns a PreviewSurface. The surface appends each drawn item to the open
 * page, closes that page when the next one begins, and now and then runs the event loop while
 * PreviewOnlyInput lets input reach only the preview. The picture stacks pages one page height
 * apart and paints only those that meet the exposed area. Print is enabled once layout has ended
 * and the caller window is still there, and hands the click to that caller.
 */
#include "frmPrintPreview.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include "appstate.h"
#include "handoff.h"
#include "mainwindow.h"
#include "printjobs.h"
#include "screenfit.h"
#include "windows.h"

namespace {

QPointer<frmPrintPreview> &theWindow()
{
    // The QPointer becomes null when the window, deleted on close, goes away, so begin then builds
    // a new one.
    static QPointer<frmPrintPreview> w;
    return w;
}

// While a report yields to the screen, only the preview (and its pop-ups)
// take the collector's input: the report window that is laying out, and
// every other window, wait until the report is done as they always have.
class PreviewOnlyInput : public QObject {
public:
    explicit PreviewOnlyInput(QWidget *preview) : preview_(preview) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only user input is considered. Painting, timers and every other event pass through
        // untouched.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            break;
        case QEvent::Close:
            // Closes the program makes itself pass; only a user's close is held back.
            if (!event->spontaneous()) return false;
            break;
        default:
            return false;
        }
        // Events for a QWindow are let through because Qt then delivers them to its widget, where
        // they are judged.
        if (qobject_cast<QWindow *>(watched)) return false; // the widget's turn comes next
        const auto *widget = qobject_cast<QWidget *>(watched);
        // For receivers that are not widgets, only Shortcut is eaten, which stops other windows'
        // actions from firing.
        if (!widget) return event->type() == QEvent::Shortcut; // actions and shortcuts of other windows
        const QWidget *top = widget->window();
        // The preview, pop-up menus and the active modal dialog receive input; every other
        // window's input is eaten.
        if (top == preview_ || top->windowType() == Qt::Popup || top == QApplication::activeModalWidget())
            return false;
        return true;
    }

private:
    QPointer<QWidget> preview_;
};

// Lays the report's pages into the preview. Each page is kept compact once
// the next begins; the first is shown as soon as it is complete, and every
// few hundredths of a second the screen gets a turn. When the preview is
// closed or starts another report, the surface aborts so the report stops.
class PreviewSurface : public PrintSurface {
public:
    // Whether items are also copied into the recorded document is settled once, when the surface
    // is made.
    PreviewSurface(const PageGeometry &g, std::shared_ptr<RecordedDocument> doc, PreviewPicture *picture)
        : PrintSurface(g), doc_(std::move(doc)), pages_(picture->pages()), picture_(picture),
          keepItems_(PrintJobs::isRecording())
    {
    }
    // A report that ends without finishDocument is still marked laid out, unless it was aborted.
    ~PreviewSurface() override { finish(); }

protected:
    void beginPage(int page) override
    {
        // A picture that has been closed or given another document aborts the report before
        // anything is added.
        if (!live()) return;
        pages_->finishPage();
        pages_->pageOpen = true;
        if (keepItems_) doc_->pages.append(RecordedPage{});
        picture_->pagesChanged();
        // Page 2 beginning means page 1 has just been finished, so that page is shown at once.
        // After that, the screen gets a turn once 30 ms have passed since the last one.
        if (page == 2 || sinceTurn_.elapsed() >= kSliceMs) giveTheScreenATurn(page == 2);
    }
    void draw(const PrintItem &item) override
    {
        if (!live()) return;
        pages_->open.append(item);
        // The recorded page was appended in beginPage, so last() is the page being drawn.
        if (keepItems_) doc_->pages.last().items.append(item);
    }
    // A preview is never sent anywhere.
    void finishDocument() override
    {
        doc_->ended = true;
        finish();
    }
    void abortDocument() override { doc_->aborted = true; }

private:
    static constexpr int kSliceMs = 30;

    // The picture still shows this report; otherwise the report is stopped.
    bool live()
    {
        // The picture holds new pages after a new begin or a close, so a surface still running
        // sees the mismatch and stops.
        if (picture_ && picture_->pages() == pages_) return true;
        abort();
        return false;
    }

    void giveTheScreenATurn(bool firstPage)
    {
        // A hidden preview gets no turn, so the report runs straight through.
        if (!picture_->isVisible()) return;
        if (firstPage) picture_->repaint();
        // The filter lives only for the duration of processEvents and is installed on the whole
        // application, so other windows cannot act mid-report.
        PreviewOnlyInput guard(picture_->window());
        qApp->installEventFilter(&guard);
        // Events run here may close the preview or start another report; live() catches that on
        // the next call.
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&guard);
        sinceTurn_.start();
    }

    void finish()
    {
        // Both finishDocument and the destructor call this, so it does its work only once.
        if (finished_) return;
        finished_ = true;
        if (isAborted() || !picture_ || picture_->pages() != pages_) return;
        pages_->finishPage();
        pages_->laidOut = true;
        picture_->pagesChanged();
        // Tells the window layout is over, which can enable Print.
        if (auto *w = qobject_cast<frmPrintPreview *>(picture_->window())) w->layoutEnded();
    }

    std::shared_ptr<RecordedDocument> doc_;
    std::shared_ptr<PreviewPages> pages_;
    QPointer<PreviewPicture> picture_;
    bool keepItems_;
    bool finished_ = false;
    QElapsedTimer sinceTurn_;
};

} // namespace

// ---- PreviewPicture ----

PreviewPicture::PreviewPicture(QWidget *parent) : QWidget(parent)
{
    // A fixed 1×1 size until a document arrives. The opaque attribute holds because paintEvent
    // fills its whole area.
    setObjectName(QStringLiteral("picPreview"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(1, 1);
}

QList<PrintItem> PreviewPages::items(int index) const
{
    // Index is 0-based. Finished pages come first; the index just past them is the open page, if
    // one is open; anything beyond gives no items.
    if (index < finished.count()) return finished.items(index);
    return index == finished.count() && pageOpen ? open : QList<PrintItem>();
}

void PreviewPages::finishPage()
{
    // With no page open there is nothing to move, so finishing twice is harmless.
    if (!pageOpen) return;
    finished.append(open);
    open.clear();
    pageOpen = false;
}

void PreviewPicture::setDocument(std::shared_ptr<RecordedDocument> doc)
{
    doc_ = std::move(doc);
    // Fresh pages on every document are what make an earlier surface see a mismatch and abort; a
    // null document drops the pages.
    pages_ = doc_ ? std::make_shared<PreviewPages>() : nullptr;
    pagesChanged();
}

QList<PrintItem> PreviewPicture::pageItems(int page) const
{
    // Pages are numbered from 1 here.
    return pages_ ? pages_->items(page - 1) : QList<PrintItem>();
}

// Pixels per twip, from the horizontal logical DPI.
double PreviewPicture::scale() const { return logicalDpiX() / kTwipsPerInch; }

void PreviewPicture::pagesChanged()
{
    if (!doc_) {
        setFixedSize(1, 1);
    } else {
        // At least one page height is kept, so the picture has the size of a page before the first
        // page is finished.
        const int pages = qMax(1, pageCount());
        const double k = scale();
        // Pages are stacked vertically, and the size is rounded up so the last pixel row is not
        // cut.
        setFixedSize(qCeil(doc_->geometry.width * k), qCeil(pages * doc_->geometry.height * k));
    }
    update();
}

QRect PreviewPicture::pageRect(int page) const
{
    if (!doc_) return {};
    const double k = scale();
    const double h = doc_->geometry.height * k;
    // Each page is one page-height band down the picture, aligned outward to whole pixels.
    return QRectF(0, (page - 1) * h, doc_->geometry.width * k, h).toAlignedRect();
}

void PreviewPicture::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    if (!doc_ || pageCount() == 0) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double k = scale();
    const double pageHeight = doc_->geometry.height;
    const double bandPixels = pageHeight * k;
    // Only the pages that meet the area to paint.
    const int first = qMax(0, static_cast<int>(std::floor(event->rect().top() / bandPixels)));
    const int last = qMin(pageCount() - 1, static_cast<int>(std::floor(event->rect().bottom() / bandPixels)));
    for (int i = first; i <= last; ++i) {
        p.save();
        // Drawing is in twips: scaled to pixels, then moved down to this page's band, and clipped
        // to the page so no item spills into the next one.
        p.scale(k, k);
        p.translate(0, i * pageHeight);
        p.setClipRect(QRectF(0, 0, doc_->geometry.width, pageHeight));
        ItemPainter items(p);
        const QList<PrintItem> drawn = pages_->items(i);
        for (const PrintItem &it : drawn) items.paint(it);
        p.restore();
    }
}

// ---- frmPrintPreview ----

frmPrintPreview::frmPrintPreview(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // Deleted on close, which clears theWindow so begin builds a new window next time.
    setAttribute(Qt::WA_DeleteOnClose);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setFixedSize(65, 25);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setFixedSize(65, 25);
    lblCallerCaption = new QLabel(this);
    lblCallerCaption->setObjectName(QStringLiteral("lblCallerCaption"));
    lblCallerCaption->setFrameStyle(QFrame::Box | QFrame::Plain);
    QFont captionFont(QStringLiteral("Liberation Sans"));
    captionFont.setPointSizeF(9.75);
    captionFont.setBold(true);
    lblCallerCaption->setFont(captionFont);

    picMain = new QScrollArea(this);
    picMain->setObjectName(QStringLiteral("picMain"));
    picMain->setFrameStyle(QFrame::Box | QFrame::Plain);
    picMain->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    picMain->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    // The resizable holder fills the viewport, while the grid keeps the picture at its own fixed
    // size in the top-left corner.
    picMain->setWidgetResizable(true);
    auto *holder = new QWidget;
    auto *holderLayout = new QGridLayout(holder);
    holderLayout->setContentsMargins(17, 17, 17, 17); // the picture sits 250 twips in
    picPreview = new PreviewPicture(holder);
    holderLayout->addWidget(picPreview, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    picMain->setWidget(holder);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(24, 0, 24, 0);
    top->addWidget(cmdPrint);
    top->addStretch();
    top->addWidget(lblCallerCaption);
    top->addStretch();
    top->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 16);
    layout->addLayout(top);
    layout->addWidget(picMain, 1);

    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintPreview::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrintPreview::cmdClose_Click);
}

// The pointer is null when no preview is open.
frmPrintPreview *frmPrintPreview::instance() { return theWindow().data(); }

QString previewCaptionText(const QString &caption, CaptionMarks marks)
{
    // The two mark styles place the spaces differently; the resulting text has the same length in
    // both.
    return marks == CaptionMarks::Apart ? QStringLiteral(" ***  ") + caption + QStringLiteral("  *** ")
                                        : QStringLiteral("  *** ") + caption + QStringLiteral(" ***  ");
}

std::unique_ptr<PrintSurface> frmPrintPreview::begin(QWidget *caller, const QString &callerCaption, double widthFactor,
                                                     CaptionMarks marks)
{
    // The current printer's orientation is set to landscape before the page geometry is built.
    PrintJobs::currentPrinter().orientation = QPageLayout::Landscape;

    QPointer<frmPrintPreview> &w = theWindow();
    if (!w) {
        w = new frmPrintPreview(mainWindow());
        // The new window is handed to adoptWindow under its object name.
        adoptWindow(w->objectName(), w);
    }
    showFillingScreen(w);
    w->raise();

    PageGeometry g = PageGeometry::letter(QPageLayout::Landscape);
    // The landscape letter page is widened or narrowed by widthFactor, and the printable width is
    // set to the full width.
    g.width *= widthFactor;
    g.printableWidth = g.width;
    auto doc = std::make_shared<RecordedDocument>();
    doc->geometry = g;
    doc->deviceName = PrintJobs::currentPrinter().deviceName;
    // Replacing the document makes any report still drawing into this preview abort at its next
    // call.
    w->picPreview->setDocument(doc);
    // The new report starts scrolled to the top left.
    w->picMain->verticalScrollBar()->setValue(0);
    w->picMain->horizontalScrollBar()->setValue(0);
    PrintJobs::remember(doc);

    w->lblCallerCaption->setText(previewCaptionText(callerCaption, marks));
    appState().PreviewCallerForm = caller;
    appState().PreviewPicture = w->picPreview;
    w->watchCaller(caller);
    // The page number starts again at 1 for the new report.
    appState().ReportPageNo = 1;

    // The caller owns the surface; destroying it finishes the layout if the report did not.
    return std::make_unique<PreviewSurface>(g, doc, w->picPreview);
}

void frmPrintPreview::watchCaller(QWidget *caller)
{
    // Only one caller is watched at a time, so the filter comes off the previous one.
    if (watched_) watched_->removeEventFilter(this);
    watched_ = caller;
    if (caller) {
        caller->installEventFilter(this);
        // A unique connection keeps a caller watched twice from being connected twice. The queued
        // update runs after the deletion has completed.
        connect(caller, &QObject::destroyed, this, &frmPrintPreview::updatePrintButton,
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::UniqueConnection));
    }
    // Refreshes Print for the new caller straight away.
    updatePrintButton();
}

namespace {
// A caller that was deleted, or shown and then closed, is gone.
bool callerAvailable(const QWidget *caller)
{
    if (!caller) return false;
    // The flag is set once the widget has been shown or hidden by the program, so hidden then
    // means closed. A caller never shown counts as available.
    return !(caller->testAttribute(Qt::WA_WState_ExplicitShowHide) && caller->isHidden());
}
} // namespace

void frmPrintPreview::updatePrintButton()
{
    // Print needs both a finished layout and a caller that is still there.
    cmdPrint->setEnabled(picPreview->laidOut() && callerAvailable(appState().PreviewCallerForm.data()));
}

void frmPrintPreview::layoutEnded() { updatePrintButton(); }

bool frmPrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // The update is queued until the caller's visibility has settled after its show or hide.
    if (watched == watched_ && (event->type() == QEvent::Hide || event->type() == QEvent::Show))
        QMetaObject::invokeMethod(this, &frmPrintPreview::updatePrintButton, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void frmPrintPreview::cmdPrint_Click()
{
    QPointer<QWidget> caller = appState().PreviewCallerForm;
    // The conditions are checked again at the click, since they may have changed since the button
    // was enabled.
    if (!picPreview->laidOut() || !callerAvailable(caller.data())) {
        cmdPrint->setEnabled(false);
        return;
    }
    // The caller's print can close and delete the preview, so self is checked before closing.
    QPointer<frmPrintPreview> self(this);
    // A Print that failed has said so; the preview stays for another try.
    if (!HandOff::call(caller.data(), "cmdPrint_Click")) return;
    if (self) close();
}

void frmPrintPreview::cmdClose_Click() { close(); }

void frmPrintPreview::closeEvent(QCloseEvent *event)
{
    // Clearing the document makes a report still drawing here abort, and empties the picture.
    picPreview->setDocument(nullptr);
    // The caller is no longer watched once the preview closes.
    if (watched_) watched_->removeEventFilter(this);
    QWidget::closeEvent(event);
}
