#pragma once
// What a reader of a printed page would see as a fault: a word printed over
// a word of another text, or a word that runs off the paper. Word boxes come
// from the font's own metrics (the advance of each word and the font's
// ascent and descent), as a PDF reader measures them, so a test needs no
// PDF tool.
#include <QRectF>
#include <QString>
#include <QStringList>
#include "printsurface.h"

namespace testsupport {

struct PrintedWord {
    int page = 0; // 1-based
    QString text;
    QRectF box; // twips, in the document's drawing coordinates
    int item = 0; // index of the text among the page's items
};

// Every word of every text drawn in `doc`, split at blanks.
QList<PrintedWord> printedWords(const RecordedDocument &doc);

// One line per fault, naming the page, the words and where they stand:
// two words of different texts whose boxes share at least a quarter of the
// smaller box (words on one baseline that merely touch are not counted); a
// word struck through by a line or a side of a box; a word under a filled
// box of its own colour (a barcode's bars); and every word that reaches
// past the part of the sheet the printer can
// draw on (the whole sheet for a recording without margins). A word of underscores
// is a rule under the line above: only its ink, at the foot of the line,
// counts.
QStringList collisions(const RecordedDocument &doc);

} // namespace testsupport
