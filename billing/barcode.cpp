/*
 * Turns text into Code 39 bars through libzint and paints them as black boxes on a print surface.
 * encodeCode39 turns the encoder's scaled vector rectangles back into whole-module positions, and
 * drawCode39 multiplies those by the module size it is given.
 */
#include "barcode.h"

#include <zint.h>
#include <memory>
#include "printsurface.h"

Code39Symbol encodeCode39(const QString &data)
{
    Code39Symbol out;
    const QByteArray bytes = data.toLatin1();
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> sym(ZBarcode_Create(), &ZBarcode_Delete);
    // Empty text, or a symbol that could not be created, gives the empty symbol with zero modules,
    // so drawCode39 draws nothing and returns 0.
    if (!sym || bytes.isEmpty()) return out;
    sym->symbology = BARCODE_CODE39;
    sym->show_hrt = 0;
    sym->whitespace_width = 0;
    if (ZBarcode_Encode_and_Buffer_Vector(sym.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                          static_cast<int>(bytes.size()), 0) >= ZINT_ERROR
        || !sym->vector || sym->width <= 0)
        return out;
    // The vector output is scaled; bring it back to whole modules.
    const double perModule = sym->vector->width / sym->width;
    // For example, a vector 200 units wide over 100 modules gives 2 units per module, so a
    // rectangle at x 10 and 4 wide becomes a bar at module 5 that is 2 modules wide.
    out.modules = sym->width;
    for (const zint_vector_rect *r = sym->vector->rectangles; r; r = r->next)
        out.bars.append({static_cast<int>(std::lround(r->x / perModule)),
                         static_cast<int>(std::lround(r->width / perModule))});
    return out;
}

double drawCode39(PrintSurface &s, double x, double y, const QString &data, double module, double height)
{
    const Code39Symbol sym = encodeCode39(data);
    const double keepX = s.currentX(), keepY = s.currentY();
    for (const Code39Bar &b : sym.bars)
        s.fillBox(x + b.start * module, y, x + (b.start + b.width) * module, y + height, bgr(0, 0, 0));
    // Bars are not text: the print position stays where it was.
    s.setCurrentX(keepX);
    s.setCurrentY(keepY);
    return sym.modules * module;
}
