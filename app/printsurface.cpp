/*
 * Turns drawing calls into PrintItems measured in twips and paints them with a QPainter, either
 * live or later from a RecordedDocument. A PrintSurface keeps a pen position, a current font and a
 * measuring cache. Every write, line, box or image goes through put, which opens a page on its
 * first item and hands the item to the subclass's draw. RecordingSurface keeps the items page by
 * page, so they can be searched for text or written to PDF. A list of live surfaces lets a caller
 * abort every job made after a given serial.
 */
#include "printsurface.h"

#include "format.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QtMath>
#include <algorithm>
#include <cmath>

// value holds red in the lowest byte, green in the next and blue in the third: 0x0000FF is pure
// red and 0xFF0000 is pure blue; the top byte is ignored.
QColor colorFromBgr(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

QString mappedFontFamily(const QString &name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
    if (key == QLatin1String("arial") || key == QLatin1String("arial bold") || key == QLatin1String("ms sans serif"))
        return QStringLiteral("Liberation Sans");
    return name.trimmed();
}

QFont twipFont(const FontSpec &font)
{
    QFont f(mappedFontFamily(font.name));
    // The pixel size is set in twips, so a painter scaled to twips draws at the right size: 12
    // points gives 240, and a size of 0 still gives 1.
    f.setPixelSize(qMax(1, qRound(font.size * 20.0))); // 20 twips to the point
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeThrough);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

PageGeometry PageGeometry::letter(QPageLayout::Orientation o, double edge)
{
    PageGeometry g;
    g.orientation = o;
    // Only landscape sets the size here, swapping the letter constants; portrait keeps width and
    // height as PageGeometry initialises them.
    if (o == QPageLayout::Landscape) {
        g.width = kLetterHeight;
        g.height = kLetterWidth;
    }
    g.marginLeft = g.marginTop = edge;
    g.printableWidth = g.width - 2 * edge;
    g.printableHeight = g.height - 2 * edge;
    return g;
}

// drawWidth counts 1/600 inch, so a width of 600 is one inch, converted to twips through
// kTwipsPerInch.
double penWidthTwips(int drawWidth) { return drawWidth * kTwipsPerInch / 600.0; }

void paintItem(QPainter &painter, const PrintItem &item) { ItemPainter(painter).paint(item); }

void ItemPainter::paint(const PrintItem &item)
{
    QPainter &painter = painter_;
    const QColor color = colorFromBgr(item.color);
    // Line and box items set their own pen, so the cached text colour is forgotten and the next
    // text item sets its pen again.
    if (item.kind != PrintItem::Kind::Text) textPen_.reset();
    switch (item.kind) {
    case PrintItem::Kind::Text: {
        // The font and its ascent are cached between items, so a new QFont is built only when the
        // spec changes.
        if (font_ != item.font) {
            const QFont f = twipFont(item.font);
            painter.setFont(f);
            font_ = item.font;
            ascent_ = QFontMetricsF(f).ascent();
        }
        if (textPen_ != color.rgba()) {
            painter.setPen(color);
            textPen_ = color.rgba();
        }
        // An item's position is the top of its text, while drawText takes the baseline, so the
        // ascent is added.
        painter.drawText(QPointF(item.pos.x(), item.pos.y() + ascent_), item.text);
        break;
    }
    case PrintItem::Kind::Line:
        painter.setPen(QPen(color, penWidthTwips(item.drawWidth), Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(item.pos, item.end);
        break;
    case PrintItem::Kind::Box:
        painter.setPen(QPen(color, penWidthTwips(item.drawWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(item.pos, item.end).normalized());
        break;
    case PrintItem::Kind::FilledBox:
        painter.fillRect(QRectF(item.pos, item.end).normalized(), color);
        break;
    case PrintItem::Kind::Image:
        painter.drawImage(QRectF(item.pos, item.size), item.image);
        break;
    }
}

QStringList RecordedDocument::texts(int page) const
{
    QStringList out;
    if (page < 1 || page > pageCount()) return out;
    for (const PrintItem &it : pages[page - 1].items)
        if (it.kind == PrintItem::Kind::Text) out << it.text;
    return out;
}

std::optional<TextHit> RecordedDocument::findText(const QString &needle) const
{
    // Pages and items are searched in drawing order, so the first text that contains needle wins;
    // the hit reports its page counted from 1.
    for (int p = 0; p < pageCount(); ++p)
        for (const PrintItem &it : pages[p].items)
            if (it.kind == PrintItem::Kind::Text && it.text.contains(needle))
                return TextHit{p + 1, it.pos, it.text};
    return std::nullopt;
}

std::optional<QString> RecordedDocument::textAt(int page, double x, double y, double tolerance) const
{
    if (page < 1 || page > pageCount()) return std::nullopt;
    // Both coordinates must lie within tolerance, which makes a square around the point rather
    // than a circle; the first matching text in drawing order wins.
    for (const PrintItem &it : pages[page - 1].items)
        if (it.kind == PrintItem::Kind::Text && std::abs(it.pos.x() - x) <= tolerance
            && std::abs(it.pos.y() - y) <= tolerance)
            return it.text;
    return std::nullopt;
}

bool writePdf(const RecordedDocument &doc, const QString &path, QString *error)
{
    const PageGeometry &g = doc.geometry;
    QPdfWriter writer(path);
    // With the resolution set to twips per inch, one painter unit is one twip, the unit every item
    // uses.
    writer.setResolution(static_cast<int>(kTwipsPerInch));
    // The page is declared portrait because a landscape geometry already has its width and height
    // swapped.
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(g.width / kTwipsPerInch, g.height / kTwipsPerInch), QPageSize::Inch),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = QStringLiteral("Cannot write %1").arg(path);
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0) writer.newPage();
        painter.save();
        // Items are relative to the printable area, so each page is shifted by the margins; save
        // and restore undo the shift before the next page.
        painter.translate(g.marginLeft, g.marginTop);
        ItemPainter items(painter);
        for (const PrintItem &it : doc.pages[p].items) items.paint(it);
        painter.restore();
    }
    painter.end();
    return true;
}

// ---- PrintSurface ----

struct PrintSurface::MeasuredFont {
    explicit MeasuredFont(const FontSpec &f) : fontSpec(f), font(twipFont(f)), metrics(font) {}
    FontSpec fontSpec;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, double> widths;
};

namespace {
// Bounds on what a surface keeps measured: past them it starts again.
constexpr size_t kMaxFonts = 64;
constexpr qsizetype kMaxWidths = 16384;
} // namespace


namespace {
struct LiveJobs {
    std::uint64_t made = 0;
    QList<PrintSurface *> alive;
};
LiveJobs &liveJobs()
{
    static LiveJobs j;
    return j;
}
} // namespace

PrintSurface::PrintSurface(const PageGeometry &geometry) : geometry_(geometry)
{
    // Serials start at 1, so a mark of 0 taken from jobsMade before any job was made covers every
    // job.
    serial_ = ++liveJobs().made;
    liveJobs().alive.append(this);
}

PrintSurface::~PrintSurface() { liveJobs().alive.removeOne(this); }

std::uint64_t PrintSurface::jobsMade() { return liveJobs().made; }

void PrintSurface::abortJobsMadeAfter(std::uint64_t mark)
{
    // The loop runs over a copy, so a change to the list during an abort does not disturb it.
    const QList<PrintSurface *> alive = liveJobs().alive;
    for (PrintSurface *job : alive)
        if (job->serial_ > mark) job->abort();
}

// Called from each subclass destructor rather than the base one, because by the time the base
// destructor runs, the subclass's abortDocument can no longer be reached.
void PrintSurface::abortIfOpen()
{
    if (!ended_ && !aborted_) abort();
}

void PrintSurface::setFont(const FontSpec &f)
{
    if (f == font_) return;
    font_ = f;
    current_ = nullptr;
}

void PrintSurface::setFontName(const QString &name) { FontSpec f = font_; f.name = name; setFont(f); }
void PrintSurface::setFontSize(double points) { FontSpec f = font_; f.size = points; setFont(f); }
void PrintSurface::setBold(bool on) { FontSpec f = font_; f.bold = on; setFont(f); }
void PrintSurface::setItalic(bool on) { FontSpec f = font_; f.italic = on; setFont(f); }
void PrintSurface::setUnderline(bool on) { FontSpec f = font_; f.underline = on; setFont(f); }
void PrintSurface::setStrikeThrough(bool on) { FontSpec f = font_; f.strikeThrough = on; setFont(f); }

PrintSurface::MeasuredFont &PrintSurface::measured() const
{
    if (current_) return *current_;
    // Fonts are found by a linear search; reaching kMaxFonts drops every measured font and starts
    // the list again.
    for (const auto &m : fonts_)
        if (m->fontSpec == font_) return *(current_ = m.get());
    if (fonts_.size() >= kMaxFonts) fonts_.clear();
    fonts_.push_back(std::make_unique<MeasuredFont>(font_));
    return *(current_ = fonts_.back().get());
}

const QFontMetricsF &PrintSurface::metrics() const { return measured().metrics; }

double PrintSurface::textWidth(const QString &text) const
{
    MeasuredFont &m = measured();
    const auto known = m.widths.constFind(text);
    if (known != m.widths.cend()) return *known;
    const double width = m.metrics.horizontalAdvance(text);
    if (m.widths.size() >= kMaxWidths) m.widths.clear();
    m.widths.insert(text, width);
    return width;
}

double PrintSurface::textHeight(const QString &) const { return metrics().lineSpacing(); }

void PrintSurface::put(PrintItem item)
{
    if (ended_ || aborted_) return;
    // A page opens only with its first item, so beginPage never runs for a page with nothing on
    // it, and items put after endDoc or abort are dropped.
    if (!pageOpen_) {
        pageOpen_ = true;
        ++pagesDrawn_;
        beginPage(page_);
    }
    draw(item);
}

void PrintSurface::writeText(const QString &text)
{
    if (text.isEmpty()) return;
    PrintItem it;
    it.kind = PrintItem::Kind::Text;
    it.pos = QPointF(x_, y_);
    it.text = text;
    it.font = font_;
    it.color = foreColor_;
    put(std::move(it));
}

void PrintSurface::write(const QString &text)
{
    writeText(text);
    x_ += textWidth(text);
}

void PrintSurface::writeLine(const QString &text)
{
    writeText(text);
    endLine();
}

void PrintSurface::endLine()
{
    x_ = 0;
    // The advance uses the current font's line spacing, so whichever font is set when the line
    // ends decides how far down it goes.
    y_ += textHeight();
}

FittedText fitText(PrintSurface &s, const QString &text, double room, double smallestPoints)
{
    const double normal = s.font().size;
    double size = normal;
    // Shrinks a point at a time, never below smallestPoints: 10 points with a smallest of 8 tries
    // 9, then 8, then stops. A font already at or below the smallest is not shrunk.
    while (s.textWidth(text) > room && size > smallestPoints) {
        size = std::max(size - 1, smallestPoints);
        s.setFontSize(size);
    }
    QString t = text;
    while (!t.isEmpty() && s.textWidth(t) > room) t = leftWhole(t, int(t.size()) - 1);
    FittedText out{t, size, s.textWidth(t)};
    s.setFontSize(normal);
    return out;
}

void writeFitted(PrintSurface &s, const FittedText &f)
{
    const double normal = s.font().size;
    s.setFontSize(f.points);
    s.write(f.text);
    s.setFontSize(normal);
}

void writeFitted(PrintSurface &s, const QString &text, double room, double smallestPoints)
{
    writeFitted(s, fitText(s, text, room, smallestPoints));
}

void PrintSurface::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, foreColor_); }

void PrintSurface::line(double x1, double y1, double x2, double y2, int bgrValue)
{
    putCornerToCorner(PrintItem::Kind::Line, x1, y1, x2, y2, bgrValue, drawWidth_);
}

void PrintSurface::box(double x1, double y1, double x2, double y2) { box(x1, y1, x2, y2, foreColor_); }

void PrintSurface::box(double x1, double y1, double x2, double y2, int bgrValue)
{
    putCornerToCorner(PrintItem::Kind::Box, x1, y1, x2, y2, bgrValue, drawWidth_);
}

void PrintSurface::fillBox(double x1, double y1, double x2, double y2, int bgrValue)
{
    // A filled box draws no outline, so it keeps the default pen width.
    putCornerToCorner(PrintItem::Kind::FilledBox, x1, y1, x2, y2, bgrValue, PrintItem().drawWidth);
}

void PrintSurface::putCornerToCorner(PrintItem::Kind kind, double x1, double y1, double x2, double y2, int bgrValue,
                                     int drawWidth)
{
    PrintItem it;
    it.kind = kind;
    it.pos = QPointF(x1, y1);
    it.end = QPointF(x2, y2);
    it.color = bgrValue;
    it.drawWidth = drawWidth;
    put(std::move(it));
    // The pen stays at the far corner.
    x_ = x2;
    y_ = y2;
}

void PrintSurface::image(double x, double y, double width, double height, const QImage &img)
{
    PrintItem it;
    it.kind = PrintItem::Kind::Image;
    it.pos = QPointF(x, y);
    it.size = QSizeF(width, height);
    it.image = img;
    put(std::move(it));
}

void PrintSurface::newPage()
{
    x_ = 0;
    y_ = 0;
    if (!pageOpen_) return; // nothing drawn yet: this page is still the new one
    pageOpen_ = false;
    // Only a page that was drawn on advances the page number, so repeated newPage calls make no
    // blank pages.
    ++page_;
}

void PrintSurface::endDoc()
{
    // ended and aborted exclude each other: whichever comes first turns the other, and any repeat,
    // into a no-op.
    if (ended_ || aborted_) return;
    ended_ = true;
    finishDocument();
}

void PrintSurface::abort()
{
    if (ended_ || aborted_) return;
    aborted_ = true;
    abortDocument();
}

// ---- RecordingSurface ----

RecordingSurface::RecordingSurface(const PageGeometry &geometry, std::shared_ptr<RecordedDocument> doc)
    : PrintSurface(geometry), doc_(doc ? std::move(doc) : std::make_shared<RecordedDocument>())
{
    // The geometry is copied into the document so that writePdf can size and offset its pages
    // later.
    doc_->geometry = geometry;
}

RecordingSurface::~RecordingSurface() { abortIfOpen(); }

void RecordingSurface::beginPage(int) { doc_->pages.append(RecordedPage{}); }
void RecordingSurface::draw(const PrintItem &item) { doc_->pages.last().items.append(item); }
void RecordingSurface::finishDocument() { doc_->ended = true; }
void RecordingSurface::abortDocument() { doc_->aborted = true; }

QStringList wrapText(const PrintSurface &s, const QString &text, double room)
{
    // Text that fits comes back whole as one line, spaces kept; otherwise runs of spaces collapse,
    // because empty parts are skipped.
    if (s.textWidth(text) <= room) return {text};
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &t) { return s.textWidth(t) <= room; };
    // The longest whole-character beginning of `word` that fits, one character at least.
    const auto cut = [&](const QString &word) {
        // A word that starts with a surrogate pair keeps both halves together as its smallest
        // piece.
        const int first = word.size() > 1 && word.at(0).isHighSurrogate() ? 2 : 1;
        QString head = word;
        while (head.size() > first && !fits(head)) head = leftWhole(head, int(head.size()) - 1);
        return head.size() < first ? word.left(first) : head;
    };
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && fits(line + QLatin1Char(' ') + word)) {
            line += QLatin1Char(' ') + word;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        line.clear();
        while (!fits(word)) {
            const QString head = cut(word);
            // A single character wider than room cannot be cut further, so it stays as its own
            // over-wide line.
            if (head.size() >= word.size()) break;
            lines << head;
            word = word.mid(head.size());
        }
        line = word;
    }
    // Text wider than room but made only of spaces yields no words, so the result is one empty
    // line.
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines;
}
