#pragma once
// What reports draw on. A report is written once against PrintSurface and
// drawn on the printer, the preview picture or a recording. Positions are in
// twips (1/1440 inch) from the top-left corner of the drawing area.
#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QFont;
class QPainter;

inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kLetterWidth = 12240.0;  // 8.5 in
inline constexpr double kLetterHeight = 15840.0; // 11 in

// A colour as the reports write it: red + 256 * green + 65536 * blue.
inline constexpr int bgr(int r, int g, int b) { return r | (g << 8) | (b << 16); }
QColor colorFromBgr(int value);

struct FontSpec {
    QString name = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    bool operator==(const FontSpec &) const = default;
};

// The installed family that stands in for a font name the reports use.
QString mappedFontFamily(const QString &name);
// The font drawn and measured in twips: one pixel of the font is one twip, so
// every surface measures a text alike and the preview matches the print.
QFont twipFont(const FontSpec &font);

// The sheet and the part of it a surface can draw on, in twips. Positions are
// taken from the drawing area's top-left corner, which sits `margins` in.
struct PageGeometry {
    double width = kLetterWidth;
    double height = kLetterHeight;
    double marginLeft = 0;
    double marginTop = 0;
    double printableWidth = kLetterWidth;
    double printableHeight = kLetterHeight;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    // Letter paper in the orientation, with the same blank edge on every side.
    static PageGeometry letter(QPageLayout::Orientation o, double edge = 0);
};

// One thing drawn on a page. Text sits with its top-left corner at `pos`.
struct PrintItem {
    enum class Kind { Text, Line, Box, FilledBox, Image };
    Kind kind = Kind::Text;
    QPointF pos;
    QPointF end;       // line end, box opposite corner
    QString text;
    FontSpec font;
    int color = 0;     // bgr
    int drawWidth = 1; // printer dots (see penWidthTwips)
    QImage image;
    QSizeF size;       // image size in twips
};

// A line's width in twips: widths count printer dots at 600 per inch, the
// same on every surface.
double penWidthTwips(int drawWidth);

// Draws items on a painter set up in twips. It sets the painter's font and
// pen only when they change from one item to the next: a report's thousands
// of texts share a few fonts.
class ItemPainter {
public:
    explicit ItemPainter(QPainter &painter) : painter_(painter) {}
    void paint(const PrintItem &item);

private:
    QPainter &painter_;
    std::optional<FontSpec> font_;
    double ascent_ = 0;
    std::optional<QRgb> textPen_;
};

// Draws one item on a painter set up in twips.
void paintItem(QPainter &painter, const PrintItem &item);

struct RecordedPage {
    QList<PrintItem> items;
};

struct TextHit {
    int page = 0; // 1-based
    QPointF pos;
    QString text;
};

// The sides of the sheet a print job uses.
enum class JobSides {
    Single,  // one side only
    LongEdge // both sides, turned on the long edge
};

// The pages of one print job or preview, as drawn.
struct RecordedDocument {
    PageGeometry geometry;
    QString deviceName;
    QString title; // the job's name in the print queue
    bool color = false;
    JobSides sides = JobSides::Single; // as the job asked
    QList<RecordedPage> pages;
    bool ended = false;
    bool aborted = false;
    bool refused = false; // ended, but the printer did not take it

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Texts drawn on a page (1-based), in drawing order.
    QStringList texts(int page) const;
    // The first text item that contains `needle`, on any page.
    std::optional<TextHit> findText(const QString &needle) const;
    bool containsText(const QString &needle) const { return findText(needle).has_value(); }
    // The text drawn with its top-left corner at (x, y), to a tolerance.
    std::optional<QString> textAt(int page, double x, double y, double tolerance = 0.5) const;
};

// Writes the pages to a PDF file so anyone can look at them.
bool writePdf(const RecordedDocument &doc, const QString &path, QString *error = nullptr);

class PrintSurface {
public:
    explicit PrintSurface(const PageGeometry &geometry);
    virtual ~PrintSurface();
    PrintSurface(const PrintSurface &) = delete;
    PrintSurface &operator=(const PrintSurface &) = delete;

    // Geometry: the whole sheet, and the drawing area.
    double pageWidth() const { return geometry_.width; }
    double pageHeight() const { return geometry_.height; }
    double printableWidth() const { return geometry_.printableWidth; }
    double printableHeight() const { return geometry_.printableHeight; }
    const PageGeometry &geometry() const { return geometry_; }

    // The page number within the document, from 1.
    int page() const { return page_; }
    // Pages that have something drawn on them.
    int pagesDrawn() const { return pagesDrawn_; }

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    const FontSpec &font() const { return font_; }
    void setFont(const FontSpec &f);
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setStrikeThrough(bool on);

    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int dots) { drawWidth_ = dots < 1 ? 1 : dots; }
    int foreColor() const { return foreColor_; }
    void setForeColor(int bgrValue) { foreColor_ = bgrValue; }

    // Writes at the current position and stays on the line: x moves to the
    // end of the text.
    void write(const QString &text);
    // Writes and ends the line: x back to 0, y one line of the current font lower.
    void writeLine(const QString &text);
    // Ends the line without writing.
    void endLine();

    double textWidth(const QString &text) const;
    // The line height of the current font.
    double textHeight(const QString &text = QStringLiteral("H")) const;

    // Lines and boxes in the fore colour or the one given; each leaves the
    // current position at (x2, y2).
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, int bgrValue);
    void box(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2, int bgrValue);
    void fillBox(double x1, double y1, double x2, double y2, int bgrValue);
    void image(double x, double y, double width, double height, const QImage &img);

    // Starts a new page. The page only exists once something is drawn on it,
    // so a new page before the end of the document leaves no blank sheet.
    void newPage();
    // Sends the document. Nothing further is drawn.
    void endDoc();
    // Drops the document unsent (an interrupted job).
    void abort();
    bool isEnded() const { return ended_; }
    bool isAborted() const { return aborted_; }
    // False when the back end could not start (the printer refused the job).
    virtual bool isWorking() const { return true; }

    // Jobs are numbered as they are made, from 1: the number of the last one.
    static std::uint64_t jobsMade();
    // Drops unsent every job made after `mark` that is still alive and
    // neither sent nor dropped (an action that failed halfway).
    static void abortJobsMadeAfter(std::uint64_t mark);

protected:
    // Back end: the page numbered `page` begins; something is about to be drawn on it.
    virtual void beginPage(int page) = 0;
    virtual void draw(const PrintItem &item) = 0;
    virtual void finishDocument() = 0;
    virtual void abortDocument() = 0;
    // A back end calls this from its destructor: a job never ended is aborted.
    void abortIfOpen();

private:
    void put(PrintItem item);
    // A line or box from (x1, y1) to (x2, y2), where it leaves the pen.
    void putCornerToCorner(PrintItem::Kind kind, double x1, double y1, double x2, double y2, int bgrValue,
                           int drawWidth);
    void writeText(const QString &text);

    PageGeometry geometry_;
    double x_ = 0;
    double y_ = 0;
    FontSpec font_;
    int drawWidth_ = 1;
    int foreColor_ = 0;
    int page_ = 1;
    int pagesDrawn_ = 0;
    bool pageOpen_ = false;
    bool ended_ = false;
    bool aborted_ = false;
    std::uint64_t serial_ = 0;
    // The fonts written in so far, each set up once, with the widths of the
    // texts measured in it: a report's thousands of lines go back and forth
    // between a few fonts and write many of the same texts.
    struct MeasuredFont;
    mutable std::vector<std::unique_ptr<MeasuredFont>> fonts_;
    mutable MeasuredFont *current_ = nullptr; // the current font's, once looked up
    MeasuredFont &measured() const;
    const QFontMetricsF &metrics() const;
};

// A text made to fit `room` twips in the surface's current font: set
// smaller a point at a time, down to `smallestPoints`, then cut after the
// last whole character that fits. The surface's font is left as it was.
struct FittedText {
    QString text;
    double points = 0; // the size to write it at
    double width = 0;  // its width at that size
};
FittedText fitText(PrintSurface &s, const QString &text, double room, double smallestPoints);
// Writes the fitted text at the current position and stays on the line; the
// font size is put back afterwards.
void writeFitted(PrintSurface &s, const QString &text, double room, double smallestPoints);
// Writes a text already fitted at its size, the surface's size left as it was.
void writeFitted(PrintSurface &s, const FittedText &fitted);
// A text laid out in lines no wider than `room` twips in the surface's
// current font: broken at blanks (the blanks at a break are dropped), a word
// wider than the room broken after its last whole character that fits. At
// least one line, and at least one character on each line.
QStringList wrapText(const PrintSurface &s, const QString &text, double room);

// Keeps every page drawn, for tests, the scenario runner and the preview.
class RecordingSurface : public PrintSurface {
public:
    explicit RecordingSurface(const PageGeometry &geometry,
                              std::shared_ptr<RecordedDocument> doc = nullptr);
    ~RecordingSurface() override;
    std::shared_ptr<RecordedDocument> document() const { return doc_; }

protected:
    void beginPage(int page) override;
    void draw(const PrintItem &item) override;
    void finishDocument() override;
    void abortDocument() override;

private:
    std::shared_ptr<RecordedDocument> doc_;
};
