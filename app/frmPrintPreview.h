#pragma once
// The print preview: one top-level window that every report window shares.
// A report's preview path draws on the surface begin() returns; the picture
// grows by one page at each page break and paints only the pages in view.
// While a long report is laid out the surface gives the screen a turn now
// and then (the first page as soon as it is done), so the collector reads
// and scrolls the pages drawn so far; Print waits for the last page.
#include <QPointer>
#include <QWidget>
#include <memory>
#include "compactpages.h"
#include "printsurface.h"

class QLabel;
class QPushButton;
class QScrollArea;

// The pages of one preview: those finished kept compact, the one being
// drawn as items.
struct PreviewPages {
    CompactPages finished;
    QList<PrintItem> open;
    bool pageOpen = false;
    bool laidOut = false; // the report has drawn its last page

    int count() const { return finished.count() + (pageOpen ? 1 : 0); }
    // The items of page `index` (0-based).
    QList<PrintItem> items(int index) const;
    void finishPage();
};

// picPreview: the white picture that shows the recorded pages one under the other.
class PreviewPicture : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPicture(QWidget *parent = nullptr);
    // A new document starts with no pages; null clears the picture.
    void setDocument(std::shared_ptr<RecordedDocument> doc);
    // The document's paper and name. Its pages are kept only when recording
    // (tests); the picture paints from pages().
    std::shared_ptr<RecordedDocument> document() const { return doc_; }
    std::shared_ptr<PreviewPages> pages() const { return pages_; }
    int pageCount() const { return pages_ ? pages_->count() : 0; }
    // The items drawn on a page (1-based), as the picture paints them.
    QList<PrintItem> pageItems(int page) const;
    // True once the report has drawn its last page (or when there is none).
    bool laidOut() const { return !pages_ || pages_->laidOut; }
    // The picture's height follows the number of pages (at least one).
    void pagesChanged();
    // Screen pixels per twip.
    double scale() const;
    // The band a page (1-based) occupies on the picture, in pixels.
    QRect pageRect(int page) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<RecordedDocument> doc_;
    std::shared_ptr<PreviewPages> pages_;
};

// How a report's caption stands between the stars of the preview's label:
// "  *** caption ***  " (Near, most reports) or " ***  caption  *** " (Apart).
enum class CaptionMarks { Near, Apart };
QString previewCaptionText(const QString &caption, CaptionMarks marks);

class frmPrintPreview : public QWidget {
    Q_OBJECT
public:
    // The preview path's set-up: turns the current printer to landscape
    // letter, shows the one preview window (loading it when needed), clears
    // the picture, names the caller, makes it PreviewCallerForm, sizes the
    // picture to one landscape page `widthFactor` times as wide and sets
    // ReportPageNo to 1. The report draws its pages on the surface returned.
    static std::unique_ptr<PrintSurface> begin(QWidget *caller, const QString &callerCaption,
                                               double widthFactor = 1.0, CaptionMarks marks = CaptionMarks::Near);
    // The open preview window, or null.
    static frmPrintPreview *instance();

    QPushButton *cmdPrint;
    QPushButton *cmdClose;
    QLabel *lblCallerCaption;
    QScrollArea *picMain;
    PreviewPicture *picPreview;

    // The report has drawn its last page: Print may be offered.
    void layoutEnded();

public slots:
    // Runs the calling report's print path, then closes. A caller that has
    // closed since, or a report still being laid out, is not called; the
    // button is disabled instead.
    void cmdPrint_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    explicit frmPrintPreview(QWidget *parent = nullptr);
    void watchCaller(QWidget *caller);
    void updatePrintButton();

    QPointer<QWidget> watched_;
};
