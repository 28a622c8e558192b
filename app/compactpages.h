#pragma once
// Finished pages kept small for the preview. A long report holds thousands
// of pages; as drawing items each takes tens of kilobytes. Here a page is a
// compressed list of operations: fonts and images numbered once for the
// document, texts in UTF-8, positions as whole 64ths of a twip (the font
// metrics' own step) or, failing that, as the exact double. Decoding gives
// back the very items drawn.
#include <QByteArray>
#include <QList>
#include "printsurface.h"

class CompactPages {
public:
    void append(const QList<PrintItem> &items);
    int count() const { return static_cast<int>(pages_.size()); }
    // The items of page `index` (0-based), as appended.
    QList<PrintItem> items(int index) const;
    // What the pages take, compressed.
    qsizetype bytes() const { return bytes_; }

private:
    int fontIndex(const FontSpec &f);
    QList<FontSpec> fonts_;
    int lastFont_ = -1;
    QList<QImage> images_;
    QList<QByteArray> pages_;
    qsizetype bytes_ = 0;
};
