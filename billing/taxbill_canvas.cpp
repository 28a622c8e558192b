#include "taxbill_canvas.h"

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

int BillCanvas::roundedWidth(const QString &text) const { return static_cast<int>(taxbill::roundEven(width(text))); }

void BillCanvas::line(double x1, double y1, double x2, double y2)
{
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
