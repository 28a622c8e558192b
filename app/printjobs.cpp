#include "printjobs.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cups/cups.h>
#include <dlfcn.h>

namespace {

int refusals = 0;

// CUPS's last answer. The library is not linked: it and the score of
// libraries it brings would load at every start of the program. By the time
// a job has gone to a queue, Qt's CUPS support has loaded it, and that
// library's last answer is the one asked for.
ipp_status_t lastCupsAnswer()
{
    using LastError = ipp_status_t (*)();
    static const LastError lastError = []() -> LastError {
        void *cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
        if (!cups) cups = dlopen("libcups.so.2", RTLD_LAZY);
        return cups ? reinterpret_cast<LastError>(dlsym(cups, "cupsLastError")) : nullptr;
    }();
    return lastError ? lastError() : IPP_STATUS_OK;
}

// The real printer: draws each item as it comes. The job only starts with the
// first page drawn, so a document with nothing on it sends nothing.
class PrinterSurface : public PrintSurface {
public:
    explicit PrinterSurface(std::unique_ptr<QPrinter> printer)
        : PrintSurface(geometryOf(*printer)), printer_(std::move(printer))
    {
    }
    ~PrinterSurface() override { abortIfOpen(); }
    bool isWorking() const override { return !failed_; }

protected:
    void beginPage(int) override
    {
        if (failed_) return;
        if (!painter_.isActive()) {
            if (!painter_.begin(printer_.get())) {
                fail();
                return;
            }
            const double scale = printer_->resolution() / kTwipsPerInch;
            painter_.scale(scale, scale);
            painter_.setRenderHint(QPainter::Antialiasing);
        } else if (!printer_->newPage()) {
            fail();
        }
    }
    void draw(const PrintItem &item) override
    {
        if (painter_.isActive() && !failed_) paintItem(painter_, item);
    }
    void finishDocument() override
    {
        if (!painter_.isActive()) return;
        const bool sent = painter_.end();
        const QPrinter::PrinterState state = printer_->printerState();
        if (!sent || state == QPrinter::Error || state == QPrinter::Aborted || queueRefused()) fail();
    }
    void abortDocument() override
    {
        if (!painter_.isActive()) return;
        printer_->abort();
        painter_.end();
    }

private:
    void fail()
    {
        if (!failed_) ++refusals;
        failed_ = true;
    }

    // A job for a print queue is handed to CUPS when the painter ends, and Qt
    // does not read the answer: a queue that is not accepting jobs looks like
    // success. CUPS keeps its last answer; a queue that holds the job (stopped)
    // answers successful-ok.
    bool queueRefused() const
    {
        if (printer_->outputFormat() != QPrinter::NativeFormat || !printer_->outputFileName().isEmpty())
            return false;
        return lastCupsAnswer() > IPP_STATUS_OK_EVENTS_COMPLETE;
    }

    static PageGeometry geometryOf(const QPrinter &p)
    {
        const QRectF paper = p.paperRect(QPrinter::Inch);
        const QRectF page = p.pageRect(QPrinter::Inch);
        PageGeometry g;
        g.orientation = p.pageLayout().orientation();
        g.width = paper.width() * kTwipsPerInch;
        g.height = paper.height() * kTwipsPerInch;
        g.marginLeft = page.left() * kTwipsPerInch;
        g.marginTop = page.top() * kTwipsPerInch;
        g.printableWidth = page.width() * kTwipsPerInch;
        g.printableHeight = page.height() * kTwipsPerInch;
        return g;
    }

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    bool failed_ = false;
};

// A recorded job; while the printer is set to refuse, it fails as it ends,
// as a print queue that does not take the document.
class RecordedJob : public RecordingSurface {
public:
    RecordedJob(const PageGeometry &geometry, std::shared_ptr<RecordedDocument> doc, bool refuse)
        : RecordingSurface(geometry, std::move(doc)), refuse_(refuse)
    {
    }
    bool isWorking() const override { return !refused_; }

protected:
    void finishDocument() override
    {
        RecordingSurface::finishDocument();
        if (!refuse_) return;
        refused_ = true;
        document()->refused = true;
        ++refusals;
    }

private:
    bool refuse_;
    bool refused_ = false;
};

struct State {
    bool initialised = false;
    PrinterSettings current;
    std::optional<QStringList> injected;
    bool recording = false;
    bool refusing = false;
    QList<std::shared_ptr<const RecordedDocument>> jobs;
};

State &state()
{
    static State s;
    if (!s.initialised) {
        s.initialised = true;
        s.current.deviceName = QPrinterInfo::defaultPrinterName();
    }
    return s;
}

} // namespace

PrinterSettings &PrintJobs::currentPrinter() { return state().current; }

QStringList PrintJobs::systemPrinters()
{
    const State &s = state();
    return s.injected ? *s.injected : QPrinterInfo::availablePrinterNames();
}

void PrintJobs::setSystemPrinters(const std::optional<QStringList> &names)
{
    State &s = state();
    s.injected = names;
    s.current = PrinterSettings{};
    if (names)
        s.current.deviceName = names->isEmpty() ? QString() : names->first();
    else
        s.current.deviceName = QPrinterInfo::defaultPrinterName();
}

bool PrintJobs::makeCurrent(const QString &deviceName)
{
    for (const QString &name : systemPrinters()) {
        if (name == deviceName) {
            state().current.deviceName = name;
            return true;
        }
    }
    return false;
}

std::unique_ptr<PrintSurface> PrintJobs::open(const QString &title, JobSides sides)
{
    State &s = state();
    if (s.recording) {
        auto doc = std::make_shared<RecordedDocument>();
        doc->deviceName = s.current.deviceName;
        doc->title = title;
        doc->color = s.current.color;
        doc->sides = sides;
        auto surface = std::make_unique<RecordedJob>(
            PageGeometry::letter(s.current.orientation, kRecordedPrinterEdge), doc, s.refusing);
        s.jobs.append(doc);
        return surface;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!s.current.deviceName.isEmpty()) printer->setPrinterName(s.current.deviceName);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(s.current.orientation);
    printer->setColorMode(s.current.color ? QPrinter::Color : QPrinter::GrayScale);
    printer->setFullPage(false);
    printer->setDocName(title);
    // Said on every job: a queue's own default must not decide it either.
    printer->setDuplex(sides == JobSides::LongEdge ? QPrinter::DuplexLongSide : QPrinter::DuplexNone);
    return std::make_unique<PrinterSurface>(std::move(printer));
}

void PrintJobs::setRecording(bool on) { state().recording = on; }
bool PrintJobs::isRecording() { return state().recording; }
void PrintJobs::setRefusingAtEnd(bool on) { state().refusing = on; }
int PrintJobs::refusedJobs() { return refusals; }

void PrintJobs::remember(std::shared_ptr<const RecordedDocument> doc)
{
    if (!doc) return;
    State &s = state();
    if (!s.recording) s.jobs.clear(); // outside tests only the last one is wanted
    s.jobs.append(std::move(doc));
}

std::shared_ptr<const RecordedDocument> PrintJobs::last()
{
    const State &s = state();
    return s.jobs.isEmpty() ? nullptr : s.jobs.last();
}

QList<std::shared_ptr<const RecordedDocument>> PrintJobs::all() { return state().jobs; }

void PrintJobs::clear() { state().jobs.clear(); }
