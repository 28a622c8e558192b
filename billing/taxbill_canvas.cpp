/*
 * Every position given to BillCanvas or read back from it is shifted by left_ and top_ on the
 * PrintSurface. Fitted prints measure against the room between start and end and print at the
 * reduced size through atSize. The Line variants go through asLine, so the step down stays one
 * line of the size in force afterwards.
 */
#include "taxbill_canvas.h"

#include <QFontMetricsF>

#include "addressfit.h"
#include "barcode.h"
#include "taxbill_engine.h"

void BillCanvas::setFont(const QString &face, double size, bool bold, bool underline)
{
    FontSpec f;
    f.name = face;
    f.size = size;
    f.bold = bold;
    f.underline = underline;
    s_.setFont(f);
}

void BillCanvas::printAt(double x, const QString &text)
{
    setX(x);
    print(text);
}

void BillCanvas::printLineAt(double x, const QString &text)
{
    setX(x);
    printLine(text);
}

void BillCanvas::printRightAt(double edge, const QString &text) { printAt(edge - width(text), text); }

void BillCanvas::printLineRightAt(double edge, const QString &text) { printLineAt(edge - width(text), text); }

void BillCanvas::printFittedAt(double x, double end, const QString &text)
{
    setX(x);
    writeFitted(s_, text, end - x, kSmallestPoints);
}

void BillCanvas::printLineFittedAt(double x, double end, const QString &text)
{
    asLine([&] { printFittedAt(x, end, text); });
}

void BillCanvas::printLineAddressAt(double x, double end, const QString &text)
{
    asLine([&] {
        setX(x);
        writeAddressFitted(s_, text, end - x, kSmallestPoints);
    });
}

void BillCanvas::printFittedRightAt(double edge, double start, const QString &text)
{
    const FittedText f = fitText(s_, text, edge - start, kSmallestPoints);
    atSize(f.points, [&] { printAt(edge - f.width, f.text); });
}

void BillCanvas::printLineFittedRightAt(double edge, double start, const QString &text)
{
    asLine([&] { printFittedRightAt(edge, start, text); });
}

void BillCanvas::printLineFittedCentred(double left, double right, const QString &text)
{
    const FittedText f = fitText(s_, text, right - left, kSmallestPoints);
    // Centres on the width rounded halves-to-even. For example, left 0, right 1000 and a rounded
    // width of 400 start the text at 300.
    asLine([&] { atSize(f.points, [&] { printAt(left + (right - left - taxbill::roundEven(f.width)) / 2.0, f.text); }); });
}

double BillCanvas::fittingSize(double room, const QStringList &texts)
{
    double points = s_.font().size;
    // Keeps the smallest size that any text needs, starting from the current size, so an empty
    // list gives the current size.
    for (const QString &t : texts) points = qMin(points, fitText(s_, t, room, kSmallestPoints).points);
    return points;
}

void BillCanvas::printLineFittedAt(double x, double end, const QString &text, double points)
{
    asLine([&] { atSize(points, [&] { printFittedAt(x, end, text); }); });
}

void BillCanvas::underscoreRule(double left, double right)
{
    const QFontMetricsF fm(twipFont(s_.font()));
    // The stroke's y is the baseline (current y plus ascent) plus the font's underline offset.
    // top_ is taken off here because line() adds it back.
    const double y = s_.currentY() - top_ + fm.ascent() + fm.underlinePos();
    const int pen = s_.drawWidth();
    s_.setDrawWidth(qMax(1, qRound(fm.lineWidth() * 600 / kTwipsPerInch)));
    const double lineY = s_.currentY();
    line(left, y, right, y);
    s_.setDrawWidth(pen);
    // line() moves the position to the far corner, so y is restored first and the line then ends
    // one line of the current size lower.
    s_.setCurrentY(lineY);
    emptyLine();
}

int BillCanvas::roundedWidth(const QString &text) const { return static_cast<int>(taxbill::roundEven(width(text))); }

void BillCanvas::line(double x1, double y1, double x2, double y2)
{
    // The colour is always black, whatever setColor last chose.
    s_.line(x1 + left_, y1 + top_, x2 + left_, y2 + top_, bgr(0, 0, 0));
}

void BillCanvas::box(double x1, double y1, double x2, double y2)
{
    s_.box(x1 + left_, y1 + top_, x2 + left_, y2 + top_, bgr(0, 0, 0));
}

void BillCanvas::fillBox(double x1, double y1, double x2, double y2, int bgrValue)
{
    s_.fillBox(x1 + left_, y1 + top_, x2 + left_, y2 + top_, bgrValue);
}

void BillCanvas::barcode(double x, double y, const QString &data) { drawCode39(s_, x + left_, y + top_, data); }
