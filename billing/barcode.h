#pragma once
// Code 39 symbols, encoded by libzint and drawn as bars on a print surface.
#include <QList>
#include <QString>

class PrintSurface;

struct Code39Bar {
    int start = 0; // in modules from the symbol's left edge
    int width = 0; // in modules
};

struct Code39Symbol {
    int modules = 0; // width of the whole symbol, start and stop characters included
    QList<Code39Bar> bars;
};

// The bars of `data` (start and stop characters are added by the encoder);
// an empty symbol when the encoder refuses the data.
Code39Symbol encodeCode39(const QString &data);

// The size the bill's barcode is drawn at: the narrow bar and the height that
// a 12-point Code 39 font gives.
inline constexpr double kBarcodeModule = 19;  // twips (about 13 mils)
inline constexpr double kBarcodeHeight = 240; // twips (12 points)

// Draws the symbol with its top-left corner at (x, y) as filled black boxes;
// returns the width drawn in twips (0 when nothing could be encoded).
double drawCode39(PrintSurface &s, double x, double y, const QString &data, double module = kBarcodeModule,
                  double height = kBarcodeHeight);
