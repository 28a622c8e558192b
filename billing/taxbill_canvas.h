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

    double width(const QString &text) const { return s_.textWidth(text); }
    // The width kept in whole twips, halves to even.
    int roundedWidth(const QString &text) const;
    double lineHeight() const { return s_.textHeight(); }

    // Lines and boxes in black; the position moves to the far corner.
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);
    void fillBox(double x1, double y1, double x2, double y2, int bgrValue);
    // Code 39 bars with their top-left corner at (x, y); the position stays.
    void barcode(double x, double y, const QString &data);

private:
    PrintSurface &s_;
    double left_, top_;
};
