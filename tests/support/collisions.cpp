/*
 * Splits every text of a recorded document into word boxes measured with the font's metrics, then
 * checks the words for faults. printedWords yields one box per blank-separated word, tagged with
 * its page and the index of its text item. collisions first sorts a copy by page and left edge to
 * compare words pairwise and to check each against the printable sheet. It then walks an unsorted
 * list, using each word's item index to reach its page's filled boxes and lines. The result is one
 * message per fault, and it is empty when nothing collides.
 */
#include "collisions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>

namespace testsupport {

namespace {

// True for a word made only of underscores. It is never called on an empty word, because
// printedWords skips blanks before it cuts a word.
bool isRule(const QString &word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c == QLatin1Char('_'); });
}

// Words on one baseline may touch by a kerning's width.
constexpr double kTouch = 20;
// The share of the smaller box two words must cover to collide.
constexpr double kShare = 0.25;

// Coordinates are rounded to whole twips so messages stay short and stable.
QString where(const PrintedWord &w)
{
    return QStringLiteral("'%1' at (%2, %3)-(%4, %5)")
        .arg(w.text)
        .arg(w.box.left(), 0, 'f', 0)
        .arg(w.box.top(), 0, 'f', 0)
        .arg(w.box.right(), 0, 'f', 0)
        .arg(w.box.bottom(), 0, 'f', 0);
}

// The lines drawn on a page, a box as its four sides.
QList<QLineF> drawnLines(const RecordedPage &page)
{
    // A box's rectangle is normalized first, so its four sides come out right whatever corner pos
    // and end name. Text and filled boxes add no lines.
    QList<QLineF> out;
    for (const PrintItem &it : page.items) {
        if (it.kind == PrintItem::Kind::Line) out << QLineF(it.pos, it.end);
        if (it.kind != PrintItem::Kind::Box) continue;
        const QRectF r = QRectF(it.pos, it.end).normalized();
        out << QLineF(r.topLeft(), r.topRight()) << QLineF(r.topRight(), r.bottomRight())
            << QLineF(r.bottomRight(), r.bottomLeft()) << QLineF(r.bottomLeft(), r.topLeft());
    }
    return out;
}

// A line through the middle half of a word strikes it out; one along its
// top or foot is a rule over or under it.
bool strikes(const QLineF &line, const QRectF &word)
{
    // The inner half of the word box. For a 400 by 200 box at the origin this is (100, 50)-(300,
    // 150): a horizontal line at y 100 strikes the word, and one at y 190 does not.
    const QRectF middle = word.adjusted(word.width() / 4, word.height() / 4, -word.width() / 4, -word.height() / 4);
    const QRectF span = QRectF(line.p1(), line.p2()).normalized();
    // Only horizontal and vertical lines are tested, and any other line returns false. The
    // comparisons are strict, so a line lying exactly on the middle's edge does not strike.
    if (line.dy() == 0) return span.top() > middle.top() && span.top() < middle.bottom()
                               && span.left() < word.right() && span.right() > word.left();
    if (line.dx() == 0) return span.left() > middle.left() && span.left() < middle.right()
                               && span.top() < word.bottom() && span.bottom() > word.top();
    return false;
}

} // namespace

QList<PrintedWord> printedWords(const RecordedDocument &doc)
{
    QList<PrintedWord> out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QList<PrintItem> &items = doc.pages[p].items;
        for (int i = 0; i < items.size(); ++i) {
            const PrintItem &it = items[i];
            if (it.kind != PrintItem::Kind::Text) continue;
            // The box spans ascent plus descent below pos.y, so pos is taken as the top of the
            // text.
            const QFontMetricsF fm(twipFont(it.font));
            const double top = it.pos.y(), bottom = top + fm.ascent() + fm.descent();
            int start = 0;
            while (start < it.text.size()) {
                if (it.text[start] == QLatin1Char(' ')) {
                    ++start;
                    continue;
                }
                int end = start;
                while (end < it.text.size() && it.text[end] != QLatin1Char(' ')) ++end;
                const QString word = it.text.mid(start, end - start);
                // The left edge is the advance of everything before the word, blanks included. In
                // "AB CD", CD starts at pos.x plus the advance of "AB ".
                const double x = it.pos.x() + fm.horizontalAdvance(it.text.left(start));
                QRectF box(QPointF(x, top), QPointF(x + fm.horizontalAdvance(word), bottom));
                // A rule keeps only its ink height, near the foot of the line, so it does not
                // overlap the words of the line above.
                if (isRule(word)) {
                    const QRectF ink = fm.tightBoundingRect(word);
                    box.setTop(top + fm.ascent() + ink.top());
                    box.setBottom(top + fm.ascent() + ink.bottom());
                }
                out << PrintedWord{p + 1, word, box, i};
                start = end;
            }
        }
    }
    return out;
}

QStringList collisions(const RecordedDocument &doc)
{
    QStringList out;
    const PageGeometry &g = doc.geometry;
    // The sheet is the printable area, with half a twip of slack on each side.
    const QRectF sheet(0, 0, g.printableWidth, g.printableHeight);
    QList<PrintedWord> words = printedWords(doc);
    // With words ordered by left edge, the inner loop can stop at the first word that starts at or
    // right of a's right edge.
    std::sort(words.begin(), words.end(), [](const PrintedWord &a, const PrintedWord &b) {
        return a.page != b.page ? a.page < b.page : a.box.left() < b.box.left();
    });
    for (int i = 0; i < words.size(); ++i) {
        const PrintedWord &a = words[i];
        if (!sheet.adjusted(-0.5, -0.5, 0.5, 0.5).contains(a.box))
            out << QStringLiteral("page %1: off the paper: %2").arg(a.page).arg(where(a));
        for (int j = i + 1; j < words.size(); ++j) {
            const PrintedWord &b = words[j];
            // Every later word on this page starts further right, so none can overlap a.
            if (b.page != a.page || b.box.left() >= a.box.right()) break;
            // Words of the same text are never compared with each other.
            if (b.item == a.item) continue;
            const QRectF both = a.box.intersected(b.box);
            if (both.isEmpty()) continue;
            // Boxes count as one line when their tops and feet agree within half a twip. Such
            // words may overlap by less than kTouch (20 twips) without a report.
            const bool sameLine = qAbs(a.box.top() - b.box.top()) < 0.5 && qAbs(a.box.bottom() - b.box.bottom()) < 0.5;
            if (sameLine && both.width() < kTouch) continue;
            const double smaller = std::min(a.box.width() * a.box.height(), b.box.width() * b.box.height());
            // A zero-area box is skipped, which avoids dividing by zero. For example, two 100 by
            // 100 boxes sharing 50 by 60 share 3000/10000 = 0.3 of the smaller box, which is at
            // least 0.25, so they are reported.
            if (smaller > 0 && both.width() * both.height() / smaller >= kShare)
                out << QStringLiteral("page %1: %2 over %3").arg(a.page).arg(where(a), where(b));
        }
    }
    // The word's item index points back into its page, which gives the colour of the word's own
    // text.
    for (const PrintedWord &w : printedWords(doc)) {
        const RecordedPage &page = doc.pages[w.page - 1];
        const int color = page.items[w.item].color;
        // A filled box of the word's own colour (a barcode's bar) hides it;
        // a band it stands out on, white on black, does not.
        for (const PrintItem &it : page.items) {
            if (it.kind != PrintItem::Kind::FilledBox || it.color != color) continue;
            const QRectF both = w.box.intersected(QRectF(it.pos, it.end).normalized());
            if (both.width() > 0.5 && both.height() > 0.5) {
                out << QStringLiteral("page %1: a filled box at (%2, %3) covers %4")
                           .arg(w.page)
                           .arg(it.pos.x(), 0, 'f', 0)
                           .arg(it.pos.y(), 0, 'f', 0)
                           .arg(where(w));
                // One covering filled box is enough to report the word once.
                break;
            }
        }
        // Each line that strikes the word is reported on its own.
        for (const QLineF &l : drawnLines(page))
            if (strikes(l, w.box))
                out << QStringLiteral("page %1: a line from (%2, %3) to (%4, %5) crosses %6")
                           .arg(w.page)
                           .arg(l.x1(), 0, 'f', 0)
                           .arg(l.y1(), 0, 'f', 0)
                           .arg(l.x2(), 0, 'f', 0)
                           .arg(l.y2(), 0, 'f', 0)
                           .arg(where(w));
    }
    return out;
}

} // namespace testsupport
