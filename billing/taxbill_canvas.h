#pragma once
// The printer as the tax bills use it: positions in twips from the bill's own
// origin (the printable corner moved by the window's margins), a current
// position that prints move, and widths measured in the current font.
#include <QString>
#include "printsurface.h"

class BillCanvas {
public:
    explicit BillCanvas(PrintSurface &s, double left = 0, double top = 0) : s_(s), left_(left), top_(top) {}

    PrintSurface &surface() { return s_; }

    double x() const { return s_.currentX() - left_; }
    double y() const { return s_.currentY() - top_; }
    void setX(double x) { s_.setCurrentX(x + left_); }
    void setY(double y) { s_.setCurrentY(y + top_); }
    void moveY(double dy) { s_.setCurrentY(s_.currentY() + dy); }

    // Face, size, bold and underline at once; italic and strike-through off.
    void setFont(const QString &face, double size, bool bold, bool underline = false);
    void setFace(const QString &face) { s_.setFontName(face); }
    void setSize(double points) { s_.setFontSize(points); }
    void setBold(bool on) { s_.setBold(on); }
    void setUnderline(bool on) { s_.setUnderline(on); }
    void setColor(int bgrValue) { s_.setForeColor(bgrValue); }
    void setDrawWidth(int dots) { s_.setDrawWidth(dots); }

    // A print that stays on the line, and one that ends it.
    void print(const QString &text) { s_.write(text); }
    void printLine(const QString &text) { s_.writeLine(text); }
    void emptyLine() { s_.endLine(); }
    void printAt(double x, const QString &text);
    void printLineAt(double x, const QString &text);
    // Right-aligned: the text ends at `edge`, its unrounded width measured.
    void printRightAt(double edge, const QString &text);
    void printLineRightAt(double edge, const QString &text);

    // Prints that must stay short of a neighbour or the sheet's edge: a text
    // too wide for its room is set smaller, down to kSmallestPoints, then cut
    // after the last whole character that fits. A line so printed moves down
    // one line of the normal size.
    static constexpr double kSmallestPoints = 7;
    void printFittedAt(double x, double end, const QString &text);
    void printLineFittedAt(double x, double end, const QString &text);
    // Right-aligned at `edge`, starting no further left than `start`.
    void printFittedRightAt(double edge, double start, const QString &text);
    void printLineFittedRightAt(double edge, double start, const QString &text);
    // Centred between `left` and `right` as the bills centre: on the rounded width.
    void printLineFittedCentred(double left, double right, const QString &text);
    // The size at which every one of the texts fits `room` (or the smallest
    // size), so a block of lines set smaller keeps one size.
    double fittingSize(double room, const QStringList &texts);
    // A line of a mailing address: set smaller the same way, then its name
    // or city words are cut so its numbers and ZIP code stay whole.
    void printLineAddressAt(double x, double end, const QString &text);
    // printLineFittedAt starting from `points` rather than the current size.
    void printLineFittedAt(double x, double end, const QString &text, double points);

    double width(const QString &text) const { return s_.textWidth(text); }
    // The width kept in whole twips, halves to even.
    int roundedWidth(const QString &text) const;
    double lineHeight() const { return s_.textHeight(); }

    // A rule of underscores from `left` to `right`, drawn as the stroke the
    // underscores would make on the current line (so it is not taken for a
    // word standing over the figure above it); ends the line.
    void underscoreRule(double left, double right);

    // Lines and boxes in black; the position moves to the far corner.
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);
    void fillBox(double x1, double y1, double x2, double y2, int bgrValue);
    // Code 39 bars with their top-left corner at (x, y); the position stays.
    void barcode(double x, double y, const QString &data);

private:
    // Runs `print` at another size, then puts the size back.
    template <class Print> void atSize(double points, Print print)
    {
        const double normal = s_.font().size;
        s_.setFontSize(points);
        print();
        s_.setFontSize(normal);
    }
    // Runs `print`, then ends the line one line of the current size lower.
    template <class Print> void asLine(Print print)
    {
        const double y = s_.currentY();
        print();
        s_.setCurrentY(y);
        emptyLine();
    }

    PrintSurface &s_;
    double left_, top_;
};
